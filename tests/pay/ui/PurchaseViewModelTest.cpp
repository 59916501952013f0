// The chapter purchase view model against the local service: the price load and its
// stored rows, the cache's freshness, the amounts and balances at two coin ratios, the
// purchase's gateway call with every outcome, and hostile price and gateway replies.
#include <QJsonDocument>
#include <QUrl>

#include "PayTestSupport.h"
#include "models/ZQSection.h"
#include "pay/StoredChapters.h"
#include "pay/ui/ZQPurchaseViewModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq::test::purchase_view_model_test {
namespace {

const QString kPrice = QStringLiteral("/zzharu/tradeclient/entityPrice.action");
const QString kOrder = QStringLiteral("/zzharu/tradeclient/order.action");
const QString kCoinPay = QStringLiteral("/zzharu/tradeclient/coinPay.action");
const QString kSerial = QStringLiteral("/zzharu/gateway/serialOperation.action");

constexpr qint64 kByChapterVip = 5901;  // 64 chapters at 99 fen, 1-3 free, 5 bought, member factor 0.8
constexpr qint64 kByChapter = 5902;     // 12 chapters at 1000 fen, nothing free or bought
constexpr qint64 kWhole = 5903;         // 20 chapters sold whole at 300 fen, 1-2 free, member factor 0.7
constexpr qint64 kFree = 5904;

using Indexs = QList<qint64>;

QString content(const char* json) {
  return QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(json)));
}

struct Posted {
  QString name;
  QVariantMap info;
};

class PurchaseViewModelTest : public PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    for (const char* name : {kPurchaseDidFinishOnePuchaseAction, kPurchaseDidFinishRefreshSections}) {
      tokens.push_back(NotificationCenter::defaultCenter().addObserver(QString::fromLatin1(name), nullptr,
                                                                [this](const Notification& n) {
                                                                  posted.push_back({n.name, n.userInfo.value_or(QVariantMap())});
                                                                }));
    }
  }
  void TearDown() override {
    for (const auto& t : tokens) NotificationCenter::defaultCenter().removeObserver(t);
    PayTest::TearDown();
  }
  static void setUser(qint64 feeType, double coin, quint64 tickets) {
    auto user = ZQUserManager::shareUserManager().activeUser();
    user->feeType = feeType;
    user->coin = coin;
    user->ticketBalance = tickets;
  }
  static void setRatio(const QString& ratio) {
    ZQSessionServices services;
    services.coinRatioText = [ratio]() -> std::optional<QString> { return ratio; };
    ZQUserManager::shareUserManager().setServices(services);
  }
  static std::shared_ptr<ZQSection> chapter(qint64 book, qint64 index) { return storedChapter(book, index); }
  // A view model opened on `index`, loaded from the service.
  std::shared_ptr<ZQPurchaseViewModel> loaded(qint64 book, qint64 index, ZQErrorPtr* error = nullptr) {
    auto vm = ZQPurchaseViewModel::initWithIndex(index);
    // Held by the callbacks, so an answer after the wait gave up finds them alive.
    struct Loaded {
      bool done = false;
      ZQErrorPtr error;
    };
    const auto out = std::make_shared<Loaded>();
    vm->getPriceFromServerByBookId(
        book, [out](ZQPurchaseViewModel*) { out->done = true; },
        [out](const ZQErrorPtr& e, ZQPurchaseViewModel*) {
          out->done = true;
          out->error = e;
        });
    EXPECT_TRUE(spinUntil([&] { return out->done; }));
    if (error) *error = out->error;
    return vm;
  }
  struct Bought {
    bool done = false;
    bool succeeded = false;
    Indexs sections;
    ZQErrorPtr error;
  };
  Bought buy(const std::shared_ptr<ZQPurchaseViewModel>& vm, std::shared_ptr<ZQListenBuyModel> choice = nullptr) {
    const auto out = std::make_shared<Bought>();
    if (!choice) choice = vm->selectedBuyModel();
    vm->buyBookSectionsByBuyModel(
        choice,
        [out](const Indexs& sections, ZQPurchaseViewModel*) {
          out->done = out->succeeded = true;
          out->sections = sections;
        },
        [out](const ZQErrorPtr& e, ZQPurchaseViewModel*) {
          out->done = true;
          out->error = e;
        });
    EXPECT_TRUE(spinUntil([&] { return out->done; }));
    drainMainQueue();
    return *out;
  }
  QList<QVariantMap> purchaseNotices() const {
    QList<QVariantMap> out;
    for (const auto& p : posted)
      if (p.name == QLatin1String(kPurchaseDidFinishOnePuchaseAction)) out << p.info;
    return out;
  }
  int refreshNotices() const {
    return int(std::count_if(posted.begin(), posted.end(),
                             [](const Posted& p) { return p.name == QLatin1String(kPurchaseDidFinishRefreshSections); }));
  }
  // The parameters of the carried lines of the last gateway call, by path.
  static QVariantMap lineParams(const QJsonArray& lines) {
    return lines.isEmpty() ? QVariantMap() : lines.last().toObject().value("query").toObject().toVariantMap();
  }

  std::vector<ObserverToken> tokens;
  std::vector<Posted> posted;
};

