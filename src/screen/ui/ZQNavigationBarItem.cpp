/*
 * Makes the first bar style's buttons and places them in the screen's navigation item, each set
 * led by a fixed spacer that shifts it sideways. It also ties the now-playing button to the screen
 * through associated values and keeps it in step with the play manager: its visibility is set
 * first, then its position if asked, then its animation. A tap on it opens the solo player when
 * there is a track to play. The button helpers here also serve the second bar style.
 */
#include "screen/ui/ZQNavigationBarItem.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "base/DeviceAddition.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQScreenArt.h"
#include "screen/ui/ZQScreenHooks.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>
#include <optional>

namespace zq {

namespace {
const std::string kPlaying = "rightPlayingItem";
const std::string kAlwaysRight = "playingButtonAlwaysRight";
const QRectF kPlayingFrame(0, 0, 50, 40);

// One static weak pointer shared by setScreensPlayManager and screensPlayManager; it turns null
// when the injected manager is destroyed.
QPointer<ZQAudioPlayManager>& injectedManager() {
  static QPointer<ZQAudioPlayManager> manager;
  return manager;
}

bool fromSeven() { return Device::systemVersionAtLeast(QStringLiteral("7.0")); }

// A spacer of the platform's default width, set to `fromOS7` from system 7 on and to
// `always` on every system.
ui::BarButtonItem* spacer(std::optional<double> fromOS7, std::optional<double> always = std::nullopt) {
  // `always` wins when both widths are given. With neither, or with only `fromOS7` on a system
  // before 7, the item keeps the width fixedSpace(0) gave it.
  auto* item = ui::BarButtonItem::fixedSpace(0);
  if (always)
    item->setWidth(*always);
  else if (fromOS7 && fromSeven())
    item->setWidth(*fromOS7);
  return item;
}

ui::Button* backButton(QObject* target, BarAction action) {
  ui::Button* button = makeBarButton(QRectF(0, 0, 40, 40), target, std::move(action));
  button->setImageEdgeInsets(ui::EdgeInsets{8, 10, 8, 17});
  styleBackButton(button);
  return button;
}

ui::Button* titleButton(const QString& title, double fontSize, QObject* target, BarAction action) {
  // The width follows the title at 15 for each UTF-16 unit, so four characters give 60 by 18; an
  // empty title gives no width.
  ui::Button* button = makeBarButton(QRectF(0, 0, 15.0 * title.size(), 18), target, std::move(action));
  button->setTitle(title);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(fontSize));
  button->setTitleColor(style::kWhite);
  return button;
}

ui::Button* backgroundButton(const QString& title, double fontSize, bool withImages, QObject* target,
                             BarAction action) {
  registerScreenArt();
  ui::Button* button = makeBarButton(QRectF(0, 0, 61, 31), target, std::move(action));
  button->setTitle(title);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(fontSize));
  button->setTitleColor(style::kWhite);
  if (withImages) {
    button->setBackgroundImage(ui::ImageStore::named(QStringLiteral("nav_bar_button@2x")));
    button->setBackgroundImage(ui::ImageStore::named(QStringLiteral("nav_bar_click_button@2x")), ui::StateHighlighted);
  }
  return button;
}

// Negative widths draw the button after the spacer towards the screen's edge.
double backSpacerWidth() { return currentResolution() == ZQDeviceResolutionLarger ? -20 : -15; }

ZQNavigationBarPlayingButton* playingButtonOf(ui::BarButtonItem* item) {
  // A missing item, a spacer without a custom view and a view of another class all end as null
  // here, so callers can pass any entry of a bar.
  auto* button = item ? qobject_cast<ZQNavigationBarPlayingButton*>(item->customView()) : nullptr;
  return button && button->buttonType() == 0 ? button : nullptr;
}
}  // namespace

