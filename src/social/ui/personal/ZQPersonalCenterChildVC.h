#pragma once
// The base of the four pages of a personal centre: the page keeps its centre weakly (set
// after the page's view has loaded, so no page reads it while loading) and hands the
// scrolling back to the centre when the user pulls down at its top.
#include "widgets/ui/segments/ZQSegmentBaseVC.h"

#include <QPointer>

namespace zq {

class ZQPersonalCenterVC;

class ZQPersonalCenterChildVC : public ZQSegmentBaseVC {
  Q_OBJECT
 public:
  using ZQSegmentBaseVC::ZQSegmentBaseVC;

  ZQPersonalCenterVC* superVC() const;
  void setSuperVC(ZQPersonalCenterVC* centre);
  void setMyTableViewEnable(bool enable) override;

 private:
  QPointer<QObject> m_superVC;  // the centre
};

}  // namespace zq
