// The programme audio list page inside a programme screen, driven through the test
// driver against the local service with the play manager on its fake engine and the real
// download manager: load states, taps, single downloads and their delegate events, the
// batch range sheet and batch delete, the order bar and two programme pages in one stack.
#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include "ApiTestSupport.h"
#include "DetailTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQAdsSDK.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "detail/ui/ZQChangeOrderView.h"
#include "detail/ui/ZQLProgrammeContentListVC.h"
#include "detail/ui/ZQLProgrammeContentListVCModel.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "detail/ui/ZQSectionPlayAnimator.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "download/DownloadFiles.h"
#include "download/DownloadNotifications.h"
#include "download/ZQDisasterRecoveryManager.h"
#include "download/ZQDownloadModel.h"
#include "download/ZQDownloadTask.h"
#include "download/ZQDownloader.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/ZQBatchDeleteConfirmV.h"
#include "download/ui/ZQBatchDownloadView.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAdNetworks.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "support/BannerAdsFixture.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq::test::programme_audio_list_screen_test {
namespace {

// Used in two ways: requests() counts the calls received on this path, and failNext() replaces the
// next reply on it. A wrong path here would leave the counts at zero and the failures unused.
const QString kAudiosPath = QStringLiteral("/zzharu/snsresource/getAblumnAudios.action");
// Audio ids are the programme id times 100 plus the audio's number, so number 7 of programme 5301
// is 530107. The tests build ids as 530200 + s from this rule, and batch ranges are typed as the
// same numbers.
constexpr qint64 kHundredTwenty = 5301;  // audio ids 530101…530220, numbers 1…120
constexpr qint64 kFive = 5302;           // 530201…530205
constexpr qint64 kNone = 5303;
// The entity type of programme audios. Download rows, files and delegate events are keyed by id
// and type together; the tests use type 4 for a chapter that happens to share an audio's id.
constexpr qint64 kType = 2;
const QString kHint = QStringLiteral("再次点击章节名可以暂停播放");

// Builds a reply body in the form failNext() is given: the JSON is percent-encoded as UTF-8 behind
// "content=", so "{" becomes %7B and a Chinese character becomes three escaped bytes.
QString encoded(const QByteArray& body) {
  return QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body)));
}

// The root of the navigation stack. With it at the bottom, a programme screen that closes itself
// leaves a stack of exactly one, which is what the delete tests check.
class Blank : public ui::ViewController {};

