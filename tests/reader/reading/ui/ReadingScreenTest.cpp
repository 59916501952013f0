// The reading screen through the test driver against the local service: opening with and
// without a history, turning by tap zone and across chapters, the history, a jump (section
// 0 ignored), the catalogue round trip, the style panel, no network and retry, leaving
// mid-preparation; and its pictures.
#include <QDir>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "app/ZQStrategyStore.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "platform/foundation/Device.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/testing/UiDriver.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "reader/book/ui/ZQRBookDetailVC.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/bookshelf/ui/ZQRBookShelfCurrentCell.h"
#include "reader/bookshelf/ui/ZQRBookShelfHistoryHeader.h"
#include "reader/bookshelf/ui/ZQRBookShelfViewController.h"
#include "reader/bookshelf/ui/ZQRBookShelfViewModel.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "reader/framework/ui/home/ZQRHomeViewModel.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/appearance/ZQRPreferanceManager.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/framework/ui/views/PopDialog.h"
#include "reader/framework/ui/views/ZQRNaviBar.h"
#include "reader/framework/ui/views/ZQRPopDialogItem.h"
#include "reader/framework/ui/views/ZQRPopDialogView.h"
#include "reader/payment/ui/ZQRPayLoginConfirm.h"
#include "reader/payment/ui/ZQRPopChooseCountView.h"
#include "reader/payment/ui/ZQRPopPayItemCell.h"
#include "reader/payment/ui/ZQRPopPayView.h"
#include "reader/payment/ui/ZQRPopPayViewModel.h"
#include "reader/payment/ui/ZQRReaderBuyCell.h"
#include "reader/payment/ui/ZQRRechargeVC.h"
#include "reader/reading/ZQRReadDataPrepareHandler.h"
#include "reader/reading/ZQRReaderServices.h"
#include "reader/reading/ui/CTDisplayView.h"
#include "reader/reading/ui/ZQRChapterListVC.h"
#include "reader/reading/ui/ZQRReadBottomToolBar.h"
#include "reader/reading/ui/ZQRReadStyleSettingView.h"
#include "reader/reading/ui/ZQRReadTextDisplayVC.h"
#include "reader/reading/ui/ZQRReaderPromptCell.h"
#include "reader/reading/ui/ZQRReadingArt.h"
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"
#include "screen/ui/ZQScreenArt.h"
#include "support/ArtTestSupport.h"
#include "support/PicturesArrived.h"
#include "support/ReaderWindowSupport.h"
#include "widgets/ui/controls/ZQChangeImagePositionButton.h"
#include "widgets/ui/dialogs/ZQTipsView.h"

namespace zq::test::reading_screen_test {
namespace {

class ReadingScreen : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("demo-user-token-2001"));
    setUpReadingScreens();
    // Day, skin 0, size 18.
    ZQRUIAppearance::defaultAppearance().setStyleIndex(0);
    ZQRPreferanceManager::setReaderDisplayTextSize(18);
    rebuild(DeviceProfile::phone375x667());
  }
  // A fresh window of `profile`.
  void rebuild(const DeviceProfile& profile) {
    if (driver) closeReaderWindow(*driver, window, services, stacks);
    driver.reset();
    Device::setProfile(profile);
    openReaderWindow(driver, window, services, stacks, root, nav);
  }
  void TearDown() override {
    closeReaderWindow(*driver, window, services, stacks);
    driver.reset();
    // A chapter still being laid out must not outlive the test program's application.
    tearDownReadingScreens();
    Device::setProfile(DeviceProfile::phone375x667());
    ActionTest::TearDown();
  }
  ZQRScrollPageContainerVC* open(const QVariantMap& params) {
    services->pushViewModel(ZQRViewModel::create<ZQRScrollPageContainerVM>(services.get(), params), false);
    driver->settle();
    return qobject_cast<ZQRScrollPageContainerVC*>(nav->topViewController());
  }
  // Until the page on screen shows text (or an error, when `error`).
  bool pageShows(ZQRScrollPageContainerVC* screen, int type = ZQRReadTextDisplayVC::Text) {
    return driver->runUntil([&] { return screen->pageVC()->shownType() == type; });
  }
  QString shownText(ZQRScrollPageContainerVC* screen) { return screen->pageVC()->displayView()->visibleText(); }
  QPointF zone(int third) {
    const QRectF b = nav->topViewController()->view()->bounds();
    return QPointF(b.width() * (third + 0.5) / 3, b.height() / 2);
  }
  void save(const QString& name) { savePicture(*driver, "/reader-reading", name); }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  std::unique_ptr<ZQRViewModelServicesImpl> services;
  std::unique_ptr<ZQRBookStoreNavigationControllerStacks> stacks;
  ui::ViewController* root = nullptr;
  ui::NavigationController* nav = nullptr;
};

TEST_F(ReadingScreen, OpensWithoutHistoryTurnsAcrossChaptersAndSavesThePosition) {
  auto* screen = open({{"bookId", 502}, {"openChapterSection", 1}, {"openChapterPageOffset", 0},
                       {"bookTitle", "江声夜渡"}, {"chapterSort", true}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen));
  const auto vm = screen->model();
  EXPECT_EQ(vm->chapterIndex(), 0);
  EXPECT_EQ(vm->pageIndex(), 0);
  EXPECT_TRUE(shownText(screen).startsWith(QStringLiteral("第一章")));
  save("page-day-skin0-18");

  // The right third turns forward, the left back; the middle shows the bars.
  const QString first = shownText(screen);
  ASSERT_TRUE(driver->tapAt(zone(2)));
  EXPECT_TRUE(driver->runUntil([&] { return vm->pageIndex() == 1 && shownText(screen) != first; }));
  ASSERT_TRUE(driver->tapAt(zone(0)));
  EXPECT_TRUE(driver->runUntil([&] { return vm->pageIndex() == 0 && shownText(screen) == first; }));
  EXPECT_FALSE(screen->barsShown());
  CTDisplayView* display = screen->pageVC()->displayView();
  const QRectF pageFrame = display->frame();
  const QImage page = driver->render(display);
  ASSERT_TRUE(driver->tapAt(zone(1)));
  EXPECT_TRUE(screen->barsShown());
  EXPECT_FALSE(screen->naviBar()->isHidden());
  EXPECT_FALSE(screen->toolBar()->isHidden());
  // The bars lie over the page: its text keeps its frame and its lines.
  EXPECT_EQ(screen->pageVC()->displayView(), display);
  EXPECT_EQ(display->frame(), pageFrame);
  EXPECT_TRUE(driver->render(display) == page);
  save("bars");
  ASSERT_TRUE(driver->tapAt(zone(1)));
  EXPECT_FALSE(screen->barsShown());

  // Across the chapter's end into the next chapter, and back onto its last page.
  const auto holder = vm->currentHolder();
  ASSERT_TRUE(holder && holder->hasText());
  const qsizetype pages = holder->pages.size();
  for (qsizetype i = 0; i < pages; ++i) ASSERT_TRUE(vm->turnToNextPage());
  ASSERT_TRUE(pageShows(screen));
  EXPECT_EQ(vm->chapterIndex(), 1);
  EXPECT_EQ(vm->pageIndex(), 0);
  EXPECT_TRUE(driver->runUntil([&] { return shownText(screen).startsWith(QStringLiteral("第二章")); }));
  ASSERT_TRUE(vm->turnToPreviousPage());
  EXPECT_TRUE(driver->runUntil([&] { return vm->chapterIndex() == 0 && vm->pageIndex() == pages - 1; }));
  // The first page of the book turns no further back.
  while (vm->pageIndex() > 0) ASSERT_TRUE(vm->turnToPreviousPage());
  EXPECT_FALSE(vm->turnToPreviousPage());

  // Each completed turn saves the position.
  ASSERT_TRUE(vm->turnToNextPage());
  vm->waitForHistory();
  const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(502);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->chapterId, 502001);
  EXPECT_EQ(history->chapterSection, 1);
  EXPECT_EQ(history->chapterPageOffset, 1);
  EXPECT_EQ(history->totalSection, 120);
  EXPECT_EQ(history->name, "江声夜渡");

  // Back leaves the screen.
  ASSERT_TRUE(driver->tapAt(zone(1)));
  ASSERT_TRUE(driver->tap(screen->naviBar()->backButton()));
  EXPECT_TRUE(driver->runUntil([&] { return nav->topViewController() == root; }));
}

