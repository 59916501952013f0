// One page of recommended programmes, cache first: the per-kind mark and its one-day
// lifetime (86400 s fresh, 86401 s stale), the stored rows of the first page only, the
// fall-backs on failure for each way of calling, and the stored rows' order and limits.
#include "ApiTestSupport.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "store/ZQDataManagerStore.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zq;
using namespace zq::test;

namespace recommend_programmes_store_test {
namespace {

const QString kPath = QStringLiteral("/zzharu/snsresource/getRecommendAblumns.action");

struct Answer {
  int outcomes = 0;
  bool done = false;
  bool succeeded = false;
  QList<qint64> ids;
  ZQErrorPtr error;
};

QString pageBody(qint64 first, int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i) list.append(QJsonObject{{"id", first + i}, {"name", QStringLiteral("节目%1").arg(first + i)}});
  return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"msg", "成功"}, {"list", list}}).toJson(QJsonDocument::Compact));
}

// Stored rows carry their kind themselves (the table is filled from each record's pType).
ZQList<ZQProgramme> rows(qint64 first, int count, qint64 type) {
  ZQList<ZQProgramme> list;
  for (int i = 0; i < count; ++i) {
    auto p = std::make_shared<ZQProgramme>();
    p->pId = first + i;
    p->name = QStringLiteral("存%1").arg(first + i);
    p->pType = type;
    list.append(p);
  }
  return list;
}

class RecommendProgrammesStoreTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
  }
  Answer call(qint64 referId, qint64 type, bool allowCache, bool isForSecondView, qint64 pageSize = 20) {
    auto answer = std::make_shared<Answer>();
    getListenBarRecommendProgramsWithOpenType(
        QStringLiteral("H"), referId, pageSize, type, 1, allowCache, isForSecondView,
        [answer](const ZQList<ZQProgramme>& page) {
          ++answer->outcomes;
          answer->done = answer->succeeded = true;
          for (const auto& p : page) answer->ids << p->pId;
        },
        [answer](const ZQErrorPtr& error) {
          ++answer->outcomes;
          answer->done = true;
          answer->error = error;
        });
    EXPECT_TRUE(spinUntil([&] { return answer->done; }));
    drainMainQueue();
    EXPECT_EQ(answer->outcomes, 1);
    return *answer;
  }
  void mark(qint64 type, qint64 ageSeconds) {
    UserDefaults::standard().setDate(Clock::current()->now().addSecs(-ageSeconds), listenBarProgramCacheKey(type));
  }
  QList<qint64> stored(qint64 type) {
    QList<qint64> ids;
    for (const auto& p : ZQDBManager::shareDBManager().queryAllProgrammesWithType(type)) ids << p->pId;
    return ids;
  }
  qsizetype sent() { return received(kPath).size(); }

  ScopedVirtualClock clock;
};

