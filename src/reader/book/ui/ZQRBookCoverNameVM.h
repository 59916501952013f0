#pragma once
// The view models of one cover-and-name view: a book's and an author's. Each holds the
// grid's command for its owner; the views do not use it.
#include <memory>

#include "reader/framework/ui/base/ZQRItemViewModel.h"

namespace zq {

class ZQRCommand;

class ZQRBookCoverNameVM : public ZQRItemViewModel {
 public:
  using ZQRItemViewModel::ZQRItemViewModel;
  static std::shared_ptr<ZQRBookCoverNameVM> initWithDict(const QVariantMap& data) {
    return std::make_shared<ZQRBookCoverNameVM>(data);
  }
  std::shared_ptr<ZQRCommand> clickCommand;
};

class ZQRAuthorCoverNameVM : public ZQRItemViewModel {
 public:
  using ZQRItemViewModel::ZQRItemViewModel;
  static std::shared_ptr<ZQRAuthorCoverNameVM> initWithDict(const QVariantMap& data) {
    return std::make_shared<ZQRAuthorCoverNameVM>(data);
  }
  std::shared_ptr<ZQRCommand> clickCommand;
};

}  // namespace zq
