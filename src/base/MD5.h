#pragma once
// MD5 digest of a text as 32 lower-case hex digits: request signatures, cache keys,
// password digests and cache file names.
#include <QString>

namespace zq {

// MD5 of the text's UTF-8 bytes up to (not including) the first zero byte.
QString MD5DigestToNSString(const QString& text);

}  // namespace zq
