// The programme audio list's model against the local service: first load, the stored
// copy's lifetime on the virtual clock (fresh at exactly the lifetime, delivered twice
// one second later), failures with and without a stored list, empty and hostile replies,
// the downloaded path, the auto-play step, reversing and the check marks.
#include <gtest/gtest.h>

#include <QSet>
#include <QUrl>

#include "ApiTestSupport.h"
#include "DetailTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "detail/ui/ZQLProgrammeContentListVCModel.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "screen/ui/ZQNavigationBarItem.h"

namespace zq::test::programme_audio_list_model_test {
namespace {

// The model runs against a real database and the local service, while a virtual clock decides how
// old the stored rows are. A typical test loads once to fill the database, advances the clock past
// the lifetime and loads again; it then compares the lists delivered, the failures and the number
// of requests. The programme's detail row carries the stored sort order, so it is written before
// the first load. The clock and the lifetime strategy are global, and every test sets them up
// afresh.
const QString kAudiosPath = QStringLiteral("/zzharu/snsresource/getAblumnAudios.action");
// Programme numbers the local service answers differently: 120 audios, five, none, a refusal with
// status 20, a list that is no array, and malformed records.
constexpr qint64 kHundredTwenty = 5301;
constexpr qint64 kFive = 5302;
constexpr qint64 kNone = 5303;
constexpr qint64 kMissing = 5304;
constexpr qint64 kNotAList = 5305;
constexpr qint64 kHostile = 5306;

// Wraps a JSON body as the single form field a reply consists of. Percent-encoding keeps its
// quotes, braces and Chinese text inside that one value.
QString encoded(const QByteArray& body) {
  return QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body)));
}

// What one load delivered.
struct Deliveries {
  // A success without a list is recorded as an empty entry, so the number of entries is the number
  // of success calls.
  QList<QList<qint64>> lists;  // audio numbers of each success
  // An entry can be null: the downloaded list reports a failure without an error.
  QList<ZQErrorPtr> failures;
  int failureCalls = 0;
};

class ProgrammeAudioListModelTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    // Without a strategy the built-in lifetime of 1800 seconds applies, which the ages in these
    // tests are built around.
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    clock = std::make_shared<VirtualClock>(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
    Clock::install(clock);
  }
  // Takes the global strategy and clock away before the base class cleans up, so neither reaches
  // the next test.
  void TearDown() override {
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    Clock::install(nullptr);
    ActionTest::TearDown();
  }

  // Builds a model for a programme, by default writing its detail row first. The model starts with
  // order type 1, descending; a load takes the order from the stored row.
  std::unique_ptr<ZQLProgrammeContentListVCModel> model(qint64 id, qint64 sections = 120, bool storeDetail = true) {
    auto p = std::make_shared<ZQProgramme>();
    p->pId = id;
    p->sections = sections;
    p->name = QStringLiteral("节目%1").arg(id);
    if (storeDetail) {
      EXPECT_TRUE(ZQDBManager::shareDBManager().updateProgrammeDetail(p.get()));
    }
    auto m = std::make_unique<ZQLProgrammeContentListVCModel>();
    m->programme = p;
    m->orderType = 1;
    return m;
  }
  // Starts a load and waits until `expected` deliveries (successes and failures) arrived.
  Deliveries load(ZQLProgrammeContentListVCModel& m, int expected) {
    // Shared with both callbacks, so one that arrives after a timeout still writes to live memory
    // and not to a finished stack frame.
    auto d = std::make_shared<Deliveries>();
    m.loadDataWithSuccessListBlock(
        [d](const ZQOptionalList<ZQProgrammeAudio>& list, ZQLProgrammeContentListVCModel*) {
          QList<qint64> numbers;
          if (list)
            for (const auto& a : *list) numbers << a->section;
          d->lists << numbers;
        },
        [d](const ZQErrorPtr& error, ZQLProgrammeContentListVCModel*) {
          d->failures << error;
          ++d->failureCalls;
        });
    // Waits for at least the expected number; the quiet period that follows lets surplus
    // deliveries in as well. Callers therefore compare the exact counts in the result, and a load
    // that delivers once too often is caught.
    EXPECT_TRUE(spinUntil([&] { return d->lists.size() + d->failureCalls >= expected; }, 10000));
    // Nothing more arrives afterwards.
    EXPECT_TRUE(spinUntilQuiet());
    return *d;
  }
  // Counts all requests to the audio path so far, so tests take the number before a load and
  // compare the difference.
  qsizetype requests() const { return received(kAudiosPath).size(); }
  // Both ends are included and the direction follows the arguments: (120, 1) counts down through
  // 120 values, (1, 120) counts up.
  static QList<qint64> numbers(qint64 from, qint64 to) {
    QList<qint64> out;
    for (qint64 s = from; from <= to ? s <= to : s >= to; s += from <= to ? 1 : -1) out << s;
    return out;
  }

  std::shared_ptr<VirtualClock> clock;
};

