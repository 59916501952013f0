// Likes against the local service: the id and record kind of every entity class, comment
// likes that keep no record, topic records per user with a count shared by all, ids past
// a double's precision, refusals that leave the record, and no entity at all.
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQComment.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQProgramme.h"
#include "models/ZQTopic.h"
#include "models/ZQUser.h"
#include "social/ZQLikeManager.h"

namespace zq::test::like_manager_test {
namespace {

const QString kLike = QStringLiteral("/zzharu/snsresource/snsAddLike.action");

// Gives a new object with only the id set. Tests that call topic(70) several times therefore also
// show that records go by id and not by object.
std::shared_ptr<ZQTopic> topic(qint64 id) {
  auto t = std::make_shared<ZQTopic>();
  t->tId = id;
  return t;
}

// User 812 is active when a test body starts; the id comes back in the expected record keys, such
// as "812__100__topic_isLike".
class LikeManagerTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against missing
    // tables.
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    become(812);
  }
  void TearDown() override {
    // The user manager is shared by the whole process, so the user a test made active would
    // otherwise still be there for the next one.
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ActionTest::TearDown();
  }
  // Switches the active user in memory, with no login request. Which like list is read or written
  // follows from the user active at that moment.
  static void become(qint64 id) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  // Sends and waits for the outcome: true on success.
  bool like(const std::shared_ptr<ZQBaseModel>& entity, bool on, qint64 type) {
    // Empty until one of the blocks runs, which keeps "refused" (false) apart from "no answer
    // yet".
    std::optional<bool> done;
    ZQLikeManager::shareLikeManager().likeEntity(entity, on, type, [&] { done = true; },
                                                 [&](const ZQErrorPtr&) { done = false; });
    EXPECT_TRUE(spinUntil([&] { return done.has_value(); }));
    // After a timeout the EXPECT above has already failed and the result is false, so
    // ASSERT_TRUE(like(...)) stops the test then too.
    return done.value_or(false);
  }
  ZQLikeManager& likes() { return ZQLikeManager::shareLikeManager(); }
};

TEST(LikeEntityIds, EachClassNamesItsOwnIdAndOnlyTopicsKeepARecord) {
  auto book = std::make_shared<ZQBookDetail>();
  book->bId = 11;
  auto plainBook = std::make_shared<ZQBook>();
  plainBook->bId = 16;
  auto programme = std::make_shared<ZQProgramme>();
  programme->pId = 12;
  auto item = std::make_shared<ZQLGDynamicEntity>();
  item->entityId = 13;
  auto comment = std::make_shared<ZQComment>();
  comment->cId = 15;
  // Zero in a column means no id or no record kind. A ZQBook with bId 16 still gives 0, while a
  // ZQBookDetail gives its bId. Only the topic has a kind, the 100 that also appears in its record
  // keys.
  const struct {
    const char* name;
    std::shared_ptr<ZQBaseModel> entity;
    qint64 id, cacheType;
  } cases[] = {
      {"book detail", book, 11, 0},       {"programme", programme, 12, 0}, {"group item", item, 13, 0},
      {"topic", topic(14), 14, 100},      {"comment", comment, 15, 0},     {"a book that is no detail", plainBook, 0, 0},
      {"nothing", nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZQLikeManager::getEntityId(c.entity), c.id);
    EXPECT_EQ(ZQLikeManager::getCacheType(c.entity), c.cacheType);
  }
}

TEST_F(LikeManagerTest, ACommentLikeIsSentAndLeavesNoRecord) {
  auto comment = std::make_shared<ZQComment>();
  // This is 2^63 - 2. As a double it would round to 2^63, so the exact digits in the request show
  // that the id stays an integer all the way.
  comment->cId = 9223372036854775806;
  ASSERT_TRUE(like(comment, true, 8));
  EXPECT_TRUE(hasParams(lastParams(kLike), {{QStringLiteral("entityId"), QStringLiteral("9223372036854775806")},
                                            {QStringLiteral("entityType"), QStringLiteral("8")},
                                            {QStringLiteral("opType"), QStringLiteral("0")}}));
  EXPECT_FALSE(likes().isCachedlikeEntity(comment));
  // No value at all is expected under the user's list key, not an empty list.
  EXPECT_FALSE(likes().getObjectFromCacheWithKey(ZQLikeManager::likeListKey(812)).has_value());
  ASSERT_TRUE(like(comment, false, 8));
  // The flag is turned round in the request: a like sends opType 0, taking it back sends 1.
  EXPECT_EQ(lastParams(kLike).value(QStringLiteral("opType")).toString(), QStringLiteral("1"));
}

