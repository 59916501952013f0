/*
 * Reads, holds, edits and writes protocol buffer messages from field tables: a message is a row of
 * slots in table order, a presence bit for each singular field, and the set of unrecognised
 * fields. Bytes enter through a builder's merge methods, which all go through mergeTransaction
 * into mergeFields and, for nested messages, readNested. takeBuilt or takePartial then hands the
 * message out and leaves the builder empty. Writing first measures with serializedSize, which
 * caches each message's size, and then fills with writeToArray, which depends on those sizes.
 */
#include "ads/bid/BidMessage.h"

#include "platform/foundation/Log.h"

#include <QHash>
#include <QIODevice>
#include <algorithm>
#include <bit>
#include <charconv>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format.h>
#include <limits>
#include <numeric>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zq {

using google::protobuf::UnknownField;
using google::protobuf::UnknownFieldSet;
using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

namespace {

// The wire type is the low three bits of a tag, numbered as the protocol buffer encoding defines
// them.
constexpr int kWireVarint = 0;
constexpr int kWireFixed64 = 1;
constexpr int kWireLengthDelimited = 2;
constexpr int kWireStartGroup = 3;
constexpr int kWireEndGroup = 4;
constexpr int kWireFixed32 = 5;

// The field number goes above the three wire-type bits: field 3 as length-delimited gives 3 << 3 |
// 2 = 26. From field 16 on the tag is at least 128 and needs more than one byte.
std::uint32_t makeTag(int number, int wireType) {
  return (static_cast<std::uint32_t>(number) << 3) | static_cast<std::uint32_t>(wireType);
}


// An enum's default is widened as a signed number, so a negative one fills the upper half too: -1
// becomes sixty-four one bits. Enum values are stored, compared and measured in this form, and a
// default without the extension would not match them. Other kinds start from zero bits.
std::uint64_t defaultBits(const BidFieldInfo& field) {
  return field.kind == BidFieldKind::Enum
             ? static_cast<std::uint64_t>(static_cast<std::int64_t>(field.enumDefault))
             : 0;
}

// One empty set for the whole process, so that unknownFields can return a reference even for a
// message that has none.
const UnknownFieldSet& emptyUnknownFields() {
  static const UnknownFieldSet empty;
  return empty;
}

// The unrecognised fields are written in ascending field number, each number with all
// its values in the order they were met.
std::vector<int> unknownFieldOrder(const UnknownFieldSet& set) {
  std::vector<int> order(static_cast<std::size_t>(set.field_count()));
  std::iota(order.begin(), order.end(), 0);
  // The sort has to be stable: for fields met as 9, 4, 9 the indices become 1, 0, 2, so the two
  // values of field 9 keep their order, which carries meaning when a field is repeated.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return set.field(a).number() < set.field(b).number(); });
  return order;
}

// Has to count exactly what writeUnknownFields writes, because the callers reserve this many bytes
// and write into them. A sum does not depend on order, so nothing is sorted here.
std::size_t unknownFieldsSize(const UnknownFieldSet& set) {
  std::size_t size = 0;
  for (int i = 0; i < set.field_count(); ++i) {
    const UnknownField& field = set.field(i);
    const auto tagSize = [&](int wireType) {
      return CodedOutputStream::VarintSize32(makeTag(field.number(), wireType));
    };
    switch (field.type()) {
      case UnknownField::TYPE_VARINT:
        size += tagSize(kWireVarint) + CodedOutputStream::VarintSize64(field.varint());
        break;
      case UnknownField::TYPE_FIXED32:
        size += tagSize(kWireFixed32) + 4;
        break;
      case UnknownField::TYPE_FIXED64:
        size += tagSize(kWireFixed64) + 8;
        break;
      case UnknownField::TYPE_LENGTH_DELIMITED: {
        const auto length = static_cast<std::uint32_t>(field.length_delimited().size());
        size += tagSize(kWireLengthDelimited) + CodedOutputStream::VarintSize32(length) + length;
        break;
      }
      case UnknownField::TYPE_GROUP:
        // A group has no length prefix: a start tag and an end tag with the same number enclose
        // its fields, and both are counted.
        size += tagSize(kWireStartGroup) + unknownFieldsSize(field.group()) +
                tagSize(kWireEndGroup);
        break;
    }
  }
  return size;
}

// The fixed order holds inside groups too, since they come back through this function. Two sets
// that differ only in how different field numbers were interleaved therefore give the same bytes.
void writeUnknownFields(const UnknownFieldSet& set, CodedOutputStream& out) {
  for (const int i : unknownFieldOrder(set)) {
    const UnknownField& field = set.field(i);
    switch (field.type()) {
      case UnknownField::TYPE_VARINT:
        out.WriteTag(makeTag(field.number(), kWireVarint));
        out.WriteVarint64(field.varint());
        break;
      case UnknownField::TYPE_FIXED32:
        out.WriteTag(makeTag(field.number(), kWireFixed32));
        out.WriteLittleEndian32(field.fixed32());
        break;
      case UnknownField::TYPE_FIXED64:
        out.WriteTag(makeTag(field.number(), kWireFixed64));
        out.WriteLittleEndian64(field.fixed64());
        break;
      case UnknownField::TYPE_LENGTH_DELIMITED:
        out.WriteTag(makeTag(field.number(), kWireLengthDelimited));
        out.WriteVarint32(static_cast<std::uint32_t>(field.length_delimited().size()));
        out.WriteString(field.length_delimited());
        break;
      case UnknownField::TYPE_GROUP:
        out.WriteTag(makeTag(field.number(), kWireStartGroup));
        writeUnknownFields(field.group(), out);
        out.WriteTag(makeTag(field.number(), kWireEndGroup));
        break;
    }
  }
}

// The canonical byte form of a set, written once into a buffer of its exact size. isEqual and
// hashUnknownFields work on these bytes rather than on the sets.
QByteArray encodeUnknownFields(const UnknownFieldSet& set) {
  QByteArray bytes(static_cast<qsizetype>(unknownFieldsSize(set)), Qt::Uninitialized);
  google::protobuf::io::ArrayOutputStream array(bytes.data(), static_cast<int>(bytes.size()));
  CodedOutputStream out(&array);
  writeUnknownFields(set, out);
  return bytes;
}

// An empty set hashes to 0; others by their canonical encoding.
std::uint64_t hashUnknownFields(const UnknownFieldSet& set) {
  if (set.empty()) return 0;
  return static_cast<std::uint64_t>(qHash(encodeUnknownFields(set), 0));
}

QString floatText(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return QString::fromLatin1(buffer, end - buffer);
}

// A float's slot keeps its 32-bit pattern in the low half of `bits`. Copying the bytes reads the
// pattern as it is, where a cast would convert the number: 0x3F800000 gives 1.0.
float floatOf(std::uint64_t bits) {
  const auto raw = static_cast<std::uint32_t>(bits);
  float result;
  std::memcpy(&result, &raw, sizeof result);
  return result;
}

// The size of `value` as a varint.
[[gnu::always_inline]] inline std::size_t varintSize(std::uint64_t value) {
  // ceil(bits / 7) for 1 to 64 significant bits, without a division.
  return static_cast<std::size_t>((static_cast<unsigned>(std::bit_width(value | 1)) * 9 + 64) / 64);
}

// Writes seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes AC
// 02. Returns the place after the last byte; the caller must have reserved varintSize(value)
// bytes.
[[gnu::always_inline]] inline std::uint8_t* putVarint(std::uint64_t value, std::uint8_t* target) {
  while (value >= 0x80) {
    *target++ = static_cast<std::uint8_t>(value | 0x80);
    value >>= 7;
  }
  *target++ = static_cast<std::uint8_t>(value);
  return target;
}

// The encoded size of one length-delimited value, its tag included.
[[gnu::always_inline]] inline std::size_t lengthDelimitedSize(const BidFieldInfo& info, std::size_t length) {
  // A text of 200 bytes behind a one-byte tag takes 1 + 2 + 200 = 203 bytes, as 200 no longer fits
  // one varint byte.
  return info.tagSize + varintSize(length) + length;
}

// The same for a value that is neither a text nor a message; an enum's `bits` are its
// sign-extended number.
[[gnu::always_inline]] inline std::size_t scalarFieldSize(const BidFieldInfo& info, std::uint64_t bits) {
  // A negative enum has all sixty-four bits in use and so takes ten varint bytes, while a float
  // takes four whatever its value.
  return info.tagSize + (info.kind == BidFieldKind::Float ? 4u : varintSize(bits));
}

// The encoded size of a present singular field; a text's `bits` are its UTF-8 size.
[[gnu::always_inline]] inline std::size_t singularFieldSize(const BidFieldInfo& info, const BidFieldSlot& slot) {
  // Only for a field that is present: the message pointer is followed without a test. Asking a
  // nested message for its size also caches it there, which writeToArray uses later.
  switch (info.kind) {
    case BidFieldKind::String:
      return lengthDelimitedSize(info, slot.bits);
    case BidFieldKind::Message:
      return lengthDelimitedSize(info, static_cast<std::size_t>(slot.message()->serializedSize()));
    default:
      return scalarFieldSize(info, slot.bits);
  }
}

// UTF-8 straight between the texts and the wire, without a buffer in between. The ASCII
// runs that make up most of the partner's texts go sixteen characters at a time.

#if defined(__SSE2__)
__m128i load16(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }
// True when none of the eight UTF-16 units of `units` is above U+007F.
bool asciiUnits(__m128i units) {
  // 0xFF80 keeps the nine upper bits of a unit, which are all zero exactly up to 0x7F. Each such
  // unit sets two bits of the byte mask, so 0xFFFF means all eight passed; U+00E9 leaves 0x80 and
  // clears two.
  return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80))),
                                           _mm_setzero_si128())) == 0xFFFF;
}
#endif

