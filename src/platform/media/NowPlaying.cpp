#include "platform/media/NowPlaying.h"

#include "platform/foundation/Application.h"

namespace zq {

NowPlaying& NowPlaying::shared() {
  static NowPlaying* center = new NowPlaying;  // lives for the process
  return *center;
}

void NowPlaying::set(const QVariantMap& info) {
  m_info = info;
  ++m_updates;
}

void NowPlaying::reset() {
  m_info.clear();
  m_updates = 0;
}

std::optional<int> remoteControlSubtypeForKey(int qtKey) {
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

bool deliverMediaKey(int qtKey) {
  const auto subtype = remoteControlSubtypeForKey(qtKey);
  if (!subtype || !Application::shared().isReceivingRemoteControlEvents()) return false;
  Application::shared().sendRemoteControlEvent(*subtype);
  return true;
}

}  // namespace zq
