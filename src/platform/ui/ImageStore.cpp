/*
 * Turns an image name into a picture: a file from the search folders if there is one, else art
 * registered under that name, painted by the code at the end. Registration fills one process-wide
 * store, keyed by names stripped of extension and scale suffix; a lookup resolves the name at the
 * device's scale and keeps the result in a bounded cache. Each change to the folders or the art
 * empties that cache, since a kept picture could otherwise hide the new source. The store is
 * changed here without a lock, so calls must not overlap across threads.
 */
#include "platform/ui/ImageStore.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LruCache.h"
#include "platform/ui/IconFont.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <map>
#include <variant>

namespace zq::ui {

namespace {

struct Placeholder {
  QSizeF size;
  QColor color;
};

struct Drawing {
  QSizeF size;
  Image::Painter paint;
};

// What one name stands for. `table` tells a table registering its own name again, which replaces
// the entry, from a second table claiming it, which is a conflict.
struct Art {
  QString table;
  std::variant<IconArt, FaceArt, Drawing, Placeholder> what;
};

struct Store {
  QStringList paths;
  std::map<QString, Art> art;
  QStringList conflicts;
  // Names that resolved to nothing, in the order first asked for; the set beside it keeps each one
  // listed once. Registering the art later does not take a name off.
  QStringList missing;
  QSet<QString> missingSeen;
  // Resolved images by name and scale, bounded.
  LruCache<QString, Image> images{256};
};

// Built on the first call, so art may be registered even while other static objects are still
// being constructed.
Store& store() {
  static Store s;
  return s;
}

Image drawPlaceholder(const QString& name, const Placeholder& ph, double scale) {
  // Rounded up so a fraction of a pixel is not cut off: 10.2 points at scale 2 is 20.4, giving 21
  // pixels. The floor of 1 keeps the size from being empty, which would make the deferred image
  // null.
  const int w = std::max(1, int(std::ceil(ph.size.width() * scale)));
  const int h = std::max(1, int(std::ceil(ph.size.height() * scale)));
  QColor fill = ph.color;
  // Without a valid colour the hue comes from the name's hash, so one name keeps its colour while
  // different names mostly differ.
  if (!fill.isValid()) fill = QColor::fromHsv(int(qHash(name) % 360), 40, 230);
  // Captured by value: the painting runs when the pixels are first read, long after `ph` may be
  // gone.
  return Image::deferred(QSize(w, h), scale, [w, h, fill, scale] {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(130), scale * 0.5));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.end();
    return img;
  });
}

// Icons keep their own size: a bitmap icon shown in a larger view would be stretched, so
// is a drawn one (scaled crisply). Faces and drawings fill whatever rect they are given.
Image imageFor(const Art& art, const QString& name, double scale) {
  if (const auto* icon = std::get_if<IconArt>(&art.what)) {
    // The painter owns a copy because the image can outlive the store's entry, which a later
    // registration may replace.
    const IconArt copy = *icon;
    return Image::vector(QSizeF(icon->width, icon->height), scale,
                         [copy](QPainter& p, const QRectF& r) { ImageStore::paintIcon(p, r, copy); });
  }
  if (const auto* face = std::get_if<FaceArt>(&art.what)) {
    const FaceArt copy = *face;
    return Image::vector(QSizeF(face->width, face->height), scale,
                         [copy](QPainter& p, const QRectF& r) { ImageStore::paintFace(p, r, copy); });
  }
  if (const auto* drawing = std::get_if<Drawing>(&art.what)) return Image::vector(drawing->size, scale, drawing->paint);
  return drawPlaceholder(name, std::get<Placeholder>(art.what), scale);
}

// Files art under its base name. The first table to draw a name keeps it; another table's claim is
// dropped and noted once as "name: first, second", however often it is repeated.
void registerArt(const QString& table, const QString& rawName, decltype(Art::what) what) {
  Store& s = store();
  const QString name = ImageStore::baseName(rawName);
  auto it = s.art.find(name);
  // Drawn art replaces a flat placeholder of the same name.
  if (it != s.art.end() && it->second.table != table && !std::holds_alternative<Placeholder>(it->second.what)) {
    const QString line = name + QStringLiteral(": ") + it->second.table + QStringLiteral(", ") + table;
    if (!s.conflicts.contains(line)) {
      s.conflicts.append(line);
      qCWarning(lcFoundation) << "images:" << name << "is art of" << it->second.table << "and also of" << table;
    }
    return;
  }
  s.art[name] = Art{table, std::move(what)};
}

}  // namespace

