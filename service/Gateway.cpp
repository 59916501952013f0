/*
 * Turns the text of a gateway request into lines, and a line into its path, action names and
 * parameters. parseOperations checks only the array's shape; a line that is no action path still
 * passes through splitOperationLine, with service and action left empty.
 */
#include "Gateway.h"

#include <httplib.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <regex>

namespace zqs {

Params parseQuery(const std::string& text) {
  Params params;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    if (!pair.empty()) {
      const size_t equals = pair.find('=');
      const std::string key = pair.substr(0, equals);
      const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
      // Decoding comes after the split, so an escaped separator stays inside its value: "a=x%26y"
      // gives a = "x&y", not two pairs.
      params.emplace(httplib::detail::decode_url(key, false), httplib::detail::decode_url(value, false));
    }
    start = end + 1;
  }
  return params;
}

std::optional<std::vector<std::string>> parseOperations(const std::string& text) {
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  const QJsonArray array = document.array();
  if (array.isEmpty() || static_cast<size_t>(array.size()) > kMaxGatewayLines) return std::nullopt;
  std::vector<std::string> lines;
  for (const QJsonValue& value : array) {
    // One element that is not a text refuses the whole request, so no partial list is returned.
    if (!value.isString()) return std::nullopt;
    lines.push_back(value.toString().toStdString());
  }
  return lines;
}

OperationLine splitOperationLine(const std::string& line) {
  OperationLine out;
  const size_t mark = line.find('?');
  out.path = line.substr(0, mark);
  if (mark != std::string::npos) out.params = parseQuery(line.substr(mark + 1));
  // Each name is a single path segment, so "/zzharu/a/b/c.action" does not match. Static, so the
  // pattern is compiled once.
  static const std::regex actionPath(R"(^/zzharu/([^/]+)/([^/]+)\.action$)");
  std::smatch match;
  if (std::regex_match(out.path, match, actionPath)) {
    out.service = match[1];
    out.action = match[2];
  }
  return out;
}

}  // namespace zqs
