// Order records, strategies, messages, collections, play history, dynamics, listener-group
// and e-book search replies.
#include "Json.h"
#include "models/ZQChatMessageDetail.h"
#include "models/ZQChatSession.h"
#include "models/ZQCollection.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQConsumption.h"
#include "models/ZQDynamic.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQReadBook.h"
#include "models/ZQStrategy.h"
#include "models/ZQSystemNotice.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"
#include "platform/foundation/Device.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace zq;
using zq::test::json;

namespace {

// Both parsers here tell three outcomes apart. A value that is not an object gives an empty list,
// an object without a usable "list" array gives null, and an array gives its records. The later
// groups use other conventions, so a caller's null check can't be carried over from one parser to
// another.
TEST(OrderAndStrategyReplyTest, FieldsAndShapes) {
  const auto orders = ZQConsumption::getConsumptionListWithDatasource(json(R"({"status": 0, "list": [
      {"orderNo": "o1", "name": "买书", "remark": "r", "totalFee": 1999, "discountTotalFee": 15.7,
       "payType": 3, "status": "2", "createTime": 1462328430123}, {"totalFee": "88"}]})"));
  // ASSERT leaves the test on failure, where EXPECT would carry on, so the pointer and the size
  // are settled before any element is dereferenced.
  ASSERT_TRUE(orders);
  ASSERT_EQ(orders->size(), 2);
  const auto& o = *orders->at(0);
  EXPECT_EQ(o.orderNo, "o1");
  EXPECT_EQ(o.name, "买书");
  EXPECT_EQ(o.remark, "r");
  // The fee keeps the amount as sent, 1999 and not 19.99. Scaling it inside the parser would break
  // this.
  EXPECT_DOUBLE_EQ(o.totalFee, 1999.0);
  EXPECT_DOUBLE_EQ(o.discountTotalFee, 15.0);  // the fraction is dropped
  EXPECT_EQ(o.payType, "3");                   // a number keeps its decimal text
  EXPECT_EQ(o.status, 2);
  // The time stays in milliseconds. The number is far below 2^53, so a double holds it exactly.
  EXPECT_DOUBLE_EQ(o.createTime, 1462328430123.0);
  // A number sent as text is converted too: "88" reads as 88.
  EXPECT_DOUBLE_EQ(orders->at(1)->totalFee, 88.0);

  // incDecValue is a text field. The text "0.75" is kept as it is, and the number 10 in the second
  // record becomes "10".
  const auto strategies = ZQStrategy::getStrategyListWithDatasource(json(R"({"list": [
      {"name": "n", "quantity": 2, "incDecValue": "0.75", "strategyMark": "MoneyExchangeCoin", "type": 7},
      {"incDecValue": 10}]})"));
  ASSERT_TRUE(strategies);
  EXPECT_EQ(strategies->at(0)->name, "n");
  EXPECT_EQ(strategies->at(0)->quantity, 2);
  EXPECT_EQ(strategies->at(0)->incDecValue, "0.75");
  EXPECT_EQ(strategies->at(0)->strategyMark, "MoneyExchangeCoin");
  EXPECT_EQ(strategies->at(0)->type, 7);
  EXPECT_EQ(strategies->at(1)->incDecValue, "10");

  // These inputs are no JSON object at all. The result is dereferenced without a check because
  // both parsers must return a list here, not null.
  for (const QJsonValue& v : test::nonObjects()) {
    EXPECT_TRUE(ZQConsumption::getConsumptionListWithDatasource(v)->isEmpty());
    EXPECT_TRUE(ZQStrategy::getStrategyListWithDatasource(v)->isEmpty());
  }
  // Here the object is present but "list" is missing, null or an object, and null comes back. The
  // streamed text names the input that failed.
  for (const char* none : {"{}", R"({"list": null})", R"({"list": {}})"}) {
    EXPECT_FALSE(ZQConsumption::getConsumptionListWithDatasource(json(none))) << none;
    EXPECT_FALSE(ZQStrategy::getStrategyListWithDatasource(json(none))) << none;
  }
  // An empty array is still an array, so it yields an empty list rather than null.
  EXPECT_TRUE(ZQStrategy::getStrategyListWithDatasource(json(R"({"list": []})"))->isEmpty());
}

