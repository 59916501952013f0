// The book loader against the local service: pages of the play list, the cache-first
// play-list path (stored data used however old), the freshness rules of the detail and
// page paths on a virtual clock, and replies that must not damage what is stored.
#include <gtest/gtest.h>

#include <QUrl>

#include "ApiTestSupport.h"
#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"
#include "PlayAudio/PlayerManager/ZQPlayOriginalData.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQSection.h"
#include "platform/foundation/Clock.h"

namespace zq::test::loader_test_book {
namespace {

const QString kDetailPath = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");
const QString kPagePath = QStringLiteral("/zzharu/bookclient/ClientGetBookResource.action");
// The service refusing a request (an HTTP failure would also move the client to another host).
const QByteArray kBusy = R"({"status":2,"msg":"服务器繁忙"})";

// Keeps the order of the list, so one comparison checks both which chapters came and how they are
// sorted.
QList<qint64> sectionNumbers(const ZQList<ZQSection>& list) {
  QList<qint64> numbers;
  for (const auto& s : list) numbers.append(s->section);
  return numbers;
}

// What one call of a loader delivered.
struct Result {
  // A request may answer more than once (a stored detail at once, a fetched one later), so answers
  // are counted rather than flagged, and many waits look at calls() so that a failure ends them as
  // well.
  int successes = 0;
  int failures = 0;
  QList<std::shared_ptr<ZQBookDetail>> details;  // one per success (may hold nullptr)
  ZQList<ZQSection> list;
  ZQErrorPtr error;
  int calls() const { return successes + failures; }
};

class LoaderBookTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
  }

  // A detail as the detail request stores it (with rating text), stamped now.
  std::shared_ptr<ZQBookDetail> storeDetail(qint64 bookId, qint64 sections, qint64 sort,
                                            const QString& commentMean = QStringLiteral("4.0")) {
    auto detail = std::make_shared<ZQBookDetail>();
    detail->bId = bookId;
    detail->sections = sections;
    detail->sort = sort;
    detail->setName(QStringLiteral("已存的书"));
    detail->commentMean = commentMean;
    auto& db = ZQDBManager::shareDBManager();
    // Saving and stamping are separate steps; the freshness check measures the age from the stamp.
    // An empty commentMean imitates a detail that came from a list, which the check treats as
    // stale.
    EXPECT_TRUE(db.saveBookDetailInfoToDatabase(*detail));
    EXPECT_TRUE(db.updateBookLastUpdateTimeByBookId(bookId));
    return detail;
  }
  // Chapters first..last of a book stored as one page.
  void storePage(qint64 bookId, qint64 page, qint64 first, qint64 last) {
    // The page number is stored as given and not checked against the chapters, so the caller has
    // to work it out from order and count: for a descending book of 120, chapters 70 to 21 are
    // page 2. The id is bookId * 1000 + chapter, for example 101021.
    ZQList<ZQSection> list;
    for (qint64 s = first; s <= last; ++s) {
      auto section = std::make_shared<ZQSection>();
      section->sId = bookId * 1000 + s;
      section->sBookId = bookId;
      section->section = s;
      section->name = QStringLiteral("存%1").arg(s);
      list.append(section);
    }
    EXPECT_TRUE(ZQDBManager::shareDBManager().savebookSectionToDatabase(list, bookId, page));
  }
  // State 4 counts as finished and 2 as still running. The id follows the same formula as in
  // storePage, so a download and a stored chapter of the same number share it.
  void storeDownload(qint64 bookId, qint64 section, qint64 state) {
    ZQDownloadItem item;
    item.dId = bookId * 1000 + section;
    auto book = std::make_shared<ZQBook>();
    book->bId = bookId;
    item.belong = book;
    item.entityType = 4;
    item.dSection = section;
    item.name = QStringLiteral("下%1").arg(section);
    item.downloadStatus = state;
    EXPECT_TRUE(ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(item));
  }

