/*
 * Publishes the app as a media player on D-Bus under the MPRIS interfaces, so that desktop
 * controls can show and steer playback. Two adaptors, children of the bridge, expose the
 * properties and methods. Reads are answered from NowPlaying's current info, and incoming commands
 * go out as remote-control events. After registration, a NowPlaying change handler sends a change
 * signal to the bus, and the destructor undoes the registration.
 */
#include "platform/media/DesktopMediaBridge.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QLoggingCategory>

#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/media/NowPlaying.h"

Q_LOGGING_CATEGORY(lcMediaBridge, "zq.media.bridge")

namespace zq {

namespace {

constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
// The path MPRIS reserves for "no track"; metadata() uses it when there is no info.
constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
// One fixed path stands for whichever track is current, so the track id stays the same from song
// to song and clients see a change through the other fields.
constexpr const char* kCurrentTrack = "/org/mpris/MediaPlayer2/track/current";

// The application-level interface: identity only; the app cannot be raised or quit from
// outside.
class RootAdaptor final : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(bool CanQuit READ canQuit)
  Q_PROPERTY(bool CanRaise READ canRaise)
  Q_PROPERTY(bool HasTrackList READ hasTrackList)
  Q_PROPERTY(QString Identity READ identity)
  Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
  Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
 public:
  // Being a child of the bridge is what exports the adaptor: registerObject() with ExportAdaptors
  // looks for adaptors among the object's children.
  explicit RootAdaptor(DesktopMediaBridge* bridge) : QDBusAbstractAdaptor(bridge) {}
  bool canQuit() const { return false; }
  bool canRaise() const { return false; }
  bool hasTrackList() const { return false; }
  // The name the desktop shows for the player: the bundle's display name.
  QString identity() const {
    // Falls back to the application name when the configuration has no display name.
    return Config::value(QStringLiteral("bundle.displayName"), QCoreApplication::applicationName());
  }
  QStringList supportedUriSchemes() const { return {}; }
  QStringList supportedMimeTypes() const { return {}; }
 public Q_SLOTS:
  // MPRIS defines Raise and Quit, so both exist and do nothing, in line with CanRaise and CanQuit
  // being false.
  void Raise() {}
  void Quit() {}
};

// The player interface: commands become remote-control events; seeking by offset has no
// remote-control event and is not offered.
class PlayerAdaptor final : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
  Q_PROPERTY(double Rate READ rate)
  Q_PROPERTY(double MinimumRate READ rate)
  Q_PROPERTY(double MaximumRate READ rate)
  Q_PROPERTY(QVariantMap Metadata READ metadata)
  Q_PROPERTY(double Volume READ volume)
  Q_PROPERTY(qlonglong Position READ position)
  Q_PROPERTY(bool CanGoNext READ yes)
  Q_PROPERTY(bool CanGoPrevious READ yes)
  Q_PROPERTY(bool CanPlay READ yes)
  Q_PROPERTY(bool CanPause READ yes)
  Q_PROPERTY(bool CanSeek READ no)
  Q_PROPERTY(bool CanControl READ yes)
 public:
  explicit PlayerAdaptor(DesktopMediaBridge* bridge) : QDBusAbstractAdaptor(bridge), m_bridge(bridge) {}
  QString playbackStatus() const { return m_bridge->playbackStatus(); }
  // Serves Rate, MinimumRate and MaximumRate alike, which tells clients that the speed cannot be
  // changed.
  double rate() const { return 1.0; }
  QVariantMap metadata() const { return m_bridge->metadata(); }
  double volume() const { return 1.0; }
  // Worked out on each read. nowPlayingChanged() does not announce the position, so clients have
  // to ask for it.
  qlonglong position() const { return m_bridge->positionMicroseconds(); }
  bool yes() const { return true; }
  bool no() const { return false; }
 public Q_SLOTS:
  // The slot names are the method names seen on the bus, so renaming one changes the published
  // interface.
  void Next() { m_bridge->command(RemoteControlNextTrack); }
  void Previous() { m_bridge->command(RemoteControlPreviousTrack); }
  void Pause() { m_bridge->command(RemoteControlPause); }
  void PlayPause() { m_bridge->command(RemoteControlTogglePlayPause); }
  void Stop() { m_bridge->command(RemoteControlStop); }
  void Play() { m_bridge->command(RemoteControlPlay); }
  // Accepted and ignored, matching CanSeek, which is false.
  void Seek(qlonglong) {}
  void SetPosition(const QDBusObjectPath&, qlonglong) {}
  void OpenUri(const QString&) {}

 private:
  DesktopMediaBridge* m_bridge;
};

// A bus name element allows letters, digits and '_' only.
QString busNameElement(const QString& text) {
  QString out;
  // Characters beyond ASCII are replaced even when they are letters: "3D Müsic-Box" becomes
  // "3D_M_sic_Box", and the next step makes it "_3D_M_sic_Box".
  for (QChar c : text) out += (c.isLetterOrNumber() && c.unicode() < 128) || c == '_' ? c : QChar('_');
  // An element of a bus name may be neither empty nor start with a digit; empty text yields "_".
  if (out.isEmpty() || out.at(0).isDigit()) out.prepend(QChar('_'));
  return out;
}

}  // namespace

DesktopMediaBridge::DesktopMediaBridge(QObject* parent) : QObject(parent) {
  // The bridge owns both adaptors as its children, and QObject deletes them with it.
  new RootAdaptor(this);
  new PlayerAdaptor(this);
}

