// The reader's comment row: the reformer's six entries, the height rule on fixed text
// metrics at 320 and 375 points, and the cell's binding and taps.
#include <QVariantMap>
#include <gtest/gtest.h>

#include "base/Date.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/book/ui/ZQRCommentCell.h"
#include "support/TestSupport.h"

namespace zq::test::comment_row {
namespace {

// Feeds comment records and hand-made value maps through the reformer, the row's view model and
// the cell, and checks what comes out at each stage. The reformer turns a record into a map,
// rowWith wraps such a map in a view model, and the cell either measures that model through a
// static call or binds it and shows it. The text metrics and the device profile are shared by the
// whole process, so the fixture puts both back after each test; otherwise the fixed metrics or a
// 320-point screen would leak into later tests.
class CommentRow : public ::testing::Test {
 protected:
  void TearDown() override {
    ui::TextMetrics::install(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }
};

std::shared_ptr<ZQRCommentCellItemVM> rowWith(const QVariantMap& data) { return ZQRCommentCellItemVM::initWithDict(data); }

TEST_F(CommentRow, ReformerGivesSixEntriesAndNothingForOtherRecords) {
  ZQRCommentCellReformer reformer;
  EXPECT_FALSE(reformer.reformerDataWithModle(nullptr));
  EXPECT_FALSE(reformer.reformerDataWithModle(std::make_shared<ZQRModel>()));

  auto blank = std::make_shared<ZQRBookComment>();
  const auto empty = reformer.reformerDataWithModle(blank);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 6);
  // The two checks belong together: a missing key also reads as an empty string, but its variant
  // is null. Passing both means that the entry is present and holds empty text.
  for (const QString& key : {kZQRCommentCellNick, kZQRCommentCellAvatar, kZQRCommentCellContent,
                             kZQRCommentCellReplyNick, kZQRCommentCellUpdate}) {
    EXPECT_TRUE(empty->value(key).toString().isEmpty()) << key.toStdString();
    EXPECT_FALSE(empty->value(key).isNull()) << key.toStdString();
  }
  EXPECT_EQ(empty->value(kZQRCommentCellMember).toLongLong(), 0);

