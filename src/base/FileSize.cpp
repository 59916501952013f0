#include "base/FileSize.h"

namespace zq {

QString formatStringWithFileSize(qint64 bytes) {
  double v = static_cast<double>(bytes) * 0.000000001;
  while (v > 1024) v /= 1024;
  return QString::asprintf("%2.1fM", v * 1024);
}

}  // namespace zq
