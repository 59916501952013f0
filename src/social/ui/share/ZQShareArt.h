#pragma once
// The pictures of sharing: the share bar's photo and topic buttons and its share-to
// toggles, drawn in the "share" table. Registering is idempotent.
namespace zq {
void registerShareArt();
}
