// The membership views through the test driver: the quick sheet in its four situations on
// two screens, the become-VIP prompt, the privilege row and its link views. Each renders a
// PNG under the test-output folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PayTestSupport.h"
#include "app/ZQStrategyStore.h"
#include "models/ZQStrategy.h"
#include "pay/ui/ZQBecomeVipTipVC.h"
#include "pay/ui/ZQQuickVipPayVC.h"
#include "pay/ui/ZQVipPrivilegeCell.h"
#include "pay/ui/ZQVipRights.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "pay/ui/ZQWebLinkView.h"
#include "pay/ui/ZQWebLinkViewModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq::test::vip_views_test {
namespace {

// Checks the membership views against price entries saved in the shared ZQStrategyStore.
// strategy() builds one type 4 entry from its mark, number of days and price as text, and
// storePackages() saves a usual set, which must happen before a view that shows prices is opened.
// Tests then show a view, let the driver settle, and read its labels and frames or tap it. The
// store, the installed text metrics and the ZQ_RESOURCES variable outlive a single view, so tests
// set them just before use and put the latter two back.
std::shared_ptr<ZQStrategy> strategy(const QString& mark, qint64 quantity, const QString& value) {
  auto s = std::make_shared<ZQStrategy>();
  s->strategyMark = mark;
  s->type = 4;
  s->quantity = quantity;
  s->incDecValue = value;
  return s;
}

// Packages 360/180/90/30 days (stored shortest first, as the server sends them) and the
// standard monthly price.
void storePackages(const ZQStrategyList& extra = {}, bool standard = true) {
  // Prices are text, as the label prints them. The order here differs from the sheet's, which
  // lists the longest package first, so the month button checks also cover the sorting.
  ZQStrategyList list = {strategy("ios_freeAdvert", 30, "12"), strategy("ios_freeAdvert", 180, "58"),
                         strategy("ios_freeAdvert", 90, "30"), strategy("ios_freeAdvert", 360, "98")};
  list += extra;
  // Its separate mark keeps this entry out of the month buttons. It supplies the price of one
  // month from which a list price is worked out: 90 days is 3 * 12 = 36.
  if (standard) list << strategy("ios_freeAdvert_standard", 30, "12");
  // ASSERT macros return without a value, so this helper has to stay void.
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies(list, 4));
}

class VipViewsTest : public PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    // The addresses expected from the privilege row start with this host.
    Config::set("host.mobileWeb", "http://m.example.test");
    ui::TextMetrics::install(nullptr);
  }
  // The fixed metrics, for checks of exact text sizes (the pictures take the app's).
  static void useFixedMetrics() { ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>()); }
  void TearDown() override {
    // Needed even though the sheet test resets the metrics itself: a failed ASSERT leaves that
    // test early, with the fixed metrics still installed, and they would carry over into later
    // tests.
    ui::TextMetrics::install(nullptr);
    PayTest::TearDown();
  }
  // A new window of the profile (the sheet reads the screen when it loads).
  static QRectF onScreen(const ui::View* v) { return v->convertRectTo(v->bounds(), nullptr); }
};

