#pragma once
// One book of a ranking's book list. `showOdrder` is the book's place in the ranking and
// the cursor from which the ranking's next page is asked for.
#include <QJsonObject>
#include <QString>
#include <memory>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRRankingBook : public ZQRModel {
 public:
  qint64 bookId = 0;        // "id"
  qint64 contentState = 0;  // "state"
  QString name;
  QString author;
  QString type;  // "typeName"
  QString cover;
  QString desc;
  qint64 showOdrder = 0;  // "showOrder"
  qint64 readers = 0;
  QString adTags;

  // Integers 0 and texts empty; adTags stays absent.
  void initialize() override;
  void setPropertyValueFromDict(const QJsonObject& dict) override;
  static std::shared_ptr<ZQRRankingBook> initWithDictionary(const QJsonObject& dict);
};

using ZQRRankingBookPtr = std::shared_ptr<ZQRRankingBook>;

}  // namespace zq
