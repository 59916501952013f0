/*
 * Runs one service call from start to callback. A start stamps the time, builds the HTTP request
 * through the virtual hooks and hands it to the client, whose own hooks store the response and
 * call requestSucceeded() or requestFailed(). Both record the timing, let the endpoint parse the
 * JSON and feed the server time, then ask the agent for a verdict and run at most one of the two
 * stored callbacks. A separate synchronous path shares the request building but skips those steps.
 */
#include "API/ZQRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <cmath>

#include "API/ZQClientInfo.h"
#include "API/ZQProxyManager.h"
#include "API/ZQReplyValues.h"
#include "API/ZQRequestAgent.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/net/HttpClient.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq {

ZQRequest::~ZQRequest() = default;

bool ZQRequest::parseResponseWithJSONObject(const QJsonValue&) { return true; }

bool ZQRequest::parseResponseErrorWithJSONObject(const QJsonValue& json) {
  const QJsonObject object = json.toObject();
  const QJsonValue status = object.value(QStringLiteral("status"));
  // A status of 0 or "0" passes. One that is no whole number, such as "abc", is not equal to 0 and
  // so fails, with kZQNoErrorCode as its code. A reply that is not an object reads as an empty one
  // and passes.
  if (status.isUndefined() || replyInteger(status) == 0) return true;
  m_error = ZQError::errorWithMessage(replyText(object.value(QStringLiteral("msg"))),
                                      replyInteger(status).value_or(kZQNoErrorCode));
  return false;
}

QString ZQRequest::baseUrl() {
  const QString url = ZQRequestAgent::shareRequestAgent().getBaseUrlWithUrlPath(pathUrl());
  // Only the first non-empty answer is kept. Later calls may return another host, while this field
  // still names the first one, which the agent hands to the base URL manager after a failure.
  if (m_originalBaseUrl.isEmpty()) m_originalBaseUrl = url;
  return url;
}


QString ZQRequest::pathUrl() const {
  const QString url = requestUrl();
  if (url.isEmpty()) return QString();
  const qsizetype query = url.indexOf(QLatin1Char('?'));
  return query < 0 ? url : url.left(query);
}

qint64 ZQRequest::getResponseTime() const {
  if (!m_requestTime.isValid()) return 0;
  return qint64(std::llround(double(m_requestTime.msecsTo(Clock::current()->now()))));
}

int ZQRequest::responseStatusCode() const { return m_response->status; }
QByteArray ZQRequest::responseHeader(const QByteArray& name) const { return m_response->header(name); }
QString ZQRequest::responseString() const { return m_response->text(); }
std::optional<QJsonValue> ZQRequest::responseJSONObject() const { return m_response->json; }

void ZQRequest::saveTrackApiData() const {
  const QString path = pathUrl();
  if (ZQUserTrackManager::shareUserTrackManager().isContainFilteredAPISinUrlString(path)) return;
  qint64 status = 0;
  if (m_response->json && m_response->json->isObject()) {
    status = replyInteger(m_response->json->toObject().value(QStringLiteral("status"))).value_or(0);
  }
  ZQUserTrackManager::updateAPITracksWithUrlString(path, getResponseTime(), m_response->status, status);
}

HttpRequest ZQRequest::buildRequest() {
  HttpRequest request;
  // baseUrl() also fills m_originalBaseUrl, so it must run before that field is copied into the
  // request below.
  request.baseUrl = baseUrl();
  request.path = requestUrl();
  switch (requestMethod()) {
    case ZQRequestMethodPost: request.method = HttpMethod::Post; break;
    case ZQRequestMethodHead: request.method = HttpMethod::Head; break;
    default: request.method = HttpMethod::Get; break;
  }
  if (auto argument = requestArgument()) request.arguments = *argument;
  // GET requests sign the token into their arguments, POST requests carry it in the query.
  m_sentToken = request.arguments.value(QStringLiteral("token")).toString();
  // A POST argument has lost its token by now, so the token is read back from the query:
  // "/x.action?imei=a&token=b" gives "b". The agent later compares it with the active token to
  // spot a reply for an earlier session.
  if (m_sentToken.isEmpty() && request.path.contains(QLatin1Char('?'))) {
    m_sentToken = QUrlQuery(request.path.section(QLatin1Char('?'), 1)).queryItemValue(QStringLiteral("token"));
  }
  request.timeoutMs = requestTimeoutInterval() * 1000;
  request.headers = requestHeaderFieldValueDictionary();
  request.originalBaseUrl = m_originalBaseUrl;
  request.requestTime = m_requestTime;
  return request;
}