  // This callback and the three after it write into the Result by reference; it must outlive the
  // request, so a test waits for the answer before the Result goes out of scope.
  ZQBookOriginalData::DataSuccess onData(Result& r) {
    return [&r](const std::shared_ptr<ZQBookDetail>& detail, const ZQList<ZQSection>& list) {
      ++r.successes;
      r.details.append(detail);
      r.list = list;
    };
  }
  ZQBookOriginalData::DetailSuccess onDetail(Result& r) {
    return [&r](const std::shared_ptr<ZQBookDetail>& detail) {
      ++r.successes;
      r.details.append(detail);
    };
  }
  ZQBookOriginalData::ListSuccess onList(Result& r) {
    return [&r](const ZQList<ZQSection>& list) {
      ++r.successes;
      r.list = list;
    };
  }
  ZQBookOriginalData::Failure onFailure(Result& r) {
    return [&r](const ZQErrorPtr& error) {
      ++r.failures;
      r.error = error;
    };
  }
  int requests() const { return received(kDetailPath).size() + received(kPagePath).size(); }
  // Replaces the next reply of `path` with `body`.
  void replyNext(const QString& path, const QByteArray& body) const {
    // The service's failure switch is used here to send chosen content with the next reply. The
    // body is percent-encoded because it carries quotes, braces and Chinese text inside a
    // key=value rule.
    failNext(path, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body))));
  }

  ZQBookOriginalData loader;
};

TEST(LoaderBookPages, PageOfAChapterInBothOrdersAndDirections) {
  ZQBookDetail ascending;
  ascending.sections = 120;
  ZQBookDetail descending;
  descending.sections = 120;
  descending.sort = 1;
  // Pages hold 50 chapters and start at 1. Ascending: (51 - 1) / 50 + 1 = 2. Descending counts
  // from the highest chapter: (120 - 71) / 50 + 1 = 1, but (120 - 70) / 50 + 1 = 2. Direction 0
  // takes one page off, 2 adds one, and 1 or the unknown 9 leave the page as it is. The result is
  // not clamped: chapter 1 backwards gives page 0.
  struct Case {
    const ZQBookDetail* detail;
    qint64 section, direction, page;
  } cases[] = {
      {&ascending, 50, 1, 1},  {&ascending, 51, 1, 2},   {&ascending, 1, 0, 0},   {&ascending, 51, 0, 1},
      {&ascending, 50, 2, 2},  {&ascending, 51, 9, 2},   {&descending, 120, 1, 1}, {&descending, 71, 1, 1},
      {&descending, 70, 1, 2}, {&descending, 21, 1, 2},  {&descending, 20, 1, 3}, {&descending, 1, 1, 3},
      {&descending, 71, 2, 2}, {&descending, 120, 0, 0}, {nullptr, 51, 1, 2},
  };
  for (const auto& c : cases) {
    const qint64 sort = c.detail ? c.detail->sort : 0;
    EXPECT_EQ(ZQBookOriginalData::caculatePageNumWithBookDetail(c.detail, c.section, c.direction, sort), c.page)
        << "sort " << sort << " chapter " << c.section << " direction " << c.direction;
  }
}

TEST_F(LoaderBookTest, PlayListUsesStoredDataHoweverOldWithoutARequest) {
  ScopedVirtualClock clock;
  storeDetail(101, 120, 1);
  // Chapter 70 of a descending 120 is on page (120 - 70) / 50 + 1 = 2. The stored number has to
  // equal the one the loader computes, or the page would not be found.
  storePage(101, 2, 21, 70);
  // qint64(30) keeps the product in 64 bits: 30 days are 2,592,000,000 ms, more than a 32-bit int
  // can hold.
  clock->advance(qint64(30) * 24 * 3600 * 1000);  // far beyond any lifetime

  Result r;
  // The fourth argument chooses the chapters' source: 0 the online list, 1 the downloaded one.
  loader.requestPlayOriginalDataWithBookId(101, 70, ZQBookOriginalData::CurrentPage, 0, onData(r), onFailure(r));
  ASSERT_EQ(r.successes, 1);  // at once, from the database
  ASSERT_TRUE(r.details.first());
  EXPECT_EQ(r.details.first()->sections, 120);
  ASSERT_EQ(r.list.size(), 50);
  EXPECT_EQ(r.list.first()->section, 70);  // descending book: highest chapter first
  EXPECT_EQ(r.list.last()->section, 21);
  // Runs whatever the call may have queued, so that a second answer or a refresh in the background
  // would show in the two checks.
  drainMainQueue();
  EXPECT_EQ(r.calls(), 1);
  EXPECT_EQ(requests(), 0);
}

