#pragma once
// The message operations of the data manager: unread counts, pages of the letters of one
// conversation, of system notices and of comment notices, sending and deleting a letter.
// Each sends one "notify" request, merges the answer with the active user's message tables
// and answers on the main thread; every block may be empty (system notices are then not
// stored). Paged calls take "referId" (0: not cut), "size" and "opType" ("H" the newest or
// those newer than referId, "T" those older).
//
// Letter calls store their answer for the user who was active when they started. Notice
// calls store theirs for that user too: when somebody else is active by the time the answer
// arrives, nothing is stored and the call ends as an empty page (success with none).
#include <QString>
#include <functional>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQChatMessageDetail;
class ZQCommentNotice;
class ZQSystemNotice;

using ZQMsgFailureBlock = std::function<void(const ZQErrorPtr& error)>;
using ZQChatDetailBlock = std::function<void(const ZQOptionalList<ZQChatMessageDetail>& letters)>;

// "msgType" only when the type is not 0. success(system, comment, letters, new fans).
void getMsgUnreadMessageCountWithMsgType(qint64 msgType,
                                         std::function<void(qint64 systemCount, qint64 commentCount,
                                                            qint64 letterCount, qint64 fansCount)>
                                             success,
                                         ZQMsgFailureBlock failure);

// "T": the pending letters first (with getSend, by send number), then the stored confirmed
// letters below referId, newest first; the service is asked only when that is empty. "H":
// asks for the letters newer than the newest stored confirmed one (referId is not used),
// dropping the stored confirmed letters first when a whole page comes. complete gets the
// stored letters as read back, newest first, or none.
void getMsgChatSessionDetailWithReferId(qint64 referId, qint64 size, const QString& opType, qint64 otherUserId,
                                        bool getSend, ZQChatDetailBlock complete, ZQMsgFailureBlock failure);
// The same, always from the service ("T" sends the caller's referId).
void getMsgChatSessionDetailFromServerWithReferId(qint64 referId, qint64 size, const QString& opType,
                                                  qint64 otherUserId, ZQChatDetailBlock complete,
                                                  ZQMsgFailureBlock failure);

// `remote` and `cacheAvailable` change nothing. A head page on a device holding notices
// keeps only the unread ones of the reply.
void getMsgSystemNoticeWithReferId(qint64 referId, qint64 size, const QString& opType, bool remote,
                                   bool cacheAvailable,
                                   std::function<void(const ZQOptionalList<ZQSystemNotice>& notices)> success,
                                   ZQMsgFailureBlock failure);

// "H" always asks the service (a full page on a device holding notices replaces them); "T"
// answers from the stored notices when there are any.
void getMsgCommentNotiListWithReferId(qint64 referId, qint64 size, const QString& opType,
                                      std::function<void(const ZQOptionalList<ZQCommentNotice>& notices)> success,
                                      ZQMsgFailureBlock failure);

// Stores nothing; success gets the new letter's id (0 when the reply has none).
void sendMsgChatMessageToServerWithOtherUserId(qint64 otherUserId, const QString& content,
                                               std::function<void(qint64 msgId)> success, ZQMsgFailureBlock failure);

// msgId 0 asks the service to delete the whole conversation ("msgId" is then not sent). On
// success the stored letter is deleted first.
void deleteMsgOneChatDetailWithOtherUserId(qint64 otherUserId, qint64 msgId, std::function<void()> success,
                                           std::function<void()> failure);

}  // namespace zq
