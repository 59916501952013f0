// A new user's first walk through the store on the local service's demo catalogue: every
// daily pick, the business advert among the entries and every item of the home page's
// sections open the book or programme they name, and searching for a name, a word of a
// name or an announcer finds the book. The screens are rendered to
// build/.../test-output/demo-walk/.
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "app/ui/ZQPushVCManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntity.h"
#include "models/ZQProgramme.h"
#include "models/ZQRecommend.h"
#include "platform/image/ImageDownloader.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "search/ui/ZQBookSearchResultVC.h"
#include "search/ui/ZQMainSearchResultVC.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "search/ui/ZQSearchBar.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "store/ui/home/ZQListenBarRecommendVC.h"
#include "store/ui/home/ZQListenBarRecommendVM.h"

using namespace zq;
using namespace zq::test;

namespace demo_walk_test {
namespace {

class DemoWalkTest : public CategoryTest {
 protected:
  void SetUp() override {
    CategoryTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    useCatalogue();
    setScreen(375, 667);
  }
  // True once every picture asked of the service so far is in the image cache (decoded)
  // or has failed.
  bool picturesArrived() const {
    for (const QJsonValue& r : control(*service, QStringLiteral("/_test/received")).value("list").toArray()) {
      const QString path = r.toObject().value("path").toString();
      if (!path.startsWith(QStringLiteral("/files/images/"))) continue;
      const QUrl url(service->baseUrl() + path);
      if (!ImageDownloader::shared().isCached(url) && !ImageDownloader::shared().isFailed(url)) return false;
    }
    return true;
  }
  // Renders the window once the covers it asked for have arrived and faded in.
  QString png(const QString& name) {
    driver->settle();
    EXPECT_TRUE(spinUntil([&] {
      driver->settle();
      return HttpClient::shared().operationCount() == 0 && picturesArrived();
    }));
    driver->advance(1000);
    driver->settle();
    const QString path = driver->savePng(outputDir() + QStringLiteral("/demo-walk"), name);
    EXPECT_FALSE(path.isEmpty());
    return path;
  }
  // Opens `entity` as the home page's taps do and waits until the pushed screen holds what
  // the service says about it; its name then. Pops the screen again.
  QString openedName(ui::NavigationController* nav, const std::shared_ptr<ZQEntity>& entity, const QString& shot = {}) {
    ui::ViewController* before = nav->topViewController();
    ZQPushVCManager::pushToVCWithNav(nav, entity, 0, false);
    driver->settle();
    ui::ViewController* top = nav->topViewController();
    if (top == before) {
      ADD_FAILURE() << entity->et_name.toStdString() << ": nothing opened";
      return {};
    }
    QString name;
    if (auto* book = qobject_cast<ZQBBookDetailVC*>(top)) {
      // Loaded: the detail knows its chapters.
      EXPECT_TRUE(spinUntil([&] {
        driver->settle();
        return book->bookDetail() && book->bookDetail()->sections > 0;
      })) << entity->et_name.toStdString();
      name = book->bookDetail() ? book->bookDetail()->name : QString();
    } else if (auto* programme = qobject_cast<ZQLProgrammeDetailVC*>(top)) {
      EXPECT_TRUE(spinUntil([&] {
        driver->settle();
        return programme->programme() && programme->programme()->sections > 0;
      })) << entity->et_name.toStdString();
      name = programme->programme() ? programme->programme()->name : QString();
    } else {
      ADD_FAILURE() << entity->et_name.toStdString() << ": not a book or programme screen";
    }
    EXPECT_TRUE(idle());
    if (!shot.isEmpty()) png(shot);
    nav->popToViewController(before, false);
    driver->settle();
    return name;
  }
};

TEST_F(DemoWalkTest, EveryDailyPickAndSectionItemOpensWhatItNames) {
  // The recommend page as the home tab shows it.
  ZQAllOnlineViewController* home = openHomeTab();
  ZQListenBarRecommendVC* page = home->recommendVC();
  ASSERT_TRUE(page);
  ui::NavigationController* nav = home->navigationController();
  ASSERT_TRUE(spinUntil([&] { return page->vcModel()->perDayRecommends().size() == 2; }));
  ASSERT_TRUE(idle());
  png(QStringLiteral("1-home.png"));

  // The daily picks: a book, then a programme.
  const auto& picks = page->vcModel()->perDayRecommends();
  const auto pickBook = std::get<std::shared_ptr<ZQEntity>>(picks.at(0).at(1));
  const auto pickProgramme = std::get<std::shared_ptr<ZQEntity>>(picks.at(1).at(1));
  EXPECT_EQ(pickBook->et_name, QStringLiteral("海风与灯塔"));
  EXPECT_EQ(pickProgramme->et_name, QStringLiteral("夜读时间"));
  EXPECT_EQ(openedName(nav, pickBook, QStringLiteral("2-daily-pick-book.png")), pickBook->et_name);
  EXPECT_EQ(openedName(nav, pickProgramme, QStringLiteral("3-daily-pick-programme.png")), pickProgramme->et_name);

  // The third entry, a business advert under its item's name, opens that item.
  const auto advert = page->entryEntities().at(2);
  EXPECT_EQ(advert->et_name, QStringLiteral("周末读诗会"));
  EXPECT_EQ(openedName(nav, advert, QStringLiteral("3-entry-advert.png")), advert->et_name);

  // Every book and programme of every section.
  int opened = 0;
  ASSERT_GE(page->vcModel()->recommends().size(), 4);
  for (const auto& section : page->vcModel()->recommends()) {
    for (const auto& item : section->entityList) {
      if (item->et_type != 0 && item->et_type != 2) continue;
      EXPECT_EQ(openedName(nav, item), item->et_name) << section->recommendEntity->et_name.toStdString();
      ++opened;
    }
  }
  EXPECT_GE(opened, 20);
}

TEST_F(DemoWalkTest, SearchFindsABookByItsNameAWordOfItAndItsAnnouncer) {
  const struct {
    QString words;
    QString book;
    QString shot;
  } cases[] = {
      {QStringLiteral("海风与灯塔"), QStringLiteral("海风与灯塔"), QStringLiteral("4-search-name.png")},
      {QStringLiteral("昆仑"), QStringLiteral("昆仑剑影"), QStringLiteral("5-search-word.png")},
      {QStringLiteral("陈墨"), QStringLiteral("雾港疑云"), QStringLiteral("6-search-announcer.png")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.toStdString());
    // The words searched for on the search screen, its books' results shown under its bar.
    auto* search = new ZQNewSearchViewController;
    showPushed(search);
    ASSERT_TRUE(spinUntil([&] { return search->curDisplayOption() == 1; }));
    search->searchBar()->setText(c.words);
    search->searchBarSearchButtonClicked(search->searchBar());
    ZQMainSearchResultVC* results = search->mainSearchResultVC();
    ASSERT_TRUE(results);
    results->searchResultSegment()->setSelectedIndex(1);
    auto* page = qobject_cast<ZQBookSearchResultVC*>(results->pageAt(1));
    ASSERT_TRUE(page);
    ASSERT_TRUE(spinUntil([&] { return page->searchState() == ZQSearchResultBaseVC::kShown; }));
    QStringList names;
    for (const auto& record : page->resultArray()) {
      if (auto book = std::dynamic_pointer_cast<ZQBookDetail>(record)) names << book->name;
    }
    EXPECT_TRUE(names.contains(c.book)) << names.join(' ').toStdString();
    png(c.shot);
  }
}

}  // namespace
}  // namespace demo_walk_test
