#pragma once
// The reader module's shared colours.
#include <QColor>

namespace zq {

// The theme green (#1BBC9B, opaque), made once on first use.
const QColor& zqrColor1BBC9B();

}  // namespace zq
