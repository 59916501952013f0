#pragma once
// The reader home screen: the segmented container of the shelf ("书架") and the store
// ("书城"), and a search button in the bar that shows exactly while the store shows. The
// bar is transparent on every appearance.
#include <QPointer>

#include "reader/bookshelf/ui/ZQRBookShelfViewController.h"
#include "reader/framework/ui/base/ZQRSegmentedControlController.h"
#include "reader/framework/ui/home/ZQRHomeViewModel.h"

namespace zq::ui {
class Button;
}

namespace zq {

class ZQRHomeViewController : public ZQRSegmentedControlController, public ZQRBookShelfViewControllerAddBookDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRHomeViewController";
  explicit ZQRHomeViewController(std::shared_ptr<ZQRHomeViewModel> viewModel, QObject* parent = nullptr);
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRHomeViewModel> model() const { return viewModelAs<ZQRHomeViewModel>(); }

  ui::Button* searchButton() const { return m_searchButton; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setSelectViewContollerForIndex(qint64 index) override;
  void zqrBookShelfViewControllerDidClickdeAddBook(ZQRBookShelfViewController* shelf) override;
  void addSearchBarItem();
  void setupNavbar();

 private:
  QPointer<ui::Button> m_searchButton;
};

}  // namespace zq
