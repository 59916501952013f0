#pragma once
// What a category book-list page drives: a list of one category's books in hot or newest
// order, with a grid of recommended books above it in hot order. The list is loaded in
// steps: a first batch (recommendations, the first 20 books, the book count and the
// ordered ids of the list), then books by id 20 at a time, then further pages by number
// when the ids are used up. The first batch is kept in the JSON cache per category and
// order; the newest order's first page is also kept in memory.
//
// The paging is shared; a subclass supplies its requests, its list id, its grid size and
// how the recommendations merge into the list.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQSegBarBaseChildVM.h"

#include <QJsonArray>
#include <QJsonValue>
#include <memory>
#include <optional>

namespace zq {

class ZQBookDetail;
class ZQRequest;
class ZQError;

class ZQCategoryBookListVM : public ZQSegBarBaseChildVM, public ObjectCache {
  Q_OBJECT
 public:
  enum : quint64 { kSortHot = 2, kSortNewest = 3 };
  static constexpr qint64 kPageSize = 20;

  // What a reply gives: its ids (empty when missing), its books, its count as sent.
  struct PageData {
    QJsonArray ids;
    ZQList<ZQBookDetail> books;
    QJsonValue count = QJsonValue(QJsonValue::Undefined);
  };

  explicit ZQCategoryBookListVM(QObject* parent = nullptr) : ZQSegBarBaseChildVM(parent) {}

  // One load: a first batch (or the cache, or the newest page in memory) when isFirstPage,
  // else the next books. A load while another runs is dropped without a callback.
  void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;

  qint64 numberOfSections() const { return 2; }
  virtual qint64 numberOfRowInSection(qint64 section) const;
  virtual QString headerTitleInSection(qint64 section) const = 0;
  virtual qint64 recommendCount() const = 0;

  const ZQList<ZQBookDetail>& bookList() const { return m_bookList; }
  const ZQList<ZQBookDetail>& recommendList() const { return m_recommendList; }
  bool hasMoreData() const { return m_hasMoreData; }
  bool isDoingRequest() const { return m_isDoingRequest; }
  const QJsonValue& totalBooksCount() const { return m_totalBooksCount; }
  quint64 sortType() const { return m_sortType; }
  void setSortType(quint64 sort) { m_sortType = sort; }
  bool isFirstPage() const { return m_isFirstPage; }
  void setIsFirstPage(bool first) { m_isFirstPage = first; }
  const QJsonArray& ids() const { return m_ids; }
  qint64 curIndex() const { return m_curIndex; }
  qint64 curPage() const { return m_curPage; }
  const ZQList<ZQBookDetail>& newestBookListCache() const { return m_newestBookListCache; }
  const QJsonArray& newestBookIdsCache() const { return m_newestBookIdsCache; }

  // "<class>_id<list id>_sort<sort>", used as it is.
  QString cacheKey() const override;
  // The stored first batch applied to the lists; none when nothing is stored.
  std::optional<QJsonValue> getObjectFromCache();
  // Up to 20 ids from curIndex; none when they are used up.
  std::optional<QJsonArray> getCurIds() const;

  void requestDataWithSuccessBlock(Success success, Failure failure);
  void requestMoreBookListWithSuccessBlock(Success success, Failure failure);
  void requestBookListWithNewPageSuccessBlock(Success success, Failure failure);
  void requestBookListWithIds(const QJsonArray& ids, Success success, Failure failure);

  // Merges the recommendations into the list by the subclass's rule.
  virtual void handleRecommendData() = 0;

 protected:
  // The class name the cache key and the tracking use.
  virtual QString className() const = 0;
  // The id that selects the list in the cache key.
  virtual QString listId() const = 0;
  // Rebuilds the first batch: [recommendations, book list] or [book list].
  virtual QList<std::shared_ptr<ZQRequest>> rebuildApiArray() = 0;
  virtual std::shared_ptr<ZQRequest> recommendListApi() const = 0;
  virtual std::shared_ptr<ZQRequest> bookListApi() const = 0;
  // A new page request for curPage.
  virtual std::shared_ptr<ZQRequest> newestBookListApi() = 0;
  virtual std::shared_ptr<ZQRequest> idsRequest(const QList<qint64>& ids) = 0;
  virtual PageData pageDataOf(const std::shared_ptr<ZQRequest>& request) const = 0;

  // recommendList followed by the books of bookList it does not hold (by bId).
  ZQList<ZQBookDetail> mergedRecommendAndBooks() const;
  void setBookList(ZQList<ZQBookDetail> books) { m_bookList = std::move(books); }
  void setRecommendList(ZQList<ZQBookDetail> books) { m_recommendList = std::move(books); }

 private:
  void deliverSuccess(const Success& success);
  void deliverFailure(const Failure& failure, std::shared_ptr<const ZQError> error);
  void endLoad() { m_isDoingRequest = false; }

  bool m_isDoingRequest = false;
  bool m_isFirstPage = true;
  bool m_hasMoreData = true;
  quint64 m_sortType = kSortHot;
  QJsonValue m_totalBooksCount = QJsonValue(QJsonValue::Undefined);
  ZQList<ZQBookDetail> m_bookList;
  ZQList<ZQBookDetail> m_recommendList;
  QJsonArray m_ids;
  qint64 m_curIndex = 0;
  qint64 m_curPage = 1;
  ZQList<ZQBookDetail> m_newestBookListCache;
  QJsonArray m_newestBookIdsCache;
};

}  // namespace zq
