#pragma once
// A book of the VIP recommendation lists.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQVipBook : public ZQBaseModel {
 public:
  qint64 bId = 0;
  QString name;
  QString cover;
  QString author;
  QString announcer;
  qint64 hot = 0;    // play count
  qint64 state = 0;  // 1 still being published, 2 finished
  qint64 sort = 0;
  QString lastUpdateTime;
  qint64 listenPrice = 0;
  qint64 downPrice = 0;
  qint64 commentCount = 0;
  QString desc;
  qint64 payType = 0;   // 0 free
  qint64 strategy = 0;  // raw membership bits

  // Missing keys leave 0 and no text; numbers and numeric texts count by their value.
  static std::shared_ptr<ZQVipBook> initWithDict(const QJsonObject& dict);
  // One record per object element, in order; none when that gives none.
  static ZQOptionalList<ZQVipBook> vipRecommandBookListWithDicts(const QJsonArray& dicts);
};

}  // namespace zq