class ProgrammeAudioListScreenTest : public ActionTest {
 protected:
  // Everything a page may reach for while it is built (database, engine factory, play manager,
  // network state, free space) is put in place first. The window is shown last for that reason.
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    ZQDisasterRecoveryManager::sharedManager().reset();
    ZQNewDownloadManager::sharedDownloadManager();
    // Each engine the play manager asks for is recorded in the vector, so engines.back() is the
    // one in use and engines.size() tells how many were made.
    FakeStreamEngine::installFactory(&engines);
    AudioSession::install(std::make_shared<FakeAudioSession>());
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    // The figure is in megabytes: the batch test replaces it with 99 to get below the 100M
    // warning. 4096 keeps that warning out of the other tests.
    files::setFreeSpaceSource([](const QString&) -> qint64 { return 4096; });
    // Marks the first-play hint as already shown, so its text does not turn up in tests about
    // other things. The hint test removes this key again.
    UserDefaults::standard().setBool(true, QString::fromLatin1(ZQLProgrammeContentListVC::kFirstPlayHintKey));
    // The hint also has state inside the process, apart from the stored default. It is reset so
    // that a test does not depend on which tests ran before it.
    ZQLProgrammeContentListVC::resetFirstPlayHintForTesting();
    show(DeviceProfile::phone375x667());
  }
  void TearDown() override {
    // A batch the screen handed to the worker pool may still be queuing its transfers
    // after the screen says it is done (the overlay goes before the queue starts them):
    // it ends before the download engine and its session are reset under it.
    EXPECT_TRUE(spinUntilBackgroundWorkDone());
    // The pages go before the managers they talk to. Taking down the root and settling lets work
    // they have posted run while the driver, the play manager and the download singletons still
    // exist.
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    driver->settle();
    driver.reset();
    // The screens hold a plain pointer to the play manager, so it is cleared before the object
    // behind it is destroyed.
    setScreensPlayManager(nullptr);
    manager.reset();
    // The transfers are reset first, then the main queue is drained so that callbacks already
    // posted reach a downloader that still has its state. The downloader is reset after that and
    // set as the task manager's delegate again for the next test.
    ZQDownloadTask::shareManager().reset();
    drainMainQueue();
    ZQDownloader::sharedDownloadManager().reset();
    ZQDownloadTask::shareManager().setDelegate(&ZQDownloader::sharedDownloadManager());
    // An open page registers itself as this singleton's delegate. The singleton outlives the page,
    // so the pointer is cleared here.
    ZQNewDownloadManager::sharedDownloadManager().setDelegate(nullptr);
    ZQDisasterRecoveryManager::sharedManager().reset();
    // The installed factory writes into the engines member of this fixture. It must be gone before
    // the fixture is destroyed, or a later engine would be recorded in freed memory.
    StreamEngine::setFactory(nullptr);
    files::setFreeSpaceSource(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
    ActionTest::TearDown();
  }
  // May be called again inside a test to change the device. The old window goes first, and the
  // profile is set before the new driver and window are made so that they take its size. Page
  // pointers obtained earlier must not be used afterwards.
  void show(const DeviceProfile& profile) {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    window.reset();
    driver.reset();
    Device::setProfile(profile);
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    nav = new ui::NavigationController(new Blank);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
  }

  // Builds a fresh object on each call. Two openings of the same programme therefore share nothing
  // in memory, and whatever the second one knows beyond id, count and name has come from the
  // database or the service.
  static std::shared_ptr<ZQProgramme> programme(qint64 id, qint64 sections) {
    auto p = std::make_shared<ZQProgramme>();
    p->pId = id;
    p->sections = sections;
    p->name = QStringLiteral("节目%1").arg(id);
    return p;
  }
  // A programme screen opened on its audio list, pushed; waits for the first load. Its
  // detail is stored fresh with its uploader, so the screen asks the service only for the list.
  ZQLProgrammeContentListVC* open(qint64 id, qint64 sections, qint64 listType = 0, bool waitForRows = true) {
    auto p = programme(id, sections);
    p->announcerIds = {3001};
    EXPECT_TRUE(ZQDBManager::shareDBManager().updateProgrammeDetail(p.get()));
    ZQAnnouncer uploader;
    uploader.aId = 3001;
    uploader.nickName = QStringLiteral("白露");
    EXPECT_TRUE(ZQDBManager::shareDBManager().insertAnnouncerDetailWith(uploader));
    auto* detail = new ZQLProgrammeDetailVC(p);
    // The page index and list type are set before the push, so the first load already runs with
    // them. List type 0 is the full list and 1 the downloaded one.
    detail->setViewIndex(1);
    detail->setContentActuallyListType(listType);
    nav->pushViewController(detail, false);
    driver->settle();
    ZQLProgrammeContentListVC* page = detail->contentListVC();
    // Despite its name the flag waits for the end of the load, not for rows: an empty or failed
    // list ends the wait too. Passing false returns early enough to look at the loading state.
    if (waitForRows) {
      EXPECT_TRUE(spinUntil([&] {
        driver->settle();
        return page->isLoadData().get() && page->view()->isUserInteractionEnabled();
      }, 10000));
    }
    return page;
  }
  // Pops just the top screen. Page pointers into that screen are not to be used after this.
  void close() {
    nav->popViewController(false);
    driver->settle();
  }
  ui::TableView* table(ZQLProgrammeContentListVC* page) const { return page->tableView(); }
  int rows(ZQLProgrammeContentListVC* page) const { return page->tableView()->numberOfRowsInSection(0); }
  // Hands out the model's own object, not a copy, so a test that writes to it changes what the
  // page will show. Gives null when the id is not listed or no list has been loaded yet.
  std::shared_ptr<ZQProgrammeAudio> audio(ZQLProgrammeContentListVC* page, qint64 aId) const {
    for (const auto& a : page->vcModel()->audios.value_or(ZQList<ZQProgrammeAudio>()))
      if (a->aId == aId) return a;
    return nullptr;
  }
  // The row is scrolled to the middle first because a table has cells just for rows near the
  // visible area. Call it again after each action instead of keeping the pointer, as a scroll or
  // reload may give the row another cell.
  ZQSectionlistCell* cell(ZQLProgrammeContentListVC* page, qint64 aId) {
    const int row = page->rowOfAudioId(aId);
    if (row < 0) return nullptr;
    table(page)->scrollToRowAtIndexPath(ui::IndexPath(0, row), ui::TableViewScrollPosition::Middle, false);
    driver->settle();
    return qobject_cast<ZQSectionlistCell*>(driver->cellAt(table(page), ui::IndexPath(0, row)));
  }
  // Taps the name label, which keeps the touch away from the download button in the same cell. A
  // tap that fails records the driver's reason; an unknown id just returns false, so callers wrap
  // the call in ASSERT_TRUE.
  bool tapRow(ZQLProgrammeContentListVC* page, qint64 aId) {
    ZQSectionlistCell* c = cell(page, aId);
    if (!c) return false;
    const bool tapped = driver->tap(c->nameLabel());
    if (!tapped) ADD_FAILURE() << driver->lastFailure().toStdString();
    driver->settle();
    return tapped;
  }
  // The same button has two meanings. Normally it adds, pauses, continues or deletes a download;
  // while the table is being edited for a batch delete it checks or unchecks the row.
  bool tapDownloadButton(ZQLProgrammeContentListVC* page, qint64 aId) {
    ZQSectionlistCell* c = cell(page, aId);
    if (!c) return false;
    const bool tapped = driver->tap(c->downloadControlButton());
    if (!tapped) ADD_FAILURE() << driver->lastFailure().toStdString();
    driver->settle();
    return tapped;
  }
  // Returns a snapshot of the first alert found, or nothing when there is none or it is not
  // visible on screen. Callers assert that it has a value before reading the message, since
  // dereferencing an empty optional is undefined.
  std::optional<ui::UiDriver::AlertInfo> alertShown() const {
    ZQAlertView* a = driver->findAll<ZQAlertView>(window.get()).value(0);
    if (!a || !driver->isVisibleOnScreen(a)) return std::nullopt;
    return ui::UiDriver::AlertInfo{false, a->title(), a->message(), a->buttonTitles()};
  }
  // The half second lets the answered alert leave, so that a following alertShown() sees the next
  // alert and not the old one. A failed ASSERT in a void helper like this ends the helper but not
  // the test that called it.
  void answer(const QString& title) {
    ASSERT_TRUE(driver->tapText(title)) << driver->lastFailure().toStdString();
    driver->advance(500);
    driver->settle();
  }
  // A view with the text may exist while hidden or covered, so finding it is not enough: at least
  // one match has to be visible on screen.
  bool textShown(const QString& text) const {
    for (ui::View* v : driver->findAllByText(text, window.get()))
      if (driver->isVisibleOnScreen(v)) return true;
    return false;
  }
  void png(const QString& name, ui::View* view = nullptr) {
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + QStringLiteral("/programme"), name, view).isEmpty());
  }
  // A download row of this programme's audio in the given state.
  void storeDownload(const std::shared_ptr<ZQProgramme>& p, qint64 aId, qint64 section, qint64 state,
                     double progress = 0) {
    // The conversion takes over the audio's own fields. The programme, the type and the state are
    // not part of a bare audio and are filled in below; without the programme id and type, lookups
    // by programme would miss the row.
    auto a = std::make_shared<ZQProgrammeAudio>();
    a->aId = aId;
    a->section = section;
    a->name = QStringLiteral("存%1").arg(section);
    auto item = a->convertToDownloadItem();
    item->dEntityId = p->pId;
    item->belong = p;
    item->entityType = kType;
    // The states as the tests use them: 0 not downloaded, 1 waiting, 2 downloading, 3 paused, 4
    // downloaded.
    item->downloadStatus = state;
    item->downloadProgress = progress;
    ASSERT_TRUE(ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(*item));
    // A finished download also needs its file, because the delete tests check that the file goes
    // or stays. The content is a stub, not playable audio; it reaches the disk when f closes at
    // the end of the block.
    if (state == 4) {
      QFile f(getDownAudioFilePathWithEntityId(aId, kType));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("ID3 stored");
    }
  }
  // Fetches with a network manager of its own, so the bytes compared with a finished download did
  // not pass through the download code. They are read before the local manager, which owns the
  // reply, is destroyed.
  QByteArray fetch(const QString& url) {
    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(url)));
    EXPECT_TRUE(spinUntil([&] { return reply->isFinished(); }, 10000));
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    return bytes;
  }
  // A running total for the test, so callers note it before an action and compare the difference.
  qsizetype requests() const { return received(kAudiosPath).size(); }
  // Opens the range sheet with the batch button, types both numbers and presses download.
  void submitRange(ZQLProgrammeContentListVC* page, const QString& from, const QString& to) {
    // A refused range brings the sheet back by itself. The batch button is pressed just when no
    // sheet is open, which lets the case table call this repeatedly.
    if (!page->batchDownloadView()) {
      ASSERT_TRUE(driver->tap(page->btnBatch())) << driver->lastFailure().toStdString();
    }
    ZQBatchDownloadView* sheet = page->batchDownloadView();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(driver->tap(sheet->sectionFromTextField())) << driver->lastFailure().toStdString();
    // The fields come prefilled, for example with 1 and 50. Without clearing them, the typed
    // digits would be added to those numbers.
    driver->clear();
    driver->type(from);
    ASSERT_TRUE(driver->tap(sheet->sectionToTextField())) << driver->lastFailure().toStdString();
    driver->clear();
    driver->type(to);
    ASSERT_TRUE(driver->tap(sheet->downloadButton())) << driver->lastFailure().toStdString();
    driver->advance(1000);
    driver->settle();
  }
  // Holds every transfer of the demo audios until the test ends (the service's reset lets
  // them go), so queued audios stay queued. A writer that refuses data would not do: the
  // refused write fails the task, and a failed task may already have left the queue.
  void holdTransfers() const {
    // These four files serve the demo audios. The very high repeat count keeps retries held as
    // well, so the hold does not run out during a test.
    for (const char* tone : {"440", "523", "659", "784"})
      control(*service, QStringLiteral("/_test/fail?path=/files/audio/tone-%1.mp3&hold=1&times=1000000")
                            .arg(QLatin1String(tone)));
  }

  // Plain pointers for driving and counting; the fixture does not delete the engines. Clearing the
  // vector restarts the count and has no effect on an engine in use.
  std::vector<FakeStreamEngine*> engines;
  std::unique_ptr<ZQAudioPlayManager> manager;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  // Handed to the window as its root and not deleted by the fixture. show() replaces it, so it
  // refers to the current window's stack.
  ui::NavigationController* nav = nullptr;
};

