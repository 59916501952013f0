#pragma once
// The bookshelf's art: the edit bar's icons, the grid cell's marks and add-book card, the
// download button's faces, and the recent-reading strip's pictures. Registering is
// idempotent.
namespace zq {

void registerShelfArt();

}  // namespace zq
