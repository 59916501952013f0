#include "platform/ui/Label.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MinuteTurn.h"
#include "platform/ui/TextMetrics.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <typeinfo>

namespace zq::ui {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();

// Whether the text's lines stand where they are whatever width it is laid out at (as long
// as none wraps): lines are shifted by the room a width leaves when centred or
// right-aligned, and a tail indent from the leading edge depends on the width.
bool labelLayoutIsWidthFree(const AttributedString& text, TextAlignment labelAlignment) {
  const auto shifts = [](TextAlignment a) { return a == TextAlignment::Center || a == TextAlignment::Right; };
  for (const auto& run : text.runs()) {
    const auto& ps = run.attributes.paragraph;
    if (ps ? shifts(ps->alignment) || ps->tailIndent > 0 : shifts(labelAlignment)) return false;
  }
  return true;
}

double fontSizeOf(const QFont& font) {
  const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
  return size > 0 ? size : 1;
}

// The most of a text that a frame of `width` × `height` (or of `lines` lines) can show, or
// -1 when the frame does not bound it: the lines that fit, each at least half the smallest
// font's size high, of characters at least a tenth of it wide. A longer text is cut there
// before it is laid out, so a label handed a megabyte lays out what its frame shows.
qsizetype labelShownLengthBound(const AttributedString& text, const QFont& base, double width, double height,
                                int lines) {
  if (!(width > 0) || std::isinf(width) || ((!(height > 0) || std::isinf(height)) && lines <= 0)) return -1;
  double smallest = fontSizeOf(base);
  for (const auto& run : text.runs()) {
    if (run.attributes.font) smallest = std::min(smallest, fontSizeOf(*run.attributes.font));
  }
  double fit = lines > 0 ? lines : kInf;
  if (height > 0 && !std::isinf(height)) fit = std::min(fit, std::ceil(height / (smallest / 2)) + 1);
  const double perLine = std::ceil(width / (smallest / 10)) + 8;
  const double bound = fit * perLine + 64;
  return bound < double(text.length()) ? qsizetype(bound) : -1;
}

// `length` moved back to the start of the character it falls in (a surrogate pair or a
// base with its marks stays whole).
qsizetype characterStartAtOrBefore(const QString& text, qsizetype length) {
  for (int back = 0; back < 32 && length > 1; ++back) {
    const QChar at = text.at(length);
    if (!at.isLowSurrogate() && !at.isMark() && at.category() != QChar::Other_Format) break;
    --length;
  }
  return length;
}
}  // namespace

Label::Label(QObject* parent) : View(parent), m_font(TextMetrics::shared().font(17)) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

Label::Label(const QString& text, QObject* parent) : Label(parent) { m_text = text; }

QString Label::text() const { return m_attributed ? m_attributed->text() : m_text; }

void Label::setText(const QString& text) {
  stopTimedText();
  setPlainText(text);
}

void Label::setPlainText(const QString& text) {
  if (!m_attributed && text == m_text) return;
  m_attributed.reset();
  m_text = text;
  textChanged();
}

void Label::setTimedTextSource(std::function<QString()> text) {
  if (!text) {
    setText(QString());
    return;
  }
  m_timedText = std::move(text);
  readTimedText(true);
}

void Label::readTimedText(bool first) {
  QString text;
  bool seconds = false;
  {
    MinuteTurn::Reading reading;
    text = m_timedText();
    seconds = reading.countsSeconds();
  }
  // A text that reads the same after the turn changes nothing (and draws nothing).
  setPlainText(text);
  if (!m_timedText || (!first && seconds == m_timedSeconds)) return;
  // Counting seconds, it is read again at each second until it counts minutes.
  m_timedSeconds = seconds;
  MinuteTurn::observe(this, [this] {
    if (m_timedText) readTimedText(false);
  }, seconds);
}

void Label::stopTimedText() {
  if (!m_timedText) return;
  m_timedText = nullptr;
  MinuteTurn::stopObserving(this);
}

AttributedString Label::attributedText() const {
  if (m_attributed) return *m_attributed;
  TextAttributes a;
  a.font = m_font;
  a.color = m_textColor;
  return AttributedString(m_text, a);
}

void Label::setAttributedText(const AttributedString& text) {
  stopTimedText();
  m_attributed = text;
  textChanged();
}

void Label::invalidateTextLayout() {
  ++m_generation;
  setNeedsDisplay();
}

