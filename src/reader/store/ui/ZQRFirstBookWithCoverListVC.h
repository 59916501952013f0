/*
 * Specialises the generic table screen by overriding its cell hooks; the rows themselves come from
 * the table view model passed to the constructor, which the base class takes over.
 */
#pragma once
// The store's recommended books by themselves, in the store home's recommended-book rows.
#include "reader/framework/ui/base/ZQRTableViewController.h"

namespace zq {

class ZQRFirstBookWithCoverListVC : public ZQRTableViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRFirstBookWithCoverListVC";
  explicit ZQRFirstBookWithCoverListVC(std::shared_ptr<ZQRTableViewModel> viewModel, QObject* parent = nullptr)
      : ZQRTableViewController(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }

  void viewDidLoad() override;
  // Works only after viewDidLoad has registered the cell class, and returns the same kind of cell
  // whatever identifier is asked for.
  ui::TableViewCell* dequeueReusableCellWithIdentifier(ui::TableView* table, const QString& identifier,
                                                       const ui::IndexPath& indexPath) override;
  void configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                     const std::shared_ptr<ZQRItemViewModel>& object) override;
};

}  // namespace zq
