#pragma once
// The pictures of the listen-collection screens, rows, sheet and lists (the action bar,
// the head's marks, the collection pictures, the pull indicator), drawn in the "social"
// table after the shared ones. Registering is idempotent.
namespace zq {
void registerListenCollectionArt();
}
