/*
 * Builds the URL, signed arguments and headers of a reader request, starts it and turns the
 * outcome into one parsed callback. startWithParse stores the parser and callbacks;
 * requestSucceeded or requestFailed later settles the parser and the reader error and ends in
 * deliver, directly or through fail. A unique request takes the same path and also completes the
 * requests waiting on it. The synchronous send shares the parser and error fields but bypasses
 * deliver.
 */
#include "reader/framework/network/ZQRRequest.h"

#include <QJsonObject>
#include <mutex>
#include <typeinfo>

#include "API/ZQClientInfo.h"
#include "API/ZQNetManager.h"
#include "API/ZQReplyValues.h"
#include "API/ZQRequestAgent.h"
#include "account/ZQUserManager.h"
#include "base/GatewayOperations.h"
#include "models/ZQServerCode.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/network/ZQRUniqueRequestManager.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq {

namespace {

std::mutex g_zqrRequestTipMutex;
std::function<void(const QString&)>& zqrRequestTipPresenter() {
  static std::function<void(const QString&)> presenter;
  return presenter;
}

}  // namespace

ZQRRequest::~ZQRRequest() = default;

// ---- building ----

QString ZQRRequest::processUrl(const QString& rough) const {
  if (requestMethod() != ZQRequestMethodPost) return rough;
  return QStringLiteral("%1?imei=%2&token=%3").arg(rough, imei(), token());
}

QString ZQRRequest::requestUrl() const { return processUrl(roughUrl()); }

std::optional<QVariantMap> ZQRRequest::requestArgument() { return processArguments(roughArgument()); }

QVariantMap ZQRRequest::processArguments(const std::optional<QVariantMap>& rough) const {
  return orderArgu(rough.value_or(QVariantMap()));
}

QVariantMap ZQRRequest::orderArgu(const QVariantMap& argument) const {
  QVariantMap params = argument;
  const QString url = requestUrl();
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  if (!tracker.isContainFilteredAPISinUrlString(url)) params.insert(QStringLiteral("q"), tracker.nextSerialParam());
  const QString sessionToken = token();
  if (!sessionToken.isEmpty()) params.insert(QStringLiteral("token"), sessionToken);
  const QString deviceImei = imei();
  if (!deviceImei.isEmpty()) params.insert(QStringLiteral("imei"), deviceImei);
  if (isSpecialBatchApi()) params.insert(QStringLiteral("pfunction"), 1);
  const int detail = ZQNetManager::getNetworkDetailStatus();
  // The status is shifted down by one and floored at 0: a detail of 3 is sent as 2, while 1, 0 and
  // negative values are sent as 0.
  params.insert(QStringLiteral("nwt"), detail > 0 ? detail - 1 : 0);
  // The signature covers the URL up to "?" and the parameters gathered so far, so it has to follow
  // every other insert. The POST branch removes "token" and "imei" only after signing, because the
  // signature counts them.
  const QString sc = ZQRequestAgent::signature(url.section(QLatin1Char('?'), 0, 0), params);
  if (!sc.isEmpty()) params.insert(QStringLiteral("sc"), sc);
  if (requestMethod() == ZQRequestMethodPost) {
    params.remove(QStringLiteral("token"));
    params.remove(QStringLiteral("imei"));
  }
  return params;
}

HeaderList ZQRRequest::requestHeaderFieldValueDictionary() const {
  return {{"Accept-Encoding", "gzip,deflate,sdch"},
          {"ClientVersion", getZZClientVersion().toUtf8()},
          {"User-Agent", getZZClientInfo().toUtf8()},
          {"Referrer", Config::value(QStringLiteral("api.refererDomain")).toUtf8()}};
}

QString ZQRRequest::token() { return ZQUserManager::shareUserManager().token(); }

QString ZQRRequest::imei() { return ZQRequestAgent::requestImei(); }

// Given "/zzharu/read/bookPrice.action?a=1", this cuts at the "?" and keeps what follows the last
// "/", which is "bookPrice.action".
QString ZQRRequest::actionName(const QString& url) {
  if (url.isEmpty() || !url.contains(QLatin1Char('?'))) return QString();
  return url.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('/'), -1);
}

