// The message centre against the local service on the virtual clock: a poll's counts and
// the order of its notifications, the polling states (first activation, pause, resume,
// end, login change) with their stamps, the due test, the cached session list and the
// notice head loads with the in-app bar they announce, and a login change while a head
// load is in flight.
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQChatSession.h"
#include "models/ZQSystemNotice.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "social/ZQMessageCenter.h"

namespace zq::test::message_center_test {
namespace {

const QString kUnread = QStringLiteral("/zzharu/notify/getUnreadMsg.action");
const QString kSessions = QStringLiteral("/zzharu/notify/getLetterNotify.action");
const QString kSystem = QStringLiteral("/zzharu/notify/getSystemNotify.action");
const QString kComment = QStringLiteral("/zzharu/notify/getCommentNotify.action");
constexpr qint64 kMe = 2001;

class RecordingBar : public ZQNotificationBarPresenter {
 public:
  QStringList shown;
  void showWithLetter(const QString& letter, const QString& name) override { shown.append(name + letter); }
  void showWithMassage(const QString& text) override { shown.append(text); }
};

class MessageCenterTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    becomeUser(kMe);
    bar = std::make_shared<RecordingBar>();
    setNotificationBarPresenter(bar);
    centre().resetState();
    for (const char* name : {kZQMessageCenterNotificationHasUnreadMessage, kZQMessageCenterNotificationHasNewUnreadMessage,
                             kZQMessageCenterUnreadMessageCountUpdated, kZQMessageCenterNotificationNewFansNotification,
                             kZQMessageCenterNotificationChatSessionListDidUpdate,
                             kZQMessageCenterNotificationSystemNoticeDidUpdate,
                             kZQMessageCenterNotificationCommentNoticeDidUpdate}) {
      tokens.push_back(NotificationCenter::defaultCenter().addObserver(
          QString::fromLatin1(name), nullptr, [this](const Notification& n) { posted.append(n.name); }));
    }
  }
  void TearDown() override {
    for (auto token : tokens) NotificationCenter::defaultCenter().removeObserver(token);
    centre().resetState();
    setNotificationBarPresenter(nullptr);
    EXPECT_TRUE(spinUntilNoRequestInFlight());
    drainMainQueue();
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ActionTest::TearDown();
  }
  static ZQMessageCenter& centre() { return ZQMessageCenter::shareMessageCenter(); }
  static void becomeUser(qint64 id) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = QStringLiteral("tok-%1").arg(id);
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  void answerNext(const QString& path, const QString& body) {
    failNext(path, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(body)));
  }
  void answerCounts(int system, int comment, int letters, int fans) {
    answerNext(kUnread, QStringLiteral(R"({"status":0,"systemCount":%1,"commentCount":%2,"letterCount":%3,"followCount":%4})")
                            .arg(system).arg(comment).arg(letters).arg(fans));
  }
  // One poll, waited for until every request it started has been answered and posted.
  void poll() {
    bool completed = false;
    centre().getUnreadMessageFromServerComplete([&](ZQMessageCenter&) {
      completed = true;
      posted.append(QStringLiteral("complete"));
    }, nullptr);
    ASSERT_TRUE(spinUntil([&] { return completed; }));
    settle();
  }
  void settle() {
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    drainMainQueue();
    drainMainQueue();
  }
  static void alertOn(bool on) {
    ZQSettingManager::sharedSettingManager().setBoolValue(on, ZQMessageCenter::receiveMessageKey(kMe));
  }
  static std::shared_ptr<ZQChatSession> session(qint64 user, qint64 msgId, qint64 unread) {
    auto s = std::make_shared<ZQChatSession>();
    s->userId = user;
    s->msgId = msgId;
    s->unreadCount = unread;
    s->userNickName = QStringLiteral("用户%1").arg(user);
    return s;
  }
  static QString sessionsPage(int count, int firstId, int unreadOfSecondOnly = -1) {
    QJsonArray list;
    for (int i = 0; i < count; ++i)
      list.append(QJsonObject{{"msgId", firstId - i}, {"userId", 6000 + i}, {"userNick", QStringLiteral("第%1位").arg(i + 1)},
                              {"unreadCount", unreadOfSecondOnly < 0 ? 1 : (i == 1 ? unreadOfSecondOnly : 0)}});
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson(QJsonDocument::Compact));
  }
  double stamp(const char* key) { return UserDefaults::standard().doubleForKey(QString::fromLatin1(key)); }

  std::shared_ptr<RecordingBar> bar;
  QStringList posted;
  std::vector<ObserverToken> tokens;
};

