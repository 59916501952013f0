// The premium-picks pager against the local service: a first page of 50 ids read 20 at a
// time, a second page of 10, then the end; the three-hour store of the first page.
#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "platform/foundation/Clock.h"
#include "platform/net/NetworkInfo.h"
#include "store/ZQBoutiqueBookApiPageHelper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zq;
using namespace zq::test;

namespace boutique_book_pager_test {
namespace {

const QString kPath = QStringLiteral("/zzharu/bookclient/chargeBookList.action");

struct Load {
  bool done = false;
  bool finished = false;
  bool loadingDuringCallback = false;
  ZQErrorPtr error;
  QList<qint64> bookIds;
};

QString idsText(qint64 first, qint64 last) {
  QStringList ids;
  for (qint64 id = first; id <= last; ++id) ids << QString::number(id);
  return "[" + ids.join(',') + "]";
}

class BoutiqueBookPagerTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // Fifty picks paged by id: the scripted list of this session's fixtures
    // (chargeBookList.*.token-tok-boutique.json), longer than the demo catalogue's.
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-boutique"));
  }
  Load load(ZQBoutiqueBookApiPageHelper& pager) {
    // Held by the callback, so an answer after the wait gave up finds it alive.
    const auto out = std::make_shared<Load>();
    pager.requsetListForResult([out, &pager](bool finished, const ZQErrorPtr& error, ZQBoutiqueBookApi& api) {
      out->done = true;
      out->finished = finished;
      out->error = error;
      out->loadingDuringCallback = pager.isLoading;
      if (api.boutiqueBooks) {
        for (const auto& book : *api.boutiqueBooks) out->bookIds << book->bookId.value_or(-1);
      }
    });
    EXPECT_TRUE(spinUntil([&] { return out->done; }));
    EXPECT_FALSE(pager.isLoading);
    return *out;
  }
  // The parameters of the last page request ("ids" absent when none were sent).
  QVariantMap last() { return lastParams(kPath); }
  qsizetype sent() { return received(kPath).size(); }

  ScopedVirtualClock clock;
};

TEST_F(BoutiqueBookPagerTest, ReadsAPageByIdsThenMovesOnAndEnds) {
  const auto pager = ZQBoutiqueBookApiPageHelper::initWithPageSize(20);

  Load l = load(*pager);
  EXPECT_TRUE(hasParams(last(), {{"p", 1}, {"dsize", 20}}));
  EXPECT_FALSE(last().contains("ids"));
  EXPECT_FALSE(l.finished);
  EXPECT_FALSE(l.error);
  EXPECT_EQ(l.bookIds.size(), 20);
  EXPECT_EQ(l.bookIds.first(), 2001);
  EXPECT_EQ(pager->allIds->size(), 30);

  l = load(*pager);
  EXPECT_TRUE(hasParams(last(), {{"p", 1}, {"ids", idsText(2021, 2040)}}));
  EXPECT_EQ(l.bookIds.first(), 2021);
  EXPECT_EQ(pager->pageNum, 1);

  l = load(*pager);
  EXPECT_TRUE(hasParams(last(), {{"p", 1}, {"ids", idsText(2041, 2050)}}));
  EXPECT_EQ(l.bookIds.size(), 10);
  EXPECT_EQ(pager->pageNum, 2);
  EXPECT_TRUE(pager->isPageFirst);

  l = load(*pager);  // page 2 holds 10 ids: all its books come with the page itself
  EXPECT_TRUE(hasParams(last(), {{"p", 2}}));
  EXPECT_FALSE(last().contains("ids"));
  EXPECT_EQ(l.bookIds.size(), 10);
  EXPECT_FALSE(l.finished);
  EXPECT_EQ(pager->pageNum, 3);

  l = load(*pager);  // an empty id list ends the list
  EXPECT_TRUE(hasParams(last(), {{"p", 3}}));
  EXPECT_TRUE(l.finished);
  EXPECT_TRUE(l.bookIds.isEmpty());
  EXPECT_TRUE(pager->isFinished);
  EXPECT_FALSE(pager->allIds);
  EXPECT_EQ(pager->pageNum, 4);
  EXPECT_EQ(sent(), 5);

  pager->reset();
  EXPECT_FALSE(pager->isFinished);
  EXPECT_EQ(pager->pageNum, 1);
  EXPECT_TRUE(pager->isFirstRequest && pager->isPageFirst);
}

