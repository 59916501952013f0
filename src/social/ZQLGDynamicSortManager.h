#pragma once
// Keeps group post lists in order: pinned posts first, then recommended ones, then the
// rest, each newest first; the recording list by likes; failed local posts right after
// the pinned ones. It holds no list: each operation takes the screen's list of layouts
// and returns the new order, which the screen keeps. Main thread.
#include "models/ZQBaseModel.h"

#include <functional>

namespace zq {

class ZQLGDynamicFrame;

class ZQLGDynamicSortManager {
 public:
  using Frames = ZQList<ZQLGDynamicFrame>;
  using Filter = std::function<bool(const std::shared_ptr<ZQLGDynamicFrame>&)>;

  static ZQLGDynamicSortManager& shareManager();

  // A fetched page merged into a group's list. A page that starts with a normal post
  // continues the list as it is; any other is merged class by class, and a post of no
  // known class is dropped.
  Frames reorderDynamicListWithNewItems(const Frames& page, const Frames& list) const;
  // Two parts of one class merged newest first (equal times keep their order, the old
  // part's before the new part's); duplicates stay.
  Frames mergeDynamicsWithItems(const Frames& items, const Frames& newItems) const;
  // A fetched page merged into a list ordered by likes.
  Frames reorderSoundDynamicListWithNewItems(const Frames& page, const Frames& list) const;
  // The failed local posts placed after the pinned ones (at the end of a list holding
  // nothing else); the failed posts the list held before are dropped.
  Frames insertPostFailedItems(const Frames& failed, const Frames& list) const;

  const Filter topPred;      // pinned
  const Filter essencePred;  // recommended
  const Filter normalPred;   // normal

 private:
  ZQLGDynamicSortManager();
};

}  // namespace zq
