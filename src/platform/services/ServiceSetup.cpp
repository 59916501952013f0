#include "platform/services/ServiceSetup.h"

#include <QLoggingCategory>
#include <functional>
#include <memory>

#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/media/RecorderInput.h"
#include "platform/media/SimplePlayer.h"
#include "platform/media/StreamEngine.h"
#include "platform/media/SystemAudio.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAdNetworks.h"
#include "platform/outside/FakeAlipay.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/device/FakePhotoLibrary.h"
#include "platform/outside/FakeQQ.h"
#include "platform/outside/FakeWeChat.h"
#include "platform/outside/FakeWeibo.h"
#include "platform/store/FakeStore.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/services/AlertStandinPrompt.h"

Q_LOGGING_CATEGORY(lcServices, "zq.services")

namespace zq {

namespace {

const QString kReal = QStringLiteral("real");
const QString kStandin = QStringLiteral("standin");
const QString kInteractive = QStringLiteral("interactive");

// The stand-in recorder's source when no microphone is wanted: a quiet tone for a
// minute, then silence.
constexpr double kToneHz = 440;
constexpr double kToneAmplitude = 0.25;
constexpr double kToneSeconds = 60;

// An outside service's stand-in, asking through an alert in the interactive mode.
template <typename Interface, typename Fake>
void installStandin(const QString& value) {
  auto fake = std::make_shared<Fake>();
  if (value == kInteractive) fake->setPrompt(std::make_shared<AlertStandinPrompt>());
  ServiceRegistry::install<Interface>(fake);
}

// The stand-in of an outside app (WeChat, QQ, Weibo). Plain, no such app is on this
// machine: sharing and logins through it say it is not installed, as on a phone without
// it. Interactive, it plays an installed app whose answers the developer picks, and which
// opens its own scheme as an installed app does.
template <typename Interface, typename Fake>
std::function<void(const QString&)> installOutsideApp(const char* scheme) {
  return [scheme](const QString& value) {
    auto fake = std::make_shared<Fake>();
    if (value == kInteractive) {
      fake->setPrompt(std::make_shared<AlertStandinPrompt>());
      UrlOpener::addOpenableScheme(QString::fromLatin1(scheme));
    } else {
      fake->setInstalled(false);
    }
    ServiceRegistry::install<Interface>(fake);
  };
}

struct Installer {
  ServiceSetup::Service service;
  std::function<void(const QString& value)> install;
};

const QList<Installer>& installers() {
  static const QList<Installer> list = {
      {{QStringLiteral("network"), {kReal, kStandin}},
       [](const QString& v) {
         NetworkInfo::install(v == kStandin ? std::make_shared<FakeNetworkInfo>() : nullptr);
       }},
      {{QStringLiteral("audioSession"), {kReal, kStandin}},
       [](const QString& v) {
         AudioSession::install(v == kStandin ? std::make_shared<FakeAudioSession>() : nullptr);
       }},
      {{QStringLiteral("streamEngine"), {kReal, kStandin}},
       [](const QString& v) {
         if (v == kStandin) FakeStreamEngine::installFactory();
         else StreamEngine::setFactory(nullptr);
       }},
      {{QStringLiteral("simplePlayer"), {kReal, kStandin}},
       [](const QString& v) {
         if (v == kStandin)
           SimplePlayer::setFactory([](const QUrl& url) { return std::make_unique<FakeSimplePlayer>(url); });
         else SimplePlayer::setFactory(nullptr);
       }},
      {{QStringLiteral("recorder"), {kReal, kStandin}},
       [](const QString& v) {
         if (v == kStandin)
           RecorderInput::setFactory([] { return PcmFileSource::tone(kToneHz, kToneAmplitude, kToneSeconds); });
         else RecorderInput::setFactory(nullptr);
       }},
      {{QStringLiteral("systemSound"), {kReal, kStandin}},
       [](const QString& v) {
         SystemSound::install(v == kStandin ? std::make_shared<FakeSystemSound>() : nullptr);
       }},
      // An outside service has no desktop adapter: its stand-in is the implementation.
      {{QStringLiteral("analytics"), {kStandin, kInteractive}},
       [](const QString& v) {
         auto analytics = std::make_shared<FakeAnalytics>();
         if (v == kInteractive) analytics->setPrompt(std::make_shared<AlertStandinPrompt>());
         ServiceRegistry::install<Analytics>(analytics);
       }},
      // The camera and photo library have no desktop adapter either.
      {{QStringLiteral("photoLibrary"), {kStandin, kInteractive}},
       [](const QString& v) {
         auto library = std::make_shared<FakePhotoLibrary>();
         if (v == kInteractive) {
           // By hand the camera is there: the alert asks which photo it takes.
           library->setPrompt(std::make_shared<AlertStandinPrompt>());
           library->setCameraAvailable(true);
         }
         PhotoLibrary::install(library);
       }},
      {{QStringLiteral("store"), {kStandin, kInteractive}}, installStandin<Store, FakeStore>},
      {{QStringLiteral("wechat"), {kStandin, kInteractive}}, installOutsideApp<WeChatApi, FakeWeChat>("weixin")},
      {{QStringLiteral("qq"), {kStandin, kInteractive}}, installOutsideApp<QQApi, FakeQQ>("mqq")},
      {{QStringLiteral("weibo"), {kStandin, kInteractive}}, installOutsideApp<WeiboApi, FakeWeibo>("sinaweibo")},
      {{QStringLiteral("alipay"), {kStandin, kInteractive}}, installStandin<AlipayApi, FakeAlipay>},
      {{QStringLiteral("ads"), {kStandin, kInteractive}}, installStandin<AdNetworks, FakeAdNetworks>},
  };
  return list;
}

}  // namespace

const QList<ServiceSetup::Service>& ServiceSetup::services() {
  static const QList<Service> list = [] {
    QList<Service> l;
    for (const auto& installer : installers()) l << installer.service;
    return l;
  }();
  return list;
}

QList<ServiceSetup::Choice> ServiceSetup::installFromConfig() {
  QList<Choice> result;
  for (const auto& installer : installers()) {
    const Service& service = installer.service;
    const QString key = QStringLiteral("services.") + service.name;
    Choice choice{service.name, service.values.first(), QString()};
    if (Config::has(key)) {
      const QString value = Config::value(key).trimmed();
      if (service.values.contains(value)) {
        choice.installed = value;
      } else {
        choice.error = QStringLiteral("%1: unknown value \"%2\" (expected %3); keeping \"%4\"")
                           .arg(key, value, service.values.join(QStringLiteral(" or ")), choice.installed);
        qCCritical(lcServices).noquote() << choice.error;
      }
    }
    installer.install(choice.installed);
    qCInfo(lcServices).noquote() << service.name << "→" << choice.installed;
    result << choice;
  }
  return result;
}

}  // namespace zq
