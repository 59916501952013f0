// The programme screen end to end against the local service, through the test driver,
// with the play manager on the fake stream engine: the loading view until both the detail
// and the audio list have ended, stored details, the missing programme with the online and
// the downloaded list, failures and their retry, the pages and their usage tracks, the
// download entry, and the detail-and-comment page with its header, related programmes,
// description and tools row (collect, share, tip, report, block).
#include <gtest/gtest.h>

#include <QUrl>

#include "ApiTestSupport.h"
#include "DetailTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "data/ZQSql.h"
#include "detail/ui/ZQBookDescCell.h"
#include "detail/ui/ZQBookShareTabCell.h"
#include "detail/ui/ZQCollectFlow.h"
#include "detail/ui/ZQLProgrammeContentListVC.h"
#include "detail/ui/ZQLProgrammeContentListVCModel.h"
#include "detail/ui/ZQLProgrammeDetailAndCommentVC.h"
#include "detail/ui/ZQLProgrammeDetailAndCommentVCModel.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "detail/ui/ZQProgrammeInfoView.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/ZQDownloadVC.h"
#include "mine/ui/ZQFeedbackVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQListenCollection.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQRewardViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/LoadingView.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQChooseListenCollectionView.h"
#include "social/ui/collections/ZQCreateListenCollectionVC.h"
#include "social/ui/share/ZQShareManager.h"
#include "social/ui/share/ZQShareNewManager.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::test::programme_detail_screen_test {
namespace {

using Page = ZQLProgrammeDetailAndCommentVC;
const QString kDetailPath = QStringLiteral("/zzharu/snsresource/getAblumnDetail.action");
const QString kAudiosPath = QStringLiteral("/zzharu/snsresource/getAblumnAudios.action");
const QString kEditPath = QStringLiteral("/zzharu/snsresource/AblumnEdit.action");
constexpr qint64 kFive = 5401;      // uploader "白露", 5 related, no tipping
constexpr qint64 kNine = 5402;      // 9 related, tipping; blocking succeeds
constexpr qint64 kNoUser = 5403;    // no uploader, no announcer, no related
constexpr qint64 kOne = 5404;       // 1 related; blocking fails
constexpr qint64 kMissing = 5405;   // status 20
constexpr qint64 kHostile = 5406;
constexpr qint64 kNoAblumn = 5407;
constexpr qint64 kHuge = 5408;
constexpr qint64 kFiveAudios = 5302;  // five audios, the default detail
const QString kMissingText = QStringLiteral("该资源不存在或已被删除");

// A reply refused by the service with `status` (an HTTP failure would move the client to
// its backup host).
QString refused(int status) {
  // The status goes in before the percent-encoding. Afterwards the text is full of sequences such
  // as %22, which arg() would take for place markers.
  const QByteArray body = QStringLiteral(R"({"status":%1,"msg":"出错了"})").arg(status).toUtf8();
  return QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body)));
}

// A plain controller that serves as the root under the programme screen, as a screen pushed over
// it, and as one that is no programme screen for isSameVC.
class Blank : public ui::ViewController {};

// Nothing is shown and no user is changed. The presenter keeps the callback, and the test decides
// the outcome later by calling dismissed with true or false, after becomeUser when a login is
// meant to have happened.
class RecordingLogin : public ZQLoginPresenter {
 public:
  int presented = 0;
  std::function<void(bool)> dismissed;
  void presentLoginFrom(QObject*, std::function<void(bool)> done) override {
    ++presented;
    dismissed = std::move(done);
  }
};

// Refuses both operations without touching the database, so the collect flow takes its failure
// path and leftover changes can only come from the flow itself.
class FailingStore : public ZQCollectStore {
 public:
  bool save(const ZQBaseModel&, const ZQListenCollection&) override { return false; }
  bool remove(const std::shared_ptr<ZQCollection>&) override { return false; }
};

class ProgrammeDetailScreenTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    // Both collection tables are emptied, so the chooser's rows below come from the folders a test
    // adds.
    ZQListenCollectionManager::cleanCollectioinsTable();
    ZQListenCollectionManager::cleanListenCollectionTable();
    // The fake engine and audio session are installed before the manager that plays through them
    // is built.
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
    // One test changes the network status, so each starts from a known one.
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    login = std::make_shared<RecordingLogin>();
    setLoginPresenter(login);
    setRewardPresenter(std::make_shared<ZQRewardVCPresenter>());
    // User 3001 is also the author that ownFolder writes, which makes those collections this
    // user's own.
    becomeUser(3001);
    // The observer captures this fixture, so TearDown has to clear it before the fixture goes
    // away.
    ZQLProgrammeDetailVC::setUsageTrackObserver([this](int viewId, qint64) { tracks << viewId; });
    // The window comes last, because its screens use the play manager, the presenters and the
    // session set up above.
    show(DeviceProfile::phone375x667());
  }
  void TearDown() override {
    ZQLProgrammeDetailVC::setUsageTrackObserver({});
    // The screens are removed and the queue settled while the driver and the manager still exist,
    // so pending interface work does not run against destroyed objects.
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    driver->settle();
    driver.reset();
    // The screens' pointer to the manager is cleared before the manager is destroyed, so it never
    // dangles.
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    ZQNewDownloadManager::sharedDownloadManager().setDelegate(nullptr);
    StreamEngine::setFactory(nullptr);
    setLoginPresenter(nullptr);
    setRewardPresenter(nullptr);
    // The store is static; a failing one left behind by an aborted test would break the collects
    // of the next.
    ZQCollectFlow::setStore(nullptr);
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    Device::setProfile(DeviceProfile::phone375x667());
    ActionTest::TearDown();
  }
  void show(const DeviceProfile& profile) {
    // A second call in one test drops the old controllers and window first and then the driver, so
    // each width starts with an empty stack.
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    window.reset();
    driver.reset();
    // The profile is set before the driver and the window are built, so both start with the new
    // screen size.
    Device::setProfile(profile);
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    // The Blank root lets a programme screen be popped like any other: the root itself cannot be
    // popped.
    nav = new ui::NavigationController(new Blank);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
  }
  // Changes the active user without telling anyone. A test that wants an open page to notice must
  // call announceUserChange afterwards, while code that reads the user at the moment of a tap
  // needs no notice.
  static void becomeUser(qint64 id, qint64 state = 0) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->userState = state;
    user->token = QStringLiteral("tok-%1").arg(id);
    ZQUserManager::shareUserManager().setActiveUser(user);
    ZQUserManager::shareUserManager().setActiveUserChange(true);
  }
  static void announceUserChange() {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  }

  // Pushes a programme screen as the router does (page `index`) without waiting.
  ZQLProgrammeDetailVC* push(qint64 id, int index = 0, qint64 listType = 0) {
    auto p = std::make_shared<ZQProgramme>();
    p->pId = id;
    screen = new ZQLProgrammeDetailVC(p);
    // The page and the list type are set before the push, because the first load and the first
    // appearance depend on them.
    screen->setViewIndex(index);
    screen->setContentActuallyListType(listType);
    nav->pushViewController(screen, false);
    // This runs the pending interface work but does not wait for replies, so with a held path the
    // caller still sees the loading view.
    driver->settle();
    return screen;
  }
  // Pushes and waits until the screen is ready and page 0 has its related programmes.
  ZQLProgrammeDetailVC* open(qint64 id, qsizetype related = -1, int index = 0) {
    // With related left at -1 the related list is not waited for. With 0 the wait is real:
    // relatedCount stays at -1 until a list, even an empty one, has arrived.
    push(id, index);
    // EXPECT is used because a fatal assertion is not allowed in a function that returns a value.
    // After a timeout the test goes on with the screen as it is.
    EXPECT_TRUE(spinUntil([&] {
      driver->settle();
      return ready() && (related < 0 || relatedCount() == related);
    }, 10000));
    driver->settle();
    return screen;
  }
  // Both loads must have ended, and their effect must have reached the views: the pager is no
  // longer hidden and the list takes touches. The load flags alone may be set before the interface
  // has followed.
  bool ready() const {
    return screen->isLoadDataSuccess() && screen->contentListVC()->isLoadData().get() &&
           !screen->scrollView()->isHidden() && screen->contentListVC()->view()->isUserInteractionEnabled();
  }
  Page* page() const { return screen->detailAndCommentVC(); }
  qsizetype relatedCount() const {
    const auto& list = page()->vcModel()->recommendPrograms;
    // -1 means that no list has arrived, 0 that an empty one has.
    return list ? list->size() : -1;
  }
  ui::TableView* table() const { return page()->tableView(); }
  int rows(int section) const { return table()->numberOfRowsInSection(section); }
  ui::TableViewCell* showRow(const ui::IndexPath& p) {
    // The row is scrolled into view first, because a table keeps cells only for the rows it shows.
    // The result can be null, so callers assert it before use.
    table()->scrollToRowAtIndexPath(p, ui::TableViewScrollPosition::Middle, false);
    driver->settle();
    return driver->cellAt(table(), p);
  }
  ZQBookShareTabCell* tools() {
    // The tools row is near the top, so the table goes back there first. The cell is fetched again
    // on each call, since a reload may have replaced the one a test held before.
    table()->setContentOffset(QPointF(0, 0));
    driver->settle();
    return dynamic_cast<ZQBookShareTabCell*>(driver->cellAt(table(), {Page::SectionTools, 0}));
  }
  // Ids of the related programmes shown now.
  QList<qint64> shownRelated() {
    QList<qint64> ids;
    // The list must have arrived, since it is dereferenced without a check: call this only after
    // open() has waited for the related programmes.
    const auto& list = *page()->vcModel()->recommendPrograms;
    // Two rows stand before the programmes and one after them, hence 2 to rows - 1. With 5 rows
    // and a current index of 2, rows 2 and 3 read list entries 2 and 3, which are 5503 and 5504
    // for the list of five. With 0 rows the loop does not run.
    for (int r = 2; r < rows(Page::SectionRecommend) - 1; ++r) ids << list.at(page()->curRecommendIndex() + r - 2)->pId;
    return ids;
  }
  bool shown(const QString& text) const {
    // Finding the text is not enough, because hidden labels keep theirs. At least one view with it
    // must really be on the screen.
    for (ui::View* v : driver->findAllByText(text, window.get()))
      if (driver->isVisibleOnScreen(v)) return true;
    return false;
  }
  ui::ViewController* top() const { return nav->topViewController(); }
  void backToScreen() {
    while (top() != screen) {
      nav->popViewController(false);
      driver->settle();
    }
    // Opening another screen sets this flag. It is reset so that the next check of it proves
    // something about the step just made.
    screen->setDidPresentVC(false);
  }
  QList<ui::View*> rightItems() const {
    QList<ui::View*> views;
    // Items without a custom view are skipped, so the list holds only views a test can compare
    // with the download entry.
    for (ui::BarButtonItem* item : customNavigatioItem(screen)->rightBarButtonItems())
      if (item->customView()) views << item->customView();
    return views;
  }
  void png(const QString& name) {
    // Takes the picture as soon as the interface is settled, without waiting for covers. Use it
    // for states that show none or are still loading; loadedPng waits for the pictures.
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + QStringLiteral("/programme-detail"), name).isEmpty());
  }
  // The same once the replies and the covers and avatars they name have come.
  void loadedPng(const QString& name, const QStringList& placeholders = {}) {
    EXPECT_TRUE(picturesArrived(*driver)) << name.toStdString();
    savePicture(*driver, QStringLiteral("/programme-detail"), name, placeholders);
  }
  void storeDownload(qint64 pId, qint64 aId, qint64 state) {
    auto p = std::make_shared<ZQProgramme>();
    p->pId = pId;
    auto a = std::make_shared<ZQProgrammeAudio>();
    a->aId = aId;
    a->section = 1;
    a->name = QStringLiteral("存着的声音");
    auto item = a->convertToDownloadItem();
    // The owner's id and type are set by hand, and type 2 must stay the same as in the delete
    // statement of dropDownloads, or the row would survive it. The tests pass state 1 for a
    // waiting download and 4 for a finished one.
    item->dEntityId = pId;
    item->belong = p;
    item->entityType = 2;
    item->downloadStatus = state;
    ASSERT_TRUE(ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(*item));
  }

  static void dropDownloads(qint64 pId) {
    // The rows go straight out of the table without the download manager, so a screen learns of it
    // only when a test calls checkDownloadingEnterBarItemStatus.
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
        ZQStatement("delete from Download where d_entityId = ? and d_entityType = 2", {pId})));
  }

  // Members are destroyed in reverse order: the window before the driver, and the driver before
  // the manager. That is the order TearDown uses too.
  std::unique_ptr<ZQAudioPlayManager> manager;
  std::shared_ptr<RecordingLogin> login;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  // Both are plain pointers into the controller tree under the window. A popped screen must not be
  // used any more; push() or open() sets the member again.
  ui::NavigationController* nav = nullptr;
  ZQLProgrammeDetailVC* screen = nullptr;
  // The view ids in the order they are reported: 35 for the detail page and 36 for the audio list.
  QList<int> tracks;
};

// ---- loading ----

