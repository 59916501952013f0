#include "HotPatchSigner.h"
#include "app/ZQHotPatchManager.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQTools.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/script/Hooks.h"
#include "platform/script/ScriptEngine.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

using namespace zq;
using namespace zq::test;

namespace {

const QString kBase = "http://127.0.0.1:18686/files/hotpatch/2.4.1/";

// Serves files by address on the next turn of the main queue, as the HTTP client would.
struct FakeHost {
  QMap<QString, QByteArray> files;
  QStringList requested;
  int pending = 0;  // replies not yet handled (a reply that asks again keeps it above 0)
  ZQHotPatchManager::Download download() {
    return [this](const QUrl& url, auto reply) {
      requested << url.toString().mid(kBase.size());
      ++pending;
      const QString key = url.toString();
      dispatchMain([this, key, reply] {
        if (files.contains(key)) reply(files.value(key), std::nullopt);
        else reply(std::nullopt, ZQHotPatchError{"transport", 404, "not found"});
        --pending;
      });
    };
  }
  void publish(const PatchInfo& info, const QString& script) {
    files[kBase + "version.js"] = hotPatchInfoFile(info, script);
    files[kBase + "content.js"] = script.toUtf8();
  }
};

const QString kPatch = "zq.replace('Test.greeting', function (original) { return original() + ' patched'; });";

class ZQHotPatchManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::set(ZQHotPatchManager::kPublicKeyConfig, kHotPatchTestPublicKey);
    Hooks::define("Test.greeting", [](const QVariantList&) { return QVariant("hello"); });
    manager.setDownload(host.download());
    ZQOnlineParams::setSource([this](const QString& key) -> std::optional<QString> {
      if (params.contains(key)) return params.value(key);
      return std::nullopt;
    });
  }
  void TearDown() override {
    ZQOnlineParams::setSource(nullptr);
    manager.setDownload(nullptr);
    ScriptEngine::shared().reset();
    Device::setProfile(DeviceProfile());
  }

  // Runs an update to its end (downloads are started synchronously, so when none is
  // pending the update is over); answers the error handed to the completion, "none" for
  // success and "no completion" when the update ended silently.
  QString update(bool force = true) {
    std::optional<std::optional<ZQHotPatchError>> result;
    manager.asyncUpdateAndexExcuteScriptWithForceUpdate(force, [&](const auto& e) { result = e; });
    EXPECT_TRUE(spinUntil([&] { return result.has_value() || host.pending == 0; }));
    if (!result) return "no completion";
    return *result ? QString::number((*result)->code) : QString("none");
  }
  static QString greeting() { return Hooks::call("Test.greeting").toString(); }
  static bool stored(const QString& name) { return QFile::exists(Paths::documents() + "/HotPatch/" + name); }

  ZQHotPatchManager& manager = ZQHotPatchManager::shareManager();
  FakeHost host;
  QMap<QString, QString> params;
};

TEST_F(ZQHotPatchManagerTest, CanonicalInfoTextMatchesTheSigningSide) {
  const auto info = ZQHotPatchManager::scriptInfoWithData(R"({"info":{"grayValue":0.5,"version":3}})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->infoJson, "{\n\"grayValue\":0.5,\n\"version\":3\n}");
  EXPECT_EQ(info->version, 3);

  for (const char* body : {"<html>502</html>", "[1,2]", R"({"infoSC":"x"})", R"({"info":[1]})",
                           R"({"info":{"conditions":7}})"}) {
    EXPECT_FALSE(ZQHotPatchManager::scriptInfoWithData(body)) << body;
  }
  // Entries that are not objects are skipped.
  const auto mixed = ZQHotPatchManager::scriptInfoWithData(R"({"info":{"conditions":[1,{"key":"OS"}]}})");
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->conditions.size(), 1);
}

TEST_F(ZQHotPatchManagerTest, FetchesVerifiesStoresAndRunsANewScript) {
  host.publish(PatchInfo(1), kPatch);
  EXPECT_EQ(greeting(), "hello");
  EXPECT_EQ(update(), "none");
  EXPECT_EQ(greeting(), "hello patched");
  EXPECT_EQ(host.requested, (QStringList{"version.js", "content.js"}));
  EXPECT_TRUE(stored("info"));
  EXPECT_TRUE(stored("content"));

  // Same version on the host: the stored script runs without downloading the content.
  ScriptEngine::shared().reset();
  host.files.remove(kBase + "content.js");
  EXPECT_EQ(update(), "none");
  EXPECT_EQ(greeting(), "hello patched");
  EXPECT_EQ(host.requested.count("content.js"), 1);
}

