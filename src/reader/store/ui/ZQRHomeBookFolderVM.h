#pragma once
// The reader store's column of every book list ("书单"): one row per list, each its head
// (name, description, count) over a grid of the books the reply carries for it, paged 20
// lists at a time. The first page is cached for a day under the class name: within it the
// screen shows the cached page and asks for nothing until the user pulls down. A tapped
// book opens its detail, a tapped head the list's books (ids above 0 only).
#include <QList>

#include "reader/book/ZQRBookFolder.h"
#include "reader/framework/ui/base/ZQRTableViewModel.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"

namespace zq {

class ZQRHomeBookFolderVM : public ZQRTableViewModel, public ZQRLoadAllOffering {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRHomeBookFolderVM";
  static constexpr quint64 kPageSize = 20;
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  // Set when a further page comes back shorter than the page size; cleared by every
  // successful first page.
  Observable<bool>& isLoadAll() override { return m_isLoadAll; }
  // Input: a grid's book item (ZQRBookCollectionItemVM).
  const std::shared_ptr<ZQRCommand>& didClickBookCommand() const { return m_didClickBookCommand; }
  // Input: a row (ZQRHomeFolderGridItemVM).
  const std::shared_ptr<ZQRCommand>& didClickBookHeadCommand() const { return m_didClickBookHeadCommand; }

  // No rows.
  bool isDataEmpty() const override { return dataSourceValue().isEmpty(); }
  // One section of one row per book list, in order; none (and the data-empty flag set)
  // without lists.
  ZQRTableDataSource dataSourceWithBooks(const QList<ZQRBookFolderPtr>& folders);

  // The cached first page, when it still parses; the completion is not called.
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  // The first page, unless a fresh cached one stands and the fetch is not forced.
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;

 protected:
  void initialize() override;

 private:
  void loadNextPage(ZQRCommand::Completion completion);

  Observable<bool> m_isLoadAll{false};
  std::shared_ptr<ZQRCommand> m_didClickBookCommand;
  std::shared_ptr<ZQRCommand> m_didClickBookHeadCommand;
};

}  // namespace zq
