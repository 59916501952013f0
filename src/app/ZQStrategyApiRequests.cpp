#include "app/ZQStrategyApiRequests.h"

#include "API/ZQGetAllStrategyApi.h"
#include "API/ZQError.h"
#include "API/ZQGetStrategyApi.h"

namespace zq {

namespace {

// Starts `api`; a valid reply's "list" goes to `success` (a reply without a usable list
// counts as an empty one), anything else to `failure`.
void start(const std::shared_ptr<ZQRequest>& api, ZQStrategyRequests::Success success,
           ZQStrategyRequests::Failure failure) {
  api->startWithProcessedCompletionBlockWithSuccess(
      [success = std::move(success)](ZQRequest& request) {
        if (!success) return;
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        success(ZQStrategy::getStrategyListWithDatasource(reply).value_or(ZQStrategyList()));
      },
      [failure = std::move(failure)](ZQRequest& request) {
        if (!failure) return;
        const ZQErrorPtr& error = request.error();
        failure(error ? QStringLiteral("%1 (%2)").arg(error->errorMessage()).arg(error->errorCode())
                      : QStringLiteral("request failed"));
      });
}

}  // namespace

void ZQStrategyApiRequests::getUserStrategyWithStrategyType(qint64 type, const QString& mark, Success success,
                                                            Failure failure) {
  QVariantMap params{{QStringLiteral("strategyType"), type}};
  if (!mark.isEmpty()) params.insert(QStringLiteral("strategyMark"), mark);
  start(std::make_shared<ZQGetStrategyApi>(params), std::move(success), std::move(failure));
}

void ZQStrategyApiRequests::getAllStrategyWithTypes(const QString& types, Success success, Failure failure) {
  auto api = std::make_shared<ZQGetAllStrategyApi>();
  api->setRequestParams({{QStringLiteral("types"), types}});
  start(api, std::move(success), std::move(failure));
}

}  // namespace zq
