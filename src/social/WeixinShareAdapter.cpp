/*
 * Registers the app with WeChat, then offers two targets that share one message builder and differ
 * in the scene number. A target's method passes a sending lambda to the inherited share(), and the
 * result comes back through handleResp. Setup belongs before the first share, since it does both
 * the registration and the filling of the feature table.
 */
#include "social/WeixinShareAdapter.h"

#include "platform/foundation/Config.h"

namespace zq {

void WeixinShareAdapter::initializeAdapter() {
  WeChatApi::shared().registerApp(Config::value(QStringLiteral("wechat.appId")), QStringLiteral("墨鲸听书iOS客户端"));
  m_features = {feature("WechatMoment", 1, QStringLiteral("朋友圈"), "share_wechat_moment",
                        &WeixinShareAdapter::shareContentToWechatMoment),
                feature("WechatFriend", 2, QStringLiteral("微信好友"), "share_wechat_friend",
                        &WeixinShareAdapter::shareCotnentToWechatFriend)};
}

bool WeixinShareAdapter::checkAppIsInstalled() const { return WeChatApi::shared().isInstalled(); }

// `scene` picks the destination: Timeline for moments, Session for a chat with a friend. The other
// fields are filled the same way for both.
WXMessageRequest WeixinShareAdapter::createMessageWithShareModel(const ZQShareModel& model, int scene) {
  WXMessageRequest message;
  message.url = model.url;
  message.title = model.title;
  message.description = model.desc;
  message.thumbnail = jpegData(model.thumb);
  message.scene = scene;
  return message;
}

void WeixinShareAdapter::shareContentToWechatMoment(const ZQShareContent& content) {
  share(content, ZQShareModel::kWechatMoment, QStringLiteral("微信客户端没有安装"), [](const ZQShareModel& m) {
    WeChatApi::shared().sendReq(createMessageWithShareModel(m, WXMessageRequest::Timeline));
  });
}

void WeixinShareAdapter::shareCotnentToWechatFriend(const ZQShareContent& content) {
  share(content, ZQShareModel::kWechatFriend, QStringLiteral("微信客户端没有安装"), [](const ZQShareModel& m) {
    WeChatApi::shared().sendReq(createMessageWithShareModel(m, WXMessageRequest::Session));
  });
}

bool WeixinShareAdapter::handleResp(const ZQPlatformResponse& response) {
  const auto* answer = std::get_if<WXResponse>(&response);
  // Only message replies are claimed. Another kind of WeChat response returns false before
  // takeAnswer(), so the waiting share stays waiting.
  if (!answer || answer->kind != WXResponse::Kind::Message) return false;
  if (!takeAnswer()) return true;  // nothing of ours is waiting: dropped
  if (answer->errCode == WXResponse::kSuccess) {
    callDelegateSuccessMethod();
  } else {
    // Codes other than kSuccess are not told apart here, so a user's cancel ends on the same path
    // as an error.
    callDelegateFailureMethodWithErrorReason(QString());
  }
  return true;
}

}  // namespace zq
