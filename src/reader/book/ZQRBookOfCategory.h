#pragma once
// One book of a category's book list.
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRBookOfCategory : public ZQRModel {
 public:
  qint64 bookState = 0;  // "contentState"
  qint64 bookId = 0;     // "id"
  QString title;         // "name"
  QString author;
  QString desc;
  QString cover;
  QString adTags;
  qint64 readers = 0;
  QString type;  // the book's category

  void setPropertyValueFromDict(const QJsonObject& dict) override;
};

}  // namespace zq
