#pragma once
// The colours and font sizes of the download screens (the downloading and downloaded
// lists, their rows, the batch download and batch delete bars); the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::download {

inline constexpr QColor kHintGrey{189, 189, 189};  // the batch bar's free-space texts

inline constexpr double kRowTitleFontSize = kBodyFontSize;        // a row's name, bar buttons, number fields
inline constexpr double kRowDetailFontSize = kCaptionFontSize;     // a row's size and percent, the delete bar
inline constexpr double kRowButtonFontSize = kFootnoteFontSize;    // a row's pause/continue button
inline constexpr double kDownloadButtonFontSize = kHeadlineFontSize;

}  // namespace zq::style::download
