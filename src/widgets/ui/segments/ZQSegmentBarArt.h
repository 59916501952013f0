#pragma once
// The pictures of the segment bar and the page picker ("seg_line", "mask"; the list
// arrows are common art), drawn at the sizes they lay out. Registering is idempotent.
namespace zq {

void registerSegmentBarArt();

}  // namespace zq
