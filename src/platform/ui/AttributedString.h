#pragma once
// Text with runs of attributes: font, colours, kern, paragraph style, underline and
// strikethrough, baseline offset, link address, and attachments (an image or a view
// standing on the baseline). Lengths and ranges are in UTF-16 units.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <span>

namespace zq::ui {

class View;

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };
enum class TextAlignment { Left, Center, Right, Justified, Natural };
// Dotted: one line drawn as a row of dots.
enum class UnderlineStyle { None, Single, Thick, Double, Dotted };

struct ParagraphStyle {
  double lineSpacing = 0;
  double paragraphSpacing = 0;
  double firstLineHeadIndent = 0;
  double headIndent = 0;
  double tailIndent = 0;  // ≤ 0: from the trailing edge
  double minimumLineHeight = 0;
  double maximumLineHeight = 0;
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
  bool operator==(const ParagraphStyle&) const = default;
};

// An object in the text (the character U+FFFC): an image, or a view, with bounds whose
// origin is relative to the baseline (y < 0 goes below it).
struct TextAttachment {
  QImage image;
  QPointer<View> view;
  QRectF bounds;
};

struct TextAttributes {
  std::optional<QFont> font;
  std::optional<QColor> color;
  std::optional<QColor> backgroundColor;
  std::optional<double> kern;
  std::optional<ParagraphStyle> paragraph;
  UnderlineStyle underline = UnderlineStyle::None;
  std::optional<QColor> underlineColor;
  UnderlineStyle strikethrough = UnderlineStyle::None;
  std::optional<QColor> strikethroughColor;
  std::optional<double> baselineOffset;
  QString link;
  std::shared_ptr<TextAttachment> attachment;

  // Fields set in `other` override these.
  void merge(const TextAttributes& other);
  // Colours compare by their values; an attachment by its object.
  bool operator==(const TextAttributes& o) const;
  // A hash of the fields that equal attributes share.
  size_t hash(size_t seed = 0) const;
};

class AttributedString {
 public:
  struct Run {
    int start = 0;
    int length = 0;
    TextAttributes attributes;
  };

  AttributedString() = default;
  explicit AttributedString(const QString& text, const TextAttributes& attributes = {});
  static AttributedString attachment(std::shared_ptr<TextAttachment> attachment);

  const QString& text() const { return m_text; }
  int length() const { return int(m_text.size()); }
  bool isEmpty() const { return m_text.isEmpty(); }
  std::span<const Run> runs() const { return {m_runs.constData(), size_t(m_runs.size())}; }

  void append(const QString& text, const TextAttributes& attributes = {});
  void append(const AttributedString& other);
  // Merges `attributes` into [start, start + length) (clamped to the text).
  void addAttributes(int start, int length, const TextAttributes& attributes);
  // Replaces the attributes of [start, start + length).
  void setAttributes(int start, int length, const TextAttributes& attributes);
  TextAttributes attributesAt(int index) const;
  // Index of the run holding `index`.
  int runIndexAt(int index) const;
  AttributedString mid(int start, int length) const;
  // Changes every run's attributes in place with `change(TextAttributes&)`; runs it leaves
  // alike are merged.
  template <typename Change>
  void changeEachRun(Change&& change) {
    if (m_runs.isEmpty()) return;
    for (Run& run : m_runs) change(run.attributes);
    coalesce();
  }

  // Whether the text holds a control character that no font draws (any of C0, DEL and C1
  // but the line breaks and the tab), as a text from outside may.
  bool hasUndrawableControls() const;
  // The same string, runs and length, with each such character a zero-width space: what is
  // laid out and drawn for it, so that it shows as nothing rather than as a missing glyph's
  // box. The text itself (a label's, a field's) keeps it.
  AttributedString withUndrawableControlsHidden() const;

  bool operator==(const AttributedString& o) const;
  // A hash of the text and its runs (equal strings have equal hashes).
  size_t hash(size_t seed = 0) const;

 private:
  void splitAt(int index);
  void coalesce();
  QString m_text;
  // Shared by copies (a laid-out text keeps its source, the layout caches key by it) until
  // one of them changes.
  QList<Run> m_runs;
};

}  // namespace zq::ui
