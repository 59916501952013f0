#include "reader/store/ui/ZQRGeneralBookListVM.h"

#include <QPointer>

#include "reader/store/ui/ZQRWithCoverBookItemVM.h"
#include "reader/store/ui/ZQRWithCoverCellReformer.h"

namespace zq {

ZQRTableDataSource ZQRGeneralBookListVM::dataSourceWithBooks(const ZQRStoreBooks& books) {
  if (books.isEmpty()) return {};
  const ZQRWithCoverCellReformer reformer;
  ZQRTableSection rows;
  for (const ZQRStoreBook& book : books)
    rows.append(ZQRWithCoverBookItemVM::initWithDict(reformer.reformerDataWithModle(book).value_or(QVariantMap())));
  rows.last()->setIsLastOne(true);
  return {rows};
}

void ZQRGeneralBookListVM::initialize() {
  ZQRTableViewModel::initialize();
  QPointer<ZQRGeneralBookListVM> self(this);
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