// The steps build on each other: the first opening stores the list that the second one reads.
// Later steps delete a stored list first whenever they need the page to ask the service again.
TEST_F(ProgrammeAudioListScreenTest, LoadStatesFromTheServiceTheStoreAndFailures) {
  // First load from the service.
  const qsizetype before = requests();
  ZQLProgrammeContentListVC* page = open(kHundredTwenty, 120);
  EXPECT_EQ(requests(), before + 1);
  EXPECT_EQ(rows(page), 120);
  EXPECT_TRUE(driver->isVisibleOnScreen(table(page)));
  EXPECT_EQ(page->audioCountLabel()->text(), QStringLiteral("共120个声音"));
  EXPECT_EQ(page->btnBatch()->currentTitle(), QStringLiteral("批量下载"));
  // The table begins right under the header with the count, order and batch buttons.
  EXPECT_EQ(table(page)->frame().y(), ZQLProgrammeContentListVC::kHeaderHeight);
  EXPECT_EQ(cell(page, 530220)->nameLabel()->text(), QStringLiteral("夜航第120期"));  // newest first
  png(QStringLiteral("list-online-375"));
  close();

  // Then the stored copy: no request, same rows.
  const qsizetype stored = requests();
  // A new programme object with the same id is opened, so 120 rows without a further request can
  // have come from nowhere but the database.
  page = open(kHundredTwenty, 120);
  EXPECT_EQ(requests(), stored);
  EXPECT_EQ(rows(page), 120);
  close();

  // An empty programme: the empty view.
  page = open(kNone, 0);
  // An empty list is a successful load: it has its own view and message, and the table stays
  // hidden. The error view is used for failures and for a downloaded list without downloads.
  EXPECT_TRUE(driver->isVisibleOnScreen(page->emptyView()));
  EXPECT_EQ(page->emptyView()->errorMessageLabel()->text(), QStringLiteral("节目内暂无可以收听的节目"));
  EXPECT_EQ(page->emptyView()->errorDetailLabel()->text(), QString());
  EXPECT_FALSE(driver->isVisibleOnScreen(table(page)));
  png(QStringLiteral("list-empty-375"));
  close();

  // Failures by code with nothing stored, then the reload.
  struct Case {
    // Both replies carry the same msg. Code 10 is shown with the page's own network text in place
    // of it, while code 35 shows the service's msg as it came.
    int code;
    QString message;
  } cases[] = {{10, QStringLiteral("网络连接失败")}, {35, QStringLiteral("节目列表暂时无法获取")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A stored list would be shown without a request and the prepared failure would stay unused.
    // The second round needs this as well, because the reload at the end of the first round stored
    // the five audios.
    ASSERT_TRUE(ZQDBManager::shareDBManager().deleteAllAudiosOfProgramme(programme(kFive, 5).get()));
    failNext(kAudiosPath, encoded(QStringLiteral(R"({"status":%1,"msg":"节目列表暂时无法获取"})").arg(c.code).toUtf8()));
    page = open(kFive, 5);
    ASSERT_TRUE(page->errorView());
    EXPECT_TRUE(driver->isVisibleOnScreen(page->errorView()));
    EXPECT_EQ(page->errorView()->errorMessageLabel()->text(), c.message);
    EXPECT_EQ(page->errorView()->errorDetailLabel()->text(), QStringLiteral("无法播放在线书籍，可以到下载中收听已下载的书籍"));
    EXPECT_FALSE(driver->isVisibleOnScreen(table(page)));
    png(QStringLiteral("list-error-%1-375").arg(c.code));
    // Counted after the failed load, so the difference below is the reload alone. failNext()
    // covers one reply, which is why this request gets the normal list of five.
    const qsizetype asked = requests();
    ASSERT_TRUE(driver->tap(page->errorView()->reloadButton())) << driver->lastFailure().toStdString();
    ASSERT_TRUE(spinUntil([&] { driver->settle(); return rows(page) == 5; }, 10000));
    EXPECT_EQ(requests(), asked + 1);
    EXPECT_TRUE(driver->isVisibleOnScreen(table(page)));
    EXPECT_FALSE(driver->isVisibleOnScreen(page->errorView()));
    close();
  }

  // The downloaded list without downloads: the error view with an empty message.
  page = open(kFive, 5, 1);
  // List type 1 shows downloads from the database. The stored five audios do not count, since none
  // of them has been downloaded.
  EXPECT_TRUE(driver->isVisibleOnScreen(page->errorView()));
  EXPECT_EQ(page->errorView()->errorMessageLabel()->text(), QString());
  EXPECT_EQ(page->btnBatch()->currentTitle(), QStringLiteral("批量删除"));
  close();

  // The loading state while the reply is on its way.
  ASSERT_TRUE(ZQDBManager::shareDBManager().deleteAllAudiosOfProgramme(programme(kFive, 5).get()));
  page = open(kFive, 5, 0, false);
  // The reply may already have arrived while open() settled. The loading view is checked when it
  // can still be seen; the end of the load is checked in either case.
  if (!page->isLoadData().get()) {
    // The list's own loading view is up; the programme screen covers both pages with its
    // loading view until the list has ended.
    EXPECT_FALSE(page->loadingWaitingView()->isHidden());
    EXPECT_FALSE(driver->isVisibleOnScreen(page->view()));
    png(QStringLiteral("list-loading-375"));
  }
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return page->isLoadData().get(); }, 10000));
  EXPECT_FALSE(driver->isVisibleOnScreen(page->loadingWaitingView()));
}

TEST_F(ProgrammeAudioListScreenTest, TapsPlayToggleOrAskAsTheAudioAndNetworkRequire) {
  ZQLProgrammeContentListVC* page = open(kFive, 5);
  auto p = page->vcModel()->programme;
  // The row is written behind the page's back, after its list was loaded. The refresh that follows
  // is what brings the downloaded state into the model.
  storeDownload(p, 530202, 2, 4);
  page->refreshAudioListStatus();
  page->changeActuallyListType(0);

  struct Case {
    const char* name;
    NetworkInfo::Status net;
    qint64 aId;
    bool plays;
  } cases[] = {
      {"online over wifi", NetworkInfo::ReachableViaWiFi, 530201, true},
      {"downloaded without network", NetworkInfo::NotReachable, 530202, true},
      {"online without network", NetworkInfo::NotReachable, 530203, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network->setStatus(c.net);
    // The audio before the tap is the reference for the refused case. There 530202 is current from
    // the case before, and it must still be current after the tap on 530203.
    const qint64 playingBefore = manager->apm_subEntityId().get();
    ASSERT_TRUE(tapRow(page, c.aId));
    if (c.plays) {
      ASSERT_TRUE(spinUntil([&] { driver->settle(); return manager->apm_subEntityId().get() == c.aId; }));
      // Even a downloaded audio started from the full list plays with list type 0: the type
      // follows the list shown and not the audio.
      EXPECT_EQ(manager->apm_listType(), 0);
    } else {
      // Refused at once: once nothing is left to deliver, the track is still the one before.
      ASSERT_TRUE(spinUntilQuiet());
      driver->settle();
      EXPECT_EQ(manager->apm_subEntityId().get(), playingBefore);
    }
    // Gives transient messages time to disappear, so that they do not cover the rows tapped in the
    // next round.
    driver->advance(7000);
  }

  // The playing row toggles: paused, then playing again; no hint, no new track.
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  // The case table ended on 530202, so this tap starts 530201 as a new track. The taps after it
  // then hit the row that is already current.
  ASSERT_TRUE(tapRow(page, 530201));
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return !engines.empty() && manager->apm_subEntityId().get() == 530201; }, 5000));
  // The fake engine reports no playback by itself, so the test feeds it a duration and the state
  // changes. engines.back() is read anew in each round in case another engine has been created
  // meanwhile; three rounds are the limit.
  for (int i = 0; i < 3 && manager->apm_state().get() != APM_StatePlay; ++i) {
    engines.back()->setDurationMs(100000);
    engines.back()->emitState(StreamState::Buffering);
    engines.back()->emitState(StreamState::Playing);
    driver->advance(250);
    driver->settle();
  }
  ASSERT_EQ(manager->apm_state().get(), APM_StatePlay);
  // An unchanged count after pause and resume shows that the tap toggled the current track.
  // Starting it again from the beginning could also end in the playing state, but with a new
  // engine.
  const size_t enginesBefore = engines.size();
  ASSERT_TRUE(tapRow(page, 530201));
  EXPECT_FALSE(manager->isAboutPlay());
  ASSERT_TRUE(tapRow(page, 530201));
  EXPECT_TRUE(manager->isAboutPlay());
  EXPECT_EQ(engines.size(), enginesBefore);
  EXPECT_EQ(manager->apm_subEntityId().get(), 530201);
  EXPECT_EQ(cell(page, 530201)->playStatusType(), 1);
  png(QStringLiteral("list-playing-375"));
}

