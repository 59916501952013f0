// The listening tickets: the three lists in one serial gateway call, the stored balance,
// load-more, claims, the empty state, the cards' faces and the links they open.
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "MoneyScreensSupport.h"
#include "API/ZQTicketListApi.h"
#include "account/ZQUDIDTools.h"
#include "app/ui/ZQWebViewController.h"
#include "base/Security.h"
#include "data/ZQDBManager.h"
#include "pay/ui/ZQMyStandingTopView.h"
#include "pay/ui/ZQTicketExchangeCell.h"
#include "pay/ui/ZQTicketVC.h"
#include "pay/ui/ZQTicketVCModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/web/FakeWebView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::ticket_screen_test {
namespace {

// The test service records each line of a serial gateway call under its own path as well. One
// screen load thus shows up as one entry under kGatewayPath and three under kListPath, and a
// prepared answer for kListPath goes to a single list rather than to the whole call.
const QString kListPath = QStringLiteral("/zzharu/tradeclient/ticketList.action");
const QString kGatewayPath = QStringLiteral("/zzharu/gateway/serialOperation.action");
const QString kClaimPath = QStringLiteral("/zzharu/tradeclient/ticketReceive.action");

// Expected card colours. A usable or claimable ticket has dark main text and orange state text;
// with other statuses both are grey.
const QColor kDark(31, 31, 31);
const QColor kOrange(243, 156, 17);
const QColor kGrey(135, 135, 135);

// Runs the ticket screen against the local test service, with the mobile web host pointed at that
// same service and a fake web view in place of the real one. Both replacements are process-wide,
// so TearDown has to undo them or later tests would inherit them.
class TicketScreenTest : public MoneyScreenTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because service->baseUrl() is needed below. The old host is read
    // before it is overwritten, so that TearDown can put it back.
    MoneyScreenTest::SetUp();
    m_oldWebHost = Config::value(QStringLiteral("host.mobileWeb"));
    Config::set(QStringLiteral("host.mobileWeb"), service->baseUrl());
    web::FakeWebView::installFactory();
  }
  void TearDown() override {
    web::WebView::setFactory(nullptr);
    Config::set(QStringLiteral("host.mobileWeb"), m_oldWebHost);
    MoneyScreenTest::TearDown();
  }
  // Callers read tickets and recorded requests straight after this returns, so they count on
  // push() having let the first load finish. Whatever shapes that load, such as the session token
  // or the active user's values, must be set before the call.
  ZQTicketVC* open() {
    auto* screen = new ZQTicketVC;
    push(screen);
    return screen;
  }
  // Ticket ids in display order. A screen with no loaded list gives an empty result, the same as a
  // loaded list without tickets. value_or() returns a list of its own, which the loop keeps alive
  // while it iterates.
  static QList<qint64> ids(ZQTicketVC* screen) {
    QList<qint64> out;
    for (const auto& t : screen->vcModel()->tickets().value_or(ZQList<ZQUserTicket>())) out << t->Id;
    return out;
  }
  // Rows 0 and 1 are the link row and a gap; after them each ticket takes a card row and a gap
  // row. Ticket 0 is therefore at row 2 and ticket 1 at row 4.
  ZQTicketExchangeCell* card(ZQTicketVC* screen, int ticketIndex) {
    return qobject_cast<ZQTicketExchangeCell*>(driver->cellAt(screen->ticketTableView(), {0, (ticketIndex + 1) * 2}));
  }
  // Reads the balance from the database row of the test user, not from the active user in memory.
  // A missing row gives the largest quint64, which matches none of the balances expected here, so
  // it fails a comparison instead of passing as 0.
  static quint64 storedBalance() {
    const auto row = ZQDBManager::shareDBManager().queryUserWithUserId(3001);
    return row ? row->ticketBalance : quint64(-1);
  }
  static QString headerFigure(ZQTicketVC* screen) { return screen->tableHeaderV()->pointsLabel()->text(); }

 private:
  QString m_oldWebHost;
};

