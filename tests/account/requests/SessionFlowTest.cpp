// The user session against the local service: device registration, login, switch,
// logout, the end of a session by 481/482, restart, and the account operations that
// touch the session.
#include <QFileInfo>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "API/ZQError.h"
#include "ApiTestSupport.h"
#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "base/Security.h"
#include "data/ZQDBManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/DataFileTroubles.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"

namespace zq::test {
namespace {

// Runs the process-wide user manager and the account operations through whole request round trips,
// then checks the token, the active user, the stored row and the notices that result. The fixture
// replaces some of the session's services with recorders, so `calls` and `notices` hold what the
// session did, in order. A test usually launches with a device account, logs in and then disturbs
// the session. Replies come in through the event loop, so a test waits with spinUntil for a state
// before it checks anything that depends on a reply.
const QString kAutoRegister = QStringLiteral("/zzharu/usercenter/AutoRegister.action");
const QString kLogon = QStringLiteral("/zzharu/usercenter/ClientLogon.action");
const QString kUserInfo = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");

// The user manager and the notification center outlive a test, while the recorders belong to one
// fixture object. Whatever SetUp puts on the shared objects therefore has to come off again in
// TearDown.
class SessionFlowTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // Forgetting the session drops only what is in memory; the restart test gets user 2001 back
    // after this same call. The token is therefore cleared as a step of its own, or one left by an
    // earlier test could satisfy a wait at once.
    session().forgetInMemorySession();
    session().setToken(QString());
    // The real services go in first and are then copied, changed and set back, so a service not
    // named below keeps its installed version.
    ZQAccountOperations::installSessionServices();
    // Only what the session itself decides is watched here: the strategy fetch stays out,
    // the syncs and data hand-overs are recorded.
    ZQSessionServices services = session().services();
    services.checkStrategyVersion = nullptr;
    services.syncUserCollection = [this](qint64 id, const QString& token) {
      calls << QStringLiteral("syncCollection %1 %2").arg(id).arg(token);
    };
    services.syncUserPlayHistory = [this](qint64 id, const QString& token) {
      calls << QStringLiteral("syncHistory %1 %2").arg(id).arg(token);
    };
    services.cleanCollections = [this] { calls << QStringLiteral("cleanCollections"); };
    services.moveAnonymousCollectionsToDefault = [this] { calls << QStringLiteral("moveToDefault"); };
    services.loadServerData = [this](qint64 id) { calls << QStringLiteral("load %1").arg(id); };
    session().setServices(services);
    // Four notices share one list, so a test can check the order between them and also that an
    // unexpected one was not posted.
    for (const char* name : {kLoginUserWillChangeNotice, kAutoLoginNotice, kLoginUserChangeNotice,
                              kUserInfoChangeNotice}) {
      observers.push_back(NotificationCenter::defaultCenter().addObserver(
          QString::fromLatin1(name), nullptr, [this](const Notification& n) { notices << n.name; }));
    }
  }
  void TearDown() override {
    // Observers go before the queue is drained, so a notice posted by leftover work no longer
    // reaches this fixture's list. The recorders are still installed at that point and can take
    // late service calls.
    for (const auto& token : observers) NotificationCenter::defaultCenter().removeObserver(token);
    drainMainQueue();
    // The recorders hold a plain pointer to the fixture, so they must be replaced before it is
    // destroyed.
    session().setServices({});
    session().forgetInMemorySession();
    session().setToken(QString());
    ActionTest::TearDown();
  }
  static ZQUserManager& session() { return ZQUserManager::shareUserManager(); }
  static ZQAccountOperations& ops() { return ZQAccountOperations::shareDataManger(); }

