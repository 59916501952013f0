/*
 * Reports a finished task by its number and hands the outcome to a block. The static starters fill
 * the fields and start the call, requestArgument turns the fields into parameters, and the block
 * reads taskResult.
 */
#include "API/ZQUserFinishTaskApi.h"

#include <cmath>

#include "platform/foundation/Clock.h"

namespace zq {

QString ZQUserFinishTaskApi::requestUrl() const { return QStringLiteral("/zzharu/integral/taskEvent.action"); }

// Built here and not at construction, because taskId and reqId are assigned after the object
// exists.
std::optional<QVariantMap> ZQUserFinishTaskApi::requestArgument() {
  setRequestParams({{QStringLiteral("taskId"), taskId}, {QStringLiteral("reqId"), reqId}});
  return ZQParamsApi::requestArgument();
}

bool ZQUserFinishTaskApi::parseResponseWithJSONObject(const QJsonValue& json) {
  taskResult = ZQDoTaskResult::parseObjectFromJSON(json);
  return true;
}

std::shared_ptr<ZQUserFinishTaskApi> ZQUserFinishTaskApi::finishTaskWithID(qint64 taskId, TaskBlock block) {
  auto api = std::make_shared<ZQUserFinishTaskApi>();
  api->taskId = taskId;
  // The clock gives fractional seconds: 12.3456 becomes 12345.6, and trunc leaves 12345.
  api->reqId = static_cast<qint64>(std::trunc(Clock::current()->nowSeconds() * 1000));
  const auto done = [block](ZQRequest& request) {
    if (block) block(static_cast<ZQUserFinishTaskApi&>(request).taskResult);
  };
  // One handler serves both endings, so the block learns of a failure only through taskResult.
  api->startWithParsedCompletionBlockWithSuccess(done, done);
  return api;
}

std::shared_ptr<ZQUserFinishTaskApi> ZQUserFinishTaskApi::finishCommentTaskWithBlock(TaskBlock block) {
  return finishTaskWithID(7, std::move(block));
}

std::shared_ptr<ZQUserFinishTaskApi> ZQUserFinishTaskApi::finishShareTaskWithBlock(TaskBlock block) {
  return finishTaskWithID(8, std::move(block));
}

std::shared_ptr<ZQUserFinishTaskApi> ZQUserFinishTaskApi::finishLaunchOrBannerAdTaskWithBlock(TaskBlock block) {
  return finishTaskWithID(9, std::move(block));
}

}  // namespace zq
