#pragma once
// Open-screen ads bought from the outside ad partner: one encoded bid request posted to the
// partner's bid service, whose encoded bid response becomes open-screen ad records. None of
// the service's parameters, signature, hosts or reply checks apply.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "models/ZQLaunchAd.h"
#include "platform/net/HttpRequest.h"

namespace zq {

class HttpOperation;

class ZQToutiaoOpenAdRequest : public std::enable_shared_from_this<ZQToutiaoOpenAdRequest> {
 public:
  using Completion = std::function<void(ZQToutiaoOpenAdRequest&)>;

  // Keeps both blocks and posts the request. The success side runs for an HTTP status from
  // 200 to 299, the failure side otherwise (another status, no connection, the 20 s time-out).
  // The request must be owned by a shared_ptr while it runs.
  void startWithProcessedCompletionBlockWithSuccess(Completion success, Completion failure);
  void clearCompletionBlock();

  // The complete HTTP request: the encoded bid request, POST, 20 s, octet-stream.
  HttpRequest buildCustomUrlRequest() const;
  // YES when the body decodes as a bid response with at least one ad; the ads then replace
  // openAdList. Anything that is not a byte buffer answers NO.
  bool parseResponseWithDataObject(const QVariant& data);
  const std::optional<ZQList<ZQLaunchAd>>& openAdList() const { return m_openAdList; }

  int responseStatusCode() const { return m_status; }
  const QByteArray& responseData() const { return m_body; }

  // The network detail status mapped to the bid request's connection type.
  static qint32 getBidRequestConnectionTypeWithNetworkStatus(int status);
  // 16 lower-case hexadecimal digits: four groups, each the leading four digits of a random
  // 32-bit number plus 9999.
  static QString unique16HexChar();
  // The screen class of the device (1–7); the slot asks for 1080 × 1530 above class 2.
  static int currentResolution();

 private:
  Completion m_succesParsedCompleteBlock;
  Completion m_failureParsedCompleteBlock;
  std::optional<ZQList<ZQLaunchAd>> m_openAdList;
  std::weak_ptr<HttpOperation> m_operation;
  int m_status = 0;
  QByteArray m_body;
};

}  // namespace zq
