// The strategy check and the hot-patch update against the local service, acting as the
// API server and as the file host.
#include "ApiTestSupport.h"
#include "HotPatchSigner.h"
#include "account/ZQUserManager.h"
#include "app/ZQHotPatchManager.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQStrategyApiRequests.h"
#include "app/ZQStrategyManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/script/Hooks.h"
#include "platform/script/ScriptEngine.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace zq::test {
namespace {

QString first(const QString& mark) {
  const auto list = ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(mark);
  return list.isEmpty() ? QString() : list.first()->incDecValue;
}
QString storedVersion(const QString& typeMark) {
  return UserDefaults::standard().stringForKey(ZQStrategyManager::versionKey(typeMark));
}
QDateTime lastCheck() { return UserDefaults::standard().dateForKey(ZQStrategyManager::kLastGetStrategyDate); }

// The service API requests, counting the answers that came back.
struct CountingRequests : ZQStrategyRequests {
  ZQStrategyApiRequests api;
  int answered = 0;
  void getUserStrategyWithStrategyType(qint64 type, const QString& mark, Success success, Failure failure) override {
    api.getUserStrategyWithStrategyType(type, mark, counted(success), counted(failure));
  }
  void getAllStrategyWithTypes(const QString& types, Success success, Failure failure) override {
    api.getAllStrategyWithTypes(types, counted(success), counted(failure));
  }
  template <class F>
  F counted(F f) {
    return [this, f](const auto& value) {
      f(value);
      ++answered;
    };
  }
};

class StrategyServiceTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    ASSERT_NE(service, nullptr);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1"));
    manager.setRequests(requests);
  }
  void TearDown() override {
    manager.setRequests(nullptr);
    ApiTest::TearDown();
  }
  // A rule of the service for one strategy action, replying with `content`.
  void reply(const char* action, const QString& content) {
    control(*service, QStringLiteral("/_test/fail?path=/zzharu/userclient/%1.action&content=%2")
                          .arg(QLatin1String(action), QString::fromLatin1(QUrl::toPercentEncoding(content))));
  }
  ZQStrategyManager& manager = ZQStrategyManager::shareStrategyManager();
  std::shared_ptr<CountingRequests> requests = std::make_shared<CountingRequests>();
  LocalService* service = nullptr;
};

TEST_F(StrategyServiceTest, VersionCheckFetchFailureAndEmptyReply) {
  // First launch: defaults, then the versions; types 2 and 6 changed and 3 has no rows.
  manager.checkStrategyVersion();
  ASSERT_TRUE(spinUntil([] { return lastCheck().isValid(); }));
  EXPECT_EQ(first("resRefresh"), "600");
  EXPECT_EQ(first("unicomSecret"), "g4IA0Du0EXUcD+fyYJGp+pBlqfxpR/jpOjru/hdDXpzoMzWgfmT3zO/6et+nVwTs");
  EXPECT_EQ(first("SecurityDKey"), "demo-section-key");
  EXPECT_EQ(first("RewardDefNum"), "10");  // a built-in type the server did not change
  EXPECT_EQ(storedVersion("cacheAndUpload"), "2");
  EXPECT_EQ(storedVersion("reader"), "2");

  // A new run a day later whose version request fails: the server's rows and the date stay.
  const QDateTime checked = lastCheck();
  UserDefaults::standard().setDate(checked.addSecs(-86401), ZQStrategyManager::kLastGetStrategyDate);
  manager.resetRunState();
  reply("ClientGetStrategy", R"({"status":1,"msg":"服务器繁忙"})");
  manager.checkStrategyVersion();
  ASSERT_TRUE(spinUntil([&] { return manager.isDefaultStrategy(); }));
  EXPECT_EQ(first("SecurityDKey"), "demo-section-key");
  EXPECT_EQ(first("resRefresh"), "600");
  EXPECT_EQ(lastCheck(), checked.addSecs(-86401));

  // The reader forces its key again and the fetch brings no rows: the old rows and the old
  // version stay, so the type is asked for again next time.
  control(*service, "/_test/reset");
  reply("ClientGetAllStrategy", R"({"status":0,"list":[]})");
  manager.forceUpdateWithStrategyMark("SecurityDKey");
  ASSERT_TRUE(spinUntil([] { return lastCheck().isValid(); }));
  EXPECT_EQ(first("SecurityDKey"), "demo-section-key");
  EXPECT_FALSE(UserDefaults::standard().contains(ZQStrategyManager::versionKey("reader")));

  // A refused fetch changes nothing.
  reply("ClientGetAllStrategy", R"({"status":1,"msg":"服务器繁忙"})");
  UserDefaults::standard().removeObjectForKey(ZQStrategyManager::kLastGetStrategyDate);
  const int answered = requests->answered;
  manager.checkStrategyVersion();
  ASSERT_TRUE(spinUntil([&] { return requests->answered == answered + 2; }));  // versions, then the fetch
  EXPECT_FALSE(lastCheck().isValid());
  EXPECT_EQ(first("SecurityDKey"), "demo-section-key");
}

