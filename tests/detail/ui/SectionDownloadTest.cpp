// Downloads from the chapter list inside the book detail screen, driven through the test
// driver with the real download engine against the local service: single adds with their
// rules, the quota, pause, continue, failures and deletes; the range chooser and edit mode;
// batch download and delete; the queue-wide pause and resume; the manager's events
// arriving from worker threads; and the demo catalogue's paid chapter bought and played,
// and a chapter of it downloaded at its stated size.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <atomic>
#include <limits>
#include <thread>

#include "API/ZQBookAudiosApi.h"
#include "ApiTestSupport.h"
#include "DetailTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDataManager.h"
#include "data/ZQSimpleDBCache.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQBookSectionListVC.h"
#include "detail/ui/ZQBookSectionListVM.h"
#include "detail/ui/ZQChooseArea.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "download/DownloadFiles.h"
#include "download/DownloadNotifications.h"
#include "download/ZQDisasterRecoveryManager.h"
#include "download/ZQDownloadCount.h"
#include "download/ZQDownloadModel.h"
#include "download/ZQDownloadTask.h"
#include "download/ZQDownloader.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/CheckDownloadCount.h"
#include "download/ui/ZQBatchDeleteConfirmV.h"
#include "download/ui/ZQBatchDownloadView.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQListenPriceModel.h"
#include "models/ZQPlayItem.h"
#include "models/ZQSection.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQBecomeVipTipVC.h"
#include "pay/ui/ZQPurchaseViewController.h"
#include "pay/ui/ZQPurchaseViewModel.h"
#include "pay/ui/ZQQuickVipPayVC.h"
#include "pay/ui/ZQVipChapterTipVC.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq::test::section_download_test {
namespace {

constexpr qint64 kAscending = 130;   // 120 free chapters, ids 130001…
constexpr qint64 kDescending = 131;  // 120 chapters, sort 1
constexpr qint64 kThirty = 240;      // 1–16 paid with strategy 0–15, 17–30 free with 0–13
constexpr qint64 kBook = 4;
constexpr qint64 kDailyPick = 105;  // of the demo catalogue: 海风与灯塔, chapters 1–3 free, the rest 10 fen
constexpr qint64 kFreeBook = 101;   // of the demo catalogue: 青石街旧事, chapter 1 is 60 s long
const QString kQuotaMessage =
    QStringLiteral("普通会员每日可以下载100章，您今天还可以下载0章。升级为VIP会员可以无限下载，一个月VIP会员仅需要6元哦！");

class Blank : public ui::ViewController {};

class RecordingLogin : public ZQLoginPresenter {
 public:
  int presented = 0;
  void presentLoginFrom(QObject*, std::function<void(bool)>) override { ++presented; }
};

class SectionDownloadTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    ZQDisasterRecoveryManager::sharedManager().reset();
    ZQNewDownloadManager::sharedDownloadManager();
    ZQNewDownloadManager::setTipsPresenter([this](const QString& tip) { tips << tip; });
    // The chapter pages of a batch come through the real chapter-page request.
    ZQDataManager::setSectionPageFetcher([](qint64 bookId, qint64 pageNum, qint64 sort, auto success, auto failure) {
      auto request = std::make_shared<ZQBookAudiosApi>(QVariantMap{{QStringLiteral("bookId"), bookId},
                                                                   {QStringLiteral("pageNum"), pageNum},
                                                                   {QStringLiteral("pageSize"), 50},
                                                                   {QStringLiteral("sortType"), sort}});
      request->startWithProcessedCompletionBlockWithSuccess(
          [success](ZQRequest& done) { success(static_cast<ZQBookAudiosApi&>(done).audioList); },
          [failure](ZQRequest& done) { failure(done.error()); });
    });
    login = std::make_shared<RecordingLogin>();
    setLoginPresenter(login);
    FakeStreamEngine::installFactory(&engines);
    AudioSession::install(std::make_shared<FakeAudioSession>());
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    files::setFreeSpaceSource([](const QString&) -> qint64 { return 4096; });
    setUser(std::nullopt);
    askAgain();
    UserDefaults::standard().setBool(true, QString::fromLatin1(ZQBookSectionListVC::kFirstPlayHintKey));
    ZQBookSectionListVC::resetFirstPlayHintForTesting();
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    nav = new ui::NavigationController(new Blank);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
  }
  void TearDown() override {
    // A batch the screen handed to the worker pool may still be queuing its transfers
    // after the screen says it is done (the overlay goes before the queue starts them):
    // it ends before the download engine and its session are reset under it.
    EXPECT_TRUE(spinUntilBackgroundWorkDone());
    ui::ProgressHud::dismiss();
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    driver->settle();
    driver.reset();
    setScreensPlayManager(nullptr);
    manager.reset();
    ZQDownloadTask::shareManager().reset();
    drainMainQueue();
    ZQDownloader::sharedDownloadManager().reset();
    ZQDownloadTask::shareManager().setDelegate(&ZQDownloader::sharedDownloadManager());
    ZQNewDownloadManager::sharedDownloadManager().setDelegate(nullptr);
    ZQNewDownloadManager::setTipsPresenter(nullptr);
    ZQDataManager::setSectionPageFetcher(nullptr);
    ZQDisasterRecoveryManager::sharedManager().reset();
    setLoginPresenter(nullptr);
    StreamEngine::setFactory(nullptr);
    files::setFreeSpaceSource(nullptr);
    Clock::install(nullptr);
    ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
    ActionTest::TearDown();
  }

  ZQBBookDetailVC* open(qint64 id, qint64 listType = 0) {
    auto d = std::make_shared<ZQBookDetail>();
    d->bId = id;
    auto* s = new ZQBBookDetailVC(d, listType);
    s->setViewIndex(1);
    nav->pushViewController(s, false);
    driver->settle();
    screen = s;
    EXPECT_TRUE(spinUntil([&] {
      driver->settle();
      return list()->displayOption() != 0 && rows() > 0 && list()->ownerVM()->bookDetail()->sections > 0;
    }, 10000));
    return s;
  }
  // Downloads over mobile data are allowed after the question, which shows again.
  void askAgain() { ZQSettingManager::sharedSettingManager().setDownloadWithWifiOnly(false); }
  // A user: none the anonymous one, else logged in with this fee type.
  void setUser(std::optional<qint64> feeType) {
    auto user = std::make_shared<ZQUser>();
    user->userId = feeType ? 5001 : kAnonymousUserId;
    user->feeType = feeType.value_or(0);
    ZQUserManager::shareUserManager().setActiveUser(user);
  }

  ZQBookSectionListVC* list() const { return screen->bookSectionListVC(); }
  ui::TableView* table() const { return list()->tableView(); }
  int rows() const { return table()->numberOfRowsInSection(0); }
  QList<qint64> loaded() const {
    return list()->ownerVM()->withSections([](const ZQList<ZQSection>& l) {
      QList<qint64> out;
      for (const auto& s : l) out << s->section;
      return out;
    });
  }
  std::shared_ptr<ZQSection> chapter(qint64 section) const {
    return list()->ownerVM()->withSections([section](const ZQList<ZQSection>& l) {
      for (const auto& s : l)
        if (s->section == section) return s;
      return std::shared_ptr<ZQSection>();
    });
  }
  qint64 status(qint64 section) const {
    const auto c = chapter(section);
    return c ? list()->ownerVM()->withSections([&](const ZQList<ZQSection>&) { return c->downloadStatus; }) : -1;
  }
  ZQSectionlistCell* rowCell(qint64 section) {
    const int row = loaded().indexOf(section);
    if (row < 0) return nullptr;
    // The list reloads when it shows again (after a sheet closes, say) and hides its rows
    // until they are back; a loaded machine can take longer than one settle for that.
    EXPECT_TRUE(spinUntil([&] { driver->settle(); return list()->displayOption() == 1; }, 10000));
    table()->scrollToRowAtIndexPath(ui::IndexPath(0, row), ui::TableViewScrollPosition::Middle, false);
    driver->settle();
    return qobject_cast<ZQSectionlistCell*>(driver->cellAt(table(), ui::IndexPath(0, row)));
  }
  bool tapDownload(qint64 section) {
    ZQSectionlistCell* c = rowCell(section);
    if (!c) return false;
    const bool tapped = driver->tap(c->downloadControlButton());
    if (!tapped) ADD_FAILURE() << driver->lastFailure().toStdString();
    driver->settle();
    return tapped;
  }
  std::optional<ui::UiDriver::AlertInfo> alertShown() const {
    for (ZQAlertView* a : driver->findAll<ZQAlertView>(window.get()))
      if (driver->isVisibleOnScreen(a)) return ui::UiDriver::AlertInfo{false, a->title(), a->message(), a->buttonTitles()};
    return std::nullopt;
  }
  // Taps the button of the alert on screen (the edit bar has a "取消" too).
  void answer(const QString& title) {
    ui::Button* button = nullptr;
    for (ZQAlertView* a : driver->findAll<ZQAlertView>(window.get()))
      if (driver->isVisibleOnScreen(a))
        for (ui::Button* b : a->buttons())
          if (b->currentTitle() == title) button = b;
    ASSERT_TRUE(button ? driver->tap(button) : driver->tapText(title)) << driver->lastFailure().toStdString();
    driver->advance(500);
    driver->settle();
  }
  template <typename T>
  T* child() const {
    for (ui::ViewController* c : screen->childViewControllers())
      if (auto* t = qobject_cast<T*>(c)) return t;
    return nullptr;
  }
  bool tipShown(const QString& text) const {
    for (ui::View* v : driver->findAllByText(text, window.get()))
      if (driver->isVisibleOnScreen(v)) return true;
    return false;
  }
  void png(const QString& name, ui::View* view = nullptr) {
    driver->settle();
    savePicture(*driver, QStringLiteral("/sectiondownload"), name, kCoverPlaceholders, view);
  }
  QByteArray fetch(const QString& url) {
    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(url)));
    EXPECT_TRUE(spinUntil([&] { return reply->isFinished(); }, 10000));
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    return bytes;
  }
  // A download row of chapter `section` (id bookId * 1000 + section) in `state`; a
  // downloaded one gets a file.
  void storeDownload(qint64 bookId, qint64 section, qint64 state, double progress = 0) {
    auto s = std::make_shared<ZQSection>();
    s->sId = bookId * 1000 + section;
    s->section = section;
    s->sBookId = bookId;
    s->name = QStringLiteral("第%1章").arg(section);
    auto item = s->convertToDownloadItem();
    auto book = std::make_shared<ZQBookDetail>();
    book->bId = bookId;
    book->sections = 120;
    item->dEntityId = bookId;
    item->belong = book;
    item->entityType = kBook;
    item->downloadStatus = state;
    item->downloadProgress = progress;
    ASSERT_TRUE(ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(*item));
    if (state == 4) {
      QFile f(getDownAudioFilePathWithEntityId(s->sId, kBook));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("ID3 stored");
    }
  }
  qint64 storedRows(qint64 bookId) {
    return ZQDBManager::shareDBManager().queryAllaudiosCountInDownloadTableWithEntityId(bookId, kBook);
  }
  // Presses the right button and types a range into the dialog it opens (or the one open).
  void submitRange(const QString& from, const QString& to) {
    if (!list()->batchDownloadView()) {
      ASSERT_TRUE(driver->tap(list()->btnRightBtn())) << driver->lastFailure().toStdString();
    }
    ZQBatchDownloadView* dialog = list()->batchDownloadView();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(driver->tap(dialog->sectionFromTextField())) << driver->lastFailure().toStdString();
    driver->clear();
    driver->type(from);
    ASSERT_TRUE(driver->tap(dialog->sectionToTextField())) << driver->lastFailure().toStdString();
    driver->clear();
    driver->type(to);
    ASSERT_TRUE(driver->tap(dialog->downloadButton())) << driver->lastFailure().toStdString();
    driver->advance(1000);
    driver->settle();
  }
  // Holds every transfer of the demo audio until the test ends (the service's reset lets
  // them go), so queued chapters stay queued.
  void holdTransfers() const {
    control(*service, QStringLiteral("/_test/fail?path=/files/audio/tone-440.mp3&hold=1&times=1000000"));
  }
  // Waits for `reached`, then for the blocking overlay to be gone.
  bool batchDone(const std::function<bool()>& reached) {
    return spinUntil([&] {
      driver->settle();
      return reached() && !list()->isAddingBatch() && !ui::ProgressHud::isVisible();
    }, 20000);
  }

  // The demo account as its login leaves it: 88 coins and 500 fen of tickets.
  static void becomeDemoAccount() {
    auto user = std::make_shared<ZQUser>();
    user->userId = 2001;
    user->token = QStringLiteral("demo-user-token-2001");
    user->coin = 88;
    user->ticketBalance = 500;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  // The demo account's chapter list of `book`, and its chapter `section`.
  std::shared_ptr<ZQSection> demoChapter(qint64 book, qint64 section) {
    becomeDemoAccount();
    open(book);
    const auto found = chapter(section);
    EXPECT_TRUE(found) << book << " " << section;
    return found;
  }
  // A step of the demo walk, rendered to test-output/demo-walk once its requests are done.
  void walkPng(const QString& name) {
    driver->settle();
    EXPECT_TRUE(spinUntilNoRequestInFlight());
    driver->advance(1000);
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + QStringLiteral("/demo-walk"), name).isEmpty());
  }

  QStringList tips;
  std::shared_ptr<RecordingLogin> login;
  std::vector<FakeStreamEngine*> engines;
  std::unique_ptr<ZQAudioPlayManager> manager;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
  ZQBBookDetailVC* screen = nullptr;
};

