/*
 * Lays out a fixed 100-point white strip, 24 points from the top, with a title row above a row for
 * the time left, and a switch beside the title. Positions are computed once from the frame given
 * to the constructor. The time label starts empty and is filled from outside through timeLabel(),
 * while the switch reports straight to the block it was given.
 */
#include "player/ui/ZQTimeSleepHeadView.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlayerStyle.h"
#include "widgets/ui/controls/ZQSwitch.h"

namespace zq {

namespace {

ui::Label* timeSleepHeadViewFramedLabel(const QRectF& frame) {
  auto* label = new ui::Label;
  label->setFrame(frame);
  return label;
}


ui::View* timeSleepHeadViewLine(const QRectF& frame) {
  auto* view = new ui::View(frame);
  view->setBackgroundColor(style::kCellLine);
  return view;
}

ui::Label* label(const QRectF& frame, double fontSize, const QString& text = QString()) {
  auto* l = timeSleepHeadViewFramedLabel(frame);
  l->setFont(ui::TextMetrics::shared().font(fontSize));
  l->setText(text);
  return l;
}

}  // namespace

ZQTimeSleepHeadView::ZQTimeSleepHeadView(const QRectF& frame, SwitchBlock block, QObject* parent)
    : ui::View(frame, parent) {
  const double w = frame.width(), h = frame.height();
  setClipsToBounds(true);
  auto* strip = new ui::View(QRectF(0, 24, w, 100));
  strip->setBackgroundColor(style::kWhite);
  strip->addSubview(timeSleepHeadViewLine(QRectF(0, 0, w, 0.5)));
  strip->addSubview(timeSleepHeadViewLine(QRectF(0, 99.5, w, 0.5)));
  addSubview(strip);
  // This line follows the view's own bottom edge, not the strip's. The strip ends at 24 + 100 =
  // 124, so the two edges meet only when the view is 124 points high.
  addSubview(timeSleepHeadViewLine(QRectF(0, h - 0.5, w, 0.5)));
  addSubview(label(QRectF(15, 38, 110, 16), style::kBodyFontSize, QStringLiteral("定时停止播放")));
  addSubview(timeSleepHeadViewLine(QRectF(15, 67, w - 15, 0.5)));
  m_timeLabel = label(QRectF(15, 83, 88, 21), style::kTitle3FontSize);
  m_timeLabel->setTextColor(style::kThemeGreen);
  addSubview(m_timeLabel);
  addSubview(label(QRectF(86, 87, 100, 16), style::kBodyFontSize, QStringLiteral("后停止播放")));
  // Placed from the screen's width, not from the frame's: on a 375-point screen it spans 311 to
  // 363, 12 points short of the edge. The block is moved into the switch and must not be used
  // after this line.
  m_timeSleepSwitch = new ZQSwitch(QRectF(Device::profile().width - 64, 30, 52, 32), std::move(block));
  m_timeSleepSwitch->setOnTintColor(style::player::kSwitchOn);
  addSubview(m_timeSleepSwitch);
}

}  // namespace zq
