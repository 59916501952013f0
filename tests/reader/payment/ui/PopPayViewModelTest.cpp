// The purchase sheet's model: options by the chapters left, money in integers, the price
// load and its cache against the local service, purchases and their refusals, the guest
// login, and a refresh started off the main thread.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SerialQueue.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/network/ZQRGatewaySerialApi.h"
#include "reader/payment/ZQRBookPriceCombineParser.h"
#include "reader/payment/ui/ZQRPopPayViewModel.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"

namespace zq::test::reader_pop_pay {
namespace {

// Runs the purchase sheet's model against a local service and a real database. The usual path is
// to make a user current, create a model for a book, give it a detail and perhaps a current
// chapter, load prices, select an option and buy it. Checks then look at the requests the service
// received, the stored chapters and details, the price cache, the user's balance and the
// delegate's counters. User, services, shelf and cache are shared singletons, so setup and the
// order of steps within a test matter.
constexpr qint64 kByChapter = 503;
// The service sells 503 by the chapter (300 chapters, word price 5) and 504 as a whole (20
// chapters for 990 fen). It reports 505 as free.
constexpr qint64 kWhole = 504;
constexpr qint64 kFree = 505;
const QString kGatewayPath = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kPricePath = QStringLiteral("/zzharu/read/bookPrice.action");
const QString kOrderPath = QStringLiteral("/zzharu/tradeclient/order.action");
const QString kPayPath = QStringLiteral("/zzharu/tradeclient/coinPay.action");

class Delegate : public ZQRPopPayViewModelUIDelegate {
 public:
  void popPayViewDidUpdateChapters() override { ++updates; }
  void popPayViewFeeTypeChanged() override { ++freed; }
  int updates = 0;
  int freed = 0;
};

class PopPay : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // The tables must exist before the shelf is reset and before any model loads or stores
    // something.
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQRBookShelfStoreHelper::resetStore();
    becomeUser(2001, 0, 0, 0);
  }
  void TearDown() override {
    // The user manager outlives the test, so a coin ratio set by one test would otherwise carry
    // over into the next.
    ZQUserManager::shareUserManager().setServices({});
    ZQRBookShelfStoreHelper::resetStore();
    ActionTest::TearDown();
  }

