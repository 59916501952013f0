// The reader book header at 320 and 375 points and on the virtual clock:
// prices, the free period and its countdown, word counts, serial states, organisation
// links, the row order, the shelf and read buttons and the taps.
#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "reader/book/ui/ZQRBookInfoHeaderView.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/text/ZQRBookDetail.h"
#include "support/TestSupport.h"

namespace zq::test::book_header {
namespace {

// Builds the real header view against a recording delegate and a virtual clock, then compares its
// labels, buttons, links and frames with fixed expectations. A test fills a book, gets a header
// from the fixture for one screen size, binds the book and reads the view back; taps come back as
// counts in the delegate. The fixture owns one header at a time, so a second request replaces the
// first. Screen profile and text metrics are shared beyond a single test and are put back
// afterwards.
constexpr qint64 kDayMs = 86400000;

// Counts what the header reports and alters nothing in return, so any change seen after a tap
// comes from the header itself.
struct Delegate : ZQRBookInfoHeaderViewDelegate {
  int covers = 0, reads = 0, shelves = 0;
  QList<QUrl> links;
  void clickBookCover() override { ++covers; }
  void clickReadButton() override { ++reads; }
  void clickAddBookShelf() override { ++shelves; }
  void clickOrgnizationURL(const QUrl& url) override { links << url; }
};

// Members are destroyed in reverse order: the header goes before the delegate it points to, and
// the clock goes last.
class BookHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed noon in UTC keeps the countdown results independent of the day and time zone of the
    // run.
    clock->setNow(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()));
  }
  void TearDown() override {
    // The view goes first, while the text metrics and the screen profile it was built with are
    // still in place.
    header.reset();
    ui::TextMetrics::install(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }
  // The profile is set before the view is constructed, so both construction and layout see the
  // wanted width. The returned reference dies at the next call, which replaces the header; don't
  // keep one across calls.
  ZQRBookInfoHeaderView& make(const DeviceProfile& profile) {
    Device::setProfile(profile);
    header = std::make_unique<ZQRBookInfoHeaderView>();
    header->setFrame(QRectF(0, 0, profile.screenSize().width(), ZQRBookInfoHeaderView::kHeight));
    header->setDelegate(&delegate);
    return *header;
  }
  // A new object on each call, so a change made for one case can't reach the next. Price, free
  // period and reading history are left for the tests to fill in.
  std::shared_ptr<ZQRBookDetail> book() {
    auto d = std::make_shared<ZQRBookDetail>();
    d->bookId = 7001;
    d->name = "雾港夜航";
    d->author = "林川";
    d->type = "悬疑";
    d->updateState = 1;
    d->wordCount = 123456;
    d->orgName = "潮声文学";
    d->orgUrl = "https://127.0.0.1/org";
    return d;
  }
  // End times must be built from this clock rather than the system's, or the remaining time would
  // differ from run to run.
  qint64 nowMs() const { return Clock::current()->nowMs(); }
  // True when the characters before `from` are plain and those from it onwards carry a single
  // strikethrough. Passing the text's length therefore asks that nothing is struck, and an empty
  // text passes with any value.
  bool struckAfter(int from) const {
    const auto runs = header->price()->attributedText();
    const QString text = runs.text();
    for (int i = 0; i < text.size(); ++i) {
      const bool struck = runs.attributesAt(i).strikethrough == ui::UnderlineStyle::Single;
      if (struck != (i >= from)) return false;
    }
    return true;
  }

  ScopedVirtualClock clock;
  Delegate delegate;
  std::unique_ptr<ZQRBookInfoHeaderView> header;
};

