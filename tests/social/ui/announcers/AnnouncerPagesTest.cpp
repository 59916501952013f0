// The verification information page and the report screen, pushed alone.
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "mine/ui/settings/ZQSettingCell.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/announcers/ZQAnnounerVerifyItemView.h"
#include "social/ui/announcers/ZQApplyVerifyVC.h"
#include "social/ui/announcers/ZQReportAnnouncerVC.h"

namespace zq::test::announcer_pages_test {
namespace {

// Tests count the requests under this path to tell a report that was sent from one stopped on the
// screen.
const QString kReportPath = QStringLiteral("/zzharu/interactclient/AddReport.action");
// The local service refuses reports of this user.
constexpr qint64 kRefusedUser = 4666;

class AnnouncerPagesTest : public SocialUiTest {
 protected:
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
};

// The views of a page's content of one class, top to bottom.
template <class T>
QList<T*> childrenOf(ui::View* view) {
  // Looks at direct subviews only, in the order they were added; pictures inside an item are not
  // found. The checks by index rely on that order.
  QList<T*> out;
  for (ui::View* v : view->subviews())
    if (auto* t = qobject_cast<T*>(v)) out.append(t);
  return out;
}

// Texts set the position of what stands under them, while the slogan and the bottom bar have fixed
// places. Two widths are compared to tell the two kinds apart.
TEST_F(AnnouncerPagesTest, TheVerificationPageIsLaidOutFromItsTextsAndOnlyGoesBack) {
  // Filled inside the loop and compared after it, with the screen width as key.
  QMap<int, double> headingBottom;
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    const int w = int(profile.width);
    SCOPED_TRACE(w);
    // The profile is set before the page is built, so that the page lays itself out for this
    // screen.
    useProfile(profile);
    auto* page = new ZQApplyVerifyVC;
    showPushed(page);
    ui::ScrollView* scroll = page->scrollView();
    // 665 is where the bottom bar ends: 617 + 48.
    EXPECT_EQ(scroll->contentSize(), QSizeF(w, 665));
    EXPECT_EQ(scroll->frame(), QRectF(0, 64, w, profile.height - 64));
    EXPECT_FALSE(scroll->bounces());
    // The first picture lying directly in the scroll view; the icons belong to their items and are
    // not met here.
    auto* slogan = childrenOf<ui::ImageView>(scroll).value(0);
    ASSERT_TRUE(slogan);
    // Centred: x is 30 on a width of 320 and 57.5 on 375.
    EXPECT_EQ(slogan->frame(), QRectF((w - 260) / 2.0, 530, 260, 63));
    EXPECT_FALSE(slogan->image().isNull());
    // The bar is recognised by its background colour.
    ui::View* bar = nullptr;
    for (ui::View* v : scroll->subviews())
      if (v->backgroundColor() == QColor(37, 191, 160)) bar = v;
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame(), QRectF(0, 617, w, 48));

    // The heading under the introduction, the privileges 88 apart, the last two 13 closer.
    auto* heading = qobject_cast<ui::Label*>(driver->findByText(QStringLiteral("主播认证特权："), scroll));
    ASSERT_TRUE(heading);
    auto* intro = qobject_cast<ui::Label*>(driver->findByText(ZQApplyVerifyVC::introductionText(), scroll));
    ASSERT_TRUE(intro);
    EXPECT_EQ(heading->frame().y(), intro->frame().bottom() + 30);
    headingBottom[w] = heading->frame().bottom();
    const auto items = childrenOf<ZQAnnounerVerifyItemView>(scroll);
    ASSERT_EQ(items.size(), 4);
    // The steps come to 0, 88, 163 and 251: the shorter gap is between the second and the third,
    // and the last is again 88 further on.
    const double steps[] = {0, 88, 176 - 13, 264 - 13};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(items[i]->frame().y(), heading->frame().bottom() + 18 + steps[i]);
      // The height follows the wrapped detail text, measured at the screen width less 60: 260 on
      // the narrow screen and 315 on the wide one.
      EXPECT_EQ(items[i]->frame().height(), ZQAnnounerVerifyItemView::detailHeight(items[i]->detail(), w - 60) + 27);
      EXPECT_EQ(items[i]->detailLabel()->frame().y(), 28);
      EXPECT_EQ(items[i]->iconView()->frame().topLeft(), QPointF(10, 14));
      EXPECT_FALSE(items[i]->iconView()->image().isNull());
    }
    EXPECT_EQ(items[3]->titleLabel()->text(), QStringLiteral("推广推荐"));

