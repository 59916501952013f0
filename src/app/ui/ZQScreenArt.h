#pragma once
// Placeholder art, at the sizes the screens lay out, for the pictures of the bars and
// guides that are not in the resources yet. Registering is idempotent.
namespace zq {

void registerScreenArt();

}  // namespace zq
