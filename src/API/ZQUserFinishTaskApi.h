#pragma once
// Reports a finished task. The parameters are built from the fields when the call
// starts.
#include <functional>

#include "API/ZQParamsApi.h"
#include "models/ZQDoTaskResult.h"

namespace zq {

class ZQUserFinishTaskApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  using TaskBlock = std::function<void(const std::shared_ptr<ZQDoTaskResult>&)>;

  qint64 taskId = 0;
  // The current time in milliseconds since 1970, set by the caller.
  qint64 reqId = 0;
  // The outcome of the last reply, a failed one included: never null, all 0 when the
  // reply carried nothing.
  std::shared_ptr<ZQDoTaskResult> taskResult = std::make_shared<ZQDoTaskResult>();

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  // Sends the report of `taskId` with the current time in milliseconds as "reqId";
  // `block`, when given, runs with taskResult after success and after failure alike.
  static std::shared_ptr<ZQUserFinishTaskApi> finishTaskWithID(qint64 taskId, TaskBlock block);
  static std::shared_ptr<ZQUserFinishTaskApi> finishCommentTaskWithBlock(TaskBlock block);
  static std::shared_ptr<ZQUserFinishTaskApi> finishShareTaskWithBlock(TaskBlock block);
  // A launch or banner advert was clicked.
  static std::shared_ptr<ZQUserFinishTaskApi> finishLaunchOrBannerAdTaskWithBlock(TaskBlock block);
};

}  // namespace zq
