// The membership page against the local service, the store stand-in and the test driver:
// its view model (packages from strategies, banners through the one-day cache, the
// membership refresh), the three kinds of user, buying and renewing, the web addresses
// and the PNGs of the page on two screens.
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "PayTestSupport.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUDIDTools.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "app/ZQStrategyStore.h"
#include "app/ui/ZQWebViewController.h"
#include "base/ZQBase64.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQEntity.h"
#include "models/ZQStrategy.h"
#include "pay/ui/ZQQuickVipPayVC.h"
#include "pay/ui/ZQVipAgreementView.h"
#include "pay/ui/ZQVipMemberCell.h"
#include "pay/ui/ZQVipMemberPresenter.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "pay/ui/ZQVipMemberVM.h"
#include "pay/ui/ZQWebLinkViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq::test::vip_member_test {
namespace {

const QString kUserInfo = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");
const QString kBanners = QStringLiteral("/zzharu/bookclient/ClientGetTopicByType.action");
const QString kOrder = QStringLiteral("/zzharu/tradeclient/order.action");
constexpr qint64 kMember = 6301;     // the service: a member with 5 days left
constexpr qint64 kNonMember = 6302;  // the service: no membership
constexpr qint64 kAnonymous = -10000;

std::shared_ptr<ZQStrategy> strategy(const QString& mark, qint64 quantity, const QString& value) {
  auto s = std::make_shared<ZQStrategy>();
  s->strategyMark = mark;
  s->type = 4;
  s->quantity = quantity;
  s->incDecValue = value;
  return s;
}

// The packages (stored shortest first, as the server sends them) and the other marks.
void storeStrategies(const QList<std::pair<qint64, QString>>& packages, const QString& standard = "18",
                     const QString& ratio = "10", const QString& days = "31") {
  ZQStrategyList list;
  for (const auto& [quantity, price] : packages) list << strategy("ios_freeAdvert", quantity, price);
  if (!standard.isNull()) list << strategy("ios_freeAdvert_standard", 30, standard);
  if (!ratio.isNull()) list << strategy("MoneyExchangeCoin", 0, ratio);
  if (!days.isNull()) list << strategy("DayMemberMonth", 30, days);
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies(list, 4));
}

class VipMemberTest : public PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    Config::set("host.mobileWeb", "http://m.example.test");
    ZQPurchase::sharePurchase().initializePurchase();
    storeStrategies({{30, "18"}, {90, "45"}, {360, "180"}});
  }

  // The membership page's banner requests (type 17); the store tab behind the page asks
  // for its own banners on the same path.
  QJsonArray vipBannerRequests() const {
    QJsonArray out;
    for (const QJsonValue& r : received(kBanners))
      if (r.toObject().value("query").toObject().value("type").toVariant().toString() == "17") out.append(r);
    return out;
  }

  static std::shared_ptr<ZQUser> active() { return ZQUserManager::shareUserManager().activeUser(); }

  ui::NavigationController* nav() const {
    return qobject_cast<ui::NavigationController*>(mainVC->tabBarVC()->viewControllers().value(0));
  }
  // Pushes a new page and waits for its banners (from the service or the cache) and, but
  // for the anonymous user, for its membership refresh to be asked. `banners` NO: the
  // banner request is expected to fail.
  ZQVipMemberVC* openPage(bool banners = true) {
    const qsizetype bannerRequests = vipBannerRequests().size();
    const qsizetype users = received(kUserInfo).size();
    auto* page = new ZQVipMemberVC;
    nav()->pushViewController(page, false);
    driver->settle();
    const bool anonymous = ZQUserManager::shareUserManager().activeUserId() == kAnonymous;
    EXPECT_TRUE(spinUntil([&] {
      driver->settle();
      const bool bannersDone = banners ? page->existingBannerCycleV() != nullptr
                                       : vipBannerRequests().size() > bannerRequests;
      return bannersDone && (anonymous || received(kUserInfo).size() > users);
    }));
    drainMainQueue();
    driver->settle();
    return page;
  }
  ZQVipMemberCell* card(ZQVipMemberVC* page) {
    return dynamic_cast<ZQVipMemberCell*>(driver->cellAt(page->contentTV(), {0, 0}));
  }
  ZQVipMemberCell* packageRow(ZQVipMemberVC* page, int row) {
    return dynamic_cast<ZQVipMemberCell*>(driver->cellAt(page->contentTV(), {1, row}));
  }
  // The agreement line of the packages' footer (the table scrolled to the top first).
  ZQVipAgreementView* agreement(ZQVipMemberVC* page) {
    page->contentTV()->setContentOffset(QPointF(0, 0));
    driver->settle();
    ui::View* footer = page->contentTV()->footerViewForSection(1);
    if (!footer) return nullptr;
    for (ui::View* v : footer->subviews())
      if (auto* a = qobject_cast<ZQVipAgreementView*>(v)) return a;
    return nullptr;
  }
  ZQWebViewController* topWeb() const { return qobject_cast<ZQWebViewController*>(nav()->topViewController()); }
  bool loginPresented() const {
    for (ui::ViewController* vc = mainVC; vc; vc = vc->presentedViewController())
      if (auto* n = qobject_cast<ui::NavigationController*>(vc->presentedViewController()))
        if (qobject_cast<ZQLoginViewController*>(n->topViewController())) return true;
    return false;
  }
  void dismissPresented() {
    if (ui::ViewController* p = mainVC->presentedViewController()) p->dismissViewController(false);
    driver->settle();
  }
  // A user the page refreshes from the service.
  void useServiceUser(qint64 id) {
    becomeUser(id);
    if (id == kMember) {
      active()->feeType = 3;
      active()->timeRemaining = 5;
    }
  }
  void useAnonymous() {
    auto user = std::make_shared<ZQUser>();
    user->userId = kAnonymous;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
};

