#pragma once
// The pictures of the store's home, discovery and ranking pages (the entry row's icons,
// the discovery entries, the notice strip's close button, the grid and topic pictures
// before their covers load, the topic's like and share buttons), drawn in the "store"
// table after the shared ones and the rows' own. Registering is idempotent.
namespace zq {
void registerStoreArt();
}
