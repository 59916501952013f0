// The cache-first fetch of a book detail against the local service: a detail stored
// today answers at once without a request, any other is fetched and written (detail, its
// time, like, announcers) before the caller hears of it; failures reach the failure block.
#include <QDateTime>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "detail/ZQDataManagerDetail.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"

namespace zq::test {
namespace {

const QString kDetailPath = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");

// Month and year are fixed, so a case gives only day, hour and minute. The time is in UTC, which
// keeps the day boundary independent of the machine's time zone.
QDateTime utc(int d, int h, int m) { return QDateTime(QDate(2026, 3, d), QTime(h, m), Qt::UTC); }

std::shared_ptr<ZQBook> book(qint64 id) {
  auto b = std::make_shared<ZQBook>();
  b->bId = id;
  return b;
}

// What the callbacks saw. The two flags are separate, so a test can tell success, failure and a
// timeout, where both stay false.
struct Result {
  bool finished = false;
  bool failed = false;
  bool onMain = false;
  std::shared_ptr<ZQBookDetail> detail;
  ZQList<ZQAnnouncer> announcers;
  ZQErrorPtr error;
  // What the database held when finish ran.
  double storedTime = 0;
  qint64 storedAnnouncers = 0;
};

class DetailFetchTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
  }
  // The callbacks write into a shared result, so a fetch still running when the caller
  // stops waiting writes nowhere stale.
  std::shared_ptr<Result> start(qint64 id) {
    auto r = std::make_shared<Result>();
    getBookDetailDataWithBook(
        book(id),
        [r, id](std::shared_ptr<ZQBookDetail> d, ZQList<ZQAnnouncer> a) {
          r->finished = true;
          r->onMain = isMainThread();
          r->detail = std::move(d);
          r->announcers = std::move(a);
          auto& db = ZQDBManager::shareDBManager();
          // The database is read inside the callback. Read after the wait, rows written late would
          // look the same as rows written before finish.
          r->storedTime = db.queryBookLastUpdateTimeByBookId(id);
          // A failed query counts as 0 announcers here, so the test fails on the number and does
          // not read an empty optional.
          r->storedAnnouncers = db.queryAnnouncersDetailWithIds({3001, 3002}).value_or(ZQList<ZQAnnouncer>()).size();
        },
        [r](ZQErrorPtr e) {
          r->failed = true;
          r->error = std::move(e);
        });
    return r;
  }
  Result fetch(qint64 id) {
    auto r = start(id);
    // Waits for either callback, so a failure ends the wait at once and does not run into the
    // timeout.
    EXPECT_TRUE(spinUntil([&] { return r->finished || r->failed; }));
    return *r;
  }

  ScopedVirtualClock clock;
};

TEST_F(DetailFetchTest, UnstoredBookIsFetchedAndWrittenBeforeFinish) {
  // The time must be set before the fetch, because it is the save time expected in the row below.
  clock->setNow(utc(10, 8, 0));
  const Result r = fetch(140);
  ASSERT_TRUE(r.finished);
  EXPECT_TRUE(r.onMain);
  EXPECT_EQ(received(kDetailPath).size(), 1);
  EXPECT_EQ(lastParams(kDetailPath).value("id").toString(), QStringLiteral("140"));
  ASSERT_TRUE(r.detail);
  EXPECT_EQ(r.detail->bId, 140);
  EXPECT_EQ(r.detail->name, QStringLiteral("山城钟声"));
  EXPECT_EQ(r.detail->announcerIds, (QList<qint64>{3001, 3002}));
  ASSERT_EQ(r.announcers.size(), 2);
  EXPECT_EQ(r.announcers[1]->aId, 3002);
  // Rows were written before finish ran.
  EXPECT_EQ(r.storedTime, double(utc(10, 8, 0).toSecsSinceEpoch()));
  EXPECT_EQ(r.storedAnnouncers, 2);
  const auto stored = ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(140);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->refId, 12345);
}

TEST_F(DetailFetchTest, StoredDetailIsCurrentOnlyDuringItsUtcDay) {
  struct Case {
    const char* name;
    QDateTime fetchedAt, askedAt;
    bool goesToService;
  };
  const Case cases[] = {
      {"23:59 is stale at 00:00", utc(10, 23, 59), utc(11, 0, 0), true},
      {"00:01 is current until midnight", utc(12, 0, 1), utc(12, 23, 59), false},
  };
  // The cases share book 141 and one database, so their order matters. The first leaves a detail
  // stored on the 11th, which is stale on the 12th, so the second case's own fetch goes to the
  // service again. One minute across midnight is stale, while almost 24 hours within a day is
  // current: the day decides, not the age.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock->setNow(c.fetchedAt);
    ASSERT_TRUE(fetch(141).finished);
    clock->setNow(c.askedAt);
    // Counted after the preparing fetch, so only a request caused by the second call is measured.
    const auto before = received(kDetailPath).size();
    // start() is used because fetch() would wait, and the check is whether the answer was there
    // when the call returned.
    const auto r = start(141);
    if (!c.goesToService) {
      // Answered from the database before the call returned.
      ASSERT_TRUE(r->finished);
      EXPECT_EQ(r->detail->name, QStringLiteral("河岸的灯"));
      EXPECT_EQ(r->announcers.size(), 2);
    } else {
      EXPECT_FALSE(r->finished);
      ASSERT_TRUE(spinUntil([&] { return r->finished; }));
    }
    EXPECT_EQ(received(kDetailPath).size(), before + (c.goesToService ? 1 : 0));
  }
}

TEST_F(DetailFetchTest, EmptyUsersDeliverNoAnnouncersAndKeepTheParsedIds) {
  const Result r = fetch(143);
  ASSERT_TRUE(r.finished);
  // A reply without announcers is still a success: finish runs with an empty list and the rest of
  // the detail.
  EXPECT_TRUE(r.announcers.isEmpty());
  EXPECT_TRUE(r.detail->announcerIds.isEmpty());
  EXPECT_EQ(r.detail->name, QStringLiteral("空白名单"));
}

TEST_F(DetailFetchTest, FailuresReachTheFailureBlockAndStoreNothing) {
  struct Case {
    const char* name;
    qint64 id;
    QString rule;
  };
  const Case cases[] = {
      {"server error", 142, QStringLiteral("status=500")},
      {"book gone (reply status 1)", 999, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first case needs a forced failure; for book 999 the service itself answers with a
    // refusal.
    if (!c.rule.isEmpty()) failNext(kDetailPath, c.rule);
    const Result r = fetch(c.id);
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(r.finished);
    EXPECT_TRUE(r.error);
    // A failed fetch must leave no row, since a stored one could be taken for a current detail by
    // the next call.
    EXPECT_EQ(ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(c.id), nullptr);
  }
}

}  // namespace
}  // namespace zq::test