// Time units differ within this test: conversations and letters keep the number they were sent,
// while system notices are converted to seconds.
TEST(MessageReplyTest, ConversationsLettersAndSystemNoticeTimes) {
  const auto sessions = ZQChatSession::getChatSessionListWithDataSource(json(R"({"list": [
      {"msgId": 8589934593, "userId": 2, "userNick": "甲", "userCover": null,
       "createTime": 1462328430123, "content": "hi", "unreadCount": 3}]})"));
  ASSERT_TRUE(sessions);
  const auto& s = *sessions->at(0);
  // 8589934593 is 2^33 + 1. Squeezed through 32 bits it would come out as 1, so this value proves
  // that the id stays 64 bits wide all the way.
  EXPECT_EQ(s.msgId, 8589934593LL);
  EXPECT_EQ(s.userId, 2);
  EXPECT_EQ(s.userNickName, "甲");
  // A null cover stays a null string. isNull() is needed because comparing with "" would also
  // accept an empty one.
  EXPECT_TRUE(s.userCover.isNull());
  EXPECT_DOUBLE_EQ(s.createTime, 1462328430123.0);
  EXPECT_EQ(s.content, "hi");
  EXPECT_EQ(s.unreadCount, 3);

  // The reply names the other party once, beside "msgList". The parser copies those three values
  // onto each letter, so a letter can be shown without its reply.
  const auto letters = ZQChatMessageDetail::getChatMessageDetailWithDataSource(json(R"({
      "otherUserId": 8589934593, "otherUserNick": "乙", "otherUserCover": "o.png", "msgList": [
      {"msgId": 1, "userId": 5, "content": "a", "createTime": 1000, "state": 1},
      {"msgId": 2, "userId": 8589934593, "content": "b", "createTime": 2000}]})"));
  ASSERT_TRUE(letters);
  ASSERT_EQ(letters->size(), 2);
  for (const auto& letter : *letters) {
    EXPECT_EQ(letter->otherUserId, 8589934593LL);
    EXPECT_EQ(letter->otherUserNick, "乙");
    EXPECT_EQ(letter->otherUserCover, "o.png");
  }
  // senderId is read from the letter's own "userId". It is 5 here, which differs from otherUserId,
  // so this letter was not written by the other party.
  EXPECT_EQ(letters->at(0)->senderId, 5);
  EXPECT_EQ(letters->at(0)->readState, 1);
  EXPECT_DOUBLE_EQ(letters->at(1)->createTime, 2000.0);
  // An empty "msgList" gives null even though the reply does name the other user.
  EXPECT_FALSE(ZQChatMessageDetail::getChatMessageDetailWithDataSource(
      json(R"({"otherUserId": 1, "msgList": []})")));

  const auto system = ZQSystemNotice::getSystemNoticeListithDataSource(json(R"({"list": [
      {"msgId": 1, "userId": 2, "userNick": "系统", "createTime": 1462328430123, "content": "c", "state": 1}]})"));
  ASSERT_TRUE(system);
  // 1462328430123 milliseconds divided by 1000 gives 1462328430.123, and the fraction is kept.
  EXPECT_DOUBLE_EQ(system->at(0)->createTime, 1462328430.123);  // seconds
  EXPECT_EQ(system->at(0)->readState, 1);

  // These three parsers fold "nothing there" and "wrong shape" into one answer: an empty array, a
  // missing or null list and a value that is not an object all give null. Callers need a single
  // check and can't tell the cases apart.
  for (const char* none : {R"({"list": []})", "{}", R"({"list": null})", "[]", "null"}) {
    EXPECT_FALSE(ZQChatSession::getChatSessionListWithDataSource(json(none))) << none;
    EXPECT_FALSE(ZQSystemNotice::getSystemNoticeListithDataSource(json(none))) << none;
    EXPECT_FALSE(ZQCommentNotice::getCommentNoticeListWithDataSource(json(none))) << none;
  }
}