TEST_F(BookHeader, PriceLineOnWideAndNarrowScreens) {
  struct Case {
    qint64 total, word;
    const char* wide;
    const char* narrow;
  };
  // Amounts are stored in tenths of the shown unit: 1505 reads 150.5, and 1500 reads 150 without a
  // decimal. A total price wins over a word price when both are set, as in the second case. With
  // neither, the wide line keeps its caption and the narrow one is empty.
  const Case cases[] = {
      {0, 0, "价格：", ""},
      {1500, 30, "价格：150墨鲸币", "150墨鲸币"},
      {1505, 0, "价格：150.5墨鲸币", "150.5墨鲸币"},
      {0, 25, "价格：2.5墨鲸币／千字", "2.5墨鲸币／千字"},
      {0, 7, "价格：0.7墨鲸币／千字", "0.7墨鲸币／千字"},
  };
  for (const auto& c : cases) {
    for (const bool wide : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.total << "/" << c.word << (wide ? " wide" : " narrow"));
      auto& h = make(wide ? DeviceProfile::phone375x667() : DeviceProfile::phone320x568());
      auto d = book();
      d->totalPrice = c.total;
      d->wordPrice = c.word;
      h.bindViewModel(d);
      EXPECT_EQ(h.price()->text(), QString::fromUtf8(wide ? c.wide : c.narrow));
      EXPECT_TRUE(h.freeTimeEndLabel()->isHidden());
      EXPECT_TRUE(struckAfter(int(h.price()->text().size())));  // nothing struck
      EXPECT_EQ(h.beginReading()->titleForState(ui::StateNormal), "开始阅读");
      EXPECT_EQ(h.beginReading()->backgroundColor(), zqrColorF39C11());
      EXPECT_EQ(h.priceFirst(), wide);
    }
  }
}

TEST_F(BookHeader, FreePeriodCountsDownAndEndsBetweenTwoRefreshes) {
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "wide" : "narrow");
    // The first pass leaves the clock three days and 14 hours ahead, and SetUp doesn't run again
    // between passes.
    clock->setNow(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()));
    auto& h = make(wide ? DeviceProfile::phone375x667() : DeviceProfile::phone320x568());
    auto d = book();
    d->wordPrice = 30;
    // 85 hours ahead, about 3.5 days, which the header rounds up to 4 days.
    d->freeEndTime = double(nowMs() + 3 * kDayMs + 13 * 3600000LL);
    h.bindViewModel(d);
    EXPECT_EQ(h.beginReading()->titleForState(ui::StateNormal), "免费阅读");
    EXPECT_EQ(h.beginReading()->backgroundColor(), zqrColor25BFA0());
    EXPECT_EQ(h.addShelf()->titleColorForState(ui::StateNormal), zqrColor25BFA0());
    if (wide) {
      EXPECT_FALSE(h.freeTimeEndLabel()->isHidden());
      EXPECT_EQ(h.freeTimeEndLabel()->text(), "限免还剩4天");
      EXPECT_EQ(h.price()->text(), "价格：3墨鲸币／千字");
      // The caption takes the first three characters, so the strike begins at the amount.
      EXPECT_TRUE(struckAfter(3));
    } else {
      EXPECT_TRUE(h.freeTimeEndLabel()->isHidden());
      EXPECT_EQ(h.price()->text(), "3墨鲸币／千字  限免还剩4天");
      // Here the countdown shares the line with the amount, so the line must not be struck from
      // end to end.
      EXPECT_TRUE(struckAfter(0) == false);
    }
    // Refreshes keep one free text: the amount, two spaces and the newest countdown.
    for (int i = 0; i < 3; ++i) {
      // Three steps of a day take the 85 hours left to 61, 37 and then 13, where the text changes
      // from days to hours.
      clock->advance(kDayMs);
      h.refreshFreeEndTimeLabel();
    }
    EXPECT_EQ(wide ? h.freeTimeEndLabel()->text() : h.price()->text(),
              wide ? QString("限免还剩13小时") : QString("3墨鲸币／千字  限免还剩13小时"));
    // The end passes between two ticks: the next refresh shows the ended state.
    clock->advance(14 * 3600000LL);
    // 13 hours were left and 14 have passed, so this refresh comes an hour after the end. It must
    // remove the countdown and the strike and restore the normal button without a new bind.
    h.refreshFreeEndTimeLabel();
    EXPECT_TRUE(h.freeTimeEndLabel()->isHidden());
    EXPECT_EQ(h.price()->text(), wide ? "价格：3墨鲸币／千字" : "3墨鲸币／千字");
    EXPECT_TRUE(struckAfter(int(h.price()->text().size())));
    EXPECT_EQ(h.beginReading()->titleForState(ui::StateNormal), "开始阅读");
    EXPECT_EQ(h.beginReading()->backgroundColor(), zqrColorF39C11());
  }
}

