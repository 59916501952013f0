// The play manager on the fake engine, a scripted book loader and the virtual clock:
// starting a book at a chapter and position, moves across page boundaries, the end of a
// list, errors with their codes, remote-control events, the long-listening prompt, the
// sleep timer running out while loading, and the history timer.
#include "PlayManagerTestSupport.h"

#include "API/ZQError.h"
#include "PlayAudio/PlayerManager/AudioPlaySleep.h"
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/outside/FakeAnalytics.h"

using namespace zq;
using zq::test::PlayManagerTest;

namespace {

int count(const std::vector<quint64>& states, quint64 state) {
  return int(std::count(states.begin(), states.end(), state));
}

}  // namespace

TEST_F(PlayManagerTest, StartsABookAtAChapterFromASavedPosition) {
  QStringList counted;
  NotificationCenter::defaultCenter().addObserver(
      manager.get(), "AddPlayActionCountNotice", nullptr,
      [&](const Notification& n) { counted << n.userInfo.value_or(QVariantMap{}).value("ActionCountNoticeKey").toString(); });
  manager->apm_playWithEntityId(kBookId, 4, 3, 0, 10);
  EXPECT_EQ(states, (std::vector<quint64>{APM_StateLoadCurrPage}));
  ASSERT_EQ(bookCalls.size(), 1u);
  EXPECT_EQ(bookCalls[0].section, 3);
  EXPECT_EQ(bookCalls[0].direction, 1);  // the loaders' "current page"
  deliverPages();
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);
  EXPECT_EQ(manager->apm_subEntityId().get(), chapterId(3));
  EXPECT_EQ(manager->apm_subEntityIndex(), 3);
  EXPECT_EQ(manager->apm_playList().size(), 50);
  ASSERT_TRUE(manager->apm_curPlayAlbum());
  EXPECT_EQ(manager->apm_curPlayAlbum()->albumId(), kBookId);
  // The first chapter of a start from a saved position writes no history.
  EXPECT_FALSE(ZQDBManager::shareDBManager().queryLastPlayHistoryData());
  // The stream opens at 10 s: the list player holds the position until it plays.
  EXPECT_EQ(manager->player().timeNeedSeek(), 10.0);
  reachPlaying();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePlay);
  EXPECT_TRUE(engine().calls().join(',').contains("seek:"));
  test::drainMainQueue();
  EXPECT_EQ(counted, QStringList{QStringLiteral("%1_4").arg(chapterId(3))});

  // The next chapter does save at once, and is counted too.
  ASSERT_TRUE(manager->apm_next());
  const auto history = ZQDBManager::shareDBManager().queryLastPlayHistoryData();
  ASSERT_TRUE(history);
  EXPECT_EQ(history->audioId, chapterId(4));
  test::drainMainQueue();
  EXPECT_EQ(counted.last(), QStringLiteral("%1_4").arg(chapterId(4)));
}

TEST_F(PlayManagerTest, AParkedStartPlaysFromItsPositionOnPlay) {
  manager->apm_playWithEntityId(kBookId, 4, 7, 0, 10, false);
  deliverPages();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_EQ(manager->apm_timeNeedSeek(), 10.0);
  EXPECT_TRUE(engines.empty());
  ASSERT_TRUE(manager->apm_play());
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);
  ASSERT_EQ(engines.size(), 1u);
  EXPECT_EQ(manager->player().timeNeedSeek(), 10.0);
  // A play while loading changes nothing.
  EXPECT_TRUE(manager->apm_play());
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);
  EXPECT_EQ(engines.size(), 1u);
  // A stop ends the load at once; the next play opens the same stream again, from 10 s.
  manager->apm_pause();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_EQ(manager->player().alp_state().get(), ALP_StatePaused);
  EXPECT_TRUE(engine().calls().contains(QStringLiteral("pause")));
  EXPECT_FALSE(manager->player().isLoadWatchdogRunning());
  ASSERT_TRUE(manager->apm_play());
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);
  EXPECT_EQ(manager->player().alp_state().get(), ALP_StateLoading);
  EXPECT_TRUE(manager->player().isLoadWatchdogRunning());
  reachPlaying();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePlay);
  EXPECT_EQ(engines.size(), 1u);
  clock->advance(250);
  EXPECT_TRUE(engine().calls().contains(QStringLiteral("seek:%1").arg(double(float(10) / float(100)))))
      << engine().calls().join(QLatin1Char(' ')).toStdString();
}

// A stop (the player's button, the remote's toggle, the sleep timer) ends an attempt
// whatever it waits for: the page of the next chapter or of a start arrives to nobody and
// nothing plays.
TEST_F(PlayManagerTest, AStopEndsAnAttemptThatWaitsForItsPage) {
  startAndPlay(50);
  ASSERT_FALSE(manager->apm_next());
  ASSERT_EQ(manager->apm_state().get(), APM_StateLoadNextPage);
  manager->apm_pause();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_EQ(manager->player().alp_state().get(), ALP_StatePaused);
  deliverPages();
  EXPECT_EQ(manager->apm_subEntityIndex(), 50);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);

  const size_t streams = engines.size();
  manager->apm_playWithEntityId(kBookId, 4, 7, 0, 0);
  ASSERT_EQ(manager->apm_state().get(), APM_StateLoadCurrPage);
  EXPECT_TRUE(manager->apm_togglePlayPause());
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  deliverPages();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_EQ(engines.size(), streams) << "no stream opened";
}

