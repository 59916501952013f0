// The full-screen player pager end to end: the tab bar's play item presents it over a demo
// book played on the fake engine with the local service behind it; swipes record the page
// marks, load comments once and text on every arrival at the text page; the hint dot,
// the analytics event of every appearance, play states 6 and 3, the more menu's tags,
// the hand-offs to other screens and the correction form, and sharing on a tablet.
#include "ApiTestSupport.h"
#include "ImageLoadWait.h"
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "PlayAudio/PlayerManager/ZQPlayOriginalData.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQTabbar.h"
#include "base/ImageWebCache.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "mine/ui/ZQFeedbackVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "models/ZQSection.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/image/ImageDownloader.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/Analytics.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQPlayControlBar.h"
#include "player/ui/ZQPlayMainVC.h"
#include "player/ui/ZQPlayMoreView.h"
#include "player/ui/ZQPlayNaviBar.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "player/ui/ZQPlaySoloVM.h"
#include "player/ui/ZQPlayTextVC.h"
#include "player/ui/ZQPlayTextVM.h"
#include "player/ui/ZQPlayerCommentVC.h"
#include "player/ui/ZQSlider.h"
#include "player/ui/ZQTabbarPlayItem.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/share/ZQShareManager.h"
#include "social/ui/share/ZQShareNewManager.h"
#include "support/PicturesArrived.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/banners/ZQPageControlDotGuideV.h"

#include <QUuid>

