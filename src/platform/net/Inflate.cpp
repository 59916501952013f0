/*
 * Compresses whole bodies to gzip and inflates gzip or deflate bodies, whole or in pieces.
 * StreamInflater keeps one zlib stream across feed() calls: the first non-empty chunk settles the
 * wrapper and starts the stream, later chunks continue it, and a failure is final. inflateBody()
 * is a single feed() followed by a finished() check.
 */
#include "platform/net/Inflate.h"

#include <zlib.h>

namespace zq {

ContentCoding contentCodingFromHeader(const QByteArray& value) {
  const QByteArray v = value.trimmed().toLower();
  if (v.isEmpty() || v == "identity") return ContentCoding::Identity;
  if (v == "gzip" || v == "x-gzip") return ContentCoding::Gzip;
  if (v == "deflate") return ContentCoding::Deflate;
  // Only single codings are matched, so a list such as "gzip, deflate" lands here.
  return ContentCoding::Unsupported;
}

std::optional<QByteArray> gzipCompress(const QByteArray& data) {
  z_stream zs{};
  // 15 window bits + 16 selects the gzip wrapper.
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
  // deflateBound() gives the worst-case size, so a single deflate() call with Z_FINISH can
  // complete the stream; the excess is cut off afterwards.
  QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  zs.avail_in = uInt(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  const int result = deflate(&zs, Z_FINISH);
  const qsizetype written = qsizetype(zs.total_out);
  deflateEnd(&zs);
  if (result != Z_STREAM_END) return std::nullopt;
  out.truncate(written);
  return out;
}

struct StreamInflater::Impl {
  ContentCoding coding;
  z_stream zs{};
  bool initialised = false;
  bool ended = false;
  bool failed = false;

  ~Impl() {
    // inflateEnd() is only for a stream that inflateInit2() set up.
    if (initialised) inflateEnd(&zs);
  }

  bool init(const QByteArray& first) {
    int windowBits = 15 + 16;  // gzip wrapper
    if (coding == ContentCoding::Deflate) {
      // A zlib header is a CMF byte with method 8 whose 16-bit value with FLG divides by 31.
      const bool zlibWrapped = first.size() >= 2 && (uchar(first[0]) & 0x0f) == 8 &&
                               ((uchar(first[0]) << 8) | uchar(first[1])) % 31 == 0;
      // The bytes 78 9C have low nibble 8, and 0x789C is 30876, or 31 × 996, so they select the
      // zlib wrapper. Negative window bits mean raw deflate without a header.
      windowBits = zlibWrapped ? 15 : -15;
    }
    initialised = inflateInit2(&zs, windowBits) == Z_OK;
    return initialised;
  }
};

StreamInflater::StreamInflater(ContentCoding coding) : d(std::make_unique<Impl>()) { d->coding = coding; }
StreamInflater::~StreamInflater() = default;

bool StreamInflater::finished() const { return d->ended; }

bool StreamInflater::feed(const QByteArray& chunk, QByteArray* out) {
  out->clear();
  if (d->failed) return false;
  if (d->coding == ContentCoding::Identity) {
    *out = chunk;
    return true;
  }
  // The assignment yields true, so its negation records the failure and returns false at once.
  if (d->coding == ContentCoding::Unsupported) return !(d->failed = true);
  if (chunk.isEmpty()) return true;
  if (d->ended) return true;  // trailing bytes after the end marker are ignored
  if (!d->initialised && !d->init(chunk)) return !(d->failed = true);
  d->zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
  d->zs.avail_in = uInt(chunk.size());
  char buffer[32768];
  while (d->zs.avail_in > 0 && !d->ended) {
    d->zs.next_out = reinterpret_cast<Bytef*>(buffer);
    d->zs.avail_out = sizeof buffer;
    const int rc = inflate(&d->zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return !(d->failed = true);
    // Only the filled part is taken: with 768 bytes of the buffer unused, 32000 are appended.
    out->append(buffer, qsizetype(sizeof buffer - d->zs.avail_out));
    if (rc == Z_STREAM_END) d->ended = true;
    if (rc == Z_BUF_ERROR && d->zs.avail_out == sizeof buffer) break;  // no progress possible
  }
  return true;
}

std::optional<QByteArray> inflateBody(const QByteArray& body, ContentCoding coding) {
  if (coding == ContentCoding::Identity) return body;
  if (coding == ContentCoding::Unsupported) return std::nullopt;
  StreamInflater inflater(coding);
  QByteArray out;
  // A truncated body feeds without error but never reaches the end marker, so finished() is what
  // rejects it. An empty body is rejected the same way.
  if (!inflater.feed(body, &out) || !inflater.finished()) return std::nullopt;
  return out;
}

}  // namespace zq
