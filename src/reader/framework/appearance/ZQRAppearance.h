#pragma once
// The reader module's shared colours and the global bar look it sets at launch.
#include <QColor>

namespace zq {

// The theme green (#1BBC9B, opaque), made once on first use.
const QColor& zqrColor1BBC9B();

// Navigation bars: background "nav_bar_bg", black style, white tint and 14-point white
// titles; bar buttons white in the 15-point system font.
void zqrApplyGlobalBarAppearance();

}  // namespace zq
