#pragma once
// One "Range: bytes=..." request against a file of `size` bytes.
#include <cstdint>
#include <string>

namespace zqs {

struct ByteRange {
  enum class Kind { Whole, Part, Unsatisfiable };
  Kind kind = Kind::Whole;
  uint64_t first = 0;  // inclusive
  uint64_t last = 0;   // inclusive
};

// No header, a header in another unit, a malformed one or several ranges give Whole: the
// file is answered in full, as HTTP allows a server to ignore such a Range. A single range
// that starts at or beyond the end (or a zero suffix) is Unsatisfiable.
ByteRange parseByteRange(const std::string& header, uint64_t size);

}  // namespace zqs
