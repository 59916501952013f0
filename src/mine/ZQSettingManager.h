#pragma once
// The settings manager over the preference file "Preferences.plist" in the documents
// folder. Every read reads the file afresh; every write reads the whole file, sets the one
// value and writes the file back atomically. A missing key (or an unreadable file) reads
// NO. When there is no file at the manager's creation, or under a new root, the template
// among the resources is copied in (the fresh installation's values). A file removed while
// the process runs reads NO and takes no writes until the next start copies the template
// again; a damaged file reads NO and is replaced by the next write.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zq {

inline constexpr const char* kAutoPlayNextKey = "kAutoPlayNext";
inline constexpr const char* kContinueLastPlayKey = "kContinueLastPlay";
inline constexpr const char* kDownloadOnlyUnderWifiKey = "kDownloadOnlyUnderWifi";

class ZQSettingManager {
 public:
  static ZQSettingManager& sharedSettingManager();

  bool getBoolValueByKey(const QString& key) const;
  // Answers whether the file was written.
  bool setBoolValue(bool value, const QString& key);

  // Play the next chapter when one ends.
  bool isAutoPlayNext() const { return getBoolValueByKey(QString::fromLatin1(kAutoPlayNextKey)); }
  bool setAutoPlayNext(bool on) { return setBoolValue(on, QString::fromLatin1(kAutoPlayNextKey)); }
  // Continue the last play when the application starts.
  bool isContinueLastPlay() const { return getBoolValueByKey(QString::fromLatin1(kContinueLastPlayKey)); }
  bool setContinueLastPlay(bool on) { return setBoolValue(on, QString::fromLatin1(kContinueLastPlayKey)); }

  // Ads hidden by the online switch: kept in memory only, NO until first set (the app
  // sets it each time it becomes active).
  bool isHiddenAds() const { return m_isHiddenAds; }
  void setIsHiddenAds(bool hidden) { m_isHiddenAds = hidden; }

  // Download only over Wi-Fi.
  bool isDownloadWithWifiOnly() const { return getBoolValueByKey(QString::fromLatin1(kDownloadOnlyUnderWifiKey)); }
  // Also forgets the user's "download anyway" answer ("kOnlineDownloadAlertKey" in the
  // user defaults), so the next download over a mobile network is warned again.
  bool setDownloadWithWifiOnly(bool on);

  // The preference file (under the current documents folder).
  // A date kept in the preference file under `key` ("Banner_close_time": when the home
  // notice strip was last closed or hidden); invalid when none is stored.
  bool setNotificationBannerCloseValidTime(const QDateTime& time, const QString& key);
  QDateTime getNotificationCloseValidtimeForKey(const QString& key) const;

  static QString preferencesPath();
  // The same path, after copying the template there when no file is there yet (a failed
  // copy is not reported).
  static QString getPreferencePlistFilePath();
  // Copies the template when there is no preference file; answers whether it copied.
  static bool copyTemplateIfMissing();

  // The per-user switch of the in-app bar announcing new letters and notices, kept under
  // "<user id>_is_recieve_msg" (the anonymous user has its own).
  static QString recieveMsgKeyForUser(qint64 userId);
  bool isRecieveMsgForUser(qint64 userId) const { return getBoolValueByKey(recieveMsgKeyForUser(userId)); }
  bool setRecieveMsg(bool on, qint64 userId) { return setBoolValue(on, recieveMsgKeyForUser(userId)); }

 private:
  ZQSettingManager();
  bool writeValue(const QString& key, const QVariant& value);
  bool m_isHiddenAds = false;
};

}  // namespace zq