// At the desktop's keyboard, through the window host: the arrow and page keys (and space)
// turn the pages, clicks on the page's sides too; a key with the bars shown hides them.
TEST_F(ReadingScreen, KeysAndClicksInTheWindowTurnThePages) {
  ui::WindowDriver win(*driver);
  auto* screen = open({{"bookId", 502}, {"openChapterSection", 1}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen));
  const auto vm = screen->model();
  ASSERT_EQ(vm->pageIndex(), 0);
  const struct {
    int key;
    qsizetype page;
  } keys[] = {{Qt::Key_Right, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_Down, 3}, {Qt::Key_Space, 4},
              {Qt::Key_Left, 3},  {Qt::Key_PageUp, 2},   {Qt::Key_Up, 1}};
  for (const auto& k : keys) {
    win.pressKey(k.key);
    EXPECT_TRUE(driver->runUntil([&] { return vm->pageIndex() == k.page; })) << "key " << k.key;
  }
  win.click(zone(2));
  EXPECT_TRUE(driver->runUntil([&] { return vm->pageIndex() == 2; }));
  win.click(zone(0));
  EXPECT_TRUE(driver->runUntil([&] { return vm->pageIndex() == 1; }));
  win.click(zone(1));
  ASSERT_TRUE(screen->barsShown());
  win.pressKey(Qt::Key_Right);
  EXPECT_TRUE(driver->runUntil([&] { return vm->pageIndex() == 2; }));
  EXPECT_FALSE(screen->barsShown());
  vm->waitForHistory();
  EXPECT_EQ(ZQRBookHistoryInfo::getBookHistoryInfoForBookId(502)->chapterPageOffset, 2);
  win.savePng(outputDir() + "/reader-reading", QStringLiteral("keys-page-3"));
}

TEST_F(ReadingScreen, OpeningClearsTheShelfsUpdateMarkAndTurnsWriteItsReadProgress) {
  auto detail = std::make_shared<ZQRBookDetail>();
  detail->bookId = 502;
  detail->name = QStringLiteral("江声夜渡");
  ZQRBookShelfStoreHelper::storeShelfBookWithDetail(detail);
  ZQRBookShelfStoreHelper::dbQueue()->inDatabase([](ZQDatabase& db) {
    db.executeUpdate(ZQStatement("update BookShelfStoreTable set updateState = 1 where bookId = 502"));
  });
  const auto updateState = [] {
    qint64 state = -1;
    ZQRBookShelfStoreHelper::dbQueue()->inDatabase([&](ZQDatabase& db) {
      auto rs = db.executeQuery(ZQStatement("select updateState from BookShelfStoreTable where bookId = 502"));
      if (rs && rs->next()) state = rs->longLongForColumn(0);
    });
    return state;
  };
  ASSERT_EQ(updateState(), 1);
  auto* screen = open({{"bookId", 502}, {"openChapterSection", 12}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen));
  EXPECT_EQ(updateState(), 0);
  ASSERT_TRUE(screen->model()->turnToNextPage());
  screen->model()->waitForHistory();
  EXPECT_EQ(ZQRBookShelfStoreHelper::getReadedInfoForBookId(502), QStringLiteral("12/120"));
  EXPECT_EQ(ZQRBookHistoryInfo::getBookHistoryInfoForBookId(502)->chapterSection, 12);
}

TEST_F(ReadingScreen, OpensAtTheHistoryPositionAndJumps) {
  // A page past the chapter's end opens its last page; a section past the catalogue the
  // nearest chapter.
  auto* screen = open({{"bookId", 502}, {"openChapterSection", 7}, {"openChapterPageOffset", 99}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen));
  const auto vm = screen->model();
  EXPECT_EQ(vm->chapterIndex(), 6);
  EXPECT_EQ(vm->pageIndex(), vm->currentHolder()->pages.size() - 1);

  screen->jumpToSpecialChapterWithSection(0, 3);  // ignored
  EXPECT_EQ(vm->chapterIndex(), 6);
  screen->jumpToSpecialChapterWithSection(12, 3);
  ASSERT_TRUE(pageShows(screen));
  EXPECT_EQ(vm->chapterIndex(), 11);
  EXPECT_EQ(vm->pageIndex(), 0);  // the chapter's start
  vm->waitForHistory();
  auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(502);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->chapterSection, 12);
  EXPECT_EQ(history->chapterPageOffset, 3);  // the page given
  nav->popToRootViewController(false);
  driver->settle();

  auto* far = open({{"bookId", 502}, {"openChapterSection", 500}});
  ASSERT_TRUE(far);
  ASSERT_TRUE(pageShows(far));
  EXPECT_EQ(far->model()->chapterIndex(), 119);
}

// The position saved is the page shown: the page opened at, before any turn, and the
// last page of a chapter paged back into while it was still loading; opened again from
// the saved position (as the shelf does after a restart), the screen shows that page.
TEST_F(ReadingScreen, ThePositionSavedIsThePageShownAndReopensThere) {
  const auto reopenFromHistory = [&]() -> ZQRScrollPageContainerVC* {
    const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(502);
    EXPECT_TRUE(history);
    if (!history) return nullptr;
    return open({{"bookId", 502}, {"openChapterSection", history->chapterSection},
                 {"openChapterPageOffset", history->chapterPageOffset}});
  };
  auto* screen = open({{"bookId", 502}, {"openChapterSection", 5}, {"openChapterPageOffset", 2}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen));
  ASSERT_EQ(screen->model()->pageIndex(), 2);
  screen->model()->waitForHistory();
  nav->popToRootViewController(false);
  driver->settle();
  EXPECT_EQ(ZQRBookHistoryInfo::getBookHistoryInfoForBookId(502)->chapterPageOffset, 2) << "opened, not turned";
  ZQRBookHistoryInfo::resetStore();  // what a new run reads is the database
  screen = reopenFromHistory();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen));
  EXPECT_EQ(screen->model()->chapterIndex(), 4);
  EXPECT_EQ(screen->model()->pageIndex(), 2);
  nav->popToRootViewController(false);
  driver->settle();

  // Back from a chapter's first page into one whose text has not come yet: the chapter
  // before 60 and 60 itself have their pages; the one before 59 is held at the service.
  screen = open({{"bookId", 502}, {"openChapterSection", 60}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen));
  const auto vm = screen->model();
  const auto ready = [&](qsizetype index) {
    const auto holder = vm->windows()->holderAt(index);
    return holder && holder->hasText();
  };
  ASSERT_TRUE(driver->runUntil([&] { return ready(58) && ready(60); }));
  control(*service, "/_test/fail?path=/zzharu/gateway/batchOperation.action&times=3&hold=1");
  ASSERT_TRUE(vm->turnToPreviousPage());
  ASSERT_EQ(vm->chapterIndex(), 58);
  while (vm->pageIndex() > 0) ASSERT_TRUE(vm->turnToPreviousPage());
  ASSERT_TRUE(vm->turnToPreviousPage());
  ASSERT_FALSE(ready(57)) << "the chapter before is still loading";
  control(*service, "/_test/release?path=/zzharu/gateway/batchOperation.action");
  ASSERT_TRUE(driver->runUntil([&] { return ready(57); }));
  ASSERT_TRUE(pageShows(screen));
  EXPECT_EQ(vm->chapterIndex(), 57);
  const qsizetype last = vm->currentHolder()->pages.size() - 1;
  ASSERT_GT(last, 0);
  EXPECT_EQ(vm->pageIndex(), last);
  vm->waitForHistory();
  nav->popToRootViewController(false);
  driver->settle();
  const auto saved = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(502);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->chapterSection, 58);
  EXPECT_EQ(saved->chapterPageOffset, last) << "the page shown, not the chapter's start";
  ZQRBookHistoryInfo::resetStore();
  screen = reopenFromHistory();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen));
  EXPECT_EQ(screen->model()->chapterIndex(), 57);
  EXPECT_EQ(screen->model()->pageIndex(), last);
}

