#include "ads/ZQOpenAdManager.h"

#include "models/ZQLaunchAd.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/Analytics.h"

#include <QString>

namespace zq {

ZQOpenAdManager& ZQOpenAdManager::shareInstance() {
  static ZQOpenAdManager manager;
  return manager;
}

void ZQOpenAdManager::recordAppTerminatedEvent() {
  auto& defaults = UserDefaults::standard();
  defaults.setInteger(1, QString::fromLatin1(kAdRecordAppTerminatedKey));
  defaults.synchronize();
}

bool ZQOpenAdManager::checkIsTimeToShowOpenAd() const {
  const QDateTime last = UserDefaults::standard().dateForKey(QStringLiteral("ShowLaunchAdImageIntervalKey"));
  if (!last.isValid()) return false;
  const qint64 minutes =
      Analytics::shared().configParam(QStringLiteral("openAd_showTime_interal")).value_or(QString()).trimmed().toLongLong();
  const qint64 interval = minutes > 0 ? minutes * 60 : 0;
  return last.secsTo(Clock::current()->now()) >= interval;
}

}  // namespace zq
