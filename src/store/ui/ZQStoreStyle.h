#pragma once
// The colours of the store tab (home, categories, rankings, boutique); the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::store {

inline constexpr QColor kCategoryBlue{127, 155, 236};
inline constexpr QColor kClose{55, 55, 255, 15};
inline constexpr QColor kNotice{255, 255, 0};
inline constexpr QColor kNoticeShadow{51, 51, 51, int(0.7 * 255)};
inline constexpr QColor kPressedVeil{0, 0, 0, 51};
inline constexpr QColor kStrip{34, 34, 34, int(0.9 * 255)};
inline constexpr QColor kTileBackground{255, 255, 255, int(0.18 * 255)};
inline constexpr QColor kTypeGold{242, 197, 125};

}  // namespace zq::style::store
