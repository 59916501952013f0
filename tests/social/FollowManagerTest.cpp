// Following and unfollowing through the follow manager against the local service, on the
// database file: what an accepted operation writes and announces, refusals, the checks
// before sending, a reply that comes after a change of user, and the batch.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "data/ZQSql.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "social/ZQFollowManager.h"

namespace zq::test::follow_manager_test {
namespace {

const QString kFollowPath = QStringLiteral("/zzharu/snsresource/addFollower.action");
// The local service refuses every follow of this user.
constexpr qint64 kRefusedId = 4666;

std::shared_ptr<ZQAnnouncer> announcer(qint64 id, qint64 isFollow = 0) {
  auto a = std::make_shared<ZQAnnouncer>();
  a->aId = id;
  a->nickName = QStringLiteral("主播%1").arg(id);
  a->isFollow = isFollow;
  return a;
}

// The outcome of one call: which blocks ran, in what order against the notice.
struct Calls {
  int successes = 0;
  int failures = 0;
  ZQErrorPtr error;
  int noticesAtSuccess = -1;
  bool done() const { return successes + failures > 0; }
};

class FollowManagerTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(db().dbOperation().createOrUpdateDatabase());
    network->setDetail(2);
    becomeUser(3001, 5);
    // The service's log of arrivals runs over the whole program.
    arrivedBefore = arrived(kFollowPath);
    observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr, [this](const Notification& n) {
          ++notices;
          noticeObject = n.object;
          if (n.userInfo) {
            posted = n.userInfo->value(QString::fromLatin1(kNotificationAnnouncerFollowStateChange))
                         .value<std::shared_ptr<ZQAnnouncer>>();
          }
        });
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObserver(observer);
    drainMainQueue();
    manager().setFollowInfoUpdate(true);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ActionTest::TearDown();
  }

  static ZQFollowManager& manager() { return ZQFollowManager::shareFollowManager(); }
  static ZQDBManager& db() { return ZQDBManager::shareDBManager(); }
  static std::shared_ptr<ZQUser> becomeUser(qint64 id, qint64 follows) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = QStringLiteral("tok-%1").arg(id);
    user->attentionCount = follows;
    ZQUserManager::shareUserManager().setActiveUser(user);
    return user;
  }
  // The Follow row of (announcer, user): its fo_isFollow, or none.
  static std::optional<qint64> followRow(qint64 announcerId, qint64 userId) {
    return dbrows::firstInt(db().dbOperation(), ZQStatement("select fo_isFollow from Follow where fo_announcerId = ? and "
                                                    "fo_userId = ?",
                                                    {announcerId, userId}));
  }
  // a_isFollow of every stored list row of an announcer, by kind and user.
  static QList<qint64> listRowStates(qint64 announcerId) {
    QList<qint64> states;
    db().dbOperation().queryValuesBySqlString(
        ZQStatement("select a_isFollow from Announcers where a_id = ? order by a_type, a_userId", {announcerId}),
        [&](ZQResultSet* rs) {
          while (rs && rs->next()) states.append(rs->longLongForColumn(0));
        });
    return states;
  }
  // Stores `id` in the lists of kinds 1 and 2 of user 3001 and kind 3 of user 3002, not
  // followed; the active user stays 3001.
  static void storeInLists(qint64 id) {
    auto a = announcer(id, 0);
    for (const auto& [user, kind] : {std::pair{3002, 3}, std::pair{3001, 1}, std::pair{3001, 2}}) {
      becomeUser(user, user == 3001 ? 5 : 0);
      a->aType = kind;
      ASSERT_TRUE(db().saveAnnouncerIntoDB({a}, kind));
    }
  }
  std::shared_ptr<Calls> follow(const std::shared_ptr<ZQAnnouncer>& a, bool cancel) {
    auto calls = std::make_shared<Calls>();
    manager().followAnnouncerOrCancel(
        a, cancel,
        [this, calls] {
          ++calls->successes;
          calls->noticesAtSuccess = notices;
        },
        [calls](const ZQErrorPtr& error) {
          ++calls->failures;
          calls->error = error;
        });
    return calls;
  }
  std::shared_ptr<Calls> batch(const ZQList<ZQAnnouncer>& list) {
    auto calls = std::make_shared<Calls>();
    manager().batchFollowAnnouncer(
        list, [calls] { ++calls->successes; },
        [calls](const ZQErrorPtr& error) {
          ++calls->failures;
          calls->error = error;
        });
    return calls;
  }
  static qint64 storedFollows(qint64 userId) {
    const auto row = db().queryUserWithUserId(userId);
    return row ? row->attentionCount : -1;
  }

  // Follow requests that reached the service in this test.
  int followsArrived() const { return arrived(kFollowPath) - arrivedBefore; }

  int arrivedBefore = 0;
  ObserverToken observer;
  int notices = 0;
  QObject* noticeObject = reinterpret_cast<QObject*>(1);
  std::shared_ptr<ZQAnnouncer> posted;
};