TEST_F(SectionDownloadTest, AChapterDownloadsToTheSourceBytesAndAFailedTransferShowsTheTipAndPauses) {
  open(kAscending);
  ASSERT_EQ(ZQNewDownloadManager::sharedDownloadManager().delegate(), static_cast<ZQNewDownloadManagerDelegate*>(list()));
  // The queue checks the file against the chapter's size: the demo file's own.
  const QByteArray source = fetch(service->baseUrl() + QStringLiteral("/files/audio/tone-440.mp3"));
  ASSERT_FALSE(source.isEmpty());
  for (qint64 s : {1, 2}) chapter(s)->size = source.size();
  ASSERT_TRUE(tapDownload(1));
  EXPECT_GE(status(1), 1);  // waiting (or already started) at once
  ASSERT_TRUE(spinUntil([&] {
    driver->advance(1000);
    return status(1) == 4;
  }, 30000));
  EXPECT_EQ(chapter(1)->downloadProgress, 1.0);
  EXPECT_EQ(rowCell(1)->downloadStatus(), 4);
  QFile file(getDownAudioFilePathWithEntityId(130001, kBook));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), source);
  EXPECT_EQ(ZQDBManager::shareDBManager().queryAudioDownloadStatusWithByAudioId(130001, kBook), 4);

  // The service drops the next transfers: the error's tip, and the row offers to continue.
  control(*service, QStringLiteral("/_test/fail?path=/files/audio/tone-440.mp3&drop=1&times=50"));
  ASSERT_TRUE(tapDownload(2));
  bool sawTip = false;
  ASSERT_TRUE(spinUntil([&] {
    driver->advance(200);
    sawTip = sawTip || tipShown(QStringLiteral("网络错误"));
    return status(2) == 3 && sawTip;
  }, 30000));
  EXPECT_EQ(rowCell(2)->downloadStatus(), 3);
  EXPECT_EQ(ZQDBManager::shareDBManager().queryAudioDownloadStatusWithByAudioId(130002, kBook), 3);
  png(QStringLiteral("rows-after-failure"), list()->view());
}

TEST_F(SectionDownloadTest, PauseNeedsNoNetworkContinueAsksAndTakesTheStoredProgress) {
  open(kAscending);
  holdTransfers();
  storeDownload(kAscending, 3, 3, 0.35);
  list()->refreshSectionListStatus();
  chapter(3)->downloadProgress = 0.1;
  ASSERT_EQ(rowCell(3)->downloadStatus(), 3);
  // Over mobile data continuing asks first; declining changes nothing.
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  askAgain();
  ASSERT_TRUE(tapDownload(3));
  auto question = alertShown();
  ASSERT_TRUE(question);
  EXPECT_TRUE(question->buttons.contains(QStringLiteral("继续下载")));
  answer(question->buttons.first() == QStringLiteral("继续下载") ? question->buttons.last() : question->buttons.first());
  EXPECT_EQ(status(3), 3);
  ASSERT_TRUE(tapDownload(3));
  answer(QStringLiteral("继续下载"));
  EXPECT_TRUE(status(3) == 1 || status(3) == 2) << status(3);  // waiting, or started by the queue
  EXPECT_EQ(chapter(3)->downloadProgress, 0.35);
  EXPECT_EQ(rowCell(3)->downloadStatus(), status(3));
  // Pausing goes without any question, even with no network.
  network->setStatus(NetworkInfo::NotReachable);
  ASSERT_TRUE(tapDownload(3));
  EXPECT_FALSE(alertShown());
  EXPECT_EQ(status(3), 3);

  // A continue whose chapter left the list while the question was open does nothing.
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  askAgain();
  ASSERT_TRUE(tapDownload(3));
  ASSERT_TRUE(alertShown());
  const std::shared_ptr<ZQSection> gone = chapter(3);
  list()->ownerVM()->withSections([&](ZQList<ZQSection>& l) { l.removeOne(gone); });
  table()->reloadData();
  answer(QStringLiteral("继续下载"));
  EXPECT_EQ(gone->downloadStatus, 3);
  EXPECT_EQ(status(4), 0);
}