TEST_F(VipViewsTest, SheetInEachSituationOnBothScreens) {
  storePackages();
  struct Case {
    qint64 type;
    qint64 defaultIndex;
    qint64 selected;
    QString title, caption, pay;
    bool rightsOnLargeScreen;
  };
  // In the last case index 7 is beyond the four packages, and the sheet must fall back to the
  // first button. A null title stands for the renewal sheet, which has no heading.
  const QList<Case> cases = {{0, 0, 0, QString(), "续费月份：", "立即续费", false},
                             {1, 3, 3, "开通会员", "开通月份：", "立即开通", true},
                             {2, 2, 2, "开通会员试听", "开通月份：", "立即开通", true},
                             {3, 7, 0, "开通会员听VIP章节", "开通月份：", "立即开通", true}};
  for (const auto& [profileName, profile] : {std::pair{QString("375x667"), DeviceProfile::phone375x667()},
                                             std::pair{QString("320x480"), DeviceProfile::phone320x480()}}) {
    useProfile(profile);
    const double W = profile.width;
    const bool large = profileName == "375x667";
    for (const Case& c : cases) {
      SCOPED_TRACE(QStringLiteral("%1 situation %2").arg(profileName).arg(c.type).toStdString());
      // Situations 2 and 3 carry a description whose height depends on the font, so they are
      // opened twice: here with fixed metrics to check the height, then again with the app's
      // metrics for the layout and the picture.
      if (c.type >= 2) {
        // Measured at the sheet's width: whole lines of the 15-point font.
        useFixedMetrics();
        QPointer<ZQQuickVipPayVC> measured = ZQQuickVipPayVC::show(c.type, c.defaultIndex);
        ASSERT_TRUE(measured);
        driver->settle();
        EXPECT_GT(measured->payPromptLabelHeight(), 18);
        EXPECT_DOUBLE_EQ(std::fmod(measured->payPromptLabelHeight(), 18.0), 0.0);
        ASSERT_TRUE(driver->tapAt(QPointF(W / 2, 10)));
        driver->settle();
        // The QPointer is null once the controller has been deleted, so this checks that the sheet
        // is released and not merely hidden.
        EXPECT_FALSE(measured);
        ui::TextMetrics::install(nullptr);
      }
      QPointer<ZQQuickVipPayVC> sheet = ZQQuickVipPayVC::show(c.type, c.defaultIndex);
      ASSERT_TRUE(sheet);
      driver->settle();
      ui::View* v = sheet->view();
      ASSERT_TRUE(qobject_cast<ZQTranslucenceView*>(v->superview())) << "a direct subview of its overlay";
      // Situation 1 lists the privileges on both screens, situations 2 and 3 just on the large
      // one, and situation 0 on neither.
      const bool rights = c.type == 1 || (c.rightsOnLargeScreen && large && c.type >= 2);
      // The description's height is read from the sheet because it varies with the font. With a
      // 36-high text the sheet is 36 + 372 = 408 high on the large screen and 308 on the small
      // one; the 100 between them goes with the privilege strip being shown or left out.
      double height = c.type == 0 ? 213 : c.type == 1 ? 326 : sheet->payPromptLabelHeight() + (large ? 372 : 272);
      EXPECT_DOUBLE_EQ(sheet->quickVipPayVCHeight(), height);
      // The sheet lies flush with the bottom of the screen: at 326 high on a 667-high screen its
      // top is at 341.
      EXPECT_EQ(onScreen(v), QRectF(0, profile.height - height, W, height));
      // A missing label is read as an empty string, so a sheet without a title label and one with
      // an empty label both satisfy the first case.
      EXPECT_EQ(sheet->payTypeTitleL() ? sheet->payTypeTitleL()->text() : QString(), c.title);
      EXPECT_EQ(sheet->payTypeDesL() != nullptr, c.type >= 2);
      EXPECT_EQ(sheet->payMonthTitleL()->text(), c.caption);
      EXPECT_EQ(sheet->payBtn()->titleForState(ui::StateNormal), c.pay);
      EXPECT_EQ(sheet->vipRightsTitleL() != nullptr, rights);
      if (rights) {
        EXPECT_EQ(sheet->vipRightsTitleL()->text(), "开通VIP会员后将享受");
        // Eight cells of 85 make 680, wider than both screens, so the strip has to scroll
        // sideways.
        EXPECT_EQ(sheet->vipRightsShowV()->contentSize(), QSizeF(85 * 8, 85));
        EXPECT_EQ(sheet->vipRightsShowV()->frame(), QRectF(0, sheet->vipRightsTitleL()->frame().bottom(), W, 85));
        EXPECT_LE(sheet->vipRightsShowV()->frame().bottom(), height);
      }

      // Month buttons, longest first, exactly (W − 15 × 5) / 4 wide, 15 apart.
      const QList<ui::Button*> buttons = sheet->monthBtns();
      ASSERT_EQ(buttons.size(), 4);
      // Five gaps surround four buttons. At 375 wide, (375 - 75) / 4 = 75, with left edges at 15,
      // 105, 195 and 285; at 320 wide each button is 61.25.
      const double width = (W - 15 * 5) / 4;
      QStringList titles;
      for (int i = 0; i < 4; ++i) {
        titles << buttons[i]->titleForState(ui::StateNormal);
        EXPECT_DOUBLE_EQ(buttons[i]->frame().x(), 15 + i * (width + 15));
        EXPECT_DOUBLE_EQ(buttons[i]->frame().width(), width);
        EXPECT_EQ(buttons[i]->isSelected(), i == c.selected);
      }
      // Titles are months of 30 days: 360, 180, 90 and 30 days become 12, 6, 3 and 1.
      EXPECT_EQ(titles, (QStringList{"12", "6", "3", "1"}));
      EXPECT_EQ(sheet->monthSelectedIndex(), c.selected);
      save(QStringLiteral("sheet-%1-%2").arg(c.type).arg(profileName));

      // Taps: the 30-day package has no list price, the 90-day one three standard months.
      ASSERT_TRUE(driver->tap(buttons[3])) << driver->lastFailure().toStdString();
      EXPECT_EQ(sheet->payMoneyDesL()->text(), "所需金额：12 元");
      // The chosen button takes the orange border and the first one must show the grey one, so the
      // highlight belongs to the current choice alone.
      EXPECT_EQ(buttons[3]->layer().borderColor(), QColor(243, 156, 17));
      EXPECT_EQ(buttons[0]->layer().borderColor(), QColor(198, 198, 198));
      ASSERT_TRUE(driver->tap(buttons[2]));
      EXPECT_EQ(sheet->monthSelectedIndex(), 2);
      const ui::AttributedString amount = sheet->payMoneyDesL()->attributedText();
      EXPECT_EQ(amount.text(), "所需金额：30 元 (原价36元)");
      // The first 30 in the text is the price to pay. The position is searched for, so the checks
      // do not depend on the length of the caption.
      const int price = int(amount.text().indexOf("30"));
      EXPECT_EQ(amount.attributesAt(price).color, QColor(243, 156, 17));
      EXPECT_EQ(amount.attributesAt(price).baselineOffset, -2.0);
      const int bracket = int(amount.text().indexOf("(原价"));
      // The strike-through covers what is between the brackets and not the brackets themselves:
      // off at the opening one, on at the next character, off again at the closing one.
      EXPECT_EQ(amount.attributesAt(bracket).strikethrough, ui::UnderlineStyle::None);
      EXPECT_EQ(amount.attributesAt(bracket + 1).strikethrough, ui::UnderlineStyle::Single);
      EXPECT_EQ(amount.attributesAt(amount.length() - 1).strikethrough, ui::UnderlineStyle::None);
      EXPECT_EQ(amount.attributesAt(bracket).color, QColor(171, 171, 171));

      // A tap inside the sheet keeps it; outside closes it with its overlay.
      ASSERT_TRUE(driver->tapAt(QPointF(W / 2, profile.height - height + 5)));
      driver->settle();
      EXPECT_TRUE(sheet);
      ASSERT_TRUE(driver->tapAt(QPointF(W / 2, 10)));
      driver->settle();
      EXPECT_FALSE(sheet) << "closed and released with its overlay";
      // A leftover overlay would still cover the window when the next case opens its sheet.
      EXPECT_TRUE(driver->findAll<ZQTranslucenceView>().isEmpty());
    }
  }
}

