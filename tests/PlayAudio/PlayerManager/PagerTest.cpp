// The play-list pager on a scripted play-manager state and scripted loaders: which page
// is needed at both ends of a page, direction translation, one load at a time.
#include <gtest/gtest.h>

#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "support/TestSupport.h"

using namespace zq;

namespace {

// One recorded book request. Keeping both callbacks lets a test answer it later, out of order,
// with either outcome, or not at all.
struct BookCall {
  qint64 bookId, section, direction, listType;
  ZQPlayListSuccess success;
  ZQPlayListFailure failure;
};

std::shared_ptr<ZQPlayItem> item(qint64 id, qint64 section) {
  auto i = std::make_shared<ZQPlayItem>();
  i->pId = id;
  i->section = section;
  return i;
}

// The pager is a shared instance, so the fixture swaps its state source and both request functions
// for lambdas over its own members. Tests edit `state` directly, and the next query sees the
// change.
class PagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZQAPMDataSource::setStateProvider([this] { return state; });
    // Records the request and returns without answering, so a load stays running until the test
    // calls one of the stored callbacks.
    ZQPlayOriginalData::setBookRequest([this](qint64 b, qint64 s, qint64 d, qint64 l, ZQPlayListSuccess ok,
                                              ZQPlayListFailure fail) {
      bookCalls.push_back({b, s, d, l, std::move(ok), std::move(fail)});
    });
    // Programme requests are only counted. Their callbacks are dropped, so such a load never
    // answers.
    ZQPlayOriginalData::setProgrammeRequest(
        [this](qint64, qint64, ZQPlayListSuccess, ZQPlayListFailure) { ++programmeCalls; });
  }
  void TearDown() override {
    // Cancelled first so that an unanswered load does not stay behind in the shared instance. The
    // hooks are then cleared because their lambdas capture this fixture, which is about to be
    // destroyed.
    ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
    ZQAPMDataSource::setStateProvider(nullptr);
    ZQPlayOriginalData::setBookRequest(nullptr);
    ZQPlayOriginalData::setProgrammeRequest(nullptr);
  }
  // A book page of chapters [first, last] in play order with the current track `current`.
  void bookPage(qint64 count, qint64 sequence, QList<qint64> sections, qint64 current) {
    state.entityType = 4;
    state.entityId = 101;
    state.listSequenceType = sequence;
    state.listType = 0;
    state.playList.clear();
    // The id is 1000 plus the chapter, so the current item built below equals its list entry in id
    // and section (chapter 51 has id 1051) but is a separate object.
    for (qint64 s : sections) state.playList.append(item(1000 + s, s));
    state.curPlayItem = item(1000 + current, current);
    // The chapter number, not the position in the list: for {51, 100} at chapter 100 this is 100,
    // not 1.
    state.subEntityIndex = current;
    state.curPlayAlbum = std::make_shared<ZQPlayAlbum>();
    // The size of the whole book, not of the page. It separates chapter 100 of 120, where a next
    // page exists, from chapter 120, where none does.
    state.curPlayAlbum->trackCount = static_cast<quint64>(count);
  }

  ZQAPMState state;
  std::vector<BookCall> bookCalls;
  int programmeCalls = 0;
};

// A page is needed only at its edge in play order, and only if the book goes on beyond it.
// Descending {70, 21} of 120 needs the next page at 21, as 20 to 1 remain, and the previous one at
// 70, as 71 to 120 come before.
TEST_F(PagerTest, PageTestsAtBothEndsOfAPage) {
  auto& pager = ZQAPMDataSource::shareInstance();
  struct Case {
    qint64 count, sequence;
    QList<qint64> page;
    qint64 current;
    bool next, previous;
  } cases[] = {
      {120, 0, {1, 2, 50}, 1, false, false},     // first chapter, ascending: nothing before
      {120, 0, {51, 52, 100}, 100, true, false},  // last of a middle page
      {120, 0, {51, 52, 100}, 51, false, true},   // first of a middle page
      {120, 0, {101, 120}, 120, false, false},    // last chapter of the book
      {120, 1, {50, 21, 1}, 1, false, false},     // descending, chapter 1 last: no next
      {120, 1, {120, 71}, 120, false, false},     // descending, chapter 120 first: no previous
      {120, 1, {70, 21}, 21, true, false},
      {120, 1, {70, 21}, 70, false, true},
      {120, 0, {51, 60, 100}, 60, false, false},  // inside a page
      {120, 7, {51, 100}, 100, false, false},     // unknown sequence type
  };
  for (const auto& c : cases) {
    bookPage(c.count, c.sequence, c.page, c.current);
    EXPECT_EQ(pager.ampds_needLoadNextPage(), c.next) << c.sequence << " " << c.current;
    EXPECT_EQ(pager.ampds_needLoadPrePage(), c.previous) << c.sequence << " " << c.current;
    EXPECT_FALSE(pager.ampds_needLoadCurPage());
  }
}

