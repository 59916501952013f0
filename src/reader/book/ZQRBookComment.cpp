/*
 * Reads book comments out of reply dictionaries, merges lists of them by comment id, and converts
 * single records to and from ZQComment. The fill overwrites only what the reply supplies, so a
 * record keeps its earlier values for the rest. The two conversions mirror each other field by
 * field, and a field added to one needs its counterpart in the other.
 */
#include "reader/book/ZQRBookComment.h"

#include "API/ZQReplyValues.h"
#include "base/Date.h"
#include "models/ZQComment.h"

namespace zq {

namespace {
// Shared by both conversions, so that the time text is written in the same form in which it is
// read.
const QString kZQRBookCommentDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}  // namespace

void ZQRBookComment::setPropertyValueFromDict(const QJsonObject& dict) {
  const auto present = [&](const char* key) {
    const QJsonValue v = dict.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
  };
  const auto integer = [&](const char* key, qint64& field) {
    if (!present(key)) return;
    // A value that can't be read as an integer leaves the field alone instead of setting it to 0.
    if (const auto n = replyInteger(dict.value(QLatin1String(key)))) field = *n;
  };
  const auto text = [&](const char* key, QString& field) {
    if (!present(key)) return;
    const QString t = replyText(dict.value(QLatin1String(key)));
    // Only a null text is refused; an empty one replaces what the field held.
    if (!t.isNull()) field = t;
  };
  integer("commentId", commentId);
  text("commentContent", commentContent);
  integer("commentStar", cStarCount);
  text("nickName", cNickName);
  integer("userId", cUserId);
  integer("bookId", bookId);
  text("lastModify", cLastModify);
  text("cover", cCover);
  integer("isV", isV);
  integer("isMember", isMember);
  integer("isReg", isReg);
  integer("replyUserId", replyUserId);
  text("replyNickName", replyNickname);
}

ZQRBookCommentPtr ZQRBookComment::bookCommetWithDict(const QJsonValue& dict) {
  if (!dict.isObject()) return nullptr;
  auto comment = std::make_shared<ZQRBookComment>();
  comment->initialize();
  comment->setPropertyValueFromDict(dict.toObject());
  return comment;
}

// A value that is not an array, an empty array and one without objects all give the same result,
// so a caller can't tell them apart.
std::optional<QList<ZQRBookCommentPtr>> ZQRBookComment::bookCommentsWithDicts(const QJsonValue& dicts) {
  QList<ZQRBookCommentPtr> comments;
  for (const QJsonValue& dict : dicts.toArray()) {
    if (auto comment = bookCommetWithDict(dict)) comments.append(comment);
  }
  if (comments.isEmpty()) return std::nullopt;
  return comments;
}

// Compares ids only and skips null entries. Records that were never given an id all carry 0 and so
// match one another.
bool ZQRBookComment::isContainedByComments(const QList<ZQRBookCommentPtr>& comments) const {
  for (const auto& other : comments) {
    if (other && other->commentId == commentId) return true;
  }
  return false;
}

QList<ZQRBookCommentPtr> ZQRBookComment::combineComments(const QList<ZQRBookCommentPtr>& first,
                                                         const QList<ZQRBookCommentPtr>& second) {
  QList<ZQRBookCommentPtr> combined = first;
  for (const auto& comment : second) {
    // The test is against `first`, not the growing result: ids 1, 2 joined with 2, 3, 3 give 1, 2,
    // 3, 3. Null records of `second` are dropped, those of `first` are kept.
    if (comment && !comment->isContainedByComments(first)) combined.append(comment);
  }
  return combined;
}

// The book's id is not carried over, and the time changes from text to seconds.
std::shared_ptr<ZQComment> ZQRBookComment::zqCommentWithZqBookComment(const ZQRBookComment& comment) {
  auto zq = std::make_shared<ZQComment>();
  zq->cId = comment.commentId;
  zq->cContent = comment.commentContent;
  zq->cStarCount = comment.cStarCount;
  zq->cNickName = comment.cNickName;
  zq->cCover = comment.cCover;
  zq->isMember = comment.isMember;
  zq->isV = comment.isV;
  zq->isReg = comment.isReg;
  zq->cUserId = comment.cUserId;
  zq->replyUserId = comment.replyUserId;
  zq->replyNickname = comment.replyNickname;
  zq->cLastModify = formatStringToSecondsWithformat(comment.cLastModify, kZQRBookCommentDateFormat);
  return zq;
}

// bookId stays 0, since nothing is copied into it; a caller that needs the book must set it
// afterwards.
ZQRBookCommentPtr ZQRBookComment::zqBookCommentWithzqComment(const ZQComment& comment) {
  auto book = std::make_shared<ZQRBookComment>();
  book->commentId = comment.cId;
  book->commentContent = comment.cContent;
  book->cStarCount = comment.cStarCount;
  book->cNickName = comment.cNickName;
  book->cCover = comment.cCover;
  book->isMember = comment.isMember;
  book->isV = comment.isV;
  book->isReg = comment.isReg;
  book->cUserId = comment.cUserId;
  book->replyUserId = comment.replyUserId;
  book->replyNickname = comment.replyNickname;
  book->cLastModify = formatSecondsToStringWithformat(kZQRBookCommentDateFormat, comment.cLastModify);
  return book;
}

}  // namespace zq
