// The built app ends cleanly: rendering its first screen headless and exiting, and being
// quit while its window is open (the quit runs through aboutToQuit and the application's
// end). Each run gets its own root.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#ifndef ZQ_APP_BINARY
#error "the exit tests need the app binary"
#endif

namespace zq::test::app_exit_test {
namespace {

QProcessEnvironment appEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}

QString describe(QProcess& process) {
  return QStringLiteral("exit status %1, code %2\n%3")
      .arg(int(process.exitStatus()))
      .arg(process.exitCode())
      .arg(QString::fromUtf8(process.readAllStandardError().right(2000)));
}

TEST(AppExit, ScreenshotRunsExitCleanlyEveryTime) {
  for (int run = 0; run < 20; ++run) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString png = root.filePath(QStringLiteral("first.png"));
    QProcess app;
    app.setProcessEnvironment(appEnvironment());
    app.start(QStringLiteral(ZQ_APP_BINARY),
              {QStringLiteral("--root"), root.path(), QStringLiteral("--screenshot"), png});
    ASSERT_TRUE(app.waitForFinished(60000)) << "run " << run << " did not end";
    ASSERT_EQ(app.exitStatus(), QProcess::NormalExit) << "run " << run << ": " << describe(app).toStdString();
    ASSERT_EQ(app.exitCode(), 0) << "run " << run << ": " << describe(app).toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull()) << "run " << run << ": no PNG at " << png.toStdString();
    EXPECT_EQ(image.size(), QSize(750, 1334)) << "run " << run;
  }
}

TEST(AppExit, WindowedAppQuitsThroughItsEndOnTerminationSignal) {
  for (int run = 0; run < 3; ++run) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString defaults = root.filePath(QStringLiteral("Library/Preferences/standard.json"));
    QProcess app;
    app.setProcessEnvironment(appEnvironment());
    app.start(QStringLiteral(ZQ_APP_BINARY), {QStringLiteral("--root"), root.path()});
    ASSERT_TRUE(app.waitForStarted(10000));
    // The launch has written the device's advertising identifier: the app is past the
    // point where it answers termination signals.
    ASSERT_TRUE(spinUntil(
        [&] { return QFileInfo::exists(root.filePath(QStringLiteral("Library/advertisingIdentifier"))); }, 30000))
        << describe(app).toStdString();
    EXPECT_EQ(app.state(), QProcess::Running);
    app.terminate();  // SIGTERM
    ASSERT_TRUE(app.waitForFinished(30000)) << "run " << run << " did not quit";
    ASSERT_EQ(app.exitStatus(), QProcess::NormalExit) << "run " << run << ": " << describe(app).toStdString();
    EXPECT_EQ(app.exitCode(), 0) << "run " << run << ": " << describe(app).toStdString();
    // The application's end wrote the user defaults.
    EXPECT_TRUE(QFileInfo::exists(defaults)) << "run " << run;
  }
}

}  // namespace
}  // namespace zq::test::app_exit_test
