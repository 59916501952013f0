/*
 * Turns the refusal of a comment into a ZQRError. A reply status picks one of the four named
 * makers, each hands its code and two texts to a local helper, and errorWithCode unpacks the map
 * into the error.
 */
#include "reader/book/ZQRCommentError.h"

#include <optional>

namespace zq {

namespace {
ZQRError zqrCommentErrorMake(qint64 code, const QString& description, const QString& reason) {
  return ZQRCommentError::errorWithCode(
      code, {{QStringLiteral("description"), description}, {QStringLiteral("failureReason"), reason}});
}
}  // namespace

// A key missing from `userInfo` gives an empty text, not a failure.
ZQRError ZQRCommentError::errorWithCode(qint64 code, const QVariantMap& userInfo) {
  return ZQRError{QString::fromLatin1(kZQRCommentErrorDomain), code,
                  userInfo.value(QStringLiteral("description")).toString(),
                  userInfo.value(QStringLiteral("failureReason")).toString()};
}

ZQRError ZQRCommentError::commentErrorAlreadyExsits() {
  return zqrCommentErrorMake(30, QStringLiteral("评论发表过于频繁，请稍后再试！"), QStringLiteral("评论重复"));
}

ZQRError ZQRCommentError::commentErrorContentIllegal() {
  return zqrCommentErrorMake(31, QStringLiteral("评论内容不合法"), QStringLiteral("评论内容不合法"));
}

ZQRError ZQRCommentError::commentBlockByBlackList() {
  return zqrCommentErrorMake(32, QStringLiteral("评论失败"), QStringLiteral("评论被黑名单拦截"));
}

ZQRError ZQRCommentError::commentErrorEntityUnExists() {
  return zqrCommentErrorMake(33, QStringLiteral("评论失败"), QStringLiteral("评论实体不存在"));
}

// Reply statuses and error codes are separate numbers: status 20 gives code 33, status 999 gives
// code 31. An empty result says only that the status is not listed here.
std::optional<ZQRError> ZQRCommentError::errorForAddCommentStatus(qint64 status) {
  switch (status) {
    case 1: return commentErrorAlreadyExsits();
    case 20: return commentErrorEntityUnExists();
    case 999: return commentErrorContentIllegal();
    case 8888: return commentBlockByBlackList();
    default: return std::nullopt;
  }
}

}  // namespace zq
