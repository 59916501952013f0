/*
 * Divides the bar's width equally among the titles and keeps one button selected. Each button's
 * tag is its index in m_segItems, which is how a tap finds its place. Taps and setCurSelectedIndex
 * share onButtonTapped, so both move the selection and tell the delegate in the same way.
 */
#include "widgets/ui/segments/ZQLFGSegTabBar.h"

#include "app/ZQTools.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {


}  // namespace

ZQLFGSegTabBarButton::ZQLFGSegTabBarButton(const QRectF& frame, const QString& title, QObject* parent)
    : ui::Button(Type::Custom, parent) {
  setFrame(frame);
  const double w = frame.width(), h = frame.height();
  setTitle(title, ui::StateNormal);
  titleLabel()->setNumberOfLines(2);
  titleLabel()->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  titleLabel()->setTextAlignment(ui::TextAlignment::Center);
  setBackgroundColor(style::kWhite);
  setTitleColor(style::kThemeGreen, ui::StateSelected);
  setTitleColor(style::kTextGrey, ui::StateNormal);

  auto* bottom = new ui::View(QRectF(0, h - 2, w, 2));
  bottom->setBackgroundColor(style::kThemeGreen);
  bottom->setHidden(true);
  addSubview(bottom);
  m_bottomLine = bottom;
  auto* left = new ui::View(QRectF(0, 0, 0.5, h));
  left->setBackgroundColor(style::kSeparator);
  left->setHidden(true);
  addSubview(left);
  m_leftLine = left;
}

void ZQLFGSegTabBarButton::setLeftLineHidden(bool hidden) {
  m_leftLineHidden = hidden;
  // The lines are held by QPointer, so one that has been deleted is skipped.
  if (m_leftLine) m_leftLine->setHidden(hidden);
}

void ZQLFGSegTabBarButton::setSelected(bool selected) {
  ui::Button::setSelected(selected);
  if (m_bottomLine) m_bottomLine->setHidden(!selected);
}

ZQLFGSegTabBar::ZQLFGSegTabBar(const QRectF& frame, const QStringList& titles, QObject* parent)
    : ui::View(frame, parent), m_titles(titles) {
  const int n = int(titles.size());
  const double W = frame.width(), H = frame.height(), w = ZQTools::lineWidthBaseDevice();
  // No titles gives a width of 0 rather than a division by zero; four titles on 320 points get 80
  // each.
  const double b = n > 0 ? W / n : 0;
  for (int i = 0; i < n; ++i) {
    // The button ends where the hairline starts, so the hairline does not cover its green line.
    auto* button = new ZQLFGSegTabBarButton(QRectF(i * b, 0, b, H - w), titles.at(i));
    button->setTag(i);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
    button->addTarget(this, ui::TouchUpInside, [this](ui::Control* sender) {
      onButtonTapped(static_cast<ZQLFGSegTabBarButton*>(sender));
    });
    m_segItems.append(button);
    addSubview(button);
  }
  auto* line = new ui::View(QRectF(0, H - w, W, w));
  line->setBackgroundColor(style::kSeparator);
  addSubview(line);
  // Selects the first button directly, not through onButtonTapped, which would return at once
  // because the index is already 0.
  if (!m_segItems.isEmpty()) m_segItems.first()->setSelected(true);
  m_curSelectedIndex = 0;
  m_numOfSegment = n;
}

void ZQLFGSegTabBar::onButtonTapped(ZQLFGSegTabBarButton* button) {
  if (!button || button->tag() == m_curSelectedIndex) return;
  if (m_curSelectedIndex >= 0 && m_curSelectedIndex < m_segItems.size()) m_segItems.at(m_curSelectedIndex)->setSelected(false);
  button->setSelected(true);
  m_curSelectedIndex = button->tag();
  // Told last, so the delegate sees the new index and buttons.
  if (ZQLFGSegTabBarDelegate* d = delegate()) d->LFGSetTabBar(this, m_curSelectedIndex);
}

void ZQLFGSegTabBar::setCurSelectedIndex(int index) {
  if (index < 0 || index >= m_segItems.size()) return;
  onButtonTapped(m_segItems.at(index));
}

void ZQLFGSegTabBar::setTitles(const QStringList& titles) {
  // Stops at the shorter list: extra titles are dropped, and buttons without a new title keep the
  // old one.
  for (int i = 0; i < m_segItems.size() && i < titles.size(); ++i) {
    m_segItems.at(i)->setTitle(titles.at(i), ui::StateNormal);
    m_segItems.at(i)->setTitle(titles.at(i), ui::StateSelected);
  }
}

}  // namespace zq
