#include "platform/foundation/SecureStore.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace zq {

namespace {
std::mutex g_sharedMutex;
std::unique_ptr<SecureStore> g_shared;
bool g_inMemory = false;

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}  // namespace

SecureStore& SecureStore::shared() {
  std::lock_guard lock(g_sharedMutex);
  static std::once_flag hooked;
  std::call_once(hooked, [] {
    Paths::onRootChanged([] {
      std::lock_guard lock(g_sharedMutex);
      g_shared.reset();
    });
  });
  if (!g_shared) {
    g_shared = std::make_unique<SecureStore>(g_inMemory ? QString() : Paths::secure() + QStringLiteral("/items.json"));
  }
  return *g_shared;
}

void SecureStore::useInMemory() {
  std::lock_guard lock(g_sharedMutex);
  g_inMemory = true;
  g_shared.reset();
}

SecureStore::SecureStore(const QString& filePath) : m_path(filePath) { load(); }

void SecureStore::load() {
  if (m_path.isEmpty()) return;
  QFile file(m_path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
  for (const QJsonValue& v : doc.array()) {
    const QJsonObject o = v.toObject();
    SecureItem item;
    item.service = o["service"].toString();
    item.account = o["account"].toString();
    item.value = QByteArray::fromBase64(o["value"].toString().toLatin1());
    item.generic = QByteArray::fromBase64(o["generic"].toString().toLatin1());
    item.description = o["description"].toString();
    item.label = o["label"].toString();
    item.accessGroup = o["accessGroup"].toString();
    m_items.push_back(std::move(item));
  }
}

bool SecureStore::save() {
  if (m_path.isEmpty()) return true;
  QJsonArray array;
  for (const SecureItem& item : m_items) {
    array.append(QJsonObject{
        {"service", item.service},
        {"account", item.account},
        {"value", QString::fromLatin1(item.value.toBase64())},
        {"generic", QString::fromLatin1(item.generic.toBase64())},
        {"description", item.description},
        {"label", item.label},
        {"accessGroup", item.accessGroup},
    });
  }
  QSaveFile file(m_path);
  if (!file.open(QIODevice::WriteOnly)) {
    qCWarning(lcFoundation) << "secure store: cannot open its file for writing";
    return false;
  }
  // Restrict the temporary file before any secret is written to it.
  file.setPermissions(kOwnerOnly);
  file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
  if (!file.commit()) {
    qCWarning(lcFoundation) << "secure store: cannot write its file";
    return false;
  }
  QFile::setPermissions(m_path, kOwnerOnly);
  return true;
}

std::vector<SecureItem>::iterator SecureStore::find(const QString& service, const QString& account, bool ci) {
  const auto cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
  return std::find_if(m_items.begin(), m_items.end(), [&](const SecureItem& item) {
    return item.service.compare(service, cs) == 0 && item.account.compare(account, cs) == 0;
  });
}

bool SecureStore::add(const SecureItem& item) {
  std::lock_guard lock(m_mutex);
  if (find(item.service, item.account, false) != m_items.end()) return false;
  m_items.push_back(item);
  return save();
}

bool SecureStore::update(const SecureItem& item) {
  std::lock_guard lock(m_mutex);
  auto it = find(item.service, item.account, false);
  if (it == m_items.end()) return false;
  *it = item;
  return save();
}

bool SecureStore::set(const SecureItem& item) {
  std::lock_guard lock(m_mutex);
  auto it = find(item.service, item.account, false);
  if (it == m_items.end()) m_items.push_back(item);
  else *it = item;
  return save();
}

std::optional<SecureItem> SecureStore::findOne(const QString& service, const QString& account,
                                               bool caseInsensitive) const {
  std::lock_guard lock(m_mutex);
  auto* self = const_cast<SecureStore*>(this);
  auto it = self->find(service, account, caseInsensitive);
  if (it == m_items.end()) return std::nullopt;
  return *it;
}

bool SecureStore::remove(const QString& service, const QString& account) {
  std::lock_guard lock(m_mutex);
  auto it = find(service, account, false);
  if (it == m_items.end()) return false;
  m_items.erase(it);
  return save();
}

}  // namespace zq
