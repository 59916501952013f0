// The main player page's actions and prompts through the test driver: the prompt table for
// members and others, one purchase sheet or membership prompt at a time, the quick
// membership sheet (a touch outside closes it, a second request while it is up is
// ignored), tip through the login gate, collect for a book and a programme, the sleep
// screen and the sleep image, the play list through the tab bar, and the rendered page.
#include "PlayMainTestSupport.h"

#include "app/ui/ZQTBViewController.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQCollectFlow.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQListenCollection.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "pay/ui/ZQBecomeVipTipVC.h"
#include "pay/ui/ZQPurchaseViewController.h"
#include "pay/ui/ZQQuickVipPayVC.h"
#include "platform/foundation/Dispatch.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageDownloader.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "player/ui/ZQPlayRotateCover.h"
#include "player/ui/ZQSleepModeSettingVC.h"
#include "player/ui/ZQSlider.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQChooseListenCollectionView.h"
#include "widgets/ui/controls/ZQAlignHorizontalButton.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "support/PicturesArrived.h"

#include <QBuffer>
#include <QPainter>

namespace zq::test {
namespace {

// Programme tests check this id in the tip call, the marked state and the opened detail, so a
// value that differs from kBookId shows that the page passed on the programme and not the book.
constexpr qint64 kProgrammeId = 300;

class PlayMainActionsTest : public PlayMainTest {
 protected:
  // The hud is reached through static calls and not held by the fixture, so one raised by a test
  // is taken down here before the base fixture goes.
  void TearDown() override {
    ui::ProgressHud::dismiss();
    PlayMainTest::TearDown();
  }
  // A programme of four audios, audio `audioId` current and loading.
  void startProgramme(quint64 proReward, qint64 audioId = 702) {
    // The request handler is kept and called later, after startProgramme has moved on, so it
    // captures proReward by value; a reference would dangle.
    ZQPlayOriginalData::setProgrammeRequest([proReward](qint64 id, qint64, ZQPlayListSuccess success,
                                                        ZQPlayListFailure) {
      auto programme = std::make_shared<ZQProgramme>();
      programme->pId = id;
      programme->name = QStringLiteral("夜读节目");
      programme->sections = 4;
      programme->proReward = proReward;
      // Both lists hold the same audio objects: the typed one is for the database, the base-class
      // one for the player's success callback.
      ZQList<ZQProgrammeAudio> audios;
      QList<std::shared_ptr<ZQBaseModel>> list;
      for (qint64 i = 1; i <= 4; ++i) {
        auto audio = std::make_shared<ZQProgrammeAudio>();
        // Audio ids run from 701 to 704. The default 702 is therefore the second of four, which
        // leaves a following audio for a test that calls apm_next().
        audio->aId = 700 + i;
        audio->section = i;
        audio->name = QStringLiteral("第%1期").arg(i);
        audio->url = QStringLiteral("http://127.0.0.1:9/p/%1.mp3").arg(i);
        audios << audio;
        list << audio;
      }
      // The programme is stored before success is reported, so code that reacts to the new track
      // can already find it in the database.
      ZQDBManager::shareDBManager().saveProgramme(programme.get(), audios);
      dispatchMain([success, programme, list] { success(programme, list); });
    });
    manager->apm_playProgrammeWithId(kProgrammeId, audioId);
    // The answer arrives through dispatchMain, so the loop has to spin until the player reports
    // loading; reachPlaying() then takes it from there. A failed ASSERT leaves only this helper,
    // not the calling test.
    ASSERT_TRUE(spinUntil([&] { return manager->apm_state().get() == APM_StateLoading; }));
    reachPlaying();
  }
  // Writes the folder straight into the local store, without the screen for creating one. It must
  // run before the collect sheet opens if the sheet is to list it.
  static void addOwnCollection(qint64 folderId, const QString& name) {
    ZQListenCollection folder;
    folder.folderId = folderId;
    folder.collectionName = name;
    folder.colectionType = 1;
    ASSERT_TRUE(ZQListenCollectionManager::addOneListenCollectionToLocal(folder));
  }
  // Taps collect and files the item into the first own collection.
  void collectIntoFirst() {
    // Needs a folder added by addOwnCollection() beforehand and an item that is not yet collected;
    // on a collected item the same button asks about removal instead.
    ASSERT_TRUE(driver->tap(page()->likeButton())) << driver->lastFailure().toStdString();
    driver->settle();
    const auto sheets = driver->findAll<ZQChooseListenCollectionView>();
    ASSERT_EQ(sheets.size(), 1);
    // The first own collection sits at index 1 and not 0, so another row comes before it in the
    // sheet.
    ui::TableViewCell* row = driver->cellAt(sheets.first()->tableView(), {0, 1});
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver->tap(row));
    driver->settle();
  }
  // The image name stands for the collected state: player_collect when the item is out,
  // player_collect_click when it is in.
  QString likeImage() const { return page()->likeButton()->imageForState(ui::StateNormal).name(); }
  QString sleepImage() const { return page()->sleepTimeButton()->imageForState(ui::StateNormal).name(); }
  // The section number is fixed at 9 while the tests play chapter 3, so a sheet that took its
  // chapter from the argument instead of the player would be noticed. The calls here leave hasBuy
  // at 0.
  static std::shared_ptr<ZQSection> chapter(qint64 payType, qint64 strategy, qint64 hasBuy = 0) {
    auto section = std::make_shared<ZQSection>();
    section->section = 9;
    section->payType = payType;
    section->strategy = strategy;
    section->hasBuy = hasBuy;
    return section;
  }
};

TEST_F(PlayMainActionsTest, PromptTableForMembersAndOthers) {
  startAndPlay(3);
  ZQPlayMainVC* page = open();
  // Quick2 and Quick3 carry the pay type the quick sheet must report, so strategy 4 leads to pay
  // type 2 and strategy 8 to pay type 3.
  enum Shown { Nothing, Purchase, BecomeVip, Quick2, Quick3 };
  const struct {
    qint64 feeType, payType, strategy;
    Shown shown;
  } cases[] = {
      {3, 1, 0, Purchase},   // a member and a paid chapter without strategy: the sheet, not membership
      {0, 0, 2 | 4, BecomeVip},
      {3, 1, 1 | 2, Nothing},
      {0, 1, 1, Purchase},
      {0, 0, 4, Quick2},
      {0, 0, 8, Quick3},
      {3, 0, 4, Quick2},
      {3, 0, 8, Quick3},
      {0, 0, 16, Nothing},
  };
  // One page serves the whole table, so each case must leave it without a prompt. The rows with
  // fee type 3 and strategy 4 or 8 show that the quick sheet also comes up for members.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fee " << c.feeType << " pay " << c.payType << " strategy " << c.strategy);
    // The user is switched on the open page, so the prompt has to follow the membership at the
    // time of the call and not the one at opening.
    becomeUser(c.feeType);
    page->handlePlayingWithSection(chapter(c.payType, c.strategy));
    driver->settle();
    // The purchase sheet and the membership prompt share popedVC(), so at most one of these two is
    // true. The quick sheet is kept apart in showedquickPayVC() and is checked separately.
    const bool purchase = qobject_cast<ZQPurchaseViewController*>(page->popedVC()) != nullptr;
    const bool tip = qobject_cast<ZQBecomeVipTipVC*>(page->popedVC()) != nullptr;
    ZQQuickVipPayVC* quick = page->showedquickPayVC();
    EXPECT_EQ(purchase, c.shown == Purchase);
    EXPECT_EQ(tip, c.shown == BecomeVip);
    EXPECT_EQ(quick != nullptr, c.shown == Quick2 || c.shown == Quick3);
    if (quick) {
      EXPECT_EQ(quick->curPayType(), c.shown == Quick2 ? 2 : 3);
      // The preselected package is 2 for both pay types here; only the way through the membership
      // prompt's confirm button selects package 3.
      EXPECT_EQ(quick->monthSelectedIndex(), 2);
      quick->dismiss();
    }
    // Whatever came up is closed again, since a prompt that stays up would be counted in the next
    // case or keep the next one from showing.
    if (purchase) qobject_cast<ZQPurchaseViewController*>(page->popedVC())->dismissViewController();
    if (tip) qobject_cast<ZQBecomeVipTipVC*>(page->popedVC())->dismissViewController();
    driver->settle();
    // These are ASSERTs because the following cases mean nothing unless both slots are empty.
    ASSERT_EQ(page->popedVC(), nullptr);
    ASSERT_EQ(page->showedquickPayVC(), nullptr);
  }
}

