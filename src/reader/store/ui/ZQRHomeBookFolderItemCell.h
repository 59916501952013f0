#pragma once
// The row of one book list (or, in the store home, of a ranking): a white head with the
// name, the count and the description over the list's cover-and-name grid, and a 10-point
// gap under it. A tap on the head runs the item's head command with the item. The grid
// takes the place the hidden placeholder `collectionViewXib` marks.
#include <memory>

#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"

namespace zq {

namespace ui {
class Label;
}  // namespace ui
class ZQRBookCollectionVC;
class ZQRHomeFolderGridItemVM;

class ZQRHomeBookFolderItemCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQRHomeBookFolderItemCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                     QObject* parent = nullptr);
  ~ZQRHomeBookFolderItemCell() override;
  static QString cellIdentifier() { return QStringLiteral("ZQRHomeBookFolderItemCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  // Keeps the row (another kind of item shows an empty row), fills the head's labels and
  // shows the row's grid.
  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override;
  std::shared_ptr<ZQRHomeFolderGridItemVM> rowViewModel() const;

  ZQRBookCollectionVC* bookCollectionVC() const { return m_bookCollectionVC.get(); }
  ui::View* headView() const { return m_headView; }
  ui::View* collectionViewXib() const { return m_collectionViewXib; }
  ui::Label* bookName() const { return m_bookName; }
  ui::Label* bookDesc() const { return m_bookDesc; }
  ui::Label* bookNum() const { return m_bookNum; }

 protected:
  // Room below the grid inside the white panel (the store home's "more" row).
  virtual double footHeight() const { return 0; }
  void layoutSubviews() override;
  ui::View* panel() const { return m_panel; }

 private:
  void awakeFromNib();

  std::unique_ptr<ZQRBookCollectionVC> m_bookCollectionVC;
  ui::View* m_panel = nullptr;
  ui::View* m_headView = nullptr;
  ui::View* m_collectionViewXib = nullptr;
  ui::Label* m_bookName = nullptr;
  ui::Label* m_bookDesc = nullptr;
  ui::Label* m_bookNum = nullptr;
  ui::Label* m_bookUnit = nullptr;
};

}  // namespace zq
