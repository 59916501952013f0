#pragma once
// The pictures of the search screens (the hot mark, the history rows' mark and delete
// button, the keyword chips), drawn in the "search" table after the shared ones.
namespace zq {
void registerSearchArt();
}
