// The taken-down book's page against the local service: the prompt with the related books
// once they came (none: the prompt alone), a related book opening its detail, and "返回"
// or the back button going back to the reader home, or popping the page where the
// reader's first navigation controller holds no home.
#include "StoreListTestSupport.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "reader/book/ui/ZQRBookCollectionCell.h"
#include "reader/book/ui/ZQRBookCollectionVC.h"
#include "reader/book/ui/ZQRBookCoverName.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "reader/framework/ui/home/ZQRHomeViewModel.h"
#include "reader/reading/ui/ZQRReadRecommendGridVM.h"
#include "reader/store/ui/ZQRBookUnavailableVC.h"
#include "screen/ui/NavigationBarItem.h"

namespace zq::test::unavailable_page {
namespace {

// Runs the taken-down book's page inside a real navigation stack against the local service.
// model() builds the page's view model from its parameters, and show() pushes it and returns only
// once its request for related books has arrived and its fetch has ended, so a test may check the
// cell right away. The arrival counter of this path is shared by all pages of a test, which is why
// it is compared with an earlier reading and not with a fixed number.
const QString kRelatedPath = QStringLiteral("/zzharu/bookclient/getRecommendByEntity.action");

class UnavailablePage : public StoreListTest {
 protected:
  // The device profile is static, so a test that switched to the small phone would pass it on to
  // later ones. It is put back after the base class has taken its screens down.
  void TearDown() override {
    StoreListTest::TearDown();
    Device::setProfile(DeviceProfile::phone375x667());
  }
  std::shared_ptr<ZQRBookUnavailableVM> model(const QVariantMap& params) {
    return ZQRViewModel::create<ZQRBookUnavailableVM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()), params);
  }
  // Pushes the page and waits until its related books have been answered.
  ZQRBookUnavailableVC* show(const std::shared_ptr<ZQRBookUnavailableVM>& vm) {
    // Read before the push, because the push itself starts the request. Reading it afterwards
    // could count that request already, and the wait below would then run out.
    const int before = arrived(kRelatedPath);
    services->pushViewModel(vm, false);
    driver->settle();
    auto* screen = qobject_cast<ZQRBookUnavailableVC*>(nav->topViewController());
    EXPECT_TRUE(screen);
    const auto& fetch = vm->endPageRecommendVM()->fetchReommendBookCommand();
    // Both conditions are needed: the request arrives at the service before its answer has been
    // handled, and the command stops executing only after that. The last settle() lets the page
    // lay out what came.
    EXPECT_TRUE(driver->runUntil([&] { return arrived(kRelatedPath) == before + 1 && !fetch->isExecuting(); }));
    driver->settle();
    return screen;
  }
};

