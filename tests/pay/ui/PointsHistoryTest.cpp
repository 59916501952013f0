// The points history pages against the local service: point records and redeem records,
// twenty a page, with their loading, error and empty states.
#include "MoneyScreensSupport.h"
#include "pay/ui/ZQTaskHistoryCell.h"
#include "pay/ui/ZQTaskHistoryVC.h"
#include "platform/ui/Label.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::points_history_test {
namespace {

// Drives the records screen through its list, error and empty states by choosing a token and a
// record type, then comparing what the page shows with the request the service received. Paging is
// followed through the footer: it stays idle while more records may exist and reports no more data
// once a page comes back short or empty.
const QString kRecords = QStringLiteral("/zzharu/integral/pointRecordList.action");

class PointsHistoryTest : public MoneyScreenTest {
 protected:
  // The token is set before the page is pushed, because it decides which records the service
  // returns: type 1 gives 20 rows for one token and none for another.
  ZQTaskHistoryVC* open(qint64 type, const QString& token) {
    ZQUserManager::shareUserManager().setToken(token);
    auto* page = new ZQTaskHistoryVC(type);
    push(page);
    return page;
  }
  static ZQRefreshFooter* footerOf(ZQTaskHistoryVC* page) { return footer(page->contentTV()); }
};

TEST_F(PointsHistoryTest, PagesOfTwentyUntilAnEmptyOne) {
  auto* page = open(1, "tok-points");
  EXPECT_EQ(page->title(), "积分记录");
  EXPECT_EQ(page->showType(), ZQTaskHistoryVC::kShowList);
  EXPECT_EQ(page->records().size(), 20);
  EXPECT_TRUE(hasParams(lastParams(kRecords), {{"type", "1"}, {"pageNum", "1"}, {"pageSize", "20"}}));
  // A full page of 20 can't tell whether more follow, so the footer stays ready for another load.
  EXPECT_EQ(footerOf(page)->state(), ZQRefreshFooter::State::Idle);
  driver->settle();
  auto* cell = qobject_cast<ZQTaskHistoryCell*>(driver->cellAt(page->contentTV(), {0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->title()->text(), "每日签到");
  EXPECT_EQ(cell->content()->text(), "积分+5");
  // A pushed page: no tab bar over its last rows.
  EXPECT_FALSE(mainVC->tabBarVC()->isTabbarShow());
  EXPECT_FALSE(driver->isVisibleOnScreen(driver->findByText("听吧")));
  save("points-records-375");
  // An error, then the same page again.
  failNext(kRecords, "code=1");
  // The failure is armed before this call, so it hits the request for page 2.
  footerOf(page)->beginRefreshing();
  settleRequests();
  EXPECT_EQ(page->showType(), ZQTaskHistoryVC::kShowError);
  // The page number stays at 2 after the failure, so the retry asks for page 2 again instead of
  // skipping to 3.
  EXPECT_EQ(page->curPage(), 2);
  save("points-records-error-375");
  page->errorView()->onButtonTouchUpInSideEvent();
  settleRequests();
  EXPECT_EQ(lastParams(kRecords).value("pageNum").toString(), "2");
  EXPECT_EQ(page->showType(), ZQTaskHistoryVC::kShowList);
  // Page 2 is empty: the first 20 records survive the error and the retry, and only the footer
  // changes.
  EXPECT_EQ(page->records().size(), 20);
  EXPECT_EQ(footerOf(page)->state(), ZQRefreshFooter::State::NoMoreData);
}

TEST_F(PointsHistoryTest, ShortAndEmptyFirstPages) {
  auto* page = open(2, "tok-points");
  EXPECT_EQ(page->title(), "兑换记录");
  EXPECT_EQ(page->records().size(), 19);
  // 19 records are fewer than the page size of 20, so the first response already ends the list.
  EXPECT_EQ(footerOf(page)->state(), ZQRefreshFooter::State::NoMoreData);
  ZQTaskHistoryCell cell(ui::TableViewCell::Style::Default, "ZQTaskHistoryCell");
  ZQTaskHistory redeemed;
  redeemed.name = "7天VIP";
  redeemed.point = 300;
  // The cell is bound outside the table, so the expected texts depend on this record and the
  // page's type 2, not on the service's rows.
  page->bindDataToCell(&cell, redeemed);
  EXPECT_EQ(cell.title()->text(), "兑换:7天VIP");
  EXPECT_EQ(cell.content()->text(), "消耗积分300");
  // Time 0 is 1970-01-01 00:00:00 UTC in the device's zone (UTC+8 here).
  EXPECT_EQ(cell.time()->text(), "1970-01-01 08:00:00");
  save("points-redeem-375");
  nav()->popViewController(false);
  page = open(1, "tok-points-none");
  EXPECT_EQ(page->showType(), ZQTaskHistoryVC::kShowEmpty);
  EXPECT_EQ(page->emptyTips()->text(), "没有记录");
  EXPECT_EQ(footerOf(page)->state(), ZQRefreshFooter::State::NoMoreData);
  save("points-records-empty-375");
}

}  // namespace
}  // namespace zq::test::points_history_test
