// The shelf screen through the test driver against the local service: the first
// appearance synchronising, the "all" view's cells at three widths, the add-book card,
// taps opening the reading screen or the detail page, edit mode with both bars, delete and
// download of the selection, the bought view's states, the recent-reading header's
// geometry and removals, the download button's states and ring, and the pull-down.
#include <QImage>

#include "ShelfScreenSupport.h"
#include "account/ZQUserManager.h"
#include "base/DeviceAddition.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "reader/bookshelf/ui/ZQRDownloadButton.h"
#include "reader/bookshelf/ui/ZQREditView.h"
#include "reader/bookshelf/ui/ZQRLoginView.h"
#include "reader/framework/ui/views/ZQRHeaderRefreshView.h"
#include "reader/reading/ui/ZQRReadTextDisplayVC.h"
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"
#include "reader/text/ZQRDownloadError.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::test::shelf_screen {
namespace {

using namespace shelf;

class ShelfScreen : public ShelfScreenTest {
 protected:
  // Four books on the shelf (newest first: 204 read, 203 unread with free chapters, 202
  // updated, 201 with every chapter downloaded) that the service lists too.
  void seedShelf() {
    putRow(201, 2, 71, "2026-11-01 10:00:00");
    putRow(202, 2, 72, "2026-11-02 10:00:00");
    putRow(203, 2, 73, "2026-11-03 10:00:00", 1);
    putRow(204, 2, 74, "2026-11-04 10:00:00");
    exec("UPDATE BookShelfStoreTable SET readInfo = '12/300' WHERE bookId = 204");
    answerCollections(R"([
      {"collectionId":74,"id":204,"name":"雾港来信","downCount":-1},
      {"collectionId":73,"id":203,"name":"倒读的日记，一本书名很长很长的书","downCount":-1},
      {"collectionId":72,"id":202,"name":"山城钟声","updateState":1,"downCount":-1},
      {"collectionId":71,"id":201,"name":"河岸的灯","downCount":2}])");
    for (int chapter = 1; chapter <= 2; ++chapter)
      ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
          ZQStatement("INSERT OR IGNORE INTO ReadBookDownload (d_bookId, d_chapterId) VALUES (201, ?)", {chapter})));
  }
  void answerCollections(const char* list) {
    replaceNextBody(*service, kPullPath, QStringLiteral(R"({"status":0,"list":%1})").arg(QString::fromUtf8(list)));
  }
  static void addHistory(qint64 bookId, qint64 section = 3) {
    auto entry = std::make_shared<ZQRBookHistoryInfo>();
    entry->bookId = bookId;
    entry->name = QStringLiteral("书%1").arg(bookId);
    entry->chapterId = bookId * 10;
    entry->chapterSection = section;
    entry->chapterPageOffset = 2;
    entry->totalSection = 40;
    ZQRBookHistoryInfo::addStoreBookHistoryInfo(entry);
  }
  // Taps a button of the shown confirmation.
  bool tapAlert(const QString& title) {
    const auto alerts = driver->findAll<ZQAlertView>();
    if (alerts.isEmpty()) return false;
    ui::View* button = driver->findByText(title, alerts.last());
    return button && driver->tap(button);
  }
  static int items(ZQRBookShelfViewController* shelf) {
    return shelf->numberOfItemsInSection(shelf->collectionView(), 0);
  }
  QString stateText(ZQRBookShelfViewController* shelf, int item) {
    auto* cell = cellAt(shelf, item);
    return cell && !cell->stateLabel()->isHidden() ? cell->stateLabel()->text() : QString();
  }
};