namespace zq::test::play_solo_pager_test {
namespace {

const QString kCommentPath = QStringLiteral("/zzharu/interactclient/GetBookComment.action");
const QString kTextPath = QStringLiteral("/zzharu/bookclient/ClientGetResourceDetail.action");
const QString kPathPath = QStringLiteral("/zzharu/gateway/entityPath.action");
constexpr qint64 kDemoBook = 101;  // chapters 1011–1013 with text in the service
constexpr qint64 kEBook = 9101;

class LoginDouble : public ZQLoginPresenter {
 public:
  void presentLoginFrom(QObject*, std::function<void(bool)> done) override {
    ++presented;
    pending = std::move(done);
  }
  int presented = 0;
  std::function<void(bool)> pending;
};

class PlaySoloPagerTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    ZQRBookHistoryInfo::resetStore();
    ZQRBookHistoryInfo::removeHardBookHistory();
    FakeStreamEngine::installFactory(&engines);
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
    ZQUserTrackManager::shareUserTrackManager().cleanTrack();
  }
  void TearDown() override {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    driver.reset();
    setLoginPresenter(nullptr);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    ZQPlayOriginalData::setBookRequest(nullptr);
    StreamEngine::setFactory(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
    ActionTest::TearDown();
  }

  // Whether loadBook's record and announcer have pictures (as the pictures of the pager show).
  bool coversOnRecord = true;
  // The demo book's first page of three chapters, with the stored record (and its related
  // e-book when `refId` is set), playing chapter 1.
  void loadBook(qint64 refId, bool lyric = false) {
    // The service's own detail (no related e-book) would replace the stored record.
    control(*service, QStringLiteral("/_test/fail?path=/zzharu/bookclient/ClientGetBookDetail.action&code=1"));
    std::vector<ZQPlayListSuccess> pages;
    ZQPlayOriginalData::setBookRequest([&pages](qint64, qint64, qint64, qint64, ZQPlayListSuccess ok,
                                                ZQPlayListFailure) { pages.push_back(std::move(ok)); });
    manager->apm_startPlayWithEntityIdByIndex(kDemoBook, 4, 1, 0, 0, true);
    ASSERT_TRUE(spinUntil([&] { return !pages.empty(); }));
    auto record = std::make_shared<ZQBookDetail>();
    record->bId = kDemoBook;
    record->name = QStringLiteral("青石街旧事");
    record->sections = 3;
    record->refId = refId;
    record->announcerIds = {4001};
    if (coversOnRecord) record->setCover(picture(7));
    ASSERT_TRUE(ZQDBManager::shareDBManager().saveBookDetailInfoToDatabase(*record));
    // Its announcer, stored with the detail as the book's loader stores it.
    ZQAnnouncer announcer;
    announcer.aId = 4001;
    announcer.nickName = QStringLiteral("白露");
    if (coversOnRecord) announcer.cover = picture(8);
    ASSERT_TRUE(ZQDBManager::shareDBManager().insertAnnouncerDetailWith(announcer));
    ZQList<ZQSection> sections;
    QList<std::shared_ptr<ZQBaseModel>> list;
    for (qint64 s = 1; s <= 3; ++s) {
      auto chapter = std::make_shared<ZQSection>();
      chapter->sId = kDemoBook * 10 + s;
      chapter->sBookId = kDemoBook;
      chapter->section = s;
      chapter->name = QStringLiteral("第%1章").arg(s);
      chapter->length = 3;
      chapter->haslyric = lyric ? 1 : 0;
      sections.append(chapter);
      list.append(chapter);
    }
    ZQDBManager::shareDBManager().savebookSectionToDatabase(sections, kDemoBook, 1);
    pages.back()(record, list);
    drainMainQueue();
    ZQPlayOriginalData::setBookRequest(nullptr);
    ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityId().get() == 1011; }));
  }
  void showTabs(const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    Device::setProfile(profile);
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    tabs = new ZQTBViewController;
    ui::ViewController::setRootViewController(window.get(), tabs);
    window->makeKeyAndVisible();
    driver->settle();
  }
  ZQPlaySoloVC* openPager() {
    if (!driver->tap(tabs->customTabbar()->playItem())) return nullptr;
    driver->settle();
    return tabs->displayedSoloPlayVC();
  }
  // Drags the pager by one page to the left (+1) or right (-1) and lets it come to rest.
  void swipe(ZQPlaySoloVC* solo, int pages) {
    ui::ScrollView* s = solo->scrollView();
    driver->drag(s, QPointF(-pages * s->bounds().width() * 0.6, 0), QPointF(-pages * 800.0, 0));
    driver->settle();
  }
  // The page marks recorded since the last clean, as "mark:param".
  static QStringList marks() {
    QStringList out;
    for (const QString& record : ZQUserTrackManager::shareUserTrackManager().originalTrackString().split(';')) {
      const QStringList parts = record.split('|');
      if (parts.size() >= 3 && parts[0].startsWith('b')) out << parts[0] + ':' + parts[2];
    }
    return out;
  }
  static int soloShownEvents() {
    auto* analytics = dynamic_cast<FakeAnalytics*>(&Analytics::shared());
    int n = 0;
    if (analytics)
      for (const auto& e : analytics->events())
        if (e.id == QStringLiteral("sum_soloPlayShow")) ++n;
    return n;
  }
  void shot(const QString& name) { savePicture(*driver, QStringLiteral("/player"), name); }
  QString picture(int n) const {
    return service->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp?t=%2").arg(n).arg(tag);
  }
  void waitForTransfer(const QString& address) {
    ASSERT_TRUE(waitForImageLoad(address)) << "no end of the load of " << address.toStdString();
    drainMainQueue();
    driver->settle();
  }
  // A button with `tag`, as the more menu hands over; the fixture keeps it.
  ui::Button* tagged(int tag) {
    auto* b = m_taggedButtons.emplace_back(std::make_unique<ui::Button>()).get();
    b->setTag(tag);
    return b;
  }
  std::vector<std::unique_ptr<ui::Button>> m_taggedButtons;

  std::vector<FakeStreamEngine*> engines;  // outlives the manager, whose fakes leave it
  std::unique_ptr<ZQAudioPlayManager> manager;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ZQTBViewController* tabs = nullptr;
  QString tag = QUuid::createUuid().toString(QUuid::Id128);
};

