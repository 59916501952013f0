#pragma once
// The base of the view models that show one list of the book-list request in the embedded
// generic book list: a category's or a channel's books, an author's, a book list's. It
// pages through the common page helper: the first page by page number (its whole reply
// cached under `cacheKey` when it has books), the pages after it by the ids the first page
// announced; a cached first page shows at once and seeds those ids. A tapped row opens the
// book's detail page.
//
// A new first page takes over from any page still on its way: that request stops, a first
// page's run is left to the new one and a further page's run ends with nothing, so a late
// answer of an earlier list never lands in the one shown now. A pull-up while a further
// page is on its way ends at once with nothing.
#include <QList>
#include <memory>
#include <optional>

#include "platform/foundation/Observable.h"
#include "reader/book/ZQRBookOfCategory.h"
#include "reader/framework/network/ZQRCommonPageHelper.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"

namespace zq {

class ZQRCategoryBookListApi;
class ZQRCategoryBookListParser;

using ZQRBookOfCategoryPtr = std::shared_ptr<ZQRBookOfCategory>;

class ZQRCategoryBookHostVM : public ZQRViewModel, public ZQRBookListHosting {
 public:
  static constexpr qint64 kPageSize = 20;
  // What one request asks for.
  struct Query {
    qint64 tId = 0;
    quint64 listType = 0;
    quint64 state = 0;
    quint64 sort = 1;
  };

  // The embedded list is made with the same services and parameters, its own loads off.
  ZQRCategoryBookHostVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params);
  ~ZQRCategoryBookHostVM() override;

  // Observers hear every assignment: the list is assigned again whenever a first page (or
  // a cached one) replaces its books.
  Observable<std::shared_ptr<ZQRGeneralBookListVM>>& bookListVMObservable() { return m_bookListVM; }
  const std::shared_ptr<ZQRGeneralBookListVM>& bookListVM() const override { return m_bookListVM.get(); }
  const std::shared_ptr<ZQRCommand>& didSelectCommand() const { return m_didSelectCommand; }
  // The books of the latest page received (the list holds all of them).
  const QList<ZQRBookOfCategoryPtr>& datas() const { return m_datas; }
  ZQRCommonPageHelper& pageHelper();
  bool isDataEmpty() const override { return m_datas.isEmpty(); }

  // The books become the list's rows; returns the list.
  virtual std::shared_ptr<ZQRGeneralBookListVM> dataSourceWithBooks(const QList<ZQRBookOfCategoryPtr>& books);

  // The cached first page, whatever its age; nothing when none is cached or it does not
  // parse. The completion is not called.
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  // The first page, unless the fetch is not forced and the cache holds a fresh entry the
  // last local fetch could read (then it completes at once with nothing). A failure completes with the reader error ("获取数据失败" when
  // it has no text) and keeps the books and the cache.
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;

 protected:
  void initialize() override;
  // The list the next request asks for.
  virtual Query bookQuery() const = 0;
  // Empties the books and the list and starts over: the cached page of what bookQuery()
  // says now, then the first page unless that cache is fresh.
  void reloadFromStart();

 private:
  struct InFlight {
    std::shared_ptr<ZQRCategoryBookListApi> request;
    ZQRCommand::Completion completion;
  };
  std::shared_ptr<ZQRCategoryBookListApi> makeRequest() const;
  void requestNextPage(ZQRCommand::Completion completion);
  void show(const QList<ZQRBookOfCategoryPtr>& books, bool assignList);
  // Stops what is on its way; a further page's run ends with nothing.
  void supersede();

  Observable<std::shared_ptr<ZQRGeneralBookListVM>> m_bookListVM;
  std::shared_ptr<ZQRCommand> m_didSelectCommand;
  QList<ZQRBookOfCategoryPtr> m_datas;
  // Every book the list shows, in order.
  QList<ZQRBookOfCategoryPtr> m_allBooks;
  std::unique_ptr<ZQRCommonPageHelper> m_pageHelper;
  // Whether the entry of m_readableCacheKey is still fresh.
  bool readableCacheIsFresh() const;

  // The key whose cached page the last local fetch read and showed, with the row's time
  // and the cache's change count when it was read (none once the cache was written here).
  QString m_readableCacheKey;
  double m_readableCreated = 0;
  std::optional<quint64> m_readableChanges;
  InFlight m_firstPage;
  InFlight m_nextPage;
};

}  // namespace zq
