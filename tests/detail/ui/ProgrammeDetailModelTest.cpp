// The programme detail-and-comment model against the local service: the stored detail and
// its lifetime (fresh, stale, no uploader, insert time 0, a zero lifetime), the server's
// failures with and without a stored copy (code 20 always reported), the merge into the
// shared record and what is stored after the callback, a reply without a programme, and
// the related programmes.
#include <gtest/gtest.h>

#include <QUrl>

#include "ApiTestSupport.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "detail/ui/ZQLProgrammeDetailAndCommentVCModel.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"

namespace zq::test::programme_detail_model_test {
namespace {

// The same path names the action in failNext, received and lastParams, so all three speak of one
// request log.
const QString kDetailPath = QStringLiteral("/zzharu/snsresource/getAblumnDetail.action");
const QString kRelatedPath = QStringLiteral("/zzharu/bookclient/getRecommendByEntity.action");
constexpr qint64 kFull = 5401;       // uploader 3001 "白露", 5 related
constexpr qint64 kNineRelated = 5402;
constexpr qint64 kNoUser = 5403;     // no "user", no related
constexpr qint64 kNoAblumn = 5407;
constexpr qint64 kHostile = 5406;

QString encoded(const QByteArray& body) {
  // The JSON is decoded as UTF-8 and then percent-encoded, so its quotes, braces and Chinese text
  // stay inside the single content field: {"status":5 becomes %7B%22status%22%3A5.
  return QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body)));
}

// The counts tell how many callbacks came, the order tells how they interleaved. A stale copy
// followed by a refusal must read "s", "f"; the counts alone could not tell it from "f", "s".
struct Outcomes {
  int successes = 0;
  QList<ZQErrorPtr> failures;
  QList<QString> order;  // "s" / "f" in arrival order
};

class ProgrammeDetailModelTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    // The provider is static and outlives a test, so it is cleared both here and in TearDown.
    // Without one the lifetime is 1800 seconds.
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    // The tests move this clock by hand, so an age of exactly 1799 or 1800 seconds does not depend
    // on how fast the test runs.
    clock = std::make_shared<VirtualClock>(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
    Clock::install(clock);
  }
  void TearDown() override {
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    Clock::install(nullptr);
    ActionTest::TearDown();
  }

  static std::unique_ptr<ZQLProgrammeDetailAndCommentVCModel> model(qint64 id) {
    auto m = std::make_unique<ZQLProgrammeDetailAndCommentVCModel>();
    // The programme carries nothing but its id, so a name or uploader found in it later must have
    // come from the store or the service.
    m->programme = std::make_shared<ZQProgramme>();
    m->programme->pId = id;
    return m;
  }
  // A detail row of `id` written now naming uploader `uploader`, stored too when asked.
  static void store(qint64 id, bool withUploader, qint64 uploader = 3001) {
    ZQProgramme p;
    p.pId = id;
    p.name = QStringLiteral("存着的节目");
    // The row names its uploader even when no announcer is stored for that id; this is how a
    // detail with an unknown uploader is made.
    p.announcerIds = {uploader};
    // A fatal assertion leaves only this helper. The calling test goes on and is still marked as
    // failed.
    ASSERT_TRUE(ZQDBManager::shareDBManager().updateProgrammeDetail(&p));
    if (withUploader) {
      ZQAnnouncer a;
      a.aId = uploader;
      a.nickName = QStringLiteral("存着的主播");
      ASSERT_TRUE(ZQDBManager::shareDBManager().insertAnnouncerDetailWith(a));
    }
  }
  Outcomes load(ZQLProgrammeDetailAndCommentVCModel& m, int expected) {
    // Both callbacks share ownership of the result, so one that arrives after the wait has timed
    // out still writes to live memory.
    auto o = std::make_shared<Outcomes>();
    m.loadDataWithSuccessBlock(
        [o](ZQLProgrammeDetailAndCommentVCModel*) {
          ++o->successes;
          o->order << QStringLiteral("s");
        },
        [o](const ZQErrorPtr& error, ZQLProgrammeDetailAndCommentVCModel*) {
          o->failures << error;
          o->order << QStringLiteral("f");
        });
    // Successes and failures count together, because a case may expect one of each. Waiting for a
    // single callback would return after the stored copy and before the server's answer.
    EXPECT_TRUE(spinUntil([&] { return o->successes + o->failures.size() >= expected; }, 10000));
    EXPECT_TRUE(spinUntilQuiet());  // and nothing more arrives
    // The copy is taken after the quiet wait, so a surplus callback appears in the order the tests
    // compare.
    return *o;
  }
  // The log keeps growing through a test, so callers take the number before a load and compare the
  // difference.
  qsizetype requests() const { return received(kDetailPath).size(); }
  void setLifetime(const QString& seconds) {
    // The seconds are captured by value because the provider is called long after this function
    // has returned. Other marks get no value from it.
    ZQSimpleDBCache::setStrategyValueProvider([seconds](const QString& mark) -> std::optional<QString> {
      if (mark == QStringLiteral("resRefresh")) return seconds;
      return std::nullopt;
    });
  }

  std::shared_ptr<VirtualClock> clock;
};