TEST_F(VipViewsTest, PayBuysTheSelectedPackageAsMembership) {
  // The 45-day package goes between 90 and 30 days and shifts the 30-day one to index 4.
  storePackages({strategy("ios_freeAdvert", 45, "6.5")});
  QPointer<ZQQuickVipPayVC> sheet = ZQQuickVipPayVC::show(1, 3);  // 360 180 90 45 30: index 3 is 45 days
  driver->settle();
  ASSERT_TRUE(sheet);
  // Months are whole, so 45 / 30 gives 1 and the list price is 1 * 12 = 12. The 30-day button is
  // also titled 1, which is why the package is picked by index and not by title.
  EXPECT_EQ(sheet->monthBtns().at(3)->titleForState(ui::StateNormal), "1");
  EXPECT_EQ(sheet->payMoneyDesL()->text(), "所需金额：6.5 元 (原价12元)");
  // Taken before the tap, because the sheet that lists the products is gone by the time they are
  // checked.
  const auto product = sheet->vipProducts().at(3);
  QList<qint64> statuses;
  ASSERT_TRUE(driver->tap(sheet->payBtn()));
  driver->settle();
  EXPECT_FALSE(sheet) << "the sheet closes as the purchase starts";
  // The identifier ends in the number of days, while the name counts whole months. The amount is a
  // whole number, so 6.5 arrives as 6 although the label shows 6.5.
  EXPECT_EQ(product->productId, "dunecast.vip.45");
  EXPECT_EQ(product->displayName, "1个月VIP");
  EXPECT_EQ(product->money, 6);
  EXPECT_EQ(product->type, 23);
  // Waits for either outcome, an order request at the server or the failure message on screen.
  // Settling inside the condition keeps the interface moving while it waits.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return !received("/zzharu/tradeclient/order.action").isEmpty() || driver->findByText("支付信息获取失败，请稍后再尝试！");
  }));
  // An ASSERT, because front() on an empty list is undefined.
  ASSERT_FALSE(store->calls().empty());
  EXPECT_EQ(store->calls().front().arguments.value(0).toStringList(), QStringList{"dunecast.vip.45"});
}

