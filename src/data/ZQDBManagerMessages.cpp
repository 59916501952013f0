// Chats, letters, comment notices and system notices.
#include "data/ZQDBManager.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQNoticeTable.h"
#include "data/ZQResultSet.h"
#include "models/ZQChatMessageDetail.h"
#include "models/ZQChatSession.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQSystemNotice.h"

namespace zq {

using namespace dbrows;

namespace {

// Caches chats, letters, comment notices and system notices in SQLite, with each row tagged by the
// user it belongs to. The chat and letter methods are told that user by the caller, while most
// notice methods ask activeUserId() themselves. A letter being sent is stored as pending, with a
// send number, and updateOneChatMessage later turns that same row into a confirmed one. Letter
// pages show confirmed rows only, and pending ones have their own query. Both kinds of notice
// share the logic of ZQNoticeTable and differ in their statements and row readers.
std::shared_ptr<ZQChatMessageDetail> letterFromRow(const ZQResultSet& rs) {
  auto m = std::make_shared<ZQChatMessageDetail>();
  m->msgId = rs.longLongForColumn("csd_msgId");
  m->otherUserId = rs.longLongForColumn("csd_otherUserId");
  m->otherUserNick = rs.stringForColumn("csd_otherUserNick");
  m->otherUserCover = rs.stringForColumn("csd_otherUserCover");
  m->senderId = rs.longLongForColumn("csd_senderId");
  m->content = rs.stringForColumn("csd_content");
  m->readState = rs.longLongForColumn("csd_state");
  m->createTime = rs.doubleForColumn("csd_createTime");
  m->sendOk = rs.longLongForColumn("csd_sendOk");
  m->sendId = rs.longLongForColumn("csd_sendId");
  // A pending letter read back stays pending: its resend must not store it as confirmed.
  m->fake = rs.longLongForColumn("csd_fake") != 0 ? 1 : 0;
  return m;
}

// A stored empty text or the text "(null)" means none.
QString textOrNone(const ZQResultSet& rs, const char* column) {
  const QString text = rs.stringForColumn(column);
  // The comparison is exact, so a longer text that merely contains "(null)" is kept. None is
  // returned as a null QString.
  return text.isEmpty() || text == QLatin1String("(null)") ? QString() : text;
}

// Reads by column name, so it works with the "select *" of the notice statements. userId is the
// sender; the owner in cn_userId is not copied to the model.
std::shared_ptr<ZQCommentNotice> commentFromRow(const ZQResultSet& rs) {
  auto n = std::make_shared<ZQCommentNotice>();
  n->msgId = rs.longLongForColumn("cn_msgId");
  n->userId = rs.longLongForColumn("cn_senderId");
  n->userNickName = rs.stringForColumn("cn_senderNick");
  n->userCover = rs.stringForColumn("cn_senderCover");
  n->content = rs.stringForColumn("cn_content");
  n->readState = rs.longLongForColumn("cn_state");
  n->createTime = rs.doubleForColumn("cn_createTime");
  n->entityId = rs.longLongForColumn("cn_entityId");
  n->entityName = textOrNone(rs, "cn_entityName");
  n->entityType = rs.longLongForColumn("cn_entityType");
  n->entityCover = rs.stringForColumn("cn_entityCover");
  n->commentType = rs.longLongForColumn("cn_commentType");
  n->entityAnthor = rs.stringForColumn("cn_entityAuthor");
  n->entityAnnouncer = rs.stringForColumn("cn_entityAnnouncer");
  n->commentId = rs.longLongForColumn("cn_commentId");
  // These two fields have other names than their columns. batchUpdateCommentsMsgs writes them by
  // the same pairing, so change both places together.
  n->cEntityId = rs.longLongForColumn("cn_cCommentId");
  n->cEntityType = rs.longLongForColumn("cn_cCommentType");
  n->entitySource = rs.longLongForColumn("cn_entitySource");
  n->pContent = textOrNone(rs, "cn_pContent");
  n->extInfo = rs.stringForColumn("cn_extInfo");
  n->isV = rs.longLongForColumn("cn_isV");
  n->isMember = rs.longLongForColumn("cn_isMember");
  return n;
}

std::shared_ptr<ZQSystemNotice> systemNoticeFromRow(const ZQResultSet& rs) {
  auto n = std::make_shared<ZQSystemNotice>();
  n->msgId = rs.stringForColumn("sn_msgId").toLongLong();
  n->userId = rs.stringForColumn("sn_senderId").toLongLong();
  n->userNickName = rs.stringForColumn("sn_senderNick");
  n->userCover = rs.stringForColumn("sn_senderCover");
  n->content = rs.stringForColumn("sn_content");
  n->readState = rs.stringForColumn("sn_state").toLongLong();
  n->createTime = rs.stringForColumn("sn_createTime").toDouble();
  return n;
}

}  // namespace

// ---- Chats ----

ZQList<ZQChatSession> ZQDBManager::queryMsgChatSessionListWithActiveUserId(qint64 activeUserId) {
  // The chat with the highest message id comes first; csl_createTime plays no part in the order.
  return readList<ZQChatSession>(
      dbOperation(),
      ZQStatement("select * from ChatSessionList where csl_activeUserId = ? order by csl_msgId desc", {activeUserId}),
      [](const ZQResultSet& rs) {
        auto s = std::make_shared<ZQChatSession>();
        s->msgId = rs.longLongForColumn("csl_msgId");
        s->userId = rs.longLongForColumn("csl_otherUserId");
        s->userNickName = rs.stringForColumn("csl_otherUserNick");
        s->userCover = rs.stringForColumn("csl_otherUserCover");
        s->content = rs.stringForColumn("csl_content");
        s->unreadCount = rs.longLongForColumn("csl_unreadCount");
        s->createTime = rs.doubleForColumn("csl_createTime");
        return s;
      });
}

// Adds or replaces the given chats and leaves the others in the table, so a chat missing from the
// list is not removed. Null entries are skipped, and without any valid one the database is not
// touched.
void ZQDBManager::updateMsgChatSessionListWithSessions(const ZQList<ZQChatSession>& sessions, qint64 activeUserId) {
  QList<ZQStatement> statements;
  for (const auto& s : sessions) {
    if (!s) continue;
    statements.append(ZQStatement(
        "insert or replace into ChatSessionList (csl_msgId, csl_otherUserId, csl_otherUserNick, "
        "csl_otherUserCover, csl_content, csl_unreadCount, csl_createTime, csl_activeUserId) "
        "values (?, ?, ?, ?, ?, ?, ?, ?)",
        {s->msgId, s->userId, textOrEmpty(s->userNickName), textOrEmpty(s->userCover), textOrEmpty(s->content),
         s->unreadCount, s->createTime, activeUserId}));
  }
  if (!statements.isEmpty()) dbOperation().transationModifyRecordBySqlStrs(statements);
}

// Takes the pending letters along with the confirmed ones, unlike
// deleteMsgChatDetailWithOtherUserId, so nothing of this chat is left to resend.
void ZQDBManager::deleteMsgChatSessionListWithUserId(qint64 otherUserId, qint64 activeUserId) {
  // One transaction: a crash between the two would keep the letters of a chat that is gone.
  dbOperation().transationModifyRecordBySqlStrs({
      ZQStatement("delete from ChatSessionList where csl_otherUserId = ? and csl_activeUserId = ?",
                  {otherUserId, activeUserId}),
      ZQStatement("delete from ChatSessionDetail where csd_otherUserId = ? and csd_activeUserId = ?",
                  {otherUserId, activeUserId}),
  });
}

// Clears the chat list only. The letters in ChatSessionDetail stay and can still be queried by the
// other user's id.
void ZQDBManager::deleteMsgAllChatSessionWithActiveUserId(qint64 activeUserId) {
  dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from ChatSessionList where csl_activeUserId = ?", {activeUserId}));
}

qint64 ZQDBManager::getUnreadChatCountWithActiveUserId(qint64 activeUserId) {
  // A sum over no rows is null in SQL, which ifnull turns into 0; value_or covers a read that
  // gives no value. Chats with 2, 0 and 5 unread letters give 7.
  return firstInt(dbOperation(), ZQStatement("select ifnull(sum(csl_unreadCount), 0) from ChatSessionList where "
                                             "csl_activeUserId = ?",
                                             {activeUserId}))
      .value_or(0);
}

// ---- Letters ----

ZQOptionalList<ZQChatMessageDetail> ZQDBManager::queryMsgLastestChatDetailWithOtherUserId(qint64 otherUserId,
                                                                                         qint64 size,
                                                                                         qint64 activeUserId) {
  // No query queue gives nullopt, which a caller can tell apart from an empty list, meaning that
  // no letters are stored.
  if (!dbOperation().dbQueryQueue()) return std::nullopt;
  // A null csd_fake counts as confirmed, so rows without the flag are still shown. The highest
  // message ids come first.
  return readList<ZQChatMessageDetail>(
      dbOperation(),
      ZQStatement("select * from ChatSessionDetail where csd_otherUserId = ? and csd_activeUserId = ? and "
                  "ifnull(csd_fake, 0) = 0 order by csd_msgId desc limit ?",
                  {otherUserId, activeUserId, size}),
      letterFromRow);
}

// Returns the page before a letter the caller already has. The comparison is strict, so that
// letter is not repeated: with ids 10, 20, 30 and 40, msgId 40 and size 2 give 30 and 20, and the
// next call passes 20. An otherUserId of 0 gives nullopt.
ZQOptionalList<ZQChatMessageDetail> ZQDBManager::queryMsgChatDetailListWithSessionId(qint64 otherUserId, qint64 size,
                                                                                    qint64 msgId,
                                                                                    qint64 activeUserId) {
  if (otherUserId == 0 || !dbOperation().dbQueryQueue()) return std::nullopt;
  return readList<ZQChatMessageDetail>(
      dbOperation(),
      ZQStatement("select * from ChatSessionDetail where csd_otherUserId = ? and csd_activeUserId = ? and "
                  "ifnull(csd_fake, 0) = 0 and csd_msgId < ? order by csd_msgId desc limit ?",
                  {otherUserId, activeUserId, msgId, size}),
      letterFromRow);
}

ZQOptionalList<ZQChatMessageDetail> ZQDBManager::queryMsgChatDetailSendWithOtherUserId(qint64 otherUserId,
                                                                                      qint64 activeUserId) {
  if (!dbOperation().dbQueryQueue()) return std::nullopt;
  // Ordered by rising send number, so the waiting letters come back in the order of their numbers.
  // There is no limit, because a letter cut off here would also be missing from the confirmed
  // pages.
  return readList<ZQChatMessageDetail>(
      dbOperation(),
      ZQStatement("select * from ChatSessionDetail where csd_otherUserId = ? and csd_activeUserId = ? and "
                  "csd_fake = 1 order by csd_sendId asc",
                  {otherUserId, activeUserId}),
      letterFromRow);
}

// Gives 0 for a chat without letters. A confirmed letter has its number set back to 0 by
// updateOneChatMessage, so in practice the waiting letters decide the result.
qint64 ZQDBManager::queryMsgCurrentSessionMaxSendIdOfOtherUserId(qint64 otherUserId, qint64 activeUserId) {
  return firstInt(dbOperation(), ZQStatement("select ifnull(max(csd_sendId), 0) from ChatSessionDetail where "
                                             "csd_otherUserId = ? and csd_activeUserId = ?",
                                             {otherUserId, activeUserId}))
      .value_or(0);
}

// Leaves pending letters out, because their ids are made on this device and say nothing about how
// far the confirmed letters reach.
qint64 ZQDBManager::queryMsgCurrentSessionMaxTrueMsgIdOfOtherUserId(qint64 otherUserId, qint64 activeUserId) {
  return firstInt(dbOperation(), ZQStatement("select ifnull(max(csd_msgId), 0) from ChatSessionDetail where "
                                             "csd_otherUserId = ? and csd_activeUserId = ? and ifnull(csd_fake, 0) = 0",
                                             {otherUserId, activeUserId}))
      .value_or(0);
}

// The inner min is the aggregate over the rows, the outer one compares two values. Ids -2, -1 and
// 40 give -2, so the next local letter takes -3; ids 40 and 41 give 0 and the next is -1. Pending
// letters must be included here, or an id already in use would be handed out again.
qint64 ZQDBManager::queryMsgCurrentSessionMinNegativeMsgIdOfOtherUserId(qint64 otherUserId, qint64 activeUserId) {
  // Never above 0, so that a local letter's id (this value − 1) stays below every server id.
  return firstInt(dbOperation(), ZQStatement("select min(ifnull(min(csd_msgId), 0), 0) from ChatSessionDetail "
                                             "where csd_otherUserId = ? and csd_activeUserId = ?",
                                             {otherUserId, activeUserId}))
      .value_or(0);
}

// Counts pending and confirmed letters together, so it can be higher than the number of letters
// the paged queries return.
qint64 ZQDBManager::queryMsgCachedMessageCountOfOtherUserId(qint64 otherUserId, qint64 activeUserId) {
  return firstInt(dbOperation(), ZQStatement("select count(*) from ChatSessionDetail where csd_otherUserId = ? and "
                                             "csd_activeUserId = ?",
                                             {otherUserId, activeUserId}))
      .value_or(0);
}

// Stores received and pending letters alike; m->fake decides which kind a row is. All rows go in
// with one transaction, and null entries are skipped.
void ZQDBManager::insertMsgChatDetailListWithChats(const ZQList<ZQChatMessageDetail>& letters, qint64 activeUserId) {
  QList<ZQStatement> statements;
  for (const auto& m : letters) {
    if (!m) continue;
    // The flag is reduced to 0 or 1, because the query for pending letters tests for exactly 1.
    // Any other value would hide the letter from that query and from the confirmed pages.
    statements.append(ZQStatement(
        "insert or replace into ChatSessionDetail (csd_msgId, csd_otherUserId, csd_otherUserNick, "
        "csd_otherUserCover, csd_senderId, csd_content, csd_state, csd_createTime, csd_sendOk, csd_fake, "
        "csd_sendId, csd_activeUserId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {m->msgId, m->otherUserId, textOrEmpty(m->otherUserNick), textOrEmpty(m->otherUserCover), m->senderId,
         textOrEmpty(m->content), m->readState, m->createTime, m->sendOk, m->fake ? 1 : 0, m->sendId,
         activeUserId}));
  }
  if (!statements.isEmpty()) dbOperation().transationModifyRecordBySqlStrs(statements);
}

