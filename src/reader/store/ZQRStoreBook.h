#pragma once
// A book of any of the store's lists, whichever record it came as: the reader's own
// records (ranking and found books, ...) or the main app's recommended book, which stays
// a main-app record. The list view models keep their books this way.
#include <memory>
#include <variant>

#include "models/ZQBaseModel.h"
#include "reader/framework/base/ZQRModel.h"

namespace zq {

using ZQRStoreBook = std::variant<std::shared_ptr<const ZQRModel>, std::shared_ptr<const ZQBaseModel>>;
using ZQRStoreBooks = QList<ZQRStoreBook>;

}  // namespace zq
