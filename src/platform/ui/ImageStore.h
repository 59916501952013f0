#pragma once
// Named images: "x", "x.png", "x@2x.png" and "x@3x.png" resolve to the file for the
// device's scale in the search folders, or else to the app's drawn art: each area keeps
// one table of the pictures it names (icons of the icon font, button faces, composed
// pictures), registered here. Each (name, scale) is drawn once, when it is first shown,
// and kept in a bounded cache. A name nobody knows gives a null image (drawn as
// nothing) and is logged once in debug builds. Main thread.
#include "platform/ui/Image.h"

#include <QColor>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace zq::ui {

// What an icon sits on: nothing, a disc filling the picture, or a rounded rectangle.
enum class Backing { None, Circle, Rounded };

// A glyph of the icon font (IconFont) in one colour, centred in a picture of
// `width` × `height` points, on an optional backing.
struct IconArt {
  const char* name;       // the image name screens ask for
  const char* glyph;      // the icon font's name for the glyph ("play_arrow")
  QColor color;
  double width, height;   // the picture, in points
  double em = 0;          // the glyph's em square in points; 0: the picture's smaller side
                          // (half of it on a backing)
  Backing backing = Backing::None;
  QColor backingColor = {};
  double radius = 0;      // of a rounded backing
};

// A vector button face: a filled rectangle with round corners (or a capsule), an
// optional border and an optional top-to-bottom gradient. Drawn at whatever size it
// is shown, so a resizable face never shows stretched pixels.
inline constexpr double kCapsule = -1;  // a radius of half the height
struct FaceArt {
  const char* name;
  double width, height;
  QColor fill;
  double radius = 0;      // points, or kCapsule
  QColor border = {};     // none when invalid
  QColor fillEnd = {};    // the gradient's bottom colour; a plain fill when invalid
  double borderWidth = 1;
};

class ImageStore {
 public:
  // The image for `name`, or a null image when nothing is known by that name.
  static Image named(const QString& name);
  static void addSearchPath(const QString& folder);
  static void clearSearchPaths();

  // ---- art tables ----
  // `table` names the area's table (for the log and the art tests). A name belongs to
  // one table: registering it again from another table keeps the first and records a
  // conflict; the same table may register it again (tables register lazily).
  static void registerIcons(const char* table, std::initializer_list<IconArt> icons);
  static void registerFaces(const char* table, std::initializer_list<FaceArt> faces);
  // A composed picture of `points`, painted by `paint` into the rect it is given.
  static void registerDrawing(const char* table, const QString& name, const QSizeF& points, Image::Painter paint);

  enum class ArtKind { Icon, Face, Drawing, Placeholder };
  struct ArtEntry {
    QString name, table, glyph;  // glyph: icons only
    ArtKind kind;
    QSizeF size;
  };
  static std::vector<ArtEntry> registeredArt();
  // "name: table, other table" for every name two tables registered.
  static QStringList conflicts();
  // Names asked for that neither a file nor a table answered, in the order first asked.
  static QStringList missingNames();

  // A flat tinted box of a size, standing in for a picture where no table draws one (the
  // fixtures of view tests); drawn art of the same name replaces it. The app's own
  // tables never register one (their tests check it).
  static void registerPlaceholder(const QString& name, const QSizeF& points, const QColor& color = QColor());
  struct PlaceholderArt {
    const char* name;  // UTF-8
    double width, height;
    QColor color;
  };
  static void registerPlaceholders(std::initializer_list<PlaceholderArt> placeholders);

  static void clearCache();
  // The base name of a named-image key: "a/b@2x.png" → "a/b".
  static QString baseName(const QString& name);

  // Drawing helpers shared by the art tables' composed pictures.
  static void paintFace(QPainter& p, const QRectF& rect, const FaceArt& face);
  static void paintIcon(QPainter& p, const QRectF& rect, const IconArt& icon);
};

}  // namespace zq::ui