TEST_F(FollowManagerTest, AnAcceptedFollowAndUnfollowWriteEveryStoreThenAnnounceOnce) {
  EXPECT_TRUE(manager().isFollowInfoUpdate());  // from creation on
  storeInLists(4101);
  manager().setFollowInfoUpdate(false);
  auto record = announcer(4101, 1);  // as a row sets it before asking
  auto user = ZQUserManager::shareUserManager().activeUser();

  auto calls = follow(record, false);
  EXPECT_EQ(calls->successes, 0);  // not before the service has answered
  ASSERT_TRUE(spinUntil([&] { return calls->done(); }));
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(calls->failures, 0);
  EXPECT_EQ(calls->noticesAtSuccess, 0);  // the notice comes on a later turn
  EXPECT_TRUE(hasParams(lastParams(kFollowPath), {{"userIds", "4101"}, {"type", 1}}));
  EXPECT_TRUE(manager().isFollowInfoUpdate());
  EXPECT_EQ(user->attentionCount, 6);
  EXPECT_EQ(storedFollows(3001), 6);
  EXPECT_EQ(followRow(4101, 3001), 1);
  EXPECT_EQ(listRowStates(4101), QList<qint64>({1, 1, 1}));  // every kind, every user
  ASSERT_TRUE(spinUntil([&] { return notices == 1; }));
  EXPECT_EQ(posted, record);  // the very record
  EXPECT_EQ(noticeObject, nullptr);
  EXPECT_EQ(record->isFollow, 1);

  record->isFollow = 0;
  manager().setFollowInfoUpdate(false);
  calls = follow(record, true);
  ASSERT_TRUE(spinUntil([&] { return calls->done() && notices == 2; }));
  EXPECT_EQ(calls->successes, 1);
  EXPECT_TRUE(hasParams(lastParams(kFollowPath), {{"userIds", "4101"}, {"type", 2}}));
  EXPECT_TRUE(manager().isFollowInfoUpdate());
  EXPECT_EQ(user->attentionCount, 5);
  EXPECT_EQ(storedFollows(3001), 5);
  EXPECT_EQ(followRow(4101, 3001), std::nullopt);
  EXPECT_EQ(listRowStates(4101), QList<qint64>({0, 0, 0}));
  EXPECT_EQ(record->isFollow, 0);  // never touched by the manager
  drainMainQueue();
  EXPECT_EQ(notices, 2);
}