TEST(MessageReplyTest, CommentNoticesClearPlaceholdersAndFixQuotes) {
  // The first notice fills the mapped fields. The second carries the placeholder text "<null>" and
  // the third the plain text "null", which the parser must treat differently.
  const auto notices = ZQCommentNotice::getCommentNoticeListWithDataSource(json(R"({"list": [
      {"msgId": 1, "userId": 2, "userNick": "u", "userCover": "c", "createTime": 5000,
       "content": "回复", "entityId": 8589934593, "entityType": 4, "entityName": "书",
       "entityCover": "e.png", "state": 1, "author": "au", "announcer": "an", "commentId": 9,
       "commentType": 1, "cEntityId": 10, "cEntityType": 7, "entitySource": 2, "pContent": "原评",
       "isV": 1, "isMember": 1, "extInfo": "{'entityCount':3,'lastTime':'x'}"},
      {"entityName": "<null>", "entityId": null, "pContent": "", "extInfo": "<null>"},
      {"entityName": "null", "extInfo": ""}]})"));
  ASSERT_TRUE(notices);
  ASSERT_EQ(notices->size(), 3);
  const auto& n = *notices->at(0);
  EXPECT_EQ(n.msgId, 1);
  EXPECT_EQ(n.userId, 2);
  EXPECT_EQ(n.userNickName, "u");
  EXPECT_EQ(n.userCover, "c");
  EXPECT_DOUBLE_EQ(n.createTime, 5000.0);
  EXPECT_EQ(n.content, "回复");
  EXPECT_EQ(n.entityId, 8589934593LL);
  EXPECT_EQ(n.entityType, 4);
  EXPECT_EQ(n.entityName, "书");
  EXPECT_EQ(n.entityCover, "e.png");
  EXPECT_EQ(n.readState, 1);
  EXPECT_EQ(n.entityAnthor, "au");
  EXPECT_EQ(n.entityAnnouncer, "an");
  EXPECT_EQ(n.commentId, 9);
  EXPECT_EQ(n.commentType, 1);
  EXPECT_EQ(n.cEntityId, 10);
  EXPECT_EQ(n.cEntityType, 7);
  EXPECT_EQ(n.entitySource, 2);
  EXPECT_EQ(n.pContent, "原评");
  EXPECT_EQ(n.isV, 1);
  EXPECT_EQ(n.isMember, 1);
  // extInfo arrives as an object written with single quotes, which JSON doesn't allow. Turning
  // them into double quotes makes the stored text parseable.
  EXPECT_EQ(n.extInfo, R"({"entityCount":3,"lastTime":"x"})");
  const auto& cleared = *notices->at(1);
  // The text "<null>" is cleared to a null string, and so is an empty pContent or extInfo. A null
  // id becomes 0.
  EXPECT_TRUE(cleared.entityName.isNull());
  EXPECT_EQ(cleared.entityId, 0);
  EXPECT_TRUE(cleared.pContent.isNull());
  EXPECT_TRUE(cleared.extInfo.isNull());
  // Only the form with angle brackets counts as a placeholder for the name. An entity whose name
  // really is "null" keeps it.
  EXPECT_EQ(notices->at(2)->entityName, "null");
  EXPECT_TRUE(notices->at(2)->extInfo.isNull());
}