TEST_F(UnavailablePage, ShowsThePromptAndTheRelatedBooksOnceTheyCame) {
  // These three outlive the loop: the steps after it go on with the page of the last size, 375 x
  // 667, which is left open.
  std::shared_ptr<ZQRBookUnavailableVM> vm;
  ZQRBookUnavailableVC* screen = nullptr;
  ui::CollectionView* grid = nullptr;
  for (const auto& [name, profile] : {std::pair{"unavailable-related-320", DeviceProfile::phone320x568()},
                                      std::pair{"unavailable-related", DeviceProfile::phone375x667()}}) {
    SCOPED_TRACE(name);
    if (screen) closeTop();
    Device::setProfile(profile);
    host.window->setFrame(QRectF(QPointF(0, 0), Device::profile().screenSize()));
    // A new model for each size. A model that has asked once does not ask again, as checked after
    // the loop, so with a reused one show() would wait in vain for one more request.
    vm = model({{"dataId", 7990}});
    EXPECT_EQ(vm->bookId(), 7990);
    screen = show(vm);
    ASSERT_TRUE(screen && screen->cell());
    // The id travels as text, so the number 7990 is expected as "7990". The size asked for, 8, is
    // also the number of items the grid must show below.
    EXPECT_TRUE(hasParams(lastParams(kRelatedPath), {{"type", "19"}, {"id", "7990"}, {"size", "8"}}));
    ZQRReaderPromptCell* cell = screen->cell();
    EXPECT_EQ(cell->titleLabel()->text(), "已下架");
    EXPECT_EQ(cell->subtitleLabel()->text(), "非常抱歉，这本书已经下架啦～");
    ASSERT_EQ(cell->buttons().size(), 1);
    EXPECT_EQ(cell->buttons().first()->currentTitle(), "返回");
    EXPECT_EQ(cell->frame(), screen->view()->bounds()) << "the prompt fills the page";
    ASSERT_TRUE(cell->isRelatedAreaShown());
    EXPECT_EQ(cell->relatedLabel()->text(), "相关推荐");
    ASSERT_TRUE(cell->relatedGrid());
    grid = cell->relatedGrid()->collectionView();
    ASSERT_EQ(grid->numberOfItemsInSection(0), 8);
    // The grid lies under the prompt's button: on the page at 667 points, reached by
    // scrolling at 568.
    const QRectF area = cell->relatedGrid()->view()->frame();
    EXPECT_GT(area.top(), cell->buttons().first()->frame().bottom());
    if (profile.screenSize().height() >= 667)
      EXPECT_LE(area.bottom(), cell->bounds().bottom());
    else
      EXPECT_GT(cell->scrollView()->contentSize().height(), area.bottom());
    EXPECT_GE(cell->titleLabel()->frame().top(), 64);
    // The covers come from the service.
    auto* book = qobject_cast<ZQRBookCollectionCell*>(grid->cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(book);
    const ui::Image loading = ui::ImageStore::named(QStringLiteral("loading_cover"));
    // The cover starts as the placeholder and is replaced when the download ends, so any other
    // image means that it came. The wait also keeps the placeholder out of the saved picture.
    EXPECT_TRUE(driver->runUntil([&] { return book->coverNameView()->bookCover()->image() != loading; }));
    driver->settle();
    driver->savePng(outputDir() + "/reader-store", name);
  }

  // Asked once: another run of the page's fetch asks nothing.
  const int asked = arrived(kRelatedPath);
  // Run on the same model whose fetch was answered in the last pass. The settle() gives a wrongly
  // sent request time to arrive before the counts are compared.
  vm->requestRemoteDataCommand()->execute(0);
  driver->settle();
  EXPECT_EQ(arrived(kRelatedPath), asked);

  // A related book opens its detail.
  ui::CollectionViewCell* first = grid->cellForItemAtIndexPath({0, 0});
  ASSERT_TRUE(first);
  EXPECT_TRUE(driver->tap(first));
  driver->settle();
  auto* detail = qobject_cast<ZQRViewController*>(nav->topViewController());
  // The unavailable page is a ZQRViewController too, so the cast would succeed even if the tap had
  // pushed nothing. Comparing with screen rules that out.
  ASSERT_TRUE(detail && detail != screen);
  const auto detailModel = std::dynamic_pointer_cast<ZQRBookDetailVM>(detail->viewModel());
  ASSERT_TRUE(detailModel);
  EXPECT_EQ(detailModel->params().value("dataId").toLongLong(), 7101);
}

TEST_F(UnavailablePage, WithoutRelatedBooksOnlyThePromptShows) {
  // The second case gives no dataId at all: the page still asks, with id 0. For that case only the
  // request is checked, not what the page shows.
  const struct {
    QVariantMap params;
    const char* askedId;
  } cases[] = {{{{"dataId", 7991}}, "7991"}, {{}, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.askedId);
    auto* screen = show(model(c.params));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(hasParams(lastParams(kRelatedPath), {{"id", c.askedId}}));
    // Compared as a QString, since == on two char pointers would compare addresses and not the
    // text.
    if (QString::fromLatin1(c.askedId) == "7991") {
      EXPECT_FALSE(screen->cell()->isRelatedAreaShown());
      EXPECT_FALSE(screen->cell()->relatedGrid());
      driver->savePng(outputDir() + "/reader-store", "unavailable-alone");
    }
    closeTop();
  }
  // A failed answer leaves the prompt alone too.
  failNext(kRelatedPath, "code=7");
  // Book 7990 has eight related books in the first test, so the missing area here comes from the
  // failed answer and not from an empty list.
  auto* failed = show(model({{"dataId", 7990}}));
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->cell()->isRelatedAreaShown());
  EXPECT_TRUE(failed->cell()->titleLabel()->text() == "已下架");
}

// Four runs, with and without a home and by either way out. Each builds its own stack above the
// root.
TEST_F(UnavailablePage, ReturnAndBackGoToTheReaderHomeOrPopThePage) {
  for (const bool withHome : {true, false}) {
    for (const bool byButton : {true, false}) {
      SCOPED_TRACE(std::string(withHome ? "home" : "no home") + (byButton ? ", 返回" : ", back button"));
      // Drops what the last run left. Without it the home of the earlier runs would still be in
      // the stack when the "no home" runs begin, and they would go back to it.
      nav->popToRootViewController(false);
      driver->settle();
      ui::ViewController* home = nullptr;
      if (withHome) {
        home = new ZQRHomeViewController(ZQRViewModel::create<ZQRHomeViewModel>(services.get()));
        nav->pushViewController(home, false);
        driver->settle();
      }
      // Two pages are stacked to tell the two outcomes apart. With a home the stack is root, home,
      // below, page, and going back must skip below; a plain pop would stop there. Without a home
      // exactly one page goes, which leaves below on top.
      auto* below = show(model({{"dataId", 7991}}));
      auto* page = show(model({{"dataId", 7991}}));
      ASSERT_TRUE(below && page);
      if (byButton)
        EXPECT_TRUE(driver->tap(page->cell()->buttons().first()));
      else
        EXPECT_TRUE(ZQRCommand::executeAttached(customBackButtonItem(page)));
      driver->settle();
      if (withHome)
        EXPECT_EQ(nav->topViewController(), home) << "back to the reader home";
      else
        EXPECT_EQ(nav->topViewController(), below) << "this page popped";
    }
  }
}

}  // namespace
}  // namespace zq::test::unavailable_page