  static void becomeUser(qint64 id, qint64 feeType, double coin, quint64 tickets) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->feeType = feeType;
    user->coin = coin;
    user->ticketBalance = tickets;
    // The user takes over the manager's present token, so a test that needs another token calls
    // setToken before becomeUser.
    user->token = ZQUserManager::shareUserManager().token();
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  static void setRatio(const QString& ratio) {
    // This replaces the whole set of services, leaving the ratio as the one service filled in. The
    // lambda holds its own copy of the text.
    ZQSessionServices services;
    services.coinRatioText = [ratio]() -> std::optional<QString> { return ratio; };
    ZQUserManager::shareUserManager().setServices(services);
  }
  // The detail is built in memory and not saved, so a row found in the database later was written
  // by the model or the shelf.
  static std::shared_ptr<ZQRBookDetail> detail(qint64 book, qint64 wordPrice, qint64 totalPrice) {
    auto d = std::make_shared<ZQRBookDetail>();
    d->bookId = book;
    d->name = QStringLiteral("书%1").arg(book);
    d->wordPrice = wordPrice;
    d->totalPrice = totalPrice;
    return d;
  }
  static std::shared_ptr<ZQRChapter> chapter(qint64 book, qint64 section) {
    return ZQRChapterStore::readChapterFromDBOfBookId(book, section);
  }
  std::shared_ptr<ZQRPopPayViewModel> model(qint64 book) {
    auto vm = ZQRViewModel::create<ZQRPopPayViewModel>(nullptr, QVariantMap{{kZQRDataIdKey, book}});
    // All models of a test report to the same delegate, so its counters add up across them.
    vm->setUiDelegate(&delegate);
    return vm;
  }
  // Runs a load and waits for its callback.
  std::optional<ZQRError> load(const std::shared_ptr<ZQRPopPayViewModel>& vm, bool force = false) {
    bool done = false;
    std::optional<ZQRError> error;
    vm->remotePriceData(QVariant(), force, [&](const std::optional<ZQRError>& e, const auto&) {
      error = e;
      done = true;
    });
    // The callback writes to the locals above by reference, so the helper waits for it before
    // returning. The busy flag must be down again by then.
    EXPECT_TRUE(spinUntil([&] { return done; }));
    EXPECT_FALSE(vm->calculating().get());
    return error;
  }
  std::optional<ZQRError> buy(const std::shared_ptr<ZQRPopPayViewModel>& vm) {
    bool done = false;
    std::optional<ZQRError> error;
    // The purchase takes whatever option is selected at this moment, so callers choose a row or a
    // custom count first.
    vm->sendPaymentRequestToRemoteWithIndexPath(vm->selectedIndexPath().get(), [&](const std::optional<ZQRError>& e, const auto&) {
      error = e;
      done = true;
    });
    EXPECT_TRUE(spinUntil([&] { return done; }));
    return error;
  }
  static QStringList titles(const ZQRPopPayViewModel& vm) {
    QStringList out;
    // The cast is there because dataSources() cannot be called on a const model; the list is only
    // read.
    for (const auto& section : const_cast<ZQRPopPayViewModel&>(vm).dataSources().get())
      for (const auto& item : section) out << item->title;
    return out;
  }
  static ZQRPayItemPtr option(ZQRPopPayViewModel& vm, const QString& title) {
    // Looks in the first section alone. The result is a shared pointer, so a test that changes its
    // price changes the model's own option.
    for (const auto& item : vm.dataSources().get().value(0))
      if (item->title == title) return item;
    return nullptr;
  }
  static int rowOf(ZQRPopPayViewModel& vm, const QString& title) {
    const auto rows = vm.dataSources().get().value(0);
    for (int i = 0; i < rows.size(); ++i)
      if (rows.at(i)->title == title) return i;
    // An unknown title gives -1, where option() gives a null pointer.
    return -1;
  }
  static bool cached(qint64 book) {
    return !ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(ZQRPopPayViewModel::priceListSimpleCacheKey(book)).isEmpty();
  }
  static qint64 boughtCount(qint64 book) { return ZQRChapterStore::purchasedChapterCountOfBookId(book); }

  Delegate delegate;
};

// Stores chapters 1..n+1 of book 800: the first is the current one (paid and unbought, or
// free), the other n paid and unbought.
void storeRun(qint64 n, bool currentUnbought) {
  ZQList<ZQRChapter> list;
  for (qint64 s = 1; s <= n + 1; ++s) {
    auto c = std::make_shared<ZQRChapter>();
    c->bookId = 800;
    c->chapterId = 800000 + s;
    c->section = c->serverSection = s;
    // Only the first chapter can be free; a payType of 1 with the default bought flag makes a
    // chapter unpaid.
    c->payType = (s == 1 && !currentUnbought) ? 0 : 1;
    c->price = 10;
    list.append(c);
  }
  ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB(list));
}