TEST_F(PlayManagerTest, ARequestForTheCurrentChapterOnlyRepositionsIt) {
  startAndPlay(5);
  const size_t calls = bookCalls.size();
  manager->apm_pause();
  states.clear();
  manager->apm_playWithEntityId(kBookId, 4, 5, 0, 0);
  EXPECT_EQ(bookCalls.size(), calls);
  // Straight to loading; the paused stream resumes at once.
  EXPECT_EQ(states, (std::vector<quint64>{APM_StateLoading, APM_StatePlay}));
  EXPECT_EQ(manager->apm_subEntityId().get(), chapterId(5));
}

TEST_F(PlayManagerTest, NextAndPreviousCrossPageBoundaries) {
  // Last chapter of page 1: the next one is on page 2, loaded first.
  startAndPlay(50);
  ASSERT_FALSE(manager->apm_next());
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoadNextPage);
  EXPECT_EQ(bookCalls.back().direction, 2);
  deliverPages();
  EXPECT_EQ(manager->apm_playList().size(), 100);
  EXPECT_EQ(manager->apm_subEntityIndex(), 51);
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);
  reachPlaying();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePlay);

  // Back onto 50 is inside the list: no page, plays at once.
  const size_t calls = bookCalls.size();
  ASSERT_TRUE(manager->apm_previous());
  EXPECT_EQ(bookCalls.size(), calls);
  EXPECT_EQ(manager->apm_subEntityIndex(), 50);

  // First chapter of page 3: the previous page goes in front.
  manager->apm_playWithEntityId(kBookId, 4, 101, 0, 0);
  deliverPages();
  reachPlaying();
  ASSERT_FALSE(manager->apm_previous());
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoadPrevPage);
  EXPECT_EQ(bookCalls.back().direction, 0);
  deliverPages();
  EXPECT_EQ(manager->apm_subEntityIndex(), 100);
  EXPECT_EQ(manager->apm_playList().first()->section, 51);
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);
}

TEST_F(PlayManagerTest, AMoveOntoTheLastLoadedChapterLoadsTheNextPageAtOnce) {
  startAndPlay(49);
  ASSERT_TRUE(manager->apm_next());
  EXPECT_EQ(manager->apm_subEntityIndex(), 50);
  ASSERT_EQ(bookCalls.back().direction, 2);
  deliverPages();
  // Appended; the move already played, so nothing else changes.
  EXPECT_EQ(manager->apm_playList().size(), 100);
  EXPECT_EQ(manager->apm_subEntityIndex(), 50);
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);
  // A page whose first chapter is present already leaves the list as it is.
  manager->mergePlayList(pageRecords(1), book, 2);
  EXPECT_EQ(manager->apm_playList().size(), 100);
}

// The refusal says why: a chapter sold by the chapter is to be bought by anybody, one
// released to members first needs membership.
TEST_F(PlayManagerTest, AMoveOntoAnUnboughtChapterIsRefusedForItsRealReason) {
  paidSections = {6, 51};
  struct Case {
    qint64 feeType;
    qint64 strategy;
    qint64 code;
    QString text;
  } cases[] = {{3, 0, 2, "章节未购买"}, {0, 0, 2, "章节未购买"}, {0, 2, 3, "成为会员才能抢先听"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "feeType " << c.feeType << " strategy " << c.strategy);
    paidStrategy = c.strategy;
    auto user = std::make_shared<ZQUser>();
    user->userId = 2001;
    user->feeType = c.feeType;
    ZQUserManager::shareUserManager().setActiveUser(user);
    startAndPlay(5);
    states.clear();
    EXPECT_FALSE(manager->apm_next());
    // The refused chapter is current; the error is set before the state says so.
    EXPECT_EQ(manager->apm_subEntityIndex(), 6);
    EXPECT_EQ(states, (std::vector<quint64>{APM_StateLoading, APM_StateError}));
    EXPECT_EQ(errorCode(), c.code);
    ASSERT_TRUE(manager->apm_error());
    EXPECT_EQ(manager->apm_error()->errorMessage, c.text);

    // Reached through the next page: no loading state before the error.
    startAndPlay(50);
    states.clear();
    manager->apm_next();
    deliverPages();
    EXPECT_EQ(manager->apm_subEntityIndex(), 51);
    EXPECT_EQ(states, (std::vector<quint64>{APM_StateLoadNextPage, APM_StateError}));
    EXPECT_EQ(errorCode(), c.code);
  }
  ZQUserManager::shareUserManager().forgetInMemorySession();
}

