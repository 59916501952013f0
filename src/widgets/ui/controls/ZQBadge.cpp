/*
 * Paints a rounded badge and sizes it from its content: a number takes one of two fixed widths, a
 * string takes its measured size plus padding. Every constructor reaches setupView, which needs
 * m_fontSize to be initialised already because the label's font is taken from it there. The fill
 * is painted by drawRect over a clear background, so a change of colour or size has to ask for a
 * redraw.
 */
#include "widgets/ui/controls/ZQBadge.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace zq {

const QColor ZQBadge::kDefaultColor(255, 100, 58);

namespace {
constexpr double kNumberSide = 18;
}

ZQBadge::ZQBadge(const QPointF& origin, double fontSize, QObject* parent)
    : View(QRectF(origin, QSizeF(0, 0)), parent), m_fontSize(fontSize > 0 ? fontSize : style::kFootnoteFontSize) {
  setupView();
}

ZQBadge::ZQBadge(const QPointF& origin, double fontSize, const QColor& badgeColor, QObject* parent)
    : ZQBadge(origin, fontSize, parent) {
  // Has to follow the delegated constructor, whose setupView stores the default colour.
  setBgColor(badgeColor);
}

ZQBadge::ZQBadge(const QRectF& frame, QObject* parent) : View(frame, parent), m_fontSize(style::kFootnoteFontSize) {
  setupView();
}

void ZQBadge::setupView() {
  setOpaque(false);
  setBackgroundColor(style::kClear);
  m_bgColor = kDefaultColor;
  m_label = new ui::Label;
  m_label->setFrame(QRectF(0, 0, 26, 14));
  m_label->setBackgroundColor(style::kClear);
  m_label->setFont(ui::TextMetrics::shared().font(m_fontSize));
  m_label->setTextColor(style::kWhite);
  m_label->setTextAlignment(ui::TextAlignment::Center);
  addSubview(m_label);
}

void ZQBadge::setBgColor(const QColor& color) {
  m_bgColor = color;
  setNeedsDisplay();
}

void ZQBadge::resizeKeepingOrigin(double width, double height) {
  const QPointF origin = frame().topLeft();
  setFrame(QRectF(origin, QSizeF(width, height)));
  setNeedsDisplay();
}

void ZQBadge::setBadgeNum(qint64 n) {
  m_badgeNum = n;
  if (n <= 0) {
    setHidden(true);
    return;
  }
  setHidden(false);
  double width = kNumberSide;
  QString text = QString::number(n);
  if (n > 9) {
    text = QStringLiteral("9+");
    width += 9;
  }
  m_label->setText(text);
  // The label is fitted to the new text before it is centred, so that the centre applies to the
  // final size; for "9+" it is (13.5, 9).
  m_label->sizeToFit();
  m_label->setCenter(QPointF(width / 2, 9));
  resizeKeepingOrigin(width, kNumberSide);
}

void ZQBadge::setBadgeStr(const QString& s) {
  m_badgeStr = s;
  const QSizeF size = ui::TextMetrics::shared().singleLineSize(s, ui::TextMetrics::shared().font(m_fontSize));
  // Text measured at 20 × 12 gives a badge of 34 × 14 with the label centred at (17, 7).
  const double width = size.width() + 14, height = size.height() + 2;
  m_label->setText(s);
  m_label->setCenter(QPointF(width / 2, 7));
  resizeKeepingOrigin(width, height);
}

void ZQBadge::drawRect(QPainter& painter, const QRectF& rect) {
  const double h = rect.height();
  QPainterPath path;
  // A radius of half the height turns the ends into semicircles, and an 18 × 18 badge into a full
  // circle.
  path.addRoundedRect(QRectF(0, 0, rect.width(), h), h / 2, h / 2);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, m_bgColor);
}

}  // namespace zq