TEST_F(ProgrammeDetailScreenTest, LoadingViewEndsOnlyWhenDetailAndListHaveBothEnded) {
  struct Case {
    const char* name;
    qint64 id;
    QString title;
    // Points at one of the path constants, so the case can be told apart below by comparing
    // addresses.
    const QString* slowPath;
  } cases[] = {{"detail answers last", kFive, QStringLiteral("夜航电台"), &kDetailPath},
               {"list answers last", kNine, QStringLiteral("午后茶话"), &kAudiosPath}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The path is held before the push, because the push itself starts the requests.
    holdNext(*c.slowPath);
    push(c.id);
    // Both pages ignore touches and the loading view hides the pager and the bar.
    EXPECT_TRUE(screen->scrollView()->isHidden());
    EXPECT_TRUE(screen->segement()->isHidden());
    EXPECT_FALSE(page()->view()->isUserInteractionEnabled());
    EXPECT_TRUE(shown(QStringLiteral("努力加载中...")));
    const bool detailFirst = c.slowPath == &kAudiosPath;
    // Waits for the request that is not held, so the checks after it see exactly one of the two
    // loads ended.
    ASSERT_TRUE(spinUntil([&] {
      return detailFirst ? screen->isLoadDataSuccess() : screen->contentListVC()->isLoadData().get();
    }, 10000));
    driver->settle();
    EXPECT_TRUE(screen->scrollView()->isHidden()) << "one of the two has not ended yet";
    // The audio list stays locked even in the case where its own reply has already come: the
    // touches are given back for both pages together.
    EXPECT_FALSE(screen->contentListVC()->view()->isUserInteractionEnabled());
    release(*c.slowPath);
    ASSERT_TRUE(spinUntil([&] { driver->settle(); return ready(); }, 10000));
    EXPECT_FALSE(shown(QStringLiteral("努力加载中...")));
    EXPECT_TRUE(page()->view()->isUserInteractionEnabled());
    EXPECT_EQ(screen->navTitleLabel()->text(), c.title);
    // The next case must start from the Blank root and not on top of this screen.
    nav->popViewController(false);
    driver->settle();
  }
}

TEST_F(ProgrammeDetailScreenTest, StaleStoredDetailShowsAtOnceThenTheServerOneWithOneRequest) {
  ZQProgramme stored;
  stored.pId = kFive;
  stored.name = QStringLiteral("存着的节目");
  // The row needs its uploader, stored below. Without a known announcer it would count as no copy,
  // and nothing would show before the reply.
  stored.announcerIds = {3001};
  ASSERT_TRUE(ZQDBManager::shareDBManager().updateProgrammeDetail(&stored));
  ZQAnnouncer uploader;
  uploader.aId = 3001;
  uploader.nickName = QStringLiteral("存着的主播");
  ASSERT_TRUE(ZQDBManager::shareDBManager().insertAnnouncerDetailWith(uploader));
  // 1801 seconds is one more than the default lifetime of 1800, so the copy is shown but also
  // refreshed from the server.
  driver->advance(1801 * 1000);
  const qsizetype before = received(kDetailPath).size();
  // Holding the reply keeps the stored texts on the screen long enough to be checked; otherwise
  // the server's could already have replaced them.
  holdNext(kDetailPath);
  push(kFive);
  // The stored copy is shown inside the push.
  EXPECT_EQ(screen->navTitleLabel()->text(), QStringLiteral("存着的节目"));
  EXPECT_EQ(page()->infoView()->author()->text(), QStringLiteral("上传：存着的主播"));
  release(kDetailPath);
  ASSERT_TRUE(spinUntil([&] { return screen->navTitleLabel()->text() == QStringLiteral("夜航电台"); }, 10000));
  EXPECT_EQ(page()->infoView()->author()->text(), QStringLiteral("上传：白露"));
  // The two displays cost one request: the first came from the database.
  EXPECT_EQ(received(kDetailPath).size(), before + 1);
}

TEST_F(ProgrammeDetailScreenTest, MissingProgrammeWithTheOnlineListShowsOnlyTheMissingView) {
  push(kMissing);
  // The view may not exist yet, so the pointer is tested before its visibility.
  ASSERT_TRUE(spinUntil([&] { return screen->noDataView() && !screen->noDataView()->isHidden(); }, 10000));
  driver->settle();
  ZQErrorView* missing = screen->noDataView();
  EXPECT_EQ(missing->errorMessageLabel()->text(), kMissingText);
  // The view offers no retry, unlike the network error further below.
  EXPECT_TRUE(missing->reloadButton()->isHidden());
  EXPECT_TRUE(driver->isVisibleOnScreen(missing));
  EXPECT_TRUE(screen->scrollView()->isHidden());
  EXPECT_TRUE(screen->segement()->isHidden());
  EXPECT_FALSE(screen->scrollView()->isScrollEnabled());
  // The detail page is gone after this failure, so page() gives null here and none of the helpers
  // built on it may be used.
  EXPECT_FALSE(screen->detailAndCommentVC());
  EXPECT_FALSE(shown(QStringLiteral("努力加载中...")));
  png(QStringLiteral("missing-375"));
}

TEST_F(ProgrammeDetailScreenTest, MissingProgrammeWithTheDownloadedListKeepsTheListPlayable) {
  // State 4 makes the audio a finished download, which is what the downloaded list shows.
  storeDownload(kMissing, 540501, 4);
  // The arguments open the screen on page 1, with list type 1 for the downloaded list instead of
  // the online one.
  push(kMissing, 1, 1);
  ASSERT_TRUE(spinUntil([&] { return screen->noDataView() && !screen->noDataView()->isHidden(); }, 10000));
  ASSERT_TRUE(spinUntil([&] { return screen->contentListVC()->isLoadData().get(); }, 10000));
  driver->settle();
  EXPECT_FALSE(screen->scrollView()->isHidden());
  EXPECT_FALSE(screen->segement()->isHidden());
  // The view lies inside the pager and takes the place of the detail page only, so the list beside
  // it can still be reached.
  EXPECT_EQ(screen->noDataView()->superview(), screen->scrollView());
  EXPECT_TRUE(screen->contentListVC()->view()->isUserInteractionEnabled());
  // The one row is the download stored above.
  EXPECT_EQ(screen->contentListVC()->tableView()->numberOfRowsInSection(0), 1);
  EXPECT_FALSE(screen->detailAndCommentVC());
}

TEST_F(ProgrammeDetailScreenTest, FailureShowsTheNetworkMessageAndRefreshRepeatsTheLoad) {
  struct Case {
    qint64 id;
    NetworkInfo::Status status;
    QString message;
  } cases[] = {{kFive, NetworkInfo::ReachableViaWiFi, QStringLiteral("无法连接服务器,请检查您的网络")},
               {kOne, NetworkInfo::NotReachable, QStringLiteral("无可用网络,请检查您的网络")}};
  // The cases use different programmes because the retry of the first ends well and stores its
  // detail. With the same id the second would answer from that copy and show no error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    network->setStatus(c.status);
    // Both cases get the same refusal with code 5. The different messages come from the network
    // status alone.
    failNext(kDetailPath, refused(5));
    push(c.id);
    ASSERT_TRUE(spinUntil([&] { return shown(c.message); }, 10000));
    ZQErrorView* error = zqr_ErrorView(screen->view());
    EXPECT_EQ(error->errorDetailLabel()->text(), QStringLiteral("无法播放在线书籍,可以到下载中收听已下载的书籍"));
    EXPECT_EQ(page()->showOption(), Page::OptionError);
    EXPECT_FALSE(shown(QStringLiteral("努力加载中...")));
    if (c.status == NetworkInfo::NotReachable) png(QStringLiteral("error-375"));
    // The connection is back before the retry, so the second case can finish as well.
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    const qsizetype before = received(kDetailPath).size();
    // The retry's reply is held so that the loading view, which replaces the error, can be seen
    // before it ends.
    holdNext(kDetailPath);
    ASSERT_TRUE(driver->tap(error->reloadButton())) << driver->lastFailure().toStdString();
    EXPECT_TRUE(shown(QStringLiteral("努力加载中...")));
    release(kDetailPath);
    ASSERT_TRUE(spinUntil([&] { driver->settle(); return ready(); }, 10000));
    // Just one more detail request shows that the tap started one load and not several.
    EXPECT_EQ(received(kDetailPath).size(), before + 1);
    EXPECT_FALSE(shown(c.message));
    EXPECT_EQ(page()->showOption(), Page::OptionContent);
    nav->popViewController(false);
    driver->settle();
  }
}

