#include "ByteRange.h"

#include <cctype>
#include <optional>

namespace zqs {

namespace {

std::string trimmed(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

std::optional<uint64_t> number(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  uint64_t value = 0;
  for (unsigned char c : text) {
    if (!std::isdigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

ByteRange parseByteRange(const std::string& header, uint64_t size) {
  ByteRange whole;
  const std::string text = trimmed(header);
  const std::string unit = "bytes=";
  if (text.compare(0, unit.size(), unit) != 0) return whole;
  const std::string rangeSet = trimmed(text.substr(unit.size()));
  if (rangeSet.find(',') != std::string::npos) return whole;
  const size_t dash = rangeSet.find('-');
  if (dash == std::string::npos) return whole;
  const std::string from = trimmed(rangeSet.substr(0, dash));
  const std::string to = trimmed(rangeSet.substr(dash + 1));
  ByteRange part{ByteRange::Kind::Part, 0, 0};
  ByteRange unsatisfiable{ByteRange::Kind::Unsatisfiable, 0, 0};
  if (from.empty()) {
    const auto suffix = number(to);
    if (!suffix) return whole;
    if (*suffix == 0 || size == 0) return unsatisfiable;
    part.first = *suffix >= size ? 0 : size - *suffix;
    part.last = size - 1;
    return part;
  }
  const auto first = number(from);
  if (!first) return whole;
  uint64_t last = size == 0 ? 0 : size - 1;
  if (!to.empty()) {
    const auto end = number(to);
    if (!end || *end < *first) return whole;
    if (*end < last) last = *end;
  }
  if (*first >= size) return unsatisfiable;
  part.first = *first;
  part.last = last;
  return part;
}

}  // namespace zqs
