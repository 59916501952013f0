/*
 * Checks when the strategy manager asks the server for versions, which types it then fetches, and
 * what stays stored when a request fails or brings too little. A check gets the type records,
 * compares their versions with those kept in the user defaults, and asks for the rows of all
 * differing types in one request. The fake requests answer inside the call, so rows, versions and
 * date can be read as soon as checkStrategyVersion returns. Only the update notification needs a
 * turn of the main queue. Manager, store and defaults are shared objects, reached here the same
 * way as in the app.
 */
#include "StrategyTestSupport.h"
#include "account/ZQUserManager.h"
#include "app/ZQStrategyManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zq;
using zq::test::strategy;

namespace {

// Answers the strategy requests from what the test put in; records what was asked.
struct FakeRequests : ZQStrategyRequests {
  std::optional<ZQStrategyList> typeReply;  // none: the request fails
  std::optional<ZQStrategyList> fetchReply;
  int versionRequests = 0;
  QStringList fetchedTypes;

  // Expects the one form in which the manager asks for versions, type 1 with an empty mark. The
  // callback runs before this returns.
  void getUserStrategyWithStrategyType(qint64 type, const QString& mark, Success success, Failure failure) override {
    EXPECT_EQ(type, 1);
    EXPECT_TRUE(mark.isEmpty());
    ++versionRequests;
    if (typeReply) success(*typeReply);
    else failure("offline");
  }
  void getAllStrategyWithTypes(const QString& types, Success success, Failure failure) override {
    // Recorded before the answer, so a fetch that fails is counted too.
    fetchedTypes << types;
    if (fetchReply) success(*fetchReply);
    else failure("offline");
  }
};

class ZQStrategyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.setRequests(requests);
    NotificationCenter::defaultCenter().addObserver(&observer, kZQVersionUpdateNotification, nullptr,
                                                    [this](const Notification&) { ++versionUpdates; });
  }
  // The shared manager outlives the fixture, so it must let go of the fake here.
  void TearDown() override { manager.setRequests(nullptr); }

  // The built-in type records, with one type's version changed.
  static ZQStrategyList serverTypes(std::initializer_list<std::pair<qint64, QString>> changes = {}) {
    ZQStrategyList types;
    for (const auto& t : ZQStrategyManager::loadDefaultTypeStrategy()) {
      // Works on a copy, so the record that was loaded keeps its version. In a type record
      // incDecValue holds the version: {{2, "5"}} gives type 2 the version "5" and leaves the
      // other types as built in.
      auto copy = strategy(t->strategyMark, t->type, t->incDecValue);
      for (const auto& [type, version] : changes) {
        if (type == t->type) copy->incDecValue = version;
      }
      types.append(copy);
    }
    return types;
  }
  static QString storedVersion(const QString& typeMark) {
    return UserDefaults::standard().stringForKey(ZQStrategyManager::versionKey(typeMark));
  }
  static QString first(const QString& mark) {
    // Gives an empty text when no row is stored, so a missing row shows as a failed comparison.
    const auto list = ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(mark);
    return list.isEmpty() ? QString() : list.first()->incDecValue;
  }
  static bool hasDate() { return UserDefaults::standard().contains(ZQStrategyManager::kLastGetStrategyDate); }
  // The token is what allows the manager to send requests; without one a check only applies the
  // defaults.
  static void login() { ZQUserManager::shareUserManager().setToken("tok-1"); }

  test::ScopedVirtualClock clock;
  ZQStrategyManager& manager = ZQStrategyManager::shareStrategyManager();
  std::shared_ptr<FakeRequests> requests = std::make_shared<FakeRequests>();
  QObject observer;
  int versionUpdates = 0;
};