TEST_F(ProgrammeAudioListModelTest, FirstLoadAsksOnceThenTheStoredCopyLivesExactlyItsLifetime) {
  auto m = model(kHundredTwenty);
  const qsizetype before = requests();
  Deliveries first = load(*m, 1);
  ASSERT_EQ(first.lists.size(), 1);
  EXPECT_EQ(first.failureCalls, 0);
  // Stored, then read back in the stored order (a new detail row: descending).
  EXPECT_EQ(first.lists[0], numbers(120, 1));
  ASSERT_EQ(requests(), before + 1);
  EXPECT_TRUE(hasParams(lastParams(kAudiosPath), {{"ablumnId", kHundredTwenty}, {"sortType", 1}}));
  EXPECT_EQ(m->orderType, 1);

  // A stored ascending order is asked for and shown.
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveProgrammeAudioListWithProgrammeId(kHundredTwenty, 0));
  // The same model loads again, so its list in memory is dropped first.
  m->audios.reset();
  clock->advance(1801 * 1000);
  // Two deliveries: the expired rows at once, then the reply. The second shows that the reply too
  // is given in the stored order.
  Deliveries asc = load(*m, 2);
  ASSERT_EQ(asc.lists.size(), 2);
  EXPECT_EQ(asc.lists[1], numbers(1, 120));
  EXPECT_TRUE(hasParams(lastParams(kAudiosPath), {{"ablumnId", kHundredTwenty}, {"sortType", 0}}));

  struct Case {
    qint64 ageSeconds;
    int deliveries;
    int newRequests;
  } cases[] = {{1800, 1, 0}, {1801, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ageSeconds);
    // Rows written now, then aged on the clock.
    auto fresh = model(kHundredTwenty);
    load(*fresh, 1);
    clock->advance(c.ageSeconds * 1000);
    // A new model, so it can hold no list from the load before and has to start from the database.
    auto again = model(kHundredTwenty);
    const qsizetype asked = requests();
    Deliveries d = load(*again, c.deliveries);
    EXPECT_EQ(d.lists.size(), c.deliveries);
    EXPECT_EQ(d.failureCalls, 0);
    EXPECT_EQ(requests(), asked + c.newRequests);
    for (const auto& list : d.lists) EXPECT_EQ(list.size(), 120);
    // isCacheValid answers true once the stored copy has expired, so false is the fresh case.
    EXPECT_EQ(again->isCacheValid(), false) << "the reply (or a fresh copy) is not expired";
  }
}

TEST_F(ProgrammeAudioListModelTest, TheLifetimeComesFromTheStrategyWhenOneIsInstalled) {
  // The lifetime arrives as text, in seconds, under this one mark; other marks get no value.
  ZQSimpleDBCache::setStrategyValueProvider([](const QString& mark) -> std::optional<QString> {
    if (mark == QStringLiteral("resRefresh")) return QStringLiteral("60");
    return std::nullopt;
  });
  auto m = model(kFive, 5);
  load(*m, 1);
  // 61 seconds is far below the built-in 1800, so an expiry here can come only from the strategy.
  clock->advance(61 * 1000);
  auto again = model(kFive, 5);
  // Checked first, so that the expiry below is about a stored list and not about a missing one.
  ASSERT_TRUE(again->cachedData());
  EXPECT_TRUE(again->isCacheValid());  // expired after 61 s under a 60-s lifetime
  const qsizetype asked = requests();
  EXPECT_EQ(load(*again, 2).lists.size(), 2);
  EXPECT_EQ(requests(), asked + 1);
}