TEST_F(PopPay, OptionsByChaptersLeft) {
  struct Case {
    qint64 n;
    QStringList unbought;  // the current chapter is one of them
    QStringList bought;    // the current chapter is bought or free
  };
  // A fixed count is offered only when more chapters than that are left: 10 left gives just the
  // remainder, 15 adds "后10章". From 50 on the custom entry replaces the remainder. "后20章" first
  // appears at 49, and only when the current chapter is not for sale.
  const Case cases[] = {
      {1, {"购买本章"}, {"剩余1章"}},
      {5, {"购买本章", "剩余5章"}, {"剩余5章"}},
      {10, {"购买本章", "剩余10章"}, {"剩余10章"}},
      {15, {"购买本章", "后10章", "剩余15章"}, {"后10章", "剩余15章"}},
      {20, {"购买本章", "后10章", "剩余20章"}, {"后10章", "剩余20章"}},
      {49, {"购买本章", "后10章", "剩余49章"}, {"后10章", "后20章", "剩余49章"}},
      {50, {"购买本章", "后10章", "自定义"}, {"后10章", "后20章", "自定义"}},
      {120, {"购买本章", "后10章", "后50章", "自定义"}, {"后10章", "后20章", "后50章", "自定义"}},
  };
  // Every run writes to book 800, and the stored sizes never shrink from one run to the next, so
  // no rows of a longer run lie beyond the last chapter.
  for (const auto& c : cases) {
    for (const bool currentUnbought : {true, false}) {
      SCOPED_TRACE(QStringLiteral("n=%1 current unbought=%2").arg(c.n).arg(currentUnbought).toStdString());
      // n chapters left from the current one: with it when it is unbought, after it otherwise.
      storeRun(currentUnbought ? c.n - 1 : c.n, currentUnbought);
      auto vm = model(800);
      vm->setBookDetail(detail(800, 5, 0));
      vm->setCurChapter(chapter(800, 1));
      vm->calculatePrices();
      EXPECT_EQ(vm->remainChapterCount(), c.n);
      EXPECT_EQ(titles(*vm), currentUnbought ? c.unbought : c.bought);
      EXPECT_EQ(vm->buyCurChapter(), currentUnbought);
      // After a calculation the first option is the selected one, so the raw amount equals its
      // price.
      EXPECT_EQ(vm->rawAmount(), vm->dataSources().get().first().first()->price);
    }
  }
  // The custom count: 60 of 120, its lists cut to 60 and the sum of their prices.
  storeRun(120, false);
  auto vm = model(800);
  vm->setBookDetail(detail(800, 5, 0));
  vm->setCurChapter(chapter(800, 1));
  vm->calculatePrices();
  // Gives the custom entry its count, which also changes its title to "后60章" and selects it.
  vm->changeCustomItmTextWithCount(60);
  const auto custom = option(*vm, "后60章");
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->action, 3);
  EXPECT_EQ(custom->payCount, 60);
  EXPECT_EQ(custom->sections().size(), 60);
  // Chapter 1 is current but free, so the run to buy starts at 2 and ends at 61; 60 chapters at 10
  // fen make 600.
  EXPECT_EQ(custom->sections().first(), 2);
  EXPECT_EQ(custom->modelSections().size(), 60);
  EXPECT_EQ(custom->price, 600);
  EXPECT_EQ(vm->selectedIndexPath().get(), ui::IndexPath(0, rowOf(*vm, "后60章")));
  EXPECT_EQ(vm->rawAmount(), 600);
  // Nothing left to pay keeps the options.
  ASSERT_TRUE(ZQRChapterStore::updateAllChapterBuyState(1, 800));
  vm->calculatePrices();
  EXPECT_EQ(vm->remainChapterCount(), 0);
  EXPECT_FALSE(titles(*vm).isEmpty());
}

