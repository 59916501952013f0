// The reading screen through the test driver against the local service: opening with and
// without a history, turning by tap zone and across chapters, the history, a jump (section
// 0 ignored), the catalogue round trip, the style panel, no network and retry, leaving
// mid-preparation; and its pictures.
#include <QDir>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQScreenArt.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "platform/foundation/Device.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "reader/reading/ZQRReadDataPrepareHandler.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/appearance/ZQRPreferanceManager.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/framework/ui/views/PopDialog.h"
#include "reader/framework/ui/views/ZQRNaviBar.h"
#include "reader/framework/ui/views/ZQRPopDialogItem.h"
#include "reader/framework/ui/views/ZQRPopDialogView.h"
#include "reader/reading/ui/CTDisplayView.h"
#include "reader/reading/ui/ZQRChapterListVC.h"
#include "reader/reading/ui/ZQRReadBottomToolBar.h"
#include "reader/reading/ui/ZQRReadStyleSettingView.h"
#include "reader/reading/ui/ZQRReadTextDisplayVC.h"
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"
#include "reader/reading/ui/ZQRReaderPromptCell.h"
#include "reader/reading/ui/ZQRReadingArt.h"
#include "reader/book/ui/ZQRBookDetailVC.h"
#include "support/ReaderWindowSupport.h"
#include "support/ArtTestSupport.h"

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
  void save(const QString& name) {
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + "/reader-reading", name).isEmpty()) << name.toStdString();
  }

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
  ASSERT_TRUE(driver->tapAt(zone(1)));
  EXPECT_TRUE(screen->barsShown());
  EXPECT_FALSE(screen->naviBar()->isHidden());
  EXPECT_FALSE(screen->toolBar()->isHidden());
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

TEST_F(ReadingScreen, UnpaidChapterShowsTheUnpaidErrorAndTheCatalogueRoundTrip) {
  auto* screen = open({{"bookId", 501}, {"openChapterSection", 8}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(pageShows(screen, ZQRReadTextDisplayVC::Error));
  EXPECT_EQ(screen->pageVC()->errorLabel()->text(), QStringLiteral("未购买"));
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

  // Larger text: more pages; the first character shown stays on screen.
  ASSERT_TRUE(vm->turnToNextPage());
  ASSERT_TRUE(driver->runUntil([&] { return !shownText(screen).isEmpty(); }));
  const qsizetype pagesAt18 = vm->currentHolder()->pages.size();
  const qsizetype shown = vm->currentHolder()->pages.at(vm->pageIndex()).start;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(driver->tap(panel->biggerButton()));
  EXPECT_EQ(ZQRPreferanceManager::readerDisplayTextSize(), 28);
  EXPECT_FALSE(panel->biggerButton()->isEnabled());
  ASSERT_TRUE(driver->runUntil([&] {
    const auto h = vm->currentHolder();
    return h && h->hasText() && h->text.bodyStyle.fontSize == 28;
  }));
  EXPECT_GT(vm->currentHolder()->pages.size(), pagesAt18);
  const auto page = vm->currentHolder()->pages.at(vm->pageIndex());
  EXPECT_LE(page.start, shown);
  EXPECT_GT(page.start + page.length, shown);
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
  save("error");
  control(*service, "/_test/reset");
  // A tap on the error page prepares again.
  ASSERT_TRUE(driver->tapAt(zone(1)));
  ASSERT_TRUE(pageShows(screen));
  nav->popToRootViewController(false);
  driver->settle();

  // Leaving while the chapter is being prepared: the late outcome lands nowhere.
  control(*service, "/_test/fail?path=/zzharu/gateway/batchOperation.action&times=3&delay=300");
  auto* leaving = open({{"bookId", 502}, {"openChapterSection", 40}});
  ASSERT_TRUE(leaving);
  EXPECT_EQ(leaving->pageVC()->shownType(), ZQRReadTextDisplayVC::Loading);
  save("loading");
  nav->popToRootViewController(false);
  driver->settle();
  EXPECT_TRUE(spinUntilQuiet());
  EXPECT_EQ(nav->topViewController(), root);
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
}

TEST(ReadingArt, EveryNameIsDrawn) {
  registerReadingArt();
  expectArtTableDrawn("reading");
}

}  // namespace
}  // namespace zq::test::reading_screen_test