TEST_F(PlaySoloPagerTest, PlayItemPresentsThePagerAndSwipesRecordMarksAndLoadPages) {
  loadBook(kEBook);
  showTabs();
  const int shownBefore = soloShownEvents();
  ZQPlaySoloVC* solo = openPager();
  ASSERT_NE(solo, nullptr);
  const double width = solo->scrollView()->bounds().width();
  EXPECT_EQ(solo->pageControl()->currentPage(), 1);
  EXPECT_EQ(solo->scrollView()->contentOffset(), QPointF(width, 0));
  EXPECT_EQ(solo->pageControl()->numberOfPages(), 3);  // the related e-book brings the text page
  ASSERT_NE(solo->textVC(), nullptr);
  EXPECT_EQ(marks(), QStringList{"b1:101"});
  EXPECT_EQ(soloShownEvents(), shownBefore + 1);
  EXPECT_EQ(solo->naviBar()->titleLabel()->text(), QStringLiteral("青石街旧事"));
  ASSERT_NE(solo->dotGuideV(), nullptr);
  EXPECT_FALSE(solo->dotGuideV()->isHidden());
  shot(QStringLiteral("pager-main-375"));
  // A second request while it shows does nothing.
  tabs->presentSoloPlayerVCIfNeed();
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), solo);

  // Scrolling by code records nothing.
  solo->showSubviewWithType(0, false);
  solo->showSubviewWithType(1, false);
  EXPECT_EQ(marks().size(), 1);

  swipe(solo, -1);  // to the comments
  EXPECT_EQ(solo->pageControl()->currentPage(), 0);
  // The hot comments once, and the first page of the newest.
  ASSERT_TRUE(spinUntil([&] { return received(kCommentPath).size() == 2; }));
  ASSERT_TRUE(spinUntil([&] { return solo->commentVC()->tableView()->numberOfRowsInSection(0) == 2; }));
  // The head's announcer row holds the book's announcer: no empty band above the write row.
  // (It fills in with the announcer's own reply.)
  EXPECT_TRUE(spinUntil(
      [&] { return driver->isVisibleOnScreen(driver->findByText(QStringLiteral("白露"), solo->commentVC()->view())); }));
  shot(QStringLiteral("pager-comments-375"));
  swipe(solo, 1);
  swipe(solo, -1);  // the comments again: nothing more is loaded
  swipe(solo, 1);
  swipe(solo, 1);  // to the text: e-book text, the hint dot gone for good
  EXPECT_EQ(solo->pageControl()->currentPage(), 2);
  EXPECT_EQ(solo->dotGuideV(), nullptr);
  EXPECT_EQ(UserDefaults::standard().objectForKey(QString::fromLatin1(kPlayerViewContollerDotGuideDisplay)).value_or(QVariant()),
            QVariant(true));
  ASSERT_TRUE(spinUntil([&] { return solo->textVC()->textView()->text().contains(QStringLiteral("电子书")); }))
      << solo->textVC()->viewModel()->textType() << " " << solo->textVC()->viewModel()->sectionId() << " "
      << received(kPathPath).size() << " " << solo->textVC()->viewModel()->text().toStdString();
  EXPECT_EQ(solo->textVC()->viewModel()->textType(), 2u);
  shot(QStringLiteral("pager-text-375"));
  EXPECT_EQ(marks(), QStringList({"b1:101", "b2:101", "b1:101", "b2:101", "b1:101", "b3:101"}));
  EXPECT_EQ(received(kCommentPath).size(), 2);
  // A swipe that comes back to where it started still records its page.
  driver->drag(solo->scrollView(), QPointF(-30, 0));
  driver->settle();
  EXPECT_EQ(marks().last(), QStringLiteral("b3:101"));
  EXPECT_EQ(marks().size(), 7);

  // A change of chapter while the text shows does not reload e-book text.
  // (The play manager asks the same path for audio addresses; e-book requests name the e-book.)
  const auto ebookCalls = [&] {
    int n = 0;
    for (const auto& r : received(kPathPath))
      if (r.toObject().value(QStringLiteral("form")).toObject().value(QStringLiteral("entityId")).toString() ==
              QStringLiteral("9101") ||
          r.toObject().value(QStringLiteral("query")).toObject().value(QStringLiteral("entityId")).toString() ==
              QStringLiteral("9101"))
        ++n;
    return n;
  };
  const int pathCalls = ebookCalls();
  EXPECT_GE(pathCalls, 1);
  manager->apm_next();
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityId().get() == 1012; }));
  drainMainQueue();
  EXPECT_EQ(ebookCalls(), pathCalls);
  EXPECT_EQ(int(received(kTextPath).size()), 0);

  // Closing; the next request builds a fresh pager.
  ASSERT_TRUE(driver->tap(solo->naviBar()->backButton()));
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), nullptr);
  ZQPlaySoloVC* again = openPager();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->commentVC()->commentHelper(), nullptr);  // a fresh pager: nothing loaded yet
  EXPECT_EQ(again->pageControl()->currentPage(), 1);
  EXPECT_EQ(again->dotGuideV() ? again->dotGuideV()->isHidden() : true, true);  // seen once, never again
  EXPECT_EQ(soloShownEvents(), shownBefore + 2);
}

