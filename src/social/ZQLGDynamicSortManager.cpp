/*
 * Builds new orders for lists of post layouts and returns them, leaving its inputs unchanged. The
 * group merge splits list and page with the three class filters and merges each class by time; the
 * recording merge lets the page's posts replace older copies and sorts by likes. Both sorts are
 * stable, so ties keep the order in which the parts were joined. The small readers at the top give
 * zero for a missing layout or post, so the comparisons need no null tests.
 */
#include "social/ZQLGDynamicSortManager.h"

#include <QSet>
#include <algorithm>

#include "models/ZQLGDynamicFrame.h"

namespace zq {

namespace {

// The type is captured by value, since the filter outlives this call as a member of the manager. A
// layout without a post matches no class.
ZQLGDynamicSortManager::Filter lgSortContentType(quint64 type) {
  return [type](const std::shared_ptr<ZQLGDynamicFrame>& f) {
    return f && f->dynamic() && f->dynamic()->contentType == type;
  };
}

ZQLGDynamicSortManager::Frames lgSortFiltered(const ZQLGDynamicSortManager::Frames& frames,
                                              const ZQLGDynamicSortManager::Filter& keep) {
  ZQLGDynamicSortManager::Frames out;
  for (const auto& f : frames)
    if (keep(f)) out.append(f);
  return out;
}

// A missing post counts as time 0 and so sorts behind every post with a positive time.
double lgSortTime(const std::shared_ptr<ZQLGDynamicFrame>& f) {
  return f && f->dynamic() ? f->dynamic()->createTime : 0;
}
qint64 lgSortId(const std::shared_ptr<ZQLGDynamicFrame>& f) { return f && f->dynamic() ? f->dynamic()->contentId : 0; }
qint64 lgSortLikes(const std::shared_ptr<ZQLGDynamicFrame>& f) {
  return f && f->dynamic() && f->dynamic()->entity ? f->dynamic()->entity->likeCount.get() : 0;
}
bool lgSortFailed(const std::shared_ptr<ZQLGDynamicFrame>& f) {
  return f && f->dynamic() && f->dynamic()->showRepublish;
}

}  // namespace

ZQLGDynamicSortManager::ZQLGDynamicSortManager()
    : topPred(lgSortContentType(ZQListenerGroupDynamic::kContentPinned)),
      essencePred(lgSortContentType(ZQListenerGroupDynamic::kContentRecommended)),
      normalPred(lgSortContentType(ZQListenerGroupDynamic::kContentNormal)) {}

ZQLGDynamicSortManager& ZQLGDynamicSortManager::shareManager() {
  static ZQLGDynamicSortManager manager;
  return manager;
}

ZQLGDynamicSortManager::Frames ZQLGDynamicSortManager::reorderDynamicListWithNewItems(const Frames& page,
                                                                                     const Frames& list) const {
  if (page.isEmpty()) return list;
  // A page that opens with a normal post is appended with no sorting and no search for duplicates.
  if (normalPred(page.first())) return list + page;
  Frames merged;
  // The order of this array is the order of the classes in the result. List [pinned A, normal B]
  // and page [pinned C, normal D] give A and C by time, then B and D by time.
  for (const Filter* keep : {&topPred, &essencePred, &normalPred})
    merged += mergeDynamicsWithItems(lgSortFiltered(list, *keep), lgSortFiltered(page, *keep));
  return merged;
}

ZQLGDynamicSortManager::Frames ZQLGDynamicSortManager::mergeDynamicsWithItems(const Frames& items,
                                                                             const Frames& newItems) const {
  if (newItems.isEmpty()) return items;
  Frames all = items + newItems;
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return lgSortTime(a) > lgSortTime(b); });
  return all;
}

ZQLGDynamicSortManager::Frames ZQLGDynamicSortManager::reorderSoundDynamicListWithNewItems(const Frames& page,
                                                                                          const Frames& list) const {
  const auto last = list.isEmpty() ? nullptr : list.last();
  const auto first = page.isEmpty() ? nullptr : page.first();
  // Only the seam is tested. A list ending at 70 likes and a page starting at 70 are joined as
  // they are; a page starting at 85, or with the very post the list ends on, goes through the full
  // merge.
  if (lgSortId(last) != lgSortId(first) && lgSortLikes(last) >= lgSortLikes(first)) return list + page;
  // The page's posts replace the list's of the same id: one look-up per post, so that a
  // long page against a long list stays linear.
  QSet<qint64> pageIds;
  pageIds.reserve(page.size());
  for (const auto& p : page) pageIds.insert(lgSortId(p));
  Frames kept;
  kept.reserve(list.size() + page.size());
  for (const auto& f : list)
    if (!pageIds.contains(lgSortId(f))) kept.append(f);
  // The page goes behind the kept posts, so with equal likes the stable sort leaves the list's
  // posts first.
  kept += page;
  std::stable_sort(kept.begin(), kept.end(),
                   [](const auto& a, const auto& b) { return lgSortLikes(a) > lgSortLikes(b); });
  return kept;
}

ZQLGDynamicSortManager::Frames ZQLGDynamicSortManager::insertPostFailedItems(const Frames& failed,
                                                                            const Frames& list) const {
  Frames out;
  // Failed posts already in the list go first, so those passed in do not appear twice.
  for (const auto& f : list)
    if (!lgSortFailed(f)) out.append(f);
  // Ends up as the length of the pinned run at the head of the list. With 2 pinned posts, failed
  // posts A and B land at 2 and 3; adding i keeps their order.
  qsizetype at = 0;
  while (at < out.size() && topPred(out.at(at))) ++at;
  for (qsizetype i = 0; i < failed.size(); ++i) out.insert(at + i, failed.at(i));
  return out;
}

}  // namespace zq
