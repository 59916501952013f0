#include "app/ZQOnlineParams.h"

#include "platform/outside/Analytics.h"

namespace zq {

namespace {

ZQOnlineParams::Source& source() {
  static ZQOnlineParams::Source s;
  return s;
}

}  // namespace

std::optional<QString> ZQOnlineParams::value(const QString& key) {
  if (source()) return source()(key);
  return Analytics::shared().configParam(key);
}

void ZQOnlineParams::setSource(Source s) { source() = std::move(s); }

}  // namespace zq
