#pragma once
// The application delegate: runs the launch sequence, owns the window and the root
// screen, turns the life-cycle events into the app's own behaviour (background keep-alive
// while downloading, script and feedback refreshes on return, the online ad switch, the
// memory warning), and sorts incoming URLs: app links go to the root screen, the outside
// platforms' returns to their handlers, whose responses come back here. Screens find the
// process-wide objects here (`mainVC`, the reader's `services` and `navigationStacks`,
// `qqOAuth`, the open login and binding screens). Main thread only.
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/outside/QQ.h"
#include "platform/outside/WeChat.h"
#include "platform/outside/Weibo.h"
#include "screen/ui/ZQShell.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace zq {

class Timer;
class ZQAppMainVC;
class ZQLoginViewController;
class ZQSocialBindingVC;
class ZQRViewModelServicesImpl;
class ZQRBookStoreNavigationControllerStacks;
namespace ui {
class Window;
}

// "notifyApplicationEnterForeground" is kNotifyApplicationEnterForeground (screen/ui/ZQShell.h).
// "notifyApplicationWillTerminate" is kNotifyApplicationWillTerminate (PlayAudio/PlayerManager/AudioHistorySave.h).
// "notifyApplicationDidBecomeActive" is kApplicationDidBecomeActiveNotice (account/ZQUserManager.h).

class ZQAppDelegate : public QObject,
                      public ApplicationDelegate,
                      public WXApiDelegate,
                      public QQApiDelegate,
                      public QQSessionDelegate,
                      public WeiboDelegate {
 public:
  explicit ZQAppDelegate(QObject* parent = nullptr);
  ~ZQAppDelegate() override;

  // The application's delegate, when it is a ZQAppDelegate.
  static ZQAppDelegate* shared();

  // Every hook the core leaves to the launch sequence, one line each; run first by the
  // launch and runnable alone.
  static void installStartupWiring();

  // ---- launch ----
  bool didFinishLaunching(const QVariantMap& options) override;
  // Analytics, online parameters and feedback started; their two notices observed.
  void umengTrack();
  // The HUD's process-wide defaults: the black mask.
  void setupProgressHUD();

  ui::Window* window() const;
  ZQAppMainVC* mainVC() const;
  // The root screen when the window was set up elsewhere (tests); the launch sets its own.
  void setMainVC(ZQAppMainVC* screen);
  ZQRViewModelServicesImpl* services() const { return m_services.get(); }
  ZQRBookStoreNavigationControllerStacks* navigationStacks() const { return m_navigationStacks.get(); }
  // Makes the reader's services and navigation stacks once (the launch does; tests may alone).
  void makeReaderServices();
  // The QQ authorisation object (set up with the QQ app id and this delegate).
  QQApi* qqOAuth() const { return m_qqOAuth; }
  // The login and binding screens register themselves while open.
  ZQLoginViewController* loginVC() const;
  void setLoginVC(ZQLoginViewController* screen);
  ZQSocialBindingVC* socialBindingVC() const;
  void setSocialBindingVC(ZQSocialBindingVC* screen);
  // Hands an authorisation request of the login or binding screen to WeChat.
  void sendWXAuth(const WXAuthRequest& request);

  // ---- life cycle ----
  void willResignActive() override {}
  void didEnterBackground() override;
  void willEnterForeground() override;
  void didBecomeActive() override;
  void willTerminate() override;
  void didReceiveMemoryWarning() override;

  // Background keep-alive: a repeating 3 s check while a download runs.
  void downloadBackground();
  void checkDownloadState();
  void downloadEnterForeground();
  // The online parameter "Ads_switch" read as an integer is 1.
  static bool doHiddenAds();
  quint64 backgroundTask() const { return m_backgroundTask; }
  Timer* checkDownloadStateTimer() const { return m_checkDownloadStateTimer.get(); }

  // ---- incoming URLs ----
  bool openURL(const QUrl& url, const QString& sourceApplication, const QVariantMap& options) override;
  // The oldest entry: sorted the same way.
  bool handleOpenURL(const QUrl& url);

  // ---- platform callbacks ----
  void onResp(const WXResponse& response) override;
  void onResp(const QQResponse& response) override;
  void didReceiveWeiboResponse(const WeiboResponse& response) override;
  // QQ login results reach the login or binding screen through their own session.
  void tencentDidLogin() override {}
  void tencentDidNotLogin(bool) override {}
  void tencentDidNotNetWork() override {}
  void getUserInfoResponse(int, const QJsonObject&) override {}

  // The one-time feedback flag (set at process start), for tests of a fresh run.
  static void resetFeedbackFlagForTesting();

 private:
  void onlineConfigDidFinished(const Notification& notice);
  void umFeedBackCheck(const Notification& notice);
  void installRootScreen();

  QPointer<ui::Window> m_window;
  QPointer<ZQAppMainVC> m_mainVC;
  std::unique_ptr<ZQRViewModelServicesImpl> m_services;
  std::unique_ptr<ZQRBookStoreNavigationControllerStacks> m_navigationStacks;
  QQApi* m_qqOAuth = nullptr;
  QPointer<ZQLoginViewController> m_loginVC;
  QPointer<ZQSocialBindingVC> m_socialBindingVC;
  std::shared_ptr<Timer> m_checkDownloadStateTimer;
  quint64 m_backgroundTask = 0;  // 0: none held
};

}  // namespace zq
