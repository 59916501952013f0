/*
 * Holds the process-wide device profile, battery flag and bundle override behind one mutex, and
 * answers zone, version and identifier questions. The version calls read the profile through
 * profile() and hand its text to the free functions below, which take no lock. The mutex is not
 * recursive, so code that already holds it must read g_profile directly instead of calling
 * profile().
 */
#include "platform/foundation/Device.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"

#include <QFile>
#include <QUuid>
#include <mutex>
#include <optional>

namespace zq {

namespace {
std::mutex g_deviceMutex;
DeviceProfile g_profile;
bool g_battery = false;
std::optional<BundleInfo> g_bundle;

// Sets only screen and model; system name, version, locale and time zone keep the defaults of
// DeviceProfile.
DeviceProfile make(double w, double h, double scale, const char* idiom, const char* machine) {
  DeviceProfile p;
  p.width = w;
  p.height = h;
  p.scale = scale;
  p.idiom = QString::fromLatin1(idiom);
  p.machine = QString::fromLatin1(machine);
  return p;
}
}  // namespace

DeviceProfile DeviceProfile::phone320x480() { return make(320, 480, 1, "iPhone", "iPhone3,1"); }
DeviceProfile DeviceProfile::phone320x568() { return make(320, 568, 2, "iPhone", "iPhone6,1"); }
DeviceProfile DeviceProfile::phone375x667() { return make(375, 667, 2, "iPhone", "iPhone7,2"); }
DeviceProfile DeviceProfile::phone414x736() { return make(414, 736, 3, "iPhone", "iPhone7,1"); }
DeviceProfile DeviceProfile::tablet768x1024() { return make(768, 1024, 2, "iPad", "iPad4,1"); }

const DeviceProfile& Device::profile() {
  std::lock_guard lock(g_deviceMutex);
  return g_profile;
}

void Device::setProfile(const DeviceProfile& profile) {
  std::lock_guard lock(g_deviceMutex);
  g_profile = profile;
}

QTimeZone Device::timeZone() {
  // Made once per zone name: the formatting of long lists asks for it per moment.
  static QString s_name;
  static QTimeZone s_zone;
  // Guards the two cached statics as well as g_profile, so the name and the zone always change
  // together.
  std::lock_guard lock(g_deviceMutex);
  if (!s_zone.isValid() || s_name != g_profile.timeZone) {
    s_name = g_profile.timeZone;
    s_zone = QTimeZone(s_name.toUtf8());
    // s_name keeps the unknown name while s_zone becomes a valid UTC, so later calls with that
    // name use the cache instead of trying the lookup again.
    if (!s_zone.isValid()) s_zone = QTimeZone::utc();
  }
  return s_zone;
}

int compareVersions(const QString& a, const QString& b) {
  const QStringList pa = a.split('.');
  const QStringList pb = b.split('.');
  for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
    // A missing component counts as 0, so "9.3" equals "9.3.0"; one that is not a number also
    // converts to 0. Numbers, not text, are compared: "9.10" is above "9.9" because 10 > 9.
    const qint64 x = i < pa.size() ? pa[i].toLongLong() : 0;
    const qint64 y = i < pb.size() ? pb[i].toLongLong() : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

int Device::compareSystemVersion(const QString& version) { return compareVersions(profile().systemVersion, version); }

float leadingVersionNumber(const QString& version) {
  // Digits, then at most one dot and the digits after it; a third component and anything
  // after the number are ignored (a whole-text conversion gives 0 for "9.3.2").
  const QString text = version.trimmed();
  const auto digit = [&text](qsizetype i) { return i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; };
  qsizetype end = 0;
  while (digit(end)) ++end;
  if (end == 0) return 0;
  if (end < text.size() && text.at(end) == QLatin1Char('.')) {
    qsizetype minor = end + 1;
    while (digit(minor)) ++minor;
    // Takes the dot only when a digit follows: "9.3.2" moves end from 1 to 3 and gives "9.3",
    // while "10." leaves end at 2 and gives "10".
    if (minor > end + 1) end = minor;
  }
  return text.left(end).toFloat();
}

float Device::systemVersionFloat() { return leadingVersionNumber(profile().systemVersion); }

void Device::setBatteryMonitoringEnabled(bool enabled) {
  std::lock_guard lock(g_deviceMutex);
  g_battery = enabled;
}

bool Device::isBatteryMonitoringEnabled() {
  std::lock_guard lock(g_deviceMutex);
  return g_battery;
}

QString Device::identifierForVendor() {
  // Held across the read and the write, so two threads asking first cannot each make an
  // identifier. A file holding only whitespace counts as absent and is replaced.
  std::lock_guard lock(g_deviceMutex);
  const QString path = Paths::library() + QStringLiteral("/device-identifier");
  if (auto stored = files::readAll(path); stored && !stored->trimmed().isEmpty()) {
    return QString::fromLatin1(stored->trimmed());
  }
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  files::atomicWrite(path, id.toLatin1());
  return id;
}

BundleInfo Bundle::info() {
  {
    std::lock_guard lock(g_deviceMutex);
    // A set override replaces all fields at once. Without one the lock is released before the
    // configuration is read, and the values are read anew on each call.
    if (g_bundle) return *g_bundle;
  }
  BundleInfo info;
  info.shortVersion = Config::value(QStringLiteral("bundle.shortVersion"));
  info.build = Config::value(QStringLiteral("bundle.build"));
  info.identifier = Config::value(QStringLiteral("bundle.identifier"));
  info.displayName = Config::value(QStringLiteral("bundle.displayName"));
  info.urlSchemes = Config::value(QStringLiteral("bundle.urlSchemes")).split(',', Qt::SkipEmptyParts);
  return info;
}

void Bundle::setInfo(const BundleInfo& info) {
  std::lock_guard lock(g_deviceMutex);
  g_bundle = info;
}

}  // namespace zq
