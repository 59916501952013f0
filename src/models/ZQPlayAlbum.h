#pragma once
// The album of the play list, made from a book detail or a programme (ZQAlbumable).
#include "models/AudioTrack.h"
#include "models/ZQBaseModel.h"

#include <QString>

namespace zq {

class ZQPlayAlbum : public ZQBaseModel, public AudioAlbum {
 public:
  bool like = false;
  bool isLiked() const { return like; }
  qint64 albumIdValue = 0;  // book id or programme id
  QString name;
  QString desc;
  QString coverUrl;
  QList<qint64> artistIds;
  QString artistName;
  std::shared_ptr<ZQBaseModel> origin;  // the record the album was made from
  quint64 trackCount = 0;
  qint64 entityType = 0;  // 4 book, 2 programme

  qint64 albumId() const override { return albumIdValue; }
  QString albumName() const override { return name; }
  QString albumArtistName() const override { return artistName; }
  QList<qint64> albumArtistIds() const override { return artistIds; }
  QString albumArtworkUrl() const override { return coverUrl; }
  std::shared_ptr<ZQBaseModel> originModel() const override { return origin; }
  quint64 albumTrackCount() const override { return trackCount; }
  bool isEqual(const AudioAlbum* other) const override;
};

}  // namespace zq
