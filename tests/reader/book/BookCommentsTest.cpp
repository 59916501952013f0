// Reader book comments: the record read from hostile dictionaries, its list operations and
// conversions, the wire form of the four comment calls, and their parsers against the
// local service (refused comments, ended sessions, bodies that are not JSON).
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "base/Date.h"
#include "models/ZQComment.h"
#include "reader/book/ZQRBookCommentApi.h"
#include "reader/book/ZQRBookDetailChapter.h"
#include "reader/book/ZQRCommentError.h"
#include "reader/framework/network/ZQRApiError.h"

namespace zq::test::book_comments {
namespace {

// The paths serve two purposes: the service tests use the add, delete and report paths to arrange
// the next reply and to look up the parameters last received, while the list path is compared with
// the request's own URL.
const QString kAddPath = QStringLiteral("/zzharu/interactclient/AddComment.action");
const QString kDeletePath = QStringLiteral("/zzharu/interactclient/DelComment.action");
const QString kReportPath = QStringLiteral("/zzharu/interactclient/AddReport.action");
const QString kListPath = QStringLiteral("/zzharu/interactclient/GetBookComment.action");

// Parses a literal by wrapping it in brackets and taking the first element, because a JSON
// document needs an array or object at its top while some cases here are bare strings. Text that
// does not parse gives an empty array, so the result is an undefined value and a typo in a literal
// shows up as a refused record or reply, not as a parse error.
QJsonValue json(const char* text) {
  return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

// Each id gets a record of its own, so a repeated id yields two distinct objects that agree in
// commentId. The combining test depends on that.
QList<ZQRBookCommentPtr> withIds(std::initializer_list<qint64> ids) {
  QList<ZQRBookCommentPtr> list;
  for (const qint64 id : ids) {
    auto c = std::make_shared<ZQRBookComment>();
    c->commentId = id;
    list << c;
  }
  return list;
}

// Keeps order and duplicates, so comparing the result checks the sequence of a list as well as its
// members.
QList<qint64> idsOf(const QList<ZQRBookCommentPtr>& list) {
  QList<qint64> ids;
  for (const auto& c : list) ids << c->commentId;
  return ids;
}

// Checks the mapping from both ends: each factory's own fields, then the reply status that must
// select an equal error.
TEST(BookCommentErrors, TheFourRefusalsAndTheStatusesThatSelectThem) {
  struct Case {
    qint64 status;
    ZQRError (*make)();
    qint64 code;
    const char* description;
    const char* reason;
  };
  // The first number is the status in the service's reply, the second the code carried by the
  // error; status 20, for instance, becomes code 33. Statuses 8888 and 20 share one description,
  // so the code and the failure reason are what tell them apart.
  const Case cases[] = {
      {1, &ZQRCommentError::commentErrorAlreadyExsits, 30, "评论发表过于频繁，请稍后再试！", "评论重复"},
      {999, &ZQRCommentError::commentErrorContentIllegal, 31, "评论内容不合法", "评论内容不合法"},
      {8888, &ZQRCommentError::commentBlockByBlackList, 32, "评论失败", "评论被黑名单拦截"},
      {20, &ZQRCommentError::commentErrorEntityUnExists, 33, "评论失败", "评论实体不存在"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const ZQRError e = c.make();
    EXPECT_EQ(e.domain, "com.dunecast.zzharu.comment.error");
    EXPECT_EQ(e.code, c.code);
    EXPECT_EQ(e.description, QString::fromUtf8(c.description));
    EXPECT_EQ(e.failureReason, QString::fromUtf8(c.reason));
    EXPECT_EQ(ZQRCommentError::errorForAddCommentStatus(c.status), e);
  }
  // Statuses outside the table must select nothing. 30 is the code of an error here and not a
  // status, and 8889 lies one past a known status.
  for (const qint64 other : {0, 2, 7, 30, 8889}) EXPECT_FALSE(ZQRCommentError::errorForAddCommentStatus(other)) << other;
}

TEST(BookCommentRecord, ReadsKnownKeysAndSurvivesHostileValues) {
  // The record's fields do not all share the names of their keys: commentStar fills cStarCount and
  // replyNickName fills replyNickname. The id arrives as the string "77" and must still be read as
  // a number, and the unknown key "other" must do no harm.
  const auto c = ZQRBookComment::bookCommetWithDict(json(R"({
      "commentId": "77", "commentContent": "好书", "commentStar": 5, "nickName": "夜航人",
      "userId": 3001, "bookId": 7001, "lastModify": "2026-12-01 08:30:00", "cover": "http://127.0.0.1/a.png",
      "isV": 1, "isMember": 1, "isReg": 1, "replyUserId": 3002, "replyNickName": "雾港", "other": 1})"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->commentId, 77);
  EXPECT_EQ(c->commentContent, "好书");
  EXPECT_EQ(c->cStarCount, 5);
  EXPECT_EQ(c->cNickName, "夜航人");
  EXPECT_EQ(c->cUserId, 3001);
  EXPECT_EQ(c->bookId, 7001);
  EXPECT_EQ(c->cLastModify, "2026-12-01 08:30:00");
  EXPECT_EQ(c->cCover, "http://127.0.0.1/a.png");
  EXPECT_EQ(c->isV, 1);
  EXPECT_EQ(c->isMember, 1);
  EXPECT_EQ(c->replyUserId, 3002);
  EXPECT_EQ(c->replyNickname, "雾港");

  // Nulls, wrong kinds and huge numbers leave the defaults; a 1,000-character text is kept whole.
  const QString longText(1000, QChar(0x4e66));
  // 1e300 does not fit a 64-bit integer, and converting such a double directly is undefined in
  // C++, so the reader has to check the range first; the user id is expected to stay 0.
  QJsonObject hostile{{"commentId", QJsonValue::Null}, {"commentContent", longText}, {"commentStar", "many"},
                      {"nickName", QJsonArray{1}}, {"userId", 1e300}, {"isMember", QJsonObject{}}};
  const auto h = ZQRBookComment::bookCommetWithDict(hostile);
  // One bad field must not cost the whole record: the object is still built, and its readable text
  // survives beside the defaults.
  ASSERT_TRUE(h);
  EXPECT_EQ(h->commentId, 0);
  EXPECT_EQ(h->commentContent, longText);
  EXPECT_EQ(h->cStarCount, 0);
  EXPECT_TRUE(h->cNickName.isEmpty());
  EXPECT_EQ(h->cUserId, 0);
  EXPECT_EQ(h->isMember, 0);

  // A record comes from a JSON object alone; null and a plain string give an empty pointer, which
  // callers must test before use.
  EXPECT_FALSE(ZQRBookComment::bookCommetWithDict(QJsonValue()));
  EXPECT_FALSE(ZQRBookComment::bookCommetWithDict(json("\"text\"")));
  // An empty list, or one without a single object, gives no list at all.
  EXPECT_FALSE(ZQRBookComment::bookCommentsWithDicts(json("[]")));
  EXPECT_FALSE(ZQRBookComment::bookCommentsWithDicts(json("[1, \"a\"]")));
  // A single object is not taken as a list of one.
  EXPECT_FALSE(ZQRBookComment::bookCommentsWithDicts(json("{\"commentId\": 1}")));
  // Entries that are not objects are skipped and the rest keep their order: 2, 5, 1 gives records
  // 2 and 1.
  const auto list = ZQRBookComment::bookCommentsWithDicts(json(R"([{"commentId":2}, 5, {"commentId":1}])"));
  ASSERT_TRUE(list);
  EXPECT_EQ(idsOf(*list), (QList<qint64>{2, 1}));
}

TEST(BookCommentRecord, CombiningKeepsTheFirstListAndNewIdsOfTheSecond) {
  const auto first = withIds({1, 2});
  const auto second = withIds({2, 3, 3});
  // The second list's 2 is dropped because the first already holds it, yet both 3s stay: new
  // entries are compared with the first list, not with each other.
  EXPECT_EQ(idsOf(ZQRBookComment::combineComments(first, second)), (QList<qint64>{1, 2, 3, 3}));
  EXPECT_EQ(idsOf(first), (QList<qint64>{1, 2}));
  EXPECT_EQ(idsOf(second), (QList<qint64>{2, 3, 3}));
  // This record and the one in the first list are separate objects with the id 2, so containment
  // goes by id and not by pointer.
  EXPECT_TRUE(second[0]->isContainedByComments(first));
  EXPECT_FALSE(second[1]->isContainedByComments(first));
  EXPECT_FALSE(second[1]->isContainedByComments({}));
}

TEST(BookCommentRecord, ConvertsToAndFromTheAppCommentInTheDeviceZone) {
  ZQRBookComment book;
  book.commentId = 9;
  book.commentContent = "内容";
  book.cStarCount = 4;
  book.cNickName = "甲";
  book.cCover = "c";
  book.isMember = 1;
  book.isV = 1;
  book.isReg = 0;
  book.cUserId = 12;
  book.replyUserId = 13;
  book.replyNickname = "乙";
  // The book record holds its time as text, the app comment as a number of seconds; the
  // conversions below have to cross between the two.
  book.cLastModify = "2026-12-01 08:30:00";
  const auto zq = ZQRBookComment::zqCommentWithZqBookComment(book);
  EXPECT_EQ(zq->cId, 9);
  EXPECT_EQ(zq->cContent, "内容");
  EXPECT_EQ(zq->cStarCount, 4);
  EXPECT_EQ(zq->isReg, 0);
  EXPECT_EQ(zq->replyNickname, "乙");
  // The expected value comes from the same date helper instead of a fixed number, so the test
  // holds in whatever time zone it runs.
  EXPECT_DOUBLE_EQ(zq->cLastModify, formatStringToSecondsWithformat("2026-12-01 08:30:00", "yyyy-MM-dd HH:mm:ss"));
  // An unreadable date converts to 0, so without this line two failed conversions would compare
  // equal and pass.
  EXPECT_GT(zq->cLastModify, 0);
  // The way back must use the same zone and pattern as the way out, or the text would return
  // shifted or in another form.
  const auto back = ZQRBookComment::zqBookCommentWithzqComment(*zq);
  EXPECT_EQ(back->cLastModify, book.cLastModify);
  EXPECT_EQ(back->commentId, 9);
  EXPECT_EQ(back->cUserId, 12);
  EXPECT_EQ(back->replyUserId, 13);

  // A date in another pattern does not stop the conversion; the comment is still made, with a time
  // of 0.
  book.cLastModify = "12/01/2026";
  EXPECT_EQ(ZQRBookComment::zqCommentWithZqBookComment(book)->cLastModify, 0);
}

TEST(BookCommentCalls, ArgumentsOfTheFourRequests) {
  ZQRBookCommentListApi list;
  list.bookId = 7001;
  list.entityId = 5;  // overwritten by the book id
  // Building the arguments also changes the request: entityId starts as 5 and holds the book id
  // afterwards. Comparing the whole map means an extra key fails the test as well as a missing
  // one.
  EXPECT_EQ(*list.roughArgument(), (QVariantMap{{"pageSize", 20}, {"opType", "H"}, {"referId", 0},
                                               {"entityType", 10}, {"entityId", 7001}}));
  EXPECT_EQ(list.entityId, 7001);
  // Without an operation type set the request sends "H"; the values tried here, a negative one
  // included, send "T".
  for (const qint64 type : {1, 2, -1}) {
    list.opertaionType = type;
    EXPECT_EQ(list.roughArgument()->value("opType"), "T") << type;
  }
  EXPECT_EQ(list.requestUrl(), kListPath);

  ZQRAddBookCommentApi add;
  add.bookId = 7001;
  add.commentContent = "好";
  add.commentStar = 5;
  add.nickName = "夜航人";
  add.checkType = 2;
  add.fatherId = 44;
  // fatherId was set to 44 but is absent from the expected map, because the request is not yet
  // marked as a reply; checkType goes out as given.
  EXPECT_EQ(*add.roughArgument(), (QVariantMap{{"commentContent", "好"}, {"commentStar", 5}, {"nickName", "夜航人"},
                                              {"entityType", 10}, {"srcEntityId", 7001}, {"checkType", 2}}));
  // Marking the request as a reply changes two things: fatherId is now sent, and checkType goes
  // out as 0 whatever the field holds.
  add.isReply = true;
  for (const qint64 check : {1, 2}) {
    add.checkType = check;
    const QVariantMap reply = *add.roughArgument();
    EXPECT_EQ(reply.value("checkType"), 0);
    EXPECT_EQ(reply.value("fatherId"), 44);
  }
  EXPECT_EQ(add.requestMethod(), ZQRequestMethodPost);

  ZQRDeleteBookCommentApi del;
  del.commentId = 12345;
  EXPECT_EQ(*del.roughArgument(), (QVariantMap{{"ids", 12345}}));
  EXPECT_EQ(del.requestMethod(), ZQRequestMethodGet);
  ZQRInformBookCommentApi report;
  report.commentId = 12345;
  // The id to report travels as entityId with entity type 3, whereas the list and add requests
  // send type 10 and a deletion sends its id as "ids".
  EXPECT_EQ(*report.roughArgument(), (QVariantMap{{"entityId", 12345}, {"entityType", 3}}));
}

TEST(BookCommentCalls, ListParserReadsThePageAndRefusesAnEnvelopeWithoutStatus) {
  ZQRBookCommentListParser page;
  ASSERT_TRUE(page.parseWithJSONObject(json(R"({"status":0,"list":[{"commentId":1},{"commentId":2}]})")));
  ASSERT_TRUE(page.comments);
  EXPECT_EQ(idsOf(*page.comments), (QList<qint64>{1, 2}));
  EXPECT_EQ(page.datas().size(), 2);

  ZQRBookCommentListParser empty;
  // An empty page is a success, but comments stays unset because the record reader gives no list
  // for an empty array. Code that uses comments directly must test it first; datas() can be
  // iterated either way.
  EXPECT_TRUE(empty.parseWithJSONObject(json(R"({"status":0,"list":[]})")));
  EXPECT_FALSE(empty.comments);
  EXPECT_TRUE(empty.datas().isEmpty());
  ZQRBookCommentListParser notArray;
  EXPECT_TRUE(notArray.parseWithJSONObject(json(R"({"status":0,"list":"x"})")));
  EXPECT_FALSE(notArray.comments);

  ZQRBookCommentListParser noStatus;
  EXPECT_FALSE(noStatus.parseWithJSONObject(json(R"({"list":[{"commentId":1}]})")));
  // The parser can refuse a reply without setting an error, so a false result does not guarantee
  // that there is one to show.
  EXPECT_FALSE(noStatus.error());
  ZQRBookCommentListParser refused;
  EXPECT_FALSE(refused.parseWithJSONObject(json(R"({"status":6,"msg":"没有"})")));
  ASSERT_TRUE(refused.error());
  EXPECT_EQ(*refused.error(), ZQRApiError::errorWithCode(6, "没有"));

  // A request of another kind is accepted without reading anything.
  ZQRDeleteBookCommentApi other;
  ZQRBookCommentListParser foreign;
  EXPECT_TRUE(foreign.parseWithAPI(other));
  EXPECT_FALSE(foreign.comments);
}

// Covers filling one chapter entry several times over, where name goes to title and resId, here a
// string, to the numeric chapterId.
TEST(BookCommentCalls, DetailChapterEntry) {
  ZQRBookDetailChapter chapter;
  chapter.setPropertyValueFromDict({});
  EXPECT_TRUE(chapter.title.isEmpty());
  chapter.setPropertyValueFromDict(json(R"({"name":"第一章 起锚","resId":"900","section":1})").toObject());
  EXPECT_EQ(chapter.title, "第一章 起锚");
  EXPECT_EQ(chapter.chapterId, 900);
  EXPECT_EQ(chapter.section, 1);
  // Values of the wrong kind leave the fields as they were, so an entry filled twice keeps its
  // earlier title, id and section instead of falling back to defaults.
  chapter.setPropertyValueFromDict(json(R"({"name":null,"resId":[1],"section":"x"})").toObject());
  EXPECT_EQ(chapter.title, "第一章 起锚");
  EXPECT_EQ(chapter.chapterId, 900);
  EXPECT_EQ(chapter.section, 1);
}

// What a request's callbacks reported. done separates "no callback yet" from a failure, since
// succeeded is false in both cases.
struct Outcome {
  bool done = false;
  bool succeeded = false;
  std::optional<ZQRError> error;
};

// Runs real request objects against the local service and waits for each to finish, so that the
// tests below can read as straight sequences.
class BookCommentService : public ActionTest {
 protected:
  std::shared_ptr<Outcome> send(const std::shared_ptr<ZQRRequest>& api, const std::shared_ptr<ZQRParseProtocol>& parser) {
    // Shared with both callbacks, which capture it by value, so a callback that arrives after the
    // wait has given up still writes to a living object.
    auto outcome = std::make_shared<Outcome>();
    api->startWithParse(
        parser, [outcome](ZQRRequest&) { *outcome = {true, true, std::nullopt}; },
        [outcome](ZQRRequest& r) { *outcome = {true, false, r.error()}; });
    // An ASSERT cannot be used in a function that returns a value. If the wait fails, the test
    // goes on with an outcome whose done is false.
    EXPECT_TRUE(spinUntil([&] { return outcome->done; }));
    return outcome;
  }
  // Gives a fresh request on each call, so no finished request is sent twice. Its values are the
  // ones looked for in the received parameters further down.
  std::shared_ptr<ZQRAddBookCommentApi> newComment() {
    auto api = std::make_shared<ZQRAddBookCommentApi>();
    api->bookId = 7001;
    api->commentContent = "雾港的夜写得真好";
    api->commentStar = 5;
    api->nickName = "夜航人";
    api->checkType = 1;
    return api;
  }
};

TEST_F(BookCommentService, AddCommentOutcomesByReplyStatus) {
  struct Case {
    const char* body;
    bool succeeded;
    quint64 status;
    qint64 point;
    std::optional<ZQRError> error;
  };
  // A missing addPoint counts as 0 points. Statuses 1, 20, 999 and 8888 give the comment errors
  // whatever the msg says, while 7 is not among them and becomes a general API error that keeps
  // the reply's own message.
  const Case cases[] = {
      {R"({"status":0,"msg":"成功","commentId":9301,"addPoint":3})", true, 0, 3, std::nullopt},
      {R"({"status":0,"msg":"成功","commentId":9302,"addPoint":0})", true, 0, 0, std::nullopt},
      {R"({"status":0,"commentId":9303})", true, 0, 0, std::nullopt},
      {R"({"status":1,"msg":"重复"})", false, 1, 0, ZQRCommentError::commentErrorAlreadyExsits()},
      {R"({"status":20,"msg":"x"})", false, 20, 0, ZQRCommentError::commentErrorEntityUnExists()},
      {R"({"status":999,"msg":"x"})", false, 999, 0, ZQRCommentError::commentErrorContentIllegal()},
      {R"({"status":8888,"msg":"x"})", false, 8888, 0, ZQRCommentError::commentBlockByBlackList()},
      {R"({"status":7,"msg":"系统繁忙"})", false, 7, 0, ZQRApiError::errorWithCode(7, "系统繁忙")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // The reply has to be arranged before the request is sent, once per round of the loop.
    replaceNextBody(*service, kAddPath, QString::fromUtf8(c.body));
    auto parser = std::make_shared<ZQRAddBookCommentParser>();
    const auto outcome = send(newComment(), parser);
    EXPECT_EQ(outcome->succeeded, c.succeeded);
    EXPECT_EQ(parser->status, c.status);
    EXPECT_EQ(parser->point, c.point);
    if (c.error) {
      // The parser and the request's failure callback must report the same error.
      EXPECT_EQ(parser->error(), c.error);
      EXPECT_EQ(outcome->error, c.error);
    }
  }
  // Numbers reach the service as text, so the star count 5 is looked for as "5".
  EXPECT_TRUE(hasParams(lastParams(kAddPath), {{"commentContent", "雾港的夜写得真好"}, {"commentStar", "5"},
                                               {"entityType", "10"}, {"srcEntityId", "7001"}, {"checkType", "1"}}));
  EXPECT_FALSE(lastParams(kAddPath).contains("fatherId"));

  // A reply without "status", a body that is not JSON and an ended session all fail with an
  // error the composer can show; none of them is taken for a success.
  for (const char* failure : {"body", "481", "malformed"}) {
    SCOPED_TRACE(failure);
    // Wrapping in QByteArray compares the characters; two plain C strings would be compared by
    // address.
    if (QByteArray(failure) == "body")
      replaceNextBody(*service, kAddPath, R"({"msg":"?","commentId":1})");
    else if (QByteArray(failure) == "malformed")
      replaceNextBody(*service, kAddPath, "<html>维护中</html>");
    else
      failNext(kAddPath, "status=481");
    auto parser = std::make_shared<ZQRAddBookCommentParser>();
    // Kept in a variable because the finished request is parsed a second time below.
    const auto api = newComment();
    const auto outcome = send(api, parser);
    EXPECT_FALSE(outcome->succeeded);
    EXPECT_TRUE(outcome->error);
    // Read again on its own, the finished reply gives the parser's own status.
    ZQRAddBookCommentParser again;
    EXPECT_FALSE(again.parseWithAPI(*api));
    // An ended session has a status of its own, 8889, which is not the blacklist refusal 8888. The
    // other two failures leave the status at 0, the same value as a success, so status alone
    // cannot prove that a comment was added.
    EXPECT_EQ(again.status, QByteArray(failure) == "481" ? 8889u : 0u);
  }
}

TEST_F(BookCommentService, PagesAndANewCommentOfTheDemoBook) {
  // Fetches one page for an operation type and hands back the parser that read it. The two types
  // used below must give different pages of the same book.
  const auto page = [&](qint64 operation) {
    auto api = std::make_shared<ZQRBookCommentListApi>();
    api->bookId = 7001;
    api->opertaionType = operation;
    auto parser = std::make_shared<ZQRBookCommentListParser>();
    EXPECT_TRUE(send(api, parser)->succeeded);
    return parser;
  };
  const auto hot = page(0);
  // Stops the test here if there is no list, since the next lines dereference it.
  ASSERT_TRUE(hot->comments);
  EXPECT_EQ(idsOf(*hot->comments), (QList<qint64>{700101, 700102}));
  EXPECT_EQ(hot->comments->first()->cNickName, "白露");
  EXPECT_EQ(hot->comments->first()->isMember, 1);
  const auto newest = page(1);
  ASSERT_TRUE(newest->comments);
  EXPECT_EQ(idsOf(*newest->comments), (QList<qint64>{700105, 700104, 700103}));
  EXPECT_EQ(newest->comments->at(1)->replyNickname, "白露");
  EXPECT_EQ(newest->comments->at(1)->cLastModify, "2025-12-18 09:05:00");

  auto parser = std::make_shared<ZQRAddBookCommentParser>();
  EXPECT_TRUE(send(newComment(), parser)->succeeded);
  // The new id is one above 700105, the highest on the pages just read, so this number is tied to
  // the service's demo data.
  EXPECT_EQ(parser->commentId, 700106);
  EXPECT_EQ(parser->point, 3);
}

// Holds what differs between deleting and reporting, so that one check can serve both. Requests
// and parsers are given as factories because each step needs new ones: a parser keeps its status
// and error, and a request keeps its reply.
struct ActionKind {
  QString path;
  std::function<std::shared_ptr<ZQRRequest>()> request;
  std::function<std::shared_ptr<ZQRCommentActionParser>()> parser;
  quint64 sessionEnded;
  quint64 noData;
  QVariantMap sent;
};

class CommentActionService : public BookCommentService {
 protected:
  // Success, a refusal, an ended session and, last, a body that is not JSON.
  void check(const ActionKind& kind) {
    // Each step arranges its reply first and then creates and sends a new request, so no step
    // reads the reply of another.
    replaceNextBody(*service, kind.path, R"({"status":0,"msg":"已处理"})");
    auto ok = kind.parser();
    const auto sent = send(kind.request(), ok);
    EXPECT_TRUE(sent->succeeded) << (sent->error ? sent->error->description.toStdString() : "");
    EXPECT_EQ(ok->status, 0u);
    EXPECT_EQ(ok->errMessage, "已处理");
    EXPECT_TRUE(hasParams(lastParams(kind.path), kind.sent));

    // A refusal keeps the parser's status and leaves the reply's error.
    auto refused = kind.parser();
    // 42 is a marker: it must still be there after the refusal, which shows that the reply's
    // status 6 goes into the error and not into the parser's status. The add parser differs here,
    // as it takes over the refusal's status.
    refused->status = 42;
    EXPECT_FALSE(refused->parseWithJSONObject(json(R"({"status":6,"msg":"不存在"})")));
    EXPECT_EQ(refused->status, 42u);
    EXPECT_EQ(refused->error(), ZQRApiError::errorWithCode(6, "不存在"));

    // An ended session and a body that is not JSON fail the request; the finished reply,
    // read by a parser of its own, gives the parser's codes.
    failNext(kind.path, "status=481");
    // The request outlives the send so that its finished reply can be parsed again; the parser
    // passed to send is not looked at.
    auto endedApi = kind.request();
    EXPECT_FALSE(send(endedApi, kind.parser())->succeeded);
    auto ended = kind.parser();
    EXPECT_FALSE(ended->parseWithAPI(*endedApi));
    EXPECT_EQ(ended->status, kind.sessionEnded);
    // For an ended session the message is the whole raw reply, not its msg field.
    EXPECT_EQ(ended->errMessage, endedApi->responseString());

    replaceNextBody(*service, kind.path, "<html>维护中</html>");
    auto garbledApi = kind.request();
    EXPECT_FALSE(send(garbledApi, kind.parser())->succeeded);
    auto garbled = kind.parser();
    EXPECT_FALSE(garbled->parseWithAPI(*garbledApi));
    EXPECT_EQ(garbled->status, kind.noData);
  }
};

TEST_F(CommentActionService, DeleteParser) {
  // The two numbers are the parser's status for an ended session, 3, and for a reply without
  // readable JSON, 5.
  check({kDeletePath,
         [] {
           auto a = std::make_shared<ZQRDeleteBookCommentApi>();
           a->commentId = 12345;
           return a;
         },
         [] { return std::make_shared<ZQRDeleteBookCommentParser>(); }, 3, 5, QVariantMap{{"ids", "12345"}}});
}

TEST_F(CommentActionService, ReportParser) {
  // Same steps as for deletion, but this parser has its own numbers, 8 and 10, so the statuses of
  // the two parsers cannot be handled by one shared set of values.
  check({kReportPath,
         [] {
           auto a = std::make_shared<ZQRInformBookCommentApi>();
           a->commentId = 12345;
           return a;
         },
         [] { return std::make_shared<ZQRInformBookCommentParser>(); }, 8, 10,
         QVariantMap{{"entityId", "12345"}, {"entityType", "3"}}});
}

}  // namespace
}  // namespace zq::test::book_comments
