#pragma once
// The pages of the topic list: type-1 topics, fifty a page. The first page's reply is
// cached for a day; a cached first page shows at once and is refreshed when stale. A
// failed next page leaves the page counter where it was, so the same page is asked again.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <functional>

namespace zq {

class ZQTopic;

class ZQTopicListVCModel : public ZQBaseVCModel, public ObjectCache {
 public:
  static constexpr qint64 kPageSize = 50;
  using ListBlock = std::function<void(const ZQList<ZQTopic>& topics)>;

  explicit ZQTopicListVCModel(QObject* parent = nullptr);

  const ZQList<ZQTopic>& topicList() const { return m_topicList; }
  qint64 curPage() const { return m_curPage; }
  bool hasNextPage() const { return m_hasNextPage; }

  void loadDataWithFirstPage(bool firstPage, bool isCache, ListBlock success, Failure failure);
  void requestDataWithFirstPage(bool firstPage, ListBlock success, Failure failure);
  std::optional<ZQList<ZQTopic>> getObjectFromCache();

 private:
  ZQList<ZQTopic> m_topicList;
  qint64 m_curPage = 1;
  bool m_hasNextPage = true;
};

}  // namespace zq