TEST_F(ProgrammeDetailScreenTest, ReplyWithoutAProgrammeEndsInTheErrorView) {
  push(kNoAblumn);
  ASSERT_TRUE(spinUntil([&] { return shown(QStringLiteral("无法连接服务器,请检查您的网络")); }, 10000));
  // A reply that arrives but holds no programme ends like a lost connection: the error view
  // appears and the screen does not count as loaded.
  EXPECT_FALSE(screen->isLoadDataSuccess());
  EXPECT_FALSE(shown(QStringLiteral("努力加载中...")));
}

TEST_F(ProgrammeDetailScreenTest, LoadingAndBarPngs) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    show(profile);
    const QString w = QString::number(profile.width);
    // Nothing stored from the width before: the detail comes from the service.
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
        ZQStatement("delete from ProgrammeDetail where pd_id = ?", {kFive})));
    // Without the hold the reply could arrive before the picture of the loading view is taken.
    holdNext(kDetailPath);
    push(kFive);
    EXPECT_TRUE(shown(QStringLiteral("努力加载中...")));
    png(QStringLiteral("loading-") + w);
    release(kDetailPath);
    ASSERT_TRUE(spinUntil([&] { driver->settle(); return ready(); }, 10000));
    loadedPng(QStringLiteral("detail-bar-") + w, kCoverPlaceholders);
    // State 1 is a waiting download, enough to bring the entry into the bar.
    storeDownload(kFive, 540101, 1);
    screen->checkDownloadingEnterBarItemStatus(false);
    driver->settle();
    ASSERT_TRUE(screen->isDownloadingEntryShown());
    loadedPng(QStringLiteral("detail-bar-download-") + w, kCoverPlaceholders);
    // The downloads are removed again so that the next width starts with a bar without the entry.
    dropDownloads(kFive);
  }
}

// ---- pages ----

TEST_F(ProgrammeDetailScreenTest, PagesFollowTapsSwipesAndTheViewIndexWithTheirTracks) {
  // The manager is shared by the whole program, so older calls are cleared and a registration
  // found below comes from this screen.
  ZQNativeAdsManager::shareNativeAdsManager().clearRecordedCalls();
  open(kFive, 5);
  // Page 0 selects its native-ad placement, the configured one, as it appears.
  EXPECT_TRUE(ZQNativeAdsManager::shareNativeAdsManager().recordedCalls().contains(
      QStringLiteral("register:%1").arg(Page::nativeAdPlacement())));
  EXPECT_NE(Page::nativeAdPlacement(), 0);
  EXPECT_EQ(screen->segement()->selectedIndex(), 0);
  EXPECT_EQ(tracks, QList<int>{35});  // the appearance
  // The pages lie side by side, one screen width each, so page 1 is at offset w.
  const double w = screen->view()->bounds().width();

  ASSERT_TRUE(driver->tapText(QStringLiteral("声音列表")));
  driver->settle();
  EXPECT_EQ(screen->scrollView()->contentOffset().x(), w);
  EXPECT_EQ(tracks, (QList<int>{35, 36}));
  ASSERT_TRUE(driver->tapText(QStringLiteral("声音列表")));  // the same title again: no report
  driver->settle();
  EXPECT_EQ(tracks, (QList<int>{35, 36}));

  // The drag to the right brings page 0 back. It moves the selected title and reports 35 just as a
  // tap would.
  driver->drag(screen->scrollView(), QPointF(w / 2, 0), QPointF(600, 0));
  driver->settle();
  EXPECT_EQ(screen->segement()->selectedIndex(), 0);
  EXPECT_EQ(tracks, (QList<int>{35, 36, 35}));

  // Another screen over it: back on page viewIndex; after didPresentVC: the page kept.
  screen->setViewIndex(1);
  // The screen shows page 0 while its view index is 1, so the return below can be told apart from
  // simply keeping the page.
  nav->pushViewController(new Blank, false);
  driver->settle();
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(screen->segement()->selectedIndex(), 1);
  ASSERT_TRUE(driver->tapText(QStringLiteral("详情.评论")));
  driver->settle();
  // With the flag set the return keeps page 0 although the view index still says 1. The flag holds
  // for one return only: it is false again afterwards.
  screen->setDidPresentVC(true);
  nav->pushViewController(new Blank, false);
  driver->settle();
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(screen->segement()->selectedIndex(), 0);
  EXPECT_FALSE(screen->didPresentVC());

  // The cover shows the audio list; the title tap asks the list to reload, changing no order.
  screen->scrollToVisibleAreaByIndex(0);
  // The cover is on the detail page, so the screen was moved back to page 0 first.
  ASSERT_TRUE(driver->tap(page()->infoView()->cover()));
  driver->settle();
  EXPECT_EQ(screen->segement()->selectedIndex(), 1);
  int posted = 0;
  bool withInfo = false;
  auto token = NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("ZQChangeOrderNotificationDidSelectedBtn"), nullptr, [&](const Notification& n) {
        ++posted;
        withInfo = n.userInfo.has_value();
      });
  const qint64 order = screen->contentListVC()->vcModel()->orderType;
  ASSERT_TRUE(driver->tap(screen->navTitleLabel()));
  // The observer is removed before the checks because its closure refers to local variables of
  // this test.
  NotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(posted, 1);
  // The notification carries no info. The order type compared before and after shows that the list
  // keeps its order in that case.
  EXPECT_FALSE(withInfo);
  EXPECT_EQ(screen->contentListVC()->vcModel()->orderType, order);
}

TEST_F(ProgrammeDetailScreenTest, PageOneOpensOnTheListAndPlaysTheGivenAudio) {
  auto wanted = std::make_shared<ZQProgrammeAudio>();
  wanted->aId = 1;
  wanted->section = 1;
  auto p = std::make_shared<ZQProgramme>();
  p->pId = kFive;
  screen = new ZQLProgrammeDetailVC(p);
  screen->setViewIndex(1);
  screen->setAutoPlayingAudio(wanted);
  // The setter hands the audio on to the list's model at once, so it is there before the push
  // starts the load.
  EXPECT_EQ(screen->contentListVC()->vcModel()->autoPlayingAudio, wanted);
  nav->pushViewController(screen, false);
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return ready(); }, 10000));
  EXPECT_EQ(screen->segement()->selectedIndex(), 1);
  // The first report is 36, so opening on page 1 does not count page 0 as seen on the way.
  EXPECT_EQ(tracks.value(0), 36);
  EXPECT_TRUE(spinUntil([&] { return manager->isPlaySameAlbum(p); }, 10000));
}

