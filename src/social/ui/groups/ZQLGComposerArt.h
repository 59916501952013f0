#pragma once
// The pictures of the group composers (the recommendation card's add and delete images,
// the picked picture's close button), drawn in the "lgcomposer" table after the shared
// ones they show beside their own (the cover placeholder, the no-network icon, the share
// bar's buttons). Registering is idempotent.
namespace zq {
void registerLGComposerArt();
}
