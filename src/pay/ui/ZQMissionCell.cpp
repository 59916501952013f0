/*
 * Builds the three labels of a task row and places them by hand. Name and reward share the first
 * line, the description takes the second, and a strip of fixed width on the right stays free for
 * what accessoryFrame places there.
 */
#include "pay/ui/ZQMissionCell.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kMissionCellSide = 15;
constexpr double kMissionCellGap = 6;
}  // namespace

ZQMissionCell::ZQMissionCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  auto& metrics = ui::TextMetrics::shared();
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  const auto label = [this](const QFont& font, const QColor& colour) {
    auto* l = new ui::Label;
    l->setFont(font);
    l->setTextColor(colour);
    contentView()->addSubview(l);
    return l;
  };
  m_title = label(metrics.font(style::kBodyFontSize), style::kTextBlack);
  m_reward = label(metrics.font(style::kCaptionFontSize), style::kOrange);
  m_desc = label(metrics.font(style::kCaptionFontSize), style::kTextGrey);
}

QRectF ZQMissionCell::accessoryFrame(double height) const {
  const double w = contentView()->bounds().width();
  const double h = contentView()->bounds().height();
  return QRectF(w - kMissionCellSide - kAccessoryWidth, (h - height) / 2, kAccessoryWidth, height);
}

void ZQMissionCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  auto& metrics = ui::TextMetrics::shared();
  const double w = contentView()->bounds().width();
  // A content width of 375 leaves 375 - 30 - 90 - 6 = 249 points for the texts.
  const double room = std::max(0.0, w - 2 * kMissionCellSide - kAccessoryWidth - kMissionCellGap);
  // The reward is measured first and may take at most half the room; the title gets the rest. With
  // 249 points and a reward 60 wide, the title can have up to 183. In a very narrow cell this rest
  // turns negative, which the title's frame clamps to 0.
  const double rewardWidth = std::min(room / 2, metrics.singleLineSize(m_reward->text(), m_reward->font()).width() + 1);
  const double titleWidth =
      std::min(room - rewardWidth - kMissionCellGap, metrics.singleLineSize(m_title->text(), m_title->font()).width() + 1);
  m_title->setFrame(QRectF(kMissionCellSide, 13, std::max(0.0, titleWidth), 18));
  m_reward->setFrame(QRectF(m_title->frame().right() + kMissionCellGap, 15, rewardWidth, 15));
  m_desc->setFrame(QRectF(kMissionCellSide, 37, room, 15));
}

}  // namespace zq
