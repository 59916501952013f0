#pragma once
// Inflation of "gzip" and "deflate" bodies with zlib (a "deflate" body may be zlib-wrapped
// or raw; both occur in the wild), and gzip compression of bodies the app uploads.
#include <QByteArray>
#include <memory>
#include <optional>

namespace zq {

enum class ContentCoding { Identity, Gzip, Deflate, Unsupported };

// Reads a "Content-Encoding" value ("", "identity", "gzip", "x-gzip", "deflate").
ContentCoding contentCodingFromHeader(const QByteArray& value);

// Inflates a whole body; nothing when it is corrupt or truncated.
std::optional<QByteArray> inflateBody(const QByteArray& body, ContentCoding coding);

// The gzip form (RFC 1952) of `data` at zlib's default level; nothing when zlib fails.
std::optional<QByteArray> gzipCompress(const QByteArray& data);

// Inflates a body arriving in pieces, never holding more than one piece's output.
class StreamInflater {
 public:
  explicit StreamInflater(ContentCoding coding);
  ~StreamInflater();
  StreamInflater(const StreamInflater&) = delete;
  StreamInflater& operator=(const StreamInflater&) = delete;

  // The inflated bytes of `chunk`; false when the stream is corrupt.
  bool feed(const QByteArray& chunk, QByteArray* out);
  // True once the compressed stream reached its end marker.
  bool finished() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace zq