  // Launch with a registered device account.
  void launchRegistered() {
    // initActiveUser returns before the registration reply is in, so the helper waits for the
    // token that only the reply brings. A failed ASSERT leaves just this helper; the calling test
    // runs on.
    session().initActiveUser();
    ASSERT_TRUE(spinUntil([] { return session().token() == "demo-device-token"; }));
  }
  // Returns null when the login is refused or the wait runs out, so callers check the result
  // before using it. The wait uses EXPECT because ASSERT cannot be used in a function that returns
  // a value.
  std::shared_ptr<ZQUser> login(const QString& account) {
    // Held by the callbacks, so an answer after the wait gave up finds it alive.
    struct Login {
      bool done = false;
      std::shared_ptr<ZQUser> user;
    };
    const auto out = std::make_shared<Login>();
    ops().manualLoginWithAccount(account, QStringLiteral("123456"),
                                 [out](const std::shared_ptr<ZQUser>& u) { out->user = u, out->done = true; },
                                 [out](const ZQErrorPtr&) { out->done = true; });
    EXPECT_TRUE(spinUntil([&] { return out->done; }));
    return out->user;
  }

  // From now on `registrationsEnded` counts the device registrations that have ended,
  // either way. The installed service stays for the rest of the test, so it counts into
  // the fixture rather than into a variable of the caller.
  void watchRegistration() {
    // Starting from the current services keeps the recorders of SetUp; only autoRegister is
    // wrapped, and it still makes the real request.
    ZQSessionServices services = session().services();
    const std::shared_ptr<int> ended = registrationsEnded;
    services.autoRegister = [ended](ZQSessionServices::TokenCallback success, std::function<void()> failure) {
      // The session's own callback runs before the count goes up. A test that sees the new count
      // can therefore check the token at once, since the session has already dealt with the reply.
      ops().autoRegisterWithSuccess([ended, success](const QString& token) { success(token), ++*ended; },
                                    [ended, failure](const ZQErrorPtr&) { failure(), ++*ended; });
    };
    session().setServices(services);
  }

  // Service calls in the order the session made them. The token in a sync entry is the one handed
  // over, which may differ from the session's token by then.
  QStringList calls;
  QStringList notices;
  std::vector<ObserverToken> observers;
  std::shared_ptr<int> registrationsEnded = std::make_shared<int>(0);
};

// The anonymous user is in place as soon as initActiveUser returns, and the reply only adds the
// token. The id goes to the defaults and the token does not. Comparing the whole notice list shows
// that one change notice is posted and none of the other three.
TEST_F(SessionFlowTest, FirstLaunchRegistersTheDeviceAccount) {
  session().initActiveUser();
  EXPECT_EQ(session().activeUserId(), kAnonymousUserId);
  EXPECT_EQ(session().activeUser()->nickname, "尚未登录");
  ASSERT_TRUE(spinUntil([] { return session().token() == "demo-device-token"; }));
  EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("userId")), kAnonymousUserId);
  EXPECT_FALSE(UserDefaults::standard().contains(QStringLiteral("token")));
  EXPECT_NE(ZQDBManager::shareDBManager().queryUserWithUserId(kAnonymousUserId), nullptr);
  EXPECT_EQ(notices, QStringList{"LoginUserChangeNotice"});
  EXPECT_TRUE(hasParams(lastParams(kAutoRegister), {{"regmei", BASE64Encode(ZQUDIDTools::UDID())}, {"regid", ""}}));
}

TEST_F(SessionFlowTest, AFailedRegistrationStoresNothingAndTheNextLaunchTriesAgain) {
  // After a failed registration the token is as empty as before it, so it gives nothing to wait
  // for. The count of ended registrations does.
  watchRegistration();
  // A refused call, and an accepted reply without a token.
  for (const QString& body : {QStringLiteral("%7B%22status%22:1,%22msg%22:%22x%22%7D"),
                              QStringLiteral("%7B%22status%22:0%7D")}) {
    SCOPED_TRACE(body.toStdString());
    // Read anew in each pass, because the count runs on: the first pass waits for 1, the second
    // for 2.
    const int before = *registrationsEnded;
    // The reply is set up before the launch, since initActiveUser sends the request itself.
    failNext(kAutoRegister, QStringLiteral("content=") + body);
    session().forgetInMemorySession();
    session().initActiveUser();
    ASSERT_TRUE(spinUntil([&] { return *registrationsEnded == before + 1; }));
    EXPECT_EQ(session().token(), QString());
    EXPECT_EQ(ZQDBManager::shareDBManager().queryUserWithUserId(kAnonymousUserId), nullptr);
  }
  session().forgetInMemorySession();
  // No reply is prepared this time, so the service answers normally and the token arrives.
  launchRegistered();
}

