#include "social/ui/personal/ZQPersonalCenterChildVC.h"

#include "social/ui/ZQPersonalCenterVC.h"

namespace zq {

ZQPersonalCenterVC* ZQPersonalCenterChildVC::superVC() const { return qobject_cast<ZQPersonalCenterVC*>(m_superVC.data()); }

void ZQPersonalCenterChildVC::setSuperVC(ZQPersonalCenterVC* centre) { m_superVC = centre; }

void ZQPersonalCenterChildVC::setMyTableViewEnable(bool enable) {
  if (ZQPersonalCenterVC* centre = superVC()) centre->refreshScrollViewProperty(enable);
}

}  // namespace zq