TEST_F(TicketScreenTest, ThreeListsInOneSerialCallGiveEightRowsAndReplaceTheStoredBalance) {
  // A stale figure that the load must replace; adding to it would not give the 250 expected below.
  ZQUserManager::shareUserManager().activeUser()->ticketBalance = 99999;
  ZQTicketVC* screen = open();

  // One special serial gateway request in "serial" mode carried the three lists.
  const QJsonArray gateways = received(kGatewayPath);
  ASSERT_EQ(gateways.size(), 1);
  const QVariantMap gateway = lastParams(kGatewayPath);
  EXPECT_EQ(gateway.value("type").toString(), "serial");
  EXPECT_EQ(gateway.value("pfunction").toString(), "1");
  const QJsonArray lines = received(kListPath);
  ASSERT_EQ(lines.size(), 3);
  QStringList kinds;
  // Each line becomes type/page/size, in the order sent. Going through QVariant accepts a
  // parameter whether it is recorded as a number or as text.
  for (const auto& line : lines) {
    const QJsonObject q = line.toObject().value("query").toObject();
    kinds << QStringLiteral("%1/%2/%3").arg(q.value("t").toVariant().toString(), q.value("pageNum").toVariant().toString(),
                                            q.value("pageSize").toVariant().toString());
  }
  EXPECT_EQ(kinds, (QStringList{"1/1/100", "2/1/100", "3/1/20"}));

  EXPECT_EQ(ids(screen), (QList<qint64>{51, 52, 53}));
  ui::TableView* table = screen->ticketTableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 8);
  // Link row 48 and gap 15, then 70 for a card and 10 for the gap under it, three times: 2 + 3 * 2
  // = 8 rows.
  const QList<double> heights{48, 15, 70, 10, 70, 10, 70, 10};
  for (int r = 0; r < 8; ++r) EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(table, {0, r}), heights[r]) << r;
  // 250 from the status-2 ticket; the status-5 ticket's 1000 and the used one count nothing.
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->ticketBalance, 250u);
  EXPECT_EQ(storedBalance(), 250u);
  EXPECT_EQ(headerFigure(screen), "2.5");
  EXPECT_TRUE(screen->ticketEmptyView()->isHidden());
  EXPECT_NE(footer(table)->state(), ZQRefreshFooter::State::NoMoreData);
  save("tickets");
}

TEST_F(TicketScreenTest, HeaderShowsFenAsYuanWhateverTheCoinRatio) {
  ZQTicketVC screen;
  // The screen is never pushed here. Calling view() first builds the header whose label
  // setupBalance() fills in.
  screen.view();
  const auto setBalance = [&](quint64 fen) {
    ZQUserManager::shareUserManager().activeUser()->ticketBalance = fen;
    screen.setupBalance();
    return headerFigure(&screen);
  };
  // The balance is divided by 100, trailing zeros are dropped and thousands are grouped: 1234
  // becomes 12.34, and zero is a bare 0 rather than 0.00.
  EXPECT_EQ(setBalance(1234), "12.34");
  EXPECT_EQ(setBalance(0), "0");
  EXPECT_EQ(setBalance(12345678), "123,456.78");
}