TEST_F(ZQStrategyManagerTest, FirstLaunchWithoutSessionAppliesDefaultsAndAsksOnlyOnceATokenExists) {
  manager.checkStrategyVersion();
  EXPECT_TRUE(manager.isDefaultStrategy());
  EXPECT_EQ(manager.defaultTypeStrategies().size(), 7);
  EXPECT_EQ(requests->versionRequests, 0);
  EXPECT_EQ(first("resRefresh"), "1800");
  EXPECT_EQ(storedVersion("cacheAndUpload"), "1");
  // A type without default rows gets no version, so the server's rows are fetched.
  EXPECT_FALSE(UserDefaults::standard().contains(ZQStrategyManager::versionKey("carrierFreeData")));
  // Without a date the day rule does not hold back the check that follows the login.
  EXPECT_FALSE(hasDate());

  login();
  requests->typeReply = serverTypes({{2, "5"}});
  requests->fetchReply = ZQStrategyList{strategy("resRefresh", 2, "600"), strategy("unicomNetHost", 3, "10.0.0.1")};
  manager.checkStrategyVersion();
  EXPECT_EQ(requests->versionRequests, 1);
  // Type 2 differs, "5" against the stored "1", and type 3 has no stored version at all. Both go
  // into one request.
  EXPECT_EQ(requests->fetchedTypes, QStringList{"2,3"});
  EXPECT_EQ(first("resRefresh"), "600");
  EXPECT_EQ(first("unicomNetHost"), "10.0.0.1");
  EXPECT_EQ(storedVersion("cacheAndUpload"), "5");
  // Type 3 gets its version only now that its rows have arrived.
  EXPECT_EQ(storedVersion("carrierFreeData"), "1");
  EXPECT_TRUE(hasDate());
  // The notification follows the start of the fetch, on the next turn of the main queue.
  EXPECT_EQ(versionUpdates, 0);
  test::drainMainQueue();
  EXPECT_EQ(versionUpdates, 1);
}

TEST_F(ZQStrategyManagerTest, EqualVersionsCompleteTheCheckWithoutFetching) {
  login();
  requests->typeReply = serverTypes();
  requests->fetchReply = ZQStrategyList{strategy("unicomNetHost", 3, "h")};
  manager.checkStrategyVersion();  // type 3 has no rows yet: fetched alone
  EXPECT_EQ(requests->fetchedTypes, QStringList{"3"});
  test::drainMainQueue();
  versionUpdates = 0;
  // Without the date the next check is due at once, with no need to move the clock.
  UserDefaults::standard().removeObjectForKey(ZQStrategyManager::kLastGetStrategyDate);

  manager.checkStrategyVersion();
  EXPECT_EQ(requests->versionRequests, 2);
  // Still the one fetch from before: by now type 3 has a stored version as well, so no type
  // differs.
  EXPECT_EQ(requests->fetchedTypes.size(), 1);
  test::drainMainQueue();
  EXPECT_EQ(versionUpdates, 0);
  // A check that finds nothing to fetch still counts as complete and stores the date.
  EXPECT_EQ(UserDefaults::standard().dateForKey(ZQStrategyManager::kLastGetStrategyDate), clock->now());
}

TEST_F(ZQStrategyManagerTest, ADayMustHavePassedStrictlyBeforeTheNextCheck) {
  login();
  UserDefaults::standard().setDate(clock->now(), ZQStrategyManager::kLastGetStrategyDate);
  requests->typeReply = ZQStrategyList{};
  // Exactly 86400 seconds after the stored date is not enough; the extra second below makes the
  // check due.
  clock->advance(86400 * 1000LL);
  manager.checkStrategyVersion();
  EXPECT_EQ(requests->versionRequests, 0);
  clock->advance(1000);
  manager.checkStrategyVersion();
  EXPECT_EQ(requests->versionRequests, 1);
  // The return to the foreground checks too.
  NotificationCenter::defaultCenter().post(kApplicationWillEnterForegroundNotification);
  EXPECT_EQ(requests->versionRequests, 2);
}

TEST_F(ZQStrategyManagerTest, FailedRequestKeepsServerRowsAndTheDate) {
  login();
  // A previous run stored the server's key and prices, and completed its check.
  ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({strategy("SecurityDKey", 6, "server-key"),
                                                                        strategy("adTagColor", 6, "a:#000")},
                                                                       6));
  UserDefaults::standard().setString("9", ZQStrategyManager::versionKey("reader"));
  const QDateTime checked = clock->now();
  UserDefaults::standard().setDate(checked, ZQStrategyManager::kLastGetStrategyDate);
  // Makes the manager start over as in a new run, while the rows, version and date stored above
  // remain.
  manager.resetRunState();

  // One second more than a day, so the check is due.
  clock->advance(86401 * 1000LL);
  manager.checkStrategyVersion();  // the request fails
  EXPECT_EQ(requests->versionRequests, 1);
  EXPECT_TRUE(manager.isDefaultStrategy());
  EXPECT_EQ(first("SecurityDKey"), "server-key");
  EXPECT_EQ(storedVersion("reader"), "9");
  EXPECT_EQ(first("RewardMaxNum"), "10000");  // types with nothing stored get their defaults
  EXPECT_EQ(UserDefaults::standard().dateForKey(ZQStrategyManager::kLastGetStrategyDate), checked);

  // The clock has not moved since the failure. The check is still due because the old date was
  // kept.
  manager.checkStrategyVersion();  // and the next check asks again
  EXPECT_EQ(requests->versionRequests, 2);

  // A failed fetch leads to the defaults too, and leaves the date alone.
  requests->typeReply = serverTypes({{6, "10"}});
  manager.checkStrategyVersion();
  EXPECT_EQ(requests->fetchedTypes, QStringList{"3,6"});
  EXPECT_EQ(first("SecurityDKey"), "server-key");
  EXPECT_EQ(UserDefaults::standard().dateForKey(ZQStrategyManager::kLastGetStrategyDate), checked);
}

