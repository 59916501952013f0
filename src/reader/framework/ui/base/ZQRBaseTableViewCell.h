#pragma once
// The base of the reader's table rows. A row class is registered and dequeued under its
// class name (`cellIdentifier`, also its `nibFileName`), and a row is filled from a model
// object through `bindViewModel`, which the base keeps as `itemViewModel`.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq {

class ZQRBaseTableViewCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQRBaseTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                QObject* parent = nullptr)
      : ui::TableViewCell(style, reuseIdentifier, parent) {}

  // Each row class answers its own name.
  static QString cellIdentifier() { return QStringLiteral("ZQRBaseTableViewCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  // Keeps the model (any record or item view model) for as long as the row shows it.
  virtual void bindViewModel(std::shared_ptr<void> viewModel) { m_itemViewModel = std::move(viewModel); }
  const std::shared_ptr<void>& itemViewModel() const { return m_itemViewModel; }

 private:
  std::shared_ptr<void> m_itemViewModel;
};

}  // namespace zq