void Label::textChanged() {
  invalidateIntrinsicContentSize();
  invalidateTextLayout();
}

// Setting what a label already has changes nothing: its superview is not laid out again
// (a layout pass that applies the same look would otherwise ask for itself again).
void Label::setFont(const QFont& font) {
  if (font == m_font) return;
  m_font = font;
  textChanged();
}

void Label::setTextColor(const QColor& color) {
  if (color == m_textColor) return;
  m_textColor = color;
  invalidateTextLayout();
}

void Label::setHighlightedTextColor(const QColor& color) {
  if (color == m_highlightedColor) return;
  m_highlightedColor = color;
  invalidateTextLayout();
}

void Label::setHighlighted(bool on) {
  m_highlighted = on;
  invalidateTextLayout();
}

void Label::setEnabled(bool on) {
  m_enabled = on;
  invalidateTextLayout();
}

void Label::setTextAlignment(TextAlignment alignment) {
  m_alignment = alignment;
  invalidateTextLayout();
}

void Label::setNumberOfLines(int lines) {
  m_lines = std::max(0, lines);
  textChanged();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  m_breakMode = mode;
  textChanged();
}

void Label::setShadowColor(const QColor& color) {
  m_shadowColor = color;
  invalidateTextLayout();
}

void Label::setShadowOffset(const QSizeF& offset) {
  m_shadowOffset = offset;
  invalidateTextLayout();
}

void Label::setPreferredMaxLayoutWidth(double width) {
  m_preferredMaxWidth = width;
  invalidateIntrinsicContentSize();
}

TextLayout Label::layoutFor(double width, double height, int lines) const {
  return *sharedLayout(width, height, lines);
}

std::shared_ptr<const TextLayout> Label::sharedLayout(double width, double height, int lines) const {
  // The last few layouts are kept: a frame asks for the same ones each time.
  const TextMetrics* metrics = &TextMetrics::shared();
  for (const CachedLayout& c : m_cache)
    if (c.layout && c.generation == m_generation && c.metrics == metrics && c.width == width && c.height == height &&
        c.lines == lines)
      return c.layout;
  // A row measures its labels first (unbounded, or at their width) and then draws them in
  // the frames it gave them: a layout that nothing cut, whatever height limit it was made
  // at, and that fits the frame (or is one line) is the frame's layout too (so is the one
  // made for the bounds the layout of the text rect inside them, which is as high as the
  // text). One made at an unbounded width serves any width it fits when every line starts
  // at the left edge whatever the width.
  const auto unbounded = [](double side) { return side <= 0 || std::isinf(side); };
  for (const CachedLayout& c : m_cache) {
    if (!c.layout || c.generation != m_generation || c.metrics != metrics || c.lines != lines || c.layout->truncated)
      continue;
    // A height limit drops the lines below it, never the first.
    if (!unbounded(height) && c.layout->lines.size() > 1 && c.layout->size.height() > height) continue;
    if (c.width == width) return c.layout;
    if (unbounded(c.width) && !unbounded(width) && c.layout->size.width() <= width && c.widthFree) return c.layout;
  }
  bool widthFree = false;
  auto layout = std::make_shared<const TextLayout>(computeLayout(width, height, lines, widthFree));
  CachedLayout& slot = m_cache[m_nextSlot];
  m_nextSlot = (m_nextSlot + 1) % int(std::size(m_cache));
  slot = CachedLayout{layout, m_generation, widthFree, metrics, width, height, lines};
  return layout;
}

TextLayout Label::computeLayout(double width, double height, int lines, bool& widthFree) const {
  AttributedString s = displayText();
  widthFree = labelLayoutIsWidthFree(s, m_alignment);
  // The label's font, colour and paragraph settings fill what the text leaves unset.
  TextAttributes base;
  base.font = m_font;
  base.color = m_textColor;
  ParagraphStyle ps;
  ps.alignment = m_alignment;
  ps.lineBreakMode = m_breakMode;
  qsizetype shown = labelShownLengthBound(s, m_font, width, height, lines);
  if (shown >= 0) shown = characterStartAtOrBefore(s.text(), shown);
  // The text as it is laid out: what the frame can show, each run filled in place.
  AttributedString filled = shown >= 0 ? s.mid(0, int(shown)) : std::move(s);
  filled.changeEachRun([&](TextAttributes& own) {
    TextAttributes a = base;
    a.merge(own);
    if (!own.paragraph) a.paragraph = ps;
    own = std::move(a);
  });
  TextLayoutOptions o;
  o.maxSize = QSizeF(width > 0 ? width : kInf, height > 0 ? height : kInf);
  o.lineBreak = m_breakMode;
  o.maxLines = lines;
  TextLayout layout = TextMetrics::shared().layout(filled, o);
  if (shown >= 0) layout.truncated = true;
  return layout;
}

