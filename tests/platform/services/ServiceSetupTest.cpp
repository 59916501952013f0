// Choosing each replaceable service's implementation from the configuration at launch:
// every value a service offers installs what it names, an unknown value is logged and
// keeps the default, a missing key keeps the default, and the environment overrides the
// file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <map>

#include "platform/foundation/Config.h"
#include "platform/device/FakePhotoLibrary.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/media/qt/QtStreamEngine.h"
#include "platform/media/RecorderInput.h"
#include "platform/media/SimplePlayer.h"
#include "platform/media/SystemAudio.h"
#include "platform/media/qt/QtAudioSession.h"
#include "platform/media/qt/QtRecorderInput.h"
#include "platform/media/qt/QtSimplePlayer.h"
#include "platform/media/qt/QtSystemSound.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAdNetworks.h"
#include "platform/outside/FakeAlipay.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/outside/FakeQQ.h"
#include "platform/outside/FakeWeChat.h"
#include "platform/outside/FakeWeibo.h"
#include "platform/store/FakeStore.h"
#include "platform/services/ServiceSetup.h"
#include "support/TestSupport.h"

using namespace zq;

namespace {

// What is installed for each service, judged by its type.
template <typename Fake, typename Real, typename T>
QString kindOf(T* object) {
  // The names returned equal the configuration values, so a probe's answer can be compared with
  // the setting directly. A null object fails both casts and gives "other".
  if (dynamic_cast<Fake*>(object)) return QStringLiteral("standin");
  if (dynamic_cast<Real*>(object)) return QStringLiteral("real");
  return QStringLiteral("other");
}

// An outside service's stand-in, plain or asking.
template <typename Fake, typename T>
QString modeOf(T& service) {
  // Casting the pointer, not the reference, gives null on a mismatch instead of throwing, so an
  // unexpected type is reported as "other".
  auto* fake = dynamic_cast<Fake*>(&service);
  if (!fake) return QStringLiteral("other");
  return fake->isInteractive() ? QStringLiteral("interactive") : QStringLiteral("standin");
}

// Maps a service name to a function that looks at what is installed now. The map is built once,
// but the lookup runs at each call, so the same probe can be used after every new installation.
// Where a create() result is examined, the temporary owner lives until the end of the expression,
// long enough for the casts.
const std::map<QString, std::function<QString()>>& probes() {
  static const std::map<QString, std::function<QString()>> p = {
      {"network", [] { return kindOf<FakeNetworkInfo, QtNetworkInfo>(&NetworkInfo::shared()); }},
      {"audioSession", [] { return kindOf<FakeAudioSession, QtAudioSession>(&AudioSession::shared()); }},
      {"streamEngine",
       [] { return kindOf<FakeStreamEngine, QtStreamEngine>(StreamEngine::create(StreamEngineConfiguration{}).get()); }},
      {"simplePlayer",
       [] { return kindOf<FakeSimplePlayer, QtSimplePlayer>(SimplePlayer::create(QUrl("file:///none.mp3")).get()); }},
      {"recorder", [] { return kindOf<PcmFileSource, QtRecorderInput>(RecorderInput::create().get()); }},
      {"systemSound", [] { return kindOf<FakeSystemSound, QtSystemSound>(&SystemSound::shared()); }},
      {"analytics",
       [] {
         auto* fake = dynamic_cast<FakeAnalytics*>(&Analytics::shared());
         if (!fake) return QStringLiteral("other");
         return fake->isInteractive() ? QStringLiteral("interactive") : QStringLiteral("standin");
       }},
      {"photoLibrary",
       [] {
         auto* fake = dynamic_cast<FakePhotoLibrary*>(&PhotoLibrary::shared());
         if (!fake) return QStringLiteral("other");
         return fake->isInteractive() ? QStringLiteral("interactive") : QStringLiteral("standin");
       }},
      {"store", [] { return modeOf<FakeStore>(Store::shared()); }},
      {"wechat", [] { return modeOf<FakeWeChat>(WeChatApi::shared()); }},
      {"qq", [] { return modeOf<FakeQQ>(QQApi::shared()); }},
      {"weibo", [] { return modeOf<FakeWeibo>(WeiboApi::shared()); }},
      {"alipay", [] { return modeOf<FakeAlipay>(AlipayApi::shared()); }},
      {"ads", [] { return modeOf<FakeAdNetworks>(AdNetworks::shared()); }},
  };
  return p;
}

class ServiceSetupTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Installations are process-wide, so everything the tests can replace is uninstalled here,
    // whether or not this test touched it. A service added to ServiceSetup needs a line here too,
    // or its last choice would remain for later tests.
    NetworkInfo::install(nullptr);
    AudioSession::install(nullptr);
    StreamEngine::setFactory(nullptr);
    SimplePlayer::setFactory(nullptr);
    RecorderInput::setFactory(nullptr);
    SystemSound::install(nullptr);
    ServiceRegistry::install<Analytics>(nullptr);
    PhotoLibrary::install(nullptr);
    ServiceRegistry::install<Store>(nullptr);
    ServiceRegistry::install<WeChatApi>(nullptr);
    ServiceRegistry::install<QQApi>(nullptr);
    ServiceRegistry::install<WeiboApi>(nullptr);
    ServiceRegistry::install<AlipayApi>(nullptr);
    ServiceRegistry::install<AdNetworks>(nullptr);
  }
  static QString key(const QString& service) { return QStringLiteral("services.") + service; }
};