TEST_F(ProgrammeDetailModelTest, StoredDetailAnswersByItsAgeAndItsUploader) {
  // In the table one "s" without a request is a fresh copy, one "s" with a request is the server
  // alone, and two are the stale copy followed by the server's reply.
  struct Case {
    const char* name;
    bool withUploader;
    qint64 ageSeconds;
    QString lifetime;  // empty: none (1800)
    QList<QString> order;
    int newRequests;
  } cases[] = {
      {"fresh", true, 1799, {}, {"s"}, 0},
      {"exactly the lifetime is stale", true, 1800, {}, {"s", "s"}, 1},
      {"no uploader stored counts as no cache", false, 0, {}, {"s"}, 1},
      {"a zero lifetime is never fresh", true, 0, QStringLiteral("0"), {"s", "s"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    if (!c.lifetime.isEmpty()) setLifetime(c.lifetime);
    // The cases share one database, and announcer 3001 stored by an earlier case is still there.
    // The row without an uploader therefore names 3999, which nobody has stored.
    store(kFull, c.withUploader, c.withUploader ? 3001 : 3999);
    // The row was stamped just before, so this advance is its whole age. 1799 seconds against 1800
    // is fresh and 1800 is not: the age must be strictly below the lifetime. With a lifetime of 0
    // even age 0 fails.
    clock->advance(c.ageSeconds * 1000);
    auto m = model(kFull);
    const qsizetype before = requests();
    const Outcomes o = load(*m, int(c.order.size()));
    EXPECT_EQ(o.order, c.order);
    EXPECT_EQ(requests(), before + c.newRequests);
    // The parameters are looked at only when a request was expected; otherwise the last ones would
    // belong to an earlier case.
    if (c.newRequests) {
      EXPECT_TRUE(hasParams(lastParams(kDetailPath), {{"id", kFull}}));
    }
    // Either way the shared record holds a detail and its uploader's name.
    EXPECT_FALSE(m->programme->name.isEmpty());
    ASSERT_TRUE(m->announcers);
    EXPECT_EQ(m->programme->nickName, m->announcers->first()->nickName);
  }
}

TEST_F(ProgrammeDetailModelTest, ServerFailuresFallBackToTheStoredCopyExceptCode20) {
  // With 60 seconds of lifetime and 61 of waiting below, each stored copy is stale and each case
  // reaches the server.
  setLifetime(QStringLiteral("60"));
  // A complete stale copy answers first. On code 5 it answers once more in place of the failure;
  // on code 20 the failure gets through. A row without its uploader is no copy at all, so only the
  // failure arrives.
  struct Case {
    const char* name;
    bool stored;
    bool withUploader;
    QByteArray reply;
    QList<QString> order;
    qint64 code;
  } cases[] = {
      {"stale copy, code 5", true, true, R"({"status":5,"msg":"忙"})", {"s", "s"}, 0},
      {"stale copy, code 20", true, true, R"({"status":20,"msg":"没了"})", {"s", "f"}, 20},
      {"row without uploader, code 5", true, false, R"({"status":5,"msg":"忙"})", {"f"}, 5},
      {"nothing stored, code 5", false, false, R"({"status":5,"msg":"忙"})", {"f"}, 5},
  };
  qint64 id = 5451;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own id, 5452 to 5455, so a row stored by one cannot serve the next.
    ++id;
    if (c.stored) store(id, c.withUploader, c.withUploader ? 3001 : 3999);
    clock->advance(61 * 1000);
    auto m = model(id);
    failNext(kDetailPath, encoded(c.reply));
    const Outcomes o = load(*m, int(c.order.size()));
    EXPECT_EQ(o.order, c.order);
    if (!o.failures.isEmpty()) {
      ASSERT_TRUE(o.failures.first());
      EXPECT_EQ(o.failures.first()->errorCode(), c.code);
    }
  }
}

TEST_F(ProgrammeDetailModelTest, ServerReplyIsMergedIntoTheSharedRecordAndStoredAfterTheCallback) {
  auto m = model(kFull);
  // The checks below read this pointer and not the model's member, so a model that replaced the
  // object instead of filling it would fail them.
  const std::shared_ptr<ZQProgramme> shared = m->programme;
  // It starts as true so that the failure callback, which sets only done, cannot pass the check
  // below.
  bool rowDuringCallback = true;
  bool done = false;
  // This calls the server step directly, without the look at the stored copy that
  // loadDataWithSuccessBlock takes first.
  m->getDataFromServerWithSuccess(
      [&] {
        rowDuringCallback = ZQDBManager::shareDBManager().queryProgrammeDetailWithId(kFull) != nullptr;
        done = true;
      },
      [&](const ZQErrorPtr&) { done = true; });
  ASSERT_TRUE(spinUntil([&] { return done; }, 10000));
  EXPECT_FALSE(rowDuringCallback) << "the row is written after the callback";
  EXPECT_EQ(shared->name, QStringLiteral("夜航电台"));
  EXPECT_EQ(shared->announcerIds, QList<qint64>{3001});
  EXPECT_EQ(shared->nickName, QStringLiteral("白露"));
  // The insert time belongs to the stored row only: the shared record keeps 0 while the row read
  // below has a positive time.
  EXPECT_EQ(shared->insertDBTime, 0);
  const auto row = ZQDBManager::shareDBManager().queryProgrammeDetailWithId(kFull);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name, QStringLiteral("夜航电台"));
  EXPECT_GT(row->insertDBTime, 0);
  // The next model finds a fresh copy and asks nothing.
  auto next = model(kFull);
  const qsizetype before = requests();
  EXPECT_EQ(load(*next, 1).order, QList<QString>{"s"});
  EXPECT_EQ(requests(), before);
}

