#pragma once
// The pictures the account security screens name (platform icons in both binding states,
// the list arrow, the question list's round button, the recovery buttons): placeholder art
// at the sizes the screens lay them out, registered once.
namespace zq {

void registerSecurityArt();

}  // namespace zq
