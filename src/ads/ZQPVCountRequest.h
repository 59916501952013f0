#pragma once
// A ping of an advertiser's statistic address: one GET that ignores any cache, 10 s time-out,
// whose outcome nobody reads. The addresses come from ad replies, so only http and https
// addresses are fetched.
#include <QString>

#include "platform/net/HttpRequest.h"

namespace zq {

class ZQPVCountRequest {
 public:
  explicit ZQPVCountRequest(QString countUrl) : m_countUrl(std::move(countUrl)) {}
  const QString& countUrl() const { return m_countUrl; }
  // True for an absolute http or https address with a host.
  static bool isFetchableUrl(const QString& url);
  HttpRequest buildCustomUrlRequest() const;
  // Sends the ping; false (and nothing sent) for an address that is not fetchable.
  bool start() const;

 private:
  QString m_countUrl;
};

}  // namespace zq
