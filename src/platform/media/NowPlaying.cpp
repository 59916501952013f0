/*
 * Holds the current now-playing dictionary and turns media keys into remote-control events. A key
 * event reaches the application-wide filter first, which passes it to deliverMediaKey; that maps
 * it to a subtype and sends it if the app is receiving such events. The filter's result decides
 * whether the event stops there or travels on to its window.
 */
#include "platform/media/NowPlaying.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"

namespace zq {

NowPlaying& NowPlaying::shared() {
  static NowPlaying* center = new NowPlaying;  // lives for the process
  return *center;
}

void NowPlaying::set(const QVariantMap& info) {
  m_info = info;
  ++m_updates;
  // Runs last, so a handler that calls info() or updateCount() sees the new values.
  if (m_changed) m_changed();
}

void NowPlaying::reset() {
  // The change handler stays installed and is not told about the reset.
  m_info.clear();
  m_updates = 0;
}

std::optional<int> remoteControlSubtypeForKey(int qtKey, bool pressed) {
  switch (qtKey) {
    // The seek keys come first because they are the ones whose release also has a meaning; the
    // check below drops every other release.
    case Qt::Key_AudioRewind: return pressed ? RemoteControlBeginSeekingBackward : RemoteControlEndSeekingBackward;
    case Qt::Key_AudioForward: return pressed ? RemoteControlBeginSeekingForward : RemoteControlEndSeekingForward;
    default: break;
  }
  if (!pressed) return std::nullopt;
  switch (qtKey) {
    case Qt::Key_MediaPlay: return RemoteControlPlay;
    case Qt::Key_MediaPause: return RemoteControlPause;
    case Qt::Key_MediaStop: return RemoteControlStop;
    case Qt::Key_MediaTogglePlayPause: return RemoteControlTogglePlayPause;
    case Qt::Key_MediaNext: return RemoteControlNextTrack;
    case Qt::Key_MediaPrevious: return RemoteControlPreviousTrack;
    default: return std::nullopt;
  }
}

bool deliverMediaKey(int qtKey, bool pressed) {
  const auto subtype = remoteControlSubtypeForKey(qtKey, pressed);
  // False for the release of a play key as well, so that release still reaches the window although
  // its press was consumed.
  if (!subtype || !Application::shared().isReceivingRemoteControlEvents()) return false;
  Application::shared().sendRemoteControlEvent(*subtype);
  return true;
}

namespace {

// Watches every key event of the process on its way to a window.
class MediaKeyFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool pressed = type == QEvent::KeyPress;
    // A held key repeats press/release pairs: only the first press and the last release
    // count, so a held seek key begins and ends once.
    if (key->isAutoRepeat()) {
      // Returning true swallows the repeat without sending anything. Both directions are looked
      // up, so a key counts if either its press or its release is mapped; when the app is not
      // receiving events, the repeat passes through.
      return (remoteControlSubtypeForKey(key->key(), true) || remoteControlSubtypeForKey(key->key(), false)) &&
             Application::shared().isReceivingRemoteControlEvents();
    }
    return deliverMediaKey(key->key(), pressed);
  }
};

}  // namespace

void installMediaKeyFilter() {
  // Becomes null when the application object deletes the filter, so a later application object in
  // the same process can get a new one.
  static QPointer<MediaKeyFilter> filter;
  auto* app = QCoreApplication::instance();
  if (!app) {
    reportMisuse("media", QStringLiteral("installMediaKeyFilter before the application object exists"));
    return;
  }
  if (filter) return;
  filter = new MediaKeyFilter(app);  // owned by the application
  app->installEventFilter(filter);
}

}  // namespace zq