// ---- the view model ----

TEST_F(VipMemberTest, PackagesAreBuiltLongestFirstWithTheirTexts) {
  ZQVipMemberVM vm;
  const auto& products = vm.vipProducts();
  ASSERT_EQ(products.size(), 3);
  QList<qint64> order;
  for (const auto& p : products) order << p->quantity;
  EXPECT_EQ(order, (QList<qint64>{360, 90, 30}));
  const auto& month = products.at(2);
  EXPECT_EQ(month->displayName, "1个月18元");
  EXPECT_EQ(month->name, "每天0.6元");
  EXPECT_EQ(month->money, 18);
  EXPECT_EQ(month->coin, 180);
  EXPECT_EQ(month->productId, "dunecast.vip.30");
  EXPECT_EQ(month->type, 23);
  EXPECT_EQ(products.at(1)->displayName, "3个月45元");
  EXPECT_EQ(products.at(1)->name, "省9元");
  EXPECT_EQ(products.at(0)->displayName, "12个月180元");
  EXPECT_EQ(products.at(0)->name, "省36元");
  EXPECT_EQ(products.at(0)->coin, 1800);
  EXPECT_EQ(vm.sectionHeaderTitles(), (QStringList{"", "VIP会员套餐", "会员权益", ""}));
  EXPECT_EQ(vm.sectionFooterTitles(), (QStringList{"", "我已阅读并同意付费会员服务器协议", "", ""}));

  // The store hands out new records: filling them changed nothing stored.
  const auto stored = ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark("ios_freeAdvert");
  ASSERT_EQ(stored.size(), 3);
  EXPECT_TRUE(stored.at(0)->productId.isEmpty());
}

TEST_F(VipMemberTest, TitleAndSavingTexts) {
  ZQVipMemberVM vm;
  struct Case {
    qint64 quantity;
    QString price;
    QString title, text;
    qint64 addedDays;  // with "DayMemberMonth" 31
  };
  const QList<Case> cases = {
      {30, "18", "1个月18元", "每天0.6元", 31},
      {30, "310", "1个月310元", "每天10.0元", 31},  // only a price printing as 0.0 is hidden
      {30, "620", "1个月620元", "每天20.0元", 31},
      {30, "1", "1个月1元", "", 31},                 // 每天0.0元
      {30, "31", "1个月31元", "每天1.0元", 31},
      {90, "54", "3个月54元", "", 93},               // saves nothing
      {180, "90", "6个月90元", "省18元", 186},
      {365, "200", "1个月200元", "省16元", 372},     // twelve months by integer division
      {45, "10", "1个月10元", "省8元", 31},          // one month
      {30, "abc", "1个月abc元", "", 31},             // not a number: 0, shown as sent
      {90, " 40 ", "3个月 40 元", "省14元", 93},     // leading blanks, then the number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 days at %2").arg(c.quantity).arg(c.price).toStdString());
    ZQStrategy s;
    s.quantity = c.quantity;
    s.incDecValue = c.price;
    EXPECT_EQ(vm.getDisplayNameWithStrategy(s), c.title);
    EXPECT_EQ(vm.getDiscountNameWithStrategy(s), c.text);
    EXPECT_EQ(ZQVipMemberVM::purchasedDaysForStrategy(s), c.addedDays);
  }
}