TEST_F(ProgrammeAudioListModelTest, FailuresReachTheBlockOnlyWhenNothingIsStored) {
  // Nothing stored: one failure with the reply's code, no success.
  auto m = model(kFive, 5);
  // Affects the next request only and must be set before the load that is to fail. The load after
  // this one gets the service's normal reply and fills the database.
  failNext(kAudiosPath, encoded(R"({"status":10,"msg":"断网了"})"));
  Deliveries d = load(*m, 1);
  EXPECT_TRUE(d.lists.isEmpty());
  ASSERT_EQ(d.failureCalls, 1);
  ASSERT_TRUE(d.failures[0]);
  EXPECT_EQ(d.failures[0]->errorCode(), 10);

  // An expired stored list: delivered at once, and again (old list, no error) after the failure.
  load(*m, 1);
  clock->advance(1801 * 1000);
  failNext(kAudiosPath, encoded(R"({"status":35,"msg":"忙"})"));
  Deliveries stale = load(*m, 2);
  // With a stored list to fall back on, the caller never hears of status 35; it just gets the same
  // five audios a second time.
  EXPECT_EQ(stale.failureCalls, 0);
  ASSERT_EQ(stale.lists.size(), 2);
  EXPECT_EQ(stale.lists[1], stale.lists[0]);
  EXPECT_EQ(stale.lists[1].size(), 5);
}

TEST_F(ProgrammeAudioListModelTest, EmptyAndHostileRepliesNeverLoseTheStoredRows) {
  // A programme with no audios: one success with an empty list.
  auto none = model(kNone, 0);
  Deliveries empty = load(*none, 1);
  ASSERT_EQ(empty.lists.size(), 1);
  EXPECT_TRUE(empty.lists[0].isEmpty());
  EXPECT_EQ(empty.failureCalls, 0);
  // An empty list does not count as loaded, even though the load succeeded.
  EXPECT_FALSE(none->isSectionLoaded());

  // A refusal by status (20) with nothing stored fails with that code.
  auto missing = model(kMissing, 3);
  Deliveries refused = load(*missing, 1);
  ASSERT_EQ(refused.failureCalls, 1);
  ASSERT_TRUE(refused.failures[0]);
  EXPECT_EQ(refused.failures[0]->errorCode(), 20);

  // "list" not an array reads as an empty reply: stored rows stay.
  auto& db = ZQDBManager::shareDBManager();
  auto notAList = model(kNotAList, 2);
  ZQList<ZQProgrammeAudio> stored;
  for (qint64 s = 1; s <= 2; ++s) {
    auto a = std::make_shared<ZQProgrammeAudio>();
    // Numbers 9901 and 9902 are made up for these rows.
    a->aId = 9900 + s;
    a->section = s;
    a->name = QStringLiteral("存%1").arg(s);
    stored << a;
  }
  ASSERT_TRUE(db.replaceAllAudiosOfProgramme(notAList->programme.get(), stored));
  // Makes the stored rows expire; while they were fresh, the load would not ask the service and
  // the odd reply would never arrive.
  clock->advance(1801 * 1000);
  Deliveries kept = load(*notAList, 2);
  ASSERT_EQ(kept.lists.size(), 2);
  EXPECT_EQ(kept.lists[1], QList<qint64>({2, 1}));  // the stored rows, descending
  // Read from the database as well, because the delivered list alone would not prove that the rows
  // survived there.
  EXPECT_EQ(db.queryAllAudiosOfProgrammeId(kNotAList)->size(), 2);

  // Duplicate ids, numbers 0 and below, markup and line breaks, a record of wrong types.
  auto hostile = model(kHostile, 3);
  Deliveries odd = load(*hostile, 1);
  ASSERT_EQ(odd.lists.size(), 1);
  QList<qint64> ids;
  for (const auto& a : *hostile->audios) ids << a->aId;
  // A set drops repeats, so equal sizes mean that no number occurs twice.
  EXPECT_EQ(QSet<qint64>(ids.cbegin(), ids.cend()).size(), ids.size()) << "one row per id";
  bool markupKept = false;
  // Either name is enough. The first shows that markup and a line break are kept as plain text.
  for (const auto& a : *hostile->audios) markupKept |= a->name == QStringLiteral("<b>加粗</b>\n第二行") ||
                                                      a->name == QStringLiteral("重复的编号");
  EXPECT_TRUE(markupKept);
}

