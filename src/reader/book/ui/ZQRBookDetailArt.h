#pragma once
// The pictures of the reader book pages. They draw none of their own: the cover placeholder
// is the common table's, the avatar placeholder the reward table's and the member mark the
// listen-collection table's; this makes sure those tables are in.
namespace zq {
void registerBookDetailArt();
}