// The bytes at `at` as one unsigned number, read without an alignment.
template <class T>
[[gnu::always_inline]] inline T loadBits(const void* at) {
  T bits;
  // Copying the bytes is the defined way to read a number from an address of any alignment; a cast
  // pointer would not be.
  std::memcpy(&bits, at, sizeof bits);
  return bits;
}

// True when every character of `s` is below U+0080.
[[gnu::always_inline]] inline bool isAscii(const char16_t* s, qsizetype n) {
#if defined(__SSE2__)
  if (n >= 8) {
    // The last eight units are loaded apart, so no rest is left when the length is not a multiple
    // of eight: for n = 11 the loads cover units 3–10 and 0–7. All units are or-ed together and
    // tested once at the end.
    __m128i any = load16(s + n - 8);
    for (qsizetype i = 0; i + 8 <= n; i += 8) any = _mm_or_si128(any, load16(s + i));
    return asciiUnits(any);
  }
#endif
  // A short text as two overlapping words from its ends: a branch per size class rather
  // than one per character.
  if (n >= 4) return ((loadBits<std::uint64_t>(s) | loadBits<std::uint64_t>(s + n - 4)) & 0xFF80FF80FF80FF80u) == 0;
  // For n = 3 the two words cover units 0–1 and 1–2.
  if (n >= 2) return ((loadBits<std::uint32_t>(s) | loadBits<std::uint32_t>(s + n - 2)) & 0xFF80FF80u) == 0;
  // At most one unit is left here, and the test for 0 comes first so that an empty text is not
  // read.
  return n == 0 || s[0] < 0x80;
}

// Writes the characters of an all-ASCII `s` as bytes.
std::uint8_t* asciiWrite(const char16_t* s, qsizetype n, std::uint8_t* out) {
#if defined(__SSE2__)
  if (n >= 8) {
    // Whole blocks of eight, then the last eight again, overlapping.
    const auto put = [&](qsizetype at) {
      const __m128i units = load16(s + at);
      // Packing would clamp a unit above 255, but the text is known to be ASCII, so each unit
      // becomes its own byte. Only the low eight bytes are stored, the upper half being a repeat
      // of them.
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(units, units));
    };
    qsizetype i = 0;
    // For n = 27 this writes bytes 0–15, the next step 16–23 and the last one 19–26, where 19–23
    // are written again with the same values. Nothing goes past out + n, which matters because the
    // caller's buffer has exactly the measured size.
    for (; i + 16 <= n; i += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(load16(s + i), load16(s + i + 8)));
    }
    if (i + 8 <= n) put(i);
    put(n - 8);
    return out + n;
  }
#endif
  // A short text as two overlapping pieces from its ends, as in isAscii.
  if (n >= 4) {
    const auto put4 = [&](qsizetype at) {
      const auto units = loadBits<std::uint64_t>(s + at);
      // Moves the low bytes of four units next to each other: the units 0x41, 0x42, 0x43 and 0x44
      // become the bytes 41 42 43 44. For n = 6 the two calls below write bytes 0–3 and 2–5.
      const auto bytes = static_cast<std::uint32_t>((units & 0xFF) | ((units >> 8) & 0xFF00) |
                                                    ((units >> 16) & 0xFF0000) | ((units >> 24) & 0xFF000000));
      std::memcpy(out + at, &bytes, sizeof bytes);
    };
    put4(0);
    put4(n - 4);
  } else if (n >= 2) {
    out[0] = static_cast<std::uint8_t>(s[0]);
    out[1] = static_cast<std::uint8_t>(s[1]);
    // With two characters this repeats the second; with three it writes the third.
    out[n - 1] = static_cast<std::uint8_t>(s[n - 1]);
  } else if (n == 1) {
    out[0] = static_cast<std::uint8_t>(s[0]);
  }
  return out + n;
}

// The next unit is read only when there is one, so a high surrogate at the very end counts as
// lone.
bool pairsWithNext(const char16_t* s, qsizetype i, qsizetype n) {
  return QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]);
}

// The size of the UTF-8 encoding of `text` as utf8Write writes it (a lone surrogate as
// '?', like QString::toUtf8); `exact` tells whether it holds no lone surrogate.
qsizetype utf8Size(QStringView text, bool& exact) {
  const char16_t* s = text.utf16();
  const qsizetype n = text.size();
  exact = true;
  // An ASCII text has as many bytes as units. utf8Write and writeTextToArray read that equality
  // the other way round, as the sign that asciiWrite may be used.
  if (isAscii(s, n)) return n;
  qsizetype size = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i];
    if (c < 0x80) {
      size += 1;
    } else if (c < 0x800) {
      size += 2;
    } else if (!QChar::isSurrogate(c)) {
      size += 3;
    } else if (pairsWithNext(s, i, n)) {
      size += 4;
      // The low half belongs to the four bytes just counted; without this step it would be counted
      // again as a lone surrogate.
      ++i;
    } else {
      size += 1;
      exact = false;
    }
  }
  return size;
}

// Writes the UTF-8 encoding of `text`, whose size utf8Size gave as `size`.
std::uint8_t* utf8Write(QStringView text, qsizetype size, std::uint8_t* out) {
  const char16_t* s = text.utf16();
  const qsizetype n = text.size();
  // A text of as many bytes as characters is all ASCII: a lone surrogate, the only other
  // character of one byte, is never written from the text (its encoding is kept).
  if (size == n) return asciiWrite(s, n, out);
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i];
    if (c < 0x80) {
      *out++ = static_cast<std::uint8_t>(c);
    } else if (c < 0x800) {
      *out++ = static_cast<std::uint8_t>(0xC0 | (c >> 6));
      *out++ = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    } else if (!QChar::isSurrogate(c)) {
      *out++ = static_cast<std::uint8_t>(0xE0 | (c >> 12));
      *out++ = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    } else if (pairsWithNext(s, i, n)) {
      // The two halves are joined into one code point before it is split into six-bit groups: D83D
      // DE00 is U+1F600 and is written F0 9F 98 80. The low half is then skipped, as in utf8Size.
      const char32_t u = QChar::surrogateToUcs4(c, s[i + 1]);
      *out++ = static_cast<std::uint8_t>(0xF0 | (u >> 18));
      *out++ = static_cast<std::uint8_t>(0x80 | ((u >> 12) & 0x3F));
      *out++ = static_cast<std::uint8_t>(0x80 | ((u >> 6) & 0x3F));
      *out++ = static_cast<std::uint8_t>(0x80 | (u & 0x3F));
      ++i;
    } else {
      *out++ = '?';
    }
  }
  return out;
}

// True when every byte of `p` is below 0x80.
bool isAsciiBytes(const std::uint8_t* p, qsizetype n) {
#if defined(__SSE2__)
  if (n >= 16) {
    __m128i any = load16(p + n - 16);
    for (qsizetype i = 0; i + 16 <= n; i += 16) any = _mm_or_si128(any, load16(p + i));
    // The mask collects the top bit of each of the sixteen bytes, which is zero exactly for ASCII.
    // For n = 20 the loads above cover bytes 4–19 and 0–15.
    return _mm_movemask_epi8(any) == 0;
  }
#endif
  // A short text as two overlapping words from its ends.
  if (n >= 8) return ((loadBits<std::uint64_t>(p) | loadBits<std::uint64_t>(p + n - 8)) & 0x8080808080808080u) == 0;
  if (n >= 4) return ((loadBits<std::uint32_t>(p) | loadBits<std::uint32_t>(p + n - 4)) & 0x80808080u) == 0;
  // At most three bytes are left. Or-ing keeps a top bit set in one of them, and with no bytes the
  // result is 0, so an empty text counts as ASCII.
  std::uint8_t any = 0;
  for (qsizetype i = 0; i < n; ++i) any |= p[i];
  return any < 0x80;
}

// The characters of the all-ASCII bytes `p`.
QString asciiText(const std::uint8_t* p, qsizetype n) {
  // The text is allocated unfilled, so each path below has to write all n units.
  QString text(n, Qt::Uninitialized);
  auto* out = reinterpret_cast<char16_t*>(text.data());
#if defined(__SSE2__)
  if (n >= 16) {
    // Whole blocks of sixteen, then the last sixteen again, overlapping.
    const auto put = [&](qsizetype at) {
      const __m128i bytes = load16(p + at);
      // Interleaving with zero bytes widens each byte to a unit, 0x41 to 0x0041. Sixteen bytes
      // fill two registers, the low half here and the high half eight units on.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 8), _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
    };
    for (qsizetype i = 0; i + 16 <= n; i += 16) put(i);
    put(n - 16);
    return text;
  }
  if (n >= 8) {
    // Two overlapping pieces of eight from the ends.
    const auto put = [&](qsizetype at) {
      const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    };
    put(0);
    put(n - 8);
    return text;
  }
#endif
  for (qsizetype i = 0; i < n; ++i) out[i] = p[i];
  return text;
}