TEST_F(LoaderBookTest, PlayListFetchesAndStoresDetailAndPageWhenNothingIsStored) {
  Result r;
  loader.requestPlayOriginalDataWithBookId(101, 2, ZQBookOriginalData::CurrentPage, 0, onData(r), onFailure(r));
  ASSERT_TRUE(spinUntil([&] { return r.calls() > 0; }));
  ASSERT_EQ(r.successes, 1) << (r.error ? r.error->errorMessage().toStdString() : "");
  ASSERT_TRUE(r.details.first());
  EXPECT_EQ(r.details.first()->bId, 101);  // the reply does not carry the id
  EXPECT_EQ(r.details.first()->announcerIds, QList<qint64>{3001});
  EXPECT_EQ(sectionNumbers(r.list), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(r.list.first()->name, QStringLiteral("第一章 雨巷"));
  EXPECT_TRUE(hasParams(lastParams(kPagePath), {{"bookId", 101}, {"pageNum", 1}, {"pageSize", 50}, {"sortType", 0}}));

  auto& db = ZQDBManager::shareDBManager();
  auto stored = db.getOneBookInfoFromDatabaseByBookId(101);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->commentMean, QStringLiteral("4.5"));
  EXPECT_GT(db.queryBookLastUpdateTimeByBookId(101), 0);
  EXPECT_EQ(db.queryBookSetionFromDatabaseWithBookId(101, 1, 0).size(), 3);
  auto announcers = db.queryAnnouncersDetailWithIds({3001});
  ASSERT_TRUE(announcers && announcers->size() == 1);
  EXPECT_EQ(announcers->first()->nickName, QStringLiteral("白露"));

  // The next load is served from the database.
  Result again;
  loader.requestPlayOriginalDataWithBookId(101, 2, ZQBookOriginalData::CurrentPage, 0, onData(again), onFailure(again));
  // Checked right after the call, without waiting: stored data is answered inside it. The page
  // request count stays at the one from the first load.
  EXPECT_EQ(again.successes, 1);
  EXPECT_EQ(received(kPagePath).size(), 1);
}

TEST_F(LoaderBookTest, PlayListWithStoredDetailFetchesTheMissingPage) {
  storeDetail(101, 3, 0);
  // Chapter 1, previous page: page 0, never stored; the service has no chapters for it.
  Result before;
  // Chapter 1 is on page 1, and one page back is 0. The loader sends that number as it is instead
  // of stopping at the first page.
  loader.requestPlayOriginalDataWithBookId(101, 1, ZQBookOriginalData::PreviousPage, 0, onData(before),
                                           onFailure(before));
  ASSERT_TRUE(spinUntil([&] { return before.calls() > 0; }));
  EXPECT_TRUE(hasParams(lastParams(kPagePath), {{"pageNum", 0}}));
  ASSERT_EQ(before.successes, 1);
  EXPECT_TRUE(before.details.first());
  EXPECT_TRUE(before.list.isEmpty());  // an empty page is not an error
  // The detail and the page are looked up separately: the stored detail is used although the page
  // had to be fetched.
  EXPECT_TRUE(received(kDetailPath).isEmpty());

  // The downloaded list of a book with nothing downloaded falls back to the online page.
  Result downloaded;
  loader.requestPlayOriginalDataWithBookId(101, 3, ZQBookOriginalData::CurrentPage, 1, onData(downloaded),
                                           onFailure(downloaded));
  ASSERT_TRUE(spinUntil([&] { return downloaded.calls() > 0; }));
  ASSERT_EQ(downloaded.successes, 1);
  EXPECT_EQ(sectionNumbers(downloaded.list), (QList<qint64>{1, 2, 3}));
}

