// The share bar under the group composers and the group share manager behind its toggles:
// the stored targets against the bound accounts, topic markers within the composer's
// limit, the text view's events passed on, binding an account, and the post report.
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/FakeQQ.h"
#include "platform/outside/FakeWeibo.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextView.h"
#include "record/ui/ZQRecordingVC.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "social/ui/share/ZQShareBar.h"
#include "support/TestSupport.h"

namespace zq::test::share_bar_test {
namespace {

// The tests seed and read this user-defaults key directly, so it has to be the very key the bar
// and the manager use.
const QString kIndexKey = QStringLiteral("ShareTopicIndex");
const QString kBindPath = QStringLiteral("/zzharu/usercenter/ThirdPartyRegister.action");
const QString kSharePath = QStringLiteral("/zzharu/userclient/ClientAddShare.action");

// A composer screen that is none of the known ones, holding a text view.
class PlainComposer : public ZQBaseVC, public ui::TextViewDelegate {
 public:
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    textView = new ui::TextView;
    // The screen is the text view's delegate before a share bar is attached, which lets the tests
    // see whether the bar still passes the events on.
    textView->setFrame(QRectF(10, 80, 300, 100));
    textView->setDelegate(this, this);
    view()->addSubview(textView);
  }
  void textViewDidChange(ui::TextView*) override { heard << QStringLiteral("change"); }
  void textViewDidEndEditing(ui::TextView*) override { heard << QStringLiteral("end"); }
  // Refusing exactly "x" lets a test prove that this return value reaches the text view, not
  // merely that the question was asked.
  bool textViewShouldChangeText(ui::TextView*, int, int, const QString& r) override {
    heard << QStringLiteral("should:") + r;
    return r != QStringLiteral("x");
  }
  ui::TextView* textView = nullptr;
  // Events are kept in order of arrival, so one comparison of the list checks their number and
  // their sequence.
  QStringList heard;
};

class ShareBarTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    // User defaults outlive a single test, so targets stored by an earlier one are dropped before
    // a bar can restore them.
    UserDefaults::standard().removeObjectForKey(kIndexKey);
    ServiceRegistry::install<WeiboApi>(weibo);
    ServiceRegistry::install<QQApi>(qq);
  }
  void TearDown() override {
    ServiceRegistry::install<WeiboApi>(nullptr);
    ServiceRegistry::install<QQApi>(nullptr);
    SocialUiTest::TearDown();
  }
  // Overwrites the whole state rather than adding to it. In these tests 0x10 means that Sina is
  // bound and 0x20 that QQ is bound, so 0x30 is both and 0 is neither.
  static void bindings(qint64 bits) { ZQUserManager::shareUserManager().activeUser()->userState = bits; }
  // A missing key comes back as an invalid QVariant, and its toLongLong() is 0. A numeric
  // comparison therefore can't tell "absent" from a stored 0; where that matters, ask contains()
  // instead.
  static QVariant stored() { return UserDefaults::standard().objectForKey(kIndexKey).value_or(QVariant()); }
  std::shared_ptr<FakeWeibo> weibo = std::make_shared<FakeWeibo>();
  std::shared_ptr<FakeQQ> qq = std::make_shared<FakeQQ>();
};