TEST_F(PurchaseViewModelTest, PriceLoadMarksStoredChaptersStoresTheRowAndPostsTheRefresh) {
  storeChapters(kByChapterVip, 8);
  storeChapters(kWhole, 4);
  storeChapters(kFree, 3);
  for (qint64 c : {1, 2, 3, 4, 6, 7, 8}) ZQDBManager::shareDBManager().updateBookSectionBuyStatus(1, kByChapterVip, {c});

  const auto vm = loaded(kByChapterVip, 4);
  ASSERT_TRUE(vm->bookPrice());
  EXPECT_EQ(refreshNotices(), 1);
  EXPECT_EQ(received(kPrice).size(), 1);
  EXPECT_EQ(lastParams(kPrice).value("entityId").toLongLong(), kByChapterVip);
  // Bought 5; the unbought (4, 6..64) cleared; frees 1-3 have pay type 0, the rest 2.
  struct Row {
    qint64 index, hasBuy, payType;
  };
  for (const Row& r : {Row{1, 1, 0}, Row{3, 1, 0}, Row{4, 0, 2}, Row{5, 1, 2}, Row{6, 0, 2}, Row{8, 0, 2}}) {
    const auto s = chapter(kByChapterVip, r.index);
    ASSERT_TRUE(s) << r.index;
    EXPECT_EQ(s->hasBuy, r.hasBuy) << r.index;
    EXPECT_EQ(s->payType, r.payType) << r.index;
  }
  // The view model reloaded from the stored row: choices from 4 and the remaining count.
  EXPECT_EQ(vm->remainChapterCount(), 60);
  ASSERT_EQ(vm->buyModels().size(), 4);
  EXPECT_EQ(vm->buyModels().last()->title, "自定义");
  EXPECT_EQ(vm->rawAmount(), 99);
  EXPECT_GT(ZQDBManager::shareDBManager().getBookPriceCacheTimeByBookId(kByChapterVip), 0);

  // Sold whole: pay type 1 for all but the frees; free book: every chapter 0.
  loaded(kWhole, 3);
  EXPECT_EQ(chapter(kWhole, 1)->payType, 0);
  EXPECT_EQ(chapter(kWhole, 3)->payType, 1);
  loaded(kFree, 1);
  EXPECT_EQ(chapter(kFree, 2)->payType, 0);
  EXPECT_EQ(refreshNotices(), 3);
}

