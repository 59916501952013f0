#pragma once
// Attributed text: a text with runs of attributes (font, foreground colour, paragraph
// style, strikethrough, inline image). A plain value type over QtGui types that the view
// layer draws and measures; it knows nothing of views.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace zq {

enum class LineBreakMode { WordWrapping, CharWrapping, Clipping, TruncatingHead, TruncatingTail, TruncatingMiddle };
enum class TextAlignment { Natural, Left, Center, Right, Justified };

struct ParagraphStyle {
  qreal lineSpacing = 0;       // points between lines of a paragraph
  qreal paragraphSpacing = 0;  // points after a paragraph
  qreal firstLineHeadIndent = 0;
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
  bool operator==(const ParagraphStyle&) const = default;
};

// An inline image drawn in place of its character (U+FFFC) at the given size in points.
struct TextAttachment {
  QImage image;
  QSizeF size;
  bool operator==(const TextAttachment&) const = default;
};

// Strikethrough styles: none, or a single line.
inline constexpr int kStrikethroughNone = 0;
inline constexpr int kStrikethroughSingle = 1;

struct TextAttributes {
  std::optional<QFont> font;
  std::optional<QColor> foregroundColor;
  std::optional<ParagraphStyle> paragraphStyle;
  std::optional<int> strikethroughStyle;
  std::optional<TextAttachment> attachment;
  bool operator==(const TextAttributes&) const = default;

  // `other`'s present attributes over these.
  void merge(const TextAttributes& other);
};

class AttributedText {
 public:
  // A stretch of the text with one set of attributes. Runs are contiguous, cover the
  // whole text, and neighbours always differ.
  struct Run {
    qsizetype start = 0;
    qsizetype length = 0;
    TextAttributes attributes;
    bool operator==(const Run&) const = default;
  };

  AttributedText() = default;
  explicit AttributedText(const QString& text, const TextAttributes& attributes = {});
  // One object-replacement character carrying the image.
  static AttributedText fromImage(const QImage& image, const QSizeF& size, const TextAttributes& attributes = {});

  const QString& string() const { return m_text; }
  qsizetype length() const { return m_text.size(); }
  bool isEmpty() const { return m_text.isEmpty(); }
  const std::vector<Run>& runs() const { return m_runs; }
  // Attributes of the character at `index` (none outside the text).
  TextAttributes attributesAt(qsizetype index) const;

  // Sets the present attributes of `attributes` over the range, keeping the others.
  void addAttributes(const TextAttributes& attributes, qsizetype start, qsizetype length);
  // Replaces every attribute over the range.
  void setAttributes(const TextAttributes& attributes, qsizetype start, qsizetype length);
  void append(const AttributedText& other);

  bool operator==(const AttributedText&) const = default;

 private:
  template <typename Edit>
  void editRange(qsizetype start, qsizetype length, Edit edit);
  void normalize();

  QString m_text;
  std::vector<Run> m_runs;
};

}  // namespace zq
