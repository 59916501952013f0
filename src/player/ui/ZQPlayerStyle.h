#pragma once
// The colours of the player screens; the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::player {

inline const QColor kCoverTint = QColor::fromRgbF(0.04, 0.04, 0.04, 0.5);  // over the blurred cover
inline const QColor kDisabledTime = QColor::fromRgbF(232 / 255.0, 232 / 255.0, 232 / 255.0, 0.12);
inline constexpr QColor kMoreTitle{69, 69, 69};
inline const QColor kMoreVeil = QColor::fromRgbF(0.02f, 0.02f, 0.02f, 0.5f);
inline constexpr QColor kNaviSubtitle{255, 255, 255, int(0.7 * 255 + 0.5)};
inline constexpr QColor kSwitchOn{255, 123, 52};
inline const QColor kTime = QColor::fromRgbF(1, 1, 1, 0.7);
inline const QColor kTrackBackground = QColor::fromRgbF(1, 1, 1, 0.14);
inline const QColor kTrackBuffered = QColor::fromRgbF(1, 1, 1, 0.32);
inline constexpr QColor kVolumeOff{205, 205, 205};

}  // namespace zq::style::player
