#pragma once
// The app shell's art of the tab bar (its background, the raised back of the play item,
// the four tabs' icons), the first-run guide's pages and the launch covers, drawn at the
// sizes they are laid out for. Registering is idempotent.
namespace zq {

void registerTabArt();

}  // namespace zq
