/*
 * Holds a text with its selection and marked range, and draws it on one line with a caret, border
 * and clear button. Typing, deleting, pasting, clearing and composing all end in replaceRange,
 * which asks the delegate, applies the length limit, changes the text and then notifies. Selection
 * and mark are UTF-16 offsets into the text, so the drawn string must keep its length. Delegates
 * and event handlers may destroy the field during a call, which is why several methods hold a
 * QPointer to it and test it before going on.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextLimit.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <limits>

namespace zq::ui {

namespace {
// The caret's width. It stands after the character before it, or before the first one,
// for which a field without a border keeps this much free at its left edge: the caret
// never lies on the first character.
constexpr double kTextFieldCaretWidth = 2;

// The field draws one line: each line break of its text shows as one space, so that the
// drawn text keeps the text's length and the caret its place, while the text keeps it.
QString oneLine(QString text) {
  // Units are swapped one for one, so a CR LF pair shows as two spaces and later offsets still
  // match.
  for (QChar& c : text) {
    const char16_t u = c.unicode();
    if (u == u'\n' || u == u'\r' || u == 0x0b || u == 0x0c || u == 0x85 || u == 0x2028 || u == 0x2029) c = QChar(u' ');
  }
  return text;
}
}  // namespace

TextField::TextField(QObject* parent) : Control(parent), m_font(TextMetrics::shared().font(17)) {
  setOpaque(false);
  setContentVerticalAlignment(ContentVerticalAlignment::Center);
}

void TextField::setDelegate(TextFieldDelegate* delegate, QObject* owner) {
  m_delegate.set(delegate, owner);
}

TextFieldDelegate* TextField::delegate() const {
  return m_delegate.get();
}

void TextField::setText(const QString& text) {
  m_text = text;
  // The caret goes to the end, and any composition is forgotten because its range belonged to the
  // old text.
  m_selStart = int(text.size());
  m_selLength = 0;
  m_markStart = -1;
  m_markLength = 0;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void TextField::setPlaceholder(const QString& placeholder) {
  m_placeholder = placeholder;
  setNeedsDisplay();
}
void TextField::setPlaceholderColor(const QColor& color) {
  m_placeholderColor = color;
  setNeedsDisplay();
}
void TextField::setFont(const QFont& font) {
  m_font = font;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}
void TextField::setTextColor(const QColor& color) {
  m_textColor = color;
  setNeedsDisplay();
}
void TextField::setTextAlignment(TextAlignment a) {
  m_alignment = a;
  setNeedsDisplay();
}
void TextField::setBorderStyle(BorderStyle style) {
  m_border = style;
  setNeedsDisplay();
}
void TextField::setClearButtonMode(ViewMode mode) {
  m_clearMode = mode;
  setNeedsDisplay();
}
void TextField::setSecureTextEntry(bool on) {
  m_secure = on;
  setNeedsDisplay();
}

void TextField::setLeftView(View* view) {
  // The old view leaves before the new one is stored; passing null only removes. The views are
  // held by QPointer, so one destroyed elsewhere reads as null here.
  if (m_leftView) m_leftView->removeFromSuperview();
  m_leftView = view;
  if (view) addSubview(view);
  setNeedsLayout();
}

void TextField::setRightView(View* view) {
  if (m_rightView) m_rightView->removeFromSuperview();
  m_rightView = view;
  if (view) addSubview(view);
  setNeedsLayout();
}

void TextField::setSelectedRange(int start, int length) {
  // The start is clamped first, because the room for the length depends on it: in a text of 5, (4,
  // 10) becomes (4, 1).
  m_selStart = std::clamp(start, 0, int(m_text.size()));
  m_selLength = std::clamp(length, 0, int(m_text.size()) - m_selStart);
}

// Returns true only if the text was changed and the field still exists. A bad range is refused
// before the delegate is asked.
bool TextField::replaceRange(int start, int length, const QString& replacement) {
  if (start < 0 || length < 0 || start + length > m_text.size()) return false;
  QPointer<TextField> self(this);
  if (TextFieldDelegate* d = delegate(); d && !d->textFieldShouldChangeCharacters(this, start, length, replacement))
    return false;
  if (!self) return false;
  // Composed text goes in whole, since its length is not final; the limit is applied at the
  // commit. Otherwise, with a limit of 10 and 9 units of which 2 are replaced, 3 units of the
  // replacement fit.
  const QString fitting = m_composing ? replacement : fittingReplacement(m_text.size(), length, replacement, m_maxLength);
  const bool cut = fitting.size() < replacement.size();
  // Nothing fits and nothing would be removed, so no change is sent. With a selection the edit
  // goes on, as it still deletes the selected text.
  if (cut && fitting.isEmpty() && length == 0) {
    if (TextFieldDelegate* d = delegate()) d->textFieldDidReachMaxLength(this);
    return false;
  }
  m_text.replace(start, length, fitting);
  // The caret lands after what was really inserted, which may be shorter than the replacement.
  m_selStart = start + int(fitting.size());
  m_selLength = 0;
  textDidChangeByUser();
  // The delegate hears of the limit after the change events, when the text already holds the part
  // that fitted.
  if (cut && self)
    if (TextFieldDelegate* d = delegate()) d->textFieldDidReachMaxLength(this);
  return self;
}

void TextField::textDidChangeByUser() {
  QPointer<TextField> self(this);
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
  sendActionsForControlEvents(EditingChanged);
  // An event handler may have destroyed the field, so it is tested before being posted as the
  // sender.
  if (self) NotificationCenter::defaultCenter().post(QString::fromLatin1(kTextFieldTextDidChangeNotification), this);
}

bool TextField::insertText(const QString& text) {
  // During a composition the typed text takes the place of the marked range, not of the selection.
  if (m_markStart >= 0) return commitMarkedText(text);
  return replaceRange(m_selStart, m_selLength, text);
}

bool TextField::deleteBackward() {
  // A selection is deleted as a whole; without one, the caret at the start has nothing before it
  // to delete.
  if (m_selLength > 0) return replaceRange(m_selStart, m_selLength, QString());
  if (m_selStart == 0) return false;
  // One whole character (a surrogate pair counts as one).
  int from = m_selStart - 1;
  if (from > 0 && m_text.at(from).isLowSurrogate() && m_text.at(from - 1).isHighSurrogate()) --from;
  return replaceRange(from, m_selStart - from, QString());
}

bool TextField::paste(const QString& text) { return replaceRange(m_selStart, m_selLength, text); }

bool TextField::clearButtonTapped() {
  if (TextFieldDelegate* d = delegate(); d && !d->textFieldShouldClear(this)) return false;
  // An empty text counts as cleared, without a change event. Otherwise the clearing is an ordinary
  // edit, which the delegate can still refuse in textFieldShouldChangeCharacters.
  if (m_text.isEmpty()) return true;
  return replaceRange(0, int(m_text.size()), QString());
}

void TextField::pressReturn() {
  QPointer<TextField> self(this);
  const bool ok = !delegate() || delegate()->textFieldShouldReturn(this);
  // Return leaves the text alone and only sends the event, provided the delegate agreed and the
  // field survived the question.
  if (ok && self) sendActionsForControlEvents(EditingDidEndOnExit);
}

bool TextField::setMarkedText(const QString& preedit) {
  // The first call of a composition replaces the selection, later ones the marked range. With the
  // caret at 3, "n" marks (3, 1), and "ni" then replaces that one unit and marks (3, 2).
  const int start = m_markStart >= 0 ? m_markStart : m_selStart;
  const int length = m_markStart >= 0 ? m_markLength : m_selLength;
  // An empty preedit cancels the composition: it removes the marked text as a normal edit and
  // leaves no mark.
  m_composing = !preedit.isEmpty();
  const bool ok = replaceRange(start, length, preedit);
  m_composing = false;
  if (!ok) return false;
  m_markStart = preedit.isEmpty() ? -1 : start;
  m_markLength = preedit.isEmpty() ? 0 : int(preedit.size());
  return true;
}

bool TextField::commitMarkedText(const QString& committed) {
  const int start = m_markStart >= 0 ? m_markStart : m_selStart;
  const int length = m_markStart >= 0 ? m_markLength : m_selLength;
  // The range is copied before the mark is cleared, so the edit still replaces the composed text.
  // That text counts as replaced in the limit: 8 units plus 4 marked under a limit of 10 leave
  // room for 2.
  m_markStart = -1;
  m_markLength = 0;
  return replaceRange(start, length, committed);
}

bool TextField::becomeFirstResponder() {
  // A field already being edited does not ask the delegate or announce the beginning again.
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  QPointer<TextField> self(this);
  if (TextFieldDelegate* d = delegate(); d && !d->textFieldShouldBeginEditing(this)) return false;
  // The keyboard follows the new responder only after the delegate heard of the beginning.
  Window::ResponderHookHold hold;
  // The begin events go out only once the base class has accepted the field, so isEditing is
  // already true for their receivers.
  if (!self || !Control::becomeFirstResponder()) return false;
  setNeedsDisplay();
  sendActionsForControlEvents(EditingDidBegin);
  if (self)
    if (TextFieldDelegate* d = delegate()) d->textFieldDidBeginEditing(this);
  return true;
}

bool TextField::resignFirstResponder() {
  if (!isFirstResponder()) return Control::resignFirstResponder();
  QPointer<TextField> self(this);
  if (TextFieldDelegate* d = delegate(); d && !d->textFieldShouldEndEditing(this)) return false;
  // The delegate destroyed the field while answering: no member may be touched from here on.
  if (!self) return true;
  if (m_markStart >= 0) {
    // The composition ends with what it shows.
    m_markStart = -1;
    m_markLength = 0;
  }
  Control::resignFirstResponder();
  setNeedsDisplay();
  // Sent after the responder is given up, so handlers see the field as no longer editing.
  sendActionsForControlEvents(EditingDidEnd);
  if (self)
    if (TextFieldDelegate* d = delegate()) d->textFieldDidEndEditing(this);
  return true;
}

void TextField::setHostEditorActive(bool on) {
  m_hostEditor = on;
  setNeedsDisplay();
}

bool TextField::clearButtonVisible() const {
  if (m_text.isEmpty()) return false;
  switch (m_clearMode) {
    case ViewMode::Never: return false;
    case ViewMode::Always: return true;
    case ViewMode::WhileEditing: return isEditing();
    case ViewMode::UnlessEditing: return !isEditing();
  }
  return false;
}

// A square of 19, centred in height, 5 from the right edge or from the right view if there is one.
QRectF TextField::clearButtonRectForBounds(const QRectF& b) const {
  const double s = 19;
  double right = b.right() - 5;
  if (m_rightView) right -= m_rightView->frame().width();
  return QRectF(right - s, b.y() + (b.height() - s) / 2, s, s);
}

// Each side starts at the border's inset and moves inward for whatever stands there. With a
// rounded border, a width of 200 and a visible clear button, the button starts at 176, so the text
// runs from 7 to 174. The width stops at 0 when the sides meet.
QRectF TextField::textRectForBounds(const QRectF& b) const {
  double left = b.x() + (m_border == BorderStyle::None ? kTextFieldCaretWidth : 7);
  double right = b.right() - (m_border == BorderStyle::None ? 0 : 7);
  if (m_leftView) left = std::max(left, b.x() + m_leftView->frame().width());
  if (m_rightView) right = std::min(right, b.right() - m_rightView->frame().width());
  if (clearButtonVisible()) right = std::min(right, clearButtonRectForBounds(b).left() - 2);
  return QRectF(left, b.y(), std::max(0.0, right - left), b.height());
}

QSizeF TextField::intrinsicContentSize() const {
  auto& m = TextMetrics::shared();
  const QString shown = oneLine(m_text.isEmpty() ? m_placeholder : m_text);
  // The width adds what textRectForBounds takes away for the border: the caret's gap without one,
  // else 7 on both sides.
  return {m.advance(shown, m_font, 0) + (m_border == BorderStyle::None ? kTextFieldCaretWidth : 14), m.lineHeight(m_font) +
          (m_border == BorderStyle::RoundedRect ? 12 : 0)};
}

void TextField::layoutSubviews() {
  const QRectF b = bounds();
  if (m_leftView) {
    // Side views keep the size they came with; only their position is set, centred in height.
    const QSizeF s = m_leftView->frame().size();
    m_leftView->setFrame(QRectF(b.x(), b.y() + (b.height() - s.height()) / 2, s.width(), s.height()));
  }
  if (m_rightView) {
    const QSizeF s = m_rightView->frame().size();
    m_rightView->setFrame(QRectF(b.right() - s.width(), b.y() + (b.height() - s.height()) / 2, s.width(), s.height()));
  }
}

// Paints back to front: border, then text and caret clipped to the text rect, then the clear
// button. The text's place depends on whether it fits and whether the field is being edited.
void TextField::drawRect(QPainter& p, const QRectF& rect) {
  switch (m_border) {
    case BorderStyle::None: break;
    case BorderStyle::Line:
    case BorderStyle::Bezel:
      p.setPen(QPen(QColor(0x8e, 0x8e, 0x93), 1));
      // Half the pen's width is taken off each side, so the line is not cut by the edge.
      p.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case BorderStyle::RoundedRect: {
      QPainterPath path;
      path.addRoundedRect(rect.adjusted(0.25, 0.25, -0.25, -0.25), 5, 5);
      p.fillPath(path, Qt::white);
      p.strokePath(path, QPen(QColor(0xcc, 0xcc, 0xcc), 0.5));
      break;
    }
  }
  auto& m = TextMetrics::shared();
  const QRectF tr = textRectForBounds(rect);
  const bool showPlaceholder = m_text.isEmpty();
  const bool dots = m_secure && !showPlaceholder;
  // One bullet stands for each UTF-16 unit, so m_selStart also counts dots; a surrogate pair shows
  // as two.
  const QString shown =
      oneLine(showPlaceholder ? m_placeholder : (m_secure ? QString(m_text.size(), QChar(0x2022)) : m_text));
  // The text font's bullet is as wide as an ideograph: hidden text draws its dots smaller.
  const QFont font = dots ? secureDotsFont(m_font) : m_font;
  const QColor color = showPlaceholder ? m_placeholderColor : m_textColor;
  const QSizeF size = m.singleLineSize(shown, font);
  const bool editing = isEditing();
  // The tiny allowance keeps rounding from truncating text in a field sized exactly to it.
  const bool fits = size.width() <= tr.width() + 1e-6;
  TextLayout layout;
  double width = size.width();
  if (!editing && !fits) {
    // Not being edited, text that does not fit ends with "…" at a character boundary.
    TextAttributes a;
    a.font = font;
    a.color = color;
    TextLayoutOptions o;
    o.maxSize = QSizeF(tr.width(), std::numeric_limits<double>::infinity());
    o.lineBreak = LineBreakMode::TruncateTail;
    o.maxLines = 1;
    layout = m.layout(AttributedString(shown, a), o);
    width = layout.size.width();
  }
  double x = tr.x();
  if (m_alignment == TextAlignment::Center) x = tr.x() + (tr.width() - width) / 2;
  else if (m_alignment == TextAlignment::Right) x = tr.right() - width;
  // The caret after the selection start; while editing, text wider than the field moves
  // under it so that the caret stays in view.
  double cx = x + m.advance(shown.left(showPlaceholder ? 0 : m_selStart), font, 0);
  if (editing && !fits) {
    // With a text rect from 2 to 100, a caret at 130 shifts the text left by 32 and stands at 98.
    // Centred or right-aligned text can start left of the rect; a caret there shifts it right
    // instead.
    if (cx > tr.right() - kTextFieldCaretWidth) x -= cx - (tr.right() - kTextFieldCaretWidth);
    else if (cx < tr.x()) x += tr.x() - cx;
    cx = std::clamp(cx, tr.x(), tr.right() - kTextFieldCaretWidth);
  }
  p.save();
  // The caret may take the gap just before the text rect.
  p.setClipRect(tr.adjusted(-kTextFieldCaretWidth, 0, 0, 0), Qt::IntersectClip);
  // The border is already painted. The painter is restored before leaving, to match the save
  // above.
  if (m_hostEditor) {
    p.restore();
    return;
  }
  const double y = tr.y() + (tr.height() - size.height()) / 2;
  // The layout has lines only when the text was truncated; text that fits, or is being edited, is
  // drawn directly.
  if (!layout.lines.isEmpty()) m.draw(p, layout, QPointF(x, y), color);
  else if (!shown.isEmpty()) m.drawText(p, shown, font, color, QPointF(x, y));
  if (editing) {
    // Before the first character, else just after the character before it.
    const bool atStart = showPlaceholder || m_selStart == 0;
    // Beside the smaller dots the caret keeps the text font's height, centred as text is.
    const double caretHeight = dots ? m.lineHeight(m_font) : std::max(size.height(), m.lineHeight(m_font));
    const double caretY = dots ? tr.y() + (tr.height() - caretHeight) / 2 : y;
    // At the start the caret takes the gap left of the text: for a rect beginning at 2 it covers 0
    // to 2.
    p.fillRect(QRectF(atStart ? cx - kTextFieldCaretWidth : cx, caretY, kTextFieldCaretWidth, caretHeight), tintColor());
  }
  p.restore();
  // Drawn after the restore, because the clip ends before the button.
  if (clearButtonVisible()) {
    const QRectF c = clearButtonRectForBounds(rect);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb4, 0xb4, 0xb4));
    p.drawEllipse(c);
    p.setPen(QPen(Qt::white, 1.5));
    const QRectF x2 = c.adjusted(6, 6, -6, -6);
    p.drawLine(x2.topLeft(), x2.bottomRight());
    p.drawLine(x2.topRight(), x2.bottomLeft());
  }
}

QFont TextField::secureDotsFont(const QFont& font) {
  QFont dots = font;
  // A font of 20 points gives dots of 12.
  dots.setPointSizeF(font.pointSizeF() * 0.6);
  return dots;
}

void TextField::endTracking(Touch* touch, TouchEvent*) {
  if (!isTouchInside()) return;
  // The touch area reaches 5 beyond the button on each side, 29 by 29 in all. A tap there clears
  // without starting to edit.
  if (clearButtonVisible() && clearButtonRectForBounds(bounds()).adjusted(-5, -5, 5, 5).contains(touch->locationInView(this))) {
    clearButtonTapped();
    return;
  }
  becomeFirstResponder();
}

QString TextField::accessibilityLabel() const {
  const QString own = View::accessibilityLabel();
  // Without a label of its own, the field is announced by its placeholder, even while it holds
  // text.
  return own.isEmpty() ? m_placeholder : own;
}

}  // namespace zq::ui