// An unbought chapter never plays, whichever way it is started: a start (the history's
// centre button, a link), a parked start played later, the current chapter asked again,
// a move after a failed purchase dropped the book's stored chapters, and the play made
// again after its stream failed.
TEST_F(PlayManagerTest, AnUnboughtChapterIsRefusedHoweverItIsStarted) {
  paidSections = {6, 7};
  auto user = std::make_shared<ZQUser>();
  user->userId = 2001;
  ZQUserManager::shareUserManager().setActiveUser(user);
  const auto refused = [this](const char* way) {
    SCOPED_TRACE(way);
    EXPECT_EQ(manager->apm_state().get(), APM_StateError);
    EXPECT_EQ(errorCode(), ZQAPMError::NotBought);
    EXPECT_EQ(manager->player().alp_state().get(), ALP_StateStoped) << "nothing plays";
    for (FakeStreamEngine* e : engines) EXPECT_FALSE(e->calls().contains(QStringLiteral("play")));
  };
  manager->apm_playWithEntityId(kBookId, 4, 6, 0, 30);
  deliverPages();
  refused("a start");
  EXPECT_EQ(manager->apm_subEntityIndex(), 6);
  manager->apm_playWithEntityId(kBookId, 4, 6, 0, 30);
  refused("the current chapter again");
  manager->apm_reset();
  manager->apm_playWithEntityId(kBookId, 4, 6, 0, 30, false);
  deliverPages();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause) << "parked";
  EXPECT_FALSE(manager->apm_play());
  refused("a parked start");

  // A failed purchase drops the book's stored chapters; the page's record still refuses.
  startAndPlay(5);
  ASSERT_TRUE(ZQDBManager::shareDBManager().deleteAllBookSectionWithBookId(kBookId));
  const int engineCount = int(engines.size());
  EXPECT_FALSE(manager->apm_next());
  EXPECT_EQ(manager->apm_subEntityIndex(), 6);
  EXPECT_EQ(errorCode(), ZQAPMError::NotBought);
  EXPECT_EQ(int(engines.size()), engineCount) << "no stream opened for it";

  // Playing, the chapter's stream fails; meanwhile its page says it is not bought (the
  // service's world no longer holds the purchase): the play made again is refused.
  paidSections = {};
  startAndPlay(5);
  ASSERT_EQ(manager->apm_subEntityIndex(), 5);
  paidSections = {5};
  pageRecords(0);
  engine().emitFailure(StreamErrorKind::NetworkError, "down");
  ASSERT_EQ(errorCode(), ZQAPMError::NetworkFailure);
  const int streams = int(engines.size());
  EXPECT_FALSE(manager->apm_play());
  EXPECT_EQ(errorCode(), ZQAPMError::NotBought);
  EXPECT_EQ(int(engines.size()), streams) << "no stream opened for it";
  ZQUserManager::shareUserManager().forgetInMemorySession();
}

// The centre button resumes the last entry while its page still loads to park it (its
// download check parks it first): the page comes and it plays, from the saved position.
TEST_F(PlayManagerTest, APlayWhileTheLastEntryIsBeingParkedPlaysIt) {
  startAndPlay(5);
  clock->advance(6000);
  manager->apm_reset();
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveBookDetailInfoToDatabase(*book));
  const double saved = ZQDBManager::shareDBManager().queryLastPlayHistoryData()->progress;
  EXPECT_FALSE(manager->isPlayingDownLoadedTrack());
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoadCurrPage);
  EXPECT_TRUE(manager->apm_play());
  deliverPages();
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);
  EXPECT_EQ(manager->player().timeNeedSeek(), saved);
  reachPlaying();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePlay);
  EXPECT_EQ(manager->apm_subEntityId().get(), chapterId(5));
}

// The purchase sheet opened by the refusal ends in a purchase: the chapter bought plays at
// once; a purchase of other chapters, another book's or a failed one leaves the refusal.
TEST_F(PlayManagerTest, TheRefusedChapterPlaysOnceAPurchaseCoversIt) {
  paidSections = {6};
  auto user = std::make_shared<ZQUser>();
  user->userId = 2001;
  ZQUserManager::shareUserManager().setActiveUser(user);
  startAndPlay(5);
  ASSERT_FALSE(manager->apm_next());
  ASSERT_EQ(errorCode(), ZQAPMError::NotBought);
  const auto purchased = [](qint64 book, QVariantList sections, qint64 errorCode) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), nullptr,
                                             QVariantMap{{QStringLiteral("bookId"), book},
                                                         {QStringLiteral("purchaseErrCode"), errorCode},
                                                         {QStringLiteral("purchaseType"), 1},
                                                         {QStringLiteral("sectionIndexs"), sections}});
  };
  const auto plays = [this] {
    int n = 0;
    for (FakeStreamEngine* e : engines) n += int(e->calls().count(QStringLiteral("play")));
    return n;
  };
  const int playsBefore = plays();
  purchased(kBookId, {7, 8}, 0);
  purchased(kBookId + 1, {6}, 0);
  purchased(kBookId, {6}, 20);
  EXPECT_EQ(manager->apm_state().get(), APM_StateError);
  EXPECT_EQ(plays(), playsBefore);
  // As the purchase does: the chapter is marked bought, then the purchase is announced.
  ASSERT_TRUE(ZQDBManager::shareDBManager().updateBookSectionBuyStatus(1, kBookId, {6}));
  states.clear();
  purchased(kBookId, {6}, 0);
  EXPECT_EQ(manager->apm_subEntityIndex(), 6);
  EXPECT_EQ(states, (std::vector<quint64>{APM_StateLoading}));
  EXPECT_FALSE(manager->apm_error());
  EXPECT_GT(plays(), playsBefore);
  reachPlaying(100000);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePlay);
  ZQUserManager::shareUserManager().forgetInMemorySession();
}

TEST_F(PlayManagerTest, TheEndOfTheListByNetwork) {
  bookChapters = 3;
  struct Case {
    NetworkInfo::Status status;
    bool downloaded;
    quint64 state;
  } cases[] = {
      {NetworkInfo::ReachableViaWiFi, false, APM_StatePause},  // apm_next finds nothing: stays 0
      {NetworkInfo::NotReachable, true, APM_StateFinishPlay},
      {NetworkInfo::ReachableViaWWAN, false, APM_StateFinishPlay},
  };
  for (const auto& c : cases) {
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    setDownloaded(c.downloaded ? QList<qint64>{1, 2, 3} : QList<qint64>{});
    startAndPlay(3);
    network->setStatus(c.status);
    const int plays = playEvents();
    finishTrack();
    EXPECT_EQ(manager->apm_state().get(), c.state) << c.status;
    EXPECT_EQ(manager->apm_subEntityIndex(), 3);
    // The move that found nothing still reported one play.
    EXPECT_EQ(playEvents(), plays + 1) << c.status;
  }
}

