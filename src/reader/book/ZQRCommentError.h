#pragma once
// Why the service refused a new comment on a reader book. Each error carries the text shown
// to the user as its description and the cause as its failure reason.
#include <QVariantMap>
#include <optional>

#include "reader/framework/base/ZQRError.h"

namespace zq {

inline constexpr const char* kZQRCommentErrorDomain = "com.dunecast.zzharu.comment.error";

class ZQRCommentError {
 public:
  ZQRCommentError() = delete;

  // An error of the comment domain; "description" and "failureReason" of `userInfo` fill
  // the error's two texts.
  static ZQRError errorWithCode(qint64 code, const QVariantMap& userInfo);

  static ZQRError commentErrorAlreadyExsits();   // 30: the same comment again, or too soon
  static ZQRError commentErrorContentIllegal();  // 31
  static ZQRError commentBlockByBlackList();     // 32
  static ZQRError commentErrorEntityUnExists();  // 33: the book is gone

  // The refusal that an add-comment reply status stands for: 1, 20, 999 and 8888; none
  // for any other status.
  static std::optional<ZQRError> errorForAddCommentStatus(qint64 status);
};

}  // namespace zq
