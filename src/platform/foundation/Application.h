#pragma once
// The application object: life-cycle events (each delegate call runs before its
// notification is posted), incoming and outgoing URLs, background tasks, remote-control
// events, badge and idle-timer flag. The host (window activation, minimise, close, media
// keys) and tests drive the events.
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <map>

namespace zq {

inline constexpr const char* kApplicationDidFinishLaunchingNotification = "ApplicationDidFinishLaunchingNotification";
inline constexpr const char* kApplicationWillResignActiveNotification = "ApplicationWillResignActiveNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification = "ApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification = "ApplicationWillEnterForegroundNotification";
inline constexpr const char* kApplicationDidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";
inline constexpr const char* kApplicationWillTerminateNotification = "ApplicationWillTerminateNotification";
inline constexpr const char* kApplicationDidReceiveMemoryWarningNotification = "ApplicationDidReceiveMemoryWarningNotification";
inline constexpr const char* kApplicationSignificantTimeChangeNotification = "ApplicationSignificantTimeChangeNotification";

// Remote-control event subtypes (media keys, headset, lock screen).
enum RemoteControlSubtype {
  RemoteControlPlay = 100,
  RemoteControlPause = 101,
  RemoteControlStop = 102,
  RemoteControlTogglePlayPause = 103,
  RemoteControlNextTrack = 104,
  RemoteControlPreviousTrack = 105,
  RemoteControlBeginSeekingBackward = 106,
  RemoteControlEndSeekingBackward = 107,
  RemoteControlBeginSeekingForward = 108,
  RemoteControlEndSeekingForward = 109,
};

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool didFinishLaunching(const QVariantMap& /*options*/) { return true; }
  virtual void willResignActive() {}
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
  virtual void didBecomeActive() {}
  virtual void willTerminate() {}
  virtual void didReceiveMemoryWarning() {}
  virtual void significantTimeChange() {}
  // An incoming URL (the app's own scheme or an outside platform's callback).
  virtual bool openURL(const QUrl& /*url*/, const QString& /*sourceApplication*/, const QVariantMap& /*options*/) {
    return false;
  }
};

class Application : public QObject {
  Q_OBJECT
 public:
  enum class State { Inactive, Active, Background };

  static Application& shared();

  void setDelegate(ApplicationDelegate* delegate) { m_delegate = delegate; }
  ApplicationDelegate* delegate() const { return m_delegate; }
  State state() const { return m_state; }

  // Life-cycle events, in the order the host raises them.
  bool finishLaunching(const QVariantMap& options = {});
  void resignActive();
  void enterBackground();
  void enterForeground();
  void becomeActive();
  // The end of the process: willTerminate, the defaults written, then every registered
  // service released in the reverse order of installation.
  void terminate();
  void memoryWarning();
  void significantTimeChange();

  bool openUrl(const QUrl& url, const QString& sourceApplication = QString(), const QVariantMap& options = {});
  // An incoming URL as text. QUrl lowers the letters of a scheme, so the text exactly as
  // it came also goes to the delegate, in the options under kOpenUrlTextOption.
  bool openUrlText(const QString& text, const QString& sourceApplication = QString(), QVariantMap options = {});
  static constexpr const char* kOpenUrlTextOption = "URLText";

  // Background tasks: ids are never 0 (0 means invalid).
  quint64 beginBackgroundTask(std::function<void()> expirationHandler);
  void endBackgroundTask(quint64 id);
  // Runs every pending expiration handler, as the system does when background time ends.
  void expireBackgroundTasksNow();
  int backgroundTaskCount() const { return int(m_backgroundTasks.size()); }

  // Remote-control events go to the first responder (a handler returning true when it
  // took the event), then to the global handler.
  void beginReceivingRemoteControlEvents() { m_receivingRemote = true; }
  void endReceivingRemoteControlEvents() { m_receivingRemote = false; }
  bool isReceivingRemoteControlEvents() const { return m_receivingRemote; }
  void setFirstResponderRemoteHandler(std::function<bool(int subtype)> handler) { m_firstResponderRemote = std::move(handler); }
  void setGlobalRemoteHandler(std::function<void(int subtype)> handler) { m_globalRemote = std::move(handler); }
  void sendRemoteControlEvent(int subtype);

  int applicationIconBadgeNumber() const { return m_badge; }
  void setApplicationIconBadgeNumber(int n) { m_badge = n; }
  bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
  void setIdleTimerDisabled(bool disabled) { m_idleTimerDisabled = disabled; }

 Q_SIGNALS:
  void stateChanged();

 private:
  Application() = default;
  void post(const char* name);
  void setState(State state);

  ApplicationDelegate* m_delegate = nullptr;
  State m_state = State::Inactive;
  std::map<quint64, std::function<void()>> m_backgroundTasks;
  quint64 m_nextTask = 1;
  bool m_receivingRemote = false;
  std::function<bool(int)> m_firstResponderRemote;
  std::function<void(int)> m_globalRemote;
  int m_badge = 0;
  bool m_idleTimerDisabled = false;
};

// Outgoing URLs: every call is recorded; which schemes can be opened is configurable.
class UrlOpener {
 public:
  static bool open(const QUrl& url);
  static bool canOpen(const QString& scheme);
  static void setOpenableSchemes(const QStringList& schemes);
  // An app that is there to open answers its scheme from now on.
  static void addOpenableScheme(const QString& scheme);
  // Receives opened URLs (the desktop host hands web addresses to the system browser).
  static void setHandler(std::function<bool(const QUrl&)> handler);
  static QList<QUrl> openedUrls();
  static void clearRecord();
};

}  // namespace zq
