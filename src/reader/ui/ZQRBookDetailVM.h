#pragma once
// A reader book's detail page, for the book of "dataId". Making one pairs its class with
// ZQRBookDetailVC in the reader's router, so it can be pushed through the services.
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRBookDetailVM : public ZQRViewModel {
  Q_OBJECT
 public:
  explicit ZQRBookDetailVM(ZQRViewModelServicesImpl* services, const QVariantMap& params = {}, QObject* parent = nullptr);
};

}  // namespace zq
