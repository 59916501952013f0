// The chapter row: the download display and the icon rule as tables, the button in every
// state and in edit mode, progress, a reused row fully redrawn, hostile records; and the
// fly-to-player animation on the virtual clock.
#include <QSet>
#include <gtest/gtest.h>

#include "DetailTestSupport.h"
#include "detail/ui/ZQSectionPlayAnimator.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QRegularExpression>
#include <cmath>

namespace zq::test {
namespace {

// Builds the record the row tests feed in. The defaults describe a free, unbought chapter that has
// not been downloaded. State comes before payType in the argument list, so chapter(2, 3, 2) is
// chapter 2 in state 3 with payType 2.
std::shared_ptr<ZQSection> chapter(qint64 n, qint64 state = 0, qint64 payType = 0, qint64 strategy = 0,
                                   qint64 hasBuy = 0) {
  auto s = std::make_shared<ZQSection>();
  s->sId = 5000 + n;
  s->section = n;
  s->name = QStringLiteral("第%1章 回声").arg(n);
  // 5000000 × 1.024 × 10⁻⁶ is 5.12, which is where the "5.1M" expected by the display tests comes
  // from; changing this size changes those texts.
  s->size = 5000000;
  s->downloadStatus = state;
  s->payType = payType;
  s->strategy = strategy;
  s->hasBuy = hasBuy;
  return s;
}

// Compares icons by image name, so a test can tell which rule chose the icon without looking at
// pixels.
QString iconOf(ZQSectionlistCell* row) { return row->downloadControlBGImageView()->image().name(); }

// The table fixes an order of precedence. A bought chapter skips the pay rules. Otherwise bit 1 on
// a paid chapter, or bit 2 or 3 on a free one, gives the VIP icon, and a paid chapter with
// strategy 0 or bit 0 gives the buy icon. What remains gets the start icon. Barring downloads only
// turns that start icon into "undownload"; the VIP and buy icons stay as they are.
TEST(SectionRowRules, IconOfAChapterNotDownloaded) {
  struct Case {
    const char* what;
    qint64 hasBuy, payType, strategy;
    bool barred;
    const char* icon;
  } cases[] = {
      {"bought", 1, 2, 0, false, "download_start_cycle"},
      {"bought, downloads barred", 1, 2, 0, true, "undownload"},
      {"paid, member chapter", 0, 2, 2, false, "icon_details_list_vip"},
      {"paid, bits 0 and 1: bit 1 wins", 0, 2, 3, false, "icon_details_list_vip"},
      {"free, bit 2", 0, 0, 4, false, "icon_details_list_vip"},
      {"free, bit 3", 0, 0, 8, true, "icon_details_list_vip"},
      {"free", 0, 0, 0, false, "download_start_cycle"},
      {"free, downloads barred", 0, 0, 0, true, "undownload"},
      {"paid, only bit 2", 0, 2, 4, false, "download_start_cycle"},
      {"paid, only bit 3, barred", 0, 1, 8, true, "undownload"},
      {"paid, strategy 0", 0, 2, 0, false, "details_list_icon_buy"},
      {"paid, strategy 0, barred", 0, 2, 0, true, "details_list_icon_buy"},
      {"paid, bit 0", 0, 2, 1, false, "details_list_icon_buy"},
      {"paid, bits 0 and 2", 0, 2, 5, true, "details_list_icon_buy"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sectionDownloadIconName(c.hasBuy, c.payType, c.strategy, c.barred), QString::fromUtf8(c.icon)) << c.what;
}

// States 1, 2 and 5 show the ring, 3 and 4 do not, and 6 and -1 stand for unknown states, which
// come back with known false, no icon and no text. Percentages are cut, not rounded: 0.999 reads
// 99%. A NaN progress must read 0%.
TEST(SectionRowRules, DisplayOfEachStateAndSizeTexts) {
  struct Case {
    qint64 state;
    double progress;
    bool known;
    const char* icon;
    bool ring;
    const char* text;
  } cases[] = {
      {0, 0, true, "zero-icon", false, "5.1M"},
      {1, 0.3, true, "download_stop_cycle", true, "等待"},
      {2, 0.5, true, "download_stop_cycle", true, "50%"},
      {2, 0.999, true, "download_stop_cycle", true, "99%"},
      {5, 0.42, true, "download_stop_cycle", true, "42%"},
      {3, 0.5, true, "download_continue_cycle", false, "继续"},
      {4, 1, true, "delete_section", false, "5.1M"},
      {6, 0.5, false, "", false, ""},
      {-1, 0.5, false, "", false, ""},
      {2, std::nan(""), true, "download_stop_cycle", true, "0%"},
  };
  for (const Case& c : cases) {
    // The made-up icon name shows that state 0 takes its icon from the caller, while the other
    // states ignore the argument.
    const ZQSectionDownloadDisplay d = sectionDownloadDisplay(c.state, 5000000, c.progress, QStringLiteral("zero-icon"));
    SCOPED_TRACE(c.state);
    EXPECT_EQ(d.known, c.known);
    EXPECT_EQ(d.icon, QString::fromUtf8(c.icon));
    EXPECT_EQ(d.ringVisible, c.ring);
    EXPECT_EQ(d.text, QString::fromUtf8(c.text));
  }
  // The byte count × 1.024 × 10⁻⁶, one decimal; the loop only brings back what it divided.
  const std::pair<qint64, const char*> sizes[] = {
      {5000000, "5.1M"}, {0, "0.0M"}, {976562, "1.0M"}, {2000000000000LL, "2000.0M"}, {-5000000, "-5.1M"}};
  // 976562 bytes come to 0.9999995 and round up to "1.0M"; a negative count keeps its sign instead
  // of being clamped to zero.
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(ZQSectionlistCell::transformedValue(bytes), QString::fromUtf8(text));
}

// The row's owner, recording what it was asked.
class Recorder : public QObject, public ZQCellDownloadDelegate {
 public:
  // Kept in call order, so comparing the whole list also catches an extra or repeated request.
  QStringList calls;
  ui::IndexPath lastPath;
  void addDownloadTaskToDownloadManager(ui::TableViewCell*, const ui::IndexPath& p) override { note("add", p); }
  void pauseDownloadTask(ui::TableViewCell*, const ui::IndexPath& p) override { note("pause", p); }
  void continueDownloadTask(ui::TableViewCell*, const ui::IndexPath& p) override { note("continue", p); }
  void deleteDownloadFromFileSystem(ui::TableViewCell*, const ui::IndexPath& p) override { note("delete", p); }
  // The flag is folded into the recorded word, which lets a test check the direction of a toggle
  // from the list alone.
  void sectionCellCheckStateDidChanged(ui::TableViewCell*, const ui::IndexPath& p, bool checked) override {
    note(checked ? "checked" : "unchecked", p);
  }

 private:
  void note(const char* what, const ui::IndexPath& p) {
    calls << QString::fromLatin1(what);
    lastPath = p;
  }
};

// A table of chapter rows in a phone window.
class RowTable : public ::testing::Test, public ui::TableViewDataSource {
 protected:
  // The fixture is its own data source. At 50 points a row, the 500-point table holds exactly ten
  // rows, which the test of all states relies on to find its ten chapters on screen. The cell
  // class is registered before anything can dequeue it.
  void SetUp() override {
    host = std::make_unique<HostWindow>();
    table = new ui::TableView;
    table->setFrame(QRectF(0, 64, 375, 500));
    table->setRowHeight(50);
    table->registerCellClass<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier));
    table->setDataSource(this);
    host->root()->addSubview(table);
  }
  // The data source is cleared before the window goes, so a table being torn down has no fixture
  // left to ask for rows.
  void TearDown() override {
    table->setDataSource(nullptr);
    host.reset();
  }
  int numberOfRowsInSection(ui::TableView*, int) override { return int(records.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* t, const ui::IndexPath& p) override {
    auto* row = t->dequeueReusableCell<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier), p);
    row->setDownloadDelegate(&recorder, &recorder);
    // The barred flag goes in before the record and its state, so both are applied under the flag
    // of the current case.
    row->setDisableDownloadBtn(barred);
    row->bindSectionData(records[p.row]);
    row->setDownloadStatus(records[p.row]->downloadStatus);
    return row;
  }
  // Replaces the records, reloads and lets the window settle before looking the row up in section
  // 0. Set barred first, because cells read it during the reload. The cast is unchecked and relies
  // on this data source handing out one cell class; the result can be null, so a caller that needs
  // a clear failure asserts on it.
  ZQSectionlistCell* show(QList<std::shared_ptr<ZQSection>> list, int row = 0) {
    records = std::move(list);
    table->reloadData();
    host->driver->settle();
    return static_cast<ZQSectionlistCell*>(host->driver->cellAt(table, ui::IndexPath(0, row)));
  }

