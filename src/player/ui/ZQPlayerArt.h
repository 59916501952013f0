#pragma once
// The player area's art, at the sizes its views lay out: the full-screen player's
// controls, menus, cover frame and loading rings, the control bar's loading button and the
// tab bar's round now-playing item (with the screen bases' art, which has the bars'
// now-playing, download and search items). Registering is idempotent.
namespace zq {

void registerPlayerArt();

}  // namespace zq