TEST_F(PlaySoloPagerTest, ChapterChangeOnTheTextPageReloadsPlainText) {
  loadBook(0, true);
  showTabs();
  ZQPlaySoloVC* solo = openPager();
  ASSERT_NE(solo, nullptr);
  ASSERT_NE(solo->textVC(), nullptr);
  EXPECT_TRUE(solo->dotGuideV()->isHidden());  // no related e-book: no hint
  swipe(solo, 1);
  ASSERT_TRUE(spinUntil([&] { return solo->textVC()->textView()->text().contains(QStringLiteral("第一章")); }));
  manager->apm_next();
  ASSERT_TRUE(spinUntil([&] { return solo->textVC()->textView()->text().contains(QStringLiteral("第二章")); }));
  EXPECT_FALSE(UserDefaults::standard().contains(QString::fromLatin1(kPlayerViewContollerDotGuideDisplay)));
}

TEST_F(PlaySoloPagerTest, LoadingAndErrorStatesLockOrClose) {
  loadBook(0);
  showTabs();
  ZQPlaySoloVC* solo = openPager();
  ASSERT_NE(solo, nullptr);
  EXPECT_EQ(solo->pageControl()->numberOfPages(), 2);
  manager->apm_state().set(6);
  EXPECT_FALSE(solo->scrollView()->isScrollEnabled());
  EXPECT_FALSE(solo->naviBar()->share()->isEnabled());
  EXPECT_FALSE(solo->naviBar()->more()->isEnabled());
  shot(QStringLiteral("pager-loading-375"));
  // Error with a matching record: the pager stays and unlocks.
  manager->apm_state().set(3);
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), solo);
  EXPECT_TRUE(solo->scrollView()->isScrollEnabled());
  EXPECT_TRUE(solo->naviBar()->more()->isEnabled());
  // Error with no matching record: the pager closes.
  std::dynamic_pointer_cast<ZQBookDetail>(manager->apm_entity())->bId = 5;
  manager->apm_state().set(6);
  ASSERT_FALSE(solo->viewModel()->detailDataAvailable());
  manager->apm_state().set(3);
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), nullptr);
}