TEST_F(VipMemberTest, MissingAndHostileStrategies) {
  // No other marks: no coins, no saving, no days.
  storeStrategies({{30, "18"}, {90, "45"}}, QString(), QString(), QString());
  {
    ZQVipMemberVM vm;
    ASSERT_EQ(vm.vipProducts().size(), 2);
    EXPECT_EQ(vm.vipProducts().at(0)->coin, 0);
    EXPECT_EQ(vm.vipProducts().at(0)->name, "");
    EXPECT_EQ(vm.vipProducts().at(1)->name, "每天0.6元");
    EXPECT_EQ(ZQVipMemberVM::purchasedDaysForStrategy(*vm.vipProducts().at(0)), 0);
  }
  // Nothing at all.
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({}, 4));
  EXPECT_TRUE(ZQVipMemberVM().vipProducts().isEmpty());

  // Negative and non-numeric values: packages that cannot be bought are left out, and
  // negative rates, list prices and day counts read as 0.
  storeStrategies({{0, "18"}, {30, "-5"}, {90, "x"}, {360, "99999999999999999999"}}, "-18", "-10", "-31");
  ZQVipMemberVM vm;
  QList<qint64> kept;
  for (const auto& p : vm.vipProducts()) kept << p->quantity;
  EXPECT_EQ(kept, (QList<qint64>{360, 90}));
  EXPECT_EQ(vm.vipProducts().at(1)->money, 0);
  EXPECT_EQ(vm.vipProducts().at(1)->coin, 0);
  EXPECT_EQ(vm.vipProducts().at(1)->name, "");
  EXPECT_EQ(vm.vipProducts().at(0)->name, "");
  EXPECT_EQ(ZQVipMemberVM::purchasedDaysForStrategy(*vm.vipProducts().at(0)), 0);

  // Days are added without overflowing a huge remaining time.
  storeStrategies({{360, "98"}}, "12", "10", "1000000000");
  ZQUser user;
  user.timeRemaining = std::numeric_limits<qint64>::max() - 5;
  ZQStrategy huge;
  huge.quantity = std::numeric_limits<qint64>::max();
  ZQVipMemberVM::addPurchasedDays(user, huge);
  EXPECT_EQ(user.timeRemaining, std::numeric_limits<qint64>::max());
}

TEST_F(VipMemberTest, BannersComeFromAFreshCacheElseTheService) {
  const auto banners = [](const ZQVipMemberVM& vm) {
    QStringList names;
    if (vm.vipBanners())
      for (const auto& b : *vm.vipBanners()) names << b->et_name;
    return names;
  };
  const auto load = [&](ZQVipMemberVM& vm) {
    std::optional<bool> answer;
    vm.refreshVipBannersCallback([&](bool ok) { answer = ok; });
    EXPECT_TRUE(spinUntil([&] { return answer.has_value(); }));
    return answer.value_or(false);
  };
  ZQVipMemberVM vm;
  EXPECT_EQ(vm.cacheKey(), ZQSimpleDBCache::buildCacheKeyWithSeed("ZQVipMemberVM"));
  EXPECT_FALSE(vm.vipBanners());

  // Nothing cached: the service, whose reply is cached.
  EXPECT_TRUE(load(vm));
  EXPECT_EQ(banners(vm), (QStringList{"云端书院", "编辑推荐"}));  // a book and a topic of the catalogue
  ASSERT_FALSE(vipBannerRequests().isEmpty());
  EXPECT_TRUE(hasParams(vipBannerRequests().last().toObject().value("query").toObject().toVariantMap(),
                        {{"type", "17"}, {"terminalType", "4"}}));
  ASSERT_EQ(vipBannerRequests().size(), 1);

  // Fresh: a new model reads the cache and asks nothing.
  const QJsonObject one{{"list", QJsonArray{QJsonObject{{"url", "7"}, {"name", "缓存的横幅"}, {"publishType", 0}}}}};
  vm.cacheDataWithJsonObject(one);
  ZQVipMemberVM cached;
  EXPECT_TRUE(load(cached));
  EXPECT_EQ(banners(cached), QStringList{"缓存的横幅"});
  EXPECT_EQ(vipBannerRequests().size(), 1);

  // Stale: the service; when it fails, no banner at all (the stale one is not used).
  ZQSimpleDBCache::shareSimpleDBCache().markCacheExpiredWithKey(vm.cacheKey());
  failNext(kBanners, "code=1");
  ZQVipMemberVM stale;
  EXPECT_FALSE(load(stale));
  EXPECT_FALSE(stale.vipBanners());
  EXPECT_EQ(vipBannerRequests().size(), 2);
  // A model that had banners keeps them on a failure.
  failNext(kBanners, "code=1");
  EXPECT_FALSE(load(vm));
  EXPECT_EQ(banners(vm).size(), 2);

  // A fresh cache holding something that is no banner reply: no banners, NO.
  for (const QJsonValue& bad : {QJsonValue(QStringLiteral("not a reply")), QJsonValue(QJsonObject{{"list", 5}}),
                                QJsonValue(QJsonArray{1, 2})}) {
    vm.cacheDataWithJsonObject(bad);
    ZQVipMemberVM broken;
    EXPECT_FALSE(load(broken));
    EXPECT_TRUE(banners(broken).isEmpty());
  }
  EXPECT_EQ(vipBannerRequests().size(), 3);
}

