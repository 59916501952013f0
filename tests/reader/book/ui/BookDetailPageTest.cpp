// The reader book detail page through the test driver against the local service: its
// parameters and tabs, the bar and paging area, switching tabs by title and by swipe,
// the way back, the refresh relay counted at the service, a login reloading the tabs,
// and the return to the reading screen that opened it; its pictures at 375 and 320.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>


#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "reader/book/ui/ZQRBookDetailVC.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/book/ui/ZQRBookInfoCommentVC.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/framework/ui/views/PopDialog.h"
#include "reader/framework/ui/views/ZQRNaviBar.h"
#include "reader/framework/ui/views/ZQRPopDialogItem.h"
#include "reader/framework/ui/views/ZQRPopDialogView.h"
#include "reader/reading/ZQRReadDataPrepareHandler.h"
#include "reader/reading/ui/CTDisplayView.h"
#include "reader/reading/ui/ZQRChapterListVC.h"
#include "reader/reading/ui/ZQRChapterListVM.h"
#include "reader/reading/ui/ZQRReadTextDisplayVC.h"
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"
#include "screen/ui/LoadingView.h"
#include "screen/ui/ZQScreenArt.h"
#include "support/PicturesArrived.h"
#include "support/ReaderWindowSupport.h"
#include "support/RecordingReaderServices.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq::test::book_detail_page {
namespace {

const QString kChaptersPath = QStringLiteral("/zzharu/read/bookResources.action");
const QString kDetailPath = QStringLiteral("/zzharu/read/bookInfo.action");

class BookDetailPage : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("demo-user-token-2001"));
    setUpReadingScreens();
    w.open();
  }
  void TearDown() override {
    w.close();
    tearDownReadingScreens();
    Device::setProfile(DeviceProfile::phone375x667());
    ActionTest::TearDown();
  }
  void reopen(const DeviceProfile& profile) {
    w.close();
    Device::setProfile(profile);
    w.open();
  }
  // The page of `bookId` pushed as a list row pushes it.
  ZQRBookDetailVC* openFromList(const QVariant& bookId) {
    w.services->pushViewModel(ZQRViewModel::create<ZQRBookDetailVM>(w.services.get(), QVariantMap{{kZQRDataIdKey, bookId}}),
                              true);
    w.driver->settle();
    return qobject_cast<ZQRBookDetailVC*>(w.nav->topViewController());
  }
  ZQRChapterListVC* catalogue(ZQRBookDetailVC* page) const {
    for (ui::ViewController* tab : page->viewControllers())
      if (auto* list = qobject_cast<ZQRChapterListVC*>(tab)) return list;
    return nullptr;
  }
  bool catalogueLoaded(ZQRBookDetailVC* page, qsizetype chapters) {
    return w.driver->runUntil([&] {
      auto* list = catalogue(page);
      return list && list->model()->chapters().size() == chapters && !list->model()->requestRemoteDataCommand()->isExecuting();
    });
  }
  // The book in the detail tab and the catalogue's `chapters` rows, every fetch ended.
  bool shown(ZQRBookDetailVC* page, qsizetype chapters) {
    return catalogueLoaded(page, chapters) && w.driver->runUntil([&] { return !page->model()->isDataEmpty(); }) &&
           idle(page->model());
  }
  bool visibleText(ZQRBookDetailVC* page, const QString& text) const {
    for (ui::View* v : w.driver->findAllByText(text, page->view()))
      if (w.driver->isVisibleOnScreen(v)) return true;
    return false;
  }
  // The detail tab's books and comments (7001 with comments, in its free period).
  static void useTabFixtures() { ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rtab")); }
  // Saves the window once the covers on it have arrived (no loading placeholder left).
  QString save(const QString& name) {
    EXPECT_EQ(picturesShown(*w.driver, {QStringLiteral("loading_cover")}), QStringList()) << name.toStdString();
    const QString path = w.driver->savePng(outputDir() + "/reader-book-detail", name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return path;
  }

  // Until neither tab fetches, then the calls that may follow have had their turn.
  // Both tabs' fetches ended and none started again while the page settled (a tab's end can
  // start the other's fetch on a later turn). A command run twice at once stops executing
  // at its first end, so no request may be left on its way either: opening may fetch the
  // catalogue a third time while the second is still out.
  bool idle(const std::shared_ptr<ZQRBookDetailVM>& vm) {
    const auto resting = [&] {
      return !vm->detailViewModel()->requestRemoteDataCommand()->isExecuting() &&
             !vm->chapterListViewModel()->requestRemoteDataCommand()->isExecuting() &&
             HttpClient::shared().operationCount() == 0;
    };
    for (int round = 0; round < 20; ++round) {
      if (!w.driver->runUntil(resting)) return false;
      w.driver->settle();
      if (resting()) return true;
    }
    return false;
  }
  struct Counts {
    int details, chapters;
    bool operator==(const Counts&) const = default;
  };
  Counts counts() const { return {arrived(kDetailPath), arrived(kChaptersPath)}; }
  Counts plus(const Counts& base, int details, int chapters) const {
    return {base.details + details, base.chapters + chapters};
  }

  ReaderWindow w;
};

TEST_F(BookDetailPage, ParametersGiveTheBookTheEnterTypeAndTheTabs) {
  RecordingReaderServices services;
  struct Case {
    QVariantMap params;
    qint64 bookId;
    qint64 enterType;
  };
  const QList<Case> cases{
      {{{"dataId", 7601}}, 7601, 0},
      {{{"dataId", "7602"}, {"viewModelTitle", "别的标题"}}, 7602, 0},
      {{{"dataId", 7601}, {"readBookDetailVMEnterType", 1}}, 7601, 1},
      {{{"dataId", "七"}}, 0, 0},  // not a number: book 0, as with no id at all
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QJsonDocument(QJsonObject::fromVariantMap(c.params)).toJson(QJsonDocument::Compact).toStdString());
    const auto vm = ZQRViewModel::create<ZQRBookDetailVM>(&services, c.params);
    EXPECT_EQ(vm->bookId(), c.bookId);
    EXPECT_EQ(vm->enterType(), c.enterType);
    EXPECT_EQ(vm->titleText(), QStringLiteral("书籍详情"));
    EXPECT_FALSE(vm->loading().get());
    // The tabs in order, each with the page as parent.
    const auto info = vm->detailViewModel();
    const auto list = vm->chapterListViewModel();
    ASSERT_EQ(vm->viewModels(), (QList<std::shared_ptr<ZQRViewModel>>{info, list}));
    EXPECT_EQ(info->titleText(), QStringLiteral("详情•评论"));
    EXPECT_EQ(list->titleText(), QStringLiteral("目录列表"));
    EXPECT_EQ(info->bookId(), c.bookId);
    EXPECT_EQ(list->bookId(), c.bookId);
    EXPECT_EQ(info->parentViewModel(), vm);
    EXPECT_EQ(list->parentViewModel(), vm);
    // The page is empty while the detail tab is.
    EXPECT_TRUE(vm->isDataEmpty());
    // Only a page opened from the reading screen goes back to it, with one command for both tabs.
    EXPECT_EQ(bool(list->popToReadVCCommand()), c.enterType == 1);
    EXPECT_EQ(info->popToReadVCCommand(), list->popToReadVCCommand());
    // The page is paired with its screen.
    auto* screen = qobject_cast<ZQRBookDetailVC*>(ZQRRouter::shareInstance().viewControllerForViewModel(vm));
    ASSERT_TRUE(screen);
    delete screen;
  }
}

