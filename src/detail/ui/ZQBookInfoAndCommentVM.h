#pragma once
// The model of a book's information and comments page. For now it holds the book shown,
// observable so that the book detail screen follows every new detail.
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"

#include <memory>

namespace zq {

class ZQBookDetail;

class ZQBookInfoAndCommentVM : public ZQBaseModel {
 public:
  Observable<std::shared_ptr<ZQBookDetail>>& bookDetail() { return m_bookDetail; }

 private:
  Observable<std::shared_ptr<ZQBookDetail>> m_bookDetail;
};

}  // namespace zq