TEST_F(LikeManagerTest, TopicRecordsBelongToTheirUserAndTheCountToEveryone) {
  const auto a = topic(88), b = topic(89);
  // Logged out: sent, nothing stored.
  become(kAnonymousUserId);
  ASSERT_TRUE(like(a, true, 7));
  EXPECT_FALSE(likes().isCachedlikeEntity(a));
  EXPECT_FALSE(likes().getObjectFromCacheWithKey(ZQLikeManager::likeListKey(kAnonymousUserId)).has_value());

  become(812);
  ASSERT_TRUE(like(a, true, 7));
  ASSERT_TRUE(like(a, true, 7));  // listed once
  ASSERT_TRUE(like(b, false, 7)); // not listed: nothing changes
  // The key is spelled out rather than built with likeListKey, so a change in the stored key
  // format fails here.
  const auto stored = likes().getObjectFromCacheWithKey(QStringLiteral("812__100__topic_isLike"));
  ASSERT_TRUE(stored.has_value());
  // One entry after two likes of 88 and one unlike of 89: a repeated like adds no duplicate, and
  // an unlike of an unlisted topic adds nothing.
  EXPECT_EQ(stored->toObject().value(QStringLiteral("zqTopic")).toArray(), QJsonArray({88}));
  // Written while 812 is active but keyed by the topic alone, which is why user 813 reads 41
  // below.
  likes().cacheTopicId(88, 41);

  become(813);
  EXPECT_FALSE(likes().isCachedlikeEntity(a));
  ASSERT_TRUE(like(b, true, 7));
  EXPECT_TRUE(likes().isCachedlikeEntity(b));
  EXPECT_EQ(likes().likeCountForTopicId(88), 41);
  EXPECT_EQ(likes().getObjectFromCacheWithKey(QStringLiteral("88__100__topic_likeCount"))->toObject(),
            QJsonObject({{QStringLiteral("likeCount"), 41}}));

  become(812);
  EXPECT_TRUE(likes().isCachedlikeEntity(a));
  EXPECT_FALSE(likes().isCachedlikeEntity(b));
  ASSERT_TRUE(like(a, false, 7));
  EXPECT_FALSE(likes().isCachedlikeEntity(a));
  // A topic without a stored count gives no value, which callers can tell from a count of 0.
  EXPECT_FALSE(likes().likeCountForTopicId(90).has_value());
}

TEST_F(LikeManagerTest, TopicIdsBeyondADoublesPrecisionStayApart) {
  // 9007199254740993 has no exact double and would round to 9007199254740992, which is big - 1.
  // Ids passed through a double would make the two topics one.
  const qint64 big = (qint64(1) << 53) + 1;
  ASSERT_TRUE(like(topic(big), true, 7));
  EXPECT_TRUE(likes().isCachedlikeEntity(topic(big)));
  EXPECT_FALSE(likes().isCachedlikeEntity(topic(big - 1)));
  // Unliking the neighbour must not take big off the list.
  ASSERT_TRUE(like(topic(big - 1), false, 7));
  EXPECT_TRUE(likes().isCachedlikeEntity(topic(big)));
  likes().cacheTopicId(big, std::numeric_limits<qint64>::max());
  EXPECT_EQ(likes().likeCountForTopicId(big), std::numeric_limits<qint64>::max());
}

