#pragma once
// The reading screen of a reader book, opened at the position its parameters give
// ("bookId", "openChapterId", "openChapterSection", "openChapterPageOffset",
// "bookMaxSection", "bookTitle", "chapterTotal", "chapterSort").
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRScrollPageContainerVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRScrollPageContainerVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRScrollPageContainerVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
