#pragma once
// One book of a book list as the book-list reply carries it with the list. It has no
// defaults of its own: a key the entry lacks leaves the id 0 and the text absent.
#include <QJsonObject>
#include <QString>
#include <memory>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRBookFolderItem : public ZQRModel {
 public:
  qint64 bookId = 0;  // "id"
  QString name;
  QString cover;

  void setPropertyValueFromDict(const QJsonObject& dict) override;
};

using ZQRBookFolderItemPtr = std::shared_ptr<ZQRBookFolderItem>;

}  // namespace zq
