#include "models/ZQLaunchAd.h"

#include "models/ReplyReading.h"
#include "models/ZQEntity.h"
#include "platform/foundation/Device.h"

#include <algorithm>
#include <mutex>

namespace zq {

namespace {
std::mutex g_providerMutex;
std::function<QString()>& identifierProvider() {
  static std::function<QString()> provider;
  return provider;
}

QString deviceIdentifier() {
  std::function<QString()> provider;
  {
    std::lock_guard lock(g_providerMutex);
    provider = identifierProvider();
  }
  return provider ? provider() : Device::identifierForVendor();
}
}  // namespace

void ZQLaunchAd::setDeviceIdentifierProvider(std::function<QString()> provider) {
  std::lock_guard lock(g_providerMutex);
  identifierProvider() = std::move(provider);
}

QString ZQLaunchAd::addParamByUrl(const QString& url, const QVariantMap& argu) {
  if (url.isEmpty()) return QStringLiteral("");
  const QString identifier = deviceIdentifier();
  if (url.endsWith(u'=')) return url + identifier;
  QString joined;
  const auto imei = argu.constFind(QStringLiteral("imei"));
  if (imei != argu.constEnd()) joined = imei->toString() + u'=' + identifier;
  return url + (url.contains(u'?') ? u'&' : u'?') + joined;
}

qint64 ZQLaunchAd::entityTypeForAdAction(qint64 adAction) {
  switch (adAction) {
    case 0: return 0;
    case 3: return 3;
    case 4: return 4;
    case 5: return 5;
    case 6: return 6;
    case 7: return 1;
    case 8: return 8;
    case 9: return 9;
    case 12: return 12;
    case 13: return 2;
    case 14: return 21;
    case 15: return 19;
    case 16: return 23;
    case 17: return 22;
    case 18: return 31;
    case 19: return 34;
    case 20: return 35;
    case 21: return 44;
    case 22: return 45;
    case 23: return 46;
    case 24: return 27;
    default: return 7;  // outside link (actions 1, 2, 10, 11 and every unknown one)
  }
}

std::shared_ptr<ZQEntity> ZQLaunchAd::convertToEntityFromAd(const std::shared_ptr<ZQLaunchAd>& ad) {
  auto entity = std::make_shared<ZQEntity>();
  if (!ad) return entity;
  entity->setEt_id(ad->openUrlAddParam != 0 ? addParamByUrl(ad->adOpenUrl, ad->openArguDic)
                                             : ad->adOpenUrl);
  entity->setEt_name(ad->adName);
  entity->setEt_cover(ad->adIcon);
  entity->et_sort = ad->sort;
  entity->et_type = entityTypeForAdAction(ad->adAction);
  entity->et_attatchAd = ad;
  return entity;
}

ZQList<ZQEntity> ZQLaunchAd::combineRawBanner(const ZQList<ZQEntity>& banners,
                                              const ZQList<ZQLaunchAd>& ads) {
  if (ads.isEmpty()) return banners;
  ZQList<ZQEntity> result = banners;
  const double nowMs = read::nowSeconds() * 1000.0;
  for (const auto& ad : ads) {
    if (!ad) continue;
    if (ad->adShowStartTime > nowMs || ad->adShowEndTime < nowMs) continue;
    result.append(convertToEntityFromAd(ad));
  }
  std::stable_sort(result.begin(), result.end(),
                   [](const std::shared_ptr<ZQEntity>& a, const std::shared_ptr<ZQEntity>& b) {
                     if (!a || !b) return bool(a) && !b;
                     if (a->et_sort != b->et_sort) return a->et_sort < b->et_sort;
                     return a->et_attatchAd != nullptr && b->et_attatchAd == nullptr;
                   });
  return result;
}

}  // namespace zq
