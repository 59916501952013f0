/*
 * Picks the reply file for an action by listing the service's folder and ranking the names that
 * fit. The middle of a name is cut into key pairs, the pairs are held against the request's
 * parameters, and the best match so far is kept while the listing goes on. No fixture is opened
 * here: the caller gets a path.
 */
#include "Fixtures.h"

#include <cctype>
#include <system_error>
#include <vector>

namespace zqs {

bool isPlainName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  // The unsigned type matters: isalnum is undefined for the negative values a plain char can take
  // on bytes above 127.
  for (unsigned char c : name) {
    if (!(std::isalnum(c) || c == '_')) return false;
  }
  return true;
}

namespace {

// Splits "k1-v1.k2-v2" into pairs; nullopt when a part has no "-" or an empty key.
std::optional<std::vector<std::pair<std::string, std::string>>> keyPairs(const std::string& middle) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t start = 0;
  // The <= makes a trailing dot count: "a-1." ends in an empty part, which has no dash and so
  // rejects the whole name.
  while (start <= middle.size()) {
    size_t end = middle.find('.', start);
    if (end == std::string::npos) end = middle.size();
    const std::string part = middle.substr(start, end - start);
    const size_t dash = part.find('-');
    if (dash == std::string::npos || dash == 0) return std::nullopt;
    pairs.emplace_back(part.substr(0, dash), part.substr(dash + 1));
    start = end + 1;
  }
  return pairs;
}

bool matches(const std::vector<std::pair<std::string, std::string>>& pairs, const Params& params) {
  for (const auto& [key, value] : pairs) {
    bool found = false;
    auto [begin, end] = params.equal_range(key);
    for (auto it = begin; it != end; ++it) found = found || it->second == value;
    if (!found) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> findFixture(const std::filesystem::path& root, const std::string& service,
                                                 const std::string& action, const Params& params,
                                                 size_t* pairs) {
  if (!isPlainName(service) || !isPlainName(action)) return std::nullopt;
  std::error_code error;
  std::filesystem::directory_iterator it(root / service, error);
  if (error) return std::nullopt;
  std::optional<std::filesystem::path> best;
  std::string bestName;
  size_t bestPairs = 0;
  const std::string plain = action + ".json";
  const std::string prefix = action + ".";
  const std::string suffix = ".json";
  for (const auto& entry : it) {
    if (!entry.is_regular_file(error)) continue;
    const std::string name = entry.path().filename().string();
    size_t pairCount = 0;
    if (name != plain) {
      // The length test demands at least one character between prefix and suffix, and keeps the
      // subtraction below from wrapping round: "Act..json" is 9 long, 4 + 5, and is skipped.
      if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        continue;
      }
      const auto keys = keyPairs(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
      if (!keys || !matches(*keys, params)) continue;
      pairCount = keys->size();
    }
    // Directory order is unspecified, so the tie on names is what makes the same request get the
    // same file each time.
    if (!best || pairCount > bestPairs || (pairCount == bestPairs && name < bestName)) {
      best = entry.path();
      bestName = name;
      bestPairs = pairCount;
    }
  }
  if (pairs) *pairs = bestPairs;
  return best;
}

}  // namespace zqs