TEST_F(BookDetailPage, OpensFromAListSwitchesTabsAndGoesBack) {
  useTabFixtures();
  auto* page = openFromList(7001);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->zqrTitle(), QStringLiteral("书籍详情"));
  ZQSegement* bar = page->segmentedControl();
  ZQScrollView* pager = page->scrollView();
  ASSERT_TRUE(bar && pager);
  ASSERT_TRUE(shown(page, 2));

  // Bar below the reader's bar, the paging area below it to the bottom, the two tab
  // screens side by side, each a page of its size, without its own bar, tracked with the
  // book id.
  const QRectF view = page->view()->bounds();
  EXPECT_EQ(bar->frame(), QRectF(0, 64, view.width(), 40));
  EXPECT_EQ(pager->frame(), QRectF(0, 104, view.width(), view.height() - 104));
  EXPECT_TRUE(pager->isPagingEnabled());
  EXPECT_FALSE(pager->delaysContentTouches());
  EXPECT_EQ(pager->contentSize(), QSizeF(view.width() * 2, pager->frame().height()));
  ASSERT_EQ(page->viewControllers().size(), 2);
  ZQRBookInfoCommentVC* info = qobject_cast<ZQRBookInfoCommentVC*>(page->viewControllers().at(0));
  ZQRChapterListVC* list = qobject_cast<ZQRChapterListVC*>(page->viewControllers().at(1));
  ASSERT_TRUE(info && list);
  EXPECT_EQ(info->viewModel(), page->model()->detailViewModel());
  EXPECT_EQ(list->viewModel(), page->model()->chapterListViewModel());
  for (int i = 0; i < 2; ++i) {
    ui::ViewController* tab = page->viewControllers().at(i);
    EXPECT_EQ(tab->parentViewController(), page);
    EXPECT_EQ(tab->view()->frame(), QRectF(QPointF(i * view.width(), 0), pager->frame().size()));
    EXPECT_TRUE(static_cast<ZQRBaseViewController*>(tab)->hideZqrNavigationBar());
    EXPECT_EQ(pageTrackingState(tab).trackingParams, QVariant(QVariantList{QVariant(qint64(7001))}));
  }
  EXPECT_EQ(list->visible(), 2);
  EXPECT_EQ(list->tableView()->contentInset().top, 0);  // nothing over its first row
  // Opened on the detail tab.
  EXPECT_EQ(bar->hotAreas().at(0)->titleForState(ui::StateNormal), QStringLiteral("详情•评论"));
  EXPECT_EQ(bar->hotAreas().at(1)->titleForState(ui::StateNormal), QStringLiteral("目录列表"));
  EXPECT_EQ(bar->selectedIndex(), 0);
  EXPECT_EQ(pager->contentOffset(), QPointF(0, 0));
  EXPECT_TRUE(visibleText(page, QStringLiteral("雾港夜航")));
  EXPECT_FALSE(w.driver->isVisibleOnScreen(list->tableView()));
  // Its times count from the page's clock: the free period ends in three days, the latest
  // chapter came two hours ago.
  EXPECT_TRUE(visibleText(page, QStringLiteral("限免还剩3天")));
  EXPECT_TRUE(w.driver->runUntil([&] { return visibleText(page, QStringLiteral("2小时前")); }));
  save("detail-375");

  // A title tap scrolls to its tab; a swipe back selects the first title once it settles.
  ASSERT_TRUE(w.driver->tap(bar->hotAreas().at(1)));
  ASSERT_TRUE(w.driver->runUntil([&] { return pager->contentOffset().x() == view.width(); }));
  EXPECT_EQ(bar->selectedIndex(), 1);
  EXPECT_TRUE(w.driver->isVisibleOnScreen(list->tableView()));
  EXPECT_FALSE(w.driver->isVisibleOnScreen(info->tableView()));
  save("catalogue-375");
  const QRectF area = pager->convertRectTo(pager->bounds(), nullptr);
  w.driver->swipe(QPointF(area.left() + 60, area.center().y()), QPointF(view.width() * 0.7, 0));
  ASSERT_TRUE(w.driver->runUntil([&] { return pager->contentOffset().x() == 0 && bar->selectedIndex() == 0; }));
  EXPECT_TRUE(visibleText(page, QStringLiteral("雾港夜航")));

  // The detail tab's cover (and the summary's catalogue button) shows the catalogue at once.
  page->model()->detailViewModel()->didClickedBookCoverCommand()->execute();
  EXPECT_EQ(bar->selectedIndex(), 1);
  EXPECT_EQ(pager->contentOffset().x(), view.width());
  EXPECT_FALSE(page->model()->detailViewModel()->didClickedBookCoverCommand()->isExecuting());
  page->jumpToDetailOrChapterListWithItemType(0);
  EXPECT_EQ(bar->selectedIndex(), 0);
  EXPECT_EQ(pager->contentOffset().x(), 0);
  // An index past the tabs moves nothing; a settled offset past them selects the last.
  page->jumpToDetailOrChapterListWithItemType(5);
  EXPECT_EQ(bar->selectedIndex(), 0);
  pager->setContentOffset(QPointF(view.width() * 5, 0));
  page->scrollViewDidEndDecelerating(pager);
  EXPECT_EQ(bar->selectedIndex(), 1);

  // Back leaves the page.
  ASSERT_TRUE(w.driver->tap(page->zqrNavigationItem()->leftBarButtonItems().last()->customView()))
      << w.driver->lastFailure().toStdString();
  EXPECT_TRUE(w.driver->runUntil([&] { return w.nav->topViewController() == w.root; }));
}