TEST_F(SectionDownloadTest, AddRulesEndInTheirPromptTipOrQueueAndRefusedChaptersReturnToTheirState) {
  open(kThirty);
  holdTransfers();
  enum Outcome { Purchase, ChapterTipBuy, ChapterTip, BecomeVip, BecomeVipNoWording, Quick, CantDownTip, Queued, Refused };
  struct Case {
    const char* what;
    bool member;
    qint64 section;
    Outcome outcome;
    bool cantDown = false;
  } cases[] = {
      {"paid 0", false, 1, Purchase},
      {"paid 0, member", true, 1, Purchase},
      {"paid 1", false, 2, Purchase},
      {"paid 1, member", true, 2, ChapterTipBuy},
      {"paid 2", false, 3, BecomeVip},
      {"paid 2, barred book", false, 3, BecomeVipNoWording, true},
      {"paid 2, member", true, 3, ChapterTipBuy},
      {"paid 2, member, barred book", true, 3, CantDownTip, true},
      {"paid 3 (queue refuses it)", false, 4, Refused},
      {"paid 4", false, 5, Quick},
      {"paid 4, member", true, 5, ChapterTip},
      {"paid 8", false, 9, Quick},
      {"paid 12 (queue refuses it)", false, 13, Refused},
      {"free 0", false, 17, Queued},
      {"free 1", false, 18, Queued},
      {"free 2, member", true, 19, Queued},
      {"free 4", false, 21, Quick},
      {"free 8, member", true, 25, ChapterTip},
      {"free 12 (queue refuses it)", false, 29, Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setUser(c.member ? std::optional<qint64>(3) : std::nullopt);
    list()->ownerVM()->bookDetail()->cantDown = c.cantDown ? 1 : 0;
    tips.clear();
    ASSERT_TRUE(tapDownload(c.section));
    driver->advance(300);
    driver->settle();
    switch (c.outcome) {
      case Purchase: {
        auto* sheet = child<ZQPurchaseViewController>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->sectionIndex(), c.section);
        sheet->dismissViewController();
        break;
      }
      case ChapterTipBuy:
      case ChapterTip: {
        auto* tip = child<ZQVipChapterTipVC>();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->vipChapterType(), c.outcome == ChapterTipBuy ? 1 : 0);
        tip->dismissViewController();
        break;
      }
      case BecomeVip:
      case BecomeVipNoWording: {
        auto* tip = child<ZQBecomeVipTipVC>();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->canDownload(), c.outcome == BecomeVip);
        tip->dismissViewController();
        break;
      }
      case Quick: {
        QPointer<ZQQuickVipPayVC> sheet = list()->showedquickPayVC();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->curPayType(), 2);
        EXPECT_EQ(sheet->monthSelectedIndex(), 2);
        sheet->dismiss();
        break;
      }
      case CantDownTip:
        EXPECT_TRUE(tipShown(QStringLiteral("该书籍应版权方要求暂不提供下载")));
        break;
      case Queued:
        EXPECT_GE(status(c.section), 1);
        EXPECT_GE(ZQDBManager::shareDBManager().queryAudioDownloadStatusWithByAudioId(240000 + c.section, kBook), 1);
        break;
      case Refused:
        ASSERT_TRUE(spinUntil([&] { driver->settle(); return !list()->hasPendingSingleAdd(); }, 5000));
        EXPECT_EQ(status(c.section), 0);
        EXPECT_EQ(rowCell(c.section)->downloadStatus(), 0);
        EXPECT_EQ(ZQDBManager::shareDBManager().queryAudioDownloadStatusWithByAudioId(240000 + c.section, kBook), 0);
        break;
    }
    if (c.outcome != Queued && c.outcome != Refused) {
      EXPECT_EQ(status(c.section), 0);
    }
    driver->advance(3000);
    driver->settle();
  }
}

TEST_F(SectionDownloadTest, TheDailyQuotaAlertLeadsToLoginOrMembershipAndSparesMembers) {
  auto clock = std::make_shared<VirtualClock>(QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC));
  Clock::install(clock);
  open(kAscending);
  holdTransfers();
  ZQDownloadCount::saveLeftDownloadCount(0);
  // Anonymous: the alert, nothing queued, "升级会员" asks the login screen.
  ASSERT_TRUE(tapDownload(1));
  auto shown = alertShown();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, QStringLiteral("下载章节"));
  EXPECT_EQ(shown->message, kQuotaMessage);
  EXPECT_EQ(shown->buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("升级会员")}));
  png(QStringLiteral("quota-alert"));
  EXPECT_EQ(status(1), 0);
  EXPECT_EQ(rowCell(1)->downloadStatus(), 0);
  answer(QStringLiteral("升级会员"));
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(nav->viewControllers().size(), 2);
  // "取消" only closes it.
  EXPECT_FALSE(checkDownloadLeftCount(list()));
  answer(QStringLiteral("取消"));
  EXPECT_FALSE(alertShown());
  EXPECT_EQ(nav->viewControllers().size(), 2);
  EXPECT_EQ(login->presented, 1);
  // A logged-in ordinary user: the membership page is pushed.
  setUser(0);
  ASSERT_TRUE(tapDownload(1));
  answer(QStringLiteral("升级会员"));
  driver->advance(1000);
  driver->settle();
  ASSERT_EQ(nav->viewControllers().size(), 3);
  EXPECT_NE(qobject_cast<ZQVipMemberVC*>(nav->viewControllers().last()), nullptr);
  nav->popViewController(false);
  driver->settle();
  // Any non-zero fee type of a logged-in user never sees it.
  setUser(1);
  EXPECT_TRUE(checkDownloadLeftCount(list()));
  ASSERT_TRUE(tapDownload(1));
  EXPECT_FALSE(alertShown());
  EXPECT_GE(status(1), 1);
  // The next day gives 100 again.
  setUser(std::nullopt);
  EXPECT_FALSE(checkDownloadLeftCount(list()));
  answer(QStringLiteral("取消"));
  clock->setNow(QDateTime(QDate(2026, 12, 19), QTime(9, 0), Qt::UTC));
  EXPECT_TRUE(checkDownloadLeftCount(list()));
  EXPECT_FALSE(alertShown());

  // The quota runs out while the mobile-data question is open: the manager refuses without
  // calling back, and the row returns to what the table holds.
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  askAgain();
  ASSERT_TRUE(tapDownload(2));
  ASSERT_TRUE(alertShown());
  ZQDownloadCount::saveLeftDownloadCount(0);
  answer(QStringLiteral("继续下载"));
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return !list()->hasPendingSingleAdd(); }, 5000));
  EXPECT_EQ(status(2), 0);
  EXPECT_EQ(rowCell(2)->downloadStatus(), 0);
}

