// The announcer chooser shown after a login: its layout on each screen class, the
// choosing, what "进入收听" follows in one batch (checked at the local service), and the
// account tab laying it over the window and dropping it.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "mine/ui/ZQAccountVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "social/ui/announcers/ZQAnnouncerView.h"
#include "social/ui/announcers/ZQChooseAnnouncerView.h"
#include "social/ui/announcers/ZQRecommendAnnVC.h"
#include "social/ui/announcers/ZQAnnouncerScreensArt.h"
#include "store/ui/categories/RadioTestSupport.h"
#include "support/ArtTestSupport.h"

namespace zq::test::announcer_chooser_test {
namespace {

// Tests compare the size of the service's log for this path before and after a tap, because the
// log keeps the requests of earlier cases too.
const QString kFollowPath = QStringLiteral("/zzharu/snsresource/addFollower.action");

// The fixture counts kNotifyGuideEnterApp notices in `entered`, which is how a test sees that the
// page asked to close. open() loads a page, enter() taps its button, and batchSince() reads what
// reached the service.
class AnnouncerChooserTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    auto& db = ZQDBManager::shareDBManager().dbOperation();
    // Both tables start empty: a stored Announcers copy answers a failed load, so rows left by
    // another test would change the outcome.
    db.modifyRecordBySqlString(ZQStatement("delete from Follow"));
    db.modifyRecordBySqlString(ZQStatement("delete from Announcers"));
    // The callback captures the fixture, so it has to be removed before the fixture goes; this_ is
    // the identity it is registered and removed under.
    NotificationCenter::defaultCenter().addObserver(this_, QString::fromLatin1(kNotifyGuideEnterApp), nullptr,
                                                    [this](const Notification&) { ++entered; });
  }
  void TearDown() override {
    // Removal takes this_ as its key, so it comes before the delete.
    NotificationCenter::defaultCenter().removeObserver(this_, QString::fromLatin1(kNotifyGuideEnterApp));
    delete this_;
    SocialUiTest::TearDown();
  }
  // The page as the root of the window, its recommendations answered.
  ZQRecommendAnnVC* open() {
    // The request goes out while the page opens, so a test sets its answer or failure before
    // calling this. A held answer would keep the wait below from finishing; such a test builds the
    // page itself.
    auto* page = new ZQRecommendAnnVC;
    ui::ViewController::setRootViewController(window.get(), page);
    EXPECT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
    return page;
  }
  // The ids of the last batch the service received; empty when none came since `from`.
  QString batchSince(int from) {
    // Looks at the last request alone, so two batches would read like one; callers that care
    // compare the counts as well.
    const QJsonArray all = received(kFollowPath);
    if (all.size() <= from) return {};
    return lastParams(kFollowPath).value("userIds").toString();
  }
  // Consecutive ids joined by commas: ids(4001, 3) gives "4001,4002,4003", and a count of 0 gives
  // an empty string.
  static QString ids(qint64 first, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << QString::number(first + i);
    return out.join(QLatin1Char(','));
  }
  // A failed ASSERT leaves this helper, not the test that called it, so the caller's checks still
  // run after it.
  void enter(ZQRecommendAnnVC* page) {
    ASSERT_TRUE(driver->tap(page->recomendAnnView()->enterButton())) << driver->lastFailure().toStdString();
    // Without this wait a follow request still on its way would be absent from the log the caller
    // reads next.
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
  }
  QObject* this_ = new QObject;
  int entered = 0;
};

