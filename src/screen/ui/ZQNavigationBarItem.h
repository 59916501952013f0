#pragma once
// Buttons of the first bar style for any screen, set as bar button items of the screen's
// custom navigation item (or a given item). Every list starts with a fixed spacer whose
// negative width pulls the buttons towards the screen edge; the item after the spacer is
// the outermost button. Also the screen's now-playing button: creating it, placing it,
// keeping it in step with the player and opening the player from it.
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <functional>

namespace zq::ui {
class BarButtonItem;
class Button;
class NavigationItem;
class View;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQAudioPlayManager;
class ZQNavigationBarPlayingButton;

// A button's action; it runs while `target` (when given) lives.
using BarAction = std::function<void()>;

// A custom button with exclusive touch whose touch-up-inside runs `action` (while
// `target`, when given, lives); and the back button's look ("back_icon", "返回按钮").
ui::Button* makeBarButton(const QRectF& frame, QObject* target, BarAction action);
void styleBackButton(ui::Button* button);

void setBackBarButtonItemToItem(ui::ViewController* vc, ui::NavigationItem* item, QObject* target, BarAction action);
void setBackBarButtonItemWithTarget(ui::ViewController* vc, QObject* target, BarAction action);
// A back button that pops the screen.
void addLeftBackBarItem(ui::ViewController* vc);
ui::Button* setRightBarButtonItemWithTitle(ui::ViewController* vc, const QString& title, QObject* target,
                                           BarAction action);
ui::Button* setLeftBarItemWithTitle(ui::ViewController* vc, const QString& title, QObject* target, BarAction action);
ui::Button* setLeftBarItemWithBackgoundforTitle(ui::ViewController* vc, const QString& title, QObject* target,
                                                BarAction action);
ui::Button* setRightBarItemWithBackgoundforTitle(ui::ViewController* vc, const QString& title, QObject* target,
                                                 BarAction action);
void setLeftNaviSegementBarItem(ui::ViewController* vc, ui::View* view);
void setRightNaviPlayingBarItem(ui::ViewController* vc, ui::View* view);
void setRightNaviBarItems(ui::ViewController* vc, const QList<ui::View*>& views, double spaceWidth);
void setRightNaviBarItems(ui::ViewController* vc, const QList<ui::View*>& views);
void zq_setRightNaviBarItems(ui::ViewController* vc, const QList<ui::BarButtonItem*>& items);
// Pops the screen from its navigation controller, animated.
void doPopAction(ui::ViewController* vc);

// ---- the now-playing button ----
ZQNavigationBarPlayingButton* rightPlayingItem(ui::ViewController* vc);
void setRightPlayingItem(ui::ViewController* vc, ZQNavigationBarPlayingButton* button);
bool playingButtonAlwaysRight(ui::ViewController* vc);
void setPlayingButtonAlwaysRight(ui::ViewController* vc, bool on);

void initPlayingBarItem(ui::ViewController* vc);
void initPlayingBarItemForFrame(ui::ViewController* vc, const QRectF& frame);
void addRightNavigationPlayingBarItem(ui::ViewController* vc);
void addRightNavigationPlayingBarItemForFrame(ui::ViewController* vc, const QRectF& frame);
// The screen's own version when it brings one; otherwise the shared one below.
void detectPlayManagerPlayState(ui::ViewController* vc);
// Shown when there is something to resume or play, moved within the right items,
// animated while playing or loading.
void defaultDetectPlayManagerPlayState(ui::ViewController* vc);
// The same without moving the button (second bar style).
void checkPlayManagerPlayState(ui::ViewController* vc);
void adjustPlayingItemPostion(ui::ViewController* vc);
void presentPlayerSoloVCFromBarItem(ui::ViewController* vc, ZQNavigationBarPlayingButton* button);

// The player these operations follow: the shared play manager unless one was set
// (null restores the shared one).
ZQAudioPlayManager& screensPlayManager();
void setScreensPlayManager(ZQAudioPlayManager* manager);

}  // namespace zq
