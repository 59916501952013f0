#include "platform/foundation/Config.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <mutex>
#include <optional>

namespace zq {

namespace {
std::mutex g_mutex;
std::optional<QVariantMap> g_file;
QVariantMap g_overrides;

const QVariantMap& fileValues() {
  if (!g_file) {
    g_file = QVariantMap();
    QFile file(Paths::resource(QStringLiteral("config.json")));
    if (file.open(QIODevice::ReadOnly)) {
      QJsonParseError error;
      const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
      if (doc.isObject()) *g_file = doc.object().toVariantMap();
      else qCWarning(lcFoundation) << "config.json unreadable:" << error.errorString();
    } else {
      qCWarning(lcFoundation) << "config.json missing from the resources";
    }
  }
  return *g_file;
}
}  // namespace

QString Config::environmentName(const QString& key) {
  QString name = QStringLiteral("ZQCONF_");
  for (QChar c : key) name += c.isLetterOrNumber() ? c.toUpper() : QChar('_');
  return name;
}

namespace {
// The environment variable of each key asked for: a request reads its keys every time,
// and the name is the same each time (the environment itself is read every time, as a
// test may set it at any moment). Keys are the program's own few; held under g_mutex.
const QByteArray& configEnvironmentNameOf(const QString& key) {
  static QHash<QString, QByteArray> names;
  auto it = names.constFind(key);
  if (it == names.constEnd()) it = names.insert(key, Config::environmentName(key).toLatin1());
  return *it;
}
}  // namespace

QString Config::value(const QString& key, const QString& fallback) {
  std::lock_guard lock(g_mutex);
  if (auto it = g_overrides.constFind(key); it != g_overrides.constEnd()) return it->toString();
  const QByteArray env = qgetenv(configEnvironmentNameOf(key).constData());
  if (!env.isNull()) return QString::fromUtf8(env);
  const QVariantMap& values = fileValues();
  if (auto it = values.constFind(key); it != values.constEnd()) return it->toString();
  return fallback;
}

bool Config::has(const QString& key) {
  {
    std::lock_guard lock(g_mutex);
    if (g_overrides.contains(key) || fileValues().contains(key)) return true;
  }
  return qEnvironmentVariableIsSet(environmentName(key).toLatin1().constData());
}

void Config::set(const QString& key, const QString& value) {
  std::lock_guard lock(g_mutex);
  g_overrides.insert(key, value);
}

void Config::reload() {
  std::lock_guard lock(g_mutex);
  g_overrides.clear();
  g_file.reset();
}

}  // namespace zq
