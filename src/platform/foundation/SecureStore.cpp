/*
 * Keeps a list of secret items in memory and mirrors it to a JSON file, with each value either in
 * the keyring or, base64-coded, in the file itself. Construction loads the list and may move
 * values from the file into the keyring. A change is made in memory first, then its value is
 * placed, then the whole list is rewritten; that order matters because the saved form depends on
 * where the value ended up. One mutex guards the shared instance, another the items of each store.
 */
#include "platform/foundation/SecureStore.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/DataFileTroubles.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/SecretService.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>

namespace zq {

namespace {
std::mutex g_sharedMutex;
std::unique_ptr<SecureStore> g_shared;
bool g_inMemory = false;

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Said once per process: where the values of the secure store are kept instead.
void noteFileFallback() {
  static std::atomic<bool> said{false};
  if (said.exchange(true)) return;
  qCInfo(lcFoundation) << "secure store: no Secret Service runs on the session bus; secrets stay in the "
                          "owner-only file of the app's root";
}

void noteKeyringFailure() {
  static std::atomic<bool> said{false};
  if (said.exchange(true)) return;
  qCWarning(lcFoundation) << "secure store: the keyring refused a secret; it stays in the owner-only file";
}

// The keyring of the store at `filePath`, or none when the configuration or the session
// has none. Secrets are filed under the bundle and the root, so two roots never share one.
std::shared_ptr<const SecretService> keyringFor(const QString& filePath) {
  if (Config::value(QStringLiteral("services.keychain"), QStringLiteral("real")) != QLatin1String("real")) {
    return nullptr;
  }
  if (!SecretService::isRunning()) {
    noteFileFallback();
    return nullptr;
  }
  // Two steps up from the file: /r/secure/items.json gives /r/secure, then /r. The result is part
  // of the name secrets are filed under, so a changed form would no longer find those already
  // stored.
  const QString root = QFileInfo(QFileInfo(filePath).absolutePath()).absolutePath();
  return std::make_shared<SecretService>(Config::value(QStringLiteral("bundle.identifier")) + QLatin1Char(' ') + root);
}
}  // namespace

SecureStore& SecureStore::shared() {
  std::lock_guard lock(g_sharedMutex);
  static std::once_flag hooked;
  std::call_once(hooked, [] {
    // The hook is registered once but runs at each root change. It takes g_sharedMutex itself, so
    // it must not be triggered by a thread that is inside shared().
    Paths::onRootChanged([] {
      std::lock_guard lock(g_sharedMutex);
      g_shared.reset();
    });
  });
  if (!g_shared) {
    if (g_inMemory) {
      g_shared = std::make_unique<SecureStore>(QString());
    } else {
      const QString path = Paths::secure() + QStringLiteral("/items.json");
      g_shared = std::make_unique<SecureStore>(path, keyringFor(path));
    }
  }
  // The reference is good only until the root changes or useInMemory() runs, as both destroy the
  // store; ask again rather than keep it.
  return *g_shared;
}

void SecureStore::useInMemory() {
  std::lock_guard lock(g_sharedMutex);
  g_inMemory = true;
  g_shared.reset();
}

// m_path must stay declared before m_keyring, whose initializer reads it. An empty path drops the
// keyring too, so an in-memory store leaves no trace there.
SecureStore::SecureStore(const QString& filePath, std::shared_ptr<const SecretService> keyring)
    : m_path(filePath), m_keyring(m_path.isEmpty() ? nullptr : std::move(keyring)) {
  load();
}

SecureStore::~SecureStore() = default;

// A JSON array keeps the two parts apart: "a b" with "c" gives ["a b","c"], while "a" with "b c"
// gives ["a","b c"]. Joined by a space, both would be the same key.
QString SecureStore::keyringKey(const QString& service, const QString& account) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{service, account}).toJson(QJsonDocument::Compact));
}

// Needs the entry's service, account and value filled in. When the keyring refuses, inKeyring ends
// up false, which makes the next save() write the value to the file instead of losing it.
void SecureStore::placeValue(Entry& entry) {
  entry.unreadable = false;
  if (!m_keyring) {
    entry.inKeyring = false;
    return;
  }
  entry.inKeyring = m_keyring->write(keyringKey(entry.item.service, entry.item.account), entry.item.value) ==
                    SecretService::Outcome::Done;
  if (!entry.inKeyring) noteKeyringFailure();
}

