/*
 * Supplies fixed colours, a font builder and the start-up look of navigation bars. Each colour
 * accessor holds its own function-local static, filled through one shared helper, and hands out a
 * constant reference to it. The font builder reads the family from the text metrics and makes a
 * fresh font on each call. The bar set-up uses that builder and writes into the shared navigation
 * bar defaults, after first creating the appearance table. The colours play no part in that
 * set-up, which uses plain white.
 */
#include "reader/framework/appearance/ZQRAppearance.h"

#include "base/ColorHEX.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"

namespace zq {

namespace {
// The palette's one construction path: the hex colour factory on six digits.
QColor zqrPaletteColor(const char* hex, double alpha) {
  // The factory returns an optional, and a string it rejects becomes opaque white whatever alpha
  // was asked for. A mistyped literal therefore shows up as a white element rather than an error.
  return colorWithHexString(QString::fromLatin1(hex), alpha).value_or(QColor(Qt::white));
}
}  // namespace

// The pattern for every accessor below: the static is built inside the function, so code that runs
// during static initialisation of another unit can still call it, and concurrent first calls
// construct it once. The reference refers to the same object on every call, so callers may keep
// it, but a changed colour needs a copy.
const QColor& zqrColorFF6600Alpha08() {
  static const QColor colour = zqrPaletteColor("FF6600", 0.8);
  return colour;
}
// The name repeats the literal by hand and nothing checks that they agree, so change both
// together. Here the channels are red 243, green 156 and blue 17.
const QColor& zqrColorF39C11() {
  static const QColor colour = zqrPaletteColor("F39C11", 1);
  return colour;
}
const QColor& zqrColorC27D0E() {
  static const QColor colour = zqrPaletteColor("C27D0E", 1);
  return colour;
}
const QColor& zqrColorF5AB44() {
  static const QColor colour = zqrPaletteColor("F5AB44", 1);
  return colour;
}
// One step of red away from C27D0E (195 against 194), so the two are easily confused but remain
// separate entries.
const QColor& zqrColorC37D0E() {
  static const QColor colour = zqrPaletteColor("C37D0E", 1);
  return colour;
}
const QColor& zqrColor888888() {
  static const QColor colour = zqrPaletteColor("888888", 1);
  return colour;
}
// One step darker than 888888: 135 against 136 in each channel.
const QColor& zqrColor878787() {
  static const QColor colour = zqrPaletteColor("878787", 1);
  return colour;
}
const QColor& zqrColorB5B5B5() {
  static const QColor colour = zqrPaletteColor("B5B5B5", 1);
  return colour;
}
const QColor& zqrColor555555() {
  static const QColor colour = zqrPaletteColor("555555", 1);
  return colour;
}
const QColor& zqrColorEEEEEE() {
  static const QColor colour = zqrPaletteColor("EEEEEE", 1);
  return colour;
}
const QColor& zqrColorBBBBBB() {
  static const QColor colour = zqrPaletteColor("BBBBBB", 1);
  return colour;
}
const QColor& zqrColorCCCCCC() {
  static const QColor colour = zqrPaletteColor("CCCCCC", 1);
  return colour;
}
const QColor& zqrColor464646() {
  static const QColor colour = zqrPaletteColor("464646", 1);
  return colour;
}
const QColor& zqrColor666666() {
  static const QColor colour = zqrPaletteColor("666666", 1);
  return colour;
}
// Not a pure grey: red and green are 228 and blue is 234, which gives a slight cool tint.
const QColor& zqrColorE4E4EA() {
  static const QColor colour = zqrPaletteColor("E4E4EA", 1);
  return colour;
}
const QColor& zqrColor2F2F2F() {
  static const QColor colour = zqrPaletteColor("2F2F2F", 1);
  return colour;
}
const QColor& zqrColor353535() {
  static const QColor colour = zqrPaletteColor("353535", 1);
  return colour;
}
const QColor& zqrColorA49F7D() {
  static const QColor colour = zqrPaletteColor("A49F7D", 1);
  return colour;
}
const QColor& zqrColorA7A7A7() {
  static const QColor colour = zqrPaletteColor("A7A7A7", 1);
  return colour;
}
const QColor& zqrColor535353() {
  static const QColor colour = zqrPaletteColor("535353", 1);
  return colour;
}
const QColor& zqrColor777777() {
  static const QColor colour = zqrPaletteColor("777777", 1);
  return colour;
}
const QColor& zqrColor4F4F4F() {
  static const QColor colour = zqrPaletteColor("4F4F4F", 1);
  return colour;
}
const QColor& zqrColor444444() {
  static const QColor colour = zqrPaletteColor("444444", 1);
  return colour;
}
const QColor& zqrColorABABAB() {
  static const QColor colour = zqrPaletteColor("ABABAB", 1);
  return colour;
}
// Differs from E4E4EA only in red, 229 against 228.
const QColor& zqrColorE5E4EA() {
  static const QColor colour = zqrPaletteColor("E5E4EA", 1);
  return colour;
}
const QColor& zqrColor929292() {
  static const QColor colour = zqrPaletteColor("929292", 1);
  return colour;
}
// One step lighter than ABABAB, 172 against 171 in each channel.
const QColor& zqrColorACACAC() {
  static const QColor colour = zqrPaletteColor("ACACAC", 1);
  return colour;
}
const QColor& zqrColorCCCAC3() {
  static const QColor colour = zqrPaletteColor("CCCAC3", 1);
  return colour;
}
const QColor& zqrColorD0D0D0() {
  static const QColor colour = zqrPaletteColor("D0D0D0", 1);
  return colour;
}
const QColor& zqrColor9F9F9F() {
  static const QColor colour = zqrPaletteColor("9F9F9F", 1);
  return colour;
}
const QColor& zqrColorC3C3C3() {
  static const QColor colour = zqrPaletteColor("C3C3C3", 1);
  return colour;
}
const QColor& zqrColor1F1F1F() {
  static const QColor colour = zqrPaletteColor("1F1F1F", 1);
  return colour;
}
const QColor& zqrColor252525() {
  static const QColor colour = zqrPaletteColor("252525", 1);
  return colour;
}
const QColor& zqrColor181818() {
  static const QColor colour = zqrPaletteColor("181818", 1);
  return colour;
}
const QColor& zqrColor5D5D5D() {
  static const QColor colour = zqrPaletteColor("5D5D5D", 1);
  return colour;
}
const QColor& zqrColor333333() {
  static const QColor colour = zqrPaletteColor("333333", 1);
  return colour;
}
// Red 27, green 188, blue 155, the same green the shelf artwork defines as its own constant; a
// change here does not reach that one.
const QColor& zqrColor1BBC9B() {
  static const QColor colour = zqrPaletteColor("1BBC9B", 1);
  return colour;
}
// A slightly lighter neighbour of 1BBC9B, at 37, 191, 160.
const QColor& zqrColor25BFA0() {
  static const QColor colour = zqrPaletteColor("25BFA0", 1);
  return colour;
}
const QColor& zqrColorF5F5F1() {
  static const QColor colour = zqrPaletteColor("F5F5F1", 1);
  return colour;
}
const QColor& zqrColorECE4F0() {
  static const QColor colour = zqrPaletteColor("ECE4F0", 1);
  return colour;
}
const QColor& zqrColorF03838() {
  static const QColor colour = zqrPaletteColor("F03838", 1);
  return colour;
}
// Equal to the helper's fallback, so this accessor would look the same even if its literal failed
// to parse.
const QColor& zqrColorFFFFFF() {
  static const QColor colour = zqrPaletteColor("FFFFFF", 1);
  return colour;
}
const QColor& zqrColorF8F8F8() {
  static const QColor colour = zqrPaletteColor("F8F8F8", 1);
  return colour;
}
// From here on the channels differ within each colour, so the order of the digit pairs matters:
// swapping two pairs changes the hue, which would go unnoticed in a grey.
const QColor& zqrColorD3E2E9() {
  static const QColor colour = zqrPaletteColor("D3E2E9", 1);
  return colour;
}
const QColor& zqrColorE0C69E() {
  static const QColor colour = zqrPaletteColor("E0C69E", 1);
  return colour;
}
const QColor& zqrColorDCEDCC() {
  static const QColor colour = zqrPaletteColor("DCEDCC", 1);
  return colour;
}
const QColor& zqrColorA3B8CC() {
  static const QColor colour = zqrPaletteColor("A3B8CC", 1);
  return colour;
}
const QColor& zqrColor384231() {
  static const QColor colour = zqrPaletteColor("384231", 1);
  return colour;
}
const QColor& zqrColor392C1C() {
  static const QColor colour = zqrPaletteColor("392C1C", 1);
  return colour;
}
const QColor& zqrColor283F46() {
  static const QColor colour = zqrPaletteColor("283F46", 1);
  return colour;
}
const QColor& zqrColor322539() {
  static const QColor colour = zqrPaletteColor("322539", 1);
  return colour;
}
const QColor& zqrColor362E22() {
  static const QColor colour = zqrPaletteColor("362E22", 1);
  return colour;
}
const QColor& zqrColor827663() {
  static const QColor colour = zqrPaletteColor("827663", 1);
  return colour;
}
const QColor& zqrColor9D8DA6() {
  static const QColor colour = zqrPaletteColor("9D8DA6", 1);
  return colour;
}
const QColor& zqrColor728D95() {
  static const QColor colour = zqrPaletteColor("728D95", 1);
  return colour;
}
const QColor& zqrColor816F59() {
  static const QColor colour = zqrPaletteColor("816F59", 1);
  return colour;
}
const QColor& zqrColor728C60() {
  static const QColor colour = zqrPaletteColor("728C60", 1);
  return colour;
}
const QColor& zqrColor48392A() {
  static const QColor colour = zqrPaletteColor("48392A", 1);
  return colour;
}
const QColor& zqrColorD5D1CB() {
  static const QColor colour = zqrPaletteColor("D5D1CB", 1);
  return colour;
}
const QColor& zqrColorCECED6() {
  static const QColor colour = zqrPaletteColor("CECED6", 1);
  return colour;
}
const QColor& zqrColorB0C1C7() {
  static const QColor colour = zqrPaletteColor("B0C1C7", 1);
  return colour;
}
const QColor& zqrColorC2A888() {
  static const QColor colour = zqrPaletteColor("C2A888", 1);
  return colour;
}
const QColor& zqrColorC0D1B3() {
  static const QColor colour = zqrPaletteColor("C0D1B3", 1);
  return colour;
}

// Nothing is cached, so a family that becomes available later is picked up by the next call, while
// fonts already handed out keep the old one.
QFont zqrSystemFont(double size, bool bold) {
  const QString family = ui::FontTextMetrics::family();
  // An empty family name falls back to "Sans", leaving the platform's font matching to choose a
  // face.
  QFont font(family.isEmpty() ? QStringLiteral("Sans") : family);
  // Takes fractional sizes. Qt requires a size above zero, so callers must not pass 0 or less.
  font.setPointSizeF(size);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

// Changes process-wide defaults rather than one bar.
void zqrApplyGlobalBarAppearance() {
  // Called for its side effect of creating the shared table; the result is dropped on purpose.
  ZQRUIAppearance::defaultAppearance();
  // Must stay a reference: a copy would take the assignments below and leave the real defaults
  // untouched.
  ui::NavigationBar::Appearance& bar = ui::NavigationBar::appearance();
  // The image is looked up now, and this function registers no artwork itself, so the name has to
  // resolve by this point.
  bar.backgroundImage = ui::ImageStore::named(QStringLiteral("nav_bar_bg"));
  bar.barStyle = ui::NavigationBar::BarStyle::Black;
  bar.tintColor = Qt::white;
  bar.titleColor = Qt::white;
  // The bold argument is left out here and for the button font, so both use normal weight.
  bar.titleFont = zqrSystemFont(14);
  bar.buttonTitleColor = Qt::white;
  bar.buttonTitleFont = zqrSystemFont(15);
}

}  // namespace zq