TEST_F(ReadingScreen, UnpaidChapterShowsTheBuyViewAndTheCatalogueRoundTrip) {
  auto* screen = open({{"bookId", 501}, {"openChapterSection", 8}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  // The chapter's price from its price record; nobody is logged in, so the button buys.
  ZQRReaderBuyCell* buy = screen->pageVC()->buyView();
  EXPECT_FALSE(buy->isHidden());
  EXPECT_EQ(buy->priceLabel()->text(), QStringLiteral("本章价格：1.2墨鲸币"));
  EXPECT_EQ(buy->buyButton()->currentTitle(), QStringLiteral("我要购买"));
  EXPECT_FALSE(buy->displayView()->visibleText().isEmpty());
  save("unpaid");

  // The catalogue from the tool bar: the chapter being read in the reading colour; a
  // chosen chapter comes back to this screen.
  ASSERT_TRUE(driver->tapAt(zone(1)));
  ASSERT_TRUE(driver->tap(screen->toolBar()->itemButton(ZQRReadBottomToolBar::Catalogue)));
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQRChapterListVC*>(nav->topViewController()); }));
  auto* catalogue = qobject_cast<ZQRChapterListVC*>(nav->topViewController());
  ASSERT_TRUE(driver->runUntil([&] { return catalogue->model()->chapters().size() == 30; }));
  driver->settle();
  save("catalogue-day");
  ASSERT_TRUE(driver->tapText(QStringLiteral("第二章 渡口")));
  EXPECT_TRUE(driver->runUntil([&] { return nav->topViewController() == screen; }));
  ASSERT_TRUE(pageShows(screen));
  EXPECT_EQ(screen->model()->chapterIndex(), 1);
  EXPECT_TRUE(shownText(screen).startsWith(QStringLiteral("第二章")));
}

TEST_F(ReadingScreen, MenuOpensTheBookDetailAndTheArrivingDetailNamesTheBook) {
  // No title given: the book's detail names it, and is stored.
  auto* screen = open({{"bookId", 501}, {"openChapterSection", 1}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen));
  EXPECT_TRUE(driver->runUntil([&] { return screen->naviBar()->titleLabel()->text() == QStringLiteral("灯下读"); }));
  const auto stored = ZQRBookDetail::readBookDetailFromDBWithID(501);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->author, QStringLiteral("周屿"));
  ASSERT_TRUE(driver->tapAt(zone(1)));
  ASSERT_TRUE(driver->tap(screen->naviBar()->moreButton()));
  driver->settle();
  EXPECT_TRUE(zqr_isDialogShown(screen));
  save("menu");
  ASSERT_TRUE(driver->tap(zqr_dialogView(screen)->items().at(1))) << driver->lastFailure().toStdString();
  EXPECT_TRUE(driver->runUntil([&] { return nav->topViewController() != screen; }));
  EXPECT_TRUE(qobject_cast<ZQRBookDetailVC*>(nav->topViewController()));
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_FALSE(zqr_isDialogShown(screen));
}

TEST_F(ReadingScreen, StylePanelChangesSizeSkinAndNight) {
  auto* screen = open({{"bookId", 502}, {"openChapterSection", 2}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen));
  const auto vm = screen->model();
  ASSERT_TRUE(driver->tapAt(zone(1)));
  ASSERT_TRUE(driver->tap(screen->toolBar()->itemButton(ZQRReadBottomToolBar::Style)));
  driver->settle();
  ZQRReadStyleSettingView* panel = screen->stylePanel();
  EXPECT_EQ(screen->curPopoverView(), panel);
  EXPECT_EQ(panel->sizeLabel()->text(), "18");
  save("style-panel");

  // Larger text: more pages; each step keeps the first character shown on screen.
  ASSERT_TRUE(vm->turnToNextPage());
  ASSERT_TRUE(driver->runUntil([&] { return !shownText(screen).isEmpty(); }));
  const qsizetype pagesAt18 = vm->currentHolder()->pages.size();
  for (int i = 0; i < 5; ++i) {
    const qsizetype shown = vm->currentHolder()->pages.at(vm->pageIndex()).start;
    ASSERT_TRUE(driver->tap(panel->biggerButton()));
    const double size = 20 + 2 * i;
    ASSERT_TRUE(driver->runUntil([&] {
      const auto h = vm->currentHolder();
      return h && h->hasText() && h->text.bodyStyle.fontSize == size;
    }));
    const auto page = vm->currentHolder()->pages.at(vm->pageIndex());
    EXPECT_LE(page.start, shown) << size;
    EXPECT_GT(page.start + page.length, shown) << size;
  }
  EXPECT_EQ(ZQRPreferanceManager::readerDisplayTextSize(), 28);
  EXPECT_FALSE(panel->biggerButton()->isEnabled());
  EXPECT_GT(vm->currentHolder()->pages.size(), pagesAt18);
  for (int i = 0; i < 7; ++i) driver->tap(panel->smallerButton());
  EXPECT_EQ(ZQRPreferanceManager::readerDisplayTextSize(), 14);
  EXPECT_FALSE(panel->smallerButton()->isEnabled());
  EXPECT_TRUE(panel->biggerButton()->isEnabled());

  // A skin: day mode and that skin; night from the panel.
  ASSERT_TRUE(driver->tap(panel->skinButtons().at(3)));
  EXPECT_EQ(ZQRUIAppearance::defaultAppearance().styleIndex(), 3);
  EXPECT_EQ(screen->pageVC()->view()->backgroundColor(), QColor(0xE0, 0xC6, 0x9E));
  ASSERT_TRUE(driver->tap(panel->nightSwitch()));
  EXPECT_EQ(ZQRUIAppearance::defaultAppearance().visibleMode(), 1);
  EXPECT_EQ(screen->pageVC()->view()->backgroundColor(), QColor(0x18, 0x18, 0x18));
  // Taps inside the panel never close it; a tap on the overlay does.
  EXPECT_EQ(screen->curPopoverView(), panel);
  ASSERT_TRUE(driver->tapAt(QPointF(180, 100)));
  EXPECT_FALSE(screen->curPopoverView());
  EXPECT_TRUE(screen->grayView()->isHidden());
}

TEST_F(ReadingScreen, NoNetworkThenRetryAndLeavingMidPreparation) {
  // The catalogue reaches the service, the chapter's path does not.
  control(*service, "/_test/fail?path=/zzharu/gateway/batchOperation.action&times=6&drop=1");
  auto* screen = open({{"bookId", 502}, {"openChapterSection", 3}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Error));
  // The bars stand over the error page: the way back is in reach.
  EXPECT_TRUE(screen->barsShown());
  QPointF at;
  EXPECT_TRUE(driver->whyNotTappable(screen->naviBar()->backButton(), &at).isEmpty());
  save("error");
  control(*service, "/_test/reset");
  // A tap on the error page prepares again.
  ASSERT_TRUE(driver->tapAt(zone(1)));
  ASSERT_TRUE(pageShows(screen));
  nav->popToRootViewController(false);
  driver->settle();


  // Leaving while the chapter is being prepared: the late outcome lands nowhere.
  control(*service, "/_test/fail?path=/zzharu/gateway/batchOperation.action&times=3&hold=1");
  auto* leaving = open({{"bookId", 502}, {"openChapterSection", 40}});
  ASSERT_TRUE(leaving);
  EXPECT_EQ(leaving->pageVC()->shownType(), ZQRReadTextDisplayVC::Loading);
  save("loading");
  nav->popToRootViewController(false);
  driver->settle();
  control(*service, "/_test/release?path=/zzharu/gateway/batchOperation.action");
  EXPECT_TRUE(spinUntilQuiet());
  EXPECT_EQ(nav->topViewController(), root);

  // Offline again: the bar's back button leaves the error page (last: the services'
  // back takes the reader's stack down).
  control(*service, "/_test/fail?path=/zzharu/gateway/batchOperation.action&times=6&drop=1");
  auto* again = open({{"bookId", 502}, {"openChapterSection", 80}});
  ASSERT_TRUE(again);
  ASSERT_TRUE(pageShows(again, ZQRReadTextDisplayVC::Error));
  ASSERT_TRUE(driver->tap(again->naviBar()->backButton())) << driver->lastFailure().toStdString();
  EXPECT_TRUE(driver->runUntil([&] { return nav->topViewController() == root; }));
  control(*service, "/_test/reset");
}