TEST_F(ProgrammeAudioListScreenTest, TheFirstPlayHintShowsOnceEvenAcrossARestart) {
  // Undoes what SetUp stored, so that this test begins like a first use.
  UserDefaults::standard().removeObjectForKey(QString::fromLatin1(ZQLProgrammeContentListVC::kFirstPlayHintKey));
  ZQLProgrammeContentListVC* page = open(kFive, 5);
  ASSERT_TRUE(tapRow(page, 530201));
  EXPECT_TRUE(textShown(kHint));
  driver->advance(7000);
  driver->settle();
  EXPECT_FALSE(textShown(kHint));
  // Another row in the same run: the hint belongs to the first play as such and is not repeated
  // for each audio.
  ASSERT_TRUE(tapRow(page, 530203));
  EXPECT_FALSE(textShown(kHint));
  // A new run with the stored defaults: still never again.
  UserDefaults::standard().synchronize();
  // Stands in for a restart: the defaults are written out and read back, then the state inside the
  // process is cleared. The stored key is then the one thing left that can hold the hint back.
  UserDefaults::standard().reload();
  ZQLProgrammeContentListVC::resetFirstPlayHintForTesting();
  ASSERT_TRUE(tapRow(page, 530204));
  EXPECT_FALSE(textShown(kHint));
  EXPECT_TRUE(UserDefaults::standard().boolForKey(QString::fromLatin1(ZQLProgrammeContentListVC::kFirstPlayHintKey)));
}

TEST_F(ProgrammeAudioListScreenTest, TheFlightRunsOnlyWhileTheNowPlayingItemShows) {
  ZQLProgrammeContentListVC* page = open(kFive, 5);
  ZQSectionPlayAnimator* animator = page->animator();
  ASSERT_NE(animator, nullptr);
  int flights = 0;
  // Counts finished flights over the whole test, so the expected values in the table are totals
  // and not counts per tap.
  animator->setFinishAnimationBlock([&] { ++flights; });
  auto* detail = page->fatherVC();
  // The item ends at the right edge of the 375-point screen (325 + 50). It has to be registered as
  // the playing item as well, since the flight depends on whether that item is shown.
  auto* item = new ZQNavigationBarPlayingButton(QRectF(325, 22, 50, 40), nullptr, 0);
  detail->view()->addSubview(item);
  setRightPlayingItem(detail, item);
  // The first tap flies to the item. The second hits the audio that is already current and the
  // third has no visible target, so the total stays at 1.
  struct Case {
    bool itemShown;
    qint64 aId;
    int flightsAfter;
  } cases[] = {{true, 530202, 1}, {true, 530202, 1} /* the current audio itself */, {false, 530203, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aId);
    item->setHidden(!c.itemShown);
    ASSERT_TRUE(tapRow(page, c.aId));
    ASSERT_TRUE(spinUntil([&] { driver->advance(500); driver->settle(); return flights == c.flightsAfter; }, 3000));
    EXPECT_EQ(flights, c.flightsAfter);
    // A flight is decoration: the audio becomes current whether or not one ran, which the third
    // case shows with the item hidden.
    ASSERT_TRUE(spinUntil([&] { driver->settle(); return manager->apm_subEntityId().get() == c.aId; }, 5000));
  }
}

// The case without history has to come first. The history saved in the second case stays in the
// database and would decide the choice from then on.
TEST_F(ProgrammeAudioListScreenTest, PlayHistoryOrFirstStartsExactlyOnePlay) {
  struct Case {
    bool history;
    qint64 expectedAudio;
  } cases[] = {{false, 530201}, {true, 530204}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.history);
    // Makes the count at the end of the round cover this round alone.
    engines.clear();
    if (c.history) {
      auto history = std::make_shared<ZQPlayHistory>();
      history->entityId = kFive;
      history->entityType = kType;
      history->title = QStringLiteral("节目%1").arg(kFive);
      history->audioId = 530204;
      history->audioIndex = 4;
      history->progress = 1.5;
      history->updateTime = 1;
      ASSERT_TRUE(ZQDBManager::shareDBManager().savePlayHistorys({history}));
      ASSERT_TRUE(ZQUserManager::shareUserManager().getPlayHistoryWithEntityId(kFive, kType));
    }
    ZQLProgrammeContentListVC* page = open(kFive, 5);
    // The flag is set once the list is there, and the appearance is then triggered by hand. This
    // exercises the path where the page already has its audios when it is asked to start playing.
    page->vcModel()->playHistoryOrFirst = true;
    page->viewWillAppear(false);
    ASSERT_TRUE(spinUntil([&] { driver->settle(); return manager->apm_subEntityId().get() == c.expectedAudio; }, 10000));
    // Waits until nothing is pending before counting engines, so a second play started late would
    // still be noticed. The flag must be off by then, or the next appearance would start the audio
    // again.
    EXPECT_TRUE(spinUntilQuiet());
    EXPECT_FALSE(page->vcModel()->playHistoryOrFirst);
    EXPECT_EQ(page->vcModel()->autoPlayingAudio, nullptr);
    EXPECT_EQ(engines.size(), 1u);
    close();
  }
}