QString ImageStore::baseName(const QString& name) {
  QString base = name;
  if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) base.chop(4);
  if (base.size() > 3 && base.at(base.size() - 3) == QLatin1Char('@') && base.endsWith(QLatin1Char('x'))) base.chop(3);
  return base;
}

Image ImageStore::named(const QString& name) {
  if (name.isEmpty()) return {};
  Store& s = store();
  const int scale = std::max(1, int(Device::profile().scale));
  // The line break keeps name and scale apart: without it "icon1" at scale 2 and "icon" at scale
  // 12 would share the key "icon12".
  const QString key = name + QLatin1Char('\n') + QString::number(scale);
  if (const Image* cached = s.images.find(key)) return *cached;
  const QString base = baseName(name);
  // A name that climbs out of the search folders is not an image name.
  if (base.contains(QLatin1String("..")) || QDir::isAbsolutePath(base)) return {};
  Image found;
  // The file names to try, only when there are folders to try them in.
  QStringList candidates;
  if (!s.paths.isEmpty()) {
    // The device's own scale first, then smaller ones, then larger ones up to 3. At scale 2 the
    // order is "@2x", plain, "@3x".
    for (int sc = scale; sc >= 1; --sc) candidates << (sc == 1 ? base + QStringLiteral(".png") : base + QStringLiteral("@%1x.png").arg(sc));
    for (int sc = scale + 1; sc <= 3; ++sc) candidates << base + QStringLiteral("@%1x.png").arg(sc);
  }
  for (const QString& folder : std::as_const(s.paths)) {
    for (const QString& c : candidates) {
      const QString path = QDir(folder).filePath(c);
      if (QFile::exists(path)) {
        found = Image::fromFile(path);
        // The first existing file settles this folder, even if it cannot be read; the search then
        // moves on to the next folder.
        break;
      }
    }
    if (!found.isNull()) break;
  }
  if (found.isNull()) {
    const auto art = s.art.find(base);
    if (art != s.art.end()) found = imageFor(art->second, base, scale);
  }
  // Also reached when the art exists but has an empty size, as Image::vector then gives a null
  // image. Misses are not cached, so the next request searches again.
  if (found.isNull()) {
    // Addresses are not art names: a caller that passes one gets nothing, quietly.
    if (!s.missingSeen.contains(base) && !base.contains(QLatin1String("://"))) {
      s.missingSeen.insert(base);
      s.missing.append(base);
#ifndef NDEBUG
      qCWarning(lcFoundation) << "images: no art is named" << base;
#endif
    }
    return {};
  }
  // Named before it is cached, so that copies served from the cache carry the name too.
  found.setName(base);
  s.images.insert(key, found);
  return found;
}

void ImageStore::addSearchPath(const QString& folder) {
  // Folders are searched in the order added; adding one again does not move it.
  if (!store().paths.contains(folder)) store().paths.append(folder);
  clearCache();
}

void ImageStore::clearSearchPaths() {
  store().paths.clear();
  clearCache();
}

void ImageStore::registerIcons(const char* table, std::initializer_list<IconArt> icons) {
  const QString t = QString::fromUtf8(table);
  for (const IconArt& icon : icons) registerArt(t, QString::fromUtf8(icon.name), icon);
  clearCache();
}

void ImageStore::registerFaces(const char* table, std::initializer_list<FaceArt> faces) {
  const QString t = QString::fromUtf8(table);
  for (const FaceArt& face : faces) registerArt(t, QString::fromUtf8(face.name), face);
  clearCache();
}

void ImageStore::registerDrawing(const char* table, const QString& name, const QSizeF& points, Image::Painter paint) {
  if (points.isEmpty() || !paint) return;
  registerArt(QString::fromUtf8(table), name, Drawing{points, std::move(paint)});
  clearCache();
}

void ImageStore::registerPlaceholders(std::initializer_list<PlaceholderArt> placeholders) {
  for (const PlaceholderArt& p : placeholders)
    registerPlaceholder(QString::fromUtf8(p.name), QSizeF(p.width, p.height), p.color);
}