TEST_F(PlayMainActionsTest, OnePurchaseSheetOrPromptAtATimeAndThePromptLeadsOn) {
  startAndPlay(3);
  ZQPlayMainVC* page = open();
  // The same request is made twice with no settling in between, so the second one arrives before
  // the first sheet has come to rest.
  page->willShowPurchaseViewWithSection(chapter(1, 0));
  page->willShowPurchaseViewWithSection(chapter(1, 0));
  driver->settle();
  EXPECT_EQ(host->childViewControllers().size(), 2) << "the page and one sheet";
  // A QPointer turns null when the sheet is destroyed, which lets the later check accept either a
  // deleted sheet or one already taken off its parent.
  QPointer<ZQPurchaseViewController> sheet = qobject_cast<ZQPurchaseViewController*>(page->popedVC());
  ASSERT_FALSE(sheet.isNull());
  // For the player's current chapter, whatever chapter asked.
  EXPECT_EQ(sheet->bookId(), kBookId);
  // The request carried section 9, yet the sheet must name chapter 3.
  EXPECT_EQ(sheet->sectionIndex(), 3);
  EXPECT_EQ(sheet->sectionName(), QStringLiteral("第3章"));

  // The other kind closes the sheet first.
  page->showBecomeVipTipViewWithSection(chapter(0, 2));
  page->showBecomeVipTipViewWithSection(chapter(0, 2));
  driver->settle();
  EXPECT_TRUE(sheet.isNull() || sheet->parentViewController() == nullptr);
  auto* tip = qobject_cast<ZQBecomeVipTipVC*>(page->popedVC());
  ASSERT_NE(tip, nullptr);
  // popedVC() can only show one prompt, so the host's children are counted to catch a second one
  // that the page no longer points to.
  int tips = 0;
  for (ui::ViewController* child : host->childViewControllers()) tips += qobject_cast<ZQBecomeVipTipVC*>(child) ? 1 : 0;
  EXPECT_EQ(tips, 1);

  // Confirm: the quick sheet to open a membership, package 3.
  ASSERT_TRUE(driver->tap(tip->confirmButton())) << driver->lastFailure().toStdString();
  driver->settle();
  ASSERT_NE(page->showedquickPayVC(), nullptr);
  // Pay type 1 is what the confirm button asks for; the chapter strategies in the table above lead
  // to 2 and 3.
  EXPECT_EQ(page->showedquickPayVC()->curPayType(), 1);
  EXPECT_EQ(page->showedquickPayVC()->monthSelectedIndex(), 3);
  EXPECT_EQ(page->popedVC(), nullptr) << "the prompt closed itself";
  page->showedquickPayVC()->dismiss();
  driver->settle();

  // Cancel: the purchase sheet for the current chapter.
  page->showBecomeVipTipViewWithSection(chapter(0, 2));
  driver->settle();
  // The earlier prompt closed itself on confirm, so the pointer is fetched again rather than
  // reused.
  tip = qobject_cast<ZQBecomeVipTipVC*>(page->popedVC());
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(driver->tap(tip->cancleButton()));
  driver->settle();
  sheet = qobject_cast<ZQPurchaseViewController*>(page->popedVC());
  ASSERT_FALSE(sheet.isNull());
  EXPECT_EQ(sheet->sectionIndex(), 3);
}

