#include "platform/ui/ImageStore.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LruCache.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <map>

namespace zq::ui {

namespace {

struct Placeholder {
  QSizeF size;
  QColor color;
};

struct Store {
  QStringList paths;
  std::map<QString, Placeholder> placeholders;
  // Resolved images, bounded.
  LruCache<QString, Image> images{256};
};

Store& store() {
  static Store s;
  return s;
}

// A quiet placeholder: a soft fill with a thin frame and a diagonal, at the named size.
// Its pixels are painted when it is first drawn: the launch builds screens under its cover
// whose art the first frame does not show.
Image drawPlaceholder(const QString& name, const Placeholder& ph, double scale) {
  const int w = std::max(1, int(std::ceil(ph.size.width() * scale)));
  const int h = std::max(1, int(std::ceil(ph.size.height() * scale)));
  QColor fill = ph.color;
  if (!fill.isValid()) fill = QColor::fromHsv(int(qHash(name) % 360), 40, 230);
  Image image = Image::deferred(QSize(w, h), scale, [w, h, fill, scale] {
    // One pass over the pixels: full-screen placeholders are drawn on the launch path.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(130), scale * 0.5));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    p.end();
    return img;
  });
  image.setName(name);
  return image;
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
  if (const Image* cached = s.images.find(name)) return *cached;
  const QString base = baseName(name);
  // A name that climbs out of the search folders is not an image name.
  if (base.contains(QLatin1String("..")) || QDir::isAbsolutePath(base)) return {};
  const int scale = int(Device::profile().scale);
  Image found;
  QStringList candidates;
  for (int sc = scale; sc >= 1; --sc) candidates << (sc == 1 ? base + QStringLiteral(".png") : base + QStringLiteral("@%1x.png").arg(sc));
  for (int sc = scale + 1; sc <= 3; ++sc) candidates << base + QStringLiteral("@%1x.png").arg(sc);
  for (const QString& folder : std::as_const(s.paths)) {
    for (const QString& c : candidates) {
      const QString path = QDir(folder).filePath(c);
      if (QFile::exists(path)) {
        found = Image::fromFile(path);
        break;
      }
    }
    if (!found.isNull()) break;
  }
  if (found.isNull()) {
    auto ph = s.placeholders.find(base);
    if (ph != s.placeholders.end()) found = drawPlaceholder(base, ph->second, scale);
  }
  if (found.isNull()) return {};
  found.setName(base);
  s.images.insert(name, found);
  return found;
}

void ImageStore::addSearchPath(const QString& folder) {
  if (!store().paths.contains(folder)) store().paths.append(folder);
  clearCache();
}

void ImageStore::clearSearchPaths() {
  store().paths.clear();
  clearCache();
}

bool ImageStore::loadManifest(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
  if (err.error != QJsonParseError::NoError || !doc.isObject()) {
    qCWarning(lcFoundation) << "images: the manifest" << path << "is not a JSON object";
    return false;
  }
  const QJsonObject root = doc.object();
  for (auto it = root.begin(); it != root.end(); ++it) {
    const QJsonObject e = it.value().toObject();
    const QJsonArray size = e.value(QStringLiteral("size")).toArray();
    if (size.size() != 2 || size[0].toDouble() <= 0 || size[1].toDouble() <= 0 || size[0].toDouble() > 4096 ||
        size[1].toDouble() > 4096)
      continue;
    registerPlaceholder(baseName(it.key()), QSizeF(size[0].toDouble(), size[1].toDouble()),
                        QColor(e.value(QStringLiteral("color")).toString()));
  }
  clearCache();
  return true;
}

void ImageStore::registerPlaceholders(std::initializer_list<PlaceholderArt> placeholders) {
  for (const PlaceholderArt& p : placeholders)
    registerPlaceholder(QString::fromUtf8(p.name), QSizeF(p.width, p.height), p.color);
}

void ImageStore::registerPlaceholder(const QString& name, const QSizeF& points, const QColor& color) {
  store().placeholders[baseName(name)] = Placeholder{points, color};
  clearCache();
}

void ImageStore::clearCache() {
  store().images.clear();
}

}  // namespace zq::ui
