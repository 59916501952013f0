#pragma once
// The base of the reader's list cells. A cell is given its item view model through
// `bindViewModel`, which the base keeps; concrete cells call the base, then fill their
// views. Each class is registered and dequeued under its own class name (`cellIdentifier`,
// also its `nibFileName`): every class declares both; `heightForViewModel` is each
// concrete cell's own.
#include <memory>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "reader/framework/ui/base/ZQRItemViewModel.h"
#include "reader/framework/ui/base/ZQRViewProtocol.h"

namespace zq {

class ZQRBaseTableViewCell : public ui::TableViewCell, public ZQRReactiveView<ZQRItemViewModel> {
  Q_OBJECT
 public:
  explicit ZQRBaseTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                QObject* parent = nullptr)
      : ui::TableViewCell(style, reuseIdentifier, parent) {}

  static QString cellIdentifier() { return QStringLiteral("ZQRBaseTableViewCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override { m_itemViewModel = viewModel; }
  const std::shared_ptr<ZQRItemViewModel>& itemViewModel() const { return m_itemViewModel; }
  const ui::IndexPath& indexPath() const { return m_indexPath; }
  void setIndexPath(const ui::IndexPath& path) { m_indexPath = path; }

 private:
  std::shared_ptr<ZQRItemViewModel> m_itemViewModel;
  ui::IndexPath m_indexPath;
};

}  // namespace zq
