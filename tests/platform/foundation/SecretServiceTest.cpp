// The secure store's values in the desktop keyring: gnome-keyring's Secret Service on a
// session bus of this program's own, the move of values that an earlier start without a
// keyring left in the file, and the owner-only file where no Secret Service runs.
#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/SecretService.h"
#include "platform/foundation/SecureStore.h"
#include "support/TestSupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq::test::secret_service_test {
namespace {

const QString kSecretsName = QStringLiteral("org.freedesktop.secrets");

// gnome-keyring's Secret Service with an unlocked keyring of its own, on a private session
// bus; started once for the program. It is never stopped from here: the bus library stops
// a process whose session bus goes away, so both daemons end with the program (the kernel
// ends them when it goes), and the keyring's folder lies in the program's folder of test
// roots, which goes with the program too.
class PrivateKeyring {
 public:
  PrivateKeyring() : m_home(QFileInfo(Paths::root()).absolutePath() + QStringLiteral("/keyring-home")) {
    if (m_bus.address().isEmpty() || !files::makeDir(m_home)) return;
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (daemon.isEmpty()) return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
      env.insert(QString::fromLatin1(name), m_home);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    m_daemon.setProcessEnvironment(env);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const pid_t parent = ::getpid();
    m_daemon.setChildProcessModifier([parent] {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(1);
    });
    // --unlock reads the new keyring's password from standard input, up to its end.
    m_daemon.start(daemon, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                            QStringLiteral("--components=secrets")});
    if (!m_daemon.waitForStarted(10000)) return;
    m_daemon.write("keyring password of the tests");
    m_daemon.closeWriteChannel();
    QDBusConnection probe = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("keyring-probe"));
    m_running = spinUntil([&] {
      return probe.isConnected() && probe.interface()->isServiceRegistered(kSecretsName).value();
    });
    QDBusConnection::disconnectFromBus(QStringLiteral("keyring-probe"));
  }
  bool isRunning() const { return m_running; }
  const QString& address() const { return m_bus.address(); }

 private:
  PrivateSessionBus m_bus;
  QString m_home;
  QProcess m_daemon;
  bool m_running = false;
};

PrivateKeyring* sharedKeyring() {
  static PrivateKeyring* keyring = new PrivateKeyring;  // never destroyed, as said above
  return keyring->isRunning() ? keyring : nullptr;
}

QByteArray fileText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SecureItem token(const QByteArray& value) {
  return {QStringLiteral("session"), QStringLiteral("token"), value, "g", QStringLiteral("session token"), {}, {}};
}

// The shared store made anew for the test's root, with the session's keyring as it is now.
SecureStore& freshSharedStore() {
  Paths::setRoot(Paths::root());
  return SecureStore::shared();
}

class SecretServiceStore : public ::testing::Test {
 protected:
  void SetUp() override {
    keyring = sharedKeyring();
    ASSERT_NE(keyring, nullptr) << "dbus-daemon and gnome-keyring-daemon come with the package list";
    m_savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", keyring->address().toUtf8());
    Config::set(QStringLiteral("services.keychain"), QStringLiteral("real"));
  }
  void TearDown() override {
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_savedAddress);
    Config::reload();
    Paths::setRoot(Paths::root());
  }
  QString path() const { return Paths::secure() + QStringLiteral("/items.json"); }

  PrivateKeyring* keyring = nullptr;

 private:
  QByteArray m_savedAddress;
};

TEST_F(SecretServiceStore, ValuesLiveInTheKeyringAndTheFileKeepsOnlyTheList) {
  SecureStore& store = freshSharedStore();
  ASSERT_TRUE(store.usesKeyring());
  ASSERT_TRUE(store.set(token("tok-secret-1")));
  const QByteArray text = fileText(store.filePath());
  EXPECT_TRUE(text.contains("session token"));
  EXPECT_FALSE(text.contains("tok-secret-1"));
  EXPECT_FALSE(text.contains(QByteArray("tok-secret-1").toBase64()));

  // A later start reads it back from the keyring; without the keyring it is not to be had.
  SecureStore& again = freshSharedStore();
  ASSERT_TRUE(again.findOne("session", "token"));
  EXPECT_EQ(again.findOne("session", "token")->value, "tok-secret-1");
  EXPECT_EQ(again.findOne("session", "token")->generic, "g");
  EXPECT_FALSE(SecureStore(path()).findOne("session", "token"));

  ASSERT_TRUE(again.set(token("tok-secret-2")));
  EXPECT_EQ(freshSharedStore().findOne("session", "token")->value, "tok-secret-2");
  ASSERT_TRUE(SecureStore::shared().remove("session", "token"));
  EXPECT_FALSE(freshSharedStore().findOne("session", "token"));
}

TEST_F(SecretServiceStore, ValuesAnEarlierStartLeftInTheFileMoveIntoTheKeyring) {
  {
    SecureStore withoutKeyring(path());
    ASSERT_TRUE(withoutKeyring.set(token("old-token")));
    ASSERT_TRUE(withoutKeyring.set({"orders", "7", "receipt", {}, {}, {}, {}}));
  }
  ASSERT_TRUE(fileText(path()).contains(QByteArray("old-token").toBase64()));

  SecureStore& store = freshSharedStore();
  ASSERT_TRUE(store.findOne("session", "token"));
  EXPECT_EQ(store.findOne("session", "token")->value, "old-token");
  EXPECT_EQ(store.findOne("orders", "7")->value, "receipt");
  const QByteArray text = fileText(path());
  EXPECT_FALSE(text.contains(QByteArray("old-token").toBase64()));
  EXPECT_FALSE(text.contains(QByteArray("receipt").toBase64()));
  EXPECT_EQ(freshSharedStore().findOne("session", "token")->value, "old-token");
}

// Collects what the secure store logs.
class LogCapture {
 public:
  LogCapture() {
    s_lines.clear();
    m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      s_lines << text;
    });
  }
  ~LogCapture() { qInstallMessageHandler(m_previous); }
  static int count(const QString& part) {
    int n = 0;
    for (const QString& line : s_lines) n += line.contains(part) ? 1 : 0;
    return n;
  }

 private:
  static inline QStringList s_lines;
  QtMessageHandler m_previous = nullptr;
};

TEST(SecretServiceFallback, WithoutASecretServiceTheOwnerOnlyFileKeepsTheValuesAndTheLogSaysSoOnce) {
  // No bus address and no session bus socket: nobody to ask.
  QTemporaryDir runtime;
  const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS"), runtimeDir = qgetenv("XDG_RUNTIME_DIR");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  Config::set(QStringLiteral("services.keychain"), QStringLiteral("real"));
  EXPECT_FALSE(SecretService::isRunning());
  {
    LogCapture log;
    SecureStore& store = freshSharedStore();
    EXPECT_FALSE(store.usesKeyring());
    ASSERT_TRUE(store.set(token("file-token")));
    EXPECT_EQ(freshSharedStore().findOne("session", "token")->value, "file-token");
    EXPECT_EQ(LogCapture::count(QStringLiteral("no Secret Service")), 1);
  }
  EXPECT_TRUE(fileText(SecureStore::shared().filePath()).contains(QByteArray("file-token").toBase64()));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(SecureStore::shared().filePath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  if (!address.isNull()) qputenv("DBUS_SESSION_BUS_ADDRESS", address);
  if (runtimeDir.isNull()) qunsetenv("XDG_RUNTIME_DIR");
  else qputenv("XDG_RUNTIME_DIR", runtimeDir);
  Config::reload();
  Paths::setRoot(Paths::root());
}

}  // namespace
}  // namespace zq::test::secret_service_test