TEST_F(VipMemberTest, MembershipRefresh) {
  ZQVipMemberVM vm;
  QList<bool> answers;
  QStringList notices;
  auto token = NotificationCenter::defaultCenter().addObserver(kUserInfoChangeNotice, nullptr, [&](const Notification&) {
    notices << QStringLiteral("notice after %1 answers").arg(answers.size());
  });
  const auto refresh = [&] {
    const qsizetype before = answers.size();
    vm.refreshUserStateCallback([&](bool ok) { answers << ok; });
    return spinUntil([&] { return answers.size() > before; }, 5000);
  };

  // The anonymous user: no request, no answer.
  useAnonymous();
  vm.refreshUserStateCallback([&](bool ok) { answers << ok; });
  drainMainQueue();
  EXPECT_TRUE(received(kUserInfo).isEmpty());
  EXPECT_TRUE(answers.isEmpty());

  // A member: the service's record replaces the active user, keeping token and book count.
  becomeUser(kMember);
  active()->bookCount = 7;
  const QString tokenBefore = active()->token;
  notices.clear();
  ASSERT_TRUE(refresh());
  EXPECT_EQ(answers.last(), true);
  EXPECT_EQ(lastParams(kUserInfo).value("userId").toString(), "6301");
  EXPECT_EQ(active()->timeRemaining, 5);
  EXPECT_EQ(active()->feeType, 3);
  EXPECT_EQ(active()->bookCount, 7);
  EXPECT_EQ(active()->token, tokenBefore);
  ASSERT_TRUE(spinUntil([&] { return !notices.isEmpty(); }));
  EXPECT_EQ(notices, QStringList{"notice after 1 answers"});

  // Another user logs in while the request runs: the reply is dropped, still YES.
  holdNext(kUserInfo);
  vm.refreshUserStateCallback([&](bool ok) { answers << ok; });
  ASSERT_TRUE(spinUntil([&] { return arrived(kUserInfo) == 2; }));
  becomeUser(kNonMember);
  release(kUserInfo);
  ASSERT_TRUE(spinUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers.last(), true);
  EXPECT_EQ(active()->userId, kNonMember);
  EXPECT_EQ(active()->feeType, 0);

  // A reply about another user: dropped, YES.
  becomeUser(6303);
  ASSERT_TRUE(refresh());
  EXPECT_EQ(answers.last(), true);
  EXPECT_EQ(active()->userId, 6303);
  EXPECT_EQ(active()->timeRemaining, 0);

  // Wrong types in the reply: read as far as they go, nothing breaks.
  becomeUser(6304);
  ASSERT_TRUE(refresh());
  EXPECT_EQ(active()->userId, 6304);
  EXPECT_GE(active()->timeRemaining, 0);

  // A reply without a user: no answer; the failure that follows it: NO, the user unchanged.
  becomeUser(kMember);
  active()->timeRemaining = 77;
  const qsizetype sent = received(kUserInfo).size();
  const qsizetype answered = answers.size();
  failNext(kUserInfo, "content=" + QString::fromLatin1(QUrl::toPercentEncoding("{\"status\":0,\"msg\":\"ok\"}")));
  vm.refreshUserStateCallback([&](bool ok) { answers << ok; });
  ASSERT_TRUE(spinUntil([&] { return received(kUserInfo).size() == sent + 1; }));
  failNext(kUserInfo, "code=1");
  vm.refreshUserStateCallback([&](bool ok) { answers << ok; });
  ASSERT_TRUE(spinUntil([&] { return answers.size() > answered; }));
  drainMainQueue();
  EXPECT_EQ(answers.mid(answered), QList<bool>{false});
  EXPECT_EQ(active()->timeRemaining, 77);
  NotificationCenter::defaultCenter().removeObserver(token);
}

