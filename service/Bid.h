#pragma once
// The ad partner's bid service as the local service plays it: a bid request is accepted
// when its body is a well-formed encoding that holds the request id, API version, app and
// device fields and at least one ad slot; the answer is the encoded bid response of the
// file partner/bid-response.hex (hexadecimal text), kept apart from the JSON fixtures.
#include <filesystem>
#include <optional>
#include <string>

namespace zqs {

// True for a body that decodes (without any schema) and carries fields 1–4 and 7.
bool isWellFormedBidRequest(const std::string& body);
// The file's bytes; none when it is missing or not hexadecimal text.
std::optional<std::string> loadBidResponse(const std::filesystem::path& file);
// A reply cut in the middle of a field, which no decoder accepts.
std::string truncatedBidResponse(const std::string& response);
// A response that carries the request id only: no ads.
std::string emptyBidResponse();

}  // namespace zqs