TEST_F(PopPay, MoneyIsCountedInIntegers) {
  auto vm = model(kByChapter);
  setRatio("10");
  ASSERT_FALSE(load(vm));  // a VIP plan "0.8" (id 12) and a type-0 plan without a value
  // The sheet's amount and the order's total are one number.
  struct AmountCase {
    double raw;
    qint64 feeType;
    qint64 amount;
  };
  // Fee type 3 gets the 0.8 plan and type 0 pays the raw price. 127 × 0.8 is 101.6 and becomes
  // 101, so the fraction is dropped, not rounded up.
  for (const AmountCase& c : {AmountCase{127, 3, 101}, AmountCase{1000, 3, 800}, AmountCase{1000, 0, 1000},
                              AmountCase{127, 0, 127}}) {
    SCOPED_TRACE(c.raw);
    becomeUser(2001, c.feeType, 0, 0);
    auto item = option(*vm, "后10章");
    ASSERT_TRUE(item);
    item->price = c.raw;
    vm->setSelectedIndexPath(ui::IndexPath(0, rowOf(*vm, "后10章")));
    EXPECT_EQ(vm->amount(), c.amount);
  }
  // The balance test cross-multiplies: at 10 coins a yuan 50 coins and 300 fen cover 800
  // fen and not 801; at 15, 40 coins and 300 fen cover 566 fen and not 567.
  struct BalanceCase {
    const char* ratio;
    double coins;
    qint64 raw;
    bool enough;
  };
  // With 300 fen of tickets, 40 coins at 15 a yuan must cover the rest: 40 × 100 = 4000 is at
  // least 266 × 15 = 3990 but less than 267 × 15 = 4005. In the last pair 0.1 coin is worth
  // exactly the 1 fen that is missing.
  for (const BalanceCase& c : {BalanceCase{"10", 50, 800, true}, BalanceCase{"10", 50, 801, false},
                               BalanceCase{"15", 40, 566, true}, BalanceCase{"15", 40, 567, false},
                               BalanceCase{"10", 0.1, 301, true}, BalanceCase{"10", 0, 301, false}}) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.ratio).arg(c.coins).arg(c.raw).toStdString());
    setRatio(QString::fromLatin1(c.ratio));
    becomeUser(2001, 0, c.coins, 300);
    option(*vm, "后10章")->price = double(c.raw);
    vm->setSelectedIndexPath(ui::IndexPath(0, rowOf(*vm, "后10章")));
    EXPECT_EQ(vm->isBalanceEnough(), c.enough);
  }
  // The discount line: a member's shows the coins at the ratio; others are invited.
  setRatio("10");
  becomeUser(2001, 3, 0, 0);
  // 1000 fen are 10 yuan, hence 100 coins at a ratio of 10 and 150 at 15. The second text follows
  // the new ratio without a new selection.
  option(*vm, "后10章")->price = 1000;
  vm->setSelectedIndexPath(ui::IndexPath(0, rowOf(*vm, "后10章")));
  EXPECT_EQ(vm->discountText(), "原价100墨鲸币，VIP会员8折购买");
  setRatio("15");
  EXPECT_EQ(vm->discountText(), "原价150墨鲸币，VIP会员8折购买");
  becomeUser(2001, 0, 0, 0);
  EXPECT_EQ(vm->discountText(), "成为VIP会员，8折购买阅读书籍");
  EXPECT_FALSE(vm->isOnSale());  // the type-0 plan has no value: nobody else gets a discount
  EXPECT_TRUE(vm->vipDiscountPlan());
}