// ---- the page ----

TEST_F(VipMemberTest, PageForAnAnonymousUser) {
  useAnonymous();
  ZQVipMemberVC* page = openPage();
  EXPECT_TRUE(received(kUserInfo).isEmpty());
  ASSERT_TRUE(card(page));
  EXPECT_EQ(card(page)->titleL()->text(), "点击登录");
  EXPECT_EQ(card(page)->subTitleL()->text(), "开通会员尊享免广告、折扣、赠券等特权");
  EXPECT_TRUE(card(page)->rightBtn()->isHidden());

  ASSERT_TRUE(driver->tap(card(page))) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_TRUE(loginPresented());
  dismissPresented();
  EXPECT_FALSE(loginPresented());
  auto* exchange = driver->cellAt(page->contentTV(), {3, 0});
  ASSERT_TRUE(exchange);
  EXPECT_EQ(exchange->textLabel()->text(), "使用兑换码兑换会员");
  ASSERT_TRUE(driver->tap(exchange));
  driver->settle();
  EXPECT_TRUE(loginPresented());
  EXPECT_EQ(nav()->topViewController(), page);
}

TEST_F(VipMemberTest, CardOfANonMemberAndOfAMember) {
  useServiceUser(kNonMember);
  ZQVipMemberVC* page = openPage();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return card(page) && card(page)->titleL()->text() == "普通小鲸";
  }));
  EXPECT_EQ(card(page)->subTitleL()->text(), "开通会员尊享免广告、折扣、赠券等特权");
  EXPECT_TRUE(card(page)->rightBtn()->isHidden());
  // A logged-in user's card opens nothing.
  ASSERT_TRUE(driver->tap(card(page)));
  driver->settle();
  EXPECT_FALSE(loginPresented());
  nav()->popViewController(false);
  driver->settle();

  useServiceUser(kMember);
  active()->timeRemaining = 0;  // the service says 5
  page = openPage();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return card(page) && card(page)->subTitleL()->text() == "您的VIP会员将在5天后到期";
  }));
  const ui::AttributedString subtitle = card(page)->subTitleL()->attributedText();
  const int five = int(subtitle.text().indexOf("5"));
  EXPECT_EQ(subtitle.attributesAt(five).color, QColor(243, 156, 17));
  EXPECT_EQ(subtitle.attributesAt(five - 1).color, QColor(102, 102, 102));
  ui::Button* renew = card(page)->rightBtn();
  ASSERT_FALSE(renew->isHidden());
  EXPECT_EQ(renew->currentTitle(), "续费");
  EXPECT_EQ(renew->frame(), QRectF(375 - 15 - 72, 18, 72, 28));
  EXPECT_DOUBLE_EQ(card(page)->titleL()->frame().right(), renew->frame().left() + 5);

  // "续费": the renewal sheet at the first package; a tap outside it closes it.
  ASSERT_TRUE(driver->tap(renew));
  driver->settle();
  QPointer<ZQQuickVipPayVC> sheet = page->quickPayVC();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->curPayType(), 0);
  EXPECT_EQ(sheet->monthSelectedIndex(), 0);
  EXPECT_EQ(sheet->payBtn()->currentTitle(), "立即续费");
  ASSERT_TRUE(driver->tapAt(QPointF(187, 20)));
  driver->settle();
  EXPECT_FALSE(sheet);
  EXPECT_TRUE(driver->findAll<ZQTranslucenceView>().isEmpty());

  // Logging out reloads the card.
  useAnonymous();
  NotificationCenter::defaultCenter().post(kLoginUserChangeNotice);
  driver->settle();
  EXPECT_EQ(card(page)->titleL()->text(), "点击登录");
  EXPECT_TRUE(card(page)->rightBtn()->isHidden());
}

