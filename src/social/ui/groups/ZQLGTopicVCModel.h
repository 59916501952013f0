#pragma once
// The query of a topic post list: the group, the topic's keyword, the sort choice and the
// last page received. It sends the group content search; the screen keeps the posts.
//
// Every first page starts a new generation of the list: a reply to a request sent before
// the newest first page (an earlier reload or pull, a next page of the list it replaced)
// calls nothing, so the newest first page wins whatever order the replies come in.
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QString>
#include <functional>
#include <memory>

namespace zq {

class ZQError;
class ZQLGDynamicFrame;
class ZQListenerGroupDetail;

class ZQLGTopicVCModel : public ZQBaseVCModel {
 public:
  static constexpr qint64 kPageSize = 10;
  // The service numbers its result pages from 1.
  static constexpr qint64 kFirstPage = 1;
  enum : quint64 { kSortNewest = 0, kSortHot = 1 };
  using ListSuccess = std::function<void(const ZQList<ZQLGDynamicFrame>& page, ZQLGTopicVCModel* model)>;
  using ListFailure = std::function<void(const std::shared_ptr<const ZQError>& error, ZQLGTopicVCModel* model)>;

  explicit ZQLGTopicVCModel(QObject* parent = nullptr);

  const ZQList<ZQLGDynamicFrame>& topics() const { return m_topics; }
  void setTopics(const ZQList<ZQLGDynamicFrame>& topics) { m_topics = topics; }
  quint64 curSortType() const { return m_curSortType; }
  void setCurSortType(quint64 sortType) { m_curSortType = sortType; }
  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_groupDetail; }
  void setGroupDetail(std::shared_ptr<ZQListenerGroupDetail> group) { m_groupDetail = std::move(group); }
  const QString& keyWord() const { return m_keyWord; }
  void setKeyWord(const QString& keyWord) { m_keyWord = keyWord; }
  qint64 curPage() const { return m_curPage; }
  void setCurPage(qint64 page) { m_curPage = page; }

  // queryType 2 (hot) for the sort choice 1, else 1 (newest).
  qint64 getSortType() const;

  using ZQBaseVCModel::loadDataWithSuccessListBlock;
  using ZQBaseVCModel::loadMoreDataWithSuccessListBlock;
  // The first page (a new generation), and the page after the last one received.
  void loadDataWithSuccessListBlock(ListSuccess success, ListFailure failure);
  void loadMoreDataWithSuccessListBlock(ListSuccess success, ListFailure failure);
  // One search request; the blocks get the page's posts (no result: an empty page) or the
  // error. The model keeps nothing itself. A model gone before the reply calls nothing, nor
  // does a reply of an earlier generation.
  void requestDataWithGroupID(qint64 groupId, const QString& keyWord, qint64 pageNum, qint64 sortType,
                              ListSuccess success, ListFailure failure);
  // The page number of the last request sent.
  qint64 requestedPage() const { return m_requestedPage; }

 private:
  ZQList<ZQLGDynamicFrame> m_topics;
  quint64 m_curSortType = kSortNewest;
  std::shared_ptr<ZQListenerGroupDetail> m_groupDetail;
  QString m_keyWord;
  qint64 m_curPage = 0;
  qint64 m_requestedPage = 0;
  quint64 m_generation = 0;
};

}  // namespace zq
