#pragma once
// Screen classes by the longer side of the main screen: 480 and 568 points are the small
// phones, 667 and 736 the large ones; any other size is neither.
#include <algorithm>

#include "platform/foundation/Device.h"

namespace zq {

enum class ZQRScreenClass { Small, Large, Other };

inline ZQRScreenClass zqrScreenClass() {
  const DeviceProfile& p = Device::profile();
  const double longer = std::max(p.width, p.height);
  if (longer == 480 || longer == 568) return ZQRScreenClass::Small;
  if (longer == 667 || longer == 736) return ZQRScreenClass::Large;
  return ZQRScreenClass::Other;
}

}  // namespace zq
