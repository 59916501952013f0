// The chapter purchase of the pay library on its own, with no sheet or view model: what
// it records and what it leaves to its caller (telling the listener, loading the price
// again), against the local service.
#include <QJsonArray>

#include "API/ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQSection.h"
#include "models/ZQUser.h"
#include "pay/ZQChapterPurchase.h"
#include "pay/StoredChapters.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq::test::chapter_purchase_test {
namespace {

const QString kPrice = QStringLiteral("/zzharu/tradeclient/entityPrice.action");
const QString kCoinPay = QStringLiteral("/zzharu/tradeclient/coinPay.action");
constexpr qint64 kByChapter = 5902;  // 12 chapters at 1000 fen, nothing free or bought

class ChapterPurchaseTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    auto& users = ZQUserManager::shareUserManager();
    users.forgetInMemorySession();
    users.setServices({});
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    auto user = std::make_shared<ZQUser>();
    user->userId = 3001;
    user->token = QStringLiteral("tok-3001");
    users.setActiveUser(user);
    users.setActiveUserChange(true);
    auto& center = NotificationCenter::defaultCenter();
    tokens.push_back(center.addObserver(QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), nullptr,
                                        [this](const Notification& n) {
                                          notices.push_back({n.object, n.userInfo.value_or(QVariantMap())});
                                        }));
    tokens.push_back(center.addObserver(QString::fromLatin1(kUserBalanceChangeNotice), nullptr,
                                        [this](const Notification&) { ++balanceNotices; }));
  }
  void TearDown() override {
    for (const auto& t : tokens) NotificationCenter::defaultCenter().removeObserver(t);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ZQUserManager::shareUserManager().setToken(QString());
    ActionTest::TearDown();
  }
  static void setBalance(double coin, quint64 tickets) {
    auto user = ZQUserManager::shareUserManager().activeUser();
    user->coin = coin;
    user->ticketBalance = tickets;
  }
  static std::shared_ptr<ZQSection> chapter(qint64 book, qint64 index) { return storedChapter(book, index); }
  // The price for a sheet opened on `index`, or the load's error.
  std::shared_ptr<ZQListenPriceModel> load(qint64 book, qint64 index, ZQErrorPtr* error = nullptr) {
    struct Loaded {
      bool done = false;
      std::shared_ptr<ZQListenPriceModel> price;
      ZQErrorPtr error;
    };
    const auto out = std::make_shared<Loaded>();
    ZQChapterPurchase::loadPriceForChapter(
        book, index,
        [out](const std::shared_ptr<ZQListenPriceModel>& price) {
          out->done = true;
          out->price = price;
        },
        [out](const ZQErrorPtr& e) {
          out->done = true;
          out->error = e;
        });
    EXPECT_TRUE(spinUntil([&] { return out->done; }));
    if (error) *error = out->error;
    return out->price;
  }
  struct Finished {
    int calls = 0;
    ZQErrorPtr error;
    bool reloadPrice = false;
  };
  Finished buy(const std::shared_ptr<ZQListenPriceModel>& price, qint64 index) {
    auto choice = std::make_shared<ZQListenBuyModel>();
    choice->coinCount = price ? price->price : 0;
    choice->sectionIndexs = {index};
    const auto out = std::make_shared<Finished>();
    ZQChapterPurchase::buy(price, choice, &sender, [out](const ZQErrorPtr& error, bool reloadPrice) {
      ++out->calls;
      out->error = error;
      out->reloadPrice = reloadPrice;
    });
    EXPECT_TRUE(spinUntil([&] { return out->calls > 0; }));
    drainMainQueue();
    return *out;
  }

  struct Notice {
    QObject* object;
    QVariantMap info;
  };
  QObject sender;
  std::vector<ObserverToken> tokens;
  std::vector<Notice> notices;
  int balanceNotices = 0;
};

TEST_F(ChapterPurchaseTest, APurchaseIsRecordedWithoutAScreen) {
  storeChapters(kByChapter, 12);
  setBalance(500, 0);
  const auto price = load(kByChapter, 1);
  ASSERT_TRUE(price);
  EXPECT_GT(ZQDBManager::shareDBManager().getBookPriceCacheTimeByBookId(kByChapter), 0);
  EXPECT_EQ(chapter(kByChapter, 1)->payType, 2);

  const Finished f = buy(price, 1);
  EXPECT_EQ(f.calls, 1);
  ASSERT_FALSE(f.error) << f.error->errorMessage().toStdString();
  EXPECT_EQ(chapter(kByChapter, 1)->hasBuy, 1);
  EXPECT_EQ(chapter(kByChapter, 2)->hasBuy, 0);
  EXPECT_EQ(price->buySectionsStr, "1");
  EXPECT_EQ(ZQDBManager::shareDBManager().getOneBookPriceFromDatabaseByBookId(kByChapter)->buySectionsStr, "1");
  // The new balance through the user manager, which tells its listeners.
  EXPECT_FLOAT_EQ(ZQChapterPurchase::balanceCoin(), 85.1f);
  EXPECT_EQ(ZQChapterPurchase::ticketBalance(), 480);
  EXPECT_GE(balanceNotices, 1);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].object, &sender);
  EXPECT_EQ(notices[0].info.value("purchaseErrCode").toUInt(), 0u);
  EXPECT_EQ(notices[0].info.value("sectionIndexs").toList(), QVariantList{1});
}

TEST_F(ChapterPurchaseTest, ARefusalDropsTheStoredPriceAndLeavesTheReloadToTheCaller) {
  struct Case {
    const char* name;
    qint64 chapter;
    quint64 tickets;  // sets the coin payment's due, which the service answers by
    qint64 code;
    bool reloadPrice, priceDropped, noticed;
  };
  const Case cases[] = {
      {"payment 4", 1, 30, 4, false, true, true},
      {"payment 5", 1, 40, 5, true, true, false},
      {"order 3", 2, 0, 3, true, true, false},
      {"order 7", 3, 0, 7, false, false, true},
      {"order other", 4, 0, 9, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeChapters(kByChapter, 12);
    setBalance(500, c.tickets);
    const auto price = load(kByChapter, c.chapter);
    ASSERT_TRUE(price);
    notices.clear();
    const qsizetype prices = received(kPrice).size();
    const Finished f = buy(price, c.chapter);
    EXPECT_EQ(f.calls, 1);
    ASSERT_TRUE(f.error);
    EXPECT_EQ(f.error->errorCode(), c.code);
    EXPECT_EQ(f.reloadPrice, c.reloadPrice);
    // The purchase itself never asks for the price again.
    EXPECT_EQ(received(kPrice).size(), prices);
    const bool rowThere = ZQDBManager::shareDBManager().getBookPriceCacheTimeByBookId(kByChapter) > 0;
    EXPECT_EQ(rowThere, !c.priceDropped);
    EXPECT_EQ(notices.size(), c.noticed ? 1u : 0u);
    EXPECT_TRUE(price->buySectionsStr.isNull());
  }
}

TEST_F(ChapterPurchaseTest, NoChoiceOrNoPriceFailsAtOnceAndSendsNothing) {
  const qsizetype payments = received(kCoinPay).size();
  int calls = 0;
  ZQChapterPurchase::buy(nullptr, std::make_shared<ZQListenBuyModel>(), &sender, [&](const ZQErrorPtr& error, bool) {
    ++calls;
    EXPECT_EQ(error->errorMessage(), "请选择购买的章节");
  });
  EXPECT_EQ(calls, 1);
  drainMainQueue();
  EXPECT_EQ(received(kCoinPay).size(), payments);
}

}  // namespace
}  // namespace zq::test::chapter_purchase_test
