/*
 * Builds buttons with fixed frames and hands them to the screen's item view, which customNaviItem
 * makes when needed. Back and titled buttons fill the item's left or right place and so replace
 * the view before them, whereas segment, playing and extra views are simply added as subviews. The
 * playing button is created by the first style's code and then read back through rightPlayingItem.
 */
#include "screen/ui/ZQNaviBarItem.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/ZQCustomNavBar.h"
#include "screen/ui/ZQCustomNavigationItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQScreenArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {
// Needs a button that is not null and returns the same one, so calls can be nested.
ui::Button* titled(ui::Button* button, const QString& title, double fontSize) {
  button->setTitle(title);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(fontSize));
  button->setTitleColor(style::kWhite);
  return button;
}

double viewWidth(ui::ViewController* vc) { return vc->view()->bounds().width(); }
}  // namespace

void setBackButtonWithNaviItem(ui::ViewController*, ZQCustomNavigationItem* item, QObject* target, BarAction action) {
  if (!item) return;
  ui::Button* button = makeBarButton(QRectF(0, 20, 40, 44), target, std::move(action));
  styleBackButton(button);
  // The button takes the left place and not the back place, so a later left button replaces it and
  // setHidesBackButton does not reach it.
  item->setLeftButtonItem(button);
}

void setBackButtonWithTarget(ui::ViewController* vc, QObject* target, BarAction action) {
  // With a null `vc` customNaviItem gives null and the call does nothing.
  setBackButtonWithNaviItem(vc, customNaviItem(vc), target, std::move(action));
}

void addLeftBackButton(ui::ViewController* vc) {
  // The action holds the screen weakly, and doPopAction accepts the null left after the screen is
  // gone.
  QPointer<ui::ViewController> screen(vc);
  setBackButtonWithTarget(vc, vc, [screen] { doPopAction(screen); });
}

ui::Button* setRightButtonWithTitle(ui::ViewController* vc, const QString& title, QObject* target, BarAction action) {
  // Each UTF-16 unit of the title counts 15 points, so a two-character title is 30 wide and on a
  // view of 320 starts at 320 - 30 - 8 = 282. `vc` must not be null, since its view's width is
  // read.
  const double w = 15.0 * title.size();
  ui::Button* button = titled(makeBarButton(QRectF(viewWidth(vc) - w - 8, 20, w, 44), target, std::move(action)), title,
                              style::kSubheadFontSize);
  customNaviItem(vc)->setRightButtonItem(button);
  return button;
}

ui::Button* setLeftButtonWithTitle(ui::ViewController* vc, const QString& title, QObject* target, BarAction action) {
  ui::Button* button = titled(makeBarButton(QRectF(8, 20, 15.0 * title.size(), 44), target, std::move(action)), title,
                              style::kSubheadFontSize);
  customNaviItem(vc)->setLeftButtonItem(button);
  return button;
}

ui::Button* setLeftButtonWithBackgoundforTitle(ui::ViewController* vc, const QString& title, QObject* target,
                                               BarAction action) {
  registerScreenArt();
  // The width is fixed at 61 whatever the title's length, unlike the plain titled buttons.
  ui::Button* button =
      titled(makeBarButton(QRectF(8, 26, 61, 31), target, std::move(action)), title, style::kSubheadFontSize);
  button->setBackgroundImage(ui::ImageStore::named(QStringLiteral("nav_bar_button@2x")));
  button->setBackgroundImage(ui::ImageStore::named(QStringLiteral("nav_bar_click_button@2x")), ui::StateHighlighted);
  customNaviItem(vc)->setLeftButtonItem(button);
  return button;
}

ui::Button* setRightButtonWithBackgoundforTitle(ui::ViewController* vc, const QString& title, QObject* target,
                                                BarAction action) {
  ui::Button* button = titled(makeBarButton(QRectF(viewWidth(vc) - 61, 26, 61, 31), target, std::move(action)), title,
                              style::kHeadlineFontSize);
  customNaviItem(vc)->setRightButtonItem(button);
  return button;
}

void setLeftNaviSegementButtonItem(ui::ViewController* vc, ui::View* view) {
  // The view enters none of the item's places or lists, so setting another button later does not
  // take it off the strip.
  if (view) customNaviItem(vc)->addSubview(view);
}

void setRightNaviPlayingButtonItem(ui::ViewController* vc, ui::View* view) {
  if (view) customNaviItem(vc)->addSubview(view);
}

void setRightNaviButtonItems(ui::ViewController* vc, const QList<ui::View*>& views) {
  for (ui::View* v : views)
    if (v) customNaviItem(vc)->addSubview(v);
}

void initPlayingButton(ui::ViewController* vc) {
  // On a screen 375 wide the frame starts at 325 and ends at the right edge.
  initPlayingButtonForFrame(vc, QRectF(Device::profile().width - 50, 22, 50, 40));
}

void initPlayingButtonForFrame(ui::ViewController* vc, const QRectF& frame) { initPlayingBarItemForFrame(vc, frame); }

void addRightNavigationPlayingButton(ui::ViewController* vc) {
  // The button must be made first: rightPlayingItem answers what this call stored, and a null view
  // would add nothing.
  initPlayingButton(vc);
  setRightNaviPlayingButtonItem(vc, rightPlayingItem(vc));
}

void addRightNavigationPlayingButtonForFrame(ui::ViewController* vc, const QRectF& frame) {
  initPlayingButtonForFrame(vc, frame);
  setRightNaviPlayingButtonItem(vc, rightPlayingItem(vc));
}

}  // namespace zq