TEST_F(MessageCenterTest, APollPostsInItsOrderAndSetsTheServersLetterCount) {
  alertOn(true);
  centre().setUnreadChatSession(2);
  posted.clear();
  answerCounts(0, 0, 5, 7);
  // The session load that follows is held at the service, so the counts are seen before
  // it recounts them (it raced on a loaded machine).
  holdNext(kSessions);
  qint64 atComplete = -1;
  centre().getUnreadMessageFromServerComplete([&](ZQMessageCenter& c) {
    atComplete = c.unreadChatSession();
    posted.append(QStringLiteral("complete"));
  }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return posted.size() >= 5; }));
  // Complete and the fans first, before the counts change; on the next turn the notice,
  // whose handler (the centre's own) runs inside its post and changes the count, then the
  // mark and its notice.
  EXPECT_EQ(atComplete, 2);
  EXPECT_EQ(posted.mid(0, 5), (QStringList{"complete", "ZQMessageCenterNotificationNewFansNotification",
                                           "ZQMessageCenterUnreadMessageCountUpdated",
                                           "ZQMessageCenterNotificationHasUnreadMessage",
                                           "ZQMessageCenterNotificationHasNewUnreadMessage"}));
  EXPECT_EQ(centre().unreadNewFans(), 7);
  // The server's count itself (not 5 − 2), so a failed session load leaves it right.
  EXPECT_EQ(centre().unreadChatSession(), 5);
  EXPECT_TRUE(centre().messageIsNewUpdate());
  EXPECT_TRUE(centre().showLetterNotificationBar());
  release(kSessions);
  settle();
  // The session load then recounts from the sessions (2 + 1 + 0 + 0 + 3) and announces.
  EXPECT_EQ(centre().unreadChatSession(), 6);
  EXPECT_EQ(centre().chatSessions().size(), 10);
  EXPECT_TRUE(posted.contains("ZQMessageCenterNotificationChatSessionListDidUpdate"));
  EXPECT_EQ(bar->shown, (QStringList{QStringLiteral("白露等人给你发了私信。")}));
}

TEST_F(MessageCenterTest, PollCases) {
  // As many letters as counted: nothing for letters, no session load.
  centre().setUnreadChatSession(2);
  centre().setShowLetterNotificationBar(true);
  int sessionsAsked = arrived(kSessions);
  answerCounts(0, 0, 2, 0);
  poll();
  EXPECT_FALSE(centre().showLetterNotificationBar());
  EXPECT_EQ(arrived(kSessions), sessionsAsked);
  EXPECT_EQ(centre().unreadChatSession(), 2);

  // Only new fans: their notice, no unread notice and no mark.
  centre().setMessageIsNewUpdate(false);
  posted.clear();
  answerCounts(0, 0, 0, 4);
  poll();
  EXPECT_EQ(centre().unreadNewFans(), 4);
  EXPECT_TRUE(posted.contains("ZQMessageCenterNotificationNewFansNotification"));
  EXPECT_FALSE(posted.contains("ZQMessageCenterNotificationHasUnreadMessage"));
  EXPECT_FALSE(centre().messageIsNewUpdate());

  // Only system notices: the notice, the count added, a head load of that many, no mark.
  posted.clear();
  centre().setUnreadSystemNotice(1);
  answerCounts(3, 0, 0, 0);
  poll();
  EXPECT_TRUE(posted.contains("ZQMessageCenterNotificationHasUnreadMessage"));
  EXPECT_EQ(centre().unreadSystemNotice(), 4);
  EXPECT_TRUE(hasParams(lastParams(kSystem), {{"referId", 0}, {"size", 4}, {"opType", "H"}}));
  EXPECT_FALSE(centre().messageIsNewUpdate());

  // Comment notices raise the mark and load the newest ten.
  answerCounts(0, 2, 0, 0);
  poll();
  EXPECT_TRUE(centre().messageIsNewUpdate());
  EXPECT_EQ(centre().unreadCommentNotice(), 2);
  EXPECT_TRUE(hasParams(lastParams(kComment), {{"referId", 0}, {"size", 10}, {"opType", "H"}}));
  EXPECT_EQ(centre().commentNotices().size(), 10);

  // A refused poll changes nothing and reaches the failure block; no token: no request.
  bool failed = false;
  failNext(kUnread, QStringLiteral("code=1"));
  centre().getUnreadMessageFromServerComplete(nullptr, [&](const ZQErrorPtr&) { failed = true; });
  ASSERT_TRUE(spinUntil([&] { return failed; }));
  EXPECT_EQ(centre().unreadCommentNotice(), 2);
  ZQUserManager::shareUserManager().setToken(QString());
  const int asked = arrived(kUnread);
  centre().getUnreadMessageFromServerComplete([](ZQMessageCenter&) { ADD_FAILURE(); }, nullptr);
  settle();
  EXPECT_EQ(arrived(kUnread), asked);

  // Hostile counts: huge sums hold at the limit; a notice without user info is ignored.
  centre().setUnreadSystemNotice(std::numeric_limits<qint64>::max() - 1);
  centre().setUnreadCommentNotice(std::numeric_limits<qint64>::max());
  centre().setUnreadChatSession(-5);
  EXPECT_EQ(centre().unreadTotal(), std::numeric_limits<qint64>::max());
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMessageCenterNotificationHasUnreadMessage));
  EXPECT_EQ(centre().unreadChatSession(), -5);
}