// Decodes `p` into `out`, which has room for `n` units, when it is well-formed UTF-8 (no
// overlong form, no surrogate, nothing above U+10FFFF, no sequence cut short), and gives
// the number of units written; else -1. Well-formed bytes are exactly the encoding of
// their text, so checking and decoding are one pass.
qsizetype decodeWellFormedUtf8(const std::uint8_t* p, qsizetype n, char16_t* out) {
  const auto continuation = [](std::uint32_t b) { return (b & 0xC0) == 0x80; };
  char16_t* const start = out;
  qsizetype i = 0;
  while (i < n) {
    const std::uint32_t b = p[i];
    if (b < 0x80) {
      *out++ = static_cast<char16_t>(b);
      i += 1;
    } else if (b >= 0xE0 && b < 0xF0) {
      // The length is tested before the next bytes are read, as nothing marks the end of `p`. A
      // complete case is E2 82 AC, which gives U+20AC.
      if (n - i < 3) return -1;
      const std::uint32_t c1 = p[i + 1], c2 = p[i + 2];
      // No overlong form below E0 A0, no surrogate from ED A0.
      const std::uint32_t low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
      if (c1 < low || c1 > high || !continuation(c2)) return -1;
      *out++ = static_cast<char16_t>(((b & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (c2 & 0x3F));
      i += 3;
    } else if (b >= 0xC2 && b < 0xE0) {
      // C0 and C1 could only encode values below 0x80 in two bytes, so this range starts at C2 and
      // they fall to the last branch. C3 A9 gives U+00E9.
      if (n - i < 2 || !continuation(p[i + 1])) return -1;
      *out++ = static_cast<char16_t>(((b & 0x1F) << 6) | (p[i + 1] & 0x3F));
      i += 2;
    } else if (b >= 0xF0 && b < 0xF5) {
      if (n - i < 4) return -1;
      const std::uint32_t c1 = p[i + 1], c2 = p[i + 2], c3 = p[i + 3];
      // Nothing overlong below F0 90, nothing above U+10FFFF from F4 90.
      const std::uint32_t low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
      if (c1 < low || c1 > high || !continuation(c2) || !continuation(c3)) return -1;
      // Four bytes become two units, and shorter sequences become one, so there are never more
      // units than bytes and room for n is enough.
      const char32_t u = ((b & 0x07) << 18) | ((c1 & 0x3F) << 12) | ((c2 & 0x3F) << 6) | (c3 & 0x3F);
      *out++ = QChar::highSurrogate(u);
      *out++ = QChar::lowSurrogate(u);
      i += 4;
    } else {
      return -1;  // a continuation byte first, C0, C1 or F5 and above
    }
  }
  return out - start;
}

// These bytes are U+FEFF in UTF-8. storeWireText must not send such a text through the fast
// decoder: it would keep the mark in the text, while QString::fromUtf8 drops it.
bool startsWithByteOrderMark(const std::uint8_t* p, qsizetype n) {
  return n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
}

// A text set by the app, and its UTF-8 size. It is kept as given when its encoding
// reads back as the same text; otherwise (a lone surrogate, a leading byte order mark,
// which the decoder drops) the encoding is kept beside what it reads back as.
// The UTF-8 size of a text set by the app when its encoding reads back as the same text,
// or -1.
[[gnu::always_inline]] inline qsizetype exactUtf8Size(const QString& value) {
  const qsizetype n = value.size();
  if (isAscii(reinterpret_cast<const char16_t*>(value.constData()), n)) [[likely]]
    return n;
  // Not empty, so it has a first character.
  bool exact = true;
  const qsizetype size = utf8Size(value, exact);
  return exact && value.front() != QChar(0xFEFF) ? size : -1;
}

qsizetype storeText(BidText& stored, const QString& value) {
  const qsizetype size = exactUtf8Size(value);
  if (size < 0) {
    // The encoding settles both parts: a lone surrogate becomes '?' in `raw`, and `text` is what
    // that reads back as. The app then sees the same text a receiver of the message would.
    stored.raw = value.toUtf8();
    stored.text = QString::fromUtf8(stored.raw);
    return stored.raw.size();
  }
  QString kept(value);
  stored.text.swap(kept);
  // `raw` takes precedence over `text` when the field is written, so one left from an earlier
  // value would send the old bytes.
  if (!stored.raw.isNull()) stored.raw = QByteArray();
  return size;
}

// A text read from the wire: the text, and the bytes themselves when they are not its
// exact encoding.
void storeWireText(BidText& stored, const std::uint8_t* p, qsizetype n) {
  const char* chars = reinterpret_cast<const char*>(p);
  // The quickest way comes first: ASCII, then well-formed UTF-8, and only then the way that keeps
  // the bytes. The first two drop an old `raw`, since the text alone gives back the same bytes.
  if (isAsciiBytes(p, n)) {
    stored.text = asciiText(p, n);
    if (!stored.raw.isNull()) stored.raw = QByteArray();
    return;
  }
  if (!startsWithByteOrderMark(p, n)) {
    // As many units as bytes is room enough; the text is cut to what was written.
    QString text(n, Qt::Uninitialized);
    const qsizetype units = decodeWellFormedUtf8(p, n, reinterpret_cast<char16_t*>(text.data()));
    if (units >= 0) {
      text.truncate(units);
      stored.text = std::move(text);
      if (!stored.raw.isNull()) stored.raw = QByteArray();
      return;
    }
  }
  // Here the text alone would lose the input. A stray FF byte reads as U+FFFD, which would be
  // written back as EF BF BD; with `raw` kept it goes out as FF again.
  stored.raw = QByteArray(chars, n);
  stored.text = QString::fromUtf8(stored.raw);
}

[[gnu::always_inline]] inline void appendText(BidTextList& list, BidText&& text) {
  // `raw` is either empty, when all texts encode exactly, or as long as `texts`, with null entries
  // for the exact ones. If the third text is the first inexact one, two null entries are put
  // before it. This has to happen before `texts` grows, because its size tells how many are
  // needed.
  if (!text.raw.isNull() && list.raw.isEmpty()) list.raw.resize(list.texts.size());
  if (!list.raw.isEmpty() || !text.raw.isNull()) list.raw.append(std::move(text.raw));
  list.texts.append(std::move(text.text));
}

void appendTexts(BidTextList& to, const BidTextList& from) {
  // Keeps `raw` and `texts` in step when two lists are joined: once either side has kept bytes,
  // the target is filled up with nulls for its own texts, then takes the other's entries or as
  // many nulls. The sizes are read from `texts`, so it is extended last.
  if (!to.raw.isEmpty() || !from.raw.isEmpty()) {
    to.raw.resize(to.texts.size());
    if (from.raw.isEmpty())
      to.raw.resize(to.texts.size() + from.texts.size());
    else
      to.raw += from.raw;
  }
  to.texts += from.texts;
}

// The wire bytes of a stored text.
QByteArray utf8Of(const QString& text, const QByteArray& raw) { return raw.isNull() ? text.toUtf8() : raw; }
QByteArray utf8Of(const BidText& value) { return utf8Of(value.text, value.raw); }
QByteArray utf8Of(const BidTextList& list, qsizetype i) {
  return utf8Of(list.texts[i], list.raw.isEmpty() ? QByteArray() : list.raw[i]);
}

bool sameWireText(const BidText& a, const BidText& b) {
  // Without kept bytes on either side each text stands for its own encoding, so comparing the
  // texts is enough. Otherwise the wire bytes decide: two different malformed inputs may both read
  // as U+FFFD and are still not equal.
  if (a.raw.isNull() && b.raw.isNull()) return a.text == b.text;
  return utf8Of(a) == utf8Of(b);
}

bool sameWireTexts(const BidTextList& a, const BidTextList& b) {
  if (a.texts.size() != b.texts.size()) return false;
  if (a.raw.isEmpty() && b.raw.isEmpty()) return a.texts == b.texts;
  for (qsizetype i = 0; i < a.texts.size(); ++i)
    if (utf8Of(a, i) != utf8Of(b, i)) return false;
  return true;
}

// One text (length and bytes) at `target`; `size` is its UTF-8 size.
[[gnu::always_inline]] inline std::uint8_t* writeTextToArray(std::uint8_t* target, const QString& text, const QByteArray& raw, qsizetype size) {
  // `size` has to be the one measured for this very text, as it is both the length prefix and the
  // distance to the next field.
  target = putVarint(static_cast<std::uint64_t>(size), target);
  if (!raw.isNull()) {
    if (size) std::memcpy(target, raw.constData(), static_cast<std::size_t>(size));
    return target + size;
  }
  if (size == text.size()) return asciiWrite(reinterpret_cast<const char16_t*>(text.constData()), size, target);
  return utf8Write(text, size, target);
}

// A list has no stored sizes, unlike a single text with its size in the slot's `bits`. Each text
// is therefore measured once for serializedSize and again when it is written.
qsizetype listTextSize(const BidTextList& list, qsizetype i) {
  if (!list.raw.isEmpty() && !list.raw[i].isNull()) return list.raw[i].size();
  bool exact = true;
  return utf8Size(list.texts[i], exact);
}

// Serves the printed description. A message is printed as a block by the caller, so that kind
// gives an empty string here, and an enum number without a name prints as (null).
QString scalarText(const BidFieldInfo& field, std::uint64_t bits, const QString& text) {
  switch (field.kind) {
    case BidFieldKind::String:
      return text;
    case BidFieldKind::Bool:
      return bits ? QStringLiteral("1") : QStringLiteral("0");
    case BidFieldKind::Enum: {
      const QString name = field.valueName(static_cast<std::int32_t>(bits));
      return name.isNull() ? QStringLiteral("(null)") : name;
    }
    case BidFieldKind::UInt32:
    case BidFieldKind::UInt64:
      return QString::number(static_cast<quint64>(bits));
    case BidFieldKind::Int64:
      return QString::number(static_cast<qint64>(bits));
    case BidFieldKind::Float:
      return floatText(floatOf(bits));
    case BidFieldKind::Message:
      break;
  }
  return {};
}

QVariant scalarVariant(const BidFieldInfo& field, std::uint64_t bits, const QString& text) {
  switch (field.kind) {
    case BidFieldKind::String:
      return text;
    case BidFieldKind::Bool:
      return bits != 0;
    case BidFieldKind::Enum:
      // Cutting to the low 32 bits undoes the sign extension: sixty-four one bits give -1 again.
      return static_cast<int>(static_cast<std::int32_t>(bits));
    case BidFieldKind::UInt32:
      return static_cast<uint>(bits);
    case BidFieldKind::Int64:
      return static_cast<qint64>(bits);
    case BidFieldKind::UInt64:
      return static_cast<quint64>(bits);
    case BidFieldKind::Float:
      return floatOf(bits);
    case BidFieldKind::Message:
      break;
  }
  return {};
}

std::uint64_t textHash(const QByteArray& utf8) { return static_cast<std::uint64_t>(qHash(utf8, 0)); }

std::uint64_t scalarHash(const BidFieldInfo& field, std::uint64_t bits, const BidText& text) {
  switch (field.kind) {
    case BidFieldKind::String:
      // Texts are hashed by their wire bytes because isEqual compares them that way; equal
      // messages must have equal hashes.
      return textHash(utf8Of(text));
    case BidFieldKind::Float: {
      // 0 and -0 are equal values, so they share a hash.
      const float value = floatOf(bits);
      return value == 0.0f ? 0 : static_cast<std::uint32_t>(bits);
    }
    default:
      // Enums are stored sign-extended, integers and booleans as their value.
      return bits;
  }
}

void setError(BidError* error, BidError::Code code, const QString& message) {
  // A caller that passes no error learns of the failure only from the false or null result.
  if (error) *error = BidError{code, message};
}

// Reads one text. The bytes are decoded straight from the input's buffer when they are
// all in it; otherwise, within a known input size the buffer is allocated once after
// checking the length against what is left, and else libprotobuf reads it in pieces, so
// a hostile length never allocates more than the input holds.
bool readText(CodedInputStream& input, BidText& out, int& length) {
  // A length that does not fit an int is refused here, so `length` is not negative from this point
  // on.
  if (!input.ReadVarintSizeAsInt(&length)) return false;
  const void* data = nullptr;
  int available = 0;
  if (length == 0) {
    // An empty text replaces the former one completely, kept bytes included.
    out = BidText{};
    return true;
  }
  input.GetDirectBufferPointerInline(&data, &available);
  if (available >= length) {
    // The pointer only shows the bytes and holds until the stream's next call, so they are stored
    // before Skip consumes them.
    storeWireText(out, static_cast<const std::uint8_t*>(data), length);
    return input.Skip(length);
  }
  // This is -1 when no limit is set, as for a text at the top level of a message read from a
  // device. Inside a nested message the limit set by readNested bounds the length.
  const int remaining = input.BytesUntilLimit();
  QByteArray bytes;
  if (remaining >= 0) {
    if (length > remaining) return false;
    bytes.resize(length);
    if (!input.ReadRaw(bytes.data(), length)) return false;
  } else {
    std::string piece;
    if (!input.ReadString(&piece, length)) return false;
    bytes = QByteArray(piece.data(), static_cast<qsizetype>(piece.size()));
  }
  storeWireText(out, reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
  return true;
}

// Reads a QIODevice for the coded input stream; the device is read to its end.
class DeviceInput final : public google::protobuf::io::CopyingInputStream {
 public:
  explicit DeviceInput(QIODevice* device) : m_device(device) {}
  int Read(void* buffer, int size) override {
    const qint64 n = m_device->read(static_cast<char*>(buffer), size);
    // For the adaptor 0 means the end of the input and a negative number an error.
    return n < 0 ? -1 : static_cast<int>(n);
  }

 private:
  QIODevice* m_device;
};

}  // namespace

// Bit i stands for field i, the same numbering as in m_present, so these masks can be combined
// with it directly. That is why a class may have at most 64 fields. A test that holds for fields 0
// and 3 gives 1 + 8 = 9.
std::uint64_t bidFieldMask(std::span<const BidFieldInfo> fields, bool (*test)(const BidFieldInfo&)) {
  Q_ASSERT(fields.size() <= 64);
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (test(fields[i])) mask |= std::uint64_t{1} << i;
  return mask;
}

// Leads from a short tag straight to a field's position and coding: if the first field is a text
// with number 1, its tag is 10 and table[10] holds position 0. Unfilled entries keep the default,
// which mergeFields must be able to tell by a negative position. Tags beyond the table are left
// out and are searched for there.
BidTagTable bidTagTable(std::span<const BidFieldInfo> fields) {
  Q_ASSERT(fields.size() <= 64);
  BidTagTable table{};
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].tag < table.size()) table[fields[i].tag] = {static_cast<std::int8_t>(i), fields[i].coding};
  return table;
}

