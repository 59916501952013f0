#include "account/requests/ZQPlayHistorySync.h"

#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <limits>
#include <memory>

#include "API/ZQDeleteRecentListenToServerApi.h"
#include "API/ZQRunSignedApi.h"
#include "API/ZQSynRecentListenFromSeverApi.h"
#include "API/ZQSynRecentListenToSeverApi.h"
#include "account/ZQUserManager.h"
#include "base/Date.h"
#include "data/ZQDBManager.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayHistory.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace zq {
namespace {

const QString kPlayHistorySyncTimeKey = QStringLiteral("RecordHistoryUpDateTime");

bool playHistorySyncIsActive(qint64 userId) { return ZQUserManager::shareUserManager().activeUserId() == userId; }

// Seconds listened, cut toward zero; a value beyond the 64-bit range stops at its end.
qint64 playHistorySyncWholeSeconds(double seconds) {
  if (!std::isfinite(seconds)) return 0;
  const double cut = std::trunc(seconds);
  if (cut >= 9.2e18) return std::numeric_limits<qint64>::max();
  if (cut <= -9.2e18) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(cut);
}

void playHistorySyncStamp() {
  auto& defaults = UserDefaults::standard();
  defaults.setDouble(Clock::current()->nowSeconds(), kPlayHistorySyncTimeKey);
  defaults.synchronize();
}

struct PlayHistoryRun : std::enable_shared_from_this<PlayHistoryRun> {
  qint64 userId = 0;
  QString token;
  ZQPlayHistorySync::Completion completion;
  ZQList<ZQPlayHistory> pending;
  ZQList<ZQPlayHistory> deleted;
  QString uploadText;
  QString deletionText;

  void start() {
    auto& db = ZQDBManager::shareDBManager();
    pending = db.queryUserPlayHistorysWithRecordState(0);
    deleted = db.queryUserPlayHistorysWithRecordState(-1);
    uploadText = ZQPlayHistorySync::buildUploadText(pending);
    deletionText = ZQPlayHistorySync::buildDeletionText(deleted);
    if (!deletionText.isEmpty()) {
      send<ZQDeleteRecentListenToServerApi>(QStringLiteral("ids"), deletionText, [self = shared_from_this()](bool ok) {
        if (!ok) return self->finish(false);
        if (playHistorySyncIsActive(self->userId)) ZQDBManager::shareDBManager().deleteSentHistorys(self->deleted, -1);
        self->upload();
      });
      return;
    }
    upload();
  }

  void upload() {
    if (uploadText.isEmpty()) {
      if (playHistorySyncIsActive(userId)) playHistorySyncStamp();
      return finish(true);
    }
    send<ZQSynRecentListenToSeverApi>(QStringLiteral("list"), uploadText, [self = shared_from_this()](bool ok) {
      if (ok && playHistorySyncIsActive(self->userId)) {
        playHistorySyncStamp();
        ZQDBManager::shareDBManager().deleteSentHistorys(self->pending, 0);
      }
      self->finish(ok);
    });
  }

  template <class Api>
  void send(const QString& key, const QString& text, std::function<void(bool)> done) {
    auto api = std::make_shared<ZQRunSignedApi<Api>>(QVariantMap{{key, text}}, token);
    api->startWithProcessedCompletionBlockWithSuccess([done](ZQRequest&) { done(true); },
                                                      [done](ZQRequest&) { done(false); });
  }

  void finish(bool ok) {
    if (completion) completion(ok);
  }
};

void playHistorySyncMerge(const ZQList<ZQPlayHistory>& records) {
  ZQDBManager::shareDBManager().savePlayHistorys(records);
  if (records.isEmpty()) return;
  if (records.size() > 3) {
    qint64 marked = 0;
    for (qsizetype i = 3; i < records.size(); ++i) {
      if (records[i] && records[i]->entityType == ZQPlayerEntityBook && records[i]->updateState != 0) ++marked;
    }
    auto& defaults = UserDefaults::standard();
    const QString key = QString::fromLatin1(ZQPlayHistorySync::kMoreUpdateCountKey);
    defaults.setInteger(qMax<qint64>(defaults.integerForKey(key), 0) + marked, key);
    defaults.synchronize();
  }
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLocalBookUpdateStateChangeNotification));
}

}  // namespace