TEST_F(ShelfScreen, TheFirstAppearanceSynchronisesAndShowsMixedBooksAtThreeWidths) {
  const DeviceProfile profiles[] = {DeviceProfile::phone320x568(), DeviceProfile::phone375x667(),
                                    DeviceProfile::phone414x736()};
  const double widths[] = {80, 93, 98};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(profiles[i].width);
    Device::setProfile(profiles[i]);
    ZQRBookShelfStoreHelper::removeHardAllBookInfo();
    UserDefaults::standard().removeObjectForKey(kBookShelfSyncWithBookShelfTypeAllKey);
    seedShelf();
    addHistory(204, 12);
    auto* shelf = openShelf();
    ASSERT_TRUE(shelf);
    EXPECT_GE(received(kPullPath).size(), i + 1);
    ASSERT_EQ(items(shelf), 5);  // four books and the add-book card
    EXPECT_EQ(stateText(shelf, 0), "已读12/300");
    EXPECT_EQ(stateText(shelf, 1), "未读");
    EXPECT_EQ(stateText(shelf, 2), "●有更新");
    EXPECT_EQ(cellAt(shelf, 0)->bookNameLB()->text(), "雾港来信");
    EXPECT_FALSE(cellAt(shelf, 1)->tryReadLogo()->isHidden());  // kept through the daily replacement
    EXPECT_TRUE(cellAt(shelf, 0)->tryReadLogo()->isHidden());
    EXPECT_FALSE(cellAt(shelf, 0)->downloadButton()->isHidden());
    EXPECT_TRUE(cellAt(shelf, 3)->downloadButton()->isHidden());  // every chapter downloaded
    EXPECT_TRUE(cellAt(shelf, 4)->emptyCellVM() != nullptr);
    EXPECT_DOUBLE_EQ(cellAt(shelf, 0)->frame().width(), widths[i]);
    EXPECT_NEAR(cellAt(shelf, 0)->bookCoverIV()->frame().height(), widths[i] * 226 / 160, 1e-9);
    save(QStringLiteral("shelf-all-%1").arg(int(profiles[i].width)));
    nav->popToRootViewController(false);
    driver->settle();
  }
}

TEST_F(ShelfScreen, TheDemoAccountsShelfAndRecentReadingShowTheirBooksDrawnCovers) {
  ZQUserManager::shareUserManager().setToken(QStringLiteral("demo-user-token-2001"));
  logIn();
  auto* shelf = openShelf();
  ASSERT_TRUE(shelf);
  // The reader world's shelf of the account, and the add-book card.
  ASSERT_EQ(items(shelf), 6);
  QStringList names;
  for (int i = 0; i < 5; ++i) names << cellAt(shelf, i)->bookNameLB()->text();
  EXPECT_EQ(names, QStringList({"灯下读", "江声夜渡", "墨海拾遗", "听潮集", "海上灯塔"}));

  // Reading one of them puts it on the recent-reading strip.
  ASSERT_TRUE(driver->tap(cellAt(shelf, 1)->bookCoverIV())) << driver->lastFailure().toStdString();
  auto* reading = qobject_cast<ZQRScrollPageContainerVC*>(nav->topViewController());
  ASSERT_TRUE(reading);
  ASSERT_TRUE(driver->runUntil([&] { return reading->pageVC()->shownType() == ZQRReadTextDisplayVC::Text; }));
  reading->model()->waitForHistory();
  nav->popViewController(false);
  driver->settle();
  settleShelf(shelf);
  auto* strip = header();
  ASSERT_TRUE(strip);
  ASSERT_TRUE(driver->runUntil([&] { return strip->bookItemViews().size() == 1; }));
  const auto& recent = strip->bookItemViews().first()->itemViewModel()->historyBookInfo();
  ASSERT_TRUE(recent);
  EXPECT_EQ(recent->bookId, 502);
  EXPECT_TRUE(recent->cover.endsWith(QStringLiteral("/files/images/reader/books/502.png"))) << recent->cover.toStdString();

  // Every cover arrives: the drawn picture of its book, no placeholder left.
  QString waiting;
  EXPECT_TRUE(driver->runUntil([&] {
    driver->settle();
    for (ui::ImageView* image : driver->findAll<ui::ImageView>(shelf->view())) {
      if (driver->isVisibleOnScreen(image) && image->image().name() == QStringLiteral("loading_cover")) {
        waiting = image->image().name();
        return false;
      }
    }
    return true;
  })) << waiting.toStdString();
  save(QStringLiteral("shelf-demo-375"));
}

TEST_F(ShelfScreen, AnEmptyShelfShowsOnlyTheAddBookCardWhichOpensTheStore) {
  auto* shelf = openShelf();
  ASSERT_TRUE(shelf);
  ASSERT_EQ(items(shelf), 1);
  auto* card = cellAt(shelf, 0);
  ASSERT_TRUE(card && card->emptyCellVM());
  EXPECT_TRUE(card->stateLabel()->isHidden());
  EXPECT_TRUE(card->downloadButton()->isHidden());
  EXPECT_TRUE(shows("最近阅读过的书会在这里"));
  save("shelf-empty");
  // A long press on the card does nothing.
  ASSERT_TRUE(driver->longPress(card));
  driver->settle();
  EXPECT_FALSE(shelf->model()->isEditMode());
  ASSERT_TRUE(driver->tap(card)) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(home->segmentedControl()->selectedSegmentIndex(), 1);
}