bool bidEnumIsValid(std::int32_t value, std::int32_t first, std::size_t count) {
  // One unsigned comparison tests both ends, since a value below `first` wraps to a huge number.
  // With first = 1 and count = 3, the value 0 gives 4294967295 and fails, 3 gives 2 and passes, 4
  // gives 3 and fails.
  return static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(first) < count;
}

// The names have to stand in the order of the values and without gaps: with first = 1 the value 3
// takes names[2]. A value outside the range gives a null string, which scalarText tells from a
// name.
QString bidEnumValueName(std::int32_t value, std::int32_t first,
                         std::span<const char* const> names) {
  if (!bidEnumIsValid(value, first, names.size())) return {};
  return QString::fromLatin1(names[static_cast<std::size_t>(value - first)]);
}

// ---------------------------------------------------------------------------
// BidMessage
// ---------------------------------------------------------------------------

BidMessage::BidMessage(const BidMessageClass& messageClass, std::span<BidFieldSlot> slots)
    : m_class(&messageClass), m_slots(slots) {
  // Slots and field descriptions are matched by position alone, so there must be one for each.
  Q_ASSERT(slots.size() == messageClass.fields.size());
  // `rest &= rest - 1` clears the lowest set bit, so the loop visits the marked positions in
  // rising order: a mask of 10 gives 1 and then 3. m_present is left alone, so a default is not
  // written as if it had been set.
  for (std::uint64_t rest = messageClass.enumDefaultFields; rest; rest &= rest - 1) {
    const auto i = static_cast<std::size_t>(std::countr_zero(rest));
    m_slots[i].bits = defaultBits(messageClass.fields[i]);
  }
}

BidMessage::~BidMessage() = default;

// Both messages must be of one class, as the slots are copied by position. The unknown fields are
// shared, not copied, which works because the builder puts a new set in place instead of changing
// the old one. Size and completeness are not carried over and are worked out when next asked for.
void BidMessage::copyStateFrom(const BidMessage& other) {
  std::copy(other.m_slots.begin(), other.m_slots.end(), m_slots.begin());
  m_present = other.m_present;
  m_unknown = other.m_unknown;
  m_cachedSize.store(-1, std::memory_order_relaxed);
  m_initialized.store(kInitializedUnknown, std::memory_order_relaxed);
}

// An unset field answers with the shared default instance of its class, so a chain of getters
// needs no null test. The field does not become present by being read.
BidMessagePtr BidMessage::subMessageOrDefault(int index) const {
  const Slot& slot = m_slots[index];
  if (slot.message()) return slot.message();
  return field(index).subMessageClass().defaultInstance();
}

// An index out of range is reported and answered with false; the callers then return an empty
// text, the enum's default or the default message.
bool BidMessage::elementInRange(int index, qsizetype i, qsizetype size) const {
  if (i >= 0 && i < size) return true;
  reportMisuse("ads", QStringLiteral("%1.%2: index %3 beyond %4 elements")
                          .arg(QLatin1String(m_class->name), QLatin1String(field(index).name))
                          .arg(i)
                          .arg(size));
  return false;
}

QString BidMessage::textAt(int index, qsizetype i) const {
  const QStringList& list = m_slots[index].texts().texts;
  return elementInRange(index, i, list.size()) ? list[i] : QString();
}

bool BidMessage::isPristine() const {
  if (m_present || (m_unknown && !m_unknown->empty())) return false;
  // The builder's add and list setters set no presence bit, so m_present says nothing about lists
  // and they have to be looked at themselves.
  for (std::uint64_t rest = m_class->repeatedFields; rest; rest &= rest - 1) {
    const Slot& slot = m_slots[static_cast<std::size_t>(std::countr_zero(rest))];
    if (!slot.texts().texts.isEmpty() || !slot.numbers().isEmpty() || !slot.messages().isEmpty()) return false;
  }
  return true;
}

std::int32_t BidMessage::numberAt(int index, qsizetype i) const {
  const auto& list = m_slots[index].numbers();
  return elementInRange(index, i, list.size()) ? list[i] : field(index).enumDefault;
}

BidMessagePtr BidMessage::messageAt(int index, qsizetype i) const {
  const auto& list = m_slots[index].messages();
  if (elementInRange(index, i, list.size())) return list[i];
  return field(index).subMessageClass().defaultInstance();
}

// Builds the path on the way down: a missing `id` in the second element of `items` is listed as
// items[1].id. It goes through the whole tree, where computeInitialized stops at the first gap;
// takeBuilt needs it only to word its error.
void BidMessage::collectMissing(QStringList& out, const QString& prefix) const {
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const BidFieldInfo& info = m_class->fields[i];
    const Slot& slot = m_slots[i];
    const QString path = prefix + QLatin1String(info.name);
    // A required message that is absent is listed by its own name; the fields inside it are not
    // looked at, since there is nothing to look into.
    if (info.label == BidFieldLabel::Required && !isPresent(i)) out.append(path);
    if (info.kind != BidFieldKind::Message) continue;
    if (info.isRepeated()) {
      for (qsizetype e = 0; e < slot.messages().size(); ++e)
        slot.messages()[e]->collectMissing(out, path + QStringLiteral("[%1].").arg(e));
    } else if (isPresent(i)) {
      slot.message()->collectMissing(out, path + QLatin1Char('.'));
    }
  }
}

QStringList BidMessage::missingRequiredFields() const {
  QStringList missing;
  collectMissing(missing, {});
  return missing;
}

// Works the answer out anew and keeps it in m_initialized. Threads that do this at once on an
// unchanged message store the same value.
bool BidMessage::testInitialized() const {
  const bool result = computeInitialized();
  m_initialized.store(result ? kInitializedPasses : kInitializedFails, std::memory_order_release);
  return result;
}