TEST_F(ProgrammeAudioListScreenTest, SingleDownloadsFollowTheManagerAndIgnoreChaptersSharingAnId) {
  ZQLProgrammeContentListVC* page = open(kFive, 5);
  auto p = page->vcModel()->programme;
  // The page is converted to the delegate type first, since it is one of several bases and the two
  // pointers must be compared as the same type.
  ASSERT_EQ(ZQNewDownloadManager::sharedDownloadManager().delegate(), static_cast<ZQNewDownloadManagerDelegate*>(page));

  // Add over Wi-Fi: waiting at once, then downloaded with the same bytes as the source.
  ASSERT_TRUE(tapDownloadButton(page, 530201));
  // At least 1 and not exactly 1: a quick transfer may already have moved past waiting by the time
  // the tap has settled.
  EXPECT_GE(audio(page, 530201)->downloadStatus, 1);
  ASSERT_TRUE(spinUntil([&] {
    driver->advance(1000);
    return audio(page, 530201)->downloadStatus == 4;
  }, 30000));
  EXPECT_EQ(audio(page, 530201)->downloadProgress, 1.0);
  EXPECT_EQ(cell(page, 530201)->downloadStatus(), 4);
  QFile file(getDownAudioFilePathWithEntityId(530201, kType));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), fetch(service->baseUrl() + QStringLiteral("/files/audio/tone-523.mp3")));

  // Events of the manager as rows see them: progress of this type moves a row; the same id
  // as a chapter (type 4), or a start of a chapter, leaves it alone.
  ZQNewDownloadManagerDelegate* d = page;
  // Set to waiting by hand, without a download behind it. The progress event alone must move the
  // row to 2 and carry 0.3 through to the ring in the cell.
  audio(page, 530203)->downloadStatus = 1;
  d->downloadTaskProgressValueDidChanged(530203, 0.3, kType);
  driver->settle();
  EXPECT_EQ(audio(page, 530203)->downloadStatus, 2);
  EXPECT_EQ(cell(page, 530203)->ringProgress(), 0.3);
  d->downloadTaskProgressValueDidChanged(530204, 0.6, 4);
  d->changeSectionToStartDownload(530204);  // nothing of type 2 runs
  d->changeSectionToFinishStatus(530204);   // no download row of (530204, 2)
  driver->settle();
  EXPECT_EQ(audio(page, 530204)->downloadStatus, 0);
  EXPECT_EQ(audio(page, 530204)->downloadProgress, 0);
  // A finish of this programme's audio: exactly finished.
  storeDownload(p, 530205, 5, 4);
  // The finish is looked up by id and type in the download table. Here the row exists, so the
  // status becomes 4 and the progress exactly 1.0, unlike 530204 above, which has no row and stays
  // at 0.
  d->changeSectionToFinishStatus(530205);
  driver->settle();
  EXPECT_EQ(audio(page, 530205)->downloadStatus, 4);
  EXPECT_EQ(audio(page, 530205)->downloadProgress, 1.0);
  // A reload posted for a row that is gone by the time it runs does nothing.
  d->downloadTaskProgressValueDidChanged(530203, 0.4, kType);
  // The progress event has posted a reload for this row, and the audio leaves the model before
  // that reload runs. When settle() lets it run, it must find no row and do nothing, leaving 5 - 1
  // = 4 rows.
  page->vcModel()->audios->removeAt(page->rowOfAudioId(530203));
  table(page)->reloadData();
  driver->settle();
  EXPECT_EQ(rows(page), 4);
  png(QStringLiteral("list-download-states-375"));
}

TEST_F(ProgrammeAudioListScreenTest, PauseContinueAndDeleteOfOneDownload) {
  ZQLProgrammeContentListVC* page = open(kFive, 5);
  // With the transfers held, a continued download stays at waiting. Otherwise it could run on and
  // the exact states 1 and 3 below would depend on timing.
  holdTransfers();
  auto p = page->vcModel()->programme;
  // A paused download stored at 0.35, shown from the database after continue.
  storeDownload(p, 530203, 3, 3, 0.35);
  storeDownload(p, 530204, 4, 4);
  storeDownload(p, 530205, 5, 4);
  page->refreshAudioListStatus();
  // Memory now says 0.1 and the database 0.35. Seeing 0.35 after the continue shows that the
  // progress was read from the stored row.
  audio(page, 530203)->downloadProgress = 0.1;  // what memory held before the pause
  EXPECT_EQ(cell(page, 530203)->downloadStatus(), 3);
  ASSERT_TRUE(tapDownloadButton(page, 530203));
  EXPECT_EQ(audio(page, 530203)->downloadStatus, 1);
  EXPECT_EQ(audio(page, 530203)->downloadProgress, 0.35);
  // Pause it again.
  ASSERT_TRUE(tapDownloadButton(page, 530203));
  EXPECT_EQ(audio(page, 530203)->downloadStatus, 3);

  // Delete: cancelled changes nothing; confirmed clears the row and the file.
  ASSERT_TRUE(tapDownloadButton(page, 530204));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, QStringLiteral("确定要删除下载的文件么？"));
  answer(QStringLiteral("取消"));
  EXPECT_EQ(audio(page, 530204)->downloadStatus, 4);
  ASSERT_TRUE(tapDownloadButton(page, 530204));
  answer(QStringLiteral("确定"));
  EXPECT_EQ(audio(page, 530204)->downloadStatus, 0);
  EXPECT_EQ(cell(page, 530204)->downloadStatus(), 0);
  EXPECT_FALSE(QFile::exists(getDownAudioFilePathWithEntityId(530204, kType)));
  // In the full list a deleted download keeps its row and goes back to state 0. In the downloaded
  // list the row itself would go.
  EXPECT_EQ(rows(page), 5);

  // The playing audio is refused.
  ASSERT_TRUE(tapRow(page, 530205));
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return manager->apm_subEntityId().get() == 530205; }, 5000));
  ASSERT_TRUE(tapDownloadButton(page, 530205));
  // Confirms the usual delete question. The check for the playing audio comes after it, so the
  // refusal is a second alert, which is answered separately.
  answer(QStringLiteral("确定"));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, QStringLiteral("正在播放节目不能删除"));
  answer(QStringLiteral("确定"));
  EXPECT_EQ(audio(page, 530205)->downloadStatus, 4);
  EXPECT_TRUE(QFile::exists(getDownAudioFilePathWithEntityId(530205, kType)));
}

TEST_F(ProgrammeAudioListScreenTest, DeletingTheLastDownloadedAudioClosesTheScreen) {
  auto p = programme(kFive, 5);
  // Stored before the page opens, because the downloaded list is built from these rows on the
  // first load.
  storeDownload(p, 530202, 2, 4);
  ZQLProgrammeContentListVC* page = open(kFive, 5, 1);
  ASSERT_EQ(rows(page), 1);
  png(QStringLiteral("list-downloaded-375"));
  int posted = 0;
  QObject listener;
  NotificationCenter::defaultCenter().addObserver(
      &listener, QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection), nullptr,
      [&](const Notification&) { ++posted; });
  QPointer<ZQLProgrammeContentListVC> weak(page);
  ASSERT_TRUE(tapDownloadButton(page, 530202));
  answer(QStringLiteral("确定"));
  driver->advance(1000);
  driver->settle();
  // The notice may be posted more than once. After this the page may be destroyed, so the checks
  // look at the counter and the navigation stack and not at page.
  EXPECT_GE(posted, 1);
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(ProgrammeAudioListScreenTest, PauseAllAndResumeAllMarkOnlyProgrammeTasks) {
  ZQLProgrammeContentListVC* page = open(kFive, 5);
  auto p = page->vcModel()->programme;
  holdTransfers();
  // Two audios are queued and 530203 is left alone. It serves as the control that must stay at 0
  // through both notices.
  for (qint64 aId : {530201, 530202}) ASSERT_TRUE(tapDownloadButton(page, aId));
  ASSERT_FALSE(ZQDownloader::sharedDownloadManager().taskArray().isEmpty());
  network->setStatus(NetworkInfo::NotReachable);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDownloadManagerNotificationAutoPauseAllUncompleteMission));
  driver->settle();
  // Walks the downloader's own task list and looks each task up in the page. Tasks of another type
  // or of audios not listed here have no row to compare and are skipped.
  for (const auto& task : ZQDownloader::sharedDownloadManager().taskArray())
    if (task->entityType == kType && page->rowOfAudioId(task->dId) >= 0) {
      EXPECT_EQ(audio(page, task->dId)->downloadStatus, 3) << task->dId;
    }
  EXPECT_EQ(audio(page, 530203)->downloadStatus, 0);
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDownloadManagerNotificationAutoResumeAllUnCompleteMission));
  driver->settle();
  // Back in the queue: waiting, or already started again by the queue.
  const qint64 resumed = audio(page, 530201)->downloadStatus;
  EXPECT_TRUE(resumed == 1 || resumed == 2) << resumed;
  EXPECT_EQ(audio(page, 530203)->downloadStatus, 0);
}