DesktopMediaBridge::~DesktopMediaBridge() {
  // A bridge that never registered has nothing to undo, and it must not clear a change handler
  // that another bridge has set.
  if (!m_registered) return;
  NowPlaying::shared().setChangeHandler(nullptr);
  // Constructing by name gives access to the existing connection again; it does not open a second
  // one.
  QDBusConnection connection(m_connectionName);
  connection.unregisterObject(QString::fromLatin1(kObjectPath));
  connection.unregisterService(m_serviceName);
}

bool DesktopMediaBridge::registerOn(const QDBusConnection& connection, const QString& playerName) {
  // A repeated call reports success and ignores its arguments, so the first connection and name
  // stay in force.
  if (m_registered) return true;
  if (!connection.isConnected()) {
    qCInfo(lcMediaBridge) << "no session bus; desktop media controls are off";
    return false;
  }
  QDBusConnection bus(connection);
  m_serviceName = QString::fromLatin1(kServicePrefix) + busNameElement(playerName);
  // The object is registered before the name is taken, so a client that reacts to the new name
  // already finds the player there.
  if (!bus.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAdaptors)) {
    qCWarning(lcMediaBridge) << "cannot register the player object:" << bus.lastError().message();
    return false;
  }
  if (!bus.registerService(m_serviceName)) {
    qCWarning(lcMediaBridge) << "cannot take the bus name" << m_serviceName << ":" << bus.lastError().message();
    // Takes the first step back, so that a failed call leaves no object on the connection and can
    // be repeated.
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
    return false;
  }
  m_connectionName = connection.name();
  // nowPlayingChanged() and the destructor both do nothing until this is set, so it comes only
  // after the object and the name are in place.
  m_registered = true;
  NowPlaying::shared().setChangeHandler([this] { nowPlayingChanged(); });
  return true;
}

bool DesktopMediaBridge::startOnSessionBus() {
  static DesktopMediaBridge* bridge = nullptr;
  // The pointer is set only after success: later calls then return at once, while a failed start
  // can be tried again.
  if (bridge) return true;
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  // The application object is the parent and deletes the bridge; a candidate that fails to
  // register is deleted here at once.
  auto* candidate = new DesktopMediaBridge(app);
  if (!candidate->registerOn(QDBusConnection::sessionBus(), QCoreApplication::applicationName())) {
    delete candidate;
    return false;
  }
  bridge = candidate;
  return true;
}

QString DesktopMediaBridge::playbackStatus() const {
  const QVariantMap info = NowPlaying::shared().info();
  // No info at all means stopped. Info with a rate of 0, or with no rate since a missing value
  // reads as 0, means paused.
  if (info.isEmpty()) return QStringLiteral("Stopped");
  return info.value(QString::fromLatin1(kNowPlayingPlaybackRate)).toDouble() > 0 ? QStringLiteral("Playing")
                                                                               : QStringLiteral("Paused");
}

QVariantMap DesktopMediaBridge::metadata() const {
  const QVariantMap info = NowPlaying::shared().info();
  if (info.isEmpty())
    return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(kNoTrack)))}};
  QVariantMap m{{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(kCurrentTrack)))}};
  const auto text = [&](const char* key) { return info.value(QString::fromLatin1(key)).toString(); };
  // Empty fields are left out rather than sent as empty text.
  if (const QString t = text(kNowPlayingTitle); !t.isEmpty()) m[QStringLiteral("xesam:title")] = t;
  if (const QString a = text(kNowPlayingAlbumTitle); !a.isEmpty()) m[QStringLiteral("xesam:album")] = a;
  // MPRIS defines the artist as a list of strings, so the single name is wrapped in one.
  if (const QString a = text(kNowPlayingArtist); !a.isEmpty()) m[QStringLiteral("xesam:artist")] = QStringList{a};
  const double seconds = info.value(QString::fromLatin1(kNowPlayingPlaybackDuration)).toDouble();
  // MPRIS counts in microseconds as a signed 64-bit integer: 215.5 seconds becomes 215500000. An
  // unknown or zero duration is left out.
  if (seconds > 0) m[QStringLiteral("mpris:length")] = qlonglong(seconds * 1e6);
  return m;
}

qint64 DesktopMediaBridge::positionMicroseconds() const {
  // A missing elapsed time reads as 0.
  return qint64(NowPlaying::shared().info().value(QString::fromLatin1(kNowPlayingElapsedPlaybackTime)).toDouble() * 1e6);
}

void DesktopMediaBridge::command(int remoteSubtype) {
  // The bus delivers on the main thread; the app decides what each event does.
  Application::shared().sendRemoteControlEvent(remoteSubtype);
}

void DesktopMediaBridge::nowPlayingChanged() {
  if (!m_registered) return;
  // The signal is built by hand because Qt does not emit PropertiesChanged for adaptor properties
  // by itself. Without it, clients would keep showing the old track and status.
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                   QStringLiteral("org.freedesktop.DBus.Properties"),
                                                   QStringLiteral("PropertiesChanged"));
  // Both values are sent at every change, without comparing them with the previous ones.
  const QVariantMap changed{{QStringLiteral("PlaybackStatus"), playbackStatus()},
                            {QStringLiteral("Metadata"), metadata()}};
  // The signal's signature fixes this order: the interface name, the changed values, then the
  // names of properties invalidated without a value, here none.
  signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
  QDBusConnection(m_connectionName).send(signal);
}

}  // namespace zq

#include "DesktopMediaBridge.moc"
