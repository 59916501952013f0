// The settings manager's preference file: a fresh root starts from the template, missing
// keys read NO, each write keeps the other values, and a damaged file neither crashes a
// read nor blocks a write.
#include <gtest/gtest.h>

#include <QFile>

#include "mine/ZQSettingManager.h"
#include "platform/foundation/PropertyList.h"
#include "support/TestSupport.h"

using namespace zq;

TEST(SettingManager, AFreshRootGetsTheTemplateAndAMissingKeyReadsNo) {
  auto& settings = ZQSettingManager::sharedSettingManager();
  ASSERT_TRUE(QFile::exists(ZQSettingManager::preferencesPath()));
  EXPECT_TRUE(settings.isAutoPlayNext());
  EXPECT_FALSE(settings.isContinueLastPlay());
  EXPECT_TRUE(settings.isDownloadWithWifiOnly());
  // An existing file is never replaced by the template, and keys it lacks read NO.
  ASSERT_TRUE(plist::writeFile(ZQSettingManager::preferencesPath(), QVariantMap{{"kContinueLastPlay", true}}));
  EXPECT_FALSE(ZQSettingManager::copyTemplateIfMissing());
  EXPECT_FALSE(settings.isAutoPlayNext());
  EXPECT_FALSE(settings.isDownloadWithWifiOnly());
  EXPECT_TRUE(settings.isContinueLastPlay());
}

TEST(SettingManager, ValuesPersistInThePreferenceFile) {
  auto& settings = ZQSettingManager::sharedSettingManager();
  ASSERT_TRUE(settings.setAutoPlayNext(true));
  ASSERT_TRUE(settings.setContinueLastPlay(true));
  ASSERT_TRUE(settings.setAutoPlayNext(false));
  EXPECT_FALSE(settings.isAutoPlayNext());
  EXPECT_TRUE(settings.isContinueLastPlay());
  const auto stored = plist::readFile(ZQSettingManager::preferencesPath());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->toMap().value("kContinueLastPlay").toBool(), true);
  EXPECT_EQ(stored->toMap().value("kAutoPlayNext").toBool(), false);
}

TEST(SettingManager, ADamagedFileReadsNoAndIsReplacedByTheNextWrite) {
  auto& settings = ZQSettingManager::sharedSettingManager();
  QFile file(ZQSettingManager::preferencesPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<plist><dict><key>kAutoPlayNext</key><tru");
  file.close();
  EXPECT_FALSE(settings.isAutoPlayNext());
  ASSERT_TRUE(settings.setContinueLastPlay(true));
  EXPECT_TRUE(settings.isContinueLastPlay());
  EXPECT_FALSE(settings.isAutoPlayNext());
}
