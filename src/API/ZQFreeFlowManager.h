#pragma once
// The carrier free-data-traffic manager, one per process. So far it only holds the
// locally stored order, which the canned alerts read to stay silent for subscribers;
// the carrier's token flow, the product query and the proxy switch build on it.
#include <memory>

#include "API/ZQFreeFlowOrder.h"

namespace zq {

class ZQFreeFlowManager {
 public:
  // Created on first use (main thread) and never released.
  static ZQFreeFlowManager& shareManager();

  // The order stored for this phone, or null when the user has none.
  std::shared_ptr<ZQFreeFlowOrder> localOrder() const { return m_localOrder; }
  void setLocalOrder(std::shared_ptr<ZQFreeFlowOrder> order) { m_localOrder = std::move(order); }

 private:
  ZQFreeFlowManager() = default;
  std::shared_ptr<ZQFreeFlowOrder> m_localOrder;
};

}  // namespace zq
