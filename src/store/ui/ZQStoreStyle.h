#pragma once
// The colours of the store tab (home, categories, rankings, boutique); the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::store {

inline const QColor kCardSeparator = QColor::fromRgbF(228 / 255.0f, 228 / 255.0f, 234 / 255.0f, 0.42f);
inline constexpr QColor kCategoryBlue{127, 155, 236};
inline constexpr QColor kClose{55, 55, 255, 15};
inline const QColor kDescText = QColor::fromRgbF(1, 1, 1, 0.85f);
inline const QColor kHint = QColor::fromRgbF(1, 1, 1, 0.5f);
inline const QColor kIndicatorVeil = QColor::fromRgbF(31 / 255.0f, 31 / 255.0f, 31 / 255.0f, 0.5f);
inline const QColor kIntroduceLine = QColor::fromRgbF(228 / 255.0f, 228 / 255.0f, 234 / 255.0f, 0.48f);
inline constexpr QColor kNotice{255, 255, 0};
inline constexpr QColor kNoticeShadow{51, 51, 51, int(0.7 * 255)};
// Under the picture cards until a cover's blur arrives (or when none can): the dark the blur
// itself is tinted towards, so the white bar and card texts read on it.
inline constexpr QColor kPictureBackdrop{31, 31, 31};
inline constexpr QColor kPressedVeil{0, 0, 0, 51};
inline const QColor kShade = QColor::fromRgbF(0, 0, 0, 0.18f);
inline const QColor kSoftWhite = QColor::fromRgbF(1, 1, 1, 0.72f);
inline constexpr QColor kStrip{34, 34, 34, int(0.9 * 255)};
inline constexpr QColor kTileBackground{255, 255, 255, int(0.18 * 255)};
inline constexpr QColor kTypeGold{242, 197, 125};

inline constexpr double kTypeFontSize = 10.5;  // a big cover row's type

}  // namespace zq::style::store
