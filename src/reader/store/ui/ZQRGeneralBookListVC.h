#pragma once
// The screen of the generic book list: cover rows without separators, the last row's
// hairline across the whole width, a reload after each pull-up that succeeds, and the
// pull-up footer following `isLoadAll` where the view model offers it.
#include "reader/framework/ui/base/ZQRTableViewController.h"

namespace zq {

class ZQRGeneralBookListVC : public ZQRTableViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRGeneralBookListVC";
  explicit ZQRGeneralBookListVC(std::shared_ptr<ZQRTableViewModel> viewModel, QObject* parent = nullptr)
      : ZQRTableViewController(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }

  // A host screen's list over `viewModel`: a child screen of `host` whose view fills the
  // host's view, its table on the store's grey. The host keeps its frame in step.
  static ZQRGeneralBookListVC* embedIn(ui::ViewController* host, std::shared_ptr<ZQRTableViewModel> viewModel);

  // Replaces the view model, then reloads the table.
  void loadWithViewModel(std::shared_ptr<ZQRViewModel> viewModel) override;

  void viewDidLoad() override;
  ui::TableViewCell* dequeueReusableCellWithIdentifier(ui::TableView* table, const QString& identifier,
                                                       const ui::IndexPath& indexPath) override;
  void configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                     const std::shared_ptr<ZQRItemViewModel>& object) override;
};

}  // namespace zq
