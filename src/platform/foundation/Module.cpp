/*
 * Loads plugin libraries by name and remembers each outcome for the rest of the process. One mutex
 * covers the search, dlopen and the module's entry, so a second caller for the same module waits
 * and then finds the recorded result.
 */
#include "platform/foundation/Module.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <dlfcn.h>
#include <mutex>

Q_LOGGING_CATEGORY(lcModule, "zq.module")

namespace zq {

namespace {

struct State {
  std::mutex mutex;
  QStringList loaded;
  QHash<QString, QString> failed;
};

State& state() {
  // Never destroyed: a loaded module stays mapped until the process ends.
  static State* s = new State;
  return *s;
}

QStringList folders() {
  // Order matters: load() takes the first folder that has the file, so the one beside the program
  // wins over the build's.
  QStringList list;
  if (QCoreApplication::instance())
    list << QCoreApplication::applicationDirPath() + QStringLiteral("/modules");
#ifdef ZQ_MODULE_DIR
  list << QStringLiteral(ZQ_MODULE_DIR);
#endif
  return list;
}

}  // namespace

bool Module::load(const char* name) {
  const QString module = QString::fromLatin1(name);
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.loaded.contains(module)) return true;
  // A failure is final: a file that appears later is not tried in this process.
  if (s.failed.contains(module)) return false;
  const QString file = QStringLiteral("libzq_module_%1.so").arg(module);
  QString path;
  for (const QString& folder : folders()) {
    if (QFileInfo::exists(folder + u'/' + file)) {
      path = folder + u'/' + file;
      break;
    }
  }
  QString problem;
  if (path.isEmpty()) {
    problem = QStringLiteral("%1 is in none of %2").arg(file, folders().join(QStringLiteral(", ")));
  } else if (void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
    const QByteArray entry = "zq_module_" + QByteArray(name) + "_install";
    if (auto* install = reinterpret_cast<void (*)()>(::dlsym(handle, entry.constData()))) {
      // Runs with the mutex held, so an entry must not call back into Module: that would deadlock.
      // The name is recorded only after the entry returns.
      install();
      s.loaded << module;
      qCInfo(lcModule).noquote() << "loaded" << path;
      return true;
    }
    problem = QStringLiteral("%1 has no entry %2").arg(path, QString::fromLatin1(entry));
    ::dlclose(handle);
  } else {
    problem = QString::fromLocal8Bit(::dlerror());
  }
  s.failed.insert(module, problem);
  qCCritical(lcModule).noquote() << "cannot load the" << module << "module:" << problem;
  return false;
}

bool Module::isLoaded(const char* name) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.loaded.contains(QString::fromLatin1(name));
}

QStringList Module::loaded() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.loaded;
}

QString Module::error(const char* name) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // A name that did not fail, or was never tried, is not in the map and gives an empty text.
  return s.failed.value(QString::fromLatin1(name));
}

}  // namespace zq