// The stored index is a bit mask: 1 for Tencent, 2 for Sina. A new bar keeps just the bits whose
// account is bound, so a stored 3 with only Sina bound (0x10) comes back as 2. Values outside the
// mask and texts count as 0.
TEST_F(ShareBarTest, TheStoredTargetsComeBackOnlyForBoundAccountsAndFollowTheToggles) {
  struct Case {
    const char* what;
    QVariant stored;
    qint64 bits;
    qint64 shareIndex;
  };
  const Case cases[] = {
      {"both, Sina only bound", 3, 0x10, 2},
      {"Sina, nothing bound", 2, 0, 0},
      {"Tencent, QQ bound: the hidden toggle counts", 1, 0x20, 1},
      {"both, both bound", 3, 0x30, 3},
      {"out of range", 99, 0x30, 0},
      {"negative", -1, 0x30, 0},
      {"a text", QStringLiteral("garbage"), 0x30, 0},
      {"absent", QVariant(), 0x30, 0},
  };
  for (const Case& c : cases) {
    if (c.stored.isValid()) {
      UserDefaults::standard().setObject(c.stored, kIndexKey);
    } else {
      // The value from the previous pass would still be stored here, so the absent case has to
      // remove the key explicitly.
      UserDefaults::standard().removeObjectForKey(kIndexKey);
    }
    // The bindings have to be in place before the bar is constructed, because the index is read
    // straight after construction with no further call to restore it.
    bindings(c.bits);
    ZQShareBar bar(QRectF(0, 0, 375, 42));
    EXPECT_EQ(bar.shareIndex(), c.shareIndex) << c.what;
    // The QQ toggle stays hidden even when QQ is bound, yet its selected state still counts in
    // shareIndex(), as the third case shows.
    EXPECT_TRUE(bar.qqShareButton()->isHidden()) << c.what;
  }
  // Selecting Sina over a stored 1 stores 3; unselecting it stores 1 again.
  UserDefaults::standard().setInteger(1, kIndexKey);
  // With nothing bound the bar doesn't show the stored 1 as selected, but the value stays in the
  // defaults. The toggle then changes only its own bit: 1 plus 2 gives 3. Rewriting the value from
  // the visible toggles would give 2 and lose the Tencent choice.
  bindings(0);
  ZQShareBar bar(QRectF(0, 0, 375, 42));
  bar.sinaShareButton()->setSelected(true);
  EXPECT_EQ(stored().toLongLong(), 3);
  bar.sinaShareButton()->setSelected(false);
  EXPECT_EQ(stored().toLongLong(), 1);
  // The toggles are laid out from the right edge: Sina at 375 - 24 - 19 = 332, QQ at 293, which
  // leaves 15 between them. The top offset of 9 centres 24 in the bar's 42. The QQ toggle keeps
  // its place although it is hidden.
  EXPECT_EQ(bar.sinaShareButton()->frame(), QRectF(375 - 24 - 19, 9, 24, 24));
  EXPECT_EQ(bar.qqShareButton()->frame(), QRectF(375 - 24 - 19 - 24 - 15, 9, 24, 24));
}

