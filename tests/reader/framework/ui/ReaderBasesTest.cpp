// The reader's screen bases and small views: the home screen, the table, grid and
// segmented screens, the reading screen's bar, the loading view, the align buttons and
// labels, the popover menu and the stretchy refresh header.
#include "ApiTestSupport.h"
#include "ReaderScreenSupport.h"

#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageDownloader.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/bookshelf/ui/ZQRBookShelfViewController.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/ui/base/MRCSegmentedControlItem.h"
#include "reader/framework/ui/base/ZQRCollectionViewController.h"
#include "reader/framework/ui/base/ZQRSegmentedControlController.h"
#include "platform/ui/TableViewCell.h"
#include "reader/framework/ui/base/ZQRTableViewController.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "reader/framework/ui/views/Cycle.h"
#include "reader/framework/ui/views/ReaderUtil.h"
#include "reader/framework/ui/views/ZQRAlignButton.h"
#include "reader/framework/ui/views/ZQRAlignHorizontalButton.h"
#include "reader/framework/ui/views/ZQRAlignVerticalButton.h"
#include "reader/framework/ui/views/ZQRHeaderRefreshView.h"
#include "reader/framework/ui/views/ZQRNaviBar.h"
#include "reader/framework/ui/views/ZQRPaddingLabel.h"
#include "reader/framework/ui/views/ZQRPopDialogItem.h"
#include "reader/framework/ui/views/ZQRPopDialogView.h"
#include "reader/framework/ui/views/ZQRTapUpDownGestureRecognizer.h"
#include "reader/framework/ui/views/ZQRTruncateTokenLabel.h"
#include "reader/store/ui/ZQRBookStoreViewController.h"
#include "reader/store/ui/ZQRSearchViewController.h"
#include "widgets/ui/status/ZQRLoadingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

#include <QPainter>
#include <memory>