TEST_F(LoaderBookTest, PlayListOfDownloadsTakesOnlyFinishedChapters) {
  storeDetail(7, 120, 1);
  storeDownload(7, 3, 4);
  storeDownload(7, 9, 4);
  storeDownload(7, 5, 2);  // still downloading
  Result r;
  loader.requestPlayOriginalDataWithBookId(7, 3, ZQBookOriginalData::CurrentPage, 1, onData(r), onFailure(r));
  ASSERT_EQ(r.successes, 1);
  EXPECT_EQ(sectionNumbers(r.list), (QList<qint64>{9, 3}));  // the book's order: descending
  EXPECT_EQ(requests(), 0);
}

TEST_F(LoaderBookTest, PlayListReportsTheFetchFailureAndKeepsWhatWasStored) {
  // Stored page without a detail: the detail is fetched; its failure is reported.
  storePage(101, 1, 1, 3);
  // The page alone is not enough for an answer: the play list needs the detail too, so the refused
  // detail request fails the whole call while the stored page is left untouched.
  replyNext(kDetailPath, kBusy);
  Result r;
  loader.requestPlayOriginalDataWithBookId(101, 1, ZQBookOriginalData::CurrentPage, 0, onData(r), onFailure(r));
  ASSERT_TRUE(spinUntil([&] { return r.calls() > 0; }));
  EXPECT_EQ(r.successes, 0);
  ASSERT_EQ(r.failures, 1);
  ASSERT_TRUE(r.error);
  EXPECT_FALSE(r.error->errorMessage().isEmpty());
  EXPECT_EQ(ZQDBManager::shareDBManager().queryBookSetionFromDatabaseWithBookId(101, 1, 0).size(), 3);

  // Nothing stored: the detail comes, the page request fails; the detail stays stored.
  replyNext(kPagePath, kBusy);
  // Book 102 is new, so its detail is requested as well and succeeds. It is stored without waiting
  // for the page to succeed, which is why it is still there after the failure.
  Result second;
  loader.requestPlayOriginalDataWithBookId(102, 1, ZQBookOriginalData::CurrentPage, 0, onData(second),
                                           onFailure(second));
  ASSERT_TRUE(spinUntil([&] { return second.calls() > 0; }));
  EXPECT_EQ(second.failures, 1);
  EXPECT_TRUE(ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(102));
}

