// The chapter purchase sheet through the test driver against the local service: its
// looks per price kind and user (rendered), the choice grid and the custom count dialog,
// the pay button's paths (purchase, recharge, guest alert, login), the VIP link, the
// closing rules of a failed or empty load, and the taps that close it or not.
#include <QUrl>

#include "PayTestSupport.h"
#include "account/CheckAccountLogin.h"
#include "app/ZQStrategyStore.h"
#include "models/ZQStrategy.h"
#include "pay/ui/ZQPurchaseViewController.h"
#include "pay/ui/ZQPurchaseViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "reader/payment/ui/ZQRPopChooseCountView.h"
#include "reader/payment/ui/ZQRPopPayItemCell.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq::test::purchase_sheet_test {
namespace {

const QString kPrice = QStringLiteral("/zzharu/tradeclient/entityPrice.action");
const QString kRegister = QStringLiteral("/zzharu/usercenter/appstoreBuyRegister.action");
const QString kOutOfRange = QStringLiteral("输入章节数超出范围");
constexpr qint64 kByChapterVip = 5901;  // 64 chapters at 99 fen, 1-3 free, 5 bought, member factor 0.8
constexpr qint64 kByChapter = 5902;     // 12 chapters at 1000 fen
constexpr qint64 kWhole = 5903;         // sold whole at 300 fen, member factor 0.7

class Pages : public ZQCoinPurchasePresenter, public ZQVIPPurchasePresenter, public ZQLoginPresenter {
 public:
  void pushCoinPurchaseFrom(QObject* screen) override { opened << qMakePair(screen, QStringLiteral("coins")); }
  void pushVIPPurchaseFrom(QObject* screen) override { opened << qMakePair(screen, QStringLiteral("vip")); }
  void presentLoginFrom(QObject* screen, std::function<void(bool)>) override {
    opened << qMakePair(screen, QStringLiteral("login"));
  }
  QList<QPair<QObject*, QString>> opened;
};

class PurchaseSheetTest : public PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    pages = std::make_shared<Pages>();
    setCoinPurchasePresenter(pages);
    setVIPPurchasePresenter(pages);
    setLoginPresenter(pages);
    // The sheet's host is a pushed screen, as the book detail screen is: no tab bar below.
    auto* nav = qobject_cast<ui::NavigationController*>(mainVC->tabBarVC()->viewControllers().first());
    host = new ZQBaseVC();
    nav->pushViewController(host, false);
    mainVC->tabBarVC()->hiddenTabBar();
    driver->advance(500);
    driver->settle();
  }
  void TearDown() override {
    setCoinPurchasePresenter(nullptr);
    setVIPPurchasePresenter(nullptr);
    setLoginPresenter(nullptr);
    PayTest::TearDown();
  }
  static void setUser(qint64 feeType, double coin, quint64 tickets) {
    auto user = ZQUserManager::shareUserManager().activeUser();
    user->feeType = feeType;
    user->coin = coin;
    user->ticketBalance = tickets;
  }
  ZQPurchaseViewController* sheet() const {
    for (ui::ViewController* child : host->childViewControllers())
      if (auto* s = qobject_cast<ZQPurchaseViewController*>(child)) return s;
    return nullptr;
  }
  // Opens the sheet on `section` of `book` and waits for its content (or its closing).
  ZQPurchaseViewController* open(qint64 book, qint64 section, const QString& name = QStringLiteral("第4章 风起")) {
    auto* s = new ZQPurchaseViewController(book, section, name);
    s->showInViewController(host);
    driver->settle();
    EXPECT_TRUE(spinUntil([&] {
      driver->settle();
      return !sheet() || (sheet()->loadingView()->isHidden() && sheet()->viewModel() && sheet()->viewModel()->bookPrice());
    }));
    return sheet();
  }
  bool closed() {
    return spinUntil([&] {
      driver->settle();
      return !sheet();
    }, 5000);
  }
  QString shot(const QString& name) {
    driver->settle();
    const QString path = driver->savePng(outputDir() + "/pay", name);
    EXPECT_FALSE(path.isEmpty());
    return path;
  }
  ui::CollectionViewCell* item(int row) { return driver->cellAt(sheet()->collectionView(), ui::IndexPath(0, row)); }
  QString itemTitle(int row) {
    auto* cell = qobject_cast<ZQRPopPayItemCell*>(item(row));
    return cell ? cell->textLabel()->text() : QString();
  }

  std::shared_ptr<Pages> pages;
  ui::ViewController* host = nullptr;
};

