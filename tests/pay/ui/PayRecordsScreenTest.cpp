// The payment records: both lists at once, their rows, paging, the empty prompts, the
// error view with its reload, and the segment bar and pager in step.
#include <gtest/gtest.h>

#include "MoneyScreensSupport.h"
#include "models/ZQConsumption.h"
#include "pay/ui/ZQPayRecordListVC.h"
#include "pay/ui/ZQPayRecordsCell.h"
#include "pay/ui/ZQPayRecordsVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screen/ui/CustomNavigationBar.h"
#include "support/UnderStatusBar.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::pay_records_screen_test {
namespace {

// Opens the records page, or one of its two lists alone, against the local service and reads back
// requests, rows and view states. Type 2 is the spending list and type 1 the recharge list; each
// asks for its first page when shown, and push() returns after the answers, so tests can look at
// rows straight away. Replies and failures have to be set up before the push. The last test leaves
// the data aside and checks that the segment bar and the pager keep the same index.
const QString kOrdersPath = QStringLiteral("/zzharu/tradeclient/getOrderList.action");
const QColor kOrange(243, 156, 17);
const QColor kGrey(135, 135, 135);
const QColor kDarkGrey(79, 79, 79);

class PayRecordsScreenTest : public MoneyScreenTest {
 protected:
  // A cell of another class comes out as null, so callers assert the pointer before reading its
  // labels.
  ZQPayRecordsCell* row(ZQPayRecordListVC* list, int r) {
    return qobject_cast<ZQPayRecordsCell*>(driver->cellAt(list->contentTV(), {0, r}));
  }
  // Shows one list without the segment page around it, so a single request is made and a prepared
  // reply cannot go to the other list.
  ZQPayRecordListVC* openList(qint64 type) {
    auto* list = new ZQPayRecordListVC(type);
    push(list);
    return list;
  }
};

TEST_F(PayRecordsScreenTest, BothListsLoadAtOnceWithTheirRows) {
  auto* page = new ZQPayRecordsVC;
  push(page);
  const QJsonArray asked = received(kOrdersPath);
  ASSERT_EQ(asked.size(), 2);
  QStringList types;
  for (const auto& r : asked) {
    const QJsonObject form = r.toObject().value("form").toObject();
    // The parameters are read from the form, or from the query when the form is empty, so the
    // check does not depend on how they were sent.
    const QJsonObject q = form.isEmpty() ? r.toObject().value("query").toObject() : form;
    types << q.value("type").toVariant().toString() + "/" + q.value("pageNum").toVariant().toString() + "/" +
                 q.value("pageSize").toVariant().toString();
  }
  // The two requests go out at once and may arrive in either order; sorting makes the comparison
  // independent of it.
  types.sort();
  EXPECT_EQ(types, (QStringList{"1/1/20", "2/1/20"}));

  ZQPayRecordListVC* spent = page->consumerRecordListVC();
  ZQPayRecordListVC* recharged = page->rechargeRecordListVC();
  ASSERT_EQ(spent->showType(), ZQPayRecordListVC::kShowTable);
  ASSERT_EQ(spent->records().size(), 20);
  // A full page of 20 leaves the footer ready to ask for more, while the 4 recharge records, fewer
  // than a page, end their list at once.
  EXPECT_NE(footer(spent->contentTV())->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(recharged->records().size(), 4);
  EXPECT_EQ(footer(recharged->contentTV())->state(), ZQRefreshFooter::State::NoMoreData);

  // 1200 spent, 1000 of it in coins: the ticket part in grey within the orange amount.
  ZQPayRecordsCell* first = row(spent, 0);
  ASSERT_TRUE(first);
  const ui::AttributedString amount = first->valueLabel()->attributedText();
  EXPECT_EQ(amount.text(), "-12.00元（含2.00元听读券）");
  EXPECT_EQ(amount.attributesAt(0).color, kOrange);
  // The last character belongs to the bracketed ticket part, so the first and last characters
  // together prove that the text has two colours.
  EXPECT_EQ(amount.attributesAt(amount.length() - 1).color, kGrey);
  // 15:30 in UTC+8 reads on the 24-hour clock.
  EXPECT_EQ(first->dateLabel()->text(), "2026-12-23 15:30:00");
  EXPECT_EQ(first->remarkLabel()->text(), "购买《青石街旧事》第1章");
  ZQPayRecordsCell* second = row(spent, 1);
  ASSERT_TRUE(second);
  // No bracketed part here: it appears only when the coins cover less than the amount spent.
  EXPECT_EQ(second->valueLabel()->text(), "-12.00元");
  EXPECT_FALSE(first->bottomLine()->isHidden());
  save("records_consumption");

  ASSERT_TRUE(driver->tapText(QStringLiteral("充值记录")));
  driver->settle();
  EXPECT_EQ(page->curSelectTabIndex(), 1);
  ZQPayRecordsCell* waiting = row(recharged, 0);
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->stateLabel()->text(), "等待支付");
  EXPECT_EQ(waiting->stateLabel()->attributedText().attributesAt(0).color, kOrange);
  ZQPayRecordsCell* failed = row(recharged, 3);
  ASSERT_TRUE(failed);
  const ui::AttributedString state = failed->stateLabel()->attributedText();
  EXPECT_EQ(state.text(), "+24.00元  充值失败");
  EXPECT_EQ(state.attributesAt(0).color, kOrange);
  EXPECT_EQ(state.attributesAt(state.length() - 1).color, kDarkGrey);
  EXPECT_TRUE(failed->bottomLine()->isHidden()) << "no line under the last row";
  save("records_recharge");
}

TEST_F(PayRecordsScreenTest, StatusNamesAndOddAmounts) {
  EXPECT_EQ(ZQPayRecordsCell::getRecordStatusWithState(0), "等待支付");
  EXPECT_EQ(ZQPayRecordsCell::getRecordStatusWithState(1), "充值成功");
  EXPECT_EQ(ZQPayRecordsCell::getRecordStatusWithState(2), "交易关闭");
  // -7 stands for a state without a name of its own, which reads as a failed recharge.
  EXPECT_EQ(ZQPayRecordsCell::getRecordStatusWithState(-7), "充值失败");
  ZQPayRecordsCell cell;
  ZQConsumption record;
  // discountTotalFee is the amount spent and totalFee its coin part, both in hundredths: 500 reads
  // as 5.00. The ticket part would be 500 - 900 = -400, and a negative remainder is left out.
  record.discountTotalFee = 500;
  record.totalFee = 900;  // more in coins than spent: no ticket text
  // A time far outside any calendar range; the date text is not checked, only that filling the
  // cell gets through.
  record.createTime = -1e300;
  cell.setupCellDataWithConsumption(record);
  EXPECT_EQ(cell.valueLabel()->text(), "-5.00元");
  // Close to the upper end of a 64-bit integer, about 9.22e18. Divided by 100 it must still print
  // as 92000000000000000.00, without exponent or overflow. Equal amounts leave no ticket part.
  record.discountTotalFee = 9.2e18;
  record.totalFee = 9.2e18;
  cell.setupCellDataWithConsumption(record);
  EXPECT_EQ(cell.valueLabel()->text(), "-92000000000000000.00元");
}

TEST_F(PayRecordsScreenTest, FurtherPagesEndWithAnEmptyOneAndAFailedPageIsAskedAgain) {
  ZQPayRecordListVC* list = openList(2);
  ASSERT_EQ(list->records().size(), 20);
  // curPage is the page to ask for next, so it is already 2 once the first page is in.
  ASSERT_EQ(list->curPage(), 2);

  failNext(kOrdersPath, QStringLiteral("code=7"));
  footer(list->contentTV())->beginRefreshing();
  settleRequests();
  EXPECT_TRUE(driver->findByText(QStringLiteral("操作失败")));
  EXPECT_EQ(list->records().size(), 20);
  // A failed page must not advance the counter: at 3 the next pull would skip the records of page
  // 2. The rows already loaded stay as well.
  EXPECT_EQ(list->curPage(), 2);
  EXPECT_FALSE(footer(list->contentTV())->isRefreshing());

  footer(list->contentTV())->beginRefreshing();
  settleRequests();
  EXPECT_EQ(lastParams(kOrdersPath).value("pageNum").toString(), "2");
  EXPECT_EQ(list->records().size(), 20);
  // The second page came back empty, which ends the list but does not bring up the empty prompt;
  // that is kept for an empty first page.
  EXPECT_EQ(list->showType(), ZQPayRecordListVC::kShowTable);
  EXPECT_EQ(footer(list->contentTV())->state(), ZQRefreshFooter::State::NoMoreData);
}

TEST_F(PayRecordsScreenTest, EmptyFirstPagesShowTheirPrompts) {
  struct Case {
    qint64 type;
    const char* reply;
    const char* prompt;
  };
  const std::vector<Case> cases = {
      {2, R"({"status": 0, "list": []})", "还没有消费记录！"},
      {1, R"({"status": 0, "list": []})", "还没有充值记录！"},
      // A reply without a usable list is an empty page; elements that are no object are skipped.
      {1, R"({"status": 0, "list": {"orderNo": 1}})", "还没有充值记录！"},
      {2, R"({"status": 0, "list": [1, null, "x"]})", "还没有消费记录！"},
  };
  for (const Case& c : cases) {
    // The reply is set before the list opens, because the push itself sends the request that uses
    // it up.
    answerNext(kOrdersPath, c.reply);
    ZQPayRecordListVC* list = openList(c.type);
    EXPECT_EQ(list->showType(), ZQPayRecordListVC::kShowEmpty) << c.reply;
    EXPECT_EQ(list->emptyPrompt()->text(), c.prompt);
    EXPECT_FALSE(list->emptyPrompt()->isHidden());
    EXPECT_TRUE(list->contentTV()->isHidden());
    // Takes the list off again, so the next case's list is pushed onto the same root screen.
    nav()->popViewController(false);
    driver->settle();
  }
}

TEST_F(PayRecordsScreenTest, FailedFirstPageShowsTheErrorViewWhoseButtonReloads) {
  // Both lists of the records page fail; the spending list shows first. One rule for both
  // requests: a second rule on the path would replace the first, and which of the two
  // requests, sent at once, would take the one failure is the network's choice.
  control(*service, QStringLiteral("/_test/fail?path=") + kOrdersPath + QStringLiteral("&times=2&code=7"));
  auto* page = new ZQPayRecordsVC;
  push(page);
  ZQPayRecordListVC* list = page->consumerRecordListVC();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->recordsType(), 2);
  ASSERT_EQ(list->showType(), ZQPayRecordListVC::kShowError);
  EXPECT_FALSE(list->errorView()->isHidden());
  // The view shows its fixed network text although the service did answer, with code 7.
  EXPECT_EQ(list->errorView()->errorMessageLabel()->text(), "无可用网络，请检查您的网络");
  EXPECT_EQ(customNavigationBarTitleView(page)->text(), QStringLiteral("消费记录"));
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList());
  save("records_error");
  // The two opening requests have used up the rule's two failures, so the reload gets a real
  // answer. It asks for page 1 again, as the failed page did not count.
  ASSERT_TRUE(driver->tap(list->errorView()->reloadButton()));
  settleRequests();
  EXPECT_EQ(lastParams(kOrdersPath).value("pageNum").toString(), "1");
  EXPECT_EQ(list->showType(), ZQPayRecordListVC::kShowTable);
  EXPECT_EQ(list->records().size(), 20);
}

