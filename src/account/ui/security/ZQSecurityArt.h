#pragma once
// The pictures the account security screens name: the platform icons in both binding
// states, the question list's open button and the recovery buttons, at the sizes the
// screens lay them out. The account forms' art (and with it the shared pictures) comes
// first. Idempotent.
namespace zq {

void registerSecurityArt();

}  // namespace zq
