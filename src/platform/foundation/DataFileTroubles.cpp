#include "platform/foundation/DataFileTroubles.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace zq {

namespace {

std::mutex g_troublesMutex;
QList<DataFileTrouble>& pending() {
  static QList<DataFileTrouble> troubles;
  return troubles;
}

}  // namespace

QString DataFileTroubles::setAside(const QString& path) {
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = path + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n) {
    aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  }
  return QDir().rename(path, aside) ? aside : QString();
}

void DataFileTroubles::report(const DataFileTrouble& trouble) {
  static std::once_flag hooked;
  std::call_once(hooked, [] {
    Paths::onRootChanged([] {
      std::lock_guard lock(g_troublesMutex);
      pending().clear();
    });
  });
  {
    std::lock_guard lock(g_troublesMutex);
    pending().append(trouble);
  }
  dispatchMain([] { NotificationCenter::defaultCenter().post(QString::fromLatin1(kDataFileTroubleNotice)); });
}

QList<DataFileTrouble> DataFileTroubles::takePending() {
  std::lock_guard lock(g_troublesMutex);
  return std::exchange(pending(), {});
}

}  // namespace zq