TEST_F(ReadingScreen, PagesInEverySkinByDayAndNightAtThreeSizesAndTwoScreens) {
  for (const DeviceProfile& profile : {DeviceProfile::phone375x667(), DeviceProfile::phone320x568()}) {
    rebuild(profile);
    const int w = int(profile.width), h = int(profile.height);
    for (qint64 size : {14, 18, 28}) {
      ZQRPreferanceManager::setReaderDisplayTextSize(size);
      auto* screen = open({{"bookId", 502}, {"openChapterSection", 5}});
      ASSERT_TRUE(screen);
      ASSERT_TRUE(pageShows(screen));
      for (qint64 skin = 0; skin < 5; ++skin) {
        screen->model()->setSkin(skin);
        screen->setupAppearance();
        save(QStringLiteral("page-%1x%2-size%3-skin%4-day").arg(w).arg(h).arg(size).arg(skin));
      }
      screen->model()->toggleNight();
      screen->setupAppearance();
      save(QStringLiteral("page-%1x%2-size%3-night").arg(w).arg(h).arg(size));
      screen->model()->toggleNight();
      nav->popToRootViewController(false);
      driver->settle();
    }
  }
}

struct PromptDelegate : ZQRReaderPromptCellDelegate {
  int returns = 0;
  void clickReturnButtonInEndPage() override { ++returns; }
};

TEST_F(ReadingScreen, UnavailablePromptInDayNightAndTheDetailVariant) {
  const ZQRReaderPromptCellType type = ZQRReaderPromptCellType::bookUnavailable();
  EXPECT_EQ(type.msgTitle, QStringLiteral("已下架"));
  EXPECT_EQ(type.msgSubTitle, QStringLiteral("非常抱歉，这本书已经下架啦～"));
  EXPECT_EQ(type.buttonTitles, QStringList{QStringLiteral("返回")});
  EXPECT_EQ(type.actions, QList<int>{0});
  auto* page = new ui::ViewController;
  nav->pushViewController(page, false);
  // As on the reading screen, whose bars show only on a tap: no day bar over a night page.
  nav->setNavigationBarHidden(true);
  driver->settle();
  auto* cell = new ZQRReaderPromptCell(page->view()->bounds(), page->view());
  page->view()->addSubview(cell);
  PromptDelegate delegate;
  cell->setDelegate(&delegate);
  cell->setType(type);
  ASSERT_EQ(cell->buttons().size(), 1);
  EXPECT_EQ(cell->buttons().first()->tag(), 0);
  EXPECT_TRUE(cell->relatedLabel()->isHidden());  // no related-books grid
  for (qint64 mode : {0, 1, 2}) {
    cell->setVisibleMode(mode);
    save(QStringLiteral("prompt-unavailable-mode%1").arg(mode));
  }
  EXPECT_EQ(cell->contentView()->backgroundColor(), QColor(Qt::white));  // mode 2
  ASSERT_TRUE(driver->tap(cell->buttons().first()));
  EXPECT_EQ(delegate.returns, 1);
  nav->setNavigationBarHidden(false);
}

// Buying from the reading screen against the local service's paid books: 503 sells
// chapters 6 to 300 (6 costs 10 fen, 7 12, 8 0, the rest 15), 504 is sold whole for 990.
class ReadingPurchase : public ReadingScreen {
 protected:
  void SetUp() override {
    ReadingScreen::SetUp();
    ui::ProgressHud::setObserver([this](const ui::ProgressHud::Change& change) {
      if (change.shown) hud << change.text;
    });
  }
  void TearDown() override {
    ui::ProgressHud::setObserver({});
    ui::ProgressHud::dismiss();
    ReadingScreen::TearDown();
  }
  // A reader whose balances the service and the app agree on: coins in tenths, tickets in
  // fen. The service keeps what a token bought while it runs, so each test has its own.
  static void login(qint64 coinTenths, quint64 tickets) {
    auto& users = ZQUserManager::shareUserManager();
    users.setToken(QStringLiteral("tok-rpay-%1-%2").arg(coinTenths).arg(tickets));
    auto user = std::make_shared<ZQUser>();
    user->userId = 4001;
    user->coin = double(coinTenths) / 10;
    user->ticketBalance = tickets;
    user->token = users.token();
    users.setActiveUser(user);
  }
  static void guestsMayBuy(const char* value) {
    auto s = std::make_shared<ZQStrategy>();
    s->strategyMark = QStringLiteral("appstoreBuyRegister");
    s->incDecValue = QString::fromLatin1(value);
    ASSERT_TRUE(ZQStrategyStore::shareStrategyStore().saveWithStrategies({s}, 5));
  }
  ZQRReaderBuyCell* buyView(ZQRScrollPageContainerVC* screen) { return screen->pageVC()->buyView(); }
  // Until the sheet is up with its options.
  bool sheetReady(ZQRScrollPageContainerVC* screen) {
    return driver->runUntil([&] {
      const auto vm = screen->model()->popPayViewModel();
      return screen->curPopoverView() == screen->popPayView() && !vm->calculating().get() &&
             !vm->dataSources().get().isEmpty();
    });
  }
  ui::View* option(ZQRScrollPageContainerVC* screen, const QString& title) {
    ZQRPopPayView* sheet = screen->popPayView();
    const auto rows = screen->model()->popPayViewModel()->dataSources().get().value(0);
    for (int i = 0; i < rows.size(); ++i)
      if (rows.at(i)->title == title) return sheet->collectionView()->cellForItemAtIndexPath(ui::IndexPath(0, i));
    return nullptr;
  }
  QStringList optionTitles(ZQRScrollPageContainerVC* screen) {
    QStringList out;
    for (const auto& item : screen->model()->popPayViewModel()->dataSources().get().value(0)) out << item->title;
    return out;
  }
  bool tipShows(const QString& text) {
    return driver->runUntil([&] { return driver->findByText(text) != nullptr; });
  }
  // A tip lies over the sheet's pay button while it shows: taken away here rather than
  // waited for.
  void clearTips() {
    for (ZQTipsView* tip : driver->findAll<ZQTipsView>()) tip->remove();
    driver->settle();
  }

  // From the buy view of the chapter on screen: the sheet's 购买本章, paid, until the chapter reads.
  void buyThisChapter(ZQRScrollPageContainerVC* screen) {
    ASSERT_TRUE(driver->tap(buyView(screen)->buyButton()));
    ASSERT_TRUE(sheetReady(screen));
    ASSERT_TRUE(driver->tap(option(screen, "购买本章")));
    hud.clear();
    ASSERT_TRUE(driver->tap(screen->popPayView()->payButton())) << driver->lastFailure().toStdString();
    ASSERT_TRUE(driver->runUntil([&] { return hud.contains("支付成功"); }));
    ASSERT_TRUE(pageShows(screen));
    ui::ProgressHud::dismiss();
    clearTips();
  }
  // Opens the chapter, buys it from its buy view and goes back to the root.
  void buyChapter(qint64 book, int section) {
    auto* screen = open({{"bookId", book}, {"openChapterSection", section}});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
    buyThisChapter(screen);
    if (HasFatalFailure()) return;
    nav->popToRootViewController(false);
    driver->settle();
  }
  // The reader home on its shelf, switched to 已购, until it holds `expected` books: the
  // shelf and its cells.
  std::pair<ZQRBookShelfViewController*, QList<ZQRBookShelfCurrentCell*>> boughtShelf(int expected) {
    auto model = ZQRViewModel::create<ZQRHomeViewModel>(services.get());
    model->setEnterType(1);
    auto* home = new ZQRHomeViewController(model);
    nav->pushViewController(home, false);
    driver->settle();
    auto* shelf = qobject_cast<ZQRBookShelfViewController*>(home->viewControllers().value(0));
    EXPECT_TRUE(shelf);
    if (!shelf) return std::pair<ZQRBookShelfViewController*, QList<ZQRBookShelfCurrentCell*>>{};
    const auto headers = driver->findAll<ZQRBookShelfHistoryHeader>();
    EXPECT_FALSE(headers.isEmpty());
    if (!headers.isEmpty()) {
      EXPECT_TRUE(driver->tap(headers.first()->purchasedBooksBtn())) << driver->lastFailure().toStdString();
    }
    // The stored list shows first; the service's, once it comes, reloads the grid and its
    // cells take other rows.
    EXPECT_TRUE(driver->runUntil([&] {
      driver->settle();
      return !shelf->model()->getBoughtBookCommand()->isExecuting() &&
             int(shelf->model()->boughtCellVMs().get().size()) == expected &&
             shelf->collectionView()->numberOfItemsInSection(0) == expected;
    }));
    QList<ZQRBookShelfCurrentCell*> cells;
    for (int i = 0; i < expected; ++i)
      cells << qobject_cast<ZQRBookShelfCurrentCell*>(driver->cellAt(shelf->collectionView(), ui::IndexPath(0, i)));
    return std::pair{shelf, cells};
  }