TEST_F(ZQHotPatchManagerTest, EachCheckStopsTheScript) {
  struct Case {
    const char* what;
    PatchInfo info;
    const char* error;
    bool filesStored;
  } cases[] = {
      {"info signature", PatchInfo(1).badInfoSignature(), "102", false},
      {"content signature", PatchInfo(1).badContentSignature(), "102", true},
      {"condition", PatchInfo(1).when(QJsonArray{QJsonObject{{"key", "Device"}, {"value", "ipad"}}}), "103",
       true},
      {"roll-out", PatchInfo(1).gray(-0.5), "104", true},
  };
  for (const Case& c : cases) {
    QDir(Paths::documents() + "/HotPatch").removeRecursively();
    host.publish(c.info, kPatch);
    EXPECT_EQ(update(), c.error) << c.what;
    EXPECT_EQ(greeting(), "hello") << c.what;
    EXPECT_EQ(stored("content"), c.filesStored) << c.what;
  }
}

TEST_F(ZQHotPatchManagerTest, OlderHostVersionIsCheckedAgainstTheStoredScript) {
  host.publish(PatchInfo(3), kPatch);
  ASSERT_EQ(update(), "none");
  ScriptEngine::shared().reset();
  // The host now says version 2 for other content: the stored script does not match it.
  host.publish(PatchInfo(2), "zq.log('old');");
  EXPECT_EQ(update(), "102");
  EXPECT_EQ(greeting(), "hello");
}

TEST_F(ZQHotPatchManagerTest, AReplayedOlderScriptNeverRunsAfterANewerOne) {
  host.publish(PatchInfo(3), kPatch);
  ASSERT_EQ(update(), "none");
  ScriptEngine::shared().reset();
  // The stored files are gone and an old, validly signed pair is served again.
  QDir(Paths::documents() + "/HotPatch").removeRecursively();
  host.publish(PatchInfo(2), "zq.replace('Test.greeting', function () { return 'old'; });");
  EXPECT_EQ(update(), "105");
  EXPECT_EQ(greeting(), "hello");
}

TEST_F(ZQHotPatchManagerTest, SwitchThrottleAndUnparsableInfo) {
  ScopedVirtualClock clock;
  host.publish(PatchInfo(1), kPatch);

  params["HotPatch_switch"] = "0";
  EXPECT_EQ(update(true), "no completion");
  EXPECT_TRUE(host.requested.isEmpty());
  EXPECT_TRUE(ScriptEngine::shared().isStarted());  // started on every call
  params.remove("HotPatch_switch");

  // An HTML error page: no info, nothing runs, but the download time is stored.
  host.files[kBase + "version.js"] = "<html>error</html>";
  EXPECT_EQ(update(true), "no completion");
  EXPECT_EQ(host.requested.size(), 1);
  EXPECT_EQ(UserDefaults::standard().dateForKey(ZQHotPatchManager::kUpdateTimeKey), clock->now());

  host.publish(PatchInfo(1), kPatch);
  clock->advance(21600 * 1000LL);
  EXPECT_EQ(update(false), "no completion");  // not strictly more than six hours
  EXPECT_EQ(host.requested.size(), 1);
  clock->advance(1000);
  EXPECT_EQ(update(false), "none");
  EXPECT_EQ(host.requested.size(), 3);

  params["HotPatchUpdateTime"] = "60";
  clock->advance(61 * 1000);
  EXPECT_EQ(update(false), "none");
  EXPECT_EQ(host.requested.size(), 4);  // the stored content is reused

  // A transport failure reaches the completion and leaves the date alone.
  const QDateTime before = UserDefaults::standard().dateForKey(ZQHotPatchManager::kUpdateTimeKey);
  host.files.clear();
  clock->advance(61 * 1000);
  EXPECT_EQ(update(false), "404");
  EXPECT_EQ(UserDefaults::standard().dateForKey(ZQHotPatchManager::kUpdateTimeKey), before);
}