TEST(SocialReplyTest, CollectionsMapTypesAndTimes) {
  const auto items = ZQCollection::getCollectionListWithData(json(R"({"list": [
      {"collectionId": 1, "id": 8589934593, "entityType": 3, "name": "书名", "desc": "简介",
       "cover": "c.png", "announcer": "", "userNick": "NULL", "commentCount": 4, "sections": 20,
       "hot": 5, "state": 2, "updateState": 1, "source": 3, "version": 12, "folderId": 8589934594,
       "collectTime": 1462328430123},
      {"entityType": 2}, {"entityType": 4}, 7]})"));
  ASSERT_TRUE(items);
  // Four elements go in and three come out, because the bare 7 is dropped. Later elements
  // therefore move up, and an index into the result is not an index into the reply.
  ASSERT_EQ(items->size(), 3);
  const auto& c = *items->at(0);
  EXPECT_EQ(c.collectId, 1);
  EXPECT_EQ(c.entityId, 8589934593LL);
  // Type 3 in the reply becomes 4 in the record, while 2 and 4 pass through unchanged, as the last
  // two items show.
  EXPECT_EQ(c.entityType, 4);
  EXPECT_EQ(c.entityTitle, "书名");
  EXPECT_EQ(c.entityDesc, "简介");
  // The title packs name and description into one string: Base64 of each text's UTF-8 bytes,
  // joined by "#". That character is not in the Base64 alphabet, so the two halves can be split
  // apart again without doubt.
  EXPECT_EQ(c.title, QString::fromLatin1(QString("书名").toUtf8().toBase64()) + "#" +
                         QString::fromLatin1(QString("简介").toUtf8().toBase64()));
  EXPECT_EQ(c.cover, "c.png");
  // An empty announcer and a "userNick" holding the text "NULL" both fall back to the same default
  // name. The author comes from "userNick".
  EXPECT_EQ(c.announcer, "佚名");
  EXPECT_EQ(c.author, "佚名");
  EXPECT_EQ(c.commentCount, 4);
  EXPECT_EQ(c.audioCount, 20);
  EXPECT_EQ(c.hot, 5);
  EXPECT_EQ(c.entityState, 2);
  EXPECT_EQ(c.updateState, 1);
  EXPECT_EQ(c.source, 3);
  // The version is kept as text, so the number 12 reads back as "12".
  EXPECT_EQ(c.c_version, "12");
  EXPECT_EQ(c.belongListenCollectionId, 8589934594LL);
  // The collect time is converted from milliseconds to seconds.
  EXPECT_DOUBLE_EQ(c.updateTime, 1462328430.123);
  EXPECT_EQ(items->at(1)->entityType, 2);
  EXPECT_EQ(items->at(2)->entityType, 4);
}

TEST(SocialReplyTest, PlayHistoryDatesAndPositions) {
  // The clock must be in place before parsing. One record takes the current time, and the last
  // check reads the clock again and expects the same value.
  test::ScopedVirtualClock clock;
  const auto history = ZQPlayHistory::getPlayHistoryListWithData(json(R"({"list": [
      {"id": 1, "bookId": 8589934593, "entityType": 2, "name": "节目", "announcer": "a",
       "cover": "c.png", "updateState": 1, "sum": 30, "sonId": 8589934594, "listpos": 4,
       "playpos": 75, "source": 2, "userNick": "u", "date": "2016-05-04 10:20:30.0"},
      {"date": "yesterday"}, {"date": 5}]})"));
  ASSERT_TRUE(history);
  ASSERT_EQ(history->size(), 3);
  const auto& h = *history->at(0);
  EXPECT_EQ(h.historyId, 1);
  EXPECT_EQ(h.entityId, 8589934593LL);
  EXPECT_EQ(h.entityType, 2);
  EXPECT_EQ(h.title, "节目");
  EXPECT_EQ(h.announcer, "a");
  EXPECT_EQ(h.cover, "c.png");
  EXPECT_EQ(h.updateState, 1);
  EXPECT_EQ(h.audioCount, 30);
  EXPECT_EQ(h.audioId, 8589934594LL);
  EXPECT_EQ(h.audioIndex, 4);
  EXPECT_DOUBLE_EQ(h.progress, 75.0);
  EXPECT_EQ(h.source, 2);
  EXPECT_EQ(h.author, "u");
  // The date text carries no zone and is read in the device's zone. The expected value is built
  // with that same zone, so the check doesn't depend on where the test runs.
  EXPECT_DOUBLE_EQ(h.updateTime,
                   QDateTime(QDate(2016, 5, 4), QTime(10, 20, 30), zq::Device::timeZone()).toMSecsSinceEpoch() / 1000.0);
  // Text that is no date gives 0, but a value that is not text gives the current time.
  EXPECT_DOUBLE_EQ(history->at(1)->updateTime, 0.0);
  EXPECT_DOUBLE_EQ(history->at(2)->updateTime, Clock::current()->nowSeconds());
}

