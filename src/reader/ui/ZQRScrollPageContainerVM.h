#pragma once
// The reading screen of a reader book, opened at the position its parameters give
// ("bookId", "openChapterId", "openChapterSection", "openChapterPageOffset",
// "bookMaxSection", "bookTitle", "chapterTotal", "chapterSort").
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRScrollPageContainerVM : public ZQRViewModel {
  Q_OBJECT
 public:
  using ZQRViewModel::ZQRViewModel;
};

}  // namespace zq
