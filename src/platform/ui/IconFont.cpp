#include "platform/ui/IconFont.h"

#include "platform/foundation/Log.h"

#include <QFile>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <cctype>
#include <cstring>

namespace zq::ui {

namespace {

struct Font {
  QString fontFile = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
  QString namesFile = QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss");
  bool loaded = false;
  bool ok = false;
  QRawFont raw;
  QHash<QString, char32_t> codes;
  // Outlines at the font's design size, by code point: scaled per use.
  QHash<char32_t, QPainterPath> outlines;
  // The font at the em sizes drawn (a handful: the art tables use a few sizes). Drawn
  // through glyph runs, the painter keeps the glyphs it has rasterised.
  QHash<int, QRawFont> sized;
  QHash<char32_t, quint32> glyphs;
};

Font& font() {
  static Font f;
  return f;
}

// The name table is a list of `"name": hex,` lines: every `"name"` of [a-z0-9_] followed
// by a colon and two to six hex digits counts, wherever it stands.
QHash<QString, char32_t> readNames(const QString& path) {
  QHash<QString, char32_t> codes;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return codes;
  const QByteArray text = f.readAll();
  const char* at = text.constData();
  const char* const end = at + text.size();
  const auto isNameChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while ((at = static_cast<const char*>(std::memchr(at, '"', size_t(end - at))))) {
    const char* name = ++at;
    while (at < end && isNameChar(*at)) ++at;
    if (at == name || at == end || *at != '"') continue;  // this quote may open the next name
    const char* nameEnd = at++;
    while (at < end && isSpace(*at)) ++at;
    if (at == end || *at != ':') continue;
    ++at;
    while (at < end && isSpace(*at)) ++at;
    char32_t code = 0;
    int digits = 0;
    for (; digits < 6 && at < end && std::isxdigit(static_cast<unsigned char>(*at)); ++digits, ++at)
      code = code * 16 + char32_t(*at <= '9' ? *at - '0' : (*at | 0x20) - 'a' + 10);
    if (digits >= 2 && code > 0 && code <= 0x10FFFF)
      codes.insert(QString::fromLatin1(name, nameEnd - name), code);
  }
  return codes;
}

// The font file's bytes, mapped: the face reads the pages of the glyphs it draws, where a
// copy on the heap (the font's own loading from a file) kept all of it resident. A mapping
// stays for the process, since the font engines Qt keeps may read it until the end.
QByteArray mappedFile(const QString& path) {
  // Each open file is kept beside its bytes, so it stays reachable (and mapped) to the end.
  struct Mapped {
    QFile* file = nullptr;
    QByteArray data;
  };
  static auto* files = new QHash<QString, Mapped>;
  if (const auto known = files->constFind(path); known != files->constEnd()) return known->data;
  auto* file = new QFile(path);  // never closed
  if (!file->open(QIODevice::ReadOnly)) {
    delete file;
    return {};
  }
  const qint64 size = file->size();
  const uchar* bytes = size > 0 ? file->map(0, size) : nullptr;
  const QByteArray data =
      bytes ? QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), size) : file->readAll();
  return files->insert(path, Mapped{file, data})->data;
}

constexpr double kDesignEm = 1000;

Font& loaded() {
  Font& f = font();
  if (f.loaded) return f;
  f.loaded = true;
  f.raw = QRawFont(mappedFile(f.fontFile), kDesignEm, QFont::PreferNoHinting);
  f.codes = readNames(f.namesFile);
  f.ok = f.raw.isValid() && !f.codes.isEmpty();
  if (!f.ok)
    qCWarning(lcFoundation) << "icons: the icon font" << f.fontFile << "or its names" << f.namesFile
                            << "could not be read; icons are not drawn";
  return f;
}

constexpr int kMaxSizes = 48;

// The glyph of `code`, 0 when the font has none.
quint32 glyphOf(Font& f, char32_t code) {
  auto it = f.glyphs.constFind(code);
  if (it != f.glyphs.constEnd()) return *it;
  const char32_t ucs4[] = {code};
  const QList<quint32> found = f.raw.glyphIndexesForString(QString::fromUcs4(ucs4, 1));
  return *f.glyphs.insert(code, found.isEmpty() ? 0 : found.first());
}


}  // namespace

bool IconFont::available() { return loaded().ok; }

