#include "ads/ZQOpenAdManager.h"

#include "app/ZQOnlineParams.h"
#include "base/Saturated.h"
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
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) return kDefaultLifetime;
  // Readable JSON without a usable "AdBanner" number gives 0: the stored list is always
  // expired and asked for again.
  const QJsonValue value = document.object().value(QLatin1String("AdBanner"));
  if (value.isString()) return value.toString().toDouble();
  return value.toDouble(0);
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
  const qint64 interval = minutes > 0 ? saturatedMul(minutes, 60) : 0;
  return last.secsTo(Clock::current()->now()) >= interval;
}

}  // namespace zq
