/*
 * Gives the community screens one shared set of named colours, as inline constants that every
 * including source file can use without a second definition. The fourth number of a colour is its
 * alpha, from 0 for clear to 255 for opaque, and colours without one are opaque.
 */
#pragma once
// The colours of the community screens (comments, messages, collections, announcers, listener groups); the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::social {

inline constexpr QColor kAttentionVeil{0, 0, 0, 153};
inline constexpr QColor kBufferedTrack{255, 211, 176};
inline constexpr QColor kCardFollow{49, 190, 161};  // an announcer card's follow title
inline constexpr QColor kChatBottom{250, 250, 250};
// The alpha is written as a share of 255 and the conversion to int cuts the fraction: 0.08 gives
// 20.4, stored as 20.
inline constexpr QColor kClearLine{255, 255, 255, int(0.08 * 255)};
inline constexpr QColor kClearPressed{255, 255, 255, int(0.15 * 255)};
inline constexpr QColor kClearText{210, 210, 210};
inline constexpr QColor kCollectionBadge{255, 60, 48};
inline constexpr QColor kCommentCount{191, 191, 191};
inline constexpr QColor kComposerPlaceholder{127, 127, 127};
inline constexpr QColor kComposerVeil{0, 0, 0, int(0.4 * 255)};
inline constexpr QColor kDeleteTitle{74, 144, 226};
inline constexpr QColor kEntityName{87, 87, 87};
inline constexpr QColor kMarked{240, 254, 24};
inline constexpr QColor kNoticeDot{255, 100, 58};
inline constexpr QColor kNotificationName{0, 192, 163};
inline constexpr QColor kPageDot{31, 31, 31, int(0.2 * 255)};
// Built by a function call at run time, hence const and not constexpr. The channels are fractions:
// 0.388 is about 99 of 255, and the alpha of 0.56 about 143.
inline const QColor kPersonalButtonBorder = QColor::fromRgbF(0.388, 0.388, 0.388, 0.56);
inline constexpr QColor kPressedTitle{128, 128, 128};
inline constexpr QColor kRepublish{255, 40, 29};
inline constexpr QColor kSendFailed{252, 109, 59};
inline constexpr QColor kNotificationBarBackground{0, 0, 0, int(255 * 0.85)};
inline constexpr QColor kShareCancel{237, 237, 237};
inline const QColor kShareVeil = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.2f);

}  // namespace zq::style::social
