// The batch range chooser and the batch delete bar: the proposed last chapter against the
// quota and the chapter count, what the fields accept without crashing, the edit states,
// which touches dismiss the chooser, the download press, the background, and the bar's
// two answers.
#include "DownloadScreenSupport.h"
#include "download/ZQDownloadCount.h"
#include "download/ui/ZQBatchDeleteConfirmV.h"
#include "download/ui/ZQBatchDownloadView.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <limits>

namespace zq::test {
namespace {

// Two kinds of test share these helpers. The plain ones call the static number functions with edge
// values and need no window. The fixture ones put a chooser over a blank screen, send touches and
// text through the driver, let it settle, then read the fields, the recorded presses and whether
// the view still has a window. Settling comes before each of those reads because typing, dismissal
// and fading need event-loop turns to show their result.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Holds the newest chooser and the ranges its block received. Presses add up over a whole test,
// even when a second chooser is opened.
class BatchViews : public DownloadScreenTest {
 protected:
  void SetUp() override {
    DownloadScreenTest::SetUp();
    // A fixed figure makes the free-space label predictable: 2048 here is shown as "2048M",
    // whatever the disk of the machine holds.
    files::setFreeSpaceSource([](const QString&) { return qint64(2048); });
  }
  void TearDown() override {
    files::setFreeSpaceSource(nullptr);
    DownloadScreenTest::TearDown();
  }
  // A plain screen, then the chooser shown over it as the screens show it.
  ZQBatchDownloadView* chooser(int editState = 7, qint64 sections = 1000, const DeviceProfile& profile =
                                                                               DeviceProfile::phone375x667()) {
    // Must come first: show() sets the device profile, and the next line reads the screen size
    // from it.
    show(new ZQBaseVC, profile);
    const QRectF screen(QPointF(0, 0), Device::profile().screenSize());
    auto* view = new ZQBatchDownloadView(screen, 1, 50, editState, QStringLiteral("下载"),
                                         [this](qint64 first, qint64 last) { pressed.push_back({first, last}); });
    // Set before any typing, since this count caps the proposed last chapter.
    view->setCurBookSections(sections);
    view->show();
    driver->settle();
    chosen = view;
    return view;
  }
  void typeFirst(const QString& text) {
    // Emptied first so that the typed text stands alone instead of joining what the field held.
    chosen->sectionFromTextField()->setText(QString());
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(driver->tap(chosen->sectionFromTextField())) << driver->lastFailure().toStdString();
    driver->type(text);
    driver->settle();
  }
  // A chooser counts as gone when it is destroyed, which nulls the QPointer, or when it is merely
  // out of its window.
  bool onScreen() const { return chosen && chosen->window() != nullptr; }