TEST_F(VipMemberTest, PackageRowsAndTheAgreement) {
  useServiceUser(kNonMember);
  ZQVipMemberVC* page = openPage();
  ASSERT_EQ(page->contentTV()->numberOfRowsInSection(1), 3);
  QStringList titles;
  for (int row = 0; row < 3; ++row) {
    ZQVipMemberCell* cell = packageRow(page, row);
    ASSERT_TRUE(cell);
    titles << cell->titleL()->text() + "|" + cell->subTitleL()->text();
    EXPECT_EQ(cell->rightBtn()->currentTitle(), "开通");
    EXPECT_EQ(cell->bottomLineV()->isHidden(), row == 2) << row;
  }
  EXPECT_EQ(titles, (QStringList{"12个月180元|省36元", "3个月45元|省9元", "1个月18元|每天0.6元"}));
  // Each title as wide as its own text, the saving 15 to its right.
  EXPECT_GT(packageRow(page, 0)->titleL()->frame().width(), packageRow(page, 1)->titleL()->frame().width());
  EXPECT_DOUBLE_EQ(packageRow(page, 0)->subTitleL()->frame().left(), packageRow(page, 0)->titleL()->frame().right() + 15);
  EXPECT_GT(packageRow(page, 2)->subTitleL()->frame().width(), packageRow(page, 1)->subTitleL()->frame().width());
  const ui::AttributedString title = packageRow(page, 1)->titleL()->attributedText();
  EXPECT_EQ(title.attributesAt(int(title.text().indexOf("45"))).color, QColor(243, 156, 17));
  EXPECT_EQ(title.attributesAt(0).color, QColor(31, 31, 31));
  // Section headers and the agreement footer.
  EXPECT_TRUE(driver->findByText("VIP会员套餐"));
  EXPECT_TRUE(driver->findByText("会员权益"));
  ZQVipAgreementView* line = agreement(page);
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->isHidden());
  EXPECT_DOUBLE_EQ(page->contentTV()->footerViewForSection(1)->frame().height(), 53);

  // Unticked: the tip, and nothing starts.
  const auto payments = [&] {
    int n = 0;
    for (const auto& call : store->calls()) n += call.name == "addPayment" || call.name == "requestProducts";
    return n;
  };
  ASSERT_TRUE(driver->tap(line->selectImgV()));
  EXPECT_FALSE(page->agreementIsSelected());
  ASSERT_TRUE(driver->tap(packageRow(page, 1)->rightBtn()));
  driver->settle();
  EXPECT_TRUE(driver->findByText("须同意会员服务协议才能购买"));
  EXPECT_EQ(payments(), 0);
  EXPECT_TRUE(received(kOrder).isEmpty());
  // A footer made again shows the page's flag.
  page->contentTV()->reloadData();
  driver->settle();
  ASSERT_TRUE(agreement(page));
  EXPECT_FALSE(agreement(page)->isSelected());

  // Ticked again: the purchase of that row's package starts.
  ASSERT_TRUE(driver->tap(agreement(page)->selectImgV()));
  EXPECT_TRUE(page->agreementIsSelected());
  ASSERT_TRUE(driver->tap(packageRow(page, 1)->rightBtn()));
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return !received(kOrder).isEmpty();
  }));
  EXPECT_TRUE(hasParams(lastParams(kOrder), {{"type", "23"}, {"num", "90"}}));
}

TEST_F(VipMemberTest, BuyingAddsTheDaysAtOnceThenTheServiceDecides) {
  useServiceUser(kMember);
  ZQVipMemberVC* page = openPage();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return card(page) && card(page)->subTitleL()->text() == "您的VIP会员将在5天后到期";
  }));
  const qsizetype refreshes = received(kUserInfo).size();

  // A cancelled payment changes nothing.
  store->queuePayment(FakeStore::Outcome::cancelled());
  ASSERT_TRUE(driver->tap(packageRow(page, 1)->rightBtn()));
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return !driver->findAll<ZQAlertView>().isEmpty();
  }));
  ASSERT_TRUE(driver->tapText("知道了")) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_TRUE(driver->findAll<ZQAlertView>().isEmpty());
  EXPECT_EQ(active()->timeRemaining, 5);
  EXPECT_EQ(card(page)->subTitleL()->text(), "您的VIP会员将在5天后到期");
  EXPECT_EQ(received(kUserInfo).size(), refreshes);

  // A payment: the purchase notice starts the refresh (held back here), the result adds
  // 90 / 30 × 31 days at once, then the service's record replaces the user.
  holdNext(kUserInfo);
  ASSERT_TRUE(driver->tap(packageRow(page, 1)->rightBtn()));
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return card(page)->subTitleL()->text() == "您的VIP会员将在98天后到期";
  }));
  EXPECT_EQ(active()->timeRemaining, 98);
  EXPECT_EQ(active()->feeType, 3);
  release(kUserInfo);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return card(page)->subTitleL()->text() == "您的VIP会员将在5天后到期";
  }));
  EXPECT_EQ(active()->timeRemaining, 5);
  EXPECT_EQ(received(kUserInfo).size(), refreshes + 1);
}

