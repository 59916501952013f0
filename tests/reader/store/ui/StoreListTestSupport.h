#pragma once
// A reader window against the local service for the store's list screens: a fresh JSON
// cache per test, opening a view model's screen through the services and waiting for its
// load, the titles of the rows a list shows, tips on screen, closing the top screen, and a
// narrower phone for one test.
#include "ApiTestSupport.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Device.h"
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
    if (m_profileBefore) Device::setProfile(*m_profileBefore);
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
  // A transient tip (or any text) with this text is on screen.
  bool tipShows(const QString& text) const {
    ui::View* view = driver->findByText(text);
    return view && driver->isVisibleOnScreen(view);
  }
  void closeTop() {
    nav->popViewController(false);
    driver->settle();
  }
  // Puts the window on `profile` for the rest of the test; TearDown puts the profile back.
  void useProfile(const DeviceProfile& profile) {
    if (!m_profileBefore) m_profileBefore = Device::profile();
    Device::setProfile(profile);
    host.window->setFrame(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  }

  ReaderWindow host;
  std::optional<DeviceProfile> m_profileBefore;
  std::unique_ptr<ui::UiDriver>& driver = host.driver;
  std::unique_ptr<ZQRViewModelServicesImpl>& services = host.services;
  ui::NavigationController*& nav = host.nav;
};

}  // namespace zq::test
