/*
 * Keeps settings in a map guarded by a mutex and saves them as one JSON object of type-tagged
 * values. Writes change only memory and set m_dirty; synchronize() encodes the whole map into the
 * file, and reload() decodes it back. Typed reads go through objectForKey(), then convert or
 * reject what it returns. standard() shares one store per root, saving and dropping it when the
 * root changes.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/DataFileTroubles.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zq {

namespace {

// Values are stored as {"t": type, "v": value} so integers, doubles, dates and data
// come back as what was written.
QJsonValue encode(const QVariant& value) {
  QJsonObject o;
  switch (value.metaType().id()) {
    case QMetaType::Bool: o["t"] = "bool"; o["v"] = value.toBool(); break;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
      // Integers are written as decimal text, which keeps every digit of a 64-bit value however a
      // JSON reader treats numbers. All widths come back as qint64: the int 5 is written with tag
      // "int" and value "5", and decodes as a LongLong.
      o["t"] = "int"; o["v"] = QString::number(value.toLongLong()); break;
    case QMetaType::Double: case QMetaType::Float: o["t"] = "real"; o["v"] = value.toDouble(); break;
    case QMetaType::QDateTime:
      // Only the instant is kept, not the time zone; decode() returns it in UTC.
      o["t"] = "date"; o["v"] = QString::number(value.toDateTime().toMSecsSinceEpoch()); break;
    case QMetaType::QByteArray: o["t"] = "data"; o["v"] = QString::fromLatin1(value.toByteArray().toBase64()); break;
    case QMetaType::QStringList: case QMetaType::QVariantList: {
      QJsonArray a;
      for (const QVariant& item : value.toList()) a.append(encode(item));
      o["t"] = "array"; o["v"] = a; break;
    }
    case QMetaType::QVariantMap: case QMetaType::QVariantHash: {
      QJsonObject m;
      const QVariantMap map = value.toMap();
      for (auto it = map.begin(); it != map.end(); ++it) m[it.key()] = encode(it.value());
      o["t"] = "dict"; o["v"] = m; break;
    }
    // A type not listed above is saved as its toString() text and therefore comes back as a
    // string.
    default: o["t"] = "string"; o["v"] = value.toString(); break;
  }
  return o;
}

QVariant decode(const QJsonValue& json) {
  const QJsonObject o = json.toObject();
  const QString t = o["t"].toString();
  const QJsonValue v = o["v"];
  if (t == "bool") return v.toBool();
  if (t == "int") return QVariant::fromValue(v.toString().toLongLong());
  if (t == "real") return v.toDouble();
  if (t == "date") return QDateTime::fromMSecsSinceEpoch(v.toString().toLongLong(), Qt::UTC);
  if (t == "data") return QByteArray::fromBase64(v.toString().toLatin1());
  if (t == "array") {
    QVariantList list;
    for (const QJsonValue& item : v.toArray()) list.append(decode(item));
    return list;
  }
  if (t == "dict") {
    QVariantMap map;
    const QJsonObject m = v.toObject();
    for (auto it = m.begin(); it != m.end(); ++it) map.insert(it.key(), decode(it.value()));
    return map;
  }
  // An unknown or missing tag also ends here: the value is read as text, and one that is not a
  // JSON string gives an empty string instead of an error.
  return v.toString();
}

std::mutex g_standardMutex;
std::unique_ptr<UserDefaults> g_standard;

}  // namespace

// The reference lasts only until the root changes, because the hook below then destroys the store.
// Callers must fetch it again rather than keep it.
UserDefaults& UserDefaults::standard() {
  std::lock_guard lock(g_standardMutex);
  static std::once_flag hooked;
  std::call_once(hooked, [] {
    // Both hooks lock g_standardMutex themselves, so neither may run from inside standard(), which
    // already holds it.
    Paths::onRootChanged([] {
      std::lock_guard lock(g_standardMutex);
      // m_path was fixed at construction, so pending values go to the file of the root this store
      // was made for.
      if (g_standard) g_standard->synchronize();
      g_standard.reset();
    });
    if (auto* app = QCoreApplication::instance()) {
      QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
        std::lock_guard lock(g_standardMutex);
        if (g_standard) g_standard->synchronize();
      });
    }
  });
  if (!g_standard) {
    g_standard = std::make_unique<UserDefaults>(Paths::library() + QStringLiteral("/Preferences/standard.json"));
  }
  return *g_standard;
}

UserDefaults::UserDefaults(const QString& filePath) : m_path(filePath) { reload(); }

UserDefaults::~UserDefaults() { synchronize(); }

void UserDefaults::reload() {
  std::lock_guard lock(m_mutex);
  // Only the set values are dropped; registered defaults survive a reload.
  m_values.clear();
  m_dirty = false;
  const DataFileTroubles::StoreFile file = DataFileTroubles::readStoreFile(m_path, QStringLiteral("设置"), false);
  // A file out of reach is never written over; a damaged one is kept aside and the
  // settings start empty.
  m_keepFile = file.state == DataFileTroubles::StoreFile::State::Kept;
  if (file.state != DataFileTroubles::StoreFile::State::Read) return;
  const QJsonDocument& doc = file.document;
  const QJsonObject root = doc.object();
  for (auto it = root.begin(); it != root.end(); ++it) m_values.insert(it.key(), decode(it.value()));
}

bool UserDefaults::synchronize() {
  std::lock_guard lock(m_mutex);
  // A store without changes reports true even for a file that must be kept, since no value of this
  // run would be lost.
  if (!m_dirty) return true;
  if (m_keepFile) return false;
  QJsonObject root;
  for (auto it = m_values.begin(); it != m_values.end(); ++it) root[it.key()] = encode(it.value());
  if (!files::atomicWrite(m_path, QJsonDocument(root).toJson(QJsonDocument::Compact))) {
    qCWarning(lcFoundation) << "cannot write user defaults";
    // m_dirty stays set after a failed write, so the next call tries again.
    return false;
  }
  m_dirty = false;
  return true;
}

std::optional<QVariant> UserDefaults::objectForKey(const QString& key) const {
  std::lock_guard lock(m_mutex);
  auto it = m_values.constFind(key);
  if (it != m_values.constEnd()) return *it;
  // A set value hides the registered one, and removing it brings the default back: with 3
  // registered and 5 set, a read gives 5, and after removal 3.
  it = m_registered.constFind(key);
  if (it != m_registered.constEnd()) return *it;
  return std::nullopt;
}

bool UserDefaults::boolForKey(const QString& key) const {
  const auto v = objectForKey(key);
  if (!v) return false;
  // Text gets its own rule because QVariant would take "no" as true. Here "Yes", "TRUE" and "2"
  // are true, while "no", "on" and "0" are false, since toLongLong() gives 0 for text that is not
  // an integer.
  if (v->metaType().id() == QMetaType::QString) {
    const QString s = v->toString().trimmed().toLower();
    return s == "yes" || s == "true" || s.toLongLong() != 0;
  }
  return v->toBool();
}

qint64 UserDefaults::integerForKey(const QString& key) const {
  const auto v = objectForKey(key);
  if (!v) return 0;
  // Going through double lets text such as "12.7" read as 12; text that is no number gives 0.
  if (v->metaType().id() == QMetaType::QString) return qint64(v->toString().trimmed().toDouble());
  // The cast cuts toward zero where QVariant's own conversion rounds: 2.7 gives 2, not 3.
  if (v->metaType().id() == QMetaType::Double) return qint64(v->toDouble());
  return v->toLongLong();
}

double UserDefaults::doubleForKey(const QString& key) const {
  const auto v = objectForKey(key);
  return v ? v->toDouble() : 0.0;
}

QString UserDefaults::stringForKey(const QString& key) const {
  const auto v = objectForKey(key);
  if (!v) return {};
  switch (v->metaType().id()) {
    // Containers and raw data read as empty, while other types give their text, so an integer 5
    // reads as "5".
    case QMetaType::QVariantList: case QMetaType::QVariantMap: case QMetaType::QByteArray:
    case QMetaType::QStringList: return {};
    default: return v->toString();
  }
}

QDateTime UserDefaults::dateForKey(const QString& key) const {
  const auto v = objectForKey(key);
  return v && v->metaType().id() == QMetaType::QDateTime ? v->toDateTime() : QDateTime();
}

QByteArray UserDefaults::dataForKey(const QString& key) const {
  const auto v = objectForKey(key);
  return v && v->metaType().id() == QMetaType::QByteArray ? v->toByteArray() : QByteArray();
}

QStringList UserDefaults::stringArrayForKey(const QString& key) const {
  const auto v = objectForKey(key);
  if (!v || !v->canConvert<QVariantList>()) return {};
  QStringList out;
  for (const QVariant& item : v->toList()) {
    // One item that is not a string rejects the whole list: "a" followed by the number 1 gives an
    // empty list, not just "a".
    if (item.metaType().id() != QMetaType::QString) return {};
    out.append(item.toString());
  }
  return out;
}

QVariantList UserDefaults::arrayForKey(const QString& key) const {
  const auto v = objectForKey(key);
  if (!v) return {};
  const int id = v->metaType().id();
  return id == QMetaType::QVariantList || id == QMetaType::QStringList ? v->toList() : QVariantList();
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) const {
  const auto v = objectForKey(key);
  return v && v->metaType().id() == QMetaType::QVariantMap ? v->toMap() : QVariantMap();
}

void UserDefaults::setObject(const QVariant& value, const QString& key) {
  // An invalid variant means removal. This must be settled before the lock below, because
  // removeObjectForKey() takes the same non-recursive mutex.
  if (!value.isValid()) {
    removeObjectForKey(key);
    return;
  }
  // A string list is stored as a QVariantList, the type decode() produces, so setting the same
  // list after a reload still compares as unchanged.
  const QVariant stored = value.metaType().id() == QMetaType::QStringList ? QVariant(value.toList()) : value;
  std::lock_guard lock(m_mutex);
  // The same value again leaves the file as it is: the launch sets several keys to what
  // they already hold, and an unneeded write costs a sync to disk.
  const auto it = m_values.constFind(key);
  // The types are compared too, since QVariant treats equal numbers of different types as equal:
  // writing 1.0 over the integer 1 must count as a change.
  if (it != m_values.constEnd() && it->metaType() == stored.metaType() && *it == stored) return;
  m_values.insert(key, stored);
  m_dirty = true;
}

void UserDefaults::removeObjectForKey(const QString& key) {
  std::lock_guard lock(m_mutex);
  // Removing an absent key leaves m_dirty alone, so it causes no write.
  if (m_values.remove(key)) m_dirty = true;
}

void UserDefaults::registerDefaults(const QVariantMap& defaults) {
  std::lock_guard lock(m_mutex);
  // Registrations add up; for a key registered twice the later value wins.
  for (auto it = defaults.begin(); it != defaults.end(); ++it) m_registered.insert(it.key(), it.value());
}

}  // namespace zq
