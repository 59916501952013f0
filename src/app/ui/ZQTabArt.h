#pragma once
// The app shell's art of the tab bar (its background, the raised back of the play item,
// the four tabs' icons) and the first-run guide's pages, drawn at the sizes they are laid
// out for, with the screen bases' art (which has the launch covers). Registering is
// idempotent.
namespace zq {

void registerTabArt();

}  // namespace zq
