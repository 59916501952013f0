#pragma once
// The "复制链接" entry of an in-app web page's share menu: the page's link goes on the
// pasteboard. The menu stays open; nothing is reported.
#include "social/ZQShareAdapter.h"

namespace zq {

class ZQShareCopyLinkActionAdapter : public ZQShareAdapter {
  Q_OBJECT
 public:
  using ZQShareAdapter::ZQShareAdapter;
  void initializeAdapter() override;
  ZQShareFeature::Action actionForFeature(const QString& name) override;
  void shareActionCopyLink(const ZQShareContent& content);
};

}  // namespace zq