TEST_F(ProgrammeDetailScreenTest, SameProgrammeAndPlayingNeighboursDownloaded) {
  auto a = std::make_shared<ZQProgramme>();
  a->pId = 77;
  auto b = std::make_shared<ZQProgramme>();
  b->pId = 77;
  auto c = std::make_shared<ZQProgramme>();
  c->pId = 78;
  // These screens are never pushed. The first two hold different programme objects with the same
  // id 77, so only a comparison by id makes them equal.
  ZQLProgrammeDetailVC first(a), second(b), other(c);
  Blank blank;
  EXPECT_TRUE(first.isSameVC(&second));
  EXPECT_TRUE(first.isSameVC(&first));
  EXPECT_FALSE(first.isSameVC(&other));
  EXPECT_FALSE(first.isSameVC(&blank));

  open(kFiveAudios, -1, 1);
  ZQLProgrammeContentListVCModel* model = screen->contentListVC()->vcModel();
  ASSERT_EQ(model->audioCount(), 5);
  // A reference to the model's own list: the states written below are the ones
  // checkPlayItemIsLocal reads.
  auto& audios = *model->audios;
  const qsizetype last = audios.size() - 1;
  // All five start as not downloaded, so each true answer below comes from a state set by this
  // test.
  for (auto& audio : audios) audio->downloadStatus = 0;
  audios[0]->downloadStatus = 4;
  manager->apm_playWithEntityId(kFiveAudios, 2, audios[last]->section, 0, 0);
  ASSERT_TRUE(spinUntil([&] {
    // The current item is null until playback has started, so it is tested before its id is read.
    return manager->apm_curPlayItem() && manager->apm_curPlayItem()->pId == audios[last]->aId;
  }, 10000));
  // Playing the last: the next wraps to the first (downloaded); the previous is not.
  EXPECT_FALSE(screen->checkPlayItemIsLocal(0));
  // The argument picks the audio: 0 the one playing, 1 the next, 2 the previous. With the last of
  // five playing, next wraps round to index 0, which has state 4. The value 3 picks none and gives
  // false.
  EXPECT_TRUE(screen->checkPlayItemIsLocal(1));
  EXPECT_FALSE(screen->checkPlayItemIsLocal(2));
  EXPECT_FALSE(screen->checkPlayItemIsLocal(3));
  audios[last]->downloadStatus = 4;
  audios[0]->downloadStatus = 0;
  EXPECT_TRUE(screen->checkPlayItemIsLocal(0));
  // Now the first one plays, and going back wraps to the last, whose state was just set to 4.
  manager->apm_playWithEntityId(kFiveAudios, 2, audios[0]->section, 0, 0);
  ASSERT_TRUE(spinUntil([&] { return manager->apm_curPlayItem()->pId == audios[0]->aId; }, 10000));
  EXPECT_TRUE(screen->checkPlayItemIsLocal(2)) << "the previous of the first is the last";
  // Another programme's screen: the player holds none of its audios.
  other.contentListVC()->vcModel()->audios = ZQList<ZQProgrammeAudio>{audios[0], audios[last]};
  // Audio 0 is playing and the last one is downloaded, so a look at the list alone would give true
  // for 2. The programme differs, 78 against 5302, and that makes each answer false.
  for (quint64 s : {0, 1, 2}) EXPECT_FALSE(other.checkPlayItemIsLocal(s));
}

TEST_F(ProgrammeDetailScreenTest, DownloadEntryFollowsTheProgrammesDownloads) {
  open(kFive, 5);
  ZQNavigationBarPlayingButton* entry = screen->downloadBarItem();
  EXPECT_FALSE(screen->isDownloadingEntryShown());
  EXPECT_FALSE(rightItems().contains(entry));

  storeDownload(kFive, 540101, 1);  // waiting
  screen->checkDownloadingEnterBarItemStatus(false);
  EXPECT_FALSE(rightItems().contains(entry)) << "decided on the next turn of the main queue";
  // The entry appears only after the queue has run, so each check of the bar in this test needs a
  // settle before it.
  driver->settle();
  EXPECT_TRUE(rightItems().contains(entry));

  // Called with true, the entry stays in the bar; the waiting row is still in the table as well.
  screen->checkDownloadingEnterBarItemStatus(true);  // progressing
  driver->settle();
  EXPECT_TRUE(rightItems().contains(entry));

  ASSERT_TRUE(driver->tap(entry)) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQDownloadVC*>(top()));
  EXPECT_TRUE(screen->didPresentVC());
  // The screen was opened with view index 0. Moving to page 1 makes a kept page distinguishable
  // from a return to the view index.
  screen->scrollToVisibleAreaByIndex(1);
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(screen->segement()->selectedIndex(), 1) << "the page was kept";

  dropDownloads(kFive);  // gone
  // Deleting the rows does not tell the screen, so it is asked to look again.
  screen->checkDownloadingEnterBarItemStatus(false);
  driver->settle();
  EXPECT_FALSE(rightItems().contains(entry));
}

// ---- the detail-and-comment page ----

TEST_F(ProgrammeDetailScreenTest, HeaderTextsWithAndWithoutUploader) {
  // The 0 waits until the empty related list has really arrived, so the rows are counted after the
  // loads.
  open(kNoUser, 0);
  ZQProgrammeInfoView* info = page()->infoView();
  EXPECT_EQ(info->announcer()->text(), QStringLiteral("主播：佚名"));
  EXPECT_EQ(info->playCount()->text(), QStringLiteral("播放：1.2万"));
  EXPECT_EQ(info->author()->text(), QString()) << "no uploader: the label keeps its text";
  EXPECT_EQ(rows(Page::SectionAnnouncer), 2) << "the announcer row stays";
  nav->popViewController(false);
  driver->settle();

  open(kFive, 5);
  // The pointer is fetched again: the earlier header belonged to the screen that has been popped.
  info = page()->infoView();
  EXPECT_EQ(info->title()->text(), QStringLiteral("夜航电台"));
  EXPECT_EQ(info->announcer()->text(), QStringLiteral("主播：白露"));
  EXPECT_EQ(info->author()->text(), QStringLiteral("上传：白露"));
  EXPECT_EQ(info->category()->text(), QStringLiteral("类别：情感"));
  EXPECT_EQ(info->soundCount()->text(), QStringLiteral("声音：3"));
}

