#pragma once
// The colours of the purchase, VIP, points, missions, tickets and tipping screens; the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::pay {

inline const QColor kMessagePlaceholder = QColor::fromRgbF(1, 1, 1, 0.68f);  // the reward message's hint
inline constexpr QColor kPrivilegeButton{227, 179, 86};
inline constexpr QColor kPrompt{120, 120, 120};
inline constexpr QColor kSignOrange{255, 150, 14};
inline constexpr QColor kSignVeil{0, 0, 0, 77};
inline constexpr QColor kSignedBorder{207, 122, 11};
inline constexpr QColor kStandingHighlight{45, 191, 162};
inline constexpr QColor kTaskContent{245, 178, 90};
inline constexpr QColor kTipVeil{0, 0, 0, qRound(255 * 0.3)};

}  // namespace zq::style::pay
