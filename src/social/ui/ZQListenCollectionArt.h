#pragma once
// Placeholder art of the listen-collection views, rows, sheet and lists, registered once.
namespace zq {
void registerListenCollectionArt();
}