TEST_F(FollowManagerTest, ARefusalCallsOnlyTheFailureAndChangesNothing) {
  struct Case {
    const char* name;
    qint64 id;
    QString rule;     // scripted on the next request; empty: the service's own refusal
    QString message;  // the tip callers show; empty: any
  };
  const Case cases[] = {
      {"refused by the service", kRefusedId, QString(), QStringLiteral("关注失败，请稍后再试")},
      {"refused with a code", 4102, QStringLiteral("code=9"), QStringLiteral("操作失败")},
      {"server error", 4103, QStringLiteral("status=500"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeInLists(c.id);
    manager().setFollowInfoUpdate(false);
    if (!c.rule.isEmpty()) failNext(kFollowPath, c.rule);
    auto calls = follow(announcer(c.id, 1), false);
    ASSERT_TRUE(spinUntil([&] { return calls->done(); }));
    drainMainQueue();
    EXPECT_EQ(calls->successes, 0);
    EXPECT_EQ(calls->failures, 1);
    ASSERT_TRUE(calls->error);
    EXPECT_FALSE(calls->error->errorMessage().isEmpty());
    if (!c.message.isEmpty()) {
      EXPECT_EQ(calls->error->errorMessage(), c.message);
    }
    EXPECT_EQ(storedFollows(3001), 5);
    EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->attentionCount, 5);
    EXPECT_EQ(followRow(c.id, 3001), std::nullopt);
    EXPECT_EQ(listRowStates(c.id), QList<qint64>({0, 0, 0}));
    EXPECT_FALSE(manager().isFollowInfoUpdate());
    EXPECT_EQ(notices, 0);
  }
  EXPECT_EQ(received(kFollowPath).size(), 3);
}

TEST_F(FollowManagerTest, WithoutNetworkOrLoginNothingIsSent) {
  struct Case {
    const char* name;
    int network;
    qint64 user;
    QString message;
    qint64 code;
  };
  const Case cases[] = {
      {"no network", 0, 3001, QStringLiteral("无可用网络，请检查您的网络！"), 10},
      {"anonymous", 2, kAnonymousUserId, QStringLiteral("未登录"), 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network->setDetail(c.network);
    becomeUser(c.user, 5);
    for (bool cancel : {false, true}) {
      auto calls = follow(announcer(4104), cancel);
      // Answered inside the call.
      EXPECT_EQ(calls->failures, 1);
      EXPECT_EQ(calls->successes, 0);
      ASSERT_TRUE(calls->error);
      EXPECT_EQ(calls->error->errorMessage(), c.message);
      EXPECT_EQ(calls->error->errorCode(), c.code);
    }
    // Without blocks nothing happens either.
    manager().followAnnouncer(announcer(4104), nullptr, nullptr);
  }
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(followsArrived(), 0);
  EXPECT_EQ(notices, 0);
}

TEST_F(FollowManagerTest, AReplyAfterAChangeOfUserChangesNoStoreAndPostsNothing) {
  storeInLists(4105);
  auto first = ZQUserManager::shareUserManager().activeUser();
  holdNext(kFollowPath);
  auto calls = follow(announcer(4105, 1), false);
  ASSERT_TRUE(spinUntil([&] { return followsArrived() == 1; }));
  auto second = becomeUser(3002, 9);
  release(kFollowPath);
  ASSERT_TRUE(spinUntil([&] { return calls->done(); }));
  drainMainQueue();
  EXPECT_EQ(calls->successes, 1);  // the caller still hears the acceptance
  EXPECT_EQ(first->attentionCount, 5);
  EXPECT_EQ(second->attentionCount, 9);
  EXPECT_EQ(followRow(4105, 3001), std::nullopt);
  EXPECT_EQ(followRow(4105, 3002), std::nullopt);
  EXPECT_EQ(listRowStates(4105), QList<qint64>({0, 0, 0}));
  EXPECT_EQ(notices, 0);
}

TEST_F(FollowManagerTest, ABatchWritesItsRowsForItsSenderOnlyOnceAccepted) {
  // Accepted, with a 64-bit id, while the user changes on the way.
  const qint64 big = 9007199254740993;  // beyond the exact range of a double
  manager().setFollowInfoUpdate(false);
  holdNext(kFollowPath);
  auto calls = batch({announcer(12, -1), nullptr, announcer(34, 2), announcer(big)});
  EXPECT_EQ(followRow(12, 3001), std::nullopt);  // nothing before the reply
  ASSERT_TRUE(spinUntil([&] { return followsArrived() == 1; }));
  EXPECT_EQ(followRow(12, 3001), std::nullopt);
  becomeUser(3002, 0);
  release(kFollowPath);
  ASSERT_TRUE(spinUntil([&] { return calls->done(); }));
  EXPECT_EQ(calls->successes, 1);
  EXPECT_TRUE(hasParams(lastParams(kFollowPath),
                        {{"userIds", QStringLiteral("12,34,%1").arg(big)}, {"type", 1}}));
  for (qint64 id : {qint64(12), qint64(34), big}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(followRow(id, 3001), 1);
    EXPECT_EQ(followRow(id, 3002), std::nullopt);
  }
  EXPECT_EQ(storedFollows(3001), 5);  // no count
  EXPECT_FALSE(manager().isFollowInfoUpdate());

  // Refused: the failure only, and no rows.
  failNext(kFollowPath, QStringLiteral("code=9"));
  calls = batch({announcer(56), announcer(78)});
  ASSERT_TRUE(spinUntil([&] { return calls->done(); }));
  EXPECT_EQ(calls->successes, 0);
  EXPECT_EQ(calls->failures, 1);
  EXPECT_EQ(followRow(56, 3002), std::nullopt);
  EXPECT_EQ(followRow(78, 3002), std::nullopt);

  // An empty batch sends nothing at all.
  const int before = followsArrived();
  calls = batch({});
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_FALSE(calls->done());
  EXPECT_EQ(followsArrived(), before);
  drainMainQueue();
  EXPECT_EQ(notices, 0);
}

}  // namespace
}  // namespace zq::test::follow_manager_test
