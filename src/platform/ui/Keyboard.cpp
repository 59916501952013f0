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

double heightFor(const TextField* field) {
  const QSizeF screen = Device::profile().screenSize();
  if (field) {
    const auto type = field->keyboardType();
    if (type == TextField::KeyboardType::NumberPad || type == TextField::KeyboardType::DecimalPad ||
        type == TextField::KeyboardType::Phone)
      return 216;
  }
  if (screen.width() >= 414) return 271;
  if (screen.width() >= 375) return 258;
  return 253;
}

}  // namespace

namespace {
Keyboard* g_keyboard = nullptr;
}  // namespace

Keyboard& Keyboard::shared() {
  if (!g_keyboard) g_keyboard = new Keyboard;
  return *g_keyboard;
}

Keyboard* Keyboard::existing() { return g_keyboard; }

Keyboard::Keyboard() {
  const QSizeF screen = Device::profile().screenSize();
  m_frame = QRectF(0, screen.height(), screen.width(), heightFor(nullptr));
  Window::addFirstResponderHook(this, [this](Window* w, Responder* r) { responderChanged(w, r); });
}

void Keyboard::responderChanged(Window*, Responder* responder) {
  const QSizeF screen = Device::profile().screenSize();
  auto* field = qobject_cast<TextField*>(responder);
  const bool wantsKeyboard = field || (responder && responder->property("zqTextInput").toBool());
  if (wantsKeyboard) {
    const double h = heightFor(field);
    const QRectF begin = m_visible ? m_frame : QRectF(0, screen.height(), screen.width(), h);
    const QRectF end(0, screen.height() - h, screen.width(), h);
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

void Keyboard::hideIfStillWithoutTextInput() {
  Responder* r = m_current;
  if (!m_visible || qobject_cast<TextField*>(r) || (r && r->property("zqTextInput").toBool())) return;
  const QSizeF screen = Device::profile().screenSize();
  {
    const QRectF begin = m_frame;
    const QRectF end(0, screen.height(), screen.width(), begin.height());
    m_visible = false;
    m_frame = end;
    post(kKeyboardWillHideNotification, kKeyboardDidHideNotification, begin, end);
  }
}

void Keyboard::post(const char* will, const char* did, const QRectF& from, const QRectF& to) {
  QVariantMap info;
  info.insert(QLatin1String(kKeyboardFrameBeginUserInfoKey), from);
  info.insert(QLatin1String(kKeyboardFrameEndUserInfoKey), to);
  info.insert(QLatin1String(kKeyboardAnimationDurationUserInfoKey), kDuration);
  info.insert(QLatin1String(kKeyboardAnimationCurveUserInfoKey), kCurve);
  auto& nc = NotificationCenter::defaultCenter();
  nc.post(QLatin1String(kKeyboardWillChangeFrameNotification), nullptr, info);
  nc.post(QLatin1String(will), nullptr, info);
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
  p.fillPath(shape.translated(0, 1), kKeyShadow);
  p.fillPath(shape, fill);
}

void drawLabel(QPainter& p, const QRectF& r, const QString& text, double size) {
  auto& metrics = TextMetrics::shared();
  const QFont font = metrics.font(size);
  const QSizeF s = metrics.singleLineSize(text, font);
  metrics.drawText(p, text, font, kInk, QPointF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2));
}

// The delete key's glyph: a tag pointing left with a cross.
void drawDeleteGlyph(QPainter& p, const QRectF& r) {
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
  return titles.value(key, titles.first());
}

void drawLetters(QPainter& p, const QRectF& f, int returnKey) {
  // A suggestion strip on top, then four rows of keys.
  const double strip = std::max(0.0, f.height() - 216);
  const double w = f.width();
  const double gap = 6, side = 3, rowHeight = 54, keyHeight = 42;
  const double keyWidth = (w - 2 * side - 9 * gap) / 10;
  const QStringList rows = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"), QStringLiteral("zxcvbnm")};
  auto rowTop = [&](int row) { return f.top() + strip + 8 + row * rowHeight; };
  for (int row = 0; row < rows.size(); ++row) {
    const QString& keys = rows[row];
    const double width = keys.size() * keyWidth + (keys.size() - 1) * gap;
    double x = f.left() + (w - width) / 2;
    for (QChar k : keys) {
      const QRectF r(x, rowTop(row), keyWidth, keyHeight);
      drawKey(p, r, kKey);
      drawLabel(p, r, QString(k), 22);
      x += keyWidth + gap;
    }
  }
  const double wide = 42;
  const QRectF shift(f.left() + side, rowTop(2), wide, keyHeight);
  const QRectF del(f.right() - side - wide, rowTop(2), wide, keyHeight);
  drawKey(p, shift, kFunctionKey);
  drawShiftGlyph(p, shift);
  drawKey(p, del, kFunctionKey);
  drawDeleteGlyph(p, del);
  // Bottom row: numbers, language, space, return.
  const double small = (w - 2 * side - 3 * gap) * 0.125, ret = (w - 2 * side - 3 * gap) * 0.25;
  double x = f.left() + side;
  const QRectF numbers(x, rowTop(3), small, keyHeight);
  x += small + gap;
  const QRectF language(x, rowTop(3), small, keyHeight);
  x += small + gap;
  const QRectF space(x, rowTop(3), f.right() - side - ret - gap - x, keyHeight);
  const QRectF enter(f.right() - side - ret, rowTop(3), ret, keyHeight);
  drawKey(p, numbers, kFunctionKey);
  drawLabel(p, numbers, QStringLiteral("123"), 16);
  drawKey(p, language, kFunctionKey);
  drawLabel(p, language, QStringLiteral("中"), 16);
  drawKey(p, space, kKey);
  drawLabel(p, space, QStringLiteral("空格"), 16);
  drawKey(p, enter, returnKey == 0 ? kFunctionKey : QColor(0x00, 0x7a, 0xff));
  auto& metrics = TextMetrics::shared();
  const QFont font = metrics.font(16);
  const QString title = returnTitle(returnKey);
  const QSizeF s = metrics.singleLineSize(title, font);
  metrics.drawText(p, title, font, returnKey == 0 ? kInk : QColor(Qt::white),
                   QPointF(enter.center().x() - s.width() / 2, enter.center().y() - s.height() / 2));
}

void drawNumberPad(QPainter& p, const QRectF& f, bool decimal) {
  // Three columns of keys joined by hairlines, as the phone's number pad.
  const double rowHeight = f.height() / 4, colWidth = f.width() / 3;
  static const QStringList letters = {QString(),           QStringLiteral("ABC"), QStringLiteral("DEF"),
                                      QStringLiteral("GHI"), QStringLiteral("JKL"), QStringLiteral("MNO"),
                                      QStringLiteral("PQRS"), QStringLiteral("TUV"), QStringLiteral("WXYZ")};
  auto& metrics = TextMetrics::shared();
  const QFont digitFont = metrics.font(25), letterFont = metrics.font(10, FontWeight::Semibold);
  for (int i = 0; i < 12; ++i) {
    const int row = i / 3, col = i % 3;
    const QRectF r(f.left() + col * colWidth, f.top() + row * rowHeight, colWidth, rowHeight);
    const QRectF key = r.adjusted(col == 0 ? 0 : 0.5, 0.5, 0, 0);
    if (i == 9) {
      if (decimal) drawLabel(p, key, QStringLiteral("."), 25);
      continue;
    }
    if (i == 11) {
      drawDeleteGlyph(p, key);
      continue;
    }
    p.fillRect(key, kKey);
    const int digit = i == 10 ? 0 : i + 1;
    const QString d = QString::number(digit);
    const QSizeF ds = metrics.singleLineSize(d, digitFont);
    const QString sub = digit == 0 ? QString() : letters.value(digit - 1);
    const double block = ds.height() + (sub.isEmpty() ? 0 : 12);
    const double top = key.center().y() - block / 2;
    metrics.drawText(p, d, digitFont, kInk, QPointF(key.center().x() - ds.width() / 2, top));
    if (!sub.isEmpty()) {
      const QSizeF ls = metrics.singleLineSize(sub, letterFont);
      metrics.drawText(p, sub, letterFont, kInk, QPointF(key.center().x() - ls.width() / 2, top + ds.height() - 2));
    }
  }
}

}  // namespace

void Keyboard::draw(QPainter& p) const {
  // Only over a living input in a window that shows.
  auto* input = qobject_cast<View*>(m_current.data());
  if (!m_visible || !input || !input->window() || input->window()->isHidden()) return;
  const QRectF f = m_frame;
  p.save();
  p.fillRect(f, kPanel);
  auto* field = qobject_cast<TextField*>(m_current.data());
  int returnKey = 0;
  if (field) returnKey = int(field->returnKeyType());
  else if (auto* text = qobject_cast<TextView*>(m_current.data())) returnKey = int(text->returnKeyType());
  const auto type = field ? field->keyboardType() : TextField::KeyboardType::Default;
  if (type == TextField::KeyboardType::NumberPad || type == TextField::KeyboardType::Phone ||
      type == TextField::KeyboardType::DecimalPad)
    drawNumberPad(p, f, type == TextField::KeyboardType::DecimalPad);
  else
    drawLetters(p, f, returnKey);
  p.restore();
}

}  // namespace zq::ui