TEST_F(SectionDownloadTest, DeleteConfirmsRefusesTheCurrentChapterAndTheLastDownloadedLeavesTheScreen) {
  storeDownload(kAscending, 4, 4);
  storeDownload(kAscending, 5, 4);
  open(kAscending);
  list()->refreshSectionListStatus();
  ASSERT_EQ(status(4), 4);
  // Cancelled: nothing changes; confirmed: file and table row go, the row offers download.
  ASSERT_TRUE(tapDownload(4));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->title, QStringLiteral("删除确认"));
  EXPECT_EQ(alertShown()->message, QStringLiteral("确定要删除下载的文件么？"));
  answer(QStringLiteral("取消"));
  EXPECT_EQ(status(4), 4);
  ASSERT_TRUE(tapDownload(4));
  answer(QStringLiteral("确定"));
  EXPECT_EQ(status(4), 0);
  EXPECT_EQ(rowCell(4)->downloadStatus(), 0);
  EXPECT_FALSE(QFile::exists(getDownAudioFilePathWithEntityId(130004, kBook)));
  EXPECT_EQ(ZQDBManager::shareDBManager().queryDownloadItemWithEntityId(kAscending, 130004), nullptr);
  EXPECT_EQ(rows(), 50);

  // The play manager's current chapter, playing or paused, is refused.
  manager->apm_playWithEntityId(kAscending, kBook, 5, 0, 0);
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return manager->apm_subEntityId().get() == 130005; }, 5000));
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "playing");
    if (paused) manager->apm_pause();
    ASSERT_TRUE(tapDownload(5));
    answer(QStringLiteral("确定"));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(alertShown()->title, QStringLiteral("提示"));
    EXPECT_EQ(alertShown()->message, QStringLiteral("正在播放章节不能删除"));
    answer(QStringLiteral("确定"));
    EXPECT_EQ(status(5), 4);
    EXPECT_TRUE(QFile::exists(getDownAudioFilePathWithEntityId(130005, kBook)));
  }
  manager->apm_playWithEntityId(kAscending, kBook, 7, 0, 0);
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return manager->apm_subEntityId().get() == 130007; }, 5000));

  // The downloaded list: deleting its only chapter posts the notice and leaves the screen.
  nav->popViewController(false);
  driver->settle();
  open(kAscending, 1);
  ASSERT_EQ(loaded(), QList<qint64>{5});
  int posted = 0;
  QObject listener;
  NotificationCenter::defaultCenter().addObserver(
      &listener, QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection), nullptr,
      [&](const Notification&) { ++posted; });
  ASSERT_TRUE(tapDownload(5));
  answer(QStringLiteral("确定"));
  driver->advance(1000);
  driver->settle();
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(nav->viewControllers().size(), 1);
  EXPECT_FALSE(QFile::exists(getDownAudioFilePathWithEntityId(130005, kBook)));
}

// A data source with fixed answers.
class FixedSource : public QObject, public ZQChooseAreaDataSource {
 public:
  bool change = true;
  qint64 selected = 1;
  QList<bool> flags;
  bool enableBtnChangeType() override { return change; }
  qint64 getSelectedAreaIndex() override { return selected; }
  QList<bool> disableArrayWithAreaCount(qint64, qint64) override { return flags; }
};

struct Posted {
  QString name;
  QObject* object = nullptr;
  std::optional<QVariantMap> info;
};

QList<Posted>& recordChooserPosts(QObject* owner) {
  static QList<Posted> posts;
  posts.clear();
  for (const char* name : {ZQChooseAreaNotificationChangeListType, ZQChooseAreaNotificationDidSelectedArea,
                           ZQChooseAreaNotificationDidSelectedSameArea, ZQChooseAreaNotificationDissmissDoNothing})
    NotificationCenter::defaultCenter().addObserver(owner, QString::fromLatin1(name), nullptr, [](const Notification& n) {
      posts << Posted{n.name, n.object, n.userInfo};
    });
  return posts;
}

TEST(ChooseAreaTest, RangesTitlesAndGridHeights) {
  HostWindow host;
  struct Case {
    qint64 total;
    qint64 order;
    QStringList firstTitles;
    QString lastTitle;
    qint64 count;
    double content;
    double visible;
  } cases[] = {
      {120, 0, {"1~50", "51~100", "101~120"}, "101~120", 3, 50, 50},
      {120, 1, {"120~71", "70~21", "20~1"}, "20~1", 3, 50, 50},
      {101, 0, {"1~50", "51~100", "101"}, "101", 3, 50, 50},
      {2000, 0, {"1~50", "51~100", "101~150"}, "1951~2000", 40, 509, 160},
      {0, 0, {}, "", 0, 51, 51},
      {-7, 0, {}, "", 0, 51, 51},
      {100000, 1, {"100000~99951", "99950~99901", "99900~99851"}, "50~1", 2000, 25499, 160},
      // A hostile count stops at 20,000 ranges instead of building buttons without end.
      {std::numeric_limits<qint64>::max(), 0, {"1~50", "51~100"}, "999951~1000000", 20000, 254999, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    FixedSource source;
    source.change = false;
    ZQChooseArea chooser(QRectF(0, 0, 375, 667), c.total, 50, 0, &source, &source, c.order);
    const QList<ui::Button*> buttons = chooser.areaButtons();
    ASSERT_EQ(buttons.size(), c.count);
    for (int i = 0; i < c.firstTitles.size(); ++i) EXPECT_EQ(buttons[i]->currentTitle(), c.firstTitles[i]);
    if (c.count > 0) {
      EXPECT_EQ(buttons.last()->currentTitle(), c.lastTitle);
    }
    EXPECT_EQ(chooser.contentWrapper()->contentSize().height(), c.content);
    EXPECT_EQ(chooser.contentWrapper()->frame().height(), c.visible);
    // Without the switch the panel is exactly the grid's visible part.
    EXPECT_EQ(chooser.btnChangeType(), nullptr);
    EXPECT_EQ(chooser.wrapper()->frame().height(), c.visible);
    EXPECT_EQ(chooser.wrapper()->frame().y(), 142);
  }
  // Exact widths: four a row overlapping by one point.
  FixedSource source;
  ZQChooseArea chooser(QRectF(0, 0, 375, 667), 400, 50, 0, &source, &source, 0);
  const QList<ui::Button*> b = chooser.areaButtons();
  EXPECT_EQ(b[0]->frame(), QRectF(0, -1, 94.5, 52));
  EXPECT_EQ(b[1]->frame(), QRectF(93.5, -1, 94.5, 52));
  EXPECT_EQ(b[4]->frame(), QRectF(0, 50, 94.5, 52));
  // With the switch: 16 + 35 + 16 below the grid, titled by the list type.
  ASSERT_NE(chooser.btnChangeType(), nullptr);
  EXPECT_EQ(chooser.btnChangeType()->frame(), QRectF(18, 101 + 16, 375 - 36, 35));
  EXPECT_EQ(chooser.wrapper()->frame().height(), 101 + 16 + 35 + 16);
  EXPECT_EQ(chooser.btnChangeType()->currentTitle(), QStringLiteral("切换至已下载章节列表"));
  chooser.setType(1);
  EXPECT_EQ(chooser.btnChangeType()->currentTitle(), QStringLiteral("切换至在线章节列表查看全部400集"));
}

TEST(ChooseAreaTest, ChoicesPostTheirNotificationsWithTheChooserAndGreyRangesStillChoose) {
  HostWindow host;
  QObject owner;
  FixedSource source;
  source.selected = 2;
  source.flags = {false, true, false};
  auto* chooser = new ZQChooseArea(QRectF(0, 0, 375, 667), 120, 50, 1, &source, &source, 0);
  host.window->addSubview(chooser);
  chooser->show();
  host.driver->settle();
  EXPECT_TRUE(chooser->visible());
  const QList<ui::Button*> b = chooser->areaButtons();
  EXPECT_TRUE(b[1]->isSelected());
  EXPECT_EQ(chooser->greenTriangle()->frame().topLeft(), b[1]->frame().topLeft());
  EXPECT_EQ(b[0]->titleColorForState(ui::StateNormal), QColor(177, 177, 177));
  EXPECT_NE(b[1]->titleColorForState(ui::StateNormal), QColor(177, 177, 177));
  savePicture(*host.driver, QStringLiteral("/sectiondownload"), QStringLiteral("chooser-downloaded-grey"));

  const QList<Posted>& posts = recordChooserPosts(&owner);
  // The selected range again: only "same area".
  ASSERT_TRUE(host.driver->tap(b[1]));
  ASSERT_EQ(posts.size(), 1);
  EXPECT_EQ(posts[0].name, QString::fromLatin1(ZQChooseAreaNotificationDidSelectedSameArea));
  EXPECT_EQ(posts[0].object, chooser);
  // A grey range still posts, with "enable" false, and moves the mark.
  ASSERT_TRUE(host.driver->tap(b[0]));
  ASSERT_EQ(posts.size(), 2);
  EXPECT_EQ(posts[1].name, QString::fromLatin1(ZQChooseAreaNotificationDidSelectedArea));
  ASSERT_TRUE(posts[1].info);
  EXPECT_EQ(*posts[1].info, (QVariantMap{{"index", qint64(1)}, {"size", qint64(50)}, {"order", qint64(0)},
                                         {"type", qint64(1)}, {"enable", false}}));
  EXPECT_EQ(chooser->selectedIndex(), 1);
  EXPECT_TRUE(b[0]->isSelected());
  EXPECT_FALSE(b[1]->isSelected());
  EXPECT_EQ(chooser->greenTriangle()->frame().topLeft(), b[0]->frame().topLeft());
  // The switch, then a touch below the panel.
  ASSERT_TRUE(host.driver->tap(chooser->btnChangeType()));
  ASSERT_EQ(posts.size(), 3);
  EXPECT_EQ(posts[2].name, QString::fromLatin1(ZQChooseAreaNotificationChangeListType));
  ASSERT_TRUE(host.driver->tapAt(QPointF(100, 600)));
  ASSERT_EQ(posts.size(), 4);
  EXPECT_EQ(posts[3].name, QString::fromLatin1(ZQChooseAreaNotificationDissmissDoNothing));
  EXPECT_FALSE(posts[3].info);
  // A touch inside the panel outside any control posts nothing.
  ASSERT_TRUE(host.driver->tapAt(QPointF(370, 142 + chooser->wrapper()->frame().height() - 3)));
  EXPECT_EQ(posts.size(), 4);
  QPointer<ZQChooseArea> weak(chooser);
  chooser->dismiss();
  EXPECT_FALSE(chooser->visible());
  host.driver->advance(1000);
  host.driver->settle();
  EXPECT_TRUE(!weak || !weak->superview());
}

TEST_F(SectionDownloadTest, TheRangeButtonTogglesItsChooserWhoseChoicesMoveOnlyThisList) {
  // A second book's list further down the stack, hidden under this one.
  open(kDescending);
  ZQBookSectionListVC* hidden = list();
  const QList<qint64> hiddenRows = loaded();
  open(kAscending);
  ASSERT_NE(hidden, list());

  ASSERT_TRUE(driver->tap(list()->btnChangeArea())) << driver->lastFailure().toStdString();
  QPointer<ZQChooseArea> chooser = list()->chooseAreaView();
  ASSERT_TRUE(chooser);
  EXPECT_TRUE(chooser->visible());
  EXPECT_EQ(chooser->window(), window.get());
  EXPECT_EQ(chooser->areaButtons().size(), 3);
  EXPECT_EQ(chooser->btnChangeType(), nullptr);  // nothing of this book is downloaded
  png(QStringLiteral("chooser-ascending"));
  // The button again (the chooser covers it, so its action is called): dismissed; the
  // next press makes a new one.
  list()->onTopButtonTouchEvent(list()->btnChangeArea());
  EXPECT_EQ(list()->chooseAreaView(), nullptr);
  driver->advance(1000);
  driver->settle();
  EXPECT_TRUE(!chooser || !chooser->window());
  ASSERT_TRUE(driver->tap(list()->btnChangeArea()));
  chooser = list()->chooseAreaView();
  ASSERT_TRUE(chooser);

  // Range 3 is not loaded: loading, then its page from its first row, and only here.
  ASSERT_TRUE(driver->tap(chooser->areaButtons()[2]));
  EXPECT_EQ(list()->chooseAreaView(), nullptr);
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return loaded().value(0) == 101 && list()->displayOption() == 1; }, 10000));
  EXPECT_EQ(loaded().size(), 20);
  EXPECT_EQ(hidden->ownerVM()->withSections([](const ZQList<ZQSection>& l) {
    QList<qint64> out;
    for (const auto& s : l) out << s->section;
    return out;
  }), hiddenRows);
  // A notification from a chooser this list did not open changes nothing.
  ZQChooseArea foreign(QRectF(0, 0, 375, 667), 120, 50, 0, nullptr, nullptr, 0);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQChooseAreaNotificationChangeListType), &foreign);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQChooseAreaNotificationDidSelectedArea), &foreign,
                                           QVariantMap{{"index", 1}, {"size", 50}, {"order", 0}, {"enable", true}});
  driver->settle();
  EXPECT_EQ(list()->sectionListType().get(), 0);
  EXPECT_EQ(loaded().value(0), 101);
  // The background closes an open chooser.
  ASSERT_TRUE(driver->tap(list()->btnChangeArea()));
  ASSERT_TRUE(list()->chooseAreaView());
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kApplicationDidEnterBackgroundNotification));
  EXPECT_EQ(list()->chooseAreaView(), nullptr);
  // Hostile user information: missing or wrong types only remove the chooser.
  for (const QVariantMap& info : {QVariantMap{}, QVariantMap{{"index", "x"}, {"size", 50}, {"order", 0}},
                                  QVariantMap{{"index", qint64(1) << 62}, {"size", qint64(1) << 62}, {"order", 1}}}) {
    ASSERT_TRUE(driver->tap(list()->btnChangeArea()));
    ZQChooseArea* own = list()->chooseAreaView();
    ASSERT_TRUE(own);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQChooseAreaNotificationDidSelectedArea), own, info);
    driver->settle();
    EXPECT_EQ(list()->chooseAreaView(), nullptr);
    EXPECT_EQ(loaded().value(0), 101);
  }
}