TEST_F(ProgrammeDetailScreenTest, RelatedProgrammesShowTwoAtATimeWithRefresh) {
  struct Case {
    qint64 id;
    qsizetype count;
    // Each refresh moves on by two and starts again after the end. Five programmes give the start
    // indexes 0, 2, 4 and 0, so the third window holds one programme; a list of one shows the same
    // programme again.
    QList<QList<qint64>> windows;  // after opening, then after each "刷新"
  } cases[] = {
      {kNoUser, 0, {{}}},
      {kOne, 1, {{5521}, {5521}}},
      {kFive, 5, {{5501, 5502}, {5503, 5504}, {5505}, {5501, 5502}}},
      {kNine, 9, {{5511, 5512}, {5513, 5514}, {5515, 5516}, {5517, 5518}, {5519}, {5511, 5512}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    open(c.id, c.count);
    for (qsizetype i = 0; i < c.windows.size(); ++i) {
      const QList<qint64>& window = c.windows[i];
      if (window.isEmpty()) {
        // Without related programmes the whole section vanishes, its title row included, so there
        // is no refresh button to tap.
        EXPECT_EQ(rows(Page::SectionRecommend), 0);
        continue;
      }
      // Three rows are not programmes: two before them and one after. A window of two gives 5
      // rows, a window of one gives 4.
      EXPECT_EQ(rows(Page::SectionRecommend), window.size() + 3);
      EXPECT_EQ(shownRelated(), window);
      // The last window is only checked. Another tap would lead to one the table does not list.
      if (i + 1 == c.windows.size()) break;
      // The title row with the refresh button is row 1. It is looked up again in each round,
      // because the refresh may redraw the section.
      auto* title = dynamic_cast<ZQRecommendSectionHeaderCell*>(showRow({Page::SectionRecommend, 1}));
      ASSERT_TRUE(title);
      ASSERT_TRUE(driver->tap(title->rightButton()));
      driver->settle();
    }
    nav->popViewController(false);
    driver->settle();
  }
}

TEST_F(ProgrammeDetailScreenTest, RelatedProgrammeOpensANewScreenAndDescriptionStaysExpanded) {
  open(kNine, 9);
  // The description: expanded by its arrow, and still after a reload.
  const double folded = page()->heightForRowAtIndexPath(table(), {Page::SectionDesc, 0});
  auto* desc = dynamic_cast<ZQBookDescCell*>(showRow({Page::SectionDesc, 0}));
  ASSERT_TRUE(desc);
  loadedPng(QStringLiteral("detail-folded-375"));
  ASSERT_TRUE(driver->tap(desc->showAllBtn())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_TRUE(page()->descCellSpreadOut());
  const double expanded = page()->heightForRowAtIndexPath(table(), {Page::SectionDesc, 0});
  // The reload draws the cells again. The description stays open because the page remembers the
  // state and not the cell.
  table()->reloadData();
  driver->settle();
  EXPECT_EQ(page()->heightForRowAtIndexPath(table(), {Page::SectionDesc, 0}), expanded);
  EXPECT_GT(expanded, folded);
  loadedPng(QStringLiteral("detail-expanded-375"));

  // Row 2 is the first programme of the section, which is 5511 for this list.
  ui::TableViewCell* row = showRow({Page::SectionRecommend, 2});
  ASSERT_TRUE(row);
  loadedPng(QStringLiteral("detail-related-375"));
  ASSERT_TRUE(driver->tap(row)) << driver->lastFailure().toStdString();
  driver->settle();
  auto* next = qobject_cast<ZQLProgrammeDetailVC*>(top());
  ASSERT_TRUE(next);
  EXPECT_NE(next, screen);
  EXPECT_EQ(next->programme()->pId, 5511);
  // The flag lets this screen keep its page when the user comes back from the new one.
  EXPECT_TRUE(screen->didPresentVC());
}

TEST_F(ProgrammeDetailScreenTest, DetailPagePngsAtBothWidths) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    show(profile);
    const QString w = QString::number(profile.width);
    open(kFive, 5);
    // This programme does not allow tipping, so the tip button is hidden and three tools remain.
    // The next one allows it and shows four.
    EXPECT_TRUE(tools()->buttonGood()->isHidden());
    loadedPng(QStringLiteral("detail-three-tools-") + w);
    showRow({Page::SectionComments, 0});
    loadedPng(QStringLiteral("detail-comments-") + w);
    // The second screen goes on top of the first. Both disappear when show() builds the window for
    // the next width.
    open(kNine, 9);
    EXPECT_FALSE(tools()->buttonGood()->isHidden());
    loadedPng(QStringLiteral("detail-four-tools-") + w);
  }
}

TEST_F(ProgrammeDetailScreenTest, HostileRepliesLoadWithoutHarm) {
  for (qint64 id : {kHostile, kHuge}) {
    SCOPED_TRACE(id);
    // The related count is left open, because one of these replies carries no usable list and a
    // wait for a number could time out.
    open(id);
    EXPECT_EQ(page()->showOption(), Page::OptionContent);
    if (id == kHostile) {
      // A cover that is null in the reply leaves the default picture in place.
      EXPECT_EQ(page()->infoView()->cover()->image().name(), QStringLiteral("square_default")) << "a null cover";
    }
    // The height must not become negative whatever the description holds, since the table lays its
    // rows out with it.
    EXPECT_GE(page()->heightForRowAtIndexPath(table(), {Page::SectionDesc, 0}), 0);
    if (id == kHostile) {
      EXPECT_EQ(rows(Page::SectionRecommend), 0) << "a related list that is not an array";
    }
    showRow({Page::SectionComments, 0});
    nav->popViewController(false);
    driver->settle();
  }
}

// ---- the tools row ----

TEST_F(ProgrammeDetailScreenTest, ShareAndTipUseTheFacadeAndTheGate) {
  open(kNine, 9);
  // The share manager is shared, so its content is cleared first and an object left by an earlier
  // share cannot satisfy the check.
  ZQShareManager::defaultShareManeger().shareContentWithInfo(nullptr);
  ASSERT_TRUE(driver->tap(tools()->buttonShare()));
  EXPECT_EQ(ZQShareManager::defaultShareManeger().sharedContent(), screen->programme());
  EXPECT_EQ(ZQShareManager::defaultShareManeger().popFromView(), tools()->buttonShare());
  // The menu opened over the page; closed again for the steps below.
  EXPECT_TRUE(ZQShareNewManager::currentMenu());
  ZQShareNewManager::dismissMenu();
  driver->settle();

  ASSERT_TRUE(driver->tap(tools()->buttonGood()));
  driver->settle();
  auto* reward = qobject_cast<ZQRewardViewController*>(top());
  ASSERT_TRUE(reward);
  // Entity type 2 stands for a programme here too, as in the downloads and the play calls above.
  EXPECT_EQ(reward->entityType(), 2);
  EXPECT_EQ(reward->entityId(), kNine);
  backToScreen();

  becomeUser(kAnonymousUserId);
  // No user change was announced, so the gate must read the active user at the moment of the tap.
  // An anonymous one gets the login instead of the tip screen.
  ASSERT_TRUE(driver->tap(tools()->buttonGood()));
  EXPECT_EQ(login->presented, 1);
  login->dismissed(false);
  driver->settle();
  // The login ended without success, so the tip screen must not follow.
  EXPECT_EQ(top(), screen);
}

TEST_F(ProgrammeDetailScreenTest, ReportWaitsForALoginMadeOnItsOwnLoginScreen) {
  becomeUser(kAnonymousUserId);
  // The page is opened by an anonymous user, so the report tap has to go through the login.
  open(kFive, 5);
  ASSERT_TRUE(driver->tap(tools()->buttonFeedback()));
  EXPECT_EQ(login->presented, 1);
  // The flag marks a report that waits for its login. The user change opens the report only while
  // it is set.
  EXPECT_TRUE(page()->isClickFeedbackBtn());
  EXPECT_TRUE(screen->didPresentVC());
  // Cancelled; a later login elsewhere opens nothing.
  login->dismissed(false);
  EXPECT_FALSE(page()->isClickFeedbackBtn());
  becomeUser(3001);
  // The same notice that opens the report further below does nothing here, because the cancelled
  // login has already taken the flag back.
  announceUserChange();
  driver->settle();
  EXPECT_EQ(top(), screen);

  // A login made on that login screen opens the report.
  becomeUser(kAnonymousUserId);
  announceUserChange();
  ASSERT_TRUE(driver->tap(tools()->buttonFeedback()));
  EXPECT_EQ(login->presented, 2);
  // The order is that of a real login: the user changes and is announced while the login screen is
  // still up, and then the screen closes with true.
  becomeUser(3001);
  announceUserChange();
  login->dismissed(true);
  driver->settle();
  auto* report = qobject_cast<ZQFeedbackVC*>(top());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->title(), QStringLiteral("节目纠错"));
  EXPECT_EQ(report->type(), 2);
  EXPECT_EQ(report->data(), screen->programme());
  // The flag is used up when the report opens, so a later change of user does not open a second
  // one.
  EXPECT_FALSE(page()->isClickFeedbackBtn());
  backToScreen();

  // A logged-in user goes straight there, with the programme in its tracking.
  ASSERT_TRUE(driver->tap(tools()->buttonFeedback()));
  driver->settle();
  report = qobject_cast<ZQFeedbackVC*>(top());
  ASSERT_TRUE(report);
  // The first entry of the tracking list is the programme's id.
  EXPECT_EQ(report->trackingParams().toList().value(0).toLongLong(), kFive);
  EXPECT_TRUE(screen->didPresentVC());
}

