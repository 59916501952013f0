#pragma once
// The gateway's request format: "operations" is a JSON array of operation lines, each the
// path of an action and its escaped parameters ("/zzharu/<service>/<Action>.action?a=1&b=x").
#include "Signature.h"

#include <optional>
#include <string>
#include <vector>

namespace zqs {

// Most lines one gateway request may carry.
inline constexpr size_t kMaxGatewayLines = 100;

// The lines of an "operations" text; none when it is not a JSON array of texts, or it is
// empty or longer than kMaxGatewayLines.
std::optional<std::vector<std::string>> parseOperations(const std::string& text);

struct OperationLine {
  std::string path;    // up to "?"
  std::string service; // <service> and <Action> when the path is an action path, else empty
  std::string action;
  Params params;       // the decoded parameters of the line
};

// Splits a line; the parameters are decoded as a request's query is ("+" stays itself).
OperationLine splitOperationLine(const std::string& line);

// "a=1&b=x%20y" → decoded pairs. A "+" stands for itself, not for a space: the app puts
// the device id (Base64, which may hold "+") into POST URLs without escaping and signs it
// as it stands, and its HTTP client sends a space as "%20".
Params parseQuery(const std::string& text);

}  // namespace zqs