bool BidMessage::computeInitialized() const {
  // The own required fields are one mask comparison: required bits 5 with present bits 4 leave 4,
  // which is not 5, and the message is incomplete.
  if ((m_present & m_class->requiredFields) != m_class->requiredFields) return false;
  // Only nested messages that exist can lack something: singular ones that are present, and lists,
  // which are visited even when empty because they have no reliable presence bit.
  for (std::uint64_t rest = m_class->messageFields & (m_present | m_class->repeatedFields); rest; rest &= rest - 1) {
    const auto i = static_cast<std::size_t>(std::countr_zero(rest));
    const BidFieldInfo& info = m_class->fields[i];
    const Slot& slot = m_slots[i];
    if (info.isRepeated()) {
      for (const auto& element : slot.messages())
        if (!element->isInitialized()) return false;
    } else if (!slot.message()->isInitialized()) {
      return false;
    }
  }
  return true;
}

const UnknownFieldSet& BidMessage::unknownFields() const {
  return m_unknown ? *m_unknown : emptyUnknownFields();
}

int BidMessage::serializedSize() const {
  const int cached = m_cachedSize.load(std::memory_order_acquire);
  // A negative number means the size is not known. Nested messages cache theirs during this pass
  // too, so writeToArray gets each length prefix without measuring; otherwise every level would be
  // measured again for each level above it.
  if (cached >= 0) return cached;
  std::size_t size = 0;
  // Lists are visited whether or not they hold anything; an empty one adds no bytes, not even a
  // tag.
  for (std::uint64_t rest = m_present | m_class->repeatedFields; rest; rest &= rest - 1) {
    const auto i = static_cast<std::size_t>(std::countr_zero(rest));
    const BidFieldInfo& info = m_class->fields[i];
    const Slot& slot = m_slots[i];
    switch (info.coding) {
      case BidFieldCoding::Text:
      case BidFieldCoding::Message:
      case BidFieldCoding::Varint:
      case BidFieldCoding::Fixed32:
        size += singularFieldSize(info, slot);
        break;
      case BidFieldCoding::TextList: {
        const BidTextList& list = slot.texts();
        for (qsizetype e = 0; e < list.texts.size(); ++e)
          size += lengthDelimitedSize(info, static_cast<std::size_t>(listTextSize(list, e)));
        break;
      }
      case BidFieldCoding::MessageList:
        for (const auto& element : slot.messages())
          size += lengthDelimitedSize(info, static_cast<std::size_t>(element->serializedSize()));
        break;
      // Lists of numbers are not packed: every number has its own tag. With a one-byte tag 1, 2, 3
      // takes 6 bytes, while a single -1 takes 11.
      case BidFieldCoding::NumberList:
        for (const std::int32_t number : slot.numbers())
          size += info.tagSize + varintSize(static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
        break;
    }
  }
  if (m_unknown) size += unknownFieldsSize(*m_unknown);
  // Two threads that race here compute the same number; either store is right.
  const int result = static_cast<int>(size);
  m_cachedSize.store(result, std::memory_order_release);
  return result;
}

void BidMessage::writeToCodedOutputStream(CodedOutputStream& out) const {
  // Straight into the stream's buffer when it has the room in one piece, else through an
  // encoding of its own.
  const int size = serializedSize();
  // A non-null result means that the stream has already moved past `size` bytes, so exactly that
  // many have to be written there.
  if (std::uint8_t* target = out.GetDirectBufferForNBytesAndAdvance(size)) {
    writeToArray(target);
    return;
  }
  const QByteArray bytes = serializedData();
  out.WriteRaw(bytes.constData(), static_cast<int>(bytes.size()));
}

// Returns the place after the last byte written. The buffer needs room for serializedSize() bytes,
// since no bound is tested on the way. Each branch has its counterpart in serializedSize and the
// two must be changed together, or the lengths in front of nested messages go wrong.
std::uint8_t* BidMessage::writeToArray(std::uint8_t* target) const {
  // The present singular fields and the repeated ones, in position order, which is the
  // order of their numbers.
  const BidFieldInfo* const fieldTable = m_class->fields.data();
  const std::uint64_t textFields = m_class->textFields, varintFields = m_class->varintFields,
                      messageFields = m_class->singularMessageFields;
  for (std::uint64_t rest = m_present | m_class->repeatedFields; rest; rest &= rest - 1) {
    const auto i = static_cast<std::size_t>(std::countr_zero(rest));
    // Keeps only the lowest set bit, the one countr_zero has just found: 10 gives 2. Tested
    // against a class mask it tells the field's group without a look at its description.
    const std::uint64_t bit = rest & (~rest + 1);
    const BidFieldInfo& info = fieldTable[i];
    const Slot& slot = m_slots[i];
    // Texts, numbers and sub-messages, nearly every field a request has, are tested for
    // first: a jump through a table on the coding, a different target at every field, was
    // mispredicted most of the time.
    if (bit & textFields) {
      const BidText& text = slot.text();
      target = putVarint(info.tag, target);
      // The slot's `bits` were set to the UTF-8 size when the text was stored, so it is not
      // measured again.
      target = writeTextToArray(target, text.text, text.raw, static_cast<qsizetype>(slot.bits));
      continue;
    }
    if (bit & varintFields) {
      target = putVarint(info.tag, target);
      target = putVarint(slot.bits, target);
      continue;
    }
    if (bit & messageFields) {
      const BidMessage& message = *slot.message();
      target = putVarint(info.tag, target);
      target = putVarint(static_cast<std::uint32_t>(message.serializedSize()), target);
      target = message.writeToArray(target);
      continue;
    }
    switch (info.coding) {
      // The masks above have dealt with these three; they stand here only to keep the switch
      // complete.
      case BidFieldCoding::Text:
      case BidFieldCoding::Message:
      case BidFieldCoding::Varint:
        break;
      case BidFieldCoding::Fixed32: {
        target = putVarint(info.tag, target);
        const auto raw = static_cast<std::uint32_t>(slot.bits);
        // The wire wants the lowest byte first, whatever the machine's own order: 1.0, with the
        // pattern 0x3F800000, is written 00 00 80 3F.
        for (int b = 0; b < 4; ++b) *target++ = static_cast<std::uint8_t>(raw >> (8 * b));
        break;
      }
      case BidFieldCoding::TextList: {
        const BidTextList& list = slot.texts();
        for (qsizetype e = 0; e < list.texts.size(); ++e) {
          target = putVarint(info.tag, target);
          target = writeTextToArray(target, list.texts[e], list.raw.isEmpty() ? QByteArray() : list.raw[e],
                                    listTextSize(list, e));
        }
        break;
      }
      case BidFieldCoding::MessageList:
        for (const auto& element : slot.messages()) {
          target = putVarint(info.tag, target);
          target = putVarint(static_cast<std::uint32_t>(element->serializedSize()), target);
          target = element->writeToArray(target);
        }
        break;
      case BidFieldCoding::NumberList:
        for (const std::int32_t number : slot.numbers()) {
          target = putVarint(info.tag, target);
          target = putVarint(static_cast<std::uint64_t>(static_cast<std::int64_t>(number)), target);
        }
        break;
    }
  }
  if (m_unknown && !m_unknown->empty()) {
    // Unrecognised fields go after all known ones, wherever they stood in the input. The size is
    // worked out again because the array stream needs the exact room.
    const auto size = static_cast<int>(unknownFieldsSize(*m_unknown));
    google::protobuf::io::ArrayOutputStream array(target, size);
    {
      CodedOutputStream out(&array);
      writeUnknownFields(*m_unknown, out);
      // Trimming, and the end of the inner block, finish the coded stream, so its bytes are in the
      // array before `target` moves past them.
      out.Trim();
    }
    target += size;
  }
  return target;
}

QByteArray BidMessage::serializedData() const {
  // The size is known before writing, so the fields go straight into the buffer.
  QByteArray bytes(serializedSize(), Qt::Uninitialized);
  [[maybe_unused]] const std::uint8_t* end = writeToArray(reinterpret_cast<std::uint8_t*>(bytes.data()));
  // Debug builds check here that measuring and writing agreed to the byte.
  Q_ASSERT(end == reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size());
  return bytes;
}

// Absent fields and empty lists print nothing, and each element of a list gets its own line or
// block under the field's name. Texts are printed as they are, without quotes or escapes.
void BidMessage::writeDescriptionTo(QString& output, const QString& indent) const {
  const QString inner = indent + QStringLiteral("  ");
  const auto line = [&](const char* name, const QString& value) {
    output += indent + QLatin1String(name) + QStringLiteral(": ") + value + QLatin1Char('\n');
  };
  const auto block = [&](const char* name, const BidMessage& message) {
    output += indent + QLatin1String(name) + QStringLiteral(" {\n");
    message.writeDescriptionTo(output, inner);
    output += indent + QStringLiteral("}\n");
  };
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const BidFieldInfo& info = m_class->fields[i];
    const Slot& slot = m_slots[i];
    if (info.isRepeated()) {
      switch (info.kind) {
        case BidFieldKind::String:
          for (const QString& text : slot.texts().texts) line(info.name, text);
          break;
        case BidFieldKind::Message:
          for (const auto& element : slot.messages()) block(info.name, *element);
          break;
        default:
          for (const std::int32_t number : slot.numbers())
            line(info.name, scalarText(info, static_cast<std::uint64_t>(static_cast<std::int64_t>(number)), QString()));
          break;
      }
    } else if (isPresent(i)) {
      if (info.kind == BidFieldKind::Message)
        block(info.name, *slot.message());
      else
        line(info.name, scalarText(info, slot.bits, slot.text().text));
    }
  }
  if (m_unknown && !m_unknown->empty()) {
    std::string text;
    google::protobuf::TextFormat::PrintUnknownFieldsToString(*m_unknown, &text);
    // libprotobuf prints the whole set as one text; it is split so that each line gets the indent
    // of this message.
    const QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& l : lines) output += indent + l + QLatin1Char('\n');
  }
}

