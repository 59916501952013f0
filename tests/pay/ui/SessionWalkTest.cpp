// One user's session against the local service, step by step as a user takes it: log in
// as demo, sign in, recharge, buy chapters with tickets and with coins (the chapter the
// player was refused plays at once), tip an announcer, write a comment and a reply to it. After each step
// every screen that shows a balance, points or a record is opened, and what each shows is
// checked against the step and against the others; what they showed is printed per step.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <iostream>

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "app/ZQStrategyStore.h"
#include "models/ZQStrategy.h"
#include "mine/ui/ZQAccountHeaderView.h"
#include "mine/ui/ZQAccountIndicateView.h"
#include "mine/ui/ZQAccountVC.h"
#include "models/ZQConsumption.h"
#include "models/ZQMissionGroup.h"
#include "models/ZQTaskHistory.h"
#include "pay/ui/MoneyScreensSupport.h"
#include "pay/ui/ZQDailySignVC.h"
#include "pay/ui/ZQMissionListVC.h"
#include "pay/ui/ZQMyStandingTopView.h"
#include "pay/ui/ZQPayRecordListVC.h"
#include "pay/ui/ZQPayRecordsCell.h"
#include "pay/ui/ZQPayRecordsVC.h"
#include "pay/ui/ZQPurchaseViewController.h"
#include "pay/ui/ZQPurchaseViewModel.h"
#include "pay/ui/ZQRewardViewModel.h"
#include "pay/ui/ZQSignButton.h"
#include "pay/ui/ZQSignOneDayButton.h"
#include "pay/ui/ZQStandingListVC.h"
#include "pay/ui/ZQTaskHistoryVC.h"
#include "pay/ui/ZQTicketVC.h"
#include "pay/ui/ZQPurchase.h"
#include "pay/ui/ZQVipMemberCell.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayBuyer.h"
#include "models/ZQSection.h"
#include "platform/foundation/Device.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/ui/Button.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "reader/payment/ui/ZQRPopPayItemCell.h"
#include "reader/payment/ui/ZQRRechargeVC.h"
#include "reader/payment/ui/ZQRRechargeVM.h"
#include "platform/ui/Window.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/payment/ui/ZQRPopPayView.h"
#include "reader/payment/ui/ZQRPopPayViewModel.h"
#include "reader/payment/ui/ZQRReaderBuyCell.h"
#include "reader/reading/ZQRReadDataPrepareHandler.h"
#include "reader/reading/ui/CTDisplayView.h"
#include "reader/reading/ui/ZQRReadTextDisplayVC.h"
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"
#include "reader/reading/ui/ZQRScrollPageContainerVM.h"
#include "social/ZQDataManagerComment.h"
#include "widgets/ui/dialogs/ZQDialogImageView.h"
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"

namespace zq::test {
namespace session_walk_test {

// What the screens showed after a step.
struct Seen {
  QString walletCoins;    // 我的钱包 (the recharge screen)
  QString sheetCoins;     // the purchase sheet's balance
  QString sheetTickets;   // the purchase sheet's tickets
  QString ticketScreen;   // 我的听读券
  QString points;         // 我的积分
  QString signButton;     // the account tab's sign button
  QString signMission;    // the task list's sign-in mission
  QStringList recharges;  // 充值记录: remark and state
  QStringList purchases;  // 消费记录: remark and amount
  QStringList earned;     // the points history: name and points

