#pragma once
// The reader's bookshelf screen's view model (the shelf's lists come with the shelf's
// own screen).
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRBookShelfViewModel : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookShelfViewModel";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }
};

}  // namespace zq