TEST_F(TicketScreenTest, LoadMorePagesThirdListByTwentyAndLeavesTheBalance) {
  // The service picks its set of tickets by the session token, so the token must change before the
  // first load.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-many"));
  ZQTicketVC* screen = open();
  ui::TableView* table = screen->ticketTableView();
  ASSERT_EQ(ids(screen).size(), 22);
  const quint64 balance = storedBalance();
  // Six tickets of status 1 or 2 among the 20 on the first page of list 3, 100 each, plus
  // list 1's 250.
  EXPECT_EQ(balance, 250u + 6 * 100u);
  save("tickets_every_status");

  // A failed page is asked for again.
  failNext(kListPath, QStringLiteral("code=7"));
  footer(table)->beginRefreshing();
  settleRequests();
  EXPECT_EQ(ids(screen).size(), 22);
  // The page number moves on only with a successful answer. It is still 1 after the failure, which
  // is why the next pull asks for page 2 again and no tickets are skipped.
  EXPECT_EQ(screen->vcModel()->page(), 1);
  EXPECT_EQ(lastParams(kListPath).value("pageNum").toString(), "2");

  footer(table)->beginRefreshing();
  settleRequests();
  EXPECT_EQ(lastParams(kListPath).value("pageNum").toString(), "2");
  EXPECT_EQ(ids(screen).size(), 42);
  EXPECT_TRUE(screen->vcModel()->hasMoreData());
  EXPECT_NE(footer(table)->state(), ZQRefreshFooter::State::NoMoreData);

  footer(table)->beginRefreshing();
  settleRequests();
  EXPECT_EQ(lastParams(kListPath).value("pageNum").toString(), "3");
  // The third page brings 3 tickets, fewer than the 20 asked for, and that ends the paging. 45
  // tickets make 2 + 45 * 2 = 92 rows.
  EXPECT_EQ(ids(screen).size(), 45);
  EXPECT_FALSE(screen->vcModel()->hasMoreData());
  EXPECT_EQ(footer(table)->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(table->numberOfRowsInSection(0), 92);
  // The 23 tickets added by paging do not touch the balance; it still reflects the full load.
  EXPECT_EQ(storedBalance(), balance);

  // A new full load starts list 3 at page 1 again.
  screen->requestData();
  settleRequests();
  EXPECT_EQ(ids(screen).size(), 22);
  // The last recorded line belongs to list 3, since the lists are sent in the order 1, 2, 3. That
  // makes its page number proof that paging was reset; the other two lists ask for page 1 in a
  // full load anyway.
  EXPECT_EQ(lastParams(kListPath).value("pageNum").toString(), "1");
}

TEST_F(TicketScreenTest, AListWhoseOwnCallFailsKeepsItsTicketsWhileTheOthersRefresh) {
  ZQTicketVC* screen = open();
  ASSERT_EQ(ids(screen), (QList<qint64>{51, 52, 53}));
  // List 1 refused, lists 2 and 3 answer anew.
  answerNext(kListPath, R"({"status": 1, "msg": "系统繁忙"})");
  // The prepared refusal is used up by the first list line, which is list 1. Ticket 51 comes from
  // that list, so its presence afterwards shows the old tickets were kept.
  screen->requestData();
  settleRequests();
  EXPECT_EQ(ids(screen), (QList<qint64>{51, 52, 53}));

  // The gateway answers with no items: the list stays and the tip says why.
  answerNext(kGatewayPath, R"({"status": 0, "list": []})");
  screen->requestData();
  settleRequests();
  EXPECT_EQ(ids(screen), (QList<qint64>{51, 52, 53}));
  EXPECT_TRUE(driver->findByText(QStringLiteral("无法连接服务器，请检查您的网络设置！")));

  // Hostile lists: non-objects skipped, nulls and digit texts read, huge amounts bounded.
  answerNext(kListPath, QStringLiteral(R"({"status": 0, "list": [1, null, "x",
      {"id": "61", "status": "2", "balance": 9.3e18, "faceValue": -5, "deadlineTime": -1e20,
       "sourceName": "%1", "helpUrl": null}]})").arg(QString(300, QChar(0x05D0))));
  screen->requestData();
  settleRequests();
  // Ticket 61 replaces list 1's 51, while 52 and 53 come from the other lists. The amount 9.3e18
  // is above the qint64 maximum of about 9.22e18, so it is held at that maximum instead of
  // wrapping round.
  ASSERT_EQ(ids(screen), (QList<qint64>{61, 52, 53}));
  EXPECT_EQ(storedBalance(), quint64(std::numeric_limits<qint64>::max()));
  ZQTicketExchangeCell* hostile = card(screen, 0);
  ASSERT_TRUE(hostile);
  // A deadline far outside the range of dates must still produce a finished date line.
  EXPECT_TRUE(hostile->dateLab()->text().endsWith(QStringLiteral("到期")));
  save("tickets_hostile");
  // No help page: the tap opens nothing.
  screen->didSelectRowAtIndexPath(screen->ticketTableView(), {0, 2});
  EXPECT_EQ(top(), screen);
}