TEST_F(SectionDownloadTest, TheChoosersQuestionsAndJumpsInTheDownloadedList) {
  // Chapter 90 and chapters 60 down to 21 downloaded: nothing from 61 to 89 nor below 21.
  storeDownload(kDescending, 90, 4);
  for (qint64 s = 21; s <= 60; ++s) storeDownload(kDescending, s, 4);
  open(kDescending);
  // Online: the switch is offered once something is downloaded; the middle visible row
  // picks the range.
  EXPECT_TRUE(list()->enableBtnChangeType());
  EXPECT_EQ(list()->disableArrayWithAreaCount(3, 50), (QList<bool>{false, false, false}));
  const QList<ui::IndexPath> visible = table()->indexPathsForVisibleRows();
  ASSERT_FALSE(visible.isEmpty());
  const qint64 middle = loaded().value(visible.first().row + int((visible.size() - 1) / 2));
  EXPECT_EQ(list()->getSelectedAreaIndex(), (120 - middle) / 50 + 1);

  ASSERT_TRUE(driver->tap(list()->btnChangeArea()));
  ASSERT_TRUE(list()->chooseAreaView()->btnChangeType());
  ASSERT_TRUE(driver->tap(list()->chooseAreaView()->btnChangeType()));
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return list()->sectionListType().get() == 1 && rows() == 41; }, 10000));
  EXPECT_EQ(loaded().mid(0, 3), (QList<qint64>{90, 60, 59}));
  // Downloaded: a range is true when it holds a download; the switch is offered while rows
  // are fewer than the chapters.
  EXPECT_EQ(list()->disableArrayWithAreaCount(3, 50), (QList<bool>{true, true, false}));
  EXPECT_EQ(list()->disableArrayWithAreaCount(2, 7), (QList<bool>{true, true}));
  EXPECT_TRUE(list()->enableBtnChangeType());
  EXPECT_EQ(list()->getSelectedAreaIndex(), 1);

  ASSERT_TRUE(driver->tap(list()->btnChangeArea()));
  png(QStringLiteral("chooser-descending-downloaded"));
  EXPECT_EQ(list()->chooseAreaView()->areaButtons()[0]->currentTitle(), QStringLiteral("120~71"));
  // Range 2 targets chapter 70: the first row at most 70 is chapter 60, scrolled to the top.
  ASSERT_TRUE(driver->tap(list()->chooseAreaView()->areaButtons()[1]));
  driver->settle();
  EXPECT_EQ(table()->contentOffset().y(), ZQBookSectionListVC::kRowHeight);
  EXPECT_EQ(list()->getSelectedAreaIndex(), 2);
  // A range without downloads gives the tip and stays.
  ASSERT_TRUE(driver->tap(list()->btnChangeArea()));
  ASSERT_TRUE(driver->tap(list()->chooseAreaView()->areaButtons()[2]));
  EXPECT_TRUE(tipShown(QStringLiteral("这个区间没有下载章节")));
  EXPECT_EQ(table()->contentOffset().y(), ZQBookSectionListVC::kRowHeight);
  // The shown range again (range 2, preselected) scrolls back to the first row.
  ASSERT_TRUE(driver->tap(list()->btnChangeArea()));
  ASSERT_TRUE(list()->chooseAreaView()->areaButtons()[1]->isSelected());
  ASSERT_TRUE(driver->tap(list()->chooseAreaView()->areaButtons()[1]));
  driver->advance(1000);
  driver->settle();
  EXPECT_EQ(table()->contentOffset().y(), 0);
}

