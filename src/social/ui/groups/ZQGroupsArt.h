#pragma once
// The pictures of the listener-group screens (post rows and their action bar, the pinned
// row, the search row, the recording play bar), drawn in the "groups" table after the
// shared ones they use beside their own. Registering is idempotent.
namespace zq {
void registerGroupsArt();
}