TEST_F(ProgrammeDetailScreenTest, AdministratorBlocksAndUnblocksWithBothOutcomes) {
  open(kNine, 9);
  EXPECT_EQ(tools()->buttonFeedback()->currentTitle(), QStringLiteral("纠错"));
  // The state is a set of bits: 2062 is 2048 + 8 + 4 + 2, so the bit 8 is among them.
  becomeUser(2002, 2062);  // the administrator bit (8) set
  // The page is already open and must redraw its tools row, which it does on this notice.
  announceUserChange();
  driver->settle();
  EXPECT_EQ(tools()->buttonFeedback()->currentTitle(), QStringLiteral("屏蔽")) << "a login change redraws the row";

  // The first tap asks; "暂不屏蔽" sends nothing.
  const qsizetype before = received(kEditPath).size();
  // The request count was taken before the question, so a request sent before the answer would
  // show up in the comparison below.
  ASSERT_TRUE(driver->tap(tools()->buttonFeedback()));
  driver->settle();
  ASSERT_TRUE(shown(QStringLiteral("确认屏蔽改节目？节目被屏蔽后只有该节目上传用户可见。")));
  ASSERT_TRUE(driver->tapText(QStringLiteral("暂不屏蔽")));
  driver->settle();
  EXPECT_EQ(received(kEditPath).size(), before);

  ASSERT_TRUE(driver->tap(tools()->buttonFeedback()));
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确认屏蔽")));
  // The page sets this flag only when the service has accepted the block, so it also marks the end
  // of the request.
  ASSERT_TRUE(spinUntil([&] { return page()->adminIsReport(); }, 10000));
  // State 4 blocks the programme and state 0, sent below, gives it back.
  EXPECT_TRUE(hasParams(lastParams(kEditPath), {{"id", kNine}, {"state", 4}}));
  EXPECT_TRUE(shown(QStringLiteral("节目屏蔽成功")));
  EXPECT_EQ(tools()->buttonFeedback()->currentTitle(), QStringLiteral("已屏蔽"));
  // A reload draws "屏蔽" again while the page still counts the programme as blocked.
  table()->reloadData();
  driver->settle();
  EXPECT_EQ(tools()->buttonFeedback()->currentTitle(), QStringLiteral("屏蔽"));
  EXPECT_TRUE(page()->adminIsReport());

  // The next tap unblocks at once; a failure keeps the state.
  failNext(kEditPath, refused(5));
  // Unblocking asks no question, so the tap sends its request at once and the refusal had to be
  // prepared before it.
  ASSERT_TRUE(driver->tap(tools()->buttonFeedback()));
  ASSERT_TRUE(spinUntil([&] { return shown(QStringLiteral("节目取消屏蔽失败")); }, 10000));
  EXPECT_TRUE(page()->adminIsReport());
  // Time passes so that the failure message is over before the button is tapped again.
  driver->advance(3000);
  ASSERT_TRUE(driver->tap(tools()->buttonFeedback()));
  ASSERT_TRUE(spinUntil([&] { return !page()->adminIsReport(); }, 10000));
  EXPECT_TRUE(hasParams(lastParams(kEditPath), {{"id", kNine}, {"state", 0}}));
  EXPECT_TRUE(shown(QStringLiteral("节目已取消屏蔽")));
  nav->popViewController(false);
  driver->settle();

  // Blocking a programme the service refuses.
  open(kOne, 1);
  // The administrator is still the active user, so the new page offers blocking from the start.
  ASSERT_TRUE(driver->tap(tools()->buttonFeedback()));
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确认屏蔽")));
  ASSERT_TRUE(spinUntil([&] { return shown(QStringLiteral("节目 屏蔽失败")); }, 10000));
  // The refusal must leave the page unblocked, although the request below was sent.
  EXPECT_FALSE(page()->adminIsReport());
  EXPECT_TRUE(hasParams(lastParams(kEditPath), {{"id", kOne}, {"state", 4}}));
}

// ---- the favourite button ----

std::shared_ptr<ZQListenCollection> ownFolder(qint64 id, qint64 items, const QString& name) {
  auto f = std::make_shared<ZQListenCollection>();
  f->folderId = id;
  // Type 1 is the type collectInto asks for, so the folder appears among the rows it searches. The
  // count written here is only a number in the folder; storeItems adds the matching items.
  f->colectionType = 1;
  f->authorId = 3001;
  f->itemsCount = items;
  f->collectionName = name;
  return f;
}