TEST_F(SectionDownloadTest, DownloadedListRangesWithGreyTitlesAndAscendingJumps) {
  for (qint64 s : {10, 120}) storeDownload(kAscending, s, 4);
  open(kAscending, 1);
  ASSERT_EQ(loaded(), (QList<qint64>{10, 120}));
  EXPECT_EQ(list()->disableArrayWithAreaCount(3, 50), (QList<bool>{true, false, true}));
  EXPECT_EQ(list()->getSelectedAreaIndex(), 1);
  ASSERT_TRUE(driver->tap(list()->btnChangeArea()));
  ZQChooseArea* chooser = list()->chooseAreaView();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->areaButtons()[1]->titleColorForState(ui::StateNormal), QColor(177, 177, 177));
  png(QStringLiteral("chooser-ascending-downloaded-grey"));
  ASSERT_TRUE(driver->tap(chooser->areaButtons()[1]));
  EXPECT_TRUE(tipShown(QStringLiteral("这个区间没有下载章节")));
  EXPECT_EQ(list()->chooseAreaView(), nullptr);
  // The switch back to the online list.
  ASSERT_TRUE(driver->tap(list()->btnChangeArea()));
  ASSERT_TRUE(list()->chooseAreaView()->btnChangeType());
  EXPECT_EQ(list()->chooseAreaView()->btnChangeType()->currentTitle(), QStringLiteral("切换至在线章节列表查看全部120集"));
  ASSERT_TRUE(driver->tap(list()->chooseAreaView()->btnChangeType()));
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return list()->sectionListType().get() == 0 && rows() >= 50; }, 10000));
}

TEST_F(SectionDownloadTest, EditModeCountsSelectsAllCancelsAndDeletesTheCheckedRows) {
  for (qint64 s = 1; s <= 6; ++s) storeDownload(kAscending, s, 4);
  open(kAscending, 1);
  ASSERT_EQ(rows(), 6);
  // Opened on the downloaded list: the bar counts the rows that list loaded.
  EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("共6章节"));
  ASSERT_TRUE(driver->tap(list()->btnRightBtn())) << driver->lastFailure().toStdString();
  EXPECT_TRUE(table()->isEditing());
  EXPECT_TRUE(list()->btnRightBtn()->isHidden());
  EXPECT_TRUE(list()->btnChangeArea()->isHidden());
  EXPECT_FALSE(list()->batchDeleteAllSelectBtn()->isHidden());
  EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("已选择0个章节"));
  EXPECT_FALSE(list()->batchDeleteCancelOrSureView()->deleteBtn()->isEnabled());
  const QRectF b = list()->view()->bounds();
  EXPECT_EQ(list()->batchDeleteCancelOrSureView()->frame(), QRectF(0, b.height() - 54, b.width(), 54));
  EXPECT_EQ(table()->frame().height(), b.height() - 43 - 54);

  // One row checked, then unchecked.
  auto check = [&](qint64 section) {
    ZQSectionlistCell* cell = rowCell(section);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(cell->downloadControlButton())) << driver->lastFailure().toStdString();
    driver->settle();
  };
  check(2);
  EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("已选择1个章节"));
  // The check box stays inside the row the editing indent narrowed.
  ui::ImageView* box = rowCell(2)->downloadControlBGImageView();
  EXPECT_LE(box->convertPointTo(QPointF(box->bounds().width(), 0), table()).x(), table()->bounds().width());
  EXPECT_TRUE(driver->isVisibleOnScreen(box));
  EXPECT_TRUE(list()->batchDeleteCancelOrSureView()->deleteBtn()->isEnabled());
  png(QStringLiteral("edit-mode"));
  // A download event for the checked row keeps its check box.
  list()->changeSectionToFinishStatus(130002);
  driver->settle();
  EXPECT_EQ(rowCell(2)->downloadControlBGImageView()->image().name(), QStringLiteral("download_selected"));
  check(2);
  EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("已选择0个章节"));
  EXPECT_FALSE(list()->batchDeleteCancelOrSureView()->deleteBtn()->isEnabled());
  EXPECT_FALSE(list()->batchDeleteAllSelectBtn()->isSelected());
  // Select-all and back.
  ASSERT_TRUE(driver->tap(list()->batchDeleteAllSelectBtn()));
  EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("已选择6个章节"));
  EXPECT_EQ(list()->selectedIndexPaths().items(), QList<bool>(6, true));
  ASSERT_TRUE(driver->tap(list()->batchDeleteAllSelectBtn()));
  EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("已选择0个章节"));
  // Cancel: the loaded rows' count, the buttons back.
  ASSERT_TRUE(driver->tap(list()->batchDeleteCancelOrSureView()->cancelBtn()));
  driver->settle();
  EXPECT_FALSE(table()->isEditing());
  EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("共6章节"));
  EXPECT_FALSE(list()->btnRightBtn()->isHidden());
  EXPECT_TRUE(list()->batchDeleteAllSelectBtn()->isHidden());
  EXPECT_EQ(list()->selectedCount(), 0);

  // Rows 2 and 5 of 6: a cancelled confirmation keeps everything, a confirmed one removes
  // exactly those and leaves edit mode.
  ASSERT_TRUE(driver->tap(list()->btnRightBtn()));
  check(2);
  check(5);
  ASSERT_TRUE(driver->tap(list()->batchDeleteCancelOrSureView()->deleteBtn()));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, QStringLiteral("确定要删除选中的章节么？"));
  answer(QStringLiteral("取消"));
  EXPECT_TRUE(table()->isEditing());
  EXPECT_EQ(rows(), 6);
  ASSERT_TRUE(driver->tap(list()->batchDeleteCancelOrSureView()->deleteBtn()));
  answer(QStringLiteral("确定"));
  driver->advance(500);
  driver->settle();
  EXPECT_EQ(loaded(), (QList<qint64>{1, 3, 4, 6}));
  EXPECT_FALSE(table()->isEditing());
  EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("共4章节"));
  EXPECT_FALSE(QFile::exists(getDownAudioFilePathWithEntityId(130002, kBook)));
  EXPECT_FALSE(QFile::exists(getDownAudioFilePathWithEntityId(130005, kBook)));
  EXPECT_TRUE(QFile::exists(getDownAudioFilePathWithEntityId(130004, kBook)));
  EXPECT_EQ(storedRows(kAscending), 4);
  EXPECT_TRUE(ui::ProgressHud::isVisible() && ui::ProgressHud::text() == QStringLiteral("删除成功"));
  driver->advance(6000);  // the success message goes by itself
  driver->settle();
  EXPECT_FALSE(ui::ProgressHud::isVisible());

  // A selection holding the current chapter, paused, deletes nothing and stays editing.
  manager->apm_playWithEntityId(kAscending, kBook, 3, 1, 0);
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return manager->apm_subEntityId().get() == 130003; }, 5000));
  manager->apm_pause();
  ASSERT_TRUE(driver->tap(list()->btnRightBtn()));
  check(1);
  check(3);
  ASSERT_TRUE(driver->tap(list()->batchDeleteCancelOrSureView()->deleteBtn()));
  answer(QStringLiteral("确定"));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, QStringLiteral("正在播放章节不能删除"));
  answer(QStringLiteral("确定"));
  EXPECT_EQ(loaded(), (QList<qint64>{1, 3, 4, 6}));
  EXPECT_TRUE(table()->isEditing());

  // A list replaced while editing clears the flags: a delete then removes nothing.
  list()->refreshSectionListWithSections(list()->ownerVM()->bookSections());
  driver->settle();
  EXPECT_EQ(list()->selectedCount(), 0);
  EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("已选择0个章节"));
  EXPECT_FALSE(list()->batchDeleteCancelOrSureView()->deleteBtn()->isEnabled());
  list()->onBatchDeleteSureButtonEvent();
  driver->settle();
  EXPECT_FALSE(alertShown());
  EXPECT_FALSE(table()->isEditing());
  EXPECT_EQ(loaded(), (QList<qint64>{1, 3, 4, 6}));
  // Flags shorter than the list are never read past their end.
  list()->clearSelectedIndexPaths();
  list()->selectedIndexPaths();
  list()->ownerVM()->withSections([](ZQList<ZQSection>& l) { l.append(l.first()); });
  list()->sectionCellCheckStateDidChanged(nullptr, ui::IndexPath(0, 4), true);
  list()->sectionCellCheckStateDidChanged(nullptr, ui::IndexPath(0, -1), true);
  EXPECT_EQ(list()->selectedIndexPaths().items(), QList<bool>(4, false));
}