TEST_F(PurchaseViewModelTest, StoredPriceIsFreshForLessThanADayOnTheClock) {
  VirtualClock& clock = driver->clock();
  auto vm = ZQPurchaseViewModel::initWithIndex(4);
  EXPECT_FALSE(vm->getCachedPriceByBookId(kByChapterVip));  // no row
  loaded(kByChapterVip, 4);
  struct Case {
    qint64 afterMs;
    bool fresh;
  };
  // Stamped at t; fresh while 0 < now − t < 86400 s.
  EXPECT_FALSE(ZQPurchaseViewModel::checkBookPriceCacheIsValidWithBook(kByChapterVip));  // now == t
  for (const Case& c : {Case{1000, true}, Case{86398000, true}, Case{1000, false}}) {
    clock.advance(c.afterMs);
    vm = ZQPurchaseViewModel::initWithIndex(4);
    const auto cached = vm->getCachedPriceByBookId(kByChapterVip);
    EXPECT_EQ(bool(cached), c.fresh) << clock.now().toString().toStdString();
    EXPECT_EQ(vm->buyModels().isEmpty(), !c.fresh);
  }
  // A stamp in the future is stale.
  clock.setNow(clock.now().addSecs(-3600 * 48));
  EXPECT_FALSE(ZQPurchaseViewModel::checkBookPriceCacheIsValidWithBook(kByChapterVip));
}

TEST_F(PurchaseViewModelTest, AmountsAndBalancesAtTwoCoinRatios) {
  const auto vm = loaded(kByChapterVip, 4);  // 购买本章: 99 fen, member factor 0.8
  struct Case {
    const char* ratio;
    qint64 feeType;
    double coin;
    quint64 tickets;
    bool enough;
    qint64 orderTotal, due;
  };
  const Case cases[] = {
      // Member: 79.2 fen = 7.92 coins at 10, 11.88 at 15.
      {"10", 3, 7.92, 0, true, 79, 7},
      {"10", 3, 7.9, 0, false, 79, 7},
      {"10", 3, 0, 79, false, 79, 0},
      {"10", 3, 0, 80, true, 79, 0},
      {"10", 3, 7.42, 5, true, 79, 7},   // 5 fen are 0.5 coins: 0.5 + 7.42 = 7.92 exactly
      {"10", 3, 7.41, 5, false, 79, 7},
      {"15", 3, 11.88, 0, true, 79, 11},
      {"15", 3, 11.8, 0, false, 79, 11},
      // Non-member: pays the full 99 fen, whatever the member note says.
      {"10", 0, 9.9, 0, true, 99, 9},
      {"10", 0, 7.92, 0, false, 99, 9},
      {"15", 0, 14.85, 0, true, 99, 14},
      {"15", 0, 10, 33, true, 99, 9},  // 33 fen of tickets: 4.95 coins
  };
  for (const Case& c : cases) {
    setRatio(c.ratio);
    setUser(c.feeType, c.coin, c.tickets);
    const std::string label = std::string("ratio ") + c.ratio + " fee " + std::to_string(c.feeType) + " coin " +
                              std::to_string(c.coin) + " tickets " + std::to_string(c.tickets);
    EXPECT_DOUBLE_EQ(vm->amount(), 79.2) << label;
    EXPECT_EQ(vm->isBalanceEnough(), c.enough) << label;
    const auto selected = vm->selectedBuyModel();
    ASSERT_TRUE(selected) << label;
    EXPECT_EQ(vm->orderTotalForBuyModel(*selected), c.orderTotal) << label;
    EXPECT_EQ(vm->coinPaymentDueForBuyModel(*selected), c.due) << label;
  }
  // Tickets 5 fen and a price of 127.5 fen at ratio 10: 12.25 coins due, 12 sent.
  setRatio("10");
  setUser(3, 0, 5);
  ZQListenBuyModel c;
  c.coinCount = 150;
  const auto whole = loaded(kWhole, 3);
  auto p = whole->bookPrice();
  p->discounts->first()->discountValue = "0.85";
  EXPECT_EQ(whole->coinPaymentDueForBuyModel(c), 12);
  EXPECT_EQ(whole->orderTotalForBuyModel(c), 127);
}

