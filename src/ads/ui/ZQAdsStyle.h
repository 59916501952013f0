#pragma once
// The colours of the ad rows and the open-screen ad; the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::ads {

inline constexpr QColor kClearRowLine{255, 255, 255, 20};

}  // namespace zq::style::ads
