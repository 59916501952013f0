#pragma once
// The rules of a personal centre that depend on nothing but their inputs: how its outer
// table and the pages' tables share the scrolling (the head visible or pinned), and which
// look the follow button takes for a follow state.
#include <QtGlobal>

namespace zq {

class ZQAnnouncer;

struct ZQPersonalCenterLinkage {
  static constexpr double kHandOverMargin = 10;
  static constexpr double kSwipeTargetOffset = 208;
  static constexpr double kFadeSeconds = 0.5;
  static constexpr double kHandBackSeconds = 0.3;
  static constexpr double kHeadResizeSeconds = 0.2;

  // The offset at which the outer table stops: the head less the bars above the pages.
  static double pinPoint(double headHeight) { return headHeight - 44 - 20; }

  struct Answer {
    bool pinned = false;
    double offset = 0;       // where the outer table is to stand
    bool navBarShown = false;  // the custom bar, and the floating back and more buttons hidden
    bool outerScrolls = true;
    bool pagesScroll = false;
  };
  // For the outer table's offset `y` under a head `headHeight` high.
  static Answer answer(double y, double headHeight);
};

// The follow button's looks, with whether the letter button stands beside it.
enum class ZQFollowLook { Unchanged, WideFollow, WideFollowed, HalfFollowed };
struct ZQFollowLookAnswer {
  ZQFollowLook look = ZQFollowLook::Unchanged;
  bool letterShown = false;
};
// `state` 1 followed, 0 not, anything else keeps the look. Bit 2048 of the person's
// flag with a person who does not follow the viewer: no letter.
ZQFollowLookAnswer followLookFor(qint64 state, qint64 flag, qint64 isFollowLogin, bool ownCentre);

}  // namespace zq
