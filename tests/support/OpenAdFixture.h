#pragma once
// Open-screen ads as the manager keeps them: a row of the own-ad table with its picture on
// disk and a show window from 1970 to 2100 (whatever clock the test runs on), so the next
// pick finds it.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>

#include "ads/ZQOpenAdManager.h"
#include "app/ZQTools.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQLaunchAd.h"
#include "platform/ui/TextMetrics.h"

namespace zq::test {

// An ad's picture as the demo catalogue draws its pictures: a gradient with soft waves,
// the ad's title and the service's name.
inline QImage demoAdPicture(const QString& title, const QSize& size = QSize(640, 765)) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  const int hue = int(qHash(title) % 360);
  QLinearGradient gradient(0, 0, w * 0.3, h);
  gradient.setColorAt(0, QColor::fromHsv(hue, 110, 225));
  gradient.setColorAt(1, QColor::fromHsv((hue + 35) % 360, 190, 120));
  p.fillRect(image.rect(), gradient);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 46));
  for (int k = 0; k < 3; ++k) {
    QPainterPath wave;
    const double y = h * (0.55 + 0.12 * k);
    wave.moveTo(0, y);
    for (double x = 0; x <= w; x += w / 24) wave.lineTo(x, y + std::sin(x / w * 6.28 * 2 + k) * h * 0.03);
    wave.lineTo(w, h);
    wave.lineTo(0, h);
    p.drawPath(wave);
  }
  p.setPen(Qt::white);
  QFont font = ui::TextMetrics::shared().font(10, true);
  font.setPixelSize(int(w * 0.11));
  p.setFont(font);
  p.drawText(QRectF(w * 0.06, h * 0.1, w * 0.88, h * 0.3), Qt::AlignCenter | Qt::TextWordWrap, title);
  font.setBold(false);
  font.setPixelSize(int(w * 0.05));
  p.setFont(font);
  p.drawText(QRectF(0, h * 0.8, w, h * 0.1), Qt::AlignCenter, QStringLiteral("墨鲸听书 · 精选推荐"));
  return image;
}

inline void storeShowableOpenAd(ZQLaunchAd ad) {
  if (ad.adId.isEmpty()) ad.adId = ad.adName;
  if (ad.adIcon.isEmpty()) ad.adIcon = QStringLiteral("http://127.0.0.1:9/ad-%1.png").arg(ad.adId);
  ad.adShowStartTime = 0;
  ad.adShowEndTime = 4102444800000.0;
  ZQTools::saveLaunchAdCoverWithName(ad.adIcon, demoAdPicture(ad.adTitle.isEmpty() ? ad.adName : ad.adTitle));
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
