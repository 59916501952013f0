#pragma once
// The model of the comment composer the reading screen opens: the book and the send command,
// which posts the text as a five-star comment, announces the new comment to the comment
// sections of the book, raises the book's stored comment count, adds the points earned and
// ends the composer's "正在提交评论" with the outcome's text, whether or not the composer
// is still open when the answer comes.
#include <QString>
#include <memory>

#include "reader/framework/base/ZQRCommand.h"

namespace zq {

class ZQRBookDetail;

// Held by shared_ptr: a send in flight keeps its view model until the reply.
class ZQRReadCommentVM : public std::enable_shared_from_this<ZQRReadCommentVM> {
 public:
  static constexpr qint64 kStars = 5;

  qint64 bookId = 0;
  std::shared_ptr<ZQRBookDetail> bookDetail;  // may be absent
  bool isDarkStyle = false;

  // Made on first use. Input: the text. Completes with the refusal (the parser's error, else
  // the request's), or with no error and {"point": the points earned}.
  std::shared_ptr<ZQRCommand> sendCommentCommand();
  // The held detail's count plus one, into the reader's stored detail row only; false
  // without a detail.
  bool storeRaisedCommentCount();

 private:
  std::shared_ptr<ZQRCommand> m_sendCommentCommand;
};

}  // namespace zq
