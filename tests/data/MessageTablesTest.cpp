// Chats, letters (real and local), comment notices and system notices, scoped to their owner.
#include "TablesFixture.h"

#include "models/ZQChatMessageDetail.h"
#include "models/ZQChatSession.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQSystemNotice.h"

namespace zq {
namespace {

using test::TablesTest;

constexpr qint64 kOwner = 1001;
constexpr qint64 kOtherOwner = 2002;  // a second account signed in on the same device

class MessageTables : public TablesTest {
 protected:
  static std::shared_ptr<ZQChatSession> chat(qint64 otherUser, qint64 lastMsg, qint64 unread) {
    auto s = std::make_shared<ZQChatSession>();
    s->userId = otherUser;
    s->msgId = lastMsg;
    s->unreadCount = unread;
    s->userNickName = QStringLiteral("O'Hara");
    s->content = QStringLiteral("最近的信");
    s->createTime = 1.7e12;
    return s;
  }
  static std::shared_ptr<ZQChatMessageDetail> letter(qint64 otherUser, qint64 msgId, bool fake = false,
                                                     qint64 sendId = 0) {
    auto m = std::make_shared<ZQChatMessageDetail>();
    m->otherUserId = otherUser;
    m->msgId = msgId;
    m->fake = fake;
    m->sendId = sendId;
    m->sendOk = fake ? 1 : 0;
    m->senderId = fake ? kOwner : otherUser;
    m->content = QStringLiteral("letter '%1'").arg(msgId);
    m->otherUserNick = QStringLiteral("对方");
    m->readState = 1;
    m->createTime = 1.7e12 + double(msgId);
    return m;
  }
  // A letter written on this device, numbered as the letter screen numbers it.
  std::shared_ptr<ZQChatMessageDetail> writeLocal(qint64 otherUser, qint64 owner = kOwner) {
    auto m = letter(otherUser, db().queryMsgCurrentSessionMinNegativeMsgIdOfOtherUserId(otherUser, owner) - 1, true,
                    db().queryMsgCurrentSessionMaxSendIdOfOtherUserId(otherUser, owner) + 1);
    m->senderId = owner;
    m->content = QStringLiteral("unsent by %1").arg(owner);
    db().insertMsgChatDetailListWithChats({m}, owner);
    return m;
  }
  static QList<qint64> ids(const ZQOptionalList<ZQChatMessageDetail>& list) {
    QList<qint64> out;
    if (list) {
      for (const auto& m : *list) out.append(m->msgId);
    }
    return out;
  }
  static std::shared_ptr<ZQSystemNotice> notice(qint64 id, qint64 state = 0) {
    auto n = std::make_shared<ZQSystemNotice>();
    n->msgId = id;
    n->userId = 1;
    n->userNickName = QStringLiteral("系统");
    n->content = QStringLiteral("notice '%1'").arg(id);
    n->readState = state;
    n->createTime = 1700000000.5;
    return n;
  }
};

TEST_F(MessageTables, ChatListOrderUnreadCountAndOwner) {
  EXPECT_TRUE(db().queryMsgChatSessionListWithActiveUserId(kOwner).isEmpty());
  EXPECT_EQ(db().getUnreadChatCountWithActiveUserId(kOwner), 0);
  db().updateMsgChatSessionListWithSessions({chat(7, 95, 2), chat(8, 120, 3)}, kOwner);
  const auto list = db().queryMsgChatSessionListWithActiveUserId(kOwner);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0]->msgId, 120);
  EXPECT_EQ(list[1]->userId, 7);
  EXPECT_EQ(list[1]->userNickName, QStringLiteral("O'Hara"));
  EXPECT_EQ(list[1]->content, QStringLiteral("最近的信"));
  EXPECT_DOUBLE_EQ(list[1]->createTime, 1.7e12);
  EXPECT_EQ(db().getUnreadChatCountWithActiveUserId(kOwner), 5);

}