TEST_F(VipMemberTest, BannersOnThePageAndTheirTap) {
  setVIPPurchasePresenter(nullptr);
  ZQVipMemberVC* page = openPage();
  ZQCycleView* cycle = page->existingBannerCycleV();
  ASSERT_TRUE(cycle);
  EXPECT_EQ(page->contentTV()->tableHeaderView(), cycle);
  EXPECT_EQ(cycle->frame().size(), QSizeF(375, 124));
  EXPECT_EQ(cycle->imagesInfoArray().size(), 2);
  EXPECT_TRUE(cycle->isAutoScrolling());
  page->didSelectView(cycle, 0);
  driver->settle();
  QStringList routed;
  for (const auto& e : analytics->events()) routed << e.attributes.value(e.id).toString();
  ASSERT_FALSE(routed.filter("会员开通").isEmpty()) << routed.join(" | ").toStdString();
  const QString text = routed.filter("会员开通").constFirst();
  EXPECT_TRUE(text.startsWith("会员开通:【") && text.endsWith("】云端书院")) << text.toStdString();
  EXPECT_NE(nav()->topViewController(), page);  // the banner's book
  nav()->popToViewController(page, false);
  driver->settle();

  // No banner when the service fails: no header at all.
  failNext(kBanners, "code=1");
  ZQSimpleDBCache::shareSimpleDBCache().markCacheExpired();
  ZQVipMemberVC* bare = openPage(false);
  EXPECT_FALSE(bare->existingBannerCycleV());
  EXPECT_EQ(bare->contentTV()->tableHeaderView(), nullptr);
}

TEST_F(VipMemberTest, WebAddressesAreEncoded) {
  useServiceUser(kMember);
  ZQUserManager::shareUserManager().setToken("t+k/n=");
  ZQVipMemberVC* page = openPage();
  const QString device = ZQBase64::stringByEncodingData(ZQUDIDTools::UDID().toUtf8());
  ASSERT_FALSE(device.isEmpty());
  const QString imei = QString::fromLatin1(QUrl::toPercentEncoding(device));

  // The exchange code row.
  ASSERT_TRUE(driver->tap(driver->cellAt(page->contentTV(), {3, 0})));
  driver->settle();
  ASSERT_TRUE(topWeb());
  EXPECT_EQ(topWeb()->urlStr(), "http://m.example.test/h5/codeswap?token=t%2Bk%2Fn%3D&imei=" + imei);
  EXPECT_FALSE(topWeb()->showShareItem());
  nav()->popToViewController(page, false);
  driver->settle();

  // The agreement text.
  ASSERT_TRUE(agreement(page));
  ASSERT_TRUE(driver->tap(agreement(page)->agreementL()));
  driver->settle();
  ASSERT_TRUE(topWeb());
  const QString protocol = topWeb()->urlStr();
  EXPECT_EQ(protocol, "http://m.example.test/h5/help/vip_service_protocol?token=t%2Bk%2Fn%3D&imei=" + imei);
  // Read back, the values are the token and the Base64 device id.
  const QUrlQuery query{QUrl(protocol)};
  EXPECT_EQ(query.queryItemValue("token", QUrl::FullyDecoded), "t+k/n=");
  EXPECT_EQ(query.queryItemValue("imei", QUrl::FullyDecoded), device);
  EXPECT_TRUE(page->agreementIsSelected());
  nav()->popToViewController(page, false);
  driver->settle();

  // A privilege of the grid.
  auto* grid = dynamic_cast<ZQVipMemberCell*>(driver->cellAt(page->contentTV(), {2, 0}));
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->linkViews().size(), 8);
  ASSERT_TRUE(driver->tap(grid->linkViews().at(1)));
  driver->settle();
  ASSERT_TRUE(topWeb());
  EXPECT_EQ(topWeb()->urlStr(), "http://m.example.test/h5/help/vip_discount?token=t%2Bk%2Fn%3D");
}