void ImageStore::registerPlaceholder(const QString& name, const QSizeF& points, const QColor& color) {
  // Placeholders stand in only where no table has drawn art.
  Store& s = store();
  const QString base = baseName(name);
  const auto it = s.art.find(base);
  if (it != s.art.end() && !std::holds_alternative<Placeholder>(it->second.what)) return;
  s.art[base] = Art{QStringLiteral("placeholder"), Placeholder{points, color}};
  clearCache();
}

// Lists the art sorted by name, the map's own order. An entry starts as a Drawing and the other
// kinds overwrite that.
std::vector<ImageStore::ArtEntry> ImageStore::registeredArt() {
  std::vector<ArtEntry> entries;
  for (const auto& [name, art] : store().art) {
    ArtEntry e{name, art.table, QString(), ArtKind::Drawing, {}};
    if (const auto* icon = std::get_if<IconArt>(&art.what)) {
      e.kind = ArtKind::Icon;
      e.glyph = QString::fromUtf8(icon->glyph);
      e.size = QSizeF(icon->width, icon->height);
    } else if (const auto* face = std::get_if<FaceArt>(&art.what)) {
      e.kind = ArtKind::Face;
      e.size = QSizeF(face->width, face->height);
    } else if (const auto* drawing = std::get_if<Drawing>(&art.what)) {
      e.size = drawing->size;
    } else {
      e.kind = ArtKind::Placeholder;
      e.size = std::get<Placeholder>(art.what).size;
    }
    entries.push_back(e);
  }
  return entries;
}

QStringList ImageStore::conflicts() { return store().conflicts; }

QStringList ImageStore::missingNames() { return store().missing; }

// Images already handed out stay valid; only later lookups are resolved afresh.
void ImageStore::clearCache() {
  store().images.clear();
}

void ImageStore::paintFace(QPainter& p, const QRectF& rect, const FaceArt& face) {
  if (rect.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const bool bordered = face.border.isValid() && face.border.alpha() > 0 && face.borderWidth > 0;
  // A stroke is centred on its path, so the path moves in by half the border to keep the whole
  // border inside `rect`: a border of 2 moves it in by 1.
  const double inset = bordered ? face.borderWidth / 2 : 0;
  const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
  // In a 100 by 40 rect with a border of 2, `r` is 98 by 38: a capsule gets radius 19, and a
  // radius of 30 is cut to 19 as well.
  const double radius = face.radius == kCapsule ? r.height() / 2 : std::min({face.radius, r.width() / 2, r.height() / 2});
  QPainterPath path;
  if (radius > 0)
    path.addRoundedRect(r, radius, radius);
  else
    path.addRect(r);
  if (face.fillEnd.isValid()) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, face.fill);
    g.setColorAt(1, face.fillEnd);
    p.fillPath(path, g);
  } else if (face.fill.isValid() && face.fill.alpha() > 0) {
    p.fillPath(path, face.fill);
  }
  if (bordered) p.strokePath(path, QPen(face.border, face.borderWidth));
  p.restore();
}

// Paints the backing first and the glyph over it. A glyph the font lacks leaves just the backing.
void ImageStore::paintIcon(QPainter& p, const QRectF& rect, const IconArt& icon) {
  if (rect.isEmpty()) return;
  const double side = std::min(rect.width(), rect.height());
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (icon.backing != Backing::None && icon.backingColor.isValid()) {
    QPainterPath back;
    if (icon.backing == Backing::Circle) {
      back.addEllipse(QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side));
    } else {
      const double radius = std::min({icon.radius, rect.width() / 2, rect.height() / 2});
      back.addRoundedRect(rect, radius, radius);
    }
    p.fillPath(back, icon.backingColor);
  }
  // The em scales with the picture: an icon shown larger keeps its proportions.
  const double own = std::min(icon.width, icon.height);
  // With no em given, the glyph takes the icon's whole shorter side, or half of it on a backing. A
  // 24 by 24 icon on a circle gets 12, and drawn into 48 by 48 that doubles to 24.
  double em = icon.em > 0 ? icon.em : (icon.backing == Backing::None ? own : own / 2);
  if (own > 0) em *= side / own;
  if (icon.glyph && *icon.glyph) IconFont::draw(p, QString::fromUtf8(icon.glyph), rect, em, icon.color);
  p.restore();
}

}  // namespace zq::ui
