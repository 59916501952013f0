#pragma once
// The colours every area's screens share (the theme green, the oranges, the text greys,
// the lines, the veils and the page background) and the type scale of their fonts. An
// area's own colours live in its style table beside its art table; screens read both by
// name.
#include <QColor>

namespace zq::style {

inline constexpr QColor kThemeGreen{37, 191, 160};  // #25BFA0
inline constexpr QColor kNavigationGreen{27, 188, 155};  // #1BBC9B, the navigation bars and headers
inline constexpr QColor kOrange{243, 156, 17};
inline constexpr QColor kLightOrange{243, 159, 25};
inline constexpr QColor kWhite{255, 255, 255};
inline constexpr QColor kPageBackground{238, 238, 238};  // #EEEEEE
inline constexpr QColor kSoftBackground{245, 245, 245};
inline constexpr QColor kSeparator{228, 228, 234};
inline constexpr QColor kLine{208, 208, 208};
inline constexpr QColor kBorderGrey{204, 204, 204};

// Text, from darkest to lightest.
inline constexpr QColor kTextBlack{31, 31, 31};
inline constexpr QColor kText{51, 51, 51};
inline constexpr QColor kTextDark{79, 79, 79};
inline constexpr QColor kTextGrey102{102, 102, 102};
inline constexpr QColor kTextGrey{135, 135, 135};
inline constexpr QColor kTextGrey153{153, 153, 153};
inline constexpr QColor kTextGrey168{168, 168, 168};
inline constexpr QColor kTextLightGrey{171, 171, 171};
inline constexpr QColor kTextPaleGrey{194, 194, 194};
inline constexpr QColor kTextFaintGrey{232, 232, 232};

// Shared by several areas.
inline constexpr QColor kAlertRed{244, 53, 48};  // failures and the tip screen's red
inline constexpr QColor kBadgeRed{245, 53, 48};
inline constexpr QColor kBlack{0, 0, 0};
inline constexpr QColor kBoutiqueRed{253, 78, 78};  // #FD4E4E, the boutique mark
inline constexpr QColor kCellLine{228, 228, 233};  // the line under a settings-style row
inline constexpr QColor kCellTitleBrown{94, 42, 32};  // the titles of the settings-style rows
inline constexpr QColor kClear{0, 0, 0, 0};  // fully transparent
inline constexpr QColor kClearModeWhite{255, 255, 255, int(0.42 * 255)};  // rows over a picture
inline constexpr QColor kDarkFill{71, 71, 71};
inline constexpr QColor kDimOverlay{0, 0, 0, 128};  // the half-black veil behind dialogs and sheets
inline constexpr QColor kDisabledBorder{184, 184, 184};
inline constexpr QColor kDisabledGrey{198, 198, 198};
inline constexpr QColor kEditingBar{224, 224, 224};  // the bar under a list being edited
inline constexpr QColor kEditingBarLine{194, 184, 183};
inline const QColor kEntityListBackground = QColor::fromRgbF(0.9333, 0.9333, 0.9333);  // the entity lists' page
inline constexpr QColor kGroupedBackground{239, 239, 244};
inline constexpr QColor kHairline{229, 228, 234};
inline constexpr QColor kIndicatorDim{31, 31, 31, 128};  // the veil of the indicator views
inline constexpr QColor kLightBorder{228, 228, 228};
inline constexpr QColor kLightDimOverlay{0, 0, 0, 102};
inline constexpr QColor kLoadingText{126, 126, 126};
inline constexpr QColor kOffWhite{251, 251, 251};
inline constexpr QColor kPlaceholderGrey{177, 177, 177};  // hints and placeholders
inline constexpr QColor kPlatformGrey{160, 160, 164};  // the platform's grey: the panels' shadows
inline constexpr QColor kPlatformLightGrey{170, 170, 170};  // the platform's light grey
inline constexpr QColor kPlatformPurple{128, 0, 128};  // the platform's purple
inline constexpr QColor kPlatformRed{255, 0, 0};  // the platform's red: badges, unfilled backings
inline constexpr QColor kPressedGrey{217, 217, 217};
inline constexpr QColor kProgressOrange{254, 125, 24};  // a playing slider's progress

// The type scale: every font size the screens use, smallest first.
inline constexpr double kTinyFontSize = 10;
inline constexpr double kMiniFontSize = 11;
inline constexpr double kCaptionFontSize = 12;
inline constexpr double kFootnoteFontSize = 13;
inline constexpr double kSubheadFontSize = 14;
inline constexpr double kBodyFontSize = 15;
inline constexpr double kCalloutFontSize = 16;
inline constexpr double kHeadlineFontSize = 17;
inline constexpr double kTitleFontSize = 18;
inline constexpr double kTitle2FontSize = 20;
inline constexpr double kTitle3FontSize = 22;
inline constexpr double kLargeTitleFontSize = 24;
inline constexpr double kDisplayFontSize = 30;
inline constexpr double kLargeDisplayFontSize = 36;

}  // namespace zq::style

namespace zq {

// The named colours of the app's screens.
inline QColor mainThemeColor() { return style::kThemeGreen; }
inline QColor blackTextColor() { return style::kTextBlack; }
inline QColor blackTextColor_4f4f4f() { return style::kTextDark; }
inline QColor lineColor_d0d0d0() { return style::kLine; }
inline QColor grayTextColor_878787() { return style::kTextGrey; }
inline QColor grayTextColor_ababab() { return style::kTextLightGrey; }
inline QColor grayTextColor_c2c2c2() { return style::kTextPaleGrey; }
inline QColor whiteTextColor_ffffff() { return style::kWhite; }
inline QColor grayTextColor_e8e8e8() { return style::kTextFaintGrey; }

}  // namespace zq
