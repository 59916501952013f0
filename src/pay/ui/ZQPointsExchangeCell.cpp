/*
 * Builds a row that offers a ticket for points: picture, title, points figure with its unit, and
 * an exchange button. Only the button's caption and the unit have fixed texts; set-up leaves the
 * picture, title and figure blank. layoutSubviews fits the texts between picture and button, and a
 * tap on the button goes to the delegate.
 */
#include "pay/ui/ZQPointsExchangeCell.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kExchangeCellSide = 15;
constexpr double kExchangeCellButtonWidth = 64;
constexpr double kExchangeCellButtonHeight = 28;
}  // namespace

ZQPointsExchangeCell::ZQPointsExchangeCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  setupSubViews();
}

void ZQPointsExchangeCell::setupSubViews() {
  auto& metrics = ui::TextMetrics::shared();
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  m_ticketImageView = new ui::ImageView;
  m_ticketImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_ticketImageView->setClipsToBounds(true);
  contentView()->addSubview(m_ticketImageView);
  m_title = new ui::Label;
  m_title->setFont(metrics.font(style::kBodyFontSize));
  m_title->setTextColor(style::kTextBlack);
  contentView()->addSubview(m_title);
  m_exchangeButton = new ui::Button;
  m_exchangeButton->layer().setCornerRadius(4);
  m_exchangeButton->setClipsToBounds(true);
  m_exchangeButton->setBackgroundColor(style::kOrange);
  m_exchangeButton->titleLabel()->setFont(metrics.font(style::kFootnoteFontSize));
  m_exchangeButton->setTitle(QStringLiteral("兑换"), ui::StateNormal);
  m_exchangeButton->setTitleColor(style::kWhite, ui::StateNormal);
  m_exchangeButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    // The delegate is looked up at tap time, and a tap without one does nothing. It is handed the
    // cell, not a row number.
    if (ZQPointsExchangeCellDelegate* d = m_delegate.get()) d->exchangeButtonDidTap(this);
  });
  contentView()->addSubview(m_exchangeButton);
  m_pointLabel = new ui::Label;
  m_pointLabel->setFont(metrics.font(style::kBodyFontSize, true));
  // Taken from the button, so the button's background has to be set earlier in this method.
  m_pointLabel->setTextColor(m_exchangeButton->backgroundColor());
  contentView()->addSubview(m_pointLabel);
  m_pointUnit = new ui::Label(QStringLiteral("积分"));
  m_pointUnit->setFont(metrics.font(style::kCaptionFontSize));
  m_pointUnit->setTextColor(style::kTextGrey);
  contentView()->addSubview(m_pointUnit);
}

void ZQPointsExchangeCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  auto& metrics = ui::TextMetrics::shared();
  const QRectF b = contentView()->bounds();
  m_ticketImageView->setFrame(QRectF(kExchangeCellSide, (b.height() - 50) / 2, 80, 50));
  const double left = m_ticketImageView->frame().right() + 12;
  const double buttonLeft = b.width() - kExchangeCellSide - kExchangeCellButtonWidth;
  m_exchangeButton->setFrame(
      QRectF(buttonLeft, (b.height() - kExchangeCellButtonHeight) / 2, kExchangeCellButtonWidth, kExchangeCellButtonHeight));
  // At a width of 375 the texts start at 107 and the button at 296, which leaves 179 after a gap
  // of 10. A row too narrow for both gives 0, not a negative width.
  const double room = std::max(0.0, buttonLeft - 10 - left);
  m_title->setFrame(QRectF(left, 14, room, 18));
  // Thirty are kept back for the unit: a long figure is held to 149 of those 179, and the unit
  // then ends at 289, short of the button. The extra 1 gives the measured text a little slack.
  // With less than 30 of room the result is negative, and the frame below turns it into 0.
  const double pointWidth =
      std::min(room - 30, metrics.singleLineSize(m_pointLabel->text(), m_pointLabel->font()).width() + 1);
  m_pointLabel->setFrame(QRectF(left, 38, std::max(0.0, pointWidth), 18));
  m_pointUnit->setFrame(QRectF(m_pointLabel->frame().right() + 3, 40, 30, 15));
}

}  // namespace zq