TEST_F(PlaySoloPagerTest, MoreMenuTagsAndHandOffs) {
  loadBook(kEBook);
  showTabs();
  ZQPlaySoloVC* solo = openPager();
  ASSERT_NE(solo, nullptr);
  ZQPlayMoreView* menu = zq_moreView(solo);
  ASSERT_TRUE(driver->tap(solo->naviBar()->more()));
  EXPECT_FALSE(zq_transparentView(solo)->isHidden());
  shot(QStringLiteral("pager-menu-375"));
  // Volume buttons leave the menu open; an unknown tag closes it.
  solo->didClickedButtonInMoreView(menu, tagged(5));
  solo->didClickedButtonInMoreView(menu, tagged(6));
  driver->settle();
  EXPECT_FALSE(zq_transparentView(solo)->isHidden());
  solo->didClickedButtonInMoreView(menu, tagged(99));
  driver->settle();
  EXPECT_TRUE(zq_transparentView(solo)->isHidden());
  // Play mode: 0 → 1 → 0.
  manager->setApm_playMode(0);
  solo->didClickedButtonInMoreView(menu, tagged(1));
  EXPECT_EQ(manager->apm_playMode(), 1);
  solo->didClickedButtonInMoreView(menu, tagged(1));
  EXPECT_EQ(manager->apm_playMode(), 0);

  // Correction: anonymous, the login double is asked and a dismissal without login does nothing.
  auto login = std::make_shared<LoginDouble>();
  setLoginPresenter(login);
  solo->didClickedButtonInMoreView(menu, tagged(3));
  ASSERT_EQ(login->presented, 1);
  login->pending(false);
  driver->settle();
  EXPECT_EQ(solo->navigationController()->viewControllers().size(), 1);
  // Logged in: the form goes above the pager, which is still there, on its page, after it.
  auto user = std::make_shared<ZQUser>();
  user->userId = 8801;
  ZQUserManager::shareUserManager().setActiveUser(user);
  ZQUserTrackManager::shareUserTrackManager().cleanTrack();
  solo->didClickedButtonInMoreView(menu, tagged(3));
  driver->settle();
  auto* form = qobject_cast<ZQFeedbackVC*>(solo->navigationController()->topViewController());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->title(), QStringLiteral("书籍纠错"));
  solo->navigationController()->popViewController(false);
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), solo);
  EXPECT_EQ(solo->pageControl()->currentPage(), 1);
  EXPECT_EQ(marks(), QStringList{"b1:101"});  // the page in view, marked again

  // Share from the share button's place on a tablet profile.
  Device::setProfile(DeviceProfile::tablet768x1024());
  ASSERT_TRUE(driver->tap(solo->naviBar()->share()));
  EXPECT_EQ(ZQShareManager::defaultShareManeger().popFromView(), solo->naviBar()->share());
  EXPECT_EQ(ZQShareManager::defaultShareManeger().sharedType(), 4);
  // The menu opened over the page; closed again for the steps below.
  EXPECT_TRUE(ZQShareNewManager::currentMenu());
  ZQShareNewManager::dismissMenu();
  driver->settle();
  Device::setProfile(DeviceProfile::phone375x667());
  ASSERT_TRUE(driver->tap(solo->naviBar()->share()));
  EXPECT_EQ(ZQShareManager::defaultShareManeger().popFromView(), solo->view());
  ZQShareNewManager::dismissMenu();
  driver->settle();

  // The reader opens on the view model's id, whatever the text page passes; the pager closes.
  solo->pushVC(solo->textVC(), 1);
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), nullptr);
}

TEST_F(PlaySoloPagerTest, BackgroundShowsOnlyTheNewestCover) {
  coversOnRecord = false;  // the covers come from the test alone
  loadBook(0);
  showTabs();
  ZQPlaySoloVC* solo = openPager();
  ASSERT_NE(solo, nullptr);
  ui::ImageView* bg = solo->blurredBackground();
  // Compared by their pixels: the image store may drop and decode its pictures again.
  const QImage fallback = ZQPlaySoloVC::defaultBackgroundImage().pixels();
  auto shown = [&] { return bg->image().pixels(); };
  EXPECT_EQ(shown(), fallback);  // the chapters carry no cover
  // The first cover is held back by the service until after the second has come.
  control(*service, QStringLiteral("/_test/fail?path=/files/images/cover-1.bmp&hold=1&times=1"));
  solo->updateCoverWithUrl(picture(1));
  solo->updateCoverWithUrl(picture(2));
  ASSERT_TRUE(spinUntil([&] { return shown() != fallback; }, 20000));
  const QImage newer = shown();
  control(*service, QStringLiteral("/_test/release?path=/files/images/cover-1.bmp"));
  waitForTransfer(picture(1));
  EXPECT_EQ(shown(), newer) << "the held-back cover came late and was dropped";
  EXPECT_EQ(solo->coverUrlStr(), picture(2));
  // The same address: left alone.
  solo->updateCoverWithUrl(picture(2));
  driver->settle();
  EXPECT_EQ(shown(), newer);
  // No address: the default picture, and the address forgotten.
  solo->updateCoverWithUrl(QString());
  EXPECT_EQ(shown(), fallback);
  EXPECT_TRUE(solo->coverUrlStr().isEmpty());
  // Back to the earlier address: it loads again (now from the cache).
  solo->updateCoverWithUrl(picture(2));
  ASSERT_TRUE(spinUntil([&] { return shown() != fallback; }, 20000));
  // A failed load shows the default picture.
  const QString missing = service->baseUrl() + QStringLiteral("/files/images/missing-%1.bmp").arg(tag);
  solo->updateCoverWithUrl(missing);
  waitForTransfer(missing);
  EXPECT_EQ(shown(), fallback);
}

