#pragma once
// The base of every endpoint class of the service API. It runs the call on the HTTP
// client and owns what all endpoints share: the signed argument (through the agent), the
// base URL of the path's host role, the fixed headers, the reply envelope and signature
// check, the mapping of HTTP failures to a host switch, an error or the end of the
// session, the server-time feed and the timing record.
//
// Endpoint classes override the hooks; callers own requests through shared_ptr and start
// them once. Callbacks run on the main thread.
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "API/ZQError.h"
#include "platform/net/HttpRequest.h"

namespace zq {

class HttpOperation;

enum ZQRequestMethod { ZQRequestMethodGet = 0, ZQRequestMethodPost = 1, ZQRequestMethodHead = 2 };

class ZQRequest : public std::enable_shared_from_this<ZQRequest> {
 public:
  using Completion = std::function<void(ZQRequest&)>;

  ZQRequest() = default;
  explicit ZQRequest(QVariantMap params) : m_requestParams(std::move(params)) {}
  virtual ~ZQRequest();
  ZQRequest(const ZQRequest&) = delete;
  ZQRequest& operator=(const ZQRequest&) = delete;

  // --- What endpoint classes provide -------------------------------------------------
  // The path "/zzharu/<service>/<Action>.action" (a POST class adds the query of
  // ZQRequestAgent::addParamForPostRequestUrl).
  virtual QString requestUrl() const { return QString(); }
  virtual int requestMethod() const { return ZQRequestMethodGet; }
  // The signed argument: endpoint classes return ZQRequestAgent::processRequest(*this,
  // requestParams()). The base sends no parameters.
  virtual std::optional<QVariantMap> requestArgument() { return std::nullopt; }
  virtual QVariantMap requestParams() const { return m_requestParams; }
  // Reads the decoded reply into the class's results; the answer is not used by the base.
  virtual bool parseResponseWithJSONObject(const QJsonValue& json);
  // True when "status" is 0 or absent; otherwise sets error() and answers false.
  virtual bool parseResponseErrorWithJSONObject(const QJsonValue& json);
  // The failure of a reply whose envelope is valid but whose content the endpoint cannot
  // use; none (the default) lets the call succeed.
  virtual ZQErrorPtr replyContentError() const { return nullptr; }
  // Seconds.
  virtual int requestTimeoutInterval() const { return 60; }
  // The base URL of the path's role; the first answer is kept as originalBaseUrl().
  virtual QString baseUrl();
  virtual HeaderList requestHeaderFieldValueDictionary() const;

  // --- What callers use -------------------------------------------------------------
  void setRequestParams(const QVariantMap& params) { m_requestParams = params; }
  bool isSpecialBatchApi() const { return m_isSpecialBatchApi; }
  void setIsSpecialBatchApi(bool special) { m_isSpecialBatchApi = special; }

  // Stores both callbacks (either may be empty) and starts the call.
  void startWithParsedCompletionBlockWithSuccess(Completion success, Completion failure);
  void startWithProcessedCompletionBlockWithSuccess(Completion success, Completion failure) {
    startWithParsedCompletionBlockWithSuccess(std::move(success), std::move(failure));
  }
  void clearCompletionBlock();
  // Drops the callbacks and stops the transfer (nothing is reported).
  void stop();

  // The failure of the last run; may be empty even after a failure (an HTTP failure with
  // a JSON reply is given one from the reply, see the agent).
  const ZQErrorPtr& error() const { return m_error; }
  void setError(ZQErrorPtr error) { m_error = std::move(error); }

  // The reply of the last run.
  int responseStatusCode() const;
  QByteArray responseHeader(const QByteArray& name) const;
  QString responseString() const;
  // The decoded body; none for an empty or undecodable one.
  std::optional<QJsonValue> responseJSONObject() const;
  const HttpResponse& response() const { return *m_response; }
  // The transport's failure, when the last run failed below HTTP (no connection, time-out).
  std::optional<int> transportErrorCode() const { return m_transportError; }

  const QString& originalBaseUrl() const { return m_originalBaseUrl; }
  void setOriginalBaseUrl(const QString& url) { m_originalBaseUrl = url; }
  const QDateTime& requestTime() const { return m_requestTime; }
  // The session token the last buildRequest() signed into the request; empty without one.
  const QString& sentToken() const { return m_sentToken; }
  void setRequestTime(const QDateTime& time) { m_requestTime = time; }
  // requestUrl() up to its first "?".
  QString pathUrl() const;
  // Milliseconds from requestTime() to now, rounded.
  qint64 getResponseTime() const;
  // Leaves the timing record with the tracker (unless the path is filtered).
  void saveTrackApiData() const;

  // The HTTP request the client sends: base URL + path, method, signed argument, time-out
  // and headers, asked in that order. Signs (and takes a serial) on every call.
  HttpRequest buildRequest();

  // Blocks the calling thread (never the main one): sends `api` and hands the decoded
  // reply to `parser`. Hooks, checks, timing and server time do not run. On failure
  // `error` (when given) holds what went wrong.
  static bool sendSyncConnectionWithApi(ZQRequest& api, const std::function<bool(const QJsonValue&)>& parser,
                                        QString* error);

 protected:
  virtual void requestSucceeded();
  virtual void requestFailed();

 private:
  bool m_isSpecialBatchApi = false;
  Completion m_succesParsedCompleteBlock;
  Completion m_failureParsedCompleteBlock;
  QVariantMap m_requestParams;
  ZQErrorPtr m_error;

  QString m_originalBaseUrl;
  QString m_sentToken;
  QDateTime m_requestTime;
  std::unique_ptr<HttpResponse> m_response = std::make_unique<HttpResponse>();
  std::optional<int> m_transportError;
  std::weak_ptr<HttpOperation> m_operation;
};

}  // namespace zq