TEST_F(BookDetailPage, ACatalogueArrivingAfterTheDetailKeepsTheLatestChaptersTime) {
  // The catalogue's end reads the book's chapters back from the store into the detail tab:
  // the latest chapter's time comes from the stored catalogue then, not from the detail.
  useTabFixtures();
  // Every catalogue reply (the tab's own and the one the detail asks for) waits.
  control(*service, QStringLiteral("/_test/fail?path=%1&hold=1&times=100").arg(kChaptersPath));
  auto* page = openFromList(7001);
  ASSERT_TRUE(page);
  const auto vm = page->model();
  ASSERT_TRUE(w.driver->runUntil([&] {
    return !vm->detailViewModel()->requestRemoteDataCommand()->isExecuting() && !vm->isDataEmpty();
  }));
  EXPECT_TRUE(vm->chapterListViewModel()->requestRemoteDataCommand()->isExecuting());
  EXPECT_TRUE(vm->chapterListViewModel()->chapters().isEmpty());
  EXPECT_TRUE(w.driver->runUntil([&] { return visibleText(page, QStringLiteral("2小时前")); }));
  const auto fromService = vm->detailViewModel()->bookDetail();
  const int details = arrived(kDetailPath);
  release(kChaptersPath);
  ASSERT_TRUE(shown(page, 2));
  // The tab read its book again from the store, without asking the service a second time.
  const auto stored = vm->detailViewModel()->bookDetail();
  ASSERT_TRUE(stored && stored->lastChapter);
  EXPECT_NE(stored, fromService);
  EXPECT_EQ(arrived(kDetailPath), details);
  EXPECT_EQ(stored->lastChapter->title, QStringLiteral("第二章 夜雾"));
  EXPECT_TRUE(visibleText(page, QStringLiteral("2小时前")));
}

