/*
 * Plays out one payment at a time: pay() parks the request, and respond() takes it out and sends a
 * result map back by the route fixed when the payment began. On the app route the map travels as
 * JSON inside a callback URL, which processPaymentResult() unpacks for the completion it is given
 * itself. On the direct route the completion stored by pay() gets the map on a later main turn. A
 * prompt, when set, merely picks the status passed to respond().
 */
#include "platform/outside/FakeAlipay.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/StandinPrompt.h"

namespace zq {

namespace {

const QString kResultHost = QStringLiteral("safepay");

QVariantMap resultMap(int status, bool asText) {
  // Statuses that have a memo text; 9000 and codes not listed get an empty memo. So 6001 as text
  // gives resultStatus "6001", the text alipay.memo.6001 and an empty result.
  static const QList<int> described = {8000, 6004, 6001, 4000, 6002};
  return {{"resultStatus", asText ? QVariant(QString::number(status)) : QVariant(status)},
          {"memo", described.contains(status) ? StandinPrompt::text(QStringLiteral("alipay.memo.%1").arg(status)) : QString()},
          {"result", status == 9000 ? QStringLiteral("success=\"true\"") : QString()}};
}

}  // namespace

AlipayApi& AlipayApi::shared() {
  const auto service = ServiceRegistry::getOrInstall<AlipayApi>([] { return std::make_shared<FakeAlipay>(); });
  return *service;
}

void FakeAlipay::pay(const QString& orderString, const QString& fromScheme, Completion completion) {
  m_calls.push_back({QStringLiteral("pay"), {orderString, fromScheme}});
  // Read once and kept with the pending payment, so an app installed or removed before the answer
  // does not switch the route.
  const bool viaApp = UrlOpener::canOpen(QStringLiteral("alipay"));
  // A payment started while another is open replaces it, as a new order page would.
  m_pending = Pending{fromScheme, viaApp, std::move(completion)};
  if (viaApp) {
    QUrl url(QStringLiteral("alipay://alipayclient/"));
    url.setQuery(QStringLiteral("fromAppUrlScheme=") + QString::fromLatin1(QUrl::toPercentEncoding(fromScheme)));
    UrlOpener::open(url);
  }
  if (!m_prompt) return;
  std::weak_ptr<bool> alive = m_alive;
  static const int statuses[] = {9000, 6001, 4000, 8000};
  m_prompt->ask(StandinPrompt::question(QStringLiteral("alipay.pay"), {QStringLiteral("success"), QStringLiteral("cancel"),
                                                                       QStringLiteral("failure"), QStringLiteral("pending")}),
                [this, alive](int choice) {
                  // An index outside the four choices is clamped: 1 gives 6001, while 7 would give
                  // 8000.
                  if (alive.lock()) respond(statuses[qBound(0, choice, 3)]);
                });
}

bool FakeAlipay::respond(int resultStatus, bool asText) {
  if (!m_pending) return false;
  // Emptied before anything is delivered, so a payment started from the completion is not wiped,
  // and a second respond() returns false.
  Pending pending = std::move(*m_pending);
  m_pending.reset();
  const QVariantMap result = resultMap(resultStatus, asText);
  if (pending.viaApp) {
    QUrl url;
    url.setScheme(pending.fromScheme);
    url.setHost(kResultHost);
    url.setPath(QStringLiteral("/"));
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(result)).toJson(QJsonDocument::Compact);
    url.setQuery(QStringLiteral("data=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(json))));
    deliverCallbackUrl(url);
  } else {
    std::weak_ptr<bool> alive = m_alive;
    dispatchMain([alive, result, completion = std::move(pending.completion)] {
      if (alive.lock() && completion) completion(result);
    });
  }
  return true;
}

void FakeAlipay::processPaymentResult(const QUrl& url, Completion completion) {
  m_calls.push_back({QStringLiteral("processPaymentResult"), {url}});
  // A URL with another host is recorded but otherwise ignored: the completion is not called.
  if (url.host() != kResultHost) return;
  const QString data = QUrlQuery(url).queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded);
  const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8());
  // An unreadable return still ends the payment: as a failure without a status.
  const QVariantMap result = document.isObject() ? document.object().toVariantMap()
                                                 : QVariantMap{{"resultStatus", QString()}, {"memo", QString()}};
  if (completion) completion(result);
}

}  // namespace zq
