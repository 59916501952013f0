#pragma once
// Placeholder art of the premium picks (the bar strip, the spinner, the hint arrow, the
// mode-switch icons, the introduction's icons and the row's broadcast icon), plus the
// shared cover placeholder. Registering is idempotent.
#include <QString>

namespace zq {

void registerBoutiqueArt();
// The introduction's backdrop file, read straight from the resources folder.
QString boutiqueIntroduceBackdropPath();

}  // namespace zq
