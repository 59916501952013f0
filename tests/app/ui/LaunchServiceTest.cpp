// The application delegate against real services: an app link with a chapter number plays
// that chapter of a demo book of the local service (fake stream engine); the start-up
// wiring feeds analytics, the upgrade clean-up and cover refresh, and the download
// manager's tip; the background check follows a running download; a memory warning
// empties the net layer's cookie jar and HTTP cache and the web engine's, and the web
// engine comes with the first real web view.
#include "API/ZQGetBookByIdsApi.h"
#include "API/ZQRequestAgent.h"
#include "ApiTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQAppMainVC.h"
#include "app/ui/ZQTBViewController.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "download/ZQDownloadTask.h"
#include "download/ZQDownloader.h"
#include "download/ZQNewDownloadManager.h"
#include "models/ZQBook.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQPlayItem.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Module.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/HttpTransport.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "support/TestSupport.h"
#include "widgets/ui/dialogs/ZQTipsView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QDirIterator>
#include <QTcpServer>
#include <QTcpSocket>

namespace zq::test::launch_service_test {
namespace {

constexpr qint64 kDemoBook = 101;  // a book of the local service's demo catalogue

// The delegate with a root screen whose tab controller has one navigation controller.
class DelegateServiceTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    mainVC = new ZQAppMainVC();
    tabNav = new ui::NavigationController(new ZQBaseVC());
    mainVC->tabBarVC()->setViewControllers({tabNav});
    window = std::make_unique<ui::Window>();
    ui::ViewController::setRootViewController(window.get(), mainVC);
    window->makeKeyAndVisible();
    delegate = std::make_unique<ZQAppDelegate>();
    delegate->setMainVC(mainVC);
    Application::shared().setDelegate(delegate.get());
    driver.settle();
  }
  void TearDown() override {
    Application::shared().setDelegate(nullptr);
    ui::ViewController::setRootViewController(window.get(), nullptr);
    window.reset();
    driver.settle();
    delegate.reset();
    ApiTest::TearDown();
  }
  ui::UiDriver driver;
  std::unique_ptr<ui::Window> window;
  std::unique_ptr<ZQAppDelegate> delegate;
  ZQAppMainVC* mainVC = nullptr;
  ui::NavigationController* tabNav = nullptr;
};

// The same against the demo service, with the database.
class DemoServiceTest : public DelegateServiceTest {
 protected:
  void SetUp() override {
    DelegateServiceTest::SetUp();
    service = sharedService();
    ASSERT_NE(service, nullptr);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
  }
  LocalService* service = nullptr;
};

using GroupPostLinkTest = DemoServiceTest;

class LinkPlaysTest : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    FakeStreamEngine::installFactory(&engines);
    AudioSession::install(std::make_shared<FakeAudioSession>());
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
  }
  void TearDown() override {
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    DemoServiceTest::TearDown();
  }
  std::vector<FakeStreamEngine*> engines;  // the fake plays only when told to
  std::unique_ptr<ZQAudioPlayManager> manager;
};

TEST_F(LinkPlaysTest, ChapterLinkPlaysThatChapterOfADemoBookEndToEnd) {
  // The title carries an escaped "&", which must not split the parameters.
  ASSERT_TRUE(driver.openUrl(QStringLiteral("dunecast://bookstore?id=%1&entityTitle=%E4%B8%89%26%E4%BD%93&entityType=0&sonId=2")
                                 .arg(kDemoBook)));
  ASSERT_TRUE(mainVC->specialAd().has_value());
  EXPECT_EQ(mainVC->specialAd()->value("entityTitle").toString(), "三&体");
  // The chapter's stream is asked for and started; the fake engine then reports it playing.
  ASSERT_TRUE(spinUntil([&] { return !engines.empty() && engines.back()->calls().contains("play"); }, 15000))
      << "state " << quint64(manager->apm_state().get()) << " error "
      << (manager->apm_error() ? manager->apm_error()->errorMessage.toStdString() : std::string("none"));
  engines.back()->setDurationMs(180000);
  engines.back()->emitState(StreamState::Buffering);
  engines.back()->emitState(StreamState::Playing);
  // The player starts muted and reports playing a quarter second later, on the driver's
  // virtual clock: only advancing that clock gets there.
  driver.advance(250);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePlay) << "state " << manager->apm_state().get();
  EXPECT_EQ(manager->apm_entityId(), kDemoBook);
  EXPECT_EQ(manager->apm_subEntityIndex(), 2);
  ASSERT_NE(manager->apm_curPlayItem(), nullptr);
  // Chapter 2 of the demo book streams its own file (the service's chapter list).
  EXPECT_TRUE(manager->apm_curPlayItem()->audioURL().toString().endsWith("/files/audio/books/101/1012.mp3"))
      << manager->apm_curPlayItem()->audioURL().toString().toStdString();
  // Playing at once opens no page: the tab's stack is as it was.
  driver.settle();
  EXPECT_EQ(tabNav->viewControllers().size(), 1);
}