std::optional<char32_t> IconFont::codePoint(const QString& name) {
  Font& f = loaded();
  const auto it = f.codes.constFind(name);
  if (it == f.codes.constEnd()) return std::nullopt;
  return *it;
}

QPainterPath IconFont::outline(const QString& name, double em) {
  Font& f = loaded();
  if (!f.ok || em <= 0) return {};
  const auto code = codePoint(name);
  if (!code) return {};
  auto cached = f.outlines.constFind(*code);
  if (cached == f.outlines.constEnd()) {
    const quint32 glyph = glyphOf(f, *code);
    QPainterPath path;
    if (glyph != 0) {
      // Font outlines sit on the baseline; the icons fill the em square above it.
      path = f.raw.pathForGlyph(glyph);
      path.translate(0, f.raw.ascent());
    }
    cached = f.outlines.insert(*code, path);
  }
  if (cached->isEmpty()) return {};
  QTransform t;
  t.scale(em / kDesignEm, em / kDesignEm);
  return t.map(*cached);
}


namespace {

QRawFont& sizedFont(Font& f, double em) {
  // Sizes are kept in hundredths of a point.
  const int key = int(std::lround(em * 100));
  auto sized = f.sized.find(key);
  if (sized == f.sized.end()) {
    if (f.sized.size() >= kMaxSizes) f.sized.clear();
    QRawFont font = f.raw;
    font.setPixelSize(key / 100.0);
    sized = f.sized.insert(key, font);
  }
  return *sized;
}

}  // namespace

QImage IconFont::render(const QString& name, const QSize& pixels, double em, const QColor& color) {
  Font& f = loaded();
  if (!f.ok || em <= 0 || pixels.isEmpty()) return {};
  const auto code = codePoint(name);
  if (!code) return {};
  const quint32 glyph = glyphOf(f, *code);
  if (glyph == 0) return {};
  QRawFont& font = sizedFont(f, em);
  const QImage alpha = font.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
  QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  if (alpha.isNull()) return out;
  // Where the glyph's box lies: the em square centred, the baseline an ascent below its top.
  const QRectF box = font.boundingRect(glyph);
  const QPointF origin((pixels.width() - em) / 2, (pixels.height() - em) / 2 + f.raw.ascent() * em / kDesignEm);
  const int left = int(std::floor(origin.x() + box.left())), top = int(std::floor(origin.y() + box.top()));
  const QRgb rgb = color.rgba();
  const int a0 = qAlpha(rgb);
  const QImage a8 = alpha.format() == QImage::Format_Alpha8 || alpha.format() == QImage::Format_Indexed8 ||
                            alpha.format() == QImage::Format_Grayscale8
                        ? alpha
                        : alpha.convertToFormat(QImage::Format_Alpha8);
  for (int y = 0; y < a8.height(); ++y) {
    const int oy = top + y;
    if (oy < 0 || oy >= out.height()) continue;
    const uchar* src = a8.constScanLine(y);
    QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(oy));
    for (int x = 0; x < a8.width(); ++x) {
      const int ox = left + x;
      if (ox < 0 || ox >= out.width() || src[x] == 0) continue;
      const int a = src[x] * a0 / 255;
      dst[ox] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), a));
    }
  }
  return out;
}

bool IconFont::draw(QPainter& painter, const QString& name, const QRectF& box, double em, const QColor& color) {
  Font& f = loaded();
  if (!f.ok || em <= 0) return false;
  const auto code = codePoint(name);
  if (!code) return false;
  const quint32 glyph = glyphOf(f, *code);
  if (glyph == 0) return false;
  QGlyphRun run;
  run.setRawFont(sizedFont(f, em));
  run.setGlyphIndexes({glyph});
  run.setPositions({QPointF(0, 0)});
  // The icons fill the em square above the baseline.
  const QPointF origin(box.center().x() - em / 2, box.center().y() - em / 2 + f.raw.ascent() * em / kDesignEm);
  const QPen pen = painter.pen();
  painter.setPen(color);
  painter.drawGlyphRun(origin, run);
  painter.setPen(pen);
  return true;
}

void IconFont::setFiles(const QString& fontFile, const QString& namesFile) {
  Font& f = font();
  f = Font();
  f.fontFile = fontFile;
  f.namesFile = namesFile;
}

}  // namespace zq::ui
