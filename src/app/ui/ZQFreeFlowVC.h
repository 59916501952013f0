#pragma once
// The carrier's free-data order page. The channel says where the order started (10002
// month-beginning offer, 10003 one-time offer, 10004 tab listening alerts, 10005 the
// listening alert after the rest reminder or the mobile-data check; 0 from a link).
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQFreeFlowVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQFreeFlowVC(quint64 channel, QObject* parent = nullptr);

  quint64 channel() const { return m_channel; }

 private:
  quint64 m_channel = 0;
};

}  // namespace zq
