/*
 * Sends a comment and passes on the news of its success. sendCommentCommand builds one command and
 * keeps it; a run makes a request from the input text and the view model's book, and its answer
 * ends in done with or without an error. On success the comment goes out as a notification, the
 * book's count is raised, points are added and the message is shown, all before done, since the
 * composer closes after it.
 */
#include "reader/book/ui/ZQRReadCommentVM.h"

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "models/ZQComment.h"
#include "models/ZQEntityType.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ProgressHud.h"
#include "reader/book/ZQRBookCommentApi.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/text/ZQRBookDetail.h"
#include "social/ZQCommentNotifications.h"

namespace zq {

namespace {

// The text that ends "正在提交评论" for a refused or failed send.
void showSendFailure(const std::optional<ZQRError>& error) {
  // With no network this message replaces the error's own.
  if (ZQNetManager::getNetworkStatus() == 0) {
    ui::ProgressHud::showError(QStringLiteral("无可用网络，请检查您的网络!"));
    return;
  }
  ui::ProgressHud::showError(error ? error->description : QString());
}

}  // namespace

std::shared_ptr<ZQRCommand> ZQRReadCommentVM::sendCommentCommand() {
  if (m_sendCommentCommand) return m_sendCommentCommand;
  // The view model keeps the command, so the handler holds the view model weakly to avoid a cycle.
  // This needs a view model owned by a shared pointer.
  std::weak_ptr<ZQRReadCommentVM> weak = weak_from_this();
  m_sendCommentCommand = ZQRCommand::initWithConsumeHandler([weak](const QVariant& input, ZQRCommand::Completion done) {
    const auto self = weak.lock();
    if (!self) return;
    // Taken at sending, so the comment built on success bears the sender even if the account
    // changes meanwhile.
    const auto user = ZQUserManager::shareUserManager().activeUser();
    const QString text = input.toString();
    auto api = std::make_shared<ZQRAddBookCommentApi>();
    api->bookId = self->bookId;
    api->commentStar = kStars;
    api->commentContent = text;
    api->nickName = user ? user->nickname : QString();
    api->checkType = ZQRBookHistoryInfo::isAddedBookHistoryInfoForBookId(self->bookId) ? 2 : 1;
    auto parser = std::make_shared<ZQRAddBookCommentParser>();
    // The request holds the view model until it answers. Its answer ends the notice, counts
    // the points and tells the book's sections also when the composer has closed meanwhile.
    api->startWithParse(
        parser,
        [self, parser, user, text, done](ZQRRequest& request) {
          // An answer that arrives can still be a refusal: a status other than 0 takes the failure
          // path, with the parser's error preferred to the request's.
          if (parser->status != 0) {
            const std::optional<ZQRError> error = parser->error() ? parser->error() : request.error();
            showSendFailure(error);
            done(ZQRCommandError(error), {});
            return;
          }
          // Built from what was sent and the user's fields, with the id taken from the answer and
          // the time from the local clock.
          auto comment = std::make_shared<ZQComment>();
          comment->cUserId = user ? user->userId : 0;
          comment->cNickName = user ? user->nickname : QString();
          comment->cContent = text;
          comment->cLastModify = Clock::current()->nowSeconds();
          comment->cCover = user ? user->cover : QString();
          comment->cStarCount = kStars;
          comment->cId = parser->commentId;
          comment->isV = user ? user->isV : 0;
          comment->isMember = user && user->feeType != ZQUser::kFeeTypeNone ? 1 : 0;
          postCommentNotification(QString::fromLatin1(kReplySuccessNotification), comment, self->bookId,
                                  EntityTypeReaderBook, {{QStringLiteral("reply"), QVariant::fromValue(comment)}});
          self->storeRaisedCommentCount();
          const qint64 point = parser->point;
          if (point > 0) ZQUserManager::shareUserManager().addUserPoints(point);
          ui::ProgressHud::showSuccess(point != 0 ? QStringLiteral("评论成功\n积分+%1").arg(point)
                                                  : QStringLiteral("评论成功"));
          done({}, QVariantMap{{QStringLiteral("point"), point}});
        },
        [parser, done](ZQRRequest& request) {
          // A refusal carries the parser's error; a failure the parser did not classify, the
          // request's (never none).
          std::optional<ZQRError> error = parser->error() ? parser->error() : request.error();
          // The composer reads a result without an error as success and closes, so a failure has
          // to carry one.
          if (!error) error = ZQRApiError::errorUnknown();
          showSendFailure(error);
          done(ZQRCommandError(error), {});
        });
  });
  return m_sendCommentCommand;
}

// Raises the count in memory first and then stores that value: 12 becomes 13 in both. Without a
// bookDetail it changes nothing and returns false.
bool ZQRReadCommentVM::storeRaisedCommentCount() {
  if (!bookDetail) return false;
  bookDetail->commentCount += 1;
  return ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
      ZQStatement("update ReadBookDetail set b_commentCount = ? where b_bookId = ?", {bookDetail->commentCount, bookId}));
}

}  // namespace zq