QString BidMessage::textDescription() const {
  QString text;
  writeDescriptionTo(text, {});
  return text;
}

// Lists and nested messages become lists and maps of plain values. A field that is absent and a
// list that is empty get no key, so a key already in the dictionary under that name stays as it
// was.
void BidMessage::storeInDictionary(QVariantMap& dictionary) const {
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const BidFieldInfo& info = m_class->fields[i];
    const Slot& slot = m_slots[i];
    const QString key = QLatin1String(info.name);
    if (info.isRepeated()) {
      QVariantList values;
      switch (info.kind) {
        case BidFieldKind::String:
          for (const QString& text : slot.texts().texts) values.append(text);
          break;
        case BidFieldKind::Message:
          for (const auto& element : slot.messages()) values.append(element->dictionary());
          break;
        default:
          for (const std::int32_t number : slot.numbers()) values.append(static_cast<int>(number));
          break;
      }
      if (!values.isEmpty()) dictionary.insert(key, values);
    } else if (isPresent(i)) {
      if (info.kind == BidFieldKind::Message)
        dictionary.insert(key, slot.message()->dictionary());
      else
        dictionary.insert(key, scalarVariant(info, slot.bits, slot.text().text));
    }
  }
}

QVariantMap BidMessage::dictionary() const {
  QVariantMap result;
  storeInDictionary(result);
  return result;
}

bool BidMessage::isEqual(const BidMessage* other) const {
  if (other == this) return true;
  if (!other || other->m_class != m_class) return false;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const BidFieldInfo& info = m_class->fields[i];
    const Slot& a = m_slots[i];
    const Slot& b = other->m_slots[i];
    if (info.isRepeated()) {
      // All kinds of list are compared without asking which one the field has; the kinds it does
      // not use are empty on both sides.
      if (!sameWireTexts(a.texts(), b.texts()) || a.numbers() != b.numbers()) return false;
      if (a.messages().size() != b.messages().size()) return false;
      for (qsizetype e = 0; e < a.messages().size(); ++e)
        if (!a.messages()[e]->isEqual(b.messages()[e].get())) return false;
      continue;
    }
    // Presence counts: a field set to its default value differs from one never set.
    if (isPresent(i) != other->isPresent(i)) return false;
    if (!isPresent(i)) continue;
    switch (info.kind) {
      case BidFieldKind::String:
        if (!sameWireText(a.text(), b.text())) return false;
        break;
      case BidFieldKind::Message:
        if (!a.message()->isEqual(b.message().get())) return false;
        break;
      case BidFieldKind::Float:
        // Floats are compared as numbers, so 0 and -0 are equal although their bits differ.
        // scalarHash follows the same rule.
        if (floatOf(a.bits) != floatOf(b.bits)) return false;
        break;
      default:
        if (a.bits != b.bits) return false;
        break;
    }
  }
  // True when both have no set, and when both share one after copyStateFrom or a common source,
  // which saves the encoding below.
  if (m_unknown == other->m_unknown) return true;
  const UnknownFieldSet& mine = unknownFields();
  const UnknownFieldSet& theirs = other->unknownFields();
  // No set and an empty set count as the same, so only two filled sets have to be encoded.
  if (mine.empty() || theirs.empty()) return mine.empty() && theirs.empty();
  // Because the encoding is sorted by field number, the order in which different numbers arrived
  // does not matter; the order of values within one number does.
  return encodeUnknownFields(mine) == encodeUnknownFields(theirs);
}

// Takes in what isEqual compares, in the same form, so equal messages hash alike. Absent fields
// add nothing and positions are not mixed in, so different messages may share a hash. One present
// boolean that is true, with no unrecognised fields, gives 7 · 31 + 1 = 218 and then 218 · 31 + 0
// = 6758.
std::uint64_t BidMessage::hash() const {
  std::uint64_t h = 7;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const BidFieldInfo& info = m_class->fields[i];
    const Slot& slot = m_slots[i];
    if (info.isRepeated()) {
      for (qsizetype e = 0; e < slot.texts().texts.size(); ++e) h = h * 31 + textHash(utf8Of(slot.texts(), e));
      for (const std::int32_t number : slot.numbers())
        h = h * 31 + static_cast<std::uint64_t>(static_cast<std::int64_t>(number));
      for (const auto& element : slot.messages()) h = h * 31 + element->hash();
    } else if (isPresent(i)) {
      h = h * 31 + (info.kind == BidFieldKind::Message ? slot.message()->hash()
                                                        : scalarHash(info, slot.bits, slot.text()));
    }
  }
  return h * 31 + hashUnknownFields(unknownFields());
}

// ---------------------------------------------------------------------------
// BidMessageBuilder
// ---------------------------------------------------------------------------

BidMessageBuilder::BidMessageBuilder(const BidMessageClass& messageClass)
    : m_class(&messageClass), m_held(messageClass.create()) {}

BidMessageBuilder::~BidMessageBuilder() = default;

// After its message was handed out the builder reads as the default instance instead of following
// a null pointer.
const BidMessage& BidMessageBuilder::fields() const {
  return m_held ? *m_held : *m_class->defaultInstance();
}

// The result is null in every case, so it can be returned where a message to change is expected.
BidMessage* BidMessageBuilder::reportSpent() const {
  reportMisuse("ads", QStringLiteral("%1Builder: changed after its message was handed out")
                          .arg(QLatin1String(m_class->name)));
  return nullptr;
}

// This also makes a builder usable again that had already handed its message out.
void BidMessageBuilder::clearHeld() { m_held = m_class->create(); }

BidMessagePtr BidMessageBuilder::takePartial() {
  if (!m_held) {
    reportMisuse("ads", QStringLiteral("%1Builder: built twice").arg(QLatin1String(m_class->name)));
    return nullptr;
  }
  // The exchange leaves the builder without a message, so it cannot change one that others now
  // hold. Required fields are not asked about on this way out.
  return std::exchange(m_held, nullptr);
}

BidMessagePtr BidMessageBuilder::takeBuilt(BidError* error) {
  if (!m_held) {
    setError(error, BidError::Code::SpentBuilder,
             QStringLiteral("%1Builder has already handed its message out").arg(QLatin1String(m_class->name)));
    return nullptr;
  }
  // An incomplete message stays with the builder, so the missing fields can be set and the build
  // tried again.
  if (!m_held->isInitialized()) {
    setError(error, BidError::Code::UninitializedMessage,
             QStringLiteral("%1 is missing required fields: %2")
                 .arg(QLatin1String(m_class->name), m_held->missingRequiredFields().join(QStringLiteral(", "))));
    return nullptr;
  }
  return std::exchange(m_held, nullptr);
}

namespace {
// A known size stays known through a change that adds `delta` bytes to the encoding.
void addToKnownSize(std::atomic<int>& size, std::ptrdiff_t delta) {
  const int known = size.load(std::memory_order_relaxed);
  // An unknown size must stay at -1; with a delta added it would pass for a real one. The delta is
  // negative when a shorter value replaces a longer one.
  if (known >= 0) size.store(known + static_cast<int>(delta), std::memory_order_relaxed);
}
}  // namespace

void BidMessageBuilder::setBits(int index, std::uint64_t bits) {
  if (BidMessage* held = heldForSizedChange()) {
    auto& slot = held->m_slots[index];
    const BidFieldInfo& info = m_class->fields[index];
    // The old size has to be taken before `bits` is replaced, and a field that was absent had
    // added nothing. With a one-byte tag, going from 5 to 300 gives 2 before and 3 after, a delta
    // of 1. The subtraction is unsigned; for a smaller value it wraps and the cast brings the
    // negative number back.
    const std::size_t before = held->isPresent(index) ? scalarFieldSize(info, slot.bits) : 0;
    slot.bits = bits;
    held->markPresent(index);
    addToKnownSize(held->m_cachedSize, static_cast<std::ptrdiff_t>(scalarFieldSize(info, bits) - before));
  }
}

void BidMessageBuilder::setFieldValue(int index, const QString& value) {
  if (BidMessage* held = heldForSizedChange()) {
    auto& slot = held->m_slots[index];
    const BidFieldInfo& info = m_class->fields[index];
    // For a text the slot's `bits` are its UTF-8 size, so they are read before the new text
    // overwrites them.
    const std::size_t before = held->isPresent(index) ? lengthDelimitedSize(info, slot.bits) : 0;
    // The usual first value of the field: copied straight into the empty slot.
    const qsizetype exactSize = slot.data.index() == 0 ? exactUtf8Size(value) : -1;
    if (exactSize >= 0) {
      ::new (static_cast<void*>(&slot.data)) BidFieldSlot::Data(std::in_place_type<BidText>, value);
      slot.bits = static_cast<std::uint64_t>(exactSize);
    } else {
      // A slot already in use, or a text whose encoding would not read back the same, goes through
      // storeText, which also settles the kept bytes.
      slot.bits = static_cast<std::uint64_t>(storeText(slot.textRef(), value));
    }
    held->markPresent(index);
    addToKnownSize(held->m_cachedSize, static_cast<std::ptrdiff_t>(lengthDelimitedSize(info, slot.bits) - before));
  }
}

void BidMessageBuilder::setMessageField(int index, BidMessagePtr value) {
  if (!value) {
    reportMisuse("ads", QStringLiteral("%1Builder: null message set").arg(QLatin1String(m_class->name)));
    return;
  }
  // Completeness is asked before `value` is moved into the slot further down.
  if (BidMessage* held = heldForSizedChange(value->isInitialized())) {
    auto& slot = held->m_slots[index];
    const BidFieldInfo& info = m_class->fields[index];
    const std::size_t before = held->isPresent(index) ? singularFieldSize(info, slot) : 0;
    slot.messageRef() = std::move(value);
    held->markPresent(index);
    // This measures the new message at once and caches the size in it, even when the size of the
    // holder is not known.
    addToKnownSize(held->m_cachedSize, static_cast<std::ptrdiff_t>(singularFieldSize(info, slot) - before));
  }
}

