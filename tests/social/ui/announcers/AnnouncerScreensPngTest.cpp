// The announcer list, every row type followed and not, the badges, the verification page
// and the report screen, rendered headless at 320 and 375 points for a person to look at.
#include <QImage>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Device.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/announcers/ZQAnnouncerCell.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/announcers/ZQAnnouncerListVC.h"
#include "social/ui/announcers/ZQAnnouncerView.h"
#include "social/ui/announcers/ZQApplyVerifyVC.h"
#include "social/ui/announcers/ZQNewAnnouncerListCell.h"
#include "social/ui/announcers/ZQReportAnnouncerVC.h"
#include "mine/ui/settings/ZQSettingCell.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq::test::announcer_screens_png_test {
namespace {

// Renders announcer rows, badges and screens at two phone widths, checks that key texts and cells
// show, and saves pictures of them. Records come from person(), whose id picks one of ten covers
// from the local service: 4105 gives 4105 % 10 + 1, so cover-6. Row pictures go through
// RowsScreen, which asks a lambda for each cell; the real screens are pushed as they are. The
// fixture sets the device profile before each test and puts it back after. Screen tests end in
// shot(), which waits for requests and layout before saving.
std::shared_ptr<ZQAnnouncer> person(qint64 id, const QString& name, qint64 isFollow, qint64 flag, bool memberNew = false) {
  auto a = std::make_shared<ZQAnnouncer>();
  a->aId = id;
  a->nickName = name;
  a->cover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(id % 10 + 1);
  a->isFollow = isFollow;
  a->flag = flag;
  a->memberNew = memberNew;
  a->desc = QStringLiteral("喜欢读书，也喜欢把书读给你听");
  a->recentProgramme = QStringLiteral("雨夜归人");
  a->recentListen = QStringLiteral("青石街旧事");
  a->programmeCount = 12;
  a->fansCount = 12345;
  return a;
}

// A screen with one table of rows made by `make`, for pictures of rows side by side.
class RowsScreen : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  using Make = std::function<ui::TableViewCell*(int row)>;
  RowsScreen(int count, std::function<double(int)> height, Make make)
      : m_count(count), m_height(std::move(height)), m_make(std::move(make)) {}
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    // Under the screen's own bar, as a real list screen stands.
    addCustomNavigationBar(this);
    setVCTitle(this, title());
    const double top = customNavigationBar(this)->frame().bottom();
    auto* table = new ui::TableView(ui::TableView::Style::Plain);
    // Only the top edge moves, so the table gets shorter rather than sliding down: with a bar
    // ending at 64, a 568-point view leaves it 504.
    table->setFrame(view()->bounds().adjusted(0, top, 0, 0));
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->setBackgroundColor(QColor(238, 238, 238));
    table->setDataSource(this, this);
    table->setDelegate(this, this);
    view()->addSubview(table);
    m_table = table;
  }
  int numberOfRowsInSection(ui::TableView*, int) override { return m_count; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override { return m_height(p.row); }
  // No cell is reused: the makers in these tests build a new one on every call, so nothing set for
  // one row can show up in another.
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override { return m_make(p.row); }
  ui::TableView* table() const { return m_table; }

 private:
  // Null until viewDidLoad has run, so table() is of use only once the screen is shown.
  ui::TableView* m_table = nullptr;
  int m_count;
  std::function<double(int)> m_height;
  Make m_make;
};

class AnnouncerScreensPngTest : public SocialUiTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    saved = Device::profile();
    // The profile changes before the base set-up, so whatever that builds sees the chosen size.
    // 375 passes the comparison; 320 does not and gets the smaller phone.
    Device::setProfile(GetParam() > 320 ? DeviceProfile::phone375x667() : DeviceProfile::phone320x568());
    SocialUiTest::SetUp();
  }
  void TearDown() override {
    // The base is torn down while the test's profile still holds; only then does the shared one
    // return for later tests.
    SocialUiTest::TearDown();
    Device::setProfile(saved);
  }
  // A failed ASSERT here leaves only this helper, and the calling test goes on. The name gets the
  // width added, as in announcer-list-320, so the two runs don't overwrite each other.
  void shot(const QString& name) {
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
    const QString path = save(QStringLiteral("%1-%2").arg(name).arg(int(GetParam())));
    ASSERT_FALSE(path.isEmpty()) << name.toStdString();
    // The picture is measured in pixels: at a scale of 2, 375 points must come out 750 wide.
    EXPECT_EQ(QImage(path).width(), int(GetParam() * Device::profile().scale));
  }
  // How many views on screen show exactly `text`.
  int shown(const QString& text) const {
    int n = 0;
    for (ui::View* v : driver->findAllByText(text)) n += driver->isVisibleOnScreen(v);
    return n;
  }
  DeviceProfile saved;
};

