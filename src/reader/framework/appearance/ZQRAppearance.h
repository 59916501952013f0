#pragma once
// The reader's look that does not depend on the reading state: the palette (one shared,
// opaque colour per hex value, built once on first use; #FF6600 also at alpha 0.8), the
// system font of the app's one family, and the global bar look set at launch.
#include <QColor>
#include <QFont>

namespace zq {

const QColor& zqrColorFF6600Alpha08();
const QColor& zqrColorF39C11();
const QColor& zqrColorC27D0E();
const QColor& zqrColorF5AB44();
const QColor& zqrColorC37D0E();
const QColor& zqrColor888888();
const QColor& zqrColor878787();
const QColor& zqrColorB5B5B5();
const QColor& zqrColor555555();
const QColor& zqrColorEEEEEE();
const QColor& zqrColorBBBBBB();
const QColor& zqrColorCCCCCC();
const QColor& zqrColor464646();
const QColor& zqrColor666666();
const QColor& zqrColorE4E4EA();
const QColor& zqrColor2F2F2F();
const QColor& zqrColor353535();
const QColor& zqrColorA49F7D();
const QColor& zqrColorA7A7A7();
const QColor& zqrColor535353();
const QColor& zqrColor777777();
const QColor& zqrColor4F4F4F();
const QColor& zqrColor444444();
const QColor& zqrColorABABAB();
const QColor& zqrColorE5E4EA();
const QColor& zqrColor929292();
const QColor& zqrColorACACAC();
const QColor& zqrColorCCCAC3();
const QColor& zqrColorD0D0D0();
const QColor& zqrColor9F9F9F();
const QColor& zqrColorC3C3C3();
const QColor& zqrColor1F1F1F();
const QColor& zqrColor252525();
const QColor& zqrColor181818();
const QColor& zqrColor5D5D5D();
const QColor& zqrColor333333();
const QColor& zqrColor1BBC9B();
const QColor& zqrColor25BFA0();
const QColor& zqrColorF5F5F1();
const QColor& zqrColorECE4F0();
const QColor& zqrColorF03838();
const QColor& zqrColorFFFFFF();
const QColor& zqrColorF8F8F8();
const QColor& zqrColorD3E2E9();
const QColor& zqrColorE0C69E();
const QColor& zqrColorDCEDCC();
const QColor& zqrColorA3B8CC();
const QColor& zqrColor384231();
const QColor& zqrColor392C1C();
const QColor& zqrColor283F46();
const QColor& zqrColor322539();
const QColor& zqrColor362E22();
const QColor& zqrColor827663();
const QColor& zqrColor9D8DA6();
const QColor& zqrColor728D95();
const QColor& zqrColor816F59();
const QColor& zqrColor728C60();
const QColor& zqrColor48392A();
const QColor& zqrColorD5D1CB();
const QColor& zqrColorCECED6();
const QColor& zqrColorB0C1C7();
const QColor& zqrColorC2A888();
const QColor& zqrColorC0D1B3();

// The system font at `size` points in the app's bundled family, whatever metrics measure.
QFont zqrSystemFont(double size, bool bold = false);

// Loads the appearance table (so the preferences are read before any screen exists),
// then sets the navigation bars' defaults: background "nav_bar_bg", black style, white
// tint, white 14-point titles, and white 15-point bar button titles. Called once by the
// launch, right after the root screen is installed.
void zqrApplyGlobalBarAppearance();

}  // namespace zq
