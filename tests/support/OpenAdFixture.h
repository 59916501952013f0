#pragma once
// Open-screen ads as the manager keeps them: a row of the own-ad table with its picture on
// disk and a show window from 1970 to 2100 (whatever clock the test runs on), so the next
// pick finds it.
#include <QImage>
#include <memory>

#include "ads/ZQOpenAdManager.h"
#include "app/ZQTools.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQLaunchAd.h"

namespace zq::test {

inline void storeShowableOpenAd(ZQLaunchAd ad) {
  if (ad.adId.isEmpty()) ad.adId = ad.adName;
  if (ad.adIcon.isEmpty()) ad.adIcon = QStringLiteral("http://127.0.0.1:9/ad-%1.png").arg(ad.adId);
  ad.adShowStartTime = 0;
  ad.adShowEndTime = 4102444800000.0;
  QImage picture(64, 90, QImage::Format_RGB32);
  picture.fill(QColor(0x2b, 0x5f, 0x9e));
  ZQTools::saveLaunchAdCoverWithName(ad.adIcon, picture);
  const auto store = ZQKeyValueStoreHelper::store();
  store->createTableWithName(QString::fromLatin1(kLaunchAdTable));
  store->putObject(ad.dicFromZQLaunchAd(), ad.adId, QString::fromLatin1(kLaunchAdTable));
}

inline void clearStoredOpenAds() {
  const auto store = ZQKeyValueStoreHelper::store();
  store->createTableWithName(QString::fromLatin1(kLaunchAdTable));
  store->clearTable(QString::fromLatin1(kLaunchAdTable));
}

}  // namespace zq::test
