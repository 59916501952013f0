#pragma once
// The defaults of the legacy HTTP clients: the common headers every request of theirs
// carries, and how their replies are decoded.
#include "platform/net/HttpRequest.h"

namespace zq {

// The request defaults of the legacy clients: the headers sent with every request.
struct ZQHTTPRequestSerializer {
  HeaderList headers;
};

// How the legacy clients read replies.
struct ZQHTTPResponseSerializer {
  JsonMode jsonMode = JsonMode::Container;
};

class ZQHTTPConfig {
 public:
  static ZQHTTPConfig& shareHttpConfig();

  ZQHTTPRequestSerializer defaultReqeustSerailizer;
  ZQHTTPResponseSerializer defaultResponseSerializer;

  static const ZQHTTPRequestSerializer& defaultHTTPRequestSerializer();
  static const ZQHTTPResponseSerializer& defaultHTTPResponseSerializer();
};

// Run once at launch, before any legacy client exists: sets "Accept-Encoding",
// "ClientVersion", "User-Agent" and "Referer" (the configured "api.refererDomain").
void setupDefaultHTTPConfig();

}  // namespace zq
