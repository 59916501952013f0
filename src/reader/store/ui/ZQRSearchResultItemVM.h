#pragma once
// One row of the reader's search results: the cover row's item made from the found book,
// and the book itself.
#include <memory>

#include "reader/store/ZQRSearchResultBook.h"
#include "reader/store/ui/ZQRWithCoverBookItemVM.h"

namespace zq {

class ZQRSearchResultItemVM : public ZQRWithCoverBookItemVM {
 public:
  using ZQRWithCoverBookItemVM::ZQRWithCoverBookItemVM;
  static std::shared_ptr<ZQRSearchResultItemVM> initWithDict(const QVariantMap& data) {
    return std::make_shared<ZQRSearchResultItemVM>(data);
  }
  ZQRSearchResultBookPtr searchBook;
};

using ZQRSearchResultItemVMPtr = std::shared_ptr<ZQRSearchResultItemVM>;

}  // namespace zq