namespace zq::test::reader_bases {
namespace {

using reader_screen::ReaderScreenTest;

// Fixture shared by the TEST_F cases below. They change state that outlives a single screen: the
// history and shelf stores, the appearance mode and the device profile. SetUp clears the stores
// before a case, and TearDown puts the mode and the profile back, so a case may change these
// freely without affecting the next one.
class ReaderBases : public ReaderScreenTest {
 protected:
  void SetUp() override {
    ReaderScreenTest::SetUp();
    // The stores are reset after the base has been set up. Cases count on an empty shelf here,
    // because the home screen picks its first child by the number of books it finds.
    ZQRBookHistoryInfo::resetStore();
    ZQRBookShelfStoreHelper::resetStore();
  }
  void TearDown() override {
    // The appearance is one shared object, so a case that ends in the night look (mode 1) would
    // otherwise pass it on to the next case.
    ZQRUIAppearance::defaultAppearance().setVisibleMode(0);
    ReaderScreenTest::TearDown();
    // The profile goes back to 375 by 667 last, after the base has taken its own things down.
    // Cases that set no profile have that width written into their expected frames.
    Device::setProfile(DeviceProfile::phone375x667());
  }
  // A text that no view carries gives false, not a failure. The null check comes first, so the
  // driver is asked about visibility only for a view it has found.
  bool shows(const QString& text) const {
    ui::View* view = driver->findByText(text);
    return view && driver->isVisibleOnScreen(view);
  }
  // A host screen on top of the navigation controller, its view holding `view`.
  ui::View* host(ui::View* view) {
    auto* screen = new ui::ViewController;
    nav->pushViewController(screen, false);
    // The push is settled before the page is touched, and the page is settled again once the view
    // is in it, so callers can read laid-out frames straight away. They also use the returned page
    // to add further views beside the hosted one.
    driver->settle();
    screen->view()->setBackgroundColor(QColor(238, 238, 238));
    screen->view()->addSubview(view);
    driver->settle();
    return screen->view();
  }
  void savePicture(const QString& name) { save(name); }
  // Taps segment `index` of a segmented control where it is drawn.
  bool tapSegment(ui::SegmentedControl* control, int index) {
    // segmentRect is in the control's own coordinates, so its centre is mapped to the screen
    // before the tap. The tap therefore lands on the drawn segment wherever the navigation bar has
    // placed the control, and the driver's answer is passed on for the caller to assert.
    return driver->tapAt(control->transformToScreen().map(control->segmentRect(index).center()));
  }
};

// ---- the home screen ----

void putBookOnShelf() {
  ZQRBookShelfStoreHelper::bookShelfInfoCount();  // makes the table
  // The queue opens the same database file that the helper uses, so the row gets in by plain SQL
  // without going through the helper's own saving code.
  ZQDBQueue queue(ZQRBookShelfStoreHelper::BookShelfStorePath(), QStringLiteral("test.shelf"));
  queue.inDatabase([](ZQDatabase& db) {
    // A failed ASSERT inside the lambda leaves the lambda alone, not the test. The caller
    // therefore checks the shelf count again after this function before it builds a screen.
    ASSERT_TRUE(db.executeUpdate(ZQStatement("INSERT INTO BookShelfStoreTable (bookId, name, operateState) VALUES (?, ?, 1)",
                                             {2001, QStringLiteral("海风与灯塔")})));
  });
}

TEST_F(ReaderBases, TheHomeOpensOnTheChildItsEnterTypeNamesAndShowsSearchOnlyOverTheStore) {
  // Type 0 depends on the shelf: empty opens the store, one book opens the shelf. Types 1 and 2 do
  // not, and their rows are set against that rule to show it: type 1 opens the shelf although it
  // is empty, and type 2 opens the store although a book is there.
  const struct {
    const char* name;
    quint64 enterType;
    bool bookOnShelf;
    int shown;  // 0 shelf, 1 store
  } cases[] = {
      {"discovery, nothing read", 0, false, 1},
      {"discovery, a book on the shelf", 0, true, 0},
      {"reader shelf", 1, false, 0},
      {"reader home", 2, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole loop, so each pass has to empty the shelf itself; otherwise a
    // book from an earlier row would change what type 0 opens.
    ZQRBookShelfStoreHelper::resetStore();
    if (c.bookOnShelf) putBookOnShelf();
    // Checks the precondition of the row before any screen is built, so that a shelf that was not
    // filled or not emptied shows up here and not as a wrong child below.
    ASSERT_EQ(ZQRBookShelfStoreHelper::bookShelfInfoCount() != 0, c.bookOnShelf);
    const auto model = ZQRViewModel::create<ZQRHomeViewModel>(services.get());
    EXPECT_EQ(model->viewModels().size(), 2);
    // The type is set before the controller is made and pushed, because the opening child is
    // chosen from it when the screen comes up.
    model->setEnterType(c.enterType);
    auto* home = new ZQRHomeViewController(model);
    nav->pushViewController(home, false);
    driver->settle();
    ASSERT_EQ(home->viewControllers().size(), 2);
    // The number in the row serves twice, as index into the children and as segment index, so the
    // two orders must agree: 0 is the shelf and 1 the store. The search button is hidden exactly
    // when it is 0.
    EXPECT_EQ(home->currentViewController(), home->viewControllers().at(c.shown));
    EXPECT_EQ(home->segmentedControl()->selectedSegmentIndex(), c.shown);
    EXPECT_EQ(home->searchButton()->isHidden(), c.shown == 0);
    // The search button is the last right item, after the now-playing button.
    const QList<ui::BarButtonItem*> right = home->zqrNavigationItem()->rightBarButtonItems();
    ASSERT_FALSE(right.isEmpty());
    EXPECT_EQ(right.last()->customView(), home->searchButton());
    nav->popToRootViewController(false);
    driver->settle();
    // The last row adds a book as well, and no further pass would reset the store after it, so the
    // row is deleted at the end of its own pass.
    if (c.bookOnShelf) {
      ZQDBQueue queue(ZQRBookShelfStoreHelper::BookShelfStorePath(), QStringLiteral("test.shelf"));
      queue.inDatabase([](ZQDatabase& db) { db.executeUpdate(ZQStatement("DELETE FROM BookShelfStoreTable")); });
    }
  }
}

TEST_F(ReaderBases, HomeSegmentsAddBookAndSearchWalk) {
  // The store's page shows the demo world of the local service.
  LocalService* service = sharedService();
  ASSERT_NE(service, nullptr);
  const ServiceRoles roles(*service);
  // The whole walk is run at both widths. The width goes into the picture names, as in "_320" and
  // "_375", so the second pass does not overwrite the pictures of the first.
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    Device::setProfile(profile);
    const QString w = QStringLiteral("_") + QString::number(int(profile.width));
    const auto model = ZQRViewModel::create<ZQRHomeViewModel>(services.get());
    // Type 1 opens on the shelf although SetUp has left it empty, so the walk starts with the
    // search button hidden and has to reach the store by a tap.
    model->setEnterType(1);
    auto* home = new ZQRHomeViewController(model);
    nav->pushViewController(home, false);
    driver->settle();
    EXPECT_TRUE(home->searchButton()->isHidden());
    EXPECT_TRUE(qobject_cast<ZQRBookShelfViewController*>(home->currentViewController()));
    savePicture(QStringLiteral("reader-home-shelf") + w);
    // A tap on 书城 shows the store and the search button; 书架 hides it again.
    ASSERT_TRUE(tapSegment(home->segmentedControl(), 1)) << driver->lastFailure().toStdString();
    EXPECT_TRUE(qobject_cast<ZQRBookStoreViewController*>(home->currentViewController()));
    EXPECT_TRUE(driver->isVisibleOnScreen(home->searchButton()));
    // The store page loads its content from the local service. The picture waits until that
    // traffic has ended, since one taken earlier would depend on timing.
    EXPECT_TRUE(spinUntilQuiet());
    driver->settle();
    savePicture(QStringLiteral("reader-home-store") + w);
    ASSERT_TRUE(tapSegment(home->segmentedControl(), 0));
    EXPECT_TRUE(home->searchButton()->isHidden());
    // The shelf asks for the store.
    auto* shelf = qobject_cast<ZQRBookShelfViewController*>(home->viewControllers().first());
    // The home screen is the shelf's delegate. The test calls the delegate method itself, with no
    // tap on a control of the shelf, and expects the same result as a tap on segment 1: store
    // selected and search shown.
    ASSERT_EQ(shelf->addBookDelegate(), home);
    shelf->addBookDelegate()->zqrBookShelfViewControllerDidClickdeAddBook(shelf);
    driver->settle();
    EXPECT_EQ(home->segmentedControl()->selectedSegmentIndex(), 1);
    EXPECT_FALSE(home->searchButton()->isHidden());
    // Search goes through the services to the search screen, which has a way back.
    ASSERT_TRUE(driver->tap(home->searchButton())) << driver->lastFailure().toStdString();
    auto* search = qobject_cast<ZQRSearchViewController*>(nav->topViewController());
    ASSERT_TRUE(search);
    ASSERT_TRUE(driver->tap(search->cancelButton())) << driver->lastFailure().toStdString();
    // The return to the home screen need not be finished when the tap returns, so the stack is
    // polled, settling in each round, until the home screen is on top again.
    EXPECT_TRUE(driver->runUntil([&] {
      driver->settle();
      return nav->topViewController() == home;
    }));
    nav->popToRootViewController(false);
    driver->settle();
  }
}

// ---- the segmented container ----

class SwitchLog : public ZQRSegmentedControlControllerDelegate {
 public:
  // Logs two things per call: the controller that was handed over and the one the container names
  // as current at that very moment. Reading the second inside the callback is what shows the
  // order; read afterwards, it would be the new child whether the container told its delegate
  // before or after the switch.
  void segmentedControlControllerDidSelectViewController(ZQRSegmentedControlController* container,
                                                         ui::ViewController* current) override {
    calls << qMakePair(current, container->currentViewController());
  }
  QList<QPair<ui::ViewController*, ui::ViewController*>> calls;
};

// A container with two plain pages, built once its view loads. The base's viewDidLoad runs first,
// then each page gets its segment title, and setViewControllers comes last, so both titles are in
// place when the container takes the pages over.
class TwoPages : public ZQRSegmentedControlController {
 public:
  using ZQRSegmentedControlController::ZQRSegmentedControlController;
  void viewDidLoad() override {
    ZQRSegmentedControlController::viewDidLoad();
    first = new ui::ViewController;
    second = new ui::ViewController;
    setSegmentedControlItem(first, QStringLiteral("甲"));
    setSegmentedControlItem(second, QStringLiteral("乙"));
    setViewControllers({first, second});
  }
  // Both stay null until the view has loaded, so a test may use them only after the container has
  // been pushed and settled.
  ui::ViewController* first = nullptr;
  ui::ViewController* second = nullptr;
};

TEST_F(ReaderBases, TheSegmentedContainerSwitchesAtOnceAndTellsItsDelegateAfter) {
  // Each entry holds the profile, the width of the control and the vertical offset of the segment
  // titles. The narrow phone gets 120 points and an offset of 2, the wider one 150 and no offset.
  for (const auto& [profile, width, v] : {std::tuple{DeviceProfile::phone320x568(), 120.0, 2.0},
                                           std::tuple{DeviceProfile::phone375x667(), 150.0, 0.0}}) {
    Device::setProfile(profile);
    SCOPED_TRACE(width);
    auto* container = new TwoPages(ZQRViewModel::create<ZQRSegmentedControlViewModel>(services.get()));
    SwitchLog log;
    // The delegate is set before the push, so a call for the first child would be logged. The log
    // is expected to be empty after the push, which shows that the initial choice is not reported
    // as a switch.
    container->setDelegate(&log);
    nav->pushViewController(container, false);
    driver->settle();
    ui::SegmentedControl* control = container->segmentedControl();
    ASSERT_EQ(control->numberOfSegments(), 2);
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    EXPECT_DOUBLE_EQ(control->frame().width(), width);
    EXPECT_EQ(control->contentOffsetForSegment(0), QSizeF(0, v));
    EXPECT_EQ(control->contentOffsetForSegment(1), QSizeF(-1, v));
    EXPECT_EQ(control->titleTextAttributesForState(ui::StateSelected).color, QColor(0x48, 0x39, 0x2A));
    // The colour is an optional. The normal state must leave it unset, which is different from
    // setting some default colour; only the selected state has one of its own.
    EXPECT_FALSE(control->titleTextAttributesForState(ui::StateNormal).color.has_value());
    EXPECT_EQ(container->zqrNavigationItem()->titleView(), control);
    // The child covers the full screen size, starting at 0 and not below the navigation bar.
    EXPECT_EQ(container->first->view()->frame(), QRectF(0, 0, profile.width, profile.height));
    EXPECT_EQ(container->first->view()->superview(), container->view());
    EXPECT_TRUE(log.calls.isEmpty()) << "no call for the first child";

    ASSERT_TRUE(tapSegment(control, 1)) << driver->lastFailure().toStdString();
    EXPECT_EQ(container->currentViewController(), container->second);
    EXPECT_EQ(container->second->view()->superview(), container->view());
    // The page that was left is taken out of the view tree, not merely hidden, so exactly one of
    // the two pages has a superview at a time.
    EXPECT_EQ(container->first->view()->superview(), nullptr);
    ASSERT_EQ(log.calls.size(), 1);
    EXPECT_EQ(log.calls.first().first, container->second);
    EXPECT_EQ(log.calls.first().second, container->second) << "current already the new child when told";
    // The selected segment again: nothing.
    ASSERT_TRUE(tapSegment(control, 1));
    EXPECT_EQ(log.calls.size(), 1);
    // The log lives on the stack of this pass while the container is a heap object, so the
    // delegate is cleared before the log goes away. The next tap then also shows that switching
    // works with no delegate set.
    container->setDelegate(nullptr);
    ASSERT_TRUE(tapSegment(control, 0));
    EXPECT_EQ(container->currentViewController(), container->first);
    nav->popToRootViewController(false);
    driver->settle();
  }
}

// ---- the table screen base ----

class RowsModel : public ZQRTableViewModel {
 public:
  static constexpr const char* kClassName = "RowsModel";
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }
  bool refresh = false, more = false;
  // The inputs of the remote requests in the order they came. The completions are kept beside them
  // and not called, so a command stays in progress until the test answers it.
  std::vector<QVariant> remoteInputs;
  std::vector<ZQRCommand::Completion> pendingRemote, pendingMore;
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override {
    // The base gets a copy of the completion first, and the original is moved into the list last.
    // The order matters, because a completion that has been moved from must not be passed on.
    ZQRTableViewModel::fetchRemoteData(input, completion);
    remoteInputs.push_back(input);
    pendingRemote.push_back(std::move(completion));
  }