TEST_F(PayRecordsScreenTest, SegmentTapsAndSwipesMoveTogether) {
  auto* page = new ZQPayRecordsVC;
  push(page);
  ZQScrollView* pager = page->recordStrollV();
  const double w = pager->frame().width();
  page->recordSegment()->setSelectedIndex(1);
  driver->settle();
  EXPECT_EQ(page->curSelectTabIndex(), 1);
  // The second page starts one pager width to the right, so index 1 means an offset of w.
  EXPECT_DOUBLE_EQ(pager->contentOffset().x(), w);

  // The selected segment again: nothing moves.
  pager->setContentOffset(QPointF(0, 0));
  // The pager was put back to 0 while index 1 stayed selected. Had the handler acted on the
  // repeated index, it would have scrolled to w, so an offset still at 0 shows that it returned
  // early.
  page->segement(page->recordSegment(), 1, false);
  EXPECT_DOUBLE_EQ(pager->contentOffset().x(), 0);
  // Setting the offset from code does not change the selected index either; the swipe below does.
  EXPECT_EQ(page->curSelectTabIndex(), 1);

  // A swipe back to the first page selects its segment.
  pager->setContentOffset(QPointF(w, 0));
  // The first swipe pulls left on the last page, where there is nothing further to show; the
  // second pulls right, back to the first page.
  driver->swipe(QPointF(300, 400), QPointF(-250, 0));
  driver->swipe(QPointF(60, 400), QPointF(250, 0));
  driver->settle();
  // The index follows only when the paging movement has come to rest, so it is polled instead of
  // read once.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return page->curSelectTabIndex() == 0;
  }, 3000));
  EXPECT_EQ(page->recordSegment()->selectedIndex(), 0);
  EXPECT_DOUBLE_EQ(pager->contentOffset().x(), 0);
}

}  // namespace
}  // namespace zq::test::pay_records_screen_test
