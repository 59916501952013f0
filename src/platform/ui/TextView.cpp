/*
 * An editable, scrolling text field that keeps its content as plain UTF-16 text, with an optional
 * styled version laid over it. User changes (typing, paste, composition, deletion) all pass
 * through edit(), which asks the delegate, applies the length limit, moves the caret and then
 * announces the change. The text setters bypass that path: they swap the content and emit
 * textChanged without consulting the delegate. Measuring, caret placement and drawing share
 * textRect() and TextMetrics, so a change of font, inset, padding or spacing must refresh the
 * content size as well as the picture. Delegate calls may destroy the view, hence the QPointer
 * checks around them.
 */
#include "platform/ui/TextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLimit.h"
#include "platform/ui/TextMetrics.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zq::ui {

TextView::TextView(QObject* parent) : ScrollView(parent), m_font(TextMetrics::shared().font(12)) {
  // The keyboard service shows for any responder carrying this flag.
  setProperty("zqTextInput", true);
  setAlwaysBounceVertical(false);
  updateContentSize();
}

void TextView::setDelegate(TextViewDelegate* delegate, QObject* owner) {
  m_delegate.set(delegate, owner);
}

TextViewDelegate* TextView::delegate() const {
  return m_delegate.get();
}

void TextView::setAttributedText(const AttributedString& text) {
  // The styled text is laid out once; its plain text alone is never measured.
  replaceContent(text.text());
  // Must follow replaceContent(), which clears m_attributed.
  m_attributed = text;
  updateContentSize();
  setNeedsDisplay();
  Q_EMIT textChanged();
}

void TextView::setText(const QString& text) {
  replaceContent(text);
  updateContentSize();
  setNeedsDisplay();
  Q_EMIT textChanged();
}

// Resets everything that refers to positions in the old text: the caret goes to the end and any
// composition is dropped. It announces nothing; the callers do that once their state is complete.
void TextView::replaceContent(const QString& text) {
  m_attributed.reset();
  m_text = text;
  m_selStart = int(text.size());
  m_selLength = 0;
  m_markStart = -1;
  m_markLength = 0;
}

// While this is on, drawRect() leaves out both the text and the caret.
void TextView::setHostEditorActive(bool on) {
  m_hostEditor = on;
  setNeedsDisplay();
}

void TextView::setFont(const QFont& font) {
  m_font = font;
  updateContentSize();
  setNeedsDisplay();
}

void TextView::setTextColor(const QColor& color) {
  m_textColor = color;
  setNeedsDisplay();
}

void TextView::setTextContainerInset(const EdgeInsets& inset) {
  m_inset = inset;
  updateContentSize();
  setNeedsDisplay();
}

void TextView::setLineFragmentPadding(double padding) {
  if (m_lineFragmentPadding == padding) return;
  m_lineFragmentPadding = padding;
  updateContentSize();
  setNeedsDisplay();
}

// The area text is wrapped and drawn in. With bounds 200 wide, side insets of 8 and padding 5, it
// starts at x = 13 and is 174 wide. Sizes stop at 0 when the insets exceed the bounds.
QRectF TextView::textRect() const {
  const QRectF b = bounds();
  const double left = m_inset.left + m_lineFragmentPadding;
  const double width = std::max(0.0, b.width() - left - m_inset.right - m_lineFragmentPadding);
  return QRectF(left, m_inset.top, width, std::max(0.0, b.height() - m_inset.top - m_inset.bottom));
}

void TextView::setEditable(bool on) {
  m_editable = on;
  // The delegate may refuse to end editing; edit() still rejects changes then, because it checks
  // m_editable itself.
  if (!on && isFirstResponder()) resignFirstResponder();
}

// Out-of-range values are clamped, not rejected: with 5 characters, (3, 10) becomes (3, 2). The
// delegate hears only of a real difference, so setting the same range again from its callback does
// not loop.
void TextView::setSelectedRange(int start, int length) {
  const int s = std::clamp(start, 0, int(m_text.size()));
  const int l = std::clamp(length, 0, int(m_text.size()) - s);
  if (s == m_selStart && l == m_selLength) return;
  m_selStart = s;
  m_selLength = l;
  setNeedsDisplay();
  if (TextViewDelegate* d = delegate()) d->textViewDidChangeSelection(this);
}

bool TextView::replaceRange(int start, int length, const QString& replacement) {
  // An edit from elsewhere ends the composition; the marked text stays as it shows.
  return edit(start, length, replacement, -1, 0);
}