  QStringList hud;
};

TEST_F(ReadingPurchase, BuyViewSheetAndAPaymentThatOpensTheChapter) {
  login(5000, 0);
  auto* screen = open({{"bookId", 503}, {"openChapterSection", 6}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  ZQRReaderBuyCell* buy = buyView(screen);
  EXPECT_EQ(buy->msgTitle()->text(), "本章收费，购买后可以继续阅读");
  EXPECT_EQ(buy->priceLabel()->text(), "本章价格：1墨鲸币");
  EXPECT_EQ(buy->blanceText()->text(), "我的余额：500墨鲸币 0元听读券");
  EXPECT_EQ(buy->buyButton()->currentTitle(), "我要购买");
  EXPECT_FALSE(buy->displayView()->visibleText().isEmpty());  // the free preview
  save("buy-view-day-375");
  screen->model()->toggleNight();
  screen->setupAppearance();
  EXPECT_EQ(buy->backgroundColor(), ZQRUIAppearance::defaultAppearance().readerBGColor());
  EXPECT_EQ(buy->blanceText()->textColor(), QColor(187, 187, 187));
  save("buy-view-night-375");
  screen->model()->toggleNight();
  screen->setupAppearance();

  // The button raises the sheet over the overlay; the options start at the chapter read.
  ASSERT_TRUE(driver->tap(buy->buyButton()));
  ASSERT_TRUE(sheetReady(screen));
  ZQRPopPayView* sheet = screen->popPayView();
  EXPECT_FALSE(screen->grayView()->isHidden());
  EXPECT_EQ(screen->grayView()->alpha(), 1);
  EXPECT_EQ(sheet->frame().bottom(), screen->view()->bounds().height());
  EXPECT_EQ(sheet->title()->attributedText().text(), "第6章");
  EXPECT_EQ(optionTitles(screen), (QStringList{"购买本章", "后10章", "后50章", "自定义"}));
  EXPECT_FALSE(sheet->isAutoBuy());
  save("sheet-over-page-375");

  // Ticking the box tips once; the choice of ten chapters prices them (10+12+0+7×15).
  ASSERT_TRUE(driver->tap(sheet->autoBuyButton()));
  EXPECT_TRUE(tipShows("可以在阅读器设置中取消自动购买"));
  clearTips();
  ASSERT_TRUE(driver->tap(option(screen, "后10章")));
  EXPECT_EQ(screen->model()->popPayViewModel()->selectedIndexPath().get(), ui::IndexPath(0, 1));
  EXPECT_EQ(sheet->amountLabel()->attributedText().text(), "12.7墨鲸币");
  // Taps on the sheet and inside the grid keep it open.
  ASSERT_TRUE(driver->tap(sheet->balanceTipLabel()));
  EXPECT_EQ(screen->curPopoverView(), sheet);

  ASSERT_TRUE(driver->tap(sheet->payButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return hud.contains("支付成功"); }));
  EXPECT_EQ(hud.indexOf("正在支付..."), hud.indexOf("支付成功") - 1);
  EXPECT_EQ(sheet->frame().top(), screen->view()->bounds().height());
  EXPECT_TRUE(driver->runUntil([&] { return screen->grayView()->isHidden(); }));
  // The chapter windows read the bought chapters again: the chapter opens.
  ASSERT_TRUE(pageShows(screen));
  EXPECT_EQ(screen->model()->chapterIndex(), 5);
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 487.3);
  EXPECT_TRUE(ZQRBookDetail::readBookDetailFromDBWithID(503)->autoBuy);
  EXPECT_EQ(ZQRChapterStore::readAllNeedPayChapterFromDBOfBookId(503, 6).first()->section, 16);

  // From the purse: the box now opens ticked (the book's own flag), the options from
  // the first chapter still unbought.
  ui::ProgressHud::dismiss();
  ASSERT_TRUE(driver->tapAt(zone(1)));
  ASSERT_TRUE(driver->tap(screen->toolBar()->itemButton(ZQRReadBottomToolBar::Purse)));
  ASSERT_TRUE(sheetReady(screen));
  EXPECT_TRUE(sheet->isAutoBuy());
  EXPECT_EQ(sheet->title()->attributedText().text(), "第16章");
  EXPECT_EQ(optionTitles(screen).first(), "后10章");
}

// While the chapter opened shows a buy view or an error page, the position saved stays the
// page read before; once bought, or prepared again, the chapter opens at the page asked for,
// and that page is saved.
TEST_F(ReadingPurchase, TheSavedPositionWaitsWhileABuyViewOrAnErrorPageShows) {
  login(5007, 0);
  const struct {
    const char* what;
    qint64 book;
    int read, asked;  // sections: one read before, one that shows no text at first
    int shown;
    std::function<void()> before;
    std::function<void(ZQRScrollPageContainerVC*)> bring;  // until its text shows
  } cases[] = {
      {"a buy view", 503, 2, 6, ZQRReadTextDisplayVC::Buy, [] {},
       [&](ZQRScrollPageContainerVC* screen) { buyThisChapter(screen); }},
      {"an error page", 502, 2, 5, ZQRReadTextDisplayVC::Error,
       [&] { control(*service, "/_test/fail?path=/zzharu/gateway/batchOperation.action&times=6&drop=1"); },
       [&](ZQRScrollPageContainerVC* screen) {
         control(*service, "/_test/reset");
         ASSERT_TRUE(driver->tapAt(zone(1)));  // a tap on the error page prepares again
         ASSERT_TRUE(pageShows(screen));
       }},
  };
  using Position = std::pair<qint64, qint64>;  // section, page
  const auto saved = [](qint64 book) {
    const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(book);
    return history ? Position(history->chapterSection, history->chapterPageOffset) : Position(-1, -1);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* reading = open({{"bookId", c.book}, {"openChapterSection", c.read}, {"openChapterPageOffset", 1}});
    ASSERT_TRUE(reading);
    ASSERT_TRUE(pageShows(reading));
    reading->model()->waitForHistory();
    nav->popToRootViewController(false);
    driver->settle();
    ASSERT_EQ(saved(c.book), Position(c.read, 1));

    c.before();
    auto* screen = open({{"bookId", c.book}, {"openChapterSection", c.asked}, {"openChapterPageOffset", 2}});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(pageShows(screen, c.shown));
    screen->model()->waitForHistory();
    EXPECT_EQ(saved(c.book), Position(c.read, 1)) << "the page read before stays saved";

    c.bring(screen);
    if (HasFatalFailure()) return;
    const auto vm = screen->model();
    EXPECT_EQ(vm->chapterIndex(), c.asked - 1);
    ASSERT_GT(vm->currentHolder()->pages.size(), 2);
    EXPECT_EQ(vm->pageIndex(), 2) << "the page asked for";
    vm->waitForHistory();
    EXPECT_EQ(saved(c.book), Position(c.asked, 2));
    nav->popToRootViewController(false);
    driver->settle();
  }
}