TEST_P(AnnouncerScreensPngTest, TheListWithItsGapRows) {
  auto* list = new ZQAnnouncerListVC;
  list->setViewType(1);
  list->setTitle(QStringLiteral("推荐主播"));
  showPushed(list);
  ASSERT_TRUE(driver->runUntil([&] { return !list->tableView()->isHidden(); }));
  driver->settle();
  EXPECT_GT(list->tableView()->numberOfSections(), 0);
  // Either button text counts, because the follow state of these rows comes with the loaded data;
  // together there must be at least three.
  EXPECT_GT(shown(QStringLiteral("加关注")) + shown(QStringLiteral("已关注")), 2) << "loaded rows with their follow buttons";
  shot(QStringLiteral("announcer-list"));
}

TEST_P(AnnouncerScreensPngTest, EveryListRowTypeFollowedAndNot) {
  // Types 0 to 3, each not followed then followed; marks on some.
  auto* screen = new RowsScreen(
      8, [](int) { return 62.0; },
      [](int row) {
        auto* cell = new ZQAnnouncerListCell(ui::TableViewCell::Style::Default, QString());
        // Integer division pairs the rows: 0 and 1 are type 0, 6 and 7 type 3. The remainder below
        // is the follow state, so row 5 is a followed type 2 with flag 4 and memberNew set.
        cell->setType(row / 2);
        if (row / 2 == 3) cell->setKeyWords(QStringLiteral("晚风"));
        const qint64 flags[] = {0, 8, 4, 0x8000 | 0x4000};
        cell->setupCellAnnouncerWithData(person(4100 + row, row / 2 == 3 ? QStringLiteral("林晚风") : QStringLiteral("苏听雨"),
                                                row % 2, flags[row / 2], row == 4 || row == 5));
        return cell;
      });
  screen->setTitle(QStringLiteral("主播列表"));
  showPushed(screen);
  driver->settle();
  // Six rows with a follow button, followed and not, two search rows with the key word
  // marked, every row below the bar.
  EXPECT_GT(shown(QStringLiteral("加关注")), 0);
  EXPECT_GT(shown(QStringLiteral("已关注")), 0);
  EXPECT_EQ(shown(QStringLiteral("苏听雨")), 6);
  // Eight rows of 62 take 496 points; below a bar ending at 64 they reach 560, so all fit on the
  // 568-point phone without scrolling.
  for (int row = 0; row < 8; ++row) {
    ui::TableViewCell* cell = driver->cellAt(screen->table(), {0, row});
    ASSERT_NE(cell, nullptr) << row;
    EXPECT_TRUE(driver->isVisibleOnScreen(cell)) << row;
    EXPECT_GE(cell->convertRectTo(cell->bounds(), nullptr).top(), 64) << row;
  }
  shot(QStringLiteral("announcer-rows-list"));
}

TEST_P(AnnouncerScreensPngTest, SearchRowsAndTheInterfaceFileRowInBothStyles) {
  auto* screen = new RowsScreen(
      5, [](int row) { return row < 3 ? 85.0 : 60.0; },
      [](int row) -> ui::TableViewCell* {
        // The lambda spells out its return type because its two branches return pointers to
        // different classes, which deduction would reject.
        if (row < 3) {
          auto* cell = new ZQNewAnnouncerListCell(ui::TableViewCell::Style::Default, QString());
          cell->setType(row == 2 ? 3 : 0);
          // Row 2 takes a name of 30 characters together with both flags and memberNew, to crowd
          // the row. For rows 0 and 1 the row number doubles as the follow state.
          auto a = row == 2 ? person(4202, QString(30, QChar(0x957F)), 0, 0x4000 | 8, true)
                            : person(4200 + row, QStringLiteral("南风"), row, row == 1 ? 8 : 0);
          if (row == 1) a->bookCount = 3;
          cell->setupCellAnnouncerWithData(a);
          cell->setFullLongBottomLine(row == 2);
          return cell;
        }
        auto* cell = ZQAnnouncerCell::cellFromLayoutResource();
        cell->setClearStyle(row == 4);
        if (row == 4) cell->setBackgroundColor(QColor(60, 66, 84));
        cell->bindAnnouncerData(person(4300 + row, QStringLiteral("白露"), row == 4 ? 1 : 0, 0x4000 | 8));
        return cell;
      });
  screen->setTitle(QStringLiteral("搜索结果"));
  showPushed(screen);
  driver->settle();
  EXPECT_EQ(shown(QStringLiteral("南风")), 2);
  EXPECT_EQ(shown(QStringLiteral("白露")), 2);
  // Rows 1 and 4 are the followed ones; either showing the text is enough.
  EXPECT_GT(shown(QStringLiteral("已关注")), 0);
  for (int row = 0; row < 5; ++row) EXPECT_TRUE(driver->isVisibleOnScreen(driver->cellAt(screen->table(), {0, row}))) << row;
  shot(QStringLiteral("announcer-rows-search"));
}