TEST_F(LoaderBookTest, DetailPathFreshnessOnTheVirtualClock) {
  ScopedVirtualClock clock;
  // The interval is in seconds and the clock in milliseconds. Multiplying before the cast keeps a
  // fraction of a second.
  const qint64 lifetimeMs = qint64(ZQSimpleDBCache::detailAndSectionsCacheTimeInterval() * 1000);
  // Fresh means an age above 0 and below the lifetime, with a rating text. Both ends count as
  // stale: age 0 as well as exactly the lifetime.
  struct Case {
    const char* name;
    qint64 advanceMs;
    QString commentMean;
    bool fresh;
  } cases[] = {
      {"just stored (age 0)", 0, QStringLiteral("4.0"), false},
      {"one second old", 1000, QStringLiteral("4.0"), true},
      {"a second short of the lifetime", lifetimeMs - 1000, QStringLiteral("4.0"), true},
      {"exactly the lifetime", lifetimeMs, QStringLiteral("4.0"), false},
      {"stored from a list (no rating)", 1000, QString(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Storing again renews the stamp, so each case's age starts from zero and the advances do not
    // add up.
    storeDetail(101, 3, 0, c.commentMean);
    clock->advance(c.advanceMs);
    EXPECT_EQ(loader.checkBookDetailCacheIsValid(ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(101).get()),
              c.fresh);
  }
  // A cache time in the future is stale too.
  storeDetail(101, 3, 0);
  clock->setNow(clock->now().addSecs(-60));
  EXPECT_FALSE(loader.checkBookDetailCacheIsValid(ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(101).get()));
  EXPECT_FALSE(loader.checkBookDetailCacheIsValid(nullptr));

  // Fresh: the stored detail alone. Stale: the stored one at once, then the fetched one.
  storeDetail(101, 3, 0, QStringLiteral("1.0"));
  // One second has to pass because a detail stored at this very moment counts as stale.
  clock->advance(1000);
  Result fresh;
  loader.requestBookDetailDataWithBId(101, onDetail(fresh), onFailure(fresh));
  EXPECT_EQ(fresh.successes, 1);
  EXPECT_TRUE(received(kDetailPath).isEmpty());

  // The age is now one second more than the lifetime. The old detail with rating 1.0 is delivered
  // inside the call, and the fetched one with 4.5 follows as a second success.
  clock->advance(lifetimeMs);
  Result stale;
  loader.requestBookDetailDataWithBId(101, onDetail(stale), onFailure(stale));
  ASSERT_EQ(stale.successes, 1);
  EXPECT_EQ(stale.details.first()->commentMean, QStringLiteral("1.0"));
  ASSERT_TRUE(spinUntil([&] { return stale.calls() > 1; }));
  ASSERT_EQ(stale.successes, 2);
  EXPECT_EQ(stale.details.last()->commentMean, QStringLiteral("4.5"));
  EXPECT_EQ(stale.failures, 0);
}

TEST_F(LoaderBookTest, DetailPathFailuresBehindAndPastTheStoredDetail) {
  // Nothing stored, no network: nothing, then the error.
  const QString unreachable = QStringLiteral("127.0.0.1:%1").arg(closedPort());
  // All three host roles point at a closed port, so moving to another host cannot help either.
  startRoles(unreachable, unreachable, unreachable);
  Result none;
  loader.requestBookDetailDataWithBId(101, onDetail(none), onFailure(none));
  // With nothing stored the first answer is a success with a null detail; callers have to expect
  // that.
  ASSERT_EQ(none.successes, 1);
  EXPECT_FALSE(none.details.first());
  // Waiting for calls() > 0 would end at once, as the null detail has been counted already.
  ASSERT_TRUE(spinUntil([&] { return none.failures > 0; }));
  EXPECT_EQ(none.successes, 1);
  EXPECT_EQ(none.error->errorMessage(), ZQError::defaultNetworkErrorMessage());
  const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
  startRoles(host, host, host);

  // A stale stored detail hides any other failure…
  storeDetail(101, 3, 0, QString());
  replyNext(kDetailPath, kBusy);
  Result hidden;
  loader.requestBookDetailDataWithBId(101, onDetail(hidden), onFailure(hidden));
  // Two successes are due: the stored detail at once, and a detail again when the fetch has
  // failed, so callers must cope with a repeat. Draining afterwards gives a wrongly queued failure
  // the chance to be counted.
  ASSERT_TRUE(spinUntil([&] { return hidden.successes > 1; }));
  drainMainQueue();
  EXPECT_EQ(hidden.failures, 0);
  EXPECT_EQ(hidden.details.size(), 2);
  EXPECT_TRUE(hidden.details.last());

  // …but not the server's status 1.
  replyNext(kDetailPath, R"({"status":1,"msg":"书籍已下架"})");
  Result refused;
  loader.requestBookDetailDataWithBId(101, onDetail(refused), onFailure(refused));
  // The stored detail is still delivered first, so this request ends with one success and one
  // failure.
  ASSERT_TRUE(spinUntil([&] { return refused.failures > 0; }));
  EXPECT_EQ(refused.successes, 1);
  EXPECT_EQ(refused.error->errorCode(), 1);
}

TEST_F(LoaderBookTest, DetailWithAnotherChapterCountDropsEveryStoredPage) {
  // The service's detail of this book has 3 chapters, not 120. Page borders depend on count and
  // order, so under another count the stored pages could hold chapters that belong elsewhere; both
  // pages go, not just the first.
  storeDetail(101, 120, 0);
  storePage(101, 1, 1, 50);
  storePage(101, 2, 51, 100);
  Result r;
  loader.getBookDetailDataFromServerWithBId(101, onDetail(r), onFailure(r));
  ASSERT_TRUE(spinUntil([&] { return r.calls() > 0; }));
  ASSERT_EQ(r.successes, 1);
  auto& db = ZQDBManager::shareDBManager();
  EXPECT_TRUE(db.queryBookSetionFromDatabaseWithBookId(101, 1, 0).isEmpty());
  EXPECT_TRUE(db.queryBookSetionFromDatabaseWithBookId(101, 2, 0).isEmpty());
  EXPECT_EQ(db.getOneBookInfoFromDatabaseByBookId(101)->sections, 3);

  // The same order and count keep the pages.
  storePage(101, 1, 1, 3);
  Result same;
  loader.getBookDetailDataFromServerWithBId(101, onDetail(same), onFailure(same));
  ASSERT_TRUE(spinUntil([&] { return same.calls() > 0; }));
  EXPECT_EQ(db.queryBookSetionFromDatabaseWithBookId(101, 1, 0).size(), 3);
}

TEST_F(LoaderBookTest, PagePathFreshStaleAndFailedFetch) {
  ScopedVirtualClock clock;
  storeDetail(101, 120, 0);
  storePage(101, 1, 1, 50);
  clock->advance(1000);
  Result fresh;
  loader.requestBookSectionListDataWithBookId(101, 10, ZQBookOriginalData::CurrentPage, onList(fresh),
                                              onFailure(fresh));
  ASSERT_EQ(fresh.successes, 1);
  EXPECT_EQ(fresh.list.size(), 50);
  EXPECT_TRUE(received(kPagePath).isEmpty());

  // Stale and the fetch fails: the stale page, no failure.
  clock->advance(qint64(ZQSimpleDBCache::detailAndSectionsCacheTimeInterval() * 1000));
  // The stored data is now one second past the lifetime. The loader does ask the service, but the
  // stale page hides the refusal, so a caller cannot tell from the answer that the chapters are
  // old.
  replyNext(kPagePath, kBusy);
  Result fallback;
  loader.requestBookSectionListDataWithBookId(101, 10, ZQBookOriginalData::CurrentPage, onList(fallback),
                                              onFailure(fallback));
  ASSERT_TRUE(spinUntil([&] { return fallback.calls() > 0; }));
  EXPECT_EQ(received(kPagePath).size(), 1);
  EXPECT_EQ(fallback.failures, 0);
  EXPECT_EQ(fallback.list.size(), 50);

  // Nothing stored for the page and the fetch fails: the failure.
  replyNext(kPagePath, kBusy);
  // Chapter 60 is on page (60 - 1) / 50 + 1 = 2, and only page 1 is stored, so there is nothing to
  // fall back on.
  Result failed;
  loader.requestBookSectionListDataWithBookId(101, 60, ZQBookOriginalData::CurrentPage, onList(failed),
                                              onFailure(failed));
  ASSERT_TRUE(spinUntil([&] { return failed.calls() > 0; }));
  EXPECT_EQ(failed.failures, 1);
  EXPECT_EQ(failed.successes, 0);
}

TEST_F(LoaderBookTest, HostileRepliesLoseNothingStored) {
  auto& db = ZQDBManager::shareDBManager();
  storeDetail(101, 120, 0);
  storePage(101, 1, 1, 50);

  // A detail reply that is no detail: an error, and the stored detail and pages stay.
  replyNext(kDetailPath, R"([{"sections":0}])");
  // The body is an array, not an object. Were its inner entry taken for a detail, sections 0 would
  // differ from 120 and cost the book its stored pages.
  Result notDetail;
  loader.getBookDetailDataFromServerWithBId(101, onDetail(notDetail), onFailure(notDetail));
  ASSERT_TRUE(spinUntil([&] { return notDetail.calls() > 0; }));
  EXPECT_EQ(notDetail.failures, 1);
  EXPECT_EQ(db.getOneBookInfoFromDatabaseByBookId(101)->sections, 120);
  EXPECT_EQ(db.queryBookSetionFromDatabaseWithBookId(101, 1, 0).size(), 50);

  // Chapter replies without a usable list: the stored page comes back unchanged.
  for (const QByteArray& body : {QByteArray(R"({"status":0,"list":"第一章"})"), QByteArray(R"({"status":0})"),
                                QByteArray(R"({"status":0,"list":[7,"x",null]})")}) {
    // The three bodies are useless in different ways: text instead of an array, no list at all,
    // and an array with a number, a string and null. None may be stored as an empty page, which
    // would erase the 50 chapters.
    SCOPED_TRACE(body.toStdString());
    replyNext(kPagePath, body);
    Result r;
    loader.getBookSectionListDataFromServerWithBook(db.getOneBookInfoFromDatabaseByBookId(101), 10,
                                                    ZQBookOriginalData::CurrentPage, onList(r), onFailure(r));
    ASSERT_TRUE(spinUntil([&] { return r.calls() > 0; }));
    EXPECT_EQ(r.successes, 1);
    EXPECT_EQ(r.list.size(), 50);
  }

  // A body that is not JSON: a clear error, nothing changed.
  failNext(kPagePath, QStringLiteral("body=malformed"));
  // Unlike the replies above, which parse but hold no chapters, an unreadable body is reported as
  // a failure rather than covered by the stored page.
  Result malformed;
  loader.getBookSectionListDataFromServerWithBook(db.getOneBookInfoFromDatabaseByBookId(101), 10,
                                                  ZQBookOriginalData::CurrentPage, onList(malformed),
                                                  onFailure(malformed));
  ASSERT_TRUE(spinUntil([&] { return malformed.calls() > 0; }));
  EXPECT_EQ(malformed.failures, 1);
  ASSERT_TRUE(malformed.error);
  EXPECT_FALSE(malformed.error->errorMessage().isEmpty());
  EXPECT_EQ(db.queryBookSetionFromDatabaseWithBookId(101, 1, 0).size(), 50);
}

// The loader entry serves the pager from the book loader by default; a cancelled request
// still stores what it fetched but answers nobody.
TEST_F(LoaderBookTest, EntryLoadsThroughTheBookLoaderAndCancelSilencesIt) {
  auto entry = ZQPlayOriginalData::create();
  int answers = 0;
  entry->requestPlayOriginalDataWithBookId(
      101, 1, ZQBookOriginalData::CurrentPage, 0, [&](auto, auto) { ++answers; }, [&](auto) { ++answers; });
  entry->cancelRequestPlayOriginalData();
  // Waits on the database, since no answer will come to wait for; the page being there shows that
  // the fetch ran on after the cancel. Draining then lets a wrongly queued answer arrive before
  // the count is checked.
  ASSERT_TRUE(spinUntil([&] { return ZQDBManager::shareDBManager().queryBookSetionFromDatabaseWithBookId(101, 1, 0).size() == 3; }));
  drainMainQueue();
  EXPECT_EQ(answers, 0);

  std::shared_ptr<ZQBaseModel> detail;
  QList<std::shared_ptr<ZQBaseModel>> list;
  entry->requestPlayOriginalDataWithBookId(
      101, 1, ZQBookOriginalData::CurrentPage, 0,
      [&](const auto& d, const auto& l) {
        detail = d;
        list = l;
        ++answers;
      },
      [&](auto) { ++answers; });
  ASSERT_EQ(answers, 1);  // stored now: answered from the database
  // The entry hands out base-model pointers, so the concrete types are reached through casts; a
  // null result would mean that another model came.
  auto book = std::dynamic_pointer_cast<ZQBookDetail>(detail);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->bId, 101);
  ASSERT_EQ(list.size(), 3);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQSection>(list.first()));
}

}  // namespace
}  // namespace zq::test::loader_test_book