// Counts at the edges of what a stored record can hold, written as a reply would leave them.
TEST_F(LikeManagerTest, StoredCountsAtTheEdgesReadBackWithinRange) {
  const qint64 max = std::numeric_limits<qint64>::max();
  // Doubles out of range are held at the qint64 limits, fractions are cut (12.75 gives 12), and a
  // value that is no number gives none. double(max) is really 2^63, one past the largest qint64,
  // so a plain cast would be undefined.
  const struct {
    const char* name;
    QJsonValue stored;
    std::optional<qint64> expected;
  } cases[] = {
      {"zero", QJsonValue(0), 0},
      {"2^53 + 1", QJsonValue((qint64(1) << 53) + 1), (qint64(1) << 53) + 1},
      {"2^63 - 1", QJsonValue(max), max},
      {"2^63 - 1 as a double", QJsonValue(double(max)), max},
      {"1e300", QJsonValue(1e300), max},
      {"a fraction", QJsonValue(12.75), 12},
      {"a negative", QJsonValue(-3), -3},
      {"-1e300", QJsonValue(-1e300), std::numeric_limits<qint64>::min()},
      {"a string", QJsonValue(QStringLiteral("12")), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share key 900 and overwrite each other, so a read that found an older value would
    // show the previous case's count.
    likes().cacheDataWithJsonObject(QJsonObject{{QStringLiteral("likeCount"), c.stored}},
                                    ZQLikeManager::likeCountKey(900));
    EXPECT_EQ(likes().likeCountForTopicId(900), c.expected);
  }
  likes().cacheTopicId(901, max);
  EXPECT_EQ(likes().likeCountForTopicId(901), max);
  EXPECT_EQ(likes().likeCountForTopicId(902), std::nullopt);
}

TEST_F(LikeManagerTest, ARefusalReachesTheFailureBlockAndKeepsTheRecord) {
  ASSERT_TRUE(like(topic(70), true, 7));
  failNext(kLike, QStringLiteral("code=1"));
  ZQErrorPtr error;
  bool succeeded = false;
  likes().likeEntity(topic(70), false, 7, [&] { succeeded = true; }, [&](const ZQErrorPtr& e) { error = e; });
  ASSERT_TRUE(spinUntil([&] { return error != nullptr; }));
  EXPECT_EQ(error->errorCode(), 1);
  EXPECT_FALSE(succeeded);
  // The record changes only once the service accepts: the refused unlike leaves topic 70 listed.
  EXPECT_TRUE(likes().isCachedlikeEntity(topic(70)));

  // Either block may be missing, on both outcomes (one request after the other, so that
  // the refusal meets the first).
  failNext(kLike, QStringLiteral("code=1"));
  // Taken after the two requests for topic 70, so the waits below count from here.
  const int sent = int(received(kLike).size());
  // This overload takes no on/off flag and acts as a like, as the record of topic 71 shows at the
  // end.
  likes().likeEntity(topic(72), 7, nullptr, nullptr);
  ASSERT_TRUE(spinUntil([&] { return received(kLike).size() == sent + 1; }));
  // An arrived request may still be unanswered; the record is settled only after its reply.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  likes().likeEntity(topic(71), 7, nullptr, nullptr);
  ASSERT_TRUE(spinUntil([&] { return received(kLike).size() == sent + 2; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_FALSE(likes().isCachedlikeEntity(topic(72)));
  EXPECT_TRUE(likes().isCachedlikeEntity(topic(71)));
}

TEST_F(LikeManagerTest, NoEntityFailsAtOnceWithoutARequest) {
  const int before = arrived(kLike);
  ZQErrorPtr error;
  likes().likeEntity(nullptr, true, 8, nullptr, [&](const ZQErrorPtr& e) { error = e; });
  // Nothing waits between the call and this check, so the failure block has to run inside
  // likeEntity itself.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode(), 3000);
  EXPECT_EQ(error->errorMessage(), QStringLiteral("发生错误"));
  likes().likeEntity(nullptr, 8, nullptr, nullptr);  // no failure block: nothing happens
  // Lets queued work run first, so a request sent late would still be counted.
  drainMainQueue();
  EXPECT_EQ(arrived(kLike), before);
}

}  // namespace
}  // namespace zq::test::like_manager_test
