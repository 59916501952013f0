// The purchase sheet on a plain host, bound to its model over a real chapter table: the
// price, member-price and balance lines and the buttons by user and balance, the money
// texts at two ratios, the title's width, the box's default, the grid's fonts and taps,
// the two styles, and the calculating and failed looks by day and night.
#include <gtest/gtest.h>

#include "app/ZQStrategyStore.h"
#include "models/ZQUser.h"
#include "pay/ui/MoneyScreensSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/payment/ui/ZQRPaymentArt.h"
#include "reader/payment/ui/ZQRPopPayItemCell.h"
#include "reader/payment/ui/ZQRPopPayView.h"
#include "reader/payment/ui/ZQRPopPayViewModel.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"
#include "support/ArtTestSupport.h"
#include "widgets/ui/controls/ZQChangeImagePositionButton.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq::test {
namespace pop_pay_view_test {

// Builds a ZQRPopPayViewModel from a price record, puts the purchase sheet on the main screen's
// view and reads back its texts, buttons, colours and frames. chapterBook and wholeBook fill a
// model through apply, and open binds a new sheet to it and moves it to the bottom edge. The
// active user, the coin ratio and the appearance mode live in shared singletons, so the tests set
// them before they open a sheet. Prices go in as fen and come out as coins: at the ratio 10, 15
// fen read 1.5.
constexpr qint64 kBook = 800;

// A discount plan in short form for chapterBook, which uses type as the planType and, with 10
// added, as the planId, and parses value as a double. {11, "0.8"} becomes plan 21 of type 11 with
// the value 0.8.
struct Plan {
  qint64 type;
  const char* value;
};

class PopPayViewTest : public MoneyScreenTest {
 protected:
  // The appearance and the user manager outlive the fixture, so a night mode or a ratio left
  // behind would change the colours and texts of the next test in the same process.
  void TearDown() override {
    ZQRUIAppearance::defaultAppearance().setVisibleMode(0);
    ZQUserManager::shareUserManager().setServices({});
    MoneyScreenTest::TearDown();
  }
  // Each call installs a fresh user, so nothing of an earlier table row carries over. The two
  // balances have different units: coin counts coins, while tickets are hundredths of a yuan, so
  // 250 is shown as 2.5元.
  static void becomeReader(qint64 feeType, double coin, quint64 tickets) {
    auto user = std::make_shared<ZQUser>();
    user->userId = 3001;
    user->feeType = feeType;
    user->coin = coin;
    user->ticketBalance = tickets;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  static void setRatio(const QString& ratio) {
    ZQSessionServices services;
    // The ratio is captured by value because the stored function is called after setRatio has
    // returned. The text gives the coins for one yuan.
    services.coinRatioText = [ratio]() -> std::optional<QString> { return ratio; };
    ZQUserManager::shareUserManager().setServices(services);
  }
  // `n` paid chapters of `price` fen from section 1, the first titled `firstTitle`; a
  // model whose price record sells them by chapter with `plans`, reading from section 1.
  std::shared_ptr<ZQRPopPayViewModel> chapterBook(qint64 n, qint64 price, const QList<Plan>& plans,
                                                   const QString& firstTitle = QStringLiteral("第1章 夜灯")) {
    ZQList<ZQRChapter> chapters;
    auto record = std::make_shared<ZQRBookPrice>();
    record->bookId = kBook;
    record->wordsPrice = 5;
    for (qint64 s = 1; s <= n; ++s) {
      auto c = std::make_shared<ZQRChapter>();
      c->bookId = kBook;
      // Section 1 of book 800 gets the id 800001. Up to 999 chapters keep their ids inside the
      // book's own thousand.
      c->chapterId = kBook * 1000 + s;
      c->section = c->serverSection = s;
      c->title = s == 1 ? firstTitle : QStringLiteral("第%1章").arg(s);
      c->payType = 1;
      c->price = price;
      chapters.append(c);
      // The record finds a chapter's price by its id written as decimal text, "800001" for section
      // 1.
      record->resDict.insert(QString::number(c->chapterId), price);
    }
    // The save must come before the current chapter is read back from the table further down. This
    // is an EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns a model.
    EXPECT_TRUE(ZQRChapterStore::saveChaptersIntoDB(chapters));
    for (const Plan& p : plans) {
      ZQRDiscountPlan plan;
      plan.planId = 10 + p.type;
      plan.planType = p.type;
      plan.planValueText = QString::fromLatin1(p.value);
      plan.planValue = plan.planValueText.toDouble();
      record->discountPlans.append(plan);
    }
    auto vm = ZQRViewModel::create<ZQRPopPayViewModel>(nullptr, QVariantMap{{kZQRDataIdKey, kBook}});
    auto detail = std::make_shared<ZQRBookDetail>();
    detail->bookId = kBook;
    detail->wordPrice = 5;
    vm->setBookDetail(detail);
    vm->setCurChapter(ZQRChapterStore::readChapterFromDBOfBookId(kBook, 1));
    QVariantList list;
    for (const auto& c : chapters) list << QVariant::fromValue(c);
    // The order of the entries counts: the chapter list comes first, then a list that holds the
    // one price record. wholeBook passes the record's list alone.
    QVariantList datas;
    datas << QVariant(list) << QVariant(QVariantList{QVariant::fromValue(record)});
    apply(vm, datas);
    return vm;
  }
  // A book sold as one piece: the price stands both in the record's allPrice and in the detail's
  // totalPrice, and there are no chapters, no current chapter and no plans.
  std::shared_ptr<ZQRPopPayViewModel> wholeBook(qint64 price) {
    auto record = std::make_shared<ZQRBookPrice>();
    record->bookId = kBook;
    record->allPrice = double(price);
    auto vm = ZQRViewModel::create<ZQRPopPayViewModel>(nullptr, QVariantMap{{kZQRDataIdKey, kBook}});
    auto detail = std::make_shared<ZQRBookDetail>();
    detail->bookId = kBook;
    detail->totalPrice = price;
    vm->setBookDetail(detail);
    QVariantList datas;
    datas << QVariant(QVariantList{QVariant::fromValue(record)});
    apply(vm, datas);
    return vm;
  }
  // The data of a finished price load, as the sheet sees one.
  static void apply(const std::shared_ptr<ZQRPopPayViewModel>& vm, const QVariantList& datas) {
    // The flag is raised and lowered around the data as in a real load. Both book helpers do this
    // before a sheet is bound, so open starts from a model that has finished calculating.
    vm->calculating().set(true);
    vm->bookPriceWithDatas(datas, true);
    vm->calculating().set(false);
  }
  // The sheet bound to `vm`, open over the whole window.
  ZQRPopPayView* open(const std::shared_ptr<ZQRPopPayViewModel>& vm) {
    ui::View* host = mainVC->view();
    const QRectF b = host->bounds();
    if (m_sheet) m_sheet->removeFromSuperview();
    // The sheet starts with no height at the host's lower edge. It has its real height only after
    // the bind, so the frame is set afterwards from that height: 404 points on a host of 667 put
    // the top at 263.
    m_sheet = new ZQRPopPayView(QRectF(0, b.height(), b.width(), 0));
    host->addSubview(m_sheet);
    m_sheet->bindViewModel(vm);
    // Open: its bottom on the window's.
    m_sheet->setFrame(QRectF(0, b.height() - m_sheet->frame().height(), b.width(), m_sheet->frame().height()));
    driver->settle();
    return m_sheet;
  }
  // Looks at the view's own flag only, so a view inside a hidden parent still counts as shown.
  static bool shown(ui::View* v) { return !v->isHidden(); }

  // The sheet opened last, which open takes off the host before it adds another. A test that
  // changes the device profile clears it, so that open does not reach for a sheet of the earlier
  // window.
  ZQRPopPayView* m_sheet = nullptr;
};

// Leading spaces, one sign and zeros are skipped, and the next character decides: y, t or a digit
// from 1 to 9 in either case of letter means true. " +007" is decided by its 7, while "00" has
// nothing left and is false.
TEST(PopPayViewBool, StrategyTextsAsBooleans) {
  const struct {
    const char* text;
    bool value;
  } cases[] = {{"1", true},   {"0", false},  {"", false},   {"yes", true}, {"True", true}, {" +007", true},
               {"-0", false}, {"no", false}, {"00", false}, {"9", true},   {"abc", false}, {"  t", true}};
  for (const auto& c : cases) EXPECT_EQ(ZQRPopPayView::strategyBoolValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_F(PopPayViewTest, TheBoxDefaultReadsTheStrategy) {
  EXPECT_FALSE(ZQRPopPayView::defaultAutoPaymentCheckBox());  // none stored
  // ASSERT_TRUE needs a function that returns nothing, hence the lambda without a result. A failed
  // save leaves only the lambda, and the expectation after the call still runs.
  const auto store = [](const char* value) {
    auto s = std::make_shared<ZQStrategy>();
    s->strategyMark = QStringLiteral("readAutoPurchase");
    s->incDecValue = QString::fromLatin1(value);
    ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({s}, 5));
  };
  store("1");
  EXPECT_TRUE(ZQRPopPayView::defaultAutoPaymentCheckBox());
  // The second save uses the same mark, so this also shows that the later value takes the place of
  // the earlier one.
  store("0");
  EXPECT_FALSE(ZQRPopPayView::defaultAutoPaymentCheckBox());
}

TEST_F(PopPayViewTest, PriceTextsAtTwoRatios) {
  const struct {
    const char* ratio;
    qint64 fen;
    const char* text;
  } cases[] = {{"10", 1235, "123.5"}, {"10", 1239, "123.9"}, {"10", 7, "0.7"},
               {"100", 1239, "1,239"}, {"100", 1200, "1,200"}, {"10", 123456, "12,345.6"}};
  // The coins are the fen times the ratio, divided by 100: 1235 fen at 10 give 123.5, and 1239 fen
  // at 100 give 1,239. A whole result has no decimals, and thousands are grouped.
  for (const auto& c : cases) {
    setRatio(QString::fromLatin1(c.ratio));
    EXPECT_EQ(ZQRPopPayView::stringOfPrice(c.fen), QString::fromLatin1(c.text)) << c.ratio << " " << c.fen;
  }
  // The explanation writes the rate there is.
  setRatio("100");
  becomeReader(0, 100, 0);
  EXPECT_TRUE(open(chapterBook(30, 15, {}))->desc()->text().startsWith("1.兑换关系：人民币1元＝100墨鲸币；"));
  // The ratio must be 10 again for the positions below: "123.5" fills 0 to 4, so 4 is the last
  // digit and 5 the first character of the coin name. At 100 the number would read 1,235.
  setRatio("10");
  // The number at 30 points in the title's colour, the coin name at 15.
  const ui::AttributedString plain = ZQRPopPayView::attributeAmountWithPrice(1235, false, 1235);
  EXPECT_EQ(plain.text(), "123.5墨鲸币");
  EXPECT_EQ(plain.attributesAt(0).font->pointSizeF(), 30);
  EXPECT_EQ(plain.attributesAt(4).font->pointSizeF(), 30);
  EXPECT_EQ(plain.attributesAt(5).font->pointSizeF(), 15);
  EXPECT_EQ(*plain.attributesAt(0).color, ZQRUIAppearance::defaultAppearance().readPayViewTitle().fColor);
  // A member price: the word and the struck raw price inside its brackets.
  const ui::AttributedString member = ZQRPopPayView::attributeAmountWithPrice(120, true, 150);
  EXPECT_EQ(member.text(), "12墨鲸币 会员价（原价15墨鲸币）");
  // From here on this local hides the fixture's open, so a sheet can be opened only above this
  // line.
  const int open = int(member.text().indexOf(QStringLiteral("（")));
  const int close = int(member.text().indexOf(QStringLiteral("）")));
  // The strike is checked on both sides of each bracket: it begins one character after the opening
  // one and ends one before the closing one, so the brackets themselves stay plain.
  EXPECT_EQ(member.attributesAt(open).strikethrough, ui::UnderlineStyle::None);
  EXPECT_EQ(member.attributesAt(open + 1).strikethrough, ui::UnderlineStyle::Single);
  EXPECT_EQ(member.attributesAt(close - 1).strikethrough, ui::UnderlineStyle::Single);
  EXPECT_EQ(member.attributesAt(close).strikethrough, ui::UnderlineStyle::None);
}

TEST_F(PopPayViewTest, LinesAndButtonsByUserAndBalance) {
  // The plan takes 0.8 of the chapter's 15 fen, which is 12 fen or 1.2 coins at the ratio 10.
  const QList<Plan> memberPlan{{11, "0.8"}};
  const struct {
    const char* name;
    qint64 feeType;
    double coin;
    quint64 tickets;
    QList<Plan> plans;
    QString amount;
    // A reader who is no member sees the member price whenever the plan applies. The discount
    // button also needs a balance that covers the price, so the "short, plan" row has the line
    // without the button. With feeType 3 both are hidden, as the amount line already carries the
    // member price.
    bool vipShown;
    bool discountShown;
    bool pays;
    // Coins are cut after one decimal, not rounded: 12.36 reads 12.3. Tickets pay fen for fen, so
    // 15 of them cover the 15-fen chapter and 14 do not.
    QString balance;
    QString ticket;
  } cases[] = {
      // 15 fen for this chapter; a member pays 12.
      {"short, plan", 0, 0, 0, memberPlan, "1.5墨鲸币", true, false, false, "0墨鲸币", "0元听读券"},
      {"enough, plan", 0, 100, 0, memberPlan, "1.5墨鲸币", true, true, true, "100墨鲸币", "0元听读券"},
      {"member", 3, 100, 0, memberPlan, "1.2墨鲸币 会员价（原价1.5墨鲸币）", false, false, true, "100墨鲸币", "0元听读券"},
      {"no plan", 0, 12.36, 250, {}, "1.5墨鲸币", false, false, true, "12.3墨鲸币", "2.5元听读券"},
      {"tickets exactly", 0, 0, 15, {}, "1.5墨鲸币", false, false, true, "0墨鲸币", "0.15元听读券"},
      {"a fen short", 0, 0, 14, {}, "1.5墨鲸币", false, false, false, "0墨鲸币", "0.14元听读券"},
      {"plan of nobody's", 0, 100, 0, {{0, ""}}, "1.5墨鲸币", false, false, true, "100墨鲸币", "0元听读券"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The user is replaced before the sheet is made, so its first texts already come from this
    // row's balances.
    becomeReader(c.feeType, c.coin, c.tickets);
    ZQRPopPayView* sheet = open(chapterBook(30, 15, c.plans));
    EXPECT_EQ(sheet->amountLabel()->attributedText().text(), c.amount);
    EXPECT_EQ(shown(sheet->vipAmountLabel()), c.vipShown);
    if (c.vipShown) {
      EXPECT_EQ(sheet->vipAmountLabel()->text(), "会员价：1.2墨鲸币");
    }
    EXPECT_EQ(shown(sheet->discountButton()), c.discountShown);
    if (c.discountShown) {
      // The value 0.8 is written as 8 tenths of the price, the usual Chinese way to state a
      // discount.
      EXPECT_EQ(sheet->discountButton()->currentTitle(), "成为VIP会员，8折购买阅读书籍");
    }
    EXPECT_EQ(sheet->payButtonPays(), c.pays);
    EXPECT_EQ(sheet->payButton()->currentTitle(), c.pays ? "确认购买" : "余额不足，去充值");
    const auto& look = ZQRUIAppearance::defaultAppearance();
    EXPECT_EQ(sheet->payButton()->backgroundColor(),
              c.pays ? look.readerPayButton().bgColor : look.readPayViewChargeButton().bgColor);
    EXPECT_EQ(sheet->balanceLabel()->text(), c.balance);
    EXPECT_EQ(sheet->ticketLabel()->text(), c.ticket);
  }
}

TEST_F(PopPayViewTest, ButtonsExecuteTheHostsCommands) {
  QList<QVariant> pays, recharges, vips, boxes, picks;
  // The command keeps a reference to the list, so each list has to be alive whenever its command
  // runs. Calling done at once ends the execution within the tap, and the box's command can run
  // again on the next one.
  const auto recorder = [](QList<QVariant>& into) {
    return ZQRCommand::initWithConsumeHandler([&into](const QVariant& input, auto done) {
      into << input;
      done({}, QVariant());
    });
  };
  becomeReader(0, 100, 0);
  ZQRPopPayView* sheet = open(chapterBook(30, 15, {{11, "0.8"}}));
  sheet->setJumpToPayCommand(recorder(pays));
  sheet->setJumpToRechargeCommand(recorder(recharges));
  sheet->setJumpToVIPMemberVCCommand(recorder(vips));
  sheet->setAutoBuyButtonTapCommand(recorder(boxes));
  sheet->setSelectPayItemCommand(recorder(picks));
  int sheetTaps = 0;
  sheet->tapGesture()->addTarget([&](ui::GestureRecognizer* g) {
    // Only the end of the gesture counts, so other states reported for the same tap do not raise
    // the number.
    if (g->state() == ui::GestureState::Ended) ++sheetTaps;
  });

  ASSERT_TRUE(driver->tap(sheet->payButton()));
  EXPECT_EQ(pays, QList<QVariant>{true});
  ASSERT_TRUE(driver->tap(sheet->discountButton()));
  EXPECT_EQ(vips.size(), 1);
  // The box toggles before its command hears the new state.
  EXPECT_FALSE(sheet->isAutoBuy());
  ASSERT_TRUE(driver->tap(sheet->autoBuyButton()));
  ASSERT_TRUE(driver->tap(sheet->autoBuyButton()));
  EXPECT_EQ(boxes, (QList<QVariant>{true, false}));
  // An option's tap goes to the host, which decides; the sheet's own recogniser never
  // begins inside the grid.
  auto* second = sheet->collectionView()->cellForItemAtIndexPath(ui::IndexPath(0, 1));
  ASSERT_TRUE(second);
  ASSERT_TRUE(driver->tap(second));
  ASSERT_EQ(picks.size(), 1);
  EXPECT_EQ(picks.first().value<ui::IndexPath>(), ui::IndexPath(0, 1));
  // The recorder only notes the path and never selects it, so the model still has its first
  // option. This shows that the cell's tap does not change the selection by itself.
  EXPECT_EQ(sheet->viewModel()->selectedIndexPath().get(), ui::IndexPath(0, 0));
  EXPECT_EQ(sheetTaps, 0);
  // A tap outside the buttons and the grid does reach the sheet's recogniser, which gives the zero
  // above its meaning: the counter works and the earlier taps were kept from it.
  ASSERT_TRUE(driver->tap(sheet->balanceTipLabel()));
  EXPECT_EQ(sheetTaps, 1);

  // Short of money the one button recharges instead.
  becomeReader(0, 0, 0);
  // Choosing another option after the change of user makes the sheet weigh the price against the
  // empty balance. It also moves the selection away from the first option, so that the dismiss
  // below has something to reset.
  sheet->viewModel()->setSelectedIndexPath(ui::IndexPath(0, 1));
  ASSERT_TRUE(driver->tap(sheet->payButton()));
  EXPECT_EQ(pays.size(), 1);
  EXPECT_EQ(recharges, QList<QVariant>{true});

  // dismiss: the first option again.
  sheet->dismiss();
  EXPECT_EQ(sheet->viewModel()->selectedIndexPath().get(), ui::IndexPath(0, 0));
}

TEST_F(PopPayViewTest, TitleWidthGridAndFontByCount) {
  becomeReader(0, 100, 0);
  ZQRPopPayView* sheet = open(chapterBook(30, 15, {}));
  const double w = sheet->bounds().width();
  // The widths are measured from the labels themselves and rounded up, so the expectations hold
  // for whatever font is in use.
  const double l = std::ceil(sheet->titleLeftText()->sizeThatFits(QSizeF(w, 20)).width());
  const double r = std::ceil(sheet->titleRightText()->sizeThatFits(QSizeF(w, 20)).width());
  const double t = std::ceil(sheet->title()->sizeThatFits(QSizeF(10000, 20)).width());
  EXPECT_EQ(sheet->title()->attributedText().text(), "第1章 夜灯");
  EXPECT_EQ(sheet->titleWidth(), t);
  // The title and its two side texts are centred as one group, and the title begins after the left
  // one. With w 375, t 80 and side texts of 30 each, the group starts at floor(117.5) = 117 and
  // the title at 147.
  EXPECT_EQ(sheet->titleX(), std::floor((w - t - l - r) / 2) + l);
  // A title too wide for the row takes the room there is, from 10 points in.
  ZQRPopPayView* wide = open(chapterBook(30, 15, {}, QStringLiteral("第1章 ") + QString(40, QChar(0x957F))));
  // The row keeps 10 points free at either end. With w 375 and side texts of 30 each, the title
  // gets 295 points and starts at 40.
  EXPECT_EQ(wide->titleWidth(), w - l - r - 20);
  EXPECT_EQ(wide->titleX(), l + 10);

  // Four options to a row at 15-point insets on this screen class.
  ui::CollectionView* grid = wide->collectionView();
  // The 75 points are the two insets and three gaps of 15 between four cells, so a width of 375
  // leaves 75 for each cell.
  EXPECT_EQ(grid->frameForItemAtIndexPath(ui::IndexPath(0, 0)).size(), QSizeF(std::floor((w - 75) / 4), 34));
  EXPECT_EQ(grid->frameForItemAtIndexPath(ui::IndexPath(0, 0)).x(), 15);

  // A chosen count of 100 or more takes the smaller font.
  auto many = chapterBook(130, 15, {});
  many->changeCustomItmTextWithCount(120);
  ZQRPopPayView* custom = open(many);
  const auto rows = many->dataSources().get().first();
  for (int i = 0; i < rows.size(); ++i) {
    auto* cell = qobject_cast<ZQRPopPayItemCell*>(custom->collectionView()->cellForItemAtIndexPath(ui::IndexPath(0, i)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), rows.at(i)->title);
    // The size follows the option's payCount, not the length of its title: the custom 120 is drawn
    // at 13 points and options under 100 at 15.
    EXPECT_EQ(cell->textLabel()->font().pointSizeF(), rows.at(i)->payCount >= 100 ? 13 : 15)
        << rows.at(i)->title.toStdString();
    // The selected option in the highlight colour.
    const auto style = ZQRUIAppearance::defaultAppearance().readPayViewCellItem();
    EXPECT_EQ(cell->textLabel()->textColor(), many->selectedIndexPath().get().row == i ? style.hightColor : style.fColor);
  }
  EXPECT_EQ(rows.last()->title, "后120章");
  save("reader-pay-sheet-custom-120");
}

TEST_F(PopPayViewTest, ChapterAndWholeBookStylesByDayAndNight) {
  for (const qint64 mode : {0, 1}) {
    // The mode is set before the window and the sheets are made, so they take their colours from
    // it when they are built.
    ZQRUIAppearance::defaultAppearance().setVisibleMode(mode);
    for (const bool narrow : {false, true}) {
      useProfile(narrow ? DeviceProfile::phone320x568() : DeviceProfile::phone375x667());
      m_sheet = nullptr;
      const QString suffix = QStringLiteral("%1-%2").arg(mode ? "night" : "day").arg(narrow ? 320 : 375);
      SCOPED_TRACE(suffix.toStdString());
      becomeReader(0, 100, 50);
      ZQRPopPayView* sheet = open(chapterBook(30, 15, {{11, "0.8"}}));
      EXPECT_EQ(sheet->frame().height(), 404);
      EXPECT_EQ(sheet->frame().bottom(), mainVC->view()->bounds().height());
      // A braced list needs a single element type, hence the casts to ui::View. The line below the
      // grid is one already.
      for (ui::View* v : {static_cast<ui::View*>(sheet->collectionView()), sheet->lineBelowCollectionView(),
                          static_cast<ui::View*>(sheet->autoBuyButton()), static_cast<ui::View*>(sheet->tipLabel()),
                          static_cast<ui::View*>(sheet->titleLeftText())})
        EXPECT_TRUE(shown(v));
      // Two line breaks mean three lines of explanation. The whole-book sheet has one break, so
      // two lines.
      EXPECT_EQ(sheet->desc()->text().count(QLatin1Char('\n')), 2);
      EXPECT_TRUE(sheet->desc()->text().startsWith("1.兑换关系：人民币1元＝10墨鲸币；"));
      EXPECT_EQ(sheet->backgroundColor(), ZQRUIAppearance::defaultAppearance().readToolBarBGColor());
      // The height is the same 404 on both screens, so this catches an explanation that wraps into
      // more lines on the narrow one and runs out of the sheet.
      EXPECT_LE(sheet->desc()->frame().bottom(), sheet->bounds().height());
      // Inset 10 on the small screen class.
      EXPECT_EQ(sheet->collectionView()->frameForItemAtIndexPath(ui::IndexPath(0, 0)).x(), narrow ? 10 : 15);
      save("reader-pay-sheet-chapters-" + suffix);

      ZQRPopPayView* whole = open(wholeBook(990));
      EXPECT_EQ(whole->frame().height(), 282);
      EXPECT_EQ(whole->title()->attributedText().text(), "整本购买本书");
      // The title stands alone, centred on the sheet (within half a point of rounding).
      EXPECT_NEAR(whole->title()->frame().center().x(), whole->bounds().width() / 2, 0.5);
      // 990 fen at the ratio 10 are 99 coins.
      EXPECT_EQ(whole->amountLabel()->attributedText().text(), "99墨鲸币");
      for (ui::View* v : {static_cast<ui::View*>(whole->collectionView()), whole->lineBelowCollectionView(),
                          static_cast<ui::View*>(whole->autoBuyButton()), static_cast<ui::View*>(whole->tipLabel()),
                          static_cast<ui::View*>(whole->titleLeftText()), static_cast<ui::View*>(whole->titleRightText())})
        EXPECT_FALSE(shown(v));
      EXPECT_EQ(whole->desc()->text().count(QLatin1Char('\n')), 1);
      EXPECT_LE(whole->desc()->frame().bottom(), whole->bounds().height());
      // With the grid, the box and the tip hidden, the lower part moves up in a sheet of 282
      // points. The button must still stay clear of the balance line.
      EXPECT_GT(whole->payButton()->frame().top(), whole->balanceLabel()->frame().bottom());
      save("reader-pay-sheet-whole-" + suffix);
    }
  }
}

TEST_F(PopPayViewTest, CalculatingThenFailedThenTheMemberPrice) {
  becomeReader(3, 100, 0);
  auto vm = chapterBook(30, 15, {{11, "0.8"}});
  ZQRPopPayView* sheet = open(vm);
  // The flag changes after the bind, so the sheet has to follow the model here and cannot rely on
  // what it read when it was opened.
  vm->calculating().set(true);
  driver->settle();
  EXPECT_TRUE(shown(sheet->maskView()));
  EXPECT_TRUE(shown(sheet->loadingView()));
  EXPECT_FALSE(shown(sheet->errorWrapper()));
  save("reader-pay-sheet-calculating");
  // The error is set while the flag is still up, so it is already there when the calculation ends
  // and the sheet chooses between the failed look and the prices.
  vm->setError(ZQRError{QStringLiteral("com.zzharu.read.request.error"), -3, QStringLiteral("获取数据失败"),
                        QStringLiteral("参数错误")});
  vm->calculating().set(false);
  driver->settle();
  EXPECT_TRUE(shown(sheet->maskView()));
  EXPECT_TRUE(shown(sheet->errorWrapper()));
  EXPECT_FALSE(shown(sheet->loadingView()));
  // Of the error's two texts the sheet shows the first; the second does not appear in the label.
  EXPECT_EQ(sheet->errorMessageLabel()->text(), "获取数据失败");
  save("reader-pay-sheet-failed");
  vm->setError(std::nullopt);
  // The flag is already down, so it goes up and down again to give the sheet a new end of
  // calculation, this time without an error.
  vm->calculating().set(true);
  vm->calculating().set(false);
  driver->settle();
  EXPECT_FALSE(shown(sheet->maskView()));
  EXPECT_FALSE(shown(sheet->errorWrapper()));
  save("reader-pay-sheet-member");
}

TEST(ReaderPaymentArt, EveryNameIsDrawn) {
  registerReaderPaymentArt();
  expectArtTableDrawn("reader-payment");
}

}  // namespace pop_pay_view_test
}  // namespace zq::test
