// The topic detail data against the local service: one gateway batch, the per-topic store
// of the last good reply, the suggested topics and the like state it primes.
#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQBookDetail.h"
#include "models/ZQTopic.h"
#include "platform/foundation/Clock.h"
#include "social/ZQLikeManager.h"
#include "store/ui/rankings/ZQTopicDetailVCModel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zq;
using namespace zq::test;

namespace {

// Loads topics through the view model and checks what reaches the topic, its suggestions, the
// shared like manager and the stored reply. Loads run through one helper that counts successes and
// failures, while the service's record of received requests tells a stored answer from a fetched
// one. The clock is virtual, so a stored reply can be aged at once. Login state and token sit on a
// shared user manager and are set before loading, because they decide what is remembered about
// likes.
const QString kBatchPath = QStringLiteral("/zzharu/bookclient/ClientGetBookByTopic.action");
const QString kListPath = QStringLiteral("/zzharu/bookclient/ClientGetTopicList.action");

// Carries an id and nothing else, so a name, like count or book list found on it later came from
// the load, unless the test set it.
std::shared_ptr<ZQTopic> topic(qint64 id) {
  auto t = std::make_shared<ZQTopic>();
  t->tId = id;
  return t;
}

struct Outcome {
  int successes = 0;
  int failures = 0;
  bool failedWithoutError = false;
  ZQErrorPtr error;
};

class TopicDetailVCModelTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // Topics this user likes, and their counts: the scripted replies of this session's
    // fixtures (*.token-tok-pages.json).
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-pages"));
  }
  void TearDown() override {
    // Returns the shared manager to the id used here for logged out, so a login does not reach the
    // next test.
    ZQUserManager::shareUserManager().setActiveUserId(-10000);
    ActionTest::TearDown();
  }
  // Starts a load and waits until `successes` successes or one failure came.
  Outcome load(ZQTopicDetailVCModel& model, bool ignoreCache, int successes = 1) {
    // Both blocks share ownership of the counters, so a callback that comes after this helper has
    // returned still writes to live memory. The caller gets a copy taken at the return.
    auto out = std::make_shared<Outcome>();
    model.loadDataWithSuccessBlock([out](const QVariant&) { ++out->successes; },
                                   [out](const std::shared_ptr<const ZQError>& error) {
                                     ++out->failures;
                                     out->failedWithoutError = !error;
                                     out->error = error;
                                   },
                                   ignoreCache);
    // A failure ends the wait at once, even when two successes were asked for.
    EXPECT_TRUE(spinUntil([&] { return out->successes >= successes || out->failures > 0; }));
    // Lets callbacks already queued run, so a test that expects exactly one success would notice a
    // second.
    drainMainQueue();
    return *out;
  }
  qsizetype booksSent() { return received(kBatchPath).size(); }

  ScopedVirtualClock clock;
};

TEST_F(TopicDetailVCModelTest, StandardStyleLoadsBooksAndSuggestionsInOneBatch) {
  ZQUserManager::shareUserManager().setActiveUserId(2001);
  ZQTopicDetailVCModel model;
  model.topicInfo = topic(402);
  model.topicInfo->count = 77;  // left alone by loading
  const Outcome out = load(model, false);
  EXPECT_EQ(out.successes, 1);
  // The books are asked for as a single page of up to 500. Three topics are requested for two
  // suggestion places, since the current topic can be among them.
  EXPECT_TRUE(hasParams(lastParams(kBatchPath), {{"topicId", 402}, {"pageNum", 0}, {"pageSize", 500}, {"sort", 0}}));
  EXPECT_TRUE(hasParams(lastParams(kListPath), {{"type", 1}, {"p", 1}, {"size", 3}, {"sort", 1}}));

  EXPECT_EQ(model.topicInfo->name, "海边读物");
  EXPECT_EQ(model.topicInfo->likeCount, 5);
  EXPECT_EQ(model.topicInfo->isLike, 1);
  EXPECT_EQ(model.topicInfo->count, 77);
  ASSERT_EQ(model.topicInfo->booklistArray.size(), 1);
  // [401, 402, 403] for topic 402: the others are suggested, and the full list offered.
  ASSERT_TRUE(model.leftMoreTopic && model.rightMoreTopic);
  EXPECT_EQ(model.leftMoreTopic->tId, 401);
  EXPECT_EQ(model.rightMoreTopic->tId, 403);
  EXPECT_TRUE(model.showMoreButton);

  auto& likes = ZQLikeManager::shareLikeManager();
  EXPECT_EQ(likes.likeCountForTopicId(402), 5);
  // A newly made topic with the same id finds the state, so likes are looked up by id and not by
  // object.
  EXPECT_TRUE(likes.isCachedlikeEntity(topic(402)));
  EXPECT_TRUE(model.getObjectFromCacheWithKey("ZQTopicDetailVCModel_TopicID402"));
}

TEST_F(TopicDetailVCModelTest, LikeStateIsKeptOnlyWhileLoggedInButTheCountAlways) {
  ZQUserManager::shareUserManager().setActiveUserId(-10000);
  ZQTopicDetailVCModel model;
  model.topicInfo = topic(402);
  load(model, false);
  auto& likes = ZQLikeManager::shareLikeManager();
  EXPECT_EQ(likes.likeCountForTopicId(402), 5);
  EXPECT_FALSE(likes.isCachedlikeEntity(topic(402)));
  // Logging in later does not bring the like back: it was not recorded during the load, rather
  // than merely hidden.
  ZQUserManager::shareUserManager().setActiveUserId(2001);
  EXPECT_FALSE(likes.isCachedlikeEntity(topic(402)));
  // Once logged in, the state can be set and cleared by hand.
  likes.cachelikeEntity(topic(402), true);
  EXPECT_TRUE(likes.isCachedlikeEntity(topic(402)));
  likes.cachelikeEntity(topic(402), false);
  EXPECT_FALSE(likes.isCachedlikeEntity(topic(402)));
  EXPECT_FALSE(likes.likeCountForTopicId(9));
}

