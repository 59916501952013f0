#pragma once
// The album of the play list, made from a book detail or a programme (ZQAlbumable).
#include "models/ZQBaseModel.h"

#include <QString>

namespace zq {

class ZQPlayAlbum : public ZQBaseModel {
 public:
  qint64 albumId = 0;
  QString name;
  QString desc;
  bool like = false;
  bool isLiked() const { return like; }
  QString coverUrl;
  QList<qint64> artistIds;
  QString artistName;
  QString artistDesc;
  std::shared_ptr<ZQBaseModel> origin;  // the record the album was made from
  qint64 entityType = 0;                 // 4 book, 2 programme
  quint64 trackCount = 0;
};

}  // namespace zq
