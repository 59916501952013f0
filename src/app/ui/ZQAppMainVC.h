#pragma once
// The root screen of the window, alive for the whole process. It owns the main tab bar
// controller as its child screen and turns app links ("dunecast://…") into one action:
// the carrier's free-data order page, immediate playback with the full-screen player, or
// the screen of the item the link names, pushed onto the selected tab's stack.
// It also chooses the launch cover (the first-run guide after a fresh install or an
// upgrade, else the open-screen ad window, polling once a second for at most five ticks
// for a late ad), hands over to the tabs when the cover goes, runs the player's launch
// configuration once when the first cover hides, turns playback failures into one alert
// at a time, shows the ad again on returns and refreshes the online parameters daily.
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"
#include "widgets/ui/dialogs/ZQAlertView.h"

#include <QPointer>

#include <QVariantMap>
#include <memory>
#include <optional>

namespace zq {

class ZQTBViewController;
class ZQPlayHistory;
namespace ui {
class NavigationController;
}

class ZQLaunchAd;

class ZQAppMainVC : public ui::ViewController, public ZQLaunchGuideWindowDelegate {
  Q_OBJECT
 public:
  explicit ZQAppMainVC(QObject* parent = nullptr);
  ~ZQAppMainVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  // Once the tabs are in place, the screen they show decides the status bar; before, the
  // light launch covers want dark text.
  ui::ViewController* childViewControllerForStatusBarStyle() const override;
  ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::Default; }

  // ---- launch cover ----
  ZQLaunchGuideWindow* guideWindow() const { return m_guideWindow; }
  bool needShowLaunchOpenAd() const { return m_needShowLaunchOpenAd; }
  void loadLauchView();
  // Leaves the launch cover: routes the ad the user opened, or else the pending link.
  void enterNextViewWithLaunchAd(const std::shared_ptr<ZQLaunchAd>& ad);
  void cycleRefreshAdViewAgain();
  void refreshAdViewAgain(const std::shared_ptr<ZQLaunchAd>& ad);
  // The ad poll's tick count, shared by the process (0 at start and after giving up).
  static int adPollCount();
  void willHideGuideWindow(ZQLaunchGuideWindow* window) override;
  void didHideGuideWindow(ZQLaunchGuideWindow* window) override;

  // ---- application events ----
  void applicationWillEnterForeground(const Notification& notice);
  void applicationDidEnterBackground(const Notification& notice);
  void applicationDidBecomeActive(const Notification& notice);
  // Refreshes the online parameters when the last refresh started here is a day old.
  void checkNeedUpdateUMParam();

  // Tells the user, once, what became of the data files found damaged or out of reach
  // (DataFileTroubles), on the first screen shown after the report: now when this screen
  // is on show and no launch cover is, else when it appears or its cover goes.
  void tellDataFileTroubles();

  // The playback-failure alert while it is shown.
  ZQAlertView* alertView() const { return m_alertView; }

  // The main tab bar controller: created on first read and made a child screen then.
  ZQTBViewController* tabBarVC();
  // Puts the tab bar controller's view into this screen's view.
  void showTabBarVC();

  // The parameters of the last app link (none before the first, or when it had none).
  const std::optional<QVariantMap>& specialAd() const { return m_specialAd; }
  void setSpecialAd(std::optional<QVariantMap> parameters) { m_specialAd = std::move(parameters); }

  // ---- app links ----
  // An app-scheme link from outside, or a free-data link from a web page.
  void jumpToAppEntityDetailFromOutsideWithUrl(const QString& link);
  // The parameters after "dunecast://bookstore?", or none when the text has no marker.
  // Keys and values are decoded one by one after the split, so an escaped "&" or "="
  // inside a value stays in it.
  static std::optional<QVariantMap> parseUrlStrInfoWithWebViewLinkUrl(const QString& link);
  // Pushes the screen an entity link names; a visible top screen of the same kind is
  // popped first and the push follows a second later.
  void pushVCWithTopVisibleVC(ui::ViewController* top, ui::NavigationController* nav,
                              const std::optional<QVariantMap>& parameters);
  // Plays at once when the link names a chapter or programme audio ("sonId").
  bool pushSoloPlayerWithDataSource(const std::optional<QVariantMap>& parameters);
  // The carrier's free-data order page, for subscribers of the partner carrier only.
  void pushToFreeFlowVCWithUrl(const QString& link);
  ui::NavigationController* safeGetTabBarVCSelectedNavVC();
  ui::ViewController* safeGetTabBarVCSelectedNavTopVC();

 private:
  ZQOpenAdWindow::EnterBlock enterBlock();
  void playStateDidChange();
  void showPlayFailureAlert(const QString& message);

  ZQTBViewController* m_tabBarVC = nullptr;
  std::optional<QVariantMap> m_specialAd;
  QPointer<ZQLaunchGuideWindow> m_guideWindow;
  bool m_needShowLaunchOpenAd = false;
  QPointer<ZQAlertView> m_alertView;
  // A play that a network failure interrupted has been made again once; a failure of that
  // replay as well ends in the alert (until something plays or the user stops).
  bool m_replayedAfterNetworkFailure = false;
};

}  // namespace zq
