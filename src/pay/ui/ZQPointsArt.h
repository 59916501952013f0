#pragma once
// The art of the points screens and of the account tab: the sign-in button's marks and
// the rows' icons, the guide overlay's pictures. The shared pictures come from the common
// table, registered first. Idempotent.
namespace zq {
void registerPointsArt();
}
