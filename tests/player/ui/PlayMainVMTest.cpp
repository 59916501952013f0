// The main player page's view model against the local service: a fresh stored detail
// answers without a request, a stale one is fetched and merged into the player's record
// (keeping what only the client knows), code 20 pauses, nothing happens while the first
// page loads, and an answer that comes after the player moved on is dropped.
#include "ApiTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"
#include "PlayAudio/PlayerManager/ZQPlayOriginalData.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQBookDetail.h"
#include "models/ZQSection.h"
#include "platform/foundation/Clock.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"
#include "player/ui/ZQPlayMainVM.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "support/TestSupport.h"

#include <vector>

namespace zq::test::play_main_vm_test {
namespace {

const QString kDetailPath = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");
constexpr qint64 kBook = 101;   // served: "青石街旧事", chapters 1011–1013
constexpr qint64 kOther = 102;  // served: "星海拾遗"

class PlayMainVMTest : public ApiTest, protected ActionTestSupport {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    ASSERT_NE(service, nullptr);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
    FakeStreamEngine::installFactory(&engines);
    AudioSession::install(std::make_shared<FakeAudioSession>());
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQPlayOriginalData::setBookRequest([this](qint64 bookId, qint64, qint64, qint64, ZQPlayListSuccess ok,
                                              ZQPlayListFailure) { pages.push_back({bookId, std::move(ok)}); });
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
  }
  void TearDown() override {
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    ZQPlayOriginalData::setBookRequest(nullptr);
    StreamEngine::setFactory(nullptr);
    ApiTest::TearDown();
  }

  // The player's own record of a book, with what only the client knows about it.
  static std::shared_ptr<ZQBookDetail> clientRecord(qint64 bookId) {
    auto detail = std::make_shared<ZQBookDetail>();
    detail->bId = bookId;
    detail->name = QStringLiteral("本地书名");
    detail->sections = 3;
    detail->sort = 1;
    detail->strategy = 3;
    detail->downloadedSectionCount = 2;
    detail->enterPlayType = 5;
    detail->listenPrice = 99;
    return detail;
  }
  // Starts the book and answers its first page with the client's record.
  std::shared_ptr<ZQBookDetail> load(qint64 bookId, bool playNow = false) {
    manager->apm_startPlayWithEntityIdByIndex(bookId, 4, 1, 0, 0, playNow);
    EXPECT_EQ(manager->apm_state().get(), quint64(APM_StateLoadCurrPage));
    auto record = clientRecord(bookId);
    ZQList<ZQSection> sections;
    QList<std::shared_ptr<ZQBaseModel>> list;
    for (qint64 s = 1; s <= 3; ++s) {
      auto chapter = std::make_shared<ZQSection>();
      chapter->sId = bookId * 10 + s;
      chapter->sBookId = bookId;
      chapter->section = s;
      chapter->length = 100;
      sections.append(chapter);
      list.append(chapter);
    }
    ZQDBManager::shareDBManager().savebookSectionToDatabase(sections, bookId, 1);
    EXPECT_TRUE(spinUntil([&] { return !pages.empty(); }));
    auto page = pages.back();
    pages.clear();
    page.second(record, list);
    drainMainQueue();
    EXPECT_EQ(manager->apm_entity(), record);
    return record;
  }

  struct Calls {
    std::vector<bool> successes;
    std::vector<qint64> failures;
    quint64 stateAtFailure = 99;
  };
  void refresh(ZQPlayMainVM& vm, Calls& calls) {
    vm.updateBookOrProgrammeDetailIfNeedsSuccess([&calls](bool updated) { calls.successes.push_back(updated); },
                                                 [&calls, this](const ZQErrorPtr& e) {
                                                   calls.failures.push_back(e ? e->errorCode() : -1);
                                                   calls.stateAtFailure = manager->apm_state().get();
                                                 });
  }