ui::Button* makeBarButton(const QRectF& frame, QObject* target, BarAction action) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setFrame(frame);
  button->setExclusiveTouch(true);
  QPointer<QObject> guard(target);
  // A null guard alone can't tell "no target was given" from "the target has died". The flag
  // separates them: without a target the action runs on each tap, while after a target's death it
  // must not run, as it may refer to it.
  const bool hasTarget = target != nullptr;
  button->addTarget(target, ui::TouchUpInside, [guard, hasTarget, action](ui::Control*) {
    if (hasTarget && !guard) return;
    if (action) action();
  });
  return button;
}

void styleBackButton(ui::Button* button) {
  // Comes before the images are asked for by name.
  registerScreenArt();
  button->setImage(ui::ImageStore::named(QStringLiteral("back_icon")));
  button->setImage(ui::ImageStore::named(QStringLiteral("back_click")), ui::StateHighlighted);
  // This replaces the button's traits instead of adding to them. The label supplies the spoken
  // text, as the button shows only an image.
  button->setAccessibilityTraits(ui::TraitStaticText);
  button->setAccessibilityLabel(QStringLiteral("返回按钮"));
  ui::NavigationController::markBackControl(button);
}

void setBackBarButtonItemToItem(ui::ViewController*, ui::NavigationItem* item, QObject* target, BarAction action) {
  // A null `vc` passed to setBackBarButtonItemWithTarget may lead here with a null item; then
  // neither the button nor the spacer is made.
  if (!item) return;
  auto* button = new ui::BarButtonItem(backButton(target, std::move(action)));
  item->setLeftBarButtonItems({spacer(std::nullopt, backSpacerWidth()), button});
}

void setBackBarButtonItemWithTarget(ui::ViewController* vc, QObject* target, BarAction action) {
  setBackBarButtonItemToItem(vc, customNavigatioItem(vc), target, std::move(action));
}

void addLeftBackBarItem(ui::ViewController* vc) {
  // The weak pointer keeps the action from reaching a destroyed screen.
  QPointer<ui::ViewController> screen(vc);
  setBackBarButtonItemWithTarget(vc, vc, [screen] { doPopAction(screen); });
}

ui::Button* setRightBarButtonItemWithTitle(ui::ViewController* vc, const QString& title, QObject* target,
                                           BarAction action) {
  ui::Button* button = titleButton(title, style::kSubheadFontSize, target, std::move(action));
  // Sets the whole right side, so items placed there before are replaced. The spacer must stay
  // first, and its -8 counts only from system 7 on.
  customNavigatioItem(vc)->setRightBarButtonItems({spacer(-8), new ui::BarButtonItem(button)});
  return button;
}

ui::Button* setLeftBarItemWithTitle(ui::ViewController* vc, const QString& title, QObject* target, BarAction action) {
  ui::Button* button = titleButton(title, style::kSubheadFontSize, target, std::move(action));
  customNavigatioItem(vc)->setLeftBarButtonItems({spacer(-8), new ui::BarButtonItem(button)});
  return button;
}

ui::Button* setLeftBarItemWithBackgoundforTitle(ui::ViewController* vc, const QString& title, QObject* target,
                                                BarAction action) {
  ui::Button* button = backgroundButton(title, style::kSubheadFontSize, true, target, std::move(action));
  customNavigatioItem(vc)->setLeftBarButtonItems({spacer(-9), new ui::BarButtonItem(button)});
  return button;
}

ui::Button* setRightBarItemWithBackgoundforTitle(ui::ViewController* vc, const QString& title, QObject* target,
                                                 BarAction action) {
  ui::Button* button = backgroundButton(title, style::kHeadlineFontSize, false, target, std::move(action));
  customNavigatioItem(vc)->setRightBarButtonItems({spacer(-19), new ui::BarButtonItem(button)});
  return button;
}

void setLeftNaviSegementBarItem(ui::ViewController* vc, ui::View* view) {
  // Without this test a null view would replace the current left items with an empty one.
  if (!view) return;
  customNavigatioItem(vc)->setLeftBarButtonItems({spacer(-12), new ui::BarButtonItem(view)});
}

