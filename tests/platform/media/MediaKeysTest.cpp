// The window's media keys reach the app as remote-control events: presses of the play
// keys, press and release of the seek keys (a held key begins and ends once), and
// nothing is taken from the window while the app does not listen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <vector>

#include "platform/foundation/Application.h"
#include "platform/media/NowPlaying.h"

using namespace zq;

namespace {

class KeyCountingWidget : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

void send(QWidget& to, QEvent::Type type, int key, bool autoRepeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
  QCoreApplication::sendEvent(&to, &event);
}

TEST(MediaKeys, KeysInAnyWindowBecomeRemoteControlEvents) {
  installMediaKeyFilter();
  installMediaKeyFilter();  // a second install must not deliver twice
  std::vector<int> received;
  Application::shared().setGlobalRemoteHandler([&](int subtype) { received.push_back(subtype); });
  KeyCountingWidget window;

  // Not listening: the keys stay the window's own.
  send(window, QEvent::KeyPress, Qt::Key_MediaPlay);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(window.keys, std::vector<int>{Qt::Key_MediaPlay});

  Application::shared().beginReceivingRemoteControlEvents();
  window.keys.clear();
  send(window, QEvent::KeyPress, Qt::Key_MediaTogglePlayPause);
  send(window, QEvent::KeyRelease, Qt::Key_MediaTogglePlayPause);
  send(window, QEvent::KeyPress, Qt::Key_MediaPrevious);
  // Holding fast-forward: auto-repeated pairs between the first press and last release.
  send(window, QEvent::KeyPress, Qt::Key_AudioForward);
  send(window, QEvent::KeyRelease, Qt::Key_AudioForward, true);
  send(window, QEvent::KeyPress, Qt::Key_AudioForward, true);
  send(window, QEvent::KeyRelease, Qt::Key_AudioForward);
  send(window, QEvent::KeyPress, Qt::Key_AudioRewind);
  send(window, QEvent::KeyRelease, Qt::Key_AudioRewind);
  send(window, QEvent::KeyPress, Qt::Key_A);
  Application::shared().endReceivingRemoteControlEvents();
  Application::shared().setGlobalRemoteHandler(nullptr);

  EXPECT_EQ(received, (std::vector<int>{RemoteControlTogglePlayPause, RemoteControlPreviousTrack,
                                        RemoteControlBeginSeekingForward, RemoteControlEndSeekingForward,
                                        RemoteControlBeginSeekingBackward, RemoteControlEndSeekingBackward}));
  EXPECT_EQ(window.keys, std::vector<int>{Qt::Key_A});  // media keys were taken
}

}  // namespace
