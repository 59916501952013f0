#pragma once
// QQ: "QQ好友" (a friend) and "QQ空间" (QZone), as a news message.
#include "social/ZQShareAdapter.h"

namespace zq {

class TencentQQShareAdapter : public ZQPlatformShareAdapter {
  Q_OBJECT
 public:
  using ZQPlatformShareAdapter::ZQPlatformShareAdapter;
  void initializeAdapter() override;
  bool handleResp(const ZQPlatformResponse& response) override;
  bool checkAppIsInstalled() const override;
  void shareContentToQQFriend(const ZQShareContent& content);
  void shareContentToQzone(const ZQShareContent& content);
  static QQNewsMessage messageToShareWithShareModel(const ZQShareModel& model);
};

}  // namespace zq
