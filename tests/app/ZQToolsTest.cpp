/*
 * Checks the app's helpers against real files and the user defaults: launch state, timing of the
 * review prompt, cached pictures and texts, avatar paths, expiry and text measures. The fixture
 * imitates a new run by setting a version, reading the defaults from disk again and deciding the
 * launch state anew. Rules that depend on time run on a virtual clock. Bundle info, device profile
 * and free space source are shared by the process, so whatever changes them sets them back.
 */
#include "app/ZQTools.h"
#include "base/MD5.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/image/ImageCodec.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace zq;

namespace {

class ZQToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { saved = Bundle::info(); }
  void TearDown() override { Bundle::setInfo(saved); }
  // A new run of the app at `version`: defaults re-read from disk, launch state decided.
  int launch(const QString& version) {
    BundleInfo info = saved;
    info.shortVersion = version;
    Bundle::setInfo(info);
    // Must come before initSysInfo. It drops what was never written to disk, so a record that the
    // previous launch kept only in memory would change the state found here.
    UserDefaults::standard().reload();
    ZQTools::initSysInfo();
    return ZQTools::getCurAppLaunchState();
  }
  BundleInfo saved;
};

TEST_F(ZQToolsTest, LaunchStateAcrossRestarts) {
  EXPECT_EQ(launch("2.4.1"), ZQAppLaunchStateFreshInstall);
  // Both records are in the file, not only in memory.
  UserDefaults::standard().reload();
  EXPECT_EQ(UserDefaults::standard().stringForKey("AppShortVersion"), "2.4.1");
  EXPECT_EQ(UserDefaults::standard().integerForKey("MarkedAppNewLaunchKey"), 1);
  EXPECT_TRUE(files::isSkipBackup(Paths::documents()));
  EXPECT_EQ(launch("2.4.1"), ZQAppLaunchStateNormal);
  // The stored record still says 2.4.1. This launch moves it to 2.5.0, so the next one at that
  // version is normal again.
  EXPECT_EQ(launch("2.5.0"), ZQAppLaunchStateUpgrade);
  EXPECT_EQ(UserDefaults::standard().stringForKey("AppShortVersion"), "2.5.0");
  EXPECT_EQ(launch("2.5.0"), ZQAppLaunchStateNormal);

  // An install older than the version record: no record, but its database file exists.
  UserDefaults::standard().removeObjectForKey("AppShortVersion");
  // launch reads the defaults from disk again, so without this write the removed record would come
  // back.
  UserDefaults::standard().synchronize();
  // The content is no real database; that the file exists is enough to tell an old install from a
  // fresh one.
  ASSERT_TRUE(files::atomicWrite(Paths::documents() + "/quarlo", "db"));
  EXPECT_EQ(launch("2.5.0"), ZQAppLaunchStateUpgrade);
  EXPECT_EQ(launch("2.5.0"), ZQAppLaunchStateNormal);
}

TEST_F(ZQToolsTest, ReviewPromptRule) {
  test::ScopedVirtualClock clock;
  // The virtual clock advances in milliseconds.
  const qint64 day = 86400 * 1000LL;
  EXPECT_FALSE(ZQTools::needShowDirectToAppStoreCommentAlertView());  // first question: both times stored
  EXPECT_FALSE(UserDefaults::standard().stringForKey("AppStoreCommentFirstTime").isEmpty());
  clock->advance(3 * day);
  EXPECT_FALSE(ZQTools::needShowDirectToAppStoreCommentAlertView());
  clock->advance(2 * day);  // day 5
  EXPECT_TRUE(ZQTools::needShowDirectToAppStoreCommentAlertView());
  EXPECT_FALSE(ZQTools::needShowDirectToAppStoreCommentAlertView());  // the direct time moved
  // Counted from the prompt on day 5, with one second added to be past the four days.
  clock->advance(4 * day + 1000);  // day 9, four days after the last prompt
  EXPECT_TRUE(ZQTools::needShowDirectToAppStoreCommentAlertView());
  // The last prompt is 22 days back, which is long enough, so the refusal comes from the time of
  // the first question.
  clock->advance(22 * day);  // day 31: too late
  EXPECT_FALSE(ZQTools::needShowDirectToAppStoreCommentAlertView());

  // Removing one of the two stored times is enough to make the next question count as the first.
  UserDefaults::standard().removeObjectForKey("AppStoreCommentDirect");
  EXPECT_FALSE(ZQTools::needShowDirectToAppStoreCommentAlertView());  // starts over
  ZQTools::clearShowDirectToAppStoreCommentAlertViewInfo();
  // Five days were enough for a prompt in the first round, so the refusal below comes from the
  // clearing.
  clock->advance(5 * day);
  EXPECT_FALSE(ZQTools::needShowDirectToAppStoreCommentAlertView());  // never after clearing
}

