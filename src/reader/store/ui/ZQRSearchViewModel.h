#pragma once
// The reader's book search; its initialize pairs it with its screen in the router, so it
// can be pushed through the services.
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRSearchViewModel : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRSearchViewModel";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  void initialize() override;
};

}  // namespace zq