TEST_F(TicketScreenTest, ClaimingMovesTheCardToUsableAndRaisesTheStoredBalance) {
  ZQTicketVC* screen = open();
  ASSERT_EQ(headerFigure(screen), "2.5");
  ZQTicketExchangeCell* claimable = card(screen, 1);
  ASSERT_TRUE(claimable);
  ASSERT_FALSE(claimable->rewardButton()->isHidden());
  EXPECT_EQ(claimable->dateLab()->text(), "尚未领取");
  // Held back, so the reply cannot land while the tap settles.
  holdNext(kClaimPath);
  ASSERT_TRUE(driver->tap(claimable->rewardButton()));
  EXPECT_EQ(ui::ProgressHud::text(), "正在领取...");
  EXPECT_EQ(ui::ProgressHud::maskType(), ui::ProgressHud::MaskType::Clear);
  release(kClaimPath);
  settleRequests();

  EXPECT_EQ(lastParams(kClaimPath).value("id").toString(), "52");
  EXPECT_EQ(ui::ProgressHud::text(), "领取成功");
  // Face value 500 at ratio 10: the header rises by 5.
  EXPECT_EQ(headerFigure(screen), "7.5");
  EXPECT_EQ(storedBalance(), 750u);
  EXPECT_EQ(received(kListPath).size(), 3) << "the tickets are not fetched again";
  // The card is looked up again because the claim may have made the table use another cell for
  // that row.
  ZQTicketExchangeCell* claimed = card(screen, 1);
  ASSERT_TRUE(claimed);
  EXPECT_TRUE(claimed->rewardButton()->isHidden());
  // 1.8e12 ms is 2027-01-15 in UTC+8.
  EXPECT_EQ(claimed->dateLab()->text(), "2027-01-15到期");
  EXPECT_EQ(claimed->usedLab()->text(), "");
  EXPECT_EQ(claimed->dateLab()->textColor(), kDark);
  save("tickets_claimed");
}

TEST_F(TicketScreenTest, FailedOrLateClaimsLeaveCardAndBalance) {
  ZQTicketVC* screen = open();
  // This shared pointer keeps the ticket alive after the screen's list has been replaced, so it
  // can still be compared with the new one.
  const auto ticket = screen->vcModel()->tickets()->at(1);
  answerNext(kClaimPath, R"({"status": 3, "msg": "已过期"})");
  screen->exchageTickctWithDataSource(ticket);
  settleRequests();
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_TRUE(driver->findByText(QStringLiteral("已过期")));
  // Status 5 is the claimable state, so a refused claim leaves the ticket open to another try.
  EXPECT_EQ(ticket->status, 5);
  EXPECT_EQ(storedBalance(), 250u);

  // The list was replaced while the claim ran: the success text shows, nothing changes.
  holdNext(kClaimPath);
  screen->exchageTickctWithDataSource(ticket);
  screen->requestData();
  // Compares pointers, not ids: a reload builds new ticket objects, so a different pointer at
  // index 1 means the new list is in place. The claim's reply must stay held until then, or it
  // would reach the old list and the late case would not be tested.
  ASSERT_TRUE(spinUntil([&] { return screen->vcModel()->tickets() && screen->vcModel()->tickets()->size() > 1 && screen->vcModel()->tickets()->at(1) != ticket; }));
  release(kClaimPath);
  settleRequests();
  EXPECT_EQ(ui::ProgressHud::text(), "领取成功");
  EXPECT_EQ(storedBalance(), 250u);
  EXPECT_EQ(screen->vcModel()->tickets()->at(1)->status, 5);
}

