#pragma once
// The colours of the app shell's own screens (the tab bar and the first-run guide); the
// shared ones are in widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::app {

inline constexpr QColor kGuideCurrentDot{56, 192, 165};
inline constexpr QColor kGuideDots{207, 232, 227};
inline constexpr QColor kGuideUpgradeDots{255, 255, 255, 153};
inline constexpr QColor kTabTitle{146, 146, 146};

}  // namespace zq::style::app
