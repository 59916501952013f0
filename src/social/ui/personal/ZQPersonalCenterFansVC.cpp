/*
 * Marks the newest fans as the rows are filled, and tells the rest of the app by notification that
 * a page of fans has come in or a follow was accepted.
 */
#include "social/ui/personal/ZQPersonalCenterFansVC.h"

#include "models/ZQAnnouncer.h"
#include "platform/foundation/NotificationCenter.h"
#include "social/ZQFollowManager.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

void ZQPersonalCenterFansVC::requestDataSourceWithNewFansCount(int count) {
  m_fansNewCount = std::max(0, count);
  if (isViewLoaded()) myTableView()->reloadData();
}

void ZQPersonalCenterFansVC::pageFinished() {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQNotifacationNewFansHasRead), this);
}

// Both outcomes are written, so a smaller count also clears older marks: a count of 3 marks rows 0
// to 2 and unmarks row 3.
void ZQPersonalCenterFansVC::fillRow(ZQAnnouncerListCell* cell, int index) {
  cell->setLinesColorWithColor(style::kSeparator);
  const auto list = people();
  if (index >= 0 && index < list.size() && list.at(index)) list.at(index)->memberNew = index < m_fansNewCount;
}

void ZQPersonalCenterFansVC::followAccepted(const std::shared_ptr<ZQAnnouncer>& announcer) {
  NotificationCenter::defaultCenter().post(
      QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
      QVariantMap{{QString::fromLatin1(kNotificationAnnouncerFollowStateChange), QVariant::fromValue(announcer)}});
}

}  // namespace zq
