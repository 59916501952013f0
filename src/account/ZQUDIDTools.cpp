#include "account/ZQUDIDTools.h"

#include "platform/device/DeviceIdentifiers.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/SecureStore.h"

namespace zq {
namespace {

const QString kUUID = QStringLiteral("UUID");

// The item is keyed by its generic attribute ("UUID") and the access group; the account
// is the empty text.
QString accessGroup() {
  return Config::value(QStringLiteral("bundle.teamIdentifier")) + QLatin1Char('.') + Bundle::info().identifier;
}

SecureItem makeItem(const QString& udid) {
  SecureItem item;
  item.service = kUUID;
  item.account = QString();
  item.value = udid.toUtf8();
  item.generic = kUUID.toUtf8();
  item.description = kUUID;
  item.label = QString();
  item.accessGroup = accessGroup();
  return item;
}

// The app's own store holds only this app's items, so the access group written with the
// item needs no check on reading.
std::optional<SecureItem> findItem() { return SecureStore::shared().findOne(kUUID, QString(), true); }

}  // namespace

QString ZQUDIDTools::_UDID_iOS7() {
  const auto& ids = DeviceIdentifiers::shared();
  if (!ids.isAdvertisingTrackingEnabled() && Device::systemVersionAtLeast(QStringLiteral("10.0"))) {
    return ids.simulatedIdentifier();
  }
  return ids.advertisingIdentifier();
}

std::optional<QString> ZQUDIDTools::getUDIDFromKeyChain() {
  const auto item = findItem();
  if (!item) return std::nullopt;
  return QString::fromUtf8(item->value);
}

bool ZQUDIDTools::updateUDIDInKeyChain(const QString& udid) {
  if (!findItem()) return false;
  return SecureStore::shared().update(makeItem(udid));
}

bool ZQUDIDTools::settUDIDToKeyChain(const QString& udid) {
  if (findItem()) {
    updateUDIDInKeyChain(udid);
    return true;
  }
  return SecureStore::shared().add(makeItem(udid));
}

QString ZQUDIDTools::UDID() {
  const auto stored = getUDIDFromKeyChain();
  const QString fresh = _UDID_iOS7();
  if (stored && *stored != QLatin1String(kZeroIdentifier) && *stored == fresh) return *stored;
  const QString again = _UDID_iOS7();
  settUDIDToKeyChain(again);
  return again;
}

}  // namespace zq
