#pragma once
// Size variants of image addresses: the service keeps each cover in several sizes, named by
// a tail before the extension ("a.jpg" -> "a_180x254.jpg").
#include <QString>

namespace zq {

// The empty text for an empty or absent `url`; otherwise `url` with its last "." replaced by
// "_<tail>.", percent-escaped as UTF-8 (characters of URL syntax and existing escapes kept).
// An address without "." keeps its text.
QString imageUrlWithSizeTail(const QString& tail, const QString& url);

}  // namespace zq