TEST_F(PurchaseSheetTest, LooksPerUserAndPriceKind) {
  // A member with the member discount: the discounted price, the struck full price, no link.
  setUser(3, 100, 123);
  auto* s = open(kByChapterVip, 4);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->sectionTitleLabel()->text(), "第4章 风起");
  EXPECT_FALSE(s->tipLabel()->isHidden());
  EXPECT_EQ(s->collectionView()->frame().height(), ZQPurchaseViewController::kGridHeight);
  EXPECT_EQ(itemTitle(0), "购买本章");
  EXPECT_EQ(itemTitle(3), "自定义");
  EXPECT_EQ(s->priceLabel()->text(), "7.9");
  EXPECT_EQ(s->vipAmountLabel()->text(), "会员价（原价9.9墨鲸币）");
  const ui::AttributedString note = s->vipAmountLabel()->attributedText();
  EXPECT_EQ(note.attributesAt(3).strikethrough, ui::UnderlineStyle::None);  // "（"
  EXPECT_EQ(note.attributesAt(4).strikethrough, ui::UnderlineStyle::Single);
  EXPECT_EQ(note.attributesAt(note.length() - 1).strikethrough, ui::UnderlineStyle::None);  // "）"
  EXPECT_TRUE(s->vipLinkBtn()->isHidden());
  EXPECT_EQ(s->payButton()->currentTitle(), "确认购买");
  EXPECT_EQ(s->balanceLabel()->text(), "100墨鲸币");
  EXPECT_EQ(s->ticketLabel()->text(), "1.23元听读券");
  EXPECT_TRUE(s->descLab()->text().contains("人民币1元＝10墨鲸币"));
  EXPECT_TRUE(s->descLab()->text().contains("选购章节中免费和已购章节会自动跳过"));
  shot("sheet-member");
  s->dismissViewController();
  ASSERT_TRUE(closed());

  // A non-member: the full price, the member price as a note and the VIP link.
  setUser(0, 12.39, 0);
  s = open(kByChapterVip, 4);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->priceLabel()->text(), "9.9");
  EXPECT_EQ(s->vipAmountLabel()->text(), "会员价:7.9墨鲸币");
  EXPECT_FALSE(s->vipLinkBtn()->isHidden());
  EXPECT_EQ(s->vipLinkBtn()->frame().height(), 30);
  EXPECT_EQ(s->vipLinkBtn()->currentTitle(), "开通会员享8折购买");
  EXPECT_EQ(s->balanceLabel()->text(), "12.3墨鲸币");
  shot("sheet-non-member");
  // The link leaves at once and opens the membership page from the host.
  ASSERT_TRUE(driver->tap(s->vipLinkBtn()));
  driver->settle();
  EXPECT_FALSE(sheet());
  ASSERT_EQ(pages->opened.size(), 1);
  EXPECT_EQ(pages->opened.last(), qMakePair(static_cast<QObject*>(host), QStringLiteral("vip")));

  // Sold whole: the title alone, no grid, the two-line explanation.
  setUser(0, 100, 0);
  s = open(kWhole, 3);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->sectionTitleLabel()->text(), "整本购买本书");
  EXPECT_TRUE(s->leftsectionTitle()->isHidden());
  EXPECT_TRUE(s->tipLabel()->isHidden());
  EXPECT_TRUE(s->separateLine()->isHidden());
  EXPECT_EQ(s->collectionView()->frame().height(), 0);
  EXPECT_EQ(s->priceLabel()->text(), "30");
  EXPECT_FALSE(s->descLab()->text().contains("自动跳过"));
  shot("sheet-whole-book");
  s->dismissViewController();
  ASSERT_TRUE(closed());

  // No discounts: neither note nor link.
  setUser(0, 500, 0);
  s = open(kByChapter, 1);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->vipAmountLabel()->isHidden());
  EXPECT_TRUE(s->vipLinkBtn()->isHidden());
  EXPECT_EQ(s->vipLinkBtn()->frame().height(), 0);
  EXPECT_EQ(s->priceLabel()->text(), "100");
  shot("sheet-no-discount");
  s->dismissViewController();
  ASSERT_TRUE(closed());
}