TEST_F(ProgrammeDetailModelTest, ReplyWithoutUserEmptiesTheIdsButKeepsTheAnnouncers) {
  store(kNoUser, true);
  setLifetime(QStringLiteral("60"));
  clock->advance(61 * 1000);
  auto m = model(kNoUser);
  // The first success is the stale stored copy with its uploader, the second the reply without
  // one.
  EXPECT_EQ(load(*m, 2).order, (QList<QString>{"s", "s"}));
  // The announcers were filled from the stored copy. A reply without a user leaves them alone
  // although it empties the id list.
  ASSERT_TRUE(m->announcers);
  EXPECT_EQ(m->announcers->first()->nickName, QStringLiteral("存着的主播"));
  EXPECT_TRUE(m->programme->announcerIds.isEmpty());
  EXPECT_TRUE(spinUntilQuiet());
  const auto row = ZQDBManager::shareDBManager().queryProgrammeDetailWithId(kNoUser);
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->announcerIds.contains(3001)) << "stored without the uploader";
  // So the stored copy no longer counts: the next load asks again.
  auto next = model(kNoUser);
  const qsizetype before = requests();
  // The outcome is ignored here; only the request that the load sends matters.
  load(*next, 1);
  EXPECT_EQ(requests(), before + 1);
}

TEST_F(ProgrammeDetailModelTest, ReplyWithoutAProgrammeIsAFormatFailure) {
  auto m = model(kNoAblumn);
  const Outcomes o = load(*m, 1);
  ASSERT_EQ(o.order, QList<QString>{"f"});
  ASSERT_TRUE(o.failures.first());
  EXPECT_EQ(o.failures.first()->errorCode(), 1000);
  EXPECT_EQ(o.failures.first()->errorMessage(), QStringLiteral("服务器数据格式不正确！"));
  // A reply refused for its format must leave no row, or the next load would take it for a stored
  // detail.
  EXPECT_FALSE(ZQDBManager::shareDBManager().queryProgrammeDetailWithId(kNoAblumn));
}