TEST_P(AnnouncerScreensPngTest, BadgesWithAndWithoutTheMark) {
  auto* holder = new ui::View;
  holder->setFrame(QRectF(0, 0, Device::profile().width, 120));
  holder->setBackgroundColor(Qt::white);
  const struct {
    bool mark;
    qint64 isFollow;
  } kinds[] = {{false, 1}, {true, 1}, {true, 0}, {false, 0}};
  for (int i = 0; i < 4; ++i) {
    // Left edges fall at 12, 87, 162 and 237, so the last badge ends at 302 and fits the 320-point
    // width; 15 + 90 stays within the holder's 120.
    auto* badge = new ZQAnnouncerView(QRectF(12 + i * 75, 15, 65, 90), kinds[i].mark);
    badge->setDatasource(person(4400 + i, i == 3 ? QStringLiteral("一个很长很长的名字") : QStringLiteral("白露"),
                                kinds[i].isFollow, 0),
                         nullptr);
    holder->addSubview(badge);
  }
  window->addSubview(holder);
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  driver->settle();
  EXPECT_EQ(driver->findAllByText(QStringLiteral("白露"), holder).size(), 3);
  EXPECT_EQ(driver->findAllByText(QStringLiteral("一个很长很长的名字"), holder).size(), 1);
  for (ui::View* badge : holder->subviews()) EXPECT_TRUE(holder->bounds().contains(badge->frame()));
  // There is no pushed screen here, so the holder alone is saved, and the width is added to the
  // name by hand.
  save(QStringLiteral("announcer-badges-%1").arg(int(GetParam())), holder);
}

TEST_P(AnnouncerScreensPngTest, TheVerificationPage) {
  auto* page = new ZQApplyVerifyVC;
  showPushed(page);
  driver->settle();
  EXPECT_GT(shown(QStringLiteral("申请认证")), 0);
  EXPECT_GT(shown(QStringLiteral("身份标示")), 0);
  shot(QStringLiteral("announcer-verify"));
  ui::ScrollView* scroll = page->scrollView();
  // The largest offset puts the end of the content at the bottom edge: 900 points in a 504-point
  // frame scroll by 396. This relies on content taller than the frame.
  scroll->setContentOffset(QPointF(0, scroll->contentSize().height() - scroll->frame().height()));
  driver->settle();
  EXPECT_GT(shown(QStringLiteral("推广推荐")), 0) << "the last privilege shows";
  shot(QStringLiteral("announcer-verify-bottom"));
}

TEST_P(AnnouncerScreensPngTest, TheReportScreenBeforeAndAfterAChoice) {
  auto* report = new ZQReportAnnouncerVC(4321);
  showPushed(report);
  driver->settle();
  // The title row and the seven reasons.
  const int rows = report->tableView()->numberOfRowsInSection(0);
  EXPECT_EQ(rows, 8);
  EXPECT_GT(shown(QStringLiteral("请选择举报原因")), 0);
  EXPECT_GT(shown(QStringLiteral("骚扰我")), 0);
  // A cell of another class, a missing image and a hidden image all count as not checked.
  auto checked = [&](int row) {
    auto* cell = qobject_cast<ZQSettingCell*>(driver->cellAt(report->tableView(), {0, row}));
    return cell && cell->addionalImage() && driver->isVisibleOnScreen(cell->addionalImage());
  };
  for (int row = 1; row < rows; ++row) EXPECT_FALSE(checked(row)) << row;
  shot(QStringLiteral("announcer-report"));
  ASSERT_TRUE(driver->tap(driver->cellAt(report->tableView(), {0, 3})));
  driver->settle();
  // Comparing with row == 3 checks both sides at once: the tapped reason gains its mark and no
  // other reason has one.
  for (int row = 1; row < rows; ++row) EXPECT_EQ(checked(row), row == 3) << row;
  shot(QStringLiteral("announcer-report-chosen"));
}

// Six tests at two widths make twelve runs. SetUp knows just these two phones, so another width
// needs its own branch there: 414 would run on the 375-point phone while shot() expects 414.
INSTANTIATE_TEST_SUITE_P(Widths, AnnouncerScreensPngTest, ::testing::Values(320.0, 375.0));

}  // namespace
}  // namespace zq::test::announcer_screens_png_test