TEST_F(VipViewsTest, SheetWithoutPackagesOrWithHostileOnes) {
  // No package: no buttons, no amount, the pay button disabled, and the row of month
  // buttons says why, below its caption and above the line.
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({}, 4));
  QPointer<ZQQuickVipPayVC> empty = ZQQuickVipPayVC::show(1);
  driver->settle();
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->monthBtns().isEmpty());
  EXPECT_TRUE(empty->payMoneyDesL()->text().isEmpty());
  EXPECT_FALSE(empty->payBtn()->isEnabled());
  // tap() reports false for the disabled button, so this confirms that it cannot be pressed and
  // not just that its flag is off.
  EXPECT_FALSE(driver->tap(empty->payBtn()));
  ui::View* why = driver->findByText(QStringLiteral("支付信息获取失败，请稍后再尝试！"), empty->view());
  ASSERT_NE(why, nullptr);
  EXPECT_TRUE(driver->isVisibleOnScreen(why));
  EXPECT_GE(why->frame().top(), empty->payMonthTitleL()->frame().bottom());
  EXPECT_LE(why->frame().bottom(), empty->separateLine(2)->frame().top());
  save("sheet-no-packages");
  // Closes the first sheet so that the one opened next is checked without it.
  empty->dismiss();
  driver->settle();

  // Quantity 0 and a price "abc": shown as given, bought at 0, nothing breaks.
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies(
      {strategy("ios_freeAdvert", 0, "abc"), strategy("ios_freeAdvert_standard", 30, "x")}, 4));
  QPointer<ZQQuickVipPayVC> odd = ZQQuickVipPayVC::show(0);
  driver->settle();
  ASSERT_TRUE(odd);
  // 0 days make 0 months, and the button still appears. The standard price "x" is no number and
  // counts as 0, and the amount then carries no list price in brackets.
  EXPECT_EQ(odd->monthBtns().at(0)->titleForState(ui::StateNormal), "0");
  EXPECT_EQ(odd->payMoneyDesL()->text(), "所需金额：abc 元");
  EXPECT_EQ(odd->standardMonthPrice(), 0);
  // Openers pass situations 0 to 3 only.
  EXPECT_FALSE(ZQQuickVipPayVC::show(4));
  EXPECT_FALSE(ZQQuickVipPayVC::show(-1));
}

