#pragma once
// The item view models of the cover-and-name grid: a book's and an author's. Each wraps
// the view model of its cover-and-name view (which shares its dictionary) and hands the
// grid's command on to it, keeping none of its own.
#include <memory>

#include "reader/book/ui/ZQRBookCoverNameVM.h"

namespace zq {

template <class Sub>
class ZQRCoverNameItemVM : public ZQRItemViewModel {
 public:
  using ZQRItemViewModel::ZQRItemViewModel;
  const std::shared_ptr<Sub>& subViewModel() const { return m_subViewModel; }
  void setSubViewModel(std::shared_ptr<Sub> sub) { m_subViewModel = std::move(sub); }
  // Goes to the cover-and-name view model (nothing happens without one).
  void setDidClickCommand(const std::shared_ptr<ZQRCommand>& command) {
    if (m_subViewModel) m_subViewModel->clickCommand = command;
  }

 private:
  std::shared_ptr<Sub> m_subViewModel;
};

class ZQRBookCollectionItemVM : public ZQRCoverNameItemVM<ZQRBookCoverNameVM> {
 public:
  using ZQRCoverNameItemVM::ZQRCoverNameItemVM;
  static std::shared_ptr<ZQRBookCollectionItemVM> initWithDict(const QVariantMap& data) {
    return std::make_shared<ZQRBookCollectionItemVM>(data);
  }
};

class ZQRAuthorCollectionItemVM : public ZQRCoverNameItemVM<ZQRAuthorCoverNameVM> {
 public:
  using ZQRCoverNameItemVM::ZQRCoverNameItemVM;
  static std::shared_ptr<ZQRAuthorCollectionItemVM> initWithDict(const QVariantMap& data) {
    return std::make_shared<ZQRAuthorCollectionItemVM>(data);
  }
};

}  // namespace zq
