#pragma once
// One track of the play list: a chapter of a book or an audio of a programme. The
// records convert into it (ZQPlayable); the players see it as an AudioTrack.
#include "models/AudioTrack.h"
#include "models/ZQBaseModel.h"

#include <QString>
#include <functional>
#include <optional>

namespace zq {

// The local file of a finished download of an audio (path of a row whose download
// state is complete), or none. The downloads layer installs it; with none installed no
// track plays from a file.
using DownloadedAudioLocator = std::function<std::optional<QString>(qint64 audioId, qint64 entityType)>;
void setDownloadedAudioLocator(DownloadedAudioLocator locator);

class ZQPlayItem : public ZQBaseModel, public AudioTrack {
 public:
  qint64 pId = 0;  // track id (chapter or audio)
  QString pName;
  QString pUrl;  // stream address given with the track; may be empty
  QString coverUrl;
  qint64 section = 0;     // position in its album, from 1
  qint64 entityType = 0;  // 4 book chapter, 2 programme audio
  qint64 haslyric = 0;
  double currentTime = 0;  // position in the track, seconds
  double duration = 0;     // seconds
  qint64 enterType = 0;    // list played from: 0 online, 1 downloaded audios
  double playSeconds = 0;  // seconds listened since the last counted period

  // The book (ZQBookDetail) or programme the list belongs to: the album's origin.
  std::shared_ptr<ZQBaseModel> belong() const;
  bool isDownloadToLocal() const;
  QString validCoverUrl() const;
  qint64 storedTrackIndex() const { return m_trackIndex; }

  qint64 trackId() const override { return pId; }
  QString audioArtist() const override;
  QString audioTitle() const override { return pName; }
  QString audioAlbumName() const override;
  QString trackArtworkUrl() const override { return coverUrl; }
  QUrl audioURL() const override;
  QString trackUniqId() const override;
  qint64 lyricType() const override { return haslyric; }
  qint64 albumId() const override;
  bool isLastTrack() const override;
  bool isFirstTrack() const override { return section == 1; }
  qint64 trackIndex() const override { return section; }
  void setTrackIndex(qint64 index) override { m_trackIndex = index; }
  std::shared_ptr<AudioAlbum> albumObject() const override { return m_album; }
  void setAlbumObject(std::shared_ptr<AudioAlbum> album) override { m_album = std::move(album); }
  bool isEqual(const AudioTrack* other) const override;

 private:
  qint64 m_trackIndex = 0;  // stored, never read: trackIndex() follows section
  std::shared_ptr<AudioAlbum> m_album;
};

}  // namespace zq