TEST_F(TicketScreenTest, NoTicketsShowTwoRowsTheEmptyViewAndNoMoreFooter) {
  // A non-zero start shows that an empty answer also replaces the balance, bringing it to 0.
  ZQUserManager::shareUserManager().activeUser()->ticketBalance = 300;
  const QString usual = ZQUserManager::shareUserManager().token();
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-none"));
  ZQTicketVC* screen = open();
  ui::TableView* table = screen->ticketTableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 2);
  EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(table, {0, 1}), 15);
  ZQErrorView* empty = screen->ticketEmptyView();
  EXPECT_FALSE(empty->isHidden());
  // The empty view lies inside the table, below the two rows that remain without tickets.
  EXPECT_EQ(empty->superview(), table);
  EXPECT_EQ(empty->errorMessageLabel()->text(), "您还没有听读卷");
  EXPECT_EQ(footer(table)->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_FALSE(driver->isVisibleOnScreen(footer(table)->stateLabel())) << "no 没有更多了 above the empty state";
  EXPECT_EQ(storedBalance(), 0u);
  EXPECT_EQ(headerFigure(screen), "0");
  save("tickets_empty");

  // Tickets come on the next load: the empty view goes and the footer is back under them.
  ZQUserManager::shareUserManager().setToken(usual);
  screen->requestData();
  settleRequests();
  ASSERT_EQ(ids(screen), (QList<qint64>{51, 52, 53}));
  EXPECT_TRUE(empty->isHidden());
  EXPECT_TRUE(driver->isVisibleOnScreen(footer(table)->stateLabel()));
}

TEST_F(TicketScreenTest, LinksCarryEncodedCredentialsOnlyToTheMobileWebHost) {
  // The user's own token goes into the pages' addresses; the session's signs the requests.
  ZQUserManager::shareUserManager().activeUser()->token = QStringLiteral("a+b/c=d&e");
  ZQTicketVC* screen = open();
  const QString imei = QString::fromLatin1(QUrl::toPercentEncoding(BASE64Encode(ZQUDIDTools::UDID())));
  const QString credentials = QStringLiteral("token=a%2Bb%2Fc%3Dd%26e&imei=") + imei;
  const QString host = service->baseUrl();

  ASSERT_TRUE(driver->tap(driver->cellAt(screen->ticketTableView(), {0, 0})));
  driver->settle();
  auto* web = qobject_cast<ZQWebViewController*>(top());
  ASSERT_TRUE(web);
  EXPECT_EQ(web->urlStr(), host + "/h5/codeswap?" + credentials);
  EXPECT_FALSE(web->showShareItem());
  nav()->popViewController(false);
  settleRequests();

  struct Case {
    QString help;
    QString opened;
  };
  // Credentials follow a ? when the address has no query and an & when it has one, and they go
  // before the fragment, which a browser does not send. The last host merely begins with a
  // loopback address, so the whole host must be compared, not its start.
  const std::vector<Case> cases = {
      {host + "/help/ticket", host + "/help/ticket?" + credentials},
      {host + "/help/ticket?id=7#top", host + "/help/ticket?id=7&" + credentials + "#top"},
      // Another host gets no credentials.
      {"https://help.example.org/ticket?id=52", "https://help.example.org/ticket?id=52"},
      {"http://127.0.0.1.evil.test/x", "http://127.0.0.1.evil.test/x"},
  };
  for (const Case& c : cases) {
    // The ticket is fetched anew in each round because returning from the web page reloads the
    // list. Setting helpUrl before that reload has finished would lose it with the old ticket.
    screen->vcModel()->tickets()->at(0)->helpUrl = c.help;
    screen->didSelectRowAtIndexPath(screen->ticketTableView(), {0, 2});
    driver->settle();
    auto* page = qobject_cast<ZQWebViewController*>(top());
    ASSERT_TRUE(page) << c.help.toStdString();
    EXPECT_EQ(page->urlStr(), c.opened);
    nav()->popViewController(false);
    // Coming back reloads the tickets.
    settleRequests();
  }
  // A grey gap opens nothing.
  screen->didSelectRowAtIndexPath(screen->ticketTableView(), {0, 3});
  EXPECT_EQ(top(), screen);
}