TEST_F(SectionDownloadTest, DeletingEveryCheckedChapterLeavesTheScreen) {
  for (qint64 s : {7, 8}) storeDownload(kAscending, s, 4);
  open(kAscending, 1);
  int posted = 0;
  QObject listener;
  NotificationCenter::defaultCenter().addObserver(
      &listener, QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection), nullptr,
      [&](const Notification&) { ++posted; });
  ASSERT_TRUE(driver->tap(list()->btnRightBtn()));
  ASSERT_TRUE(driver->tap(list()->batchDeleteAllSelectBtn()));
  ASSERT_TRUE(driver->tap(list()->batchDeleteCancelOrSureView()->deleteBtn()));
  answer(QStringLiteral("确定"));
  driver->advance(1000);
  driver->settle();
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(nav->viewControllers().size(), 1);
  EXPECT_EQ(storedRows(kAscending), 0);
}

TEST_F(SectionDownloadTest, BatchRangesAreProposedCheckedAskedAndQueued) {
  open(kAscending);
  holdTransfers();
  setUser(1);  // a member: the batch limit applies, not the quota
  // No record: 1 to 50.
  ASSERT_TRUE(driver->tap(list()->btnRightBtn())) << driver->lastFailure().toStdString();
  ZQBatchDownloadView* dialog = list()->batchDownloadView();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->sectionFromTextField()->text(), QStringLiteral("1"));
  EXPECT_EQ(dialog->sectionToTextField()->text(), QStringLiteral("50"));
  EXPECT_TRUE(dialog->downloadButton()->isEnabled());

  const QString startBad = QStringLiteral("输入的开始章节数无效，请确认后修改重试。");
  const QString endBad = QStringLiteral("输入的结束章节数无效，请确认后修改重试。");
  const QString limit = QStringLiteral("单次下载章节数不能超过100，请修改下载数后重试。");
  struct Case {
    QString from, to, message, offeredFrom, offeredTo;
  } cases[] = {
      {"", "10", startBad, "1", "50"},
      {"abc", "10", startBad, "1", "50"},
      {"-5", "3", startBad, "1", "50"},
      {"0", "10", startBad, "1", "50"},
      {"121", "121", startBad, "1", "50"},
      {"20", "10", startBad, "1", "50"},
      {"1", "121", endBad, "1", "50"},
      {"1", "99999999999999999999", endBad, "1", "50"},
      {"5", "105", limit, "5", "104"},
      {"30", "120", QString(), "", ""},  // 91 chapters: accepted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(c.from + QStringLiteral("-") + c.to).toStdString());
    submitRange(c.from, c.to);
    if (c.message.isEmpty()) {
      EXPECT_FALSE(alertShown());
      continue;
    }
    const auto shown = alertShown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, QStringLiteral("批量下载"));
    EXPECT_EQ(shown->message, c.message);
    answer(QStringLiteral("确定"));
    ZQBatchDownloadView* again = list()->batchDownloadView();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->sectionFromTextField()->text(), c.offeredFrom);
    EXPECT_EQ(again->sectionToTextField()->text(), c.offeredTo);
    EXPECT_EQ(storedRows(kAscending), 0);
  }
  ASSERT_TRUE(batchDone([&] { return storedRows(kAscending) == 91; }));
  EXPECT_EQ(storedRows(kAscending), 91);
  EXPECT_GE(status(30), 1);
  EXPECT_EQ(status(31), 1);
  EXPECT_EQ(status(29), 0);

  // Exactly 100 is accepted (chapters already queued are skipped by the queue).
  submitRange(QStringLiteral("1"), QStringLiteral("100"));
  EXPECT_FALSE(alertShown());
  ASSERT_TRUE(batchDone([&] { return storedRows(kAscending) == 120; }));
  EXPECT_EQ(storedRows(kAscending), 120);
  // Every chapter queued but not all downloaded: 120 to 120.
  ASSERT_TRUE(driver->tap(list()->btnRightBtn()));
  EXPECT_EQ(list()->batchDownloadView()->sectionFromTextField()->text(), QStringLiteral("120"));
  EXPECT_EQ(list()->batchDownloadView()->sectionToTextField()->text(), QStringLiteral("120"));
  EXPECT_TRUE(list()->batchDownloadView()->downloadButton()->isEnabled());
  list()->batchDownloadView()->dismiss();
  driver->advance(1000);
}

TEST_F(SectionDownloadTest, LowStorageStillChecksAndAsksAndTheQuotaLimitsOrdinaryUsers) {
  open(kAscending);
  holdTransfers();
  // Fewer than 100 MB: "继续下载" runs the range checks, then the mobile-data question.
  files::setFreeSpaceSource([](const QString&) -> qint64 { return 99; });
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  askAgain();
  submitRange(QStringLiteral("1"), QStringLiteral("300"));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, QStringLiteral("当前手机存储空间已不足100M，确定继续下载？"));
  answer(QStringLiteral("继续下载"));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, QStringLiteral("输入的结束章节数无效，请确认后修改重试。"));
  answer(QStringLiteral("确定"));
  submitRange(QStringLiteral("1"), QStringLiteral("10"));
  answer(QStringLiteral("继续下载"));
  const auto question = alertShown();
  ASSERT_TRUE(question);
  EXPECT_NE(question->message, QStringLiteral("当前手机存储空间已不足100M，确定继续下载？"));
  answer(question->buttons.first() == QStringLiteral("继续下载") ? question->buttons.last() : question->buttons.first());
  driver->advance(1000);
  driver->settle();
  EXPECT_EQ(storedRows(kAscending), 0);
  if (list()->batchDownloadView()) list()->batchDownloadView()->dismiss();
  driver->advance(1000);
  files::setFreeSpaceSource([](const QString&) -> qint64 { return 4096; });
  network->setStatus(NetworkInfo::ReachableViaWiFi);

  // An ordinary user with 30 left asking for 31: the alert names 30, "修改下载数" offers
  // start + 29, and that dialog's range is checked and asked about too.
  ZQDownloadCount::saveLeftDownloadCount(30);
  submitRange(QStringLiteral("11"), QStringLiteral("41"));
  auto shown = alertShown();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, QStringLiteral("下载章节"));
  EXPECT_EQ(shown->message, QStringLiteral("普通会员每日可以下载100章，您今天还可以下载30章。升级为VIP会员可以无限下载，一个月VIP会员仅需要6元哦！"));
  EXPECT_EQ(shown->buttons, (QStringList{QStringLiteral("升级会员"), QStringLiteral("修改下载数")}));
  answer(QStringLiteral("修改下载数"));
  ZQBatchDownloadView* dialog = list()->batchDownloadView();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->sectionFromTextField()->text(), QStringLiteral("11"));
  EXPECT_EQ(dialog->sectionToTextField()->text(), QStringLiteral("40"));
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  askAgain();
  ASSERT_TRUE(driver->tap(dialog->downloadButton()));
  driver->advance(1000);
  driver->settle();
  ASSERT_TRUE(alertShown());
  answer(QStringLiteral("继续下载"));
  ASSERT_TRUE(batchDone([&] { return storedRows(kAscending) == 30; }));
  EXPECT_EQ(storedRows(kAscending), 30);
  EXPECT_EQ(status(12), 1);
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 0);

  // The quota used up before the dialog: the quota alert and no dialog.
  ASSERT_TRUE(driver->tap(list()->btnRightBtn()));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, kQuotaMessage);
  answer(QStringLiteral("取消"));
}

TEST_F(SectionDownloadTest, TheQuotaEndingMidFlowTakesTheOverlayAwayAndUnqueueableRangesTip) {
  open(kThirty);
  holdTransfers();
  // Only unbought paid chapters: the tip and no row changes.
  submitRange(QStringLiteral("1"), QStringLiteral("3"));
  ASSERT_TRUE(batchDone([&] { return tipShown(QStringLiteral("所选章节不可下载！")); }));
  EXPECT_TRUE(tipShown(QStringLiteral("所选章节不可下载！")));
  EXPECT_EQ(status(1), 0);
  EXPECT_EQ(storedRows(kThirty), 0);
  driver->advance(3000);

  // The quota reaches 0 between the dialog and the add: the overlay goes and the quota
  // alert shows.
  ZQDownloadCount::saveLeftDownloadCount(5);
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  askAgain();
  submitRange(QStringLiteral("17"), QStringLiteral("20"));
  ASSERT_TRUE(alertShown());
  ZQDownloadCount::saveLeftDownloadCount(0);
  answer(QStringLiteral("继续下载"));
  ASSERT_TRUE(batchDone([&] { return alertShown() && alertShown()->message == kQuotaMessage; }));
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(alertShown()->message, kQuotaMessage);
  EXPECT_EQ(storedRows(kThirty), 0);
  EXPECT_EQ(status(17), 0);
}

