/*
 * Runs one play manager against scripted neighbours: stream engine, audio session, network info
 * and book loader are replaced in SetUp and reset in TearDown. A play request for a book ends in
 * the request hook, which parks it in `waiting` until deliverPages answers it with generated
 * chapters. The test then moves the stream by hand, as reachPlaying and finishTrack emit the
 * states a real engine would report. The hooks are process-wide and some capture the fixture, so
 * they must not outlast it.
 */
#include "PlayManagerTestSupport.h"

#include "API/ZQError.h"
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayItem.h"
#include "models/ZQSection.h"
#include "platform/foundation/Clock.h"
#include <QFile>
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/media/NowPlaying.h"

namespace zq::test {

void SilentTrackSource::requestUrlForTrack(const std::shared_ptr<AudioTrack>&, UrlSuccess, UrlFailure failure) {
  // Records a failure without ending the test, and the failure callback still runs so that the
  // player is not left waiting for an address.
  ADD_FAILURE() << "a test track without an address";
  if (failure) failure(ZQError::defaultNetworkError());
}

void SilentTrackSource::loadArtworkForTrack(const std::shared_ptr<AudioTrack>&, ArtworkCompletion complete) {
  if (complete) complete(std::nullopt);
}

void PlayManagerTest::SetUp() {
  // The factory lists the engines it makes in `engines`, where engine() looks for the newest one.
  FakeStreamEngine::installFactory(&engines);
  AudioSession::install(std::make_shared<FakeAudioSession>());
  NowPlaying::shared().reset();
  network = std::make_shared<FakeNetworkInfo>();
  NetworkInfo::install(network);
  ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
  ZQSettingManager::sharedSettingManager().setAutoPlayNext(true);
  book = bookDetail(kBookId);

  // Nothing is answered here. Each call is kept twice: `bookCalls` is the full record for
  // assertions, while `waiting` is emptied by deliverPages.
  ZQPlayOriginalData::setBookRequest([this](qint64 bookId, qint64 section, qint64 direction, qint64 listType,
                                            ZQPlayListSuccess success, ZQPlayListFailure failure) {
    BookCall call{bookId, section, direction, listType, std::move(success), std::move(failure)};
    bookCalls.push_back(call);
    waiting.push_back(call);
  });
  // Programme requests are not queued; they fail at once, inside the call.
  ZQPlayOriginalData::setProgrammeRequest([](qint64, qint64, ZQPlayListSuccess, ZQPlayListFailure failure) {
    failure(ZQError::defaultNetworkError());
  });

  manager = std::make_unique<ZQAudioPlayManager>(
      std::make_unique<ZQAudioListPlayer>(std::make_unique<SilentTrackSource>()));
  // The observer writes to `states`, a member declared after `manager` and so destroyed before it.
  // TearDown therefore resets the manager explicitly.
  manager->apm_state().observe(nullptr, [this](const quint64& state, const quint64&) { states.push_back(state); });
}

void PlayManagerTest::TearDown() {
  // The order matters: the pending load is cancelled, the manager goes, and then the main queue
  // runs dry while the fixture's members still exist. Only after that are the hooks taken away.
  ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
  manager.reset();
  drainMainQueue();
  ZQPlayOriginalData::setBookRequest(nullptr);
  ZQPlayOriginalData::setProgrammeRequest(nullptr);
  setDownloadedAudioLocator(nullptr);
  StreamEngine::setFactory(nullptr);
  NetworkInfo::install(nullptr);
  AudioSession::install(std::make_shared<FakeAudioSession>());
}

// Reads `bookChapters` and `bookCover` at the time of the call, so a test can change them between
// two page requests.
std::shared_ptr<ZQBookDetail> PlayManagerTest::bookDetail(qint64 bookId) const {
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = bookId;
  detail->name = QStringLiteral("书%1").arg(bookId);
  detail->announcer = QStringLiteral("主播");
  detail->sections = bookChapters;
  detail->sort = 0;
  if (!bookCover.isEmpty()) detail->setCover(bookCover);
  return detail;
}

QList<std::shared_ptr<ZQBaseModel>> PlayManagerTest::pageRecords(qint64 page, qint64 bookId) const {
  QList<std::shared_ptr<ZQBaseModel>> records;
  ZQList<ZQSection> sections;
  // Pages count from 0 and chapters from 1. With 120 chapters, page 0 holds 1 to 50, page 2 holds
  // 101 to 120, and page 3 is empty because it would start at 151.
  for (qint64 s = page * kPageSize + 1; s <= std::min<qint64>((page + 1) * kPageSize, bookChapters); ++s) {
    // A left-out chapter makes its page shorter; the chapters after it keep their numbers.
    if (missingSections.contains(s)) continue;
    auto chapter = std::make_shared<ZQSection>();
    chapter->sId = chapterId(s);
    chapter->sBookId = bookId;
    chapter->section = s;
    chapter->name = QStringLiteral("第%1章").arg(s);
    chapter->path = QStringLiteral("http://127.0.0.1:9/%1/%2.mp3").arg(bookId).arg(s);
    chapter->length = 100;
    if (paidSections.contains(s)) {
      chapter->payType = 1;
      chapter->strategy = paidStrategy;
    }
    sections.append(chapter);
    records.append(chapter);
  }
  // As the loader does: the page is stored, so chapter reads find it.
  ZQDBManager::shareDBManager().savebookSectionToDatabase(sections, bookId, page + 1);
  return records;
}

void PlayManagerTest::deliverPages() {
  // The queue is checked again after each answer, so a request made from inside a callback is
  // answered in the same call. The entry is copied and removed before its callback runs, because a
  // new request may move the vector's storage.
  while (!waiting.empty()) {
    const BookCall call = waiting.front();
    waiting.erase(waiting.begin());
    if (failPages) {
      call.failure(ZQError::errorWithMessage(QStringLiteral("页面加载失败"), 500));
      continue;
    }
    // Chapter 50 gives (50 - 1) / 50 = page 0 and chapter 51 gives page 1. From chapter 51,
    // direction 0 then asks for page 0 and direction 2 for page 2.
    const qint64 current = std::max<qint64>(0, (call.section - 1) / kPageSize);
    const qint64 page = call.direction == 0 ? current - 1 : call.direction == 2 ? current + 1 : current;
    auto detail = bookDetail(call.bookId);
    // `book` becomes the very object handed to the loader's callback, so a test that reads or
    // changes it works on the detail last delivered.
    if (call.bookId == kBookId) detail = book = bookDetail(kBookId);
    call.success(detail, pageRecords(page, call.bookId));
  }
}

// Replaces the earlier set: the old chapters lose their download state first, then the download
// table, the audio status, the files and the locator are brought in line with the new list.
void PlayManagerTest::setDownloaded(const QList<qint64>& sections) {
  auto& db = ZQDBManager::shareDBManager();
  for (qint64 s : m_downloaded) db.updateDownloadStatusAndSetLoclPathNull(chapterId(s), 4);
  m_downloaded = sections;
  for (qint64 s : sections) {
    ZQDownloadItem item;
    item.dId = chapterId(s);
    item.dEntityId = kBookId;
    item.dSection = s;
    item.name = QStringLiteral("第%1章").arg(s);
    item.entityType = 4;
    item.downloadStatus = 4;
    item.belong = book;
    ASSERT_TRUE(db.insertDownloadTaskToDatabaseWithDonwloadItem(item));
    ASSERT_TRUE(db.saveAudioStatus(chapterId(s), 4, 4));
  }
  const QString folder = Paths::documents();
  for (qint64 s : sections) {
    QFile file(folder + QStringLiteral("/%1.mp3").arg(s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ID3");
  }
  // The locator outlives this call, so it holds copies of the list and the folder. Files from an
  // earlier set may remain on disk, but it does not report them.
  setDownloadedAudioLocator([sections, folder](qint64 audioId, qint64) -> std::optional<QString> {
    for (qint64 s : sections)
      if (chapterId(s) == audioId) return folder + QStringLiteral("/%1.mp3").arg(s);
    return std::nullopt;
  });
}

// Goes through the whole online start: the request is queued, its page delivered, and the manager
// must be loading the wanted chapter before the stream reports anything. A fatal assertion leaves
// only this helper, not the test that called it.
void PlayManagerTest::startAndPlay(qint64 section, qint64 durationMs) {
  manager->apm_playWithEntityId(kBookId, 4, section, 0, 0);
  deliverPages();
  ASSERT_EQ(manager->apm_subEntityIndex(), section);
  ASSERT_EQ(manager->apm_state().get(), APM_StateLoading);
  reachPlaying(durationMs);
  ASSERT_EQ(manager->apm_state().get(), APM_StatePlay);
}

// Needs an open stream. The length is set before the first state is emitted, so it is known by the
// time the manager hears of buffering or playing.
void PlayManagerTest::reachPlaying(qint64 durationMs) {
  ASSERT_FALSE(engines.empty());
  engine().setDurationMs(durationMs);
  engine().emitState(StreamState::Buffering);
  engine().emitState(StreamState::Playing);
  clock->advance(250);
  // A pending start position is sought on the first report; playing follows the seek.
  if (manager->player().alp_state().get() == ALP_StateLoading) {
    engine().emitState(StreamState::Playing);
    clock->advance(250);
  }
}

// Only reports the end. What follows is the manager's decision, so engine() may refer to another
// stream afterwards.
void PlayManagerTest::finishTrack() {
  ASSERT_FALSE(engines.empty());
  engine().emitState(StreamState::PlaybackCompleted);
}

// The list must not be empty. Fetch the reference again after a track change, as the manager may
// have destroyed the old stream.
FakeStreamEngine& PlayManagerTest::engine() { return *engines.back(); }

std::vector<FakeAnalytics::EventRecord> PlayManagerTest::analyticsEvents() const {
  // If the installed analytics is not the fake, the cast gives null and the list is empty, so
  // playEvents returns 0.
  auto* analytics = dynamic_cast<FakeAnalytics*>(&Analytics::shared());
  return analytics ? analytics->events() : std::vector<FakeAnalytics::EventRecord>{};
}

int PlayManagerTest::playEvents() const {
  int plays = 0;
  for (const auto& event : analyticsEvents())
    if (event.id == "sum_online_play" || event.id == "sum_offline_play") ++plays;
  return plays;
}

}  // namespace zq::test
