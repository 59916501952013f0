#include "Bid.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/unknown_field_set.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace zqs {

bool isWellFormedBidRequest(const std::string& body) {
  if (body.empty()) return false;
  google::protobuf::UnknownFieldSet fields;
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(body.data()),
                                               static_cast<int>(body.size()));
  if (!fields.MergeFromCodedStream(&input) || !input.ConsumedEntireMessage()) return false;
  std::set<int> seen;
  for (int i = 0; i < fields.field_count(); ++i) {
    const auto& field = fields.field(i);
    if (field.type() == google::protobuf::UnknownField::TYPE_LENGTH_DELIMITED) seen.insert(field.number());
  }
  for (int required : {1, 2, 3, 4, 7}) {
    if (!seen.count(required)) return false;
  }
  return true;
}

std::optional<std::string> loadBidResponse(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  std::string hex;
  for (char c : text.str()) {
    if (!std::isspace(static_cast<unsigned char>(c))) hex += c;
  }
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    if (!std::isxdigit(static_cast<unsigned char>(hex[i])) || !std::isxdigit(static_cast<unsigned char>(hex[i + 1]))) {
      return std::nullopt;
    }
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

std::string truncatedBidResponse(const std::string& response) {
  // Keep the request id and the first ad's tag and length, but only half of the ad.
  const size_t cut = response.size() / 2;
  return response.substr(0, cut);
}

std::string emptyBidResponse() { return std::string("\x0a\x05" "empty", 7); }

}  // namespace zqs
