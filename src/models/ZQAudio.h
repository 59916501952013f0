#pragma once
// A recording made on the device for a listener group, before and while it is published.
#include "models/ZQBaseModel.h"

#include <QString>

namespace zq {

class ZQAudio : public ZQBaseModel {
 public:
  QString audioName;
  QString audioDesc;
  double audioCreateTime = 0;  // seconds since 1970
  qint64 audioGroupId = 0;
  qint64 audioUserId = 0;
  QString audioUserNick;
  qint64 audioSecondsCount = 0;
  qint64 fileId = 0;  // id of the uploaded file
  QString audioPath;  // the local mp3 file
};

}  // namespace zq