TEST_F(ProgrammeAudioListScreenTest, BatchRangesAreCheckedQueuedAndStillCheckedOnLowStorage) {
  ZQLProgrammeContentListVC* page = open(kHundredTwenty, 120);
  // Held transfers keep the queue still, so the row counts below change through the batch code
  // alone.
  holdTransfers();
  auto& db = ZQDBManager::shareDBManager();
  ASSERT_TRUE(driver->tap(page->btnBatch())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(page->batchDownloadView());
  EXPECT_EQ(page->batchDownloadView()->sectionFromTextField()->text(), QStringLiteral("1"));
  EXPECT_EQ(page->batchDownloadView()->sectionToTextField()->text(), QStringLiteral("50"));
  png(QStringLiteral("range-sheet-375"));

  // The start is checked first, then the end, then the size. 30 to 140 covers 111 audios but
  // reports the end, as 140 is above 120; 1 to 101 has a valid end and fails on the limit of 100.
  struct Case {
    QString from, to;
    QString message;
    qint64 reopenFrom;  // above 1: the sheet comes back from there
  } cases[] = {
      {"0", "10", QStringLiteral("输入的开始声音数无效，请确认后修改重试。"), 1},
      {"20", "10", QStringLiteral("输入的开始声音数无效，请确认后修改重试。"), 1},
      {"abc", "10", QStringLiteral("输入的开始声音数无效，请确认后修改重试。"), 1},
      {"-5", "3", QStringLiteral("输入的开始声音数无效，请确认后修改重试。"), 1},
      {"1", "121", QStringLiteral("输入的结束声音数无效，请确认后修改重试。"), 1},
      {"5", "121", QStringLiteral("输入的结束声音数无效，请确认后修改重试。"), 5},
      {"1", "999999999999999999999999999999", QStringLiteral("输入的结束声音数无效，请确认后修改重试。"), 1},
      {"1", "101", QStringLiteral("单次下载声音数不能超过100，请修改下载数后重试。"), 1},
      {"30", "140", QStringLiteral("输入的结束声音数无效，请确认后修改重试。"), 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(c.from + QStringLiteral("-") + c.to).toStdString());
    submitRange(page, c.from, c.to);
    const auto shown = alertShown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, QStringLiteral("批量下载"));
    EXPECT_EQ(shown->message, c.message);
    answer(QStringLiteral("确定"));
    ZQBatchDownloadView* again = page->batchDownloadView();
    ASSERT_TRUE(again);
    // A valid start is kept when the end was wrong, and the sheet proposes up to 100 audios from
    // it: start 5 gives 5 + 99 = 104, start 30 gives 129, cut to 120. Otherwise the sheet comes
    // back at 1.
    if (c.reopenFrom > 1) {
      EXPECT_EQ(again->sectionFromTextField()->text(), QString::number(c.reopenFrom));
      EXPECT_EQ(again->sectionToTextField()->text(), QString::number(std::min<qint64>(c.reopenFrom + 99, 120)));
    } else {
      EXPECT_EQ(again->sectionFromTextField()->text(), QStringLiteral("1"));
    }
    // Checked after each case, so a refused range that still queued something is caught where it
    // happens.
    EXPECT_EQ(db.queryAllaudiosCountInDownloadTableWithEntityId(kHundredTwenty, kType), 0);
  }

  // 1 to 100 passes and queues 100 behind the busy indicator.
  submitRange(page, QStringLiteral("1"), QStringLiteral("100"));
  EXPECT_FALSE(alertShown());
  // Both conditions are needed: the rows are written by background work, and the busy indicator
  // would cover the batch button for the next step.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return db.queryAllaudiosCountInDownloadTableWithEntityId(kHundredTwenty, kType) == 100 &&
           !ui::ProgressHud::isVisible();
  }, 20000));
  EXPECT_GE(audio(page, 530101)->downloadStatus, 1);
  EXPECT_EQ(page->downloadFromIndex(), 1);

  // Fewer than 100 MB: "继续下载" still takes the checks, then the mobile-data question.
  files::setFreeSpaceSource([](const QString&) -> qint64 { return 99; });
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  // The end is wrong on purpose. Agreeing to continue on low storage answers that question alone;
  // 300 is above 120 and must still be refused afterwards.
  submitRange(page, QStringLiteral("101"), QStringLiteral("300"));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, QStringLiteral("当前手机存储空间已不足100M，确定继续下载？"));
  answer(QStringLiteral("继续下载"));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, QStringLiteral("输入的结束声音数无效，请确认后修改重试。"));
  answer(QStringLiteral("确定"));
  submitRange(page, QStringLiteral("101"), QStringLiteral("120"));
  answer(QStringLiteral("继续下载"));
  // The question about mobile data, not a queued range; declining it queues nothing.
  const auto question = alertShown();
  ASSERT_TRUE(question);
  // The exact wording is left open. It is enough that this is not the storage warning again and
  // that the count is still 100, so the 20 new audios wait for the answer.
  EXPECT_NE(question->message, QStringLiteral("当前手机存储空间已不足100M，确定继续下载？"));
  EXPECT_EQ(db.queryAllaudiosCountInDownloadTableWithEntityId(kHundredTwenty, kType), 100);
  // The last button is the one that declines.
  answer(question->buttons.last());
  driver->advance(1000);
  driver->settle();
  EXPECT_EQ(db.queryAllaudiosCountInDownloadTableWithEntityId(kHundredTwenty, kType), 100);
  if (page->batchDownloadView()) page->batchDownloadView()->dismiss();
  driver->advance(1000);

  // The last audio has a row: the sheet proposes S to S.
  storeDownload(page->vcModel()->programme, 530220, 120, 1);
  ASSERT_TRUE(driver->tap(page->btnBatch()));
  ASSERT_TRUE(page->batchDownloadView());
  EXPECT_EQ(page->batchDownloadView()->sectionFromTextField()->text(), QStringLiteral("120"));
  EXPECT_EQ(page->batchDownloadView()->sectionToTextField()->text(), QStringLiteral("120"));
}