TEST_F(ShareBarTest, TopicMarkersRespectTheComposersLimitAndEventsReachTheComposer) {
  auto* recording = new ZQRecordingVC;
  showPushed(recording);
  ZQShareBar* bar = recording->shareBar();
  // The limit comes from the kind of screen that holds the bar: 140 here, and 0 for the unknown
  // composer in the next test.
  EXPECT_EQ(bar->maxLength(), 140u);
  // The bar puts itself between the text view and the composer and keeps the composer as the old
  // delegate. The cast compares the same base-class pointer on both sides.
  EXPECT_EQ(bar->oldDelegate(), static_cast<ui::TextViewDelegate*>(recording));
  ui::TextView* text = recording->audioContentTextView();
  save(QStringLiteral("share-bar-off"), bar);
  bar->sinaShareButton()->setSelected(true);
  bar->qqShareButton()->setHidden(false);  // shown here only to look at its selected face
  bar->qqShareButton()->setSelected(true);
  // The label's place depends on which toggles are shown, so a layout pass is requested and run
  // before the frames are read.
  bar->setNeedsLayout();
  driver->settle();
  // The label keeps clear of every toggle shown.
  ui::View* label = driver->findByText(QStringLiteral("分享到"), bar);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->frame().intersects(bar->qqShareButton()->frame()));
  EXPECT_FALSE(label->frame().intersects(bar->sinaShareButton()->frame()));
  EXPECT_EQ(bar->shareIndex(), 3);
  save(QStringLiteral("share-bar-on"), bar);
  bar->qqShareButton()->setHidden(true);
  bar->setNeedsLayout();
  driver->settle();
  // With QQ hidden the label may grow up to Sina, keeping the same gap of 15. QRectF::right() is
  // exactly x plus width, so no correction by one is needed.
  EXPECT_EQ(label->frame().right(), bar->sinaShareButton()->frame().x() - 15);

  // The marker "## " has three characters, so 137 + 3 = 140 just reaches the limit and is still
  // accepted.
  text->setText(QString(137, QLatin1Char('a')));
  text->setSelectedRange(137, 0);
  bar->addTopic();
  EXPECT_EQ(text->text(), QString(137, QLatin1Char('a')) + QStringLiteral("## "));
  // The caret lands between the two hash signs, at 137 + 1, ready for the topic's name.
  EXPECT_EQ(text->selectionStart(), 138);
  // The composer heard of the change: its counter and its stored introduction.
  EXPECT_EQ(recording->audioTextCountLabel()->text(), QStringLiteral("0/140"));
  // The stored introduction includes the marker, and the counter above shows what is left: 140 -
  // 140 = 0.
  EXPECT_EQ(recording->audioSummary().size(), 140);

  // One character more makes 138 + 3 = 141. The marker is then refused whole rather than cut: the
  // text stays as it was, the keyboard goes away and a hint appears.
  text->setText(QString(138, QLatin1Char('a')));
  bar->addTopic();
  driver->settle();
  EXPECT_EQ(text->text().size(), 138);
  EXPECT_FALSE(text->isFirstResponder());
  EXPECT_TRUE(driver->findByText(QStringLiteral("帖子超过限定长度！")));

  // With the first three characters selected, the marker goes in before them.
  text->setText(QStringLiteral("abcdef"));
  // The range is given as start and length. The marker goes in at the start without replacing the
  // selection, and the selection then collapses to a caret at 0 + 1.
  text->setSelectedRange(0, 3);
  bar->addTopic();
  EXPECT_EQ(text->text(), QStringLiteral("## abcdef"));
  EXPECT_EQ(text->selectionStart(), 1);
  EXPECT_EQ(text->selectionLength(), 0);
}

TEST_F(ShareBarTest, AnotherScreenKeepsNoLimitAndHearsTheThreeEvents) {
  auto* composer = new PlainComposer;
  showPushed(composer);
  // This bar lives on the stack while it hangs in a view tree that doesn't, so it has to be taken
  // out of the tree before the test returns.
  ZQShareBar bar(QRectF(0, 200, 375, 42));
  composer->view()->addSubview(&bar);
  bar.setTextView(composer->textView);
  EXPECT_EQ(bar.maxLength(), 0u);
  composer->textView->setText(QString());
  // A limit of 0 doesn't mean "unlimited": no marker is added, even to an empty text.
  bar.addTopic();
  EXPECT_EQ(composer->textView->text(), QString());

  // The tap gives the text view the focus that the typing below depends on.
  ASSERT_TRUE(driver->tap(composer->textView));
  EXPECT_TRUE(driver->type(QStringLiteral("y")));
  EXPECT_FALSE(driver->type(QStringLiteral("x")));  // the composer refused it
  composer->textView->resignFirstResponder();
  EXPECT_EQ(composer->textView->text(), QStringLiteral("y"));
  // The refused "x" is asked about but brings no change event. The setText() and addTopic() calls
  // above have left no entry either, so the list begins with the typed "y".
  EXPECT_EQ(composer->heard, QStringList({QStringLiteral("should:y"), QStringLiteral("change"),
                                          QStringLiteral("should:x"), QStringLiteral("end")}));
  composer->view()->removeFromSuperview();
  // The bar is detached before it goes out of scope; otherwise its parent view would keep a
  // pointer to a destroyed object.
  bar.removeFromSuperview();
}

