#pragma once
// The colours of the search screens; the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::search {

inline constexpr QColor kBarTint{0, 0, 255};
inline constexpr QColor kPlaceholder{167, 147, 139};
inline constexpr QColor kSpacer{235, 235, 241};

}  // namespace zq::style::search
