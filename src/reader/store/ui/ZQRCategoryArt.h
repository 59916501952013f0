#pragma once
// The art of the reader's search, category and author screens. Registering is idempotent.
namespace zq {

void registerReaderCategoryArt();

}  // namespace zq
