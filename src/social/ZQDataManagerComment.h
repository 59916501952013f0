#pragma once
// The comment operations of the data manager: one page of an entity's comments, posting a
// comment or a reply, reporting an entity (a comment is reported as entity type 3 with
// its id) and deleting comments. Each sends one request signed by the request layer and
// keeps nothing; every block may be empty and runs on the main thread. Failures reach the
// failure block exactly as the request layer made them (a refusal carries the service's
// "msg" and status). Ids are 64-bit throughout.
#include <QString>
#include <functional>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQComment;

using ZQCommentFailureBlock = std::function<void(const ZQErrorPtr& error)>;

// Sends exactly "opType", "referId", "entityType", "entityId" and "pageSize". `finish`
// gets the page, empty when the reply's "list" is missing or not an array.
void getBookCommentListWithOpType(const QString& opType, qint64 referId, qint64 pageSize, qint64 entityType,
                                  qint64 entityId, std::function<void(const ZQList<ZQComment>& comments)> finish,
                                  ZQCommentFailureBlock failure);

// Posts a comment ("srcEntityId", "commentContent", "commentStar", "nickName",
// "entityType", "type" 0, "checkType"), a reply when `fartherId` ≥ 0 ("fatherId"), on
// `subEntityId` when it is ≥ 0 — else on the chapter or audio the player has loaded when
// it holds this very entity. `finish` gets the new comment's id and the points earned (0
// for a missing field); once it has returned, "CreateDynamicNotice" is posted on a later
// turn of the main loop. Without a finish block nothing is posted.
void submitCommentWithEntityId(qint64 entityId, qint64 subEntityId, const QString& commentContent, qint64 stars,
                               const QString& nickname, qint64 entityType, qint64 fartherId, qint64 checkHistory,
                               std::function<void(qint64 commentId, qint64 addPoint)> finish,
                               ZQCommentFailureBlock failure);
// The same on no sub-entity given (−1).
void submitCommentWithEntityId(qint64 entityId, const QString& commentContent, qint64 stars, const QString& nickname,
                               qint64 entityType, qint64 fartherId, qint64 checkHistory,
                               std::function<void(qint64 commentId, qint64 addPoint)> finish,
                               ZQCommentFailureBlock failure);

// Sends "entityId" and "entityType".
void informCommentWithEntityId(qint64 entityId, qint64 entityType, std::function<void()> finish,
                               ZQCommentFailureBlock failure);

// Sends the single key "ids" (comment ids in decimal, as the caller joined them).
void deleteCommentWithIds(const QString& ids, std::function<void()> finish, ZQCommentFailureBlock failure);

}  // namespace zq
