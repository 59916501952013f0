#pragma once
// The description row benchmark's check, run by the program's main before anything is
// timed: both sides give the same height.

namespace zq::bench {

bool sameDescriptionHeight();

}  // namespace zq::bench