TEST_F(PopPay, LoadStoresAndCachesForADay) {
  ScopedVirtualClock clock;
  // The virtual clock starts at the present time and then moves only when told, so the cache's age
  // can be set to the second.
  clock->setNow(QDateTime::currentDateTimeUtc());
  auto vm = model(kByChapter);
  // Both prices are 0 here, which would look like a free book. The load still succeeds, and the
  // stored detail ends up with the service's word price of 5.
  vm->setBookDetail(detail(kByChapter, 0, 0));
  // No chapters are stored yet, so a bare chapter carrying only its section number marks where the
  // reader is.
  vm->setCurChapter(std::make_shared<ZQRChapter>());
  vm->curChapter()->section = 6;
  ASSERT_FALSE(load(vm));
  EXPECT_EQ(received(kGatewayPath).size(), 1);
  EXPECT_EQ(received(kPricePath).size(), 1);
  EXPECT_EQ(delegate.updates, 1);
  // The chapters with their prices and the detail are stored; the options built from them.
  EXPECT_EQ(ZQRChapterStore::readChapterCountFromDBWithBookId(kByChapter), 300);
  EXPECT_EQ(chapter(kByChapter, 7)->price, 12);
  EXPECT_EQ(ZQRBookDetail::readBookDetailFromDBWithID(kByChapter)->wordPrice, 5);
  EXPECT_EQ(titles(*vm), (QStringList{"购买本章", "后10章", "后50章", "自定义"}));
  EXPECT_EQ(option(*vm, "后10章")->price, 127);  // 10 + 12 + 0 + 7 × 15
  EXPECT_EQ(option(*vm, "后10章")->sections(), (QList<qint64>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  // The key is written out in full, so a change in how the model builds it fails here. Such a
  // change would orphan entries already stored.
  const auto stored = QJsonDocument::fromJson(
      ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRPopPayViewModel+bookId:503").toUtf8());
  EXPECT_EQ(stored.object().value("list").toArray().size(), 2);

  // An entry exactly 86400 seconds old still counts as fresh; the extra second further down makes
  // it stale.
  clock->advance(86400 * 1000);
  ASSERT_FALSE(load(vm));
  EXPECT_EQ(received(kGatewayPath).size(), 1);  // the cache answered
  EXPECT_EQ(titles(*vm).size(), 4);
  clock->advance(1000);
  ASSERT_FALSE(load(vm));
  EXPECT_EQ(received(kGatewayPath).size(), 2);  // a day and a second later
  // The entry was renewed a moment ago, so only the force flag can explain another request.
  ASSERT_FALSE(load(vm, true));
  EXPECT_EQ(received(kGatewayPath).size(), 3);  // forced
}

TEST_F(PopPay, FreeBooksAndFailedLoads) {
  auto vm = model(kFree);
  // The held detail claims a word price of 5, yet the service's answer decides that the book is
  // free.
  vm->setBookDetail(detail(kFree, 5, 0));
  const auto error = load(vm);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->description, "该书籍已经免费了");
  EXPECT_EQ(error->domain, "com.zzharu.read.payment");
  EXPECT_EQ(error->code, -1);
  EXPECT_FALSE(cached(kFree));
  EXPECT_EQ(delegate.freed, 1);

  // Without a detail held or stored the price record alone says whether the book is free:
  // a paid book stays paid.
  auto unseen = model(kByChapter);
  EXPECT_FALSE(load(unseen));
  // The counter still stands at the 1 from the free book, so the paid book raised no notice.
  EXPECT_EQ(delegate.freed, 1);
  EXPECT_TRUE(cached(kByChapter));

  // A failed load keeps the options and says why.
  const QStringList before = titles(*unseen);
  failNext(kPricePath, "code=9");
  // The load is forced because the prices just cached would otherwise answer, and the failure rule
  // would never be reached.
  const auto failed = load(unseen, true);
  ASSERT_TRUE(failed);
  EXPECT_EQ(unseen->error(), failed);
  EXPECT_EQ(titles(*unseen), before);
}

TEST_F(PopPay, HostileReplyStoresNothing) {
  // The outer status reports success, so the parts themselves must be rejected: the first holds
  // negative prices for the book and a chapter, and the second is JSON that breaks off.
  const QString reply = QStringLiteral(R"({"status":0,"msg":"","list":[
      {"name":"/zzharu/read/bookPrice.action?bookIds=[503]&sections=&type=0",
       "result":"{\"status\":0,\"list\":[{\"bookId\":503,\"wordsPrice\":-5,\"resList\":[{\"resId\":1,\"resPrice\":-9}]}]}"},
      {"name":"/zzharu/read/bookResources.action?bookId=503","result":"[1,2"}]})");
  replaceNextBody(*service, kGatewayPath, reply);
  auto vm = model(kByChapter);
  vm->setBookDetail(detail(kByChapter, 5, 0));
  EXPECT_TRUE(load(vm));
  // Cache, chapter table and options are checked separately, since a partly accepted reply could
  // reach one of them and not the others.
  EXPECT_FALSE(cached(kByChapter));
  EXPECT_EQ(ZQRChapterStore::readChapterCountFromDBWithBookId(kByChapter), 0);
  EXPECT_TRUE(titles(*vm).isEmpty());
}