QRectF Label::textRectForBounds(const QRectF& b, int lines) const {
  const double h = std::min(sharedLayout(b.width(), b.height(), lines)->size.height(), b.height());
  return QRectF(b.x(), b.y() + (b.height() - h) / 2, b.width(), h);
}

void Label::drawTextInRect(QPainter& p, const QRectF& rect) {
  const std::shared_ptr<const TextLayout> kept =
      sharedLayout(rect.width(), rect.height() > 0 ? rect.height() : 0, m_lines);
  const TextLayout& l = *kept;
  // The text is centred vertically in the rect; a line taller than the rect overflows it
  // evenly above and below.
  const QPointF origin(rect.x(), rect.y() + std::min(0.0, (rect.height() - l.size.height()) / 2));
  QColor color = m_textColor;
  if (m_highlighted && m_highlightedColor.isValid()) color = m_highlightedColor;
  if (!m_enabled) color.setAlphaF(color.alphaF() * 0.45f);
  // The layout is aligned within the rect's width already.
  auto& metrics = TextMetrics::shared();
  if (m_shadowColor.isValid() && m_shadowColor.alpha() > 0) {
    TextLayout shadow = l;
    AttributedString src = shadow.source;
    for (const auto& run : src.runs()) {
      TextAttributes a;
      a.color = m_shadowColor;
      shadow.source.addAttributes(run.start, run.length, a);
    }
    metrics.draw(p, shadow, origin + QPointF(m_shadowOffset.width(), m_shadowOffset.height()), m_shadowColor);
  }
  if (m_highlighted && m_highlightedColor.isValid()) {
    TextLayout hl = l;
    TextAttributes a;
    a.color = color;
    hl.source.addAttributes(0, hl.source.length(), a);
    metrics.draw(p, hl, origin, color);
  } else if (!m_enabled) {
    p.save();
    p.setOpacity(p.opacity() * 0.45);
    metrics.draw(p, l, origin, color);
    p.restore();
  } else {
    metrics.draw(p, l, origin, color);
  }
}

