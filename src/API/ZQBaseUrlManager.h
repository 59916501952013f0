#pragma once
// The three host roles of the service (read, default, log), which request path goes to
// which, and one candidate list of base URLs per role.
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zq {

class ZQOptimalBaseUrl;

class ZQBaseUrlManager {
 public:
  static ZQBaseUrlManager& shareBaseUrlManager();
  ZQBaseUrlManager();

  // Registers the read, default and log hosts (from the configuration); a second call
  // keeps the existing lists.
  void startBaseUrlManager();
  void registerOptimalStrategyWithOriginalBaseUrl(const QString& host);

  // The host name (no scheme) of the role of `path` (a path without its query).
  QString getDefaultBaseUrlWithPathUrl(const QString& path) const;
  // The base URL in use for `path`: the log host name for log paths; for the others the
  // first candidate of the role, empty before startBaseUrlManager().
  QString getCurrentBaseUrlWithPath(const QString& path) const;
  // Moves the role of `path` on after a failure at `curBaseUrl`.
  std::optional<QString> getAvaliableBaseUrlWithPath(const QString& path, const QString& curBaseUrl);

  std::shared_ptr<ZQOptimalBaseUrl> optimalBaseUrlForHost(const QString& host) const;
  const QSet<QString>& readApiPaths() const { return m_readApiPaths; }
  const QSet<QString>& logApiPaths() const { return m_logApiPaths; }

  static QString readHost();
  static QString defaultHost();
  static QString logHost();

  // The online parameters (analytics service) are read through this source; none set
  // reads as absent.
  static void setOnlineParameterSource(std::function<QString(const QString&)> source);
  static QString onlineParameter(const QString& key);

  // Drops every candidate list (tests start each case from the host names).
  void reset();

 private:
  static QSet<QString> getReadApiPaths();
  static QSet<QString> getLogApiPaths();

  mutable std::mutex m_mutex;
  QHash<QString, std::shared_ptr<ZQOptimalBaseUrl>> m_strategyOfBaseUrlDic;
  QSet<QString> m_readApiPaths;
  QSet<QString> m_logApiPaths;
};

}  // namespace zq
