#pragma once
// The art of the points page and its two child pages: the more menu's entries. The
// pictures they share with other screens (the segment's items, the exchange pop-up, the
// ticket placeholder, the more button) come from the tables that draw them, registered
// first. Idempotent.
namespace zq {
void registerMissionsArt();
}
