#pragma once
// The rows that show a book list or a ranking as a head (name, description, count) over a
// grid of its books. `ZQRHomeFolderGridItemVM` is one row of the book-list column;
// `ZQRHomeBookRecommandItemVM` one section of the store home, which adds a "more" row
// under the grid. A row is its grid's height plus its fixed parts, or 0 when the grid has
// no height.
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
  static std::shared_ptr<ZQRHomeFolderGridItemVM> initWithSubViewModel(const std::shared_ptr<QObject>& subViewModel);

  QString bookName;
  QString bookDesc;
  QString bookNum;  // the count in decimal, nothing around it
  qint64 bookId = 0;
  const std::shared_ptr<ZQRViewModel>& subViewModel() const { return m_subViewModel; }
  std::shared_ptr<ZQRCommand> didHeadViewCommand;

  // The grid's height + 10 + 77, or 0 for a grid without height; read afresh.
  double rowHeight() const;

 private:
  std::shared_ptr<ZQRViewModel> m_subViewModel;
};

class ZQRHomeBookRecommandItemVM : public ZQRItemViewModel {
 public:
  static std::shared_ptr<ZQRHomeBookRecommandItemVM> initWithSubViewModel(const std::shared_ptr<QObject>& subViewModel);

  QString bookName;
  QString bookDesc;
  QString bookNum;
  QString moreName;
  qint64 rankType = 0;
  qint64 bookId = 0;     // the ranking's or the book list's id
  qint64 itemVMType = 0;  // 0 a book list, 1 a ranking
  const std::shared_ptr<ZQRViewModel>& subViewModel() const { return m_subViewModel; }
  std::shared_ptr<ZQRCommand> didClickMoreButtonCommand;
  std::shared_ptr<ZQRCommand> didHeadViewCommand;

  // The grid's height + 10 + 77 + 40 (the "more" row), or 0 for a grid without height.
  double rowHeight() const;

 private:
  std::shared_ptr<ZQRViewModel> m_subViewModel;
};

}  // namespace zq
