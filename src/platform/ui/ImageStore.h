#pragma once
// Named images: "x", "x.png", "x@2x.png" and "x@3x.png" resolve to the file for the
// device's scale in the search folders. Art that does not exist yet comes from a
// manifest of names and point sizes, drawn as a simple placeholder of that size.
// Results are kept in a bounded cache. Main thread.
#include "platform/ui/Image.h"

#include <QColor>
#include <QStringList>
#include <initializer_list>

namespace zq::ui {

class ImageStore {
 public:
  // The image for `name`, or a null image when nothing is known by that name.
  static Image named(const QString& name);
  static void addSearchPath(const QString& folder);
  static void clearSearchPaths();
  // Loads a JSON manifest: {"name": {"size": [w, h], "color": "#rrggbb"}, ...}.
  static bool loadManifest(const QString& path);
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
};

}  // namespace zq::ui
