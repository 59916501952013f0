/*
 * Turns scroll offsets and follow states into plain answers, with no state of its own.
 */
#include "social/ui/personal/ZQPersonalCenterLinkage.h"

namespace zq {

ZQPersonalCenterLinkage::Answer ZQPersonalCenterLinkage::answer(double y, double headHeight) {
  const double s = pinPoint(headHeight);
  Answer a;
  // A head of 300 pins at 236: from 226 on the offset snaps to 236, while 225 stays and the outer
  // table goes on scrolling.
  a.pinned = y >= s - kHandOverMargin;
  a.offset = a.pinned ? s : y;
  a.navBarShown = a.pinned;
  a.outerScrolls = !a.pinned;
  a.pagesScroll = a.pinned;
  return a;
}

ZQFollowLookAnswer followLookFor(qint64 state, qint64 flag, qint64 isFollowLogin, bool ownCentre) {
  ZQFollowLookAnswer a;
  if (state == 0) {
    a.look = ZQFollowLook::WideFollow;
  } else if (state == 1) {
    const bool lettersClosed = (flag & 0x800) != 0 && isFollowLogin == 0;
    a.look = lettersClosed ? ZQFollowLook::WideFollowed : ZQFollowLook::HalfFollowed;
    a.letterShown = !lettersClosed && !ownCentre;
  }
  return a;
}

}  // namespace zq
