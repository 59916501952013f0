#include "mine/ZQSettingManager.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QVariantMap>

#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

Q_LOGGING_CATEGORY(lcSettings, "zq.settings")

namespace zq {

namespace {
// The file's dictionary; an unreadable or foreign file reads as empty (and is replaced by
// the next write, which is what the user asked for).
QVariantMap readPreferences(const QString& path) {
  if (!QFile::exists(path)) return {};
  QString error;
  const auto root = plist::readFile(path, &error);
  if (!root) {
    qCWarning(lcSettings).noquote() << "unreadable preference file:" << error;
    return {};
  }
  return root->toMap();
}
}  // namespace

ZQSettingManager& ZQSettingManager::sharedSettingManager() {
  static ZQSettingManager* manager = new ZQSettingManager();
  return *manager;
}

ZQSettingManager::ZQSettingManager() {
  copyTemplateIfMissing();
  // A new root is a new installation: it gets the template too.
  Paths::onRootChanged([] { copyTemplateIfMissing(); });
}

bool ZQSettingManager::copyTemplateIfMissing() {
  const QString path = preferencesPath();
  if (QFile::exists(path)) return false;
  const auto bytes = files::readAll(Paths::resource(QStringLiteral("Preferences.plist")));
  if (!bytes) {
    qCWarning(lcSettings) << "no preference template among the resources";
    return false;
  }
  files::makeDir(Paths::documents());
  return files::atomicWrite(path, *bytes);
}

QString ZQSettingManager::getPreferencePlistFilePath() {
  copyTemplateIfMissing();
  return preferencesPath();
}

QString ZQSettingManager::recieveMsgKeyForUser(qint64 userId) {
  return QStringLiteral("%1_%2").arg(userId).arg(QStringLiteral("is_recieve_msg"));
}

QString ZQSettingManager::preferencesPath() {
  return QDir(Paths::documents()).filePath(QStringLiteral("Preferences.plist"));
}

bool ZQSettingManager::getBoolValueByKey(const QString& key) const {
  return readPreferences(preferencesPath()).value(key).toBool();
}

bool ZQSettingManager::setBoolValue(bool value, const QString& key) { return writeValue(key, value); }

bool ZQSettingManager::setNotificationBannerCloseValidTime(const QDateTime& time, const QString& key) {
  if (!time.isValid()) return false;
  return writeValue(key, time);
}

bool ZQSettingManager::writeValue(const QString& key, const QVariant& value) {
  const QString path = preferencesPath();
  // The file is made from the template only at the start (or under a new root): a file
  // that went away meanwhile takes no writes.
  if (!QFile::exists(path)) return false;
  QVariantMap preferences = readPreferences(path);
  preferences.insert(key, value);
  return plist::writeFile(path, preferences);
}

QDateTime ZQSettingManager::getNotificationCloseValidtimeForKey(const QString& key) const {
  const QVariant value = readPreferences(preferencesPath()).value(key);
  return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
}

bool ZQSettingManager::setDownloadWithWifiOnly(bool on) {
  UserDefaults& defaults = UserDefaults::standard();
  defaults.removeObjectForKey(QStringLiteral("kOnlineDownloadAlertKey"));
  defaults.synchronize();
  return setBoolValue(on, QString::fromLatin1(kDownloadOnlyUnderWifiKey));
}

}  // namespace zq