TEST_F(PurchaseSheetTest, ShortBalanceOffersTheRechargeAndAGuestAlwaysSeesConfirm) {
  setUser(0, 9.8, 0);  // a non-member needs 9.9 coins; the link would show, the red button hides it
  auto* s = open(kByChapterVip, 4);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->payButton()->currentTitle(), "余额不足，去充值");
  EXPECT_EQ(s->payButton()->backgroundColor(), QColor(0xf4, 0x35, 0x30));
  EXPECT_TRUE(s->vipLinkBtn()->isHidden());
  shot("sheet-recharge");
  ASSERT_TRUE(driver->tap(s->payButton()));
  ASSERT_TRUE(closed());
  ASSERT_EQ(pages->opened.size(), 1);
  EXPECT_EQ(pages->opened.last().second, "coins");

  // The anonymous user, with nothing: "确认购买", and with guest buying off, the login.
  ZQUserManager::shareUserManager().forgetInMemorySession();
  ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
  s = open(kByChapterVip, 4);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->payButton()->currentTitle(), "确认购买");
  ASSERT_TRUE(driver->tap(s->payButton()));
  ASSERT_TRUE(closed());
  EXPECT_EQ(pages->opened.last(), qMakePair(static_cast<QObject*>(host), QStringLiteral("login")));
}

TEST_F(PurchaseSheetTest, GuestAlertAndGuestPurchase) {
  ZQUserManager::shareUserManager().forgetInMemorySession();
  ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
  ZQStrategyList guest = ZQStrategyStore::shareStrategyStore().quaryStrategyLocalWithStrategyMark("appstoreBuyRegister");
  ASSERT_FALSE(guest.isEmpty());
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies(guest, 5));

  auto* s = open(kByChapterVip, 4);
  ASSERT_TRUE(s);
  ASSERT_TRUE(driver->tap(s->payButton()));
  driver->settle();
  ASSERT_TRUE(driver->findByText("购买书籍"));
  EXPECT_TRUE(driver->findByText("登录后购买，可以在其他苹果设备上同步收听购买的内容。游客模式购买，购买后只能在当前设备上收听。"));
  EXPECT_TRUE(sheet());  // still underneath
  shot("sheet-guest-alert");

  // "游客模式购买": the guest becomes the active user and the price loads again; the sheet stays.
  int changes = 0;
  auto token = NotificationCenter::defaultCenter().addObserver(kLoginUserChangeNotice, nullptr,
                                                               [&](const Notification&) { ++changes; });
  const qsizetype prices = received(kPrice).size();
  ASSERT_TRUE(driver->tapText("游客模式购买")) << driver->lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return received(kPrice).size() > prices && sheet() && sheet()->loadingView()->isHidden();
  }));
  NotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUserId(), 2001);
  const QString pwd = lastParams(kRegister).value("pwd").toString();
  EXPECT_EQ(pwd.size(), 32);
  EXPECT_EQ(pwd, pwd.toLower());
  // The guest then buys the chapter: a non-member's order of 99 fen.
  ASSERT_TRUE(sheet());
  ZQUserManager::shareUserManager().activeUser()->coin = 50;
  sheet()->reloadData();
  ASSERT_EQ(sheet()->payButton()->currentTitle(), "确认购买");
  ASSERT_TRUE(driver->tap(sheet()->payButton()));
  ASSERT_TRUE(closed());
  EXPECT_TRUE(hasParams(lastParams(QStringLiteral("/zzharu/tradeclient/order.action")), {{"items", "4"}, {"totalFee", 99}}));
  EXPECT_EQ(ui::ProgressHud::text(), "支付成功");
  driver->advance(6000);  // the success mark closes by itself
  EXPECT_FALSE(ui::ProgressHud::isVisible());

  // "登录购买": the sheet closes and the login screen comes from the host.
  ZQUserManager::shareUserManager().forgetInMemorySession();
  ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
  s = open(kByChapter, 1);
  ASSERT_TRUE(s);
  ASSERT_TRUE(driver->tap(s->payButton()));
  driver->settle();
  ASSERT_TRUE(driver->tapText("登录购买")) << driver->lastFailure().toStdString();
  ASSERT_TRUE(closed());
  EXPECT_EQ(pages->opened.last(), qMakePair(static_cast<QObject*>(host), QStringLiteral("login")));

  // "取消购买": closes, nothing opens.
  s = open(kByChapter, 1);
  ASSERT_TRUE(s);
  ASSERT_TRUE(driver->tap(s->payButton()));
  driver->settle();
  const qsizetype opened = pages->opened.size();
  ASSERT_TRUE(driver->tapText("取消购买")) << driver->lastFailure().toStdString();
  ASSERT_TRUE(closed());
  EXPECT_EQ(pages->opened.size(), opened);
}