TEST_F(PlaySoloPagerTest, ADragOnTheProgressThumbMovesItAndLeavesThePagerWhereItIs) {
  loadBook(0);
  showTabs();
  ZQPlaySoloVC* solo = openPager();
  ASSERT_NE(solo, nullptr);
  ZQPlayControlBar* bar = solo->mainUI()->playControlBar();
  bar->setupProgressSliderEnable(true);
  ZQSlider* slider = bar->slider();
  slider->setProgressValue(0.1);
  const QPointF pageBefore = solo->scrollView()->contentOffset();
  const QPointF thumb = slider->thumbImageView()->convertPointTo(slider->thumbImageView()->bounds().center(), nullptr);
  // A quick drag sideways, as a finger does: the thumb follows and the pager does not turn.
  driver->pan(thumb, QPointF(120, 0), 150, 6);
  EXPECT_GT(slider->progressValue(), 0.1 + 100 / slider->thumbTravel());
  EXPECT_EQ(solo->scrollView()->contentOffset(), pageBefore);
  // The same drag beside the slider turns the page.
  driver->pan(thumb + QPointF(0, -120), QPointF(250, 0), 150, 6);
  driver->settle();
  EXPECT_EQ(solo->pageControl()->currentPage(), 0);
}

TEST_F(PlaySoloPagerTest, AnnouncerAndDetailHandOffs) {
  loadBook(0);
  showTabs();
  // Announcer without ids: only the menu closes.
  ZQPlaySoloVC* solo = openPager();
  ASSERT_NE(solo, nullptr);
  manager->apm_curPlayAlbum()->artistIds.clear();
  solo->didClickedButtonInMoreView(zq_moreView(solo), tagged(2));
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), solo);
  // With an id: the personal centre of that announcer on the tab, the pager closed.
  manager->apm_curPlayAlbum()->artistIds = {4001, 4002};
  solo->didClickedButtonInMoreView(zq_moreView(solo), tagged(2));
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), nullptr);
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(tabs->currentSelectedNavigationController()->topViewController());
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->type(), 1);
  EXPECT_EQ(centre->curAnnouncer()->aId, 4001);
  // The centre shows without the tab bar; its back item leads to the tab's first screen.
  ASSERT_TRUE(driver->tap(driver->findByAccessibilityLabel(QStringLiteral("返回按钮"), centre->view())))
      << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(tabs->currentSelectedNavigationController()->viewControllers().size(), 1);
  // Detail: the book's detail screen on the tab.
  solo = openPager();
  ASSERT_NE(solo, nullptr);
  solo->didClickedButtonInMoreView(zq_moreView(solo), tagged(4));
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), nullptr);
  EXPECT_NE(qobject_cast<ZQBBookDetailVC*>(tabs->currentSelectedNavigationController()->topViewController()), nullptr);
}

}  // namespace
}  // namespace zq::test::play_solo_pager_test
