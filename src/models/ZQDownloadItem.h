#pragma once
// The download record a chapter or programme audio becomes (ZQDownloadable). The download
// manager sets the entity type, owner and target path itself.
#include "models/ZQBaseModel.h"

#include <QString>

namespace zq {

class ZQDownloadItem : public ZQBaseModel {
 public:
  qint64 dId = 0;        // chapter or audio id
  qint64 dEntityId = 0;  // book id
  QString name;
  qint64 fileSize = 0;   // bytes
  qint64 downloadStatus = 0;  // 4 = downloaded
  double downloadProgress = 0;  // 0 to 1
  qint64 dHasLyric = 0;
  qint64 dSection = 0;
  QString dSourceUrl;    // address to download from
  qint64 entityType = 0;
  // The book (ZQBook/ZQBookDetail) or programme (ZQProgramme) the audio belongs to.
  std::shared_ptr<ZQBaseModel> belong;
  double insertDBTime = 0;  // seconds since 1970 when the row was added
  QString targetPath;
};

}  // namespace zq
