/*
 * Settles the launch state, sets the look of the navigation bars, times the store comment prompt
 * and keeps small picture and text files under the documents folder. The launch state lives in one
 * process-wide variable and is derived from a version record in the user defaults, so it reads as
 * unknown until initSysInfo or setAppLaunchState has run. The file caches share one pattern: a
 * path helper turns an address or id into a file path, and saving and reading both go through it,
 * so they always meet at the same file.
 */
#include "app/ZQTools.h"

#include "base/DeviceAddition.h"
#include "base/ImageURL.h"
#include "base/MD5.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TextMetrics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLoggingCategory>
#include <atomic>
#include <cmath>

Q_LOGGING_CATEGORY(lcTools, "zq.app.tools")

namespace zq {

namespace {

// Holds the decision for this run only; what survives a restart is the version record in the
// defaults.
std::atomic<int> g_launchState{ZQAppLaunchStateUnknown};

const QString kAppShortVersion = QStringLiteral("AppShortVersion");
const QString kMarkedAppNewLaunch = QStringLiteral("MarkedAppNewLaunchKey");
const QString kCommentFirstTime = QStringLiteral("AppStoreCommentFirstTime");
const QString kCommentDirect = QStringLiteral("AppStoreCommentDirect");

// Builds the path only; the folder may not exist yet, so each saver creates it before writing.
QString documentsFile(const QString& folder, const QString& name) {
  return Paths::documents() + '/' + folder + '/' + name;
}

// The digest stands in for the address because an address holds slashes and other characters that
// do not fit in a file name.
QString launchAdPath(const QString& url) { return documentsFile(QStringLiteral("launchAd"), MD5DigestToNSString(url)); }
QString bannerPath(const QString& url) {
  return documentsFile(QStringLiteral("Recommand_books"), MD5DigestToNSString(url));
}
QString sectionPath(qint64 id) {
  return documentsFile(QStringLiteral("Section_text"), QString::number(id) + QStringLiteral(".txt"));
}

// Gives a null image both when the file is absent and when it cannot be decoded. The ad and banner
// files carry no extension, so Qt has to recognise their format from the content.
QImage readImage(const QString& path) {
  QImage image;
  if (QFileInfo::exists(path)) image.load(path);
  return image;
}

// "%f" of seconds since 1970.
QString secondsText(double seconds) { return QString::asprintf("%f", seconds); }

}  // namespace

// The object is never deleted, so it stays valid while other statics are destroyed at exit.
ZQTools& ZQTools::shareInstance() {
  static ZQTools* tools = new ZQTools;
  return *tools;
}

QFont ZQTools::getNaviTitleFont() {
  return ui::TextMetrics::shared().font(currentResolution() == ZQDeviceResolutionLarger ? 20 : 18, true);
}

void ZQTools::initSysAppearance() {
  ui::NavigationBar::Appearance& bar = ui::NavigationBar::appearance();
  bar.titleFont = getNaviTitleFont();
  bar.titleColor = Qt::white;
  bar.titleShadowColor = QColor(0, 0, 0, 0);
  bar.buttonTitleColor = Qt::white;
  bar.buttonTitleFont = ui::TextMetrics::shared().font(15);
  bar.backgroundImage = ui::ImageStore::named(getNaviBgImageName());
  bar.shadowImage = ui::Image();
  bar.hasShadowImage = true;
  bar.barStyle = ui::NavigationBar::BarStyle::Black;
}

// The launch state has to be decided before anything creates the database file, because without a
// version record that file alone separates an upgrade from a fresh install.
void ZQTools::initSysInfo() {
  initSysAppearance();
  decideAppLaunchState();
  addSkipBackupAttributeToPath(Paths::documents());
  auto& defaults = UserDefaults::standard();
  defaults.setInteger(1, kMarkedAppNewLaunch);
  // One write for the version record and the mark: each write syncs the file to disk, and
  // a crash before it leaves neither, so the next launch decides the same state again.
  defaults.synchronize();
}

void ZQTools::setAppLaunchState() {
  decideAppLaunchState();
  UserDefaults::standard().synchronize();
}

// Compares the recorded version with the running one: equal means normal, different means upgrade,
// and the new version is then recorded. With "1.0" stored and "1.1" running the state is upgrade
// and "1.1" is stored. A second call in the same run would therefore find "1.1" and turn the state
// into normal. The caller must synchronize the defaults afterwards.
void ZQTools::decideAppLaunchState() {
  auto& defaults = UserDefaults::standard();
  const QString current = getBundleShortVersionString();
  const QString stored = defaults.stringForKey(kAppShortVersion);
  if (!stored.isEmpty()) {
    if (stored == current) {
      g_launchState = ZQAppLaunchStateNormal;
      return;
    }
    g_launchState = ZQAppLaunchStateUpgrade;
  } else {
    // No version record: an install older than the record still has its database.
    g_launchState = QFileInfo::exists(Paths::documents() + QStringLiteral("/quarlo")) ? ZQAppLaunchStateUpgrade
                                                                                      : ZQAppLaunchStateFreshInstall;
  }
  defaults.setString(current, kAppShortVersion);
}

int ZQTools::getCurAppLaunchState() { return g_launchState; }

void ZQTools::forgetAppLaunchStateForTesting() { g_launchState = ZQAppLaunchStateUnknown; }

void ZQTools::addSkipBackupAttributeToPath(const QString& path) { files::setSkipBackup(path); }

QString ZQTools::getBundleShortVersionString() { return Bundle::info().shortVersion; }

float ZQTools::getSystemVersion() { return Device::systemVersionFloat(); }

// A scale of 2 gives 0.5 points and a scale of 3 about 0.33; a scale of zero or less falls back to
// 1 instead of dividing by it.
double ZQTools::lineWidthBaseDevice() {
  const double scale = Device::profile().scale;
  return scale > 0 ? 1.0 / scale : 1.0;
}

// Returning true also restarts the four-day wait, so call it only when the prompt will really be
// shown. If the first question came on day 0, day 5 gives true and moves the mark to day 5, day 8
// gives false, day 10 gives true again, and from day 30 on the answer stays false.
bool ZQTools::needShowDirectToAppStoreCommentAlertView() {
  auto& defaults = UserDefaults::standard();
  const double now = Clock::current()->nowSeconds();
  const auto direct = defaults.objectForKey(kCommentDirect);
  // The very first question only starts both clocks: the last prompt, which moves on, and the
  // first question, which stays fixed.
  if (!direct) {
    defaults.setString(secondsText(now), kCommentDirect);
    defaults.setString(secondsText(now), kCommentFirstTime);
    defaults.synchronize();
    return false;
  }
  const QString directText = direct->toString();
  // An empty text is the mark left by clearing. It differs from an absent value, which would start
  // the clocks afresh.
  if (directText.isEmpty()) return false;
  const double first = defaults.stringForKey(kCommentFirstTime).toDouble();
  if (now - directText.toDouble() > 345600 && now - first < 2592000) {
    defaults.setString(secondsText(now), kCommentDirect);
    defaults.synchronize();
    return true;
  }
  return false;
}

void ZQTools::clearShowDirectToAppStoreCommentAlertViewInfo() {
  auto& defaults = UserDefaults::standard();
  // Stores an empty text rather than removing the key, since a removed key would look like a first
  // question and bring the prompt back.
  defaults.setString(QString(""), kCommentDirect);
  defaults.synchronize();
}

QString ZQTools::getNewImageUrlWithTail(const QString& tail, const QString& url) {
  return imageUrlWithSizeTail(tail, url);
}

bool ZQTools::saveLaunchAdCoverWithName(const QString& url, const QImage& image) {
  const QByteArray bytes = encodePng(image);
  if (bytes.isEmpty()) return false;
  const QString path = launchAdPath(url);
  return files::makeDir(QFileInfo(path).path()) && files::atomicWrite(path, bytes);
}

bool ZQTools::saveLaunchAdCoverWithData(const QString& url, const QByteArray& data) {
  if (!pictureSize(data).isValid()) return false;
  const QString path = launchAdPath(url);
  return files::makeDir(QFileInfo(path).path()) && files::atomicWrite(path, data);
}

QImage ZQTools::getLaunchAdWithCover(const QString& url) { return readImage(launchAdPath(url)); }

bool ZQTools::checkCoverIsExistInLocal(const QString& url) { return QFileInfo::exists(launchAdPath(url)); }

bool ZQTools::removeInvalidLocalCover(const QString& url) { return QFile::remove(launchAdPath(url)); }

// A null address or image leaves an existing cover untouched.
void ZQTools::saveRecommandBannerBookCoverWithName(const QString& url, const QImage& image) {
  if (url.isNull() || image.isNull()) return;
  const QString path = bannerPath(url);
  files::makeDir(QFileInfo(path).path());
  // The old cover goes before encoding, so if the new image yields no bytes, no cover remains for
  // this address.
  QFile::remove(path);
  // Takes the text after the last dot of the whole address: "a/b.PNG" is saved as PNG, while
  // "a/b.png?w=1" ends in "png?w=1" and is saved as JPEG.
  const bool png = url.section(QLatin1Char('.'), -1).toLower() == QLatin1String("png");
  const QByteArray bytes = png ? encodePng(image) : encodeJpeg(image, 1.0);
  if (!bytes.isEmpty()) files::atomicWrite(path, bytes);
}

QImage ZQTools::getRecommandBannerBookCover(const QString& url) { return readImage(bannerPath(url)); }

bool ZQTools::saveSectionTextWithSectionId(qint64 sectionId, const QString& text) {
  const QString path = sectionPath(sectionId);
  const QString folder = QFileInfo(path).path();
  // A folder that cannot be created is only logged; the result of the write tells the caller
  // whether the text was saved.
  if (!files::makeDir(folder)) qCWarning(lcTools).noquote() << "create" << folder << "failure";
  return files::atomicWrite(path, text.toUtf8());
}

// No value means the file could not be read, while an empty string means an empty text was stored,
// so callers can tell the two apart.
std::optional<QString> ZQTools::getSectionTextWithSectionId(qint64 sectionId) {
  const auto bytes = files::readAll(sectionPath(sectionId));
  if (!bytes) return std::nullopt;
  return QString::fromUtf8(*bytes);
}

QString ZQTools::avatarPathForAccount(const QString& account) {
  return documentsFile(QStringLiteral("User_avatars"), MD5DigestToNSString(account) + QStringLiteral(".png"));
}

QImage ZQTools::getImageForAccout(const QString& account) { return readImage(avatarPathForAccount(account)); }

QString ZQTools::getApplicationDocumentDirectoryPath() { return Paths::documents(); }

double ZQTools::getMinWidthWithFont(const QFont& font, double /*height*/, const QString& text) {
  // The labels' own measure, so that a box fitted to a text holds it without cutting.
  return ui::TextMetrics::shared().advance(text, font, 0);
}

qint64 ZQTools::freeDiskSpaceInBytes() { return files::freeSpaceMB(Paths::root()); }

bool ZQTools::checkExpireTime(double seconds, const std::optional<QDateTime>& date) {
  // Without a usable date there is nothing to trust, so it counts as expired.
  if (!date || !date->isValid()) return true;
  // The absolute value makes a date in the future expire too, for instance after the clock was set
  // back: with a limit of 60, a date 90 seconds ahead is expired and one exactly 60 seconds away
  // is not.
  const double elapsed = std::abs(Clock::current()->now().msecsTo(*date) / 1000.0);
  return elapsed > seconds;
}

}  // namespace zq