// Replaces a range and sets the new composition, where markStart -1 means none. False means the
// edit was refused or the view was destroyed on the way.
bool TextView::edit(int start, int length, const QString& replacement, int markStart, int markLength) {
  if (!m_editable || start < 0 || length < 0 || start + length > m_text.size()) return false;
  QPointer<TextView> self(this);
  // The delegate is shown the full replacement, before the length limit cuts it.
  if (TextViewDelegate* d = delegate(); d && !d->textViewShouldChangeText(this, start, length, replacement)) return false;
  if (!self) return false;
  // The limit holds for what is typed, pasted or committed; a composition still being
  // written is cut when it is committed.
  const bool composing = markStart >= 0 && markLength > 0;
  const QString fitting = composing ? replacement : fittingReplacement(m_text.size(), length, replacement, m_maxLength);
  const bool cut = fitting.size() < replacement.size();
  // Nothing fits and nothing would be removed, so the text stays untouched and no change is
  // announced. With a selection the edit goes on, since the selected text is still deleted.
  if (cut && fitting.isEmpty() && length == 0) {
    if (TextViewDelegate* d = delegate()) d->textViewDidReachMaxLength(this);
    return false;
  }
  // The styling belongs to the old text, so from the first edit on the view shows plain text.
  m_attributed.reset();
  m_text.replace(start, length, fitting);
  m_selStart = start + int(fitting.size());
  m_selLength = 0;
  // The composition is already the new one when the delegate hears of the change.
  m_markStart = markStart;
  m_markLength = markLength;
  textDidChangeByUser();
  if (cut && self)
    if (TextViewDelegate* d = delegate()) d->textViewDidReachMaxLength(this);
  return self;
}

// Announces in a fixed order: signal, delegate, notification. Each step may delete the view, so
// the next one checks first.
void TextView::textDidChangeByUser() {
  QPointer<TextView> self(this);
  updateContentSize();
  setNeedsDisplay();
  Q_EMIT textChanged();
  if (!self) return;
  if (TextViewDelegate* d = delegate()) d->textViewDidChange(this);
  if (self) NotificationCenter::defaultCenter().post(QString::fromLatin1(kTextViewTextDidChangeNotification), this);
}

// During a composition the new text replaces the marked range, not the selection.
bool TextView::insertText(const QString& text) {
  if (m_markStart >= 0) return commitMarkedText(text);
  return replaceRange(m_selStart, m_selLength, text);
}

bool TextView::paste(const QString& text) { return insertText(text); }

// The first call replaces the selection, later ones the previous marked text. With the caret at 3,
// "ni" marks (3, 2); "nih" then replaces those two characters and marks (3, 3). An empty string
// removes the marked text and ends the composition.
bool TextView::setMarkedText(const QString& preedit) {
  const int start = m_markStart >= 0 ? m_markStart : m_selStart;
  const int length = m_markStart >= 0 ? m_markLength : m_selLength;
  return preedit.isEmpty() ? edit(start, length, preedit, -1, 0) : edit(start, length, preedit, start, int(preedit.size()));
}

bool TextView::commitMarkedText(const QString& committed) {
  if (m_markStart < 0 && m_selLength == 0 && committed.isEmpty()) return true;  // nothing to commit
  const int start = m_markStart >= 0 ? m_markStart : m_selStart;
  const int length = m_markStart >= 0 ? m_markLength : m_selLength;
  return edit(start, length, committed, -1, 0);
}

bool TextView::deleteBackward() {
  if (m_selLength > 0) return replaceRange(m_selStart, m_selLength, QString());
  if (m_selStart == 0) return false;
  // One whole character (a surrogate pair counts as one).
  int from = m_selStart - 1;
  // For "a" followed by an emoji stored as two units, the caret is at 3 and from starts at 2;
  // stepping back to 1 removes both halves.
  if (from > 0 && m_text.at(from).isLowSurrogate() && m_text.at(from - 1).isHighSurrogate()) --from;
  return replaceRange(from, m_selStart - from, QString());
}

bool TextView::pressReturn() { return insertText(QStringLiteral("\n")); }

void TextView::setLineSpacing(double spacing) {
  if (m_lineSpacing == spacing) return;
  m_lineSpacing = spacing;
  updateContentSize();
  setNeedsDisplay();
}

void TextView::updateContentSize() {
  const double width = textRect().width();
  auto& m = TextMetrics::shared();
  // An empty text (or one ending in a new line) still holds a line for the cursor.
  QString measured = m_text;
  if (measured.isEmpty() || measured.endsWith(QLatin1Char('\n'))) measured += QLatin1Char(' ');
  TextAttributes attrs;
  attrs.font = m_font;
  if (m_lineSpacing > 0) attrs.paragraph = ParagraphStyle{.lineSpacing = m_lineSpacing};
  const QSizeF room(width, std::numeric_limits<double>::infinity());
  // Styled text brings its own fonts and paragraph styles, so m_font and m_lineSpacing apply only
  // to plain text.
  const QRectF r = m_attributed && !m_attributed->isEmpty() ? m.boundingRect(*m_attributed, room)
                                                            : m.boundingRect(AttributedString(measured, attrs), room);
  const double h = std::ceil(r.height()) + m_inset.top + m_inset.bottom;
  setContentSize(QSizeF(bounds().width(), h));
}