// Gives a waiting letter its result, finding the row by its send number since the message id may
// change. A row with id -3 and send number 5, confirmed as 812, becomes id 812 with flag 0 and
// number 0. If sending failed, flag 1 and number 5 stay. Names, content and time keep their stored
// values.
void ZQDBManager::updateOneChatMessage(const ZQChatMessageDetail& letter, qint64 activeUserId) {
  // Only a letter still waiting for its answer has a send number; 0 would match every
  // letter of the chat and fold them all into one.
  const qint64 sendId = letter.sendId;
  if (sendId <= 0) return;
  // The row keeps its send number until the letter is confirmed, so that a failed letter's
  // resend finds it again. "or replace": a copy of the confirmed letter fetched meanwhile
  // under the same id gives way.
  const bool confirmed = letter.fake == 0;
  // The where clause compares the send number stored before this statement sets a new one. Once a
  // letter is confirmed its row holds 0, so a second call with the same letter no longer finds it.
  dbOperation().modifyRecordBySqlString(
      ZQStatement("update or replace ChatSessionDetail set csd_msgId = ?, csd_sendOk = ?, csd_fake = ?, "
                  "csd_sendId = ? where csd_otherUserId = ? and csd_activeUserId = ? and csd_sendId = ?",
                  {letter.msgId, letter.sendOk, letter.fake ? 1 : 0, confirmed ? qint64(0) : sendId,
                   letter.otherUserId, activeUserId, sendId}));
}

