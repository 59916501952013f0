#include "social/ui/personal/ZQPersonalCenterFollowVC.h"

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQUser.h"
#include "social/ZQFollowManager.h"

namespace zq {

void ZQPersonalCenterFollowVC::viewDidLoad() {
  ZQPersonalCenterPeopleVC::viewDidLoad();
  adpatIOS_Seven();
}

void ZQPersonalCenterFollowVC::pageLoaded(qint64 referId, const ZQList<ZQAnnouncer>& page) {
  // The own list's first page, when short of a full page, is the whole list: the user's
  // follow count follows it.
  if (referId == 0 && page.size() >= 1 && page.size() <= 19 && isOwnList()) {
    if (const auto active = ZQUserManager::shareUserManager().activeUser()) {
      active->attentionCount = page.size();
      ZQDBManager::shareDBManager().modifyUser(*active, 0);
    }
  }
  ZQFollowManager::shareFollowManager().setFollowInfoUpdate(false);
}

}  // namespace zq
