#pragma once
// Download tests against the local service: a files folder made at run time (a large
// pseudo-random file, a text file, the catalogue's chapter audio), the service serving it
// for every host role, a fresh database and clean download singletons per test.
#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "ApiTestSupport.h"
#include "support/TestSupport.h"

namespace zq::test {

// The folder the service serves under /files/.
QString downloadFilesDir();
// The test service (started once per program); nullptr when it could not start.
LocalService* downloadService();
QByteArray sha256Of(const QString& path);
QByteArray sha256OfBytes(const QByteArray& data);

inline const QString kBigFile = QStringLiteral("big.bin");          // 8 MiB
inline const QString kTextFile = QStringLiteral("text.txt");        // a short text
inline const QString kChapterAudio = QStringLiteral("audio/books/101/1011.mp3");  // book 101, chapter 1011

class DownloadTest : public ApiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString fileUrl(const QString& name) const;
  QString sourcePath(const QString& name) const { return downloadFilesDir() + '/' + name; }
  qint64 sourceSize(const QString& name) const;
  // A /_test/fail rule on the file's path, e.g. "status=401&times=1".
  void failFile(const QString& name, const QString& query) const;
  // Lets go what a hold=1 rule of failFile(name, …) holds.
  void releaseFile(const QString& name) const;
  // Requests of `path` that the service recorded.
  int receivedCount(const QString& path) const;
  LocalService* service = nullptr;
};

}  // namespace zq::test