// Works for a pending letter as well, if its local id is given.
void ZQDBManager::deleteMsgOneChatDetailWithOtherUserId(qint64 otherUserId, qint64 msgId, qint64 activeUserId) {
  dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from ChatSessionDetail where csd_otherUserId = ? and csd_msgId = ? and csd_activeUserId = ?",
                  {otherUserId, msgId, activeUserId}));
}

// Empties the visible conversation but keeps the pending letters, which can still be sent. The
// chat's entry in ChatSessionList stays too.
void ZQDBManager::deleteMsgChatDetailWithOtherUserId(qint64 otherUserId, qint64 activeUserId) {
  dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from ChatSessionDetail where csd_otherUserId = ? and csd_activeUserId = ? and "
                  "ifnull(csd_fake, 0) = 0",
                  {otherUserId, activeUserId}));
}

// ---- Comment notices ----

namespace {

// The statements are told apart by position alone: newest page, page before an id, delete all,
// mark all read, mark one read, count unread. All are strings, so a swapped pair would compile and
// run the wrong statement. The place of the owner differs as well: it is bound first, except when
// one notice is marked, where the message id comes before it. State 0 is unread, 1 is read.
constexpr ZQNoticeTable kCommentNotices{
    "select * from CommentNotice where cn_userId = ? order by cn_createTime desc limit ?",
    "select * from CommentNotice where cn_userId = ? and cn_msgId < ? order by cn_createTime desc limit ?",
    "delete from CommentNotice where cn_userId = ?",
    "update CommentNotice set cn_state = 1 where cn_userId = ? and cn_state = 0",
    "update CommentNotice set cn_state = 1 where cn_msgId = ? and cn_userId = ?",
    "select count(*) from CommentNotice where cn_userId = ? and cn_state = 0",
};

// Keeps the same order of statements and of bound values as kCommentNotices, since the same
// ZQNoticeTable methods run both.
constexpr ZQNoticeTable kSystemNotices{
    "select * from SystemNotice where sn_userId = ? order by sn_msgId desc limit ?",
    "select * from SystemNotice where sn_userId = ? and sn_msgId < ? order by sn_msgId desc limit ?",
    "delete from SystemNotice where sn_userId = ?",
    "update SystemNotice set sn_state = 1 where sn_userId = ? and sn_state = 0",
    "update SystemNotice set sn_state = 1 where sn_msgId = ? and sn_userId = ?",
    "select count(*) from SystemNotice where sn_userId = ? and sn_state = 0",
};

}  // namespace