TEST_F(ProgrammeAudioListModelTest, DownloadedListHoldsOnlyFinishedAudiosInTheStoredOrder) {
  auto m = model(kFive, 5);
  load(*m, 1);
  auto& db = ZQDBManager::shareDBManager();
  // Finished: 2 and 4; 3 is only waiting.
  for (qint64 s : {2, 3, 4}) {
    auto audio = std::make_shared<ZQProgrammeAudio>();
    // Follows the service's numbering for this programme, 530200 plus the section, so the tasks
    // refer to audios of the loaded list.
    audio->aId = 530200 + s;
    audio->section = s;
    audio->name = QStringLiteral("晨读第%1期").arg(s);
    auto item = audio->convertToDownloadItem();
    item->dEntityId = kFive;
    item->belong = m->programme;
    item->entityType = 2;
    // Status 4 is finished and 1 is waiting. Audio 3 belongs to the same programme and differs
    // only in this status, so nothing else can keep it off the list.
    item->downloadStatus = s == 3 ? 1 : 4;
    ASSERT_TRUE(db.insertDownloadTaskToDatabaseWithDonwloadItem(*item));
  }
  m->displayListType = 1;
  for (qint64 order : {0, 1}) {
    // The order is changed in the database only, so the model has to read it again at each load: 0
    // gives 2, 4 and 1 gives 4, 2.
    ASSERT_TRUE(db.saveProgrammeAudioListWithProgrammeId(kFive, order));
    Deliveries d = load(*m, 1);
    ASSERT_EQ(d.lists.size(), 1);
    EXPECT_EQ(d.lists[0], order == 0 ? QList<qint64>({2, 4}) : QList<qint64>({4, 2}));
  }

  // None finished: a failure without an error, and an empty list.
  auto other = model(kNone, 0);
  other->displayListType = 1;
  Deliveries none = load(*other, 1);
  EXPECT_TRUE(none.lists.isEmpty());
  ASSERT_EQ(none.failureCalls, 1);
  // Having no finished audio is reported through the failure block, but with a null error, so a
  // caller must test the pointer before reading a code.
  EXPECT_EQ(none.failures[0], nullptr);
  EXPECT_EQ(other->audioCount(), 0);
}

TEST_F(ProgrammeAudioListModelTest, AutoPlayStartsOnceAfterTheFirstNonEmptyDelivery) {
  // The factory adds each engine it makes to this list, so its size tells how many times playing
  // was started.
  std::vector<FakeStreamEngine*> engines;
  FakeStreamEngine::installFactory(&engines);
  AudioSession::install(std::make_shared<FakeAudioSession>());
  auto manager = std::make_unique<ZQAudioPlayManager>();
  setScreensPlayManager(manager.get());
  network->setStatus(NetworkInfo::ReachableViaWiFi);

  auto m = model(kFive, 5);
  // Fills the database, so that the next load has rows to deliver before the reply. Each of its
  // two deliveries is then a chance to start playing.
  load(*m, 1);
  clock->advance(1801 * 1000);  // two deliveries for the next load
  auto first = std::make_shared<ZQProgrammeAudio>();
  first->section = 1;  // aId 0: from the start
  first->playTime = 42;
  m->autoPlayingAudio = first;
  Deliveries d = load(*m, 2);
  EXPECT_EQ(d.lists.size(), 2);
  // Cleared once it has been used, which is what keeps the second delivery from starting the audio
  // again.
  EXPECT_EQ(m->autoPlayingAudio, nullptr);
  // Playing starts some time after the load has delivered, so the item is waited for.
  ASSERT_TRUE(spinUntil([&] { return manager->apm_curPlayItem() != nullptr; }, 10000));
  EXPECT_TRUE(spinUntilQuiet());
  const std::shared_ptr<ZQPlayItem> item = manager->apm_curPlayItem();
  EXPECT_EQ(item->albumId(), kFive);
  EXPECT_EQ(item->section, 1);
  // The request had audio number 0 and only its section, so 530201 must have been looked up in the
  // loaded list.
  EXPECT_EQ(manager->apm_subEntityId().get(), 530201);
  EXPECT_EQ(engines.size(), 1u) << "one play call for two deliveries";

  // The global pointer goes before the manager it points to, and the queue is drained so that work
  // left by the manager still finds the fake factory. The factory goes last, but before the engine
  // list it writes to leaves scope.
  setScreensPlayManager(nullptr);
  manager.reset();
  drainMainQueue();
  StreamEngine::setFactory(nullptr);
}