void TextView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // A new width wraps the text differently. updateContentSize() stores the bounds width, so the
  // test fails again until the next resize.
  if (contentSize().width() != bounds().width()) updateContentSize();
}

QRectF TextView::rectForRange(int start, int length) const {
  const int s = std::clamp(start, 0, int(m_text.size()));
  const int e = std::clamp(s + std::max(0, length), s, int(m_text.size()));
  const double width = textRect().width();
  auto& m = TextMetrics::shared();
  const double lh = m.lineHeight(m_font) + m_lineSpacing;
  const auto lines = m.lineRanges(m_text, m_font, width);
  // Line of a position: the last line starting at or before it.
  // After a trailing new line the cursor sits on an empty line of its own.
  const bool openLine = m_text.endsWith(QLatin1Char('\n'));
  auto lineOf = [&](int pos) {
    // This index is one past the last entry of lines, so the x offset below is skipped and the
    // caret stays at the left edge.
    if (openLine && pos == m_text.size()) return int(lines.size());
    int found = 0;
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].first <= pos) found = i;
    return found;
  };
  const int first = lines.isEmpty() ? 0 : lineOf(s);
  const int last = lines.isEmpty() ? 0 : lineOf(e);
  double x = textRect().left();
  if (first < lines.size()) x += m.advance(m_text.mid(lines[first].first, s - lines[first].first), m_font, 0);
  return QRectF(x, m_inset.top + first * lh, first == last ? 0 : width, (last - first + 1) * lh);
}

void TextView::scrollRangeToVisible(int start, int length) {
  const QRectF r = rectForRange(start, length);
  const double viewH = bounds().height();
  double y = contentOffset().y();
  if (r.bottom() + m_inset.bottom > y + viewH) y = r.bottom() + m_inset.bottom - viewH;
  // Tested second so that the top wins when the range is taller than the view.
  if (r.top() - m_inset.top < y) y = r.top() - m_inset.top;
  y = std::clamp(y, 0.0, std::max(0.0, contentSize().height() - viewH));
  setContentOffset(QPointF(contentOffset().x(), y));
}

bool TextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  QPointer<TextView> self(this);
  if (TextViewDelegate* d = delegate(); d && !d->textViewShouldBeginEditing(this)) return false;
  if (!self || !ScrollView::becomeFirstResponder()) return false;
  setNeedsDisplay();
  if (TextViewDelegate* d = delegate()) d->textViewDidBeginEditing(this);
  return true;
}

bool TextView::resignFirstResponder() {
  if (!isFirstResponder()) return ScrollView::resignFirstResponder();
  QPointer<TextView> self(this);
  if (TextViewDelegate* d = delegate(); d && !d->textViewShouldEndEditing(this)) return false;
  if (!self) return true;
  // The composition ends with what it shows.
  m_markStart = -1;
  // Only the mark is cleared; the text is unchanged, so no edit is announced.
  m_markLength = 0;
  ScrollView::resignFirstResponder();
  setNeedsDisplay();
  if (self)
    if (TextViewDelegate* d = delegate()) d->textViewDidEndEditing(this);
  return true;
}

void TextView::touchesEnded(const TouchSet& touches, TouchEvent* event) {
  ScrollView::touchesEnded(touches, event);
  if (m_editable && !isFirstResponder()) becomeFirstResponder();
}

void TextView::drawRect(QPainter& p, const QRectF& rect) {
  ScrollView::drawRect(p, rect);
  auto& m = TextMetrics::shared();
  const double width = textRect().width();
  TextAttributes attrs;
  attrs.font = m_font;
  attrs.color = m_textColor;
  if (m_lineSpacing > 0) attrs.paragraph = ParagraphStyle{.lineSpacing = m_lineSpacing};
  TextLayoutOptions options;
  options.maxSize = QSizeF(width, std::numeric_limits<double>::infinity());
  if (m_hostEditor) return;
  if (m_attributed && !m_attributed->isEmpty()) {
    m.draw(p, m.layout(*m_attributed, options), textRect().topLeft(), m_textColor);
    return;
  }
  // The caret is drawn outside this test, so an empty field still shows it.
  if (!m_text.isEmpty()) m.draw(p, m.layout(AttributedString(m_text, attrs), options), textRect().topLeft(), m_textColor);
  if (isEditing()) {
    const QRectF caret = rectForRange(m_selStart, 0);
    p.fillRect(QRectF(caret.x(), caret.y(), 2, m.lineHeight(m_font)), tintColor());
  }
}

}  // namespace zq::ui