// Fills cells directly, without a screen or a request. Amounts are cut, not rounded, to one
// decimal: 1055 gives 10.5 and 1099 gives 10.9. Status 2 shows the used part, 1000 - 250 = 750 or
// 7.5. Status 5 has the claim button and no deadline. An unknown status such as 42 gets the grey
// face with no state text.
TEST_F(TicketScreenTest, CardFacesFollowAmountStatusAndDeadline) {
  struct Case {
    qint64 status, face, balance;
    QString amount, date, state;
    bool button;
    QColor main, stateColour;
  };
  const QString deadline = QStringLiteral("2017-07-14到期");  // 1.5e12 ms in UTC+8
  const std::vector<Case> cases = {
      {2, 1000, 250, "10", deadline, "已用7.5元", false, kDark, kOrange},
      {1, 1055, 1055, "10.5", deadline, "", false, kDark, kOrange},
      {1, 1099, 0, "10.9", deadline, "", false, kDark, kOrange},
      {1, 100000, 0, "1,000", deadline, "", false, kDark, kOrange},
      {5, 500, 0, "5", "尚未领取", "", true, kDark, kOrange},
      {6, 500, 0, "5", deadline, "已冻结", false, kGrey, kGrey},
      {7, 500, 0, "5", deadline, "已使用", false, kGrey, kGrey},
      {8, 500, 0, "5", deadline, "已过期", false, kGrey, kGrey},
      {3, 500, 0, "5", deadline, "", false, kGrey, kGrey},
      {4, 500, 0, "5", deadline, "", false, kGrey, kGrey},
      {42, 500, 0, "5", deadline, "", false, kGrey, kGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("status %1 face %2").arg(c.status).arg(c.face).toStdString());
    auto ticket = std::make_shared<ZQUserTicket>();
    ticket->status = c.status;
    ticket->faceValue = c.face;
    ticket->balance = c.balance;
    ticket->deadlineTime = 1500000000000LL;
    ticket->sourceName = QStringLiteral("活动");
    ZQTicketExchangeCell cell;
    cell.setDataSource(ticket);
    const ui::AttributedString amount = cell.ticketLabel()->attributedText();
    EXPECT_EQ(amount.text(), QStringLiteral("￥") + c.amount);
    // Index 0 is the currency sign in the small font; index 1 is the first digit, in the large
    // font and the main colour.
    EXPECT_EQ(*amount.attributesAt(0).font, ui::TextMetrics::shared().font(12));
    EXPECT_EQ(*amount.attributesAt(1).font, ui::TextMetrics::shared().font(24));
    EXPECT_EQ(amount.attributesAt(1).color, c.main);
    EXPECT_EQ(cell.dateLab()->text(), c.date);
    EXPECT_EQ(cell.usedLab()->text(), c.state);
    EXPECT_EQ(cell.fromLab()->text(), "来源:活动");
    EXPECT_EQ(cell.rewardButton()->isHidden(), !c.button);
    for (ui::Label* l : {cell.ticketTitle(), cell.dateLab(), cell.fromLab()}) EXPECT_EQ(l->textColor(), c.main);
    EXPECT_EQ(cell.usedLab()->textColor(), c.stateColour);
  }
}

}  // namespace
}  // namespace zq::test::ticket_screen_test