TEST_F(ShelfScreen, TapsOpenTheReadingScreenAtTheSavedPlaceOrTheDetailPage) {
  seedShelf();
  addHistory(202, 7);
  auto* shelf = openShelf();
  ASSERT_TRUE(shelf);
  // With history (and updateState 1).
  ASSERT_TRUE(driver->tap(cellAt(shelf, 2)->bookCoverIV())) << driver->lastFailure().toStdString();
  driver->settle();
  auto* top = dynamic_cast<ZQRViewController*>(nav->topViewController());
  ASSERT_TRUE(top);
  EXPECT_EQ(top->viewModel()->className(), "ZQRScrollPageContainerVM");
  EXPECT_EQ(top->viewModel()->params(),
            (QVariantMap{{"bookId", 202}, {"openChapterId", 2020}, {"openChapterSection", 7}, {"bookMaxSection", 40},
                         {"bookTitle", "书202"}, {"openChapterPageOffset", 2}, {"chapterTotal", 40},
                         {"chapterSort", true}, {"updateState", 1}}));
  nav->popViewController(false);
  driver->settle();
  // Without history.
  ASSERT_TRUE(driver->tap(cellAt(shelf, 1)->bookCoverIV()));
  driver->settle();
  top = dynamic_cast<ZQRViewController*>(nav->topViewController());
  ASSERT_TRUE(top);
  EXPECT_EQ(top->viewModel()->params().value("openChapterSection").toInt(), 1);
  EXPECT_EQ(top->viewModel()->params().value("chapterTotal").toInt(), 0);
  EXPECT_EQ(top->viewModel()->params().value("bookTitle").toString(), "倒读的日记，一本书名很长很长的书");
  nav->popViewController(false);
  driver->settle();
  // A cover of the strip reopens its book at the saved page.
  auto* strip = header();
  ASSERT_TRUE(strip);
  ASSERT_EQ(strip->bookItemViews().size(), 1);
  ASSERT_TRUE(driver->tap(strip->bookItemViews().first()->bookCoverIV())) << driver->lastFailure().toStdString();
  driver->settle();
  top = dynamic_cast<ZQRViewController*>(nav->topViewController());
  ASSERT_TRUE(top);
  EXPECT_EQ(top->viewModel()->params().value("openChapterSection").toInt(), 7);
  EXPECT_EQ(top->viewModel()->params().value("openChapterPageOffset").toInt(), 2);
}