TEST_F(BookDetailPage, TheLoadingViewShowsAloneOnlyWhileAFetchRunsIntoAnEmptyDetail) {
  // Nothing stored: pushed without animation, the page is on screen with both tabs'
  // first fetches under way before any reply can be taken in, and shows only the loading
  // view.
  auto vm = ZQRViewModel::create<ZQRBookDetailVM>(w.services.get(), QVariantMap{{kZQRDataIdKey, 7603}});
  w.services->pushViewModel(vm, false);
  auto* page = qobject_cast<ZQRBookDetailVC*>(w.nav->topViewController());
  ASSERT_TRUE(page);
  ZQRLoadingView* loading = zqr_loadingView(page);
  EXPECT_TRUE(vm->detailViewModel()->requestRemoteDataCommand()->isExecuting());
  EXPECT_TRUE(vm->chapterListViewModel()->requestRemoteDataCommand()->isExecuting());
  EXPECT_TRUE(vm->loading().get());
  EXPECT_TRUE(vm->isDataEmpty());
  EXPECT_FALSE(loading->isHidden());
  EXPECT_TRUE(page->segmentedControl()->isHidden());
  EXPECT_TRUE(page->scrollView()->isHidden());
  save("loading-375");
  ASSERT_TRUE(idle(vm));
  EXPECT_FALSE(vm->loading().get());
  EXPECT_FALSE(vm->isDataEmpty());
  EXPECT_FALSE(w.driver->isVisibleOnScreen(loading));
  EXPECT_FALSE(page->segmentedControl()->isHidden());
  EXPECT_FALSE(page->scrollView()->isHidden());

  // With the book shown, a catalogue reload keeps the page's content in view.
  holdNext(kChaptersPath);
  vm->refreshChapterListByForce(true);
  EXPECT_TRUE(vm->loading().get());
  EXPECT_FALSE(w.driver->isVisibleOnScreen(loading));
  EXPECT_FALSE(page->scrollView()->isHidden());
  release(kChaptersPath);
  ASSERT_TRUE(idle(vm));

  // A fetch that ends hides the loading view even while the page is still empty: here the
  // service refuses the detail. What the page shows is taken as the refusal ends. The
  // catalogue's end asks for the detail again while the first may still be out, and either
  // may reach the service or end first: both are refused.
  w.nav->popViewController(false);
  w.driver->settle();
  replaceNextBody(*service, kDetailPath, QStringLiteral(R"({"status": 2, "msg": "资源不存在或已下线"})"), 2);
  vm = ZQRViewModel::create<ZQRBookDetailVM>(w.services.get(), QVariantMap{{kZQRDataIdKey, 7602}});
  w.services->pushViewModel(vm, false);
  // Observed after the page's own observer, so the page has taken the end in first.
  struct Seen {
    bool taken = false, empty = false, loading = true, viewShown = true;
  } seen;
  Observation refusal = vm->detailViewModel()->requestRemoteDataCommand()->executing().observe(
      nullptr, [&](const bool& executing, const bool&) {
        if (executing || seen.taken) return;
        auto* shown = qobject_cast<ZQRBookDetailVC*>(w.nav->topViewController());
        seen = {true, vm->isDataEmpty(), vm->loading().get(), shown && !zqr_loadingView(shown)->isHidden()};
      });
  ASSERT_TRUE(w.driver->runUntil([&] { return seen.taken; }));
  refusal.cancel();
  EXPECT_TRUE(seen.empty);
  EXPECT_FALSE(seen.loading);
  EXPECT_FALSE(seen.viewShown);
  ASSERT_TRUE(idle(vm));
}

