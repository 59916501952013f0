#pragma once
// The pictures of the group member lists and the group lists (role marks, the member
// menu's faces it shares with the comment menu), drawn in the "lgmembers" table after the
// shared ones they use. Registering is idempotent.
namespace zq {
void registerGroupMembersArt();
}