    // Eleven characters from index 8 of the bottom text are yellow.
    auto* text = qobject_cast<ui::Label*>(driver->findByText(ZQApplyVerifyVC::bottomText(), bar));
    ASSERT_TRUE(text);
    const ui::AttributedString shown = text->attributedText();
    for (int i = 0; i < shown.length(); ++i) {
      // A character without a colour of its own takes the label's, hence value_or. The range
      // covers indexes 8 to 18, which is eleven characters.
      EXPECT_EQ(shown.attributesAt(i).color.value_or(text->textColor()),
                i >= 8 && i < 19 ? QColor(240, 254, 24) : QColor(Qt::white))
          << i;
    }
    // Going back also leaves the stack at one page for the next screen size.
    ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮"))) << driver->lastFailure().toStdString();
    driver->settle();
    EXPECT_EQ(nav->viewControllers().size(), 1);
  }
  // The narrower screen wraps the introduction into more lines: everything under it
  // moves down, the slogan and the bar stay.
  EXPECT_GT(headingBottom[320], headingBottom[375]);

  // Before system 6.0 the bottom text is plain.
  DeviceProfile old = savedProfile;
  // Only the system version differs from the profile saved by the fixture, so the missing colour
  // comes from the version alone.
  old.systemVersion = QStringLiteral("5.1");
  useProfile(old);
  auto* page = new ZQApplyVerifyVC;
  showPushed(page);
  auto* text = qobject_cast<ui::Label*>(driver->findByText(ZQApplyVerifyVC::bottomText(), page->scrollView()));
  ASSERT_TRUE(text);
  for (int i = 0; i < text->attributedText().length(); ++i) {
    EXPECT_NE(text->attributedText().attributesAt(i).color.value_or(text->textColor()), QColor(240, 254, 24));
  }
}

