/*
 * Draws a bar, navigation item and title label for a screen and keeps each one as a QPointer under
 * its own key in the screen's property bag. The getters make the bar and item on demand and
 * setVCTitle makes the label, so a title can be set before the bar is added. Because the bag holds
 * weak pointers, a destroyed bar or item is made anew on the next read. The hide flag is read when
 * a bar is made and when one is added; setting it later neither resizes nor removes a bar already
 * there.
 */
#include "screen/ui/CustomNavigationBar.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "screen/ui/ZQCustomNavigationItem.h"
#include "screen/ui/ZQScreenHooks.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {
const std::string kBar = "customNavigationBar";
const std::string kItem = "customNavigatioItem";
const std::string kTitle = "customNavigationBarTitleView";
const std::string kHide = "hideCustomNaviBar";

// Gives null both when nothing was stored under the key and when the stored object has since been
// destroyed.
template <typename T>
T* stored(ui::ViewController* vc, const std::string& key) {
  const QPointer<T>* p = vc->associated().get<QPointer<T>>(key);
  return p ? p->data() : nullptr;
}
}  // namespace

double customBarHeight() { return Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 64 : 44; }

double customBarStatusOffset() { return Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 20 : 0; }

ui::NavigationBar* makeCustomBar(ui::ViewController* vc) {
  const double height = hideCustomNaviBar(vc) ? 0 : customBarHeight();
  auto* bar = new ui::NavigationBar(vc);
  bar->setFrame(QRectF(0, 0, Device::profile().width, height));
  bar->setTranslucent(false);
  bar->setBarTintColor(zqrColor1BBC9B());
  bar->setTitleTextAttributes(ui::TextMetrics::shared().font(style::kTitleFontSize, true), style::kWhite);
  return bar;
}

ui::NavigationBar* customNavigationBar(ui::ViewController* vc) {
  if (!vc) return nullptr;
  if (auto* bar = stored<ui::NavigationBar>(vc, kBar)) return bar;
  auto* bar = makeCustomBar(vc);
  vc->associated().set(kBar, QPointer<ui::NavigationBar>(bar));
  return bar;
}

void setCustomNavigationBar(ui::ViewController* vc, ui::NavigationBar* bar) {
  if (vc) vc->associated().set(kBar, QPointer<ui::NavigationBar>(bar));
}

ui::NavigationItem* customNavigatioItem(ui::ViewController* vc) {
  if (!vc) return nullptr;
  if (auto* item = stored<ui::NavigationItem>(vc, kItem)) return item;
  // The screen's title is read only here, when the item is made.
  auto* item = new ui::NavigationItem(vc->title(), vc);
  vc->associated().set(kItem, QPointer<ui::NavigationItem>(item));
  return item;
}

void setCustomNavigatioItem(ui::ViewController* vc, ui::NavigationItem* item) {
  if (vc) vc->associated().set(kItem, QPointer<ui::NavigationItem>(item));
}

ui::Label* customNavigationBarTitleView(ui::ViewController* vc) { return vc ? stored<ui::Label>(vc, kTitle) : nullptr; }

void setCustomNavigationBarTitleView(ui::ViewController* vc, ui::Label* label) {
  if (vc) vc->associated().set(kTitle, QPointer<ui::Label>(label));
}

bool hideCustomNaviBar(ui::ViewController* vc) { return vc && vc->associated().value<bool>(kHide, false); }

void setHideCustomNaviBar(ui::ViewController* vc, bool hide) {
  if (vc) vc->associated().set<bool>(kHide, hide);
}

void addCustomNavigationBar(ui::ViewController* vc) {
  if (!vc || hideCustomNaviBar(vc)) return;
  ui::NavigationBar* bar = customNavigationBar(vc);
  vc->view()->addSubview(bar);
  ui::NavigationItem* item = customNavigatioItem(vc);
  // Keeps a second call from pushing the same item again.
  if (!bar->items().contains(item)) bar->pushNavigationItem(item, true);
}

void bringNavigationBarToFront(ui::ViewController* vc) {
  if (!vc) return;
  // Reading the bar makes one if needed; a bar that is not directly in the screen's view, such as
  // one never added, is left where it is.
  ui::NavigationBar* bar = customNavigationBar(vc);
  if (bar->superview() == vc->view()) vc->view()->bringSubviewToFront(bar);
}

void setVCTitle(ui::ViewController* vc, const QString& title) {
  if (!vc) return;
  const double offset = customBarStatusOffset();
  const double screenWidth = Device::profile().width;
  // Emptied so that the bar does not draw a title of its own beneath the label.
  customNavigatioItem(vc)->setTitle(QString());
  ui::Label* label = customNavigationBarTitleView(vc);
  if (!label) {
    double width = ZQCustomNavigationItem::titleWidth();
    if (dynamic_cast<ZQWebPageScreen*>(vc)) width -= 50;
    label = new ui::Label;
    // With a 320-pt screen, a 200-pt width and offset 20, the label starts at x 60 and its centre
    // lies at (160, 42).
    label->setFrame(QRectF((screenWidth - width) / 2, offset, width, 44));
    label->setTextColor(style::kWhite);
    label->setBackgroundColor(style::kClear);
    label->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
    label->setTextAlignment(ui::TextAlignment::Center);
    setCustomNavigationBarTitleView(vc, label);
    label->setText(title);
    label->setCenter(QPointF(screenWidth / 2, offset + 22));
    // Only a new label is added; later calls change the one already made.
    customNavigationBar(vc)->addSubview(label);
  } else {
    label->setText(title);
    label->setCenter(QPointF(screenWidth / 2, offset + 22));
  }
  // Or-ed in so that traits the label already has are kept.
  label->setAccessibilityTraits(label->accessibilityTraits() | ui::TraitHeader);
}

}  // namespace zq