 protected:
  void initialize() override {
    ZQRTableViewModel::initialize();
    // Set after the base's initialize, so that the base cannot overwrite it. Without the automatic
    // first request the recorded inputs stem from what the test does, not from the screen
    // appearing.
    setShouldRequestRemoteDataOnFirstViewWillAppear(false);
    setShouldEnableLoadingView(false);
  }
};

class RowsScreen : public ZQRTableViewController {
 public:
  using ZQRTableViewController::ZQRTableViewController;
  // Counts how often the table asks for its number of sections. The tests use it as the sign of a
  // reload: unchanged means no reload, higher means the table has read its data again.
  int sectionQuestions = 0;
  int numberOfSectionsInTableView(ui::TableView* table) override {
    ++sectionQuestions;
    return ZQRTableViewController::numberOfSectionsInTableView(table);
  }
};

std::shared_ptr<ZQRItemViewModel> row(double height) {
  auto item = std::make_shared<ZQRItemViewModel>(QVariantMap{{"h", height}});
  // The height that the table uses is set on the item itself; the "h" entry just gives the item
  // some data.
  item->setCellHeight(height);
  return item;
}

TEST_F(ReaderBases, TheTableScreenShowsSectionsAndReloadsOnlyForNewContent) {
  auto model = ZQRViewModel::create<RowsModel>(services.get());
  auto* screen = new RowsScreen(model);
  nav->pushViewController(screen, false);
  driver->settle();
  ui::TableView* table = screen->tableView();
  // This model asks for neither pull to refresh nor infinite scrolling, so the table has no header
  // and no footer. PagedModel below switches both on and gets both.
  EXPECT_EQ(header(table), nullptr);
  EXPECT_EQ(footer(table), nullptr);
  // The content leaves 64 points free at the top, and the resting offset is minus 64, so the first
  // row starts below that strip and not under it.
  EXPECT_DOUBLE_EQ(table->contentInset().top, 64);
  EXPECT_DOUBLE_EQ(table->contentOffset().y(), -64);
  EXPECT_TRUE(model->isDataEmpty());
  EXPECT_EQ(screen->zqr_needHiddenViews(), QList<ui::View*>{table});

  model->setSectionIndexTitles({QStringLiteral("A"), QStringLiteral("B")});
  // Three sections with 2, 1 and 0 rows against two titles: section 1 gets "B", and section 2,
  // which lies past the end of the titles, gets an empty string.
  const ZQRTableDataSource three{{row(44), row(60)}, {row(44)}, {}};
  model->setDataSource(three);
  driver->settle();
  EXPECT_FALSE(model->isDataEmpty()) << "an empty section is content";
  EXPECT_EQ(table->numberOfSections(), 3);
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  EXPECT_EQ(table->numberOfRowsInSection(2), 0);
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 60);
  EXPECT_EQ(screen->titleForHeaderInSection(table, 1), QStringLiteral("B"));
  EXPECT_EQ(screen->titleForHeaderInSection(table, 2), QString());
  // The count is remembered, and then the same value is set again with the very same item objects
  // in it. The count must not move. The later value has one section with a new row, so there it
  // must rise.
  const int asked = screen->sectionQuestions;
  model->setDataSource(three);
  driver->settle();
  EXPECT_EQ(screen->sectionQuestions, asked) << "an equal value reloads nothing";
  model->setDataSource({{row(44)}});
  driver->settle();
  EXPECT_GT(screen->sectionQuestions, asked);
  EXPECT_EQ(table->numberOfSections(), 1);
  // A tap without a selection command only deselects.
  ASSERT_TRUE(driver->tap(driver->cellAt(table, {0, 0})));
  EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());

  // The paging keys come from a dictionary input only.
  model->requestRemoteDataCommand()->execute(QVariantMap{{"refreshId", 7}, {"refreshOperation", 1}, {"page", 3}});
  EXPECT_EQ(model->referId(), 7);
  EXPECT_EQ(model->operation(), 1);
  EXPECT_EQ(model->page(), 3u);
  model->requestRemoteDataCommand()->execute(QVariantList{9});
  EXPECT_EQ(model->referId(), 7);
}

class PagedModel : public RowsModel {
 public:
  using RowsModel::RowsModel;
  // This dictionary is what the pull-up command receives as its input when the footer starts
  // loading; the test finds it again in moreInputs.
  QVariant paramForInfiniteScroll() const override { return QVariantMap{{"page", 2}}; }
  std::vector<QVariant> moreInputs;

 protected:
  void initialize() override {
    RowsModel::initialize();
    setShouldPullToRefresh(true);
    setShouldInfiniteScrolling(true);
    // The model owns the command and the command's handler needs the model. A shared pointer in
    // the handler would close a cycle, and the model would never be freed. The weak pointer is
    // usable because a shared pointer already owns the object when initialize runs.
    std::weak_ptr<ZQRViewModel> weak = weak_from_this();
    setTableViewPullUpCommand(ZQRCommand::initWithConsumeHandler([weak](const QVariant& input, ZQRCommand::Completion done) {
      auto self = std::dynamic_pointer_cast<PagedModel>(weak.lock());
      if (!self) return;
      self->moreInputs.push_back(input);
      // The completion is kept and not called, so the footer goes on refreshing until the test
      // decides how the load ends.
      self->pendingMore.push_back(std::move(done));
    }));
  }
};

// A screen on the table base whose rows show their item's title, as a screen of the app
// fills the base's rows.
class TitledRowsScreen : public ZQRTableViewController {
 public:
  using ZQRTableViewController::ZQRTableViewController;
  void configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                     const std::shared_ptr<ZQRItemViewModel>& item) override {
    // The base fills the cell first and the title is set after it. A missing item sets an empty
    // text instead of skipping the call, so a reused cell does not keep the title of its former
    // row.
    ZQRTableViewController::configureCell(cell, indexPath, item);
    cell->textLabel()->setText(item ? item->data().value(QStringLiteral("title")).toString() : QString());
  }
};

