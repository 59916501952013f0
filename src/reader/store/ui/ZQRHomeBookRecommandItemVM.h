#pragma once
// The rows that show a book list or a ranking as a head (name, description, count) over a
// grid of its books. `ZQRHomeFolderGridItemVM` is one row of the book-list column;
// `ZQRHomeBookRecommandItemVM` one section of the store home, which adds a "more" row
// under the grid and says what it shows. A row is its grid's height plus its fixed parts,
// or 0 when the grid has no height.
#include <QObject>
#include <QString>
#include <memory>

#include "reader/framework/ui/base/ZQRItemViewModel.h"

namespace zq {

class ZQRCommand;
class ZQRViewModel;

class ZQRHomeFolderGridItemVM : public ZQRItemViewModel {
 public:
  // Keeps `subViewModel` only when it is a reader view model.
  static std::shared_ptr<ZQRHomeFolderGridItemVM> initWithSubViewModel(const std::shared_ptr<QObject>& subViewModel) {
    return made<ZQRHomeFolderGridItemVM>(subViewModel);
  }

  QString bookName;
  QString bookDesc;
  QString bookNum;  // the count in decimal, nothing around it
  qint64 bookId = 0;
  const std::shared_ptr<ZQRViewModel>& subViewModel() const { return m_subViewModel; }
  std::shared_ptr<ZQRCommand> didHeadViewCommand;

  // The grid's height + 10 + 77, or 0 for a grid without height; read afresh.
  virtual double rowHeight() const;

 protected:
  template <class Item>
  static std::shared_ptr<Item> made(const std::shared_ptr<QObject>& subViewModel) {
    auto item = std::make_shared<Item>();
    item->m_subViewModel = std::dynamic_pointer_cast<ZQRViewModel>(subViewModel);
    item->setCellHeight(item->rowHeight());
    return item;
  }
  // The grid's height plus `fixed`, or 0 when the grid has none.
  double gridHeightWith(double fixed) const;

 private:
  std::shared_ptr<ZQRViewModel> m_subViewModel;
};

class ZQRHomeBookRecommandItemVM : public ZQRHomeFolderGridItemVM {
 public:
  static std::shared_ptr<ZQRHomeBookRecommandItemVM> initWithSubViewModel(const std::shared_ptr<QObject>& subViewModel) {
    return made<ZQRHomeBookRecommandItemVM>(subViewModel);
  }

  QString moreName;
  qint64 rankType = 0;
  qint64 itemVMType = 0;  // 0 a book list, 1 a ranking (bookId is the list's or the ranking's id)
  std::shared_ptr<ZQRCommand> didClickMoreButtonCommand;

  // The grid's height + 10 + 77 + 40 (the "more" row), or 0 for a grid without height.
  double rowHeight() const override;
};

}  // namespace zq