TEST_F(MessageCenterTest, CheckAndTheDueTest) {
  ScopedVirtualClock clock;
  centre().setUnreadSystemNotice(3);
  posted.clear();
  centre().checkUnreadMessage();
  EXPECT_FALSE(centre().messageIsNewUpdate());
  EXPECT_EQ(posted, (QStringList{"ZQMessageCenterNotificationNewFansNotification"}));
  centre().setUnreadCommentNotice(1);
  centre().checkUnreadMessage();
  EXPECT_TRUE(centre().messageIsNewUpdate());

  EXPECT_TRUE(centre().checkGetMessageDataWithType(1));
  clock->advance(1799 * 1000);
  EXPECT_FALSE(centre().checkGetMessageDataWithType(1));
  clock->advance(1000);
  EXPECT_TRUE(centre().checkGetMessageDataWithType(1));
  for (qint64 odd : {0, 5}) {
    EXPECT_FALSE(centre().checkGetMessageDataWithType(odd));
    EXPECT_FALSE(centre().checkGetMessageDataWithType(odd));
  }
  // Type 2 polls when due.
  const int asked = arrived(kUnread);
  EXPECT_TRUE(centre().checkGetMessageDataWithType(2));
  ASSERT_TRUE(spinUntil([&] { return arrived(kUnread) == asked + 1; }));
}

TEST_F(MessageCenterTest, PollingStates) {
  ScopedVirtualClock clock;
  auto polls = [&] { return arrived(kUnread); };
  // The first activation creates the timer, polls at once and stamps "mine_VC".
  int before = polls();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kApplicationDidBecomeActiveNotification));
  ASSERT_NE(centre().msgTimer(), nullptr);
  ASSERT_TRUE(spinUntil([&] { return polls() == before + 1; }));
  EXPECT_EQ(stamp("mine_VC"), clock->nowSeconds());
  EXPECT_EQ(stamp("launch_App"), 0);
  settle();

  // Every 10800 s while running.
  before = polls();
  clock->advance(10800 * 1000);
  ASSERT_TRUE(spinUntil([&] { return polls() == before + 1; }));
  settle();

  // Paused: nothing however long; resumed after 10 minutes with a fresh "launch_App"
  // stamp: the next poll is due 10800 s after that stamp.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kApplicationWillResignActiveNotification));
  UserDefaults::standard().setDouble(clock->nowSeconds(), QStringLiteral("launch_App"));
  const double launchStamp = clock->nowSeconds();
  clock->advance(600 * 1000);
  before = polls();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kApplicationDidBecomeActiveNotification));
  EXPECT_EQ(centre().msgTimer()->fireDate().toMSecsSinceEpoch(), qint64((launchStamp + 10800) * 1000));
  clock->advance(10799 * 1000 - 600 * 1000);
  settle();
  EXPECT_EQ(polls(), before);
  clock->advance(1000);
  ASSERT_TRUE(spinUntil([&] { return polls() == before + 1; }));
  settle();

  // Paused and resumed after the stamp is due: at once, with the stamp renewed.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kApplicationWillResignActiveNotification));
  clock->advance(3600 * 1000);
  before = polls();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kApplicationDidBecomeActiveNotification));
  clock->advance(0);
  ASSERT_TRUE(spinUntil([&] { return polls() == before + 1; }));
  EXPECT_EQ(stamp("launch_App"), clock->nowSeconds());
  settle();

  // Ended: no poll until the next activation or login change.
  centre().endMessagePolling();
  EXPECT_EQ(centre().msgTimer(), nullptr);
  before = polls();
  clock->advance(3 * 10800 * 1000);
  settle();
  EXPECT_EQ(polls(), before);
  posted.clear();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  EXPECT_EQ(posted.value(0), "ZQMessageCenterNotificationHasNewUnreadMessage");
  EXPECT_FALSE(posted.contains("ZQMessageCenterUnreadMessageCountUpdated"));
  ASSERT_NE(centre().msgTimer(), nullptr);
  ASSERT_TRUE(spinUntil([&] { return polls() == before + 1; }));
}

