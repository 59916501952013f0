/*
 * Builds the surroundings of a recording test and takes them down again. SetUp() opens the
 * database, points uploads at the local service, logs a user in and replaces the audio parts with
 * fakes, all before the window appears. The tone and failure setters only store values, which the
 * input factory reads when a recording asks for its input, so they have to be called before the
 * start. The fakes, the configuration and the record manager are shared by the whole process, so
 * TearDown() stops the manager and closes the window before it puts them back.
 */
#include "RecordUiSupport.h"

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQUser.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "platform/media/RecorderInput.h"
#include "platform/media/SimplePlayer.h"
#include "platform/media/SystemAudio.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/NavigationController.h"
#include "record/ui/ZQRecordManager.h"
#include "screen/ui/ZQBaseVC.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"

namespace zq::test {

void RecordUiTest::SetUp() {
  ActionTest::SetUp();
  ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
  network->setDetail(2);
  // The configuration outlives the test, so the old address is kept for TearDown(). Without a
  // running service the address stays as it was.
  m_storeAddress = Config::value(QStringLiteral("upload.storeAddress"));
  if (service) Config::set(QStringLiteral("upload.storeAddress"), service->baseUrl() + QStringLiteral("/upload/store"));
  auto user = std::make_shared<ZQUser>();
  user->userId = 3001;
  user->nickname = QStringLiteral("青禾");
  user->token = QStringLiteral("tok-3001");
  ZQUserManager::shareUserManager().setActiveUser(user);
  ZQUserManager::shareUserManager().setActiveUserChange(true);
  session = std::make_shared<FakeAudioSession>();
  AudioSession::install(session);
  sound = std::make_shared<FakeSystemSound>();
  SystemSound::install(sound);
  SimplePlayer::setFactory([](const QUrl& url) { return std::make_unique<FakeSimplePlayer>(url); });
  // Called for each input, so `inputsMade` tells a test whether the microphone was opened at all.
  // The lambda uses this fixture and must be unregistered before the fixture goes.
  RecorderInput::setFactory([this]() -> std::unique_ptr<RecorderInput> {
    ++inputsMade;
    auto source = PcmFileSource::tone(440, m_amplitude, m_toneSeconds);
    // The kind is cleared as it is used, so just one start fails and the next works again; -1
    // means no failure is armed.
    if (m_failNext >= 0) {
      source->failNextStart(RecorderInputError::Kind(m_failNext));
      m_failNext = -1;
    }
    return source;
  });
  m_observer = std::make_unique<QObject>();
  for (const char* name : {kPostRecordingSuccessNotification, kPostRecordingFailNotification,
                           kPauseLGRecordingNotification, kZQLGBeginPostTopicNotification,
                           "RecordingTimeoutNotification"}) {
    NotificationCenter::defaultCenter().addObserver(m_observer.get(), QString::fromLatin1(name), nullptr,
                                                    [this](const Notification& n) { posted << n.name; });
  }
  driver = std::make_unique<ui::UiDriver>();
  window = std::make_unique<ui::Window>();
  window->makeKeyAndVisible();
  driver->settle();
}

// The order matters. The manager is silenced first, because its blocks refer to the test's screens
// and variables; then the window goes while the driver can still settle what that sets off. The
// main queue is drained while the fakes are in place, so leftover work does not meet the real
// audio parts.
void RecordUiTest::TearDown() {
  auto& manager = ZQRecordManager::shareRecordManager();
  manager.recordStop();
  manager.recordPlayStop();
  manager.setMeterActionBlock(nullptr);
  manager.setTimingBlk(nullptr);
  manager.setPlayingBlk(nullptr);
  manager.setStoppedBlk(nullptr);
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  window.reset();
  driver->settle();
  driver.reset();
  drainMainQueue();
  m_observer.reset();
  RecorderInput::setFactory(nullptr);
  SimplePlayer::setFactory(nullptr);
  SystemSound::install(nullptr);
  AudioSession::install(nullptr);
  ZQUserManager::shareUserManager().forgetInMemorySession();
  Config::set(QStringLiteral("upload.storeAddress"), m_storeAddress);
  ActionTest::TearDown();
}

void RecordUiTest::useTone(double seconds, double amplitude) {
  m_toneSeconds = seconds;
  m_amplitude = amplitude;
}

void RecordUiTest::failNextInputStart(int kind) { m_failNext = kind; }

// Puts a plain controller at the bottom so that `top` has something to go back to, which the tests
// of leaving a screen need. Each call replaces the root and `nav`, so pointers to the former
// controllers should not be relied on; a null `top` shows the bottom controller alone.
ui::NavigationController* RecordUiTest::showPushed(ui::ViewController* top) {
  nav = new ui::NavigationController(new ZQBaseVC);
  ui::ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  if (top) nav->pushViewController(top, false);
  driver->settle();
  return nav;
}

QString RecordUiTest::save(const QString& name, ui::View* view) {
  return savePicture(*driver, QStringLiteral("/record"), name, {}, view);
}

}  // namespace zq::test
