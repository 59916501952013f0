#pragma once
// The pictures of the mine tab, its rows and the settings and help screens, drawn in the "mine" table after the shared ones (and the tables whose names
// they reuse). Registering is idempotent.
namespace zq {
void registerMineArt();
}
