#pragma once
// The download record a chapter or programme audio becomes (ZQDownloadable). The download
// manager sets the entity type, owner and target path itself.
#include "models/ZQBaseModel.h"

#include <QString>
#include <memory>

namespace zq {

class ZQDownloadItem : public ZQBaseModel {
 public:
  qint64 dId = 0;        // chapter or audio id
  qint64 dEntityId = 0;  // book id
  QString name;
  qint64 fileSize = 0;   // bytes
  qint64 downloadStatus = 0;  // a ZQDownloadState
  double downloadProgress = 0;  // 0 to 1
  qint64 dHasLyric = 0;
  qint64 dSection = 0;
  QString dSourceUrl;    // address to download from
  qint64 entityType = 0;
  // The book (ZQBook/ZQBookDetail) or programme (ZQProgramme) the audio belongs to.
  std::shared_ptr<ZQBaseModel> belong;
  double insertDBTime = 0;  // seconds since 1970 when the row was added
  QString targetPath;

  // "<dId>,<dEntityId>,<entityType>": the key of the transfer job made for this record.
  QString getTaskId() const;
  // A record holding only the three numbers of a task id; each piece is read as a decimal
  // integer from its start (blanks and a sign allowed, reading stops at the first other
  // character, no digits read as 0); missing pieces read as 0.
  static std::shared_ptr<ZQDownloadItem> downloadWithTaskId(const QString& taskId);
};

}  // namespace zq