TEST_F(PlayManagerTest, TheAutomaticNextTrackOverMobileDataOrOffline) {
  struct Case {
    NetworkInfo::Status status;
    bool nextDownloaded;
    quint64 state;
    qint64 code;
  } cases[] = {
      {NetworkInfo::ReachableViaWWAN, true, APM_StateLoading, -1},
      {NetworkInfo::ReachableViaWWAN, false, APM_StateError, 7},
      {NetworkInfo::NotReachable, false, APM_StateError, 6},
      {NetworkInfo::ReachableViaWiFi, false, APM_StateLoading, -1},
  };
  for (const auto& c : cases) {
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    setDownloaded(c.nextDownloaded ? QList<qint64>{6} : QList<qint64>{});
    startAndPlay(5);
    network->setStatus(c.status);
    finishTrack();
    EXPECT_EQ(manager->apm_subEntityIndex(), 6) << c.status;
    EXPECT_EQ(manager->apm_state().get(), c.state) << c.status;
    if (c.code >= 0) {
      ASSERT_TRUE(manager->apm_error());
      EXPECT_EQ(errorCode(), c.code);
    }
  }
}

TEST_F(PlayManagerTest, AFinishedTrackWithAutoPlayOffStaysPaused) {
  ZQSettingManager::sharedSettingManager().setAutoPlayNext(false);
  startAndPlay(5);
  finishTrack();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_EQ(manager->apm_subEntityIndex(), 5);
}

TEST_F(PlayManagerTest, ErrorsCarryTheirCodesAndTexts) {
  struct Case {
    qint64 code;
    QString handed;
    QString text;
  } cases[] = {
      {0, "服务器忙", "服务器忙"},
      {0, "", ZQError::defaultNetworkErrorMessage()},
      {1, "x", "系统音频不可用"},
      {2, "", "章节未购买"},
      {2, "请先购买", "请先购买"},
      {3, "", "成为会员才能抢先听"},
      {4, "x", "章节或声音已删除"},
      {5, "", "无效Url"},
      {6, "x", "网络异常，无法继续播放。"},
      {7, "", "移动网络不可播放"},
      {8, "", "无可播放内容"},
      {42, "x", "未知错误"},
  };
  for (const auto& c : cases) {
    manager->changeToErrorStateWithCode(c.code, ZQError::errorWithMessage(c.handed, 9001));
    ASSERT_TRUE(manager->apm_error());
    EXPECT_EQ(manager->apm_error()->errorMessage, c.text) << c.code;
    EXPECT_EQ(manager->apm_error()->errorCode, 9001);
    EXPECT_EQ(errorCode(), c.code);
    EXPECT_EQ(manager->apm_state().get(), APM_StateError);
  }
  manager->changeToErrorStateWithCode(7);
  EXPECT_EQ(manager->apm_error()->errorCode, 7);
}

TEST_F(PlayManagerTest, StartFailures) {
  // Nothing current and no history.
  EXPECT_FALSE(manager->apm_play());
  EXPECT_EQ(errorCode(), 8);

  // An index missing from its page: the next higher chapter is selected, then code 4.
  missingSections = {4};
  manager->apm_playWithEntityId(kBookId, 4, 4, 0, 0);
  deliverPages();
  EXPECT_EQ(manager->apm_subEntityIndex(), 5);
  EXPECT_EQ(manager->apm_state().get(), APM_StateError);
  EXPECT_EQ(errorCode(), 4);
  missingSections.clear();

  // An online chapter without network: code 6; the same chapter downloaded plays.
  network->setStatus(NetworkInfo::NotReachable);
  manager->apm_playWithEntityId(kBookId, 4, 2, 0, 0);
  deliverPages();
  EXPECT_EQ(errorCode(), 6);
  setDownloaded({2});
  manager->apm_playWithEntityId(kBookId, 4, 2, 1, 0);
  deliverPages();
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);

  // A failed first page: code 0 with the pager's message online, code 6 offline.
  failPages = true;
  manager->apm_playWithEntityId(kBookId, 4, 3, 0, 0);
  deliverPages();
  EXPECT_EQ(errorCode(), 6);
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  manager->apm_playWithEntityId(kBookId, 4, 3, 0, 0);
  deliverPages();
  EXPECT_EQ(errorCode(), 0);
  ASSERT_TRUE(manager->apm_error());
  EXPECT_EQ(manager->apm_error()->errorMessage, "页面加载失败");

  // Not a book or programme: reset, state 0, no error.
  manager->apm_playWithEntityId(kBookId, 9, 2, 0, 0);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_FALSE(manager->apm_error());
  EXPECT_EQ(manager->apm_entityType(), 0);
}

TEST_F(PlayManagerTest, AListPlayerErrorWhilePlayingResumesFromTheHistoryPosition) {
  startAndPlay(5);
  clock->advance(4000);  // a periodic save records the position
  const auto history = ZQDBManager::shareDBManager().queryLastPlayHistoryData();
  ASSERT_TRUE(history);
  engine().emitFailure(StreamErrorKind::NetworkError, "down");
  EXPECT_EQ(manager->apm_state().get(), APM_StateError);
  EXPECT_EQ(manager->apm_errAttachInfo().value("needReplay").toBool(), true);
  EXPECT_EQ(errorCode(), 6);
  EXPECT_EQ(manager->apm_error()->errorMessage, "网络异常，无法继续播放。");
  EXPECT_EQ(manager->apm_timeNeedSeek(), history->progress);
  EXPECT_FALSE(manager->hasSaveHistoryTimer());
  ASSERT_TRUE(manager->apm_play());
  EXPECT_FALSE(manager->apm_error());
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);
  EXPECT_EQ(manager->player().timeNeedSeek(), history->progress);
}

