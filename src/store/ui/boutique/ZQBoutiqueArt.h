#pragma once
// The pictures of the premium picks (the bar's strip and mode switch, the spinner, the
// first-visit hint, the introduction's icons and swipe hint, the row's play-count icon),
// drawn in the "boutique" table after the shared ones. Registering is idempotent.
#include <QString>

namespace zq {

void registerBoutiqueArt();
// The introduction's backdrop file, read straight from the resources folder.
QString boutiqueIntroduceBackdropPath();

}  // namespace zq
