#pragma once
// The app's named text, line and theme colours, all fully opaque.
#include <QColor>

namespace zq {

inline QColor mainThemeColor() { return QColor(37, 191, 160); }
inline QColor blackTextColor() { return QColor(31, 31, 31); }
inline QColor blackTextColor_4f4f4f() { return QColor(79, 79, 79); }
inline QColor lineColor_d0d0d0() { return QColor(208, 208, 208); }
inline QColor grayTextColor_878787() { return QColor(135, 135, 135); }
inline QColor grayTextColor_ababab() { return QColor(171, 171, 171); }
inline QColor grayTextColor_c2c2c2() { return QColor(194, 194, 194); }
inline QColor whiteTextColor_ffffff() { return QColor(255, 255, 255); }
inline QColor grayTextColor_e8e8e8() { return QColor(232, 232, 232); }

}  // namespace zq
