/*
 * Reads JSON store files and keeps a damaged one under another name instead of letting it be
 * overwritten. A file that cannot be read or moved stays in place and is marked as kept. Each such
 * case is logged and queued as a trouble under one mutex, then announced on the main thread by a
 * notice that carries no details; a listener collects them with takePending().
 */
#include "platform/foundation/DataFileTroubles.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace zq {

namespace {

std::mutex g_troublesMutex;
// Callers hold g_troublesMutex for as long as they use the returned reference.
QList<DataFileTrouble>& pending() {
  static QList<DataFileTrouble> troubles;
  return troubles;
}

}  // namespace

QString DataFileTroubles::setAside(const QString& path) {
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = path + QStringLiteral(".damaged-") + stamp;
  // The stamp is only exact to the second, so a second "a.json" set aside within it gets "-2" at
  // the end, the next "-3". The link test catches a dangling symbolic link, for which exists() is
  // false although the name is taken.
  for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n) {
    aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  }
  return QDir().rename(path, aside) ? aside : QString();
}

DataFileTroubles::StoreFile DataFileTroubles::readStoreFile(const QString& path, const QString& what, bool array) {
  StoreFile out;
  QFile file(path);
  // A file not there yet is no trouble: nothing is logged or reported.
  if (!file.exists()) return out;
  if (!file.open(QIODevice::ReadOnly)) {
    // Out of reach (its permissions), not damaged: left as it is.
    out.state = StoreFile::State::Kept;
    out.reason = file.errorString();
    qCWarning(lcFoundation).noquote() << "the file" << path << "cannot be read (" + out.reason + ");"
                                      << "it is left as it is and this run keeps its values in memory";
    report({DataFileTrouble::Kind::CannotOpen, what, path, {}, out.reason});
    return out;
  }
  QJsonParseError error;
  out.document = QJsonDocument::fromJson(file.readAll(), &error);
  // Closed before setAside() renames it, as some platforms refuse to rename an open file.
  file.close();
  // Valid JSON of the wrong shape counts as damage too: "[1]" where an object is expected ends up
  // set aside as "not an object".
  if (error.error == QJsonParseError::NoError && (array ? out.document.isArray() : out.document.isObject())) {
    out.state = StoreFile::State::Read;
    return out;
  }
  // Drops a document of the wrong shape, so the caller cannot take values from it.
  out.document = QJsonDocument();
  out.reason = error.error != QJsonParseError::NoError
                   ? QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset)
                   : (array ? QStringLiteral("not a list") : QStringLiteral("not an object"));
  out.aside = setAside(path);
  if (out.aside.isEmpty()) {
    out.state = StoreFile::State::Kept;
    qCWarning(lcFoundation).noquote() << "the file" << path << "is damaged (" + out.reason + ") and cannot be set"
                                      << "aside; it is left as it is and this run keeps its values in memory";
    report({DataFileTrouble::Kind::CannotOpen, what, path, {}, out.reason});
    return out;
  }
  out.state = StoreFile::State::SetAside;
  qCWarning(lcFoundation).noquote() << "the file" << path << "was damaged (" + out.reason + "); it is kept as"
                                    << out.aside << "and its store starts empty";
  report({DataFileTrouble::Kind::SetAside, what, path, out.aside, out.reason});
  return out;
}

void DataFileTroubles::report(const DataFileTrouble& trouble) {
  static std::once_flag hooked;
  std::call_once(hooked, [] {
    // Registered once, with the first report. Troubles waiting when the root changes concern files
    // of the old root and are dropped.
    Paths::onRootChanged([] {
      std::lock_guard lock(g_troublesMutex);
      pending().clear();
    });
  });
  {
    std::lock_guard lock(g_troublesMutex);
    // Queued before the notice is sent, so its listener finds the trouble there. Several reports
    // may be collected at the first notice, leaving an empty list for the later ones.
    pending().append(trouble);
  }
  // Before the application object there is no one to tell yet: the report waits.
  if (!QCoreApplication::instance()) return;
  dispatchMain([] { NotificationCenter::defaultCenter().post(QString::fromLatin1(kDataFileTroubleNotice)); });
}

QList<DataFileTrouble> DataFileTroubles::takePending() {
  std::lock_guard lock(g_troublesMutex);
  // Taking and emptying happen under one lock, so a trouble is handed out once and none added
  // meanwhile is lost.
  return std::exchange(pending(), {});
}

}  // namespace zq