TEST_F(BookDetailPage, ALoginReloadsTheTabsFromTheServiceDetailFirstALogoutNothing) {
  auto* page = openFromList(7601);
  ASSERT_TRUE(page);
  const auto vm = page->model();
  ASSERT_TRUE(catalogueLoaded(page, 8));
  ASSERT_TRUE(idle(vm));
  Counts before = counts();

  auto& users = ZQUserManager::shareUserManager();
  auto anonymous = std::make_shared<ZQUser>();
  anonymous->userId = kAnonymousUserId;
  users.setActiveUser(anonymous);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  ASSERT_TRUE(idle(vm));
  EXPECT_EQ(counts(), before);

  // Which tab started first: the catalogue's start sees whether the detail's has begun.
  bool detailFirst = false;
  Observation order = vm->chapterListViewModel()->requestRemoteDataCommand()->executing().observe(
      nullptr, [&](const bool& executing, const bool&) {
        if (executing) detailFirst = vm->detailViewModel()->requestRemoteDataCommand()->isExecuting();
      });
  auto user = std::make_shared<ZQUser>();
  user->userId = 2001;
  user->token = QStringLiteral("demo-user-token-2001");
  users.setActiveUser(user);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  ASSERT_TRUE(idle(vm));
  // Both were fresh, yet both came from the service, and the relay comes to rest within its
  // bound: the catalogue's load asks for the detail once more and that detail's end for the
  // catalogue once more (on a busy machine the steps may come turns apart), never again and
  // again.
  Counts after = counts();
  for (int round = 0; round < 10; ++round) {
    w.driver->settle();
    ASSERT_TRUE(idle(vm));
    const Counts now = counts();
    if (now == after) break;
    after = now;
  }
  EXPECT_GE(after.details, before.details + 1);
  EXPECT_GE(after.chapters, before.chapters + 1);
  EXPECT_LE(after.details, before.details + 2);
  EXPECT_LE(after.chapters, before.chapters + 3);
  EXPECT_TRUE(detailFirst);
  order.cancel();
}

TEST_F(BookDetailPage, APullDownOnTheDetailTabFetchesBothTabsOnce) {
  useTabFixtures();
  auto* page = openFromList(7001);
  ASSERT_TRUE(page);
  ASSERT_TRUE(shown(page, 2));
  auto* info = qobject_cast<ZQRBookInfoCommentVC*>(page->viewControllers().at(0));
  ASSERT_TRUE(info);
  const Counts before = counts();
  w.driver->pullToRefresh(info->tableView(), 120);
  ASSERT_TRUE(w.driver->runUntil([&] { return counts().details == before.details + 1; }));
  ASSERT_TRUE(idle(page->model()));
  // The forced detail forces the catalogue once, which asks nothing back.
  EXPECT_EQ(counts(), plus(before, 1, 1));
  w.driver->settle();
  EXPECT_EQ(counts(), plus(before, 1, 1));
}

TEST_F(BookDetailPage, AForcedCatalogueRefreshFetchesOnceAndAnUnforcedOneOnlyWhatIsStale) {
  auto* page = openFromList(7601);
  ASSERT_TRUE(page);
  ASSERT_TRUE(catalogueLoaded(page, 8));
  const auto vm = page->model();
  // Opening runs the catalogue more than once (after the detail comes, too): counted once
  // both tabs rest.
  ASSERT_TRUE(idle(vm));
  const int before = arrived(kChaptersPath);
  vm->refreshChapterListByForce(false);  // fresh: the store serves
  w.driver->settle();
  EXPECT_EQ(arrived(kChaptersPath), before);
  vm->refreshChapterListByForce(true);
  ASSERT_TRUE(w.driver->runUntil([&] { return arrived(kChaptersPath) > before; }));
  ASSERT_TRUE(catalogueLoaded(page, 8));
  w.driver->settle();
  EXPECT_EQ(arrived(kChaptersPath), before + 1);
  EXPECT_TRUE(hasParams(lastParams(kChaptersPath), {{"bookId", 7601}}));
}

// ---- the refresh relay, counted at the service ----

class BookDetailRelay : public BookDetailPage {
 protected:
  std::shared_ptr<ZQRBookDetailVM> page(qint64 bookId) {
    return ZQRViewModel::create<ZQRBookDetailVM>(&recording, QVariantMap{{kZQRDataIdKey, bookId}});
  }
  static void storeDetail(qint64 bookId) {
    auto d = std::make_shared<ZQRBookDetail>();
    d->bookId = bookId;
    d->name = QStringLiteral("潮间带笔记");
    ASSERT_TRUE(d->saveBookDetailToDB());
  }

  RecordingReaderServices recording;
};

TEST_F(BookDetailRelay, AForcedDetailForcesTheCatalogueOnceWithoutBouncingBack) {
  storeDetail(7601);
  const auto vm = page(7601);
  const Counts before = counts();
  vm->refreshBookDetailByForce(true);
  ASSERT_TRUE(idle(vm));
  EXPECT_EQ(counts(), plus(before, 1, 1));
  EXPECT_EQ(vm->detailViewModel()->bookDetail()->refId, 101);  // the service's copy
  EXPECT_EQ(vm->chapterListViewModel()->chapters().size(), 8);
}