TEST_F(GroupPostLinkTest, APostLinkOpensThePostDetailByIdAndASecondReplacesIt) {
  ASSERT_TRUE(driver.openUrl(QStringLiteral("dunecast://bookstore?id=7301&entityType=5")));
  ZQLGDynamicDetailVC* detail = nullptr;
  ASSERT_TRUE(driver.runUntil([&] {
    detail = qobject_cast<ZQLGDynamicDetailVC*>(tabNav->topViewController());
    return detail && detail->curLGDynamic() && !detail->tableView()->isHidden();
  }));
  EXPECT_EQ(detail->curContentId(), 7301);
  EXPECT_EQ(detail->curLGDynamic()->userNick, "白露");
  EXPECT_EQ(tabNav->viewControllers().size(), 2);
  // A second post link closes the detail on top before it opens its own.
  QPointer<ZQLGDynamicDetailVC> first(detail);
  ASSERT_TRUE(driver.openUrl(QStringLiteral("dunecast://bookstore?id=7998&entityType=5")));
  driver.settle();
  EXPECT_EQ(tabNav->viewControllers().size(), 1);
  driver.advance(1000);
  ASSERT_TRUE(driver.runUntil([&] {
    auto* top = qobject_cast<ZQLGDynamicDetailVC*>(tabNav->topViewController());
    return top && top != first && !top->noDataView()->isHidden();
  }));
  EXPECT_EQ(tabNav->viewControllers().size(), 2);
}

// The start-up wiring against the local service, on this test's fresh root.
class WiringServiceTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ServiceRegistry::install<Analytics>(analytics);
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQAppDelegate::installStartupWiring();
  }
  void TearDown() override {
    ZQTools::forgetAppLaunchStateForTesting();
    ServiceRegistry::install<Analytics>(nullptr);
    ActionTest::TearDown();
  }
  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
};

TEST_F(WiringServiceTest, ARequestsCheckEventReachesTheAnalyticsStandIn) {
  auto request = std::make_shared<ZQGetBookByIdsApi>(QVariantMap{{"bookIds", "101"}});
  bool done = false;
  request->startWithProcessedCompletionBlockWithSuccess([&](ZQRequest&) { done = true; }, [&](ZQRequest&) { done = true; });
  ASSERT_TRUE(spinUntil([&] { return done; }, 10000));
  QStringList verdicts;
  for (const auto& event : analytics->events())
    if (event.id == kResponseDataVerifyEvent) verdicts << event.attributes.value(kResponseDataVerifyEvent).toString();
  ASSERT_EQ(verdicts.size(), 1) << verdicts.join(',').toStdString();
  EXPECT_EQ(verdicts.front(), QStringLiteral("墨鲸无sc数据合法"));
}

