#pragma once
// What screens, requests and ads ask of the device: the coarse screen class, the device
// family and the exact model. Everything is read from the foundation's device profile.
#include <QString>

namespace zq {

enum ZQDeviceResolution {
  ZQDeviceResolution480 = 1,   // non-retina phones, and ≤ 480 pixels high
  ZQDeviceResolution960 = 2,
  ZQDeviceResolution1136 = 3,
  ZQDeviceResolution1334 = 4,
  ZQDeviceResolutionLarger = 5,  // above 1334 pixels
  ZQDeviceResolutionPad = 6,
  ZQDeviceResolutionPadRetina = 7,
};

enum ZQDeviceType { ZQDeviceTypePhone = 1, ZQDeviceTypePod = 2, ZQDeviceTypeOther = 3 };

// The screen class, computed on every call from the current profile.
int currentResolution();

// The phone size class by the main screen's longer side in points: 480 the 3.5-inch
// class, 568 the 4-inch, 667 the 4.7-inch (the 5.5-inch when the scale is above 2.9),
// 736 the 5.5-inch; any other size none of them.
enum class ZQScreenSizeClass { Other, Inch3_5, Inch4, Inch4_7, Inch5_5 };
ZQScreenSizeClass currentScreenSizeClass();
inline bool is3Dot5InchScreen() { return currentScreenSizeClass() == ZQScreenSizeClass::Inch3_5; }
inline bool is5Dot5InchScreen() { return currentScreenSizeClass() == ZQScreenSizeClass::Inch5_5; }
// 1 phone, 2 pod, 3 anything else (by the family text of the profile).
int currentDeviceType();
// "iPhone", "iPod" or "iPad".
QString getCurrentDeviceTypeStr();
// The hardware identifier ("iPhone7,2"); empty when the device reports none.
QString machineModel();
// The identifier's model name ("iPhone6"), or the identifier when it is not known;
// empty when there is no identifier.
QString machineModelName();
// The name table alone (the identifier itself when it has no row).
QString modelNameForMachine(const QString& machine);

}  // namespace zq
