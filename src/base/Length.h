#pragma once
#include <QString>

namespace zq {

// Length with every non-ASCII UTF-16 unit counted twice.
qsizetype unicodeLength(const QString& text);

}  // namespace zq