  std::unique_ptr<HostWindow> host;
  ui::TableView* table = nullptr;
  QList<std::shared_ptr<ZQSection>> records;
  Recorder recorder;
  bool barred = false;
};

// Chapters here are paid and unbought, yet state 0 still asks for "add": the button follows the
// download state and leaves payment to the owner. States 5 and 7 must ask for nothing.
TEST_F(RowTable, ButtonAsksTheOwnerByStateWithTheRowsIndexPath) {
  struct Case {
    qint64 state;
    bool barred;
    const char* call;  // "" for none
  } cases[] = {{0, false, "add"},    {0, true, ""},         {1, false, "pause"}, {2, false, "pause"},
               {3, false, "continue"}, {4, false, "delete"}, {5, false, ""},      {7, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    barred = c.barred;
    // The recorder lives as long as the fixture, so calls from the previous case would otherwise
    // be counted again.
    recorder.calls.clear();
    // The tested chapter is the second of two, so its path (0, 1) differs from that of the first
    // row and a hard-coded row 0 would be noticed.
    ZQSectionlistCell* row = show({chapter(1), chapter(2, c.state, 2, 0)}, 1);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(host->driver->tap(row->downloadControlButton())) << host->driver->lastFailure().toStdString();
    host->driver->settle();
    if (*c.call) {
      EXPECT_EQ(recorder.calls, QStringList{QString::fromLatin1(c.call)});
      EXPECT_EQ(recorder.lastPath, ui::IndexPath(0, 1));
    } else {
      EXPECT_TRUE(recorder.calls.isEmpty());
    }
    // A barred paid chapter keeps its buy icon and explains why nothing happens.
    if (c.barred) {
      EXPECT_EQ(iconOf(row), QStringLiteral("details_list_icon_buy"));
      EXPECT_NE(host->driver->findByText(QStringLiteral("该书籍应版权方要求暂不提供下载")), nullptr);
    }
  }
}

// State 4 is chosen because a tap outside edit mode would ask for "delete" there; the recorded
// calls must hold only the two toggles.
TEST_F(RowTable, EditModeTogglesTheCheckMarkWhateverTheState) {
  ZQSectionlistCell* row = show({chapter(1, 4)});
  row->setEditing(true);
  ASSERT_TRUE(host->driver->tap(row->downloadControlButton()));
  EXPECT_TRUE(row->checkState());
  EXPECT_EQ(iconOf(row), QStringLiteral("download_selected"));
  ASSERT_TRUE(host->driver->tap(row->downloadControlButton()));
  EXPECT_FALSE(row->checkState());
  EXPECT_EQ(iconOf(row), QStringLiteral("download_unselected"));
  EXPECT_EQ(recorder.calls, (QStringList{"checked", "unchecked"}));
}

TEST_F(RowTable, ProgressMovesTheRowAndItsRecordAndATouchIsRemembered) {
  ZQSectionlistCell* row = show({chapter(1, 1)});
  // Shares the object the row is bound to, so what the row writes back can be read here.
  const auto record = records[0];
  EXPECT_EQ(row->downloadStatusLabel()->text(), QStringLiteral("等待"));
  // Any progress report moves a waiting chapter on: state 1 becomes 2 in the row and in the
  // record.
  row->updateDownloadDisplayProgressValue(0.5);
  EXPECT_EQ(row->downloadStatus(), 2);
  EXPECT_EQ(record->downloadStatus, 2);
  EXPECT_DOUBLE_EQ(record->downloadProgress, 0.5);
  EXPECT_DOUBLE_EQ(row->ringProgress(), 0.5);
  EXPECT_FALSE(row->downloadProgressView()->isHidden());
  EXPECT_EQ(row->downloadStatusLabel()->text(), QStringLiteral("50%"));
  row->updateDownloadDisplayProgressValue(-0.2);  // only the ring goes back
  EXPECT_DOUBLE_EQ(row->ringProgress(), 0);
  EXPECT_EQ(row->downloadStatus(), 2);
  // Full progress completes the chapter without a separate status call: state 4, ring hidden, and
  // the size back in place of the percentage.
  row->updateDownloadDisplayProgressValue(1.0);
  EXPECT_EQ(row->downloadStatus(), 4);
  EXPECT_EQ(record->downloadStatus, 4);
  EXPECT_EQ(iconOf(row), QStringLiteral("delete_section"));
  EXPECT_TRUE(row->downloadProgressView()->isHidden());
  EXPECT_EQ(row->downloadStatusLabel()->text(), QStringLiteral("5.1M"));

  const QPointF inRow(120, 20);
  // The tap needs window coordinates, while clickPoint must give the point back in the row's own.
  ASSERT_TRUE(host->driver->tapAt(row->convertPointTo(inRow, nullptr)));
  EXPECT_EQ(row->clickPoint(), inRow);
}

TEST_F(RowTable, AReusedRowIsFullyRedrawnAndHostileRecordsAreHarmless) {
  // The row is first loaded with leftovers (paused state, VIP rule, highlight, ring at 0.7), then
  // rebound directly, so whatever binding fails to reset shows up below.
  ZQSectionlistCell* row = show({chapter(1, 3, 2, 2)});
  row->setIsHightLighted(true);
  row->updateDownloadDisplayProgressValue(0.7);
  EXPECT_EQ(row->nameLabel()->textColor(), ZQSectionlistCell::highlightColor());

  auto plain = chapter(9, 0, 0, 0);
  // A line break, a tab and 5000 repeated characters must reach the label unchanged.
  plain->name = QStringLiteral("重用\n的行\t%1").arg(QString(5000, QChar(0x5B57)));
  // -1 byte scales to about -0.000001, which one decimal prints as "-0.0M".
  plain->size = -1;
  row->bindSectionData(plain);
  row->setDownloadStatus(0);
  row->setIsHightLighted(false);
  EXPECT_EQ(row->nameLabel()->text(), plain->name);
  EXPECT_EQ(row->nameLabel()->textColor(), blackTextColor());
  EXPECT_EQ(iconOf(row), QStringLiteral("download_start_cycle"));
  EXPECT_TRUE(row->downloadProgressView()->isHidden());
  EXPECT_EQ(row->downloadStatusLabel()->text(), QStringLiteral("-0.0M"));

  // Something that is neither a chapter nor an audio is ignored; so is no record.
  row->bindSectionData(std::make_shared<ZQProgramme>());
  row->bindSectionData(nullptr);
  // State and progress calls after a null record must still be accepted, and the label keeps the
  // last valid name.
  row->setDownloadStatus(2);
  row->updateDownloadDisplayProgressValue(0.3);
  EXPECT_EQ(row->nameLabel()->text(), plain->name);
  host->driver->settle();
  EXPECT_FALSE(host->driver->render().isNull());

  // A programme audio uses the plain download icon whatever its owner's rules.
  auto audio = std::make_shared<ZQProgrammeAudio>();
  audio->name = QStringLiteral("节目一");
  audio->size = 2000000;
  row->bindSectionData(audio);
  // Play status 2 highlights the name and 0 returns it to black, without a call to
  // setIsHightLighted.
  row->setPlayStatusType(2);
  EXPECT_EQ(iconOf(row), QStringLiteral("download_start_cycle"));
  EXPECT_EQ(row->nameLabel()->textColor(), ZQSectionlistCell::highlightColor());
  row->setPlayStatusType(0);
  EXPECT_EQ(row->nameLabel()->textColor(), blackTextColor());
}

TEST_F(RowTable, RowsInEveryStateAndIcon) {
  QList<std::shared_ptr<ZQSection>> list;
  for (qint64 s : {0, 1, 2, 3, 4, 5}) list << chapter(s + 1, s);
  // The chapters were added in state order, so indexes 2 and 5 are the ones in states 2 and 5.
  list[2]->downloadProgress = 0.35;
  list[5]->downloadProgress = 0.8;
  list << chapter(7, 0, 2, 0) << chapter(8, 0, 2, 2) << chapter(9, 0, 0, 4) << chapter(10, 0, 2, 0, 1);
  show(list);
  for (int i = 0; i < list.size(); ++i) {
    auto* row = static_cast<ZQSectionlistCell*>(host->driver->cellAt(table, ui::IndexPath(0, i)));
    // The list shares its records with the table, so this report also turns the waiting chapter in
    // the list from state 1 to 2.
    if (list[i]->downloadStatus == 1 || list[i]->downloadStatus == 2) row->updateDownloadDisplayProgressValue(0.35);
  }
  host->driver->settle();
  // Every row shows its chapter and an icon; the states and rules give several faces.
  QSet<QString> icons;
  for (int i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    auto* row = static_cast<ZQSectionlistCell*>(host->driver->cellAt(table, ui::IndexPath(0, i)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameLabel()->text(), list[i]->name);
    EXPECT_TRUE(host->driver->isVisibleOnScreen(row->nameLabel()));
    EXPECT_FALSE(row->downloadControlBGImageView()->image().isNull());
    icons << iconOf(row);
  }
  // By the icon tables these rows give six names: start, stop, continue, delete, buy and VIP. Four
  // is a loose lower bound.
  EXPECT_GE(icons.size(), 4) << QStringList(icons.values()).join(' ').toStdString();
  EXPECT_FALSE(host->driver->savePng(outputDir() + "/detail", QStringLiteral("rows-every-state")).isEmpty());
}

// ---- the fly-to-player animation ----

TEST(SectionPlayAnimatorRules, DurationAndEndPointByScreen) {
  const QPointF s(50, 400), e(297, 42);
  const QPointF c(s.x() + 50, e.y() + 50);
  // Through the control point (100, 92) the two straight legs measure about 312.0 and 203.2,
  // together 515.3, so 1.031 s fits 500 points per second.
  EXPECT_NEAR(ZQSectionPlayAnimator::durationWithStartPoint(s, c, e), 1.031, 0.0005);
  EXPECT_DOUBLE_EQ(ZQSectionPlayAnimator::durationWithStartPoint(QPointF(340, 60), QPointF(390, 92), e), 0.65);
  // Even a path of no length lasts 0.65 s, the same as the short one above, so a flight is never
  // instant.
  EXPECT_DOUBLE_EQ(ZQSectionPlayAnimator::durationWithStartPoint(e, e, e), 0.65);

  struct Case {
    double width;
    const char* system;
    QPointF end;
  } cases[] = {{320, "9.3", {297, 42}}, {375, "9.3", {352, 42}}, {414, "9.3", {387, 42}}, {375, "6.1", {354, 22}},
               {414, "10.0", {387, 42}}};
  // "10.0" must land where "9.3" does on the same width; compared as text it would sort before
  // "6.1".
  for (const Case& c : cases) {
    DeviceProfile p = DeviceProfile::phone375x667();
    p.width = c.width;
    p.systemVersion = QString::fromLatin1(c.system);
    Device::setProfile(p);
    EXPECT_EQ(ZQSectionPlayAnimator().endPoint(), c.end) << c.width << " " << c.system;
  }
  // The profile is shared by the whole process, so it is put back for the tests that follow.
  Device::setProfile(DeviceProfile::phone375x667());
}

TEST(SectionPlayAnimator, FlightThenRingOnTheClockAndAnInterruptedFlightDoesNothingMore) {
  HostWindow host(ui::UiDriver::AnimationMode::Stepped, [] {
    DeviceProfile p = DeviceProfile::phone375x667();
    // Width 320 puts the end at (297, 42), so with the start at (50, 400) the flight lasts the
    // 1.031 s worked out in the rules test.
    p.width = 320;
    return p;
  }());
  ZQSectionPlayAnimator animator;
  animator.setAnimatorContainer(host.root());
  int finished = 0;
  animator.setFinishAnimationBlock([&] { ++finished; });

  animator.animateFromCGPoint(QPointF(50, 400));
  // A QPointer turns null if the view is deleted, so the later check accepts an icon that was
  // either destroyed or only taken off its parent.
  QPointer<ui::ImageView> first = animator.playIcon();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->superview(), host.root());
  EXPECT_EQ(host.root()->subviews().last(), first.data());
  host.driver->advance(300);
  // A second flight takes the first one's place: neither ring nor finish for the first.
  animator.animateFromCGPoint(QPointF(50, 400));
  host.driver->settle();
  EXPECT_TRUE(!first || !first->superview());
  ASSERT_NE(animator.playIcon(), nullptr);
  EXPECT_EQ(animator.circle(), nullptr);

  // The second flight has 31 ms left here, while the first would have ended long ago; a ring now
  // could only come from the interrupted one.
  host.driver->advance(1000);  // 1.031 s flight not over yet
  EXPECT_NE(animator.playIcon(), nullptr);
  EXPECT_EQ(animator.circle(), nullptr);
  // The presentation value is the animated position at this moment, between x 50 at the start and
  // 297 at the end.
  const QPointF nearEnd = animator.playIcon()->layer().presentationValue(QStringLiteral("position"), QPointF()).toPointF();
  EXPECT_GT(nearEnd.x(), 150);  // well on its way along the curve
  // 1040 ms passes the end of the flight: the icon gives way to the ring, and finish must still
  // wait.
  host.driver->advance(40);
  host.driver->settle();
  EXPECT_EQ(animator.playIcon(), nullptr);
  ASSERT_NE(animator.circle(), nullptr);
  EXPECT_EQ(animator.circle()->center(), QPointF(297, 42));
  EXPECT_EQ(finished, 0);
  host.driver->advance(410);
  host.driver->settle();
  EXPECT_EQ(animator.circle(), nullptr);
  // Exactly one finish for two starts: the interrupted flight never reports.
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace zq::test
