#include "base/ZQBase64.h"

#include "base/TextCodec.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<qint8, 256> makeDecodeTable() {
  std::array<qint8, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<qint8>(i);
  return table;
}
constexpr auto kDecode = makeDecodeTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::optional<QByteArray> bytesFromHexPairs(const QString& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  QByteArray out;
  out.reserve(hex.size() / 2);
  for (qsizetype i = 0; i < hex.size(); i += 2) {
    const int hi = zq::hexDigitValue(hex[i]);
    const int lo = zq::hexDigitValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.append(static_cast<char>(hi << 4 | lo));
  }
  return out;
}

}  // namespace

QByteArray ZQBase64::encodeData(const QByteArray& data) {
  QByteArray out;
  out.resize((data.size() + 2) / 3 * 4);
  const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
  char* o = out.data();
  qsizetype i = 0;
  const qsizetype n = data.size();
  for (; i + 3 <= n; i += 3) {
    const quint32 v = quint32(in[i]) << 16 | quint32(in[i + 1]) << 8 | in[i + 2];
    *o++ = kAlphabet[v >> 18];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = kAlphabet[v & 63];
  }
  if (n - i == 1) {
    const quint32 v = quint32(in[i]) << 16;
    *o++ = kAlphabet[v >> 18];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = '=';
    *o++ = '=';
  } else if (n - i == 2) {
    const quint32 v = quint32(in[i]) << 16 | quint32(in[i + 1]) << 8;
    *o++ = kAlphabet[v >> 18];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = '=';
  }
  return out;
}

std::optional<QByteArray> ZQBase64::decodeData(const QByteArray& base64) {
  QByteArray out(base64.size() / 4 * 3 + 3, Qt::Uninitialized);
  char* o = out.data();
  const char* in = base64.constData();
  const qsizetype n = base64.size();
  quint32 acc = 0;
  int count = 0;    // sextets in the current quantum
  int padding = 0;  // "=" seen so far
  for (qsizetype i = 0; i < n; ++i) {
    // Whole quanta without white space or padding go four characters at a time.
    if (count == 0 && padding == 0) {
      while (i + 4 <= n) {
        const qint8 a = kDecode[static_cast<unsigned char>(in[i])];
        const qint8 b = kDecode[static_cast<unsigned char>(in[i + 1])];
        const qint8 c = kDecode[static_cast<unsigned char>(in[i + 2])];
        const qint8 d = kDecode[static_cast<unsigned char>(in[i + 3])];
        if ((a | b | c | d) < 0) break;
        const quint32 v = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6 | quint32(d);
        *o++ = static_cast<char>(v >> 16);
        *o++ = static_cast<char>(v >> 8);
        *o++ = static_cast<char>(v);
        i += 4;
      }
      if (i >= n) break;
    }
    const char ch = in[i];
    if (isSpace(ch)) continue;
    if (ch == '=') {
      // Padding fills the third and/or fourth place of the last quantum only.
      if (count < 2 || count + padding >= 4) return std::nullopt;
      ++padding;
      continue;
    }
    if (padding > 0) return std::nullopt;  // data after padding
    const qint8 v = kDecode[static_cast<unsigned char>(ch)];
    if (v < 0) return std::nullopt;
    acc = acc << 6 | quint32(v);
    if (++count == 4) {
      *o++ = static_cast<char>(acc >> 16);
      *o++ = static_cast<char>(acc >> 8);
      *o++ = static_cast<char>(acc);
      acc = 0;
      count = 0;
    }
  }
  if (padding > 0) {
    if (count + padding != 4) return std::nullopt;
    if (count == 2) {
      *o++ = static_cast<char>(acc >> 4);
    } else {  // count == 3
      *o++ = static_cast<char>(acc >> 10);
      *o++ = static_cast<char>(acc >> 2);
    }
  } else if (count != 0) {
    return std::nullopt;  // a final quantum that needs padding and has none
  }
  out.truncate(o - out.constData());
  return out;
}

QString ZQBase64::stringByEncodingData(const QByteArray& data) {
  return QString::fromLatin1(encodeData(data));
}

std::optional<QByteArray> ZQBase64::decodeString(const QString& base64) {
  // Non-Latin-1 characters are outside the alphabet; '?' keeps them failing.
  return decodeData(base64.toLatin1());
}

QString ZQBase64::base64WithHexStr(const QString& hex) {
  return QString::fromLatin1(encodeDataIsChunked(hex, false));
}

QByteArray ZQBase64::encodeDataIsChunked(const QString& hex, bool chunked) {
  const std::optional<QByteArray> bytes = bytesFromHexPairs(hex);
  if (!bytes) return {};
  const QByteArray encoded = encodeData(*bytes);
  if (!chunked) return encoded;
  constexpr qsizetype kLine = 76;
  QByteArray out;
  out.reserve(encoded.size() + (encoded.size() + kLine - 1) / kLine * 2);
  for (qsizetype i = 0; i < encoded.size(); i += kLine) {
    out.append(encoded.mid(i, kLine));
    out.append("\r\n");
  }
  return out;
}