TEST_F(PlayMainActionsTest, QuickSheetClosesOnATouchOutsideAndASecondRequestIsIgnored) {
  startAndPlay(3);
  ZQPlayMainVC* page = open();
  // 4 and -1 are the nearest values on either side of the accepted range.
  page->jumpQuickVipPayVCforPayType(4, 2);
  page->jumpQuickVipPayVCforPayType(-1, 2);
  EXPECT_EQ(page->showedquickPayVC(), nullptr) << "pay types outside 0…3 show nothing";
  page->jumpQuickVipPayVCforPayType(2, 2);
  driver->settle();
  QPointer<ZQQuickVipPayVC> first = page->showedquickPayVC();
  ASSERT_NE(first, nullptr);
  // Both the check and the error state may ask: the second request is ignored.
  page->jumpQuickVipPayVCforPayType(3, 2);
  driver->settle();
  EXPECT_EQ(page->showedquickPayVC(), first);
  EXPECT_EQ(driver->findAll<ZQTranslucenceView>().size(), 1) << "one overlay, one sheet";
  // A touch outside the sheet (at the top of the screen) closes it.
  ASSERT_TRUE(driver->tapAt(QPointF(187, 40)));
  driver->settle();
  // A null QPointer means the sheet was destroyed and not just hidden.
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(page->showedquickPayVC(), nullptr);
  // Once the sheet is closed its slot is free, so the request for pay type 3 that was ignored
  // before now goes through.
  page->jumpQuickVipPayVCforPayType(3, 2);
  ASSERT_NE(page->showedquickPayVC(), nullptr);
  EXPECT_EQ(page->showedquickPayVC()->curPayType(), 3);
}

