#pragma once
// The pictures the segment controls name ("nav_item_highlight", "triangle_white", the
// my-points icons), drawn at the sizes the controls lay out. Registering is idempotent.
namespace zq {

void registerSegmentArt();

}  // namespace zq
