#pragma once
// The reader module's home (shelf and store); `enterType` says how it was entered
// (1 or 2).
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRHomeViewModel : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRHomeViewModel";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }
  qint64 enterType() const { return m_enterType; }
  void setEnterType(qint64 type) { m_enterType = type; }

 private:
  qint64 m_enterType = 0;
};

}  // namespace zq