TEST_F(SessionFlowTest, LoginSwitchAndLogoutKeepEachUsersTokenAndRow) {
  launchRegistered();
  const auto demo = login(QStringLiteral("demo"));
  ASSERT_NE(demo, nullptr);
  // The session holds the very object the success callback received, not an equal copy. A later
  // test relies on this when it changes bookCount through the returned pointer.
  EXPECT_EQ(session().activeUser(), demo);
  EXPECT_EQ(session().token(), "demo-user-token-2001");
  EXPECT_TRUE(notices.contains("UserInfoChangeNotice"));
  // From the anonymous user: its pending collections go to the new user, nothing is synced.
  EXPECT_EQ(calls, (QStringList{"moveToDefault", "load 2001"}));
  // The password leaves as a digest; the typed 123456 is not what the service receives.
  EXPECT_EQ(lastParams(kLogon).value("pwd"), "4QrcOUm6Wau+VuBX8g+IPg==");

  calls.clear();
  // This switch starts from a logged-in user, so the other branch runs: the old user's data is
  // synced and the collections are cleaned, and nothing is moved to the default.
  const auto reader = login(QStringLiteral("reader"));
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(session().activeUserId(), 2002);
  EXPECT_EQ(session().token(), "demo-user-token-2002");
  // preUserId names the user who was active before the switch, here 2001 while 2002 is active.
  EXPECT_EQ(session().preUserId(), 2001);
  // The old user's uploads are signed with its own token, captured before the switch.
  EXPECT_EQ(calls, (QStringList{"syncCollection 2001 demo-user-token-2001", "syncHistory 2001 demo-user-token-2001",
                                "cleanCollections", "load 2002"}));
  auto& db = ZQDBManager::shareDBManager();
  ASSERT_NE(db.queryUserWithUserId(2001), nullptr);
  EXPECT_EQ(db.queryUserWithUserId(2001)->nickname, "小鲸鱼");
  EXPECT_EQ(db.queryUserWithUserId(2002)->nickname, "夜读人");

  // A refused login leaves the session alone.
  bool failed = false;
  // The callback sets the flag only for error code 1, so a failure of another kind lets the wait
  // run out and fails the test.
  ops().manualLoginWithAccount(QStringLiteral("nobody"), QStringLiteral("x"), nullptr,
                               [&](const ZQErrorPtr& e) { failed = e && e->errorCode() == 1; });
  ASSERT_TRUE(spinUntil([&] { return failed; }));
  EXPECT_EQ(session().activeUserId(), 2002);
  EXPECT_EQ(session().token(), "demo-user-token-2002");

  // Logout: an anonymous user, then "AutoLoginNotice" registers a fresh device account.
  auto anonymous = std::make_shared<ZQUser>();
  anonymous->userId = kAnonymousUserId;
  // The new user carries no token, and activating it empties the session's token as well. Without
  // that, the wait below could not tell a fresh registration from the old login.
  session().setActiveUser(anonymous);
  EXPECT_EQ(session().token(), QString());
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAutoLoginNotice));
  ASSERT_TRUE(spinUntil([] { return session().token() == "demo-device-token"; }));
  EXPECT_FALSE(session().clientIsLogin());
  EXPECT_EQ(db.queryUserWithUserId(2002)->nickname, "夜读人");
}