  std::string line() const {
    return QStringLiteral("钱包 %1 | 购买页 %2 / %3 | 听读券 %4 | 积分 %5 | 帐号 %6 | 任务 %7 | 充值记录 [%8] | 消费记录 [%9] | 积分记录 [%10]")
        .arg(walletCoins, sheetCoins, sheetTickets, ticketScreen, points, signButton, signMission,
             recharges.join(QStringLiteral("; ")), purchases.join(QStringLiteral("; ")))
        .arg(earned.join(QStringLiteral("; ")))
        .toStdString();
  }
};

class SessionWalk : public MoneyScreenTest {
 protected:
  void SetUp() override {
    // The walk counts the demo account's coins, points and records from the world's start.
    ASSERT_TRUE(startTheSharedWorldAfresh());
    MoneyScreenTest::SetUp();
    FakeStreamEngine::installFactory(&engines);
    AudioSession::install(std::make_shared<FakeAudioSession>());
    ui::ProgressHud::setObserver([this](const ui::ProgressHud::Change& change) {
      if (change.shown) hud << change.text;
    });
    // The wallet's packs, as the strategies list them.
    auto pack = std::make_shared<ZQStrategy>();
    pack->strategyMark = QStringLiteral("IOS_RECHARGE_COIN");
    pack->name = QStringLiteral("60墨鲸币");
    pack->type = 5;
    pack->quantity = 60;
    pack->incDecValue = QStringLiteral("6");
    ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({pack}, 5));
    logIn();
    ASSERT_EQ(ZQUserManager::shareUserManager().activeUserId(), 2001);
  }
  // Logs in as the demo account, as the login screen does.
  void logIn() {
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ZQUserManager::shareUserManager().setToken(QString());
    bool done = false;
    ZQAccountOperations::shareDataManger().manualLoginWithAccount(
        QStringLiteral("demo"), QStringLiteral("secret"), [&](const std::shared_ptr<ZQUser>&) { done = true; },
        [&](const ZQErrorPtr&) { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    settleRequests();
  }
  void TearDown() override {
    ZQRReadDataPrepareQueue::shared()->stopAll();
    if (readerStacks) {
      while (nav()->viewControllers().size() > 1) nav()->popViewController(false);
      driver->settle();
    }
    readerStacks.reset();
    readerServices.reset();
    ZQRBookHistoryInfo::resetStore();
    // The shared manager is left as a fresh start finds it: a pause leaves a load in
    // progress (a page, a stream) to the next test.
    ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
    ZQAudioPlayManager::shareInstance().apm_reset();
    ui::ProgressHud::setObserver({});
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    MoneyScreenTest::TearDown();
  }

  ZQDailySignVC* signPopUp() const {
    for (ui::Window* w : ui::Window::stackedWindows()) {
      if (w->windowLevel() != ui::kWindowLevelAlert + 1 || w->isHidden()) continue;
      for (ui::View* v : driver->allViews(w))
        if (auto* popup = dynamic_cast<ZQDailySignVC*>(v->viewDelegate())) return popup;
    }
    return nullptr;
  }
  static std::shared_ptr<ZQUser> user() { return ZQUserManager::shareUserManager().activeUser(); }
  // The daily sign-ins (task 6) the service has answered so far in this session.
  int signIns() const {
    int n = 0;
    for (const QJsonValue& request : received(QStringLiteral("/zzharu/integral/taskEvent.action"))) {
      QVariantMap params = request.toObject().value("query").toObject().toVariantMap();
      params.insert(request.toObject().value("form").toObject().toVariantMap());
      if (params.value("taskId").toString() == QLatin1String("6")) ++n;
    }
    return n;
  }
  void pop() {
    nav()->popViewController(false);
    settleRequests();
  }
  ZQPurchaseViewController* sheet() const {
    for (ui::ViewController* child : top()->childViewControllers())
      if (auto* s = qobject_cast<ZQPurchaseViewController*>(child)) return s;
    return nullptr;
  }
  ZQPurchaseViewController* openSheet(qint64 book, qint64 section) {
    auto* s = new ZQPurchaseViewController(book, section, QStringLiteral("第%1章").arg(section));
    s->showInViewController(top());
    EXPECT_TRUE(spinUntil([&] {
      driver->settle();
      return !sheet() || (sheet()->loadingView()->isHidden() && sheet()->viewModel() && sheet()->viewModel()->bookPrice());
    }));
    settleRequests();
    return sheet();
  }
  bool sheetClosed() {
    return spinUntil([&] {
      driver->settle();
      return !sheet();
    }, 10000);
  }
  // Buys the choice titled `choice` on the sheet of `section` of `book`.
  void buy(qint64 book, qint64 section, const QString& choice) {
    ZQPurchaseViewController* s = openSheet(book, section);
    ASSERT_TRUE(s);
    int row = -1;
    const auto& choices = s->viewModel()->buyModels();
    for (int i = 0; i < choices.size(); ++i)
      if (choices.at(i) && choices.at(i)->title == choice) row = i;
    ASSERT_GE(row, 0) << choice.toStdString();
    ASSERT_TRUE(driver->tap(driver->cellAt(s->collectionView(), ui::IndexPath(0, row)))) << driver->lastFailure().toStdString();
    ASSERT_EQ(s->payButton()->currentTitle(), QStringLiteral("确认购买"));
    hud.clear();
    ASSERT_TRUE(driver->tap(s->payButton()));
    ASSERT_TRUE(spinUntil([&] {
      driver->settle();
      return hud.contains(QStringLiteral("支付成功"));
    })) << hud.join(',').toStdString();
    ASSERT_TRUE(sheetClosed());
    // The success panel goes by itself after a while; the user waits for it.
    ui::ProgressHud::dismiss();
    settleRequests();
  }

  // The account tab, pushed; its first-use guide goes with a touch, as the user's first
  // visit leaves it.
  // The wallet's row of the 60-coin pack, or -1.
  static int sixtyCoinRow(ZQRRechargeVC* wallet) {
    for (int i = 0; i < wallet->dataSource().size(); ++i)
      if (wallet->dataSource().at(i)->quantity == 60) return i;
    return -1;
  }

  ZQAccountVC* openAccountTab() {
    auto* account = new ZQAccountVC;
    push(account);
    if (ZQAccountIndicateView* guide = account->indicatePageView(); guide && !guide->isHidden()) {
      EXPECT_TRUE(driver->tapAt(QPointF(20, 300)));
      driver->settle();
    }
    return account;
  }
  // Opens every screen that shows a balance, points or a record and reads it.
  Seen look() {
    Seen seen;
    auto* wallet = new ZQRRechargeVC(ZQRViewModel::create<ZQRRechargeVM>(nullptr));
    push(wallet);
    seen.walletCoins = wallet->coinLabel()->text();
    // The sheet of a chapter not bought by anyone in the walk.
    if (ZQPurchaseViewController* s = openSheet(110, 12)) {
      seen.sheetCoins = s->balanceLabel()->text();
      seen.sheetTickets = s->ticketLabel()->text();
      s->dismissViewControllerWithOutAnimation();
      sheetClosed();
    }
    pop();

    auto* tickets = new ZQTicketVC;
    push(tickets);
    seen.ticketScreen = tickets->tableHeaderV()->pointsLabel()->text();
    pop();

    auto* points = new ZQStandingListVC;
    push(points);
    EXPECT_TRUE(spinUntil([&] {
      settleRequests();
      return points->missionListVC() && !points->missionListVC()->dataSource().isEmpty();
    }));
    seen.points = points->topView()->pointsLabel()->text();
    for (const auto& group : points->missionListVC()->dataSource())
      for (const auto& mission : group->missions)
        if (mission->publishType == 47) seen.signMission = QStringLiteral("%1 %2").arg(mission->state).arg(mission->showText);
    pop();

    auto* history = new ZQTaskHistoryVC(1);
    push(history);
    for (const auto& r : history->records()) seen.earned << QStringLiteral("%1 +%2").arg(r->name).arg(r->point);
    pop();

    auto* records = new ZQPayRecordsVC;
    push(records);
    for (const auto& r : records->rechargeRecordListVC()->records())
      seen.recharges << QStringLiteral("%1 %2 %3").arg(r->remark).arg(r->totalFee).arg(r->status);
    for (const auto& r : records->consumerRecordListVC()->records())
      seen.purchases << QStringLiteral("%1 %2/%3").arg(r->remark).arg(r->totalFee).arg(r->discountTotalFee);
    pop();

    ZQAccountVC* account = openAccountTab();
    seen.signButton = account->headerView()->signButton()->currentTitle();
    pop();
    return seen;
  }
  // Every screen shows the figures the step left, and the active user holds the same.
  Seen expectShown(const char* step, const QString& coins, const QString& tickets, qint64 points, bool signedIn) {
    SCOPED_TRACE(step);
    const Seen seen = look();
    std::cout << "[session] " << step << ": " << seen.line() << std::endl;
    EXPECT_EQ(seen.walletCoins, coins);
    EXPECT_EQ(seen.sheetCoins, coins + QStringLiteral("墨鲸币"));
    EXPECT_EQ(seen.sheetTickets, tickets + QStringLiteral("元听读券"));
    EXPECT_EQ(seen.ticketScreen, tickets);
    EXPECT_EQ(seen.points, QString::number(points));
    EXPECT_EQ(seen.signButton, signedIn ? QStringLiteral("已签到") : QStringLiteral("签到"));
    EXPECT_EQ(seen.signMission, signedIn ? QStringLiteral("2 已签到") : QStringLiteral("0 签到"));
    EXPECT_EQ(user()->newPoint, points);
    return seen;
  }

  // The reading screen of `section` of `book`, pushed by the reader's services on the tab's
  // navigation controller.
  ZQRScrollPageContainerVC* openReader(qint64 book, qint64 section) {
    if (!readerServices) {
      ZQRBookHistoryInfo::resetStore();
      ZQRBookShelfStoreHelper::resetStore();
      readerServices = std::make_unique<ZQRViewModelServicesImpl>();
      readerStacks = std::make_unique<ZQRBookStoreNavigationControllerStacks>(readerServices.get());
      readerStacks->setWindow(window.get());
      readerStacks->pushNavigationController(nav());
    }
    readerServices->pushViewModel(ZQRViewModel::create<ZQRScrollPageContainerVM>(
                                      readerServices.get(), QVariantMap{{"bookId", book}, {"openChapterSection", section}}),
                                  false);
    driver->settle();
    return qobject_cast<ZQRScrollPageContainerVC*>(top());
  }
  bool pageShows(ZQRScrollPageContainerVC* screen, int type) {
    return driver->runUntil([&] { return screen->pageVC()->shownType() == type; });
  }

  std::vector<FakeStreamEngine*> engines;
  QStringList hud;
  std::unique_ptr<ZQRViewModelServicesImpl> readerServices;
  std::unique_ptr<ZQRBookStoreNavigationControllerStacks> readerStacks;
};

TEST_F(SessionWalk, EveryScreenAgreesWithEveryStep) {
  Seen seen = expectShown("logged in", "88", "5", 460, false);
  EXPECT_TRUE(seen.recharges.isEmpty());
  EXPECT_TRUE(seen.purchases.isEmpty());
  EXPECT_TRUE(seen.earned.isEmpty());

  // ---- sign in from the account tab: the pop-up ticks today, the points grow ----
  ASSERT_EQ(signIns(), 0);
  auto* account = new ZQAccountVC;
  push(account);
  ASSERT_TRUE(driver->tap(account->headerView()->signButton())) << driver->lastFailure().toStdString();
  settleRequests();
  ZQDailySignVC* popup = nullptr;
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    popup = signPopUp();
    return popup != nullptr;
  }));
  const int today = QDateTime::currentDateTimeUtc().toTimeZone(Device::timeZone()).date().dayOfWeek();  // the phone's day
  for (ZQSignOneDayButton* day : popup->buttons()) {
    const qint64 n = day->dayOfWeek() + 1;
    EXPECT_EQ(day->signState(), n == today ? 1 : n < today ? 2 : 0) << "周" << n;
  }
  EXPECT_EQ(account->headerView()->signButton()->currentTitle(), "已签到");
  EXPECT_EQ(user()->newPoint, 465) << "at once";
  EXPECT_EQ(signIns(), 1) << "one tap signs in once";
  ASSERT_TRUE(driver->tap(popup->topBGImageView()->closeButton())) << driver->lastFailure().toStdString();
  driver->settle();
  // Signed in, the button reads 已签到 and a tap on it does nothing: no second sign-in, no
  // pop-up, no "正在签到".
  hud.clear();
  ASSERT_TRUE(driver->tap(account->headerView()->signButton())) << driver->lastFailure().toStdString();
  settleRequests();
  EXPECT_EQ(signIns(), 1) << "a tap on 已签到 signed in again";
  EXPECT_FALSE(signPopUp());
  EXPECT_FALSE(hud.contains(QStringLiteral("正在签到"))) << hud.join(',').toStdString();
  EXPECT_EQ(account->headerView()->signButton()->currentTitle(), "已签到");
  pop();
  seen = expectShown("signed in", "88", "5", 465, true);
  EXPECT_EQ(seen.earned, QStringList{"每日签到 +5"});

