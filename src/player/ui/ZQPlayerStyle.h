#pragma once
// The colours of the player screens; the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::player {

inline constexpr QColor kMoreTitle{69, 69, 69};
inline constexpr QColor kNaviSubtitle{255, 255, 255, int(0.7 * 255 + 0.5)};
inline constexpr QColor kSwitchOn{255, 123, 52};
inline constexpr QColor kVolumeOff{205, 205, 205};

}  // namespace zq::style::player
