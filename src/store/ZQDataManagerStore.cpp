/*
 * Two loads that put stored data behind a request. The programme load may answer from database
 * rows, guarded by a time mark in the user defaults, and refreshes both after a first page
 * arrives. The notice load prepares its substitute from an online parameter before sending, and
 * both of its callbacks capture that copy.
 */
#include "store/ZQDataManagerStore.h"

#include "API/ZQProgramListApi.h"
#include "API/ZQValidNotifyApi.h"
#include "app/ZQOnlineParams.h"
#include "data/ZQDBManager.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zq {

namespace {
// Seconds in a day, compared with secsTo: a mark 86400 seconds old is still fresh, one of 86401 is
// not.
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
  // Reads the rows when the request fails, not when it is sent. Stored rows hide the error from
  // the caller; it reaches failure only when there are none.
  const auto answerFromRows = [success, failure, type](const ZQErrorPtr& error) {
    const ZQList<ZQProgramme> stored = ZQDBManager::shareDBManager().queryAllProgrammesWithType(type);
    if (!stored.isEmpty()) {
      if (success) success(stored);
    } else if (failure) {
      failure(error);
    }
  };
  // This value stands only when allowCache is false. With allowCache set, the branches below
  // overwrite it, so isForSecondView then has no influence.
  bool fallBackOnFailure = !isForSecondView;
  if (allowCache) {
    const QDateTime mark = UserDefaults::standard().dateForKey(key);
    // A kind that was never loaded has an invalid mark and counts as stale.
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
        // A missing or unreadable reply becomes an empty list, and success still runs with it.
        ZQList<ZQProgramme> page =
            reply ? ZQProgramme::getProgramsListWithData(*reply).value_or(ZQList<ZQProgramme>()) : ZQList<ZQProgramme>();
        // The kind is put on each programme before saving, so the stored rows and the list given
        // to success agree.
        for (const auto& programme : page)
          if (programme) programme->pType = type;
        // The stored rows and the mark stand for the first page only.
        if (referId == 0) {
          ZQDBManager::shareDBManager().saveProgrammeIntoDB(page, type);
          // The mark is set for an empty first page as well; a later cached load then finds it
          // fresh without rows and sends a request.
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

void getSlogenNificationWithSuccess(std::function<void(const QJsonObject& notice)> success,
                                    std::function<void(const ZQErrorPtr& error)> fail) {
  std::optional<QJsonObject> fallBack;
  const QString text = ZQOnlineParams::value(QStringLiteral("homePage_roll_notice")).value_or(QString());
  if (!text.isEmpty()) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    const QJsonValue status = document.object().value(QLatin1String("status"));
    // The status may be a number or a text. A missing one reads as 0, and so does a text that is
    // no number, because toLongLong gives 0 on failure; "1" rejects the parameter.
    const qint64 code = status.isString() ? status.toString().toLongLong() : status.toInteger(0);
    // The isObject test is needed: broken JSON or an array yields an empty object, whose missing
    // status would pass as 0.
    if (document.isObject() && code == 0) fallBack = document.object();
  }
  auto api = std::make_shared<ZQValidNotifyApi>(QVariantMap());
  api->startWithParsedCompletionBlockWithSuccess(
      [success, fallBack](ZQRequest& request) {
        if (!success) return;
        // A reply that is no object turns into an empty one, has no list and so leads to the
        // fall-back.
        const QJsonObject reply = request.responseJSONObject().value_or(QJsonValue()).toObject();
        const QJsonValue list = reply.value(QLatin1String("list"));
        if (list.isArray() && !list.toArray().isEmpty()) success(reply);
        else if (fallBack) success(*fallBack);
      },
      [success, fail, fallBack](ZQRequest& request) {
        // With a fall-back at hand the caller never learns of the failed request.
        if (fallBack && success) success(*fallBack);
        else if (fail) fail(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
