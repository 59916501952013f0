#pragma once
// The art of the money screens: the purchase sheet's VIP link arrow, the tickets screen's
// ticket and exchange icons, and the auto-buy check box of the membership agreement line.
// The shared pictures (row arrow, cover placeholder, book state marks, no-network icon)
// come from the common table, registered first. Idempotent.
namespace zq {
void registerMoneyArt();
}
