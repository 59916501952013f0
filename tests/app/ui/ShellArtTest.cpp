// The art of the app shell, the shared widgets, the player's bar and tab items and the
// reader: every picture of their tables shows and its states differ, the frame animations
// move from frame to frame, the guide pages carry their own headlines and the launch
// cover its mark where the ad leaves it uncovered. A sheet of all these pictures is
// written for a person to look at.
#include "app/ui/ZQTabArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlayerArt.h"
#include "reader/ui/ZQReaderArt.h"
#include "screen/ui/ZQScreenArt.h"
#include "support/ArtTestSupport.h"
#include "support/TestSupport.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/banners/ZQBannerArt.h"
#include "widgets/ui/dialogs/ZQDialogArt.h"
#include "widgets/ui/rows/ZQRowArt.h"
#include "widgets/ui/segments/ZQSegmentArt.h"
#include "widgets/ui/segments/ZQSegmentBarArt.h"
#include "widgets/ui/status/ZQStatusArt.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace zq::test {
namespace shell_art {

using ui::ImageStore;

const QStringList kTables = {"app", "common", "player", "rows", "dialogs", "status", "segments", "banners", "reader"};

class ShellArt : public testing::Test {
 protected:
  void SetUp() override {
    m_profile = Device::profile();
    Device::setProfile(DeviceProfile::phone375x667());
    for (auto reg : {registerTabArt, registerScreenArt, registerPlayerArt, registerRowArt, registerDialogArt,
                     registerStatusArt, registerSegmentArt, registerSegmentBarArt, registerBannerArt, registerReaderArt})
      reg();
  }
  void TearDown() override { Device::setProfile(m_profile); }
  DeviceProfile m_profile;
};

QImage pixelsOf(const QString& name) {
  const ui::Image image = ImageStore::named(name);
  return image.isNull() ? QImage() : image.pixels().convertToFormat(QImage::Format_ARGB32);
}

// Pixels of `img` inside `area` (fractions of its size) at least half opaque and close to
// the colour `near`.
int countPixels(const QImage& img, const QRectF& area, const QColor& near) {
  int n = 0;
  const int x0 = int(area.left() * img.width()), x1 = int(area.right() * img.width());
  const int y0 = int(area.top() * img.height()), y1 = int(area.bottom() * img.height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.alpha() < 128 || std::abs(c.red() - near.red()) > 30 || std::abs(c.green() - near.green()) > 30 ||
          std::abs(c.blue() - near.blue()) > 30)
        continue;
      ++n;
    }
  return n;
}

double meanLightness(const QImage& img) {
  double sum = 0;
  for (int y = 0; y < img.height(); y += 4)
    for (int x = 0; x < img.width(); x += 4) sum += img.pixelColor(x, y).lightnessF();
  return sum / ((img.height() / 4 + 1) * (img.width() / 4 + 1));
}

TEST_F(ShellArt, EveryPictureOfTheTablesShowsAndASheetShowsThemAll) {
  for (const QString& table : kTables) {
    SCOPED_TRACE(table.toStdString());
    expectArtTableDrawn(table);
  }
  QList<ImageStore::ArtEntry> entries;
  for (const auto& e : ImageStore::registeredArt())
    if (kTables.contains(e.table)) entries.append(e);

  // The sheet: each picture fitted into a tile on a mid grey (white icons show on it),
  // its name below, tables one after the other.
  const int tile = 96, cols = 10, label = 14;
  const int rows = int((entries.size() + cols - 1) / cols);
  QImage sheet(cols * tile * 2, rows * (tile + label) * 2, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(150, 156, 160));
  QPainter p(&sheet);
  p.scale(2, 2);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QFont font = ui::TextMetrics::shared().font(7);
  p.setFont(font);
  for (int i = 0; i < entries.size(); ++i) {
    const QRectF cell((i % cols) * tile, (i / cols) * (tile + label), tile, tile + label);
    const QSizeF size = entries[i].size.scaled(QSizeF(tile - 8, tile - 8), Qt::KeepAspectRatio);
    const QSizeF shown = entries[i].size.width() <= tile - 8 && entries[i].size.height() <= tile - 8 ? entries[i].size : size;
    const QRectF at(cell.center().x() - shown.width() / 2, cell.top() + (tile - shown.height()) / 2, shown.width(),
                    shown.height());
    p.drawImage(at, pixelsOf(entries[i].name));
    p.setPen(Qt::black);
    p.drawText(QRectF(cell.left(), cell.top() + tile, tile, label), Qt::AlignCenter,
               entries[i].table + QLatin1Char('/') + entries[i].name);
  }
  p.end();
  QDir().mkpath(outputDir() + QStringLiteral("/art"));
  EXPECT_TRUE(sheet.save(outputDir() + QStringLiteral("/art/shell-art.png")));
}