TEST_F(ProgrammeDetailModelTest, HostileReplyLoadsWithoutUploader) {
  auto m = model(kHostile);
  const Outcomes o = load(*m, 1);
  EXPECT_EQ(o.order, QList<QString>{"s"});
  // The load still succeeds once; the absent uploader shows as a null list, not as an empty one.
  EXPECT_FALSE(m->announcers);
  EXPECT_EQ(m->programme->pId, kHostile);
  EXPECT_EQ(m->programme->desc.size(), 10000);
  EXPECT_TRUE(m->programme->cover.isEmpty());
}

TEST_F(ProgrammeDetailModelTest, RelatedProgrammesReplaceTheListAndAFailureKeepsIt) {
  auto m = model(kNineRelated);
  bool done = false;
  // Starting at -1 separates a failure callback from an empty list, which would deliver 0.
  qsizetype delivered = -1;
  m->loadProgramRecommendSuccess(
      [&](const ZQList<ZQProgramme>& list, ZQLProgrammeDetailAndCommentVCModel*) {
        delivered = list.size();
        done = true;
      },
      [&](const ZQErrorPtr&, ZQLProgrammeDetailAndCommentVCModel*) { done = true; });
  ASSERT_TRUE(spinUntil([&] { return done; }, 10000));
  EXPECT_EQ(delivered, 9);
  ASSERT_TRUE(m->recommendPrograms);
  EXPECT_EQ(m->recommendPrograms->size(), 9);
  EXPECT_EQ(m->recommendPrograms->first()->pId, 5511);
  // The request asks for 6, yet all 9 of the reply are delivered and kept: the model does not cut
  // the list to the size it asked for.
  EXPECT_TRUE(hasParams(lastParams(kRelatedPath), {{"type", 2}, {"id", kNineRelated}, {"size", 6}}));

  failNext(kRelatedPath);
  done = false;
  bool failed = false;
  m->loadProgramRecommendSuccess([&](const ZQList<ZQProgramme>&, ZQLProgrammeDetailAndCommentVCModel*) { done = true; },
                                 [&](const ZQErrorPtr&, ZQLProgrammeDetailAndCommentVCModel*) {
                                   failed = true;
                                   done = true;
                                 });
  ASSERT_TRUE(spinUntil([&] { return done; }, 10000));
  EXPECT_TRUE(failed);
  // The failed request came after a good one, so 9 shows that the earlier list was neither cleared
  // nor replaced.
  EXPECT_EQ(m->recommendPrograms->size(), 9);
}

}  // namespace
}  // namespace zq::test::programme_detail_model_test