// A book's detail page with a reading screen opened over it from its catalogue tab: the
// chapters bought there lose their 付费 in that tab once the page shows again, and the
// chapter read is the one marked 正在阅读.
TEST_F(ReadingPurchase, TheCatalogueTabUnderTheReadingScreenShowsTheChaptersBoughtThere) {
  login(5005, 0);
  services->pushViewModel(
      ZQRViewModel::create<ZQRBookDetailVM>(services.get(), QVariantMap{{kZQRDataIdKey, 503}}), false);
  driver->settle();
  auto* page = qobject_cast<ZQRBookDetailVC*>(nav->topViewController());
  ASSERT_TRUE(page);
  auto* list = qobject_cast<ZQRChapterListVC*>(page->viewControllers().value(1));
  ASSERT_TRUE(list);
  page->jumpToDetailOrChapterListWithItemType(1);
  ASSERT_TRUE(driver->runUntil(
      [&] { return list->model()->chapters().size() >= 20 && list->model()->fetchRemoteDataCount() > 0; }));
  // The mark of the row of `section` as the tab shows it.
  const auto mark = [&](int section) {
    ui::TableViewCell* cell = driver->cellAt(list->tableView(), ui::IndexPath(0, section - 1));
    return cell ? cell->detailTextLabel()->text() : QStringLiteral("(no row)");
  };
  for (int section : {6, 7, 15, 16}) EXPECT_EQ(mark(section), "付费") << section;

  // The page's loading view covers both tabs until the book's details have come too, so
  // the row is tapped once a user could tap it. A late reply (the list fetched again after
  // the book's details) may reload the table while the tap settles, and the row's cell is
  // then a new one: it is looked up again.
  const auto tapRow = [&](int row) {
    QPointF at;
    (void)driver->runUntil([&] {
      ui::TableViewCell* cell = driver->cellAt(list->tableView(), ui::IndexPath(0, row));
      return cell && driver->whyNotTappable(cell, &at).isEmpty();
    });
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (driver->tap(driver->cellAt(list->tableView(), ui::IndexPath(0, row)))) return true;
      if (!driver->lastFailure().startsWith(QStringLiteral("gone"))) return false;
    }
    return false;
  };
  ASSERT_TRUE(tapRow(5)) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQRScrollPageContainerVC*>(nav->topViewController()); }));
  auto* screen = qobject_cast<ZQRScrollPageContainerVC*>(nav->topViewController());
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  ASSERT_TRUE(driver->tap(buyView(screen)->buyButton()));
  ASSERT_TRUE(sheetReady(screen));
  ASSERT_TRUE(driver->tap(option(screen, "后10章")));
  ASSERT_TRUE(driver->tap(screen->popPayView()->payButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return hud.contains("支付成功"); }));
  ASSERT_TRUE(pageShows(screen));
  ui::ProgressHud::dismiss();
  clearTips();

  nav->popViewController(false);
  driver->settle();
  ASSERT_EQ(nav->topViewController(), page);
  EXPECT_EQ(mark(6), "正在阅读");
  for (int section : {7, 15}) EXPECT_EQ(mark(section), "") << section;
  EXPECT_EQ(mark(16), "付费");
  save("detail-catalogue-after-purchase-375");
}

// 灯下读 sells its chapters from the fourth at 12 fen: the chapter bought opens with its
// text, the balances the sheet reported are every screen's, and the buy view's line
// follows them.
TEST_F(ReadingPurchase, AChapterOfTheLampBookBoughtOpensWithItsText) {
  login(500, 0);
  auto* screen = open({{"bookId", 501}, {"openChapterSection", 7}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  ZQRReaderBuyCell* buy = buyView(screen);
  EXPECT_EQ(buy->blanceText()->text(), "我的余额：50墨鲸币 0元听读券");
  ASSERT_TRUE(driver->tap(buy->buyButton()));
  ASSERT_TRUE(sheetReady(screen));
  ASSERT_TRUE(driver->tap(option(screen, "购买本章")));
  int announced = 0;
  QObject listener;
  NotificationCenter::defaultCenter().addObserver(&listener, QString::fromLatin1(kUserBalanceChangeNotice), nullptr,
                                                  [&announced](const Notification&) { ++announced; });
  ASSERT_TRUE(driver->tap(screen->popPayView()->payButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return hud.contains("支付成功"); }));
  ASSERT_TRUE(pageShows(screen)) << "the bought chapter reads, not 未购买";
  EXPECT_EQ(screen->model()->chapterIndex(), 6);
  EXPECT_TRUE(shownText(screen).startsWith(QStringLiteral("第七章"))) << shownText(screen).toStdString();
  EXPECT_DOUBLE_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 48.8);
  EXPECT_EQ(announced, 1);
  save("lamp-chapter-bought-375");
}

// The chapters bought while reading put their books on the shelf's 已购, the last bought
// first, in the grid's columns; a row opens its book.
TEST_F(ReadingPurchase, TheShelfsBoughtViewListsTheBooksBoughtWhileReading) {
  login(5004, 0);
  buyChapter(503, 6);
  if (HasFatalFailure()) return;
  {
    const auto [shelf, cells] = boughtShelf(1);
    ASSERT_TRUE(shelf && cells.size() == 1 && cells[0]);
    EXPECT_EQ(cells[0]->bookNameLB()->text(), "墨海拾遗");
    const double left = cells[0]->frame().left();
    EXPECT_LT(left, shelf->collectionView()->bounds().width() / 3) << "a single book stands in the first column";
    save("shelf-bought-one-375");
    nav->popToRootViewController(false);
    driver->settle();
  }
  buyChapter(501, 7);
  if (HasFatalFailure()) return;
  const auto [shelf, cells] = boughtShelf(2);
  ASSERT_TRUE(shelf && cells.size() == 2 && cells[0] && cells[1]);
  EXPECT_EQ(cells[0]->bookNameLB()->text(), "灯下读") << "the last bought first";
  EXPECT_EQ(cells[1]->bookNameLB()->text(), "墨海拾遗");
  // The second book in the middle column: next to the first, not at the far edge.
  const double step = cells[1]->frame().left() - cells[0]->frame().left();
  EXPECT_GT(step, cells[0]->frame().width());
  EXPECT_LT(step, 2 * cells[0]->frame().width()) << "the middle column is left empty";
  save("shelf-bought-two-375");

  // A row opens its book's detail, which names it.
  ASSERT_TRUE(driver->tap(cells[1]->bookCoverIV())) << driver->lastFailure().toStdString();
  auto* detail = qobject_cast<ZQRBookDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->viewModel()->params().value("dataId").toLongLong(), 503);
  EXPECT_TRUE(driver->runUntil([&] {
    driver->settle();
    ui::View* name = driver->findByText(QStringLiteral("墨海拾遗"), detail->view());
    return name && driver->isVisibleOnScreen(name);
  }));
  save("shelf-bought-opens-detail-375");
}