TEST_F(ServiceSetupTest, EveryOfferedValueInstallsWhatItNames) {
  // Driven by the list ServiceSetup offers, so a new value is tested without a change here. A new
  // service without a probe stops the test at the ASSERT.
  for (const auto& service : ServiceSetup::services()) {
    ASSERT_TRUE(probes().count(service.name)) << "no probe for " << qPrintable(service.name);
    for (const QString& value : service.values) {
      SCOPED_TRACE(qPrintable(service.name + "=" + value));
      // Earlier settings stay in place during the loop, so other services may be installed with
      // their last value. That is why the entry for this service is searched for and checked by
      // itself.
      Config::set(key(service.name), value);
      const auto choices = ServiceSetup::installFromConfig();
      const auto it = std::find_if(choices.begin(), choices.end(), [&](const auto& c) { return c.service == service.name; });
      ASSERT_NE(it, choices.end());
      EXPECT_EQ(it->installed, value);
      EXPECT_TRUE(it->error.isEmpty());
      // The report alone could name a value that was not really installed, so the type of the live
      // object is compared as well.
      EXPECT_EQ(probes().at(service.name)(), value);
    }
  }
}

TEST_F(ServiceSetupTest, ThePlainOutsideAppStandInsAreNotInstalledAndTheInteractiveOnesAre) {
  // Stored as functions because shared() has to be asked again after each installation; a result
  // taken here would be out of date.
  const std::map<QString, std::function<bool()>> installed = {
      {"wechat", [] { return WeChatApi::shared().isInstalled(); }},
      {"qq", [] { return QQApi::shared().isInstalled(); }},
      {"weibo", [] { return WeiboApi::shared().isInstalled(); }},
  };
  for (const auto& [service, isInstalled] : installed) {
    for (const QString value : {"standin", "interactive"}) {
      SCOPED_TRACE(qPrintable(service + "=" + value));
      Config::set(key(service), value);
      ServiceSetup::installFromConfig();
      EXPECT_EQ(isInstalled(), value == "interactive");
    }
  }
}

