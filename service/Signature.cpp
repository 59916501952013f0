/*
 * Rebuilds the string a request's sender signed and compares digests. checkSignature turns away a
 * missing "sc" or repeated keys first, then passes path and parameters through canonicalString,
 * appends the key and hashes the result with md5Hex. The parameter readers and loadSignKey work
 * apart from that path.
 */
#include "Signature.h"

#include <openssl/evp.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <set>

namespace zqs {

const std::string& paramValue(const Params& params, const std::string& key) {
  // Static, so the reference returned for an absent key stays valid; a found value's reference
  // lives only as long as its entry in `params`.
  static const std::string none;
  const auto it = params.find(key);
  return it == params.end() ? none : it->second;
}

std::optional<long long> paramInteger(const Params& params, const std::string& key) {
  const std::string& text = paramValue(params, key);
  // Without this, strtoll would stop at once on the terminator and "" would pass as 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // "12x" leaves `end` at the x and gives nothing.
  if (!end || *end != '\0') return std::nullopt;
  return value;
}

std::string md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0x0f];
  }
  return out;
}

std::string canonicalString(const std::string& path, const Params& params) {
  // std::multimap keeps keys in std::string order, which compares bytes as unsigned
  // values: for UTF-8 that is the order of the characters' code points.
  std::string out = path + "?";
  bool first = true;
  for (const auto& [key, value] : params) {
    // Skipped before the separator is decided: a=1, sc=x, z=2 under /p gives "/p?a=1&z=2".
    if (key == "sc") continue;
    if (!first) out += '&';
    first = false;
    out += key;
    out += '=';
    out += value;
  }
  return out;
}

SignatureCheck checkSignature(const std::string& path, const Params& params, const std::string& key) {
  if (params.count("sc") == 0) return SignatureCheck::Missing;
  std::set<std::string> seen;
  for (const auto& entry : params) {
    // Covers "sc" too, so the find below has a single candidate.
    if (!seen.insert(entry.first).second) return SignatureCheck::Ambiguous;
  }
  const std::string& sent = params.find("sc")->second;
  if (sent.empty()) return SignatureCheck::Missing;
  return sent == md5Hex(canonicalString(path, params) + key) ? SignatureCheck::Valid : SignatureCheck::Wrong;
}

std::string loadSignKey(const std::string& configFile) {
  // A variable that is set but empty still wins over the file.
  if (const char* env = std::getenv("ZQCONF_API_SIGNKEY")) return env;
  QFile file(QString::fromStdString(configFile));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
  // One flat key containing a dot, not a nested object; unparsable JSON ends as an empty string.
  return doc.object().value(QStringLiteral("api.signKey")).toString().toStdString();
}

}  // namespace zqs