TEST_F(BookHeader, TextsOfCountsStatesAndOrganisations) {
  // The unit is chosen before rounding: 99999999 is still below the 亿 limit, so it is divided by
  // 10000 and 9999.9999 rounds to 10000.0万. One more gives 1.0亿. Negative counts stay plain
  // numbers.
  const std::pair<qint64, const char*> words[] = {{0, "字数：0字"},           {9999, "字数：9999字"},
                                                  {10000, "字数：1.0万"},      {123456, "字数：12.3万"},
                                                  {99999999, "字数：10000.0万"}, {100000000, "字数：1.0亿"},
                                                  {250000000, "字数：2.5亿"},    {-5, "字数：-5字"}};
  for (const auto& [n, text] : words) EXPECT_EQ(ZQRBookInfoHeaderView::wordCountStrWithCount(n), QString::fromUtf8(text)) << n;
  // Codes outside 1 to 3 give an empty text.
  const std::pair<qint64, const char*> states[] = {{0, ""}, {1, "连载"}, {2, "完结"}, {3, "停更"}, {4, ""}};
  for (const auto& [code, text] : states) EXPECT_EQ(ZQRBookInfoHeaderView::updateStateStr(code), QString::fromUtf8(text));

  struct Org {
    const char* url;
    bool linked;
  };
  // A link needs an http or https scheme at the very start and a host after it. A web address
  // inside a script or a sentence doesn't count, nor does a bare scheme.
  const Org orgs[] = {{"http://127.0.0.1/org", true},          {"https://127.0.0.1/org", true},
                      {"javascript:alert('http://x')", false}, {"see https://127.0.0.1 here", false},
                      {"https://", false},                     {"", false},
                      {"ftp://127.0.0.1/org", false}};
  for (const auto& o : orgs) {
    SCOPED_TRACE(o.url);
    auto& h = make(DeviceProfile::phone375x667());
    auto d = book();
    d->orgUrl = QString::fromUtf8(o.url);
    h.bindViewModel(d);
    EXPECT_EQ(h.organization()->text(), "授权：潮声文学");
    // Asserted, since the lines below index the first link.
    ASSERT_EQ(h.organization()->links().size(), o.linked ? 1 : 0);
    if (o.linked) {
      // The link starts after the three characters of the caption and so covers the name alone.
      EXPECT_EQ(h.organization()->links()[0].start, 3);
      EXPECT_EQ(h.organization()->links()[0].address, QString::fromUtf8(o.url));
    }
  }
  auto& h = make(DeviceProfile::phone375x667());
  auto d = book();
  d->orgName.clear();
  d->updateState = 4;
  h.bindViewModel(d);
  EXPECT_EQ(h.organization()->text(), "授权：--") << "a book without an organisation: no caption alone";
  EXPECT_EQ(h.updateState()->text(), "状态：");
  EXPECT_EQ(h.category()->text(), "类别：悬疑");
  EXPECT_EQ(h.author()->text(), "作者：林川");
}

TEST_F(BookHeader, RowOrderSwitchesWithoutPilingConstraints) {
  auto& h = make(DeviceProfile::phone375x667());
  // Repeated binds let the layout settle; the fourth must then leave the number of constraints
  // unchanged.
  for (int i = 0; i < 3; ++i) h.bindViewModel(book());
  const int constraintsAfterBinds = int(h.constraints().size());
  h.bindViewModel(book());
  EXPECT_EQ(int(h.constraints().size()), constraintsAfterBinds);
  EXPECT_LT(h.price()->frame().top(), h.organization()->frame().top());
  EXPECT_NEAR(h.price()->frame().top(), h.author()->frame().bottom() + 5, 1e-6);
  // From here `h` refers to a destroyed view; only `n` may be used.
  auto& n = make(DeviceProfile::phone320x568());
  n.bindViewModel(book());
  EXPECT_FALSE(n.priceFirst());
  EXPECT_GT(n.price()->frame().top(), n.organization()->frame().top());
  // The row under the author sits 7 points below it when it is the organisation, against 5 when it
  // is the price.
  EXPECT_NEAR(n.organization()->frame().top(), n.author()->frame().bottom() + 7, 1e-6);
}

