#pragma once
// The colours of the shared widgets (dialogs, rows, segments, status views, banners); the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::widgets {

inline constexpr QColor kButtonBlue{0, 128, 246};
inline constexpr QColor kClearLine{255, 255, 255, qRound(0.08 * 255)};
inline constexpr QColor kCropFrame{255, 255, 0};
inline const QColor kDashLine = QColor::fromRgbF(0.761f, 0.765f, 0.773f, 1);
inline constexpr QColor kDestructive{241, 53, 61};
inline constexpr QColor kGuideDotGrey{231, 231, 231, qRound(0.4 * 255)};
inline constexpr QColor kNormalTitle{51, 53, 75};
inline constexpr QColor kPressedCell{214, 214, 214};
inline const QColor kProgressFill = QColor::fromRgbF(0.953f, 0.612f, 0.067f, 1);
inline const QColor kProgressTrack = QColor::fromRgbF(0.816f, 0.816f, 0.816f, 1);
inline constexpr QColor kScrollLine{153, 102, 51};
inline const QColor kSegmentCover = QColor::fromCmykF(0, 0, 0, 1.0 / 3);  // a grey level, kept in CMYK: not blended
inline const QColor kSegmentOrange = QColor::fromRgbF(1.0f, 0.5f, 0.0f);
inline constexpr QColor kSegmentTitle{121, 121, 121};
inline constexpr QColor kSelectGreen{36, 191, 160};
inline constexpr QColor kSelectPanel{248, 248, 248};
inline constexpr QColor kSelectedTitle{255, 0, 121};
inline constexpr QColor kStatusText{150, 150, 150};
inline constexpr QColor kWaitingPanel{240, 239, 244};

}  // namespace zq::style::widgets