  auto full = std::make_shared<ZQRBookComment>();
  full->cNickName = "夜航人";
  full->cCover = "http://127.0.0.1/a.png";
  full->commentContent = "好书";
  full->replyNickname = "雾港";
  full->isMember = 1;
  full->cLastModify = "2001-02-03 04:05:06";
  const auto d = *reformer.reformerDataWithModle(full);
  EXPECT_EQ(d.value(kZQRCommentCellNick), "夜航人");
  EXPECT_EQ(d.value(kZQRCommentCellAvatar), "http://127.0.0.1/a.png");
  EXPECT_EQ(d.value(kZQRCommentCellReplyNick), "雾港");
  // An old moment is shown as its date alone, without the time and without leading zeros in month
  // and day.
  EXPECT_EQ(d.value(kZQRCommentCellUpdate), "2001-2-3");
  EXPECT_EQ(d.value(kZQRCommentCellMember).toLongLong(), 1);
}

TEST_F(CommentRow, HeightFromTheTextAloneAtTwoWidths) {
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  // Fixed metrics: a CJK character is 14 wide at 14 pt, a line 16.8 high. The column is the
  // screen width − 68: 21 characters at 375 points, 18 at 320.
  struct Case {
    DeviceProfile profile;
    int characters;
    const char* reply;
    double height;
  };
  // The height is 32 plus 16.8 a line, but at least 60: one line would give 48.8 and is raised to
  // 60, two give 65.6. At 375 points the column is 307 wide, so 21 characters (294) fit and 22
  // (308) wrap; at 320 it is 252, which 18 characters fill exactly. With the reply nick, 19
  // characters need 266 + 43.4 = 309.4 and wrap as well.
  const Case cases[] = {
      {DeviceProfile::phone375x667(), 0, nullptr, 60},
      {DeviceProfile::phone375x667(), 21, nullptr, 60},
      {DeviceProfile::phone375x667(), 22, nullptr, 32 + 2 * 16.8},
      {DeviceProfile::phone320x568(), 19, nullptr, 32 + 2 * 16.8},
      {DeviceProfile::phone320x568(), 18, nullptr, 60},
      // "@雾港 " (43.4 points) leads the measured text: 19 characters no longer fit one line.
      {DeviceProfile::phone375x667(), 19, nullptr, 60},
      {DeviceProfile::phone375x667(), 19, "雾港", 32 + 2 * 16.8},
      {DeviceProfile::phone375x667(), 3000, nullptr, 32 + 59 * 16.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.profile.screenSize().width() << " " << c.characters);
    // The profile has to be set before measuring, since the height call gets only the view model
    // and no width.
    Device::setProfile(c.profile);
    QVariantMap data{{kZQRCommentCellContent, QString(c.characters, QChar(0x4e66))}};
    if (c.reply) data.insert(kZQRCommentCellReplyNick, QString::fromUtf8(c.reply));
    const double h = ZQRCommentCell::heightForViewModel(rowWith(data));
    EXPECT_NEAR(h, c.height, 1e-6);
    // 3000 characters would need 143 lines at 21 a line, yet the height stops at 59 lines, 1023.2
    // points. A sixtieth line would give 1040 and pass the bound of 1032.
    EXPECT_LE(h, 1032);
  }
  // A null model and a view model of another type are both accepted and give the minimum height.
  EXPECT_EQ(ZQRCommentCell::heightForViewModel(nullptr), 60);
  EXPECT_EQ(ZQRCommentCell::heightForViewModel(std::make_shared<ZQRItemViewModel>()), 60);
  // A null text is measured as empty; with a reply nick only "@nick " remains.
  EXPECT_EQ(ZQRCommentCell::heightForViewModel(rowWith({{kZQRCommentCellContent, QVariant()}})), 60);
}

TEST_F(CommentRow, BindsTheTextsAndSendsItsTapsToTheRowShownAtTapTime) {
  ZQRCommentCell cell;
  cell.setFrame(QRectF(0, 0, 375, 80));
  auto first = rowWith({{kZQRCommentCellNick, "夜航人"}, {kZQRCommentCellContent, "灯塔那一章写得真好"},
                        {kZQRCommentCellReplyNick, "雾港"}, {kZQRCommentCellUpdate, "3分钟前"},
                        {kZQRCommentCellMember, 1}, {kZQRCommentCellAvatar, ""}});
  first->bookComment = std::make_shared<ZQRBookComment>();
  first->bookComment->commentId = 1;
  auto second = rowWith({{kZQRCommentCellNick, "读者"}, {kZQRCommentCellContent, "一般"}, {kZQRCommentCellMember, 0}});
  second->bookComment = std::make_shared<ZQRBookComment>();
  second->bookComment->commentId = 2;

  QList<qint64> avatarTaps;
  QList<QString> nickTaps;
  auto avatar = ZQRCommand::initWithConsumeHandler([&](const QVariant& input, ZQRCommand::Completion done) {
    avatarTaps << input.value<ZQRBookCommentPtr>()->commentId;
    done({}, {});
  });
  auto nick = ZQRCommand::initWithConsumeHandler([&](const QVariant& input, ZQRCommand::Completion done) {
    nickTaps << input.toMap().value(kZQRCommentCellNick).toString();
    done({}, {});
  });
  // Both rows share the same two commands, so only the input handed over can tell which row a tap
  // came from.
  for (const auto& r : {first, second}) {
    r->didClickAvatarCommand = avatar;
    r->didClickCommentNickCommand = nick;
  }

  cell.bindViewModel(first);
  cell.layoutIfNeeded();
  EXPECT_EQ(cell.nickName()->text(), "夜航人");
  EXPECT_EQ(cell.replyName()->text(), "@雾港");
  // The reply nick is in the content text too, so the content's left priority depends on it: 500
  // with a reply nick, 999 without one.
  EXPECT_EQ(cell.contentLeftPriority(), 500);
  EXPECT_EQ(cell.content()->text(), "@雾港 灯塔那一章写得真好");
  EXPECT_EQ(cell.date()->text(), "3分钟前");
  EXPECT_FALSE(cell.member()->isHidden());
  ui::UiDriver driver;
  driver.savePng(outputDir() + "/reader-book", "comment-cell-reply-375", &cell);
  cell.avatar()->sendActionsForControlEvents(ui::TouchUpInside);

  // Binding the same cell again has to clear what the first row left behind: the reply nick, the
  // priority and the member mark.
  cell.bindViewModel(second);
  cell.layoutIfNeeded();
  EXPECT_TRUE(cell.replyName()->text().isEmpty());
  EXPECT_EQ(cell.contentLeftPriority(), 999);
  EXPECT_EQ(cell.content()->text(), "一般");
  EXPECT_TRUE(cell.member()->isHidden());
  driver.savePng(outputDir() + "/reader-book", "comment-cell-plain-375", &cell);
  cell.avatar()->sendActionsForControlEvents(ui::TouchUpInside);
  cell.replyButton()->sendActionsForControlEvents(ui::TouchUpInside);

  // One entry for each avatar tap shows that the second binding replaced the first. If the first
  // row still listened, the second tap would add another 1.
  EXPECT_EQ(avatarTaps, (QList<qint64>{1, 2}));
  EXPECT_EQ(nickTaps, (QList<QString>{"读者"}));
}

// The time of a comment moves on at each turn of the minute, also in a row bound a minute
// after its texts were made (as a row scrolled into view later is).
TEST_F(CommentRow, TheCommentsTimeMovesOnInARowBoundAfterTheMinuteTurned) {
  ui::UiDriver driver;
  auto comment = std::make_shared<ZQRBookComment>();
  comment->cLastModify =
      formatSecondsToStringWithformat(QStringLiteral("yyyy-MM-dd HH:mm:ss"), Clock::current()->nowSeconds() - 120);
  const auto data = ZQRCommentCellReformer().reformerDataWithModle(comment);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->value(kZQRCommentCellUpdate).toString(), "2分钟前");
  // The row keeps the text made at two minutes, while its comment carries the moment from which
  // the cell can work out a newer one.
  auto row = rowWith(*data);
  row->bookComment = comment;
  // The minute passes before the cell exists, so the new text can only come from the binding
  // itself.
  driver.advance(60000);
  ZQRCommentCell cell;
  cell.setFrame(QRectF(0, 0, 375, 80));
  cell.bindViewModel(row);
  EXPECT_EQ(cell.date()->text(), "3分钟前");
  // Here nothing is bound again: the bound cell has to renew its own text when the minute turns.
  driver.advance(60000);
  EXPECT_EQ(cell.date()->text(), "4分钟前");
  // A text the row was given for a comment without a moment stays as given.
  auto given = rowWith({{kZQRCommentCellUpdate, "3分钟前"}});
  // This comment has no modification time, so there is nothing to count from. The cell must also
  // let go of the earlier row, whose comment would be five minutes old after the next advance.
  given->bookComment = std::make_shared<ZQRBookComment>();
  cell.bindViewModel(given);
  driver.advance(60000);
  EXPECT_EQ(cell.date()->text(), "3分钟前");
}

}  // namespace
}  // namespace zq::test::comment_row
