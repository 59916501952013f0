#pragma once
// Placeholder art, at the sizes the tab bar, the first-run guide and the launch cover lay
// out, for the pictures that are not in the resources yet. Registering is idempotent.
namespace zq {

void registerTabArt();

}  // namespace zq