// The shared part at the end covers the shape rule of three parsers. It is the reverse of the
// order and strategy rule: an object without a usable list gives an empty list, and a value that
// is no object gives null.
TEST(SocialReplyTest, DynamicsAndTheSharedShapes) {
  const auto dynamics = ZQDynamic::getDynamicsWithData(json(R"({"list": [
      {"contentId": 8589934593, "userId": 2, "userNick": "u", "userCover": "c", "contentType": 3,
       "description": "d", "createTime": 1462328430123, "commentCount": 4, "entityId": 5,
       "entityType": 4, "entityName": "n", "entityCover": "e", "announcer": "a", "source": 1,
       "flag": null}, {"flag": 6}]})"));
  ASSERT_TRUE(dynamics);
  const auto& d = *dynamics->at(0);
  EXPECT_EQ(d.dy_id, 8589934593LL);
  EXPECT_EQ(d.dy_userId, 2);
  EXPECT_EQ(d.dy_nickName, "u");
  EXPECT_EQ(d.dy_userCover, "c");
  EXPECT_EQ(d.contentType, 3);
  EXPECT_EQ(d.dy_des, "d");
  // Unlike the collect time of a collection, this time stays in milliseconds.
  EXPECT_DOUBLE_EQ(d.dy_createTime, 1462328430123.0);
  EXPECT_EQ(d.dy_commentCount, 4);
  EXPECT_EQ(d.dy_entityId, 5);
  EXPECT_EQ(d.dy_entityType, 4);
  EXPECT_EQ(d.dy_entityName, "n");
  EXPECT_EQ(d.dy_entityCover, "e");
  EXPECT_EQ(d.dy_entityAnnouncer, "a");
  EXPECT_EQ(d.entitySource, 1);
  // A null flag reads as 0, the same as the field's "nothing set" number.
  EXPECT_EQ(d.dy_flag, 0);
  EXPECT_EQ(dynamics->at(1)->dy_flag, 6);

  for (const char* empty : {"{}", R"({"list": null})", R"({"list": []})", R"({"list": "x"})"}) {
    EXPECT_TRUE(ZQCollection::getCollectionListWithData(json(empty))->isEmpty()) << empty;
    EXPECT_TRUE(ZQPlayHistory::getPlayHistoryListWithData(json(empty))->isEmpty()) << empty;
    EXPECT_TRUE(ZQDynamic::getDynamicsWithData(json(empty))->isEmpty()) << empty;
  }
  for (const QJsonValue& v : test::nonObjects()) {
    EXPECT_FALSE(ZQCollection::getCollectionListWithData(v));
    EXPECT_FALSE(ZQPlayHistory::getPlayHistoryListWithData(v));
    EXPECT_FALSE(ZQDynamic::getDynamicsWithData(v));
  }
}

