#pragma once
// The store's category page: small-cover category rows without separators, a 30-point
// header with the top-level category's name above each section when there are several
// sections (none to see with one), and a 10-point clear footer under each.
#include "reader/framework/ui/base/ZQRTableViewController.h"
#include "reader/store/ui/ZQRBookStoreCategoryVM.h"

namespace zq {

class ZQRBookStoreCategoryVC : public ZQRTableViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreCategoryVC";
  static constexpr double kHeaderHeight = 30;
  static constexpr double kNoHeaderHeight = 0.1;
  static constexpr double kFooterHeight = 10;

  explicit ZQRBookStoreCategoryVC(std::shared_ptr<ZQRBookStoreCategoryVM> viewModel, QObject* parent = nullptr)
      : ZQRTableViewController(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookStoreCategoryVM> model() const { return viewModelAs<ZQRBookStoreCategoryVM>(); }

  void viewDidLoad() override;
  ui::TableViewCell* dequeueReusableCellWithIdentifier(ui::TableView* table, const QString& identifier,
                                                       const ui::IndexPath& indexPath) override;
  void configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                     const std::shared_ptr<ZQRItemViewModel>& object) override;

  ui::View* viewForHeaderInSection(ui::TableView* table, int section) override;
  double heightForHeaderInSection(ui::TableView*, int) override;
  ui::View* viewForFooterInSection(ui::TableView* table, int section) override;
  void willDisplayFooterView(ui::TableView*, ui::View* view, int) override;
  double heightForFooterInSection(ui::TableView*, int) override { return kFooterHeight; }
};

}  // namespace zq