// Uses the rough arguments rather than requestArgument, so a carried request takes no serial
// number and gets no signature.
std::optional<QString> ZQRRequest::operationTextOfRequest(const ZQRRequest& request) {
  return gatewayOperationLine(request.requestUrl(), request.roughArgument().value_or(QVariantMap()),
                              GatewayValues::Plain);
}

// One null or refused request makes the whole text none, so a gateway call never goes out with
// some of its operations left out.
std::optional<QString> ZQRRequest::createArgumentWithRequests(const QList<std::shared_ptr<ZQRRequest>>& requests) {
  QStringList lines;
  for (const auto& request : requests) {
    if (!request) return std::nullopt;
    const auto text = operationTextOfRequest(*request);
    if (!text) return std::nullopt;
    lines.append(*text);
  }
  return gatewayOperationsText(lines);
}

// typeid compares the most derived classes, so a subclass never equals its base. Two requests that
// both lack arguments are unequal too; to be merged, a request must return at least an empty map.
bool ZQRRequest::isEqual(const ZQRRequest& other) const {
  if (typeid(*this) != typeid(other)) return false;
  const QString url = roughUrl();
  if (url.isEmpty() || url != other.roughUrl()) return false;
  const auto mine = roughArgument();
  const auto theirs = other.roughArgument();
  return mine && theirs && *mine == *theirs;
}

// ---- starting ----

void ZQRRequest::startWithParse(std::shared_ptr<ZQRParseProtocol> parser, ParsedCompletion success,
                                ParsedCompletion failure) {
  m_parser = std::move(parser);
  m_success = std::move(success);
  m_failure = std::move(failure);
  // An error left from an earlier start would make parseResponse skip reading the new reply.
  m_readerError.reset();
  const auto self = std::static_pointer_cast<ZQRRequest>(weak_from_this().lock());
  if (!self) {
    // Only a shared request can outlive this call while the client runs it.
    reportMisuse("reader", QStringLiteral("request started without shared ownership"));
    fail(ZQRApiError::errorUnknown());
    return;
  }
  if (const auto refusal = refusalBeforeStart()) {
    m_readerError = refusal;
    // The refusal is already set, so fail ignores the fallback given here. The captured self keeps
    // the request alive until the main thread runs this.
    dispatchMain([self] { self->fail(ZQRApiError::errorUnknown()); });
    return;
  }
  startWithParsedCompletionBlockWithSuccess(nullptr, nullptr);
}

void ZQRRequest::startUniqueRequestWithParse(std::shared_ptr<ZQRParseProtocol> parser, QObject* owner,
                                             ParsedCompletion success, ParsedCompletion failure) {
  m_unique = true;
  const auto self = std::static_pointer_cast<ZQRRequest>(weak_from_this().lock());
  if (self && !ZQRUniqueRequestManager::shareManager().registerUniqueRequest(self, owner)) {
    // Joined to an equal request: the parser and callbacks are only stored, ready for when that
    // request completes this one.
    m_parser = std::move(parser);
    m_success = std::move(success);
    m_failure = std::move(failure);
    return;
  }
  startWithParse(std::move(parser), std::move(success), std::move(failure));
}

bool ZQRRequest::sendSynchronouslyWithParse(std::shared_ptr<ZQRParseProtocol> parser) {
  m_parser = std::move(parser);
  m_readerError = refusalBeforeStart();
  bool accepted = false;
  if (!m_readerError) {
    sendSyncConnectionWithApi(
        *this,
        [this, &accepted](const QJsonValue& reply) {
          commonProcessRequest(*this);
          const std::optional<qint64> status = replyInteger(reply.toObject().value(QLatin1String("status")));
          // The parser runs before the status is tested, so it can record why a refused reply
          // failed. A missing status is unequal to 0 and is refused, unlike in requestSucceeded.
          accepted = m_parser && m_parser->parseWithJSONObject(reply) && status == 0;
          return accepted;
        },
        nullptr);
  }
  if (accepted) return true;
  if (!m_readerError && m_parser) m_readerError = m_parser->error();
  if (!m_readerError) m_readerError = ZQRApiError::errorUnknown();
  if (m_parser && !m_parser->error()) m_parser->setError(m_readerError);
  return false;
}