TEST_F(ReaderBases, PullToRefreshBypassesTheCacheAndAFailedLoadMoreTellsByNetwork) {
  auto model = ZQRViewModel::create<PagedModel>(services.get());
  // Starts with one empty section, because the loop appends to rows[0]. Twenty rows of 60 points
  // make 1200, more than the 667 of the screen, so the table can really be scrolled.
  ZQRTableDataSource rows{{}};
  for (int i = 0; i < 20; ++i) {
    auto item = row(60);
    // The data is taken out, changed and set again, since changing the local map does not change
    // the item. The titles count from 1, so the first row is the one checked below as chapter 1.
    QVariantMap data = item->data();
    data.insert(QStringLiteral("title"), QStringLiteral("第%1章 海风与灯塔").arg(i + 1));
    item->setData(data);
    rows[0] << item;
  }
  model->setDataSource(rows);
  auto* screen = new TitledRowsScreen(model);
  nav->pushViewController(screen, false);
  driver->settle();
  ui::TableView* table = screen->tableView();
  ASSERT_TRUE(header(table));
  ASSERT_TRUE(footer(table));
  EXPECT_EQ(footer(table)->titleForState(ZQRefreshFooter::State::NoMoreData), QStringLiteral("没有更多数据"));

  driver->pullToRefresh(table, 90);
  ASSERT_TRUE(driver->runUntil([&] { return !model->remoteInputs.empty(); }));
  // The pull marks its request with forceGetRemoteData, and the model has taken the flag over by
  // the time the request is recorded.
  EXPECT_EQ(model->remoteInputs.back().toMap(), (QVariantMap{{"forceGetRemoteData", 1}}));
  EXPECT_TRUE(model->forceGetRemoteData());
  EXPECT_TRUE(header(table)->isRefreshing());
  EXPECT_EQ(driver->cellAt(table, {0, 0})->textLabel()->text(), QStringLiteral("第1章 海风与灯塔"));
  savePicture(QStringLiteral("reader-table-refreshing"));
  // An empty error together with an empty value is a success. The header was still refreshing up
  // to here because the model held this completion back.
  model->pendingRemote.front()({}, QVariant());
  driver->settle();
  EXPECT_FALSE(header(table)->isRefreshing()) << "stops with the command";

  // The same unknown error is reported in both passes and only the network status differs, so the
  // status alone decides the text: no network at all, or a server that cannot be reached.
  for (const auto& [status, tip] : {std::pair{FakeNetworkInfo::NotReachable, QStringLiteral("无可用网络，请检查您的网络!")},
                                     std::pair{FakeNetworkInfo::ReachableViaWiFi, QStringLiteral("无法连接服务器，请检查您的网络!")}}) {
    network->setStatus(status);
    footer(table)->beginRefreshing();
    ASSERT_TRUE(driver->runUntil([&] { return !model->pendingMore.empty(); }));
    EXPECT_EQ(model->moreInputs.back().toMap(), (QVariantMap{{"page", 2}}));
    auto done = std::move(model->pendingMore.front());
    // The completion is moved out and its slot erased before it is called. A slot left behind
    // would make the wait of the second pass succeed at once, before the footer had asked again.
    model->pendingMore.erase(model->pendingMore.begin());
    done(ZQRCommandError(ZQRApiError::errorUnknown()), QVariant());
    driver->settle();
    EXPECT_TRUE(shows(tip));
    EXPECT_FALSE(footer(table)->isRefreshing());
    EXPECT_EQ(table->numberOfRowsInSection(0), 20) << "the rows stay";
  }
  network->setStatus(FakeNetworkInfo::ReachableViaWiFi);
  footer(table)->endRefreshingWithNoMoreData();
  // Scrolls 60 points past the end of the content to bring the footer into view. With 1200 points
  // of rows in a table 667 high, that is an offset of 1200 - 667 + 60 = 593.
  table->setContentOffset(QPointF(0, table->contentSize().height() - table->bounds().height() + 60));
  savePicture(QStringLiteral("reader-table-no-more-data"));
}

// ---- the grid base ----

class Grid : public ZQRCollectionViewController {
 public:
  using ZQRCollectionViewController::ZQRCollectionViewController;
  QStringList order;
  void viewDidLoad() override {
    ZQRCollectionViewController::viewDidLoad();
    // Noted after the base's viewDidLoad has returned. As "viewDidLoad" is expected ahead of
    // "bind", binding has to happen after the whole method and not inside the base's part of it.
    order << QStringLiteral("viewDidLoad");
  }
  // Takes the place of the base's method without calling it, so this grid notes the moment of
  // binding and makes none of the base's bindings.
  void bindViewModel() override { order << QStringLiteral("bind"); }
};

TEST_F(ReaderBases, TheGridTakesTheViewModelsMetricsAndReloadsForANewViewModelOnly) {
  auto model = ZQRViewModel::create<ZQRCollectionViewModel>(services.get());
  EXPECT_EQ(model->itemSize(), QSizeF(100, 100));
  EXPECT_EQ(model->rowCount(), 1);
  EXPECT_DOUBLE_EQ(model->miniLineSpacing(), 0);
  const auto items = [](int n) {
    ZQRCollectionSection s;
    for (int i = 0; i < n; ++i) s << std::make_shared<ZQRItemViewModel>();
    return s;
  };
  // One section of three items and one of none. The empty one still counts as a section, as it
  // does in the table.
  model->setDataSources({items(3), items(0)});
  // Only its view is hosted: the screen itself is the test's.
  const auto grid = std::make_unique<Grid>(model);
  grid->view()->setFrame(QRectF(0, 100, 375, 300));
  host(grid->view());
  EXPECT_EQ(grid->order, (QStringList{"viewDidLoad", "bind"}));
  ui::CollectionView* view = grid->collectionView();
  EXPECT_EQ(grid->view(), view);
  EXPECT_EQ(view->numberOfSections(), 2);
  EXPECT_EQ(view->numberOfItemsInSection(0), 3);
  EXPECT_EQ(view->numberOfItemsInSection(1), 0);
  EXPECT_EQ(view->frameForItemAtIndexPath({0, 1}).size(), QSizeF(100, 100));
  // One row of three: the flow layout spreads the row's free width between its items.
  EXPECT_DOUBLE_EQ(view->frameForItemAtIndexPath({0, 0}).x(), 0);
  // Three items of 100 points take 300 of the 375, so the third still fits beside the others and
  // has y 0. The remaining 75 points go between the items.
  EXPECT_DOUBLE_EQ(view->frameForItemAtIndexPath({0, 2}).y(), 0);
  ASSERT_TRUE(driver->tap(view->cellForItemAtIndexPath({0, 0})));
  EXPECT_TRUE(view->indexPathsForSelectedItems().isEmpty());

  // Items changed on the shown view model: no reload; a new view model: at once.
  model->setDataSources({items(5)});
  driver->settle();
  EXPECT_EQ(view->numberOfSections(), 2);
  auto next = ZQRViewModel::create<ZQRCollectionViewModel>(services.get());
  next->setDataSources({items(1)});
  grid->setViewModel(next);
  // Checked without settling first, so the reload has to happen within setViewModel itself.
  EXPECT_EQ(view->numberOfSections(), 1);
}

// ---- the reading screen's bar ----

