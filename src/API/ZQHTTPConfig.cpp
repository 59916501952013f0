#include "API/ZQHTTPConfig.h"

#include "API/ZQClientInfo.h"
#include "platform/foundation/Config.h"

namespace zq {

ZQHTTPConfig& ZQHTTPConfig::shareHttpConfig() {
  static ZQHTTPConfig config;
  return config;
}

const ZQHTTPRequestSerializer& ZQHTTPConfig::defaultHTTPRequestSerializer() {
  return shareHttpConfig().defaultReqeustSerailizer;
}

const ZQHTTPResponseSerializer& ZQHTTPConfig::defaultHTTPResponseSerializer() {
  return shareHttpConfig().defaultResponseSerializer;
}

void setupDefaultHTTPConfig() {
  ZQHTTPRequestSerializer request;
  request.headers = {
      {"Accept-Encoding", "gzip,deflate,sdch"},
      {"ClientVersion", getZZClientVersion().toUtf8()},
      {"User-Agent", getZZClientInfo().toUtf8()},
      {"Referer", Config::value(QStringLiteral("api.refererDomain")).toUtf8()},
  };
  ZQHTTPConfig& config = ZQHTTPConfig::shareHttpConfig();
  config.defaultReqeustSerailizer = std::move(request);
  config.defaultResponseSerializer = ZQHTTPResponseSerializer();
}

}  // namespace zq