// A stream that fails for want of an audio output on this machine is no network failure:
// the play error says that the system audio cannot be used.
TEST_F(PlayManagerTest, AMissingAudioOutputFailsAsTheSystemAudioNotTheNetwork) {
  const struct {
    StreamErrorKind kind;
    qint64 code;
    const char* text;
  } cases[] = {{StreamErrorKind::NetworkError, 6, "网络异常，无法继续播放。"},
               {StreamErrorKind::OutputFailed, 1, "系统音频不可用"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    startAndPlay(5);
    engine().emitFailure(c.kind, "failed");
    EXPECT_EQ(manager->apm_state().get(), APM_StateError);
    EXPECT_EQ(errorCode(), c.code);
    ASSERT_TRUE(manager->apm_error());
    EXPECT_EQ(manager->apm_error()->errorMessage, QString::fromUtf8(c.text));
    manager->apm_pause();
  }
}

// The chapter a move makes current is saved to the history at once, at its own start: the
// stream of the chapter before it, still open at that moment, lends it no position, so a
// later resume (after a failure, after a restart) does not start it there.
TEST_F(PlayManagerTest, AMoveSavesTheNextChapterAtItsStart) {
  startAndPlay(5);
  clock->advance(6000);
  auto& db = ZQDBManager::shareDBManager();
  ASSERT_GT(db.queryLastPlayHistoryData()->progress, 5.0);
  manager->apm_pause();
  ASSERT_TRUE(manager->apm_next());
  const auto history = db.queryLastPlayHistoryData();
  ASSERT_TRUE(history);
  EXPECT_EQ(history->audioId, chapterId(6));
  EXPECT_EQ(history->progress, 0.0);
  engine().emitFailure(StreamErrorKind::NetworkError, "down");
  EXPECT_EQ(manager->apm_timeNeedSeek(), 0.0);
}

TEST_F(PlayManagerTest, RemoteControlEventsMapToTheirOperations) {
  Application::shared().beginReceivingRemoteControlEvents();
  struct Case {
    int subtype;
    bool playingBefore;
    quint64 after;
  } cases[] = {
      {RemoteControlPause, true, APM_StatePause},
      {RemoteControlPause, false, APM_StatePause},  // a pause never starts playback
      {RemoteControlStop, true, APM_StatePause},
      {RemoteControlStop, false, APM_StatePause},
      {RemoteControlPlay, false, APM_StatePlay},  // the paused stream resumes at once
      {RemoteControlPlay, true, APM_StatePlay},   // a play never pauses
      {RemoteControlTogglePlayPause, true, APM_StatePause},
      {RemoteControlTogglePlayPause, false, APM_StatePlay},
      {RemoteControlBeginSeekingForward, true, APM_StatePlay},
  };
  startAndPlay(5);
  for (const auto& c : cases) {
    if (c.playingBefore && manager->apm_state().get() != APM_StatePlay) {
      manager->apm_play();
      reachPlaying();
    } else if (!c.playingBefore) {
      manager->apm_pause();
    }
    ASSERT_EQ(manager->apm_state().get(), c.playingBefore ? APM_StatePlay : APM_StatePause);
    Application::shared().sendRemoteControlEvent(c.subtype);
    EXPECT_EQ(manager->apm_state().get(), c.after) << c.subtype << " " << c.playingBefore;
    if (manager->apm_state().get() == APM_StateLoading) reachPlaying();
  }
  Application::shared().sendRemoteControlEvent(RemoteControlNextTrack);
  EXPECT_EQ(manager->apm_subEntityIndex(), 6);
  reachPlaying();
  Application::shared().sendRemoteControlEvent(RemoteControlPreviousTrack);
  EXPECT_EQ(manager->apm_subEntityIndex(), 5);
}

TEST_F(PlayManagerTest, SeekStepsNearTheEndsMoveOrRestart) {
  startAndPlay(5, 100000);
  clock->advance(90000);  // 10 s left
  ASSERT_TRUE(manager->apm_seekForward());
  EXPECT_EQ(manager->apm_subEntityIndex(), 6);
  reachPlaying(100000);
  clock->advance(5000);
  manager->apm_pause();
  ASSERT_TRUE(manager->apm_seekBackward());  // 5 s played, paused: back to 0
  clock->advance(250);
  EXPECT_TRUE(engine().calls().contains("seek:0")) << engine().calls().join(',').toStdString();
  EXPECT_EQ(manager->apm_subEntityIndex(), 6);
}

TEST_F(PlayManagerTest, FiftyTracksInARowAskTheListenerToRest) {
  bookChapters = 120;
  QList<bool> prompts;
  NotificationCenter::defaultCenter().addObserver(
      manager.get(), "kShowMobilNetworkListeningAlertNotification", manager.get(),
      [&](const Notification& n) { prompts << n.userInfo.value_or(QVariantMap{}).value("ShowLongTimeAlertView").toBool(); });
  startAndPlay(1);
  for (int i = 1; i < 50; ++i) {
    finishTrack();
    ASSERT_EQ(manager->apm_state().get(), APM_StateLoading) << i;
    deliverPages();
    reachPlaying();
  }
  EXPECT_EQ(prompts, QList<bool>(49, false));
  EXPECT_EQ(manager->apm_subEntityIndex(), 50);
  finishTrack();
  EXPECT_EQ(prompts.size(), 50);
  EXPECT_TRUE(prompts.last());
  // Playback stops: the next chapter waits, paused, once its page is in.
  deliverPages();
  EXPECT_EQ(manager->apm_subEntityIndex(), 51);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  // Playing on from the prompt starts the count again.
  ASSERT_TRUE(manager->apm_play());
  EXPECT_EQ(manager->autoPlayAudioCount(), 0u);
}

TEST_F(PlayManagerTest, PausingOrGoingBackRestartsTheRunButNextDoesNot) {
  startAndPlay(1);
  for (int i = 0; i < 3; ++i) {
    finishTrack();
    reachPlaying();
  }
  EXPECT_EQ(manager->autoPlayAudioCount(), 3u);
  manager->apm_next();
  reachPlaying();
  EXPECT_EQ(manager->autoPlayAudioCount(), 3u);
  manager->apm_previous();
  EXPECT_EQ(manager->autoPlayAudioCount(), 0u);
  reachPlaying();
  finishTrack();
  reachPlaying();
  manager->apm_pause();
  EXPECT_EQ(manager->autoPlayAudioCount(), 0u);
  // The last track of a list never prompts: its count starts again before the check.
  bookChapters = 3;
  QList<bool> prompts;
  NotificationCenter::defaultCenter().addObserver(
      manager.get(), "kShowMobilNetworkListeningAlertNotification", manager.get(),
      [&](const Notification& n) { prompts << n.userInfo.value_or(QVariantMap{}).value("ShowLongTimeAlertView").toBool(); });
  startAndPlay(3);
  manager->setAutoPlayAudioCount(80);
  finishTrack();
  EXPECT_EQ(prompts, QList<bool>{false});
}

TEST_F(PlayManagerTest, RepeatModeReplaysUntilTheSleepCountStops) {
  manager->setApm_playMode(1);
  EXPECT_EQ(UserDefaults::standard().integerForKey("kPlayMode"), 1);
  manager->sleeper()->configureLeftSectionCount(2);
  startAndPlay(5);
  finishTrack();
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);  // the same track again
  EXPECT_EQ(manager->apm_subEntityIndex(), 5);
  reachPlaying();
  finishTrack();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_EQ(manager->apm_subEntityIndex(), 5);
  EXPECT_FALSE(manager->sleeper()->isSleepOn());
}

