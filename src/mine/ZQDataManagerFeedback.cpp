/*
 * Turns the arguments of each report into request parameters, starts the request and maps its
 * outcome to the caller's callbacks. The callbacks are moved into the two completion handlers, one
 * for success and one for failure. An empty callback is tested for and skipped, so a caller may
 * ignore either outcome.
 */
#include "mine/ZQDataManagerFeedback.h"

#include <memory>

#include "API/ZQAddAskBookApi.h"
#include "API/ZQHTTPParam.h"
#include "API/ZQReportCommentApi.h"

namespace zq {

namespace {
ZQErrorPtr feedbackErrorOf(const ZQRequest& request) {
  // A failed request that carries no error object is reported as the default network error, so
  // both functions hand their failure callbacks the same kind of value.
  return request.error() ? request.error() : ZQError::defaultNetworkError();
}
}  // namespace

void userFeedbackWithEntityId(qint64 entityId, qint64 entityType, qint64 type, const QString& errorPosition,
                              const QString& content, const QString& clientVersion, std::function<void()> finish,
                              std::function<void(const ZQErrorPtr&)> failure) {
  const QVariantMap params{{QStringLiteral("entityId"), entityId},
                           {QStringLiteral("entityType"), entityType},
                           {QStringLiteral("type"), type},
                           {QStringLiteral("errorPosition"), errorPosition},
                           {QStringLiteral("content"), content},
                           {QStringLiteral("clientVersion"), clientVersion}};
  auto api = std::make_shared<ZQReportCommentApi>(params);
  api->startWithProcessedCompletionBlockWithSuccess(
      [finish = std::move(finish)](ZQRequest&) {
        if (finish) finish();
      },
      [failure = std::move(failure)](ZQRequest& request) {
        if (failure) failure(feedbackErrorOf(request));
      });
}

void clientAddAskBookWithBookName(const QString& bookName, const QString& announcer, const QString& author,
                                  const QString& qq, std::function<void(bool)> success,
                                  std::function<void(const ZQErrorPtr&)> failure) {
  auto api = std::make_shared<ZQAddAskBookApi>(
      ZQHTTPParam::buildAddAskBookParamDicWithBook(bookName, announcer, author, qq));
  api->startWithProcessedCompletionBlockWithSuccess(
      [success = std::move(success)](ZQRequest&) {
        // The flag is the constant true: failures go to the other callback, so false is not passed
        // from here.
        if (success) success(true);
      },
      [failure = std::move(failure)](ZQRequest& request) {
        if (failure) failure(feedbackErrorOf(request));
      });
}

}  // namespace zq