TEST_F(PlayMainActionsTest, ErrorStateOfAMembersOnlyChapterPromptsOnceWithTheCheck) {
  startAndPlay(3);
  // The terms change only after playback has started, so the start itself is not refused. Pay type
  // 0 with strategy 4 is the Quick2 row of the prompt table, hence pay type 2 below.
  setChapterTerms(3, 0, 4);  // free, but bit 2: members hear it first
  ZQPlayMainVC* page = open();
  // The player is paused first so that the tap on the play button asks to play and runs into the
  // check; while playing it would ask for a pause.
  manager->apm_pause();
  // The play button's check refuses and asks for the quick sheet; the error state the
  // player reports asks again: one sheet.
  ASSERT_TRUE(driver->tap(bar()->playButton()));
  QPointer<ZQQuickVipPayVC> sheet = page->showedquickPayVC();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->curPayType(), 2);
  // The test raises the error state itself, so the second request comes at a known moment, with
  // the first sheet still up.
  manager->changeToErrorStateWithCode(ZQAPMError::MembersOnly);
  driver->settle();
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StateError));
  EXPECT_EQ(page->showedquickPayVC(), sheet);
  EXPECT_EQ(driver->findAll<ZQTranslucenceView>().size(), 1) << "one overlay, one sheet";
}

