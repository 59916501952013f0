// The search screens rendered headless at 320 and 375 points for a person to look at:
// home with keywords and history, the instant panel, each result page, the empty and
// error views.
#include <QImage>
#include <gtest/gtest.h>

#include "SearchUiSupport.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TableView.h"
#include "search/ZQSearchHistoryManager.h"
#include "search/ui/ZQInstantSearchResultVC.h"
#include "search/ui/ZQMainSearchResultVC.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "search/ui/ZQSearchBar.h"
#include "search/ui/ZQSearchResultBaseVC.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"

using namespace zq;
using namespace zq::test;

namespace {

// The parameter is the screen width in points. It sets the device profile and ends every file
// name, so the runs at different widths save separate pictures.
class SearchScreensPngTest : public SearchUiTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    SearchUiTest::SetUp();
    // Only width and height of the current profile change; its other fields, such as scale, stay
    // as they were.
    DeviceProfile profile = Device::profile();
    profile.width = GetParam();
    // 375 gives a height of 667, 320 gives 568.
    profile.height = GetParam() > 320 ? 667 : 568;
    Device::setProfile(profile);
    // The base set-up made its window before this profile was set, so a new one replaces it.
    window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
  }
  // Returns once the display option is 1. A timeout is recorded as a failure, yet the screen is
  // still returned.
  ZQNewSearchViewController* open() {
    auto* screen = new ZQNewSearchViewController;
    showPushed(screen);
    EXPECT_TRUE(spinUntil([&] { return screen->curDisplayOption() == 1; }));
    return screen;
  }
  // The screen once its replies and the covers and avatars they name have come.
  void shot(const QString& name) {
    // Late pictures fail the test but the screen is still saved, so there is something to look at.
    EXPECT_TRUE(picturesArrived(*driver)) << name.toStdString();
    const QString path = save(QStringLiteral("%1-%2").arg(name).arg(int(GetParam())));
    ASSERT_FALSE(path.isEmpty());
    // The file is in pixels: 320 points at a scale of 2 would be 640 wide.
    EXPECT_EQ(QImage(path).width(), int(GetParam() * Device::profile().scale));
  }
};

TEST_P(SearchScreensPngTest, HomeInstantAndResults) {
  for (int entries : {5, 7}) {
    ZQSearchHistoryManager::removeAllSearchHistory();
    // Counting down adds entry 1 last, which makes it the most recent.
    for (int i = entries; i >= 1; --i) ZQSearchHistoryManager::addSearchHistoryItem(QStringLiteral("搜过的词%1").arg(i));
    ZQNewSearchViewController* home = open();
    // The bar around the field is the navigation bar's own green (its 1 × 1 backdrop).
    const QRectF bar = home->searchBar()->convertRectTo(home->searchBar()->bounds(), nullptr);
    // At scale 1 a pixel is a point, so the bar's coordinates can be used directly on the image.
    const QImage screen = driver->render(nullptr, 1);
    for (const QPointF& at : {QPointF(bar.left() + 2, bar.center().y()), QPointF(bar.center().x(), bar.top() + 2)})
      EXPECT_EQ(screen.pixelColor(at.toPoint()), QColor(0x1b, 0xbc, 0x9b)) << at.x() << "," << at.y();
    shot(QStringLiteral("home-%1-entries").arg(entries));
  }

  ZQNewSearchViewController* screen = open();
  ASSERT_TRUE(driver->tap(screen->searchBar()->searchField()));
  ASSERT_TRUE(driver->type(QStringLiteral("夜")));
  ASSERT_TRUE(spinUntil([&] { return screen->instantResultVC()->searchState() == 2; }));
  shot(QStringLiteral("instant"));

  driver->pressReturn();
  ZQMainSearchResultVC* results = screen->mainSearchResultVC();
  const QStringList names = {"all", "books", "programmes", "ebooks", "announcers", "collections"};
  // The names follow the segment order, since the index picks segment, page and file name alike.
  for (int i = 0; i < 6; ++i) {
    results->searchResultSegment()->setSelectedIndex(i);
    ASSERT_TRUE(spinUntil([&] { return results->pageAt(i)->searchState() == 2; })) << i;
    shot(QStringLiteral("results-") + names[i]);
  }

  // The loop left segment 5 selected, so page 5 is the one awaited from here on. Its state moves
  // from 2 to 3 when nothing is found.
  screen->searchBar()->setText(QStringLiteral("无此书"));
  screen->searchBarSearchButtonClicked(screen->searchBar());
  ASSERT_TRUE(spinUntil([&] { return results->pageAt(5)->searchState() == 3; }));
  shot(QStringLiteral("results-empty"));

  // Set before the search because it applies to the next reply of this path. Page 5 is still in
  // state 3, so reaching 4 can only come from this search.
  failNext(QStringLiteral("/zzharu/search/searchFolder.action"), QStringLiteral("code=9"));
  screen->searchBar()->setText(QStringLiteral("夜"));
  screen->searchBarSearchButtonClicked(screen->searchBar());
  ASSERT_TRUE(spinUntil([&] { return results->pageAt(5)->searchState() == 4; }));
  shot(QStringLiteral("results-error"));
}

INSTANTIATE_TEST_SUITE_P(Widths, SearchScreensPngTest, ::testing::Values(320.0, 375.0));

}  // namespace