TEST_F(MessageTables, TwoAccountsKeepTheirOwnChatSummaries) {
  db().updateMsgChatSessionListWithSessions({chat(7, 95, 2), chat(8, 120, 3)}, kOwner);
  // The second account's chat with the same user is a row of its own.
  db().updateMsgChatSessionListWithSessions({chat(7, 96, 1)}, kOtherOwner);
  const auto mine = db().queryMsgChatSessionListWithActiveUserId(kOwner);
  ASSERT_EQ(mine.size(), 2);
  EXPECT_EQ(mine[1]->userId, 7);
  EXPECT_EQ(mine[1]->msgId, 95);
  EXPECT_EQ(db().getUnreadChatCountWithActiveUserId(kOwner), 5);
  const auto theirs = db().queryMsgChatSessionListWithActiveUserId(kOtherOwner);
  ASSERT_EQ(theirs.size(), 1);
  EXPECT_EQ(theirs[0]->msgId, 96);
  EXPECT_EQ(db().getUnreadChatCountWithActiveUserId(kOtherOwner), 1);

  // Writing its chat again (opening it) and deleting it touch only that account's row.
  db().updateMsgChatSessionListWithSessions({chat(7, 96, 0)}, kOtherOwner);
  EXPECT_EQ(db().getUnreadChatCountWithActiveUserId(kOwner), 5);
  db().deleteMsgChatSessionListWithUserId(7, kOtherOwner);
  EXPECT_EQ(db().queryMsgChatSessionListWithActiveUserId(kOwner).size(), 2);

  // Delete-all is the owner's own.
  db().updateMsgChatSessionListWithSessions({chat(9, 50, 4)}, kOtherOwner);
  db().deleteMsgAllChatSessionWithActiveUserId(kOwner);
  EXPECT_TRUE(db().queryMsgChatSessionListWithActiveUserId(kOwner).isEmpty());
  EXPECT_EQ(db().queryMsgChatSessionListWithActiveUserId(kOtherOwner).size(), 1);
  EXPECT_EQ(db().getUnreadChatCountWithActiveUserId(kOtherOwner), 4);
}

TEST_F(MessageTables, TwoAccountsKeepTheirOwnLetters) {
  // Each account's first unsent letter to user 42 is −1 in its own numbering; neither
  // replaces the other.
  const auto mine = writeLocal(42, kOwner);
  const auto theirs = writeLocal(42, kOtherOwner);
  EXPECT_EQ(mine->msgId, -1);
  EXPECT_EQ(theirs->msgId, -1);
  for (const auto& [owner, content] : {std::pair{kOwner, QStringLiteral("unsent by 1001")},
                                       {kOtherOwner, QStringLiteral("unsent by 2002")}}) {
    const auto local = db().queryMsgChatDetailSendWithOtherUserId(42, owner);
    ASSERT_TRUE(local);
    ASSERT_EQ(local->size(), 1) << owner;
    EXPECT_EQ(local->front()->content, content);
    EXPECT_EQ(local->front()->senderId, owner);
  }

  // The same server letter fetched by both accounts is stored once for each.
  db().insertMsgChatDetailListWithChats({letter(42, 300)}, kOwner);
  db().insertMsgChatDetailListWithChats({letter(42, 300)}, kOtherOwner);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(42, kOwner), 2);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(42, kOtherOwner), 2);

  // The server confirms the second account's letter as 301: the first account's letter
  // stays unsent, and its copy of letter 300 stays.
  theirs->msgId = 301;
  theirs->fake = false;
  theirs->sendOk = 0;
  db().updateOneChatMessage(*theirs, kOtherOwner);
  EXPECT_EQ(ids(db().queryMsgLastestChatDetailWithOtherUserId(42, 10, kOtherOwner)), (QList<qint64>{301, 300}));
  EXPECT_EQ(ids(db().queryMsgChatDetailSendWithOtherUserId(42, kOwner)), (QList<qint64>{-1}));
  EXPECT_EQ(ids(db().queryMsgLastestChatDetailWithOtherUserId(42, 10, kOwner)), (QList<qint64>{300}));

  // Deleting one account's chat leaves the other's letters.
  db().deleteMsgChatSessionListWithUserId(42, kOtherOwner);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(42, kOtherOwner), 0);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(42, kOwner), 2);
}