bool BidMessageBuilder::setMessageFieldFromBuilder(int index, BidMessageBuilder& builder, BidError* error) {
  // The other builder is spent only when its message is complete. Otherwise it keeps the message,
  // nothing is set here, and `error` says what was missing.
  BidMessagePtr built = builder.takeBuilt(error);
  if (!built) return false;
  setMessageField(index, std::move(built));
  return true;
}

void BidMessageBuilder::mergeMessageField(int index, const BidMessagePtr& value) {
  if (!value) {
    reportMisuse("ads", QStringLiteral("%1Builder: null message merged").arg(QLatin1String(m_class->name)));
    return;
  }
  BidMessage* held = mutableHeld();
  if (!held) return;
  auto& slot = held->m_slots[index];
  const BidMessageClass& fieldClass = held->field(index).subMessageClass();
  // Two values are combined in a new message, because the one in the slot may be held by others as
  // well. With nothing set so far, or only the default instance, the given message itself is
  // shared.
  if (held->isPresent(index) && slot.message() != fieldClass.defaultInstance()) {
    BidMessageBuilder merged(fieldClass);
    merged.mergeFromMessage(*slot.message());
    merged.mergeFromMessage(*value);
    // The partial form is taken because either side may still lack required fields; takeBuilt asks
    // about them once the whole message is finished.
    slot.messageRef() = merged.takePartial();
  } else {
    slot.messageRef() = value;
  }
  held->markPresent(index);
}

void BidMessageBuilder::clearField(int index) {
  if (BidMessage* held = mutableHeld()) {
    auto& slot = held->m_slots[index];
    slot = BidMessage::Slot{};
    // A new slot starts from zero bits, so an enum's default has to be put back as the message's
    // constructor does.
    slot.bits = defaultBits(held->field(index));
    held->m_present &= ~(std::uint64_t{1} << index);
  }
}

void BidMessageBuilder::addText(int index, const QString& value) {
  if (BidMessage* held = heldForSizedChange()) {
    BidText text;
    // storeText returns the UTF-8 size, which is needed below after the text itself has been moved
    // into the list.
    const auto size = static_cast<std::size_t>(storeText(text, value));
    appendText(held->m_slots[index].textsRef(), std::move(text));
    addToKnownSize(held->m_cachedSize, static_cast<std::ptrdiff_t>(lengthDelimitedSize(held->field(index), size)));
  }
}

void BidMessageBuilder::addNumber(int index, std::int32_t value) {
  if (BidMessage* held = heldForSizedChange()) {
    held->m_slots[index].numbersRef().append(value);
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    addToKnownSize(held->m_cachedSize, static_cast<std::ptrdiff_t>(held->field(index).tagSize + varintSize(bits)));
  }
}

void BidMessageBuilder::addMessage(int index, BidMessagePtr value) {
  if (!value) {
    reportMisuse("ads", QStringLiteral("%1Builder: null message added").arg(QLatin1String(m_class->name)));
    return;
  }
  if (BidMessage* held = heldForSizedChange(value->isInitialized())) {
    // The size is taken first, as `value` is empty once it has been moved into the list.
    const auto size = static_cast<std::size_t>(value->serializedSize());
    held->m_slots[index].messagesRef().append(std::move(value));
    addToKnownSize(held->m_cachedSize, static_cast<std::ptrdiff_t>(lengthDelimitedSize(held->field(index), size)));
  }
}

void BidMessageBuilder::setTextList(int index, const QStringList& values) {
  if (BidMessage* held = mutableHeld()) {
    BidTextList& list = held->m_slots[index].textsRef();
    list = BidTextList{values, {}};  // the values shared while each is kept as given
    for (qsizetype i = 0; i < values.size(); ++i) {
      BidText text;
      storeText(text, values[i]);
      // Exact texts stay in the list shared with the caller. The first inexact one brings `raw` to
      // full length, with nulls for the rest, and later calls of resize change nothing. Writing to
      // the list makes it a copy of its own, so the caller's stays as it was.
      if (text.raw.isNull()) continue;
      list.raw.resize(values.size());
      list.texts[i] = std::move(text.text);
      list.raw[i] = std::move(text.raw);
    }
  }
}

void BidMessageBuilder::setNumberList(int index, const QList<std::int32_t>& values) {
  if (BidMessage* held = mutableHeld()) held->m_slots[index].numbersRef() = values;
}

void BidMessageBuilder::setNumberValues(int index, const std::int32_t* values, qsizetype count) {
  // A count of 0 is allowed with a null pointer and empties the list. A negative count, or a
  // positive one without values, is reported and leaves the field unchanged.
  if (count < 0 || (count > 0 && !values)) {
    reportMisuse("ads", QStringLiteral("%1Builder: %2 values with count %3")
                            .arg(QLatin1String(m_class->name), QLatin1String(m_class->fields[index].name))
                            .arg(count));
    return;
  }
  setNumberList(index, count ? QList<std::int32_t>(values, values + count) : QList<std::int32_t>());
}

void BidMessageBuilder::setMessageList(int index, const QList<BidMessagePtr>& values) {
  // One null refuses the whole list, because measuring, writing and comparing follow each element
  // without a test.
  if (std::any_of(values.begin(), values.end(), [](const BidMessagePtr& m) { return !m; })) {
    reportMisuse("ads", QStringLiteral("%1Builder: list with a null message").arg(QLatin1String(m_class->name)));
    return;
  }
  if (BidMessage* held = mutableHeld()) held->m_slots[index].messagesRef().assign(values);
}

// Follows the merge rules of protocol buffers: lists are appended, nested messages merged, and
// present single values replace those held. What is absent in `other` leaves the held field alone,
// so 5 merged with an absent field stays 5.
void BidMessageBuilder::mergeFromMessage(const BidMessage& other) {
  // The default instance has nothing set, so there is nothing to merge.
  if (&other == m_class->defaultInstance().get()) return;
  if (other.m_class != m_class) {
    reportMisuse("ads", QStringLiteral("%1Builder: merge of a %2")
                            .arg(QLatin1String(m_class->name), QLatin1String(other.m_class->name)));
    return;
  }
  BidMessage* held = mutableHeld();
  if (!held) return;
  for (std::size_t i = 0; i < held->m_slots.size(); ++i) {
    const BidFieldInfo& info = m_class->fields[i];
    const auto& from = other.m_slots[i];
    auto& to = held->m_slots[i];
    if (info.isRepeated()) {
      switch (info.kind) {
        case BidFieldKind::String:
          if (!from.texts().texts.isEmpty()) appendTexts(to.textsRef(), from.texts());
          break;
        case BidFieldKind::Message:
          if (!from.messages().isEmpty()) to.messagesRef() += from.messages();
          break;
        default:
          if (!from.numbers().isEmpty()) to.numbersRef() += from.numbers();
          break;
      }
    } else if (other.isPresent(i)) {
      if (info.kind == BidFieldKind::Message) {
        mergeMessageField(static_cast<int>(i), from.message());
      } else {
        // `bits` and `data` must be copied together: for a text one is the UTF-8 size of the
        // other.
        to.bits = from.bits;
        to.data = from.data;
        held->markPresent(i);
      }
    }
  }
  if (other.m_unknown && !other.m_unknown->empty()) {
    // The union goes into a new set, as the held one may be shared with another message.
    auto merged = std::make_shared<UnknownFieldSet>();
    if (held->m_unknown) merged->MergeFrom(*held->m_unknown);
    merged->MergeFrom(*other.m_unknown);
    held->m_unknown = std::move(merged);
  }
}

// Reads one nested message with a builder of its own and puts it into the slot only once it was
// read completely. Called by mergeFields with the tag already consumed, so the length comes next.
bool BidMessageBuilder::readNested(CodedInputStream& input, int index, QString* why) {
  BidMessage* held = m_held.get();
  auto& slot = held->m_slots[index];
  const BidFieldInfo& info = held->field(index);
  int length = 0;
  if (!input.ReadVarintSizeAsInt(&length)) {
    *why = QStringLiteral("bad length of %1").arg(QLatin1String(info.name));
    return false;
  }
  // Each nested message means another round of mergeFields on the stack, so the stream's depth
  // limit stops input that nests without end. The count is taken back below once the message has
  // been read.
  if (!input.IncrementRecursionDepth()) {
    *why = QStringLiteral("messages nested too deeply");
    return false;
  }
  // The nested message is complete when it ends exactly `length` bytes on: a stream
  // clamps a limit beyond its input to its end, and the input may end before a limit.
  const int start = input.CurrentPosition();
  // The outer limit is kept here and put back by PopLimit, so the enclosing message goes on with
  // its own end.
  const auto limit = input.PushLimit(length);
  BidMessageBuilder nested(info.subMessageClass());
  // A single message field that appears twice is merged, not replaced: the first one is copied
  // into the new builder and the second read on top of it. A list gets a new element each time.
  if (!info.isRepeated() && held->isPresent(static_cast<std::size_t>(index)))
    nested.mergeFromMessage(*slot.message());
  const LoopEnd end = nested.mergeFields(input, why);
  // With a length of 10 and only 6 bytes left the loop ends without an error of its own, but 6 is
  // not 10 and the message counts as cut short.
  const bool complete = end == LoopEnd::EndTag && input.CurrentPosition() - start == length;
  input.PopLimit(limit);
  input.DecrementRecursionDepth();
  if (!complete) {
    // For LoopEnd::Failed nothing is added, since the inner loop has already put its reason into
    // `why`.
    if (end == LoopEnd::EndGroup)
      *why = QStringLiteral("end-group tag inside %1").arg(QLatin1String(info.name));
    else if (end == LoopEnd::EndTag)
      *why = QStringLiteral("%1 cut short").arg(QLatin1String(info.name));
    return false;
  }
  if (info.isRepeated()) {
    // Missing required fields are no error while reading; the check in takeBuilt covers nested
    // messages too.
    slot.messagesRef().append(std::move(nested.m_held));
  } else {
    slot.messageRef() = std::move(nested.m_held);
    held->markPresent(static_cast<std::size_t>(index));
  }
  return true;
}

