/*
 * Creates one button per title, flows them into lines and sizes the view to fit. Taps and outside
 * callers both go through setSelectIndex, which updates the buttons before it publishes the
 * position, so observers find the new selection already drawn. Layout runs once, in the
 * constructor, from the maximum width given there.
 */
#include "reader/store/ui/ZQRFilterSelectView.h"

#include <QPointer>

#include "reader/store/ui/ZQRSelectButton.h"

namespace zq {

namespace {
constexpr double kZQRFilterLeft = 12;
constexpr double kZQRFilterTop = 10;
constexpr double kZQRFilterBottom = 10;
constexpr double kZQRFilterSpacing = 10;
constexpr double kZQRFilterLineSpacing = 8;
constexpr double kZQRFilterButtonHeight = 24;
}  // namespace

ZQRFilterSelectView::ZQRFilterSelectView(const QStringList& titles, const QSizeF& maxSize, QObject* parent)
    : ui::View(QRectF(), parent), m_titles(titles), m_maxSize(maxSize) {
  QPointer<ZQRFilterSelectView> self(this);
  for (const QString& title : titles) {
    auto* button = new ZQRSelectButton(title);
    addSubview(button);
    // The position is looked up at the tap, from the list the button joins just below.
    button->addTarget(this, ui::TouchUpInside, [self, button](ui::Control*) {
      if (self) self->setSelectIndex(self->m_buttons.indexOf(button));
    });
    m_buttons.append(button);
  }
  if (m_defaultSelectFirst && !m_buttons.isEmpty()) m_buttons.first()->setSelected(true);
  layoutButtons();
}

void ZQRFilterSelectView::layoutButtons() {
  // Each button is placed from the laid-out frame of the one before it: a button that
  // does not fit after it opens a new line, even when it is wider than a line.
  ZQRSelectButton* previous = nullptr;
  double lineLeft = kZQRFilterLeft;
  for (ZQRSelectButton* button : m_buttons) {
    const double width = button->intrinsicContentSize().width();
    QRectF frame(kZQRFilterLeft, kZQRFilterTop, width, kZQRFilterButtonHeight);
    if (previous) {
      const QRectF last = previous->frame();
      // With a width of 200 and buttons of 80, 80 and 60, the second ends at 182; the third would
      // reach 252, so it opens a line at y 42 and the row height becomes 76.
      if (last.right() + width + kZQRFilterSpacing > m_maxSize.width()) {
        frame.moveTopLeft(QPointF(lineLeft, last.bottom() + kZQRFilterLineSpacing));
      } else {
        frame.moveTopLeft(QPointF(last.right() + kZQRFilterSpacing, last.top()));
      }
    }
    button->setFrame(frame);
    previous = button;
  }
  // Without titles the view is 0 high, with no margins.
  m_rowHeight = previous ? previous->frame().bottom() + kZQRFilterBottom : 0;
  setFrame(QRectF(frame().topLeft(), QSizeF(m_maxSize.width(), m_rowHeight)));
}

void ZQRFilterSelectView::setSelectIndex(qint64 index) {
  const qint64 current = m_selectIndex.get();
  // Deselecting comes first so that choosing the current button again leaves it selected. An index
  // outside the list, such as -1, selects nothing but is still stored.
  if (current >= 0 && current < m_buttons.size()) m_buttons.at(current)->setSelected(false);
  if (index >= 0 && index < m_buttons.size()) m_buttons.at(index)->setSelected(true);
  m_selectIndex.set(index);
}

void ZQRFilterSelectView::setDefaultSelectFirst(bool on) {
  m_defaultSelectFirst = on;
  if (!m_buttons.isEmpty()) m_buttons.first()->setSelected(on);
}

}  // namespace zq