TEST_F(MessageCenterTest, LoginChangeReloadsTheNewUsersCountsWithoutACountPost) {
  auto& db = ZQDBManager::shareDBManager();
  db.updateMsgChatSessionListWithSessions({session(3001, 10, 4)}, kMe);
  db.updateMsgChatSessionListWithSessions({session(3002, 11, 9)}, 2002);
  centre().chatSessions().append(session(1, 1, 1));
  posted.clear();
  centre().initMessageUnreadCount();
  EXPECT_EQ(centre().unreadChatSession(), 4);
  EXPECT_TRUE(centre().chatSessions().isEmpty());
  EXPECT_TRUE(posted.isEmpty());
  becomeUser(2002);
  centre().setMessageIsNewUpdate(true);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  EXPECT_EQ(centre().unreadChatSession(), 9);
  EXPECT_FALSE(centre().messageIsNewUpdate());
  settle();
}

TEST_F(MessageCenterTest, SessionListLoadsAndTheLetterBar) {
  auto& db = ZQDBManager::shareDBManager();
  // Nothing stored: the service's first page is stored and announced, the bar shows only
  // once the preference is on.
  bool done = false;
  centre().loadChatSessionFromCacheWithCompleteBlock([&](ZQMessageCenter&) { done = true; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return done; }));
  settle();
  EXPECT_EQ(db.queryMsgChatSessionListWithActiveUserId(kMe).size(), 10);
  EXPECT_TRUE(posted.contains("ZQMessageCenterNotificationChatSessionListDidUpdate"));
  EXPECT_TRUE(bar->shown.isEmpty());
  EXPECT_EQ(centre().unreadChatSession(), 6);

  // Stored: at once, nothing posted, the count left as it was.
  centre().setUnreadChatSession(99);
  posted.clear();
  done = false;
  const int asked = arrived(kSessions);
  centre().loadChatSessionFromCacheWithCompleteBlock([&](ZQMessageCenter&) { done = true; }, nullptr);
  EXPECT_TRUE(done);
  EXPECT_TRUE(posted.isEmpty());
  EXPECT_EQ(centre().unreadChatSession(), 99);
  EXPECT_EQ(arrived(kSessions), asked);

  // History of 10 (from the last listed), then history of 0: nothing changes.
  qint64 count = -1;
  centre().loadChatSessionNewestOrHistory(false, [&](ZQMessageCenter&, qint64 n) { count = n; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return count >= 0; }));
  EXPECT_TRUE(hasParams(lastParams(kSessions), {{"referId", 7016}, {"opType", "T"}}));
  EXPECT_EQ(centre().chatSessions().size(), 20);
  count = -1;
  answerNext(kSessions, R"({"status":0,"list":[]})");
  centre().loadChatSessionNewestOrHistory(false, [&](ZQMessageCenter&, qint64 n) { count = n; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return count >= 0; }));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(centre().chatSessions().size(), 20);

  // A newest page of 3 merges with the stored; one of 10 replaces them. With the preference on, a page
  // of 3 where only the second has unread letters names the first "等人".
  alertOn(true);
  answerNext(kSessions, sessionsPage(3, 9000, 2));
  count = -1;
  centre().loadChatSessionNewestOrHistory(true, [&](ZQMessageCenter&, qint64 n) { count = n; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return count >= 0; }));
  EXPECT_TRUE(hasParams(lastParams(kSessions), {{"referId", 7025}, {"opType", "H"}}));
  EXPECT_EQ(centre().chatSessions().size(), 23);
  EXPECT_EQ(bar->shown.value(0), QStringLiteral("第1位等人给你发了私信。"));
  answerNext(kSessions, sessionsPage(10, 9100));
  count = -1;
  centre().loadChatSessionNewestOrHistory(true, [&](ZQMessageCenter&, qint64 n) { count = n; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return count >= 0; }));
  EXPECT_EQ(centre().chatSessions().size(), 10);
  EXPECT_EQ(centre().unreadChatSession(), 10);
  settle();

  // Deleting a session listed twice removes both; marking one read stores and posts.
  centre().chatSessions().append(centre().chatSessions().front());
  const auto first = centre().chatSessions().front();
  done = false;
  centre().deleteChatSession(first, [&](ZQMessageCenter&) { done = true; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return done; }));
  EXPECT_EQ(centre().chatSessions().size(), 9);
  EXPECT_FALSE(lastParams(QStringLiteral("/zzharu/notify/deleteLetter.action")).contains("msgId"));
  EXPECT_EQ(db.queryMsgChatSessionListWithActiveUserId(kMe).size(), 9);
  const auto quiet = session(77, 5, 0);
  posted.clear();
  centre().cleanChatSessionUnreadMessage(quiet);
  EXPECT_EQ(posted, (QStringList{"ZQMessageCenterUnreadMessageCountUpdated"}));
  EXPECT_EQ(db.queryMsgChatSessionListWithActiveUserId(kMe).size(), 10);

  // Nobody logged in: the cache load fails with 2000 and the letter bar stays away.
  becomeUser(-10000);
  ZQErrorPtr error;
  centre().loadChatSessionFromCacheWithCompleteBlock(nullptr, [&](const ZQErrorPtr& e) { error = e; });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode(), 2000);
  EXPECT_EQ(error->errorMessage(), QStringLiteral("用户没有登录"));
  bar->shown.clear();
  ZQMessageCenter::showNotificationBarWithLetter(QStringLiteral("给你发了私信。"), QStringLiteral("白露"));
  ZQMessageCenter::showNotificationBarWithMessage(QStringLiteral("通知"));
  EXPECT_EQ(bar->shown, (QStringList{"通知"}));
}

