// The recommended-announcer load against the local service on the virtual clock: which
// of the stored copy, the service's page or the failure answers, by the caller's flags,
// the age of the one freshness date and whose rows are stored; and what a reply stores.
#include <QUrl>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "social/ZQDataManagerAnnouncer.h"

namespace zq::test::recommend_announcers_test {
namespace {

const QString kUsersPath = QStringLiteral("/zzharu/snsresource/getRecommendUsers.action");
// Stands for "no date stored" in the age columns. The smallest qint64 cannot be negated, so code
// that turns an age into a date tests for it first.
constexpr qint64 kNoDate = std::numeric_limits<qint64>::min();

// Keeps the list's order, so comparing the result checks order as well as content. A null entry
// becomes -1 and shows up as a mismatch instead of crashing the test.
QList<qint64> idsOf(const ZQList<ZQAnnouncer>& list) {
  QList<qint64> ids;
  for (const auto& a : list) ids.append(a ? a->aId : -1);
  return ids;
}

// Consecutive ids counting up: range(5001, 3) gives 5001, 5002, 5003, and a count of 0 gives an
// empty list.
QList<qint64> range(qint64 first, int count) {
  QList<qint64> ids;
  for (int i = 0; i < count; ++i) ids.append(first + i);
  return ids;
}

// What one load delivered, filled in by whichever callback runs. The optional list tells a success
// with no rows (set, but empty) from no success at all (not set).
struct Answer {
  bool done = false;
  // True when the callback ran before the load call itself had returned.
  bool insideCall = false;
  std::optional<ZQList<ZQAnnouncer>> list;
  ZQErrorPtr error;
};

class RecommendAnnouncersTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    becomeUser(3001);
    // Baseline for requestsArrived(), which then counts from the start of the test.
    arrivedBefore = arrived(kUsersPath);
  }
  void TearDown() override {
    // Work still queued runs while the test's user is logged in; the session is dropped only
    // afterwards.
    drainMainQueue();
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ActionTest::TearDown();
  }
  static void becomeUser(qint64 id) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  // The key takes no kind, so a date set through it counts for every kind of announcer.
  static QString key() { return QString::fromLatin1(kListenBarAnnouncerCacheKey); }
  // The date `age` seconds before now; kNoDate removes it.
  void setDateAge(qint64 age) {
    // The sentinel has to be caught before the negation below. A negative age gives a future date:
    // -3600 becomes addSecs(3600), one hour ahead.
    if (age == kNoDate) {
      UserDefaults::standard().removeObjectForKey(key());
    } else {
      UserDefaults::standard().setDate(clock->now().addSecs(-age), key());
    }
  }
  // `count` stored rows of `kind` for `userId`, ids from `first`; the active user stays.
  static void store(qint64 kind, qint64 userId, qint64 first, int count) {
    // Saving takes no user argument: rows go to whoever is active. The helper therefore logs in as
    // the owner, saves, and returns to the earlier user.
    const qint64 active = ZQUserManager::shareUserManager().activeUserId();
    becomeUser(userId);
    ZQList<ZQAnnouncer> rows;
    for (qint64 id : range(first, count)) {
      auto a = std::make_shared<ZQAnnouncer>();
      a->aId = id;
      a->aType = kind;
      rows.append(a);
    }
    ASSERT_TRUE(ZQDBManager::shareDBManager().saveAnnouncerIntoDB(rows, kind));
    becomeUser(active);
  }
  // Empties the table for all users and kinds but leaves the freshness date alone, so a test that
  // needs a certain age must set it separately.
  static void clearStore() {
    ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement("delete from Announcers"));
  }
  // Starts a load and returns without waiting, so a caller can see whether the answer was
  // immediate. Both flags are shared pointers captured by value because the callbacks may run
  // after this function has returned.
  std::shared_ptr<Answer> load(qint64 type, bool allowCache, bool secondView, qint64 referId = 0, qint64 size = 8,
                               qint64 needAlbum = 0, bool resetTime = true) {
    auto answer = std::make_shared<Answer>();
    auto inside = std::make_shared<bool>(true);
    getListenBarRecommendAnnouncersWithOpenType(
        QStringLiteral("H"), referId, size, type, needAlbum, 1, allowCache, secondView, resetTime,
        [answer, inside](const ZQList<ZQAnnouncer>& list) {
          answer->done = true;
          answer->insideCall = *inside;
          answer->list = list;
        },
        [answer, inside](const ZQErrorPtr& error) {
          answer->done = true;
          answer->insideCall = *inside;
          answer->error = error;
        });
    *inside = false;
    return answer;
  }
  // Waits for the answer, then drains the main queue so that work queued behind it is done before
  // a test reads the table or the date. A timeout is recorded but the answer is still returned, so
  // callers assert on its list before using it.
  std::shared_ptr<Answer> loadAndWait(qint64 type, bool allowCache, bool secondView, qint64 referId = 0,
                                      qint64 size = 8, qint64 needAlbum = 0, bool resetTime = true) {
    auto answer = load(type, allowCache, secondView, referId, size, needAlbum, resetTime);
    EXPECT_TRUE(spinUntil([&] { return answer->done; }));
    drainMainQueue();
    return answer;
  }
  // Reads the rows of the user active at the time of the call, in stored order.
  static QList<qint64> storedIds(qint64 type) {
    return idsOf(ZQDBManager::shareDBManager().queryAllAnnouncersWithType(type));
  }
  int requestsArrived() const { return arrived(kUsersPath) - arrivedBefore; }

  // As a fixture member it exists before SetUp and until after TearDown. The tests compare stored
  // dates with clock->now() for equality, which running wall time would break.
  ScopedVirtualClock clock;
  int arrivedBefore = 0;
};