TEST_F(MessageTables, LocalLettersNeverTakeAServerId) {
  // An empty chat: the first local letters get −1 and −2, send numbers 1 and 2.
  const auto first = writeLocal(7);
  const auto second = writeLocal(7);
  EXPECT_EQ(first->msgId, -1);
  EXPECT_EQ(first->sendId, 1);
  EXPECT_EQ(second->msgId, -2);
  EXPECT_EQ(second->sendId, 2);

  // A chat holding server letters 100..200 only: the next local letter is still below zero.
  ZQList<ZQChatMessageDetail> real;
  for (qint64 id = 100; id <= 200; ++id) real.append(letter(8, id));
  db().insertMsgChatDetailListWithChats(real, kOwner);
  const auto local = writeLocal(8);
  EXPECT_EQ(local->msgId, -1);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(8, kOwner), 102);
  EXPECT_EQ(db().queryMsgCurrentSessionMaxTrueMsgIdOfOtherUserId(8, kOwner), 200);
  EXPECT_EQ(ids(db().queryMsgChatDetailSendWithOtherUserId(8, kOwner)), (QList<qint64>{-1}));
}

TEST_F(MessageTables, ReadsSeparateRealAndLocalLetters) {
  db().insertMsgChatDetailListWithChats({letter(7, 10), letter(7, 11), letter(7, 12), letter(9, 13)}, kOwner);
  writeLocal(7);
  writeLocal(7);
  EXPECT_EQ(ids(db().queryMsgLastestChatDetailWithOtherUserId(7, 2, kOwner)), (QList<qint64>{12, 11}));
  EXPECT_EQ(ids(db().queryMsgChatDetailListWithSessionId(7, 5, 12, kOwner)), (QList<qint64>{11, 10}));
  EXPECT_FALSE(db().queryMsgChatDetailListWithSessionId(0, 5, 12, kOwner));
  EXPECT_EQ(ids(db().queryMsgChatDetailSendWithOtherUserId(7, kOwner)), (QList<qint64>{-1, -2}));
  EXPECT_TRUE(db().queryMsgLastestChatDetailWithOtherUserId(7, 10, kOtherOwner)->isEmpty());

  const auto read = db().queryMsgLastestChatDetailWithOtherUserId(7, 1, kOwner)->front();
  EXPECT_EQ(read->content, QStringLiteral("letter '12'"));
  EXPECT_EQ(read->senderId, 7);
  EXPECT_EQ(read->otherUserNick, QStringLiteral("对方"));
  EXPECT_EQ(read->otherUserCover, QString(""));
  EXPECT_EQ(read->readState, 1);
  EXPECT_DOUBLE_EQ(read->createTime, 1.7e12 + 12);
  EXPECT_FALSE(read->fake);

  db().deleteMsgChatDetailWithOtherUserId(7, kOwner);
  EXPECT_TRUE(db().queryMsgLastestChatDetailWithOtherUserId(7, 10, kOwner)->isEmpty());
  EXPECT_EQ(db().queryMsgChatDetailSendWithOtherUserId(7, kOwner)->size(), 2);
  db().updateMsgChatSessionListWithSessions({chat(7, 12, 0)}, kOwner);
  db().deleteMsgChatSessionListWithUserId(7, kOwner);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(7, kOwner), 0);
  EXPECT_TRUE(db().queryMsgChatSessionListWithActiveUserId(kOwner).isEmpty());
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(9, kOwner), 1);

  db().deleteMsgOneChatDetailWithOtherUserId(9, 13, kOwner);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(9, kOwner), 0);
}