TEST_F(ProgrammeAudioListScreenTest, BatchDeleteCountsGuardsThePlayingAudioAndClosesWhenEmpty) {
  auto p = programme(kFive, 5);
  for (qint64 s = 1; s <= 4; ++s) storeDownload(p, 530200 + s, s, 4);
  ZQLProgrammeContentListVC* page = open(kFive, 5, 1);
  ASSERT_EQ(rows(page), 4);
  ASSERT_TRUE(driver->tap(page->btnBatch())) << driver->lastFailure().toStdString();
  EXPECT_TRUE(table(page)->isEditing());
  EXPECT_TRUE(page->btnBatch()->isHidden());
  EXPECT_TRUE(page->btnChange()->isHidden());
  EXPECT_TRUE(driver->isVisibleOnScreen(page->batchDeleteAllSelectBtn()));
  const double h = page->view()->bounds().height();
  // The bar with cancel and delete takes the lowest 54 points. The table gives up that height in
  // addition to the 43 points of the header, so its last row is not covered.
  EXPECT_EQ(page->batchDeleteCancelOrSureView()->frame().y(), h - 54);
  EXPECT_EQ(table(page)->frame().height(), h - 43 - 54);
  // A list delivered again while editing drops the marks: nothing indexes past either list.
  ASSERT_TRUE(tapDownloadButton(page, 530201));
  EXPECT_EQ(page->vcModel()->selectedCount, 1);
  // The list is replaced while one row is checked. The marks are kept by position, so they are
  // rebuilt as four unchecked entries, and the count, the label and the delete button follow.
  page->loadData();
  driver->settle();
  EXPECT_EQ(page->vcModel()->selectedCount, 0);
  EXPECT_EQ(page->vcModel()->selectedIndexPaths().items(), QList<bool>(4, false));
  EXPECT_FALSE(page->batchDeleteCancelOrSureView()->deleteBtn()->isEnabled());
  EXPECT_EQ(page->audioCountLabel()->text(), QStringLiteral("已选择0个声音"));
  // Nothing checked: delete does nothing.
  page->onBatchDeleteSureButtonEvent();
  EXPECT_FALSE(alertShown());

  // Check three, uncheck one: 2 and delete enabled; uncheck the rest: 0, disabled.
  for (qint64 aId : {530201, 530202, 530203, 530202}) ASSERT_TRUE(tapDownloadButton(page, aId));
  EXPECT_EQ(page->vcModel()->selectedCount, 2);
  EXPECT_EQ(page->audioCountLabel()->text(), QStringLiteral("已选择2个声音"));
  EXPECT_TRUE(page->batchDeleteCancelOrSureView()->deleteBtn()->isEnabled());
  png(QStringLiteral("list-edit-375"));
  for (qint64 aId : {530201, 530203}) ASSERT_TRUE(tapDownloadButton(page, aId));
  EXPECT_EQ(page->audioCountLabel()->text(), QStringLiteral("已选择0个声音"));
  EXPECT_FALSE(page->batchDeleteCancelOrSureView()->deleteBtn()->isEnabled());

  // Select all twice: every mark off again, 0 in the label.
  ui::Button* all = page->batchDeleteAllSelectBtn();
  ASSERT_TRUE(driver->tap(all));
  EXPECT_EQ(page->vcModel()->selectedIndexPaths().items(), QList<bool>(4, true));
  EXPECT_EQ(page->audioCountLabel()->text(), QStringLiteral("已选择4个声音"));
  ASSERT_TRUE(driver->tap(all));
  EXPECT_EQ(page->vcModel()->selectedIndexPaths().items(), QList<bool>(4, false));
  EXPECT_EQ(page->vcModel()->selectedCount, 0);
  EXPECT_EQ(page->audioCountLabel()->text(), QStringLiteral("已选择0个声音"));

  // The playing audio among the checked: refused, marks kept.
  manager->apm_playWithEntityId(kFive, kType, 2, 1, 0);
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return manager->apm_subEntityId().get() == 530202; }, 5000));
  for (qint64 aId : {530202, 530204}) ASSERT_TRUE(tapDownloadButton(page, aId));
  page->onBatchDeleteSureButtonEvent();
  answer(QStringLiteral("确定"));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, QStringLiteral("正在播放节目不能删除"));
  answer(QStringLiteral("确定"));
  // The refusal covers the whole batch. 530204 was checked too and is not playing, but it is kept
  // as well, and both marks stay so the user can correct the choice.
  EXPECT_EQ(rows(page), 4);
  EXPECT_TRUE(table(page)->isEditing());
  EXPECT_EQ(page->vcModel()->selectedCount, 2);

  // Uncheck the playing one and delete the other: one row fewer, mode left.
  ASSERT_TRUE(tapDownloadButton(page, 530202));
  page->onBatchDeleteSureButtonEvent();
  answer(QStringLiteral("确定"));
  driver->settle();
  EXPECT_EQ(rows(page), 3);
  EXPECT_EQ(page->rowOfAudioId(530204), -1);
  EXPECT_FALSE(QFile::exists(getDownAudioFilePathWithEntityId(530204, kType)));
  EXPECT_FALSE(table(page)->isEditing());
  EXPECT_FALSE(page->btnBatch()->isHidden());
  EXPECT_EQ(page->audioCountLabel()->text(), QStringLiteral("共3个声音"));

  // Everything else (after the player moved on): the screen closes.
  manager->apm_playWithEntityId(kHundredTwenty, kType, 1, 0, 0);
  driver->settle();
  int posted = 0;
  QObject listener;
  NotificationCenter::defaultCenter().addObserver(
      &listener, QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection), nullptr,
      [&](const Notification&) { ++posted; });
  driver->advance(3000);  // the success indicator goes
  driver->settle();
  ASSERT_TRUE(driver->tap(page->btnBatch())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->tap(page->batchDeleteAllSelectBtn())) << driver->lastFailure().toStdString();
  page->onBatchDeleteSureButtonEvent();
  answer(QStringLiteral("确定"));
  driver->advance(1000);
  driver->settle();
  EXPECT_GE(posted, 1);
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(ProgrammeAudioListScreenTest, OrderBarReordersOnlyItsOwnPageAndClosesOnEveryWayOut) {
  ZQLProgrammeContentListVC* below = open(kHundredTwenty, 120);
  ZQLProgrammeContentListVC* page = open(kFive, 5);
  // The page underneath stays alive and listens to the same notices. Its order is remembered to
  // show that changing the upper page leaves it alone, both in memory and in the database.
  const qint64 belowOrder = below->vcModel()->orderType;
  auto sections = [](ZQLProgrammeContentListVC* pg) {
    QList<qint64> out;
    for (const auto& a : pg->vcModel()->audios.value_or(ZQList<ZQProgrammeAudio>())) out << a->section;
    return out;
  };
  const QList<qint64> start = sections(page);
  ASSERT_EQ(start, QList<qint64>({5, 4, 3, 2, 1}));

  // No finished download: no switch, a 70-point block at 142.
  ASSERT_TRUE(driver->tap(page->btnChange()));
  ZQChangeOrderView* bar = page->changeOrderView();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->wrapper()->frame(), QRectF(0, 142, 375, 70));
  // Order button 1 stands for newest first, matching the sections 5 to 1 above; button 0 is the
  // ascending order.
  EXPECT_TRUE(bar->orderButton(1)->isSelected());
  png(QStringLiteral("order-bar-plain-375"));
  // The same order: closed, nothing reversed.
  ASSERT_TRUE(driver->tap(bar->orderButton(1)));
  driver->advance(500);
  driver->settle();
  EXPECT_EQ(page->changeOrderView(), nullptr);
  EXPECT_EQ(sections(page), start);

  // The other order: reversed in place, stored, the player's sequence follows; the page
  // below keeps its order.
  manager->apm_playWithEntityId(kFive, kType, 3, 0, 0);
  driver->settle();
  ASSERT_TRUE(driver->tap(page->btnChange()));
  ASSERT_TRUE(driver->tap(page->changeOrderView()->orderButton(0)));
  driver->advance(500);
  driver->settle();
  EXPECT_EQ(sections(page), QList<qint64>({1, 2, 3, 4, 5}));
  EXPECT_EQ(page->vcModel()->orderType, 0);
  EXPECT_EQ(ZQDBManager::shareDBManager().queryProgrammeAudioListOrderWithProgrammeId(kFive), 0);
  EXPECT_EQ(manager->apm_listSequenceType(), 0);
  EXPECT_EQ(below->vcModel()->orderType, belowOrder);
  EXPECT_EQ(ZQDBManager::shareDBManager().queryProgrammeAudioListOrderWithProgrammeId(kHundredTwenty), belowOrder);

  // The title tap's notice (no bar) reaches the pages without reversing anything.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQChangeOrderNotificationDidSelectedBtn));
  driver->settle();
  // The order was just changed to 1 to 5. A page that took this notice as an order change would
  // turn the list back to 5 to 1.
  EXPECT_EQ(sections(page), QList<qint64>({1, 2, 3, 4, 5}));

  // "排序" again while open closes; then an outside touch; then the background.
  ASSERT_TRUE(driver->tap(page->btnChange()));
  ASSERT_TRUE(page->changeOrderView());
  page->onBtnChangeTouchUpInside();
  EXPECT_EQ(page->changeOrderView(), nullptr);
  driver->advance(500);
  ASSERT_TRUE(driver->tap(page->btnChange()));
  ASSERT_TRUE(page->changeOrderView());
  // Well below the bar, which covers 142 to 212, so the touch counts as outside.
  driver->tapAt(QPointF(100, 500));
  driver->advance(500);
  driver->settle();
  EXPECT_EQ(page->changeOrderView(), nullptr);
  ASSERT_TRUE(driver->tap(page->btnChange()));
  ASSERT_TRUE(page->changeOrderView());
  driver->background();
  driver->foreground();
  driver->advance(500);
  driver->settle();
  EXPECT_EQ(page->changeOrderView(), nullptr);

  // With a finished download the switch shows and changes to the downloaded list.
  storeDownload(page->vcModel()->programme, 530203, 3, 4);
  ASSERT_TRUE(driver->tap(page->btnChange()));
  bar = page->changeOrderView();
  ASSERT_TRUE(bar);
  // The switch to the downloaded list adds 51 points to the plain bar's 70.
  EXPECT_EQ(bar->wrapper()->frame().height(), 121);
  png(QStringLiteral("order-bar-switch-375"));
  ASSERT_TRUE(driver->tap(bar->btnChangeType()));
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return rows(page) == 1; }, 5000));
  EXPECT_EQ(page->vcModel()->displayListType, 1);
  EXPECT_EQ(page->btnBatch()->currentTitle(), QStringLiteral("批量删除"));
  EXPECT_EQ(page->audioCountLabel()->text(), QStringLiteral("共1个声音"));
  EXPECT_EQ(below->vcModel()->displayListType, 0);
  // Downloaded list: the switch back is offered while not every audio is downloaded.
  EXPECT_TRUE(page->enableBtnChangeType());
  for (qint64 s : {1, 2, 4, 5}) storeDownload(page->vcModel()->programme, 530200 + s, s, 4);
  EXPECT_FALSE(page->enableBtnChangeType());
}

