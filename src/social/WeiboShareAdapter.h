#pragma once
// Weibo: "新浪微博", the share sentence with its thumbnail.
#include "social/ZQShareAdapter.h"

namespace zq {

class WeiboShareAdapter : public ZQPlatformShareAdapter {
  Q_OBJECT
 public:
  using ZQPlatformShareAdapter::ZQPlatformShareAdapter;
  void initializeAdapter() override;
  bool handleResp(const ZQPlatformResponse& response) override;
  bool checkAppIsInstalled() const override;
  void shareContentToSinaWeibo(const ZQShareContent& content);
  static WeiboMessage messageToShareWithShareModel(const ZQShareModel& model);
};

}  // namespace zq
