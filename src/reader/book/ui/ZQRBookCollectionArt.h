#pragma once
// The art of the cover-and-name grid: the ranking badges of the first three places.
// Registering is idempotent.
namespace zq {

void registerBookCollectionArt();

}  // namespace zq
