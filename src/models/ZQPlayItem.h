#pragma once
// One track of the play list. The playback engine owns its behaviour; the records convert
// into it (ZQPlayable).
#include "models/ZQBaseModel.h"

#include <QString>

namespace zq {

class ZQPlayItem : public ZQBaseModel {
 public:
  qint64 pId = 0;        // track id (chapter or audio)
  QString pName;
  QString pUrl;          // stream address
  double duration = 0;   // seconds
  qint64 section = 0;    // position in its album
  qint64 entityType = 0; // 4 book, 2 programme
  qint64 haslyric = 0;
  QString coverUrl;
  qint64 albumId = 0;    // the book or programme it belongs to
  std::shared_ptr<ZQBaseModel> belong;  // the book (ZQBook) or programme (ZQProgramme)
  double currentTime = 0;  // position in the track, seconds
  qint64 enterType = 0;    // list played from: 0 online, 1 downloaded audios
  double playSeconds = 0;  // seconds listened since the last counted period
};

}  // namespace zq
