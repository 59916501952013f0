#include "store/ZQDataManagerStore.h"

#include "API/ZQProgramListApi.h"
#include "data/ZQDBManager.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

namespace zq {

namespace {
constexpr qint64 kMarkLifetime = 86400;
}  // namespace

QString listenBarProgramCacheKey(qint64 type) {
  return QStringLiteral("%1_%2").arg(QStringLiteral("listenBar_program_cache")).arg(type);
}

void getListenBarRecommendProgramsWithOpenType(const QString& opType, qint64 referId, qint64 pageSize, qint64 type,
                                               qint64 verifyFlag, bool allowCache, bool isForSecondView,
                                               std::function<void(const ZQList<ZQProgramme>& programmes)> success,
                                               std::function<void(const ZQErrorPtr& error)> failure) {
  const QString key = listenBarProgramCacheKey(type);
  const auto answerFromRows = [success, failure, type](const ZQErrorPtr& error) {
    const ZQList<ZQProgramme> stored = ZQDBManager::shareDBManager().queryAllProgrammesWithType(type);
    if (!stored.isEmpty()) {
      if (success) success(stored);
    } else if (failure) {
      failure(error);
    }
  };
  bool fallBackOnFailure = !isForSecondView;
  if (allowCache) {
    const QDateTime mark = UserDefaults::standard().dateForKey(key);
    const bool fresh = mark.isValid() && mark.secsTo(Clock::current()->now()) <= kMarkLifetime;
    if (fresh) {
      const ZQList<ZQProgramme> stored = ZQDBManager::shareDBManager().queryAllProgrammesWithType(type);
      if (!stored.isEmpty()) {
        if (success) success(stored);
        return;
      }
      // A fresh mark without rows: nothing to fall back on.
      fallBackOnFailure = false;
    } else {
      fallBackOnFailure = true;
    }
  }
  auto api = std::make_shared<ZQProgramListApi>(QVariantMap{{QStringLiteral("opType"), opType},
                                                            {QStringLiteral("referId"), referId},
                                                            {QStringLiteral("size"), pageSize},
                                                            {QStringLiteral("type"), type},
                                                            {QStringLiteral("needFlag"), verifyFlag}});
  api->startWithParsedCompletionBlockWithSuccess(
      [success, type, referId, key](ZQRequest& request) {
        const auto reply = request.responseJSONObject();
        ZQList<ZQProgramme> page =
            reply ? ZQProgramme::getProgramsListWithData(*reply).value_or(ZQList<ZQProgramme>()) : ZQList<ZQProgramme>();
        for (const auto& programme : page)
          if (programme) programme->pType = type;
        // The stored rows and the mark stand for the first page only.
        if (referId == 0) {
          ZQDBManager::shareDBManager().saveProgrammeIntoDB(page, type);
          UserDefaults::standard().setDate(Clock::current()->now(), key);
        }
        if (success) success(page);
      },
      [failure, fallBackOnFailure, answerFromRows](ZQRequest& request) {
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        if (fallBackOnFailure) answerFromRows(error);
        else if (failure) failure(error);
      });
}

}  // namespace zq
