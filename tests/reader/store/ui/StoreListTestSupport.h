#pragma once
// A reader window against the local service for the store's list screens: a fresh JSON
// cache per test, opening a view model's screen through the services and waiting for its
// load, the titles of the rows a list shows, and closing the top screen.
#include "ApiTestSupport.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableView.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/store/ui/ZQRWithCoverBookCell.h"
#include "support/ReaderWindowSupport.h"

namespace zq::test {

class StoreListTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    host.open();
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
  }
  void TearDown() override {
    host.close();
    ActionTest::TearDown();
  }
  // Pushes the view model's screen as the store does and waits until its first load ends.
  template <class Screen>
  Screen* open(const std::shared_ptr<ZQRViewModel>& vm) {
    services->pushViewModel(vm, false);
    driver->settle();
    auto* screen = qobject_cast<Screen*>(nav->topViewController());
    EXPECT_TRUE(screen);
    EXPECT_TRUE(driver->runUntil([&] { return !vm->requestRemoteDataCommand()->isExecuting(); }));
    driver->settle();
    return screen;
  }
  QStringList titles(ui::TableView* table) {
    QStringList shown;
    const int rows = table->numberOfSections() ? table->numberOfRowsInSection(0) : 0;
    for (int i = 0; i < rows; ++i) {
      auto* cell = qobject_cast<ZQRWithCoverBookCell*>(driver->cellAt(table, ui::IndexPath(0, i)));
      shown << (cell ? cell->title()->text() : QStringLiteral("?"));
    }
    return shown;
  }
  void closeTop() {
    nav->popViewController(false);
    driver->settle();
  }

  ReaderWindow host;
  std::unique_ptr<ui::UiDriver>& driver = host.driver;
  std::unique_ptr<ZQRViewModelServicesImpl>& services = host.services;
  ui::NavigationController*& nav = host.nav;
};

}  // namespace zq::test
