#pragma once
// The colours of the e-book reader (shelf, store, book pages, payment, reading); the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::reader {

inline constexpr QColor kCheckboxTitle{119, 119, 119};
inline constexpr QColor kCommentVeil{0, 0, 0, int(255 * 0.2)};
inline constexpr QColor kCoverShadow{0, 0, 0, 64};
inline constexpr QColor kDarkTitle{85, 85, 85};
inline constexpr QColor kDayBuyText{54, 46, 34};
inline constexpr QColor kDisabledSelectAll{255, 255, 255, 178};
inline constexpr QColor kFirstCategory{163, 184, 204};
inline constexpr QColor kLink{38, 120, 214};
inline constexpr QColor kNightBorder{68, 68, 68};
inline constexpr QColor kNightBuyText{187, 187, 187};
inline constexpr QColor kNightLine{37, 37, 37};
inline constexpr QColor kReaders{245, 171, 68};
inline constexpr QColor kReadingVeil{31, 31, 31, 77};  // #1F1F1F at 0.3
inline constexpr QColor kSecondCategory{159, 159, 159};
inline constexpr QColor kShelfBackground{248, 248, 248};

}  // namespace zq::style::reader
