#pragma once
// Placeholder art, at the sizes the player's chrome lays out, for its pictures that are
// not in the resources yet (cover background, more-menu icons, bar buttons, sleep option
// backgrounds). Registering is idempotent.
namespace zq {

void registerPlayerArt();

}  // namespace zq