  std::vector<FakeStreamEngine*> engines;  // outlives the manager, whose fakes leave it
  std::unique_ptr<ZQAudioPlayManager> manager;
  std::vector<std::pair<qint64, ZQPlayListSuccess>> pages;
};

TEST_F(PlayMainVMTest, NothingLoadedOrFirstPageLoadingAnswersNoAndCallsNothing) {
  ZQPlayMainVM vm;
  Calls calls;
  EXPECT_FALSE(vm.isLiked());
  EXPECT_FALSE(vm.checkEntityAudioSourceIsForbiddenDownload());
  refresh(vm, calls);
  manager->apm_startPlayWithEntityIdByIndex(kBook, 4, 1, 0, 0, false);  // state 6 until the page comes
  ASSERT_EQ(manager->apm_state().get(), quint64(APM_StateLoadCurrPage));
  refresh(vm, calls);
  drainMainQueue();
  EXPECT_TRUE(calls.successes.empty());
  EXPECT_TRUE(calls.failures.empty());
  EXPECT_EQ(received(kDetailPath).size(), 0) << "no request is sent";
}

TEST_F(PlayMainVMTest, FreshStoredDetailAnswersNoWithoutARequest) {
  auto stored = clientRecord(kBook);
  stored->commentMean = QStringLiteral("4.5");  // as the detail request leaves it
  stored->cantDown = 1;
  auto& db = ZQDBManager::shareDBManager();
  ASSERT_TRUE(db.saveBookDetailInfoToDatabase(*stored));
  ASSERT_TRUE(db.updateBookLastUpdateTimeByBookId(kBook));
  load(kBook);
  // Fresh means stamped before now: on a millisecond clock a stamp of this very
  // millisecond has age 0 and is stale, so let the clock pass it first.
  ASSERT_TRUE(spinUntil([&] { return Clock::current()->nowSeconds() > db.queryBookLastUpdateTimeByBookId(kBook); }));
  ZQPlayMainVM vm;
  EXPECT_TRUE(vm.checkEntityAudioSourceIsForbiddenDownload());
  Calls calls;
  refresh(vm, calls);
  EXPECT_EQ(calls.successes, std::vector<bool>({false}));
  EXPECT_EQ(received(kDetailPath).size(), 0);
}

TEST_F(PlayMainVMTest, StaleDetailIsFetchedAndMergedKeepingWhatOnlyTheClientKnows) {
  const auto record = load(kBook);
  ZQPlayMainVM vm;
  Calls calls;
  refresh(vm, calls);
  ASSERT_TRUE(spinUntil([&] { return !calls.successes.empty() || !calls.failures.empty(); }));
  EXPECT_EQ(calls.successes, std::vector<bool>({true}));
  EXPECT_EQ(received(kDetailPath).size(), 1);
  EXPECT_EQ(manager->apm_entity(), record) << "merged into the player's own record";
  EXPECT_EQ(record->name, QStringLiteral("青石街旧事"));
  EXPECT_EQ(record->desc(), QStringLiteral("一条老街上的三段往事。"));
  EXPECT_EQ(record->commentMean, QStringLiteral("4.5"));
  EXPECT_EQ(record->commentCount, 2);  // the two comments the comment list shows
  EXPECT_EQ(record->listenPrice, 0) << "an absent price is merged too";
  EXPECT_TRUE(record->cover().contains(QStringLiteral("images/books/101")));
  EXPECT_EQ(record->bId, kBook);
  EXPECT_EQ(record->sort, 1);
  EXPECT_EQ(record->strategy, 3);
  EXPECT_EQ(record->downloadedSectionCount, 2);
  EXPECT_EQ(record->enterPlayType, 5);
}

TEST_F(PlayMainVMTest, CombineTakesEveryDetailFieldAbsentOnesIncluded) {
  auto target = clientRecord(kBook);
  target->author = QStringLiteral("旧作者");
  target->announcerIds = {1, 2};
  target->haveLink = true;
  target->linkAddresses = {QStringLiteral("http://a")};
  target->bookReward = 7;
  target->setCover(QStringLiteral("old.jpg"));
  ZQBookDetail fresh;  // nothing set: every field absent or zero
  fresh.bId = kOther;
  fresh.hot = 5;
  fresh.setDesc(QStringLiteral("新简介"));
  target->combineBookDetail(fresh);
  EXPECT_TRUE(target->author.isNull());
  EXPECT_TRUE(target->name.isNull());
  EXPECT_TRUE(target->announcerIds.isEmpty());
  EXPECT_FALSE(target->haveLink);
  EXPECT_TRUE(target->linkAddresses.isEmpty());
  EXPECT_EQ(target->bookReward, 0u);
  EXPECT_TRUE(target->storedCover().isNull()) << "an absent cover stays absent, not \"\"";
  EXPECT_EQ(target->hot, 5);
  EXPECT_EQ(target->desc(), QStringLiteral("新简介"));
  EXPECT_EQ(target->bId, kBook);
  EXPECT_EQ(target->sort, 1);
  EXPECT_EQ(target->strategy, 3);
  EXPECT_EQ(target->downloadedSectionCount, 2);
}

TEST_F(PlayMainVMTest, Code20PausesPlaybackBeforeTheFailureAndOtherCodesDoNot) {
  for (const int code : {5, 20}) {
    load(kBook, true);
    ASSERT_TRUE(spinUntil([&] { return !engines.empty() && engines.back()->calls().contains(QStringLiteral("play")); }))
        << "the first chapter's address comes from the service";
    engines.back()->emitState(StreamState::Playing);
    ASSERT_TRUE(spinUntil([&] { return manager->apm_state().get() == APM_StatePlay; }));
    failNext(kDetailPath, QStringLiteral("code=%1").arg(code));
    ZQPlayMainVM vm;
    Calls calls;
    refresh(vm, calls);
    ASSERT_TRUE(spinUntil([&] { return !calls.failures.empty(); })) << code;
    EXPECT_EQ(calls.failures, std::vector<qint64>({code}));
    EXPECT_TRUE(calls.successes.empty());
    if (code == 20) {
      EXPECT_EQ(calls.stateAtFailure, quint64(APM_StatePause)) << "paused before the caller hears";
      EXPECT_TRUE(engines.back()->calls().contains(QStringLiteral("pause")));
    } else {
      EXPECT_EQ(calls.stateAtFailure, quint64(APM_StatePlay));
    }
    EXPECT_EQ(std::static_pointer_cast<ZQBookDetail>(manager->apm_entity())->name, QStringLiteral("本地书名"));
    manager->apm_reset();
    drainMainQueue();
  }
}

TEST_F(PlayMainVMTest, AnAnswerForABookNoLongerPlayingIsDropped) {
  load(kBook);
  control(*service, QStringLiteral("/_test/fail?path=%1&hold=1").arg(kDetailPath));
  ZQPlayMainVM vm;
  Calls calls;
  refresh(vm, calls);
  // The service logs a request once it has answered: the held one is not listed yet.
  const auto other = load(kOther);  // the player moves on while the answer is held back
  control(*service, QStringLiteral("/_test/reset"));
  // The released answer may still be on its way when the reset returns: wait until the
  // client has finished the held request. A second fetch of the first book, made after
  // that, goes through the same hand-offs behind it: by its end the held answer has been
  // handled all the way.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  bool probed = false;
  ZQBookOriginalData().getBookDetailDataFromServerWithBId(
      kBook, [&probed](const std::shared_ptr<ZQBookDetail>&) { probed = true; }, {});
  ASSERT_TRUE(spinUntil([&] { return probed; }));
  drainMainQueue();
  EXPECT_EQ(received(kDetailPath).size(), 2) << "the held answer went out";
  EXPECT_TRUE(calls.successes.empty());
  EXPECT_TRUE(calls.failures.empty());
  EXPECT_EQ(other->name, QStringLiteral("本地书名")) << "nothing of the first book was merged";
  EXPECT_EQ(other->listenPrice, 99);
  EXPECT_TRUE(other->commentMean.isEmpty());
}

}  // namespace
}  // namespace zq::test::play_main_vm_test