bool Label::drawMovingText(QPainter& p, const QRectF& rect) {
  // Only a plain label is known to draw nothing but its text and shadow.
  if (typeid(*this) != typeid(Label) || !layer().hasAdvancingMotion()) {
    if (!m_moving.pixels.isNull()) m_moving = MovingText();
    return false;
  }
  const QTransform t = p.worldTransform();
  // Only a label shown at the device's own scale: one that grows or shrinks would need a
  // new picture at every frame.
  const double scale = Device::profile().scale;
  if (p.viewTransformEnabled() || t.type() > QTransform::TxScale || std::abs(t.m11() - scale) > 1e-9 ||
      std::abs(t.m22() - scale) > 1e-9)
    return false;
  const std::shared_ptr<const TextLayout> layout = sharedLayout(rect.width(), rect.height() > 0 ? rect.height() : 0, m_lines);
  const bool same = m_moving.layout == layout && m_moving.generation == m_generation && m_moving.rect == rect &&
                    m_moving.scaleX == t.m11() && m_moving.scaleY == t.m22() && m_moving.text == m_textColor &&
                    m_moving.highlighted == m_highlightedColor && m_moving.shadow == m_shadowColor &&
                    m_moving.shadowOffset == m_shadowOffset && m_moving.isHighlighted == m_highlighted &&
                    m_moving.enabled == m_enabled && !m_moving.pixels.isNull();
  if (!same) {
    // A line taller than the rect overflows it evenly; glyphs and the shadow reach a little beyond.
    const double over = std::max(0.0, (layout->size.height() - rect.height()) / 2);
    const double pad = 2 + std::max(std::abs(m_shadowOffset.width()), std::abs(m_shadowOffset.height()));
    const QRectF area = rect.adjusted(-pad, -over - pad, pad, over + pad);
    const QSize pixels(int(std::ceil(area.width() * t.m11())), int(std::ceil(area.height() * t.m22())));
    if (pixels.isEmpty() || pixels.width() > 8192 || qint64(pixels.width()) * pixels.height() > 2 << 20) return false;
    QImage img(pixels, QImage::Format_ARGB32_Premultiplied);
    // Text sizes follow the device's resolution: the picture's is the device's.
    if (const auto* device = dynamic_cast<const QImage*>(p.device())) {
      img.setDotsPerMeterX(device->dotsPerMeterX());
      img.setDotsPerMeterY(device->dotsPerMeterY());
    } else {
      img.setDotsPerMeterX(qRound(p.device()->logicalDpiX() / 0.0254));
      img.setDotsPerMeterY(qRound(p.device()->logicalDpiY() / 0.0254));
    }
    img.fill(Qt::transparent);
    {
      QPainter ip(&img);
      ip.setRenderHints(p.renderHints());
      ip.setTransform(QTransform(t.m11(), 0, 0, t.m22(), -area.left() * t.m11(), -area.top() * t.m22()));
      drawTextInRect(ip, rect);
    }
    m_moving = MovingText{layout,         m_generation, rect,          t.m11(),    t.m22(), m_textColor, m_highlightedColor,
                          m_shadowColor, m_shadowOffset, m_highlighted, m_enabled, area,    img};
    // The rows any of its pixels (glyphs, their soft edges, the shadow) reach.
    for (int y = 0; y < img.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      if (std::any_of(row, row + img.width(), [](QRgb px) { return qAlpha(px) != 0; })) {
        if (m_moving.lastInkRow < m_moving.firstInkRow) m_moving.firstInkRow = y;
        m_moving.lastInkRow = y;
      }
    }
    ++m_movingPictures;
  }
  const QPointF at = t.map(m_moving.area.topLeft());
  p.save();
  p.resetTransform();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QPoint(int(std::round(at.x())), int(std::round(at.y()))), m_moving.pixels);
  p.restore();
  return true;
}

void Label::drawRect(QPainter& p, const QRectF& rect) {
  Q_UNUSED(rect);
  m_drawnFromPicture = false;
  if (text().isEmpty()) return;
  // Not clipped to the bounds: glyphs may overflow a box lower than a line (the view's
  // clipsToBounds clips them).
  const QRectF textRect = textRectForBounds(bounds(), m_lines);
  m_drawnFromPicture = drawMovingText(p, textRect);
  if (!m_drawnFromPicture) drawTextInRect(p, textRect);
}

std::optional<QRectF> Label::movingTextInk() const {
  if (!m_drawnFromPicture || m_moving.pixels.isNull()) return std::nullopt;
  const QRectF& a = m_moving.area;
  if (m_moving.lastInkRow < m_moving.firstInkRow) return QRectF(a.left(), a.top(), a.width(), 0);
  return QRectF(a.left(), a.top() + m_moving.firstInkRow / m_moving.scaleY, a.width(),
                (m_moving.lastInkRow - m_moving.firstInkRow + 1) / m_moving.scaleY);
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
  if (text().isEmpty()) return {0, 0};
  // One line is as wide as its text, whatever the width offered (sizeToFit offers the
  // label's own): only labels of more lines wrap at the given width.
  const double w = size.width() > 0 && m_lines != 1 ? size.width() : kInf;
  return sharedLayout(w, 0, m_lines)->size;
}

QSizeF Label::intrinsicContentSize() const {
  if (text().isEmpty()) return {0, 0};
  const double w = m_lines != 1 && m_preferredMaxWidth > 0 ? m_preferredMaxWidth : kInf;
  return sharedLayout(w, 0, m_lines)->size;
}

QSizeF Label::intrinsicContentSizeForWidth(double width) const {
  if (m_lines == 1 || width <= 0 || text().isEmpty()) return intrinsicContentSize();
  return sharedLayout(width, 0, m_lines)->size;
}

bool Label::isAccessibilityElement() const {
  // A label is an element unless told otherwise.
  return accessibilityElementSetting() != 0;
}

QString Label::accessibilityLabel() const {
  const QString own = View::accessibilityLabel();
  return own.isEmpty() ? text() : own;
}

AccessibilityTraits Label::accessibilityTraits() const { return View::accessibilityTraits() | TraitStaticText; }

}  // namespace zq::ui
