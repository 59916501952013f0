#pragma once
// The fans page of a personal centre: the person's followers, twenty a page, the newest
// marked as new; each page received tells the account tab that the new fans were seen.
#include "social/ui/personal/ZQPersonalCenterPeopleVC.h"

namespace zq {

// Posted (object: the fans page) after each page of fans.
inline constexpr const char* ZQNotifacationNewFansHasRead = "ZQNotifacationNewFansHasRead";

class ZQPersonalCenterFansVC : public ZQPersonalCenterPeopleVC {
  Q_OBJECT
 public:
  explicit ZQPersonalCenterFansVC(QObject* parent = nullptr) : ZQPersonalCenterPeopleVC(true, parent) {}
  void loadFansDataWithReferId(qint64 referId, qint64 pageSize) { loadPeopleWithReferId(referId, pageSize); }
  // Marks the first `count` fans as new (0 clears the marks); requests nothing.
  void requestDataSourceWithNewFansCount(int count);
  int newFansCount() const { return m_fansNewCount; }

 protected:
  void pageFinished() override;
  void fillRow(ZQAnnouncerListCell* cell, int index) override;
  void followAccepted(const std::shared_ptr<ZQAnnouncer>& announcer) override;

 private:
  int m_fansNewCount = 0;
};

}  // namespace zq
