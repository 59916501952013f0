#pragma once
// Recommended books as rows of the store home's recommended-book cell, with the height of
// all its rows, so that the store home can lay them into one of its sections.
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"
#include "reader/framework/ui/base/ZQRTableViewModel.h"

namespace zq {

class ZQRRecommendBook;

class ZQRFirstBookWithCoverListVM : public ZQRTableViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRFirstBookWithCoverListVM";
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  Observable<ZQList<ZQRRecommendBook>>& books() { return m_books; }
  void setBooks(const ZQList<ZQRRecommendBook>& books) { m_books.set(books); }
  static ZQRTableDataSource dataSourceWithBooks(const ZQList<ZQRRecommendBook>& books);
  // The sum of the rows' heights.
  double heightAsSubView() const override;

 protected:
  void initialize() override;

 private:
  Observable<ZQList<ZQRRecommendBook>> m_books;
};

}  // namespace zq
