#pragma once
// Read-only text: plain or attributed, font, colours, alignment, number of lines
// (0 = unlimited), break mode and shadow. Text is centred vertically in the bounds;
// the intrinsic size comes from the text metrics service.
#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

#include <QFont>
#include <functional>
#include <type_traits>
#include <memory>
#include <optional>

namespace zq::ui {

struct TextLayout;

class Label : public View {
  Q_OBJECT
 public:
  explicit Label(QObject* parent = nullptr);
  explicit Label(const QString& text, QObject* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  // A text that tells how long ago something was ("3分钟前"): `text()` now, and again at
  // each turn of the minute (MinuteTurn), until another text is set; while what it read
  // counts seconds ("11秒前", MinuteTurn::noteSecondsShown), at each second. It returns a QString:
  // a lambda returning `a + b` of two texts would hand back a builder that refers to its
  // own temporaries.
  template <typename Text>
  void setTimedText(Text&& text) {
    static_assert(std::is_same_v<std::invoke_result_t<Text&>, QString>, "a timed text returns a QString");
    setTimedTextSource(std::function<QString()>(std::forward<Text>(text)));
  }
  bool hasTimedText() const { return bool(m_timedText); }
  // The attributed text (built from the plain settings when none was set).
  AttributedString attributedText() const;
  void setAttributedText(const AttributedString& text);
  // Whether an attributed text was set (and no plain one since).
  bool hasAttributedText() const { return m_attributed.has_value(); }
  QFont font() const { return m_font; }
  void setFont(const QFont& font);
  QColor textColor() const { return m_textColor; }
  void setTextColor(const QColor& color);
  QColor highlightedTextColor() const { return m_highlightedColor; }
  void setHighlightedTextColor(const QColor& color);
  bool isHighlighted() const { return m_highlighted; }
  void setHighlighted(bool on);
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool on);
  TextAlignment textAlignment() const { return m_alignment; }
  void setTextAlignment(TextAlignment alignment);
  int numberOfLines() const { return m_lines; }
  void setNumberOfLines(int lines);
  LineBreakMode lineBreakMode() const { return m_breakMode; }
  void setLineBreakMode(LineBreakMode mode);
  QColor shadowColor() const { return m_shadowColor; }
  void setShadowColor(const QColor& color);
  QSizeF shadowOffset() const { return m_shadowOffset; }
  void setShadowOffset(const QSizeF& offset);
  double preferredMaxLayoutWidth() const { return m_preferredMaxWidth; }
  void setPreferredMaxLayoutWidth(double width);

  // Where the text goes inside `bounds` for at most `lines` lines (override to inset).
  virtual QRectF textRectForBounds(const QRectF& bounds, int lines) const;
  // Draws the text into `rect` (override to adjust, then call this).
  virtual void drawTextInRect(QPainter& painter, const QRectF& rect);

  // A one-line label's text width, whatever the width offered; more lines wrap at it.
  QSizeF sizeThatFits(const QSizeF& size) const override;
  QSizeF intrinsicContentSize() const override;
  QSizeF intrinsicContentSizeForWidth(double width) const override;
  void drawRect(QPainter& painter, const QRectF& rect) override;

  // How many times the text of this label, while it moves, was drawn into the picture
  // that its frames then put down (once until what it shows or its scale changes).
  int movingTextPicturesMade() const { return m_movingPictures; }
  // The rows (in the label's coordinates, across the picture's width) that the moving text
  // inked when the label was last drawn from that picture: where its frames change the
  // screen, narrower than its box. std::nullopt when the last drawing was not one.
  std::optional<QRectF> movingTextInk() const;

  bool isAccessibilityElement() const override;
  QString accessibilityLabel() const override;
  AccessibilityTraits accessibilityTraits() const override;
  QString visibleText() const override { return text(); }

 protected:
  TextLayout layoutFor(double width, double height, int lines) const;
  // The text as drawn (subclasses add attributes, e.g. for links).
  virtual AttributedString displayText() const { return attributedText(); }
  // Subclasses call this when displayText changes for their own reasons.
  void invalidateTextLayout();

 private:
  void textChanged();
  // The layout for the frame, made or kept (shared with the cache slot holding it).
  std::shared_ptr<const TextLayout> sharedLayout(double width, double height, int lines) const;
  // `widthFree`: whether its lines stand where they are at any width none of them wraps at.
  TextLayout computeLayout(double width, double height, int lines, bool& widthFree) const;
  void setPlainText(const QString& text);
  void setTimedTextSource(std::function<QString()> text);
  // Reads the timed text and listens at the cadence it counts in.
  void readTimedText(bool first);
  void stopTimedText();
  QString m_text;
  std::optional<AttributedString> m_attributed;
  std::function<QString()> m_timedText;
  bool m_timedSeconds = false;  // the timed text last read counted seconds
  QFont m_font;
  QColor m_textColor = Qt::black;
  QColor m_highlightedColor;
  QColor m_shadowColor;
  QSizeF m_shadowOffset{0, -1};
  bool m_highlighted = false;
  bool m_enabled = true;
  TextAlignment m_alignment = TextAlignment::Natural;
  int m_lines = 1;
  LineBreakMode m_breakMode = LineBreakMode::TruncateTail;
  double m_preferredMaxWidth = 0;
  quint64 m_generation = 0;
  struct CachedLayout {
    std::shared_ptr<const TextLayout> layout;
    quint64 generation = 0;
    bool widthFree = false;
    const void* metrics = nullptr;
    double width = -1, height = -1;
    int lines = -1;
  };
  // The text of a plain label that moves on its own (a marquee) drawn once at the device's
  // scale and put down at whole device pixels each frame, instead of laying out its glyphs
  // (and its shadow's) again at every frame; kept while it shows the same.
  struct MovingText {
    std::shared_ptr<const TextLayout> layout;
    quint64 generation = 0;
    QRectF rect;
    double scaleX = 0, scaleY = 0;
    QColor text, highlighted, shadow;
    QSizeF shadowOffset;
    bool isHighlighted = false, enabled = true;
    QRectF area;  // what the picture covers, in the label's coordinates
    QImage pixels;
    int firstInkRow = 0, lastInkRow = -1;  // the picture's rows its text inks (none when last < first)
  };
  bool drawMovingText(QPainter& painter, const QRectF& rect);
  MovingText m_moving;
  int m_movingPictures = 0;
  bool m_drawnFromPicture = false;  // the last drawing put the moving text's picture down
  // A frame asks for up to three layouts (the intrinsic size, the bounds and the text
  // rect inside them); a fourth slot leaves room for a subclass's inset rect.
  mutable CachedLayout m_cache[4];
  mutable int m_nextSlot = 0;
};

}  // namespace zq::ui
