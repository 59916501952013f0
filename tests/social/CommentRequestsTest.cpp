// The comment operations against the local service: what a submit sends (with the chapter
// the player holds, replies, explicit and 64-bit ids), "CreateDynamicNotice" on a later
// turn and only with a finish block, the reply fields, the list's page, and refusals of
// every endpoint.
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "PlayAudio/PlayerManager/ZQPlayOriginalData.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQBookDetail.h"
#include "models/ZQComment.h"
#include "models/ZQSection.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "social/ZQCommentNotifications.h"
#include "social/ZQDataManagerComment.h"

namespace zq::test::comment_requests_test {
namespace {

// Runs the comment functions against the local service and checks both the parameters that went
// out and the values that came back to the blocks. The fixture can load a chapter into the shared
// player, wraps one submission in a helper that waits for its outcome, and counts notices through
// an observer. Tests compare that count before and after a request, because it keeps growing
// during a test. Replies other than the service's own are scripted with failNext, which has to
// come before the request it is meant for.
const QString kList = QStringLiteral("/zzharu/interactclient/GetBookComment.action");
const QString kAdd = QStringLiteral("/zzharu/interactclient/AddComment.action");
const QString kReport = QStringLiteral("/zzharu/interactclient/AddReport.action");
const QString kDelete = QStringLiteral("/zzharu/interactclient/DelComment.action");
// 9223372036854775807. A double holds whole numbers exactly only up to 2^53, so an id that passes
// through one on its way out or back would no longer compare equal.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

class CommentRequestsTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // playerHolds saves a chapter through this database, so its tables must exist before a test
    // body runs. A fatal failure here keeps the body from running at all.
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    dynamics = NotificationCenter::defaultCenter().addObserver(QString::fromLatin1(kCreateDynamicNotice), nullptr,
                                                              [this](const Notification&) { ++posted; });
  }
  void TearDown() override {
    // The observer's block captures this fixture, so it goes first. A notice still queued when
    // drainMainQueue runs below then finds no block to call.
    NotificationCenter::defaultCenter().removeObserver(dynamics);
    // The player is shared and outlives the fixture. A chapter left in it would turn up as the
    // sub-entity of a later test's submit for the same book.
    ZQAudioPlayManager::shareInstance().apm_reset();
    ZQPlayOriginalData::setBookRequest(nullptr);
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    ActionTest::TearDown();
  }

  // The shared player holds chapter `chapterId` (the first) of book `bookId`, paused.
  void playerHolds(qint64 bookId, qint64 chapterId) {
    // The ids are captured by value because the block stays installed after this helper has
    // returned. It ignores the ids it is asked for and answers at once with one book of one
    // chapter.
    ZQPlayOriginalData::setBookRequest([bookId, chapterId](qint64, qint64, qint64, qint64, ZQPlayListSuccess ok,
                                                           ZQPlayListFailure) {
      auto record = std::make_shared<ZQBookDetail>();
      record->bId = bookId;
      record->name = QStringLiteral("书");
      record->sections = 1;
      auto chapter = std::make_shared<ZQSection>();
      chapter->sId = chapterId;
      chapter->sBookId = bookId;
      chapter->section = 1;
      chapter->name = QStringLiteral("第1章");
      chapter->length = 3;
      // Written before ok is called, so that whatever ok sets off already finds the chapter in the
      // database.
      ZQDBManager::shareDBManager().savebookSectionToDatabase({chapter}, bookId, 1);
      ok(record, {chapter});
    });
    ZQAudioPlayManager::shareInstance().apm_startPlayWithEntityIdByIndex(bookId, 4, 1, 0, 0, false);
    // A submit made too early would see no chapter, hence the wait until the player reports this
    // one. A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(spinUntil([&] { return ZQAudioPlayManager::shareInstance().apm_subEntityId().get() == chapterId; }));
  }

  struct Submitted {
    bool finished = false;
    // -1 marks values no block has written. It differs from 0, which is what a reply without the
    // fields yields.
    qint64 commentId = -1, addPoint = -1;
    ZQErrorPtr error;
    bool failed = false;
  };
  // Turns the asynchronous submit into a plain call: it spins until one of the two blocks sets
  // done, then returns what that block recorded. The blocks write to locals of this function,
  // which is why it waits here and not in the tests.
  Submitted submit(qint64 entityId, qint64 subEntityId, qint64 fartherId, qint64 stars = 4, qint64 checkType = 1) {
    Submitted s;
    bool done = false;
    const int before = posted;
    submitCommentWithEntityId(
        entityId, subEntityId, QStringLiteral("好听"), stars, QStringLiteral("听友"), 4, fartherId, checkType,
        [&, before](qint64 id, qint64 points) {
          s.finished = true;
          s.commentId = id;
          s.addPoint = points;
          // The notice comes on a later turn, after this block.
          EXPECT_EQ(posted, before);
          done = true;
        },
        [&](const ZQErrorPtr& error) {
          s.failed = true;
          s.error = error;
          done = true;
        });
    // EXPECT and not ASSERT, since the ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_TRUE(spinUntil([&] { return done; }));
    return s;
  }

