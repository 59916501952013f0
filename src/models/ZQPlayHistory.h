#pragma once
// A book or programme in the user's listening history.
#include "models/ZQAudioEntity.h"

#include <QJsonValue>

namespace zq {

class ZQPlayHistory : public ZQAudioEntity {
 public:
  qint64 historyId = 0;
  qint64 audioId = 0;     // the chapter or audio listened to
  qint64 audioIndex = 0;
  qint64 updateState = 0;
  double progress = 0;    // saved position
  double updateTime = 0;  // seconds since 1970
  qint64 entityState = 0;
  qint64 enterType = 0;
  double playSeconds = 0;

  // No result for a reply that is not an object; an empty list when it has no items.
  static ZQOptionalList<ZQPlayHistory> getPlayHistoryListWithData(const QJsonValue& reply);
};

}  // namespace zq