  QPointer<ZQBatchDownloadView> chosen;
  std::vector<std::pair<qint64, qint64>> pressed;
};

TEST(BatchRange, TheProposedLastChapterFollowsQuotaAndChapterCount) {
  struct Case {
    qint64 first, left, sections, last;
  } cases[] = {
      {101, 200, 1000, 150},  // 50 chapters
      {990, 200, 1000, 1000},  // not past the last chapter
      {1, 30, 1000, 30},       // the quota: 29 after the first
      {10, 0, 1000, 9},        // nothing left: first − 1, as the screens expect
      {kMax - 10, 200, kMax, kMax},  // saturates instead of overflowing
      {kMin, 0, 1000, kMin},
  };
  // The cases fit min(first + min(left, 50) - 1, sections): 990 + 49 = 1039 is cut to 1000. With
  // nothing left, kMin - 1 would overflow, so kMin itself is expected.
  for (const Case& c : cases) {
    EXPECT_EQ(ZQBatchDownloadView::proposedLast(c.first, c.left, c.sections), c.last)
        << c.first << " with " << c.left << " left of " << c.sections;
  }
}

TEST(BatchRange, FieldTextReadsItsLeadingNumber) {
  const std::pair<QString, qint64> cases[] = {
      {"12abc", 12}, {"abc", 0}, {"", 0}, {"-5", -5}, {" 7", 7},
      {"123456789012345678901234567890", kMax},  // 30 digits
      {"-123456789012345678901234567890", kMin},
  };
  // Reading stops at the first character that is no digit, no digits at all give 0, and numbers
  // too long for 64 bits stop at the nearest limit.
  for (const auto& [text, value] : cases) EXPECT_EQ(ZQBatchDownloadView::readNumber(text), value) << text.toStdString();
}

TEST_F(BatchViews, TypingTheFirstChapterProposesTheLastFromTheQuota) {
  // Above the 50 chapters of one batch, so the batch size and not the quota decides the proposals
  // below.
  ZQDownloadCount::saveLeftDownloadCount(200);
  chooser();
  EXPECT_EQ(chosen->freeSpaceLabel()->text(), QStringLiteral("2048M"));
  // Still the value given to the constructor; nothing has been typed yet.
  EXPECT_EQ(chosen->sectionToTextField()->text(), QStringLiteral("50"));
  EXPECT_EQ(chosen->sectionToTextField()->keyboardType(), ui::TextField::KeyboardType::NumberPad);
  typeFirst(QStringLiteral("101"));
  EXPECT_EQ(chosen->sectionToTextField()->text(), QStringLiteral("150"));
  shot(QStringLiteral("range-chooser-375"));
  typeFirst(QStringLiteral("990"));
  EXPECT_EQ(chosen->sectionToTextField()->text(), QStringLiteral("1000"));
  // Hostile text never crashes and reads as its leading number.
  for (const QString& text : {QStringLiteral("abc"), QStringLiteral("12abc"), QString(30, QChar('9'))}) {
    typeFirst(text);
    ASSERT_TRUE(onScreen());
  }
  // The thirty nines came last: they read as kMax, and the proposal is cut to the chapter count.
  EXPECT_EQ(chosen->sectionToTextField()->text(), QStringLiteral("1000"));
  chosen->sectionFromTextField()->setText(QString());
  ASSERT_TRUE(driver->tap(chosen->sectionFromTextField()));
  ASSERT_TRUE(driver->paste(QStringLiteral("-5")));
  driver->settle();
  // The sign survives pasting: -5 + 49 = 44.
  EXPECT_EQ(chosen->sectionToTextField()->text(), QStringLiteral("44"));
}

TEST_F(BatchViews, EditStatesEnableFieldsAndButton) {
  // State 3 opens the fields only and 4 the button only; the default 7, their sum, gives the other
  // tests both.
  chooser(3);
  EXPECT_TRUE(chosen->sectionFromTextField()->isEnabled());
  EXPECT_TRUE(chosen->sectionToTextField()->isEnabled());
  EXPECT_FALSE(chosen->downloadButton()->isEnabled());
  EXPECT_EQ(chosen->downloadButton()->titleColorForState(chosen->downloadButton()->state()), QColor(208, 208, 208));
  // The tap's result is left unchecked; what counts is that no range arrives.
  driver->tap(chosen->downloadButton());
  driver->settle();
  EXPECT_TRUE(pressed.empty()) << "a disabled button sends nothing";
  chosen->dismiss();
  driver->settle();

  chooser(4);
  EXPECT_FALSE(chosen->sectionFromTextField()->isEnabled());
  EXPECT_FALSE(chosen->sectionToTextField()->isEnabled());
  EXPECT_TRUE(chosen->downloadButton()->isEnabled());
}

TEST_F(BatchViews, OnlyATouchOutsideThePanelDismisses) {
  chooser();
  // Taken in window coordinates and kept by value, so it outlives the first chooser and also fits
  // the second, which is built with the same profile and arguments.
  const QRectF panel = chosen->wrapper()->convertRectTo(chosen->wrapper()->bounds(), nullptr);
  // Inside the panel but on no control: the panel answers, nothing happens.
  ASSERT_TRUE(driver->tapAt(QPointF(panel.right() - 10, panel.top() + 20)));
  driver->settle();
  EXPECT_TRUE(onScreen());
  // Below the panel: dismissed and gone.
  ASSERT_TRUE(driver->tapAt(QPointF(panel.center().x(), panel.bottom() + 80)));
  driver->settle();
  EXPECT_FALSE(onScreen());
  // Dismissing by touch hands over no range.
  EXPECT_TRUE(pressed.empty());
  chooser();
  ASSERT_TRUE(driver->tapAt(QPointF(panel.center().x(), panel.top() - 40)));  // above
  driver->settle();
  EXPECT_FALSE(onScreen());
}

TEST_F(BatchViews, DownloadHandsOverTheRangeAsTypedAndFadesOut) {
  chooser();
  chosen->sectionFromTextField()->setText(QStringLiteral("5"));
  // Differs from the constructor's 1 to 50, so the range received must have come from the fields.
  chosen->sectionToTextField()->setText(QStringLiteral("54"));
  ASSERT_TRUE(driver->tap(chosen->downloadButton()));
  driver->settle();
  // Stops the test here if nothing arrived, as front() on an empty vector is undefined.
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed.front(), std::make_pair(qint64(5), qint64(54)));
  EXPECT_FALSE(onScreen());