TEST_F(PopPay, PurchasesChangeExactlyWhatWasBought) {
  // A non-member: "后10章" at 127 fen with 50 fen of tickets pays 77 fen of coins.
  ZQUserManager::shareUserManager().setToken("tok-rpay-200-50");
  becomeUser(2001, 0, 20, 50);
  auto vm = model(kByChapter);
  auto d = detail(kByChapter, 5, 0);
  ZQRBookShelfStoreHelper::addShelfWithBookDetail(d);
  // The count starts from 0, so the 10 found after the purchase comes from that purchase alone.
  ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithDownloadCount(kByChapter, 0);
  vm->setBookDetail(d);
  vm->setCurChapter(std::make_shared<ZQRChapter>());
  vm->curChapter()->section = 6;
  ASSERT_FALSE(load(vm));
  vm->setSelectedIndexPath(ui::IndexPath(0, rowOf(*vm, "后10章")));
  // Taken after the load, which sends an update of its own, so that only the purchase's update is
  // counted.
  const int updates = delegate.updates;
  ASSERT_FALSE(buy(vm));
  // Type 25 orders chapters, with the sections sent as a range and the total before tickets are
  // taken off. The whole-book order further down uses type 24.
  EXPECT_TRUE(hasParams(lastParams(kOrderPath),
                        {{"type", 25}, {"opType", 3}, {"id", kByChapter}, {"items", "6-15"}, {"num", 10}, {"totalFee", 127}}));
  EXPECT_FALSE(lastParams(kOrderPath).contains("attach"));
  EXPECT_TRUE(hasParams(lastParams(kPayPath), {{"totalFee", 77}, {"orderNo", ""}}));
  // The order and its payment are separate requests, and this shared number ties them together.
  EXPECT_EQ(lastParams(kPayPath).value("outOrderNo"), lastParams(kOrderPath).value("outOrderNo"));
  EXPECT_EQ(boughtCount(kByChapter), 10);
  // Chapters 15 and 16 sit on either side of the range's end, so an error of one in either
  // direction shows.
  EXPECT_EQ(chapter(kByChapter, 15)->bought, 1);
  EXPECT_EQ(chapter(kByChapter, 16)->bought, 0);
  // 200 fen of coins less 77 leaves 123 fen, which is 12.3 coins at 10 a yuan.
  EXPECT_DOUBLE_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 12.3);  // the service's
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->ticketBalance, 0u);
  EXPECT_EQ(delegate.updates, updates + 1);
  EXPECT_EQ(ZQRBookShelfStoreHelper::downloadCountWithBookId(kByChapter), 10);

  // A member with the 0.8 plan: 101 fen, all of it from 200 fen of tickets.
  ZQUserManager::shareUserManager().setToken("tok-rpay-0-200");
  becomeUser(2002, 3, 0, 200);
  // Forcing the load makes the new user's options come from a fresh reply, whatever is in the
  // cache.
  ASSERT_FALSE(load(vm, true));
  vm->setSelectedIndexPath(ui::IndexPath(0, rowOf(*vm, "后10章")));
  ASSERT_FALSE(buy(vm));
  // The total is 127 × 0.8 cut to 101, and the attachment names the plan by its id.
  EXPECT_TRUE(hasParams(lastParams(kOrderPath), {{"totalFee", 101}, {"attach", R"({"discountIds":[12]})"}}));
  // Tickets cover the whole amount, yet the payment request is still sent, with 0 coins to pay.
  EXPECT_TRUE(hasParams(lastParams(kPayPath), {{"totalFee", 0}}));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->ticketBalance, 99u);

  // A custom count of 60.
  ZQUserManager::shareUserManager().setToken("tok-rpay-9000-0");
  becomeUser(2003, 0, 900, 0);
  ASSERT_FALSE(load(vm, true));
  // Setting the count also selects the custom entry, so no row has to be chosen before buying.
  vm->changeCustomItmTextWithCount(60);
  // Earlier purchases and the load affect this figure, so it is read just before buying and only
  // the increase of 60 is checked.
  const qint64 before = boughtCount(kByChapter);
  ASSERT_FALSE(buy(vm));
  EXPECT_TRUE(hasParams(lastParams(kOrderPath), {{"num", 60}}));
  EXPECT_EQ(boughtCount(kByChapter), before + 60);

  // The whole book: every chapter and the detail row bought.
  auto whole = model(kWhole);
  whole->setBookDetail(detail(kWhole, 0, 990));
  ZQUserManager::shareUserManager().setToken("tok-rpay-1000-0");
  becomeUser(2004, 0, 100, 0);
  ASSERT_FALSE(load(whole));
  EXPECT_EQ(titles(*whole), QStringList{"购买整本"});
  EXPECT_EQ(whole->style().get(), 1);
  EXPECT_EQ(whole->rawAmount(), 990);
  ASSERT_FALSE(buy(whole));
  // A whole-book order counts as one item and carries the book's id where a chapter order carries
  // its sections.
  EXPECT_TRUE(hasParams(lastParams(kOrderPath), {{"type", 24}, {"num", 1}, {"items", "504"}, {"totalFee", 990}}));
  EXPECT_EQ(boughtCount(kWhole), 20);
  EXPECT_EQ(ZQRBookDetail::readBookDetailFromDBWithID(kWhole)->buyState, 1);
  // 1000 fen less 990 leaves 10 fen, or one coin.
  EXPECT_DOUBLE_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 1.0);
}

