#pragma once
// The paging state every VIP book list shares (the store's category pages, the VIP
// audiobook lists, the free-read e-books): the rows, the first-page and more-data flags,
// and the id-list page helper. The first page is asked with force refresh (page 1, the
// full id list back), each next page with the next 20 ids and then by page number. Only a
// first page with at least one book is cached, as the whole reply under the owner's key;
// a cached first page restores the rows and hands its id list to the helper.
#include "API/ZQError.h"
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "reader/framework/network/ZQRCommonPageHelper.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QJsonValue>
#include <functional>
#include <memory>
#include <optional>

#include <QPointer>

namespace zq {

// The end of one list request for a view model: nothing once `owner` is gone; otherwise
// `before` (may be empty), then the failure block with the error or the success block
// with nothing.
inline std::function<void(const ZQErrorPtr&)> vipListReport(QPointer<QObject> owner, ZQBaseVCModel::Success success,
                                                             ZQBaseVCModel::Failure failure,
                                                             std::function<void()> before = nullptr) {
  return [owner, success = std::move(success), failure = std::move(failure),
          before = std::move(before)](const ZQErrorPtr& error) {
    if (!owner) return;
    if (before) before();
    if (error) {
      if (failure) failure(error);
    } else if (success) {
      success(QVariant());
    }
  };
}

template <class Api, class Record>
class ZQVipPagedList {
 public:
  using MakeApi = std::function<std::shared_ptr<Api>()>;
  // The records of a parsed request (none when it has none).
  using BooksOf = std::function<ZQOptionalList<Record>(const Api&)>;
  // Applied to the records of every reply and cache read before they become rows.
  using Prepare = std::function<ZQList<Record>(ZQList<Record>)>;
  using Done = std::function<void(const ZQErrorPtr& error)>;

  ZQVipPagedList(MakeApi makeApi, BooksOf booksOf, Prepare prepare = nullptr)
      : m_makeApi(std::move(makeApi)), m_booksOf(std::move(booksOf)), m_prepare(std::move(prepare)) {}

  bool isFirstPage = true;
  bool hasMoreData = true;
  // A first-page reply also sets hasMoreData from the helper (otherwise it stays YES).
  bool firstPageSetsHasMoreData = false;
  ZQList<Record> vipBookList;

  ZQRCommonPageHelper& pageHelper() {
    if (!m_pageHelper) m_pageHelper = std::make_unique<ZQRCommonPageHelper>();
    return *m_pageHelper;
  }

  // The first page from the server; on success the rows are replaced and, when there is
  // at least one book, the reply is cached under `key`.
  void requestFirstPage(const ObjectCache& cache, const QString& key, Done done) {
    pageHelper().template requestDataWithApi<Api>(
        m_makeApi(), true, [this, &cache, key, done](bool noMore, const ZQErrorPtr& error, const std::shared_ptr<Api>& api) {
          if (firstPageSetsHasMoreData) hasMoreData = !noMore;
          if (error) {
            if (done) done(error);
            return;
          }
          vipBookList = booksOf(*api);
          if (!vipBookList.isEmpty())
            if (const auto reply = api->responseJSONObject()) cache.cacheDataWithJsonObject(*reply, key);
          if (done) done(nullptr);
        });
  }

  // The next page; its rows are appended and not cached.
  void requestNextPage(Done done) {
    pageHelper().template requestDataWithApi<Api>(
        m_makeApi(), false, [this, done](bool noMore, const ZQErrorPtr& error, const std::shared_ptr<Api>& api) {
          hasMoreData = !noMore;
          if (error) {
            if (done) done(error);
            return;
          }
          vipBookList.append(booksOf(*api));
          if (done) done(nullptr);
        });
  }

  // The cached first page under `key`, or none. When it yields books they become the
  // rows and its id list goes to the helper; a cache without books is still returned.
  std::optional<QJsonValue> readCache(const ObjectCache& cache, const QString& key) {
    const auto stored = cache.getObjectFromCacheWithKey(key);
    if (!stored) return std::nullopt;
    const auto api = m_makeApi();
    api->parseResponseWithJSONObject(*stored);
    ZQList<Record> books = booksOf(*api);
    if (!books.isEmpty()) {
      vipBookList = std::move(books);
      pageHelper().excludeCacheDataIdsWithTotalIds(api->idsData);
    }
    return stored;
  }

 private:
  ZQList<Record> booksOf(const Api& api) const {
    ZQList<Record> books;
    if (const auto list = m_booksOf(api))
      for (const auto& book : *list)
        if (book) books.append(book);
    return m_prepare ? m_prepare(std::move(books)) : books;
  }

  MakeApi m_makeApi;
  BooksOf m_booksOf;
  Prepare m_prepare;
  std::unique_ptr<ZQRCommonPageHelper> m_pageHelper;
};

}  // namespace zq