  // Without a block the press only reads the fields, and the chooser stays.
  show(new ZQBaseVC);
  auto* silent = new ZQBatchDownloadView(QRectF(0, 0, 375, 667), 3, 9, 7, QStringLiteral("下载"), {});
  silent->show();
  // Repointed so that onScreen() watches this chooser and not the faded one.
  chosen = silent;
  driver->settle();
  silent->sectionToTextField()->setText(QStringLiteral("12abc"));
  ASSERT_TRUE(driver->tap(silent->downloadButton()));
  driver->settle();
  EXPECT_TRUE(onScreen());
  // The untouched first field keeps the constructor's 3, while "12abc" reads as 12.
  EXPECT_EQ(silent->finalFromSection(), 3);
  EXPECT_EQ(silent->finalToSection(), 12);
}

TEST_F(BatchViews, EnteringTheBackgroundDismisses) {
  chooser();
  driver->background();
  driver->settle();
  EXPECT_FALSE(onScreen());
  driver->foreground();
}

TEST_F(BatchViews, TheChooserAt320WithItsKeyboard) {
  ZQDownloadCount::saveLeftDownloadCount(100);
  chooser(7, 1000, DeviceProfile::phone320x568());
  typeFirst(QStringLiteral("12"));
  // 12 + 49 = 61, as a quota of 100 still allows a full batch.
  EXPECT_EQ(chosen->sectionToTextField()->text(), QStringLiteral("61"));
  // The panel ends at 142 + 150 = 292 of 568, leaving the lower part of the screen to the
  // keyboard.
  EXPECT_EQ(chosen->wrapper()->frame(), QRectF(0, 142, 320, 150));
  // The free-space hint, title and value, stands whole on the screen.
  for (ui::Label* hint : {chosen->freeSpaceLabel(),
                          qobject_cast<ui::Label*>(driver->findByText(QStringLiteral("手机可用空间"), chosen))}) {
    // The lookup by text gives null when the title is missing or is not a label, so this precedes
    // every use.
    ASSERT_TRUE(hint);
    SCOPED_TRACE(hint->text().toStdString());
    const QRectF at = hint->convertRectTo(hint->bounds(), nullptr);
    EXPECT_LE(at.right(), 320);
    EXPECT_GE(at.width(), hint->sizeThatFits(QSizeF()).width()) << "its text is not cut";
    EXPECT_TRUE(driver->isVisibleOnScreen(hint));
  }
  shot(QStringLiteral("range-chooser-320"));
}

TEST_F(BatchViews, DeleteBarAnswersFalseForDeleteAndTrueForCancel) {
  show(new ZQBaseVC);
  ui::View* root = nav->topViewController()->view();
  std::vector<bool> answers;
  // The block's argument means "cancelled", so delete answers false. It holds a reference to the
  // local list, so the bar must not be tapped after this test body ends.
  auto* bar = new ZQBatchDeleteConfirmV(QRectF(0, root->bounds().height() - 54, root->bounds().width(), 54),
                                        [&answers](bool cancelled) { answers.push_back(cancelled); });
  root->addSubview(bar);
  driver->settle();
  ASSERT_TRUE(driver->tap(bar->deleteBtn()));
  ASSERT_TRUE(driver->tap(bar->cancelBtn()));
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  bar->disableDeleteBtn(true);
  driver->tap(bar->deleteBtn());
  // Still the two earlier answers; the tap itself may fail or land without effect.
  EXPECT_EQ(answers.size(), 2u) << "a disabled delete half does not react";
  bar->disableDeleteBtn(false);
  ASSERT_TRUE(driver->tap(bar->deleteBtn()));
  // The third answer, which shows that enabling the button again restores it.
  EXPECT_EQ(answers.back(), false);
  shot(QStringLiteral("delete-bar-375"), root);
}

}  // namespace
}  // namespace zq::test
