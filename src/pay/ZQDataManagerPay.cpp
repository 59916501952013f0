/*
 * Fetches one page of order records with a single request, turns the JSON reply into a list, and
 * hands the caller either that list or an error.
 */
#include "pay/ZQDataManagerPay.h"

#include "API/ZQGetConsumptionApi.h"
#include "API/ZQHTTPParam.h"

namespace zq {

void getConsumptionRecordWithType(qint64 type, qint64 pageNum, qint64 pageSize,
                                  std::function<void(ZQList<ZQConsumption>)> success,
                                  std::function<void(ZQErrorPtr)> failure) {
  auto api = std::make_shared<ZQGetConsumptionApi>(ZQHTTPParam::buildBalanceRecordParamDicWithType(type, pageNum, pageSize));
  api->startWithProcessedCompletionBlockWithSuccess(
      [success](ZQRequest& request) {
        if (!success) return;
        const auto records =
            ZQConsumption::getConsumptionListWithDatasource(request.responseJSONObject().value_or(QJsonValue()));
        success(records.value_or(ZQList<ZQConsumption>()));
      },
      [failure](ZQRequest& request) {
        // A failed request may carry no error object; the default network error then takes its
        // place.
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