TEST_F(ZQToolsTest, FileCachesRoundTripUnderHashedNames) {
  // Width and height differ, so a swapped size would be noticed.
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString ad = "http://img.example.com/ads/open.jpg";
  EXPECT_FALSE(ZQTools::checkCoverIsExistInLocal(ad));
  ASSERT_TRUE(ZQTools::saveLaunchAdCoverWithName(ad, image));
  // The file name is the digest of the address, so the slashes in the address make no folders.
  EXPECT_TRUE(QFile::exists(Paths::documents() + "/launchAd/" + MD5DigestToNSString(ad)));
  EXPECT_EQ(ZQTools::getLaunchAdWithCover(ad).size(), image.size());
  EXPECT_TRUE(ZQTools::removeInvalidLocalCover(ad));
  // Reports false because the first call has already removed the file.
  EXPECT_FALSE(ZQTools::removeInvalidLocalCover(ad));
  EXPECT_TRUE(ZQTools::getLaunchAdWithCover(ad).isNull());

  // A fetched picture is saved as its bytes, in its own format, and read back by content;
  // bytes that are no readable picture are not saved.
  QImage photo(30, 20, QImage::Format_RGB32);
  photo.fill(QColor(0, 0, 200));
  const QByteArray jpeg = encodeJpeg(photo, 0.9);
  ASSERT_TRUE(ZQTools::saveLaunchAdCoverWithData(ad, jpeg));
  // Byte for byte the same, so the picture was not decoded and encoded again on its way to disk.
  EXPECT_EQ(files::readAll(Paths::documents() + "/launchAd/" + MD5DigestToNSString(ad)).value_or(QByteArray()), jpeg);
  const QImage read = ZQTools::getLaunchAdWithCover(ad);
  EXPECT_EQ(read.size(), photo.size());
  // JPEG is lossy, so any blue from 193 to 207 is accepted for the 200 that was painted.
  EXPECT_LT(std::abs(read.pixelColor(15, 10).blue() - 200), 8);
  const QString other = "http://img.example.com/ads/other.jpg";
  // The last one has the right first two bytes of a JPEG but nothing to decode, so a check of the
  // file's start alone would let it through.
  for (const QByteArray& broken : {QByteArray("<html>"), QByteArray(), jpeg.left(2)}) {
    EXPECT_FALSE(ZQTools::saveLaunchAdCoverWithData(other, broken)) << broken.toHex().toStdString();
    EXPECT_FALSE(ZQTools::checkCoverIsExistInLocal(other));
  }
  EXPECT_TRUE(ZQTools::removeInvalidLocalCover(ad));

  // Banner covers: PNG for a png address in any case, JPEG otherwise.
  for (const auto& [url, format] : {std::pair{"http://a.b/c/cover.PNG", "png"}, {"http://a.b/c/cover.jpg", "jpeg"}}) {
    ZQTools::saveRecommandBannerBookCoverWithName(url, image);
    // The hashed name has no extension, so the format reported below comes from the content of the
    // file.
    QImageReader reader(Paths::documents() + "/Recommand_books/" + MD5DigestToNSString(url));
    EXPECT_EQ(reader.format(), format) << url;
    EXPECT_EQ(ZQTools::getRecommandBannerBookCover(url).size(), image.size());
  }

  EXPECT_FALSE(ZQTools::getSectionTextWithSectionId(77));
  ASSERT_TRUE(ZQTools::saveSectionTextWithSectionId(77, "第一章 墨鲸"));
  EXPECT_EQ(ZQTools::getSectionTextWithSectionId(77), QString("第一章 墨鲸"));
}

