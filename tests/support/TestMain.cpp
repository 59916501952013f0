// Entry of every test program: an application object (offscreen unless a display is
// asked for), and a fresh root, seeded random source and system clock for each test.
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Random.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PerTestEnvironment : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    m_root = std::make_unique<QTemporaryDir>();
    zq::Paths::setRoot(m_root->path());
    zq::Random::seed(42);
    zq::Config::reload();
    zq::resetMisuseCount();
  }
  void OnTestEnd(const testing::TestInfo&) override {
    zq::Clock::install(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_root.reset();
  }
  std::unique_ptr<QTemporaryDir> m_root;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The web engine's helper processes: no sandbox (tests may run as root), no GPU.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  // The web engine is loaded with the first real web view, after the application object
  // exists; it needs shared GL contexts, which must be asked for before.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zq-tests"));
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new PerTestEnvironment);
  return RUN_ALL_TESTS();
}