TEST_F(WiringServiceTest, AnUpgradeLaunchCleansTheCachesAndRefreshesCoversFromTheService) {
  // A downloaded chapter of demo book 101 with an old cover, cached pages, an ad.
  auto book = std::make_shared<ZQBook>();
  book->bId = kDemoBook;
  book->setCover("http://old.example.cn/cover.jpg");
  ZQDownloadItem row;
  row.belong = book;
  row.entityType = 4;
  row.dId = 1011;
  row.dSection = 1;
  row.downloadStatus = 4;
  ASSERT_TRUE(ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(row));
  auto store = ZQKeyValueStoreHelper::store();
  ASSERT_NE(store, nullptr);
  for (const char* table : {"HomeBanner", "LaunchAd"}) {
    store->createTableWithName(table);
    store->putObject(QJsonObject{{"a", 1}}, "k", table);
  }
  auto& defaults = UserDefaults::standard();
  defaults.setString("2026-01-01", "LAST_GET_STRATEGY_DATE");
  defaults.setString("0.0.1", "AppShortVersion");  // an earlier version ran here
  ZQTools::setAppLaunchState();
  ASSERT_EQ(ZQTools::getCurAppLaunchState(), int(ZQAppLaunchStateUpgrade));

  ZQUserManager::shareUserManager().initActiveUser();

  EXPECT_TRUE(store->getAllItemsFromTable("LaunchAd").isEmpty());
  const auto banner = store->getKeyValueItemById("k", "HomeBanner");
  ASSERT_TRUE(banner.has_value());  // kept, but expired
  EXPECT_EQ(banner->createdTime.toSecsSinceEpoch(), 0);
  EXPECT_FALSE(defaults.contains("LAST_GET_STRATEGY_DATE"));
  // The covers come from the service's books-by-ids reply.
  const QString path = "/zzharu/bookclient/ClientGetBookByIds.action";
  ASSERT_TRUE(spinUntil([&] { return !received(path).isEmpty(); }, 10000));
  EXPECT_EQ(lastParams(path).value("bookIds").toString(), QString::number(kDemoBook));
  QString cover;
  ASSERT_TRUE(spinUntil(
      [&] {
        for (const auto& item : ZQDBManager::shareDBManager().queryAllHaveDownloadCompleteAudios())
          if (auto b = std::dynamic_pointer_cast<ZQBook>(item->belong)) cover = b->cover();
        return cover.contains("/files/images/books/101");  // the reply's cover (the model adds a size)
      },
      10000))
      << cover.toStdString();
}

// The delegate with a download queue on the local service: the download manager's tip
// through the wiring, and the background check while a download runs.
class DelegateDownloadTest : public DelegateServiceTest {
 protected:
  void SetUp() override {
    DelegateServiceTest::SetUp();
    service = sharedService();
    ASSERT_NE(service, nullptr);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQNewDownloadManager::sharedDownloadManager();
    ZQAppDelegate::installStartupWiring();
  }
  void TearDown() override {
    // The launch recreates the stored downloads on the worker pool; that task ends before
    // the engine and its session are reset under it.
    EXPECT_TRUE(spinUntilBackgroundWorkDone());
    ZQDownloadTask::shareManager().reset();
    drainMainQueue();
    ZQDownloader::sharedDownloadManager().reset();
    ZQDownloadTask::shareManager().setDelegate(&ZQDownloader::sharedDownloadManager());
    DelegateServiceTest::TearDown();
  }
  LocalService* service = nullptr;
};

TEST_F(DelegateDownloadTest, ANetworkChangeWithAWaitingDownloadShowsTheDialogsTip) {
  ZQList<ZQDownloadItem> items;
  for (qint64 id : {1011, 1012}) {
    auto item = std::make_shared<ZQDownloadItem>();
    item->dId = id;
    item->entityType = 4;
    item->downloadStatus = 1;  // waiting
    item->dSourceUrl = service->baseUrl() + "/files/audio/tone-523.mp3";
    items.append(item);
  }
  ZQDownloader::sharedDownloadManager().startBeathDownloadTaskWithArray(items);
  ASSERT_TRUE(ZQDownloader::sharedDownloadManager().hasWaitMission());
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kReachabilityChangedNotification));
  driver.settle();
  QStringList shown;
  for (ui::View* view : driver.findAllByClass("zq::ZQTipsView", window.get()))
    if (auto* tip = qobject_cast<ZQTipsView*>(view)) shown << tip->titleLabel()->text();
  EXPECT_EQ(shown, QStringList{QStringLiteral("网络环境发生改变，暂停下载！")});
}

