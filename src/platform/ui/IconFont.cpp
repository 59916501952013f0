#include "platform/ui/IconFont.h"

#include "platform/foundation/Log.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>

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
};

Font& font() {
  static Font f;
  return f;
}

// The name table is a list of `"name": hex,` lines.
QHash<QString, char32_t> readNames(const QString& path) {
  QHash<QString, char32_t> codes;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return codes;
  static const QRegularExpression line(QStringLiteral("\"([a-z0-9_]+)\"\\s*:\\s*([0-9a-fA-F]{2,6})\\s*,?"));
  auto it = line.globalMatch(QString::fromUtf8(f.readAll()));
  while (it.hasNext()) {
    const auto m = it.next();
    bool ok = false;
    const uint code = m.captured(2).toUInt(&ok, 16);
    if (ok && code > 0 && code <= 0x10FFFF) codes.insert(m.captured(1), char32_t(code));
  }
  return codes;
}

constexpr double kDesignEm = 1000;

Font& loaded() {
  Font& f = font();
  if (f.loaded) return f;
  f.loaded = true;
  f.raw = QRawFont(f.fontFile, kDesignEm, QFont::PreferNoHinting);
  f.codes = readNames(f.namesFile);
  f.ok = f.raw.isValid() && !f.codes.isEmpty();
  if (!f.ok)
    qCWarning(lcFoundation) << "icons: the icon font" << f.fontFile << "or its names" << f.namesFile
                            << "could not be read; icons are not drawn";
  return f;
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
    const char32_t ucs4[] = {*code};
    const QList<quint32> glyphs = f.raw.glyphIndexesForString(QString::fromUcs4(ucs4, 1));
    QPainterPath path;
    if (!glyphs.isEmpty() && glyphs.first() != 0) {
      // Font outlines sit on the baseline; the icons fill the em square above it.
      path = f.raw.pathForGlyph(glyphs.first());
      path.translate(0, f.raw.ascent());
    }
    cached = f.outlines.insert(*code, path);
  }
  if (cached->isEmpty()) return {};
  QTransform t;
  t.scale(em / kDesignEm, em / kDesignEm);
  return t.map(*cached);
}

bool IconFont::draw(QPainter& painter, const QString& name, const QRectF& box, double em, const QColor& color) {
  QPainterPath path = outline(name, em);
  if (path.isEmpty()) return false;
  path.translate(box.center().x() - em / 2, box.center().y() - em / 2);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, color);
  painter.restore();
  return true;
}

void IconFont::setFiles(const QString& fontFile, const QString& namesFile) {
  Font& f = font();
  f = Font();
  f.fontFile = fontFile;
  f.namesFile = namesFile;
}

}  // namespace zq::ui