TEST_F(ShelfScreen, EditModeSelectsDeletesAndDownloads) {
  seedShelf();
  auto* shelf = openShelf();
  ASSERT_TRUE(shelf);
  const auto vm = shelf->model();
  // A long press selects its book and shows both bars.
  ASSERT_TRUE(driver->longPress(cellAt(shelf, 1)));
  driver->settle();
  ASSERT_TRUE(vm->isEditMode());
  ASSERT_EQ(vm->selectCellVMs().size(), 1);
  EXPECT_EQ(vm->selectCellVMs().first()->shelfBookInfo()->bookIdValue(), 203);
  EXPECT_FALSE(shelf->customEditBar()->isHidden());
  EXPECT_TRUE(shelf->editView()->isEnable());
  EXPECT_NEAR(shelf->editView()->frame().top(), shelf->view()->bounds().bottom() - 50, 1e-9);
  EXPECT_TRUE(cellAt(shelf, 0)->downloadButton()->isHidden());
  EXPECT_FALSE(cellAt(shelf, 0)->selectIcon()->isHidden());
  save("shelf-edit");

  // "全选" after a partial selection selects all, once each; again selects none.
  ASSERT_TRUE(driver->tap(shelf->selectAllButton()));
  EXPECT_EQ(vm->selectCellVMs().size(), 4);
  EXPECT_EQ(shelf->selectAllButton()->titleLabel()->text(), "取消");
  ASSERT_TRUE(driver->tap(shelf->selectAllButton()));
  EXPECT_TRUE(vm->selectCellVMs().isEmpty());
  EXPECT_FALSE(shelf->editView()->isEnable());
  // A tap toggles one book.
  ASSERT_TRUE(driver->tap(cellAt(shelf, 0)->bookCoverIV()));
  driver->settle();
  ASSERT_EQ(vm->selectCellVMs().size(), 1);

  // Delete: "取消" keeps edit mode and the selection.
  ASSERT_TRUE(driver->tap(shelf->editView()->deleteButton()));
  driver->settle();
  ASSERT_TRUE(shows("删除后不再展示在书架中,\n确定要删除吗?"));
  ASSERT_TRUE(tapAlert("取消"));
  driver->settle();
  EXPECT_TRUE(vm->isEditMode());
  EXPECT_EQ(vm->selectCellVMs().size(), 1);
  // "确定": one deletion, edit mode ends at once, the book goes when it reports.
  ASSERT_TRUE(driver->tap(shelf->editView()->deleteButton()));
  driver->settle();
  ASSERT_TRUE(tapAlert("确定"));
  EXPECT_FALSE(vm->isEditMode());
  EXPECT_TRUE(shelf->customEditBar()->isHidden());
  settleShelf(shelf);
  EXPECT_EQ(received(kUploadPath).size(), 1);
  EXPECT_EQ(items(shelf), 4);
  EXPECT_FALSE(row(204).has_value());

  // The selection's download: refused without a network (edit mode kept), then allowed.
  ZQRBookDownloader::shareDownloader().setChapterRunner([](const std::shared_ptr<ZQRBookDownloadTask>& task) {
    task->setDownloadProgress(1);
    return std::optional<ZQRError>();
  });
  ASSERT_TRUE(driver->longPress(cellAt(shelf, 0)));
  driver->settle();
  network->setStatus(NetworkInfo::NotReachable);
  ASSERT_TRUE(driver->tap(shelf->editView()->donwloadButton()));
  driver->settle();
  EXPECT_TRUE(vm->isEditMode());
  EXPECT_EQ(vm->selectCellVMs().size(), 1);
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  ASSERT_TRUE(driver->tap(shelf->editView()->donwloadButton()));
  driver->settle();
  EXPECT_FALSE(vm->isEditMode());
  // The download runs to its end and the button goes.
  ASSERT_TRUE(driver->runUntil([&] {
    driver->settle();
    auto* cell = cellAt(shelf, 0);
    return cell && cell->downloadButton()->isHidden();
  }));
}

