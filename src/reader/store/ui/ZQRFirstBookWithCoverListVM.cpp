/*
 * Converts the observed books into a single table section, one row per book, and publishes it as
 * the data source. The total row height lets another screen embed the list.
 */
#include "reader/store/ui/ZQRFirstBookWithCoverListVM.h"

#include <QPointer>

#include "models/ZQRRecommendBook.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookReformer.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookVM.h"

namespace zq {

ZQRTableDataSource ZQRFirstBookWithCoverListVM::dataSourceWithBooks(const ZQList<ZQRRecommendBook>& books) {
  if (books.isEmpty()) return {};
  const ZQRBookStoreRecommendBookReformer reformer;
  ZQRTableSection rows;
  for (const auto& book : books) {
    // A book the reformer yields nothing for still gets a row, made from an empty map.
    rows.append(ZQRBookStoreRecommendBookVM::initWithDict(
        reformer.reformerDataWithModle(std::static_pointer_cast<const ZQBaseModel>(book)).value_or(QVariantMap())));
  }
  // Needs at least one row, which the early return for no books ensures.
  rows.last()->setIsLastOne(true);
  return {rows};
}

double ZQRFirstBookWithCoverListVM::heightAsSubView() const {
  double height = 0;
  for (const ZQRTableSection& section : dataSourceValue())
    for (const auto& item : section) height += item->cellHeight();
  return height;
}

void ZQRFirstBookWithCoverListVM::initialize() {
  ZQRTableViewModel::initialize();
  QPointer<ZQRFirstBookWithCoverListVM> self(this);
  m_books.observe(
      this,
      [self](const ZQList<ZQRRecommendBook>& books, const ZQList<ZQRRecommendBook>&) {
        if (self) self->setDataSource(dataSourceWithBooks(books));
      },
      int(ObserveOption::Initial));
}

}  // namespace zq