// The same formulas are checked on five screens, with an empty answer, so the twelve badges must
// exist and be placed even when there is no announcer to put in them.
TEST_F(AnnouncerChooserTest, TheLayoutFollowsTheScreenClass) {
  // Same size in points as the first case but scale 2; the equal expectations show that the layout
  // goes by points, not pixels.
  DeviceProfile retina480 = DeviceProfile::phone320x480();
  retina480.scale = 2;
  struct Case {
    const char* name;
    DeviceProfile profile;
    // T is the top of the badge group and R what its height lacks of the screen's; G is the gap
    // between badge rows and B the distance from the screen's bottom to the button's top.
    double T, R, G, B;
  };
  const Case cases[] = {
      {"480", DeviceProfile::phone320x480(), 90, 170, 15, 60},
      {"960", retina480, 90, 170, 15, 60},
      {"1136", DeviceProfile::phone320x568(), 110, 240, 25, 80},
      {"1334", DeviceProfile::phone375x667(), 110, 240, 25, 80},
      {"tablet", DeviceProfile::tablet768x1024(), 230, 240, 25, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useProfile(c.profile);
    answerNext(QStringLiteral("/zzharu/snsresource/getRecommendUsers.action"), replyWithList({}));
    ZQChooseAnnouncerView* chooser = open()->recomendAnnView();
    const double W = c.profile.width, H = c.profile.height;
    EXPECT_EQ(chooser->frame(), QRectF(0, 0, W, H));
    // On 375x667 the group starts at 110 and is 667 - 240 = 427 high, ending at 537; the button
    // starts at 667 - 80 = 587, so the two do not overlap.
    EXPECT_EQ(chooser->announcerGrounpView()->frame(), QRectF(0, c.T, W, H - c.R));
    EXPECT_EQ(chooser->enterButton()->frame(), QRectF(20, H - c.B, W - 40, 40));
    const double C = W / 4;
    for (int k = 0; k < 12; ++k) {
      ZQAnnouncerView* badge = chooser->badgeAt(k);
      ASSERT_TRUE(badge);
      EXPECT_EQ(badge->tag(), 1000 + k);
      EXPECT_EQ(badge->frame().size(), QSizeF(65, 90));
      // Four columns, each a quarter of the width. For k = 5 on 375x667: column 1, row 1, C =
      // 93.75, so x = 93.75 + 46.875 = 140.625 and y = 90 + 25 + 45 = 160.
      EXPECT_EQ(badge->center(), QPointF(C * (k % 4) + C / 2, (90 + c.G) * (k / 4) + 45)) << k;
      EXPECT_TRUE(badge->attentionTxt());
      EXPECT_EQ(badge->touchScene(), 1);
    }
    EXPECT_TRUE(driver->findByText(QStringLiteral("关注感兴趣的主播"), chooser));
    EXPECT_TRUE(driver->findByText(QStringLiteral("随时了解Ta们的最新动态"), chooser));
  }
}

// Offered announcers start out chosen and a tap toggles one, so the batch is what was offered less
// what was tapped away.
TEST_F(AnnouncerChooserTest, EnterFollowsTheChosenInOneBatchAndClosesAtOnce) {
  const QString usersPath = QStringLiteral("/zzharu/snsresource/getRecommendUsers.action");
  struct Case {
    const char* name;
    int offered;      // -1: the request fails and nothing is stored
    QList<int> taps;  // badges tapped, in order
    QString batch;    // the ids followed; empty: no request
    int filled;       // badges given an announcer
  };
  // Tapping badge 2 twice takes 4003 out and appends it again, hence its place at the end after
  // 4012. Fifteen offered fill twelve badges but are followed whole; eleven fill no badge and are
  // still followed.
  const Case cases[] = {
      {"twelve, no tap", 12, {}, ids(4001, 12), 12},
      {"all twelve un-chosen", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}, 12},
      {"un-chosen and chosen again", 12, {2, 2}, ids(4001, 2) + "," + ids(4004, 9) + ",4003", 12},
      {"fifteen", 15, {}, ids(4001, 15), 12},
      {"eleven", 11, {}, ids(4001, 11), 0},
      {"a failure, nothing stored", -1, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases store what they load, and that copy would answer the failure in the last case.
    ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement("delete from Announcers"));
    if (c.offered < 0) failNext(usersPath, QStringLiteral("code=9"));
    else answerNext(usersPath, replyWithList(announcers(4001, c.offered)));
    ZQRecommendAnnVC* page = open();
    // The page asks for twelve, yet the number it keeps is the number answered, as the cases with
    // fifteen and eleven show.
    EXPECT_TRUE(hasParams(lastParams(usersPath), {{"opType", "H"}, {"referId", 0}, {"size", 12}, {"type", 3},
                                                  {"needAlbum", 0}, {"needFollow", 1}}));
    ZQChooseAnnouncerView* chooser = page->recomendAnnView();
    int filled = 0;
    for (int k = 0; k < 12; ++k) filled += chooser->badgeAt(k)->announcer() ? 1 : 0;
    EXPECT_EQ(filled, c.filled);
    // After a failure with nothing stored there may be no array to dereference, so that case skips
    // these checks.
    if (c.offered >= 0) {
      ASSERT_TRUE(chooser->attentedAnnouncerArray());
      EXPECT_EQ(chooser->attentedAnnouncerArray()->size(), c.offered);
      // Checked before the button is tapped: the records are marked as followed when they load,
      // not when the service accepts the batch.
      for (const auto& a : *chooser->dataSourceArray()) EXPECT_EQ(a->isFollow, 1);
    }
    for (int i = 0; i < c.taps.size(); ++i) {
      ASSERT_TRUE(driver->tap(chooser->badgeAt(c.taps[i])->coverImageView()));
      // Five of the twelve have been tapped away at this point, so the picture shows both badge
      // states.
      if (i == 4 && c.taps.size() == 12) save(QStringLiteral("chooser_some_chosen_375"));
    }
    // The name is a const char*; wrapping it in std::string compares the text instead of the
    // addresses.
    if (std::string(c.name) == "un-chosen and chosen again") {
      EXPECT_EQ(chooser->badgeAt(2)->attentionTxt()->text(), QStringLiteral("已关注"));
    }
    if (std::string(c.name) == "twelve, no tap") save(QStringLiteral("chooser_375"));
    // Taken after the taps, so that what is counted below was caused by the button.
    const int before = int(received(kFollowPath).size());
    const int enteredBefore = entered;
    enter(page);
    // The page asks to close in the cases without a batch as well, including the failed load.
    EXPECT_EQ(entered, enteredBefore + 1);
    EXPECT_EQ(batchSince(before), c.batch);
    EXPECT_EQ(int(received(kFollowPath).size()) - before, c.batch.isEmpty() ? 0 : 1);
  }
}

