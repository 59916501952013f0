// A book's trade state from the stored detail and chapters.
#include <gtest/gtest.h>

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "reader/payment/BuyHelper.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"
#include "support/TestSupport.h"

namespace zq::test::reader_trade_state {
namespace {

// Writes a detail row and chapter rows for a book, then checks the trade state that
// judgeTradeStateWithBookId reads back by book id. Nothing but the database links the steps, so
// SetUp must create it first. Within a book each step builds on the rows left by the one before,
// which is why their order matters.
class ReaderTradeState : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase()); }

  static void store(qint64 book, qint64 totalPrice, qint64 wordPrice, qint64 buyState) {
    ZQRBookDetail detail;
    detail.bookId = book;
    detail.totalPrice = totalPrice;
    detail.wordPrice = wordPrice;
    detail.buyState = buyState;
    ASSERT_TRUE(detail.saveBookDetailToDB());
  }
  // Chapters 1..n of `book`; those listed in `unpaid` paid and not bought.
  static void chapters(qint64 book, int n, const QList<int>& unpaid) {
    ZQList<ZQRChapter> list;
    for (int s = 1; s <= n; ++s) {
      auto c = std::make_shared<ZQRChapter>();
      c->bookId = book;
      c->chapterId = book * 1000 + s;
      c->section = c->serverSection = s;
      // Only payType is set, so a listed chapter counts as unpaid because its bought flag keeps
      // its default.
      c->payType = unpaid.contains(s) ? 1 : 0;
      list.append(c);
    }
    ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB(list));
  }
  ScopedVirtualClock clock;
};

TEST_F(ReaderTradeState, FromStoredDetailAndChapters) {
  EXPECT_EQ(judgeTradeStateWithBookId(900), ZQRTradeStateNoDetail);

  store(901, 0, 0, 0);
  chapters(901, 3, {2});
  EXPECT_EQ(judgeTradeStateWithBookId(901), ZQRTradeStateFree);  // free whatever the chapters say

  store(902, 990, 5, 1);
  chapters(902, 3, {1, 2});
  EXPECT_EQ(judgeTradeStateWithBookId(902), ZQRTradeStateBookBought);  // the whole-book rule wins
  // Clearing buyState exposes chapters 1 and 2, still stored as unpaid, so the same book now needs
  // payment.
  store(902, 990, 5, 0);
  EXPECT_EQ(judgeTradeStateWithBookId(902), ZQRTradeStateNeedPay);

  store(903, 0, 5, 0);
  EXPECT_EQ(judgeTradeStateWithBookId(903), ZQRTradeStateAllChaptersBought);  // no catalogue stored yet
  chapters(903, 4, {4});
  EXPECT_EQ(judgeTradeStateWithBookId(903), ZQRTradeStateNeedPay);
  // The list holds section numbers, not chapter ids: chapter 4 of this book has id 903004. It was
  // the last unpaid one.
  ASSERT_TRUE(ZQRChapterStore::updateChapterBuyState(1, 903, {4}));
  EXPECT_EQ(judgeTradeStateWithBookId(903), ZQRTradeStateAllChaptersBought);
}

}  // namespace
}  // namespace zq::test::reader_trade_state