TEST(GroupReplyTest, GroupDetailPostsAndEbookSearch) {
  // The reply is one group and not a list, yet the parser wraps it in a list of one. An object
  // without members gives an empty list, and an array gives null.
  const auto groups = ZQListenerGroupDetail::getListenerGroupDetailWithData(json(R"({"groupId": 8589934593,
      "groupName": "听友会", "cover": "g.png", "typeName": "t", "userCount": 3, "recommentCount": 4,
      "audioCount": 5, "createTime": 1462328430123, "entryType": 1, "description": "d", "role": 2,
      "contentCount": 6})"));
  ASSERT_TRUE(groups);
  ASSERT_EQ(groups->size(), 1);
  const auto& g = *groups->at(0);
  EXPECT_EQ(g.groupId, 8589934593LL);
  EXPECT_EQ(g.groupName, "听友会");
  EXPECT_EQ(g.groupDesc, "d");
  EXPECT_EQ(g.role, 2u);
  // The topic count is read from "contentCount", not from "recommentCount" or "audioCount".
  EXPECT_EQ(g.topicCount, 6);
  EXPECT_DOUBLE_EQ(g.createTime, 1462328430123.0);
  EXPECT_TRUE(ZQListenerGroupDetail::getListenerGroupDetailWithData(json("{}"))->isEmpty());
  EXPECT_FALSE(ZQListenerGroupDetail::getListenerGroupDetailWithData(json("[]")));

  const auto frames = ZQListenerGroupDynamic::getListenerGroupDynamicListWithData(json(R"({"list": [
      {"contentId": 8589934593, "userId": 2, "userNick": "u", "commentCount": -3, "groupId": 9},
      "not an object", {"contentId": 3}]})"));
  ASSERT_TRUE(frames);
  ASSERT_EQ(frames->size(), 3);  // every element keeps its position
  ASSERT_TRUE(frames->at(0)->dynamic());
  EXPECT_EQ(frames->at(0)->dynamic()->contentId, 8589934593LL);
  // A negative count is raised to 0: -3 in the reply reads as 0.
  EXPECT_EQ(frames->at(0)->dynamic()->commentCount, 0);
  EXPECT_EQ(frames->at(0)->dynamic()->groupID, 9);
  EXPECT_FALSE(frames->at(0)->dynamic()->showRepublish);
  // The text element still gets a frame, but one without a dynamic. Code that walks the frames
  // must test dynamic() before using it.
  EXPECT_FALSE(frames->at(1)->dynamic());
  EXPECT_EQ(frames->at(2)->dynamic()->contentId, 3);
  EXPECT_TRUE(ZQListenerGroupDynamic::getListenerGroupDynamicListWithData(json("{}"))->isEmpty());
  EXPECT_FALSE(ZQListenerGroupDynamic::getListenerGroupDynamicListWithData(json("\"x\"")));

  // This search reply is a bare array. An element that is not an object becomes a blank record
  // with id 0, so positions match the reply. An empty array gives an empty list, and an object
  // gives null.
  const auto books = ZQReadBook::getSearchReadBookListWithDatasource(json(R"([
      {"id": 8589934593, "name": "电子书", "cover": "c", "author": "a", "type": "t", "desc": "d",
       "contentState": 2}, 5])"));
  ASSERT_TRUE(books);
  ASSERT_EQ(books->size(), 2);
  EXPECT_EQ(books->at(0)->bookId, 8589934593LL);
  EXPECT_EQ(books->at(0)->name, "电子书");
  EXPECT_EQ(books->at(0)->type, "t");
  EXPECT_EQ(books->at(0)->contentState, 2);
  EXPECT_EQ(books->at(1)->bookId, 0);
  EXPECT_TRUE(ZQReadBook::getSearchReadBookListWithDatasource(json("[]"))->isEmpty());
  EXPECT_FALSE(ZQReadBook::getSearchReadBookListWithDatasource(json("{}")));
}

// A page of 10,000 group posts, each with a link in its text, is read whole and in order.
TEST(GroupReplyTest, TenThousandPosts) {
  QJsonArray posts;
  for (int i = 0; i < 10'000; ++i) {
    // Ids run from 1, so the post at index i has id i + 1. The last check relies on this: index
    // 9,999 must hold id 10,000, which would fail if a post were lost or moved.
    posts.append(QJsonObject{{"contentId", i + 1}, {"userNick", "u"}, {"groupId", 9},
                             {"description", QStringLiteral("灯下 http://x.y/%1 她把旧信折好").arg(i)}});
  }
  // The posts are written to JSON text and read back before parsing, so the parser works on data
  // in the form a reply would have.
  const auto frames = ZQListenerGroupDynamic::getListenerGroupDynamicListWithData(
      QJsonDocument::fromJson(QJsonDocument(QJsonObject{{"list", posts}}).toJson()).object());
  ASSERT_TRUE(frames);
  ASSERT_EQ(frames->size(), 10'000);
  ASSERT_TRUE(frames->at(9'999)->dynamic());
  EXPECT_EQ(frames->at(9'999)->dynamic()->contentId, 10'000);
  EXPECT_EQ(frames->at(9'999)->dynamic()->groupID, 9);
}

}  // namespace
