#include "ads/ZQOpenAdManager.h"

#include "app/ZQOnlineParams.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/Analytics.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace zq {

ZQOpenAdManager& ZQOpenAdManager::shareInstance() {
  static ZQOpenAdManager manager;
  return manager;
}

double ZQOpenAdManager::adCacheValidTimeWithType(qint64 type) const {
  constexpr double kDefaultLifetime = 14400;
  constexpr qint64 kHomeBannerType = 4;
  constexpr qint64 kCategoryBannerType = 5;
  if (type != kHomeBannerType && type != kCategoryBannerType) return kDefaultLifetime;
  const std::optional<QString> text = ZQOnlineParams::value(QStringLiteral("cache_time"));
  if (!text) return kDefaultLifetime;
  const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
  if (!document.isObject()) return kDefaultLifetime;
  const QJsonValue value = document.object().value(QLatin1String("AdBanner"));
  double seconds = value.toDouble(0);
  if (value.isString()) seconds = value.toString().toDouble();
  return seconds > 0 ? seconds : kDefaultLifetime;
}

void ZQOpenAdManager::recordAppTerminatedEvent() {
  auto& defaults = UserDefaults::standard();
  defaults.setInteger(1, QString::fromLatin1(kAdRecordAppTerminatedKey));
  defaults.synchronize();
}

bool ZQOpenAdManager::isApplicationBeTerminated() const {
  return UserDefaults::standard().integerForKey(QString::fromLatin1(kAdRecordAppTerminatedKey)) == 1;
}

void ZQOpenAdManager::consumeAppTerminateEventOnce() {
  auto& defaults = UserDefaults::standard();
  defaults.removeObjectForKey(QString::fromLatin1(kAdRecordAppTerminatedKey));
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
