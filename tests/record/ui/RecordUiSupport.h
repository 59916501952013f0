#pragma once
// A phone-sized window with the test driver, the database and a logged-in user against
// the local service, with the audio stand-ins every recording test needs: a fake session,
// a tone as the microphone, the start sound and a player that reads the MP3's frames.
#include <QStringList>
#include <memory>

#include "ApiTestSupport.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Window.h"

namespace zq {
class FakeAudioSession;
class FakeSystemSound;
namespace ui {
class NavigationController;
class ViewController;
}  // namespace ui
}  // namespace zq

namespace zq::test {

class RecordUiTest : public ActionTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Every new microphone input is a tone of `seconds`.
  void useTone(double seconds, double amplitude = 0.5);
  // The next input's start fails.
  void failNextInputStart(int kind);
  ui::NavigationController* showPushed(ui::ViewController* top);
  QString save(const QString& name, ui::View* view = nullptr);
  // Names of the notifications posted since the test began, of the recording area.
  QStringList posted;

  static constexpr const char* kTokenPath = "/zzharu/usercenter/ClientGetUploadToken.action";
  static constexpr const char* kUploadPath = "/upload/store";
  static constexpr const char* kGroupAudioPath = "/zzharu/group/addGroupAudio.action";
  static constexpr const char* kSharePath = "/zzharu/userclient/ClientAddShare.action";

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
  std::shared_ptr<FakeAudioSession> session;
  std::shared_ptr<FakeSystemSound> sound;
  int inputsMade = 0;

 private:
  double m_toneSeconds = 30;
  double m_amplitude = 0.5;
  int m_failNext = -1;
  std::unique_ptr<QObject> m_observer;
  QString m_storeAddress;
};

}  // namespace zq::test