TEST_F(TopicDetailVCModelTest, BooksOnlyStyleSendsOneRequestAndSuggestsNothing) {
  ZQTopicDetailVCModel model;
  // Set before loading, because the style decides which requests make up the batch.
  model.style = ZQTopicDetailVCModel::kStyleBooksOnly;
  model.topicInfo = topic(401);
  EXPECT_EQ(load(model, false).successes, 1);
  EXPECT_EQ(model.apiArray().size(), 1);
  EXPECT_TRUE(received(kListPath).isEmpty());
  EXPECT_FALSE(model.leftMoreTopic);
  EXPECT_FALSE(model.showMoreButton);
  EXPECT_EQ(model.topicInfo->booklistArray.size(), 2);
}

TEST_F(TopicDetailVCModelTest, FreshStoreAnswersAloneAndAStaleOneIsFollowedByARequest) {
  {
    // The first model is gone before the next is made, so what the second one shows can only come
    // from the store.
    ZQTopicDetailVCModel first;
    first.topicInfo = topic(401);
    load(first, false);
  }
  ASSERT_EQ(booksSent(), 1);

  ZQTopicDetailVCModel again;
  again.topicInfo = topic(401);
  Outcome out = load(again, false);
  EXPECT_EQ(out.successes, 1);  // from the store, synchronously
  EXPECT_EQ(again.topicInfo->name, "老街故事");
  // The count has not moved: the success above cost no request.
  EXPECT_EQ(booksSent(), 1);

  // One second more than a day makes the stored reply stale. It is still delivered first, and the
  // fetched reply follows, hence two successes and a second request.
  clock->advance(86401 * 1000LL);
  ZQTopicDetailVCModel stale;
  stale.topicInfo = topic(401);
  out = load(stale, false, 2);
  EXPECT_EQ(out.successes, 2);
  EXPECT_EQ(booksSent(), 2);

  // Ignoring the store always asks; a failure is answered by the stored reply.
  failNext(QStringLiteral("/zzharu/gateway/batchOperation.action"), "code=7");
  ZQTopicDetailVCModel offline;
  offline.topicInfo = topic(401);
  out = load(offline, true);
  // A success here does not mean the request went through: the stored reply with its two books
  // stands in for it and the failure is not reported.
  EXPECT_EQ(out.successes, 1);
  EXPECT_EQ(out.failures, 0);
  EXPECT_EQ(offline.topicInfo->booklistArray.size(), 2);
}

TEST_F(TopicDetailVCModelTest, AReplyWithoutABookListIsAFailureAndIsNotStored) {
  ZQTopicDetailVCModel model;
  model.topicInfo = topic(499);
  // Set beforehand to show that a rejected reply leaves the topic's fields untouched.
  model.topicInfo->name = QStringLiteral("原名");
  const Outcome out = load(model, false);
  EXPECT_EQ(out.successes, 0);
  ASSERT_EQ(out.failures, 1);
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->errorMessage(), ZQError::defaultNetworkErrorMessage());
  EXPECT_EQ(model.topicInfo->name, "原名");  // nothing applied
  // With nothing stored, a later load cannot be answered by the bad reply.
  EXPECT_FALSE(model.getObjectFromCacheWithKey("ZQTopicDetailVCModel_TopicID499"));

  // Such a reply put into the store by an older client counts as no store at all.
  model.cacheDataWithJsonObject(QJsonObject{{"list", QJsonArray{}}}, model.cacheKey());
  EXPECT_FALSE(model.getObjectFromCache());
}

TEST(TopicSuggestionTest, OtherTopicsOnlyAndEarlierChoicesKept) {
  // The first topic other than the current one goes left, the next one right. For the list 1, 2, 3
  // with current 2 that gives 1 and 3; for 1, 2 with current 1 only 2 remains, so the right side
  // stays empty.
  const struct {
    QList<qint64> list;
    qint64 current;
    qint64 left;  // 0: none
    qint64 right;
  } cases[] = {
      {{1, 2, 3}, 2, 1, 3},
      {{1, 2}, 1, 2, 0},
      {{1}, 1, 0, 0},
      {{}, 1, 0, 0},
  };
  for (const auto& c : cases) {
    // A new model for each case, because choices from an earlier call would otherwise remain.
    ZQTopicDetailVCModel model;
    model.topicInfo = topic(c.current);
    ZQList<ZQBaseModel> list;
    for (qint64 id : c.list) list.append(topic(id));
    model.setupMoreTopicWithTopicList(list);
    // A missing suggestion is read as 0, an id that no topic in the table uses.
    EXPECT_EQ(model.leftMoreTopic ? model.leftMoreTopic->tId : 0, c.left);
    EXPECT_EQ(model.rightMoreTopic ? model.rightMoreTopic->tId : 0, c.right);
  }
  ZQTopicDetailVCModel model;
  model.topicInfo = topic(1);
  model.setupMoreTopicWithTopicList({topic(5)});
  model.setupMoreTopicWithTopicList({topic(1)});  // nothing new: the earlier choice stays
  EXPECT_EQ(model.leftMoreTopic->tId, 5);
}

}  // namespace
