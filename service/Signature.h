#pragma once
// The request signature as the app computes it: the canonical string (the path, "?", then
// every received parameter except "sc" as key=value, keys in ascending byte order, joined
// by "&", nothing escaped) followed by the signing key, MD5, 32 lower-case hex digits.
#include <map>
#include <optional>
#include <string>

namespace zqs {

using Params = std::multimap<std::string, std::string>;

// The first value of `key` in `params`, empty when it was not sent.
const std::string& paramValue(const Params& params, const std::string& key);
// The first value of `key` as a whole decimal integer; nothing when it was not sent or is
// not one.
std::optional<long long> paramInteger(const Params& params, const std::string& key);

std::string md5Hex(const std::string& bytes);
std::string canonicalString(const std::string& path, const Params& params);

enum class SignatureCheck { Valid, Missing, Wrong, Ambiguous };
// Checks the "sc" of `params` (query and form parameters together) for `path`.
// A key received twice cannot be put in one canonical string and is refused.
SignatureCheck checkSignature(const std::string& path, const Params& params, const std::string& key);

// The signing key: the environment's ZQCONF_API_SIGNKEY, else "api.signKey" of `configFile`.
// Empty when neither gives one.
std::string loadSignKey(const std::string& configFile);

}  // namespace zqs
