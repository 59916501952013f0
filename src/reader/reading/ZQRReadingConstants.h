#pragma once
// Values the reading code sends with its chapter requests.
#include <QtGlobal>

namespace zq {

inline constexpr qint64 kZQRReaderSectionType = 1;
// The operation type of a source-path request: reading a chapter, or downloading the book.
inline constexpr qint64 kZQRReadOperationType = 1;
inline constexpr qint64 kZQRDownloadOperationType = 3;
// The price request of a chapter being prepared.
inline constexpr qint64 kZQRChapterPriceType = 3;
// Text sizes the style panel offers.
inline constexpr qint64 kZQRMinTextSize = 14;
inline constexpr qint64 kZQRMaxTextSize = 28;
inline constexpr qint64 kZQRTextSizeStep = 2;
inline constexpr qint64 kZQRDefaultTextSize = 18;

}  // namespace zq