TEST_F(PurchaseSheetTest, CustomCountThroughTheDialog) {
  setUser(3, 10000, 0);
  auto* s = open(kByChapterVip, 4);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->viewModel()->remainChapterCount(), 60);
  ASSERT_TRUE(driver->tap(item(3)));
  driver->settle();
  ZQRPopChooseCountView* dialog = ZQRPopChooseCountView::shared();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->textField()->text().isEmpty());
  EXPECT_EQ(dialog->remainLabel()->text(), "60章");
  EXPECT_EQ(s->viewModel()->selectedIndexPath(), ui::IndexPath(0, 0));  // nothing selected by the first tap
  shot("sheet-count-dialog");

  for (const QString& typed : {QStringLiteral("0"), QString(), QStringLiteral("61"), QStringLiteral("1234567890123456789012345")}) {
    ASSERT_TRUE(driver->tap(dialog->textField()));
    driver->clear();
    if (!typed.isEmpty()) {
      ASSERT_TRUE(driver->type(typed));
    }
    ASSERT_TRUE(driver->tap(dialog->confirmButton()));
    driver->settle();
    EXPECT_TRUE(driver->findByText(kOutOfRange)) << typed.toStdString();
    EXPECT_EQ(ZQRPopChooseCountView::shared(), dialog) << typed.toStdString();
    driver->advance(5000);  // the tip goes
  }
  ASSERT_TRUE(driver->tap(dialog->textField()));
  driver->clear();
  ASSERT_TRUE(driver->type("30"));
  ASSERT_TRUE(driver->tap(dialog->confirmButton()));
  driver->settle();
  EXPECT_FALSE(ZQRPopChooseCountView::shared());
  EXPECT_EQ(itemTitle(3), "后30章");
  EXPECT_EQ(s->viewModel()->selectedIndexPath(), ui::IndexPath(0, 3));
  EXPECT_EQ(s->viewModel()->rawAmount(), 99 * 30);
  EXPECT_EQ(s->priceLabel()->text(), QStringLiteral("237.6"));  // 2970 × 0.8 fen
  EXPECT_TRUE(item(3)->isSelected());
  EXPECT_FALSE(item(0)->isSelected());

  // Again: selected, and the dialog holds 30; cancelling changes nothing.
  ASSERT_TRUE(driver->tap(item(3)));
  driver->settle();
  dialog = ZQRPopChooseCountView::shared();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->textField()->text(), "30");
  ASSERT_TRUE(driver->tap(dialog->cancelButton()));
  driver->settle();
  EXPECT_FALSE(ZQRPopChooseCountView::shared());
  EXPECT_EQ(itemTitle(3), "后30章");
  EXPECT_EQ(s->viewModel()->selectedIndexPath(), ui::IndexPath(0, 3));

  // A tap on another choice selects it.
  ASSERT_TRUE(driver->tap(item(1)));
  driver->settle();
  EXPECT_EQ(s->viewModel()->selectedIndexPath(), ui::IndexPath(0, 1));
  EXPECT_EQ(s->priceLabel()->text(), QStringLiteral("79.2"));
}

