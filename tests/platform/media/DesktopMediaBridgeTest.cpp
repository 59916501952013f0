// The desktop media bridge on a private session bus: the desktop's commands arrive as
// remote-control events, and the now-playing dictionary is read back as the standard
// metadata, with a change signal on every update.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include "platform/foundation/Application.h"
#include "platform/media/DesktopMediaBridge.h"
#include "platform/media/NowPlaying.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

// A bus daemon of the test's own; the bridge's and the desktop's connections to it end
// before it does.
class PrivateBus : public zq::test::PrivateSessionBus {
 public:
  // This body runs before the base destructor. Qt keeps a named connection open until it is
  // disconnected by name, even after every QDBusConnection object for it is gone.
  ~PrivateBus() {
    QDBusConnection::disconnectFromBus("bridge");
    QDBusConnection::disconnectFromBus("desktop");
  }
};

// Sends one method call from the desktop's side and returns the reply, which may be an error
// message. The bridge lives on this same thread, so a blocking call would stop the event loop that
// has to answer it; the call is made asynchronously and the loop is spun instead.
QDBusMessage call(QDBusConnection& bus, const QString& interface, const QString& method, const QVariantList& args = {}) {
  QDBusMessage message = QDBusMessage::createMethodCall("org.mpris.MediaPlayer2.zq_player", DesktopMediaBridge::kObjectPath,
                                                        interface, method);
  message.setArguments(args);
  QDBusPendingCall pending = bus.asyncCall(message, 10000);
  EXPECT_TRUE(spinUntil([&] { return pending.isFinished(); }));
  return pending.reply();
}

// Reads a player property through the standard Get call, whose result comes wrapped in a D-Bus
// variant. An error gives an invalid QVariant, which then fails the caller's comparison.
QVariant property(QDBusConnection& bus, const QString& name) {
  const QDBusMessage reply = call(bus, "org.freedesktop.DBus.Properties", "Get",
                                  {QString("org.mpris.MediaPlayer2.Player"), name});
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().first().value<QDBusVariant>().variant();
}

class ChangeCounter : public QObject {
  Q_OBJECT
 public:
  int changes = 0;
  QVariantMap last;
 public Q_SLOTS:
  // The arguments are those of PropertiesChanged: the interface, the changed values and the
  // invalidated names. Only the values are kept.
  void onChanged(const QString&, const QVariantMap& changed, const QStringList&) {
    ++changes;
    last = changed;
  }
};

TEST(DesktopMediaBridge, CommandsBecomeRemoteEventsAndNowPlayingIsPublished) {
  // Declared first so that it is destroyed last, after the bridge and the counter.
  PrivateBus daemon;
  if (daemon.address().isEmpty()) GTEST_SKIP() << "no dbus-daemon on this machine";
  QDBusConnection bridgeBus = QDBusConnection::connectToBus(daemon.address(), "bridge");
  QDBusConnection desktop = QDBusConnection::connectToBus(daemon.address(), "desktop");
  ASSERT_TRUE(bridgeBus.isConnected() && desktop.isConnected());

  // The now-playing state is shared by the whole process, and the first check needs it empty to
  // read "Stopped".
  NowPlaying::shared().reset();
  DesktopMediaBridge bridge;
  ASSERT_TRUE(bridge.registerOn(bridgeBus, "zq player"));  // made a valid bus name
  EXPECT_EQ(property(desktop, "PlaybackStatus"), "Stopped");

  ChangeCounter counter;
  // The empty service name accepts the signal from any sender. The subscription is in place before
  // set(), so the first update cannot be missed.
  ASSERT_TRUE(desktop.connect(QString(), DesktopMediaBridge::kObjectPath, "org.freedesktop.DBus.Properties",
                              "PropertiesChanged", &counter, SLOT(onChanged(QString, QVariantMap, QStringList))));
  NowPlaying::shared().set({{kNowPlayingTitle, "第一章"}, {kNowPlayingArtist, "演播者"},
                            {kNowPlayingPlaybackDuration, 90.5}, {kNowPlayingElapsedPlaybackTime, 12.0},
                            {kNowPlayingPlaybackRate, 1.0}});
  ASSERT_TRUE(spinUntil([&] { return counter.changes == 1; }));
  EXPECT_EQ(counter.last.value("PlaybackStatus"), "Playing");

  EXPECT_EQ(property(desktop, "PlaybackStatus"), "Playing");
  // MPRIS counts time in microseconds: 12.0 seconds become 12,000,000, and the length of 90.5
  // seconds below becomes 90,500,000.
  EXPECT_EQ(property(desktop, "Position").toLongLong(), 12000000);
  const QVariant metadata = property(desktop, "Metadata");
  QVariantMap m;
  // A map nested in a variant arrives as a QDBusArgument that is still marshalled, so it has to be
  // streamed out before its keys can be read.
  metadata.value<QDBusArgument>() >> m;
  EXPECT_EQ(m.value("xesam:title"), "第一章");
  EXPECT_EQ(m.value("xesam:artist").toStringList(), QStringList{"演播者"});
  EXPECT_EQ(m.value("mpris:length").toLongLong(), 90500000);

  std::vector<int> received;
  Application::shared().setGlobalRemoteHandler([&](int subtype) { received.push_back(subtype); });
  Application::shared().beginReceivingRemoteControlEvents();
  for (const char* method : {"PlayPause", "Next", "Previous", "Stop", "Play", "Pause"})
    EXPECT_EQ(call(desktop, "org.mpris.MediaPlayer2.Player", method).type(), QDBusMessage::ReplyMessage) << method;
  Application::shared().endReceivingRemoteControlEvents();
  // The handler refers to the local `received`, so it is taken off before that goes out of scope.
  Application::shared().setGlobalRemoteHandler(nullptr);
  EXPECT_EQ(received, (std::vector<int>{RemoteControlTogglePlayPause, RemoteControlNextTrack, RemoteControlPreviousTrack,
                                        RemoteControlStop, RemoteControlPlay, RemoteControlPause}));
  NowPlaying::shared().reset();
}

TEST(DesktopMediaBridge, WithoutABusItStaysOff) {
  DesktopMediaBridge bridge;
  EXPECT_FALSE(bridge.registerOn(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "nobus"), "x"));
  // Qt keeps the name registered even though the connection failed, so it is released here.
  QDBusConnection::disconnectFromBus("nobus");
  NowPlaying::shared().set({{kNowPlayingTitle, "x"}});  // nothing to publish to; no crash
  NowPlaying::shared().reset();
}

}  // namespace

#include "DesktopMediaBridgeTest.moc"
