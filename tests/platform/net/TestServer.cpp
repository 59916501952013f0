/*
 * Compresses a whole body with a single deflate call, the window bits picking the wrapping.
 */
#include "TestServer.h"

#include <zlib.h>

namespace zq::test {

QByteArray compressBody(const QByteArray& data, int windowBits) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst case for these settings, so one Z_FINISH call has room for
  // everything.
  QByteArray out(int(deflateBound(&zs, uLong(data.size()))) + 32, Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  zs.avail_in = uInt(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  deflate(&zs, Z_FINISH);
  out.truncate(qsizetype(zs.total_out));
  deflateEnd(&zs);
  return out;
}

}  // namespace zq::test