TEST_F(RecommendProgrammesStoreTest, TheMarkIsFreshForADayIncludingItsLastSecond) {
  struct Case {
    const char* name;
    qint64 ageSeconds;
    bool rowsStored;
    bool requestFails;
    int requests;
    bool succeeded;
    QList<qint64> ids;
  };
  const Case cases[] = {
      {"86400 s, rows stored", 86400, true, false, 0, true, {3001, 3002, 3003}},
      // The demo catalogue's programmes, the most played first.
      {"86401 s, request answers", 86401, true, false, 1, true, {201, 205, 202, 208, 207, 210, 206, 203, 209, 204}},
      {"86401 s, request fails: the rows", 86401, true, true, 1, true, {5001, 5002, 5003}},
      {"fresh mark without rows, request fails", 10, false, true, 1, false, {}},
      {"no mark, no rows, request fails", -1, false, true, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 type = 3 + (&c - cases);
    if (c.rowsStored) ZQDBManager::shareDBManager().saveProgrammeIntoDB(rows(1000 * type + 1, 3, type), type);
    if (c.ageSeconds >= 0) mark(type, c.ageSeconds);
    if (c.requestFails) failNext(kPath, "code=7");
    const auto before = sent();
    const Answer a = call(0, type, true, false);
    // The service may log a refused request just after answering it.
    EXPECT_TRUE(spinUntil([&] { return sent() - before == c.requests; }, 2000))
        << sent() - before << " " << (a.error ? a.error->errorMessage().toStdString() : std::string());
    EXPECT_EQ(a.succeeded, c.succeeded);
    EXPECT_EQ(a.ids, c.ids);
    if (!c.succeeded) {
      EXPECT_TRUE(a.error);
    }
  }
  EXPECT_TRUE(hasParams(lastParams(kPath), {{"opType", "H"}, {"referId", 0}, {"size", 20}, {"needFlag", 1}}));
}

TEST_F(RecommendProgrammesStoreTest, OnlyAFirstPageIsStoredAndMarks) {
  const qint64 type = 3;
  // First page: stored, marked, then answered from the rows for the day.
  failNext(kPath, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(pageBody(100, 8))));
  EXPECT_EQ(call(0, type, false, false).ids.size(), 8);
  EXPECT_EQ(stored(type), QList<qint64>({100, 101, 102, 103, 104, 105, 106, 107}));
  EXPECT_TRUE(UserDefaults::standard().dateForKey(listenBarProgramCacheKey(type)).isValid());
  EXPECT_EQ(listenBarProgramCacheKey(type), QStringLiteral("listenBar_program_cache_3"));

  // A later page is answered but neither replaces the rows nor moves the mark.
  clock->advance(3600 * 1000);
  const QDateTime markBefore = UserDefaults::standard().dateForKey(listenBarProgramCacheKey(type));
  failNext(kPath, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(pageBody(200, 5))));
  EXPECT_EQ(call(107, type, false, true).ids, QList<qint64>({200, 201, 202, 203, 204}));
  EXPECT_EQ(stored(type).first(), 100);
  EXPECT_EQ(UserDefaults::standard().dateForKey(listenBarProgramCacheKey(type)), markBefore);

  // An empty first page sets the mark and keeps the rows.
  clock->advance(3600 * 1000);
  failNext(kPath, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(pageBody(0, 0))));
  EXPECT_TRUE(call(0, type, false, false).ids.isEmpty());
  EXPECT_EQ(stored(type).size(), 8);
  EXPECT_GT(UserDefaults::standard().dateForKey(listenBarProgramCacheKey(type)), markBefore);
}

TEST_F(RecommendProgrammesStoreTest, FailuresFallBackOnlyWhereTheCallerAllowsIt) {
  const qint64 type = 2;
  ZQDBManager::shareDBManager().saveProgrammeIntoDB(rows(1, 4, type), type);
  struct Case {
    const char* name;
    bool allowCache;
    bool isForSecondView;
    bool succeeded;
  };
  for (const Case& c : {Case{"list screen", false, true, false}, Case{"no cache, first view", false, false, true},
                        Case{"stale cache, second view", true, true, true}}) {
    SCOPED_TRACE(c.name);
    failNext(kPath, "code=7");
    const Answer a = call(0, type, c.allowCache, c.isForSecondView);
    EXPECT_EQ(a.succeeded, c.succeeded);
    if (c.succeeded) {
      EXPECT_EQ(a.ids, QList<qint64>({1, 2, 3, 4}));
    } else {
      EXPECT_TRUE(a.error);
    }
  }
}

TEST_F(RecommendProgrammesStoreTest, StoredRowsComeInInsertionOrderUpToTheKindsLimit) {
  // A page of 20 of kind 1 answers with its first 6; of another kind with its first 10.
  for (const auto& [type, limit] : {std::pair<qint64, int>{1, 6}, std::pair<qint64, int>{6, 10}}) {
    SCOPED_TRACE(type);
    failNext(kPath, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(pageBody(300, 20))));
    call(0, type, false, false);
    const Answer a = call(0, type, true, false);
    QList<qint64> expected;
    for (int i = 0; i < limit; ++i) expected << 300 + i;
    EXPECT_EQ(a.ids, expected);
  }
  // Rows written in one instant keep the order they were written in.
  ZQDBManager::shareDBManager().saveProgrammeIntoDB(rows(900, 3, 9) + rows(10, 3, 9), 9);
  EXPECT_EQ(stored(9), QList<qint64>({900, 901, 902, 10, 11, 12}));
}

}  // namespace

}  // namespace recommend_programmes_store_test
