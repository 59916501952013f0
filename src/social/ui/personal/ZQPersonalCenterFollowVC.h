#pragma once
// The follows page of a personal centre: the people the person follows, twenty a page.
// The first page of the active user's own follows keeps the user's follow count in step,
// and every page received clears the follow manager's "follows changed" flag.
#include "social/ui/personal/ZQPersonalCenterPeopleVC.h"

namespace zq {

class ZQPersonalCenterFollowVC : public ZQPersonalCenterPeopleVC {
  Q_OBJECT
 public:
  explicit ZQPersonalCenterFollowVC(QObject* parent = nullptr) : ZQPersonalCenterPeopleVC(false, parent) {}
  void viewDidLoad() override;
  void loadFollowDataWithReferId(qint64 referId, qint64 pageSize) { loadPeopleWithReferId(referId, pageSize); }

 protected:
  void pageLoaded(qint64 referId, const ZQList<ZQAnnouncer>& page) override;
};

}  // namespace zq