// Reads fields into the held message until the input or the current limit ends, which gives
// EndTag, or until an end-group tag, which gives EndGroup. After Failed the message is left half
// changed, so a caller must throw it away or put the old state back, as mergeTransaction does.
BidMessageBuilder::LoopEnd BidMessageBuilder::mergeFields(CodedInputStream& input, QString* why) {
  BidMessage* held = m_held.get();
  held->m_cachedSize.store(-1, std::memory_order_relaxed);  // measured again when asked
  held->m_initialized.store(BidMessage::kInitializedUnknown, std::memory_order_relaxed);
  UnknownFieldSet collector;
  // Works on a copy, because the held set may be shared with other messages. A later field is
  // added after the ones already known.
  if (held->m_unknown) collector.MergeFrom(*held->m_unknown);
  const auto fieldTable = m_class->fields;
  const BidTagTable& tagTable = m_class->fieldOfTag;
  BidFieldSlot* const slots = held->m_slots.data();
  LoopEnd end = LoopEnd::EndTag;
  for (;;) {
    const std::uint32_t tag = input.ReadTag();
    if (tag == 0) {
      // The end of the input or of the enclosing length. A zero that was read as a
      // tag, or a tag cut short, is malformed.
      if (!input.ConsumedEntireMessage()) {
        *why = QStringLiteral("invalid tag or data cut short");
        return LoopEnd::Failed;
      }
      break;
    }
    // The tag 26 splits into number 3 and wire type 2.
    const int number = static_cast<int>(tag >> 3);
    const int wireType = static_cast<int>(tag & 7);
    // Field numbers begin at 1, so the tags 1 to 7 cannot belong to a field.
    if (number == 0) {
      *why = QStringLiteral("invalid tag %1").arg(tag);
      return LoopEnd::Failed;
    }
    // A tag of one byte is looked up in the class's table; a longer one is searched for.
    BidTagEntry entry;
    if (tag < tagTable.size()) {
      entry = tagTable[tag];
    } else {
      const auto found = std::find_if(fieldTable.begin(), fieldTable.end(),
                                      [&](const BidFieldInfo& f) { return f.tag == tag; });
      if (found != fieldTable.end()) entry = {static_cast<std::int8_t>(found - fieldTable.begin()), found->coding};
    }
    // Tags are matched whole, wire type included. A text field with number 3 is found under 26,
    // while the same number sent as a varint, tag 24, stays negative and goes to the unrecognised
    // fields.
    const int index = entry.field;
    if (index >= 0) {
      const BidFieldInfo& info = fieldTable[static_cast<std::size_t>(index)];
      auto& slot = slots[index];
      bool ok = true;
      int length = 0;
      // Texts and sub-messages, most of what the partner sends, are tested for first.
      if (entry.coding == BidFieldCoding::Text) {
        if (!readText(input, slot.textRef(), length)) {
          *why = QStringLiteral("%1 cut short or malformed").arg(QLatin1String(info.name));
          return LoopEnd::Failed;
        }
        // The length on the wire is also the size to be written later, as the text either encodes
        // to these very bytes or keeps them in `raw`. When the field appears twice, the last one
        // counts.
        slot.bits = static_cast<std::uint64_t>(length);
        held->markPresent(static_cast<std::size_t>(index));
        continue;
      }
      if (entry.coding == BidFieldCoding::Message || entry.coding == BidFieldCoding::MessageList) {
        if (!readNested(input, index, why)) return LoopEnd::Failed;
        continue;
      }
      switch (entry.coding) {
        case BidFieldCoding::Text:
        case BidFieldCoding::Message:
        case BidFieldCoding::MessageList:
          break;
        case BidFieldCoding::TextList: {
          BidText text;
          ok = readText(input, text, length);
          if (ok) appendText(slot.textsRef(), std::move(text));
          break;
        }
        case BidFieldCoding::Varint:
        case BidFieldCoding::NumberList: {
          if (info.kind == BidFieldKind::Enum) {
            std::uint32_t raw = 0;
            // A negative enum is sent as ten bytes; this reads them all and keeps the low 32 bits,
            // so sixty-four one bits come out as -1.
            ok = input.ReadVarint32(&raw);
            if (!ok) break;
            const auto value = static_cast<std::int32_t>(raw);
            if (!info.isValidValue(value)) {
              // A number the enum does not know is not dropped: it is kept sign-extended among the
              // unrecognised fields and written out again with the same value. The field itself
              // keeps what it had.
              collector.AddVarint(number, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
            } else if (info.coding == BidFieldCoding::NumberList) {
              slot.numbersRef().append(value);
            } else {
              slot.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
              held->markPresent(static_cast<std::size_t>(index));
            }
          } else if (info.kind == BidFieldKind::UInt32) {
            std::uint32_t raw = 0;
            ok = input.ReadVarint32(&raw);
            if (ok) {
              slot.bits = raw;
              held->markPresent(static_cast<std::size_t>(index));
            }
          } else if (info.kind == BidFieldKind::Float) {
            // Only a repeated float comes here, read as a single one.
            std::uint32_t raw = 0;
            ok = input.ReadLittleEndian32(&raw);
            if (ok) {
              slot.bits = raw;
              held->markPresent(static_cast<std::size_t>(index));
            }
          } else {
            // Bool, Int64, UInt64
            std::uint64_t raw = 0;
            ok = input.ReadVarint64(&raw);
            if (ok) {
              // Any non-zero number means true and is stored as 1, so two true values have equal
              // bits and each is written as one byte.
              slot.bits = info.kind == BidFieldKind::Bool ? (raw != 0) : raw;
              held->markPresent(static_cast<std::size_t>(index));
            }
          }
          break;
        }
        case BidFieldCoding::Fixed32: {
          std::uint32_t raw = 0;
          ok = input.ReadLittleEndian32(&raw);
          if (ok) {
            slot.bits = raw;
            held->markPresent(static_cast<std::size_t>(index));
          }
          break;
        }
      }
      if (!ok) {
        *why = QStringLiteral("%1 cut short or malformed").arg(QLatin1String(info.name));
        return LoopEnd::Failed;
      }
      continue;
    }
    if (wireType == kWireEndGroup) {
      // SkipField reads a group through to its own end tag, so one met here has no start in this
      // message. It is left to the caller to judge; readNested and mergeTransaction both refuse
      // it.
      end = LoopEnd::EndGroup;
      break;
    }
    // Another field number, a known number with another wire type, a packed list:
    // kept whole in the unrecognised fields.
    if (!google::protobuf::internal::WireFormat::SkipField(&input, tag, &collector)) {
      *why = QStringLiteral("unreadable field %1").arg(number);
      return LoopEnd::Failed;
    }
  }
  // Without unrecognised fields the pointer is left null, which the rest of the code takes as
  // none. Otherwise the contents are swapped into a new set, which avoids a second copy.
  if (collector.empty())
    held->m_unknown.reset();
  else {
    auto kept = std::make_shared<UnknownFieldSet>();
    kept->Swap(&collector);
    held->m_unknown = std::move(kept);
  }
  return end;
}

bool BidMessageBuilder::mergeTransaction(CodedInputStream& input, BidError* error) {
  // A spent builder is refused before a byte is read, so the input stays where it was.
  if (!mutableHeld()) {
    setError(error, BidError::Code::SpentBuilder,
             QStringLiteral("%1Builder has already handed its message out").arg(QLatin1String(m_class->name)));
    return false;
  }
  // On failure the held message goes back to what it was before the merge (a fresh
  // message needs no copy for that).
  std::shared_ptr<BidMessage> before;
  if (!m_held->isPristine()) {
    before = m_class->create();
    // The copy shares its nested messages with the held one. That is enough to go back to, because
    // reading replaces a nested message instead of changing it.
    before->copyStateFrom(*m_held);
  }
  QString why;
  const LoopEnd end = mergeFields(input, &why);
  // Success means that the bytes were well-formed, not that all required fields are there;
  // takeBuilt finds that out.
  if (end == LoopEnd::EndTag) return true;
  if (end == LoopEnd::EndGroup) why = QStringLiteral("end-group tag where the message should end");
  m_held = before ? std::move(before) : m_class->create();
  setError(error, BidError::Code::InvalidProtocolBuffer,
           QStringLiteral("%1: malformed input: %2").arg(QLatin1String(m_class->name), why));
  return false;
}

bool BidMessageBuilder::mergeFromCodedStream(CodedInputStream& input, BidError* error) {
  return mergeTransaction(input, error);
}

bool BidMessageBuilder::mergeFromBytes(const QByteArray& data, BidError* error) {
  // The coded stream counts in int, so a larger size would be cut by the cast below.
  if (data.size() > std::numeric_limits<int>::max()) {
    setError(error, BidError::Code::InvalidProtocolBuffer, QStringLiteral("input too large"));
    return false;
  }
  CodedInputStream input(reinterpret_cast<const std::uint8_t*>(data.constData()),
                         static_cast<int>(data.size()));
  return mergeTransaction(input, error);
}

bool BidMessageBuilder::mergeFromDevice(QIODevice* device, BidError* error) {
  if (!device || !device->isReadable()) {
    setError(error, BidError::Code::InvalidProtocolBuffer, QStringLiteral("input stream not readable"));
    return false;
  }
  DeviceInput reader(device);
  google::protobuf::io::CopyingInputStreamAdaptor stream(&reader);
  // No limit is set on this stream, so the message ends where the device's data ends.
  CodedInputStream input(&stream);
  return mergeTransaction(input, error);
}

}  // namespace zq
