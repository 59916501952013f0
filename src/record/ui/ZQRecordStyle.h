#pragma once
// The colours and font sizes of the recording screens; the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::record {

inline constexpr QColor kLevelLine{37, 191, 160, 40};
inline constexpr QColor kPlaceholder{200, 200, 200};

inline constexpr double kAudioSummaryFontSize = 16.5;

}  // namespace zq::style::record
