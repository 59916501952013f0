/*
 * Gives each download test the same starting point: known files, one local service that serves
 * them, and download singletons without leftovers. The files and the service are made on first use
 * and shared by the whole program, so SetUp resets the service instead of starting another. SetUp
 * then points every host role at it, prepares the database and creates the manager. TearDown works
 * in the opposite direction: it lets background jobs end, resets engine and queue, and takes out
 * whatever hooks a test installed. The remaining helpers steer the service through its /_test/
 * addresses.
 */
#include "DownloadTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrlQuery>

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "download/ZQDisasterRecoveryManager.h"
#include "download/ZQDownloadTask.h"
#include "download/ZQDownloader.h"
#include "download/ZQNewDownloadManager.h"
#include "platform/foundation/Config.h"

namespace zq::test {

namespace {

// Creates missing parent folders first; the chapter audio lies several levels below the root.
void writeFile(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(data);
}

// The same size and seed give the same bytes. Whole 32-bit words are filled, 2097152 of them for 8
// MiB, so `size` has to be a multiple of 4 or the last bytes stay uninitialised.
QByteArray pseudoRandom(qint64 size, quint32 seed) {
  QByteArray data(size, Qt::Uninitialized);
  QRandomGenerator generator(seed);
  generator.fillRange(reinterpret_cast<quint32*>(data.data()), size / 4);
  return data;
}

}  // namespace

QString downloadFilesDir() {
  // Made before the service that serves it, so it is removed after that service stops.
  static const QTemporaryDir dir;
  // A static initialiser, so the files are written on the first call only.
  static const bool written = [] {
    writeFile(dir.path() + '/' + kBigFile, pseudoRandom(8 * 1024 * 1024, 7));
    writeFile(dir.path() + '/' + kTextFile, QByteArray("下载测试：一段短短的文字。\n").repeated(40));
    writeFile(dir.path() + '/' + kChapterAudio, pseudoRandom(300 * 1024, 11));
    return true;
  }();
  Q_UNUSED(written);
  return dir.path();
}

LocalService* downloadService() {
  static std::unique_ptr<LocalService> service;
  if (!service) service = std::make_unique<LocalService>(QStringList{QStringLiteral("--files"), downloadFilesDir()});
  return service->isRunning() ? service.get() : nullptr;
}

QByteArray sha256OfBytes(const QByteArray& data) {
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QByteArray sha256Of(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Reads through the device instead of loading the whole file. An unreadable file gives an empty
  // result, which no real digest of 64 hex characters equals.
  hash.addData(&file);
  return hash.result().toHex();
}

void DownloadTest::SetUp() {
  ApiTest::SetUp();
  service = downloadService();
  ASSERT_NE(service, nullptr);
  control(*service, QStringLiteral("/_test/reset"));
  const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
  startRoles(host, host, host);
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1"));
  ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
  ZQDisasterRecoveryManager::sharedManager().reset();
  // Created before any test touches the engine, so the queue is the engine's delegate.
  ZQNewDownloadManager::sharedDownloadManager();
}

void DownloadTest::TearDown() {
  // Jobs the manager handed to the worker pool can still be filling the queue; let them
  // end first, or the next test starts with their transfers in flight.
  EXPECT_TRUE(spinUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
  ZQDownloadTask::shareManager().reset();
  // Runs what the engine has already posted to the main thread while the queue is still as the
  // test left it; after the queue's reset it would reach the next test.
  drainMainQueue();
  ZQDownloader::sharedDownloadManager().reset();
  // The manager is created once per program, so SetUp does not connect engine and queue again; it
  // has to be done here.
  ZQDownloadTask::shareManager().setDelegate(&ZQDownloader::sharedDownloadManager());
  ZQDownloadTask::setFileWriterFactory(nullptr);
  // The delegate can be a member of the test's fixture, which is about to be destroyed.
  ZQNewDownloadManager::sharedDownloadManager().setDelegate(nullptr);
  ZQDisasterRecoveryManager::setStrategySource(nullptr);
  ZQDisasterRecoveryManager::sharedManager().reset();
  ApiTest::TearDown();
}

QString DownloadTest::fileUrl(const QString& name) const {
  return service->baseUrl() + QStringLiteral("/files/") + name;
}

qint64 DownloadTest::sourceSize(const QString& name) const { return QFileInfo(sourcePath(name)).size(); }

// Only the path is encoded here. `query` is appended as it stands, so its values must already be
// percent-encoded where they need it.
void DownloadTest::failFile(const QString& name, const QString& query) const {
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("path"), QStringLiteral("/files/") + name);
  control(*service, QStringLiteral("/_test/fail?") + q.toString(QUrl::FullyEncoded) + '&' + query);
}

void DownloadTest::releaseFile(const QString& name) const {
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("path"), QStringLiteral("/files/") + name);
  control(*service, QStringLiteral("/_test/release?") + q.toString(QUrl::FullyEncoded));
}

// `path` is the full path on the service, not a name below /files/. An answer without a list
// counts as 0.
int DownloadTest::receivedCount(const QString& path) const {
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("path"), path);
  return control(*service, QStringLiteral("/_test/received?") + q.toString(QUrl::FullyEncoded))
      .value(QLatin1String("list"))
      .toArray()
      .size();
}

}  // namespace zq::test