TEST_F(MessageTables, ServerAnswerUpdatesOnlyItsChatsLetter) {
  const auto a = writeLocal(7);
  const auto b = writeLocal(8);
  // Letter 300 of chat 7 was fetched meanwhile; the confirmed local letter replaces it.
  db().insertMsgChatDetailListWithChats({letter(7, 300)}, kOwner);
  a->msgId = 300;
  a->fake = false;
  a->sendOk = 0;
  db().updateOneChatMessage(*a, kOwner);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(7, kOwner), 1);
  const auto confirmed = db().queryMsgLastestChatDetailWithOtherUserId(7, 10, kOwner);
  ASSERT_EQ(ids(confirmed), (QList<qint64>{300}));
  EXPECT_EQ(confirmed->front()->sendId, 0);
  EXPECT_EQ(confirmed->front()->senderId, kOwner);
  EXPECT_EQ(ids(db().queryMsgChatDetailSendWithOtherUserId(8, kOwner)), (QList<qint64>{-1}));
  EXPECT_EQ(db().queryMsgChatDetailSendWithOtherUserId(8, kOwner)->front()->sendId, 1);

  // Failed: stays local and keeps its send number, so that its resend finds the row; it
  // reads back as pending.
  b->sendOk = -1;
  db().updateOneChatMessage(*b, kOwner);
  const auto failed = db().queryMsgChatDetailSendWithOtherUserId(8, kOwner);
  ASSERT_EQ(failed->size(), 1);
  EXPECT_EQ(failed->front()->sendOk, -1);
  EXPECT_EQ(failed->front()->sendId, 1);
  EXPECT_EQ(failed->front()->fake, 1);
  // Its resend is accepted without an id: still pending, still numbered.
  b->sendOk = 0;
  db().updateOneChatMessage(*b, kOwner);
  EXPECT_EQ(db().queryMsgChatDetailSendWithOtherUserId(8, kOwner)->front()->sendId, 1);
  EXPECT_EQ(db().queryMsgChatDetailSendWithOtherUserId(8, kOwner)->front()->sendOk, 0);

  // An answer for a letter that no longer waits (send number 0) touches nothing: it would
  // otherwise match every letter of the chat.
  db().insertMsgChatDetailListWithChats({letter(8, 400), letter(8, 401)}, kOwner);
  b->msgId = 500;
  b->sendId = 0;
  db().updateOneChatMessage(*b, kOwner);
  EXPECT_EQ(db().queryMsgCachedMessageCountOfOtherUserId(8, kOwner), 3);
  EXPECT_EQ(ids(db().queryMsgLastestChatDetailWithOtherUserId(8, 10, kOwner)), (QList<qint64>{401, 400}));
}

TEST_F(MessageTables, CommentNoticesPageByTimeForTheActiveUser) {
  auto make = [](qint64 id, double time, QString entityName) {
    auto n = std::make_shared<ZQCommentNotice>();
    n->msgId = id;
    n->createTime = time;
    n->entityName = std::move(entityName);
    n->content = QStringLiteral("it's fine");
    n->pContent = QStringLiteral("(null)");
    n->extInfo = QStringLiteral(R"({"a":"b"})");
    n->userId = 5;
    n->commentType = 1;
    n->cEntityId = 8;
    n->cEntityType = 3;
    n->isV = 1;
    return n;
  };
  ASSERT_TRUE(db().batchUpdateCommentsMsgs(
      ZQList<ZQCommentNotice>{make(10, 500, "(null)"), make(11, 100, ""), make(9, 300, "书名")}));
  auto list = db().queryCommentMsgListWithId(0, 10);
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0]->msgId, 10);
  EXPECT_EQ(list[1]->msgId, 9);
  EXPECT_EQ(list[2]->msgId, 11);  // higher id, older time
  EXPECT_TRUE(list[0]->entityName.isNull());
  EXPECT_TRUE(list[2]->entityName.isNull());
  EXPECT_EQ(list[1]->entityName, QStringLiteral("书名"));
  EXPECT_TRUE(list[0]->pContent.isNull());
  EXPECT_EQ(list[0]->content, QStringLiteral("it's fine"));
  EXPECT_EQ(list[0]->extInfo, QStringLiteral(R"({"a":"b"})"));
  EXPECT_EQ(list[0]->cEntityId, 8);
  EXPECT_EQ(list[0]->cEntityType, 3);
  EXPECT_EQ(list[0]->isV, 1);
  EXPECT_EQ(db().queryCommentMsgListWithId(11, 10).size(), 2);

  EXPECT_EQ(db().getUnreadCommentCountWithActiveUserId(kOwner), 3);
  // A second account gets notice 10 as well: each account keeps its own row, and the
  // second one's mark-read and delete-all leave the first one's notices as they were.
  signIn(kOtherOwner);
  EXPECT_TRUE(db().queryCommentMsgListWithId(0, 10).isEmpty());
  ASSERT_TRUE(db().batchUpdateCommentsMsgs(ZQList<ZQCommentNotice>{make(10, 700, "他的")}));
  ASSERT_TRUE(db().batchUpdateReadStatusOfComments());
  EXPECT_EQ(db().getUnreadCommentCountWithActiveUserId(kOwner), 3);
  EXPECT_TRUE(db().deleteAllCommentMsgs());
  EXPECT_TRUE(db().queryCommentMsgListWithId(0, 10).isEmpty());
  signIn(kOwner);
  ASSERT_EQ(db().queryCommentMsgListWithId(0, 10).size(), 3);
  EXPECT_DOUBLE_EQ(db().queryCommentMsgListWithId(0, 1).front()->createTime, 500);
  ASSERT_TRUE(db().batchUpdateReadStatusOfComments());
  EXPECT_EQ(db().getUnreadCommentCountWithActiveUserId(kOwner), 0);
  ASSERT_TRUE(db().deleteAllCommentMsgs());
  EXPECT_TRUE(db().queryCommentMsgListWithId(0, 10).isEmpty());

  EXPECT_FALSE(db().batchUpdateCommentsMsgs(std::nullopt));
  EXPECT_TRUE(db().batchUpdateCommentsMsgs(ZQList<ZQCommentNotice>{}));
}

