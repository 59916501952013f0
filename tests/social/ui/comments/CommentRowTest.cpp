// The comment row: its displayed text and height (fixed metrics, the 3.5-inch class too),
// what it shows of a comment in both styles, its tap blocks, and like taps through the test
// driver — offline, with the login refused and given, two rows of one comment, and a
// refusal of the service that puts everything back.
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "models/ReplyReading.h"
#include "models/ZQComment.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/comments/ZQCommentListCell.h"

namespace zq::test::comment_row_test {
namespace {

const QString kLike = QStringLiteral("/zzharu/snsresource/snsAddLike.action");
// The colour of the reply prefix and of the like count while the comment is not liked. The count
// turns kOrange once it is.
const QColor kGrey(171, 171, 171);
const QColor kOrange(243, 156, 17);

// Makes a new record on each call, so two calls with one id give two separate copies. Id 0 stands
// for a deleted comment, and an empty replyName for a comment that answers nobody. Like count and
// state keep their defaults.
std::shared_ptr<ZQComment> comment(qint64 id, const QString& text, const QString& replyName = QString()) {
  auto c = std::make_shared<ZQComment>();
  c->cId = id;
  c->cContent = text;
  c->cNickName = QStringLiteral("南风");
  c->cCover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-3.bmp");  // an avatar that comes
  c->replyNickname = replyName;
  c->cLastModify = 0;
  return c;
}

TEST(CommentRowText, ReplyNameTextAndDeletedComments) {
  // A reply with a name but no text must come out empty, not as a lone prefix.
  auto noText = comment(3, QString(), QStringLiteral("石阶"));
  const struct {
    const char* name;
    std::shared_ptr<ZQComment> c;
    QString text;
  } cases[] = {
      {"plain", comment(1, QStringLiteral("好听")), QStringLiteral("好听")},
      {"a reply", comment(2, QStringLiteral("同感"), QStringLiteral("石阶")), QStringLiteral("@石阶 同感")},
      {"a reply without text", noText, QString()},
      {"deleted, whatever its reply name", comment(0, QStringLiteral("原文"), QStringLiteral("石阶")),
       QStringLiteral("该评论已删除")},
      {"markup stays text", comment(4, QStringLiteral("<b>粗</b>"), QStringLiteral("<i>名</i>")),
       QStringLiteral("@<i>名</i> <b>粗</b>")},
      {"no comment", nullptr, QString()},
  };
  // The deleted case goes by the id alone: with id 0 both the text and the reply name give way to
  // the fixed notice. A null comment gives an empty string.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZQCommentListCell::formatContentWithComment(c.c), c.text);
  }
}

// Text metrics and device profile are global, so TearDown puts both back. Otherwise later tests
// would measure with the fixed widths or on the small screen.
class CommentRowHeight : public ::testing::Test {
 protected:
  void SetUp() override { ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>()); }
  void TearDown() override {
    ui::TextMetrics::install(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }
};

TEST_F(CommentRowHeight, OneLineWithoutSpacingSeveralWithTheProfilesSpacing) {
  // Fixed metrics: a CJK character is 14 wide, "@" and a blank 7.7, a line 16.8 high. The
  // text is 304 wide at 375 (21 characters a line), 249 at 320 (17).
  const QString long168(168, QChar(0x597D));
  // 20 * 14 = 280 fits the 304 of the wide screen, but the prefix @南风 with its blank adds 7.7 + 28
  // + 7.7 = 43.4, and 323.4 needs two lines. At 249 the text wraps by itself, so there the spacing
  // of 3 is added.
  const QString twenty(20, QChar(0x597D));
  // Each height is 60.5 above the text, 16.8 a line, the spacing between lines, 10 below and one
  // separator line of 0.5, or 1 at scale 1. For 168 characters at 375 that is 8 lines and 7 gaps:
  // 60.5 + 134.4 + 35 + 10.5 = 240.4. At 320 it is 10 lines and 9 gaps, 266.5. A deleted comment
  // is measured by its short notice, not by its 168 characters.
  const struct {
    const char* name;
    std::shared_ptr<ZQComment> c;
    double at375, at320;  // 320 × 480 is the 3.5-inch class at scale 1
  } cases[] = {
      {"one line", comment(1, QStringLiteral("好听")), 60.5 + 16.8 + 10 + 0.5, 60.5 + 16.8 + 10 + 1},
      {"a new line", comment(1, QStringLiteral("好\n听")), 60.5 + 2 * 16.8 + 5 + 10.5, 60.5 + 2 * 16.8 + 3 + 11},
      {"168 characters", comment(1, long168), 60.5 + 8 * 16.8 + 7 * 5 + 10.5, 60.5 + 10 * 16.8 + 9 * 3 + 11},
      {"a reply of one line", comment(1, QStringLiteral("好听"), QStringLiteral("南风")), 87.8, 88.3},
      // The text alone fits one line, so the prefix's second line comes without spacing.
      {"a reply wrapped by its prefix", comment(1, twenty, QStringLiteral("南风")), 60.5 + 2 * 16.8 + 10.5,
       60.5 + 2 * 16.8 + 3 + 11},
      {"deleted", comment(0, long168), 87.8, 88.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Device::setProfile(DeviceProfile::phone375x667());
    EXPECT_DOUBLE_EQ(ZQCommentListCell::heightWithCommentData(c.c), c.at375);
    EXPECT_EQ(ZQCommentListCell::contentLineSpacing(), 5);
    // Height and spacing both follow the current profile, so it has to be switched before either
    // is asked for.
    Device::setProfile(DeviceProfile::phone320x480());
    EXPECT_DOUBLE_EQ(ZQCommentListCell::heightWithCommentData(c.c), c.at320);
    EXPECT_EQ(ZQCommentListCell::contentLineSpacing(), 3);
  }
}

// A recording login screen that closes when the test says.
class LoginScreen : public ZQLoginPresenter {
 public:
  int presented = 0;
  // Holds the callback of the latest presentation and is empty until there is one. Calling an
  // empty std::function throws, so the tests check presented before they call it.
  std::function<void(bool)> close;
  void presentLoginFrom(QObject*, std::function<void(bool)> done) override {
    ++presented;
    close = std::move(done);
  }
};

class CommentRowTest : public SocialUiTest {
 protected:
  // The base class sets up first, as the screen is pushed with its help. The recording presenter
  // then takes the place of a real login, so a like tap by an anonymous user ends up in
  // loginScreen.
  void SetUp() override {
    SocialUiTest::SetUp();
    screen = new ZQBaseVC;
    showPushed(screen);
    loginScreen = std::make_shared<LoginScreen>();
    setLoginPresenter(loginScreen);
  }
  // Builds a row outside any table, with the height the table would ask for. The top is passed in
  // so that several rows can stand on the screen without overlapping.
  ZQCommentListCell* row(const std::shared_ptr<ZQComment>& c, double top, bool clear = false) {
    auto* cell = new ZQCommentListCell;
    cell->setJumpVC(screen);
    cell->setClearStyle(clear);
    cell->setupCommentData(c);
    cell->setFrame(QRectF(0, top, 375, ZQCommentListCell::heightWithCommentData(c)));
    screen->view()->addSubview(cell);
    driver->settle();
    return cell;
  }
  // A tap of its own: the user's taps lie further apart than the two of a double tap.
  bool tapLike(ZQCommentListCell* cell) {
    driver->advance(1000);
    const bool ok = driver->tap(cell->likeTapArea());
    driver->settle();
    return ok;
  }
  // A hidden label may still carry an old text, so hidden is reported as a word of its own.
  static QString count(ZQCommentListCell* cell) {
    return cell->likeCountLabel()->isHidden() ? QStringLiteral("hidden") : cell->likeCountLabel()->text();
  }

  ZQBaseVC* screen = nullptr;
  std::shared_ptr<LoginScreen> loginScreen;
};

TEST_F(CommentRowTest, ShowsAReplyWithItsGreyPrefixMarksAndCountInBothStyles) {
  auto c = comment(57, QStringLiteral("同感，第四十章最好"), QStringLiteral("石阶"));
  c->isV = 1;
  c->isMember = 1;
  c->likeCounts = 12345;
  c->isLike = 1;
  c->cLastModify = read::nowSeconds() - 3 * 3600;
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    ZQCommentListCell* cell = row(c, 80, clear);
    EXPECT_EQ(cell->userNameLabel()->text(), QStringLiteral("南风"));
    EXPECT_EQ(cell->userNameLabel()->textColor(), clear ? QColor(210, 210, 210) : QColor(37, 191, 160));
    EXPECT_EQ(cell->contentLabel()->text(), QStringLiteral("@石阶 同感，第四十章最好"));
    const ui::AttributedString shown = cell->contentLabel()->attributedText();
    // Characters 0 to 2 are @石阶 and grey. The blank at 3 already has the colour of the text, and
    // the text itself begins at 4.
    EXPECT_EQ(shown.attributesAt(0).color, kGrey);
    EXPECT_EQ(shown.attributesAt(2).color, kGrey);
    EXPECT_EQ(shown.attributesAt(3).color, clear ? QColor(Qt::white) : QColor(Qt::black));
    EXPECT_EQ(shown.attributesAt(4).paragraph->lineSpacing, 5);
    EXPECT_FALSE(cell->atAnnouncerBtn()->isHidden());
    // The button is as wide as the name with its @ in the 14 point font, without the blank that
    // follows.
    EXPECT_DOUBLE_EQ(cell->atAnnouncerBtn()->frame().width(),
                     ui::TextMetrics::shared().singleLineSize(QStringLiteral("@石阶"), ui::TextMetrics::shared().font(14)).width());
    EXPECT_EQ(cell->atAnnouncerBtn()->frame().top(), cell->contentLabel()->frame().top() - 10);
    EXPECT_FALSE(cell->verifyIcon()->isHidden());
    EXPECT_FALSE(cell->memberIcon()->isHidden());
    // From 10,000 the count is given in 万 with one decimal: 12345 becomes 1.2万.
    EXPECT_EQ(count(cell), QStringLiteral("1.2万"));
    EXPECT_TRUE(cell->likeButton()->isSelected());
    EXPECT_EQ(cell->bottomLine()->backgroundColor(),
              clear ? QColor(255, 255, 255, int(0.08 * 255)) : QColor(228, 228, 234));
    EXPECT_EQ(cell->contentLabel()->frame().top(), 60.5);
    EXPECT_EQ(cell->picture()->frame(), QRectF(10, 10, 41, 41));
    screen->view()->setBackgroundColor(clear ? QColor(46, 52, 64) : QColor(238, 238, 238));
    save(clear ? QStringLiteral("comment-row-reply-clear-375") : QStringLiteral("comment-row-reply-375"));
    // Both styles place their row at 80, so the first has to go before the second is added and
    // saved as a picture.
    cell->removeFromSuperview();
    cell->deleteLater();
  }
  // A deleted comment shows no reply target; nothing (a null comment) changes nothing.
  ZQCommentListCell* cell = row(comment(0, QStringLiteral("原文"), QStringLiteral("石阶")), 80);
  EXPECT_TRUE(cell->atAnnouncerBtn()->isHidden());
  EXPECT_EQ(cell->contentLabel()->text(), QStringLiteral("该评论已删除"));
  EXPECT_EQ(count(cell), QStringLiteral("hidden"));
  // Keeps the comment the row holds now, to show that a null one does not replace it.
  const auto shown = cell->oneComment();
  cell->setupCommentData(nullptr);
  EXPECT_EQ(cell->oneComment(), shown);
  cell->setFullBottomLine(true);
  driver->settle();
  EXPECT_EQ(cell->bottomLine()->frame().left(), 0);
  EXPECT_EQ(cell->bottomLine()->frame().height(), 0.5);
}

TEST_F(CommentRowTest, TapBlocksKeepTheLastOneGiven) {
  auto c = comment(57, QStringLiteral("同感"), QStringLiteral("石阶"));
  ZQCommentListCell* cell = row(c, 80);
  QStringList taps;
  cell->setHeadTouchBlock([&](const std::shared_ptr<ZQComment>& t) { taps << QStringLiteral("head:%1").arg(t->cId); });
  // Passing null does not clear the block: the tap on the picture below still reports head:57
  // through the first one.
  cell->setHeadTouchBlock(nullptr);
  cell->setAtAnnouncerTouchBlock([&](const std::shared_ptr<ZQComment>& t) { taps << QStringLiteral("at:%1").arg(t->cId); });
  ASSERT_TRUE(driver->tap(cell->picture()));
  ASSERT_TRUE(driver->tap(cell->atAnnouncerBtn()));
  EXPECT_EQ(taps, QStringList({QStringLiteral("head:57"), QStringLiteral("at:57")}));
}

TEST_F(CommentRowTest, LikeTapsOfflineWithTheLoginRefusedAndGiven) {
  auto c = comment(57, QStringLiteral("同感"));
  c->likeCounts = 12345;
  ZQCommentListCell* cell = row(c, 80);
  // Later counts are relative to this one. The like that finally goes out must make it sent + 1,
  // which also proves that the offline tap and the refused login sent nothing.
  const int sent = int(received(kLike).size());

  network->setStatus(NetworkInfo::NotReachable);
  ASSERT_TRUE(tapLike(cell));
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
  // The network is checked before the login: offline the tap ends with a tip and no login screen
  // opens.
  EXPECT_EQ(loginScreen->presented, 0);
  network->setDetail(2);

  // An anonymous user gets the login screen instead of a like. Nothing changes on the row or the
  // record until the login has an answer, and a refusal leaves both as they were.
  becomeUser(kAnonymousUserId);
  ASSERT_TRUE(tapLike(cell));
  ASSERT_EQ(loginScreen->presented, 1);
  loginScreen->close(false);
  driver->settle();
  EXPECT_FALSE(cell->likeButton()->isSelected());
  EXPECT_EQ(c->likeCounts, 12345);
  EXPECT_EQ(count(cell), QStringLiteral("1.2万"));

  // The login succeeds: the like goes out and shows at once.
  ASSERT_TRUE(tapLike(cell));
  ASSERT_EQ(loginScreen->presented, 2);
  // The user has to change before the callback runs, because the callback carries the waiting like
  // on and should find somebody logged in.
  becomeUser(3001);
  loginScreen->close(true);
  driver->settle();
  EXPECT_TRUE(cell->likeButton()->isSelected());
  EXPECT_EQ(c->isLike, 1);
  // After a tap the count stands in full, 12346, although the row showed 1.2万 before it.
  EXPECT_EQ(count(cell), QStringLiteral("12346"));
  EXPECT_EQ(cell->likeCountLabel()->textColor(), kOrange);
  EXPECT_FALSE(cell->likeButton()->imageView()->layer().animationKeys().isEmpty());
  ASSERT_TRUE(spinUntil([&] { return received(kLike).size() == sent + 1; }));
  // The like names the comment by its own id. opType is 0 for giving a like and 1 for taking it
  // back.
  EXPECT_TRUE(hasParams(lastParams(kLike), {{QStringLiteral("entityId"), QStringLiteral("57")},
                                            {QStringLiteral("entityType"), QStringLiteral("8")},
                                            {QStringLiteral("opType"), QStringLiteral("0")}}));
  save(QStringLiteral("comment-row-liked-375"), cell);

  // Logged in: no login screen; taking the like back at 0 stays at 0, hidden.
  c->likeCounts = 0;
  // The record was changed behind the row's back, so the row is given it again before the tap.
  cell->setupCommentData(c);
  ASSERT_TRUE(tapLike(cell));
  EXPECT_EQ(loginScreen->presented, 2);
  EXPECT_FALSE(cell->likeButton()->isSelected());
  // Taking back a like at 0 would give -1. The count stops at 0, and a count of 0 is not shown.
  EXPECT_EQ(c->likeCounts, 0);
  EXPECT_EQ(count(cell), QStringLiteral("hidden"));
  EXPECT_EQ(cell->likeCountLabel()->textColor(), kGrey);
  ASSERT_TRUE(spinUntil([&] { return received(kLike).size() == sent + 2; }));
  EXPECT_EQ(lastParams(kLike).value(QStringLiteral("opType")).toString(), QStringLiteral("1"));

  // At the largest count a like does not wrap round.
  c->likeCounts = std::numeric_limits<qint64>::max();
  c->isLike = 0;
  cell->setupCommentData(c);
  ASSERT_TRUE(tapLike(cell));
  // One more than the largest qint64 would overflow, which is undefined for signed numbers, so the
  // count has to stay where it is.
  EXPECT_EQ(c->likeCounts, std::numeric_limits<qint64>::max());
  // The last like is still on its way. Waiting for it keeps its answer from arriving after the row
  // and the screen are gone.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
}

TEST_F(CommentRowTest, TwoRowsOfOneCommentFollowEachOther) {
  // Copies of one comment (a hot and a newest row), and one record shown twice.
  auto hot = comment(57, QStringLiteral("同感"));
  // A second object with the same id. The two share no memory, so a like on one reaches the other
  // only by way of the id 57.
  auto newest = comment(57, QStringLiteral("同感"));
  hot->likeCounts = newest->likeCounts = 3;
  auto other = comment(58, QStringLiteral("别的"));
  ZQCommentListCell* a = row(hot, 80);
  ZQCommentListCell* b = row(newest, 200);
  ZQCommentListCell* c = row(other, 320);
  ASSERT_TRUE(tapLike(a));
  EXPECT_EQ(count(a), QStringLiteral("4"));
  EXPECT_EQ(count(b), QStringLiteral("4"));
  EXPECT_TRUE(b->likeButton()->isSelected());
  // The copy's record changes too, not just its row, so it would still be liked when shown again.
  EXPECT_EQ(newest->isLike, 1);
  EXPECT_FALSE(b->likeButton()->imageView()->layer().animationKeys().isEmpty());
  // Another id, so this row must not react to the like.
  EXPECT_EQ(count(c), QStringLiteral("hidden"));
  EXPECT_FALSE(c->likeButton()->isSelected());
  ASSERT_TRUE(spinUntilNoRequestInFlight());

  auto shared = comment(60, QStringLiteral("同一条"));
  shared->likeCounts = 7;
  // Both rows now hold the very same object. If each row added the like for itself, one tap would
  // take 7 to 9; it must come to 8, with both rows showing it.
  a->setupCommentData(shared);
  b->setupCommentData(shared);
  ASSERT_TRUE(tapLike(b));
  EXPECT_EQ(shared->likeCounts, 8);  // counted once
  EXPECT_EQ(count(a), QStringLiteral("8"));
  EXPECT_TRUE(a->likeButton()->isSelected());
  ASSERT_TRUE(spinUntilNoRequestInFlight());
}

TEST_F(CommentRowTest, ARefusedLikePutsTheCommentAndEveryRowBack) {
  auto hot = comment(57, QStringLiteral("同感"));
  auto newest = comment(57, QStringLiteral("同感"));
  hot->likeCounts = newest->likeCounts = 12345;
  ZQCommentListCell* a = row(hot, 80);
  ZQCommentListCell* b = row(newest, 200);
  // The refusal is held at the service, so the state at once is seen before it lands.
  holdNext(kLike, QStringLiteral("code=1"));
  // The row does not wait for the service: like and count change in both rows while the answer is
  // still held.
  ASSERT_TRUE(tapLike(a));
  // At once: liked in both rows.
  EXPECT_TRUE(a->likeButton()->isSelected());
  EXPECT_EQ(count(b), QStringLiteral("12346"));
  release(kLike);
  // Refused: both back as they were, and the service's message as a tip.
  ASSERT_TRUE(spinUntil([&] { return !a->likeButton()->isSelected(); }));
  driver->settle();
  EXPECT_EQ(hot->likeCounts, 12345);
  EXPECT_EQ(hot->isLike, 0);
  EXPECT_EQ(newest->likeCounts, 12345);
  EXPECT_EQ(newest->isLike, 0);
  EXPECT_FALSE(b->likeButton()->isSelected());
  // Back at the old number but not at the old form: the count stays written out in full instead of
  // returning to 1.2万.
  EXPECT_EQ(count(a), QStringLiteral("12345"));
  EXPECT_EQ(count(b), QStringLiteral("12345"));
  EXPECT_TRUE(driver->findByText(QStringLiteral("操作失败")));

  // A refused withdrawal puts the like back.
  hot->isLike = 1;
  a->setupCommentData(hot);
  holdNext(kLike, QStringLiteral("code=1"));
  ASSERT_TRUE(tapLike(a));
  EXPECT_FALSE(a->likeButton()->isSelected());
  release(kLike);
  ASSERT_TRUE(spinUntil([&] { return a->likeButton()->isSelected(); }));
  EXPECT_EQ(hot->likeCounts, 12345);
}

}  // namespace
}  // namespace zq::test::comment_row_test
