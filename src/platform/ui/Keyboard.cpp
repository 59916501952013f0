/*
 * Models the on-screen keyboard: it follows the first responder, announces its frame changes, lays
 * out and paints its keys, and turns a pressed key into an edit of the focused input. Focus
 * changes arrive through the window's first-responder hook and update the shared state: the
 * visible flag, the frame in screen coordinates and the current responder. Showing takes effect at
 * once, while hiding waits for a later turn of the main queue. Painting and hit testing both take
 * their rectangles from the same layout call, so a key is hit where it is drawn.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>

namespace zq::ui {

namespace {

// A null field stands for any input that is not a TextField and gets the letter keyboard's height.
// The number pad types return 216 on every screen and must stay the same set as in isNumberPad, or
// a pad would be laid out in a frame of the wrong height.
double heightFor(const TextField* field) {
  const QSizeF screen = Device::profile().screenSize();
  if (field) {
    const auto type = field->keyboardType();
    if (type == TextField::KeyboardType::NumberPad || type == TextField::KeyboardType::DecimalPad ||
        type == TextField::KeyboardType::Phone)
      return 216;
  }
  // Widest first, as the first match wins: a width of 390 gives 258, and 320 falls through to 253.
  if (screen.width() >= 414) return 271;
  if (screen.width() >= 375) return 258;
  return 253;
}

}  // namespace

namespace {
Keyboard* g_keyboard = nullptr;
}  // namespace

// The first call creates the keyboard and with it the hook, so focus changes before that call are
// not seen.
Keyboard& Keyboard::shared() {
  if (!g_keyboard) g_keyboard = new Keyboard;
  return *g_keyboard;
}

// Null until shared() has run; asking here does not create the keyboard.
Keyboard* Keyboard::existing() { return g_keyboard; }

Keyboard::Keyboard() {
  const QSizeF screen = Device::profile().screenSize();
  // Starts just below the screen's bottom edge: on 375 × 667 the top is 667 and the height 258, so
  // the first show has a place to rise from.
  m_frame = QRectF(0, screen.height(), screen.width(), heightFor(nullptr));
  Window::addFirstResponderHook(this, [this](Window* w, Responder* r) { responderChanged(w, r); });
}

void Keyboard::responderChanged(Window*, Responder* responder) {
  const QSizeF screen = Device::profile().screenSize();
  auto* field = qobject_cast<TextField*>(responder);
  // A responder that is not a TextField counts as text input when its "zqTextInput" property is
  // true; an unset property reads as false.
  const bool wantsKeyboard = field || (responder && responder->property("zqTextInput").toBool());
  if (wantsKeyboard) {
    const double h = heightFor(field);
    // When already up, the change starts from the present frame. On 375 × 667, going from a letter
    // field to a number pad begins at top 409, height 258, and ends at top 451, height 216.
    const QRectF begin = m_visible ? m_frame : QRectF(0, screen.height(), screen.width(), h);
    const QRectF end(0, screen.height() - h, screen.width(), h);
    // State is set before posting, so an observer that queries the keyboard while handling the
    // notification sees the new frame and input.
    m_visible = true;
    m_frame = end;
    m_current = responder;
    post(kKeyboardWillShowNotification, kKeyboardDidShowNotification, begin, end);
  } else if (m_visible) {
    // Focus moving between fields passes through "none": hide only if it stays so.
    m_current = responder;
    QPointer<Keyboard> self(this);
    dispatchMain([self] {
      if (self) self->hideIfStillWithoutTextInput();
    });
    return;
  }
  m_current = responder;
}

// Runs after the focus change that queued it and looks at the state afresh. If focus went from
// field A to none to field B, the current responder is B by now and nothing is posted. With two
// checks queued, the second finds the keyboard already hidden and returns.
void Keyboard::hideIfStillWithoutTextInput() {
  Responder* r = m_current;
  if (!m_visible || qobject_cast<TextField*>(r) || (r && r->property("zqTextInput").toBool())) return;
  const QSizeF screen = Device::profile().screenSize();
  {
    const QRectF begin = m_frame;
    // Slides down by the height it had, whichever layout was up.
    const QRectF end(0, screen.height(), screen.width(), begin.height());
    m_visible = false;
    m_frame = end;
    post(kKeyboardWillHideNotification, kKeyboardDidHideNotification, begin, end);
  }
}

// Posts the frame-change notification and then `will` now, and the matching "did" pair after the
// animation's duration. All four carry the same begin and end frames.
void Keyboard::post(const char* will, const char* did, const QRectF& from, const QRectF& to) {
  QVariantMap info;
  info.insert(QLatin1String(kKeyboardFrameBeginUserInfoKey), from);
  info.insert(QLatin1String(kKeyboardFrameEndUserInfoKey), to);
  info.insert(QLatin1String(kKeyboardAnimationDurationUserInfoKey), kDuration);
  info.insert(QLatin1String(kKeyboardAnimationCurveUserInfoKey), kCurve);
  auto& nc = NotificationCenter::defaultCenter();
  nc.post(QLatin1String(kKeyboardWillChangeFrameNotification), nullptr, info);
  nc.post(QLatin1String(will), nullptr, info);
  // The delayed block holds its own copies of the name and the info and does not use the keyboard,
  // so it needs neither the caller's pointer nor this object later.
  const QString didName = QLatin1String(did);
  dispatchAfter(qint64(kDuration * 1000), [info, didName] {
    auto& center = NotificationCenter::defaultCenter();
    center.post(QLatin1String(kKeyboardDidChangeFrameNotification), nullptr, info);
    center.post(didName, nullptr, info);
  });
}

// ---------------------------------------------------------------- drawing

namespace {

const QColor kPanel(0xd1, 0xd4, 0xd9);
const QColor kKey(Qt::white);
const QColor kFunctionKey(0xab, 0xb1, 0xba);
const QColor kKeyShadow(0x89, 0x8a, 0x8d);
const QColor kInk(Qt::black);
constexpr double kKeyRadius = 5;

void drawKey(QPainter& p, const QRectF& r, const QColor& fill) {
  QPainterPath shape;
  shape.addRoundedRect(r, kKeyRadius, kKeyRadius);
  // The shadow is the same shape one point lower and painted first; only its bottom edge shows
  // under the key.
  p.fillPath(shape.translated(0, 1), kKeyShadow);
  p.fillPath(shape, fill);
}

// Centres the text by its measured size. The text is neither shrunk nor cut to fit `r`.
void drawLabel(QPainter& p, const QRectF& r, const QString& text, double size) {
  auto& metrics = TextMetrics::shared();
  const QFont font = metrics.font(size);
  const QSizeF s = metrics.singleLineSize(text, font);
  metrics.drawText(p, text, font, kInk, QPointF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2));
}

// The delete key's glyph: a tag pointing left with a cross.
void drawDeleteGlyph(QPainter& p, const QRectF& r) {
  // Offsets are in points from the key's centre, so the glyph stays 22 × 14 whatever the key's
  // size.
  const QPointF c = r.center();
  QPainterPath tag;
  tag.moveTo(c + QPointF(-11, 0));
  tag.lineTo(c + QPointF(-5, -7));
  tag.lineTo(c + QPointF(11, -7));
  tag.lineTo(c + QPointF(11, 7));
  tag.lineTo(c + QPointF(-5, 7));
  tag.closeSubpath();
  p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tag);
  // The cross is centred 3 points right of the middle, which is the centre of the tag's square
  // part (-5 to 11).
  p.drawLine(c + QPointF(-0.5, -3.5), c + QPointF(6.5, 3.5));
  p.drawLine(c + QPointF(-0.5, 3.5), c + QPointF(6.5, -3.5));
}

// The shift key's glyph: an outlined arrow pointing up.
void drawShiftGlyph(QPainter& p, const QRectF& r) {
  const QPointF c = r.center();
  QPainterPath arrow;
  arrow.moveTo(c + QPointF(0, -9));
  arrow.lineTo(c + QPointF(9, 1));
  arrow.lineTo(c + QPointF(4, 1));
  arrow.lineTo(c + QPointF(4, 8));
  arrow.lineTo(c + QPointF(-4, 8));
  arrow.lineTo(c + QPointF(-4, 1));
  arrow.lineTo(c + QPointF(-9, 1));
  arrow.closeSubpath();
  p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arrow);
}

QString returnTitle(int key) {
  // Default, Done, Next, Send, Search, Go (the same order in both input kinds).
  static const QStringList titles = {QStringLiteral("换行"), QStringLiteral("完成"), QStringLiteral("下一项"),
                                     QStringLiteral("发送"), QStringLiteral("搜索"), QStringLiteral("前往")};
  // A value outside the list falls back to the default title; 4 gives the search title.
  return titles.value(key, titles.first());
}

// The letter keyboard's keys for the frame `f`: a suggestion strip on top, then four rows.
QList<Keyboard::Key> letterKeys(const QRectF& f, int returnKey) {
  QList<Keyboard::Key> keys;
  // Four rows of 54 take 216 points and the strip gets the rest: 42 at a height of 258, none at
  // 216 or less.
  const double strip = std::max(0.0, f.height() - 216);
  const double w = f.width();
  const double gap = 6, side = 3, rowHeight = 54, keyHeight = 42;
  // Sized so that the ten-letter row fills the width: at 375, (375 - 6 - 54) / 10 = 31.5.
  const double keyWidth = (w - 2 * side - 9 * gap) / 10;
  const QStringList rows = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"), QStringLiteral("zxcvbnm")};
  // Each row has 8 points above its keys and 4 below: 8 + 42 + 4 = 54.
  auto rowTop = [&](int row) { return f.top() + strip + 8 + row * rowHeight; };
  for (int row = 0; row < rows.size(); ++row) {
    const QString& letters = rows[row];
    const double width = letters.size() * keyWidth + (letters.size() - 1) * gap;
    // Shorter rows keep the key width and are centred. At a width of 375 the nine-letter row is
    // 331.5 wide and starts at 21.75; the seven-letter row starts at 59.25, which leaves room for
    // shift, ending at 45.
    double x = f.left() + (w - width) / 2;
    for (QChar k : letters) {
      keys.append({QRectF(x, rowTop(row), keyWidth, keyHeight), Keyboard::Key::Character, QString(k)});
      x += keyWidth + gap;
    }
  }
  const double wide = 42;
  keys.append({QRectF(f.left() + side, rowTop(2), wide, keyHeight), Keyboard::Key::Shift, QString()});
  keys.append({QRectF(f.right() - side - wide, rowTop(2), wide, keyHeight), Keyboard::Key::Delete, QString()});
  // Bottom row: numbers, language, space, return.
  const double small = (w - 2 * side - 3 * gap) * 0.125, ret = (w - 2 * side - 3 * gap) * 0.25;
  double x = f.left() + side;
  keys.append({QRectF(x, rowTop(3), small, keyHeight), Keyboard::Key::Numbers, QStringLiteral("123")});
  x += small + gap;
  keys.append({QRectF(x, rowTop(3), small, keyHeight), Keyboard::Key::Language, QStringLiteral("中")});
  x += small + gap;
  // Space takes what lies between the language and return keys, half of the usable width: at 375
  // the row is 43.875, 43.875, 175.5 and 87.75 with three gaps of 6.
  keys.append({QRectF(x, rowTop(3), f.right() - side - ret - gap - x, keyHeight), Keyboard::Key::Space,
               QStringLiteral("空格")});
  keys.append({QRectF(f.right() - side - ret, rowTop(3), ret, keyHeight), Keyboard::Key::Return, returnTitle(returnKey)});
  return keys;
}

// The number pad's keys: three columns of four rows, "." (decimal pads only) and delete
// on the last row beside 0.
QList<Keyboard::Key> numberPadKeys(const QRectF& f, bool decimal) {
  QList<Keyboard::Key> keys;
  const double rowHeight = f.height() / 4, colWidth = f.width() / 3;
  for (int i = 0; i < 12; ++i) {
    // Cells run row by row: i = 7 is row 2, column 1 and carries "8"; i = 10 is the 0 in the
    // middle of the last row.
    const int row = i / 3, col = i % 3;
    const QRectF r(f.left() + col * colWidth, f.top() + row * rowHeight, colWidth, rowHeight);
    // The half point left free at the top, and at the left of the second and third columns, lets
    // the panel colour through as the hairline between keys.
    const QRectF key = r.adjusted(col == 0 ? 0 : 0.5, 0.5, 0, 0);
    if (i == 9) {
      // Without a decimal point the cell remains as a None key: it is not painted, and pressing it
      // edits nothing.
      keys.append({key, decimal ? Keyboard::Key::Character : Keyboard::Key::None, decimal ? QStringLiteral(".") : QString()});
    } else if (i == 11) {
      keys.append({key, Keyboard::Key::Delete, QString()});
    } else {
      keys.append({key, Keyboard::Key::Character, QString::number(i == 10 ? 0 : i + 1)});
    }
  }
  return keys;
}

void drawLetters(QPainter& p, const QList<Keyboard::Key>& keys, int returnKey) {
  for (const Keyboard::Key& k : keys) {
    switch (k.kind) {
      case Keyboard::Key::Character:
      case Keyboard::Key::Space:
      case Keyboard::Key::Numbers:
      case Keyboard::Key::Language: {
        const bool letterOrSpace = k.kind == Keyboard::Key::Character || k.kind == Keyboard::Key::Space;
        drawKey(p, k.rect, letterOrSpace ? kKey : kFunctionKey);
        drawLabel(p, k.rect, k.text, k.kind == Keyboard::Key::Character ? 22 : 16);
        break;
      }
      case Keyboard::Key::Shift:
        drawKey(p, k.rect, kFunctionKey);
        drawShiftGlyph(p, k.rect);
        break;
      case Keyboard::Key::Delete:
        drawKey(p, k.rect, kFunctionKey);
        drawDeleteGlyph(p, k.rect);
        break;
      case Keyboard::Key::Return: {
        // Type 0, the default, looks like a function key with dark text; any other type is blue
        // with white text. drawLabel has one fixed ink colour, so the label is centred here by
        // hand.
        drawKey(p, k.rect, returnKey == 0 ? kFunctionKey : QColor(0x00, 0x7a, 0xff));
        auto& metrics = TextMetrics::shared();
        const QFont font = metrics.font(16);
        const QSizeF s = metrics.singleLineSize(k.text, font);
        metrics.drawText(p, k.text, font, returnKey == 0 ? kInk : QColor(Qt::white),
                         QPointF(k.rect.center().x() - s.width() / 2, k.rect.center().y() - s.height() / 2));
        break;
      }
      case Keyboard::Key::None: break;
    }
  }
}

void drawNumberPad(QPainter& p, const QList<Keyboard::Key>& keys) {
  // White keys joined by hairlines, as the phone's number pad.
  static const QStringList letters = {QString(),           QStringLiteral("ABC"), QStringLiteral("DEF"),
                                      QStringLiteral("GHI"), QStringLiteral("JKL"), QStringLiteral("MNO"),
                                      QStringLiteral("PQRS"), QStringLiteral("TUV"), QStringLiteral("WXYZ")};
  auto& metrics = TextMetrics::shared();
  const QFont digitFont = metrics.font(25), letterFont = metrics.font(10, FontWeight::Semibold);
  for (const Keyboard::Key& k : keys) {
    // Delete and "." get no white fill and lie directly on the panel.
    if (k.kind == Keyboard::Key::Delete) {
      drawDeleteGlyph(p, k.rect);
      continue;
    }
    if (k.kind != Keyboard::Key::Character) continue;
    if (k.text == QLatin1String(".")) {
      drawLabel(p, k.rect, k.text, 25);
      continue;
    }
    p.fillRect(k.rect, kKey);
    const int digit = k.text.toInt();
    const QSizeF ds = metrics.singleLineSize(k.text, digitFont);
    // The list starts at digit 1, so 7 reads index 6, "PQRS". Digits 0 and 1 have no letters.
    const QString sub = digit == 0 ? QString() : letters.value(digit - 1);
    const double block = ds.height() + (sub.isEmpty() ? 0 : 12);
    const double top = k.rect.center().y() - block / 2;
    metrics.drawText(p, k.text, digitFont, kInk, QPointF(k.rect.center().x() - ds.width() / 2, top));
    if (!sub.isEmpty()) {
      const QSizeF ls = metrics.singleLineSize(sub, letterFont);
      metrics.drawText(p, sub, letterFont, kInk, QPointF(k.rect.center().x() - ls.width() / 2, top + ds.height() - 2));
    }
  }
}

bool isNumberPad(TextField::KeyboardType type) {
  return type == TextField::KeyboardType::NumberPad || type == TextField::KeyboardType::Phone ||
         type == TextField::KeyboardType::DecimalPad;
}

}  // namespace

// Decides whether the keyboard is on screen for drawing, key layout and hit testing. The window is
// checked at each call, so hiding it stops all three without a focus change.
View* Keyboard::shownInput() const {
  // Only over a living input in a window that shows.
  auto* input = qobject_cast<View*>(m_current.data());
  if (!m_visible || !input || !input->window() || input->window()->isHidden()) return nullptr;
  return input;
}

// The number indexes the titles in returnTitle, so both input kinds' enums must keep that order.
// Other responders get 0, the default.
int Keyboard::returnKeyType() const {
  if (auto* field = qobject_cast<TextField*>(m_current.data())) return int(field->returnKeyType());
  if (auto* text = qobject_cast<TextView*>(m_current.data())) return int(text->returnKeyType());
  return 0;
}

// Only a TextField can ask for the pad; other inputs get letters.
bool Keyboard::showsNumberPad() const {
  auto* field = qobject_cast<TextField*>(m_current.data());
  return field && isNumberPad(field->keyboardType());
}

// Laid out anew from the frame at each call, with nothing kept in between; empty when no input is
// shown.
QList<Keyboard::Key> Keyboard::keys() const {
  if (!shownInput()) return {};
  if (showsNumberPad()) {
    // Not null here: showsNumberPad() has just found a TextField.
    auto* field = qobject_cast<TextField*>(m_current.data());
    return numberPadKeys(m_frame, field->keyboardType() == TextField::KeyboardType::DecimalPad);
  }
  return letterKeys(m_frame, returnKeyType());
}

void Keyboard::draw(QPainter& p) const {
  if (!shownInput()) return;
  // The glyph helpers change the pen and brush and leave them so; the caller's settings come back
  // at restore.
  p.save();
  p.fillRect(m_frame, kPanel);
  if (showsNumberPad()) drawNumberPad(p, keys());
  else drawLetters(p, keys(), returnKeyType());
  p.restore();
}

// Also true in the gaps between keys, where keyAt() finds nothing.
bool Keyboard::coversPoint(const QPointF& screenPoint) const { return shownInput() && m_frame.contains(screenPoint); }

std::optional<Keyboard::Key> Keyboard::keyAt(const QPointF& screenPoint) const {
  for (const Key& k : keys())
    if (k.rect.contains(screenPoint)) return k;
  return std::nullopt;
}

void Keyboard::pressKey(const Key& key) {
  // What the phone's keyboard does to the focused input: through its edit pipeline.
  QPointer<Responder> input = m_current;
  auto* field = qobject_cast<TextField*>(input.data());
  auto* text = field ? nullptr : qobject_cast<TextView*>(input.data());
  // A responder known as text input by its property alone brings the keyboard up but gets no edits
  // from it.
  if (!field && !text) return;
  switch (key.kind) {
    case Key::Character:
      if (field) field->insertText(key.text);
      else text->insertText(key.text);
      break;
    case Key::Space:
      if (field) field->insertText(QStringLiteral(" "));
      else text->insertText(QStringLiteral(" "));
      break;
    case Key::Delete:
      if (field) field->deleteBackward();
      else text->deleteBackward();
      break;
    case Key::Return:
      if (field) field->pressReturn();
      else text->pressReturn();
      break;
    case Key::Shift:
    case Key::Numbers:
    case Key::Language:
    case Key::None: break;  // this keyboard has one layout
  }
  Window::requestDisplay();
}

}  // namespace zq::ui
