#pragma once
// A writer of the store's e-books; its id is the list id of its books, its `showOdrder`
// the cursor of the author list's next page.
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRAuthor : public ZQRModel {
 public:
  qint64 userId = 0;
  QString name;
  QString cover;  // avatar URL
  QString level;
  QString desc;  // "description"
  qint64 showOdrder = 0;  // "showOrder"

  // Id 0; name, cover, level and description empty.
  void initialize() override;
  void setPropertyValueFromDict(const QJsonObject& dict) override;
  static std::shared_ptr<ZQRAuthor> initWithDictionary(const std::optional<QJsonObject>& dict);
};

using ZQRAuthorPtr = std::shared_ptr<ZQRAuthor>;

}  // namespace zq