TEST_F(ServiceSetupTest, AnUnknownValueIsLoggedAndTheDefaultKept) {
  // A message handler is a plain function pointer, so the lambda cannot capture and the list has
  // to be static. It is cleared because a static would keep entries if the test ran again in the
  // same process.
  static QStringList criticals;
  criticals.clear();
  // While this is in place, critical messages are collected and other messages are dropped.
  const auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg) criticals << text;
  });
  // A stand-in installed earlier does not survive a refused value: the default does.
  Config::set(key("network"), "standin");
  ServiceSetup::installFromConfig();
  ASSERT_EQ(probes().at("network")(), "standin");

  Config::set(key("network"), "Fake");
  Config::set(key("analytics"), "real");  // offered by other services, not by this one
  const auto choices = ServiceSetup::installFromConfig();
  // Restored before the checks, so that a failing ASSERT cannot leave the collecting handler
  // installed.
  qInstallMessageHandler(previous);

  // Walks through all the services to show that a refused value affects its own service and leaves
  // the others without an error.
  for (const auto& c : choices) {
    if (c.service == "network") {
      EXPECT_EQ(c.installed, "real");
      EXPECT_TRUE(c.error.contains("services.network") && c.error.contains("\"Fake\"")) << qPrintable(c.error);
    } else if (c.service == "analytics") {
      EXPECT_EQ(c.installed, "standin");
      EXPECT_TRUE(c.error.contains("\"real\"")) << qPrintable(c.error);
    } else {
      EXPECT_TRUE(c.error.isEmpty()) << qPrintable(c.service);
    }
  }
  EXPECT_EQ(probes().at("network")(), "real");
  EXPECT_EQ(probes().at("analytics")(), "standin");
  // One message for each refused value. The indexes below also rely on network being handled
  // before analytics.
  ASSERT_EQ(criticals.size(), 2);
  EXPECT_TRUE(criticals[0].contains("services.network"));
  EXPECT_TRUE(criticals[1].contains("services.analytics"));
}

TEST_F(ServiceSetupTest, AMissingKeyKeepsTheDefaultAndTheEnvironmentOverridesTheFile) {
  // A resource folder whose configuration names no service.
  const QString resources = test::testRoot() + "/resources";
  QDir().mkpath(resources);
  QFile file(resources + "/config.json");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Names the recorder and nothing else, so the recorder shows that this file was read while the
  // other services show what an absent key does.
  file.write("{\"services.recorder\": \"standin\"}");
  file.close();
  // Kept as bytes because a null array means the variable was not set, which is different from set
  // but empty. The restore below depends on that difference.
  const QByteArray oldResources = qgetenv("ZQ_RESOURCES");
  qputenv("ZQ_RESOURCES", resources.toUtf8());
  // The variable's name is derived from the key by Config itself, so the test does not repeat the
  // naming rule.
  qputenv(Config::environmentName("services.analytics").toLatin1(), "interactive");
  // Both variables must be set before this, so that the reload picks up the new folder and the
  // override.
  Config::reload();

  const auto choices = ServiceSetup::installFromConfig();

  // The environment belongs to the whole process, so it is put back before the first ASSERT, which
  // could otherwise leave the test with it changed. The choices were copied out beforehand.
  qunsetenv(Config::environmentName("services.analytics").toLatin1());
  if (oldResources.isNull()) qunsetenv("ZQ_RESOURCES");
  else qputenv("ZQ_RESOURCES", oldResources);
  Config::reload();

  // The loop pairs choices[i] with services()[i] by position, so the lengths have to match before
  // indexing.
  ASSERT_EQ(choices.size(), ServiceSetup::services().size());
  for (int i = 0; i < choices.size(); ++i) {
    const auto& c = choices[i];
    EXPECT_TRUE(c.error.isEmpty()) << qPrintable(c.service);
    // The expected source differs by service: the recorder's value comes from the file, that of
    // analytics from the environment, and the rest use the first value they list, which is the
    // default.
    const QString expected = c.service == "recorder"    ? QStringLiteral("standin")
                             : c.service == "analytics" ? QStringLiteral("interactive")
                                                        : ServiceSetup::services()[i].values.first();
    EXPECT_EQ(c.installed, expected) << qPrintable(c.service);
    EXPECT_EQ(probes().at(c.service)(), expected) << qPrintable(c.service);
  }
}

}  // namespace