TEST_F(VipMemberTest, PrivilegesGridOnTwoScreens) {
  for (const auto& [name, profile] : {std::pair{QString("375"), DeviceProfile::phone375x667()},
                                      std::pair{QString("320"), DeviceProfile::phone320x480()}}) {
    SCOPED_TRACE(name.toStdString());
    useProfile(profile);
    ZQVipMemberCell cell(ui::TableViewCell::Style::Default, "vipMemberCell_3", ZQVipMemberCell::kPrivileges);
    const double w = profile.width / 4;
    ASSERT_EQ(cell.linkViews().size(), 8);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(cell.linkViews().at(i)->frame(), QRectF((i % 4) * w, i < 4 ? 18 : 106, w, 70)) << i;
    cell.setFrame(QRectF(0, 0, profile.width, 200));
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + "/pay", QStringLiteral("vip-privileges-%1").arg(name), &cell).isEmpty());
  }
  // A missing or unreadable list: an empty grid.
  QTemporaryDir resources;
  ASSERT_TRUE(resources.isValid());
  qputenv("ZQ_RESOURCES", resources.path().toUtf8());
  ZQVipMemberCell missing(ui::TableViewCell::Style::Default, "vipMemberCell_3", ZQVipMemberCell::kPrivileges);
  QFile file(resources.filePath("VipRightDataSource.plist"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<plist><array><dict><key>name</key>");
  file.close();
  ZQVipMemberCell broken(ui::TableViewCell::Style::Default, "vipMemberCell_3", ZQVipMemberCell::kPrivileges);
  qunsetenv("ZQ_RESOURCES");
  EXPECT_TRUE(missing.linkViews().isEmpty());
  EXPECT_TRUE(broken.linkViews().isEmpty());
}

TEST_F(VipMemberTest, NoPackagesKeepsTheHeaderAndTheAgreement) {
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({}, 4));
  ZQVipMemberVC* page = openPage();
  EXPECT_EQ(page->contentTV()->numberOfSections(), 4);
  EXPECT_EQ(page->contentTV()->numberOfRowsInSection(1), 0);
  EXPECT_TRUE(driver->findByText("VIP会员套餐"));
  ASSERT_TRUE(agreement(page));
  EXPECT_FALSE(agreement(page)->isHidden());
  save("vip-member-no-packages");
}

TEST_F(VipMemberTest, AccountGatePushesThePage) {
  setVIPPurchasePresenter(std::make_shared<ZQVipMemberPresenter>());
  auto* other = new ZQBaseVC;
  nav()->pushViewController(other, false);
  driver->settle();
  jumpToVIPPurchaseVCWithVC(other);
  driver->settle();
  auto* page = qobject_cast<ZQVipMemberVC*>(nav()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_TRUE(driver->findByText("开通VIP会员"));
  // Its back button pops it.
  page->didBackBarButonItem();
  driver->settle();
  EXPECT_EQ(nav()->topViewController(), other);
  setVIPPurchasePresenter(nullptr);
}

TEST_F(VipMemberTest, PagePngsForThreeUsersOnTwoScreens) {
  for (const auto& [name, profile] : {std::pair{QString("375"), DeviceProfile::phone375x667()},
                                      std::pair{QString("320"), DeviceProfile::phone320x480()}}) {
    useProfile(profile);
    for (const qint64 user : {kAnonymous, kNonMember, kMember}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(name).arg(user).toStdString());
      if (user == kAnonymous) useAnonymous();
      else useServiceUser(user);
      ZQVipMemberVC* page = openPage();
      const QString expected = user == kAnonymous ? "点击登录" : user == kMember ? "会员小鲸" : "普通小鲸";
      ASSERT_TRUE(spinUntil([&] {
        driver->settle();
        return card(page) && card(page)->titleL()->text() == expected;
      }));
      EXPECT_EQ(page->contentTV()->frame().width(), profile.width);
      save(QStringLiteral("vip-member-%1-%2").arg(name, user == kAnonymous ? "anonymous" : user == kMember ? "member" : "nonmember"));
      nav()->popViewController(false);
      driver->settle();
    }
  }
}

}  // namespace
}  // namespace zq::test::vip_member_test