TEST_F(ZQHotPatchManagerTest, DeviceConditions) {
  DeviceProfile phone;
  phone.systemVersion = "9.3";
  phone.idiom = "iPhone";
  Device::setProfile(phone);
  auto condition = [](const char* key, uint relation, const QVariant& value) {
    return ZQPatchCondition({{"key", key}, {"relation", relation}, {"value", value}});
  };
  struct Case {
    ZQPatchCondition condition;
    bool passes;
  } cases[] = {
      {condition("OS", 1, 9.3), false},  // the single-precision 9.3 is not the double 9.3
      {condition("OS", 3, 9.3), true},   {condition("OS", 4, 10), true},
      {condition("OS", 2, 9), true},     {condition("OS", 5, 9), false},
      {condition("OS", 9, 9), false},    {condition("OS", 3, "abc"), false},
      {condition("OS", 3, "9"), true},   {condition("Device", 0, "ipad,iphone"), true},
      {condition("Device", 0, "iPhone6"), true}, {condition("Device", 0, "ipad"), false},
      {condition("Device", 0, ""), false}, {condition("Device", 0, 1), false},
      {condition("Model", 0, "anything"), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZQHotPatchManager::checkValidWithConditions({c.condition}), c.passes)
        << c.condition.key.toStdString() << " " << c.condition.relation << " "
        << c.condition.value.toString().toStdString();
  }
  EXPECT_TRUE(ZQHotPatchManager::checkValidWithConditions({}));
  EXPECT_FALSE(ZQHotPatchManager::checkValidWithConditions({condition("Model", 0, 1), condition("OS", 2, 10)}));

  // A three-part system version counts by its leading "major.minor".
  phone.systemVersion = "9.3.2";
  Device::setProfile(phone);
  EXPECT_TRUE(ZQHotPatchManager::checkValidWithConditions({condition("OS", 3, 9.2)}));
  EXPECT_TRUE(ZQHotPatchManager::checkValidWithConditions({condition("OS", 4, 9.4)}));
  EXPECT_FALSE(ZQHotPatchManager::checkValidWithConditions({condition("OS", 2, 10)}));
  EXPECT_FLOAT_EQ(ZQTools::getSystemVersion(), 9.3f);
}

TEST_F(ZQHotPatchManagerTest, RollOutDrawIsStoredUntilNewContent) {
  auto& defaults = UserDefaults::standard();
  int admitted = 0;
  for (int i = 0; i < 400; ++i) {
    defaults.removeObjectForKey(ZQHotPatchManager::kGrayValueResultKey);
    admitted += ZQHotPatchManager::checkValidWithGrayValue(0.05);
  }
  // 6 of the 100 draw values admit: about 24 of 400 (the seeded source makes it repeatable).
  EXPECT_GT(admitted, 10);
  EXPECT_LT(admitted, 40);
  for (int i = 0; i < 100; ++i) {
    defaults.removeObjectForKey(ZQHotPatchManager::kGrayValueResultKey);
    ASSERT_TRUE(ZQHotPatchManager::checkValidWithGrayValue(0.99));
  }
  // Stored: a later check answers the same whatever the fraction.
  defaults.setBool(false, ZQHotPatchManager::kGrayValueResultKey);
  EXPECT_FALSE(ZQHotPatchManager::checkValidWithGrayValue(0.99));
  EXPECT_TRUE(ZQHotPatchManager::checkValidWithGrayValue(0));

  // New content clears the stored draw: a fraction that admits everyone now runs it.
  host.publish(PatchInfo(1).gray(0.99), kPatch);
  EXPECT_EQ(update(), "none");
  EXPECT_TRUE(defaults.boolForKey(ZQHotPatchManager::kGrayValueResultKey));
}

TEST_F(ZQHotPatchManagerTest, SignatureCheck) {
  const QString text = "zq.log(1);";
  EXPECT_TRUE(ZQHotPatchManager::checkValidWithScript(text, hotPatchSign(text)));
  EXPECT_FALSE(ZQHotPatchManager::checkValidWithScript(text + " ", hotPatchSign(text)));
  EXPECT_FALSE(ZQHotPatchManager::checkValidWithScript(text, "not base64 !"));
  EXPECT_FALSE(ZQHotPatchManager::checkValidWithScript(text, ""));
  // Only the configured key opens it: the app's own key does not.
  Config::reload();
  EXPECT_FALSE(ZQHotPatchManager::checkValidWithScript(text, hotPatchSign(text)));
}

}  // namespace