void storeItems(qint64 folder, qint64 count) {
  auto& db = ZQDBManager::shareDBManager().dbOperation();
  for (qint64 i = 0; i < count; ++i) {
    // The id is built from the folder: 801 gives 821000 to 821098 and 802 gives 822000 to 822099.
    // The ranges do not meet, and none contains the programme the test collects. The number of
    // items should equal the folder's own count.
    ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement(
        "insert into Collection (c_entityId, c_entityType, c_listenCollect_id, c_recordState, c_title) "
        "values (?, 2, ?, 1, '节目')",
        {20000 + folder * 1000 + i, folder})));
  }
}

class ProgrammeCollectTest : public ProgrammeDetailScreenTest {
 protected:
  void SetUp() override {
    ProgrammeDetailScreenTest::SetUp();
    // The observer is added after the base set-up, so clearing the collection tables there is not
    // counted.
    observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kCollectionItemsChangedNotification), nullptr, [this](const Notification&) { ++changes; });
  }
  void TearDown() override {
    // The closure holds this fixture, so it is removed before anything else is taken down.
    NotificationCenter::defaultCenter().removeObserver(observer);
    ProgrammeDetailScreenTest::TearDown();
  }
  // Taps the favourite button and picks the chooser's row of `folderId` (0: the create row).
  void collectInto(qint64 folderId) {
    ASSERT_TRUE(driver->tap(tools()->buttonMark()));
    driver->settle();
    const auto sheets = driver->findAll<ZQChooseListenCollectionView>();
    ASSERT_FALSE(sheets.isEmpty());
    // Row 0 creates a collection and the folders follow, so the folder at list index i is in row i
    // + 1. The local list is assumed to be in the chooser's order.
    int row = 0;
    if (folderId != 0) {
      const auto list = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1);
      for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i]->folderId == folderId) row = int(i + 1);
      // A folder that is not found leaves the row at 0. Without this check the tap would land on
      // the create row.
      ASSERT_GT(row, 0);
    }
    ui::TableViewCell* cell = driver->cellAt(sheets.first()->tableView(), {0, row});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(cell));
    driver->settle();
  }
  // Reads the model, while markTitle reads the button; the tests check both because either could
  // change without the other.
  bool marked() const { return page()->vcModel()->isMarked(); }
  QString markTitle() { return tools()->buttonMark()->titleForState(ui::StateNormal); }

  int changes = 0;
  ObserverToken observer;
};

TEST_F(ProgrammeCollectTest, NinetyNineItemsAcceptTheProgrammeAndAHundredRefuse) {
  ZQListenCollectionManager::addOneListenCollectionToLocal(*ownFolder(801, 99, QStringLiteral("九十九")));
  ZQListenCollectionManager::addOneListenCollectionToLocal(*ownFolder(802, 100, QStringLiteral("满了")));
  storeItems(801, 99);
  storeItems(802, 100);
  open(kFive, 5);
  // The full collection is tried first, while the programme is still in none. Once collected, the
  // button would ask about removal instead of opening the chooser.
  collectInto(802);
  EXPECT_TRUE(shown(QStringLiteral("目标听单书籍数将超出100本，请修改后重试")));
  EXPECT_FALSE(marked());
  EXPECT_EQ(markTitle(), QStringLiteral("收藏"));

  // The limit counts the new item: 99 + 1 = 100 is accepted, 100 + 1 = 101 was refused.
  collectInto(801);
  EXPECT_TRUE(marked());
  EXPECT_EQ(markTitle(), QStringLiteral("已收藏"));
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("已成功添加到九十九"));
  EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(801)->itemsCount, 100);
  // Only the accepted collect announces a change. The refused one before it sent none, or the
  // count would pass 1.
  ASSERT_TRUE(spinUntil([&] { return changes == 1; }));
}

TEST_F(ProgrammeCollectTest, EmptyCollectionTakesTheCoverAndRemovalAsksAboutTheProgramme) {
  ZQListenCollectionManager::addOneListenCollectionToLocal(*ownFolder(803, 0, QStringLiteral("空的")));
  open(kFive, 5);
  // A store that fails: nothing changes.
  ZQCollectFlow::setStore(std::make_shared<FailingStore>());
  // With this store the chooser works as usual and only the saving fails.
  collectInto(803);
  EXPECT_FALSE(marked());
  // The folder's count must not move ahead of the store: it stays at 0 when the item was not
  // saved.
  EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(803)->itemsCount, 0);
  // A null store brings back the normal saving, so the same steps succeed now.
  ZQCollectFlow::setStore(nullptr);

  collectInto(803);
  ASSERT_TRUE(marked());
  const auto filled = ZQListenCollectionManager::getFolderWithId(803);
  EXPECT_EQ(filled->itemsCount, 1);
  // The collection had no cover, and its first item gives it one.
  EXPECT_FALSE(filled->collectionCover.isEmpty());
  // The messages of the two collects close after their time.
  driver->advance(5000);
  // The messages must be gone before the removal, whose own message is read further below.
  EXPECT_FALSE(ui::ProgressHud::isVisible());

  ASSERT_TRUE(driver->tap(tools()->buttonMark()));
  driver->settle();
  ASSERT_TRUE(shown(QStringLiteral("真的要取消收藏这个节目么？")));
  png(QStringLiteral("collect-remove-375"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  // Declining the question leaves the programme collected; the second round below confirms it.
  EXPECT_TRUE(marked());

  ASSERT_TRUE(driver->tap(tools()->buttonMark()));
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  driver->settle();
  EXPECT_FALSE(marked());
  EXPECT_EQ(markTitle(), QStringLiteral("收藏"));
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("取消收藏"));
  // One change comes from the collect that worked and one from the removal. The collect with the
  // failing store announced none.
  ASSERT_TRUE(spinUntil([&] { return changes == 2; }));
}

TEST_F(ProgrammeCollectTest, CreateRowPushesTheCreateScreenOrAsksForALogin) {
  becomeUser(kAnonymousUserId);
  open(kFive, 5);
  collectInto(0);
  // The anonymous user is stopped only at the create row: the chooser itself opened without a
  // login.
  EXPECT_EQ(login->presented, 1);
  EXPECT_TRUE(screen->didPresentVC());
  login->dismissed(false);
  driver->settle();
  EXPECT_EQ(top(), screen);

  becomeUser(3001);
  // The flag is still set from the login above, so it is cleared to prove that the create screen
  // sets it again.
  screen->setDidPresentVC(false);
  collectInto(0);
  auto* create = qobject_cast<ZQCreateListenCollectionVC*>(top());
  ASSERT_TRUE(create);
  EXPECT_TRUE(screen->didPresentVC());
  // The create screen holds the very programme object of this screen, which is how it knows what
  // to put into the new collection.
  EXPECT_EQ(create->entity(), screen->programme());
  create->createWithName(QStringLiteral("新的听单"));
  // The mark is waited for because the programme is collected as a result of the creation and not
  // by a tap on this page.
  ASSERT_TRUE(spinUntil([&] { return marked(); }));
}

}  // namespace
}  // namespace zq::test::programme_detail_screen_test