// The row chosen decides the type sent, and row 0, the title, stands for no choice.
TEST_F(AnnouncerPagesTest, AReportNeedsAReasonAndSendsItsTypeForTheUser) {
  useProfile(DeviceProfile::phone320x568());
  auto* report = new ZQReportAnnouncerVC(4321);
  showPushed(report);
  ui::TableView* table = report->tableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 8);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 7}).height(), 44);
  // Counted before the first attempt, which must stop on the screen without a request.
  const int sent = int(received(kReportPath).size());

  // Nothing is chosen yet, so submitting ends in a tip.
  report->didClickRightButtomItem();
  driver->settle();
  EXPECT_TRUE(tipShows(QStringLiteral("请选择举报原因！")));
  EXPECT_EQ(int(received(kReportPath).size()), sent);

  // False as well when the cell is missing, is of another class or has no check picture, so rows
  // that were never chosen need no special case.
  const auto checkShown = [&](int row) {
    auto* cell = qobject_cast<ZQSettingCell*>(driver->cellAt(table, {0, row}));
    return cell && cell->addionalImage() && !cell->addionalImage()->isHidden();
  };
  // Row 0 is the title; choosing 3 then 5 leaves 5's check alone; choosing it again keeps it.
  report->didSelectRowAtIndexPath(table, {0, 0});
  EXPECT_EQ(report->curSelectedTypeIndex(), 0);
  // Row 5 comes twice to show that choosing a row again does not clear it.
  for (int row : {3, 5, 5}) {
    ASSERT_TRUE(driver->tap(driver->cellAt(table, {0, row}))) << driver->lastFailure().toStdString();
    driver->settle();
  }
  EXPECT_EQ(report->curSelectedTypeIndex(), 5);
  for (int row = 1; row < 8; ++row) EXPECT_EQ(checkShown(row), row == 5) << row;
  // Shown again, only the chosen row keeps its check.
  table->reloadData();
  driver->settle();
  for (int row = 1; row < 8; ++row) EXPECT_EQ(checkShown(row), row == 5) << row;
  // Every reason is shown whole: rows without a sub-title give its room to the title.
  for (int row = 1; row < 8; ++row) {
    auto* cell = qobject_cast<ZQSettingCell*>(driver->cellAt(table, {0, row}));
    const ui::Label* title = cell->titleLabel();
    // Compares the label's width with the width its text needs on one line; a narrower label would
    // cut the reason short.
    EXPECT_GE(title->frame().width(), ui::TextMetrics::shared().singleLineSize(title->text(), title->font()).width())
        << row;
  }
  auto* last = qobject_cast<ZQSettingCell*>(driver->cellAt(table, {0, 7}));
  // The last row closes the table with a full line, while the rows between have an inset one.
  EXPECT_FALSE(last->bottomWholeLine()->isHidden());
  EXPECT_FALSE(qobject_cast<ZQSettingCell*>(driver->cellAt(table, {0, 3}))->bottomPartLine()->isHidden());

  // Held so that the progress display can be seen between the tap and the reply.
  holdNext(kReportPath);
  ASSERT_TRUE(driver->tapText(QStringLiteral("提交"))) << driver->lastFailure().toStdString();
  EXPECT_TRUE(ui::ProgressHud::isVisible());
  release(kReportPath);
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("举报已提交")); }));
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  // The type is the row plus 9, so row 5 sends 14.
  EXPECT_TRUE(hasParams(lastParams(kReportPath), {{"entityId", 4321}, {"entityType", 4}, {"type", 14}}));
  driver->settle();
  // An accepted report leaves the screen by itself.
  EXPECT_EQ(nav->viewControllers().size(), 1);

  // Each reason's type.
  for (const auto& [row, type] : {std::pair{1, 10}, std::pair{7, 16}}) {
    SCOPED_TRACE(row);
    // A new screen for each reason, since the one before is gone once its report is accepted.
    auto* again = new ZQReportAnnouncerVC(4321);
    showPushed(again);
    again->didSelectRowAtIndexPath(again->tableView(), {0, row});
    again->didClickRightButtomItem();
    // The screen closes after the reply, so by then the last request in the log is this report.
    ASSERT_TRUE(driver->runUntil([&] { return nav->viewControllers().size() == 1; }));
    EXPECT_TRUE(hasParams(lastParams(kReportPath), {{"entityType", 4}, {"type", type}}));
  }
}

// A refusal must leave the screen ready for another try, and the progress display must go away
// even when the screen that started it has left.
TEST_F(AnnouncerPagesTest, ARefusedReportKeepsTheScreenAndAReplyAfterLeavingStillEndsTheWait) {
  auto* report = new ZQReportAnnouncerVC(kRefusedUser);
  showPushed(report);
  report->didSelectRowAtIndexPath(report->tableView(), {0, 6});
  // The second round submits without choosing again, which works because the refused report keeps
  // its row.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const int sent = int(received(kReportPath).size());
    report->didClickRightButtomItem();
    // Waits for this attempt's request first, so that the progress check after it concerns this
    // attempt.
    ASSERT_TRUE(driver->runUntil([&] { return int(received(kReportPath).size()) == sent + 1; }));
    ASSERT_TRUE(driver->runUntil([&] { return !ui::ProgressHud::isVisible(); }));
    driver->settle();
    EXPECT_TRUE(tipShows(QStringLiteral("举报失败，请稍后再试")));
    EXPECT_EQ(nav->topViewController(), report);
    EXPECT_EQ(report->curSelectedTypeIndex(), 6);
    // Row 6 gives type 15.
    EXPECT_TRUE(hasParams(lastParams(kReportPath), {{"entityId", kRefusedUser}, {"entityType", 4}, {"type", 15}}));
  }

  // Gone back before the reply: the reply still closes the wait and says so.
  auto* late = new ZQReportAnnouncerVC(4322);
  showPushed(late);
  late->didSelectRowAtIndexPath(late->tableView(), {0, 2});
  holdNext(kReportPath);
  late->didClickRightButtomItem();
  // From here on the test does not touch `late`, because going back may have destroyed it.
  ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮"))) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(nav->viewControllers().size(), 1);
  release(kReportPath);
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("举报已提交")); }));
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  // The late reply must not pop a page: the one it belonged to has already left.
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

}  // namespace
}  // namespace zq::test::announcer_pages_test
