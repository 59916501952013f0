#pragma once
// The comment composer of the reading screen, for the book of "dataId".
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRReadCommentVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRReadCommentVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRReadCommentVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