void SecureStore::load() {
  if (m_path.isEmpty()) return;
  const DataFileTroubles::StoreFile file = DataFileTroubles::readStoreFile(m_path, QStringLiteral("登录信息"), true);
  // A file out of reach is never written over. A damaged one is kept aside (owner-only: it
  // may hold values in the clear) and the store starts empty.
  m_keepFile = file.state == DataFileTroubles::StoreFile::State::Kept;
  if (file.state == DataFileTroubles::StoreFile::State::SetAside) {
    QFile::setPermissions(file.aside, kOwnerOnly);
    m_damagedAtLoad = file.reason;
  }
  if (file.state != DataFileTroubles::StoreFile::State::Read) return;
  const QJsonDocument& doc = file.document;
  bool changed = false;
  for (const QJsonValue& v : doc.array()) {
    const QJsonObject o = v.toObject();
    Entry entry;
    SecureItem& item = entry.item;
    item.service = o["service"].toString();
    item.account = o["account"].toString();
    item.generic = QByteArray::fromBase64(o["generic"].toString().toLatin1());
    item.description = o["description"].toString();
    item.label = o["label"].toString();
    item.accessGroup = o["accessGroup"].toString();
    if (o["keyring"].toBool()) {
      entry.inKeyring = true;
      // Having no keyring counts as Failed, not NotFound: the secret may still exist, so its entry
      // must survive a run without a Secret Service.
      const auto outcome = m_keyring ? m_keyring->read(keyringKey(item.service, item.account), &item.value)
                                     : SecretService::Outcome::Failed;
      if (outcome == SecretService::Outcome::NotFound) {
        changed = true;  // its value is gone: so is the item
        continue;
      }
      // The entry stays in the list with its marker, so later saves carry it along and a later
      // start can read it again.
      entry.unreadable = outcome != SecretService::Outcome::Done;
    } else {
      item.value = QByteArray::fromBase64(o["value"].toString().toLatin1());
      if (m_keyring) {
        // Kept in the file by an earlier start without a keyring: moved over now.
        placeValue(entry);
        // A refused move needs no rewrite, since the file already holds that value. An earlier
        // true is kept.
        changed = changed || entry.inKeyring;
      }
    }
    m_items.push_back(std::move(entry));
  }
  if (changed) save();
}

// Callers hold m_mutex, except load(), which runs in the constructor before anyone else can see
// the store. False means the file was not updated; the change in memory stays.
bool SecureStore::save() {
  if (m_path.isEmpty()) return true;
  if (m_keepFile) {
    qCWarning(lcFoundation) << "secure store: its file is out of reach; the change is kept for this run only";
    return false;
  }
  QJsonArray array;
  for (const Entry& entry : m_items) {
    const SecureItem& item = entry.item;
    QJsonObject object{
        {"service", item.service},
        {"account", item.account},
        {"generic", QString::fromLatin1(item.generic.toBase64())},
        {"description", item.description},
        {"label", item.label},
        {"accessGroup", item.accessGroup},
    };
    // An unreadable entry has inKeyring set, so just its marker is written and never the value
    // that could not be read.
    if (entry.inKeyring) object.insert("keyring", true);
    else object.insert("value", QString::fromLatin1(item.value.toBase64()));
    array.append(object);
  }
  if (!files::atomicWrite(m_path, QJsonDocument(array).toJson(QJsonDocument::Compact), true)) {
    qCWarning(lcFoundation) << "secure store: cannot write its file";
    return false;
  }
  return true;
}

// Matches unreadable entries too, so each caller decides what to do with them. The caller must
// hold m_mutex, and the iterator is void once m_items grows or shrinks.
std::vector<SecureStore::Entry>::iterator SecureStore::find(const QString& service, const QString& account, bool ci) {
  const auto cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
  return std::find_if(m_items.begin(), m_items.end(), [&](const Entry& entry) {
    return entry.item.service.compare(service, cs) == 0 && entry.item.account.compare(account, cs) == 0;
  });
}

bool SecureStore::add(const SecureItem& item) {
  std::lock_guard lock(m_mutex);
  auto it = find(item.service, item.account, false);
  // An item whose value cannot be read now gives way to the new one.
  if (it != m_items.end() && !it->unreadable) return false;
  // Reached with either no entry or an unreadable one; the latter is reused in place, so no
  // duplicate pair arises.
  if (it == m_items.end()) it = m_items.insert(m_items.end(), Entry{});
  it->item = item;
  placeValue(*it);
  return save();
}

bool SecureStore::update(const SecureItem& item) {
  std::lock_guard lock(m_mutex);
  auto it = find(item.service, item.account, false);
  // An unreadable entry is treated as absent here, while set() overwrites it.
  if (it == m_items.end() || it->unreadable) return false;
  it->item = item;
  placeValue(*it);
  return save();
}

bool SecureStore::set(const SecureItem& item) {
  std::lock_guard lock(m_mutex);
  auto it = find(item.service, item.account, false);
  if (it == m_items.end()) it = m_items.insert(m_items.end(), Entry{});
  it->item = item;
  placeValue(*it);
  return save();
}

std::optional<SecureItem> SecureStore::findOne(const QString& service, const QString& account,
                                               bool caseInsensitive) const {
  std::lock_guard lock(m_mutex);
  const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (const Entry& entry : m_items) {
    // With case ignored, several entries may match, such as "Mail" and "mail"; the first in list
    // order wins. The caller gets a copy, which stays valid after the lock is released.
    if (!entry.unreadable && entry.item.service.compare(service, cs) == 0 && entry.item.account.compare(account, cs) == 0) {
      return entry.item;
    }
  }
  return std::nullopt;
}

bool SecureStore::remove(const QString& service, const QString& account) {
  std::lock_guard lock(m_mutex);
  auto it = find(service, account, false);
  // An entry that cannot be read now is not removed either, and the call answers false.
  if (it == m_items.end() || it->unreadable) return false;
  if (it->inKeyring && m_keyring) m_keyring->remove(keyringKey(service, account));
  m_items.erase(it);
  return save();
}

}  // namespace zq
