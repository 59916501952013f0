#pragma once
// The books of one ranking ("dataId" the ranking, "viewModelTitle" its name), 20 at a
// time in rank order, shown by the embedded generic book list. A further page asks for
// the books after the last one held, by its show order. The first page of each ranking is
// cached for a day.
#include <QList>
#include <memory>

#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/store/ZQRRankingBook.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"

namespace zq {

class ZQRBookStoreRankBooksVM : public ZQRViewModel, public ZQRBookListHosting {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreRankBooksVM";
  static constexpr qint64 kPageSize = 20;
  ZQRBookStoreRankBooksVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  const std::shared_ptr<ZQRGeneralBookListVM>& bookListVM() const override { return m_bookListVM; }
  const std::shared_ptr<ZQRCommand>& didSelectCommand() const { return m_didSelectCommand; }
  const QList<ZQRRankingBookPtr>& datas() const { return m_datas; }
  qint64 rankId() const { return m_rankId; }

  // The cache's key of "ZQRBookStoreRankBooksVM_<rankId>".
  QString cacheKey() const override;
  bool isDataEmpty() const override { return m_datas.isEmpty(); }
  // The books, as they are, become the list's rows.
  std::shared_ptr<ZQRGeneralBookListVM> dataSourceWithBooks(const QList<ZQRRankingBookPtr>& books);

  // The cached first page, whatever its age.
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  // The first page, unless the cache is fresh and the fetch not forced (then it completes
  // at once with nothing). A refusal fails with the service's error, a transport failure
  // with the request's, anything else with the HTTP status as a number.
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;

 protected:
  void initialize() override;

 private:
  // Starts a page from `referId`; `first` replaces the books and rewrites the cache.
  void requestPage(qint64 referId, bool first, ZQRCommand::Completion completion);
  void show(const QList<ZQRRankingBookPtr>& books);

  std::shared_ptr<ZQRGeneralBookListVM> m_bookListVM;
  std::shared_ptr<ZQRCommand> m_didSelectCommand;
  QList<ZQRRankingBookPtr> m_datas;
  qint64 m_rankId = 0;
};

}  // namespace zq