TEST_F(ProgrammeAudioListScreenTest, NarrowScreenAndLargeScreenRenderings) {
  // Set up before the page is created, so that the page's banner is made with the fake ad network
  // and can be cast to its view further down.
  ScopedBannerAds banners;
  show(DeviceProfile::phone320x568());
  ZQLProgrammeContentListVC* page = open(kHundredTwenty, 120);
  auto p = page->vcModel()->programme;
  // The newest audio is on top, so these four fill the first rows with one state each: finished,
  // paused, downloading and waiting. Number 116, started below, adds the playing state in the
  // fifth row.
  storeDownload(p, 530220, 120, 4);
  storeDownload(p, 530219, 119, 3, 0.4);
  storeDownload(p, 530218, 118, 2, 0.6);
  storeDownload(p, 530217, 117, 1);
  page->refreshAudioListStatus();
  manager->apm_playWithEntityId(kHundredTwenty, kType, 116, 0, 0);
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return manager->apm_subEntityId().get() == 530216; }, 5000));
  table(page)->scrollToRowAtIndexPath(ui::IndexPath(0, 0), ui::TableViewScrollPosition::Top, false);
  png(QStringLiteral("list-states-320"));
  // A banner that arrived: at the bottom edge, the table above it.
  ui::View* banner = page->adView();
  ASSERT_TRUE(banner);
  page->adViewReceiveAd(banner);
  const double h = page->view()->bounds().height();
  EXPECT_EQ(banner->frame(), QRectF(0, h - banner->frame().height(), 320, banner->frame().height()));
  EXPECT_EQ(table(page)->frame().height(), h - banner->frame().height() - 43);
  // The banner view inside the SDK's wrapper. From here on this local name hides the fixture's
  // network object.
  auto* network = qobject_cast<FakeBannerView*>(qobject_cast<ZQAdsSDK*>(banner)->bannerView());
  ASSERT_TRUE(network);
  network->fireReceived();  // the network's answer: the stand-in banner shows its advert
  driver->settle();
  EXPECT_TRUE(driver->isVisibleOnScreen(network));
  png(QStringLiteral("list-banner-320"));
  // Eleven failures in a row: ten new banners, then the count starts again.
  int made = 0;
  for (int i = 0; i < 11; ++i) {
    // The tag marks the present banner. A replacement does not carry 777, so a changed tag means a
    // new banner was made.
    page->adView()->setTag(777);  // the banner before this failure
    page->adViewRequestFail(page->adView());
    if (page->adView()->tag() != 777) ++made;
  }
  // Failures one to ten each bring a new banner. The eleventh keeps the old one and sets the
  // counter back to 0, which bounds the retries in a row.
  EXPECT_EQ(made, 10);
  EXPECT_EQ(page->countFailLoadBannerAds(), 0);
  ASSERT_TRUE(driver->tap(page->btnChange()));
  png(QStringLiteral("order-bar-switch-320"));
  // Closes the order bar through the page's own background handler before the screen is popped.
  page->onDidEnterBackground();
  driver->advance(500);
  close();

  // The order bar starts 10 points lower on the largest class.
  show(DeviceProfile::phone414x736());
  page = open(kFive, 5);
  ASSERT_TRUE(driver->tap(page->btnChange()));
  ASSERT_TRUE(page->changeOrderView());
  // 142 on the 375-point screen plus the 10 points.
  EXPECT_EQ(page->changeOrderView()->wrapper()->frame().y(), 152);
}

TEST_F(ProgrammeAudioListScreenTest, TenThousandStoredAudiosAndHostileNamesDrawWithoutTrouble) {
  auto p = programme(5399, 10000);
  ASSERT_TRUE(ZQDBManager::shareDBManager().updateProgrammeDetail(p.get()));
  ZQList<ZQProgrammeAudio> list;
  for (qint64 s = 1; s <= 10000; ++s) {
    auto a = std::make_shared<ZQProgrammeAudio>();
    a->aId = 5399000 + s;
    // Number 7 gets a negative section. The list must keep the audio and still be able to build a
    // cell for it, which the last check does.
    a->section = s == 7 ? -3 : s;
    // The last audio's name holds markup and line breaks. The label must give it back unchanged,
    // with the tags as plain text.
    a->name = s == 10000 ? QStringLiteral("<i>斜</i>\n换行\r\n尾") : QStringLiteral("第%1期").arg(s);
    list << a;
  }
  ASSERT_TRUE(ZQDBManager::shareDBManager().replaceAllAudiosOfProgramme(p.get(), list));
  const qsizetype asked = requests();
  ZQLProgrammeContentListVC* page = open(5399, 10000);
  // The stored list is complete, so even this size is shown without asking the service.
  EXPECT_EQ(requests(), asked);
  EXPECT_EQ(rows(page), 10000);
  // With the newest first, number 10000 is at the top and number 7 almost at the bottom, so the
  // two lookups scroll across nearly the whole table.
  EXPECT_EQ(cell(page, 5409000)->nameLabel()->text(), QStringLiteral("<i>斜</i>\n换行\r\n尾"));
  ASSERT_TRUE(cell(page, 5399007));
}

}  // namespace
}  // namespace zq::test::programme_audio_list_screen_test
