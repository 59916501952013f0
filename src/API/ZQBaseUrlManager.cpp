/*
 * Chooses the host for a request path and keeps one candidate list per host name. A path is first
 * sorted into the log, read or default role; the role's host name is then the key of its list.
 * startBaseUrlManager must run before the lists can be used. m_mutex guards the dictionary, while
 * the path sets are filled at construction and only read afterwards. The online parameter source
 * is separate, process-wide state with its own mutex.
 */
#include "API/ZQBaseUrlManager.h"

#include "API/ZQOptimalBaseUrl.h"
#include "platform/foundation/Config.h"

namespace zq {
namespace {
// Guards g_onlineSource, which the static functions share across all managers.
std::mutex g_onlineMutex;
std::function<QString(const QString&)> g_onlineSource;
}  // namespace

ZQBaseUrlManager& ZQBaseUrlManager::shareBaseUrlManager() {
  // The pointer is never deleted, so no destructor runs at exit while other static objects might
  // still use the manager.
  static ZQBaseUrlManager* manager = new ZQBaseUrlManager;  // lives for the process
  return *manager;
}

ZQBaseUrlManager::ZQBaseUrlManager() : m_readApiPaths(getReadApiPaths()), m_logApiPaths(getLogApiPaths()) {}

// The host names are read from Config at each call and also serve as dictionary keys. If a value
// changes after registration, lookups for that role find no list until the new name is registered.
QString ZQBaseUrlManager::readHost() { return Config::value(QStringLiteral("host.read")); }
QString ZQBaseUrlManager::defaultHost() { return Config::value(QStringLiteral("host.default")); }
QString ZQBaseUrlManager::logHost() { return Config::value(QStringLiteral("host.log")); }

// Roles configured with the same host name share one candidate list, since the later registration
// finds the key and returns.
void ZQBaseUrlManager::startBaseUrlManager() {
  registerOptimalStrategyWithOriginalBaseUrl(readHost());
  registerOptimalStrategyWithOriginalBaseUrl(defaultHost());
  registerOptimalStrategyWithOriginalBaseUrl(logHost());
}

void ZQBaseUrlManager::registerOptimalStrategyWithOriginalBaseUrl(const QString& host) {
  {
    std::lock_guard lock(m_mutex);
    if (m_strategyOfBaseUrlDic.contains(host)) return;
  }
  // The list is built with the mutex released, so other threads can look up hosts meanwhile.
  auto list = ZQOptimalBaseUrl::initWithOriginalBaseUrl(host);
  std::lock_guard lock(m_mutex);
  m_strategyOfBaseUrlDic.insert(host, list);
}

// Paths are compared whole and case-sensitively, so a query must be cut off first. A path in
// neither set goes to the default host: the parallel batch path is in the read set, but
// "/zzharu/gateway/serialOperation.action" is not and goes to the default host.
QString ZQBaseUrlManager::getDefaultBaseUrlWithPathUrl(const QString& path) const {
  if (m_logApiPaths.contains(path)) return logHost();
  if (m_readApiPaths.contains(path)) return readHost();
  return defaultHost();
}

std::shared_ptr<ZQOptimalBaseUrl> ZQBaseUrlManager::optimalBaseUrlForHost(const QString& host) const {
  std::lock_guard lock(m_mutex);
  // An unregistered host gives a null pointer, which callers must test. The shared pointer keeps
  // the list alive for its holder even if reset() clears the dictionary.
  return m_strategyOfBaseUrlDic.value(host);
}

QString ZQBaseUrlManager::getCurrentBaseUrlWithPath(const QString& path) const {
  // Log paths return before the lookup, so they work without registration and get the bare host
  // name, without the scheme added below.
  if (m_logApiPaths.contains(path)) return logHost();
  const auto list = optimalBaseUrlForHost(getDefaultBaseUrlWithPathUrl(path));
  if (!list) return QString();
  return withHttpScheme(list->optimalBaseUrl());
}

// Unlike getCurrentBaseUrlWithPath, this also uses the candidate list for log paths. The list
// belongs to the role, so a move caused by one path affects the other paths of that role. Without
// a registered list there is nothing to move to and the result is empty.
std::optional<QString> ZQBaseUrlManager::getAvaliableBaseUrlWithPath(const QString& path, const QString& curBaseUrl) {
  const auto list = optimalBaseUrlForHost(getDefaultBaseUrlWithPathUrl(path));
  if (!list) return std::nullopt;
  return list->resetOptimalBaseUrlWithCurBaseUrl(curBaseUrl);
}

void ZQBaseUrlManager::setOnlineParameterSource(std::function<QString(const QString&)> source) {
  std::lock_guard lock(g_onlineMutex);
  g_onlineSource = std::move(source);
}

QString ZQBaseUrlManager::onlineParameter(const QString& key) {
  std::function<QString(const QString&)> source;
  {
    std::lock_guard lock(g_onlineMutex);
    // The source is copied under the lock and called after its release, so a slow source does not
    // block others, and one that calls setOnlineParameterSource does not deadlock on this
    // non-recursive mutex.
    source = g_onlineSource;
  }
  return source ? source(key) : QString();
}

void ZQBaseUrlManager::reset() {
  std::lock_guard lock(m_mutex);
  // Until hosts are registered again, getCurrentBaseUrlWithPath returns an empty string for paths
  // outside the log set.
  m_strategyOfBaseUrlDic.clear();
}

QSet<QString> ZQBaseUrlManager::getLogApiPaths() {
  return {QStringLiteral("/upload/roadmap"), QStringLiteral("/upload/playAndDown"), QStringLiteral("/upload/clickAdvert")};
}

// These must match the requestUrl() paths exactly, including their spelling; a path that differs
// in one letter falls through to the default host.
QSet<QString> ZQBaseUrlManager::getReadApiPaths() {
  static const char* const paths[] = {
      "/zzharu/gateway/batchOperation.action",
      "/zzharu/advertclient/ClientAdvertList.action",
      "/zzharu/advertclient/getBizAdvertList.action",
      "/zzharu/bookclient/getRecommend.action",
      "/zzharu/bookclient/ClientGetTopicList.action",
      "/zzharu/bookclient/getRecommendTypes.action",
      "/zzharu/bookclient/ClientGetBookType.action",
      "/zzharu/bookclient/ClientGetTopicByType.action",
      "/zzharu/bookclient/getBookList.action",
      "/zzharu/bookclient/ClientRankingsDir.action",
      "/zzharu/bookclient/ClientRankingsItemList.action",
      "/zzharu/bookclient/ClientGetBookByTopic.action",
      "/zzharu/bookclient/ClientGetBookDetail.action",
      "/zzharu/bookclient/getRecommendByEntity.action",
      "/zzharu/bookclient/ClientGetBookResource.action",
      "/zzharu/bookclient/getNewRecents.action",
      "/zzharu/bookclient/BookSearch.action",
      "/zzharu/userclient/ClientGetAllStrategy.action",
      "/zzharu/userclient/ClientGetStrategy.action",
      "/zzharu/game/getGameList.action",
      "/zzharu/notify/GetValidNotify.action",
      "/zzharu/group/getGroupList.action",
      "/zzharu/group/getRecommendList.action",
      "/zzharu/group/getGroupDetail.action",
      "/zzharu/group/getGroupRecommend.action",
      "/zzharu/group/getGroupContentList.action",
      "/zzharu/collection/getFolderByEntity.action",
      "/zzharu/collection/getRecommendFolders.action",
      "/zzharu/collection/getFolders.action",
      "/zzharu/collection/getCollectionFolders.action",
      "/zzharu/interactclient/GetBookComment.action",
      "/zzharu/snsresource/getRecommendUsers.action",
      "/zzharu/snsresource/getRecommendAblumns.action",
      "/zzharu/snsresource/getBookList.action",
      "/zzharu/snsresource/getAlbumnList.action",
      "/zzharu/snsresource/getAblumnDetail.action",
      "/zzharu/snsresource/getAblumnAudios.action",
      "/zzharu/search/searchFolder.action",
      "/zzharu/search/searchAlbum.action",
      "/zzharu/search/searchAnnouncer.action",
      "/zzharu/search/readBook.action",
      "/zzharu/tradeclient/chargeTypeBookList.action",
      "/zzharu/tradeclient/rewardList.action",
      "/zzharu/tradeclient/rewardDailyStat.action",
      "/zzharu/read/bookResources.action",
      "/zzharu/read/bookPrice.action",
      "/zzharu/read/authorList.action",
      "/zzharu/read/bookRecommendList.action",
      "/zzharu/read/rankingsList.action",
      "/zzharu/read/bookFolderList.action",
      "/zzharu/read/bookList.action",
  };
  QSet<QString> set;
  for (const char* p : paths) set.insert(QString::fromLatin1(p));
  return set;
}

}  // namespace zq
