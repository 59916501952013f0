#pragma once
// One chapter (section) of an audiobook.
#include "models/ZQBaseModel.h"
#include "models/ZQPlayable.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQSection : public ZQBaseModel, public ZQPlayable, public ZQDownloadable {
 public:
  qint64 sId = 0;  // the equality key
  qint64 sBookId = 0;
  qint64 section = 0;
  qint64 length = 0;  // seconds
  qint64 size = 0;    // bytes
  QString name;
  QString path;       // the audio on the server
  QString localPath;  // the downloaded file
  qint64 downloadPrice = 0;
  qint64 listenPrice = 0;
  qint64 haslyric = 0;
  qint64 pageNumber = 0;
  qint64 hasBuy = 0;
  qint64 payType = 0;   // raw pay type: 0 free
  double playTime = 0;  // saved position, seconds
  QString announcer;
  QString desc;
  QString text;
  qint64 downloadStatus = 0;  // a ZQDownloadState
  double downloadProgress = 0;
  qint64 strategy = 0;  // raw membership bits

  bool isEqual(const ZQBaseModel* other) const;
  // Diagnostics: the record's class and address, then its id, position, name and size.
  QString description() const;
  std::shared_ptr<ZQPlayItem> convertToPlayItem() const override;
  std::shared_ptr<ZQDownloadItem> convertToDownloadItem() const override;
  static std::shared_ptr<ZQSection> convertToBaseModel(const ZQPlayItem& item);

  // Empty list for a reply that is not an object; no list when its "list" is not an array.
  static ZQOptionalList<ZQSection> getSectionListWithDatasource(const QJsonValue& reply);
};

}  // namespace zq