// The file host: signed files written into the folder the local service serves.
class HotPatchServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    filesDir = testRoot() + "/host-files";
    versionDir = filesDir + "/hotpatch/" + Bundle::info().shortVersion;
    ASSERT_TRUE(QDir().mkpath(versionDir));
    host = std::make_unique<LocalService>(QStringList{"--files", filesDir});
    ASSERT_TRUE(host->isRunning());
    Config::set(ZQHotPatchManager::kPublicKeyConfig, kHotPatchTestPublicKey);
    auto iosFile = std::make_shared<ZQStrategy>();
    iosFile->strategyMark = "iosFile";
    iosFile->type = 8;
    iosFile->incDecValue = QStringLiteral("127.0.0.1:%1/files/hotpatch").arg(host->port());
    ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({iosFile}, 8));
    Hooks::define("Test.greeting", [](const QVariantList&) { return QVariant("hello"); });
    manager.setDownload(nullptr);  // the app's HTTP client
  }
  void TearDown() override { ScriptEngine::shared().reset(); }

  void publish(const PatchInfo& info, const QString& script) {
    ASSERT_TRUE(files::atomicWrite(versionDir + "/version.js", hotPatchInfoFile(info, script)));
    ASSERT_TRUE(files::atomicWrite(versionDir + "/content.js", script.toUtf8()));
  }
  QString update(bool force) {
    std::optional<std::optional<ZQHotPatchError>> result;
    manager.asyncUpdateAndexExcuteScriptWithForceUpdate(force, [&](const auto& e) { result = e; });
    EXPECT_TRUE(spinUntil([&] { return result.has_value(); }));
    if (!result) return "no completion";
    return *result ? QString::number((*result)->code) : QString("none");
  }

  ZQHotPatchManager& manager = ZQHotPatchManager::shareManager();
  std::unique_ptr<LocalService> host;
  QString filesDir;
  QString versionDir;
};

const QString kPatch = "zq.replace('Test.greeting', function (original) { return original() + ' patched'; });";

TEST_F(HotPatchServiceTest, SignedScriptIsFetchedVerifiedStoredAndRun) {
  publish(PatchInfo(1), kPatch);
  EXPECT_EQ(update(true), "none");
  EXPECT_EQ(Hooks::call("Test.greeting").toString(), "hello patched");
  EXPECT_TRUE(QFile::exists(Paths::documents() + "/HotPatch/info"));
  EXPECT_TRUE(QFile::exists(Paths::documents() + "/HotPatch/content"));

  // An unforced update within the interval does nothing, even with new content published:
  // it ends at once, without a download (which would be started before it returned).
  ScriptEngine::shared().reset();
  publish(PatchInfo(2), "zq.log('two');");
  int downloads = 0;
  manager.setDownload([&downloads](const QUrl&, auto) { ++downloads; });
  manager.asyncUpdateAndexExcuteScriptWithForceUpdate(false);
  EXPECT_EQ(downloads, 0);
  manager.asyncUpdateAndexExcuteScriptWithForceUpdate(true);
  EXPECT_EQ(downloads, 1);
}

TEST_F(HotPatchServiceTest, ChecksStopTheScript) {
  struct Case {
    const char* what;
    PatchInfo info;
    const char* error;
  } cases[] = {
      {"bad signature", PatchInfo(1).badContentSignature(), "102"},
      {"failed condition", PatchInfo(1).when(QJsonArray{QJsonObject{{"key", "OS"}, {"relation", 2}, {"value", 99}}}),
       "103"},
      {"outside the roll-out", PatchInfo(1).gray(-1), "104"},
  };
  for (const Case& c : cases) {
    QDir(Paths::documents() + "/HotPatch").removeRecursively();
    publish(c.info, kPatch);
    EXPECT_EQ(update(true), c.error) << c.what;
    EXPECT_EQ(Hooks::call("Test.greeting").toString(), "hello") << c.what;
  }
  // No file host at the address: the transport's error reaches the completion.
  host.reset();
  EXPECT_NE(update(true), "none");
}

}  // namespace
}  // namespace zq::test