TEST_F(BoutiqueBookPagerTest, StoredFirstPageServesLaterVisitsForThreeHours) {
  load(*ZQBoutiqueBookApiPageHelper::initWithPageSize(20));
  ASSERT_EQ(sent(), 1);

  clock->advance((3 * 3600 - 1) * 1000LL);
  const auto visit = ZQBoutiqueBookApiPageHelper::initWithPageSize(20);
  Load l;
  visit->requsetListForResult([&](bool finished, const ZQErrorPtr& error, ZQBoutiqueBookApi& api) {
    l.done = true;
    l.finished = finished;
    l.error = error;
    l.loadingDuringCallback = visit->isLoading;
    l.bookIds << (api.boutiqueBooks ? api.boutiqueBooks->size() : 0);
  });
  ASSERT_TRUE(l.done);  // synchronously, before the flags clear
  EXPECT_TRUE(l.loadingDuringCallback);
  EXPECT_FALSE(l.finished);
  EXPECT_FALSE(l.error);
  EXPECT_EQ(l.bookIds, QList<qint64>{20});
  EXPECT_FALSE(visit->isFirstRequest);
  EXPECT_EQ(visit->cachedIds->size(), 50);
  EXPECT_EQ(sent(), 1);

  load(*visit);
  EXPECT_TRUE(hasParams(last(), {{"p", 1}, {"ids", idsText(2021, 2040)}}));

  clock->advance(2000);  // past three hours: the next visit asks the service
  load(*ZQBoutiqueBookApiPageHelper::initWithPageSize(20));
  EXPECT_EQ(sent(), 3);
  EXPECT_FALSE(last().contains("ids"));
}

TEST_F(BoutiqueBookPagerTest, FailedFirstLoadFallsBackToAStalePageAndGoesOnAfterIt) {
  load(*ZQBoutiqueBookApiPageHelper::initWithPageSize(20));
  clock->advance(5 * 3600 * 1000LL);

  const auto pager = ZQBoutiqueBookApiPageHelper::initWithPageSize(20);
  failNext(kPath, "code=7");
  Load l = load(*pager);
  EXPECT_FALSE(l.error);
  EXPECT_FALSE(l.finished);
  EXPECT_EQ(l.bookIds.size(), 20);
  EXPECT_FALSE(pager->isFirstRequest);

  // The next load goes on with the stored page's ids instead of repeating page 1.
  load(*pager);
  EXPECT_TRUE(hasParams(last(), {{"p", 1}, {"ids", idsText(2021, 2040)}}));
}

TEST_F(BoutiqueBookPagerTest, FailuresWithoutStoredPageReportTheErrorAndKeepTheState) {
  const auto pager = ZQBoutiqueBookApiPageHelper::initWithPageSize(20);
  load(*pager);
  failNext(kPath, "code=7");
  network->setStatus(NetworkInfo::NotReachable);
  Load l = load(*pager);
  ASSERT_TRUE(l.error);
  EXPECT_EQ(l.error->errorMessage(), "无可用网络，请检查您的网络设置!");
  EXPECT_EQ(pager->allIds->size(), 30);  // the same load can be repeated

  network->setStatus(NetworkInfo::ReachableViaWiFi);
  failNext(kPath, "code=7");
  l = load(*pager);
  ASSERT_TRUE(l.error);
  EXPECT_NE(l.error->errorMessage(), "无可用网络，请检查您的网络设置!");
  l = load(*pager);
  EXPECT_FALSE(l.error) << (l.error ? l.error->errorMessage().toStdString() + " " + std::to_string(l.error->errorCode()) : "");
  EXPECT_TRUE(hasParams(last(), {{"ids", idsText(2021, 2040)}}));
}

TEST_F(BoutiqueBookPagerTest, OneQueuedIdIsSentInBrackets) {
  const auto pager = ZQBoutiqueBookApiPageHelper::initWithPageSize(1);
  pager->setCachedIds({1, 9});
  EXPECT_EQ(pager->requestIds(), QList<qint64>{9});
  load(*pager);
  EXPECT_TRUE(hasParams(last(), {{"ids", "[9]"}, {"dsize", 1}}));
  EXPECT_TRUE(pager->isPageFirst);
  EXPECT_EQ(pager->pageNum, 2);

  // A stored page of up to pageSize ids moves straight on to the next page.
  const auto small = ZQBoutiqueBookApiPageHelper::initWithPageSize(20);
  small->setCachedIds({5, 6});
  EXPECT_TRUE(small->isPageFirst);
  EXPECT_EQ(small->pageNum, 2);
  EXPECT_TRUE(small->requestIds().isEmpty());
}

}  // namespace

}  // namespace boutique_book_pager_test