TEST_F(ProgrammeAudioListModelTest, ReverseTwiceRestoresAndStoresTheOrder) {
  auto m = model(kFive, 5);
  load(*m, 1);
  // Copied as plain numbers, because reversing changes the model's own list.
  const QList<qint64> start = [&] {
    QList<qint64> out;
    for (const auto& a : *m->audios) out << a->section;
    return out;
  }();
  const qint64 order = m->orderType;
  m->reverseOrder();
  EXPECT_EQ(m->audios->first()->section, start.last());
  // Reversing also writes the new order to the database, so a later load keeps the direction the
  // user chose.
  EXPECT_EQ(ZQDBManager::shareDBManager().queryProgrammeAudioListOrderWithProgrammeId(kFive), m->orderType);
  m->reverseOrder();
  QList<qint64> back;
  for (const auto& a : *m->audios) back << a->section;
  EXPECT_EQ(back, start);
  EXPECT_EQ(m->orderType, order);
  EXPECT_EQ(ZQDBManager::shareDBManager().queryProgrammeAudioListOrderWithProgrammeId(kFive), order);
}

TEST_F(ProgrammeAudioListModelTest, CheckMarksAreMadePerAudioAndReportReplacementsWithBothValues) {
  // No detail row is stored: the check marks depend only on the list in memory, which is assigned
  // by hand.
  auto m = model(kFive, 5, false);
  ZQList<ZQProgrammeAudio> twelve;
  for (int i = 0; i < 12; ++i) twelve << std::make_shared<ZQProgrammeAudio>();
  m->audios = twelve;
  QList<ListChange<bool>> seen;
  QObject owner;
  // Watching starts before the reset, so the reset may be reported too; the list of changes is
  // emptied before the replacement is tested.
  m->observeSelectedIndexPaths(&owner, [&](const ListChange<bool>& c) { seen << c; });
  m->resetSelectedIndexPaths();
  // One mark for each of the twelve audios, all off. Marks are addressed by position, so they must
  // be reset when the list changes length.
  EXPECT_EQ(m->selectedIndexPaths().items(), QList<bool>(12, false));
  EXPECT_FALSE(m->isSelectedItemNeedDelete());
  seen.clear();
  m->replaceObjectInSelectedIndexPathsAtIndex(3, true);
  // Index 40 of 12 is ignored without a report, so only the change at index 3 is seen.
  m->replaceObjectInSelectedIndexPathsAtIndex(40, true);  // past the end: nothing
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].kind, ChangeKind::Replacement);
  EXPECT_EQ(seen[0].oldElements, QList<bool>{false});
  EXPECT_EQ(seen[0].newElements, QList<bool>{true});
  EXPECT_TRUE(m->isSelectedItemNeedDelete());
  // Set by hand, so that the return to 0 below can only come from clearing the marks.
  m->selectedCount = 1;
  m->clearSelectedIndexPaths();
  EXPECT_EQ(m->selectedCount, 0);
  EXPECT_FALSE(m->isSelectedItemNeedDelete());
}

}  // namespace
}  // namespace zq::test::programme_audio_list_model_test