TEST_F(ZQStrategyManagerTest, FetchWithoutRowsOfATypeKeepsItsRowsAndAsksAgain) {
  login();
  // Stores the built-in rows and versions without a request, so type 5 starts at version "1" and
  // differs from the server's "2".
  manager.loadDefaultStrategy();
  requests->typeReply = serverTypes({{5, "2"}});
  requests->fetchReply = ZQStrategyList{strategy("unicomSecret", 3, "s")};  // nothing of type 5
  manager.checkStrategyVersion();
  EXPECT_EQ(requests->fetchedTypes, QStringList{"3,5"});
  EXPECT_EQ(first("appstoreBuyRegister"), "1");
  EXPECT_EQ(storedVersion("purchase"), "1");  // not the new version: the rows did not come
  // The check counts as complete although type 5 is missing. The retry therefore comes with the
  // next due check, which is why the date is removed below.
  EXPECT_TRUE(hasDate());

  requests->fetchReply = ZQStrategyList{strategy("appstoreBuyRegister", 5, "0")};
  UserDefaults::standard().removeObjectForKey(ZQStrategyManager::kLastGetStrategyDate);
  manager.checkStrategyVersion();
  // Type 3 got its rows and version in the first round, so only type 5 is left to ask for.
  EXPECT_EQ(requests->fetchedTypes.last(), "5");
  EXPECT_EQ(first("appstoreBuyRegister"), "0");
  EXPECT_EQ(storedVersion("purchase"), "2");
}

TEST_F(ZQStrategyManagerTest, ServerMarksCannotOverwriteOtherDefaults) {
  login();
  // A key of another part of the app that has the same name as a mark the server sends below.
  UserDefaults::standard().setString("42", "userId");
  manager.loadDefaultStrategy();
  requests->typeReply = ZQStrategyList{strategy("token", 2, "hijack"), strategy("userId", 4, "hijack")};
  requests->fetchReply = ZQStrategyList{strategy("resRefresh", 2, "1"), strategy("MoneyExchangeCoin", 4, "1")};
  manager.checkStrategyVersion();
  // No version is stored under either mark, so both types count as changed.
  EXPECT_EQ(requests->fetchedTypes, QStringList{"2,4"});
  EXPECT_FALSE(UserDefaults::standard().contains("token"));
  EXPECT_EQ(UserDefaults::standard().stringForKey("userId"), "42");
  // The version is stored under the key that versionKey makes from the mark, not under the bare
  // mark, so a server mark cannot reach keys such as "userId".
  EXPECT_EQ(storedVersion("token"), "hijack");
  // The built-in types the server no longer lists lose their versions.
  EXPECT_FALSE(UserDefaults::standard().contains(ZQStrategyManager::versionKey("cacheAndUpload")));
}

TEST_F(ZQStrategyManagerTest, ForcedRefreshForgetsOnlyTheMarksType) {
  login();
  requests->typeReply = serverTypes();
  requests->fetchReply = ZQStrategyList{strategy("unicomSecret", 3, "s")};
  manager.checkStrategyVersion();
  ASSERT_TRUE(hasDate());
  const int fetches = requests->fetchedTypes.size();

  manager.forceUpdateWithStrategyMark("noSuchMark");  // nothing forgotten; the check runs
  // The forced check runs although a date was stored at the same clock time, so it is not held
  // back by the day rule.
  EXPECT_EQ(requests->versionRequests, 2);
  EXPECT_EQ(requests->fetchedTypes.size(), fetches);
  EXPECT_TRUE(hasDate());

  requests->fetchReply = ZQStrategyList{strategy("SecurityDKey", 6, "fresh-key")};
  manager.forceUpdateWithStrategyMark("SecurityDKey");
  // The server still lists the same version for type 6. It is fetched because the stored version
  // was forgotten, and the other types still match.
  EXPECT_EQ(requests->fetchedTypes.last(), "6");
  EXPECT_EQ(first("SecurityDKey"), "fresh-key");
}

}  // namespace