TEST_F(PurchaseViewModelTest, DiscountTextSelectionAndCustomCount) {
  auto vm = loaded(kByChapterVip, 4);
  setUser(3, 0, 0);
  EXPECT_EQ(vm->discountText(), "原价9.9墨鲸币,vip会员8折购买");
  setUser(0, 0, 0);
  EXPECT_EQ(vm->discountText(), "开通会员享8折购买");
  EXPECT_TRUE(vm->haveDiscountPlan());
  EXPECT_TRUE(loaded(kByChapter, 1)->discountText().isNull());

  // 60 remain from 4: the custom choice takes 12 → the next 12 unbought (4, 6..16).
  vm->changeCustomItmTextWithCount(12);
  const auto custom = vm->buyModels().last();
  EXPECT_EQ(custom->title, "后12章");
  EXPECT_EQ(custom->action, 3);
  EXPECT_EQ(custom->coinCount, 99 * 12);
  EXPECT_EQ(custom->sectionIndexs, (Indexs{4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(vm->selectedIndexPath(), ui::IndexPath(0, 3));
  EXPECT_EQ(vm->rawAmount(), 99 * 12);

  // A row with no choice: nothing to pay, the discount's name.
  vm->setSelectedIndexPath(ui::IndexPath(0, 9));
  EXPECT_EQ(vm->rawAmount(), 99 * 12);  // keeps its value
  EXPECT_EQ(vm->amount(), 0);
  setUser(3, 0, 0);
  EXPECT_EQ(vm->discountText(), "开通会员享8折购买");
  // Factor "0.85" reads as 8.5.
  vm->setSelectedIndexPath(ui::IndexPath(0, 0));
  vm->bookPrice()->discounts->first()->discountValue = "0.85";
  EXPECT_EQ(vm->discountText(), "原价9.9墨鲸币,vip会员8.5折购买");
}

TEST_F(PurchaseViewModelTest, PurchaseSendsOneSerialCallAndRecordsIt) {
  storeChapters(kByChapter, 12);
  setUser(0, 500, 0);
  auto vm = loaded(kByChapter, 1);
  posted.clear();
  const Bought first = buy(vm);
  ASSERT_TRUE(first.succeeded) << (first.error ? first.error->errorMessage().toStdString() : "");
  EXPECT_EQ(first.sections, Indexs{1});
  // One serial fail-fast call, order first, the payment with the order's client number.
  const QJsonArray gateway = received(kSerial);
  ASSERT_EQ(gateway.size(), 1);
  const QVariantMap order = lineParams(received(kOrder));
  const QVariantMap pay = lineParams(received(kCoinPay));
  EXPECT_TRUE(hasParams(order, {{"type", 27}, {"id", kByChapter}, {"items", "1"}, {"totalFee", 1000}, {"opType", 3}, {"num", 0}}));
  EXPECT_TRUE(hasParams(pay, {{"outOrderNo", order.value("outOrderNo")}, {"orderNo", ""}, {"totalFee", 100}}));
  EXPECT_TRUE(order.value("outOrderNo").toString().startsWith("i:3001-"));
  EXPECT_EQ(received(kOrder).last().toObject().value("gateway").toString(), kSerial);
  EXPECT_EQ(lastParams(kSerial).value("type").toString(), "serial_fail_fast");
  // Stored chapter and row marked; balances from the payment reply, in memory.
  EXPECT_EQ(chapter(kByChapter, 1)->hasBuy, 1);
  EXPECT_EQ(chapter(kByChapter, 2)->hasBuy, 0);
  EXPECT_EQ(ZQDBManager::shareDBManager().getOneBookPriceFromDatabaseByBookId(kByChapter)->buySectionsStr, "1");
  EXPECT_FLOAT_EQ(ZQPurchaseViewModel::balanceCoin(), 85.1f);
  EXPECT_EQ(ZQPurchaseViewModel::ticketBalance(), 480);
  // The notice: first purchase in the book.
  ASSERT_EQ(purchaseNotices().size(), 1);
  const QVariantMap n = purchaseNotices().first();
  EXPECT_EQ(n.value("purchaseErrCode").toUInt(), 0u);
  EXPECT_EQ(n.value("bookId").toLongLong(), kByChapter);
  EXPECT_EQ(n.value("purchaseType").toUInt(), 1u);
  EXPECT_EQ(n.value("sectionIndexs").toList(), QVariantList{1});
  EXPECT_EQ(n.value("isBuyNewBook").toInt(), 1);
  EXPECT_FALSE(n.contains("zqErrorObj"));
  // The choices stay as they were.
  EXPECT_EQ(vm->buyModels().first()->sectionIndexs, Indexs{1});

  // A later purchase in the same book is not a new book.
  auto later = std::make_shared<ZQListenBuyModel>();
  later->coinCount = 1000;
  later->sectionIndexs = {6};
  ASSERT_TRUE(buy(vm, later).succeeded);
  EXPECT_EQ(purchaseNotices().last().value("isBuyNewBook").toInt(), 0);
  EXPECT_EQ(vm->bookPrice()->buySectionsStr, "1,6");
}

TEST_F(PurchaseViewModelTest, OrderAndPaymentForAMemberAndANonMember) {
  struct Case {
    qint64 feeType;
    qint64 total, due;
  };
  for (const Case& c : {Case{3, 79, 7}, Case{0, 99, 9}}) {
    setUser(c.feeType, 100, 0);
    auto vm = loaded(kByChapterVip, 4);
    const Bought b = buy(vm);
    EXPECT_TRUE(b.succeeded) << c.feeType << (b.error ? b.error->errorMessage().toStdString() : "");
    EXPECT_TRUE(hasParams(lineParams(received(kOrder)), {{"items", "4"}, {"totalFee", c.total}})) << c.feeType;
    EXPECT_TRUE(hasParams(lineParams(received(kCoinPay)), {{"totalFee", c.due}})) << c.feeType;
  }
}

TEST_F(PurchaseViewModelTest, WholeBookPurchase) {
  storeChapters(kWhole, 4);
  setUser(3, 100, 0);
  auto vm = loaded(kWhole, 3);
  ASSERT_EQ(vm->buyModels().size(), 1);
  posted.clear();
  const Bought b = buy(vm);
  ASSERT_TRUE(b.succeeded) << (b.error ? b.error->errorMessage().toStdString() : "");
  const QVariantMap order = lineParams(received(kOrder));
  EXPECT_TRUE(hasParams(order, {{"type", 26}, {"id", kWhole}, {"totalFee", 210}}));
  EXPECT_FALSE(order.contains("items"));
  EXPECT_TRUE(hasParams(lineParams(received(kCoinPay)), {{"totalFee", 21}}));
  for (qint64 i = 1; i <= 4; ++i) EXPECT_EQ(chapter(kWhole, i)->hasBuy, 1) << i;
  EXPECT_EQ(vm->bookPrice()->buySectionsStr, "all");
  EXPECT_FALSE(vm->bookPrice()->unbuySectionIndexs);
  ASSERT_EQ(purchaseNotices().size(), 1);
  EXPECT_EQ(purchaseNotices().first().value("purchaseType").toUInt(), 0u);
  EXPECT_EQ(purchaseNotices().first().value("isBuyNewBook").toInt(), 1);
  EXPECT_EQ(purchaseNotices().first().value("sectionIndexs").toList().size(), 18);
}

TEST_F(PurchaseViewModelTest, EveryRowOfTheOutcomeTable) {
  struct Case {
    const char* name;
    qint64 chapter;
    quint64 tickets;  // fen; sets the coin payment's due (100 − tickets / 10 coins)
    qint64 code;
    QString message;
    bool priceDeleted, reloaded, noticed, paymentRan;
  };
  const Case cases[] = {
      {"payment 4", 1, 30, 4, "商品已下线", true, false, true, true},
      {"payment 5", 1, 40, 5, "墨鲸币余额不足", true, true, false, true},
      {"payment other", 1, 50, 30, "系统异常", true, true, false, true},
      {"order 3", 2, 0, 3, "商品价格已调整", true, true, false, false},
      {"order 4 (wrong total)", 5, 0, 4, "价格已变动，请重新购买", true, true, false, false},
      {"order 7", 3, 0, 7, "该书已下架", false, false, true, false},
      {"order other", 4, 0, 9, "订单创建失败", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeChapters(kByChapter, 12);
    setUser(0, 500, c.tickets);
    auto vm = loaded(kByChapter, c.chapter);
    posted.clear();
    const qsizetype prices = received(kPrice).size();
    const qsizetype payments = received(kCoinPay).size();
    const Bought b = buy(vm);
    ASSERT_FALSE(b.succeeded);
    ASSERT_TRUE(b.error);
    EXPECT_EQ(b.error->errorCode(), c.code);
    EXPECT_EQ(b.error->errorMessage(), c.message);
    EXPECT_EQ(received(kCoinPay).size() - payments, c.paymentRan ? 1 : 0);
    EXPECT_EQ(received(kPrice).size() - prices, c.reloaded ? 1 : 0);
    // A reload stores the row again; otherwise a deleted row stays deleted.
    const bool rowThere = ZQDBManager::shareDBManager().getBookPriceCacheTimeByBookId(kByChapter) > 0;
    EXPECT_EQ(rowThere, !c.priceDeleted || c.reloaded);
    EXPECT_EQ(purchaseNotices().size(), c.noticed ? 1 : 0);
    if (c.noticed) {
      const QVariantMap n = purchaseNotices().first();
      EXPECT_EQ(n.value("purchaseErrCode").toUInt(), 20u);
      EXPECT_EQ(n.value("isBuyNewBook").toInt(), 0);
      EXPECT_EQ(n.value("purchaseType").toUInt(), 1u);
      EXPECT_EQ(n.value("zqErrorObj").value<ZQErrorPtr>()->errorCode(), c.code);
      // The stored chapters go, so the list loads them again.
      EXPECT_FALSE(chapter(kByChapter, 1));
    } else {
      EXPECT_TRUE(chapter(kByChapter, 1));
    }
    EXPECT_EQ(chapter(kByChapter, 1) ? chapter(kByChapter, 1)->hasBuy : 0, 0);
  }
}

TEST_F(PurchaseViewModelTest, APriceOfAnotherBookOrChapterFailsTheLoadAndLeavesTheChaptersPaid) {
  storeChapters(kByChapter, 8);
  struct Case {
    const char* name;
    qint64 chapter;
    const char* reply;
  };
  const Case cases[] = {
      {"another book, free", 1, R"({"status":0,"entityType":1,"entityId":240,"sections":30,"payType":0,"price":0})"},
      {"no book named", 1, R"({"status":0,"entityType":1,"sections":12,"payType":0,"price":0})"},
      {"this book, but its chapters end before the one asked", 8,
       R"({"status":0,"entityType":1,"entityId":5902,"sections":3,"payType":0,"price":0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failNext(kPrice, content(c.reply));
    ZQErrorPtr error;
    const auto vm = loaded(kByChapter, c.chapter, &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorMessage(), "价格信息有误，请稍后再试");
    EXPECT_TRUE(vm->buyModels().isEmpty());
    EXPECT_EQ(ZQDBManager::shareDBManager().getBookPriceCacheTimeByBookId(kByChapter), 0) << "nothing stored";
    for (qint64 i : {1, 8}) EXPECT_EQ(chapter(kByChapter, i)->payType, 9) << "chapter " << i << " stays as it was";
  }
  EXPECT_EQ(refreshNotices(), 0);
  // The book's own price still loads.
  const auto vm = loaded(kByChapter, 8);
  ASSERT_TRUE(vm->bookPrice());
  EXPECT_EQ(vm->bookPrice()->entityId, kByChapter);
  EXPECT_EQ(chapter(kByChapter, 8)->payType, 2);
}

TEST_F(PurchaseViewModelTest, FailedCallsAndHostileReplies) {
  setUser(0, 500, 0);
  // The gateway itself refusing the call: its error, nothing stored changes.
  auto vm = loaded(kByChapter, 1);
  failNext(kSerial, QStringLiteral("code=500"));
  Bought b = buy(vm);
  ASSERT_FALSE(b.succeeded);
  EXPECT_TRUE(b.error);
  EXPECT_TRUE(ZQDBManager::shareDBManager().getBookPriceCacheTimeByBookId(kByChapter) > 0);
  EXPECT_TRUE(purchaseNotices().isEmpty());

  // A gateway reply without results, or with results that are not JSON: an error, and
  // nothing marked bought (a stored row, where one is left, holds no purchase).
  for (const char* reply : {R"({"status":0,"msg":"成功"})", R"({"status":0,"list":[]})",
                            R"({"status":0,"list":[{"name":"x","result":"<html>"},{"name":"y","result":"{"}]})",
                            R"({"status":0,"list":"oops"})"}) {
    SCOPED_TRACE(reply);
    vm = loaded(kByChapter, 1);
    ASSERT_TRUE(vm->bookPrice());
    failNext(kSerial, content(reply));
    b = buy(vm);
    EXPECT_FALSE(b.succeeded);
    ASSERT_TRUE(b.error);
    EXPECT_FALSE(b.error->errorMessage().isEmpty());
    const auto stored = ZQDBManager::shareDBManager().getOneBookPriceFromDatabaseByBookId(kByChapter);
    EXPECT_TRUE(!stored || stored->buySectionsStr.isNull());
    EXPECT_TRUE(vm->bookPrice()->buySectionsStr.isNull());
    EXPECT_TRUE(purchaseNotices().isEmpty());
  }

  // Price replies: a chapter count out of range fails the load and stores nothing.
  for (qint64 book : {5905, 5906}) {
    ZQErrorPtr error;
    const auto bad = loaded(book, 1, &error);
    ASSERT_TRUE(error) << book;
    EXPECT_FALSE(error->errorMessage().isEmpty());
    EXPECT_FALSE(bad->bookPrice());
    EXPECT_EQ(ZQDBManager::shareDBManager().getBookPriceCacheTimeByBookId(book), 0) << book;
  }
  // Malformed ranges and discounts: skipped pieces and no factor.
  const auto odd = loaded(5907, 4);
  ASSERT_TRUE(odd->bookPrice());
  EXPECT_FALSE(odd->bookPrice()->freeSectionIndexs);  // "1-2-3,3abc,9-7,0,12": nothing usable
  EXPECT_EQ(odd->bookPrice()->buySectionIndexs, Indexs{4});
  EXPECT_FALSE(odd->bookPrice()->discounts);
  EXPECT_TRUE(odd->buyModels().isEmpty());
  setUser(3, 0, 0);
  const auto abc = loaded(5909, 2);
  ASSERT_FALSE(abc->buyModels().isEmpty());
  EXPECT_EQ(abc->amount(), 50);  // "abc" is no factor
  ASSERT_TRUE(abc->selectedBuyModel());
  EXPECT_EQ(abc->orderTotalForBuyModel(*abc->selectedBuyModel()), 50);
  EXPECT_EQ(abc->discountText(), "会员价");

  // Off the shelf before any price is known: the notice with the given book id.
  posted.clear();
  ZQErrorPtr error;
  loaded(5908, 1, &error);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode(), 20);
  ASSERT_EQ(purchaseNotices().size(), 1);
  EXPECT_EQ(purchaseNotices().first().value("bookId").toLongLong(), 5908);
  EXPECT_EQ(purchaseNotices().first().value("isBuyNewBook").toInt(), 0);
  EXPECT_EQ(purchaseNotices().first().value("purchaseErrCode").toUInt(), 20u);
}

}  // namespace
}  // namespace zq::test::purchase_view_model_test
