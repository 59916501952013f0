#pragma once
// Where the app shell reads the online parameters ("zq_remote_switch", "HotPatch_switch",
// "HotPatchUpdateTime"): the analytics service, unless a test answers them itself.
#include <QString>
#include <functional>
#include <optional>

namespace zq {

class ZQOnlineParams {
 public:
  using Source = std::function<std::optional<QString>(const QString& key)>;
  // The parameter's text, or none when the service has not sent it.
  static std::optional<QString> value(const QString& key);
  // Replaces the source (null restores the analytics service).
  static void setSource(Source source);
};

}  // namespace zq
