#pragma once
// One chapter entry of a reader book's detail reply: its name, id and number.
#include <QJsonObject>
#include <QString>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRBookDetailChapter : public ZQRManualConvertProtocol {
 public:
  QString title;
  qint64 chapterId = 0;
  qint64 section = 0;

  void initialize() override {}
  // "name", "resId", "section", each only when present; integers accept decimal texts.
  void setPropertyValueFromDict(const QJsonObject& dict) override;
};

}  // namespace zq