TEST_F(SessionFlowTest, LogoutRunsItsStepsInOrderWithoutFetchingForTheAnonymousUser) {
  launchRegistered();
  ASSERT_NE(login(QStringLiteral("demo")), nullptr);
  // Taken after launch and login, so the check below counts only what the logout itself causes:
  // exactly one more registration.
  const qsizetype registrations = received(kAutoRegister).size();
  calls.clear();
  notices.clear();
  session().logout(
      [this] {
        // The id and nickname are read when the callback runs, so the entry proves that the switch
        // to the anonymous user has already happened by then.
        calls << QStringLiteral("afterSwitch %1 %2").arg(session().activeUserId()).arg(session().activeUser()->nickname);
      },
      [this] { calls << QStringLiteral("beforeAnnounce"); });
  // Checked without a wait: both notices are posted before logout returns.
  EXPECT_EQ(notices, (QStringList{"AutoLoginNotice", "LoginUserChangeNotice"}));
  // The old user's changes go up; nothing is fetched for the anonymous user.
  EXPECT_EQ(calls, (QStringList{"syncCollection 2001 demo-user-token-2001", "syncHistory 2001 demo-user-token-2001",
                                "cleanCollections", "afterSwitch -10000 尚未登录", "cleanCollections",
                                "beforeAnnounce"}));
  ASSERT_TRUE(spinUntil([] { return session().token() == "demo-device-token"; }));
  EXPECT_EQ(received(kAutoRegister).size(), registrations + 1);
  EXPECT_FALSE(session().clientIsLogin());
  // Looked at again after the registration reply, because a load for the anonymous user could also
  // have been started by that reply.
  EXPECT_FALSE(calls.join(',').contains("load"));
}

TEST_F(SessionFlowTest, ServerCodes481And482EndTheSession) {
  for (const int code : {481, 482}) {
    SCOPED_TRACE(code);
    control(*service, QStringLiteral("/_test/reset"));
    session().forgetInMemorySession();
    launchRegistered();
    ASSERT_NE(login(QStringLiteral("demo")), nullptr);
    notices.clear();
    failNext(kUserInfo, QStringLiteral("status=%1").arg(code));
    ZQErrorPtr error;
    // The caller still gets the error with its code, in addition to the session being ended.
    ops().getUserInfoWithUserId(2001, nullptr, [&](const ZQErrorPtr& e) { error = e; });
    ASSERT_TRUE(spinUntil([&] { return error != nullptr; }));
    EXPECT_EQ(error->errorCode(), code);
    // Only the first two notices are fixed. Others may follow, for example from the device
    // registration that AutoLoginNotice starts.
    EXPECT_EQ(notices.mid(0, 2), (QStringList{"LoginUserWillChangeNotice", "AutoLoginNotice"}));
    EXPECT_FALSE(session().clientIsLogin());
    ASSERT_TRUE(spinUntil([] { return session().token() == "demo-device-token"; }));
  }
}

TEST_F(SessionFlowTest, AnEndedSessionReplyArrivingAfterASwitchLeavesTheNewUserLoggedIn) {
  launchRegistered();
  ASSERT_NE(login(QStringLiteral("demo")), nullptr);
  // The hold has to be in place before the request goes out. The request is made for 2001, the
  // switch to 2002 happens while its reply is held back, and only then does the 481 arrive.
  holdNext(kUserInfo, QStringLiteral("status=481"));
  ZQErrorPtr error;
  ops().getUserInfoWithUserId(2001, nullptr, [&](const ZQErrorPtr& e) { error = e; });
  ASSERT_NE(login(QStringLiteral("reader")), nullptr);
  // Cleared after the second login, since a login posts LoginUserWillChangeNotice itself and would
  // spoil the check below.
  notices.clear();
  release(kUserInfo);
  ASSERT_TRUE(spinUntil([&] { return error != nullptr; }));
  EXPECT_EQ(error->errorCode(), 481);
  // An end of session still waiting in the main queue would be missed by the checks for absent
  // notices, so the queue is emptied first.
  drainMainQueue();
  EXPECT_FALSE(notices.contains("LoginUserWillChangeNotice"));
  EXPECT_FALSE(notices.contains("AutoLoginNotice"));
  EXPECT_TRUE(session().clientIsLogin());
  EXPECT_EQ(session().activeUserId(), 2002);
  EXPECT_EQ(session().token(), "demo-user-token-2002");
}