// A store book sold at 5 fen a thousand words: its fourth chapter, the first past the free
// ones, shows the buy view at its 1,800 words' price; bought, it reads, and the book is on
// the shelf's 已购.
TEST_F(ReadingPurchase, AStoreBooksPaidChapterIsBoughtAtItsWordsPriceAndListed) {
  login(5006, 0);
  auto* screen = open({{"bookId", 7102}, {"openChapterSection", 4}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  ZQRReaderBuyCell* buy = buyView(screen);
  EXPECT_EQ(buy->msgTitle()->text(), "本章收费，购买后可以继续阅读");
  EXPECT_EQ(buy->priceLabel()->text(), "本章价格：0.9墨鲸币");
  EXPECT_EQ(buy->blanceText()->text(), "我的余额：500.6墨鲸币 0元听读券");
  EXPECT_FALSE(buy->displayView()->visibleText().isEmpty());  // the free preview
  save("store-book-buy-view-375");
  buyThisChapter(screen);
  if (HasFatalFailure()) return;
  EXPECT_EQ(screen->model()->chapterIndex(), 3);
  EXPECT_TRUE(shownText(screen).startsWith(QStringLiteral("第4章"))) << shownText(screen).left(40).toStdString();
  EXPECT_DOUBLE_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 499.7);
  save("store-book-chapter-bought-375");
  nav->popToRootViewController(false);
  driver->settle();

  const auto [shelf, cells] = boughtShelf(1);
  ASSERT_TRUE(shelf && cells.size() == 1 && cells[0]);
  EXPECT_EQ(cells[0]->bookNameLB()->text(), "城南旧事新编");
}

TEST_F(ReadingPurchase, ShortBalancesGoToTheRecharge) {
  // Half a coin for a one-coin chapter: the buy view itself recharges.
  login(5, 0);
  auto* screen = open({{"bookId", 503}, {"openChapterSection", 6}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  EXPECT_EQ(buyView(screen)->buyButton()->currentTitle(), "余额不足，去充值");
  EXPECT_FALSE(buyView(screen)->balanceEnough());
  save("buy-view-short-375");
  ASSERT_TRUE(driver->tap(buyView(screen)->buyButton()));
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQRRechargeVC*>(nav->topViewController()); }));
  nav->popViewController(false);
  driver->settle();
  ASSERT_EQ(nav->topViewController(), screen);
  EXPECT_TRUE(screen->grayView()->isHidden());

  // Fifteen coins buy ten chapters but not fifty: the sheet's button recharges and closes.
  login(150, 0);
  screen->setupAppearance();
  ASSERT_TRUE(driver->runUntil([&] { return buyView(screen)->buyButton()->currentTitle() == "我要购买"; }));
  ASSERT_TRUE(driver->tap(buyView(screen)->buyButton()));
  ASSERT_TRUE(sheetReady(screen));
  ZQRPopPayView* sheet = screen->popPayView();
  ASSERT_TRUE(driver->tap(option(screen, "后50章")));
  EXPECT_EQ(sheet->payButton()->currentTitle(), "余额不足，去充值");
  ASSERT_TRUE(driver->tap(sheet->payButton()));
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQRRechargeVC*>(nav->topViewController()); }));
  EXPECT_NE(screen->curPopoverView(), sheet);
  EXPECT_EQ(sheet->frame().top(), screen->view()->bounds().height());
}

