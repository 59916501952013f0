#pragma once
// The reader home in a phone window, on the shelf page, against the local service: the
// shelf's stores as in the data tests, the reader's services with a keeper that has the
// window's navigation controller on its list, and the test driver.
#include "../ShelfTestSupport.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reader/bookshelf/ui/ZQRBookShelfViewController.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/text/ZQRBookDownloader.h"
#include "support/PicturesArrived.h"
#include "support/ReaderWindowSupport.h"

namespace zq::test::shelf {

class ShelfScreenTest : public ShelfTest {
 protected:
  void SetUp() override {
    ShelfTest::SetUp();
    openReaderWindow(driver, window, services, stacks, root, nav);
  }
  void TearDown() override {
    ZQRBookDownloader::shareDownloader().waitUntilIdle();
    ZQRBookDownloader::shareDownloader().setChapterRunner(nullptr);
    ZQRBookDownloader::shareDownloader().removeAllTasks();
    closeReaderWindow(*driver, window, services, stacks);
    EXPECT_TRUE(spinUntilQuiet());
    driver.reset();
    drainMainQueue();
    Device::setProfile(DeviceProfile::phone375x667());
    ShelfTest::TearDown();
  }
  // Opens the reader home on its shelf page and waits for the first refresh to finish.
  ZQRBookShelfViewController* openShelf() {
    auto model = ZQRViewModel::create<ZQRHomeViewModel>(services.get());
    model->setEnterType(1);
    home = new ZQRHomeViewController(model);
    nav->pushViewController(home, false);
    driver->settle();
    auto* shelf = qobject_cast<ZQRBookShelfViewController*>(home->viewControllers().value(0));
    EXPECT_TRUE(shelf);
    if (!shelf) return nullptr;
    settleShelf(shelf);
    return shelf;
  }
  // Waits until no shelf command runs and every reply has been handled.
  void settleShelf(ZQRBookShelfViewController* shelf) {
    const auto vm = shelf->model();
    EXPECT_TRUE(driver->runUntil([&] {
      driver->settle();
      return !vm->synchronizeBookCommand()->isExecuting() && !vm->getBoughtBookCommand()->isExecuting() &&
             !vm->getLocalShelfBookCommand()->isExecuting() && !vm->multDeleteCommand()->isExecuting();
    }));
    ASSERT_TRUE(spinUntilQuiet());
    driver->settle();
  }
  ZQRBookShelfCurrentCell* cellAt(ZQRBookShelfViewController* shelf, int item) {
    return qobject_cast<ZQRBookShelfCurrentCell*>(driver->cellAt(shelf->collectionView(), ui::IndexPath(0, item)));
  }
  ZQRBookShelfHistoryHeader* header() const {
    const auto headers = driver->findAll<ZQRBookShelfHistoryHeader>();
    return headers.isEmpty() ? nullptr : headers.first();
  }
  bool shows(const QString& text) const {
    ui::View* view = driver->findByText(text);
    return view && driver->isVisibleOnScreen(view);
  }
  void save(const QString& name, const QStringList& placeholders = {}) {
    savePicture(*driver, "/reader-shelf", name, placeholders);
  }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  std::unique_ptr<ZQRViewModelServicesImpl> services;
  std::unique_ptr<ZQRBookStoreNavigationControllerStacks> stacks;
  ui::ViewController* root = nullptr;
  ui::NavigationController* nav = nullptr;
  ZQRHomeViewController* home = nullptr;
};

}  // namespace zq::test::shelf
