#pragma once
// Buttons of the second bar style for any screen: plain views with frames in the bar's
// coordinates (y 20 is the top of the area under the status bar), handed to the screen's
// ZQCustomNavigationItem (or a given one). Also the now-playing button of this style.
#include "screen/ui/ZQNavigationBarItem.h"

namespace zq {

class ZQCustomNavigationItem;

void setBackButtonWithNaviItem(ui::ViewController* vc, ZQCustomNavigationItem* item, QObject* target,
                               BarAction action);
void setBackButtonWithTarget(ui::ViewController* vc, QObject* target, BarAction action);
void addLeftBackButton(ui::ViewController* vc);
ui::Button* setRightButtonWithTitle(ui::ViewController* vc, const QString& title, QObject* target, BarAction action);
ui::Button* setLeftButtonWithTitle(ui::ViewController* vc, const QString& title, QObject* target, BarAction action);
ui::Button* setLeftButtonWithBackgoundforTitle(ui::ViewController* vc, const QString& title, QObject* target,
                                               BarAction action);
ui::Button* setRightButtonWithBackgoundforTitle(ui::ViewController* vc, const QString& title, QObject* target,
                                                BarAction action);
void setLeftNaviSegementButtonItem(ui::ViewController* vc, ui::View* view);
void setRightNaviPlayingButtonItem(ui::ViewController* vc, ui::View* view);
void setRightNaviButtonItems(ui::ViewController* vc, const QList<ui::View*>& views);

// The now-playing button at (screen width − 50, 22, 50, 40), kept as rightPlayingItem.
void initPlayingButton(ui::ViewController* vc);
void initPlayingButtonForFrame(ui::ViewController* vc, const QRectF& frame);
void addRightNavigationPlayingButton(ui::ViewController* vc);
void addRightNavigationPlayingButtonForFrame(ui::ViewController* vc, const QRectF& frame);

}  // namespace zq
