#pragma once
// The app's first bar style, for any screen: a green bar drawn at the top of the screen's
// own view with a navigation item pushed onto it and a centred white title label. The
// bar, item and label are the screen's, created on first read and kept in its property
// bag for its life.
#include <QString>

namespace zq::ui {
class Label;
class NavigationBar;
class NavigationItem;
class ViewController;
}  // namespace zq::ui

namespace zq {

// 64 from system 7.0 on, else 44.
double customBarHeight();
// 20 from system 7.0 on, else 0: the status area above the bar's content.
double customBarStatusOffset();
// A new bar as both styles make it, for `vc` (reads hideCustomNaviBar now).
ui::NavigationBar* makeCustomBar(ui::ViewController* vc);
// The bar, created on first read: (0, 0, screen width, bar height), or height 0 when
// hideCustomNaviBar is set at that moment; opaque, theme green, white bold 18-pt titles.
ui::NavigationBar* customNavigationBar(ui::ViewController* vc);
void setCustomNavigationBar(ui::ViewController* vc, ui::NavigationBar* bar);
// The navigation item, created on first read with the screen's title.
ui::NavigationItem* customNavigatioItem(ui::ViewController* vc);
void setCustomNavigatioItem(ui::ViewController* vc, ui::NavigationItem* item);
// The title label made by the first setVCTitle; null before.
ui::Label* customNavigationBarTitleView(ui::ViewController* vc);
void setCustomNavigationBarTitleView(ui::ViewController* vc, ui::Label* label);
// One flag for both bar styles: the screen shows no custom bar.
bool hideCustomNaviBar(ui::ViewController* vc);
void setHideCustomNaviBar(ui::ViewController* vc, bool hide);

// Adds the bar to the screen's view and pushes the item onto it (nothing when hidden).
void addCustomNavigationBar(ui::ViewController* vc);
void bringNavigationBarToFront(ui::ViewController* vc);
// Sets the centred title label's text; the label keeps the width it was made with.
void setVCTitle(ui::ViewController* vc, const QString& title);

}  // namespace zq
