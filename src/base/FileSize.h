#pragma once
// The size of a downloaded file as "N.NM".
#include <QString>

namespace zq {

// bytes × 10⁻⁹, divided by 1024 while above 1024, then "%2.1fM" of that × 1024: the text
// shows bytes ÷ 976562.5 for every size up to 1024 × 10⁹ bytes.
QString formatStringWithFileSize(qint64 bytes);

}  // namespace zq