TEST_F(PlayMainActionsTest, TipGoesThroughTheLoginGateToTheTippingPage) {
  // The recorders take the place of the login screen and the tipping page: they note each call,
  // and the test answers the login itself through dismissed().
  auto login = std::make_shared<RecordingLoginPresenter>();
  auto reward = std::make_shared<RecordingRewardPresenter>();
  setLoginPresenter(login);
  setRewardPresenter(reward);
  startAndPlay(3);
  open();
  ASSERT_TRUE(driver->tap(page()->rewardButton())) << driver->lastFailure().toStdString();
  EXPECT_EQ(login->presented, 1);
  EXPECT_TRUE(reward->calls.empty()) << "nothing before the login";
  login->dismissed(false);  // abandoned
  EXPECT_TRUE(reward->calls.empty());
  // An abandoned login drops the request, so the button has to be tapped again and a second login
  // is presented.
  ASSERT_TRUE(driver->tap(page()->rewardButton()));
  // The user is set before dismissed(true) is reported, as in a real login, so the gate finds a
  // logged-in user when it goes on.
  becomeUser(0);
  login->dismissed(true);
  ASSERT_EQ(reward->calls.size(), 1u);
  EXPECT_EQ(std::get<0>(reward->calls[0]), host) << "from the host screen";
  // 4 is the entity type of a book, the same value the list test passes to apm_playWithEntityId();
  // a programme is reported as 2 below.
  EXPECT_EQ(std::get<1>(reward->calls[0]), 4);
  EXPECT_EQ(std::get<2>(reward->calls[0]), kBookId);
  // Logged in: straight to the page, a programme with its own type and id.
  startProgramme(1);
  ASSERT_TRUE(driver->tap(page()->rewardButton()));
  // The count stays at the 2 from the book part, so the programme tap did not go through the login
  // screen.
  EXPECT_EQ(login->presented, 2) << "no login asked of a logged-in user";
  ASSERT_EQ(reward->calls.size(), 2u);
  EXPECT_EQ(std::get<1>(reward->calls[1]), 2);
  EXPECT_EQ(std::get<2>(reward->calls[1]), kProgrammeId);
}

TEST_F(PlayMainActionsTest, CollectABookAndAProgrammeAndTakeThemOutWithTheBookWording) {
  becomeUser(0);
  // This is the only folder added, so it is the one collectIntoFirst() picks for both the book and
  // the programme.
  addOwnCollection(703, QStringLiteral("睡前听"));
  startAndPlay(3);
  open();
  EXPECT_EQ(likeImage(), QStringLiteral("player_collect"));
  collectIntoFirst();
  EXPECT_EQ(likeImage(), QStringLiteral("player_collect_click"));
  // Image and database are checked together, since the button could change its picture without the
  // collection being stored, or the other way round.
  EXPECT_TRUE(ZQDBManager::shareDBManager().checkBookIsCollection(kBookId));
  ui::ProgressHud::dismiss();
  ASSERT_TRUE(driver->tap(page()->likeButton()));
  // Finding the question exactly once shows that a tap on a collected item asks first and that
  // only one dialog is up.
  ASSERT_EQ(driver->findAllByText(QStringLiteral("真的要取消收藏这本书么？")).size(), 1);
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  driver->settle();
  EXPECT_EQ(likeImage(), QStringLiteral("player_collect"));
  EXPECT_FALSE(ZQDBManager::shareDBManager().checkBookIsCollection(kBookId));
  ui::ProgressHud::dismiss();

  startProgramme(1);
  driver->settle();
  EXPECT_EQ(likeImage(), QStringLiteral("player_collect"));
  collectIntoFirst();
  EXPECT_EQ(likeImage(), QStringLiteral("player_collect_click"));
  EXPECT_TRUE(ZQDBManager::shareDBManager().queryProgrammeIsMarked(kProgrammeId));
  ui::ProgressHud::dismiss();
  // A track change reads the marked state again.
  ASSERT_TRUE(manager->apm_next());
  EXPECT_EQ(likeImage(), QStringLiteral("player_collect_click"));
  ASSERT_TRUE(driver->tap(page()->likeButton()));
  // The programme is taken out with the same question as the book, so this text has to match the
  // one above.
  ASSERT_EQ(driver->findAllByText(QStringLiteral("真的要取消收藏这本书么？")).size(), 1);
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  driver->settle();
  EXPECT_EQ(likeImage(), QStringLiteral("player_collect"));
  EXPECT_FALSE(ZQDBManager::shareDBManager().queryProgrammeIsMarked(kProgrammeId));
}