// The owner is the user active at the time of the call, so after a change of user the same
// referenceId pages through another set of notices.
ZQList<ZQCommentNotice> ZQDBManager::queryCommentMsgListWithId(qint64 referenceId, qint64 size) {
  return kCommentNotices.page<ZQCommentNotice>(dbOperation(), activeUserId(), referenceId, size, commentFromRow);
}

bool ZQDBManager::batchUpdateCommentsMsgs(const ZQOptionalList<ZQCommentNotice>& notices) {
  // Read once and captured by value, so the whole batch is filed under one user.
  const qint64 owner = activeUserId();
  return ZQNoticeTable::upsert<ZQCommentNotice>(dbOperation(), notices, [owner](const ZQCommentNotice& n) {
    // The owner is bound between commentId and cEntityId, matching the place of cn_userId in the
    // column list. A notice that is already stored is replaced whole, including its read state.
    return ZQStatement(
        "insert or replace into CommentNotice (cn_msgId, cn_senderId, cn_senderNick, cn_senderCover, cn_content, "
        "cn_state, cn_createTime, cn_entityId, cn_entityName, cn_entityType, cn_entityCover, cn_commentType, "
        "cn_entityAuthor, cn_entityAnnouncer, cn_commentId, cn_userId, cn_cCommentId, cn_cCommentType, "
        "cn_entitySource, cn_pContent, cn_extInfo, cn_isV, cn_isMember) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {n.msgId, n.userId, textOrEmpty(n.userNickName), textOrEmpty(n.userCover), textOrEmpty(n.content),
         n.readState, n.createTime, n.entityId, textOrEmpty(n.entityName), n.entityType, textOrEmpty(n.entityCover),
         n.commentType, textOrEmpty(n.entityAnthor), textOrEmpty(n.entityAnnouncer), n.commentId, owner, n.cEntityId,
         n.cEntityType, n.entitySource, textOrEmpty(n.pContent), textOrEmpty(n.extInfo), n.isV, n.isMember});
  });
}

