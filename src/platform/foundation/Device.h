#pragma once
// The device profile (screen, model, system), the bundle information and the stable
// device identifier. The profile is process-wide and fixed before the first window.
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTimeZone>

namespace zq {

struct DeviceProfile {
  double width = 375;   // points
  double height = 667;  // points
  double scale = 2;
  QString idiom = QStringLiteral("iPhone");    // family text: "iPhone", "iPod" or "iPad"
  QString machine = QStringLiteral("iPhone7,2");  // hardware identifier
  QString systemName = QStringLiteral("iOS");
  QString systemVersion = QStringLiteral("9.3");
  QString locale = QStringLiteral("zh_CN");
  QString timeZone = QStringLiteral("Asia/Shanghai");

  QSizeF screenSize() const { return {width, height}; }
  double nativeHeight() const { return height * scale; }
  double nativeWidth() const { return width * scale; }
  bool isTablet() const { return idiom == QLatin1String("iPad"); }

  static DeviceProfile phone320x480();  // @1
  static DeviceProfile phone320x568();  // @2
  static DeviceProfile phone375x667();  // @2, the default
  static DeviceProfile phone414x736();  // @3
  static DeviceProfile tablet768x1024();  // @2
};

class Device {
 public:
  static const DeviceProfile& profile();
  static void setProfile(const DeviceProfile& profile);
  // The zone of the profile's `timeZone`: every time the user is shown is in it (UTC when
  // the name is not a zone).
  static QTimeZone timeZone();

  // Compares the system version with `version` component by component, numerically:
  // negative, zero or positive as the system's is lower, equal or higher.
  static int compareSystemVersion(const QString& version);
  static bool systemVersionAtLeast(const QString& version) { return compareSystemVersion(version) >= 0; }
  // The leading "major.minor" of the system version as a single-precision number
  // ("9.3.2" → 9.3f); see leadingVersionNumber.
  static float systemVersionFloat();

  static void setBatteryMonitoringEnabled(bool enabled);
  static bool isBatteryMonitoringEnabled();

  // A random identifier made once per install and kept under the root.
  static QString identifierForVendor();
};

struct BundleInfo {
  QString shortVersion;
  QString build;
  QString identifier;
  QString displayName;
  QStringList urlSchemes;
};

class Bundle {
 public:
  // Read from the configuration ("bundle.*" keys) unless a test set another.
  static BundleInfo info();
  static void setInfo(const BundleInfo& info);
};

// Compares dotted version texts numerically, component by component.
int compareVersions(const QString& a, const QString& b);

// The leading "major.minor" number of a dotted version text: "9.3.2" → 9.3, "10" → 10;
// 0 when the text does not start with a digit ("", "abc").
float leadingVersionNumber(const QString& version);

}  // namespace zq