TEST_F(ReaderBases, TheReadingBarNarrowsItsTitleForTheNowPlayingItemAndTakesDayAndNightLooks) {
  // Each entry holds the profile, the width of the title and how far the now-playing item reaches
  // over the more button. On the narrow phone the title loses 10 points and the item overlaps by
  // 5.
  for (const auto& [profile, title, overlap] : {std::tuple{DeviceProfile::phone375x667(), 195.0, 0.0},
                                                 std::tuple{DeviceProfile::phone320x568(), 185.0, 5.0}}) {
    Device::setProfile(profile);
    SCOPED_TRACE(title);
    auto* bar = new ZQRNaviBar(QRectF(0, 0, 10, 10));
    // The bar was made with a 10 by 10 frame but reports the width of the device and a height of
    // 64. The size comes from the profile, which must therefore be set before the bar is made.
    EXPECT_EQ(bar->intrinsicContentSize(), QSizeF(profile.width, 64));
    bar->setFrame(QRectF(0, 100, profile.width, 64));
    auto* playing = new ui::View;
    bar->addPlayintBarItem(playing);
    host(bar);
    EXPECT_DOUBLE_EQ(bar->titleLabel()->frame().width(), title);
    EXPECT_DOUBLE_EQ(bar->titleLabel()->center().y(), 42);
    EXPECT_DOUBLE_EQ(bar->backButton()->frame().x(), 8);
    // The wider phone keeps 8 points between the more button and the edge, so its right side is at
    // 367. On the narrow one the button touches the edge at 320.
    EXPECT_DOUBLE_EQ(bar->moreButton()->frame().right(), profile.width - (overlap ? 0 : 8));
    EXPECT_DOUBLE_EQ(playing->frame().right(), bar->moreButton()->frame().left() + overlap);
    bar->hidePlayingBarItem(false);
    // Showing the item a second time must not narrow the title again: it goes from 195 to 175 and
    // stays there, or from 185 to 165. Hiding the item gives the full width back.
    bar->hidePlayingBarItem(false);
    driver->settle();
    EXPECT_DOUBLE_EQ(bar->titleLabel()->frame().width(), title - 20);
    bar->hidePlayingBarItem(true);
    driver->settle();
    EXPECT_DOUBLE_EQ(bar->titleLabel()->frame().width(), title);

    int backs = 0;
    // The handler writes to a counter of this pass through a reference, so the bar is popped
    // before the pass ends. It also calls its completion, so that the command finishes, and it
    // checks that the back button hands over no value.
    bar->setDidClickedBackCommand(ZQRCommand::initWithConsumeHandler([&](const QVariant& input, ZQRCommand::Completion done) {
      EXPECT_FALSE(input.isValid());
      ++backs;
      done({}, QVariant());
    }));
    ASSERT_TRUE(driver->tap(bar->backButton()));
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(driver->tap(bar->moreButton())) << "no command: nothing happens";
    nav->popToRootViewController(false);
    driver->settle();
  }
  // The looks, at both widths: nothing of the host covers the bar.
  for (const DeviceProfile& profile : {DeviceProfile::phone375x667(), DeviceProfile::phone320x568()}) {
    Device::setProfile(profile);
    const int width = int(profile.width);
    auto* bar = new ZQRNaviBar(QRectF(0, 0, profile.width, 64));
    bar->titleLabel()->setText(QStringLiteral("海风与灯塔"));
    host(bar);
    // The reading screen hides the navigation bar under its own, as here.
    nav->setNavigationBarHidden(true, false);
    driver->settle();
    // Night comes first and day second, so the second look has to undo everything the first has
    // set. It also leaves the shared mode at 0 for the next width.
    const struct {
      qint64 mode;
      QColor background, title;
      const char* back;
      const char* more;
    } looks[] = {{1, QColor(0x25, 0x25, 0x25), QColor(0xBB, 0xBB, 0xBB), "back-gray", "more-dot-night"},
                 {0, QColor(0x25, 0xBF, 0xA0), QColor(0xFF, 0xFF, 0xFF), "back_icon", "more-dot-day"}};
    for (const auto& look : looks) {
      SCOPED_TRACE(look.back);
      ZQRUIAppearance::defaultAppearance().setVisibleMode(look.mode);
      bar->setupAppearance();
      driver->settle();
      EXPECT_EQ(bar->backgroundColor(), look.background);
      // Reads the rendered screen and not just the property: the point 70, 30 lies inside the bar,
      // and a view in front of it would give a different colour even if the bar's own colour were
      // right.
      EXPECT_EQ(driver->render(nullptr, 1).pixelColor(70, 30), look.background) << "nothing covers the bar";
      EXPECT_EQ(bar->titleLabel()->textColor(), look.title);
      EXPECT_EQ(bar->titleLabel()->text(), QStringLiteral("海风与灯塔"));
      EXPECT_EQ(bar->backButton()->imageForState(ui::StateNormal), ui::ImageStore::named(QString::fromLatin1(look.back)));
      // Two pictures that are both missing could compare as equal, so the comparison above is
      // backed by a check that the picture exists.
      EXPECT_FALSE(bar->backButton()->imageForState(ui::StateNormal).isNull());
      EXPECT_EQ(bar->moreButton()->imageForState(ui::StateNormal), ui::ImageStore::named(QString::fromLatin1(look.more)));
      EXPECT_EQ(bar->backButton()->imageForState(ui::StateHighlighted), ui::ImageStore::named(QStringLiteral("back_click")));
      EXPECT_TRUE(driver->isVisibleOnScreen(bar->moreButton()));
      const QString name = look.mode ? QStringLiteral("reader-bar-night") : QStringLiteral("reader-bar-day");
      savePicture(width == 375 ? name : name + QStringLiteral("-320"));
    }
    // The same navigation controller is used for the next width, so its bar is shown again before
    // this page is popped.
    nav->setNavigationBarHidden(false, false);
    nav->popToRootViewController(false);
    driver->settle();
  }
}

// ---- the loading view ----

TEST_F(ReaderBases, TheLoadingStripCentresItsAnimationAloneOrAboveItsText) {
  auto* strip = new ui::View(QRectF(0, 64, 375, 400));
  strip->setBackgroundColor(Qt::white);
  host(strip);
  // Without a host there is nothing to centre in, so the call gives null instead of a loose view.
  EXPECT_EQ(ZQRLoadingView::loadingViewAtCenterInView(nullptr), nullptr);
  ZQRLoadingView* alone = ZQRLoadingView::loadingViewAtCenterInView(strip);
  ZQRLoadingView* titled = ZQRLoadingView::loadingViewAtCenterInView(strip, QStringLiteral("努力加载中..."), 100);
  alone->show();
  titled->show();
  driver->settle();
  EXPECT_EQ(alone->style(), 0);
  EXPECT_EQ(titled->style(), 1);
  // The host is 400 high, so its centre is at 200 in its own coordinates, and a strip 40 high
  // starts at 180. The 32-point animation then has 4 points above and below it, and (375 - 32) / 2
  // = 171.5 at its left.
  EXPECT_EQ(alone->frame(), QRectF(0, 180, 375, 40));
  EXPECT_DOUBLE_EQ(titled->center().y(), 300) << "100 below the host's centre";
  EXPECT_EQ(alone->loadingAnimation()->frame(), QRectF((375 - 32) / 2.0, 4, 32, 32));
  EXPECT_DOUBLE_EQ(alone->messageLabel()->frame().height(), 0);
  const QRectF text = titled->messageLabel()->frame();
  EXPECT_DOUBLE_EQ(text.bottom(), 40);
  // With a text, the label sits on the bottom edge of the strip, and the animation is placed
  // upwards from it with a gap of 10. Its position follows the height of the text and is no longer
  // the centre of the strip.
  EXPECT_DOUBLE_EQ(titled->loadingAnimation()->frame().bottom(), text.top() - 10);
  EXPECT_TRUE(titled->loadingAnimation()->isAnimating());
  EXPECT_EQ(ZQRLoadingView::loadLoadingImages().size(), 29);
  savePicture(QStringLiteral("reader-loading-styles"));
  titled->dismiss();
  EXPECT_TRUE(titled->isHidden());
  EXPECT_FALSE(titled->loadingAnimation()->isAnimating());
  // Dismissing hides the view and stops the animation but leaves it in its host, so a later show
  // can start the same view again.
  EXPECT_EQ(titled->superview(), strip);
  titled->show();
  EXPECT_TRUE(titled->loadingAnimation()->isAnimating());
  titled->setTitle(QString());
  EXPECT_EQ(titled->style(), 1) << "a later title keeps the style";
}

