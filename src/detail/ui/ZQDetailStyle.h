#pragma once
// The colours of the book and programme detail screens and their chapter rows; the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::detail {

inline constexpr QColor kInfoLine{221, 221, 221};
inline constexpr QColor kLink{157, 202, 193};
inline constexpr QColor kRing{54, 204, 178};
inline constexpr QColor kSelectedTitle{52, 207, 183};
inline const QColor kSwitchBackground = QColor::fromRgbF(0.937f, 0.937f, 0.957f);  // the order and range switches

}  // namespace zq::style::detail