QString ZQPlayHistorySync::buildUploadText(const ZQList<ZQPlayHistory>& records) {
  QString text;
  for (const auto& h : records) {
    if (!h) continue;
    text += text.isEmpty() ? QStringLiteral("{\"list\":[") : QStringLiteral(",");
    // asprintf writes numbers in the C locale whatever the user's locale.
    text += QString::asprintf("{\"bookId\":%lld,\"listpos\":%lld,\"pagenum\":%d,\"playpos\":%f,\"entityType\":%lld,"
                              "\"sonId\":%lld,\"createTime\":\"",
                              static_cast<long long>(h->entityId), static_cast<long long>(h->audioIndex), 0,
                              std::isfinite(h->progress) ? h->progress : 0.0, static_cast<long long>(h->entityType),
                              static_cast<long long>(h->audioId));
    text += formatSecondsToStringWithformat(QStringLiteral("yyyy-MM-dd HH:mm:ss"), h->updateTime);
    text += QStringLiteral("\",\"playSeconds\":\"%1\"}").arg(playHistorySyncWholeSeconds(h->playSeconds));
  }
  if (!text.isEmpty()) text += QStringLiteral("]}");
  return text;
}

QString ZQPlayHistorySync::buildDeletionText(const ZQList<ZQPlayHistory>& records) {
  QStringList ids;
  for (const auto& h : records) {
    if (h) ids.append(QString::number(h->historyId));
  }
  return ids.join(QLatin1Char(','));
}

void ZQPlayHistorySync::syncUserPlayHistory(qint64 userId, const QString& token, Completion completion) {
  auto run = std::make_shared<PlayHistoryRun>();
  run->userId = userId;
  run->token = token;
  run->completion = std::move(completion);
  run->start();
}

void ZQPlayHistorySync::syncUserPlayHistory(Completion completion) {
  auto& session = ZQUserManager::shareUserManager();
  syncUserPlayHistory(session.activeUserId(), session.token(), std::move(completion));
}

void ZQPlayHistorySync::saveUserServerPlayHistoryToLocal() {
  auto& session = ZQUserManager::shareUserManager();
  const qint64 userId = session.activeUserId();
  auto api = std::make_shared<ZQRunSignedApi<ZQSynRecentListenFromSeverApi>>(
      QVariantMap{{QStringLiteral("srcType"), 101}}, session.token());
  api->startWithProcessedCompletionBlockWithSuccess(
      [userId](ZQRequest& request) {
        // A list fetched for a user who has left is not the new user's history.
        if (!playHistorySyncIsActive(userId)) return;
        storeDownloadedList(request.responseJSONObject().value_or(QJsonValue()));
      },
      nullptr);
}

bool ZQPlayHistorySync::storeDownloadedList(const QJsonValue& reply) {
  // A reply without a list is not an empty history: it must not empty the table.
  if (!reply.toObject().value(QLatin1String("list")).isArray()) return false;
  const auto records = ZQPlayHistory::getPlayHistoryListWithData(reply);
  if (!records) return false;
  playHistorySyncMerge(*records);
  return true;
}

void ZQPlayHistorySync::installSessionServices() {
  auto& session = ZQUserManager::shareUserManager();
  ZQSessionServices services = session.services();
  services.syncUserPlayHistory = [next = services.syncUserPlayHistory](qint64 userId, const QString& token) {
    syncUserPlayHistory(userId, token);
    if (next) next(userId, token);
  };
  services.loadServerData = [next = services.loadServerData](qint64 userId) {
    if (next) next(userId);
    if (playHistorySyncIsActive(userId)) saveUserServerPlayHistoryToLocal();
  };
  services.syncIfDue = [next = services.syncIfDue] {
    if (next) next();
    auto& session = ZQUserManager::shareUserManager();
    if (!session.checkHistoryRecordNeedSync()) return;
    const qint64 userId = session.activeUserId();
    syncUserPlayHistory([userId](bool succeeded) {
      if (succeeded && playHistorySyncIsActive(userId)) saveUserServerPlayHistoryToLocal();
    });
  };
  session.setServices(std::move(services));
}

}  // namespace zq
