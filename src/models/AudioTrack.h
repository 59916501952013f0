#pragma once
// What the players see of a track and of its album. The play records (ZQPlayItem,
// ZQPlayAlbum) answer them; the list player and the address source know nothing else.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>

namespace zq {

class ZQBaseModel;
class AudioAlbum;

class AudioTrack {
 public:
  virtual ~AudioTrack() = default;
  virtual qint64 trackId() const = 0;
  virtual QString audioArtist() const = 0;
  virtual QString audioTitle() const = 0;
  virtual QString audioAlbumName() const = 0;
  // No image is kept in a track; the cover address is trackArtworkUrl().
  virtual bool hasTrackArtwork() const { return false; }
  virtual QString trackArtworkUrl() const = 0;
  // Where to play the track from now; empty when it has no address of its own.
  virtual QUrl audioURL() const = 0;
  virtual QString trackUniqId() const = 0;
  virtual qint64 lyricType() const = 0;
  virtual qint64 albumId() const = 0;
  virtual bool isLastTrack() const = 0;
  virtual bool isFirstTrack() const = 0;
  virtual qint64 trackIndex() const = 0;
  virtual void setTrackIndex(qint64 index) = 0;
  virtual std::shared_ptr<AudioAlbum> albumObject() const = 0;
  virtual void setAlbumObject(std::shared_ptr<AudioAlbum> album) = 0;
  // Same track (id and kind).
  virtual bool isEqual(const AudioTrack* other) const = 0;
};

class AudioAlbum {
 public:
  virtual ~AudioAlbum() = default;
  virtual qint64 albumId() const = 0;
  virtual QString albumName() const = 0;
  virtual QString albumArtistName() const = 0;
  virtual QList<qint64> albumArtistIds() const = 0;
  virtual QString albumArtworkUrl() const = 0;
  // Albums keep no publish date: always a null date.
  virtual QDateTime albumPublishDate() const { return {}; }
  virtual std::shared_ptr<ZQBaseModel> originModel() const = 0;
  virtual quint64 albumTrackCount() const = 0;
  virtual bool isEqual(const AudioAlbum* other) const = 0;
};

inline bool sameTrack(const AudioTrack* a, const AudioTrack* b) {
  if (a == b) return true;
  return a && b && a->isEqual(b);
}

}  // namespace zq