TEST_F(BookDetailRelay, AnUnforcedDetailWithAValidCopyFetchesNothingWhenTheCatalogueIsFresh) {
  storeDetail(7601);
  const auto vm = page(7601);
  vm->refreshChapterListByForce(true);  // makes the catalogue fresh
  ASSERT_TRUE(idle(vm));
  EXPECT_FALSE(vm->detailViewModel()->bookDetail());  // a forced catalogue asks nothing back
  const Counts before = counts();
  vm->refreshBookDetailByForce(false);
  ASSERT_TRUE(idle(vm));
  EXPECT_EQ(counts(), before);
  EXPECT_TRUE(vm->detailViewModel()->bookDetail());  // the stored copy
}

TEST_F(BookDetailRelay, AStaleCatalogueFetchesAndAsksOnceForAnUnforcedDetail) {
  // A valid stored detail: the catalogue's fetch refreshes the detail tab from its store.
  storeDetail(7601);
  auto vm = page(7601);
  Counts before = counts();
  vm->refreshChapterListByForce(false);
  ASSERT_TRUE(idle(vm));
  EXPECT_EQ(counts(), plus(before, 0, 1));
  ASSERT_TRUE(vm->detailViewModel()->bookDetail());
  EXPECT_EQ(vm->detailViewModel()->bookDetail()->name, QStringLiteral("潮间带笔记"));

  // No stored detail: that refresh fetches it, which forces the catalogue once more.
  vm = page(7602);
  before = counts();
  vm->refreshChapterListByForce(false);
  ASSERT_TRUE(idle(vm));
  EXPECT_EQ(counts(), plus(before, 1, 2));
  EXPECT_EQ(vm->detailViewModel()->bookDetail()->totalPrice, 300);
}

TEST_F(BookDetailRelay, TheCataloguesRetryFetchesAMissingDetailFirst) {
  const auto vm = page(7602);
  const auto list = vm->chapterListViewModel();
  const QVariantMap retry{{"forceGetRemoteData", true}, {"fetchRemoteDataByError", true}};
  // The detail fails: the retry ends with that failure and fetches no chapters.
  replaceNextBody(*service, kDetailPath, QStringLiteral(R"({"status": 2, "msg": "资源不存在或已下线"})"));
  Counts before = counts();
  list->requestRemoteDataCommand()->execute(retry);
  ASSERT_TRUE(idle(vm));
  EXPECT_EQ(counts(), plus(before, 1, 0));
  ASSERT_TRUE(list->requestRemoteDataCommand()->result().get());
  EXPECT_TRUE(list->requestRemoteDataCommand()->result().get()->error.isError());
  EXPECT_FALSE(ZQRBookDetail::readBookDetailFromDBWithID(7602));
  // Then it is stored before the chapters come.
  list->requestRemoteDataCommand()->execute(retry);

  ASSERT_TRUE(w.driver->runUntil([&] { return list->chapters().size() == 6; }));
  ASSERT_TRUE(idle(vm));
  const auto stored = ZQRBookDetail::readBookDetailFromDBWithID(7602);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->totalPrice, 300);
  // With a detail stored, a retry goes straight to the chapters.
  before = counts();
  vm->detailViewModel()->setParentViewModel(nullptr);  // no relay: only the catalogue's own requests count
  list->setParentViewModel(nullptr);
  list->requestRemoteDataCommand()->execute(retry);
  ASSERT_TRUE(idle(vm));
  EXPECT_EQ(counts(), plus(before, 0, 1));
}