TEST_F(ShareBarTest, PruningAndAUserChangeKeepTheStoredTargetsHonest) {
  struct Case {
    QVariant stored;
    qint64 bits;
    qint64 expected;
  };
  // Pruning clears the bits of unbound accounts: 3 with 0x10 becomes 2, and 2 with only QQ bound
  // becomes 0. Values outside the mask, such as 99 and -4, stay untouched in the defaults; it is
  // the bar that reads them as 0.
  const Case cases[] = {
      {3, 0x10, 2}, {1, 0, 0}, {QVariant(), 0x30, 0}, {3, 0x30, 3}, {2, 0x20, 0}, {99, 0, 99}, {-4, 0, -4},
  };
  for (const Case& c : cases) {
    if (c.stored.isValid()) {
      UserDefaults::standard().setObject(c.stored, kIndexKey);
    } else {
      UserDefaults::standard().removeObjectForKey(kIndexKey);
    }
    bindings(c.bits);
    ZQLGShareManager::shareManager().updateUserShareIndex();
    // The absent case passes here because a missing key also reads as 0; this line doesn't show
    // whether the key exists.
    EXPECT_EQ(stored().toLongLong(), c.expected) << c.stored.toString().toStdString() << " " << c.bits;
  }
  // Another user logs in: the next composer restores nothing.
  UserDefaults::standard().setInteger(2, kIndexKey);
  becomeUser(3002);
  // The user is switched first and the notice posted afterwards, so whoever handles the notice
  // already finds the new user active.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  // contains() is needed here, since reading the number would accept a stored 0 as well as a
  // removed key.
  EXPECT_FALSE(UserDefaults::standard().contains(kIndexKey));
}

TEST_F(ShareBarTest, TheSinaToggleBindsTheAccountWhenItIsNotBoundYet) {
  ZQShareBar bar(QRectF(0, 0, 375, 42));
  // The manager is shared and remembers the toggle it is given: the toggle is selected only when
  // the binding answer arrives. The bar therefore has to live through the whole exchange.
  auto& manager = ZQLGShareManager::shareManager();
  // Bound: selected at once, and a second tap unselects without a word.
  bindings(0x10);
  manager.shareToSinaWithPostVC(nullptr, bar.sinaShareButton());
  EXPECT_TRUE(bar.sinaShareButton()->isSelected());
  manager.shareToSinaWithPostVC(nullptr, bar.sinaShareButton());
  EXPECT_FALSE(bar.sinaShareButton()->isSelected());
  EXPECT_FALSE(driver->visibleAlert());

  bindings(0);
  showPushed(nullptr);
  manager.shareToSinaWithPostVC(nullptr, bar.sinaShareButton());
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("你还没有绑定新浪微博，是否现在绑定？")));
  save(QStringLiteral("share-bar-binding-alert"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("暂不绑定")));
  driver->settle();
  // Declining leaves no trace: the toggle stays unselected and Weibo isn't called.
  EXPECT_FALSE(bar.sinaShareButton()->isSelected());
  EXPECT_TRUE(weibo->calls().empty());

  // An earlier refusal isn't remembered, so the next tap asks the same question again.
  manager.shareToSinaWithPostVC(nullptr, bar.sinaShareButton());
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("现在绑定")));
  driver->settle();
  ASSERT_EQ(weibo->calls().size(), 1u);

  // Cancelled in the Weibo app: no tokens.
  WeiboResponse cancelled;
  cancelled.statusCode = WeiboResponse::kUserCancel;
  // The test hands in the answer itself. A cancelled one ends in a failure message but keeps the
  // toggle on record, so the granted answer below can still select it without another tap.
  manager.handleShareToSinaWithResponse(cancelled);
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("绑定失败"));
  EXPECT_FALSE(bar.sinaShareButton()->isSelected());

  WeiboResponse granted;
  granted.userId = QStringLiteral("5566");
  granted.accessToken = QStringLiteral("wb-access");
  granted.refreshToken = QStringLiteral("wb-refresh");
  // The expiry is sent as remaining seconds. Building it from the driver's clock makes that come
  // out at the 3600 expected below.
  granted.expirationDate = driver->clock().now().addSecs(3600);
  manager.handleShareToSinaWithResponse(granted);
  // The progress text has to be checked before the loop runs, because the service's answer
  // replaces it.
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("正在绑定..."));
  ASSERT_TRUE(driver->runUntil([&] { return bar.sinaShareButton()->isSelected(); }));
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("绑定成功"));
  // The service gets the Weibo user id with a prefix, "Sina_" + "5566", which keeps it apart from
  // the "QQ_" ids of the other binding.
  EXPECT_TRUE(hasParams(lastParams(kBindPath), {{QStringLiteral("openId"), QStringLiteral("Sina_5566")},
                                                {QStringLiteral("accessToken"), QStringLiteral("wb-access")},
                                                {QStringLiteral("refreshToken"), QStringLiteral("wb-refresh")},
                                                {QStringLiteral("expiresIn"), 3600},
                                                {QStringLiteral("type"), 1}}));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->userState & 0x10, 0x10);
  // Selecting the toggle after the binding also stores the target, just as a direct selection
  // does: nothing stored becomes 2.
  EXPECT_EQ(stored().toLongLong(), 2);
}

