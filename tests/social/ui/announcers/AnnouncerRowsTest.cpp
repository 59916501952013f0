// The announcer rows and views: the list row in its four types, the search announcer row,
// the row of the interface file in a host table, the badge view, and the art they name.
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/announcers/ZQAnnouncerCell.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/announcers/ZQAnnouncerView.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/announcers/ZQNewAnnouncerListCell.h"

namespace zq::test::announcer_rows_test {
namespace {

// Sets the id, the name and the follow state and leaves the other fields at their defaults. Tests
// change those before the fill, which is when the rows read the record.
std::shared_ptr<ZQAnnouncer> person(qint64 id, const QString& name = QStringLiteral("白露"), qint64 isFollow = 0) {
  auto a = std::make_shared<ZQAnnouncer>();
  a->aId = id;
  a->nickName = name;
  a->isFollow = isFollow;
  return a;
}

// Hears both rows' taps.
class Taps : public ZQAnnouncerListCellDelegate, public ZQNewAnnouncerListCellDelegate {
 public:
  // The record is shared and can change after the call, so the follow state is copied at the
  // moment of the tap. That is how the tests see whether the row wrote before or after telling the
  // delegate. −99 stands for a missing record.
  void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& a, ZQAnnouncerListCell*) override {
    follows.append(a);
    statesAtTap.append(a ? a->isFollow : -99);
  }
  void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell*) override { ++avatars; }
  // The overloads differ in the row type alone and write to the same lists, so one object can
  // listen to either kind of row.
  void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& a, ZQNewAnnouncerListCell*) override {
    follows.append(a);
    statesAtTap.append(a ? a->isFollow : -99);
  }
  void didTapAnnouncerAvatarWithCell(ZQNewAnnouncerListCell*) override { ++avatars; }
  ZQList<ZQAnnouncer> follows;
  QList<qint64> statesAtTap;
  int avatars = 0;
};

// Orange runs of a label's text, as (start, length).
QList<std::pair<int, int>> orangeRuns(const ui::Label* label) {
  const ui::AttributedString text = label->attributedText();
  // Positions are UTF-16 units, as QString counts them. The runs come out in rising order and do
  // not touch each other.
  QList<std::pair<int, int>> runs;
  for (int i = 0; i < text.length(); ++i) {
    // A character without a colour of its own also differs from orange and ends the run.
    if (text.attributesAt(i).color != QColor(243, 156, 17)) continue;
    // The last run is extended when it ends right before i. With orange at 0 and 1 the first gives
    // (0, 1) and the second makes it (0, 2); an orange character at 3 would open a new run.
    if (!runs.isEmpty() && runs.last().first + runs.last().second == i) {
      ++runs.last().second;
    } else {
      runs.append({i, 1});
    }
  }
  return runs;
}

// Fixture for rows laid out without a table. It replaces two things that outlive a test, the text
// metrics and the device profile, and puts both back.
class AnnouncerRowsTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    // With fixed metrics the width of a text does not depend on the installed fonts, so frames can
    // be compared with plain numbers: the two characters of 白露 measure 30.
    ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
    saved = Device::profile();
  }
  void TearDown() override {
    // The profile is global, so a test that changed the system version would otherwise pass its
    // change on to the next one.
    Device::setProfile(saved);
    ui::TextMetrics::install(nullptr);
    SocialUiTest::TearDown();
  }
  // Gives the row the device's width and lays it out at once. The content view is laid out as
  // well, because the frames are read without a table or the driver doing it.
  static void layOut(ui::TableViewCell* cell, double height) {
    cell->setFrame(QRectF(0, 0, Device::profile().width, height));
    cell->layoutIfNeeded();
    cell->contentView()->layoutIfNeeded();
  }
  DeviceProfile saved;
  Taps taps;
};