// A book of the store's own world (not a fixture), opened as the store's lists open it:
// its start button opens the reading screen on the first chapter's text, which turns into
// the second chapter and is there again when the book is opened once more.
TEST_F(BookDetailPage, AStoreBooksStartButtonReadsItsChapters) {
  // Taps the page's start button; the reading screen once its first page is shown.
  const auto startReading = [&](ZQRBookDetailVC* page, const QString& title) -> ZQRScrollPageContainerVC* {
    ui::View* start = nullptr;
    for (ui::View* v : w.driver->findAllByText(title, page->view()))
      if (w.driver->isVisibleOnScreen(v)) start = v;
    EXPECT_TRUE(start) << title.toStdString();
    if (!start || !w.driver->tap(start)) return nullptr;
    ZQRScrollPageContainerVC* reading = nullptr;
    const bool settled = w.driver->runUntil([&] {
      reading = qobject_cast<ZQRScrollPageContainerVC*>(w.nav->topViewController());
      return reading && reading->pageVC()->shownType() != ZQRReadTextDisplayVC::Loading;
    });
    EXPECT_TRUE(settled);
    return settled ? reading : nullptr;
  };
  const auto shownText = [](ZQRScrollPageContainerVC* reading) {
    return reading->pageVC()->displayView()->visibleText();
  };
  auto* page = openFromList(7102);
  ASSERT_TRUE(page);
  ASSERT_TRUE(shown(page, 12));
  auto* reading = startReading(page, QStringLiteral("开始阅读"));
  ASSERT_TRUE(reading);
  ASSERT_EQ(reading->pageVC()->shownType(), ZQRReadTextDisplayVC::Text);
  auto vm = reading->model();
  EXPECT_EQ(vm->chapterIndex(), 0);
  EXPECT_TRUE(shownText(reading).startsWith(QStringLiteral("第1章"))) << shownText(reading).left(40).toStdString();
  const qsizetype pages = vm->currentHolder()->pages.size();
  for (qsizetype i = 0; i < pages; ++i) ASSERT_TRUE(vm->turnToNextPage());
  ASSERT_TRUE(w.driver->runUntil([&] {
    return vm->chapterIndex() == 1 && reading->pageVC()->shownType() == ZQRReadTextDisplayVC::Text &&
           shownText(reading).startsWith(QStringLiteral("第2章"));
  }));
  vm->waitForHistory();
  const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(7102);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->chapterSection, 2);
  EXPECT_EQ(history->totalSection, 12);

  // Opened again, the page goes on where the reading stopped.
  w.nav->popToRootViewController(false);
  w.driver->settle();
  page = openFromList(7102);
  ASSERT_TRUE(page);
  ASSERT_TRUE(shown(page, 12));
  reading = startReading(page, QStringLiteral("继续阅读"));
  ASSERT_TRUE(reading);
  ASSERT_EQ(reading->pageVC()->shownType(), ZQRReadTextDisplayVC::Text);
  EXPECT_EQ(reading->model()->chapterIndex(), 1);
  EXPECT_TRUE(shownText(reading).startsWith(QStringLiteral("第2章")));
}

// ---- from the reading screen ----

class BookDetailFromReading : public BookDetailPage {
 protected:
  ZQRScrollPageContainerVC* openReading(qint64 section) {
    w.services->pushViewModel(
        ZQRViewModel::create<ZQRScrollPageContainerVM>(
            w.services.get(), QVariantMap{{"bookId", 502}, {"openChapterSection", section}, {"bookTitle", "江声夜渡"}}),
        false);
    w.driver->settle();
    auto* reading = qobject_cast<ZQRScrollPageContainerVC*>(w.nav->topViewController());
    EXPECT_TRUE(reading);
    if (!reading) return nullptr;
    EXPECT_TRUE(w.driver->runUntil([&] { return reading->pageVC()->shownType() == ZQRReadTextDisplayVC::Text; }));
    return reading;
  }
  // The page as the reading screen's menu opens it.
  ZQRBookDetailVC* openDetail(ZQRScrollPageContainerVC* reading) {
    reading->model()->waitForHistory();
    w.services->pushViewModel(
        ZQRViewModel::create<ZQRBookDetailVM>(
            w.services.get(), QVariantMap{{kZQRDataIdKey, 502},
                                          {kZQRReadBookDetailVMEnterTypeKey, 1},
                                          {kZQRCurretnReadPageVCKey, QVariant::fromValue(static_cast<QObject*>(reading))}}),
        true);
    w.driver->settle();
    auto* page = qobject_cast<ZQRBookDetailVC*>(w.nav->topViewController());
    EXPECT_TRUE(page);
    if (page) {
      EXPECT_TRUE(catalogueLoaded(page, 120));
    }
    return page;
  }
  // Taps the catalogue row of `title` (scrolled into view first).
  bool tapChapter(ZQRBookDetailVC* page, int section) {
    // The catalogue's title brings its tab into view.
    if (!w.driver->tap(page->segmentedControl()->hotAreas().at(1))) return false;
    if (!w.driver->runUntil([&] { return page->scrollView()->contentOffset().x() > 0; })) return false;
    ui::TableView* table = catalogue(page)->tableView();
    table->scrollToRowAtIndexPath(ui::IndexPath(0, section - 1), ui::TableViewScrollPosition::Middle, false);
    w.driver->settle();
    return w.driver->tap(w.driver->cellAt(table, ui::IndexPath(0, section - 1)));
  }
};