TEST_F(SessionFlowTest, TheSessionSurvivesARestartWithoutRegisteringAgain) {
  launchRegistered();
  ASSERT_NE(login(QStringLiteral("demo")), nullptr);
  const qsizetype registrations = received(kAutoRegister).size();
  session().forgetInMemorySession();
  session().initActiveUser();
  ASSERT_NE(session().activeUser(), nullptr);
  EXPECT_EQ(session().activeUserId(), 2001);
  EXPECT_EQ(session().activeUser()->token, "demo-user-token-2001");
  // With no switch since the restart, the previous user equals the restored one.
  EXPECT_EQ(session().preUserId(), 2001);
  // Lets a registration queued by the restart go out before the count is compared.
  drainMainQueue();
  EXPECT_EQ(received(kAutoRegister).size(), registrations);

  // The restored device account stays too.
  session().setActiveUser([] {
    auto u = std::make_shared<ZQUser>();
    u->userId = kAnonymousUserId;
    return u;
  }());
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAutoLoginNotice));
  ASSERT_TRUE(spinUntil([] { return session().token() == "demo-device-token"; }));
  // The second restart starts from an anonymous user with a device token. It is restored like a
  // login, and the token is there right after initActiveUser, without a wait.
  session().forgetInMemorySession();
  session().initActiveUser();
  EXPECT_EQ(session().activeUserId(), kAnonymousUserId);
  EXPECT_EQ(session().activeUser()->token, "demo-device-token");
  EXPECT_EQ(session().preUserId(), kAnonymousUserId);
}

// A restart whose secure store has garbage in it: the token is gone with the file, so the
// signed-in user is signed out, the file is kept under a dated name, and the user is asked to
// sign in again with the reason; the user's row stays in the database.
TEST_F(SessionFlowTest, ASessionLostWithADamagedSecureStoreAsksToSignInAgain) {
  launchRegistered();
  ASSERT_NE(login(QStringLiteral("demo")), nullptr);
  // Work the login left in the queue runs now, before the file is damaged, and not in between.
  drainMainQueue();
  const QString items = SecureStore::shared().filePath();
  // The text breaks off inside a string and an open array, so it cannot be read as JSON.
  ASSERT_TRUE(files::atomicWrite(items, QByteArray("[{\"service\":\"session\",\"acc\x02\xfe")));
  Paths::setRoot(Paths::root());  // every store reads its files again, as at a start
  // Empties the list of troubles, so the two counted below come from this restart alone.
  DataFileTroubles::takePending();
  session().forgetInMemorySession();
  session().initActiveUser();

  EXPECT_EQ(session().activeUserId(), kAnonymousUserId) << "signed out, not kept without a session";
  EXPECT_NE(ZQDBManager::shareDBManager().queryUserWithUserId(2001), nullptr);
  const QList<DataFileTrouble> told = DataFileTroubles::takePending();
  // An ASSERT, because the entries are read by index next. Their order matters too: the file is
  // set aside first, and the sign-out follows from it.
  ASSERT_EQ(told.size(), 2);
  EXPECT_EQ(told.at(0).kind, DataFileTrouble::Kind::SetAside);
  EXPECT_TRUE(QFileInfo::exists(told.at(0).aside));
  EXPECT_EQ(told.at(1).kind, DataFileTrouble::Kind::SignedOut);
  EXPECT_FALSE(told.at(1).reason.isEmpty());
  // The device account is registered again for the signed-out user.
  ASSERT_TRUE(spinUntil([] { return session().token() == "demo-device-token"; }));
}

