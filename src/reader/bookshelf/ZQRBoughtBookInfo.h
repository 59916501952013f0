#pragma once
// A reader book the user has bought, as the bought list and BoughtBookStoreTable keep it.
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRBoughtBookInfo : public ZQRModel {
 public:
  std::optional<qint64> bookId;
  QString name;
  QString cover;
  QString author;
  QString desc;
  quint64 status = 0;  // the book's update state as the service gives it

  static std::shared_ptr<ZQRBoughtBookInfo> initWithDictionary(const QJsonObject& dict);
  // "id", "name", "cover", "author", "desc", "status"; an absent key leaves its field.
  void setPropertyValueFromDict(const QJsonObject& dict) override;
};

using ZQRBoughtBookInfoPtr = std::shared_ptr<ZQRBoughtBookInfo>;

}  // namespace zq