TEST_F(BookDetailFromReading, TheMenuOpensThePageOnTheReadingScreenAndAChapterGoesBackThere) {
  auto* reading = openReading(1);
  ASSERT_TRUE(reading);
  const auto rvm = reading->model();
  // The reading screen's own menu entry opens the page with itself as the way back.
  reading->showTopAndBottomBar();
  w.driver->settle();
  ASSERT_TRUE(w.driver->tap(reading->naviBar()->moreButton()));
  w.driver->settle();
  ASSERT_TRUE(zqr_isDialogShown(reading));
  ASSERT_TRUE(w.driver->tap(zqr_dialogView(reading)->items().at(1))) << w.driver->lastFailure().toStdString();
  ASSERT_TRUE(w.driver->runUntil([&] { return qobject_cast<ZQRBookDetailVC*>(w.nav->topViewController()); }));
  auto* page = qobject_cast<ZQRBookDetailVC*>(w.nav->topViewController());
  EXPECT_EQ(page->model()->enterType(), 1);
  EXPECT_EQ(page->model()->curPageContainerVC(), reading);
  ASSERT_TRUE(catalogueLoaded(page, 120));
  save("from-reading-375");

  // Another chapter: the reading screen shows its first page and the page closes.
  ASSERT_TRUE(tapChapter(page, 5)) << w.driver->lastFailure().toStdString();
  ASSERT_TRUE(w.driver->runUntil([&] { return w.nav->topViewController() == reading; }));
  ASSERT_TRUE(w.driver->runUntil([&] { return rvm->chapterIndex() == 4 && rvm->pageIndex() == 0; }));
  EXPECT_EQ(w.nav->viewControllers().size(), 2);  // no second reading screen
}

TEST_F(BookDetailFromReading, TheHistorysChapterOrNoChapterOnlyCloses) {
  auto* reading = openReading(3);
  ASSERT_TRUE(reading);
  const auto rvm = reading->model();
  ASSERT_TRUE(rvm->turnToNextPage());
  ASSERT_TRUE(w.driver->runUntil([&] { return rvm->pageIndex() == 1; }));

  // The chapter the history points to; then the detail tab's begin-or-continue button (no
  // input); then its "下一章" without a next chapter (the pair without a chapter).
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    auto* page = openDetail(reading);
    ASSERT_TRUE(page);
    const auto back = page->model()->chapterListViewModel()->popToReadVCCommand();
    ASSERT_TRUE(back);
    const auto info = page->model()->detailViewModel();
    EXPECT_EQ(info->popToReadVCCommand(), back);
    if (step == 0) {
      ASSERT_TRUE(tapChapter(page, 3));
    } else if (step == 1) {
      info->didClickedBeginReadCommand()->execute();
    } else {
      info->readChapterCommand()->execute(QVariant());
    }
    ASSERT_TRUE(w.driver->runUntil([&] { return w.nav->topViewController() == reading; }));
    w.driver->settle();
    EXPECT_EQ(rvm->chapterIndex(), 2);
    EXPECT_EQ(rvm->pageIndex(), 1);
  }
}

TEST_F(BookDetailFromReading, AReadingScreenGoneMeanwhileOnlyClosesThePage) {
  auto* reading = openReading(2);
  ASSERT_TRUE(reading);
  auto* page = openDetail(reading);
  ASSERT_TRUE(page);
  const auto vm = page->model();
  // The reading screen leaves the stack while the page stays.
  QList<ui::ViewController*> stack = w.nav->viewControllers();
  stack.removeAll(reading);
  w.nav->setViewControllers(stack, false);
  w.driver->settle();
  ASSERT_TRUE(w.driver->runUntil([&] { return vm->curPageContainerVC() == nullptr; }));
  ASSERT_TRUE(tapChapter(page, 9));
  EXPECT_TRUE(w.driver->runUntil([&] { return w.nav->topViewController() == w.root; }));
}

TEST_F(BookDetailPage, BothTabsAt320) {
  reopen(DeviceProfile::phone320x568());
  useTabFixtures();
  auto* page = openFromList(7001);
  ASSERT_TRUE(page);
  ASSERT_TRUE(shown(page, 2));
  EXPECT_EQ(page->segmentedControl()->frame().width(), 320);
  EXPECT_EQ(page->scrollView()->frame(), QRectF(0, 104, 320, 568 - 104));
  EXPECT_EQ(page->scrollView()->contentSize().width(), 640);
  EXPECT_TRUE(visibleText(page, QStringLiteral("雾港夜航")));
  save("detail-320");
  ASSERT_TRUE(w.driver->tap(page->segmentedControl()->hotAreas().at(1)));
  ASSERT_TRUE(w.driver->runUntil([&] { return page->scrollView()->contentOffset().x() == 320; }));
  EXPECT_TRUE(w.driver->isVisibleOnScreen(catalogue(page)->tableView()));
  save("catalogue-320");
}

}  // namespace
}  // namespace zq::test::book_detail_page
