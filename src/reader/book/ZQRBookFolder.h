#pragma once
// A book list ("书单", a book folder to the service): a named list of reader books with a
// cover, a description, the count of the whole list and the first books the reply carries.
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>

#include "reader/book/ZQRBookFolderItem.h"
#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRBookFolder : public ZQRModel {
 public:
  qint64 bookFolderId = 0;  // "id"
  QString name;
  QString cover;
  QString desc;
  qint64 bookCounts = 0;
  // "list"; set (possibly empty) by every fill, absent on a record never filled.
  std::optional<QList<ZQRBookFolderItemPtr>> bookList;

  // Ids and counts 0, texts empty; the book list stays absent.
  void initialize() override;
  // Texts and integers only when their key holds a value of their kind (a null is absent);
  // the book list is rebuilt from the dictionary elements of "list", empty without one.
  void setPropertyValueFromDict(const QJsonObject& dict) override;
  // None for a missing dictionary; otherwise the defaults, then the fill.
  static std::shared_ptr<ZQRBookFolder> initWithDictionary(const std::optional<QJsonObject>& dict);
};

using ZQRBookFolderPtr = std::shared_ptr<ZQRBookFolder>;

}  // namespace zq

Q_DECLARE_METATYPE(zq::ZQRBookFolderPtr)
