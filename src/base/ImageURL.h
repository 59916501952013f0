#pragma once
// Size variants of image addresses: "_<tail>" goes before the last ".", and the address is
// then percent-escaped for a URL.
#include <QString>

namespace zq {

// An empty address gives ""; a null tail gives the address unchanged; an address without
// "." gets no tail (only the escaping).
QString imageUrlWithSizeTail(const QString& tail, const QString& url);
// The list-size ("180x254") variant of a book cover.
QString regularBookCoverSizeWithPath(const QString& path);

}  // namespace zq
