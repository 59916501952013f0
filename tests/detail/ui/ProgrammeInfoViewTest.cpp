// The programme info header: the texts bindData writes (an unnamed announcer, play counts
// in units of 万, a null cover keeping the placeholder, the author line left alone), the
// cover tap, and the sideways layout pass at two screen widths.
#include <gtest/gtest.h>

#include "detail/ui/ZQProgrammeInfoView.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "support/TestSupport.h"

#include <memory>

namespace zq::test {
namespace {

// Text metrics and the device profile are set through static calls, so they outlive a single test.
// The fixture installs the metrics before each test and puts both back afterwards, so that a test
// which changes the screen width does not affect the next one.
class ProgrammeInfoViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>()); }
  void TearDown() override {
    ui::TextMetrics::install(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }
};

TEST_F(ProgrammeInfoViewTest, BindDataFillsEveryLineButTheAuthor) {
  std::unique_ptr<ZQProgrammeInfoView> view(ZQProgrammeInfoView::create());
  // A marker text set before any bind. Finding it unchanged after each bindData call shows that
  // the author line is neither rewritten nor cleared.
  view->author()->setText(QStringLiteral("上传：早先的"));
  struct Case {
    QString announcer;
    qint64 plays;
    QString announcerText;
    QString playText;
  } cases[] = {
      {QString(), 12345, QStringLiteral("主播：佚名"), QStringLiteral("播放：1.2万")},
      {QStringLiteral(""), 9999, QStringLiteral("主播：佚名"), QStringLiteral("播放：9999")},
      {QStringLiteral("白露"), 0, QStringLiteral("主播：白露"), QStringLiteral("播放：0")},
  };
  // One view serves all the cases, so each bind has to replace the texts of the previous one.
  // 12345 plays is 1.2345万 and shows one decimal, while 9999 is still under 10000 and is written
  // out in full.
  for (const Case& c : cases) {
    auto p = std::make_shared<ZQProgramme>();
    p->name = QStringLiteral("夜航电台");
    p->category = QStringLiteral("情感");
    p->announcer = c.announcer;
    p->sections = 12;
    p->playCount = c.plays;
    p->cover = QString();  // a null address
    view->bindData(p);
    EXPECT_EQ(view->title()->text(), QStringLiteral("夜航电台"));
    EXPECT_EQ(view->category()->text(), QStringLiteral("类别：情感"));
    EXPECT_EQ(view->soundCount()->text(), QStringLiteral("声音：12"));
    EXPECT_EQ(view->announcer()->text(), c.announcerText);
    EXPECT_EQ(view->playCount()->text(), c.playText);
    EXPECT_EQ(view->cover()->image().name(), QStringLiteral("square_default"));
    EXPECT_EQ(view->author()->text(), QStringLiteral("上传：早先的"));
  }
  EXPECT_TRUE(view->bottomLine()->isHidden());
}

TEST_F(ProgrammeInfoViewTest, CoverTapRunsTheBlockOnceOneIsSet) {
  std::unique_ptr<ZQProgrammeInfoView> view(ZQProgrammeInfoView::create());
  view->onCoverTapGestureEvent();  // nothing set: nothing happens
  int taps = 0;
  // The block holds taps by reference, so it must not run after this test body ends.
  view->setTapBlock([&] { ++taps; });
  view->onCoverTapGestureEvent();
  EXPECT_EQ(taps, 1);
}

TEST_F(ProgrammeInfoViewTest, LayoutMovesLabelsSidewaysFromTheCategoryStart) {
  struct Case {
    DeviceProfile profile;
    double categoryStart;  // the category label's x before the pass; 0 keeps the made one
    double h;
  } cases[] = {
      {DeviceProfile::phone375x667(), 0, (375.0 - 115 - 15) / 2},
      {DeviceProfile::phone320x568(), 0, (320.0 - 115 - 15) / 2},
      {DeviceProfile::phone375x667(), 200, (375.0 - 200 - 15) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile.width);
    // The profile is set before the view is created, so both creation and the layout pass run
    // under this case's width.
    Device::setProfile(c.profile);
    std::unique_ptr<ZQProgrammeInfoView> view(ZQProgrammeInfoView::create());
    const QRectF titleBefore = view->title()->frame();
    // Copies taken before the pass, in the same order as the after array below, since the final
    // loop pairs them by index.
    const double y[] = {view->category()->frame().y(), view->soundCount()->frame().y(), view->author()->frame().y(),
                        view->playCount()->frame().y(), view->announcer()->frame().y()};
    // The pass reads the category's old x to get h, then moves the label to cx. Starting at 200 on
    // a 375 wide screen, h is 80 rather than 122.5, yet the label still ends up at 115.
    if (c.categoryStart > 0) {
      QRectF f = view->category()->frame();
      f.moveLeft(c.categoryStart);
      view->category()->setFrame(f);
    }
    view->layoutSubviews();
    const double cx = view->cover()->frame().right() + 10;
    EXPECT_EQ(cx, 115);
    EXPECT_EQ(view->title()->frame().x(), cx);
    EXPECT_EQ(view->title()->frame().width(), titleBefore.width());
    // The height is read from the resulting frame itself, so this line pins x, y and width only.
    EXPECT_EQ(view->category()->frame(), QRectF(cx, y[0], c.h + 20, view->category()->frame().height()));
    // With h at 122.5, the category spans 115 to 257.5 and the sound count starts 5 further on, at
    // 262.5. These values are multiples of one half, so comparing doubles exactly works.
    EXPECT_EQ(view->soundCount()->frame().x(), cx + c.h + 20 + 5);
    EXPECT_EQ(view->soundCount()->frame().width(), c.h - 20);
    EXPECT_EQ(view->author()->frame().x(), cx);
    EXPECT_EQ(view->author()->frame().width(), c.h + 20);
    EXPECT_EQ(view->playCount()->frame().x(), view->soundCount()->frame().x());
    EXPECT_EQ(view->playCount()->frame().width(), c.h - 10);
    EXPECT_EQ(view->announcer()->frame().x(), cx);
    const double after[] = {view->category()->frame().y(), view->soundCount()->frame().y(), view->author()->frame().y(),
                            view->playCount()->frame().y(), view->announcer()->frame().y()};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(after[i], y[i]);
  }
}

}  // namespace
}  // namespace zq::test
