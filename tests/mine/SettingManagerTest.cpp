// The settings manager's preference file: a fresh root starts from the template, missing
// keys read NO, each write keeps the other values, and a damaged file neither crashes a
// read nor blocks a write.
#include <gtest/gtest.h>

#include <QFile>

#include "mine/ZQSettingManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QDateTime>
#include "support/TestSupport.h"

using namespace zq;

// The expected values come from the template, where auto-play and Wi-Fi only are on. Those two
// matter most here: a missing key also reads NO, so only a YES proves that the template was really
// read.
TEST(SettingManager, AFreshRootGetsTheTemplateAndAMissingKeyReadsNo) {
  auto& settings = ZQSettingManager::sharedSettingManager();
  ASSERT_TRUE(QFile::exists(ZQSettingManager::preferencesPath()));
  EXPECT_TRUE(settings.isAutoPlayNext());
  EXPECT_FALSE(settings.isContinueLastPlay());
  EXPECT_TRUE(settings.isDownloadWithWifiOnly());
  // An existing file is never replaced by the template, and keys it lacks read NO.
  ASSERT_TRUE(plist::writeFile(ZQSettingManager::preferencesPath(), QVariantMap{{"kContinueLastPlay", true}}));
  EXPECT_FALSE(ZQSettingManager::copyTemplateIfMissing());
  // Both keys read YES a moment ago, and the file was then rewritten without going through the
  // manager. The NO here shows that a read follows the file as it is now, not values kept from
  // earlier.
  EXPECT_FALSE(settings.isAutoPlayNext());
  EXPECT_FALSE(settings.isDownloadWithWifiOnly());
  EXPECT_TRUE(settings.isContinueLastPlay());
}

TEST(SettingManager, ValuesPersistInThePreferenceFile) {
  auto& settings = ZQSettingManager::sharedSettingManager();
  ASSERT_TRUE(settings.setAutoPlayNext(true));
  ASSERT_TRUE(settings.setContinueLastPlay(true));
  // This write comes after kContinueLastPlay was stored. A setter that wrote only its own key
  // would drop that value and fail the checks below.
  ASSERT_TRUE(settings.setAutoPlayNext(false));
  EXPECT_FALSE(settings.isAutoPlayNext());
  EXPECT_TRUE(settings.isContinueLastPlay());
  // Reading the plist directly shows that the values reached the disk and are not just held by the
  // manager.
  const auto stored = plist::readFile(ZQSettingManager::preferencesPath());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->toMap().value("kContinueLastPlay").toBool(), true);
  EXPECT_EQ(stored->toMap().value("kAutoPlayNext").toBool(), false);
}

TEST(SettingManager, ADamagedFileReadsNoAndIsReplacedByTheNextWrite) {
  auto& settings = ZQSettingManager::sharedSettingManager();
  QFile file(ZQSettingManager::preferencesPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The text stops inside the value's tag, so the key's name is there but the list cannot be
  // parsed.
  file.write("<plist><dict><key>kAutoPlayNext</key><tru");
  file.close();
  EXPECT_FALSE(settings.isAutoPlayNext());
  ASSERT_TRUE(settings.setContinueLastPlay(true));
  EXPECT_TRUE(settings.isContinueLastPlay());
  // Still NO after the write: the damaged file is replaced by the new value alone, and the
  // template's YES for this key is not brought back.
  EXPECT_FALSE(settings.isAutoPlayNext());
}

TEST(SettingManager, EachUserHasItsOwnMessageBarSwitch) {
  auto& settings = ZQSettingManager::sharedSettingManager();
  // The key is the user id in decimal, sign included, followed by a fixed suffix, so two ids
  // cannot share a switch.
  EXPECT_EQ(ZQSettingManager::recieveMsgKeyForUser(12345), QStringLiteral("12345_is_recieve_msg"));
  EXPECT_EQ(ZQSettingManager::recieveMsgKeyForUser(-10000), QStringLiteral("-10000_is_recieve_msg"));
  ASSERT_TRUE(settings.setRecieveMsg(true, 12345));
  ASSERT_TRUE(settings.setRecieveMsg(false, 67890));
  EXPECT_TRUE(settings.isRecieveMsgForUser(12345));
  EXPECT_FALSE(settings.isRecieveMsgForUser(67890));
  EXPECT_FALSE(settings.isRecieveMsgForUser(-10000));
  const auto stored = plist::readFile(ZQSettingManager::preferencesPath());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->toMap().value("12345_is_recieve_msg"), QVariant(true));
  EXPECT_EQ(stored->toMap().value("67890_is_recieve_msg"), QVariant(false));
}

TEST(SettingManager, WifiOnlyForgetsTheMobileDownloadAnswerEitherWay) {
  auto& settings = ZQSettingManager::sharedSettingManager();
  auto& defaults = UserDefaults::standard();
  for (bool on : {true, false}) {
    // The answer is put back on each pass because the setter removes it. Without this the second
    // pass would find nothing to forget.
    defaults.setObject(QDateTime::currentDateTimeUtc(), QStringLiteral("kOnlineDownloadAlertKey"));
    ASSERT_TRUE(settings.setDownloadWithWifiOnly(on));
    EXPECT_FALSE(defaults.contains(QStringLiteral("kOnlineDownloadAlertKey"))) << on;
    EXPECT_EQ(settings.isDownloadWithWifiOnly(), on);
  }
}

TEST(SettingManager, CloseTimesAreStoredAsDates) {
  auto& settings = ZQSettingManager::sharedSettingManager();
  const QString key = QStringLiteral("Banner_close_time");
  EXPECT_FALSE(settings.getNotificationCloseValidtimeForKey(key).isValid());
  const QDateTime closed(QDate(2026, 12, 1), QTime(8, 30, 15), Qt::UTC);
  ASSERT_TRUE(settings.setNotificationBannerCloseValidTime(closed, key));
  // Compared as seconds since the epoch, so the time zone in which the date comes back does not
  // matter.
  EXPECT_EQ(settings.getNotificationCloseValidtimeForKey(key).toSecsSinceEpoch(), closed.toSecsSinceEpoch());
  // A boolean under the key is no date; no date is stored over a good one.
  ASSERT_TRUE(settings.setBoolValue(true, key));
  EXPECT_FALSE(settings.getNotificationCloseValidtimeForKey(key).isValid());
  EXPECT_FALSE(settings.setNotificationBannerCloseValidTime(QDateTime(), key));
}

TEST(SettingManager, AFileRemovedWhileRunningTakesNoWritesUntilTheNextStart) {
  auto& settings = ZQSettingManager::sharedSettingManager();
  const QString path = ZQSettingManager::preferencesPath();
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_FALSE(settings.isAutoPlayNext());
  // Unlike a damaged file, which the next write replaces, an absent one makes the setter return
  // false and is not created.
  EXPECT_FALSE(settings.setAutoPlayNext(true));
  EXPECT_FALSE(settings.isAutoPlayNext());
  EXPECT_FALSE(QFile::exists(path));
  // The start's lookup of the path copies the template again.
  EXPECT_EQ(ZQSettingManager::getPreferencePlistFilePath(), path);
  EXPECT_TRUE(QFile::exists(path));
  // The refused write left no file behind, so this YES can only come from the template just
  // copied.
  EXPECT_TRUE(settings.isAutoPlayNext());
  EXPECT_FALSE(settings.isHiddenAds());
}
