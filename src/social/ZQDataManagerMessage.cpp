/*
 * Pages of letters and notices are answered from the local tables where possible, and otherwise
 * fetched, stored and handed on. The paged calls note the active user, build their parameters and
 * go through messageStart, whose callbacks do the merging. Both letter calls end in
 * messageFetchLetters and differ in whether older letters are looked up locally first. The user id
 * noted before the request decides under whom letters are written, and for notices whether the
 * reply is used at all.
 */
#include "social/ZQDataManagerMessage.h"

#include <QVariantMap>

#include "API/ZQAddLetterApi.h"
#include "API/ZQDelLetterApi.h"
#include "API/ZQGetCommentNotifyApi.h"
#include "API/ZQGetLetterDetailApi.h"
#include "API/ZQGetSystemNotifyApi.h"
#include "API/ZQGetUnreadMsgApi.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQChatMessageDetail.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQSystemNotice.h"

namespace zq {

namespace {

qint64 messageActiveUser() { return ZQUserManager::shareUserManager().activeUserId(); }

QVariantMap messagePageParams(qint64 referId, qint64 size, const QString& opType) {
  return {{QStringLiteral("referId"), referId},
          {QStringLiteral("size"), size},
          {QStringLiteral("opType"), opType.isNull() ? QString(QLatin1String("")) : opType}};
}

// Runs a request and hands the success block the finished request under its own type. The
// static_cast relies on the request passed back being the one that was started. success is called
// without a test for empty, so callers pass a lambda and test the user's block inside it; failure
// may be empty.
template <class Api>
void messageStart(const std::shared_ptr<Api>& api, std::function<void(Api&)> success,
                  const ZQMsgFailureBlock& failure) {
  api->startWithProcessedCompletionBlockWithSuccess(
      [success = std::move(success)](ZQRequest& done) { success(static_cast<Api&>(done)); },
      [failure](ZQRequest& done) {
        // A request that failed without an error object of its own is reported as the default
        // network error.
        if (failure) failure(done.error() ? done.error() : ZQError::defaultNetworkError());
      });
}

// The newest `n` stored confirmed letters of the chat, or none for an empty read.
ZQOptionalList<ZQChatMessageDetail> messageNonEmpty(ZQOptionalList<ZQChatMessageDetail> letters) {
  // A missing list and an empty one both become none, so the caller has a single case to test.
  if (!letters || letters->isEmpty()) return std::nullopt;
  return letters;
}

// Asks the service for one page of letters and merges it: a head page of `size` or more
// replaces the stored confirmed letters. complete gets the stored letters as read back.
void messageFetchLetters(qint64 sentReferId, qint64 callerReferId, qint64 size, const QString& opType,
                         qint64 otherUserId, qint64 owner, ZQChatDetailBlock complete, ZQMsgFailureBlock failure) {
  QVariantMap params = messagePageParams(sentReferId, size, opType);
  params.insert(QStringLiteral("userId"), otherUserId);
  auto api = std::make_shared<ZQGetLetterDetailApi>(params);
  // Whatever is not "T" counts as a head page here. The notice calls decide the other way round:
  // there only "H" is a head page.
  const bool head = opType != QLatin1String("T");
  messageStart<ZQGetLetterDetailApi>(
      api,
      [=, complete = std::move(complete)](ZQGetLetterDetailApi& done) {
        // n is the number of letters in the reply, not the number asked for; the read-back below
        // uses it as its limit. An empty reply ends the call with none and leaves the stored
        // letters as they are.
        const qint64 n = done.messageList ? done.messageList->size() : 0;
        if (n <= 0) {
          if (complete) complete(std::nullopt);
          return;
        }
        auto& db = ZQDBManager::shareDBManager();
        // A full page may stop short of the newest stored letter. With size 20, a reply of 20 can
        // leave letters between it and the stored ones, so those go; a reply of 12 has reached
        // them and is added. The delete has to come before the insert, or it would take the new
        // letters too.
        if (head && n >= size) db.deleteMsgChatDetailWithOtherUserId(otherUserId, owner);
        db.insertMsgChatDetailListWithChats(*done.messageList, owner);
        // A head page reads back the newest n letters, an older page n letters from callerReferId
        // on. If 7 letters came for a size of 20, the read asks for 7.
        ZQOptionalList<ZQChatMessageDetail> stored =
            head ? db.queryMsgLastestChatDetailWithOtherUserId(otherUserId, n, owner)
                 : db.queryMsgChatDetailListWithSessionId(otherUserId, n, callerReferId, owner);
        if (complete) complete(messageNonEmpty(std::move(stored)));
      },
      failure);
}

}  // namespace

void getMsgUnreadMessageCountWithMsgType(qint64 msgType,
                                         std::function<void(qint64, qint64, qint64, qint64)> success,
                                         ZQMsgFailureBlock failure) {
  QVariantMap params;
  if (msgType != 0) params.insert(QStringLiteral("msgType"), QString::number(msgType));
  // The four counts go straight from the reply to the caller; no table is read or written.
  messageStart<ZQGetUnreadMsgApi>(
      std::make_shared<ZQGetUnreadMsgApi>(params),
      [success = std::move(success)](ZQGetUnreadMsgApi& done) {
        if (success)
          success(done.systemNoticeCount, done.commentNoticeCount, done.chatSessionCount, done.newFansCount);
      },
      failure);
}

void getMsgChatSessionDetailWithReferId(qint64 referId, qint64 size, const QString& opType, qint64 otherUserId,
                                        bool getSend, ZQChatDetailBlock complete, ZQMsgFailureBlock failure) {
  const qint64 owner = messageActiveUser();
  auto& db = ZQDBManager::shareDBManager();
  if (opType == QLatin1String("T")) {
    ZQList<ZQChatMessageDetail> letters;
    // Pending letters come on top of size: 2 pending and 20 stored letters with size 20 give 22.
    // They also count as an answer by themselves, so one pending letter is enough for the service
    // not to be asked.
    if (getSend) letters.append(db.queryMsgChatDetailSendWithOtherUserId(otherUserId, owner).value_or(ZQList<ZQChatMessageDetail>()));
    letters.append(db.queryMsgChatDetailListWithSessionId(otherUserId, size, referId, owner)
                       .value_or(ZQList<ZQChatMessageDetail>()));
    if (!letters.isEmpty()) {
      // On this path complete runs before the function returns; after a request it runs from the
      // reply's callback.
      if (complete) complete(letters);
      return;
    }
    messageFetchLetters(referId, referId, size, opType, otherUserId, owner, std::move(complete), std::move(failure));
    return;
  }
  // The newest stored confirmed id is what the service is asked to go on from. If it is 940, the
  // request carries referId 940.
  const qint64 headId = db.queryMsgCurrentSessionMaxTrueMsgIdOfOtherUserId(otherUserId, owner);
  messageFetchLetters(headId, headId, size, opType, otherUserId, owner, std::move(complete), std::move(failure));
}

void getMsgChatSessionDetailFromServerWithReferId(qint64 referId, qint64 size, const QString& opType,
                                                  qint64 otherUserId, ZQChatDetailBlock complete,
                                                  ZQMsgFailureBlock failure) {
  const qint64 owner = messageActiveUser();
  // For a head page the caller's referId has no effect: the request carries the newest stored
  // confirmed id, and the read-back for a head page does not look at callerReferId.
  const qint64 sent = opType == QLatin1String("T")
                          ? referId
                          : ZQDBManager::shareDBManager().queryMsgCurrentSessionMaxTrueMsgIdOfOtherUserId(otherUserId,
                                                                                                         owner);
  messageFetchLetters(sent, referId, size, opType, otherUserId, owner, std::move(complete), std::move(failure));
}

void getMsgSystemNoticeWithReferId(qint64 referId, qint64 size, const QString& opType, bool, bool,
                                   std::function<void(const ZQOptionalList<ZQSystemNotice>&)> success,
                                   ZQMsgFailureBlock failure) {
  const qint64 owner = messageActiveUser();
  auto& db = ZQDBManager::shareDBManager();
  const bool head = opType == QLatin1String("H");
  if (!head) {
    // Any stored notices are a complete answer, even fewer than size: 3 rows for a size of 15 are
    // handed on as 3, and no request is made. success then runs before this function returns.
    const ZQList<ZQSystemNotice> stored = db.getSysMsgsWithMsgId(referId, size);
    if (!stored.isEmpty()) {
      if (success) success(stored);
      return;
    }
  }
  auto api = std::make_shared<ZQGetSystemNotifyApi>(messagePageParams(referId, size, opType));
  messageStart<ZQGetSystemNotifyApi>(
      api,
      [=, success = std::move(success)](ZQGetSystemNotifyApi& done) {
        if (!success) return;
        // An answer for a user who is no longer active is not filed under the new one.
        if (messageActiveUser() != owner || !done.systemMsgList || done.systemMsgList->isEmpty()) {
          success(std::nullopt);
          return;
        }
        auto& store = ZQDBManager::shareDBManager();
        // An older page is stored and passed on whole, read notices included; the unread filter
        // below is for head pages only.
        if (!head) {
          store.batchUpdateSysMsgs(done.systemMsgList);
          success(done.systemMsgList);
          return;
        }
        // Asks for a single row, not cut by an id, just to learn whether any notice is stored. It
        // has to run before the update, which would make the answer always yes. On an empty table
        // the whole page is kept.
        if (store.getSysMsgsWithMsgId(0, 1).isEmpty()) {
          store.batchUpdateSysMsgs(done.systemMsgList);
          success(done.systemMsgList);
          return;
        }
        // On a table that already holds notices, only those with readState 0 go on: of 15 notices
        // with 4 unread, 4 are stored and 4 reach the caller. If none is unread, nothing is
        // written and the caller gets none.
        ZQList<ZQSystemNotice> unread;
        for (const auto& notice : *done.systemMsgList) {
          if (notice && notice->readState == 0) unread.append(notice);
        }
        if (unread.isEmpty()) {
          success(std::nullopt);
          return;
        }
        // A whole page of unread notices: what is stored is too old to join up with it.
        if (unread.size() == 15) store.deleteAllSysMsg();
        // Has to follow the delete above, which would otherwise remove the rows just written.
        store.batchUpdateSysMsgs(unread);
        success(unread);
      },
      failure);
}

void getMsgCommentNotiListWithReferId(qint64 referId, qint64 size, const QString& opType,
                                      std::function<void(const ZQOptionalList<ZQCommentNotice>&)> success,
                                      ZQMsgFailureBlock failure) {
  const qint64 owner = messageActiveUser();
  // Read for both kinds of page: for an older page it is the answer, for a head page it only tells
  // whether rows were there when the call began.
  const ZQList<ZQCommentNotice> stored = ZQDBManager::shareDBManager().queryCommentMsgListWithId(referId, size);
  const bool head = opType == QLatin1String("H");
  if (!head && !stored.isEmpty()) {
    if (success) success(stored);
    return;
  }
  const bool hadStored = !stored.isEmpty();
  auto api = std::make_shared<ZQGetCommentNotifyApi>(messagePageParams(referId, size, opType));
  messageStart<ZQGetCommentNotifyApi>(
      api,
      [=, success = std::move(success)](ZQGetCommentNotifyApi& done) {
        if (messageActiveUser() != owner) {
          if (success) success(std::nullopt);
          return;
        }
        auto& store = ZQDBManager::shareDBManager();
        const qint64 n = done.commentNotifyList ? done.commentNotifyList->size() : 0;
        // With rows stored beforehand, a head reply of 10 or more replaces them, while one of 9 is
        // merged in beside them. Deleting first keeps the new rows out of the delete.
        if (head && hadStored && n >= 10) store.deleteAllCommentMsgs();
        if (n > 0) store.batchUpdateCommentsMsgs(done.commentNotifyList);
        // The caller gets the reply's own list, not a read-back, so it may be empty or none.
        // Storing above does not depend on success being set, unlike for system notices.
        if (success) success(done.commentNotifyList);
      },
      failure);
}

void sendMsgChatMessageToServerWithOtherUserId(qint64 otherUserId, const QString& content,
                                               std::function<void(qint64)> success, ZQMsgFailureBlock failure) {
  auto api = std::make_shared<ZQAddLetterApi>(
      QVariantMap{{QStringLiteral("userId"), otherUserId},
                  {QStringLiteral("content"), content.isNull() ? QString(QLatin1String("")) : content}});
  messageStart<ZQAddLetterApi>(
      api, [success = std::move(success)](ZQAddLetterApi& done) { if (success) success(done.msgId); }, failure);
}

void deleteMsgOneChatDetailWithOtherUserId(qint64 otherUserId, qint64 msgId, std::function<void()> success,
                                           std::function<void()> failure) {
  const qint64 owner = messageActiveUser();
  QVariantMap params{{QStringLiteral("userId"), otherUserId}};
  if (msgId != 0) params.insert(QStringLiteral("msgId"), msgId);
  messageStart<ZQDelLetterApi>(
      std::make_shared<ZQDelLetterApi>(params),
      [=, success = std::move(success)](ZQDelLetterApi&) {
        // owner was noted when the call began, so a change of user during the request does not
        // direct the delete at the new user's letters. msgId is passed on as it came, 0 included.
        ZQDBManager::shareDBManager().deleteMsgOneChatDetailWithOtherUserId(otherUserId, msgId, owner);
        if (success) success();
      },
      [failure = std::move(failure)](const ZQErrorPtr&) {
        // The caller's block takes no error, so the reason ends here. The stored letter is left in
        // place.
        if (failure) failure();
      });
}

}  // namespace zq