TEST_F(ReadingPurchase, AFailedAutomaticPurchaseShowsTheShortBalance) {
  // The book buys each chapter as it comes; with no coins the service refuses. (The
  // reader's services as the app installs them; the test puts the session's back.)
  const ZQSessionServices session = ZQUserManager::shareUserManager().services();
  ZQRReaderServices::install();
  const auto restore = qScopeGuard([session] {
    ZQRReadDataPrepareHandler::setAutoPurchaseStep(nullptr);
    ZQUserManager::shareUserManager().setServices(session);
  });
  login(0, 0);
  auto detail = std::make_shared<ZQRBookDetail>();
  detail->bookId = 503;
  detail->name = QStringLiteral("墨海拾遗");
  detail->saveBookDetailToDB();
  ASSERT_TRUE(detail->saveAutoBuyToDB(true));
  auto* screen = open({{"bookId", 503}, {"openChapterSection", 6}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  const auto holder = screen->model()->currentHolder();
  ASSERT_TRUE(holder->payError);
  EXPECT_EQ(holder->payError->code, 45);
  EXPECT_EQ(buyView(screen)->buyButton()->currentTitle(), "余额不足，去充值");
  ASSERT_TRUE(driver->tap(buyView(screen)->buyButton()));
  EXPECT_TRUE(driver->runUntil([&] { return qobject_cast<ZQRRechargeVC*>(nav->topViewController()); }));
}

TEST_F(ReadingPurchase, CustomCountTheOverlayAndAMalformedReply) {
  login(5001, 0);
  auto* screen = open({{"bookId", 503}, {"openChapterSection", 6}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  ASSERT_TRUE(driver->tap(buyView(screen)->buyButton()));
  ASSERT_TRUE(sheetReady(screen));
  ZQRPopPayView* sheet = screen->popPayView();
  const auto vm = screen->model()->popPayViewModel();

  // "自定义" asks for a count and moves no selection by itself.
  ASSERT_TRUE(driver->tap(option(screen, "自定义")));
  ZQRPopChooseCountView* dialog = nullptr;
  ASSERT_TRUE(driver->runUntil([&] {
    dialog = ZQRPopChooseCountView::shared();
    return dialog && dialog->alpha() == 1;
  }));
  EXPECT_EQ(vm->selectedIndexPath().get(), ui::IndexPath(0, 0));
  EXPECT_EQ(dialog->remainLabel()->text(), "295章");
  save("count-dialog-375");
  const struct {
    const char* text;
    const char* tip;
  } refused[] = {{"0", "输入章节数不能为0"}, {"", "输入章节数不能为0"}, {"296", "输入章节数超出范围"}};
  for (const auto& r : refused) {
    dialog->textField()->setText(QString::fromLatin1(r.text));
    ASSERT_TRUE(driver->tap(dialog->confirmButton())) << driver->lastFailure().toStdString();
    EXPECT_TRUE(tipShows(QString::fromUtf8(r.tip))) << r.text;
    EXPECT_EQ(ZQRPopChooseCountView::shared(), dialog);
  }
  dialog->textField()->setText("30");
  ASSERT_TRUE(driver->tap(dialog->confirmButton()));
  ASSERT_TRUE(driver->runUntil([&] { return !ZQRPopChooseCountView::shared(); }));
  EXPECT_EQ(optionTitles(screen).last(), "后30章");
  EXPECT_EQ(vm->selectedIndexPath().get(), ui::IndexPath(0, 3));
  EXPECT_EQ(sheet->amountLabel()->attributedText().text(), "42.7墨鲸币");  // 10+12+0+27×15
  // Again: the dialog comes pre-filled with the chosen count.
  ASSERT_TRUE(driver->tap(option(screen, "后30章")));
  ASSERT_TRUE(driver->runUntil([&] { return ZQRPopChooseCountView::shared() != nullptr; }));
  EXPECT_EQ(ZQRPopChooseCountView::shared()->textField()->text(), "30");
  ASSERT_TRUE(driver->tap(ZQRPopChooseCountView::shared()->cancelButton()));
  ASSERT_TRUE(driver->runUntil([&] { return driver->findAll<ZQRPopChooseCountView>().isEmpty(); }));

  // A tap on the overlay above the sheet closes it all; the book's flag stays as it was.
  ASSERT_TRUE(driver->tap(sheet->autoBuyButton()));
  ASSERT_TRUE(driver->tapAt(QPointF(180, 60)));
  EXPECT_FALSE(screen->curPopoverView());
  EXPECT_TRUE(screen->grayView()->isHidden());
  EXPECT_EQ(sheet->frame().top(), screen->view()->bounds().height());
  EXPECT_FALSE(screen->model()->autoBuy());

  // A payment whose reply cannot be read ends in an error message, the flag untouched.
  ASSERT_TRUE(driver->tap(buyView(screen)->buyButton()));
  ASSERT_TRUE(sheetReady(screen));
  ASSERT_TRUE(driver->tap(sheet->autoBuyButton()));
  clearTips();
  failNext("/zzharu/gateway/serialOperation.action", "content=%7B%22status%22%3A0%2C%22list%22%3A%22x%22%7D");
  ASSERT_TRUE(driver->tap(sheet->payButton()));
  ASSERT_TRUE(driver->runUntil([&] { return hud.size() >= 2 && hud.first() == "正在支付..."; }));
  EXPECT_EQ(ui::ProgressHud::kind(), ui::ProgressHud::Kind::Error);
  EXPECT_FALSE(hud.contains("支付成功"));
  EXPECT_FALSE(ZQRBookDetail::readBookDetailFromDBWithID(503)->autoBuy);
  EXPECT_EQ(screen->model()->currentHolder()->bought(), false);

  // The discount button opens the membership page as the sheet goes down.
  ui::ProgressHud::dismiss();
  ASSERT_TRUE(driver->tap(buyView(screen)->buyButton()));
  ASSERT_TRUE(sheetReady(screen));
  ASSERT_FALSE(sheet->discountButton()->isHidden());
  ASSERT_TRUE(driver->tap(sheet->discountButton()));
  EXPECT_TRUE(driver->runUntil([&] { return qobject_cast<ZQVipMemberVC*>(nav->topViewController()); }));
  EXPECT_EQ(sheet->frame().top(), screen->view()->bounds().height());
}

TEST_F(ReadingPurchase, TheViewsOnTheSmallScreenByNight) {
  rebuild(DeviceProfile::phone320x568());
  login(5003, 0);
  auto* screen = open({{"bookId", 503}, {"openChapterSection", 6}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  save("buy-view-day-320");
  screen->model()->toggleNight();
  screen->setupAppearance();
  save("buy-view-night-320");
  ASSERT_TRUE(driver->tap(buyView(screen)->buyButton()));
  ASSERT_TRUE(sheetReady(screen));
  EXPECT_EQ(screen->popPayView()->frame().height(), 404);
  EXPECT_EQ(screen->popPayView()->backgroundColor(), ZQRUIAppearance::defaultAppearance().readToolBarBGColor());
  save("sheet-over-page-night-320");
  ASSERT_TRUE(driver->tap(option(screen, "自定义")));
  ASSERT_TRUE(driver->runUntil([&] {
    const auto* d = ZQRPopChooseCountView::shared();
    return d && d->alpha() == 1;
  }));
  ZQRPopChooseCountView* dialog = ZQRPopChooseCountView::shared();
  EXPECT_EQ(dialog->boxView()->frame().size(), QSizeF(302, 203));
  EXPECT_EQ(dialog->textField()->textColor(), ZQRUIAppearance::defaultAppearance().readPayViewSubTitle().fColor);
  save("count-dialog-night-320");
}

TEST_F(ReadingPurchase, TheBookSoldWholeAndThePurse) {
  login(5002, 0);
  auto* screen = open({{"bookId", 504}, {"openChapterSection", 1}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  EXPECT_EQ(buyView(screen)->msgTitle()->text(), "本书收费，购买后可以继续阅读");
  EXPECT_EQ(buyView(screen)->priceLabel()->text(), "整本价格：99墨鲸币");
  // The purse opens the same sheet.
  ASSERT_TRUE(driver->tapAt(zone(1)));
  ASSERT_TRUE(driver->runUntil([&] { return screen->model()->bookDetail() != nullptr; }));
  ASSERT_TRUE(driver->tap(screen->toolBar()->itemButton(ZQRReadBottomToolBar::Purse)));
  ASSERT_TRUE(sheetReady(screen));
  ZQRPopPayView* sheet = screen->popPayView();
  EXPECT_EQ(sheet->frame().height(), 282);
  EXPECT_EQ(sheet->title()->attributedText().text(), "整本购买本书");
  EXPECT_FALSE(screen->barsShown());
  save("sheet-whole-375");
  ASSERT_TRUE(driver->tap(sheet->payButton()));
  ASSERT_TRUE(driver->runUntil([&] { return hud.contains("支付成功"); }));
  ASSERT_TRUE(pageShows(screen));
  EXPECT_EQ(ZQRBookDetail::readBookDetailFromDBWithID(504)->buyState, 1);
  ui::ProgressHud::dismiss();  // the success message blocks touches while it shows
  // Bought whole: nothing left for the purse, and asking again says so.
  ASSERT_TRUE(driver->tapAt(zone(1)));
  EXPECT_FALSE(screen->toolBar()->itemButton(ZQRReadBottomToolBar::Purse)->isEnabled());
  screen->showPopPayViewCommand()->execute();
  EXPECT_TRUE(tipShows("您已购买本书"));
}

TEST_F(ReadingPurchase, NobodyLoggedInLoginOrGuest) {
  ZQUserManager::shareUserManager().forgetInMemorySession();
  ZQUserManager::shareUserManager().setToken(QString());
  ASSERT_FALSE(ZQUserManager::shareUserManager().clientIsLogin());
  // Guests may not buy (no strategy, or 0): the login screen at once.
  auto* screen = open({{"bookId", 503}, {"openChapterSection", 6}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Buy));
  EXPECT_EQ(buyView(screen)->buyButton()->currentTitle(), "我要购买");
  for (const char* value : {"", "0"}) {
    if (*value) guestsMayBuy(value);
    ASSERT_TRUE(driver->tap(buyView(screen)->buyButton()));
    EXPECT_TRUE(driver->runUntil([&] {
      driver->settle();
      return nav->presentedViewController() != nullptr;
    })) << value;
    EXPECT_NE(screen->curPopoverView(), screen->loginConfirmView());
    nav->dismissViewController(false);
    driver->settle();
  }

  // They may: the panel, its three ways out.
  guestsMayBuy("1");
  for (const bool night : {false, true}) {
    if (night) rebuild(DeviceProfile::phone320x568());
    ZQRUIAppearance::defaultAppearance().setVisibleMode(night ? 1 : 0);
    auto* s = night ? open({{"bookId", 503}, {"openChapterSection", 6}}) : screen;
    ASSERT_TRUE(pageShows(s, ZQRReadTextDisplayVC::Buy));
    ASSERT_TRUE(driver->tap(buyView(s)->buyButton()));
    ASSERT_TRUE(driver->runUntil([&] { return s->curPopoverView() == s->loginConfirmView(); }));
    EXPECT_EQ(s->loginConfirmView()->frame().bottom(), s->view()->bounds().height());
    // At least 280 points, and room for the last button whatever the message takes.
    EXPECT_GE(s->loginConfirmView()->frame().height(), ZQRPayLoginConfirm::kHeight);
    EXPECT_LE(s->loginConfirmView()->cancel()->frame().bottom(), s->loginConfirmView()->bounds().height());
    EXPECT_EQ(s->loginConfirmView()->backgroundColor(), ZQRUIAppearance::defaultAppearance().readToolBarBGColor());
    save(night ? "login-panel-night-320" : "login-panel-day-375");
    if (!night) {
      // Cancel leaves the page as it was.
      ASSERT_TRUE(driver->tap(s->loginConfirmView()->cancel()));
      EXPECT_TRUE(driver->runUntil([&] { return s->grayView()->isHidden(); }));
      EXPECT_EQ(s->loginConfirmView()->frame().top(), s->view()->bounds().height());
      // Log in: the login screen, the panel down; the purchase does not resume.
      ASSERT_TRUE(driver->tap(buyView(s)->buyButton()));
      ASSERT_TRUE(driver->runUntil([&] { return s->curPopoverView() == s->loginConfirmView(); }));
      ASSERT_TRUE(driver->tap(s->loginConfirmView()->login()));
      EXPECT_TRUE(driver->runUntil([&] {
        driver->settle();
        return nav->presentedViewController() != nullptr;
      }));
      EXPECT_TRUE(driver->runUntil([&] { return s->grayView()->isHidden(); }));
      EXPECT_NE(s->curPopoverView(), s->popPayView());
      nav->dismissViewController(false);
      driver->settle();
    }
  }
  // Guest: the sheet over the still visible overlay, calculating until the guest is in and
  // the prices have come.
  ZQRUIAppearance::defaultAppearance().setVisibleMode(0);
  auto* guest = qobject_cast<ZQRScrollPageContainerVC*>(nav->topViewController());
  ASSERT_TRUE(guest);
  ASSERT_TRUE(driver->tap(guest->loginConfirmView()->guest()));
  ASSERT_TRUE(sheetReady(guest));
  EXPECT_TRUE(ZQUserManager::shareUserManager().clientIsLogin());
  EXPECT_FALSE(guest->grayView()->isHidden());
  EXPECT_EQ(optionTitles(guest).first(), "购买本章");
}

TEST(ReadingArt, EveryNameIsDrawn) {
  registerReadingArt();
  expectArtTableDrawn("reading");
}

}  // namespace
}  // namespace zq::test::reading_screen_test
