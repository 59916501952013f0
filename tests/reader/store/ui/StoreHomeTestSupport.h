#pragma once
// The reader home opened on its store page against the local service, for the tests of the
// store home and of the pages it opens.
#include "StoreListTestSupport.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "reader/framework/ui/home/ZQRHomeViewModel.h"
#include "reader/store/ui/ZQRBookStoreViewController.h"
#include "reader/store/ui/ZQRBookStoreViewModel.h"

namespace zq::test {

class StoreHomeTestBase : public StoreListTest {
 protected:
  // The reader home pushed on its store page; with `waitForFetch`, until the store's first
  // fetch has ended.
  ZQRBookStoreViewController* openHome(bool waitForFetch = true) {
    auto homeModel = ZQRViewModel::create<ZQRHomeViewModel>(services.get());
    homeModel->setEnterType(2);
    home = new ZQRHomeViewController(homeModel);
    nav->pushViewController(home, false);
    driver->settle();
    auto* store = qobject_cast<ZQRBookStoreViewController*>(home->currentViewController());
    EXPECT_TRUE(store);
    if (!store) return nullptr;
    vm = store->model();
    if (waitForFetch) waitForFetchEnd();
    return store;
  }
  void waitForFetchEnd() {
    EXPECT_TRUE(driver->runUntil([&] { return !vm->requestRemoteDataCommand()->isExecuting(); }));
    driver->settle();
  }

  ZQRHomeViewController* home = nullptr;
  std::shared_ptr<ZQRBookStoreViewModel> vm;
};

}  // namespace zq::test
