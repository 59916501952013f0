/*
 * Creates four line views once and afterwards only toggles, recolours or moves them. The show
 * calls act at once on the hidden flags, while the inset is stored and read by layoutSubviews,
 * which sets all four frames whether a line is visible or not.
 */
#include "widgets/ui/rows/ZQBaseLineCell.h"

#include "app/ZQTools.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}

ZQBaseLineCell::ZQBaseLineCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  addLines();
  m_lineLeftMargin = kCodeLineLeftMargin;
}

// The inset keeps its initial 0 here, unlike in the constructor above.
ZQBaseLineCell::ZQBaseLineCell(FromLayoutResource, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent) {
  addLines();
}

void ZQBaseLineCell::addLines() {
  // Iterates over the addresses of the members, so each new view is stored in its own field.
  for (ui::View** line : {&m_topWholeLine, &m_topPartLine, &m_bottomWholeLine, &m_bottomPartLine}) {
    *line = new ui::View;
    (*line)->setBackgroundColor(style::kSeparator);
    (*line)->setOpaque(true);
    contentView()->addSubview(*line);
  }
}

void ZQBaseLineCell::showOnly(ui::View* shown) {
  // A null argument equals none of the lines, which is how hideAllLines hides all four.
  for (ui::View* line : {m_topWholeLine, m_topPartLine, m_bottomWholeLine, m_bottomPartLine})
    line->setHidden(line != shown);
}

void ZQBaseLineCell::showTopWholeLine() { showOnly(m_topWholeLine); }
void ZQBaseLineCell::showTopPartLine() { showOnly(m_topPartLine); }
void ZQBaseLineCell::showBottomWholeLine() { showOnly(m_bottomWholeLine); }
void ZQBaseLineCell::showBottomPartLine() { showOnly(m_bottomPartLine); }
void ZQBaseLineCell::hideAllLines() { showOnly(nullptr); }

void ZQBaseLineCell::showBottomLineWithLeftMargin(double margin) {
  m_bottomPartLine->setHidden(false);
  setLineLeftMargin(margin);
}

void ZQBaseLineCell::setLineLeftMargin(double margin) {
  m_lineLeftMargin = margin;
  // The frame is computed only in layoutSubviews, so without this request a new inset would stay
  // invisible.
  setNeedsLayout();
}

void ZQBaseLineCell::setLinesColorWithColor(const QColor& color) {
  for (ui::View* line : {m_topWholeLine, m_topPartLine, m_bottomWholeLine, m_bottomPartLine})
    line->setBackgroundColor(color);
}

void ZQBaseLineCell::layoutSubviews() {
  const double w = bounds().width(), h = bounds().height();
  const double px = ZQTools::lineWidthBaseDevice();
  // The part lines keep the full width from their inset and run past the right edge.
  m_topWholeLine->setFrame(QRectF(0, 0, w, px));
  // With an inset of 14 in a 320-point cell the line spans 14 to 334.
  m_topPartLine->setFrame(QRectF(m_lineLeftMargin, 0, w, px));
  m_bottomWholeLine->setFrame(QRectF(0, h - px, w, px));
  m_bottomPartLine->setFrame(QRectF(m_lineLeftMargin, h - px, w, px));
  TableViewCell::layoutSubviews();
}

}  // namespace zq
