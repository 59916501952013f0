#pragma once
// The tipping screens against the local service: the money screens' set-up (a logged-in
// user, Chinese locale, UTC+8) with the phone size of a device profile, coins of the
// user, strategies stored as the server would deliver them, the remote switch by app
// version, and the login and recharge pages recorded instead of opened.
#include "MoneyScreensSupport.h"
#include "account/CheckAccountLogin.h"
#include "app/ZQStrategyStore.h"
#include "pay/ui/ZQRewardViewController.h"
#include "pay/ui/ZQRewardViewModel.h"
#include "platform/foundation/UserDefaults.h"
#include "widgets/ui/dialogs/ZQTipsView.h"

namespace zq::test {

class RewardPages : public ZQCoinPurchasePresenter, public ZQLoginPresenter {
 public:
  void pushCoinPurchaseFrom(QObject*) override { ++recharges; }
  void presentLoginFrom(QObject*, std::function<void(bool)>) override { ++logins; }
  int recharges = 0;
  int logins = 0;
};

class RewardTest : public MoneyScreenTest {
 protected:
  void SetUp() override {
    MoneyScreenTest::SetUp();
    savedBundle = Bundle::info();
    BundleInfo info = savedBundle;
    info.shortVersion = QStringLiteral("2.5.0");  // no built-in switch mask
    Bundle::setInfo(info);
    pages = std::make_shared<RewardPages>();
    setCoinPurchasePresenter(pages);
    setLoginPresenter(pages);
    setCoins(100);
  }
  void TearDown() override {
    setCoinPurchasePresenter(nullptr);
    setLoginPresenter(nullptr);
    MoneyScreenTest::TearDown();
    Bundle::setInfo(savedBundle);
  }
  static void setCoins(double coins) {
    if (auto user = ZQUserManager::shareUserManager().activeUser()) user->coin = coins;
  }
  // The remote switch's built-in mask turns outside payment off for 2.4.1.
  static void runVersion(const QString& version) {
    BundleInfo info = Bundle::info();
    info.shortVersion = version;
    Bundle::setInfo(info);
  }
  // Stores strategies of the tipping type as if the server had delivered them.
  static void storeStrategies(const QList<std::pair<QString, QString>>& marksAndValues) {
    ZQStrategyList list;
    for (const auto& [mark, value] : marksAndValues) {
      auto s = std::make_shared<ZQStrategy>();
      s->strategyMark = mark;
      s->incDecValue = value;
      s->type = 7;
      list << s;
    }
    ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies(list, 7));
  }
  static void storePayType(const QVariant& value) {
    UserDefaults::standard().setObject(value, QString::fromLatin1(kRewardPayTypeDefaultsKey));
  }
  static std::optional<QVariant> storedPayType() {
    return UserDefaults::standard().objectForKey(QString::fromLatin1(kRewardPayTypeDefaultsKey));
  }
  // Pushes the tipping page of the entity and waits for the supporters' request.
  ZQRewardViewController* openReward(qint64 entityType, qint64 entityId) {
    auto* page = new ZQRewardViewController(entityType, entityId);
    push(page);
    return page;
  }
  // The text of the transient tip on screen, and its icon ("" when none shows).
  std::pair<QString, QString> shownTip() const {
    for (auto* tip : driver->findAll<ZQTipsView>()) {
      if (!tip->isHidden() && tip->window()) return {tip->title(), tip->iconName()};
    }
    return {};
  }

  std::shared_ptr<RewardPages> pages;
  BundleInfo savedBundle;
};

}  // namespace zq::test
