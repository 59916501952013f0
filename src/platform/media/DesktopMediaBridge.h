#pragma once
// Publishes the now-playing information on the desktop's session bus under the standard
// media-player interfaces, and turns the desktop's play, pause, play/pause, stop, next and
// previous calls into the app's remote-control events. Optional: without a session bus
// the app runs as before, with the window's media keys only.
#include <QObject>
#include <QString>
#include <QVariantMap>

class QDBusConnection;

namespace zq {

class DesktopMediaBridge final : public QObject {
  Q_OBJECT
 public:
  // The object path and service name prefix of the standard interfaces.
  static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
  static constexpr const char* kServicePrefix = "org.mpris.MediaPlayer2.";

  explicit DesktopMediaBridge(QObject* parent = nullptr);
  ~DesktopMediaBridge() override;

  // Registers the player on `connection` as kServicePrefix + `playerName` and follows
  // NowPlaying from then on; false (with the reason logged) when the bus refuses.
  bool registerOn(const QDBusConnection& connection, const QString& playerName);
  // The bridge of the process on the session bus, named after the application; false
  // when there is no session bus.
  static bool startOnSessionBus();

  // The values the bus reads, from the last now-playing dictionary.
  QString playbackStatus() const;  // "Playing", "Paused" or "Stopped"
  QVariantMap metadata() const;
  qint64 positionMicroseconds() const;

  // Called by the player interface for the desktop's commands.
  void command(int remoteSubtype);

 private:
  void nowPlayingChanged();
  QString m_connectionName;
  QString m_serviceName;
  bool m_registered = false;
};

}  // namespace zq