TEST_F(PlayMainActionsTest, SleepScreenIsPushedAndTheSleepImageFollowsTheTimer) {
  // The track is far longer than the time the test advances, so the pause at the end can only come
  // from the sleep timer and not from the end of the track.
  startAndPlay(3, 600000);
  open();
  AudioPlaySleep& sleeper = *manager->sleeper();
  EXPECT_EQ(sleepImage(), QStringLiteral("player_clocking"));
  ASSERT_TRUE(driver->tap(page()->sleepTimeButton()));
  driver->settle();
  ASSERT_NE(qobject_cast<ZQSleepModeSettingVC*>(nav->topViewController()), nullptr);
  // The timer is set while the sleep screen covers the page, so the page has to pick up the
  // running countdown when it comes back into view.
  sleeper.configureLeftTimeInterval(3);
  nav->popViewController(false);
  driver->settle();
  // Back in view: the page shows the countdown and hears its ticks.
  EXPECT_EQ(sleeper.uiDelegate(), static_cast<AudioPlaySleepUIDelegate*>(page()));
  EXPECT_EQ(sleepImage(), QStringLiteral("player_clocking_affirm"));
  // 4000 ms takes the clock past the 3 second timer, with one second to spare for the last tick.
  driver->advance(4000);
  EXPECT_FALSE(sleeper.isSleepOn());
  EXPECT_EQ(sleepImage(), QStringLiteral("player_clocking"));
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePause)) << "the time was up";
}

class PlayMainListTest : public PlayMainActionsTest {
 protected:
  // The tab bar at the window's root with the host presented over it, as the player is.
  void openOverTabs() {
    // The player screen and window of an earlier round are closed first, and the device profile is
    // set before the new window is built so that it takes its size from it.
    close();
    Device::setProfile(DeviceProfile::phone375x667());
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    tabs = new ZQTBViewController;
    ui::ViewController::setRootViewController(window.get(), tabs);
    window->makeKeyAndVisible();
    driver->settle();
    // host and nav are replaced as well, so page() and the other fixture helpers refer to the
    // player presented over the tabs.
    host = new PlayMainHost;
    nav = new ui::NavigationController(host);
    tabs->presentViewController(nav, false);
    driver->settle();
  }
  // Reads the stack of whichever tab is selected now, which is where the detail is expected to be
  // pushed.
  ui::NavigationController* stack() const { return tabs->currentSelectedNavigationController(); }
  ZQTBViewController* tabs = nullptr;
};

TEST_F(PlayMainListTest, PlayListOpensTheDetailInTheTabAndClosesThePlayer) {
  const struct {
    bool downloaded;
    qint64 listType;
  } cases[] = {{false, 0}, {true, 1}};
  // Each round starts its own playback and its own tabs, so the detail pushed in the first round
  // cannot pass for the one in the second.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listType);
    if (c.downloaded) {
      // The chapters are marked as downloaded before playback starts from them; list type 1 is
      // then expected in the detail, against 0 for the ordinary list.
      setDownloaded({1, 2, 3});
      manager->apm_playWithEntityId(kBookId, 4, 2, 1, 0);
      deliverPages();
      reachPlaying();
    } else {
      startAndPlay(3);
    }
    openOverTabs();
    // The depth is taken after the tabs are built, so the checks do not depend on how many screens
    // a tab starts with.
    const int before = int(stack()->viewControllers().size());
    ASSERT_TRUE(driver->tap(page()->chooseTrack())) << driver->lastFailure().toStdString();
    driver->settle();
    EXPECT_EQ(tabs->presentedViewController(), nullptr) << "the player is closed";
    auto* detail = qobject_cast<ZQBBookDetailVC*>(stack()->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(int(stack()->viewControllers().size()), before + 1);
    EXPECT_EQ(detail->bookDetail()->bId, kBookId);
    EXPECT_EQ(detail->viewIndex(), 1);
    EXPECT_EQ(detail->sectionListType(), c.listType);

    // With the same book on top, the screen is scrolled to its list, not pushed again.
    detail->scrollToVisibleAreaByIndex(0);
    // The first player is closed by now, so a second host is presented. page() still belongs to
    // the old one, which is why the new page is reached through the presented controller.
    tabs->presentViewController(new ui::NavigationController(new PlayMainHost), false);
    driver->settle();
    auto* again = static_cast<PlayMainHost*>(
        static_cast<ui::NavigationController*>(tabs->presentedViewController())->viewControllers().first());
    ASSERT_TRUE(driver->tap(again->page->chooseTrack()));
    driver->settle();
    EXPECT_EQ(stack()->topViewController(), detail);
    EXPECT_EQ(int(stack()->viewControllers().size()), before + 1);
    EXPECT_EQ(detail->selectedPageIndex(), 1);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    // The next round closes again in openOverTabs(), so close() must bear being called twice in a
    // row.
    close();
  }
}