  // ---- recharge 60 coins on the wallet: its balance follows at once ----
  auto* wallet = new ZQRRechargeVC(ZQRViewModel::create<ZQRRechargeVM>(nullptr));
  push(wallet);
  const int row = sixtyCoinRow(wallet);
  ASSERT_GE(row, 0);
  store->queuePayment(FakeStore::Outcome::charged());
  hud.clear();
  ASSERT_TRUE(driver->tap(qobject_cast<ui::Button*>(driver->cellAt(wallet->contentTV(), {0, row})->accessoryView())));
  ASSERT_TRUE(spinUntil([&] {
    settleRequests();
    return wallet->coinLabel()->text() == "148";
  })) << wallet->coinLabel()->text().toStdString();
  if (driver->findByText(QStringLiteral("知道了"))) driver->tapText(QStringLiteral("知道了"));
  pop();
  seen = expectShown("recharged 60", "148", "5", 465, true);
  EXPECT_EQ(seen.recharges, QStringList{"充值60墨鲸币 600 1"});

  // ---- 100 chapters of 昆仑剑影 (5 fen each) in two sheets: the tickets pay them ----
  buy(113, 21, QStringLiteral("后50章"));
  seen = expectShown("bought 50 chapters", "148", "2.5", 465, true);
  buy(113, 71, QStringLiteral("后50章"));
  seen = expectShown("bought 50 more", "148", "0", 465, true);
  ASSERT_EQ(seen.purchases.size(), 2);
  EXPECT_TRUE(seen.purchases.first().endsWith(" 0/250")) << "paid by tickets only";

