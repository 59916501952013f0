#include "reader/framework/appearance/ZQRAppearance.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

const QColor& zqrColor1BBC9B() {
  static const QColor colour(0x1b, 0xbc, 0x9b);
  return colour;
}

void zqrApplyGlobalBarAppearance() {
  ui::NavigationBar::Appearance& bar = ui::NavigationBar::appearance();
  bar.backgroundImage = ui::ImageStore::named(QStringLiteral("nav_bar_bg"));
  bar.barStyle = ui::NavigationBar::BarStyle::Black;
  bar.tintColor = Qt::white;
  bar.titleColor = Qt::white;
  bar.titleFont = ui::TextMetrics::shared().font(14);
  bar.buttonTitleColor = Qt::white;
  bar.buttonTitleFont = ui::TextMetrics::shared().font(15);
}

}  // namespace zq