TEST_F(PlayManagerTest, ASleepCountOfOneSelectsTheNextTrackAndStops) {
  manager->sleeper()->configureLeftSectionCount(1);
  startAndPlay(5);
  finishTrack();
  EXPECT_EQ(manager->apm_subEntityIndex(), 6);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
}

TEST_F(PlayManagerTest, SleepTimeRunningOutPausesEvenWhileLoading) {
  // Playing: a plain pause.
  startAndPlay(5);
  manager->sleeper()->configureLeftTimeInterval(2.5);
  clock->advance(3000);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);

  // The next stream still opening (2): the load is stopped and stays stopped.
  manager->apm_next();
  ASSERT_EQ(manager->apm_state().get(), APM_StateLoading);
  manager->sleeper()->configureLeftTimeInterval(1);
  clock->advance(1000);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_EQ(manager->player().alp_state().get(), ALP_StatePaused);

  // The next page loading (4): its late answer changes nothing.
  startAndPlay(50);
  manager->apm_next();
  ASSERT_EQ(manager->apm_state().get(), APM_StateLoadNextPage);
  manager->sleeper()->configureLeftTimeInterval(1);
  clock->advance(1000);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  deliverPages();
  EXPECT_EQ(manager->apm_subEntityIndex(), 50);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);

  // A start loading its first page (6): its late page opens no stream (the start's reset
  // released the earlier ones).
  manager->apm_playWithEntityId(kBookId, 4, 9, 0, 0);
  manager->sleeper()->configureLeftTimeInterval(1);
  clock->advance(1000);
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  deliverPages();
  test::drainMainQueue();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_TRUE(engines.empty());
}

TEST_F(PlayManagerTest, HistoryIsSavedEveryTwoSecondsWhilePlaying) {
  int changes = 0;
  NotificationCenter::defaultCenter().addObserver(manager.get(), "ZQPlayManagerNotificationPlayHistoryChanged",
                                                  nullptr, [&](const Notification&) { ++changes; });
  startAndPlay(5);
  const int atStart = changes;
  clock->advance(10000);
  EXPECT_EQ(changes - atStart, 5);
  manager->apm_pause();
  EXPECT_FALSE(manager->hasSaveHistoryTimer());
  const int atPause = changes;
  clock->advance(10000);
  EXPECT_EQ(changes, atPause);
  const auto history = ZQDBManager::shareDBManager().queryLastPlayHistoryData();
  ASSERT_TRUE(history);
  EXPECT_EQ(history->audioId, chapterId(5));
  EXPECT_GT(history->playSeconds, 9.0);
}

TEST_F(PlayManagerTest, StateObserversHearEachChangeAndTheResetOfZero) {
  std::vector<quint64> every;
  manager->apm_state().observe(nullptr, [&](const quint64& s, const quint64&) { every.push_back(s); },
                               int(ObserveOption::EveryAssignment));
  manager->apm_reset();
  EXPECT_EQ(every, std::vector<quint64>{APM_StatePause});
  EXPECT_TRUE(states.empty());
  startAndPlay(5);
  EXPECT_EQ(states, (std::vector<quint64>{APM_StateLoadCurrPage, APM_StateLoading, APM_StatePlay}));
  EXPECT_EQ(count(every, APM_StatePause), 2);
}