TEST_F(PopPay, RefusedPurchasesChangeNothing) {
  struct Case {
    const char* label;
    QString rule;  // a /_test/fail rule, or none
    qint64 code;
    const char* domain;
  };
  // Two cases make the service refuse the order once, each with its own code. The last needs no
  // rule: the user's single coin is worth 10 fen against a price of 127, and the error comes from
  // the payment's domain instead.
  const Case cases[] = {
      {"bought already", "path=/zzharu/tradeclient/order.action&code=6&times=1", 39, "com.zzharu.read.request.error"},
      {"removed", "path=/zzharu/tradeclient/order.action&code=7&times=1", -4, "com.zzharu.read.request.error"},
      {"short of coins", QString(), 45, "com.zzharu.read.request.coinpay"},
  };
  ZQUserManager::shareUserManager().setToken("tok-rpay-10-0");
  becomeUser(2005, 0, 1, 0);
  auto vm = model(kByChapter);
  vm->setBookDetail(detail(kByChapter, 5, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each refusal empties the price cache, so every round loads again. The check that follows
    // proves there was an entry to remove.
    ASSERT_FALSE(load(vm, true));
    ASSERT_TRUE(cached(kByChapter));
    vm->setSelectedIndexPath(ui::IndexPath(0, rowOf(*vm, "后10章")));
    if (!c.rule.isEmpty()) control(*service, "/_test/fail?" + c.rule);
    const auto error = buy(vm);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, c.code);
    EXPECT_EQ(error->domain, c.domain);
    EXPECT_FALSE(cached(kByChapter));
    EXPECT_EQ(boughtCount(kByChapter), 0);
    // The user keeps the coin set at the start, so a refusal takes nothing from the local balance
    // either.
    EXPECT_DOUBLE_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 1);
  }
  // A total the service does not expect.
  ASSERT_FALSE(load(vm, true));
  vm->setSelectedIndexPath(ui::IndexPath(0, rowOf(*vm, "后10章")));
  // Lowers the model's own price by one fen, so the order states 126 while the service works out
  // 127.
  option(*vm, "后10章")->price = 126;
  const auto mismatch = buy(vm);
  ASSERT_TRUE(mismatch);
  EXPECT_EQ(mismatch->code, 37);
  EXPECT_EQ(mismatch->description, "购买失败，总价不匹配，请稍后重试");
  // An order part alone, accepted, is no purchase.
  ASSERT_FALSE(load(vm, true));
  vm->setSelectedIndexPath(ui::IndexPath(0, rowOf(*vm, "后10章")));
  // The rule acts once, on the payment request, so the order's answer comes back without one for
  // the payment.
  control(*service, "/_test/fail?path=/zzharu/tradeclient/coinPay.action&drop=1&times=1");
  EXPECT_TRUE(buy(vm));
  EXPECT_EQ(boughtCount(kByChapter), 0);
}

