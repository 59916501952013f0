#pragma once
// The app shell's toolbox: the first launch step and the launch state, versions, the
// review-prompt rule, image-address size variants, the small file caches kept in the
// documents folder, and a few measures.
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>

class QFont;

namespace zq {

enum ZQAppLaunchState {
  ZQAppLaunchStateUnknown = 0,
  ZQAppLaunchStateFreshInstall = 1,
  ZQAppLaunchStateUpgrade = 2,
  ZQAppLaunchStateNormal = 3,
};

class ZQTools {
 public:
  static ZQTools& shareInstance();

  // First launch step: bar appearance, launch state, no-backup mark on the documents
  // folder, "MarkedAppNewLaunchKey" = 1.
  static void initSysInfo();
  // The app-wide navigation bar appearance, copied by every bar made afterwards: white
  // title in the navigation title font without a visible shadow, white 15-point item
  // titles, the "nav_bar_bg" background, no hairline, black style.
  static void initSysAppearance();
  static QString getNaviBgImageName() { return QStringLiteral("nav_bar_bg"); }
  // The navigation bar title font of the app-wide bar appearance: bold system font of 18
  // points, 20 on screen class 5.
  static QFont getNaviTitleFont();

  // Decides and records the launch state from "AppShortVersion" and the database file.
  static void setAppLaunchState();
  static int getCurAppLaunchState();
  // Back to the state before any decision (tests: one test's launch must not reach the next).
  static void forgetAppLaunchStateForTesting();
  static void addSkipBackupAttributeToPath(const QString& path);

  static QString getBundleShortVersionString();
  // The OS version read as a single-precision number ("9.3.2" → 9.3).
  static float getSystemVersion();
  static QColor getGlobalBackgroundColor() { return QColor(238, 238, 238); }
  // One physical pixel in points.
  static double lineWidthBaseDevice();

  // At most once every four days, not within four days of the first question nor after
  // thirty, never after clearing.
  static bool needShowDirectToAppStoreCommentAlertView();
  static void clearShowDirectToAppStoreCommentAlertViewInfo();

  static QString getNewImageUrlWithTail(const QString& tail, const QString& url);

  // Open-screen ad images: "launchAd/<MD5 of the address>", read by their content (PNG
  // when saved from an image, else the picture's bytes as fetched).
  static bool saveLaunchAdCoverWithName(const QString& url, const QImage& image);
  // Saves a fetched picture's bytes as they are, nothing decoded; bytes that are no picture
  // of a readable format (their header read, see pictureSize) are not saved.
  static bool saveLaunchAdCoverWithData(const QString& url, const QByteArray& data);
  static QImage getLaunchAdWithCover(const QString& url);
  static bool checkCoverIsExistInLocal(const QString& url);
  static bool removeInvalidLocalCover(const QString& url);
  // Banner covers: "Recommand_books/<MD5 of the address>", PNG when the address ends in
  // png (any case), else JPEG at full quality.
  static void saveRecommandBannerBookCoverWithName(const QString& url, const QImage& image);
  static QImage getRecommandBannerBookCover(const QString& url);
  // Chapter texts: "Section_text/<id>.txt", UTF-8.
  static bool saveSectionTextWithSectionId(qint64 sectionId, const QString& text);
  static std::optional<QString> getSectionTextWithSectionId(qint64 sectionId);
  // Account pictures: "User_avatars/<MD5 of the account>.png".
  static QString avatarPathForAccount(const QString& account);
  static QImage getImageForAccout(const QString& account);
  static QString getApplicationDocumentDirectoryPath();

  static double getMinWidthWithFont(const QFont& font, double height, const QString& text);
  // Free space of the volume holding the app's data, in whole mebibytes (despite the name).
  static qint64 freeDiskSpaceInBytes();
  // True when `date` is absent or more than `seconds` away from now (either way).
  static bool checkExpireTime(double seconds, const std::optional<QDateTime>& date);

 private:
  ZQTools() = default;
  // Decides the launch state and puts the version record in the defaults, unwritten.
  static void decideAppLaunchState();
};

}  // namespace zq
