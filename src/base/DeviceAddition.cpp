/*
 * Sorts the device into classes and names by reading the installed profile: pixel height and scale
 * for the resolution, the longer side for the screen size, the idiom for the type and the machine
 * identifier for the model. The classifiers read the profile afresh at each call. Only the model
 * name is remembered, under a mutex and tied to the identifier it was made for.
 */
#include "base/DeviceAddition.h"

#include <QHash>
#include <algorithm>
#include <mutex>

#include "platform/foundation/Device.h"

namespace zq {

// The blur code compares the result with >=, so the numeric order of the constants matters as well
// as their identity.
int currentResolution() {
  const DeviceProfile& profile = Device::profile();
  const bool retina = profile.scale > 1;
  // Tablets are settled by scale alone, before the pixel steps, which hold for phones only.
  if (profile.isTablet()) return retina ? ZQDeviceResolutionPadRetina : ZQDeviceResolutionPad;
  if (!retina) return ZQDeviceResolution480;
  // Each limit is the top of its class, so heights in between go to the next one up: 1000 counts
  // as 1136, and everything above 1334 is Larger.
  const double pixels = profile.nativeHeight();
  if (pixels <= 480) return ZQDeviceResolution480;
  if (pixels <= 960) return ZQDeviceResolution960;
  if (pixels <= 1136) return ZQDeviceResolution1136;
  if (pixels <= 1334) return ZQDeviceResolution1334;
  return ZQDeviceResolutionLarger;
}

ZQScreenSizeClass currentScreenSizeClass() {
  const DeviceProfile& profile = Device::profile();
  // Taking the longer side makes the answer the same in portrait and landscape.
  const double longer = std::max(profile.width, profile.height);
  if (longer == 480) return ZQScreenSizeClass::Inch3_5;
  if (longer == 568) return ZQScreenSizeClass::Inch4;
  // Two classes share the length 667 and only the scale separates them: 2 gives Inch4_7 and 3
  // gives Inch5_5.
  if (longer == 667) return profile.scale > 2.9 ? ZQScreenSizeClass::Inch5_5 : ZQScreenSizeClass::Inch4_7;
  if (longer == 736) return ZQScreenSizeClass::Inch5_5;
  return ZQScreenSizeClass::Other;
}

int currentDeviceType() {
  // Matches part of the idiom text, so a longer text containing "iPhone" also counts as a phone.
  const QString model = Device::profile().idiom;
  if (model.contains(QLatin1String("iPhone"))) return ZQDeviceTypePhone;
  if (model.contains(QLatin1String("iPod"))) return ZQDeviceTypePod;
  return ZQDeviceTypeOther;
}

QString getCurrentDeviceTypeStr() {
  switch (currentDeviceType()) {
    case ZQDeviceTypePhone: return QStringLiteral("iPhone");
    case ZQDeviceTypePod: return QStringLiteral("iPod");
    // Whatever is neither phone nor iPod is called an iPad, including an idiom that is not
    // recognised.
    default: return QStringLiteral("iPad");
  }
}

QString modelNameForMachine(const QString& machine) {
  // Filled once on the first call, which the language makes thread-safe for a local static, and
  // only read afterwards, so lookups need no lock.
  static const QHash<QString, QString> names = [] {
    QHash<QString, QString> t;
    auto add = [&t](std::initializer_list<const char*> ids, const char* name) {
      for (const char* id : ids) t.insert(QString::fromLatin1(id), QString::fromLatin1(name));
    };
    add({"Watch1,1", "Watch1,2"}, "AppleWatch");
    add({"iPod1,1"}, "iPodtouch1");
    add({"iPod2,1"}, "iPodtouch2");
    add({"iPod3,1"}, "iPodtouch3");
    add({"iPod4,1"}, "iPodtouch4");
    add({"iPod5,1"}, "iPodtouch5");
    add({"iPod7,1"}, "iPodtouch6");
    add({"iPhone1,1"}, "iPhone1G");
    add({"iPhone1,2"}, "iPhone3G");
    add({"iPhone2,1"}, "iPhone3GS");
    add({"iPhone3,1"}, "iPhone4(GSM)");
    add({"iPhone3,2"}, "iPhone4");
    add({"iPhone3,3"}, "iPhone4(CDMA)");
    add({"iPhone4,1"}, "iPhone4S");
    add({"iPhone5,1", "iPhone5,2"}, "iPhone5");
    add({"iPhone5,3", "iPhone5,4"}, "iPhone5c");
    add({"iPhone6,1", "iPhone6,2"}, "iPhone5s");
    add({"iPhone7,1"}, "iPhone6Plus");
    add({"iPhone7,2"}, "iPhone6");
    add({"iPhone8,1"}, "iPhone6s");
    add({"iPhone8,2"}, "iPhone6sPlus");
    add({"iPad1,1"}, "iPad1");
    add({"iPad2,1"}, "iPad2(WiFi)");
    add({"iPad2,2"}, "iPad2(GSM)");
    add({"iPad2,3"}, "iPad2(CDMA)");
    add({"iPad2,4"}, "iPad2");
    add({"iPad2,5", "iPad2,6", "iPad2,7"}, "iPadmini1");
    add({"iPad3,1"}, "iPad3(WiFi)");
    add({"iPad3,2", "iPad3,3"}, "iPad3(4G)");
    add({"iPad3,4", "iPad3,5", "iPad3,6"}, "iPad4");
    add({"iPad4,1", "iPad4,2", "iPad4,3"}, "iPadAir");
    add({"iPad4,4", "iPad4,5", "iPad4,6"}, "iPadmini2");
    add({"iPad4,7", "iPad4,8", "iPad4,9"}, "iPadmini3");
    add({"iPad5,1", "iPad5,2"}, "iPadmini4");
    add({"iPad5,3", "iPad5,4"}, "iPadAir2");
    add({"i386"}, "Simulatorx86");
    add({"x86_64"}, "Simulatorx64");
    return t;
  }();
  // The second argument is the fallback: an identifier that is not in the table comes back
  // unchanged.
  return names.value(machine, machine);
}

namespace {

// The identifier and its name are worked out once and kept. The profile is fixed before
// the first window in the app; a test that installs another profile gets fresh values.
struct ModelMemo {
  // Guards the three fields below, which must change together so that a name never stands beside
  // another machine's identifier.
  std::mutex mutex;
  QString forMachine;
  QString name;
  // Tells a memo not yet filled from one filled for an empty identifier, as forMachine is empty in
  // both.
  bool done = false;
};

ModelMemo& memo() {
  static ModelMemo m;
  return m;
}

}  // namespace

QString machineModel() { return Device::profile().machine; }

QString machineModelName() {
  const QString machine = machineModel();
  ModelMemo& m = memo();
  // Held until the return value has been copied, so another thread cannot replace the name
  // halfway.
  std::lock_guard lock(m.mutex);
  if (!m.done || m.forMachine != machine) {
    m.forMachine = machine;
    // An empty identifier gives an empty name without a table lookup.
    m.name = machine.isEmpty() ? QString() : modelNameForMachine(machine);
    m.done = true;
  }
  return m.name;
}

}  // namespace zq
