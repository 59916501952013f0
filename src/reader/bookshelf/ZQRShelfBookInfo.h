#pragma once
// A book of the reader's shelf: a row of BookShelfStoreTable in memory, and the record an
// entry of the service's collection list is read into.
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

// Synchronisation state of a shelf row.
enum ZQRShelfOperateState : quint32 {
  ZQRShelfOperateAdded = 0,    // added here, not yet confirmed by the service
  ZQRShelfOperateDeleted = 1,  // deleted here, kept until the service confirms it
  ZQRShelfOperateNormal = 2,   // in step with the service
};

class ZQRShelfBookInfo : public ZQRModel {
 public:
  std::optional<qint64> collectionId;  // none for a book added here until a merge fills it
  std::optional<qint64> bookId;
  QString name;
  QString cover;
  quint64 updateState = 0;  // non-zero: new chapters; 2 in a service record: entry removed there
  QString updateTime;       // local "yyyy-MM-dd HH:mm:ss"
  qint64 downloadCount = 0; // downloadable chapters; -1 not known yet
  bool isContainFree = false;
  quint64 operateState = 0;
  QString readInfo;  // "<section>/<total>"; null until the book is read
  qint64 sequence = 0;

  // The integer value of bookId (0 without one).
  qint64 bookIdValue() const { return bookId.value_or(0); }

  static std::shared_ptr<ZQRShelfBookInfo> initWithDictionary(const QJsonObject& dict);
  // Takes each key only when present: "collectionId", "id", "name", "cover",
  // "updateState", "createTime", "downCount". A value of the wrong kind is left out.
  void setPropertyValueFromDict(const QJsonObject& dict) override;
};

using ZQRShelfBookInfoPtr = std::shared_ptr<ZQRShelfBookInfo>;

}  // namespace zq
