#include "API/ZQFreeFlowRequest.h"

#include <QJsonObject>
#include <algorithm>

#include "API/ZQProxyManager.h"
#include "API/ZQReplyValues.h"
#include "API/ZQRequestAgent.h"
#include "platform/foundation/Config.h"

namespace zq {

QString ZQFreeFlowRequest::baseUrl() {
  const QString url = Config::value(QStringLiteral("unicom.apiHost"));
  if (originalBaseUrl().isEmpty()) setOriginalBaseUrl(url);
  return url;
}

std::optional<QVariantMap> ZQFreeFlowRequest::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().paramsWithOriginParams(requestParams());
}

HeaderList ZQFreeFlowRequest::requestHeaderFieldValueDictionary() const {
  HeaderList headers = ZQRequest::requestHeaderFieldValueDictionary();
  headers.erase(std::remove_if(headers.begin(), headers.end(),
                               [](const auto& header) { return header.first.compare("Host", Qt::CaseInsensitive) == 0; }),
                headers.end());
  return headers;
}

void ZQFreeFlowRequest::startWithFreeFlowSuccess(Completion success, Completion failure) {
  m_success = std::move(success);
  m_failure = std::move(failure);
  m_returnCode.reset();
  startWithParsedCompletionBlockWithSuccess(nullptr, nullptr);
}

void ZQFreeFlowRequest::clearCompletionBlock() {
  ZQRequest::clearCompletionBlock();
  m_success = nullptr;
  m_failure = nullptr;
}

void ZQFreeFlowRequest::requestSucceeded() {
  saveTrackApiData();
  const auto json = responseJSONObject();
  parseResponseWithJSONObject(json.value_or(QJsonValue()));
  ZQProxyManager::shareManager().synchronousSystemTimeWithInternetTime(QString::fromLatin1(responseHeader("Date")));
  m_returnCode = json && json->isObject() ? replyInteger(json->toObject().value(QStringLiteral("returnCode")))
                                          : std::nullopt;
  if (m_returnCode == 0) {
    auto success = std::move(m_success);
    m_failure = nullptr;
    if (success) success(*this);
  } else if (m_returnCode == kTimeStampRefusedCode && !m_isResend) {
    resend();
  } else {
    fail();
  }
}

void ZQFreeFlowRequest::requestFailed() {
  saveTrackApiData();
  parseResponseWithJSONObject(responseJSONObject().value_or(QJsonValue()));
  ZQProxyManager::shareManager().synchronousSystemTimeWithInternetTime(QString::fromLatin1(responseHeader("Date")));
  fail();
}

void ZQFreeFlowRequest::fail() {
  setError(ZQError::errorWithFreeFlowRequest(responseJSONObject()));
  auto failure = std::move(m_failure);
  m_success = nullptr;
  if (failure) failure(*this);
}

void ZQFreeFlowRequest::resend() {
  // One time synchronisation and one resend per request: the fresh request answers a
  // second refusal with its error.
  auto self = shared_from_this();
  auto success = std::move(m_success);
  auto failure = std::move(m_failure);
  ZQProxyManager::shareManager().synchronousTimeWithComplection([self, success, failure](double) {
    auto fresh = std::static_pointer_cast<ZQFreeFlowRequest>(self)->freshRequest();
    fresh->m_isResend = true;
    fresh->startWithFreeFlowSuccess(success, failure);
  });
}

}  // namespace zq
