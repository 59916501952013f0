#pragma once
// Placeholder art, at the sizes the segment bar and the page picker lay out, for their
// pictures that are not in the resources yet ("pulldown", "pullup", "seg_line", "mask").
// Registering is idempotent.
namespace zq {

void registerSegmentBarArt();

}  // namespace zq