void setRightNaviPlayingBarItem(ui::ViewController* vc, ui::View* view) {
  if (!view) return;
  // The width is passed as `always`, so -20 holds on systems before 7 too.
  customNavigatioItem(vc)->setRightBarButtonItems({spacer(std::nullopt, -20), new ui::BarButtonItem(view)});
}

void setRightNaviBarItems(ui::ViewController* vc, const QList<ui::View*>& views, double spaceWidth) {
  // The views follow the spacer in the order given and nulls are left out, so a list of nulls
  // leaves the right side with the spacer alone.
  QList<ui::BarButtonItem*> items{spacer(std::nullopt, spaceWidth)};
  for (ui::View* v : views)
    if (v) items << new ui::BarButtonItem(v);
  customNavigatioItem(vc)->setRightBarButtonItems(items);
}

void setRightNaviBarItems(ui::ViewController* vc, const QList<ui::View*>& views) {
  // The wider shift of -15 is for the larger resolution class; the others get -10.
  setRightNaviBarItems(vc, views, currentResolution() == ZQDeviceResolutionLarger ? -15 : -10);
}

void zq_setRightNaviBarItems(ui::ViewController* vc, const QList<ui::BarButtonItem*>& items) {
  // The spacer goes into a copy, so the caller's list stays as it was.
  QList<ui::BarButtonItem*> list = items;
  list.insert(0, spacer(-8));
  customNavigatioItem(vc)->setRightBarButtonItems(list);
}

void doPopAction(ui::ViewController* vc) {
  // A screen outside a navigation controller has nothing to pop, and null is accepted for actions
  // that outlive their screen.
  if (vc && vc->navigationController()) vc->navigationController()->popViewController(true);
}

// ---- now playing ----

ZQNavigationBarPlayingButton* rightPlayingItem(ui::ViewController* vc) {
  if (!vc) return nullptr;
  // Null both when no button was ever stored and when the stored one has been destroyed, so
  // callers test just once.
  const auto* p = vc->associated().get<QPointer<ZQNavigationBarPlayingButton>>(kPlaying);
  return p ? p->data() : nullptr;
}

void setRightPlayingItem(ui::ViewController* vc, ZQNavigationBarPlayingButton* button) {
  if (vc) vc->associated().set(kPlaying, QPointer<ZQNavigationBarPlayingButton>(button));
}

bool playingButtonAlwaysRight(ui::ViewController* vc) { return vc && vc->associated().value<bool>(kAlwaysRight, false); }

void setPlayingButtonAlwaysRight(ui::ViewController* vc, bool on) {
  // The flag only permits the move; adjustPlayingItemPostion reads it the next time it runs.
  if (vc) vc->associated().set<bool>(kAlwaysRight, on);
}

void initPlayingBarItem(ui::ViewController* vc) { initPlayingBarItemForFrame(vc, kPlayingFrame); }

void initPlayingBarItemForFrame(ui::ViewController* vc, const QRectF& frame) {
  if (!vc) return;
  QPointer<ui::ViewController> screen(vc);
  // The tap handler reaches the screen through the weak pointer and does nothing once it is gone.
  auto* button = ZQNavigationBarPlayingButton::instancePlayingItemWithFrame(
      frame, [screen](ZQNavigationBarPlayingButton* sender, ui::NavigationController*) {
        if (screen) presentPlayerSoloVCFromBarItem(screen, sender);
      });
  // The screen keeps its button until a bar takes it.
  button->setParent(vc);
  // Hands over the controller the screen has at this moment; a later change is not followed here.
  button->setNavigationController(vc->navigationController());
  setRightPlayingItem(vc, button);
}

void addRightNavigationPlayingBarItem(ui::ViewController* vc) { addRightNavigationPlayingBarItemForFrame(vc, kPlayingFrame); }

void addRightNavigationPlayingBarItemForFrame(ui::ViewController* vc, const QRectF& frame) {
  // Must precede the next line, which reads back the button stored by this call.
  initPlayingBarItemForFrame(vc, frame);
  setRightNaviPlayingBarItem(vc, rightPlayingItem(vc));
}