TEST_F(AnnouncerChooserTest, AStoredCopyAnswersAFailureAndAnEarlyEnterSendsNothing) {
  const QString usersPath = QStringLiteral("/zzharu/snsresource/getRecommendUsers.action");
  // A copy of seven is stored by a first load.
  answerNext(usersPath, replyWithList(announcers(4101, 7)));
  open();
  failNext(usersPath, QStringLiteral("code=9"));
  ZQRecommendAnnVC* page = open();
  ZQChooseAnnouncerView* chooser = page->recomendAnnView();
  // Seven records are too few for the twelve badges, so none is filled, but the stored seven still
  // count as chosen and are followed below.
  EXPECT_FALSE(chooser->badgeAt(0)->announcer());
  ASSERT_TRUE(chooser->attentedAnnouncerArray());
  EXPECT_EQ(chooser->attentedAnnouncerArray()->size(), 7);
  int before = int(received(kFollowPath).size());
  enter(page);
  EXPECT_EQ(batchSince(before), ids(4101, 7));

  // "进入收听" before the answer: no request, the page asks to close.
  holdNext(usersPath);
  // Built by hand because open() waits until no request is in flight, which a held one prevents.
  auto* early = new ZQRecommendAnnVC;
  ui::ViewController::setRootViewController(window.get(), early);
  driver->settle();
  // A null array means not answered yet; an empty one would mean that nobody is chosen.
  EXPECT_FALSE(early->recomendAnnView()->attentedAnnouncerArray());
  before = int(received(kFollowPath).size());
  const int enteredBefore = entered;
  // Tapped directly, since enter() would wait for the held request.
  ASSERT_TRUE(driver->tap(early->recomendAnnView()->enterButton())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(entered, enteredBefore + 1);
  // The answer, once let go, sends nothing either.
  release(usersPath);
  // The count is compared after the late answer has been handled; checked sooner, it would miss a
  // batch sent in response to it.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  driver->settle();
  EXPECT_EQ(int(received(kFollowPath).size()), before);
}

// One account page lives through the four logins, so a chooser that was not dropped would spoil
// the case after it.
TEST_F(AnnouncerChooserTest, TheAccountTabLaysTheChooserOverTheWindowAfterAQualifyingLogin) {
  auto* account = new ZQAccountVC;
  auto* tab = new ui::NavigationController(account);
  ui::ViewController::setRootViewController(window.get(), tab);
  driver->settle();
  // The user becomes active before the notice is posted, so that a handler of the notice finds the
  // new user and its isShowGuide.
  const auto login = [&](qint64 id, qint64 showGuide, const char* notice) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = QStringLiteral("tok-%1").arg(id);
    user->isShowGuide = showGuide;
    ZQUserManager::shareUserManager().setActiveUser(user);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(notice));
    EXPECT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
  };
  struct Case {
    qint64 id, showGuide;
    const char* notice;
    bool shown;
  };
  // The anonymous user gets no chooser even with the flag at 1, and neither does user 3005 with
  // the flag at 0; with both conditions met, either notice brings it up.
  for (const Case& c : {Case{kAnonymousUserId, 1, kLoginUserChangeNotice, false}, Case{3005, 0, kZQNotifyLoginSuccess, false},
                        Case{3006, 1, kZQNotifyLoginSuccess, true}, Case{3007, 1, kLoginUserChangeNotice, true}}) {
    SCOPED_TRACE(c.id);
    login(c.id, c.showGuide, c.notice);
    ASSERT_EQ(bool(account->recommendAnnVC()), c.shown);
    if (!c.shown) continue;
    // Closing may destroy the view; the QPointer then turns null instead of dangling.
    QPointer<ui::View> page = account->recommendAnnVC()->view();
    EXPECT_EQ(page->frame(), window->bounds());
    // Its parent is the window itself, not the tab's view, so it covers the navigation bar too.
    EXPECT_EQ(page->superview(), window.get());
    EXPECT_TRUE(driver->isVisibleOnScreen(page));
    // "进入收听" closes it.
    enter(account->recommendAnnVC());
    EXPECT_FALSE(account->recommendAnnVC());
    // Either outcome counts as closed: the view destroyed, or merely taken off the window.
    EXPECT_TRUE(!page || !page->superview());
  }
}

// Registration comes first because the pictures are looked up by name afterwards.
TEST(AnnouncerScreensArt, EveryPictureShowsAndThePressedButtonDiffers) {
  registerAnnouncerScreensArt();
  expectArtTableDrawn(QStringLiteral("announcer"));
  // Both pictures could be drawn and still be identical, in which case a press would show no
  // change.
  EXPECT_NE(ui::ImageStore::named(QStringLiteral("enterbtn2")).pixels(),
            ui::ImageStore::named(QStringLiteral("enterbtn2_cover")).pixels());
}

}  // namespace
}  // namespace zq::test::announcer_chooser_test