// Calls the two decision functions directly, without service or database. Freshness is worked out
// from the date first and then handed to the plan as a plain flag.
TEST(RecommendAnnouncerPlan, FlagsFreshnessAndStoredRowsDecideTheAnswer) {
  ScopedVirtualClock clock;
  const QDateTime now = clock->now();
  struct Case {
    const char* name;
    bool allowCache;
    qint64 age;  // seconds before now; kNoDate: no date
    bool storedRows;
    bool secondView;
    ZQAnnouncerLoadPlan plan;
  };
  // The first flag means the stored rows answer; the second means a failed request falls back on
  // them.
  const ZQAnnouncerLoadPlan stored{true, false}, requestOnly{false, false}, requestWithFallBack{false, true};
  // With the cache allowed and a fresh date, only the presence of rows decides. With a stale or
  // missing date the plan is a request with fallback, whatever the rows or the second view.
  // Without the cache, the second view alone decides whether a fallback remains. The boundary is
  // inclusive: 86400 seconds is fresh, 86401 is not.
  const Case cases[] = {
      {"fresh with rows", true, 3600, true, false, stored},
      {"exactly a day is fresh", true, 86400, true, true, stored},
      {"a future date is fresh", true, -3600, true, false, stored},
      {"fresh without rows", true, 3600, false, false, requestOnly},
      {"fresh without rows, second view", true, 0, false, true, requestOnly},
      {"a second past a day", true, 86401, true, false, requestWithFallBack},
      {"stale, second view does not count", true, 90000, true, true, requestWithFallBack},
      {"stale without rows", true, 90000, false, false, requestWithFallBack},
      {"no date", true, kNoDate, true, false, requestWithFallBack},
      {"no cache", false, 3600, true, false, requestWithFallBack},
      {"no cache, second view", false, 3600, true, true, requestOnly},
      {"no cache, no date, second view", false, kNoDate, false, true, requestOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QDateTime> date =
        c.age == kNoDate ? std::nullopt : std::optional<QDateTime>(now.addSecs(-c.age));
    const bool fresh = isListenBarAnnouncerCacheFresh(date, now);
    EXPECT_EQ(planListenBarRecommendAnnouncers(c.allowCache, fresh, c.storedRows, c.secondView), c.plan);
  }
  // An invalid date that is present is a different input from an absent one, and it must not count
  // as fresh either.
  EXPECT_FALSE(isListenBarAnnouncerCacheFresh(QDateTime(), now));
}

TEST_F(RecommendAnnouncersTest, StoredRowsServiceOrFailureByFlagsDateAndWhoseRows) {
  // Loads run as user 3001 for kind 2, so only Own rows may answer. OtherKind and OtherUser fill
  // the table with rows that must be treated as if there were none.
  enum class Rows { None, OtherKind, OtherUser, Own };
  enum class Expect { Stored, Server, Failure };
  struct Case {
    const char* name;
    bool allowCache;
    qint64 age;
    Rows rows;
    bool secondView;
    bool sent;   // a request goes out (and then...)
    bool fails;  // ...the service refuses it
    Expect expect;
  };
  const Case cases[] = {
      {"fresh own rows answer at once", true, 3600, Rows::Own, false, false, false, Expect::Stored},
      {"a day old is fresh", true, 86400, Rows::Own, true, false, false, Expect::Stored},
      {"a future date is fresh", true, -3600, Rows::Own, false, false, false, Expect::Stored},
      {"fresh, another kind's rows: the service", true, 3600, Rows::OtherKind, false, true, false, Expect::Server},
      {"fresh, another kind's rows: its failure", true, 3600, Rows::OtherKind, false, true, true, Expect::Failure},
      {"fresh, another user's rows: its failure", true, 60, Rows::OtherUser, false, true, true, Expect::Failure},
      {"a second past a day: the service", true, 86401, Rows::Own, false, true, false, Expect::Server},
      {"stale: a failure falls back", true, 90000, Rows::Own, true, true, true, Expect::Stored},
      {"stale without rows: the failure", true, 90000, Rows::None, false, true, true, Expect::Failure},
      {"stale, another user's rows: the failure", true, 86401, Rows::OtherUser, false, true, true, Expect::Failure},
      {"no date: a failure falls back", true, kNoDate, Rows::Own, false, true, true, Expect::Stored},
      {"no cache: the service even when fresh", false, 3600, Rows::Own, false, true, false, Expect::Server},
      {"no cache: a failure falls back", false, 3600, Rows::Own, false, true, true, Expect::Stored},
      {"no cache, second view: the failure", false, 3600, Rows::Own, true, true, true, Expect::Failure},
      {"no cache, another user's rows: the failure", false, kNoDate, Rows::OtherUser, false, true, true,
       Expect::Failure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case answered by the service leaves its page in the table and renews the date, so rows and
    // date are both set anew for each case.
    clearStore();
    // Each source has its own id block: 5001 own, 5101 other kind, 5201 other user, 4101 the
    // service's page. An answer from the wrong source is visible in its ids.
    switch (c.rows) {
      case Rows::None: break;
      case Rows::OtherKind: store(1, 3001, 5101, 10); break;
      case Rows::OtherUser: store(2, 3002, 5201, 10); break;
      case Rows::Own: store(2, 3001, 5001, 10); break;
    }
    setDateAge(c.age);
    // Armed only in cases that send a request, since the refusal is meant for the next one to
    // arrive.
    if (c.fails) failNext(kUsersPath, QStringLiteral("code=9"));
    const int before = requestsArrived();
    const auto answer = load(2, c.allowCache, c.secondView);
    // A stored answer without a request comes inside the call.
    EXPECT_EQ(answer->done, !c.sent);
    ASSERT_TRUE(spinUntil([&] { return answer->done; }));
    // Waits even when stored rows have already answered, so that a request sent alongside them
    // would be included in the count below.
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    EXPECT_EQ(requestsArrived() - before, c.sent ? 1 : 0);
    switch (c.expect) {
      case Expect::Stored:
        ASSERT_TRUE(answer->list);
        EXPECT_EQ(idsOf(*answer->list), range(5001, 8));  // at most 8 for this kind
        EXPECT_FALSE(answer->error);
        break;
      case Expect::Server:
        ASSERT_TRUE(answer->list);
        // The caller gets all twelve rows of the reply although eight were asked for; the limit of
        // eight shows only in what is read back from the store.
        EXPECT_EQ(idsOf(*answer->list), range(4101, 12));
        for (const auto& a : *answer->list) EXPECT_EQ(a->aType, 2);
        // The page became the kind's stored copy, read back in its order.
        EXPECT_EQ(storedIds(2), range(4101, 8));
        EXPECT_EQ(UserDefaults::standard().dateForKey(key()), clock->now());
        break;
      case Expect::Failure:
        EXPECT_FALSE(answer->list);
        ASSERT_TRUE(answer->error);
        EXPECT_EQ(answer->error->errorMessage(), QStringLiteral("操作失败"));
        break;
    }
  }
}

TEST_F(RecommendAnnouncersTest, OnlyAFirstPageIsStoredAndDatedAndEveryPageCarriesItsKind) {
  // No cache plus second view is the request-only plan, so stored rows cannot stand in for the
  // page.
  const auto first = loadAndWait(1, false, true, 0, 20, 1);
  ASSERT_TRUE(first->list);
  ASSERT_EQ(first->list->size(), 20);
  EXPECT_TRUE(hasParams(lastParams(kUsersPath), {{"opType", "H"}, {"referId", 0}, {"size", 20}, {"type", 1},
                                                 {"needAlbum", 1}, {"needFollow", 1}}));
  // An empty "cover" takes the "headPic".
  const auto third = first->list->at(2);
  EXPECT_EQ(third->aId, 4003);
  EXPECT_TRUE(third->cover.endsWith(QStringLiteral("/files/images/cover-2.bmp"))) << third->cover.toStdString();
  EXPECT_EQ(storedIds(1), range(4001, 18));  // at most 18 for kind 1
  const QDateTime firstDate = UserDefaults::standard().dateForKey(key());

  // Without this step a second page that wrongly renewed the date would write the same value, and
  // the last check could not notice.
  clock->advance(60'000);
  // Continues from 4020, the last id of the first page, so the reply starts at 4021.
  const auto next = loadAndWait(1, false, true, 4020, 10, 1);
  ASSERT_TRUE(next->list);
  EXPECT_EQ(idsOf(*next->list), range(4021, 10));
  for (const auto& a : *next->list) EXPECT_EQ(a->aType, 1);
  // The first page stays the stored copy, with its date.
  EXPECT_EQ(storedIds(1), range(4001, 18));
  EXPECT_EQ(UserDefaults::standard().dateForKey(key()), firstDate);
}

TEST_F(RecommendAnnouncersTest, StoreLimitsPerKind) {
  struct Case {
    qint64 type, size;
    int delivered;
    QList<qint64> stored;
  };
  // Delivered counts follow the reply, not the size asked for: 18 asked gives 20 for kind 1. Kind
  // 3 runs twice, and its second page replaces the first, so 4301 onwards is stored instead of
  // 4201 onwards. Kind 4's four rows are all kept.
  const Case cases[] = {
      {1, 18, 20, range(4001, 18)},
      {2, 8, 12, range(4101, 8)},
      {3, 12, 12, range(4201, 8)},  // the chooser's twelve come back as eight
      {3, 15, 15, range(4301, 8)},
      {4, 4, 4, range(4401, 4)},
  };
  for (const Case& c : cases) {
    // Type and size together tell the two kind 3 cases apart: 312 and 315.
    SCOPED_TRACE(c.type * 100 + c.size);
    const auto answer = loadAndWait(c.type, false, false, 0, c.size, 1);
    ASSERT_TRUE(answer->list);
    EXPECT_EQ(answer->list->size(), c.delivered);
    EXPECT_EQ(storedIds(c.type), c.stored);
  }
}

TEST_F(RecommendAnnouncersTest, AnEmptyOrUnreadableListKeepsTheRowsAndStillRenewsTheDate) {
  // All four report success: an empty list, a string in its place, no list, and a list whose
  // entries are not objects.
  const QString bodies[] = {QStringLiteral(R"({"status":0,"list":[]})"), QStringLiteral(R"({"status":0,"list":"x"})"),
                            QStringLiteral(R"({"status":0})"), QStringLiteral(R"({"status":0,"list":[1,null,"a"]})")};
  for (const QString& body : bodies) {
    SCOPED_TRACE(body.toStdString());
    clearStore();
    store(2, 3001, 5001, 3);
    // Older than the 86400-second limit, so a request goes out, and different from now, so the
    // renewal can be seen.
    setDateAge(90000);
    // Despite its name, the helper here supplies a reply body rather than a refusal;
    // percent-encoding keeps the JSON's special characters intact inside the option string.
    failNext(kUsersPath, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(body)));
    const auto answer = loadAndWait(2, true, false);
    // A successful reply without usable rows is delivered as an empty list; the three stored rows
    // are kept but not used as a fallback.
    ASSERT_TRUE(answer->list);
    EXPECT_TRUE(answer->list->isEmpty());
    EXPECT_EQ(storedIds(2), range(5001, 3));
    EXPECT_EQ(UserDefaults::standard().dateForKey(key()), clock->now());
  }
}

TEST_F(RecommendAnnouncersTest, OneDateServesEveryKindAndStoredRowsBelongToTheirUser) {
  store(1, 3001, 5101, 5);
  setDateAge(90000);
  ASSERT_TRUE(loadAndWait(2, true, false)->list);  // renews the shared date
  const int sent = requestsArrived();
  // Kind 1 was never requested, yet the date renewed by the kind 2 load makes its five stored rows
  // fresh, so they answer inside the call.
  const auto kindOne = load(1, true, false);
  ASSERT_TRUE(kindOne->done);
  EXPECT_TRUE(kindOne->insideCall);
  EXPECT_EQ(idsOf(*kindOne->list), range(5101, 5));
  EXPECT_EQ(requestsArrived(), sent);

  // Another user has no rows of kind 1: the fresh date sends a request.
  becomeUser(3002);
  const auto other = loadAndWait(1, true, false, 0, 18, 1);
  EXPECT_EQ(requestsArrived(), sent + 1);
  ASSERT_TRUE(other->list);
  EXPECT_EQ(other->list->size(), 20);
}

}  // namespace
}  // namespace zq::test::recommend_announcers_test