TEST_F(SectionDownloadTest, ARangeWithUnboughtPaidChaptersQueuesTheRestAndSaysHowManyWereLeftOut) {
  open(kThirty);
  holdTransfers();
  // Paid chapters in a range of free ones: the free ones are queued and the user hears how
  // many paid ones were left out.
  submitRange(QStringLiteral("14"), QStringLiteral("20"));
  const QString leftOut = QStringLiteral("已加入下载列表，3章付费章节未购买，未下载");
  ASSERT_TRUE(batchDone([&] { return tipShown(leftOut); }));
  EXPECT_EQ(storedRows(kThirty), 4);
  EXPECT_EQ(status(14), 0);
  EXPECT_EQ(status(17), 1);
  driver->advance(3000);
  EXPECT_FALSE(tipShown(leftOut));
}

TEST_F(SectionDownloadTest, AllDownloadedOffersNothingAndPauseAllAndResumeAllFollowTheQueue) {
  for (qint64 s = 1; s <= 30; ++s) storeDownload(kThirty, s, 4);
  open(kThirty);
  ASSERT_TRUE(driver->tap(list()->btnRightBtn()));
  ZQBatchDownloadView* dialog = list()->batchDownloadView();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->downloadButton()->currentTitle(), QStringLiteral("书籍章节已全部下载"));
  EXPECT_FALSE(dialog->downloadButton()->isEnabled());
  EXPECT_FALSE(dialog->sectionFromTextField()->isEnabled());
  EXPECT_FALSE(dialog->sectionToTextField()->isEnabled());
  dialog->dismiss();
  driver->advance(1000);
  nav->popViewController(false);
  driver->settle();

  open(kAscending);
  holdTransfers();
  for (qint64 s : {1, 2, 3}) ASSERT_TRUE(tapDownload(s));
  ASSERT_GE(ZQDownloader::sharedDownloadManager().taskArray().size(), 3);
  const auto tasks = ZQDownloader::sharedDownloadManager().taskArray();
  network->setStatus(NetworkInfo::NotReachable);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDownloadManagerNotificationAutoPauseAllUncompleteMission));
  driver->settle();
  for (qint64 s : {1, 2, 3}) {
    EXPECT_EQ(status(s), 3) << s;
    EXPECT_EQ(rowCell(s)->downloadStatus(), 3) << s;
  }
  EXPECT_EQ(status(4), 0);
  png(QStringLiteral("rows-paused-all"), list()->view());
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDownloadManagerNotificationAutoResumeAllUnCompleteMission));
  driver->settle();
  for (qint64 s : {1, 2, 3}) EXPECT_EQ(status(s), 1) << s;
  EXPECT_EQ(status(4), 0);
}

TEST_F(SectionDownloadTest, EventsFromWorkerThreadsWhileTheListIsReplacedStayConsistent) {
  open(kAscending);
  ZQNewDownloadManagerDelegate* d = list();
  // Events for a chapter of the page and for one that is not loaded.
  d->downloadTaskProgressValueDidChanged(130002, 0.25, kBook);
  d->downloadTaskProgressValueDidChanged(130099, 0.5, kBook);
  d->downloadTaskProgressValueDidChanged(130003, 0.5, 2);  // a programme audio with the same id space
  driver->settle();
  EXPECT_EQ(status(2), 2);
  EXPECT_EQ(rowCell(2)->ringProgress(), 0.25);
  EXPECT_EQ(status(3), 0);
  png(QStringLiteral("rows-downloading"), list()->view());
  d->changeSectionToFinishStatus(130002);
  driver->settle();
  EXPECT_EQ(status(2), 4);
  EXPECT_EQ(chapter(2)->downloadProgress, 1.0);

  // Four workers send events while the main thread replaces and shortens the list, for as
  // long as any of them still sends: each sends every one of its events, whenever the
  // machine lets it run.
  const ZQList<ZQSection> full = list()->ownerVM()->bookSections();
  std::atomic<int> sending{4};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&, w] {
      for (int i = 0; i < 5000; ++i) {
        const qint64 id = 130001 + (i * 7 + w) % 60;
        if (i % 500 == 3) d->downloadTaskWithId(id, ZQError::errorWithMessage(QStringLiteral("断了")));
        else if (i % 3 == 0) d->downloadTaskProgressValueDidChanged(id, (i % 100) / 100.0, kBook);
        else if (i % 3 == 1) d->changeSectionToStartDownload(id);
        else d->changeSectionToFinishStatus(id);
      }
      --sending;
    });
  for (int round = 0; round < 40 || sending.load() > 0; ++round) {
    list()->ownerVM()->setBookSections(round % 2 ? full : full.mid(0, 10));
    table()->reloadData();
    driver->settle();
  }
  for (auto& t : workers) t.join();
  list()->ownerVM()->setBookSections(full.mid(0, 10));
  table()->reloadData();
  drainMainQueue();
  driver->settle();
  EXPECT_EQ(rows(), 10);
  for (qint64 s = 1; s <= 10; ++s) EXPECT_GE(status(s), 2) << s;  // every row took some event
}

// ---- the demo catalogue, as its demo account walks it ----

TEST_F(SectionDownloadTest, ADemoPaidChapterIsPricedByItsBookBoughtWithTheDemoCoinsAndThenPlays) {
  const auto paid = demoChapter(kDailyPick, 4);
  ASSERT_TRUE(paid);
  EXPECT_NE(paid->payType, 0);
  EXPECT_FALSE(paid->hasBuy);

  // The tap opens the sheet on that chapter, priced by the book's own price reply.
  ZQSectionlistCell* cell = rowCell(4);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(cell)) << driver->lastFailure().toStdString();
  driver->settle();
  auto* sheet = child<ZQPurchaseViewController>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return sheet->viewModel() && sheet->viewModel()->bookPrice() && !sheet->payButton()->isHidden();
  }));
  EXPECT_EQ(sheet->bookId(), kDailyPick);
  EXPECT_EQ(sheet->sectionIndex(), 4);
  EXPECT_EQ(sheet->sectionTitleLabel()->text(), QStringLiteral("第4章 补给船"));
  const auto price = sheet->viewModel()->bookPrice();
  EXPECT_EQ(price->entityId, kDailyPick);
  EXPECT_EQ(price->sectionCount, 12);
  EXPECT_EQ(price->price, 10);
  EXPECT_EQ(price->freeSectionIndexs, (ZQSectionIndexs{QList<qint64>{1, 2, 3}}));
  walkPng(QStringLiteral("7-purchase-sheet.png"));

  // Bought: the tickets pay the 10 fen, the sheet closes, the row is marked bought.
  ASSERT_TRUE(driver->tap(sheet->payButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return chapter(4) && chapter(4)->hasBuy;
  })) << "the chapter is bought";
  EXPECT_EQ(child<ZQPurchaseViewController>(), nullptr);
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->ticketBalance, 490u);
  EXPECT_DOUBLE_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 88);

  // Now it plays: its own stream starts (once the purchase's tip has gone).
  driver->advance(3000);
  cell = rowCell(4);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(cell)) << driver->lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return !engines.empty() && manager->apm_subEntityId().get() == paid->sId;
  }));
  EXPECT_EQ(child<ZQPurchaseViewController>(), nullptr);
  EXPECT_TRUE(manager->apm_curPlayItem()->audioURL().toString().endsWith(QStringLiteral("/files/audio/books/105/10504.mp3")));
  walkPng(QStringLiteral("8-bought-chapter-plays.png"));
}

TEST_F(SectionDownloadTest, ADemoChapterDownloadsWholeAtTheSizeItsListStates) {
  const auto first = demoChapter(kFreeBook, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->length, 60);
  EXPECT_GT(first->size, 300000);  // a minute of the demo's 48 kbit/s audio
  ZQSectionlistCell* cell = rowCell(1);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(cell->downloadControlButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] {
    driver->advance(1000);
    return first->downloadStatus == 4;
  }, 30000));
  // The download queue accepts a file only at the chapter's size: the file is whole.
  EXPECT_EQ(QFileInfo(getDownAudioFilePathWithEntityId(first->sId, 4)).size(), first->size);
  walkPng(QStringLiteral("9-chapter-downloaded.png"));
}

}  // namespace
}  // namespace zq::test::section_download_test