TEST_F(PlayMainListTest, PlayListOfAProgrammeOpensItsAudioList) {
  startProgramme(0);
  openOverTabs();
  ASSERT_TRUE(driver->tap(page()->chooseTrack()));
  driver->settle();
  auto* detail = qobject_cast<ZQLProgrammeDetailVC*>(stack()->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->programme()->pId, kProgrammeId);
  EXPECT_EQ(detail->viewIndex(), 1);
  EXPECT_EQ(detail->contentActuallyListType(), 0);
  EXPECT_EQ(tabs->presentedViewController(), nullptr);
}

TEST_F(PlayMainActionsTest, NothingLoadedLeavesListAndCollectDoingNothing) {
  ZQPlayMainVC* page = open();
  // Entity type 0 means nothing is loaded, which both actions below have to check before they do
  // anything.
  EXPECT_EQ(manager->apm_entityType(), 0);
  const int children = int(nav->viewControllers().size());
  // Both actions are called directly and not through taps, so the test reaches them whatever state
  // the buttons are in.
  page->onChooseTrackButtonClicked();
  page->zq_addLikeWithBlock([](bool) { ADD_FAILURE() << "no collect flow without an entity"; });
  driver->settle();
  EXPECT_EQ(int(nav->viewControllers().size()), children);
  EXPECT_TRUE(driver->findAll<ZQChooseListenCollectionView>().isEmpty());
  EXPECT_EQ(likeImage(), QStringLiteral("player_collect"));
}

// ---- rendered pages ----

TEST_F(PlayMainActionsTest, RenderedPagesInTheirStatesAndScreenClasses) {
  // The book's cover, fetched before (in the image cache's disk tier): the disc shows it.
  bookCover = QStringLiteral("http://127.0.0.1:9/covers/%1.png").arg(kBookId);
  // The address is read back from the detail, so the cache entry, the page and the check all use
  // the same string.
  const QString coverAddress = bookDetail(kBookId)->cover();
  QImage cover(180, 254, QImage::Format_RGB32);
  {
    // The painter lives in its own block because it must have finished with the image before the
    // image is encoded.
    QPainter p(&cover);
    QLinearGradient ground(0, 0, 0, cover.height());
    ground.setColorAt(0, QColor(0x2b, 0x7a, 0x4b));
    ground.setColorAt(1, QColor(0xa8, 0xe6, 0xbf));
    p.fillRect(cover.rect(), ground);
  }
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(cover.save(&buffer, "PNG"));
  // The key comes from the downloader itself, so its lookup for this address finds the entry and
  // no fetch is needed. The PNG bytes are stored, not the decoded image.
  ImageCache::storeOnDisk(ImageDownloader::shared().cacheKeyForURL(QUrl(coverAddress)), png);
  // A stored detail without tipping hides the tip button; the others spread over the row.
  auto stored = bookDetail(kBookId);
  // With bookReward at 1 the tip button shows; the same object is stored again with 0 further down
  // to hide it.
  stored->bookReward = 1;
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveBookDetailInfoToDatabase(*stored));
  startAndPlay(3, 200000);
  ZQPlayMainVC* page = open();
  driver->advance(75000);
  EXPECT_FALSE(page->rewardButton()->isHidden());
  EXPECT_EQ(page->currentCoverUrlStr(), coverAddress);
  ASSERT_TRUE(picturesLoaded(*driver));
  driver->advance(2100);  // a fetched cover fades in
  EXPECT_FALSE(page->rotateCover()->cover()->image().isNull()) << "the disc shows the book's cover";
  shot(QStringLiteral("main-playing-book.png"));

  // The states are set directly to picture the page in them, without the player really loading;
  // the last set puts it back to playing for the steps that follow.
  manager->apm_state().set(APM_StateLoading);
  shot(QStringLiteral("main-loading.png"));
  manager->apm_state().set(APM_StateLoadCurrPage);
  shot(QStringLiteral("main-state6.png"));
  manager->apm_state().set(APM_StatePlay);

  stored->bookReward = 0;
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveBookDetailInfoToDatabase(*stored));
  const QRectF likeBefore = page->likeButton()->frame();
  // The page is already open and does not watch the database, so it is told to read the stored
  // value again.
  page->updateRewardButton();
  driver->settle();
  EXPECT_TRUE(page->rewardButton()->isHidden());
  const double w = page->buttonRow()->bounds().width();
  // Three buttons of 40 leave four equal gaps. In a row 375 wide the gap is (375 - 120) / 4 =
  // 63.75, which puts the buttons at 63.75, 167.5 and 271.25.
  const double gap = (w - 3 * 40) / 4;
  EXPECT_DOUBLE_EQ(page->likeButton()->frame().left(), gap);
  EXPECT_DOUBLE_EQ(page->sleepTimeButton()->frame().left(), 2 * gap + 40);
  EXPECT_DOUBLE_EQ(page->chooseTrack()->frame().left(), 3 * gap + 80);
  EXPECT_NE(page->likeButton()->frame(), likeBefore);
  // A state change enables it again but does not show it.
  manager->apm_state().set(APM_StatePause);
  EXPECT_TRUE(page->rewardButton()->isHidden());
  shot(QStringLiteral("main-tip-hidden.png"));

  startProgramme(1);
  shot(QStringLiteral("main-programme.png"));
}

