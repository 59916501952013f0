/*
 * Turns a host's books into rows for the cover cell and supplies the command that opens a tapped
 * one. Observing the book list keeps the data source derived from it, so a host changes the books
 * and leaves the rows alone.
 */
#include "reader/store/ui/ZQRGeneralBookListVM.h"

#include <QPointer>

#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/store/ui/ZQRWithCoverBookItemVM.h"
#include "reader/store/ui/ZQRWithCoverCellReformer.h"
#include "reader/book/ui/ZQRBookDetailVM.h"

namespace zq {

ZQRTableDataSource ZQRGeneralBookListVM::dataSourceWithBooks(const ZQRStoreBooks& books) {
  // No books means no section at all, which also keeps rows.last() below valid.
  if (books.isEmpty()) return {};
  const ZQRWithCoverCellReformer reformer;
  ZQRTableSection rows;
  // A book the reformer cannot convert still gets a row, from an empty map, so three books make
  // three rows and the third is marked last.
  for (const ZQRStoreBook& book : books)
    rows.append(ZQRWithCoverBookItemVM::initWithDict(reformer.reformerDataWithModle(book).value_or(QVariantMap())));
  rows.last()->setIsLastOne(true);
  return {rows};
}

std::shared_ptr<ZQRCommand> ZQRGeneralBookListVM::openBookDetailCommand(ZQRViewModelServiceProtocol* services) {
  // The command holds a plain pointer to the services, which must outlive it.
  return ZQRCommand::initWithConsumeHandler([services](const QVariant& input, auto) {
    const auto row = std::dynamic_pointer_cast<ZQRWithCoverBookItemVM>(input.value<std::shared_ptr<ZQRItemViewModel>>());
    if (!row || !services) return;
    const QVariantMap params{{kZQRDataIdKey, row->data().value(QStringLiteral("entityId")).toLongLong()}};
    services->pushViewModel(ZQRViewModel::create<ZQRBookDetailVM>(services, params), true);
  });
}

void ZQRGeneralBookListVM::initialize() {
  ZQRTableViewModel::initialize();
  QPointer<ZQRGeneralBookListVM> self(this);
  // Initial builds the rows at once from books already set.
  m_books.observe(
      this,
      [self](const ZQRStoreBooks& books, const ZQRStoreBooks&) {
        if (self) self->setDataSource(dataSourceWithBooks(books));
      },
      int(ObserveOption::Initial));
  setShouldInfiniteScrolling(true);
  m_showCategoryLabel = true;
}

}  // namespace zq
