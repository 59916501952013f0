#pragma once
// The pictures several areas name (the row arrow "into", the cover and avatar
// placeholders, the check marks, the list arrows, the serial/finished marks, the network
// error picture, the navigation bars' background), drawn once here; and the painters the areas' own tables compose their
// pictures with. Every area's table registers these first.
#include "platform/ui/Image.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QColor>
#include <QString>

namespace zq {

void registerCommonArt();

namespace art {

// The app's colours that art is tinted with.
inline constexpr QColor kGreen = style::kThemeGreen;
inline constexpr QColor kOrange = style::kOrange;
inline constexpr QColor kGrey{200, 200, 200};
inline constexpr QColor kText = style::kText;
inline constexpr QColor kWhite = style::kWhite;
// The tint of a pressed picture, of a disabled one.
QColor pressed(const QColor& c);
QColor disabled(const QColor& c);

// A cover that has not loaded (or failed): a soft neutral card with `glyph` of the icon
// font in its middle.
ui::Image::Painter coverPlaceholder(const char* glyph, const QColor& fill = QColor(232, 236, 235));
// A person's picture that has not loaded: a grey person on a light disc.
ui::Image::Painter avatarPlaceholder();
// A small mark with a short text ("连载"), drawn in the app's font.
ui::Image::Painter textMark(const QString& text, const QColor& color, bool filled);
// A star of a rating: filled, half or empty.
enum class Star { Full, Half, Empty };
ui::Image::Painter star(Star kind, const QColor& on, const QColor& off);
// One frame of a loading ring: `count` dots round the middle, the brightest at step
// `frame` (1…count) and the ones behind it fading, so the frames played in order turn.
ui::Image::Painter dotRing(int frame, int count, const QColor& color);
// A banner that has not loaded: a soft green card with a faint headphones mark.
ui::Image::Painter bannerPlaceholder();
// Text in the app's font, `pixelSize` points high, centred in `rect`.
void drawText(QPainter& p, const QRectF& rect, const QString& text, double pointSize, const QColor& color,
              bool bold = false);

}  // namespace art
}  // namespace zq
