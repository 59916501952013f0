#pragma once
// The log-host client of the track uploads: posts a body of records to "/upload/roadmap",
// feeds the server time, moves the log host on after server errors and raises the re-login
// event on 481 and 482.
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace zq {

class ZQUserTrackHTTPClient {
 public:
  static ZQUserTrackHTTPClient& sharedUserTrackClient();
  // Registers the shared client as the poster of the track recorder.
  static void install();

  // Posts params["footmark"] (bytes) to `urlPath` (path and query) of the log host. A reply
  // with HTTP 200 and "status" 0 calls `successed`; every other outcome — another status, no
  // verdict at all, an HTTP or transport failure — calls `failed`.
  void upLoadUserTrackWithParam(const QVariantMap& params, const QString& urlPath, std::function<void()> successed,
                                std::function<void()> failed);

  // The log base URL now in use; the first answer of the process is kept as originalBaseUrl.
  QString logBaseUrl();
  const QString& originalBaseUrl() const { return m_originalBaseUrl; }
  const QDateTime& requestTime() const { return m_requestTime; }

 private:
  QDateTime m_requestTime;
  QString m_originalBaseUrl;
};

}  // namespace zq
