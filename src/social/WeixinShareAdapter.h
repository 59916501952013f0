#pragma once
// WeChat: "朋友圈" (moments) and "微信好友" (a friend), as a web-page message.
#include "social/ZQShareAdapter.h"

namespace zq {

class WeixinShareAdapter : public ZQPlatformShareAdapter {
  Q_OBJECT
 public:
  using ZQPlatformShareAdapter::ZQPlatformShareAdapter;
  void initializeAdapter() override;
  bool handleResp(const ZQPlatformResponse& response) override;
  bool checkAppIsInstalled() const override;
  void shareContentToWechatMoment(const ZQShareContent& content);
  void shareCotnentToWechatFriend(const ZQShareContent& content);
  static WXMessageRequest createMessageWithShareModel(const ZQShareModel& model, int scene);
};

}  // namespace zq