void ZQRRequest::stop() {
  // The callbacks go first, so nothing the base stop sets off can reach them.
  clearParsedCompletionBlocks();
  ZQRequest::stop();
}

void ZQRRequest::clearCompletionBlock() {
  ZQRequest::clearCompletionBlock();
  clearParsedCompletionBlocks();
}

void ZQRRequest::clearParsedCompletionBlocks() {
  m_success = nullptr;
  m_failure = nullptr;
}

void ZQRRequest::setSessionEndTipPresenter(std::function<void(const QString&)> presenter) {
  std::lock_guard lock(g_zqrRequestTipMutex);
  zqrRequestTipPresenter() = std::move(presenter);
}

// ---- completion ----

bool ZQRRequest::parseResponse(ZQRRequest& request) {
  commonProcessRequest(request);
  if (!m_parser) return false;
  if (m_readerError) {
    m_parser->setError(m_readerError);
    return false;
  }
  const bool parsed = m_parser->parseWithAPI(request);
  if (!parsed) m_readerError = m_parser->error();
  return parsed;
}

void ZQRRequest::requestSucceeded() {
  // A callback may drop the last outside reference; this one keeps the request alive until the
  // method returns.
  const auto keep = shared_from_this();
  qint64 status = 0;
  // A reply without a readable status counts as 0 here, which leaves the verdict to the parser and
  // the agent's check.
  if (const auto reply = responseJSONObject(); reply && reply->isObject())
    status = replyInteger(reply->toObject().value(QLatin1String("status"))).value_or(0);
  const bool parsed = parseResponse(*this);
  const bool valid = ZQRequestAgent::shareRequestAgent().checkResponeDataValidWithRequest(*this);
  if (status == 0 && parsed && valid) {
    deliver(true);
    return;
  }
  // The parser may have accepted a reply that the status or the agent refused; if it holds no
  // error, fail fills in the unknown one.
  m_readerError = m_parser ? m_parser->error() : std::nullopt;
  fail(ZQRApiError::errorUnknown());
}

void ZQRRequest::requestFailed() {
  const auto keep = shared_from_this();
  if (const ZQErrorPtr agentError = ZQRequestAgent::shareRequestAgent().checkWithRequest(*this)) {
    m_readerError = ZQRApiError::errorWithZQError(*agentError);
    const int http = responseStatusCode();
    if (isSessionEndedCode(http)) {
      dispatchMain([] {
        std::function<void(const QString&)> presenter;
        {
          // The presenter is copied under the lock and called outside it, so it may itself install
          // another one without a deadlock.
          std::lock_guard lock(g_zqrRequestTipMutex);
          presenter = zqrRequestTipPresenter();
        }
        if (presenter) presenter(kZQRSessionEndedTip);
      });
    }
  }
  // With an agent error set, the parser is only handed that error; without one, it reads the
  // failed reply itself.
  if (m_parser && m_parser->needErrorParser()) parseResponse(*this);
  fail(ZQRApiError::errorUnknown());
}

void ZQRRequest::fail(const ZQRError& fallback) {
  // A failure always says why: without an error of the agent or the parser (a reply with
  // no readable "status", a failure nobody classified) it is the unknown error, in the
  // parser too, so that merged requests get it as well.
  if (!m_readerError) m_readerError = fallback;
  if (m_parser && !m_parser->error()) m_parser->setError(m_readerError);
  deliver(false);
}

void ZQRRequest::deliver(bool succeeded) {
  // The group of a unique request is taken first, so that a callback starting an equal
  // request starts a new round trip instead of joining this finished one.
  QList<std::shared_ptr<ZQRRequest>> waiting;
  if (m_unique) waiting = ZQRUniqueRequestManager::shareManager().takeWaiting(*this);
  // The callback is moved out and both fields are cleared before it runs, so it may start this
  // request again without its new callbacks being wiped.
  const ParsedCompletion callback = succeeded ? std::move(m_success) : std::move(m_failure);
  clearParsedCompletionBlocks();
  if (callback) callback(*this);
  if (m_unique) ZQRUniqueRequestManager::fanOut(*this, waiting, succeeded ? 0 : 1);
}

}  // namespace zq