// The type decides which field fills the second line and what stands in for an empty one. The
// record is checked too, because some fills change it.
TEST_F(AnnouncerRowsTest, ListRowTypesFillTheSecondLineAndWriteTheDefaultsBack) {
  struct Case {
    const char* name;
    qint64 type;
    std::function<void(ZQAnnouncer&)> fill;
    QString line;
    // Looks at the record after the fill, to see whether the replacement text was stored in it.
    std::function<bool(const ZQAnnouncer&)> writtenBack;
  };
  const auto nothing = [](const ZQAnnouncer&) { return true; };
  // Types 0 and 2 store their replacement in the record, so a later reader finds "--" or 尚未开始收听
  // there. Type 1 merely shows its sentence and leaves the biography empty. The text <null> counts
  // as no programme.
  const Case cases[] = {
      {"type 0, a latest programme", 0, [](ZQAnnouncer& a) { a.recentProgramme = QStringLiteral("雨夜归人"); },
       QStringLiteral("最近更新：雨夜归人"), nothing},
      {"type 0, the text <null>", 0, [](ZQAnnouncer& a) { a.recentProgramme = QStringLiteral("<null>"); },
       QStringLiteral("最近更新：--"), [](const ZQAnnouncer& a) { return a.recentProgramme == QLatin1String("--"); }},
      {"type 0, none", 0, [](ZQAnnouncer& a) { a.recentProgramme = QString(); }, QStringLiteral("最近更新：--"),
       [](const ZQAnnouncer& a) { return a.recentProgramme == QLatin1String("--"); }},
      {"type 1, a biography", 1, [](ZQAnnouncer& a) { a.desc = QStringLiteral("喜欢读书"); },
       QStringLiteral("喜欢读书"), nothing},
      {"type 1, an empty biography", 1, [](ZQAnnouncer& a) { a.desc = QString(); },
       QStringLiteral("嗯，这是个墨鲸，个人简介都没有"), [](const ZQAnnouncer& a) { return a.desc.isEmpty(); }},
      {"type 2, recent listening", 2, [](ZQAnnouncer& a) { a.recentListen = QStringLiteral("长夜"); },
       QStringLiteral("最近常听：长夜"), nothing},
      {"type 2, none", 2, [](ZQAnnouncer& a) { a.recentListen = QString(); },
       QStringLiteral("最近常听：尚未开始收听"),
       [](const ZQAnnouncer& a) { return a.recentListen == QStringLiteral("尚未开始收听"); }},
      {"type 3, as type 1", 3, [](ZQAnnouncer& a) { a.desc = QString(""); },
       QStringLiteral("嗯，这是个墨鲸，个人简介都没有"), nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQAnnouncerListCell row(ui::TableViewCell::Style::Default, QStringLiteral("announcerCell"));
    // The type comes before the fill, because the fill uses it to choose the line.
    row.setType(c.type);
    auto a = person(4001);
    c.fill(*a);
    row.setupCellAnnouncerWithData(a);
    EXPECT_EQ(row.announcerDescription()->text(), c.line);
    EXPECT_TRUE(c.writtenBack(*a));
    EXPECT_EQ(row.cellData(), a);
    // Type 3 swaps the follow button for the arrow image; the two are not shown together.
    EXPECT_EQ(row.followButton()->isHidden(), c.type == 3);
    EXPECT_EQ(row.intoImage()->isHidden(), c.type != 3);
    EXPECT_TRUE(row.bottomLine()->isHidden());
    EXPECT_FALSE(row.bottomPartLine()->isHidden());
    EXPECT_TRUE(row.topWholeLine()->isHidden());
  }
  // A record without a name is "佚名" from then on; a missing record changes nothing.
  ZQAnnouncerListCell row(ui::TableViewCell::Style::Default, QString());
  auto unnamed = person(4002, QString());
  row.setupCellAnnouncerWithData(unnamed);
  EXPECT_EQ(unnamed->nickName, QStringLiteral("佚名"));
  EXPECT_EQ(row.announcerNameLabel()->text(), QStringLiteral("佚名"));
  // A null record is ignored and the row keeps the one it had, so the row's data stays usable
  // after such a call.
  row.setupCellAnnouncerWithData(nullptr);
  EXPECT_EQ(row.cellData(), unnamed);
}

TEST_F(AnnouncerRowsTest, ListRowFollowButtonByStateLoginAndOwnRowAndItsTaps) {
  struct Case {
    const char* name;
    qint64 isFollow;
    bool loggedIn;
    qint64 id;
    QString title;
    bool hidden;
  };
  // The button depends on the record, the login and the row's owner together. A state other than 0
  // or 1 leaves the button as the new row made it, which is 加关注. Logged out, even a followed
  // record offers a follow. The row of user 3001 has no button while 3001 is logged in.
  const Case cases[] = {
      {"followed", 1, true, 4001, QStringLiteral("已关注"), false},
      {"not followed", 0, true, 4001, QStringLiteral("加关注"), false},
      {"unknown -1 keeps the new row's state", -1, true, 4001, QStringLiteral("加关注"), false},
      {"unknown 2 keeps the new row's state", 2, true, 4001, QStringLiteral("加关注"), false},
      {"logged out sees follow", 1, false, 4001, QStringLiteral("加关注"), false},
      {"the user's own row", 0, true, 3001, QStringLiteral("加关注"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The login is read during the fill, so the user has to be set before it.
    becomeUser(c.loggedIn ? 3001 : kAnonymousUserId);
    ZQAnnouncerListCell row(ui::TableViewCell::Style::Default, QString());
    row.setType(1);
    row.setupCellAnnouncerWithData(person(c.id, QStringLiteral("白露"), c.isFollow));
    EXPECT_EQ(row.followButton()->titleForState(ui::StateNormal), c.title);
    // Title and colour change together: grey for a followed announcer, green for one that can be
    // followed.
    EXPECT_EQ(row.followButton()->titleColorForState(ui::StateNormal),
              c.title == QStringLiteral("已关注") ? QColor(171, 171, 171) : QColor(37, 191, 160));
    EXPECT_EQ(row.followButton()->isHidden(), c.hidden);
  }

  // A tap writes the asked state before the delegate hears it; logged out it writes nothing.
  becomeUser(3001);
  ZQAnnouncerListCell row(ui::TableViewCell::Style::Default, QString());
  row.setType(0);
  row.setCellDelegate(&taps);
  auto a = person(4003, QStringLiteral("白露"), 0);
  row.setupCellAnnouncerWithData(a);
  row.didClickFollowButton();
  // Puts the row into the followed state, so the next tap asks for the opposite.
  row.setFollowState(1);
  row.didClickFollowButton();
  becomeUser(kAnonymousUserId);
  // 7 is a value that no tap writes, so finding it at the delegate proves that a logged-out tap
  // left the record alone.
  a->isFollow = 7;
  row.didClickFollowButton();
  // The first tap turned 0 into 1 and the second turned 1 into 0, both before the delegate was
  // called. The third one kept the 7.
  EXPECT_EQ(taps.statesAtTap, QList<qint64>({1, 0, 7}));
  EXPECT_EQ(taps.follows, ZQList<ZQAnnouncer>({a, a, a}));
  row.tapAnnouncerAvatar();
  EXPECT_EQ(taps.avatars, 1);
}

// Frames are worked out from left to right, so the name's width moves every mark after it. The
// second half looks at the button's insets, which depend on the system version.
TEST_F(AnnouncerRowsTest, ListRowGeometryFollowsTheNameAndTheFollowButtonsInsetsTheSystem) {
  ZQAnnouncerListCell row(ui::TableViewCell::Style::Default, QString());
  row.setType(1);
  auto a = person(4001, QStringLiteral("白露"));
  a->flag = 4 | 8;  // a member and verified
  a->memberNew = true;
  a->desc = QStringLiteral("喜欢读书");
  row.setupCellAnnouncerWithData(a);
  // Height 62 sets the vertical centre at 31, around which the arrow image sits: 24.5 + 13 / 2.
  layOut(&row, 62);
  EXPECT_EQ(row.announcerAvatar()->frame(), QRectF(10, 10, 40, 40));
  // The icon ends at 36 + 14 = 50 both ways, exactly at the lower right corner of the avatar.
  EXPECT_EQ(row.verifyIcon()->frame(), QRectF(36, 36, 14, 14));
  EXPECT_FALSE(row.verifyIcon()->isHidden());
  // The text starts 10 after the avatar, at 10 + 40 + 10 = 60.
  EXPECT_EQ(row.announcerNameLabel()->frame(), QRectF(60, 12, 30, 16));
  // Each mark follows the one before it with a gap of 4: 60 + 30 + 4 = 94 for the member mark and
  // 94 + 25 + 4 = 123 for the new-member prompt.
  EXPECT_EQ(row.memberImage()->frame(), QRectF(94, 12, 25, 14));
  EXPECT_FALSE(row.memberImage()->isHidden());
  EXPECT_EQ(row.memberNewIcon()->frame(), QRectF(123, 10, 20, 20));
  EXPECT_FALSE(row.memberNewIcon()->isHidden());
  // The second line ends at 60 + 255 = 315, just before the follow button at 375 − 58 = 317.
  EXPECT_EQ(row.announcerDescription()->frame(), QRectF(60, 36, 255, 13));
  EXPECT_EQ(row.followButton()->frame(), QRectF(317, 10, 60, 40));
  EXPECT_EQ(row.intoImage()->frame(), QRectF(352, 24.5, 8, 13));

  // Neither mark: the new-member prompt sits 9 after the name; a 1,000-character name with
  // markup is plain text cut where the second line ends.
  auto plain = person(4002, QStringLiteral("<b>") + QString(1000, QChar(0x957F)) + QStringLiteral("</b>"));
  plain->memberNew = true;
  // The same row is filled a second time, so the marks shown for the first record have to be
  // hidden again.
  row.setupCellAnnouncerWithData(plain);
  EXPECT_TRUE(row.memberImage()->isHidden());
  EXPECT_TRUE(row.verifyIcon()->isHidden());
  EXPECT_EQ(row.announcerNameLabel()->text(), plain->nickName);
  EXPECT_EQ(row.announcerNameLabel()->frame().width(), 255);
  // Without the member mark the gap after the name is 9 instead of 4, which gives 324.
  EXPECT_EQ(row.memberNewIcon()->frame().x(), 60 + 255 + 9);

  struct Insets {
    const char* version;
    ui::EdgeInsets image, title;
  };
  // The button is already complete when the row is built, before any fill. That is why the profile
  // is set first and a new row is made for every version.
  for (const Insets& c : {Insets{"9.3", {-10, 11.5, 0, 0}, {22, -18, 0, 0}}, Insets{"8.4", {-10, 10, 0, 0}, {22, -20, 0, 0}},
                          Insets{"6.1", {-10, 19, 0, -1}, {22, -20, 0, 0}}}) {
    SCOPED_TRACE(c.version);
    // Starts from the saved profile, so nothing but the version changes between the rounds.
    DeviceProfile profile = saved;
    profile.systemVersion = QString::fromLatin1(c.version);
    Device::setProfile(profile);
    ZQAnnouncerListCell fresh(ui::TableViewCell::Style::Default, QString());
    EXPECT_EQ(fresh.followButton()->imageEdgeInsets(), c.image);
    EXPECT_EQ(fresh.followButton()->titleEdgeInsets(), c.title);
    EXPECT_EQ(fresh.followButton()->titleForState(ui::StateNormal), QStringLiteral("加关注"));
  }
}

TEST_F(AnnouncerRowsTest, TheTypedWordsAreTheFirstCaseSensitiveOccurrenceInUtf16) {
  struct Case {
    QString name, words;
    QList<std::pair<int, int>> orange;
  };
  // The face before 夜航 takes two UTF-16 units, so 夜 is found at 2 and not at 1. In "abab" the
  // second match stays unmarked, "xAby" has no match because case counts, and empty words mark
  // nothing.
  const Case cases[] = {
      {QStringLiteral("xaby"), QStringLiteral("ab"), {{1, 2}}},
      {QStringLiteral("xAby"), QStringLiteral("ab"), {}},
      {QStringLiteral("abab"), QStringLiteral("ab"), {{0, 2}}},
      {QStringLiteral("\U0001F600夜航"), QStringLiteral("夜"), {{2, 1}}},
      {QStringLiteral("夜航"), QString(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(c.name + QStringLiteral("/") + c.words).toStdString());
    ZQAnnouncerListCell row(ui::TableViewCell::Style::Default, QString());
    row.setType(3);
    // Set before the fill, which is when the name is coloured.
    row.setKeyWords(c.words);
    row.setupCellAnnouncerWithData(person(4001, c.name));
    EXPECT_EQ(orangeRuns(row.announcerNameLabel()), c.orange);
    const ui::AttributedString text = row.announcerNameLabel()->attributedText();
    for (int i = 0; i < text.length(); ++i) {
      if (text.attributesAt(i).color != QColor(243, 156, 17)) {
        // A character may have no colour of its own, in which case the label's colour is what
        // shows. Either way the unmarked part has to be the same dark grey.
        EXPECT_EQ(text.attributesAt(i).color.value_or(row.announcerNameLabel()->textColor()), QColor(31, 31, 31));
      }
    }
  }
}

// The search row differs from the list row in its counts. It also has to treat the empty line, the
// own row and the login in the same way.
TEST_F(AnnouncerRowsTest, SearchRowCountsLinesAndFollowButton) {
  struct Case {
    const char* name;
    qint64 type, flag, programmes, books, fans;
    QString counts, fansText;
  };
  // Books replace programmes when flag 8 is set or when there are no programmes. Fans below 10,000
  // are written out; above that one decimal is kept, so 12345 becomes 1.2万, and 250000000 /
  // 100000000 becomes 2.5亿.
  const Case cases[] = {
      {"programmes", 1, 0, 3, 7, 9999, QStringLiteral("节目数: 3"), QStringLiteral("粉丝数: 9999")},
      {"flag 8 shows books", 1, 8, 3, 7, 12345, QStringLiteral("书籍数: 7"), QStringLiteral("粉丝数: 1.2万")},
      {"no programmes shows books", 1, 0, 0, 7, 250000000, QStringLiteral("书籍数: 7"),
       QStringLiteral("粉丝数: 2.5亿")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQNewAnnouncerListCell row(ui::TableViewCell::Style::Default, QString());
    row.setType(c.type);
    auto a = person(4001);
    a->flag = c.flag;
    a->programmeCount = c.programmes;
    a->bookCount = c.books;
    a->fansCount = c.fans;
    row.setupCellAnnouncerWithData(a);
    EXPECT_EQ(row.programmeCountLabel()->text(), c.counts);
    EXPECT_EQ(row.fansCountLabel()->text(), c.fansText);
  }

  struct Line {
    qint64 type;
    QString line;
  };
  // All three fields are empty or <null>, so the line shows which one the type chose. A type
  // without a case of its own, here 5, is treated as type 2.
  for (const Line& c : {Line{0, QStringLiteral("最近更新：--")}, Line{1, QStringLiteral("嗯，这是个墨鲸，个人简介都没有")},
                        Line{2, QStringLiteral("最近常听：尚未开始收听")}, Line{3, QStringLiteral("嗯，这是个墨鲸，个人简介都没有")},
                        Line{5, QStringLiteral("最近常听：尚未开始收听")}}) {
    SCOPED_TRACE(c.type);
    ZQNewAnnouncerListCell row(ui::TableViewCell::Style::Default, QString());
    row.setType(c.type);
    auto a = person(4001);
    a->recentProgramme = QStringLiteral("<null>");
    a->desc = QString();
    a->recentListen = QString();
    row.setupCellAnnouncerWithData(a);
    EXPECT_EQ(row.announcerDescription()->text(), c.line);
    EXPECT_EQ(row.followButton()->isHidden(), c.type == 3);
  }

  // The own row has no button; logged out every row offers a follow; taps as the list row.
  ZQNewAnnouncerListCell row(ui::TableViewCell::Style::Default, QString());
  row.setCellDelegate(&taps);
  // No user was set in this test, so this also relies on the fixture starting as user 3001.
  row.setupCellAnnouncerWithData(person(3001, QStringLiteral("我"), 1));
  EXPECT_TRUE(row.followButton()->isHidden());
  auto followed = person(4005, QStringLiteral("南风"), 1);
  row.setupCellAnnouncerWithData(followed);
  EXPECT_EQ(row.followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));
  row.didClickFollowButton();
  becomeUser(kAnonymousUserId);
  // Filled again, because the row takes the change of login into account at the fill.
  row.setupCellAnnouncerWithData(followed);
  EXPECT_EQ(row.followButton()->titleForState(ui::StateNormal), QStringLiteral("加关注"));
  row.didClickFollowButton();
  row.tapAnnouncerAvatar();
  // The first 0 was written by the tap on a followed record. The second is the same record
  // unchanged: a logged-out tap that wrote the asked state would have left 1.
  EXPECT_EQ(taps.statesAtTap, QList<qint64>({0, 0}));
  EXPECT_EQ(taps.avatars, 1);
}

// The name gives way so that the marks beside it still fit. Positions are compared with the
// neighbouring frames, which keeps the test tied to the gaps and not to the label heights.
TEST_F(AnnouncerRowsTest, SearchRowLayoutCutsALongMemberNameAndKeepsTheLineToTheMargin) {
  ZQNewAnnouncerListCell row(ui::TableViewCell::Style::Default, QString());
  row.setType(3);
  auto member = person(4001, QString(40, QChar(0x957F)));
  // This flag alone is enough to make the record a member here, and with it the name has to leave
  // room for the mark.
  member->flag = 0x4000;
  member->memberNew = true;
  row.setupCellAnnouncerWithData(member);
  layOut(&row, 85);
  const double w = Device::profile().width;
  EXPECT_EQ(row.announcerAvatar()->frame(), QRectF(10, 10, 65, 65));
  EXPECT_EQ(row.verifyIcon()->frame(), QRectF(61, 61, 14, 14));
  const QRectF name = row.announcerNameLabel()->frame();
  EXPECT_EQ(name.x(), 85);
  EXPECT_EQ(name.y(), 12);
  // Forty characters at 15 would need 600, so the name is cut: at a width of 375 it gets 240 and
  // ends at 85 + 240 = 325, where the marks follow.
  EXPECT_EQ(name.width(), w - 135);
  EXPECT_EQ(row.memberImage()->frame().x(), name.right() + 4);
  EXPECT_EQ(row.memberImage()->frame().center().y(), name.center().y());
  EXPECT_EQ(row.memberNewIcon()->frame().x(), row.memberImage()->frame().right() + 4);
  EXPECT_EQ(row.programmeCountLabel()->frame().y(), name.bottom() + 9);
  EXPECT_EQ(row.fansCountLabel()->frame().x(), 185);
  EXPECT_EQ(row.announcerDescription()->frame().right(), w - 10);
  EXPECT_EQ(row.announcerDescription()->frame().y(), row.programmeCountLabel()->frame().bottom() + 8);
  // The line begins under the text and not under the avatar, and 84.5 + 0.5 ends exactly at the
  // row's height of 85.
  EXPECT_EQ(row.bottomLine()->frame(), QRectF(85, 84.5, w - 85, 0.5));
  EXPECT_TRUE(row.followButton()->isHidden());

  // A plain row's name runs to the margin; the line may run from the edge or hide.
  auto plain = person(4002, QString(40, QChar(0x957F)));
  row.setType(1);
  row.setupCellAnnouncerWithData(plain);
  row.setFullLongBottomLine(true);
  // A new record and a new line setting move nothing until the row has been laid out again.
  layOut(&row, 85);
  // Without marks the same long name may use the whole space up to the margin of 10.
  EXPECT_EQ(row.announcerNameLabel()->frame().right(), w - 10);
  EXPECT_EQ(row.memberNewIcon()->isHidden(), true);
  EXPECT_EQ(row.followButton()->frame(), QRectF(w - 58, 10, 60, 40));
  EXPECT_EQ(row.bottomLine()->frame().x(), 0);
  row.setBottomLineHidden(true);
  EXPECT_TRUE(row.bottomLine()->isHidden());
}

// A host table for the row of the interface file.
class AnnouncerCellHost : public ui::TableViewDataSource, public ZQAnnouncerCellDelegate {
 public:
  int numberOfRowsInSection(ui::TableView*, int) override { return int(records.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override {
    // Asks for a used row first and builds one from the layout resource if there is none. Both
    // kinds then pass through the same settings below, so a reused row keeps nothing of its
    // earlier record or style.
    auto* cell = qobject_cast<ZQAnnouncerCell*>(table->dequeueReusableCell(ZQAnnouncerCell::nibName()));
    if (!cell) cell = ZQAnnouncerCell::cellFromLayoutResource();
    cell->setDelegate(this);
    // The style is set before the record is bound, on every row handed out, because a reused row
    // may carry the other style.
    cell->setClearStyle(clear);
    cell->bindAnnouncerData(records.value(path.row));
    return cell;
  }
  // The delegate does the flip: toggling changes both the button and the record's follow state.
  // The record is noted before that.
  void followButtonDidTouchInCell(ZQAnnouncerCell* cell, const std::shared_ptr<ZQAnnouncer>& a) override {
    touched.append(a);
    cell->toggleFollowButtonState();
  }
  ZQList<ZQAnnouncer> records;
  ZQList<ZQAnnouncer> touched;
  bool clear = false;
};

// The same three records are shown in the normal and the clear style. They stand for a followed
// member, an announcer not followed and the user's own row.
TEST_F(AnnouncerRowsTest, TheInterfaceFileRowInAHostTableInBothStyles) {
  AnnouncerCellHost host;
  auto member = person(4001, QStringLiteral("白露"), 1);
  member->flag = 0x4000 | 8;
  member->desc = QString();
  host.records = {member, person(4002, QStringLiteral("南风"), 0), person(3001, QStringLiteral("我"))};
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    host.clear = clear;
    // The host is shared by both rounds, so the taps of the first must not count in the second.
    host.touched.clear();
    auto* table = new ui::TableView(ui::TableView::Style::Plain);
    table->setFrame(QRectF(0, 0, Device::profile().width, 400));
    table->setDataSource(&host);
    window->addSubview(table);
    table->reloadData();
    driver->settle();
    auto* first = qobject_cast<ZQAnnouncerCell*>(driver->cellAt(table, {0, 0}));
    auto* second = qobject_cast<ZQAnnouncerCell*>(driver->cellAt(table, {0, 1}));
    auto* own = qobject_cast<ZQAnnouncerCell*>(driver->cellAt(table, {0, 2}));
    ASSERT_TRUE(first && second && own);
    const double w = Device::profile().width;
    // The button ends 7 before the edge: w − 65 + 58 = w − 7.
    EXPECT_EQ(first->followBtn()->frame().x(), w - 65);
    EXPECT_EQ(first->followBtn()->frame().width(), 58);
    EXPECT_EQ(first->author()->frame().width(), 30);  // measured, after the layout made it w - 120
    EXPECT_EQ(first->desc()->frame(), QRectF(first->author()->frame().x(), 33, w - 120, 17));
    // The mark follows the measured name and not the wider frame the layout gave it first.
    EXPECT_EQ(first->memberImage()->frame().x(), first->author()->frame().right() + 4);
    EXPECT_FALSE(first->memberImage()->isHidden());
    EXPECT_FALSE(first->verifyImage()->isHidden());
    EXPECT_TRUE(second->memberImage()->isHidden());
    EXPECT_EQ(first->desc()->text(), QStringLiteral("懒到个人简介都没有"));
    EXPECT_TRUE(first->followBtn()->isSelected());
    EXPECT_FALSE(second->followBtn()->isSelected());
    EXPECT_TRUE(own->followBtn()->isHidden());
    EXPECT_EQ(first->author()->textColor(), clear ? QColor(243, 156, 17) : QColor(Qt::black));
    EXPECT_EQ(first->desc()->textColor(), clear ? QColor(210, 210, 210) : QColor(170, 170, 170));
    EXPECT_EQ(first->followBtn()->titleColorForState(ui::StateNormal), clear ? QColor(Qt::white) : QColor(49, 190, 161));
    EXPECT_EQ(first->followBtn()->imageForState(ui::StateNormal),
              ui::ImageStore::named(clear ? QStringLiteral("player_attention_icon") : QStringLiteral("focus_on")));
    // The clear style takes the background away entirely, so whatever lies behind the table shows
    // through.
    EXPECT_EQ(first->bgView()->backgroundColor().alpha(), clear ? 0 : 255);

    // A tap goes to the delegate, which flips the button and the record.
    ASSERT_TRUE(driver->tap(second->followBtn())) << driver->lastFailure().toStdString();
    // Compares shared pointers, so the delegate has to receive the host's own record and not a
    // copy with the same values.
    EXPECT_EQ(host.touched, ZQList<ZQAnnouncer>({host.records[1]}));
    EXPECT_TRUE(second->followBtn()->isSelected());
    EXPECT_EQ(host.records[1]->isFollow, 1);
    // Besides testing the way back, this returns the record to 0. The second round expects an
    // unselected button at the start.
    second->toggleFollowButtonState();
    EXPECT_EQ(host.records[1]->isFollow, 0);
    // The host is a local object that the table uses as its data source, so the table is taken out
    // and deleted before the host goes.
    table->removeFromSuperview();
    table->deleteLater();
    driver->settle();
  }
}

// The badge copies the follow state into its mark at a fill or at its own tap, and does not watch
// the record in between.
TEST_F(AnnouncerRowsTest, TheBadgeFollowsItsRecordOnlyOnAFillOrATap) {
  // An empty rectangle falls back to 65 × 90. The cover takes a square of the full width, and the
  // name sits 10 below it at 75.
  ZQAnnouncerView plain(QRectF(), false);
  EXPECT_EQ(plain.frame(), QRectF(0, 0, 65, 90));
  EXPECT_EQ(plain.coverImageView()->frame(), QRectF(0, 0, 65, 65));
  EXPECT_EQ(plain.nickLabel()->frame(), QRectF(0, 75, 65, 15));
  EXPECT_EQ(plain.nickLabel()->text(), QStringLiteral("主播"));
  EXPECT_EQ(plain.attentionTxt(), nullptr);
  plain.setDatasource(person(4001, QStringLiteral("白露"), 1), nullptr);
  EXPECT_EQ(plain.attentionTxt(), nullptr);  // the flag does not make a mark
  EXPECT_EQ(plain.nickLabel()->text(), QStringLiteral("白露"));
  // Without the second argument the badge builds no cover at all, so the tap handler has to cope
  // with a missing view.
  ZQAnnouncerView bare(QRectF(0, 0, 54, 74));
  EXPECT_EQ(bare.coverImageView(), nullptr);
  bare.coverImageTouch();  // nothing to tap, nothing happens

  auto* badge = new ZQAnnouncerView(QRectF(10, 100, 70, 100), true);
  window->addSubview(badge);
  driver->settle();
  EXPECT_EQ(badge->attentionTxt()->frame(), QRectF(0, 48, 70, 20));
  // In scene 1 a tap turns the follow state over before the record is handed on.
  badge->setTouchScene(1);
  badge->coverImageTouch();  // before a fill: no block, nothing happens
  // This text comes from building the badge and has nothing to do with a record. The tap before
  // the fill must not change it.
  EXPECT_EQ(badge->attentionTxt()->text(), QStringLiteral("已关注"));
  auto a = person(4002, QStringLiteral("南风"), 0);
  ZQList<ZQAnnouncer> handed;
  QList<qint64> flags;
  // The block writes into local lists by reference, so it must not be called once the test has
  // ended. The state is copied at each call because both calls hand over the same record.
  badge->setDatasource(a, [&](const std::shared_ptr<ZQAnnouncer>& record) {
    handed.append(record);
    flags.append(record->isFollow);
  });
  EXPECT_EQ(badge->attentionTxt()->text(), QStringLiteral("+关注"));
  EXPECT_EQ(badge->attentionTxt()->textColor(), QColor(Qt::white));
  // A tap on the mark reaches the avatar under it.
  ASSERT_TRUE(driver->tap(badge->attentionTxt())) << driver->lastFailure().toStdString();
  EXPECT_EQ(badge->attentionTxt()->text(), QStringLiteral("已关注"));
  EXPECT_EQ(badge->attentionTxt()->textColor(), QColor(37, 191, 160));
  ASSERT_TRUE(driver->tap(badge->coverImageView())) << driver->lastFailure().toStdString();
  EXPECT_EQ(badge->attentionTxt()->text(), QStringLiteral("+关注"));
  // The state is turned before the block runs: the first tap takes 0 to 1 and the second takes 1
  // back to 0.
  EXPECT_EQ(flags, QList<qint64>({1, 0}));
  EXPECT_EQ(handed, ZQList<ZQAnnouncer>({a, a}));
  // A change made elsewhere shows at the next fill only.
  a->isFollow = 1;
  EXPECT_EQ(badge->attentionTxt()->text(), QStringLiteral("+关注"));
  // A missing block is allowed and the mark is still brought up to date.
  badge->setDatasource(a, nullptr);
  EXPECT_EQ(badge->attentionTxt()->text(), QStringLiteral("已关注"));
  // Scene 0 only hands the record on.
  badge->setTouchScene(0);
  badge->setDatasource(a, [&](const std::shared_ptr<ZQAnnouncer>& record) { handed.append(record); });
  badge->coverImageTouch();
  // The record keeps its 1, so nothing was turned this time. The three entries are the two taps in
  // scene 1 and this one.
  EXPECT_EQ(a->isFollow, 1);
  EXPECT_EQ(handed.size(), 3);
}

TEST(AnnouncerArt, EveryNameTheRowsAndPagesAskForIsDrawnByTheSocialTable) {
  // This test has no fixture to prepare the art, so the table is registered here before the store
  // is read.
  registerListenCollectionArt();
  // Just the entries of the social table are collected, so a name that another table draws does
  // not count as found.
  std::map<QString, ui::ImageStore::ArtEntry> social;
  for (const auto& e : ui::ImageStore::registeredArt())
    if (e.table == QLatin1String("social")) social.emplace(e.name, e);
  for (const char* name : {"focus_on", "focus_on_hover", "attention_gray", "player_attention_icon",
                           "userphoto_dv_icon", "new_member_icon", "identify_label_icon",
                           "extra_large_space_icon", "avt_icon", "generalize_icon", "slogan"}) {
    SCOPED_TRACE(name);
    const auto it = social.find(QString::fromLatin1(name));
    // Has to stop the test on a missing name, since the iterator is followed right after it.
    ASSERT_NE(it, social.end());
    // An icon is drawn from a glyph of the icon font, so its outline must not be empty. Other
    // kinds have no glyph to look up and are covered by the image check that follows.
    if (it->second.kind == ui::ImageStore::ArtKind::Icon) {
      EXPECT_FALSE(ui::IconFont::outline(it->second.glyph, 24).isEmpty()) << it->second.glyph.toStdString();
    }
    EXPECT_FALSE(ui::ImageStore::named(QString::fromLatin1(name)).isNull());
  }
  EXPECT_EQ(social.at(QStringLiteral("slogan")).size, QSizeF(260, 63));
  EXPECT_EQ(social.at(QStringLiteral("userphoto_dv_icon")).size, QSizeF(14, 14));
  // The two states of the follow button need different glyphs, or they would differ in colour
  // alone.
  EXPECT_NE(social.at(QStringLiteral("focus_on")).glyph, social.at(QStringLiteral("attention_gray")).glyph);
  // The avatar placeholder is the shared one.
  for (const auto& e : ui::ImageStore::registeredArt()) {
    if (e.name == QLatin1String("default_head")) {
      EXPECT_EQ(e.table, QStringLiteral("common"));
    }
  }
}

}  // namespace
}  // namespace zq::test::announcer_rows_test
