// The built app's launch seen from outside: a launch to the first frame maps neither the
// web engine nor the audio output nor the protocol-buffer library (their modules load on
// first use), nor, without a system bus, the reachability backends, and sets up the
// base-address lookups' cipher only after that frame, and the database is
// marked for its full check while the app runs, the mark going away only with a clean end.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#ifndef ZQ_APP_BINARY
#error "the launch tests need the app binary"
#endif

namespace zq::test::launch_process_test {
namespace {

QProcessEnvironment appEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}

TEST(LaunchProcess, FirstFrameLaunchLoadsNeitherTheWebEngineNorTheAudioOutput) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString png = root.filePath(QStringLiteral("first.png"));
  QProcess app;
  QProcessEnvironment env = appEnvironment();
  env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));  // the loader names every library it maps
  env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=") + root.filePath(QStringLiteral("no-bus")));
  app.setProcessEnvironment(env);
  app.start(QStringLiteral(ZQ_APP_BINARY), {QStringLiteral("--root"), root.path(), QStringLiteral("--first-frame"), png});
  ASSERT_TRUE(app.waitForFinished(60000));
  const QString loaded = QString::fromLocal8Bit(app.readAllStandardError());
  ASSERT_EQ(app.exitCode(), 0) << loaded.right(2000).toStdString();
  ASSERT_EQ(QImage(png).size(), QSize(750, 1334));
  ASSERT_TRUE(loaded.contains(QLatin1String("libQt6Widgets"))) << "the loader's report is missing";
  for (const char* library : {"libzq_module_web", "libQt6WebEngineCore", "libzq_module_media", "libQt6Multimedia",
                              "libzq_module_bid", "libprotobuf", "plugins/networkinformation/"})
    EXPECT_FALSE(loaded.contains(QLatin1String(library))) << library << " was loaded at launch";
}

TEST(LaunchProcess, BaseAddressLookupsSetUpTheirCipherOnlyAfterTheFirstFrame) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QProcess app;
  QProcessEnvironment env = appEnvironment();
  env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  app.setProcessEnvironment(env);
  // One stream: the loader's report and the app's line come in the order they were written.
  app.setProcessChannelMode(QProcess::MergedChannels);
  app.start(QStringLiteral(ZQ_APP_BINARY), {QStringLiteral("--root"), root.path(), QStringLiteral("--first-frame"),
                                            root.filePath(QStringLiteral("first.png"))});
  ASSERT_TRUE(app.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(app.readAllStandardOutput());
  ASSERT_EQ(app.exitCode(), 0) << output.right(2000).toStdString();
  const qsizetype frame = output.indexOf(QLatin1String("first frame written"));
  ASSERT_GE(frame, 0);
  // The cipher library comes with its module, loaded by the first lookup's request: after
  // the frame, and still within the launch. Its DES needs no provider of the library.
  const qsizetype loaded = output.indexOf(QLatin1String("libcrypto.so"));
  ASSERT_GE(loaded, 0) << "no lookup set up its cipher";
  EXPECT_GT(loaded, frame) << "the cipher library was loaded before the first frame";
  EXPECT_FALSE(output.contains(QLatin1String("ossl-modules/"))) << "a provider of the cipher library was loaded";
}

TEST(LaunchProcess, DatabaseCheckMarkStaysOnlyAfterARunThatDidNotEnd) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString mark = root.filePath(QStringLiteral("Documents/quarlo.check"));
  // A clean end removes it.
  QProcess shot;
  shot.setProcessEnvironment(appEnvironment());
  shot.start(QStringLiteral(ZQ_APP_BINARY), {QStringLiteral("--root"), root.path(), QStringLiteral("--first-frame"),
                                              root.filePath(QStringLiteral("a.png"))});
  ASSERT_TRUE(shot.waitForFinished(60000));
  ASSERT_EQ(shot.exitCode(), 0);
  ASSERT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("Documents/quarlo"))));
  EXPECT_FALSE(QFileInfo::exists(mark));

  // A windowed run killed without its end leaves it for the next start.
  QProcess windowed;
  windowed.setProcessEnvironment(appEnvironment());
  windowed.start(QStringLiteral(ZQ_APP_BINARY), {QStringLiteral("--root"), root.path()});
  ASSERT_TRUE(windowed.waitForStarted(10000));
  ASSERT_TRUE(spinUntil([&] { return QFileInfo::exists(mark); }, 30000)) << "no mark while running";
  windowed.kill();
  ASSERT_TRUE(windowed.waitForFinished(30000));
  EXPECT_TRUE(QFileInfo::exists(mark));

  // The next start checks the file in full, finds it sound and ends cleanly.
  QProcess next;
  next.setProcessEnvironment(appEnvironment());
  next.start(QStringLiteral(ZQ_APP_BINARY), {QStringLiteral("--root"), root.path(), QStringLiteral("--first-frame"),
                                             root.filePath(QStringLiteral("b.png"))});
  ASSERT_TRUE(next.waitForFinished(60000));
  EXPECT_EQ(next.exitCode(), 0);
  EXPECT_FALSE(QFileInfo::exists(mark));
  EXPECT_TRUE(QDir(root.filePath(QStringLiteral("Documents"))).entryList({"quarlo.damaged-*"}).isEmpty());
}

}  // namespace
}  // namespace zq::test::launch_process_test