// ---- small controls ----

ui::Image flatPicture(const QSizeF& size) {
  QImage pixels(size.toSize(), QImage::Format_ARGB32_Premultiplied);
  pixels.fill(QColor(37, 191, 160));
  // The scale is 1, so pixels equal points and the sizes given by the callers can be compared
  // directly with the frames below.
  return ui::Image(pixels, 1);
}

TEST_F(ReaderBases, AlignButtonsAndLabelsPlaceTheirPartsByTheirRules) {
  auto* align = new ZQRAlignButton;
  align->setFrame(QRectF(10, 80, 60, 80));
  align->setImage(flatPicture(QSizeF(36, 36)));
  align->setTitle(QStringLiteral("分类"));
  auto* horizontal = new ZQRAlignHorizontalButton;
  horizontal->setFrame(QRectF(90, 80, 80, 80));
  horizontal->setImage(flatPicture(QSizeF(35, 35)));
  horizontal->setTitle(QStringLiteral("排行"));
  horizontal->setInnerSpace(6);
  auto* vertical = new ZQRAlignVerticalButton;
  vertical->setFrame(QRectF(190, 80, 80, 100));
  vertical->setImage(flatPicture(QSizeF(40, 40)));
  vertical->setTitle(QStringLiteral("书单"));
  const auto padded = std::make_unique<ZQRPaddingLabel>();  // measured only, never shown
  padded->setText(QStringLiteral("完结"));
  auto* token = new ZQRTruncateTokenLabel;
  token->setFrame(QRectF(10, 200, 150, 20));
  token->setText(QStringLiteral("一段很长很长的书名会被截断在这里"));
  // Tried before the real token, while the label is still in its plain form. The inner labels are
  // made when a token that is not empty arrives, so there must be none yet.
  token->setTruncateTokenString(QString());
  EXPECT_EQ(token->mainTextLabel(), nullptr) << "an empty token changes nothing";
  token->setTruncateTokenString(QStringLiteral("(完结)"));
  for (ui::Button* b : {static_cast<ui::Button*>(align), static_cast<ui::Button*>(horizontal), static_cast<ui::Button*>(vertical)})
    b->setTitleColor(QColor(51, 51, 51));
  auto* avatar = new ui::ImageView(flatPicture(QSizeF(40, 40)));
  avatar->setFrame(QRectF(200, 200, 40, 40));
  auto* board = new ui::View(QRectF(0, 64, 375, 300));
  board->setBackgroundColor(Qt::white);
  for (ui::View* v : {static_cast<ui::View*>(align), static_cast<ui::View*>(horizontal), static_cast<ui::View*>(vertical),
                      static_cast<ui::View*>(token), static_cast<ui::View*>(avatar)})
    board->addSubview(v);
  host(board);
  // Called once the avatar has its 40 by 40 frame, because the corner radius is taken from the
  // size: half of 40 gives the 20 checked below.
  zqr_circleImageViewWithBorderWidth(avatar, 2);
  driver->settle();
  // The image is centred across the button: (60 - 36) / 2 = 12. It also starts 12 from the top and
  // so ends at 48, and the title follows 8 points lower at 56.
  EXPECT_EQ(align->imageView()->frame(), QRectF(12, 12, 36, 36));
  EXPECT_DOUBLE_EQ(align->titleLabel()->frame().y(), 56);
  // Half of the free width would be 22.5, and the expected x is the whole number 22. The title
  // starts at 5 + 35 + 6 = 46, where the 6 is the inner space set above.
  EXPECT_EQ(horizontal->imageView()->frame(), QRectF(22, 5, 35, 35));
  EXPECT_EQ(horizontal->titleLabel()->frame(), QRectF(0, 46, 80, 20));
  EXPECT_EQ(vertical->imageView()->frame().height(), 63);
  // The title takes the lowest 30 of the 100 points, and the image ends up 63 high, although the
  // picture itself is 40.
  EXPECT_EQ(vertical->titleLabel()->frame(), QRectF(0, 70, 80, 30));
  const QSizeF plain = ui::Label(QStringLiteral("完结")).intrinsicContentSize();
  // Compared with a plain label of the same text, so the test depends on the 4 extra points in
  // each direction and not on the measures of a font.
  EXPECT_EQ(padded->intrinsicContentSize(), QSizeF(plain.width() + 4, plain.height() + 4));
  ASSERT_TRUE(token->mainTextLabel() && token->tokenLabel());
  // Once a token is set, the label's own text is empty and its former text is in the main label. A
  // text set later goes there too, as the short name below shows.
  EXPECT_EQ(token->text(), QString());
  EXPECT_DOUBLE_EQ(token->tokenLabel()->frame().right(), 150);
  EXPECT_DOUBLE_EQ(token->tokenLabel()->frame().width(), token->tokenLabel()->intrinsicContentSize().width())
      << "the token is whole";
  // The token keeps its full width at the right end, and the main text gets what is left of the
  // 150 points, so a long title is cut and the token is not.
  EXPECT_DOUBLE_EQ(token->mainTextLabel()->frame().right(), token->tokenLabel()->frame().left());
  token->setText(QStringLiteral("短名"));
  EXPECT_EQ(token->mainTextLabel()->text(), QStringLiteral("短名"));
  EXPECT_DOUBLE_EQ(avatar->layer().cornerRadius(), 20);
  EXPECT_DOUBLE_EQ(avatar->layer().borderWidth(), 2);
  EXPECT_EQ(avatar->layer().borderColor(), QColor(Qt::white));
  savePicture(QStringLiteral("reader-small-controls"));
}

TEST_F(ReaderBases, CoversShowTheirPlaceholderUntilTheyArriveAndCachedOnesComeAtOnce) {
  LocalService service;
  ASSERT_TRUE(service.isRunning());
  // Both levels of the cache are emptied, since a cover left in either could arrive at once, and
  // the placeholder expected below would never be seen.
  ImageCache::shared().clearMemory();
  ImageCache::shared().clearDisk();
  auto* cover = new ui::ImageView;
  cover->setFrame(QRectF(20, 100, 84, 112));
  host(cover);
  const QString url = service.baseUrl() + QStringLiteral("/files/images/cover-1.bmp");
  zqr_setBookCoverWithImageUrl(cover, url);
  // Checked right after the call, before events are handled, so the placeholder must be set by the
  // call itself and not when the download starts.
  EXPECT_EQ(cover->image(), ui::ImageStore::named(QStringLiteral("loading_cover")));
  ASSERT_TRUE(driver->runUntil([&] { return cover->image() != ui::ImageStore::named(QStringLiteral("loading_cover")); }));
  EXPECT_FALSE(cover->image().isNull());
  // Cached now: the completion runs before the call returns.
  bool answered = false;
  backgroundLoadCoverImageWithUrl(url, [&](const ui::Image& image) { answered = !image.isNull(); });
  EXPECT_TRUE(answered);
  // An address with a broken escape names no cover and starts no download; a sound escape
  // names the file it encodes.
  for (const char* address : {"http://x/%zz.png", "http://x/a.png%4", "http://x/a.png%", "http://x/%4g%41.png"}) {
    auto* broken = new ui::ImageView;
    // Taken before the call and compared after it. The placeholder alone would prove little,
    // because a cover that is being downloaded shows it as well.
    const int pending = ImageDownloader::shared().pendingCount();
    zqr_setBookCoverWithImageUrl(broken, QString::fromLatin1(address));
    EXPECT_EQ(broken->image(), ui::ImageStore::named(QStringLiteral("loading_cover"))) << address;
    EXPECT_EQ(ImageDownloader::shared().pendingCount(), pending) << address;
    // This view was never put into a view tree, so the test frees it itself.
    delete broken;
  }
  auto* escaped = new ui::ImageView;
  cover->superview()->addSubview(escaped);
  // The escape %2d stands for a hyphen, so this names the same file as the first cover. The image
  // is given a superview but no frame, as only its picture is looked at.
  zqr_setBookCoverWithImageUrl(escaped, service.baseUrl() + QStringLiteral("/files/images/cover%2d1.bmp"));
  ASSERT_TRUE(driver->runUntil([&] { return escaped->image() != ui::ImageStore::named(QStringLiteral("loading_cover")); }));
  // Blurred: the image view takes the blurred cover.
  auto* blurred = new ui::ImageView;
  blurred->setFrame(QRectF(120, 100, 84, 112));
  cover->superview()->addSubview(blurred);
  zqr_loadBlurImageWithUrl(blurred, url, false);
  // The blurred picture is made by background work, which is waited for first. Only then is the
  // image view polled, because the result still has to reach it.
  ASSERT_TRUE(spinUntilBackgroundWorkDone());
  ASSERT_TRUE(driver->runUntil([&] { return !blurred->image().isNull(); }));
}

