#pragma once
// The screen of the book-list column: one section of one book-list row per list, rows
// as high as their grid plus the head (200 for a row without a grid), no separators, the
// load-more footer following the view model's load-all flag from its next change on.
#include "reader/framework/ui/base/ZQRTableViewController.h"
#include "reader/store/ui/ZQRHomeBookFolderVM.h"

namespace zq {

class ZQRHomeBookFolderVC : public ZQRTableViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRHomeBookFolderVC";
  explicit ZQRHomeBookFolderVC(std::shared_ptr<ZQRHomeBookFolderVM> viewModel, QObject* parent = nullptr)
      : ZQRTableViewController(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRHomeBookFolderVM> model() const { return viewModelAs<ZQRHomeBookFolderVM>(); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void createContentView() override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override {}
  ui::TableViewCell* dequeueReusableCellWithIdentifier(ui::TableView* table, const QString& identifier,
                                                       const ui::IndexPath& indexPath) override;
  void configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                     const std::shared_ptr<ZQRItemViewModel>& object) override;
};

}  // namespace zq