void detectPlayManagerPlayState(ui::ViewController* vc) {
  // A screen that implements ZQPlayStateDetecting takes over completely; the default runs only for
  // the others, so such a screen calls defaultDetectPlayManagerPlayState itself if it wants it.
  if (auto* own = dynamic_cast<ZQPlayStateDetecting*>(vc))
    own->detectPlayManagerPlayState();
  else
    defaultDetectPlayManagerPlayState(vc);
}

namespace {
// The order matters: the position depends on whether the button is hidden, so visibility is
// settled before the move. A player that is idle but has something to resume shows the button
// without animation, since the animation follows `aboutPlay` alone. A screen without a button
// passes through unharmed.
void followPlayer(ui::ViewController* vc, bool reposition) {
  ZQAudioPlayManager& manager = screensPlayManager();
  const bool aboutPlay = manager.isAboutPlay();
  ZQNavigationBarPlayingButton* button = rightPlayingItem(vc);
  // The database is asked only when the player is not busy: a playing or loading player
  // has something to resume by definition.
  if (button) button->setHidden(!(aboutPlay || manager.isCanPlay()));
  if (reposition) adjustPlayingItemPostion(vc);
  if (button) button->runAnimation(aboutPlay);
}
}  // namespace

void defaultDetectPlayManagerPlayState(ui::ViewController* vc) { followPlayer(vc, true); }

void checkPlayManagerPlayState(ui::ViewController* vc) { followPlayer(vc, false); }

void adjustPlayingItemPostion(ui::ViewController* vc) {
  // Screens that did not ask for it keep their order of items.
  if (!vc || !playingButtonAlwaysRight(vc)) return;
  ui::NavigationItem* navItem = customNavigatioItem(vc);
  QList<ui::BarButtonItem*> items = navItem->rightBarButtonItems();
  // From here there are at least two items, so index 1 below exists.
  if (items.size() <= 1) return;
  // A spacer has no target: with one button beside it there is nothing to move.
  if (items.first()->isFixedSpace() && items.size() <= 2) return;
  // The search goes by the view inside each item and stops at the first playing button of type 0;
  // without one the bar is left alone.
  int at = -1;
  for (int i = 0; i < items.size(); ++i) {
    if (playingButtonOf(items[i])) {
      at = i;
      break;
    }
  }
  if (at < 0) return;
  ZQNavigationBarPlayingButton* button = rightPlayingItem(vc);
  const bool hidden = !button || button->isHidden();
  // A visible button goes to index 1, a hidden or missing one's item to the end, where it leaves
  // no gap between the others. With [spacer, playing, share], hiding gives index 2 and [spacer,
  // share, playing]; showing it again gives index 1 and the first order.
  const int wanted = hidden ? int(items.size()) - 1 : 1;
  // Skips setting the items again when the order is already right, which is the usual case on
  // repeated checks.
  if (at == wanted) return;
  items.move(at, wanted);
  navItem->setRightBarButtonItems(items);
}

void presentPlayerSoloVCFromBarItem(ui::ViewController* vc, ZQNavigationBarPlayingButton*) {
  // Set before the player is asked, so the screen is marked even when the call then returns
  // without opening anything.
  if (auto* detail = dynamic_cast<ZQDidPresentAware*>(vc)) detail->setDidPresentVC(true);
  ZQAudioPlayManager& manager = screensPlayManager();
  // The cached track is tried only when the player is not already busy, as the right side of the
  // test is then skipped.
  const bool ready = manager.isAboutPlay() || manager.apm_loadTrackIfNeedByCache(false);
  if (!ready) return;
  ZQShell::shared().presentSoloPlayerVCIfNeed();
}

ZQAudioPlayManager& screensPlayManager() {
  // The injected manager wins while it lives; after its destruction or a reset to null the shared
  // instance answers again.
  if (injectedManager()) return *injectedManager();
  return ZQAudioPlayManager::shareInstance();
}

// Ownership stays with the caller, as only a weak pointer is kept.
void setScreensPlayManager(ZQAudioPlayManager* manager) { injectedManager() = manager; }

}  // namespace zq