TEST_F(ReaderBases, TheTapUpDownRecogniserReportsEveryMoveWithWhetherTheFingerIsInside) {
  auto* pad = new ui::View(QRectF(100, 200, 100, 100));
  pad->setBackgroundColor(Qt::gray);
  host(pad);
  int downs = 0;
  QList<bool> ups;
  auto* recognizer = new ZQRTapUpDownGestureRecognizer(
      [&](ZQRTapUpDownGestureRecognizer*, const ui::TouchSet&, ui::TouchEvent*) { ++downs; },
      [&](ZQRTapUpDownGestureRecognizer*, const ui::TouchSet&, ui::TouchEvent*, bool inside) { ups << inside; });
  pad->addGestureRecognizer(recognizer);
  // Down inside, out of the view, back in, lift inside.
  driver->swipe(QPointF(150, 250), QPointF(120, 0), 100, 2);
  EXPECT_EQ(downs, 1);
  // Moves and the lift go to the same callback, so at least one of each is expected. The exact
  // number of moves is left open.
  ASSERT_GE(ups.size(), 2);
  EXPECT_TRUE(ups.contains(false)) << "moved out of the bounds";
  EXPECT_FALSE(ups.last()) << "lifted outside";
  EXPECT_EQ(recognizer->state(), ui::GestureState::Possible) << "never recognises";
}

// ---- the popover menu ----

TEST_F(ReaderBases, ThePopoverStacksItsEntriesRunsOneCommandAndFollowsTheLook) {
  auto* menu = new ZQRPopDialogView(QRectF(0, 0, 140, 110),
                                    {ZQRPopDialogItem::dialogItemShareBook(), ZQRPopDialogItem::dialogItemBookDetail()});
  auto* page = host(new ui::View(QRectF(0, 0, 375, 667)));
  page->addSubview(menu);
  // Position 2 is the right side. The menu is 140 wide and keeps 5 points from the edge, so its x
  // is 375 - 5 - 140 = 230, and its top is at 64.
  menu->showPopDialogAtPosition(2);
  driver->settle();
  ASSERT_EQ(menu->items().size(), 2);
  // Lines go between entries, so there is one fewer than there are entries. The first entry ends
  // at 8 + 50 = 58, where the line is, and the second starts 2 points lower at 60 and ends at 110,
  // the full height of the menu.
  ASSERT_EQ(menu->lines().size(), 1);
  EXPECT_EQ(menu->items()[0]->frame(), QRectF(10, 8, 120, 50));
  EXPECT_EQ(menu->items()[1]->frame(), QRectF(10, 60, 120, 50));
  EXPECT_EQ(menu->lines()[0]->frame(), QRectF(10, 58, 120, 0.5));
  EXPECT_EQ(menu->frame().topLeft(), QPointF(375 - 5 - 140, 64));
  std::vector<qint64> taps;
  const auto command = [&taps](qint64 offset) {
    return ZQRCommand::initWithConsumeHandler([&taps, offset](const QVariant& index, ZQRCommand::Completion done) {
      // The offset tells which command ran and the rest tells which entry was tapped: 11 is entry
      // 1 under the second command. The expected list of three values also shows that the second
      // command replaces the first and does not run beside it.
      taps.push_back(offset + index.toLongLong());
      done({}, QVariant());
    });
  };
  menu->setDidClickItemCommand(command(0));
  ASSERT_TRUE(driver->tap(menu->items()[1]->button()));
  ASSERT_TRUE(driver->tap(menu->items()[0]->button()));
  menu->setDidClickItemCommand(command(10));
  ASSERT_TRUE(driver->tap(menu->items()[1]->button()));
  EXPECT_EQ(taps, (std::vector<qint64>{1, 0, 11}));

  menu->setupAppearance();
  driver->settle();
  EXPECT_EQ(menu->items()[0]->imageView()->image(), ui::ImageStore::named(QStringLiteral("read-share-day")));
  savePicture(QStringLiteral("reader-popover-day"));
  ZQRUIAppearance::defaultAppearance().setVisibleMode(1);
  // The look is applied by this explicit call after the mode has changed, and the checks that
  // follow read the menu only after it.
  menu->setupAppearance();
  driver->settle();
  EXPECT_EQ(menu->items()[0]->title()->textColor(), QColor(0xCC, 0xCC, 0xCC));
  EXPECT_EQ(menu->items()[0]->title()->font().pointSizeF(), 15);
  EXPECT_EQ(menu->lines()[0]->backgroundColor(), QColor(0x5D, 0x5D, 0x5D));
  EXPECT_EQ(menu->items()[1]->imageView()->image(), ui::ImageStore::named(QStringLiteral("examine-night")));
  savePicture(QStringLiteral("reader-popover-night"));

  // Placements, and the fixed day look of a menu of its own entries.
  for (const auto& [position, x] : {std::pair{0, 5.0}, std::pair{1, (375 - 140) / 2.0}, std::pair{7, 375 - 5 - 140.0}}) {
    menu->showPopDialogAtPosition(position);
    EXPECT_DOUBLE_EQ(menu->frame().x(), x) << position;
  }
  menu->dismiss();
  EXPECT_EQ(menu->superview(), nullptr);
  EXPECT_DOUBLE_EQ(menu->alpha(), 0);
  menu->showPopDialogAtPosition(0);
  EXPECT_DOUBLE_EQ(menu->alpha(), 1) << "no superview: only opaque again";
  // dismiss has taken the menu out of its page, so no superview owns it any more and the test has
  // to delete it.
  delete menu;

  auto* own = ZQRPopDialogItem::dialogItemWithImageName(QStringLiteral("more-dot-day"), QStringLiteral("第三项"));
  auto* three = new ZQRPopDialogView(QRectF(0, 0, 140, 160), {ZQRPopDialogItem::dialogItemShareBook(),
                                                             ZQRPopDialogItem::dialogItemBookDetail(), own});
  three->setupAppearance();
  // The two built-in entries get their icons by their place in the menu. The third place has none
  // assigned, so the entry's own picture must survive the call.
  EXPECT_EQ(own->imageView()->image(), ui::ImageStore::named(QStringLiteral("more-dot-day"))) << "index 2 keeps its icon";
  three->setDefaultAppearance();
  EXPECT_EQ(three->lines()[0]->backgroundColor(), QColor(0xE5, 0xE4, 0xEA));
  delete three;
  // With no entries the count of lines, one fewer than the entries, must not go below zero;
  // nothing but the background is left.
  auto* empty = new ZQRPopDialogView(QRectF(0, 0, 140, 60), {});
  EXPECT_TRUE(empty->items().isEmpty());
  EXPECT_EQ(empty->subviews().size(), 1) << "the background only";
  delete empty;
}

