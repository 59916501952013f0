#pragma once
// The now-playing information shown by the system (lock screen, media controls) and the
// mapping of media keys to the app's remote-control events.
#include <QVariantMap>
#include <optional>

namespace zq {

inline constexpr const char* kNowPlayingPlaybackDuration = "playbackDuration";
inline constexpr const char* kNowPlayingPlaybackRate = "playbackRate";
inline constexpr const char* kNowPlayingElapsedPlaybackTime = "elapsedPlaybackTime";
inline constexpr const char* kNowPlayingAlbumTitle = "albumTitle";
inline constexpr const char* kNowPlayingArtist = "artist";
inline constexpr const char* kNowPlayingTitle = "title";
inline constexpr const char* kNowPlayingArtwork = "artwork";

// Keeps the last dictionary and counts the updates. The desktop has no system panel to
// show it in; the count and the dictionary are what tests and a later desktop bridge read.
class NowPlaying {
 public:
  static NowPlaying& shared();
  void set(const QVariantMap& info);
  QVariantMap info() const { return m_info; }
  int updateCount() const { return m_updates; }
  void reset();

 private:
  QVariantMap m_info;
  int m_updates = 0;
};

// The remote-control subtype of a media key (a Qt::Key value), or none.
std::optional<int> remoteControlSubtypeForKey(int qtKey);
// Hands a media key to the application as a remote-control event; false when the key is
// not a media key or the app does not receive remote-control events.
bool deliverMediaKey(int qtKey);

}  // namespace zq
