#pragma once
// The base of the reader's records: a record fills its fields from one reply dictionary,
// and a stored record of a class counts as fresh for `validTime` seconds.
#include <QJsonObject>

namespace zq {

// What a record made from a reply dictionary offers.
class ZQRManualConvertProtocol {
 public:
  virtual ~ZQRManualConvertProtocol() = default;
  // Sets the fields' starting values.
  virtual void initialize() = 0;
  virtual void setPropertyValueFromDict(const QJsonObject& dict) = 0;
};

class ZQRModel : public ZQRManualConvertProtocol {
 public:
  void initialize() override {}
  void setPropertyValueFromDict(const QJsonObject&) override {}

  // Seconds for which a locally stored record of the class is fresh: one day.
  static double validTime() { return 86400; }
};

}  // namespace zq