TEST_F(ShellArt, FrameAnimationsMoveFromEveryFrameToTheNext) {
  const struct {
    const char* format;
    int first, last, width;
  } sequences[] = {
      {"playing_%1", 0, 28, 2},   {"download_%1", 1, 11, 2},   {"loading_%1", 1, 14, 0},
      {"loading%1", 1, 29, 2},    {"lgloading_%1", 1, 12, 2},
      {"player_commend_loading_%1", 1, 14, 0},
  };
  for (const auto& s : sequences) {
    QImage previous;
    for (int i = s.first; i <= s.last; ++i) {
      const QString name = QString::fromLatin1(s.format).arg(i, s.width, 10, QLatin1Char('0'));
      SCOPED_TRACE(name.toStdString());
      const QImage frame = pixelsOf(name);
      ASSERT_FALSE(frame.isNull());
      if (!previous.isNull()) {
        EXPECT_NE(frame, previous) << "the same picture as the frame before";
      }
      previous = frame;
    }
  }
}

TEST_F(ShellArt, GuidePagesHaveTheirOwnHeadlineAndTheLaunchCoverItsMarkBelowTheAd) {
  const QColor green(37, 191, 160);
  for (const char* tail : {"_iphone4", "_iphone6plus", "_ipad"}) {
    for (int kind = 0; kind < 2; ++kind) {
      QList<QImage> pages;
      for (int page = 1; page <= 4; ++page) {
        const QString name = QStringLiteral("guide%1%2%3.jpg").arg(kind).arg(page).arg(QString::fromLatin1(tail));
        SCOPED_TRACE(name.toStdString());
        const QImage img = pixelsOf(name);
        ASSERT_FALSE(img.isNull());
        // The headline's band holds green text; after an upgrade the page is dark, under
        // the guide's white button and dots, after a fresh install it is light.
        EXPECT_GT(countPixels(img, QRectF(0.1, 0.58, 0.8, 0.12), green), img.width() * img.height() / 2000);
        if (kind == 0) {
          EXPECT_GT(meanLightness(img), 0.8);
        } else {
          EXPECT_LT(meanLightness(img), 0.3);
        }
        for (const QImage& other : pages) EXPECT_NE(img, other) << "two pages alike";
        pages.append(img);
      }
    }
  }
  for (const char* name : {"launch3_ad_bg", "launch5_ad_bg", "launch6_ad_bg", "launch6p_ad_bg", "launchIpad3_ad_bg"}) {
    SCOPED_TRACE(name);
    const QImage img = pixelsOf(QString::fromLatin1(name));
    ASSERT_FALSE(img.isNull());
    // The app's green mark in the bottom sixth; above it only the faint background.
    EXPECT_GT(countPixels(img, QRectF(0, 0.84, 1, 0.16), green), 100);
    EXPECT_EQ(countPixels(img, QRectF(0, 0, 1, 0.84), green), 0);
  }
}

}  // namespace shell_art
}  // namespace zq::test
