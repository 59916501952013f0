// Group post lists kept in order: pages merged class by class or continued, pages merged
// by likes, and failed local posts placed after the pinned ones.
#include <gtest/gtest.h>

#include "models/ZQLGDynamicFrame.h"
#include "social/ZQLGDynamicSortManager.h"

namespace zq::test::lg_sort_test {
namespace {

using Frames = ZQList<ZQLGDynamicFrame>;

// A layout of a post named by its id; `type` 0 normal, 1 pinned, 2 recommended.
std::shared_ptr<ZQLGDynamicFrame> item(qint64 id, quint64 type, double time, qint64 likes = 0, bool failed = false) {
  auto p = std::make_shared<ZQListenerGroupDynamic>();
  p->contentId = id;
  p->contentType = type;
  p->createTime = time;
  p->entity->likeCount.setSilently(likes);
  p->showRepublish = failed;
  auto f = std::make_shared<ZQLGDynamicFrame>();
  f->setDynamic(p);
  return f;
}

QList<qint64> ids(const Frames& frames) {
  QList<qint64> out;
  for (const auto& f : frames) out.append(f->dynamic()->contentId);
  return out;
}

const ZQLGDynamicSortManager& sorter() { return ZQLGDynamicSortManager::shareManager(); }

TEST(LGDynamicSort, PagesMergedByClassOrContinued) {
  const auto p1 = item(11, 1, 7), r1 = item(21, 2, 3), n1 = item(31, 0, 8);
  const auto p2 = item(12, 1, 5), n3 = item(33, 0, 9);
  EXPECT_EQ(ids(sorter().reorderDynamicListWithNewItems({p2, n3}, {p1, r1, n1})), (QList<qint64>{11, 12, 21, 33, 31}));

  // A page that starts with a normal post continues the list unsorted.
  const auto n5 = item(35, 0, 1), n6 = item(36, 0, 4);
  EXPECT_EQ(ids(sorter().reorderDynamicListWithNewItems({n5, n6}, {n1})), (QList<qint64>{31, 35, 36}));
  EXPECT_EQ(ids(sorter().reorderDynamicListWithNewItems({}, {n1, n5})), (QList<qint64>{31, 35}));

  // Duplicates stay, in both paths; an unknown class vanishes in a merge by class.
  const Frames once = sorter().reorderDynamicListWithNewItems({p2}, {p1});
  EXPECT_EQ(ids(sorter().reorderDynamicListWithNewItems({p2}, once)), (QList<qint64>{11, 12, 12}));
  EXPECT_EQ(ids(sorter().reorderDynamicListWithNewItems({n5}, {n5})), (QList<qint64>{35, 35}));
  const auto odd = item(77, 7, 10);
  EXPECT_EQ(ids(sorter().reorderDynamicListWithNewItems({p2}, {odd, n1})), (QList<qint64>{12, 31}));
}

TEST(LGDynamicSort, EqualTimesKeepTheirOrderAndLayoutsWithoutPostsStopNothing) {
  Frames list, page;
  for (int i = 0; i < 200; ++i) list.append(item(i, 1, 5));
  for (int i = 200; i < 400; ++i) page.append(item(i, 1, 5));
  const Frames merged = sorter().mergeDynamicsWithItems(list, page);
  ASSERT_EQ(merged.size(), 400);
  for (int i = 0; i < 400; ++i) ASSERT_EQ(merged.at(i)->dynamic()->contentId, i);

  auto bare = std::make_shared<ZQLGDynamicFrame>();
  EXPECT_EQ(sorter().reorderDynamicListWithNewItems({item(1, 1, 1)}, {bare, nullptr}).size(), 1);
  EXPECT_EQ(sorter().reorderSoundDynamicListWithNewItems({bare}, {}).size(), 1);
  EXPECT_EQ(sorter().insertPostFailedItems({item(9, 0, 0, 0, true)}, {bare}).size(), 2);
}

TEST(LGDynamicSort, RecordingPagesByLikes) {
  const auto a = item(1, 0, 0, 10), b = item(2, 0, 0, 6), c = item(3, 0, 0, 4), d = item(4, 0, 0, 2);
  EXPECT_EQ(ids(sorter().reorderSoundDynamicListWithNewItems({c, d}, {a, b})), (QList<qint64>{1, 2, 3, 4}));
  const auto b2 = item(2, 0, 0, 9), e = item(5, 0, 0, 7);
  const Frames replaced = sorter().reorderSoundDynamicListWithNewItems({b2, e}, {a, b});
  EXPECT_EQ(ids(replaced), (QList<qint64>{1, 2, 5}));
  EXPECT_EQ(replaced.at(1), b2);
  // A page more liked than the list's end is sorted in.
  EXPECT_EQ(ids(sorter().reorderSoundDynamicListWithNewItems({item(6, 0, 0, 8)}, {a, b})), (QList<qint64>{1, 6, 2}));
  EXPECT_EQ(ids(sorter().reorderSoundDynamicListWithNewItems({c}, {})), (QList<qint64>{3}));

  // A page of 10,000 that starts again with the list's last post, against a list of
  // 10,000: every post once, by likes, the page's copy in place of the list's.
  Frames list, page;
  for (int i = 0; i < 10'000; ++i) list.append(item(i, 0, 0, 30'000 - i));
  for (int i = 9'999; i < 19'999; ++i) page.append(item(i, 0, 0, 30'000 - i));
  const Frames merged = sorter().reorderSoundDynamicListWithNewItems(page, list);
  ASSERT_EQ(merged.size(), 19'999);
  EXPECT_EQ(merged.at(9'999), page.first());
  for (int i = 0; i < merged.size(); ++i) ASSERT_EQ(merged.at(i)->dynamic()->contentId, i);
}

TEST(LGDynamicSort, FailedPostsAfterThePinnedOnes) {
  const auto a = item(1, 1, 0), b = item(2, 1, 0), c = item(3, 0, 0), f0 = item(90, 0, 0, 0, true);
  const auto f1 = item(91, 0, 0, 0, true), f2 = item(92, 0, 0, 0, true);
  EXPECT_EQ(ids(sorter().insertPostFailedItems({f1, f2}, {a, b, c, f0})), (QList<qint64>{1, 2, 91, 92, 3}));
  // A list of pinned posts only, or of none, gets them at its end.
  EXPECT_EQ(ids(sorter().insertPostFailedItems({f1, f2}, {a, b})), (QList<qint64>{1, 2, 91, 92}));
  EXPECT_EQ(ids(sorter().insertPostFailedItems({f1}, {})), (QList<qint64>{91}));
  EXPECT_EQ(ids(sorter().insertPostFailedItems({}, {a, f0, c})), (QList<qint64>{1, 3}));
}

}  // namespace
}  // namespace zq::test::lg_sort_test
