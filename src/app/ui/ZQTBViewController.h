#pragma once
// The main controller of the app: four tabs ("听吧", "我的", "发现", "帐号"), each a
// navigation stack, with the system tab bar hidden and the custom bar (with the
// now-playing button in the middle) drawn in its place. It keeps that button in step
// with the player, opens the full-screen player, slides the bar out for pushed pages and
// back for first screens, keeps the tabs' badge dots, and raises the app-wide prompts
// (version reminder, mobile-data and rest alerts, free-data offers). One per process:
// until its view has loaded there is none to reach, so shareCustomTBVC answers null.
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TabBarController.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "screen/ui/ZQScreenHooks.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQAudioPlayManager;
class ZQTabbar;
namespace ui {
class NavigationController;
}

class ZQTBViewController : public ui::TabBarController, public ZQPlayStateDetecting {
  Q_OBJECT
 public:
  static constexpr double kBarHeight = 52;

  explicit ZQTBViewController(QObject* parent = nullptr);
  ~ZQTBViewController() override;

  static ZQTBViewController* shareCustomTBVC();

  ZQTabbar* customTabbar() const { return m_customTabbar; }
  ZQPlaySoloVC* displayedSoloPlayVC() const { return m_displayedSoloPlayVC; }
  void setDisplayedSoloPlayVC(ZQPlaySoloVC* page) { m_displayedSoloPlayVC = page; }
  bool isTabbarShow() const { return m_isTabbarShow; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool canBecomeFirstResponder() const override { return true; }
  // Portrait only (orientation value 1).
  bool shouldAutorotateToInterfaceOrientation(int orientation) const { return orientation == 1; }

  // ---- tabs and pages ----
  ui::NavigationController* currentSelectedNavigationController() const;
  ui::ViewController* showedTopVC() const;
  bool isShowedAtTopWithVC(ui::ViewController* page) const;
  void showTabBar();
  void hiddenTabBar();

  // ---- the player ----
  void detectPlayManagerPlayState() override;
  void centerPlayButtonTap();
  void presentSoloPlayerVCIfNeed();
  void dismissSoloPlayerVCAndPushVC(ui::ViewController* page);
  void dismissSoloPlayerVCAndPushToReaderWithBookId(qint64 bookId);

  // ---- badges ----
  void checkUnreadMsg();
  void refreshMineTabbarBadge();
  void refreshDiscoverTabbarBadge();

  void registerNotificationEvent();
  void unregisterNotificationEvent();

  // ---- prompts ----
  void onlineConfigDidFinished();
  void autoCheckVersion();
  void popUpdateViewWithOlder(const QString& installed, const QString& newest);
  void showFreeFlowAlertView();
  void onNetworkStatusChangedNotification();
  void showAlertViewWithType(quint64 type);
  void showNetworkChangeAlertView(const Notification& notice);
  void showLongTimeListentingAlertView();
  void pushToFreeFlowVC();

 private:
  void createNavigationController();
  void createCustomTabbar();
  void onBookUpdateStateChangeNotification(const Notification& notice);
  void onHasNewUnreadMessageNotice();
  void pushFreeFlowWithChannel(quint64 channel);
  ZQAudioPlayManager& playManager() const;

  ZQTabbar* m_customTabbar = nullptr;
  QPointer<ZQPlaySoloVC> m_displayedSoloPlayVC;
  bool m_isTabbarShow = false;
  bool m_observingBarFrame = false;
  QPointer<ZQAudioPlayManager> m_observedManager;
};

}  // namespace zq
