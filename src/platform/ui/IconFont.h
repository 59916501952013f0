#pragma once
// The icon font the app's art is drawn with: glyphs looked up by their icon name
// ("play_arrow", "skip_next") and drawn as filled outlines at any size. The font and its
// name table are read once, when the first glyph is asked for; without them every lookup
// fails (and says so once in the log) and nothing is drawn. Main thread, or any one
// thread at a time.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace zq::ui {

class IconFont {
 public:
  // Whether the font and its name table were found and read.
  static bool available();
  // The code point of the icon named `name`, if the font has it.
  static std::optional<char32_t> codePoint(const QString& name);
  // The icon's outline for an em square of `em` pixels whose top left corner is at the
  // origin (the font's icons are drawn inside that square). Empty for an unknown name.
  static QPainterPath outline(const QString& name, double em);
  // Fills the icon `name` in `color` on an em square of `em` units centred in `box`.
  // False when the icon is unknown (nothing is drawn).
  static bool draw(QPainter& painter, const QString& name, const QRectF& box, double em, const QColor& color);

  // The icon alone on a clear image of `pixels`, its em square of `em` pixels centred:
  // rasterised straight from the font, with no painter. Null for an unknown icon.
  static QImage render(const QString& name, const QSize& pixels, double em, const QColor& color);

  // Where the font and its name table are read from; tests may point elsewhere before
  // the first lookup. Defaults: the Debian package's files.
  static void setFiles(const QString& fontFile, const QString& namesFile);
};

}  // namespace zq::ui
