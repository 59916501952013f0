#pragma once
// A reader window against the local service for the store's list screens: a fresh JSON
// cache per test, opening a view model's screen through the services and waiting for its
// load, the titles of the rows a list shows, its pull-up, cached pages, tips on screen,
// closing the top screen, and a narrower phone for one test; the phone from before the test
// (else the default one) again after each test.
#include "ApiTestSupport.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableView.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/framework/ui/base/ZQRTableViewModel.h"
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
    Device::setProfile(m_profileBefore ? *m_profileBefore : DeviceProfile::phone375x667());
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
  // The titles a list holds, read from its rows' data (walking the cells would scroll a long
  // list to its end and load its next page).
  static QStringList rowTitles(const std::shared_ptr<ZQRTableViewModel>& list) {
    QStringList shown;
    for (const auto& item : list->dataSourceValue().value(0)) shown << item->data().value("title").toString();
    return shown;
  }
  // Runs the list's pull-up and waits for its one request to `path` and the end of the run.
  void pullUp(const std::shared_ptr<ZQRTableViewModel>& list, const QString& path) {
    const int before = arrived(path);
    list->tableViewPullUpCommand()->execute();
    EXPECT_TRUE(driver->runUntil(
        [&] { return arrived(path) == before + 1 && !list->tableViewPullUpCommand()->isExecuting(); }));
    driver->settle();
  }
  // "[from,...,to]", as the page helper sends ids.
  static QString idList(int from, int to) {
    QStringList ids;
    for (int id = from; id <= to; ++id) ids << QString::number(id);
    return QStringLiteral("[%1]").arg(ids.join(QLatin1Char(',')));
  }
  // The cached text under the key of `seed`; null when none.
  static QString cachedUnderSeed(const QString& seed) {
    return ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(ZQSimpleDBCache::buildCacheKeyWithSeed(seed));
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