TEST_F(ShelfScreen, TheBoughtViewLoggedOutEmptyAndFailing) {
  auto* shelf = openShelf();
  ASSERT_TRUE(shelf);
  auto* strip = header();
  ASSERT_TRUE(strip);
  // Logged out: the prompt, and no request.
  ASSERT_TRUE(driver->tap(strip->purchasedBooksBtn()));
  settleShelf(shelf);
  EXPECT_TRUE(strip->purchasedBooksBtn()->isSelected());
  EXPECT_TRUE(shows("登录后才能看到已购书籍哦"));
  EXPECT_EQ(received(kBoughtPath).size(), 0);
  save("shelf-bought-logged-out");
  // A tap on the selected switch button does nothing.
  ASSERT_TRUE(driver->tap(strip->purchasedBooksBtn()));
  settleShelf(shelf);
  EXPECT_EQ(shelf->model()->bookShelfType().get(), 1u);

  // Logged in, nothing bought: the label (the screen refreshes at its next appearance).
  logIn();
  replaceNextBody(*service, kBoughtPath, R"({"status":0,"list":[]})");
  shelf->model()->autoSyncOneTimePerDayCommand()->execute(1);
  settleShelf(shelf);
  EXPECT_TRUE(shows("您还没有购买过书籍哦"));
  EXPECT_FALSE(shows("登录后才能看到已购书籍哦"));
  save("shelf-bought-empty");

  // A refusal: the error view with its texts; its retry fetches again and shows books.
  replaceNextBody(*service, kBoughtPath, R"({"status":1})");
  shelf->model()->getBoughtBookCommand()->execute();
  settleShelf(shelf);
  EXPECT_TRUE(shows("获取数据失败"));
  EXPECT_TRUE(shows("请检查移动或WIFI网络，或去阅读已下载的内容"));
  save("shelf-bought-failed");
  replaceNextBody(*service, kBoughtPath,
                  R"({"status":0,"list":[{"id":301,"name":"已购之书","cover":"http://127.0.0.1:1/none.png"}]})");
  ASSERT_TRUE(driver->tap(shelf->errorView()->reloadButton())) << driver->lastFailure().toStdString();
  settleShelf(shelf);
  ASSERT_EQ(items(shelf), 1);
  EXPECT_FALSE(shows("获取数据失败"));
  EXPECT_EQ(cellAt(shelf, 0)->bookNameLB()->text(), "已购之书");
  EXPECT_TRUE(cellAt(shelf, 0)->stateLabel()->isHidden());
  // The refusal's tip has gone by the time the books are pictured.
  driver->advance(5000);
  driver->settle();
  save("shelf-bought-books");
  // A pull-down in the bought view fetches the list again.
  const int fetches = int(received(kBoughtPath).size());
  replaceNextBody(*service, kBoughtPath,
                  R"({"status":0,"list":[{"id":301,"name":"已购之书","cover":"http://127.0.0.1:1/none.png"}]})");
  shelf->headerRefreshView()->refreshState().set(ZQRHeaderRefreshView::Refreshing);
  settleShelf(shelf);
  EXPECT_EQ(int(received(kBoughtPath).size()), fetches + 1);
  EXPECT_EQ(shelf->headerRefreshView()->refreshStateValue(), 0u);  // the result ended the refresh
  // A long press in the bought view: only the title and "完成" on the edit-mode bar.
  ASSERT_TRUE(driver->longPress(cellAt(shelf, 0)));
  driver->settle();
  EXPECT_TRUE(shelf->model()->isEditMode());
  EXPECT_TRUE(shelf->selectAllButton()->isHidden());
  EXPECT_FALSE(cellAt(shelf, 0)->coverMaskView()->isHidden());
  EXPECT_TRUE(shelf->model()->selectCellVMs().isEmpty());
  save("shelf-bought-edit");
  // A tap opens the detail page with "dataId" once edit mode is over.
  ASSERT_TRUE(driver->tap(shelf->finishEditButton()));
  driver->settle();
  ASSERT_TRUE(driver->tap(cellAt(shelf, 0)->bookCoverIV()));
  driver->settle();
  auto* top = dynamic_cast<ZQRViewController*>(nav->topViewController());
  ASSERT_TRUE(top);
  EXPECT_EQ(top->viewModel()->className(), "ZQRBookDetailVM");
  EXPECT_EQ(top->viewModel()->params(), (QVariantMap{{"dataId", 301}}));
  // Back on the shelf, the bought list is fetched again (the service's own list of the
  // session is not this test's).
  replaceNextBody(*service, kBoughtPath,
                  R"({"status":0,"list":[{"id":301,"name":"已购之书","cover":"http://127.0.0.1:1/none.png"}]})");
  nav->popViewController(false);
  driver->settle();
  settleShelf(shelf);

  // Last (the request layer then turns to another host): without a network the view
  // falls back on the bought table, which holds the book fetched before.
  network->setStatus(NetworkInfo::NotReachable);
  dropRequests(kBoughtPath);
  shelf->model()->getBoughtBookCommand()->execute();
  settleShelf(shelf);
  EXPECT_EQ(items(shelf), 1);
  EXPECT_EQ(shelf->model()->viewType().get(), ZQRShelfViewContent);
  ZQRBoughtBookStoreHelper::removeHardAllBoughtBook();
  shelf->model()->getBoughtBookCommand()->execute();
  settleShelf(shelf);
  EXPECT_TRUE(shows("网络连接失败"));
  EXPECT_TRUE(shows("无法连接到网络，请检查当前网络设置"));
  save("shelf-bought-no-network");
}

TEST_F(ShelfScreen, TheHeaderPlacesRemovesAndSlidesCovers) {
  struct Case {
    DeviceProfile profile;
    int entries;
    QList<double> xs;
  };
  const Case cases[] = {
      {DeviceProfile::phone375x667(), 1, {147.5}},
      {DeviceProfile::phone375x667(), 4, {66.5, 128.5, 178.5, 240.5}},
      {DeviceProfile::phone320x568(), 4, {45, 103, 149, 207}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.profile.width << " " << c.entries);
    Device::setProfile(c.profile);
    for (int i = 0; i < c.entries; ++i) {
      EXPECT_EQ(ZQRBookShelfHistoryHeader::frameForIndex(i, c.entries).x(), c.xs[i]);
      EXPECT_EQ(ZQRBookShelfHistoryHeader::frameForIndex(i, c.entries).size(),
                i % 2 ? QSizeF(68, 96) : QSizeF(80, 113));
      EXPECT_EQ(ZQRBookShelfHistoryHeader::frameForIndex(i, c.entries).y(), i % 2 ? 69 : 52);
    }
  }
  Device::setProfile(DeviceProfile::phone414x736());
  EXPECT_EQ(ZQRBookShelfHistoryHeader::marginCrossCovers(), 10);
  Device::setProfile(DeviceProfile::phone375x667());

  for (qint64 id = 1; id <= 6; ++id) addHistory(500 + id);
  auto* shelf = openShelf();
  ASSERT_TRUE(shelf);
  auto* strip = header();
  ASSERT_TRUE(strip);
  ASSERT_EQ(strip->bookItemViews().size(), 4);
  ASSERT_TRUE(strip->backupItemView());
  EXPECT_EQ(strip->backupItemView()->frame(), QRectF(375, 52, 80, 113));
  EXPECT_EQ(strip->bookItemViews().first()->itemViewModel()->historyBookInfo()->bookId, 506);
  save("shelf-header-5");
  // A long press on a cover enters edit mode; the marks show and a cover tap opens nothing.
  ASSERT_TRUE(driver->longPress(strip->bookItemViews().at(1)));
  driver->settle();
  ASSERT_TRUE(shelf->model()->isEditMode());
  EXPECT_TRUE(shelf->model()->selectCellVMs().isEmpty());
  EXPECT_FALSE(strip->bookItemViews().first()->deleteButton()->isHidden());
  save("shelf-header-edit");
  const auto pushedBefore = nav->viewControllers().size();
  ASSERT_TRUE(driver->tap(strip->bookItemViews().first()->bookCoverIV()));
  driver->settle();
  EXPECT_EQ(nav->viewControllers().size(), pushedBefore);
  // Two removals in quick succession each delete their own entry; the spare slides in.
  ASSERT_TRUE(driver->tap(strip->bookItemViews().at(0)->deleteButton()));
  ASSERT_TRUE(driver->tap(strip->bookItemViews().at(0)->deleteButton()));
  driver->advance(400);
  driver->settle();
  EXPECT_FALSE(ZQRBookHistoryInfo::isAddedBookHistoryInfoForBookId(506));
  EXPECT_FALSE(ZQRBookHistoryInfo::isAddedBookHistoryInfoForBookId(505));
  EXPECT_EQ(ZQRBookHistoryInfo::bookHistoryInfoCount(), 4);
  ASSERT_EQ(strip->bookItemViews().size(), 4);
  EXPECT_EQ(strip->backupItemView(), nullptr);
  EXPECT_EQ(strip->bookItemViews().first()->itemViewModel()->historyBookInfo()->bookId, 504);
  ASSERT_TRUE(spinUntilQuiet());
}

TEST_F(ShelfScreen, TheDownloadButtonStatesRingAndTaps) {
  auto* button = new ZQRDownloadButton(QRectF(150, 300, 36, 36));
  root->view()->setBackgroundColor(Qt::white);
  root->view()->addSubview(button);
  driver->settle();
  EXPECT_FALSE(button->isHidden());
  EXPECT_TRUE(button->downloadProgressView()->isHidden());
  struct Case {
    qint64 state;
    bool ring;
    const char* icon;
  };
  const Case cases[] = {{1, true, "read_downloding"}, {2, true, "read_downloding"}, {3, false, "read_download"},
                        {0, false, "read_download"}, {9, false, "read_download"}};
  for (const auto& c : cases) {
    button->setDownloadState(c.state);
    EXPECT_EQ(!button->downloadProgressView()->isHidden(), c.ring) << c.state;
    EXPECT_TRUE(button->iconImage()->image() == ui::ImageStore::named(QString::fromLatin1(c.icon))) << c.state;
  }
  // A quarter: the arc from twelve to three o'clock, on the rendered pixels.
  button->setDownloadState(1);
  button->setDownloadProgress(0.25);
  driver->settle();
  save("download-button-quarter");
  const QImage ring = driver->render(button->downloadProgressView(), 4);
  const auto green = [&](double xPoints, double yPoints) {
    const QColor c = ring.pixelColor(int(xPoints * 4), int(yPoints * 4));
    return c.green() > 150 && c.red() < 120 && c.alpha() > 100;
  };
  // Ring of radius 8.5 around (9, 9): the top right quarter is drawn, the rest is not.
  EXPECT_TRUE(green(9 + 8.5 * 0.7071, 9 - 8.5 * 0.7071));
  EXPECT_FALSE(green(9 - 8.5 * 0.7071, 9 - 8.5 * 0.7071));
  EXPECT_FALSE(green(9 + 8.5 * 0.7071, 9 + 8.5 * 0.7071));
  button->setDownloadProgress(-1);
  EXPECT_EQ(button->downloadProgressView()->percentage(), 0);
  button->setDownloadProgress(2);
  EXPECT_EQ(button->downloadProgressView()->percentage(), 1);
  // One tap, one value; state 4 hides it and nothing shows it again.
  int clicks = 0;
  button->setClickSignal([&](ZQRDownloadButton*) { ++clicks; });
  // The full-size button lies over the icon and the ring and takes the tap.
  ASSERT_TRUE(driver->tapAt(button->iconImage()->transformToScreen().map(button->iconImage()->bounds().center())));
  EXPECT_EQ(clicks, 1);
  button->setDownloadState(4);
  EXPECT_TRUE(button->isHidden());
  button->setDownloadState(1);
  EXPECT_TRUE(button->isHidden());
}

TEST_F(ShelfScreen, PullingDownStretchesTheBackgroundAndRefreshes) {
  seedShelf();
  auto* shelf = openShelf();
  ASSERT_TRUE(shelf);
  const int pulls = int(received(kPullPath).size());
  ui::CollectionView* grid = shelf->collectionView();
  grid->setContentOffset(QPointF(0, 100));
  EXPECT_EQ(shelf->headerRefreshView()->frame().height(), 129);
  grid->setContentOffset(QPointF(0, 300));
  EXPECT_EQ(shelf->headerRefreshView()->frame().height(), 64);  // never below 64
  // A pull past the refresh depth, held until the arrow has flipped: the manual sync.
  answerCollections(R"([])");
  shelf->scrollViewWillBeginDragging(grid);
  grid->setContentOffset(QPointF(0, -40));
  grid->setContentOffset(QPointF(0, -70));
  EXPECT_TRUE(home->zqrNavigationBar()->isHidden());  // below -10 the home's bar hides
  driver->advance(400);
  driver->settle();
  EXPECT_EQ(shelf->headerRefreshView()->refreshStateValue(), 2u);
  save("shelf-pulled");
  // While it refreshes a long press enters no edit mode.
  shelf->zqrBookShelfCurrentCellDidLongPress(cellAt(shelf, 0), nullptr);
  shelf->zqrBookShelfHistoryHeaderDidLongPressInSuperView(header(), nullptr);
  EXPECT_FALSE(shelf->model()->isEditMode());
  grid->setContentOffset(QPointF(0, 0));
  shelf->scrollViewDidEndDecelerating(grid);
  EXPECT_FALSE(home->zqrNavigationBar()->isHidden());
  settleShelf(shelf);
  EXPECT_EQ(int(received(kPullPath).size()), pulls + 1);  // the manual synchronisation
  EXPECT_EQ(lastParams(kPullPath).value("ids").toString(), "71,72,73,74");
  // Leaving in edit mode ends it and hides the bar on the window; the bar leaves the
  // window with the screen.
  const auto vm = shelf->model();
  QPointer<ui::View> bar(shelf->customEditBar());
  vm->editMode().set(true);
  driver->settle();
  EXPECT_FALSE(bar->isHidden());
  nav->pushViewController(new ui::ViewController, false);
  driver->settle();
  EXPECT_FALSE(vm->isEditMode());
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isHidden());
  nav->popToRootViewController(false);
  driver->settle();
  home = nullptr;
  EXPECT_TRUE(driver->runUntil([&] {
    driver->settle();
    return !bar;
  }));
}

}  // namespace
}  // namespace zq::test::shelf_screen