TEST_F(ShareBarTest, QQBindingAndItsFailures) {
  ZQShareBar bar(QRectF(0, 0, 375, 42));
  auto& manager = ZQLGShareManager::shareManager();
  bindings(0);
  showPushed(nullptr);
  manager.shareToTencentWithPostVC(nullptr, bar.qqShareButton());
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("你还没有绑定腾讯微博，是否现在绑定？")));
  ASSERT_TRUE(driver->tapText(QStringLiteral("现在绑定")));
  driver->settle();
  // The permission list is read after the user agrees to bind.
  EXPECT_EQ(manager.permissons(),
            QStringList({QStringLiteral("get_info"), QStringLiteral("get_user_info"), QStringLiteral("get_simple_userinfo")}));

  manager.tencentDidNotNetWork();
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("绑定失败")));

  // A refused binding: the service's message, nothing selected, no bit.
  answerNext(kBindPath, QStringLiteral("{\"status\":3,\"msg\":\"该帐号已绑定其他用户\"}"));
  // Calls the binding step directly with mode 1, the QQ side, instead of going through a QQ
  // sign-in. The toggle is still the one given to the manager at the start of the test.
  manager.bindThrirdPartWithMode(1, QStringLiteral("qq-access"), QStringLiteral("open-7"), std::nullopt, 0);
  // Waiting for the service's message first makes the checks below meaningful: by then the answer
  // has been handled, and the toggle is still off.
  ASSERT_TRUE(driver->runUntil([&] { return driver->findByText(QStringLiteral("该帐号已绑定其他用户")) != nullptr; }));
  EXPECT_FALSE(bar.qqShareButton()->isSelected());
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->userState & 0x20, 0);
  EXPECT_TRUE(hasParams(lastParams(kBindPath), {{QStringLiteral("openId"), QStringLiteral("QQ_open-7")},
                                                {QStringLiteral("accessToken"), QStringLiteral("qq-access")}}));

  // The prepared refusal applied to one request only, so the identical call now gets the service's
  // normal answer and succeeds.
  manager.bindThrirdPartWithMode(1, QStringLiteral("qq-access"), QStringLiteral("open-7"), std::nullopt, 0);
  ASSERT_TRUE(driver->runUntil([&] { return bar.qqShareButton()->isSelected(); }));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->userState & 0x20, 0x20);
  EXPECT_EQ(stored().toLongLong(), 1);
}

TEST_F(ShareBarTest, APostReportSendsExactlyItsThreeParameters) {
  ZQLGShareManager::shareManager().shareGroupTopicToThirdPartyWithContentId(9101, 3);
  ASSERT_TRUE(driver->runUntil([&] { return received(kSharePath).size() == 1; }));
  // The flag 3 uses the same bits as the stored index, so this one report covers both Tencent and
  // Sina.
  const QVariantMap params = lastParams(kSharePath);
  EXPECT_TRUE(hasParams(params, {{QStringLiteral("entityId"), 9101},
                                 {QStringLiteral("entityType"), 10},
                                 {QStringLiteral("shareFlag"), 3}}));
  // The share menu's reports go to the same path and do carry these three names, so their absence
  // is what sets a post report apart.
  for (const char* absent : {"sonId", "opType", "reqId"}) EXPECT_FALSE(params.contains(QLatin1String(absent))) << absent;
}

}  // namespace
}  // namespace zq::test::share_bar_test