TEST_F(PlayMainActionsTest, LayoutPerScreenClass) {
  startAndPlay(3, 200000);
  const struct {
    int cls;
    DeviceProfile profile;
    double side, top, barHeight, rowOffset;
  } cases[] = {{2, [] { DeviceProfile p = DeviceProfile::phone320x568(); p.height = 480; return p; }(), 190, 13, 100, 0},
               {3, DeviceProfile::phone320x568(), 210, 30, 130, -15},
               {4, DeviceProfile::phone375x667(), 243, 42, 145, -15},
               {5, DeviceProfile::phone414x736(), 280, 60, 145, -15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    // The page is opened anew for each profile, so its layout is worked out from the start for
    // that screen and not adjusted from the last one.
    ZQPlayMainVC* page = open(c.profile);
    driver->advance(40000);
    const QRectF b = page->view()->bounds();
    // The disc is a centred square: in a view 375 wide with side 243 its left edge is at (375 -
    // 243) / 2 = 66.
    EXPECT_EQ(page->rotateCover()->frame(), QRectF((b.width() - c.side) / 2, c.top, c.side, c.side));
    EXPECT_EQ(bar()->frame(), QRectF(0, b.height() - c.barHeight, b.width(), c.barHeight));
    // The row is 50 high and ends rowOffset away from the bar's top. With -15 there are 15 points
    // between them; with 0, on the shortest screen, the row touches the bar.
    EXPECT_EQ(page->buttonRow()->frame(), QRectF(0, b.height() - c.barHeight + c.rowOffset - 50, b.width(), 50));
    // Four buttons of 40 leave five gaps: 32 for a width of 320, 43 for 375 and 50.8 for 414.
    const double gap = (b.width() - 4 * 40) / 5;
    EXPECT_DOUBLE_EQ(page->rewardButton()->frame().left(), gap);
    EXPECT_EQ(page->chooseTrack()->frame().size(), QSizeF(40, 50));
    shot(QStringLiteral("main-class-%1.png").arg(c.cls));
  }
}

}  // namespace
}  // namespace zq::test