TEST_F(MessageCenterTest, SystemHeadLoadsAndTheSystemBar) {
  EXPECT_EQ(ZQMessageCenter::receiveMessageKey(123), QStringLiteral("123_is_recieve_msg"));
  // Without the preference no bar; with 20 unread the load asks for 15.
  centre().setUnreadSystemNotice(20);
  centre().loadSystemNoticeHeadOrTail(true);
  settle();
  EXPECT_TRUE(hasParams(lastParams(kSystem), {{"size", 15}}));
  EXPECT_EQ(centre().systemNotices().size(), 15);
  EXPECT_TRUE(posted.contains("ZQMessageCenterNotificationSystemNoticeDidUpdate"));
  EXPECT_TRUE(bar->shown.isEmpty());

  // An empty answer still shows the bar when no letter bar is due and the preference is on.
  alertOn(true);
  answerNext(kSystem, R"({"status":0,"list":[]})");
  centre().loadSystemNoticeHeadOrTail(true);
  settle();
  EXPECT_EQ(bar->shown, (QStringList{QStringLiteral("墨鲸听书给你发了新的系统通知。")}));
  EXPECT_EQ(centre().systemNotices().size(), 15);
  centre().setShowLetterNotificationBar(true);
  centre().setUnreadSystemNotice(3);
  centre().loadSystemNoticeHeadOrTail(true);
  settle();
  EXPECT_TRUE(hasParams(lastParams(kSystem), {{"size", 3}}));
  EXPECT_EQ(bar->shown.size(), 1);

  // A login change while the load is in flight: nothing stored, listed or announced.
  centre().setShowLetterNotificationBar(false);
  centre().systemNotices().clear();
  ZQDBManager::shareDBManager().deleteAllSysMsg();
  centre().loadSystemNoticeHeadOrTail(true);
  becomeUser(2002);
  settle();
  EXPECT_TRUE(centre().systemNotices().isEmpty());
  EXPECT_EQ(bar->shown.size(), 1);
  becomeUser(kMe);
  EXPECT_TRUE(ZQDBManager::shareDBManager().getSysMsgsWithMsgId(0, 10).isEmpty());
}

}  // namespace
}  // namespace zq::test::message_center_test
