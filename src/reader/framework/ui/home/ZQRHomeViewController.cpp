/*
 * Runs the two-page home screen, with the bookshelf at index 0 and the book store at index 1, and
 * a search button that belongs to the store page. Loading the view creates the button first, then
 * the pages, and then picks the opening page from the view model's enterType. Later page changes
 * go through setSelectViewContollerForIndex, which keeps the button's visibility in step with the
 * page.
 */
#include "reader/framework/ui/home/ZQRHomeViewController.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/ui/base/MRCSegmentedControlItem.h"
#include "reader/store/ui/ZQRBookStoreViewController.h"
#include "reader/ui/ZQReaderArt.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRHomeSearchWidth = 25;
constexpr double kZQRHomeSearchHeight = 44;
constexpr double kZQRHomeSearchSpace = 0;
}  // namespace

ZQRHomeViewController::ZQRHomeViewController(std::shared_ptr<ZQRHomeViewModel> viewModel, QObject* parent)
    : ZQRSegmentedControlController(viewModel ? std::move(viewModel) : ZQRViewModel::create<ZQRHomeViewModel>(nullptr),
                                    parent) {
  registerReaderArt();
}

void ZQRHomeViewController::viewDidLoad() {
  ZQRSegmentedControlController::viewDidLoad();
  addSearchBarItem();
  const auto vm = model();
  const auto children = vm->viewModels();
  // The order of the child view models is fixed: shelf first, store second. A missing child or one
  // of another type arrives as a null pointer, not as an error.
  auto* shelf = new ZQRBookShelfViewController(std::dynamic_pointer_cast<ZQRBookShelfViewModel>(children.value(0)));
  shelf->setAddBookDelegate(this, this);
  setSegmentedControlItem(shelf, QStringLiteral("书架"));
  auto* store = new ZQRBookStoreViewController(std::dynamic_pointer_cast<ZQRBookStoreViewModel>(children.value(1)));
  setSegmentedControlItem(store, QStringLiteral("书城"));
  setViewControllers({shelf, store});

  switch (vm->enterType()) {
    case 0:
      // Either a reading history or a book on the shelf is enough to stay on the shelf. With 0 and
      // 0 the shelf would have nothing to show, so the store opens; with 0 and 3 the shelf stays.
      if (ZQRBookHistoryInfo::bookHistoryInfoCount() != 0 || ZQRBookShelfStoreHelper::bookShelfInfoCount() != 0) {
        m_searchButton->setHidden(true);
      } else {
        // The control's highlight and the visible page are set separately, so a jump made in code
        // has to do both.
        segmentedControl()->setSelectedSegmentIndex(1);
        setSelectViewContollerForIndex(1);
        m_searchButton->setHidden(false);
      }
      break;
    case 1:
      m_searchButton->setHidden(true);
      break;
    case 2:
      segmentedControl()->setSelectedSegmentIndex(1);
      setSelectViewContollerForIndex(1);
      m_searchButton->setHidden(false);
      break;
    default:
      break;
  }
}

void ZQRHomeViewController::addSearchBarItem() {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setFrame(QRectF(0, 0, kZQRHomeSearchWidth, kZQRHomeSearchHeight));
  button->setImage(ui::ImageStore::named(QStringLiteral("search")), ui::StateNormal);
  button->setAccessibilityLabel(QStringLiteral("搜索"));
  std::weak_ptr<ZQRHomeViewModel> weak = model();
  button->addTarget(this, ui::TouchUpInside, [weak](ui::Control*) {
    if (const auto vm = weak.lock()) vm->goToSearchCommand()->execute();
  });
  // Stored before the early return below, because viewDidLoad uses the button without a null check
  // even when there is no navigation item.
  m_searchButton = button;
  ui::NavigationItem* item = zqrNavigationItem();
  if (!item) return;
  const ZQNavigationBarPlayingButton* playing = rightPlayingItem(this);
  // Existing right-hand items are kept only while the now-playing button is visible, with search
  // placed after them; otherwise the list starts empty and search stands alone.
  const bool playingHidden = !playing || playing->isHidden();
  QList<ui::BarButtonItem*> items = playingHidden ? QList<ui::BarButtonItem*>() : item->rightBarButtonItems();
  // The bar spaces its items itself: the phone bar's -40 (-10 before 7.0) beside the
  // now-playing button would lay the search button over it, so the space is 0 either way.
  items << ui::BarButtonItem::fixedSpace(kZQRHomeSearchSpace, item) << new ui::BarButtonItem(button, item);
  item->setRightBarButtonItems(items);
}

void ZQRHomeViewController::viewWillAppear(bool animated) {
  ZQRSegmentedControlController::viewWillAppear(animated);
  // Repeated at each appearance, so the transparent bar is restored if its look was changed in the
  // meantime.
  setupNavbar();
}

void ZQRHomeViewController::setupNavbar() {
  ui::NavigationBar* bar = zqrNavigationBar();
  if (!bar) return;
  bar->setBackgroundImage(ui::Image());
  bar->setShadowImage(ui::Image());
  bar->setTranslucent(true);
  if (Device::systemVersionAtLeast(QStringLiteral("10.0"))) bar->setBarTintColor(style::kClear);
}

void ZQRHomeViewController::setSelectViewContollerForIndex(qint64 index) {
  ZQRSegmentedControlController::setSelectViewContollerForIndex(index);
  // The check covers a call that comes before addSearchBarItem has made the button.
  if (m_searchButton) m_searchButton->setHidden(index == 0);
}

// The shelf's request to add a book leads to the store page, where books are found.
void ZQRHomeViewController::zqrBookShelfViewControllerDidClickdeAddBook(ZQRBookShelfViewController*) {
  segmentedControl()->setSelectedSegmentIndex(1);
  setSelectViewContollerForIndex(1);
}

}  // namespace zq
