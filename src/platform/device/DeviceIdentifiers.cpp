#include "platform/device/DeviceIdentifiers.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <QUuid>
#include <mutex>

#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ServiceRegistry.h"

namespace zq {

QString DeviceIdentifiers::systemVersion() const { return Device::profile().systemVersion; }
QString DeviceIdentifiers::model() const { return Device::profile().idiom; }
QString DeviceIdentifiers::machine() const { return Device::profile().machine; }

DeviceIdentifiers& DeviceIdentifiers::shared() {
  const auto identifiers = ServiceRegistry::getOrInstall<DeviceIdentifiers>([] { return std::make_shared<HostDeviceIdentifiers>(); });
  return *identifiers;  // the registry keeps it
}

void DeviceIdentifiers::install(std::shared_ptr<DeviceIdentifiers> identifiers) {
  ServiceRegistry::install<DeviceIdentifiers>(std::move(identifiers));
}

QString uuidTextFromBytes(const QByteArray& bytes) {
  const QByteArray hex = bytes.left(16).toHex().toUpper().leftJustified(32, '0');
  return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' +
                             hex.mid(20, 12));
}

struct HostDeviceIdentifiers::Impl {
  mutable std::mutex mutex;
  QString advertising;
  QString simulated;
  bool tracking = true;
  QString root;
  ObserverToken foreground;
};

HostDeviceIdentifiers::HostDeviceIdentifiers() : d(std::make_unique<Impl>()) {
  refresh();
  d->foreground = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kApplicationWillEnterForegroundNotification), nullptr,
      [this](const Notification&) { refresh(); });
}

HostDeviceIdentifiers::~HostDeviceIdentifiers() { NotificationCenter::defaultCenter().removeObserver(d->foreground); }

void HostDeviceIdentifiers::refresh() {
  const QString path = Paths::library() + QStringLiteral("/advertisingIdentifier");
  QString advertising;
  if (const auto stored = files::readAll(path); stored && QUuid::fromString(QString::fromLatin1(*stored)).isNull() == false) {
    advertising = QString::fromLatin1(stored->trimmed()).toUpper();
  } else {
    advertising = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    files::makeDir(Paths::library());
    files::atomicWrite(path, advertising.toLatin1());
  }
  QByteArray machineId = QSysInfo::machineUniqueId();
  if (machineId.isEmpty()) machineId = QSysInfo::machineHostName().toUtf8();
  const QString simulated = uuidTextFromBytes(QCryptographicHash::hash(QByteArray(QByteArray("device:") + machineId), QCryptographicHash::Md5));
  const bool tracking = Config::value(QStringLiteral("device.adTrackingEnabled"), QStringLiteral("true")) != "false";
  std::lock_guard lock(d->mutex);
  d->advertising = advertising;
  d->simulated = simulated;
  d->tracking = tracking;
  d->root = Paths::root();
}

QString HostDeviceIdentifiers::advertisingIdentifier() const {
  if (Paths::root() != d->root) const_cast<HostDeviceIdentifiers*>(this)->refresh();  // another install
  std::lock_guard lock(d->mutex);
  return d->tracking ? d->advertising : QString::fromLatin1(kZeroIdentifier);
}

bool HostDeviceIdentifiers::isAdvertisingTrackingEnabled() const {
  std::lock_guard lock(d->mutex);
  return d->tracking;
}

QString HostDeviceIdentifiers::simulatedIdentifier() const {
  std::lock_guard lock(d->mutex);
  return d->simulated;
}

}  // namespace zq