  // ---- the player moves onto a paid chapter, is refused, buys it with coins: it plays ----
  ZQAudioPlayManager& player = ZQAudioPlayManager::shareInstance();
  player.apm_playWithEntityId(105, 4, 3, 0, 0);
  ASSERT_TRUE(spinUntil([&] {
    settleRequests();
    return !engines.empty() && engines.back()->calls().contains("play");
  }));
  engines.back()->setDurationMs(60000);
  engines.back()->emitState(StreamState::Playing);
  driver->settle();
  player.apm_next();
  ASSERT_EQ(player.apm_state().get(), quint64(APM_StateError));
  ASSERT_TRUE(player.apm_error());
  EXPECT_EQ(player.apm_error()->errorMessage, "章节未购买");
  // With the player screen not shown, the app says why; the user reads it and closes it.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return !driver->findAll<ZQAlertView>().isEmpty();
  }));
  ZQAlertView* refusal = driver->findAll<ZQAlertView>().last();
  EXPECT_TRUE(driver->findByText(QStringLiteral("章节未购买"), refusal));
  ASSERT_TRUE(driver->tap(driver->findByText(QStringLiteral("确定"), refusal))) << driver->lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return driver->findAll<ZQAlertView>().isEmpty();
  }));
  // The stream of the refused chapter (its file is 10504.mp3), asked to play.
  const auto chapterPlays = [this] {
    for (FakeStreamEngine* e : engines) {
      const QStringList calls = e->calls();
      const qsizetype source = calls.indexOf(QRegularExpression(QStringLiteral("setUrl:.*/105/10504\\.mp3")));
      if (source >= 0 && calls.indexOf(QStringLiteral("play"), source) > source) return true;
    }
    return false;
  };
  ASSERT_FALSE(chapterPlays());
  buy(105, 4, QStringLiteral("购买本章"));
  EXPECT_TRUE(spinUntil([&] {
    driver->settle();
    return chapterPlays();
  })) << "the bought chapter plays at once";
  EXPECT_EQ(player.apm_subEntityIndex(), 4);
  EXPECT_NE(player.apm_state().get(), quint64(APM_StateError));
  player.apm_pause();
  seen = expectShown("bought a chapter with coins", "147", "0", 465, true);
  ASSERT_EQ(seen.purchases.size(), 3);
  EXPECT_TRUE(seen.purchases.first().endsWith(" 10/10")) << "paid by coins only";

  // ---- a tip of 50 coins to an announcer's programme ----
  auto tip = std::make_shared<ZQRewardViewModel>();
  tip->setEntityId(201);
  tip->setEntityType(2);
  tip->setPayType(ZQRewardViewModel::kPayTypeCoin);
  bool tipped = false;
  tip->rewardWithMoneyAmount(500, QStringLiteral("加油"), [&] { tipped = true; }, [&](const ZQErrorPtr&) {});
  ASSERT_TRUE(spinUntil([&] {
    settleRequests();
    return tipped;
  }));
  EXPECT_DOUBLE_EQ(user()->coin, 97);
  seen = expectShown("tipped 50 coins", "97", "0", 465, true);
  ASSERT_EQ(seen.purchases.size(), 4);
  EXPECT_TRUE(seen.purchases.first().endsWith(" 500/500"));

  // ---- a chapter of 灯下读 bought in the reader reads at once ----
  ZQRScrollPageContainerVC* reader = openReader(501, 7);
  ASSERT_TRUE(reader);
  ASSERT_TRUE(pageShows(reader, ZQRReadTextDisplayVC::Buy));
  ZQRReaderBuyCell* buyView = reader->pageVC()->buyView();
  EXPECT_EQ(buyView->blanceText()->text(), "我的余额：97墨鲸币 0元听读券") << "the buy view agrees with the wallet";
  ASSERT_TRUE(driver->tap(buyView->buyButton()));
  const auto popPay = reader->model()->popPayViewModel();
  ASSERT_TRUE(driver->runUntil([&] {
    return reader->curPopoverView() == reader->popPayView() && !popPay->calculating().get() &&
           !popPay->dataSources().get().isEmpty();
  }));
  const auto options = popPay->dataSources().get().value(0);
  int single = -1;
  for (int i = 0; i < options.size(); ++i)
    if (options.at(i)->title == QStringLiteral("购买本章")) single = i;
  ASSERT_GE(single, 0);
  ASSERT_TRUE(driver->tap(reader->popPayView()->collectionView()->cellForItemAtIndexPath(ui::IndexPath(0, single))));
  hud.clear();
  ASSERT_TRUE(driver->tap(reader->popPayView()->payButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return hud.contains(QStringLiteral("支付成功")); }));
  ASSERT_TRUE(pageShows(reader, ZQRReadTextDisplayVC::Text)) << "the bought chapter reads";
  EXPECT_TRUE(reader->pageVC()->displayView()->visibleText().startsWith(QStringLiteral("第七章")));
  save("session-reader-after-purchase");
  ui::ProgressHud::dismiss();
  ZQRReadDataPrepareQueue::shared()->stopAll();
  nav()->popViewController(false);
  settleRequests();
  seen = expectShown("bought an e-book chapter", "95.8", "0", 465, true);
  ASSERT_EQ(seen.purchases.size(), 5);
  EXPECT_TRUE(seen.purchases.first().endsWith(" 12/12"));

  // ---- a comment earns points ----
  qint64 awarded = -1;
  qint64 commentId = -1;
  submitCommentWithEntityId(105, QStringLiteral("讲得真好"), 5, user()->nickname, 4, -1, 0,
                            [&](qint64 id, qint64 addPoint) {
                              commentId = id;
                              awarded = addPoint;
                            },
                            [&](const ZQErrorPtr&) {});
  ASSERT_TRUE(spinUntil([&] {
    settleRequests();
    return awarded >= 0;
  }));
  ASSERT_GT(commentId, 0);
  ZQUserManager::shareUserManager().addUserPoints(awarded);
  seen = expectShown("commented", "95.8", "0", 465 + awarded, true);
  EXPECT_EQ(seen.earned.first(), QStringLiteral("发表评论 +%1").arg(awarded));

  // ---- a reply to that comment earns nothing more: the comment mission is done ----
  qint64 replyAwarded = -1;
  submitCommentWithEntityId(105, QStringLiteral("同感"), 0, user()->nickname, 4, commentId, 0,
                            [&](qint64, qint64 addPoint) { replyAwarded = addPoint; }, [&](const ZQErrorPtr&) {});
  ASSERT_TRUE(spinUntil([&] {
    settleRequests();
    return replyAwarded >= 0;
  }));
  EXPECT_TRUE(hasParams(lastParams(QStringLiteral("/zzharu/interactclient/AddComment.action")),
                        {{QStringLiteral("fatherId"), commentId}, {QStringLiteral("commentContent"), QStringLiteral("同感")}}));
  EXPECT_EQ(replyAwarded, 0);
  seen = expectShown("replied", "95.8", "0", 465 + awarded, true);
  ASSERT_EQ(seen.earned.size(), 2);
  EXPECT_EQ(seen.earned.first(), QStringLiteral("发表评论 +%1").arg(awarded));

  EXPECT_EQ(signIns(), 1) << "the session signed in once";

  // The wallet and the records after the session.
  push(new ZQRRechargeVC(ZQRViewModel::create<ZQRRechargeVM>(nullptr)));
  save("session-wallet");
  pop();
  auto* records = new ZQPayRecordsVC;
  push(records);
  save("session-consumption-records");
  ASSERT_TRUE(driver->tapText(QStringLiteral("充值记录")));
  settleRequests();
  save("session-recharge-records");
  pop();
}