bool ZQDBManager::deleteAllCommentMsgs() { return kCommentNotices.removeAll(dbOperation(), activeUserId()); }

// Touches only the rows still unread, and only those of the active user.
bool ZQDBManager::batchUpdateReadStatusOfComments() { return kCommentNotices.markAllRead(dbOperation(), activeUserId()); }

// Marks the stored row only. The notice passed in is const and keeps its old readState, so the
// caller has to update its own copy.
bool ZQDBManager::updateUnreadState(const ZQCommentNotice& notice) {
  return kCommentNotices.markRead(dbOperation(), notice.msgId, activeUserId());
}

// The parameter hides the member function of the same name: the count is for the user passed in,
// who need not be the active one.
qint64 ZQDBManager::getUnreadCommentCountWithActiveUserId(qint64 activeUserId) {
  return kCommentNotices.unreadCount(dbOperation(), activeUserId);
}

// ---- System notices ----

ZQList<ZQSystemNotice> ZQDBManager::getSysMsgsWithMsgId(qint64 referenceId, qint64 pageSize) {
  return kSystemNotices.page<ZQSystemNotice>(dbOperation(), activeUserId(), referenceId, pageSize, systemNoticeFromRow);
}

bool ZQDBManager::batchUpdateSysMsgs(const ZQOptionalList<ZQSystemNotice>& notices) {
  // One owner for the whole batch, as for the comment notices.
  const qint64 owner = activeUserId();
  return ZQNoticeTable::upsert<ZQSystemNotice>(dbOperation(), notices, [owner](const ZQSystemNotice& n) {
    // The ids, state and time are bound as numbers, though systemNoticeFromRow reads them back as
    // text and parses them. A change to how one side treats these columns has to suit the other.
    return ZQStatement(
        "insert or replace into SystemNotice (sn_msgId, sn_senderId, sn_senderNick, sn_senderCover, sn_content, "
        "sn_state, sn_createTime, sn_userId) values (?, ?, ?, ?, ?, ?, ?, ?)",
        {n.msgId, n.userId, textOrEmpty(n.userNickName), textOrEmpty(n.userCover), textOrEmpty(n.content),
         n.readState, n.createTime, owner});
  });
}

bool ZQDBManager::deleteAllSysMsg() { return kSystemNotices.removeAll(dbOperation(), activeUserId()); }

// Needs only msgId from the notice; the active user's id in the condition keeps another user's
// copy of the same message unread.
bool ZQDBManager::updateReadStatus(const ZQSystemNotice& notice) {
  return kSystemNotices.markRead(dbOperation(), notice.msgId, activeUserId());
}

bool ZQDBManager::batchUpdateReadStatus() { return kSystemNotices.markAllRead(dbOperation(), activeUserId()); }

// Counts for the given user and not for the active one, as the parameter hides the member function
// here too.
qint64 ZQDBManager::getUnreadSysMsgCountWithActiveUserId(qint64 activeUserId) {
  return kSystemNotices.unreadCount(dbOperation(), activeUserId);
}

}  // namespace zq