  ObserverToken dynamics;
  int posted = 0;
};

TEST_F(CommentRequestsTest, SubmitSendsTheChapterThePlayerHoldsRepliesAndExactIds) {
  struct Case {
    const char* name;
    qint64 playingBook;  // 0: nothing loaded
    // In the first two optional ids, -1 means not given, while 0 is an id like others. So with
    // chapter 123 of book 8201 loaded, a submit for 8201 with -1 sends subEntityId 123, but with 0
    // it sends 0.
    qint64 entityId, subEntityId, fartherId, stars, checkType;
    QVariantMap sent;
    QStringList absent;
  };
  const Case cases[] = {
      {"the same book plays chapter 123", 8201, 8201, -1, -1, 4, 2,
       {{"srcEntityId", "8201"}, {"subEntityId", "123"}, {"commentStar", "4"}, {"checkType", "2"},
        {"commentContent", "好听"}, {"nickName", "听友"}, {"entityType", "4"}, {"type", "0"}},
       {"fatherId"}},
      {"another book plays", 8202, 8201, -1, -1, 4, 1, {{"srcEntityId", "8201"}}, {"fatherId", "subEntityId"}},
      {"nothing plays", 0, 8201, -1, -1, 4, 1, {{"srcEntityId", "8201"}}, {"fatherId", "subEntityId"}},
      {"a reply to comment 57", 0, 8201, -1, 57, 5, 0,
       {{"fatherId", "57"}, {"commentStar", "5"}, {"checkType", "0"}}, {"subEntityId"}},
      {"sub-entity 0 given", 8201, 8201, 0, -1, 4, 1, {{"subEntityId", "0"}}, {"fatherId"}},
      {"ids at the 64-bit limit", 0, kMax, kMax - 1, kMax - 2, 4, 1,
       {{"srcEntityId", "9223372036854775807"},
        {"subEntityId", "9223372036854775806"},
        {"fatherId", "9223372036854775805"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, a case with playingBook 0 would still have the book of an earlier case
    // loaded.
    ZQAudioPlayManager::shareInstance().apm_reset();
    if (c.playingBook) playerHolds(c.playingBook, 123);
    // The log still holds the requests of earlier cases, so each case checks that it grew by
    // exactly one. A submit sent twice fails as well.
    const int before = int(received(kAdd).size());
    const Submitted s = submit(c.entityId, c.subEntityId, c.fartherId, c.stars, c.checkType);
    ASSERT_TRUE(s.finished);
    ASSERT_EQ(received(kAdd).size(), before + 1);
    const QVariantMap params = lastParams(kAdd);
    EXPECT_TRUE(hasParams(params, c.sent));
    // The key itself must be missing; sending it empty or as -1 would fail too.
    for (const QString& key : c.absent) EXPECT_FALSE(params.contains(key)) << key.toStdString();
  }
}

TEST_F(CommentRequestsTest, SubmitReadsTheNewIdAndPointsThenPostsTheDynamicNoticeOnALaterTurn) {
  Submitted s = submit(8201, -1, -1);
  // The service answers by entity: 8201 gives id 9101 and 5 points, while 8203 below gives neither
  // field.
  EXPECT_EQ(s.commentId, 9101);
  EXPECT_EQ(s.addPoint, 5);
  // Waiting for the notice also settles the counter, so the next submit starts from 1 and its
  // finish block can tell whether a new notice came too early.
  EXPECT_TRUE(spinUntil([&] { return posted == 1; }));

  // A reply without the fields reads 0 for both.
  s = submit(8203, -1, -1);
  EXPECT_EQ(s.commentId, 0);
  EXPECT_EQ(s.addPoint, 0);
  EXPECT_TRUE(spinUntil([&] { return posted == 2; }));

  // Fields beyond a double's precision, and text where numbers belong.
  failNext(kAdd, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(
                                                  R"({"status":0,"commentId":9223372036854775807,"addPoint":"7"})"))));
  s = submit(8201, -1, -1);
  // Read through a double, this id would round to 9223372036854775808 and miss kMax by one.
  EXPECT_EQ(s.commentId, kMax);
  EXPECT_EQ(s.addPoint, 7);

  // Without a finish block nothing is posted.
  const int before = posted;
  const int sent = int(received(kAdd).size());
  submitCommentWithEntityId(8201, QStringLiteral("好听"), 5, QStringLiteral("听友"), 4, -1, 1, nullptr, nullptr);
  // With no block to wait for, the test follows the request itself: it arrives, its reply is
  // handled, then the main queue empties. Comparing the counter any sooner could miss a notice
  // still on its way.
  ASSERT_TRUE(spinUntil([&] { return received(kAdd).size() == sent + 1; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  EXPECT_EQ(posted, before);
}

TEST_F(CommentRequestsTest, EveryEndpointHandsARefusalToItsFailureBlockAlone) {
  struct Case {
    const char* name;
    QString path;
    // Gives the four endpoints one shape, so a single loop can drive them. Each entry drops the
    // arguments of its own finish block.
    std::function<void(std::function<void()> finish, ZQCommentFailureBlock failure)> start;
  };
  const Case cases[] = {
      {"list", kList,
       [](std::function<void()> finish, ZQCommentFailureBlock failure) {
         getBookCommentListWithOpType(QStringLiteral("H"), 0, 20, 4, 8201,
                                      [finish](const ZQList<ZQComment>&) { finish(); }, failure);
       }},
      {"submit", kAdd,
       [](std::function<void()> finish, ZQCommentFailureBlock failure) {
         submitCommentWithEntityId(8201, QStringLiteral("好听"), 5, QStringLiteral("听友"), 4, -1, 1,
                                   [finish](qint64, qint64) { finish(); }, failure);
       }},
      {"report", kReport,
       [](std::function<void()> finish, ZQCommentFailureBlock failure) {
         informCommentWithEntityId(820101, 3, finish, failure);
       }},
      {"delete", kDelete,
       [](std::function<void()> finish, ZQCommentFailureBlock failure) {
         deleteCommentWithIds(QStringLiteral("820101"), finish, failure);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failNext(c.path, QStringLiteral("code=1"));
    int finished = 0;
    ZQErrorPtr error;
    // A null error is replaced by one with code -1, so the wait below ends and the code check
    // reports the problem instead of a timeout.
    c.start([&] { ++finished; }, [&](const ZQErrorPtr& e) { error = e ? e : ZQError::errorWithMessage("none", -1); });
    ASSERT_TRUE(spinUntil([&] { return error != nullptr; }));
    EXPECT_EQ(error->errorCode(), 1);
    EXPECT_EQ(error->errorMessage(), QStringLiteral("操作失败"));
    // Gives a finish block queued behind the failure its chance to run before the count is
    // checked.
    drainMainQueue();
    EXPECT_EQ(finished, 0);
  }
  EXPECT_EQ(posted, 0);
}

TEST_F(CommentRequestsTest, ReportDeleteAndListSendTheirKeysAndReadAPage) {
  bool reported = false, deleted = false;
  informCommentWithEntityId(kMax, 3, [&] { reported = true; }, nullptr);
  deleteCommentWithIds(QStringLiteral("9223372036854775806"), [&] { deleted = true; }, nullptr);
  // Both requests are under way together, so the wait needs both flags.
  ASSERT_TRUE(spinUntil([&] { return reported && deleted; }));
  EXPECT_EQ(lastParams(kReport).value("entityId").toString(), QStringLiteral("9223372036854775807"));
  EXPECT_EQ(lastParams(kReport).value("entityType").toString(), QStringLiteral("3"));
  EXPECT_EQ(lastParams(kDelete).value("ids").toString(), QStringLiteral("9223372036854775806"));

  struct Case {
    const char* name;
    QString body;  // empty: the fixture
    qsizetype size;
  };
  // A missing or malformed list is no failure: the finish block still runs, with an empty list.
  const Case cases[] = {
      {"the fixture's first page", QString(), 20},
      {"no list", QStringLiteral(R"({"status":0})"), 0},
      {"a list that is not an array", QStringLiteral(R"({"status":0,"list":{"commentId":1}})"), 0},
      {"a list of text", QStringLiteral(R"({"status":0,"list":"评论"})"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.body.isEmpty())
      failNext(kList, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(c.body)));
    // The optional tells an empty page from a block that never ran, which a plain list of size 0
    // could not.
    std::optional<ZQList<ZQComment>> page;
    getBookCommentListWithOpType(QStringLiteral("H"), 0, 20, 4, 8201,
                                 [&](const ZQList<ZQComment>& list) { page = list; }, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page.has_value(); }));
    EXPECT_EQ(page->size(), c.size);
    const QVariantMap params = lastParams(kList);
    for (const char* key : {"opType", "referId", "entityType", "entityId", "pageSize"})
      EXPECT_TRUE(params.contains(QString::fromLatin1(key))) << key;
    for (const char* key : {"pageNum", "replyId", "size"}) EXPECT_FALSE(params.contains(QString::fromLatin1(key))) << key;
  }
}

}  // namespace
}  // namespace zq::test::comment_requests_test