TEST_F(VipViewsTest, PromptWordingsSizesAndTaps) {
  // As text, "108" sorts before "12". The confirm button must still offer 12, which rules out
  // picking the lowest price by text order.
  storePackages({strategy("ios_freeAdvert", 720, "108")});
  struct Case {
    DeviceProfile profile;
    QString name;
    bool canDownload;
    double cardWidth, margin;
    QString cancel, explanation;
  };
  const QList<Case> cases = {
      {DeviceProfile::phone375x667(), "304", true, 304, 20, "不开会员，购买后下载收听",
       "成为VIP会员可以免费在线收听(下载须购买)，非VIP会员可以选择购买后下载收听"},
      {DeviceProfile::phone320x480(), "290", false, 290, 15, "不开会员，购买后在线收听",
       "应版本方要求，本书不能下载，VIP会员可以免费在线收听，非VIP会员可以购买后在线收听"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    useProfile(c.profile);
    auto* parent = mainVC->tabBarVC();
    int confirmed = 0, cancelled = 0;
    // The default constructor must act like canDownload false: the second case uses it and expects
    // the wording for a book that cannot be downloaded.
    auto* tip = c.canDownload ? new ZQBecomeVipTipVC(true) : new ZQBecomeVipTipVC();
    tip->setConformBlock([&] { ++confirmed; });
    tip->setCancleBlock([&] { ++cancelled; });
    tip->showInViewController(parent);
    driver->settle();
    EXPECT_EQ(tip->is3Dot5inch(), c.cardWidth == 290);
    const QRectF card = onScreen(tip->containerView());
    EXPECT_EQ(card.size(), QSizeF(c.cardWidth, 230));
    EXPECT_EQ(card.center(), QRectF(QPointF(), c.profile.screenSize()).center());
    EXPECT_EQ(tip->titleLabel()->text(), "会员独享资源");
    EXPECT_EQ(tip->contentLabel()->text(), c.explanation);
    EXPECT_DOUBLE_EQ(tip->contentLabel()->frame().x(), c.margin);
    EXPECT_EQ(tip->confirmButton()->titleForState(ui::StateNormal), "12元开通会员免费在线收听");
    EXPECT_EQ(tip->cancleButton()->titleForState(ui::StateNormal), c.cancel);
    // The close button is centred on the card's top-right corner, moved 2.5 inwards both ways, as
    // on the chapter tip.
    EXPECT_EQ(onScreen(tip->dismissButton()).center(), QPointF(card.right() - 2.5, card.top() + 2.5));
    save("prompt-" + c.name);

    // The card outside its buttons does nothing; the dimmed area closes without a block.
    driver->tapAt(card.topLeft() + QPointF(30, 30));
    driver->settle();
    // The parent's list of children shows whether the prompt is open, since closing has to take it
    // out of that list as well as take its view off the screen.
    EXPECT_TRUE(parent->childViewControllers().contains(tip));
    ASSERT_TRUE(driver->tapAt(QPointF(5, 5)));
    driver->settle();
    EXPECT_FALSE(parent->childViewControllers().contains(tip));
    EXPECT_FALSE(tip->view()->superview());
    EXPECT_EQ(confirmed + cancelled, 0);
  }
  // Confirm and cancel run their block, then close; with no block they only close.
  for (int choice = 0; choice < 3; ++choice) {
    int ran = 0;
    auto* tip = new ZQBecomeVipTipVC();
    if (choice < 2) {
      // The different steps make the total name the block: 1 is confirm, 10 is cancel, 11 would
      // mean both ran and 2 or 20 that one ran twice.
      tip->setConformBlock([&] { ran += 1; });
      tip->setCancleBlock([&] { ran += 10; });
    }
    tip->showInViewController(mainVC->tabBarVC());
    driver->settle();
    ASSERT_TRUE(driver->tap(choice == 1 ? tip->cancleButton() : tip->confirmButton()));
    driver->settle();
    EXPECT_EQ(ran, choice == 0 ? 1 : choice == 1 ? 10 : 0);
    EXPECT_FALSE(tip->view()->superview());
  }
  // No package: no price to offer.
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({}, 4));
  auto* none = new ZQBecomeVipTipVC();
  none->showInViewController(mainVC->tabBarVC());
  driver->settle();
  EXPECT_EQ(none->confirmButton()->titleForState(ui::StateNormal), "开通会员免费在线收听");
  none->dismissViewController();
  driver->settle();
}

// Stands in for the owner of the row and of the links, and notes what each callback delivers. For
// a link it keeps the model's title, which is enough to tell which one was touched.
class Recorder : public QObject, public ZQVipPrivilegeCellDelegate, public ZQWebLinkViewDelegate {
 public:
  void didClickBuyVipButton() override { ++buys; }
  void didTouchVipIconWithWebAddress(const QString& address) override { addresses << address; }
  void didTouchWebLinkView(ZQWebLinkView*, const std::shared_ptr<ZQWebLinkViewModel>& model) override {
    titles << model->title;
  }
  int buys = 0;
  QStringList addresses, titles;
};

