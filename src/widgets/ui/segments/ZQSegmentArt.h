#pragma once
// Placeholder art, at the sizes the segment controls lay out, for the pictures they name
// ("nav_item_highlight", "triangle_white", the my-points icons). Registering is idempotent.
namespace zq {

void registerSegmentArt();

}  // namespace zq