// Here the login overtakes the device registration, whose reply then belongs to nobody. The token
// should not change, so the test waits for the registration to end. An accepted registration posts
// LoginUserChangeNotice, as the first launch shows, and login() alone does not, so the notice list
// needs no clearing.
TEST_F(SessionFlowTest, ALateRegistrationReplyLeavesTheLoggedInUserAlone) {
  watchRegistration();
  holdNext(kAutoRegister);
  session().initActiveUser();
  ASSERT_NE(login(QStringLiteral("demo")), nullptr);
  release(kAutoRegister);
  ASSERT_TRUE(spinUntil([&] { return *registrationsEnded == 1; }));
  EXPECT_EQ(session().activeUserId(), 2001);
  EXPECT_EQ(session().token(), "demo-user-token-2001");
  EXPECT_EQ(session().activeUser()->token, "demo-user-token-2001");
  EXPECT_FALSE(notices.contains("LoginUserChangeNotice"));
}

TEST_F(SessionFlowTest, UserRefreshAlwaysEndsAndKeepsTheSessionsTokenAndBookCount) {
  launchRegistered();
  // The anonymous id sends nothing and fails.
  ZQErrorPtr error;
  // The error is checked without a wait, so the failure callback has to run before the call
  // returns.
  ops().getUserInfoWithUserId(kAnonymousUserId, nullptr, [&](const ZQErrorPtr& e) { error = e; });
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->errorCode(), 2000);
  EXPECT_TRUE(received(kUserInfo).isEmpty());

  const auto demo = login(QStringLiteral("demo"));
  ASSERT_NE(demo, nullptr);
  // Set on the active user in memory only. The reply below has no bookCount and carries the token
  // "other", so a plain replacement of the user would lose the 9 and the session's token.
  demo->bookCount = 9;
  failNext(kUserInfo, QStringLiteral("content=") +
                          QString::fromUtf8(QUrl::toPercentEncoding(
                              R"({"status":0,"userId":2001,"token":"other","nickname":"新名字"})")));
  std::shared_ptr<ZQUser> refreshed;
  ops().getUserInfoWithUserId(2001, [&](const std::shared_ptr<ZQUser>& u) { refreshed = u; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return refreshed != nullptr; }));
  // The refresh puts a new object in place, the same one the callback gets, so the older `demo`
  // pointer no longer is the active user.
  EXPECT_EQ(session().activeUser(), refreshed);
  EXPECT_EQ(refreshed->nickname, "新名字");
  EXPECT_EQ(refreshed->token, "demo-user-token-2001");
  EXPECT_EQ(refreshed->bookCount, 9);
  EXPECT_EQ(session().token(), "demo-user-token-2001");

  // A reply with no user fails instead of staying silent.
  error.reset();
  failNext(kUserInfo, QStringLiteral("content=%5B%5D"));
  ops().getUserInfoWithUserId(2001, nullptr, [&](const ZQErrorPtr& e) { error = e; });
  ASSERT_TRUE(spinUntil([&] { return error != nullptr; }));
  EXPECT_EQ(session().activeUser(), refreshed);
}

TEST_F(SessionFlowTest, ABoughtNewBookIsCountedAndStored) {
  launchRegistered();
  ASSERT_NE(login(QStringLiteral("reader")), nullptr);
  auto& center = NotificationCenter::defaultCenter();
  const QString name = QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction);
  // Flag 0, no flag and flag 1 are posted in turn and the total is read after all three, so
  // counting either of the first two would show in it. The handling is synchronous, and both the
  // user in memory and its row must hold the new count.
  center.post(name, nullptr, QVariantMap{{"isBuyNewBook", 0}});
  center.post(name, nullptr, QVariantMap{});
  center.post(name, nullptr, QVariantMap{{"isBuyNewBook", 1}});
  EXPECT_EQ(session().activeUser()->bbCount, 4u);
  EXPECT_EQ(ZQDBManager::shareDBManager().queryUserWithUserId(2002)->bbCount, 4u);
}

}  // namespace
}  // namespace zq::test
