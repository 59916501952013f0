// Entry of every test program: an application object (offscreen unless a display is
// asked for), and a fresh root, seeded random source and system clock for each test.
// Files are created owner-only, as the app creates them.
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/SerialQueue.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr const char* kProgramFolderPrefix = "zq-tests-";

// The folder holding this program's test roots, "<temp>/zq-tests-<pid>".
QString& programFolder() {
  static QString folder;
  return folder;
}

pid_t& programPid() {
  static pid_t pid = 0;
  return pid;
}

// Removes the folders of test programs that no longer run: a program killed by a time-out
// or stopped by a sanitizer report does not get to remove its own.
void removeFoldersOfEndedPrograms() {
  static const QRegularExpression name(QStringLiteral("^zq-tests-(\\d+)$"));
  QDir temp(QDir::tempPath());
  for (const QString& entry : temp.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const auto match = name.match(entry);
    if (!match.hasMatch()) continue;
    const pid_t pid = pid_t(match.captured(1).toLongLong());
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    QDir(temp.filePath(entry)).removeRecursively();
  }
}

// At the end of the program, whatever a test left behind; only in the process that made
// the folder (a forked child that exits must not remove its parent's roots).
void removeProgramFolder() {
  if (::getpid() != programPid() || programFolder().isEmpty()) return;
  QDir(programFolder()).removeRecursively();
}

void makeProgramFolder() {
  removeFoldersOfEndedPrograms();
  programPid() = ::getpid();
  programFolder() = QDir(QDir::tempPath()).filePath(QLatin1String(kProgramFolderPrefix) + QString::number(::getpid()));
  QDir(programFolder()).removeRecursively();  // a folder of an earlier process with this id
  zq::files::makeDir(programFolder(), false);
  std::atexit(removeProgramFolder);
}

// Addresses where nothing listens, on a port that was free when the program started. The
// request layer's built-in fall-back addresses begin with the local service's port of
// ./run, which may well be serving on the machine that runs the tests.
QString deadAddresses() {
  const int port = zq::test::closedPort();
  QStringList list;
  for (const char* host : {"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"})
    list << QStringLiteral("http://%1:%2").arg(QLatin1String(host)).arg(port);
  return list.join(QLatin1Char(','));
}

// A screen picture the test driver refuses to save (see UiDriver::savePng) fails the test
// that asked for it; every other message goes on as before.
QtMessageHandler& previousMessageHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

void failRefusedPictures(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtCriticalMsg && context.category && qstrcmp(context.category, "zq.testing.pictures") == 0)
    ADD_FAILURE() << text.toStdString();
  if (previousMessageHandler()) previousMessageHandler()(type, context, text);
}

class PerTestEnvironment : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    m_root = std::make_unique<QTemporaryDir>(programFolder() + QStringLiteral("/root-XXXXXX"));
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
  zq::files::createOwnerOnly();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The web engine's helper processes: no sandbox (tests may run as root), no GPU.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  // The web engine is loaded with the first real web view, after the application object
  // exists; it needs shared GL contexts, which must be asked for before.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zq-tests"));
  // In the environment, so that a test that reloads the configuration keeps them: secrets
  // stay in the test's root, never in a keyring of the session that runs the tests (the
  // keyring's own tests bring a Secret Service of their own), and the request layer's last
  // fall-back addresses lead nowhere.
  if (qEnvironmentVariableIsEmpty("ZQCONF_SERVICES_KEYCHAIN")) qputenv("ZQCONF_SERVICES_KEYCHAIN", "standin");
  if (qEnvironmentVariableIsEmpty("ZQCONF_API_BUILTINADDRESSES"))
    qputenv("ZQCONF_API_BUILTINADDRESSES", deadAddresses().toUtf8());
  testing::InitGoogleMock(&argc, argv);
  previousMessageHandler() = qInstallMessageHandler(failRefusedPictures);
  makeProgramFolder();
  testing::UnitTest::GetInstance()->listeners().Append(new PerTestEnvironment);
  const int result = RUN_ALL_TESTS();
  // Writers a test left running (a launch-ad picture, a cache entry) end before the statics.
  zq::SerialQueue::drainAll();
  removeProgramFolder();
  return result;
}