TEST_F(ZQToolsTest, AvatarFilesStayInTheirFolderWhateverTheAccount) {
  const QString folder = QDir(Paths::documents() + "/User_avatars").absolutePath();
  for (const QString account : {"13800000000", "../../secure/key", "a/b", ""}) {
    const QString path = ZQTools::avatarPathForAccount(account);
    // A slash or ".." that got into the file name would show up here as a different folder.
    EXPECT_EQ(QFileInfo(path).absolutePath(), folder) << account.toStdString();
    EXPECT_EQ(QFileInfo(path).fileName(), MD5DigestToNSString(account) + ".png");
  }
  QImage image(2, 2, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  // Asking for a path creates nothing, and QImage::save does not make folders, so the folder must
  // exist first.
  ASSERT_TRUE(files::makeDir(folder));
  ASSERT_TRUE(image.save(ZQTools::avatarPathForAccount("user@example.com"), "PNG"));
  EXPECT_EQ(ZQTools::getImageForAccout("user@example.com").size(), QSize(2, 2));
  EXPECT_TRUE(ZQTools::getImageForAccout("other").isNull());
}

TEST_F(ZQToolsTest, MeasuresAndExpiry) {
  test::ScopedVirtualClock clock;
  const QDateTime now = clock->now();
  EXPECT_TRUE(ZQTools::checkExpireTime(60, std::nullopt));
  // An age of exactly the limit has not expired yet; 61 seconds have. A missing time counts as
  // expired.
  EXPECT_FALSE(ZQTools::checkExpireTime(60, now.addSecs(-60)));
  EXPECT_TRUE(ZQTools::checkExpireTime(60, now.addSecs(-61)));
  EXPECT_TRUE(ZQTools::checkExpireTime(60, now.addSecs(61)));  // either direction

  files::setFreeSpaceSource([](const QString&) { return qint64(99); });
  EXPECT_EQ(ZQTools::freeDiskSpaceInBytes(), 99);
  // The replaced source would otherwise report 99 bytes to later tests.
  files::setFreeSpaceSource(nullptr);

  // One pixel of the screen in points: at a scale of 2 this is 0.5.
  EXPECT_DOUBLE_EQ(ZQTools::lineWidthBaseDevice(), 1.0 / Device::profile().scale);
  // The tail goes before the last dot; the dots in the host name stay untouched.
  EXPECT_EQ(ZQTools::getNewImageUrlWithTail("180x254", "http://img.a.b.com/c/cover.jpg"),
            "http://img.a.b.com/c/cover_180x254.jpg");
  QFont font;
  // Real widths depend on the fonts of the machine, so only their order is compared.
  EXPECT_GT(ZQTools::getMinWidthWithFont(font, 10, "墨鲸听书听书"), ZQTools::getMinWidthWithFont(font, 10, "墨鲸"));
}

TEST_F(ZQToolsTest, NavigationTitleFontFollowsTheScreenClass) {
  // Hides the fixture's member of the same name. This one keeps the device profile, while TearDown
  // still restores the bundle info from the member.
  const DeviceProfile saved = Device::profile();
  struct Case {
    DeviceProfile profile;
    double points;
  };
  // The size does not simply grow with the width: 414 points give 20, but the wider tablet gives
  // 18 like the small phone.
  for (const Case& c : {Case{DeviceProfile::phone375x667(), 18}, Case{DeviceProfile::phone414x736(), 20},
                        Case{DeviceProfile::tablet768x1024(), 18}}) {
    Device::setProfile(c.profile);
    const QFont font = ZQTools::getNaviTitleFont();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), c.points);
    EXPECT_TRUE(font.bold());
  }
  Device::setProfile(saved);
}

}  // namespace
