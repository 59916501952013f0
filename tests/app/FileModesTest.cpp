// A fresh run of the app writes nothing another user of the machine can read: every
// folder under its root is 0700 and every file 0600, whatever the umask it started with.
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(FileModes, AFreshRunWritesOwnerOnlyFoldersAndFiles) {
  QTemporaryDir root;
  QTemporaryDir shots;
  ASSERT_TRUE(root.isValid() && shots.isValid());
  const mode_t previous = ::umask(022);  // the usual umask: readable by everyone
  QProcess app;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  app.setProcessEnvironment(env);
  app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  app.start(QStringLiteral(ZQ_APP_BINARY),
            {"--root", root.path() + "/app", "--screenshot", shots.path() + "/first.png"});
  const bool finished = app.waitForFinished(60000);
  ::umask(previous);
  ASSERT_TRUE(finished);
  ASSERT_TRUE(QFileInfo::exists(shots.path() + "/first.png"));

  QStringList wrong;
  QStringList files;
  QDirIterator it(root.path() + "/app", QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    const mode_t mode = st.st_mode & 07777;
    const QString relative = path.mid(root.path().size() + 5);
    if (S_ISDIR(st.st_mode)) {
      if (mode != 0700) wrong << QStringLiteral("%1 %2").arg(relative).arg(mode, 0, 8);
    } else {
      files << relative;
      if (mode != 0600) wrong << QStringLiteral("%1 %2").arg(relative).arg(mode, 0, 8);
    }
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
  // What every launch writes; the walk above saw them.
  for (const char* expected : {"Documents/quarlo", "Library/Preferences/standard.json", "Library/advertisingIdentifier",
                               "Keychain/items.json"}) {
    EXPECT_TRUE(files.contains(expected)) << expected << " not in " << files.join(", ").toStdString();
  }
}

}  // namespace