TEST_F(BookHeader, ButtonsFollowTheShelfAndTheHistoryAndSendTheirTaps) {
  auto& h = make(DeviceProfile::phone375x667());
  h.bindViewModel(nullptr);  // ignored
  EXPECT_FALSE(h.bookDetail());
  auto d = book();
  // An empty chapter is enough: its presence, not its content, changes the button's title.
  d->historyChpater = std::make_shared<ZQRChapter>();
  h.bindViewModel(d);
  EXPECT_EQ(h.beginReading()->titleForState(ui::StateNormal), "继续阅读");
  EXPECT_EQ(h.addShelf()->titleForState(ui::StateNormal), "加入书架");
  h.addShelf()->sendActionsForControlEvents(ui::TouchUpInside);
  EXPECT_EQ(delegate.shelves, 1);
  EXPECT_EQ(h.addShelf()->titleForState(ui::StateNormal), "加入书架");  // only the tab sets the state
  h.setAddedBookShelf(true);
  EXPECT_EQ(h.addShelf()->titleForState(ui::StateNormal), "已在书架");
  EXPECT_EQ(h.addShelf()->titleColorForState(ui::StateNormal), zqrColorCCCCCC());
  // Once the book is on the shelf, a tap on this button no longer reaches the delegate, so the
  // count stays at 1.
  h.addShelf()->sendActionsForControlEvents(ui::TouchUpInside);
  EXPECT_EQ(delegate.shelves, 1);
  h.beginReading()->sendActionsForControlEvents(ui::TouchUpInside);
  EXPECT_EQ(delegate.reads, 1);
  ASSERT_EQ(h.organization()->links().size(), 1);
  // Calls the link handler directly, without needing a touch position inside the text.
  h.organization()->didSelectLink(h.organization(), h.organization()->links()[0].address);
  EXPECT_EQ(delegate.links, (QList<QUrl>{QUrl("https://127.0.0.1/org")}));
}

TEST_F(BookHeader, PicturesAtTwoWidths) {
  ui::UiDriver driver;
  LocalService* service = sharedService();
  ASSERT_NE(service, nullptr);
  const QString cover = service->baseUrl() + QStringLiteral("/files/images/cover-1.bmp");
  // The header with its book's cover as the service serves it.
  const auto save = [&](ZQRBookInfoHeaderView& h, const QString& name) {
    // The cover arrives asynchronously, so the picture waits until the image is neither null nor
    // the placeholder. If it never comes the test fails, yet the picture is still written.
    EXPECT_TRUE(driver.runUntil([&] {
      const ui::Image shown = h.cover()->image();
      return !shown.isNull() && shown.name() != QStringLiteral("loading_cover");
    })) << name.toStdString();
    EXPECT_FALSE(driver.savePng(outputDir() + "/reader-book", name, &h).isEmpty());
  };
  for (const auto& [profile, name] : {std::pair{DeviceProfile::phone375x667(), "header-free-375"},
                                      std::pair{DeviceProfile::phone320x568(), "header-free-320"}}) {
    auto& h = make(profile);
    auto d = book();
    d->wordPrice = 30;
    d->freeEndTime = double(nowMs() + 2 * kDayMs);
    d->cover = cover;
    h.bindViewModel(d);
    save(h, QString::fromLatin1(name));
  }
  auto& h = make(DeviceProfile::phone375x667());
  auto d = book();
  d->totalPrice = 1500;
  d->historyChpater = std::make_shared<ZQRChapter>();
  d->cover = cover;
  h.bindViewModel(d);
  // Set after the bind, so the picture combines a whole-book price, a book already begun and one
  // on the shelf.
  h.setAddedBookShelf(true);
  save(h, QStringLiteral("header-whole-read-375"));
}

}  // namespace
}  // namespace zq::test::book_header
