/*
 * Gives a screen a bar and an item view made on first read and remembered under two keys in the
 * controller's associated values. Both are kept as QPointer, so one destroyed elsewhere reads as
 * absent and the next read makes a new one. Titles go through the item view, which
 * addCustomNaviBar puts inside the bar.
 */
#include "screen/ui/ZQCustomNavBar.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQCustomNavigationItem.h"

#include <QPointer>

namespace zq {

namespace {
const std::string kCustomNavBarBar = "customNaviBar";
const std::string kCustomNavBarItem = "customNaviItem";
}  // namespace

ui::NavigationBar* customNaviBar(ui::ViewController* vc) {
  if (!vc) return nullptr;
  if (const auto* p = vc->associated().get<QPointer<ui::NavigationBar>>(kCustomNavBarBar); p && *p) return p->data();
  auto* bar = makeCustomBar(vc);
  vc->associated().set(kCustomNavBarBar, QPointer<ui::NavigationBar>(bar));
  return bar;
}

void setCustomNaviBar(ui::ViewController* vc, ui::NavigationBar* bar) {
  if (vc) vc->associated().set(kCustomNavBarBar, QPointer<ui::NavigationBar>(bar));
}

ZQCustomNavigationItem* customNaviItem(ui::ViewController* vc) {
  if (!vc) return nullptr;
  if (const auto* p = vc->associated().get<QPointer<ZQCustomNavigationItem>>(kCustomNavBarItem); p && *p) return p->data();
  // The title is read once, here; later changes go through setZQVCTitle.
  auto* item = ZQCustomNavigationItem::initWithTitle(vc->title());
  item->setParent(vc);
  vc->associated().set(kCustomNavBarItem, QPointer<ZQCustomNavigationItem>(item));
  return item;
}

void setCustomNaviItem(ui::ViewController* vc, ZQCustomNavigationItem* item) {
  if (vc) vc->associated().set(kCustomNavBarItem, QPointer<ZQCustomNavigationItem>(item));
}

void addCustomNaviBar(ui::ViewController* vc) {
  // The hidden test comes before customNaviBar, so a screen that hides its bar does not get one
  // made here.
  if (!vc || hideCustomNaviBar(vc)) return;
  ui::NavigationBar* bar = customNaviBar(vc);
  vc->view()->addSubview(bar);
  bar->addSubview(customNaviItem(vc));
}

void setZQVCTitle(ui::ViewController* vc, const QString& title) {
  if (vc) customNaviItem(vc)->setTitle(title);
}

}  // namespace zq
