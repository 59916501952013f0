/*
 * Holds the item view model of the row it currently stands for, and leaves filling the views to
 * subclasses that override the bind.
 */
#pragma once
// The base of the reader's grid cells, as ZQRBaseTableViewCell is of its list cells.
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "reader/framework/ui/base/ZQRItemViewModel.h"
#include "reader/framework/ui/base/ZQRViewProtocol.h"

namespace zq {

class ZQRBaseCollectionViewCell : public ui::CollectionViewCell, public ZQRReactiveView<ZQRItemViewModel> {
  Q_OBJECT
 public:
  // The default identifier is this class's own name even when a subclass is built, because static
  // functions are not virtual; subclasses must pass theirs.
  explicit ZQRBaseCollectionViewCell(const QString& reuseIdentifier = cellIdentifier(), QObject* parent = nullptr)
      : ui::CollectionViewCell(reuseIdentifier, parent) {}

  static QString cellIdentifier() { return QStringLiteral("ZQRBaseCollectionViewCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override { m_itemViewModel = viewModel; }
  const std::shared_ptr<ZQRItemViewModel>& itemViewModel() const { return m_itemViewModel; }

 private:
  std::shared_ptr<ZQRItemViewModel> m_itemViewModel;
};

}  // namespace zq
