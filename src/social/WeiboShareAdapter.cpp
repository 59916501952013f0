/*
 * Shares to Weibo as one text with an image, and sends an authorization request along with each
 * message. The single feature entry leads to shareContentToSinaWeibo, whose lambda runs under the
 * inherited share(). The reply arrives later in handleResp, which tells success, cancel and
 * failure apart.
 */
#include "social/WeiboShareAdapter.h"

#include "platform/foundation/Config.h"

namespace zq {

void WeiboShareAdapter::initializeAdapter() {
  m_features = {feature("SinaWeibo", 5, QStringLiteral("新浪微博"), "share_sina_weibo",
                        &WeiboShareAdapter::shareContentToSinaWeibo)};
}

bool WeiboShareAdapter::checkAppIsInstalled() const { return WeiboApi::shared().isInstalled(); }

// Only the title and the thumbnail travel: the model's url and desc are not copied, so a link has
// to be in the title already.
WeiboMessage WeiboShareAdapter::messageToShareWithShareModel(const ZQShareModel& model) {
  WeiboMessage message;
  message.text = model.title;
  message.imageData = jpegData(model.thumb);
  return message;
}

void WeiboShareAdapter::shareContentToSinaWeibo(const ZQShareContent& content) {
  share(content, ZQShareModel::kWeibo, QStringLiteral("新浪微博客户端没有安装"), [](const ZQShareModel& m) {
    WeiboAuthorizeRequest auth;
    auth.redirectUri = Config::value(QStringLiteral("weibo.redirectUri"));
    auth.scope = QStringLiteral("all");
    WeiboApi::shared().sendMessageRequest(messageToShareWithShareModel(m), auth);
  });
}

bool WeiboShareAdapter::handleResp(const ZQPlatformResponse& response) {
  const auto* answer = std::get_if<WeiboResponse>(&response);
  // The kind is checked before takeAnswer(), so a Weibo response of another kind, such as an
  // authorization, does not use up the waiting share.
  if (!answer || answer->kind != WeiboResponse::Kind::Message) return false;
  if (!takeAnswer()) return true;
  if (answer->statusCode == WeiboResponse::kSuccess) {
    callDelegateSuccessMethod();
  } else if (answer->statusCode == WeiboResponse::kUserCancel) {
    callDelegateFailureMethodWithErrorReason(QStringLiteral("分享取消"));
  } else {
    callDelegateFailureMethodWithErrorReason(QStringLiteral("分享失败"));
  }
  return true;
}

}  // namespace zq