TEST_F(PagerTest, DownloadedListAndProgrammeNeverPage) {
  auto& pager = ZQAPMDataSource::shareInstance();
  // The position where the case table expects a next page, so the refusal below comes from the
  // list type alone.
  bookPage(120, 0, {51, 100}, 100);
  state.listType = 1;
  EXPECT_FALSE(pager.ampds_needLoadNextPage());
  state.playList.clear();
  EXPECT_FALSE(pager.ampds_needLoadCurPage());

  // Refills the list and resets the list type changed above. The entity type must be set after
  // this call, which writes 4.
  bookPage(120, 0, {51, 100}, 51);
  state.entityType = 2;
  EXPECT_FALSE(pager.ampds_needLoadNextPage());
  EXPECT_FALSE(pager.ampds_needLoadPrePage());
  EXPECT_FALSE(pager.ampds_needLoadCurPage());
  state.playList.clear();
  EXPECT_TRUE(pager.ampds_needLoadCurPage());
}

TEST_F(PagerTest, DirectionsTranslateAndOnlyTheLatestLoadAnswers) {
  auto& pager = ZQAPMDataSource::shareInstance();
  bookPage(120, 0, {51, 100}, 100);
  int firstCalls = 0, secondCalls = 0;
  QList<std::shared_ptr<ZQBaseModel>> received;
  pager.ampds_loadListWithDirection(ZQAPMDataSource::NextPage, [&](auto, auto) { ++firstCalls; },
                                    [&](auto) { ++firstCalls; });
  pager.ampds_loadListWithDirection(ZQAPMDataSource::PreviousPage,
                                    [&](auto, const auto& list) {
                                      ++secondCalls;
                                      received = list;
                                    },
                                    [&](auto) { ++secondCalls; });
  ASSERT_EQ(bookCalls.size(), 2u);
  // The request's direction codes are not the pager's own values: PreviousPage goes out as 0,
  // while a raw 0 goes out as 1, as the loop below shows.
  EXPECT_EQ(bookCalls[0].direction, 2);
  EXPECT_EQ(bookCalls[1].direction, 0);
  EXPECT_EQ(bookCalls[1].bookId, 101);
  // The request carries the current chapter even for the previous page; only the direction tells
  // which way to go.
  EXPECT_EQ(bookCalls[1].section, 100);
  // The replaced load answers late: dropped.
  bookCalls[0].success(nullptr, {});
  // Both outcomes are tried while the second load is still unanswered, so starting that load is
  // enough to silence the first.
  bookCalls[0].failure(ZQError::errorWithCode(1));
  EXPECT_EQ(firstCalls, 0);
  auto chapter = std::make_shared<ZQPlayItem>();
  bookCalls[1].success(nullptr, {chapter});
  EXPECT_EQ(secondCalls, 1);
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received[0], chapter);

  for (qint64 d : {0, 5}) {
    pager.ampds_loadListWithDirection(d, [](auto, auto) {}, [](auto) {});
    EXPECT_EQ(bookCalls.back().direction, 1);
  }
  // A cancel silences the running load.
  int cancelled = 0;
  pager.ampds_loadListWithDirection(0, [&](auto, auto) { ++cancelled; }, [&](auto) { ++cancelled; });
  pager.ampds_cancelLoadEntityData();
  // Cancelling leaves the recorded request in place, so its callback can still be called here, as
  // a late reply would do.
  bookCalls.back().failure(ZQError::errorWithCode(3));
  EXPECT_EQ(cancelled, 0);
}

TEST_F(PagerTest, FailurePassesUnchangedAndOtherEntitiesRequestNothing) {
  auto& pager = ZQAPMDataSource::shareInstance();
  bookPage(120, 0, {1, 50}, 1);
  ZQErrorPtr seen;
  pager.ampds_loadListWithDirection(0, [](auto, auto) {}, [&](const ZQErrorPtr& e) { seen = e; });
  auto error = ZQError::errorWithCode(42);
  bookCalls.back().failure(error);
  // Compares pointers: the very error object given by the request must arrive, not a new one with
  // the same code.
  EXPECT_EQ(seen, error);

  state.entityType = 2;
  pager.ampds_loadListWithDirection(1, [](auto, auto) {}, [](auto) {});
  EXPECT_EQ(programmeCalls, 1);

  state.entityType = 3;
  // The first load of this test is already recorded, so the check is against this size rather than
  // zero.
  const auto before = bookCalls.size();
  pager.ampds_loadListWithDirection(0, [](auto, auto) {}, [](auto) {});
  EXPECT_EQ(bookCalls.size(), before);
  EXPECT_EQ(programmeCalls, 1);
}

TEST_F(PagerTest, ReloadByIndex) {
  auto& pager = ZQAPMDataSource::shareInstance();
  bookPage(120, 0, {51, 100}, 60);
  state.hasSubEntity = true;
  int answered = 0;
  pager.ampds_loadListWithIndex(7, [&](const auto& detail, const auto& list) {
    ++answered;
    EXPECT_FALSE(detail);
    EXPECT_TRUE(list.isEmpty());
  }, [](auto) {});
  // Checked without waiting: with a sub-entity the pager answers inside the call, with no detail
  // and an empty list.
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(bookCalls.empty());

  state.hasSubEntity = false;
  state.entityType = 2;  // not consulted: always a book page
  pager.ampds_loadListWithIndex(7, [](auto, auto) {}, [](auto) {});
  ASSERT_EQ(bookCalls.size(), 1u);
  EXPECT_EQ(bookCalls[0].direction, 1);
  // The section comes from the current chapter, 60, and not from the index 7 that was passed.
  EXPECT_EQ(bookCalls[0].section, 60);
}

}  // namespace