// ---- the stretchy refresh header ----

TEST(ZQRHeaderRefreshStep, ScrollEventsByDepthDecelerationAndState) {
  using H = ZQRHeaderRefreshView;
  // One row is one scroll event and the step expected from it. An empty optional means that the
  // step leaves that value alone, which is not the same as 0. The depth p is negative while the
  // list is pulled down.
  const struct {
    double p;
    bool decelerating;
    quint64 state;
    bool flipping;
    std::optional<double> views, arrow, spinner;
    bool scale;
    std::optional<quint64> next;
    bool flip;
  } rows[] = {
      {0, false, H::Idle, false, 1.0, 0.0, {}, true, H::Pulling, false},
      {-15, false, H::Idle, false, 0.5, 0.0, {}, true, H::Pulling, false},
      {-15, true, H::Pulling, false, 0.5, 0.0, {}, true, {}, false},  // springing back: no state
      {-40, false, H::Pulling, false, 0.0, 1.0, {}, false, H::Pulling, false},
      {-40, true, H::Pulling, false, 0.0, {}, {}, false, {}, false},
      {-60, false, H::Pulling, false, 0.0, {}, {}, false, {}, true},
      {-60, false, H::Pulling, true, 0.0, {}, {}, false, {}, false},  // one flip at a time
      {-50, false, H::Pulling, false, 0.0, {}, {}, false, {}, false},  // exactly the distance
      {-3, false, H::Refreshing, false, 1.0, 0.0, 0.8, true, {}, false},
      {-45, false, H::Refreshing, false, {}, 0.0, 1.0, true, {}, false},
      {-70, false, H::Refreshing, false, {}, 0.0, 1.0, false, {}, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.p << " state " << r.state << (r.decelerating ? " decelerating" : ""));
    // 30 is the depth at which the fading is complete, and 50 the distance for the flip. At -15
    // the views are half faded, 1 - 15 / 30 = 0.5; at -40 they are gone and the arrow is full. The
    // flip needs more than 50, so -60 starts it and exactly -50 does not.
    const H::Step s = H::scrollStep(r.p, r.decelerating, r.state, r.flipping, 30, 50);
    EXPECT_EQ(s.viewsAlpha, r.views);
    EXPECT_EQ(s.arrowAlpha, r.arrow);
    EXPECT_EQ(s.spinnerAlpha, r.spinner);
    EXPECT_EQ(s.scale, r.scale);
    EXPECT_EQ(s.state, r.next);
    EXPECT_EQ(s.startFlip, r.flip);
  }
}

TEST_F(ReaderBases, TheRefreshHeaderFollowsAPullFlipsOnTheClockAndEnds) {
  auto* list = new ui::ScrollView;
  list->setFrame(QRectF(0, 0, 375, 667));
  list->setContentSize(QSizeF(375, 1200));
  auto* header = new ZQRHeaderRefreshView(QRectF(0, 0, 375, 160));
  auto* bar = new ui::View(QRectF(0, 0, 375, 64));
  bar->setBackgroundColor(QColor(37, 191, 160));
  // The header goes in at index 0, behind the list, so the list must be transparent for the header
  // to be seen at all.
  list->setBackgroundColor(Qt::transparent);
  auto* page = host(list);
  nav->setNavigationBarHidden(true);
  page->insertSubview(header, 0);
  page->addSubview(bar);
  driver->settle();
  QList<quint64> states;
  header->refreshState().observe(page, [&](const quint64& state, const quint64&) { states << state; });
  QObject notAView;
  const QList<QObject*> fading{bar, &notAView};  // elements that are no view are passed over
  // Moves the list and then hands it to the header by hand, as a screen would from its scroll
  // callback. The header is told about each position in this way, so a step left out here would be
  // a scroll event it never saw.
  const auto scrollTo = [&](double y) {
    list->setContentOffset(QPointF(0, y));
    header->changeAlphaAndFrameWithScrollView(list, fading);
  };
  EXPECT_DOUBLE_EQ(header->arrowImage()->alpha(), 0);
  EXPECT_DOUBLE_EQ(header->arrowImage()->frame().top(), 29);
  EXPECT_DOUBLE_EQ(header->loadingView()->frame().top(), 29);
  savePicture(QStringLiteral("reader-refresh-rest"));

  // False means that the finger is on the list. It is set before the first pull because ending a
  // refresh later depends on it.
  header->setScrollTouchUp(false);
  header->setStretchVertical(true);
  // Half of the fading depth of 30, so the bar is at 0.5, and the state goes from idle to pulling,
  // which is 1.
  scrollTo(-15);
  EXPECT_DOUBLE_EQ(bar->alpha(), 0.5);
  EXPECT_EQ(header->backgroundImage()->transform(), QTransform::fromScale(1.5, 1.5));
  EXPECT_EQ(header->refreshStateValue(), 1u);
  scrollTo(-40);
  EXPECT_DOUBLE_EQ(bar->alpha(), 0);
  EXPECT_DOUBLE_EQ(header->arrowImage()->alpha(), 1);
  // The arrow moves down with the pull, 29 + 40 = 69, and the header grows by the same amount,
  // from 160 to 200.
  EXPECT_DOUBLE_EQ(header->arrowImage()->frame().top(), 69);
  EXPECT_DOUBLE_EQ(header->frame().height(), 200);
  savePicture(QStringLiteral("reader-refresh-pulled"));
  scrollTo(-60);
  EXPECT_TRUE(header->isFlipRunning());
  // The flip runs on the driver's clock. After 200 it is still going, and the deeper pull to -62
  // must not start another; after 100 more it has ended and the state is 2, refreshing.
  driver->advance(200);
  scrollTo(-62);
  EXPECT_EQ(header->refreshStateValue(), 1u) << "still flipping, no second flip";
  driver->advance(100);
  driver->settle();
  EXPECT_EQ(header->refreshStateValue(), 2u);
  EXPECT_FALSE(header->isFlipRunning());
  EXPECT_DOUBLE_EQ(header->loadingView()->alpha(), 1);
  EXPECT_DOUBLE_EQ(header->arrowImage()->alpha(), 0);
  // 29 + 50 = 79. The list stands at -62, which would give 91 if the arrow still followed the
  // pull.
  EXPECT_DOUBLE_EQ(header->arrowImage()->frame().top(), 79) << "held at the refresh depth";
  savePicture(QStringLiteral("reader-refresh-refreshing"));
  scrollTo(-3);
  EXPECT_DOUBLE_EQ(header->loadingView()->alpha(), 0.8);
  EXPECT_DOUBLE_EQ(bar->alpha(), 1);

  header->endRefresh();
  EXPECT_EQ(header->refreshStateValue(), 2u) << "the finger is still down";
  // The same call that did nothing a moment ago works once the finger is lifted. The recorded
  // states are cleared first, so what remains is the end alone: it passes through 3 and comes to
  // rest at 0.
  header->setScrollTouchUp(true);
  states.clear();
  header->endRefresh();
  EXPECT_EQ(states, (QList<quint64>{3, 0}));
  EXPECT_DOUBLE_EQ(header->loadingView()->alpha(), 0);
}

}  // namespace
}  // namespace zq::test::reader_bases
