#pragma once
// The art of the account tab: the rows' icons, the header's counter pictures and member
// mark, and the first-use guide's two pictures. Idempotent.
namespace zq {
void registerAccountArt();
}