TEST_F(PlayManagerTest, ListPositionsAndNeighbourDownloads) {
  bookChapters = 120;
  startAndPlay(1);
  EXPECT_EQ(manager->apm_curItemPosition(), 0);
  manager->apm_playWithEntityId(kBookId, 4, 50, 0, 0);
  deliverPages();
  EXPECT_EQ(manager->apm_curItemPosition(), 1);  // last loaded, but page 2 exists
  manager->apm_playWithEntityId(kBookId, 4, 120, 0, 0);
  deliverPages();
  EXPECT_EQ(manager->apm_curItemPosition(), 2);
  bookChapters = 1;
  manager->apm_playWithEntityId(kBookId + 1, 4, 1, 0, 0);
  deliverPages();
  EXPECT_EQ(manager->apm_curItemPosition(), 3);

  // The neighbour on an unloaded page answers from the download table.
  bookChapters = 120;
  setDownloaded({49});
  manager->apm_playWithEntityId(kBookId, 4, 51, 0, 0);
  deliverPages();
  EXPECT_EQ(manager->apm_curItemPosition(), 1);  // first loaded, but page 1 exists
  EXPECT_FALSE(manager->isNextTrackDownloaded());
  EXPECT_FALSE(manager->isPrevTrackDownloaded());  // chapter 50 is not downloaded
  setDownloaded({50, 52});
  EXPECT_TRUE(manager->isPrevTrackDownloaded());
  EXPECT_TRUE(manager->isNextTrackDownloaded());
  EXPECT_TRUE(manager->isTrackDownLoadedForPosition(1));
  EXPECT_FALSE(manager->isTrackDownLoadedForPosition(0));
  EXPECT_FALSE(manager->isTrackDownLoadedForPosition(7));
}

TEST_F(PlayManagerTest, ListOrderAndDeletingDownloadedTracks) {
  startAndPlay(3);
  manager->setApm_listSequenceType(0);
  EXPECT_EQ(manager->apm_playList().first()->section, 1);
  manager->setApm_listSequenceType(1);
  EXPECT_EQ(manager->apm_playList().first()->section, 50);
  EXPECT_EQ(manager->apm_subEntityIndex(), 3);

  manager->apm_playWithEntityId(kBookId, 4, 4, 1, 0);  // now a downloaded list
  deliverPages();
  manager->apm_deletePlayItemIfNeedsWithIndex(4);  // the current one stays
  EXPECT_EQ(manager->apm_playList().size(), 50);
  manager->deleteIndexIfNeed(5, book);
  EXPECT_EQ(manager->apm_playList().size(), 49);
  manager->deleteIndexIfNeed(6, std::make_shared<ZQBookDetail>());  // another album
  EXPECT_EQ(manager->apm_playList().size(), 49);
}

TEST_F(PlayManagerTest, PlaysAreReportedOnlineOrOfflineByTheDownloadTable) {
  setDownloaded({6});
  const size_t baseline = analyticsEvents().size();
  startAndPlay(5);
  const auto lastPlayEvent = [this] {
    const auto events = analyticsEvents();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->id.endsWith("_play")) return it->id;
    return QString();
  };
  manager->apm_next();
  EXPECT_EQ(lastPlayEvent(), "sum_offline_play");
  manager->apm_next();
  EXPECT_EQ(lastPlayEvent(), "sum_online_play");
  // The timed event of playing is paired: one end per begin.
  reachPlaying();
  manager->apm_pause();
  manager->apm_pause();
  int begins = 0, ends = 0;
  const auto events = analyticsEvents();
  for (size_t i = baseline; i < events.size(); ++i) {
    const auto& e = events[i];
    if (e.id != "sum_playduration") continue;
    (e.kind == FakeAnalytics::EventRecord::Begin ? begins : ends) += 1;
  }
  EXPECT_EQ(begins, ends);
  EXPECT_GE(begins, 2);
}

TEST_F(PlayManagerTest, AProgrammeAudioThatIsCurrentAlreadyIsNotReloaded) {
  int requests = 0;
  ZQPlayOriginalData::setProgrammeRequest([&](qint64 id, qint64, ZQPlayListSuccess success, ZQPlayListFailure) {
    ++requests;
    auto programme = std::make_shared<ZQProgramme>();
    programme->pId = id;
    programme->name = "节目";
    programme->sections = 4;
    ZQList<ZQProgrammeAudio> audios;
    QList<std::shared_ptr<ZQBaseModel>> list;
    for (qint64 i = 1; i <= 4; ++i) {
      auto audio = std::make_shared<ZQProgrammeAudio>();
      audio->aId = 700 + i;
      audio->section = i;
      audio->url = QStringLiteral("http://127.0.0.1:9/p/%1.mp3").arg(i);
      audios << audio;
      list << audio;
    }
    ZQDBManager::shareDBManager().saveProgramme(programme.get(), audios);
    dispatchMain([success, programme, list] { success(programme, list); });
  });
  manager->apm_playProgrammeWithId(300, 703);
  ASSERT_TRUE(test::spinUntil([&] { return manager->apm_state().get() == APM_StateLoading; }));
  EXPECT_EQ(manager->apm_subEntityIndex(), 3);
  reachPlaying();
  states.clear();
  manager->apm_playProgrammeWithId(300, 703);
  EXPECT_EQ(requests, 1);
  // Through loading back to playing: the stream that plays already goes on.
  EXPECT_EQ(states, (std::vector<quint64>{APM_StateLoading, APM_StatePlay}));
  EXPECT_EQ(manager->apm_subEntityId().get(), 703);
  // An audio not on the list starts the programme at its first audio.
  manager->apm_playProgrammeWithId(300, 999);
  ASSERT_TRUE(test::spinUntil([&] { return requests == 2 && manager->apm_state().get() == APM_StateLoading; }));
  EXPECT_EQ(manager->apm_subEntityId().get(), 701);
}