TEST_F(DelegateDownloadTest, BackgroundWithARunningDownloadChecksEveryThreeSecondsAndKeepsItsTask) {
  // The file's reply is held back, so the download runs all through the background.
  control(*service, "/_test/fail?path=/files/audio/tone-523.mp3&hold=1");
  auto item = std::make_shared<ZQDownloadItem>();
  item->dId = 1013;
  item->entityType = 4;
  item->downloadStatus = 1;
  item->dSourceUrl = service->baseUrl() + "/files/audio/tone-523.mp3";
  ZQDownloader::sharedDownloadManager().startBeathDownloadTaskWithArray({item});
  ASSERT_TRUE(ZQNewDownloadManager::sharedDownloadManager().isTaskDownloading());

  const int before = Application::shared().backgroundTaskCount();
  driver.background();
  const quint64 task = delegate->backgroundTask();
  ASSERT_NE(task, 0u);
  Timer* check = delegate->checkDownloadStateTimer();
  ASSERT_NE(check, nullptr);
  // Each check that finds the download still running arms the next one.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    driver.advance(3000);
    EXPECT_NE(delegate->checkDownloadStateTimer(), check);
    check = delegate->checkDownloadStateTimer();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(delegate->backgroundTask(), task);
    EXPECT_EQ(Application::shared().backgroundTaskCount(), before + 1);
  }
  // With the download gone the check keeps firing but arms nothing new.
  ZQDownloadTask::shareManager().reset();
  ZQDownloader::sharedDownloadManager().reset();
  ASSERT_FALSE(ZQNewDownloadManager::sharedDownloadManager().isTaskDownloading());
  driver.advance(3000);
  EXPECT_EQ(delegate->checkDownloadStateTimer(), check);
  driver.foreground();
  EXPECT_EQ(delegate->checkDownloadStateTimer(), nullptr);
  EXPECT_EQ(delegate->backgroundTask(), 0u);
  EXPECT_EQ(Application::shared().backgroundTaskCount(), before);
  control(*service, "/_test/reset");  // lets the held reply go
}

// One HTTP reply that sets a cookie and may be cached for ten minutes, to any request.
class CookieAndCacheServer {
 public:
  CookieAndCacheServer() {
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
          if (!socket->readAll().contains("\r\n\r\n")) return;
          const QByteArray body = "cached body";
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nSet-Cookie: session=abc; Path=/\r\n"
                        "Cache-Control: public, max-age=600\r\nLast-Modified: Mon, 01 Jan 2024 00:00:00 GMT\r\n"
                        "Content-Length: " +
                        QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
          socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    m_server.listen(QHostAddress::LocalHost);
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/page").arg(m_server.serverPort())); }

 private:
  QTcpServer m_server;
};

int filesUnder(const QString& folder) {
  int count = 0;
  for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++count;
  return count;
}

TEST_F(DelegateServiceTest, MemoryWarningEmptiesCookiesAndCachesOfTheNetAndTheWebEngine) {
  HttpTransport::install(nullptr);  // the real transport, with its jar and disk cache
  CookieAndCacheServer server;
  WireRequest request;
  request.url = server.url();
  request.storeInCache = true;
  std::optional<WireReply> reply;
  HttpTransport::current().start(request, [&](WireReply r) { reply = std::move(r); });
  ASSERT_TRUE(spinUntil([&] { return reply.has_value(); }, 10000));
  ASSERT_EQ(reply->status, 200);
  const QString cacheFolder = Paths::caches() + QStringLiteral("/httpCache");
  ASSERT_GT(HttpTransport::cookieCount(), 0);
  ASSERT_GT(filesUnder(cacheFolder), 0) << "the reply was not cached";

  // The web engine's half, as the web module installs it; the real one is put back after.
  int webClears = 0;
  const web::WebView::Engine previous = web::WebView::installEngine({nullptr, [&] { ++webClears; }});

  driver.memoryWarning();
  web::WebView::installEngine(previous);

  EXPECT_EQ(HttpTransport::cookieCount(), 0);
  EXPECT_EQ(filesUnder(cacheFolder), 0);
  EXPECT_EQ(webClears, 1);
}

TEST(WebModule, TheFirstRealWebViewLoadsTheWebEngine) {
  web::WebView::setFactory(nullptr);
  std::unique_ptr<web::WebView> view(web::WebView::create(QRectF(0, 0, 375, 600)));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Module::isLoaded("web")) << Module::error("web").toStdString();
  EXPECT_STREQ(view->metaObject()->className(), "zq::web::QtWebView");
}

}  // namespace
}  // namespace zq::test::launch_service_test
