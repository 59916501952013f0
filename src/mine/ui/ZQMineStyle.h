#pragma once
// The colours of the account tab, its settings and help screens; the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::mine {

inline constexpr QColor kFeedbackSend{37, 191, 161};
inline constexpr QColor kFieldBorder{211, 211, 211};
inline constexpr QColor kHeaderCoverBorder{255, 255, 255, 160};
inline constexpr QColor kHeaderGreen = style::kNavigationGreen;
inline const QColor kHeaderCounterBar = kHeaderGreen.darker(112);  // the counters under the header
inline constexpr QColor kHeaderLine{255, 255, 255, 90};
inline constexpr QColor kHeaderText{255, 255, 255, 210};
inline constexpr QColor kLightLine{241, 241, 241};
inline constexpr QColor kRowLine{200, 199, 204};
inline constexpr QColor kItemSummary{167, 152, 139};
inline constexpr QColor kMasking{0, 0, 0};
inline constexpr QColor kSubtitle{113, 113, 113};
inline constexpr QColor kSwitchOff{203, 199, 204};
inline constexpr QColor kSwitchOn{205, 78, 54};

}  // namespace zq::style::mine
