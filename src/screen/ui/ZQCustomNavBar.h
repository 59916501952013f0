#pragma once
// The app's second bar style, for any screen: a bar made like the first style's holding
// the screen's ZQCustomNavigationItem as a subview. Shares hideCustomNaviBar with the
// first style.
#include <QString>

namespace zq::ui {
class NavigationBar;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQCustomNavigationItem;

ui::NavigationBar* customNaviBar(ui::ViewController* vc);
void setCustomNaviBar(ui::ViewController* vc, ui::NavigationBar* bar);
// Created on first read with the screen's title.
ZQCustomNavigationItem* customNaviItem(ui::ViewController* vc);
void setCustomNaviItem(ui::ViewController* vc, ZQCustomNavigationItem* item);
// Adds the bar to the screen's view and the item view to the bar (nothing when hidden).
void addCustomNaviBar(ui::ViewController* vc);
void setZQVCTitle(ui::ViewController* vc, const QString& title);

}  // namespace zq