TEST_F(PopPay, GuestLogin) {
  becomeUser(kAnonymousUserId, 0, 0, 0);
  auto vm = model(kByChapter);
  vm->setBookDetail(detail(kByChapter, 5, 0));
  int logins = 0;
  int infos = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [&](const Notification&) { ++logins; });
  NotificationCenter::defaultCenter().addObserver(&owner, QString::fromLatin1(kUserInfoChangeNotice), nullptr,
                                                  [&](const Notification&) { ++infos; });
  // Later counts are compared with this figure, so requests made before the login do not matter.
  const int loads = received(kGatewayPath).size();
  vm->guestLogingCommand()->execute();
  // The flag goes up inside execute itself, before the event loop has run.
  EXPECT_TRUE(vm->calculating().get());
  // The command and the price load after it may end at different times, so both must be over
  // before anything is checked.
  ASSERT_TRUE(spinUntil([&] { return !vm->guestLogingCommand()->isExecuting() && !vm->calculating().get(); }));
  ASSERT_TRUE(vm->guestLogingCommand()->result().get());
  EXPECT_FALSE(vm->guestLogingCommand()->result().get()->error);
  EXPECT_EQ(logins, 1);
  EXPECT_GE(infos, 1);
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUserId(), 2001);  // the guest account of the fixture
  EXPECT_EQ(received(kGatewayPath).size(), loads + 1);  // then a price load

  // A registration that fails changes no user and still loads the prices.
  // (Without the cached prices each load goes to the service.)
  ZQSimpleDBCache::shareSimpleDBCache().deleteCacheWithKey(vm->cacheKey());
  control(*service, "/_test/fail?path=/zzharu/usercenter/appstoreBuyRegister.action&code=1&times=1");
  const qint64 guest = ZQUserManager::shareUserManager().activeUserId();
  vm->guestLogingCommand()->execute();
  ASSERT_TRUE(spinUntil([&] { return !vm->guestLogingCommand()->isExecuting() && !vm->calculating().get(); }));
  EXPECT_TRUE(vm->guestLogingCommand()->result().get()->error);
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUserId(), guest);
  // One more load than after the first login: the prices are fetched even though the registration
  // failed.
  EXPECT_EQ(received(kGatewayPath).size(), loads + 2);

  // Cancelling stops the request under way.
  const QString registerPath = QStringLiteral("/zzharu/usercenter/appstoreBuyRegister.action");
  // Holding the reply keeps the registration open, so that cancel meets a request still under way.
  control(*service, "/_test/fail?path=" + registerPath + "&hold=1&times=1");
  const int registrations = arrived(registerPath);
  vm->guestLogingCommand()->execute();
  // Waits until the service has seen the request; cancelling earlier might stop it before it was
  // ever sent.
  ASSERT_TRUE(spinUntil([&] { return arrived(registerPath) > registrations; }));
  vm->guestLogingCommand()->cancel();
  const int gateways = arrived(kGatewayPath);
  // With prices in the cache the next command could finish without a request, and there would be
  // nothing to hold or cancel.
  ZQSimpleDBCache::shareSimpleDBCache().deleteCacheWithKey(vm->cacheKey());
  control(*service, "/_test/fail?path=" + kGatewayPath + "&hold=1&times=1");
  vm->calculatePriceCommand()->execute();
  ASSERT_TRUE(spinUntil([&] { return arrived(kGatewayPath) > gateways; }));
  vm->calculatePriceCommand()->cancel();
  // No event loop runs between cancel and this check, so cancelling must lower the flag at once.
  EXPECT_FALSE(vm->calculating().get());
  // Clears the service's rules so that no held request outlasts the test, then the next line waits
  // for the traffic to end.
  control(*service, "/_test/reset");
  EXPECT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(logins, 1);  // the cancelled registration never ended
}

TEST_F(PopPay, ARefreshFromAnotherThreadChangesThingsOnTheMainThread) {
  auto vm = model(kByChapter);
  vm->setBookDetail(detail(kByChapter, 5, 0));
  // The observers add to this from whichever thread they run on, so it has to be atomic, as do the
  // two flags below.
  std::atomic<int> offMain{0};
  QObject owner;
  // The three observed values are what a screen would bind to, so each change must be announced on
  // the main thread, wherever the load was started.
  vm->calculating().observe(&owner, [&](const bool&, const bool&) { offMain += isMainThread() ? 0 : 1; });
  vm->style().observe(&owner, [&](const qint64&, const qint64&) { offMain += isMainThread() ? 0 : 1; });
  vm->dataSources().observe(&owner, [&](const auto&, const auto&) { offMain += isMainThread() ? 0 : 1; });
  std::atomic<bool> done{false};
  std::atomic<bool> callbackOnMain{false};
  SerialQueue queue(QStringLiteral("test.refresh"));
  queue.async([&] {
    // Called on the queue's thread, and forced so that the load goes through the network instead
    // of the cache.
    vm->remotePriceData(QVariant(), true, [&](const auto&, const auto&) {
      callbackOnMain = isMainThread();
      done = true;
    });
  });
  // Spinning keeps the main thread's event loop running, which work handed over from the queue
  // needs in order to finish.
  ASSERT_TRUE(spinUntil([&] { return done.load(); }));
  EXPECT_TRUE(callbackOnMain);
  EXPECT_EQ(offMain, 0);
  // The four options show that the refresh really finished, so the zero above is not the result of
  // nothing having changed.
  EXPECT_EQ(titles(*vm).size(), 4);
}

}  // namespace
}  // namespace zq::test::reader_pop_pay
