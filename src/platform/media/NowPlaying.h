#pragma once
// The now-playing information shown by the system (lock screen, media controls) and the
// mapping of media keys to the app's remote-control events.
#include <QVariantMap>
#include <functional>
#include <optional>

namespace zq {

inline constexpr const char* kNowPlayingPlaybackDuration = "playbackDuration";
inline constexpr const char* kNowPlayingPlaybackRate = "playbackRate";
inline constexpr const char* kNowPlayingElapsedPlaybackTime = "elapsedPlaybackTime";
inline constexpr const char* kNowPlayingAlbumTitle = "albumTitle";
inline constexpr const char* kNowPlayingArtist = "artist";
inline constexpr const char* kNowPlayingTitle = "title";
inline constexpr const char* kNowPlayingArtwork = "artwork";

// Keeps the last dictionary and counts the updates; the desktop media bridge publishes
// it on the session bus.
class NowPlaying {
 public:
  static NowPlaying& shared();
  void set(const QVariantMap& info);
  QVariantMap info() const { return m_info; }
  int updateCount() const { return m_updates; }
  void reset();
  // Called after every set (the desktop bridge republishes); null stops it. Main thread.
  void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

 private:
  QVariantMap m_info;
  int m_updates = 0;
  std::function<void()> m_changed;
};

// The remote-control subtype of a media key's press or release (a Qt::Key value), or
// none. Holding the rewind or fast-forward key seeks: the press begins seeking, the
// release ends it; the other keys act on their press.
std::optional<int> remoteControlSubtypeForKey(int qtKey, bool pressed = true);
// Hands a media key to the application as a remote-control event; false when the key is
// not a media key or the app does not receive remote-control events.
bool deliverMediaKey(int qtKey, bool pressed = true);
// Feeds the media keys pressed in any window of the process to deliverMediaKey; a key
// that became a remote-control event goes no further. Main thread, once the
// application object exists; installing twice is harmless.
void installMediaKeyFilter();

}  // namespace zq