TEST_F(VipViewsTest, PrivilegeRowStripLinksAndButton) {
  // A four-entry list, read while the row is built.
  QTemporaryDir resources;
  ASSERT_TRUE(resources.isValid());
  QFile file(resources.filePath("VipRightDataSource.plist"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>";
  // Each entry carries its own number in name, icons and code, so an address with code2 can only
  // come from the second link.
  for (int i = 1; i <= 4; ++i)
    xml += QStringLiteral("<dict><key>name</key><string>特权%1</string><key>icons</key><array><string>vip_right_%1</string>"
                          "<string>vip_right_%1_dark</string></array><key>webcode</key><string>code%1</string></dict>")
               .arg(i)
               .toUtf8();
  xml += "</array></plist>";
  file.write(xml);
  file.close();
  // The characters +, / and = have a meaning of their own in a query, so a token made with them
  // shows whether it is encoded.
  ZQUserManager::shareUserManager().setToken("a+b/c=");
  qputenv("ZQ_RESOURCES", resources.path().toUtf8());
  useProfile(DeviceProfile::phone320x480());
  auto* cell = new ZQVipPrivilegeCell(ui::TableViewCell::Style::Default, "vipPrivilegeCell");
  qunsetenv("ZQ_RESOURCES");
  // The token changes once the row is built, while the address expected further down still holds
  // the earlier one. This proves that the row reads it during construction.
  ZQUserManager::shareUserManager().setToken("tok-3001");

  auto* host = new ui::View(QRectF(0, 64, 320, ZQVipPrivilegeCell::cellHeight()));
  host->setBackgroundColor(QColor(251, 251, 251));
  cell->setFrame(host->bounds());
  host->addSubview(cell);
  window->addSubview(host);
  Recorder recorder;
  cell->setDelegate(&recorder, &recorder);
  driver->settle();

  // 20 on the left, three steps of 83, the last icon's 45 and 20 on the right: 20 + 249 + 45 + 20
  // = 334. That is 14 more than the 320-wide row, the offset the strip is dragged to below.
  EXPECT_EQ(cell->contentScroll()->contentSize().width(), 334);
  EXPECT_FALSE(cell->contentScroll()->showsHorizontalScrollIndicator());
  ASSERT_EQ(cell->linkViews().size(), 4);
  EXPECT_EQ(cell->linkViews()[0]->frame(), QRectF(20, 13, 45, 69));
  EXPECT_EQ(cell->linkViews()[3]->frame(), QRectF(20 + 3 * 83, 13, 45, 69));
  EXPECT_EQ(cell->linkViews()[0]->titleLab()->textColor(), QColor(102, 102, 102));
  // The title begins below the 45-high icon plus a space of 12.
  EXPECT_DOUBLE_EQ(cell->linkViews()[0]->titleLab()->frame().top(), 45 + 12);
  EXPECT_EQ(cell->buyVipButton()->titleForState(ui::StateNormal), "开通会员");
  save("privilege-row");

  // A tap on an icon gives its address, the token (read when built) percent-encoded.
  ASSERT_TRUE(driver->tap(cell->linkViews()[1])) << driver->lastFailure().toStdString();
  EXPECT_EQ(recorder.addresses, QStringList{"http://m.example.test/h5/help/code2?token=a%2Bb%2Fc%3D"});
  // The strip scrolls: the last icon, off screen at first, can be reached.
  driver->dragTo(cell->contentScroll(), QPointF(14, 0));
  ASSERT_TRUE(driver->tap(cell->linkViews()[3]));
  EXPECT_EQ(recorder.addresses.size(), 2);

  // 0 means not yet a member and offers to join; 1 and 7 both offer renewal, so the button does
  // not depend on 1 alone.
  for (const auto& [type, title] : {std::pair{0, "开通会员"}, std::pair{1, "会员续费"}, std::pair{7, "会员续费"}}) {
    cell->setVipType(type);
    EXPECT_EQ(cell->buyVipButton()->titleForState(ui::StateNormal), title);
  }
  ASSERT_TRUE(driver->tap(cell->buyVipButton()));
  EXPECT_EQ(recorder.buys, 1);
  // An owner that implements nothing: taps do nothing.
  ZQVipPrivilegeCellDelegate silent;
  // Replaces the recorder, whose count must then stay at 2. The tap itself still succeeds, as the
  // icon remains on screen and can be touched.
  cell->setDelegate(&silent);
  EXPECT_TRUE(driver->tap(cell->linkViews()[3]));
  EXPECT_EQ(recorder.addresses.size(), 2);
  host->removeFromSuperview();
  delete host;
}

TEST_F(VipViewsTest, LinkViewStylesAndInteraction) {
  registerVipZoneArt();
  Recorder recorder;
  auto makeLink = [&](bool interactive, std::optional<QColor> color, const QString& image) {
    auto model = std::make_shared<ZQWebLinkViewModel>();
    model->imageName = image;
    model->title = interactive ? "可点" : "不可点";
    model->titleColor = color;
    // Differs from the 12 used in the privilege row, so the title positions checked below show
    // that the space comes from the model.
    model->contentSpace = 11;
    model->userInteractionEnabled = interactive;
    auto* link = new ZQWebLinkView(model);
    link->setDelegate(&recorder, &recorder);
    return link;
  };
  auto* on = makeLink(true, QColor(171, 171, 171), "vip_right_1");
  auto* off = makeLink(false, std::nullopt, "vip_right_2");
  auto* bare = makeLink(true, std::nullopt, QString());  // no icon: the title at the top
  on->setFrame(QRectF(20, 100, 85, 85));
  off->setFrame(QRectF(120, 100, 85, 85));
  bare->setFrame(QRectF(220, 100, 85, 85));
  for (auto* v : {on, off, bare}) window->addSubview(v);
  driver->settle();
  EXPECT_EQ(on->titleLab()->textColor(), QColor(171, 171, 171));
  // A model without a colour falls back to the same grey that the privilege row uses.
  EXPECT_EQ(off->titleLab()->textColor(), QColor(102, 102, 102));
  EXPECT_DOUBLE_EQ(on->titleLab()->frame().top(), 45 + 11);
  // With no icon the 45 drops out and just the space of 11 remains above the title.
  EXPECT_DOUBLE_EQ(bare->titleLab()->frame().top(), 11);
  EXPECT_TRUE(driver->tap(on));
  // The result is left unchecked because a link with interaction off may refuse the tap. What
  // counts is that the recorder hears nothing from it.
  driver->tap(off);
  EXPECT_EQ(recorder.titles, QStringList{"可点"});
  for (auto* v : {on, off, bare}) delete v;
}

TEST_F(VipViewsTest, PrivilegeListMissingOrMalformed) {
  QTemporaryDir resources;
  const QList<std::pair<const char*, QByteArray>> files = {
      {"missing", QByteArray()},
      {"not a plist", "garbage <<<"},
      {"a dictionary", R"(<?xml version="1.0"?><plist version="1.0"><dict><key>a</key><string>b</string></dict></plist>)"},
      {"wrong entries",
       R"(<?xml version="1.0"?><plist version="1.0"><array><string>x</string><dict><key>name</key><string>只有名字</string></dict></array></plist>)"}};
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    // The length of the case name keeps the files apart: 7, 11, 12 and 13 letters.
    const QString path = resources.filePath(QStringLiteral("case-%1.plist").arg(QString::fromLatin1(name).size()));
    QFile::remove(path);
    // A null array, unlike an empty one, means that no file is written, which makes the missing
    // case.
    if (!content.isNull()) {
      // The file closes at the end of this block, so its content is on disk before the list is
      // loaded.
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(content);
    }
    // loadVipRights gets a bare file name and looks it up in this folder. The variable is cleared
    // right after the load, so the last call in this test finds the shipped list again.
    qputenv("ZQ_RESOURCES", resources.path().toUtf8());
    const QList<ZQVipRight> rights = loadVipRights(QFileInfo(path).fileName());
    qunsetenv("ZQ_RESOURCES");
    if (QString(name) == "wrong entries") {
      // The plain string is skipped, while the dictionary is kept although it has just a name; its
      // icon list is then empty. ASSERT guards the indexing that follows.
      ASSERT_EQ(rights.size(), 1);
      EXPECT_EQ(rights[0].name, "只有名字");
      EXPECT_TRUE(rights[0].icons.isEmpty());
    } else {
      EXPECT_TRUE(rights.isEmpty());
    }
  }
  // The shipped list: eight privileges, each with two icons and a help code.
  const QList<ZQVipRight> shipped = loadVipRights();
  ASSERT_EQ(shipped.size(), 8);
  for (const ZQVipRight& r : shipped) {
    EXPECT_EQ(r.icons.size(), 2);
    EXPECT_FALSE(r.webcode.isEmpty());
  }
}

}  // namespace
}  // namespace zq::test::vip_views_test