TEST_F(PurchaseSheetTest, PurchaseThroughTheSheet) {
  setUser(0, 500, 0);
  auto* s = open(kByChapter, 1);
  ASSERT_TRUE(s);
  ASSERT_TRUE(driver->tap(s->payButton()));
  driver->settle();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return !sheet();
  }));
  EXPECT_EQ(ZQDBManager::shareDBManager().getOneBookPriceFromDatabaseByBookId(kByChapter)->buySectionsStr, "1");
  EXPECT_TRUE(ui::ProgressHud::isVisible());
  EXPECT_EQ(ui::ProgressHud::text(), "支付成功");
  EXPECT_EQ(ui::ProgressHud::maskType(), ui::ProgressHud::MaskType::Clear);
  driver->advance(6000);  // the success mark closes by itself
  EXPECT_FALSE(ui::ProgressHud::isVisible());

  // A refused purchase closes the sheet with the message.
  s = open(kByChapter, 5);  // no order fixture for chapter 5's total: refused with 4
  ASSERT_TRUE(s);
  ASSERT_TRUE(driver->tap(s->payButton()));
  ASSERT_TRUE(closed());
  EXPECT_TRUE(driver->findByText("价格已变动，请重新购买"));
  EXPECT_FALSE(ui::ProgressHud::isVisible());
}

TEST_F(PurchaseSheetTest, FailedAndEmptyLoadsCloseAfterOneSecond) {
  setUser(0, 500, 0);
  // Loading: the panel with its animation, while the price is held back.
  holdNext(kPrice);
  auto* s = new ZQPurchaseViewController(kByChapter, 1, QStringLiteral("第1章"));
  s->showInViewController(host);
  driver->settle();
  ASSERT_EQ(sheet(), s);
  EXPECT_FALSE(s->loadingView()->isHidden());
  EXPECT_TRUE(s->backView()->isHidden());
  EXPECT_EQ(s->subLoadingView()->title(), "正在获取价格...");
  shot("sheet-loading");
  // Taps on the loading panel do nothing; on the dimmed area the sheet closes.
  ASSERT_TRUE(driver->tap(s->loadingView()));
  driver->settle();
  EXPECT_EQ(sheet(), s);
  release(kPrice);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return s->loadingView()->isHidden();
  }));
  // A tap on the panel's empty top-left corner does nothing either.
  ASSERT_TRUE(driver->tapAt(s->backView()->transformToScreen().map(QPointF(4, 4))));
  driver->settle();
  EXPECT_EQ(sheet(), s);
  ASSERT_TRUE(driver->tapAt(QPointF(187, 200)));
  ASSERT_TRUE(closed());

  struct Case {
    qint64 book, section;
    QString tip;
    const char* reply = nullptr;  // scripted in place of the service's price
  };
  // A free price of another book is no price of this one: the load failed.
  const char* otherBook = R"({"status":0,"msg":"成功","entityType":1,"entityId":240,"sections":30,"payType":0,"price":0})";
  for (const Case& c : {Case{kByChapterVip, 5, "你已经购买过本章节"}, Case{kByChapterVip, 2, "该章节为免费章节"},
                        Case{5908, 1, QString()}, Case{kByChapter, 1, "价格信息有误，请稍后再试", otherBook}}) {
    SCOPED_TRACE(c.tip.toStdString());
    ZQDBManager::shareDBManager().deleteBookPriceWithBookId(c.book);
    if (c.reply)
      failNext(kPrice, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(c.reply))));
    const qsizetype prices = received(kPrice).size();
    s = new ZQPurchaseViewController(c.book, c.section, QStringLiteral("某章"));
    s->showInViewController(host);
    ASSERT_TRUE(spinUntil([&] {
      driver->settle();
      return received(kPrice).size() > prices && s->isWaitingToClose();
    }));
    driver->settle();
    // Held for the rest of the second on the clock, then closed with the tip.
    driver->advance(999);
    EXPECT_EQ(sheet(), s);
    driver->advance(1);
    ASSERT_TRUE(closed());
    const QString tip = c.tip.isNull() ? QStringLiteral("商品已下线") : c.tip;
    EXPECT_TRUE(driver->findByText(tip)) << driver->dumpTree().toStdString();
    driver->advance(5000);
  }

  // No network: only the tip, no sheet and no request.
  network->setStatus(NetworkInfo::NotReachable);
  const qsizetype prices = received(kPrice).size();
  s = new ZQPurchaseViewController(kByChapter, 1, QStringLiteral("第1章"));
  s->showInViewController(host);
  driver->settle();
  EXPECT_FALSE(sheet());
  EXPECT_TRUE(driver->findByText("无可用网络，请检查您的网络!"));
  EXPECT_EQ(received(kPrice).size(), prices);
}

}  // namespace
}  // namespace zq::test::purchase_sheet_test