// A recharge the store fails and one the user cancels read 交易关闭 in 充值记录 at once,
// before anything else (the account tab's refresh) reports them.
TEST_F(SessionWalk, AFailedAndACancelledRechargeReadClosedAtOnce) {
  auto* wallet = new ZQRRechargeVC(ZQRViewModel::create<ZQRRechargeVM>(nullptr));
  push(wallet);
  const int row = sixtyCoinRow(wallet);
  ASSERT_GE(row, 0);
  const struct {
    FakeStore::Outcome outcome;
    const char* message;
  } attempts[] = {{FakeStore::Outcome::failed(0), "支付请求失败，请稍后再尝试！"},
                  {FakeStore::Outcome::cancelled(), "您已取消支付！"}};
  for (const auto& attempt : attempts) {
    SCOPED_TRACE(attempt.message);
    store->queuePayment(attempt.outcome);
    ASSERT_TRUE(driver->tap(qobject_cast<ui::Button*>(driver->cellAt(wallet->contentTV(), {0, row})->accessoryView())));
    ASSERT_TRUE(spinUntil([&] {
      settleRequests();
      return driver->findByText(QString::fromUtf8(attempt.message));
    }));
    ASSERT_TRUE(driver->tapText(QStringLiteral("知道了"))) << driver->lastFailure().toStdString();
    settleRequests();
  }
  EXPECT_EQ(wallet->coinLabel()->text(), "88");
  pop();

  auto* records = new ZQPayRecordsVC;
  push(records);
  ASSERT_TRUE(driver->tapText(QStringLiteral("充值记录"))) << driver->lastFailure().toStdString();
  settleRequests();
  QStringList rows;
  for (const auto& r : records->rechargeRecordListVC()->records())
    rows << QStringLiteral("%1 %2").arg(r->remark).arg(r->status);
  EXPECT_EQ(rows, (QStringList{"充值60墨鲸币 2", "充值60墨鲸币 2"}));
  ui::TableView* table = records->rechargeRecordListVC()->contentTV();
  for (int i = 0; i < rows.size(); ++i) {
    auto* cell = qobject_cast<ZQPayRecordsCell*>(driver->cellAt(table, ui::IndexPath(0, i)));
    ASSERT_TRUE(cell) << i;
    EXPECT_TRUE(cell->stateLabel()->text().endsWith(QStringLiteral("交易关闭"))) << cell->stateLabel()->text().toStdString();
  }
  save("session-recharges-closed");
  pop();
}