void ZQRequest::startWithParsedCompletionBlockWithSuccess(Completion success, Completion failure) {
  m_succesParsedCompleteBlock = std::move(success);
  m_failureParsedCompleteBlock = std::move(failure);
  m_requestTime = Clock::current()->now();
  const auto self = weak_from_this().lock();
  if (!self) {
    // Only a shared request can outlive this call while the client runs it.
    reportMisuse("API", QStringLiteral("request started without shared ownership"));
    m_error = ZQError::defaultNetworkError();
    auto failure = std::move(m_failureParsedCompleteBlock);
    m_succesParsedCompleteBlock = nullptr;
    if (failure) failure(*this);
    return;
  }
  *m_response = HttpResponse();
  // Nothing of an earlier run may remain: a leftover cancel code could make checkWithRequest take
  // a new failure for a cancelled request.
  m_transportError.reset();
  // The client keeps the request alive until one of the hooks has run.
  m_operation = HttpClient::shared().start(
      buildRequest(),
      [self](const HttpOperation&, const HttpResponse& response) {
        *self->m_response = response;
        self->requestSucceeded();
      },
      [self](const HttpOperation& operation, const NetError& error) {
        *self->m_response = operation.response();
        // Status and decoding failures mean that the server did answer, so no transport code is
        // kept for them.
        if (error.kind != NetError::Kind::Status && error.kind != NetError::Kind::Decoding) {
          self->m_transportError = error.code;
        }
        self->requestFailed();
      });
}

void ZQRequest::clearCompletionBlock() {
  if (auto op = m_operation.lock()) op->clearCompletionBlock();
  m_succesParsedCompleteBlock = nullptr;
  m_failureParsedCompleteBlock = nullptr;
}

void ZQRequest::stop() {
  const auto op = m_operation.lock();
  // Clearing comes before the cancel, so that the cancel finds no callbacks to run. `op` is held
  // across both steps, as m_operation is only a weak reference.
  clearCompletionBlock();
  if (op) op->cancel();
}

void ZQRequest::requestSucceeded() {
  saveTrackApiData();
  // A missing or undecodable body is passed as JSON null, so overrides must accept null. The
  // endpoint's results are set before the verdict below, so they may be filled even when the
  // failure callback runs.
  parseResponseWithJSONObject(m_response->json.value_or(QJsonValue()));
  ZQProxyManager::shareManager().synchronousSystemTimeWithInternetTime(QString::fromLatin1(m_response->header("Date")));
  // Callbacks are moved out first: the caller may start or release the request in them.
  const bool valid = ZQRequestAgent::shareRequestAgent().checkResponeDataValidWithRequest(*this);
  const ZQErrorPtr contentError = valid ? replyContentError() : nullptr;
  if (valid && !contentError) {
    auto success = std::move(m_succesParsedCompleteBlock);
    m_failureParsedCompleteBlock = nullptr;
    if (success) success(*this);
  } else {
    m_error = contentError ? contentError : ZQError::errorWithRequest(*this);
    auto failure = std::move(m_failureParsedCompleteBlock);
    m_succesParsedCompleteBlock = nullptr;
    if (failure) failure(*this);
  }
}

void ZQRequest::requestFailed() {
  saveTrackApiData();
  parseResponseWithJSONObject(m_response->json.value_or(QJsonValue()));
  ZQProxyManager::shareManager().synchronousSystemTimeWithInternetTime(QString::fromLatin1(m_response->header("Date")));
  // The agent may ask for another host or post the session notices inside this call, so that
  // happens before the caller's failure callback.
  m_error = ZQRequestAgent::shareRequestAgent().checkWithRequest(*this);
  auto failure = std::move(m_failureParsedCompleteBlock);
  m_succesParsedCompleteBlock = nullptr;
  if (failure) failure(*this);
}

bool ZQRequest::sendSyncConnectionWithApi(ZQRequest& api, const std::function<bool(const QJsonValue&)>& parser,
                                          QString* error) {
  if (isMainThread()) {
    reportMisuse("API", QStringLiteral("synchronous request on the main thread"));
    if (error) *error = QStringLiteral("synchronous request on the main thread");
    return false;
  }
  HttpRequest request = api.buildRequest();
  // The synchronous path sends POST for 1 and GET for every other method.
  if (request.method != HttpMethod::Post) request.method = HttpMethod::Get;
  request.jsonMode = JsonMode::None;
  const SyncResult result = HttpClient::sendSync(request);
  // An HTTP error status does not end the call here: its body is still decoded and handed to the
  // parser. Other errors do, with the numeric code as text when there is no message.
  if (result.error && result.error->kind != NetError::Kind::Status) {
    if (error) *error = result.error->message.isEmpty() ? QString::number(result.error->code) : result.error->message;
    return false;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(result.response.body, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    if (error) *error = parseError.errorString();
    return false;
  }
  const QJsonValue json = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
  return parser ? parser(json) : true;
}

}  // namespace zq

namespace zq {

HeaderList ZQRequest::requestHeaderFieldValueDictionary() const {
  HeaderList headers{{"Accept-Encoding", "gzip,deflate,sdch"},
                     {"ClientVersion", getZZClientVersion().toUtf8()},
                     {"User-Agent", getZZClientInfo().toUtf8()},
                     {"Referer", Config::value(QStringLiteral("api.refererDomain")).toUtf8()}};
  // Without a proxy the connection goes to the current host, which may differ from the path's
  // default one that Host names. With a proxy the base URL is already the default, so the header
  // is left out.
  if (!ZQProxyManager::shareManager().isProxyOn()) {
    headers.append({"Host", ZQRequestAgent::shareRequestAgent().getDefaultBaseUrlWithUrlPath(pathUrl()).toUtf8()});
  }
  return headers;
}

}  // namespace zq
