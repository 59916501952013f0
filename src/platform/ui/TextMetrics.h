#pragma once
// The one service that measures and draws text. Tests install FixedMetrics (simple
// arithmetic) or keep the default, which uses the bundled CJK fonts so that sizes are
// the same on every machine. Results are cached (LRU) by text, attributes and options.
#include "platform/ui/AttributedString.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <limits>
#include <memory>
#include <utility>

class QPainter;

namespace zq::ui {

// Characters set on the em grid (ideographs, kana, hangul, full-width forms and the
// punctuation of Chinese text, emoji).
bool isWideCharacter(char32_t c);
// Whether a justified line may open up between two neighbouring characters: beside a wide
// character or after a space between words, never inside a Latin word or a number (the
// letters of "wifi" and the digits and points of "2.4.1" stay together).
bool justificationOpensBetween(char32_t before, char32_t after);

// The weights of the system font.
enum class FontWeight { Regular, Medium, Semibold, Bold };

struct TextLayoutOptions {
  QSizeF maxSize{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  LineBreakMode lineBreak = LineBreakMode::WordWrap;
  int maxLines = 0;  // 0: unlimited
  // The line break mode of the paragraph style wins unless this is set (labels).
  bool overrideParagraphBreak = false;
};

struct TextFragment {
  int start = 0;       // in the source text (UTF-16)
  int length = 0;
  QString display;     // what is drawn (differs from the source where truncated)
  double x = 0;        // from the line's left edge
  double width = 0;
  int run = -1;        // run of the source holding the attributes
};

struct TextLine {
  int start = 0;
  int length = 0;
  QRectF rect;          // line fragment rect, origin at the text's top left
  double baseline = 0;  // y of the baseline
  double usedWidth = 0;
  bool truncated = false;
  QList<TextFragment> fragments;
};

// The shaped glyphs of a layout's fragments, made at its first drawing and shared by its
// copies (see TextMetrics::draw).
struct TextDrawCache;

struct TextLayout {
  AttributedString source;
  QList<TextLine> lines;
  QSizeF size{0, 0};  // used size: widest line × total height
  bool truncated = false;
  std::shared_ptr<TextDrawCache> drawCache;  // null: drawn without one
  // UTF-16 index of the character under `point` (text coordinates), or -1 outside.
  int indexAt(const QPointF& point) const;
  // The rect of the character at `index` (for attachments and links).
  QRectF rectForIndex(int index) const;
};

class TextMetrics {
 public:
  virtual ~TextMetrics();

  // The installed service (the font-backed default unless a test installed another).
  static TextMetrics& shared();
  static void install(std::shared_ptr<TextMetrics> metrics);

  // The system font at `size` points.
  QFont font(double size, bool bold = false) const { return font(size, bold ? FontWeight::Bold : FontWeight::Regular); }
  virtual QFont font(double size, FontWeight weight) const;
  // Width of `text` on one line in `font` with `kern` added after each character.
  virtual double advance(const QString& text, const QFont& font, double kern) const = 0;
  virtual double ascent(const QFont& font) const = 0;
  virtual double descent(const QFont& font) const = 0;
  // The height of one line, measured on the text "reference".
  virtual double lineHeight(const QFont& font) const = 0;
  // Width of text.left(i) for every i in 0…size (one pass; layouts use it per run).
  virtual QList<double> prefixAdvances(const QString& text, const QFont& font, double kern) const;

  QSizeF singleLineSize(const QString& text, const QFont& font, double kern = 0) const;
  TextLayout layout(const AttributedString& text, const TextLayoutOptions& options) const;
  // Line-fragment-origin semantics: the rect starts at (0, 0) and holds whole lines.
  QRectF boundingRect(const AttributedString& text, const QSizeF& maxSize, LineBreakMode lineBreak = LineBreakMode::WordWrap,
                      int maxLines = 0) const;
  // [start, length) of each line of `text` wrapped at `width`.
  QList<std::pair<int, int>> lineRanges(const QString& text, const QFont& font, double width) const;

  // Draws a laid-out text with its top left at `origin`.
  void draw(QPainter& painter, const TextLayout& layout, const QPointF& origin, const QColor& defaultColor = Qt::black) const;
  void drawText(QPainter& painter, const QString& text, const QFont& font, const QColor& color, const QPointF& topLeft) const;

  void clearCache();
  int cacheSize() const;

 protected:
  TextMetrics();
  // Draws one fragment's text in `font` with the left end of its baseline at `at` (the
  // painter's pen set): the font's own advances here.
  virtual void drawFragment(QPainter& painter, const QString& text, const QFont& font, double kern,
                            const QPointF& at) const;
  // Whether a drawn layout may keep its fragments' shaped glyphs and draw them again as
  // they are (metrics that place each character themselves say no).
  virtual bool keepsShapedGlyphs() const { return true; }

 private:
  TextLayout computeLayout(const AttributedString& text, const TextLayoutOptions& options) const;
  struct Cache;
  std::unique_ptr<Cache> m_cache;
};

// Measures with the bundled Noto Sans CJK SC, hinting off, design metrics on, sizes in
// points. Medium and semibold use the family's medium face where it is installed; without
// it medium draws with the regular face and semibold with the bold one.
class FontTextMetrics : public TextMetrics {
 public:
  FontTextMetrics();
  using TextMetrics::font;
  QFont font(double size, FontWeight weight) const override;
  double advance(const QString& text, const QFont& font, double kern) const override;
  double ascent(const QFont& font) const override;
  double descent(const QFont& font) const override;
  double lineHeight(const QFont& font) const override;
  QList<double> prefixAdvances(const QString& text, const QFont& font, double kern) const override;
  // The family in use: the system's when its font database has it, else registered from
  // the bundled files ("" when neither has it).
  static QString family();
};

// Arithmetic metrics: a CJK character is `size` wide, any other 0.55 × size, and a
// line is 1.2 × size high (ascent = size, descent = 0.2 × size).
class FixedMetrics : public TextMetrics {
 public:
  FixedMetrics() = default;
  double advance(const QString& text, const QFont& font, double kern) const override;
  double ascent(const QFont& font) const override;
  double descent(const QFont& font) const override;
  double lineHeight(const QFont& font) const override;
  static bool isWide(char32_t c);

 protected:
  // Each character in the middle of the cell these metrics give it, so that the picture
  // keeps the layout's arithmetic: no gap after a narrow glyph, no overlap after a wide one.
  void drawFragment(QPainter& painter, const QString& text, const QFont& font, double kern,
                    const QPointF& at) const override;
  bool keepsShapedGlyphs() const override { return false; }
};

}  // namespace zq::ui