// A membership bought on the VIP page: the page's card, the account tab's row, the VIP
// zone's button and the player's check of a VIP chapter say member at once, and still
// after the service's own record has replaced the user's and after a new login; the
// purchase is among the records.
TEST_F(SessionWalk, AMembershipBoughtIsAMembershipEverywhere) {
  const auto strategy = [](const char* mark, qint64 quantity, const char* value) {
    auto s = std::make_shared<ZQStrategy>();
    s->strategyMark = QString::fromLatin1(mark);
    s->type = 4;
    s->quantity = quantity;
    s->incDecValue = QString::fromLatin1(value);
    return s;
  };
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies(
      {strategy("ios_freeAdvert", 30, "12"), strategy("ios_freeAdvert_standard", 30, "12"),
       strategy("MoneyExchangeCoin", 0, "10"), strategy("DayMemberMonth", 30, "30")}, 4));
  ZQPurchase::sharePurchase().initializePurchase();
  // A VIP chapter as the chapter lists give it (paid, membership bit 2, not bought).
  auto vipChapter = std::make_shared<ZQSection>();
  vipChapter->payType = 2;
  vipChapter->strategy = 2;
  EXPECT_FALSE(ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(vipChapter));

  auto* page = new ZQVipMemberVC;
  push(page);
  const auto card = [&] { return dynamic_cast<ZQVipMemberCell*>(driver->cellAt(page->contentTV(), {0, 0})); };
  ASSERT_TRUE(card());
  auto* package = dynamic_cast<ZQVipMemberCell*>(driver->cellAt(page->contentTV(), {1, 0}));
  ASSERT_TRUE(package);
  ASSERT_TRUE(driver->tap(package->rightBtn())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return driver->findByText(QStringLiteral("支付成功！"));
  }));
  ASSERT_TRUE(driver->tapText(QStringLiteral("知道了")));
  settleRequests();
  // The page asked the service again after the purchase; its record is the one shown.
  EXPECT_EQ(card()->subTitleL()->text(), QStringLiteral("您的VIP会员将在30天后到期"));
  EXPECT_EQ(user()->feeType, 3);
  EXPECT_EQ(user()->timeRemaining, 30);
  EXPECT_TRUE(ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(vipChapter));
  pop();

  openAccountTab();
  EXPECT_TRUE(driver->findByText(QStringLiteral("续费"))) << "the account tab's membership row";
  EXPECT_FALSE(driver->findByText(QStringLiteral("开通")));
  pop();

  auto* records = new ZQPayRecordsVC;
  push(records);
  ASSERT_FALSE(records->consumerRecordListVC()->records().isEmpty());
  EXPECT_EQ(records->consumerRecordListVC()->records().first()->remark, QStringLiteral("开通VIP会员1个月"));
  pop();

  // A new login reads the membership from the service.
  logIn();
  EXPECT_EQ(user()->feeType, 3);
  EXPECT_EQ(user()->timeRemaining, 30);
}

}  // namespace session_walk_test
}  // namespace zq::test