TEST_F(MessageTables, SystemNoticePagesReadStateAndOwner) {
  ASSERT_TRUE(db().batchUpdateSysMsgs(ZQList<ZQSystemNotice>{notice(1), notice(2), notice(3), notice(4), notice(5)}));
  struct Case {
    qint64 reference;
    QList<qint64> ids;
  };
  for (const Case& c : {Case{0, {5, 4}}, Case{4, {3, 2}}, Case{2, {1}}, Case{1, {}}}) {
    QList<qint64> got;
    for (const auto& n : db().getSysMsgsWithMsgId(c.reference, 2)) got.append(n->msgId);
    EXPECT_EQ(got, c.ids) << c.reference;
  }
  const auto first = db().getSysMsgsWithMsgId(0, 1).front();
  EXPECT_EQ(first->content, QStringLiteral("notice '5'"));
  EXPECT_DOUBLE_EQ(first->createTime, 1700000000.5);
  EXPECT_EQ(first->userId, 1);

  ASSERT_TRUE(db().updateReadStatus(*notice(5)));
  EXPECT_EQ(db().getUnreadSysMsgCountWithActiveUserId(kOwner), 4);
  ASSERT_TRUE(db().batchUpdateReadStatus());
  EXPECT_EQ(db().getUnreadSysMsgCountWithActiveUserId(kOwner), 0);

  // Another account's notices, one of them with an id this account has too: each keeps
  // its own row and read state, and one account's delete-all leaves the other's.
  signIn(kOtherOwner);
  ASSERT_TRUE(db().batchUpdateSysMsgs(ZQList<ZQSystemNotice>{notice(6), notice(5)}));
  EXPECT_EQ(db().getSysMsgsWithMsgId(0, 10).size(), 2);
  EXPECT_EQ(db().getUnreadSysMsgCountWithActiveUserId(kOtherOwner), 2);
  signIn(kOwner);
  EXPECT_EQ(db().getSysMsgsWithMsgId(0, 10).size(), 5);
  EXPECT_EQ(db().getUnreadSysMsgCountWithActiveUserId(kOwner), 0);
  ASSERT_TRUE(db().deleteAllSysMsg());
  EXPECT_TRUE(db().getSysMsgsWithMsgId(0, 10).isEmpty());
  EXPECT_EQ(db().getUnreadSysMsgCountWithActiveUserId(kOtherOwner), 2);
  signIn(kOtherOwner);
  EXPECT_EQ(db().getSysMsgsWithMsgId(0, 10).size(), 2);

  EXPECT_FALSE(db().batchUpdateSysMsgs(std::nullopt));
  EXPECT_TRUE(db().batchUpdateSysMsgs(ZQList<ZQSystemNotice>{}));
}

}  // namespace
}  // namespace zq
