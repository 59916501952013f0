#pragma once
// Placeholder art of the tickets, records, wallet and bought-books screens, registered once.
namespace zq {
void registerMoneyArt();
}