TEST_F(PlayManagerTest, TheLastHistoryEntryIsParkedWithoutPlaying) {
  startAndPlay(5);
  clock->advance(6000);  // saved at about 6 s
  EXPECT_TRUE(manager->apm_loadTrackIfNeedByCache(true));  // playing: nothing changes
  EXPECT_EQ(manager->apm_state().get(), APM_StatePlay);
  manager->apm_reset();
  const auto history = ZQDBManager::shareDBManager().queryLastPlayHistoryData();
  ASSERT_TRUE(history);
  ASSERT_GT(history->progress, 5.0);

  // The book detail is not stored: nothing is parked and nothing is reported.
  EXPECT_FALSE(manager->apm_loadTrackIfNeedByCache(true));
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_FALSE(manager->apm_error());
  EXPECT_FALSE(manager->apm_curPlayItem());

  ASSERT_TRUE(ZQDBManager::shareDBManager().saveBookDetailInfoToDatabase(*book));
  const size_t before = engines.size();
  EXPECT_TRUE(manager->apm_loadTrackIfNeedByCache(true));
  deliverPages();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_EQ(manager->apm_subEntityId().get(), chapterId(5));
  EXPECT_EQ(manager->apm_timeNeedSeek(), history->progress);
  EXPECT_EQ(engines.size(), before);
  // The parked chapter is current: no second parking.
  EXPECT_TRUE(manager->apm_loadTrackIfNeedByCache(true));
  EXPECT_EQ(bookCalls.size(), 2u);
}

TEST_F(PlayManagerTest, TheLaunchHookResumesOnlyWhenTheSettingIsOn) {
  ZQSettingManager::sharedSettingManager().setContinueLastPlay(false);
  Application::shared().endReceivingRemoteControlEvents();
  manager->configurePlayerAtLaunch();
  EXPECT_TRUE(Application::shared().isReceivingRemoteControlEvents());
  EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
  EXPECT_TRUE(states.empty());

  ZQSettingManager::sharedSettingManager().setContinueLastPlay(true);
  manager->configurePlayerAtLaunch();  // no history at all
  EXPECT_EQ(manager->apm_state().get(), APM_StateError);
  EXPECT_EQ(errorCode(), 8);

  // With an online entry the page loads first; the resumed play then plays it.
  startAndPlay(5);
  manager->apm_reset();
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveBookDetailInfoToDatabase(*book));
  manager->configurePlayerAtLaunch();
  deliverPages();
  EXPECT_EQ(manager->apm_subEntityId().get(), chapterId(5));
  EXPECT_EQ(manager->apm_state().get(), APM_StateLoading);
  reachPlaying();
  EXPECT_EQ(manager->apm_state().get(), APM_StatePlay);
}

// Two managers in one process (the shared one and a test's own): the pager reads the one
// made last, and once that one goes, the one made before it again, so that its next start
// still asks for its page.
using PagerOfManagers = PlayManagerTest;

TEST_F(PagerOfManagers, ReadsTheNewestManagerAndTheOneBeforeOnceItGoes) {
  ZQAPMDataSource& pager = ZQAPMDataSource::shareInstance();
  manager->apm_playWithEntityId(kBookId, 4, 3, 0, 0, false);
  deliverPages();
  ASSERT_EQ(manager->apm_playList().size(), 50);
  EXPECT_FALSE(pager.ampds_needLoadCurPage());

  auto newer = std::make_unique<ZQAudioPlayManager>(
      std::make_unique<ZQAudioListPlayer>(std::make_unique<test::SilentTrackSource>()));
  EXPECT_TRUE(pager.ampds_needLoadCurPage());  // the newer one holds no list
  newer->apm_playWithEntityId(202, 4, 1, 0, 0, false);
  ASSERT_EQ(bookCalls.size(), 2u);
  EXPECT_EQ(bookCalls.back().bookId, 202);
  pager.ampds_cancelLoadEntityData();
  waiting.clear();
  newer.reset();

  EXPECT_FALSE(pager.ampds_needLoadCurPage());
  manager->apm_playWithEntityId(kBookId, 4, 80, 0, 0, false);
  ASSERT_EQ(bookCalls.size(), 3u);
  EXPECT_EQ(bookCalls.back().bookId, kBookId);
  EXPECT_EQ(bookCalls.back().section, 80);
  deliverPages();
  EXPECT_EQ(manager->apm_subEntityIndex(), 80);

  // The older one going first leaves the newest serving.
  auto newest = std::make_unique<ZQAudioPlayManager>(
      std::make_unique<ZQAudioListPlayer>(std::make_unique<test::SilentTrackSource>()));
  manager.reset();
  newest->apm_playWithEntityId(kBookId, 4, 7, 0, 0, false);
  ASSERT_EQ(bookCalls.size(), 4u);
  EXPECT_EQ(bookCalls.back().section, 7);
  pager.ampds_cancelLoadEntityData();
  waiting.clear();
}
