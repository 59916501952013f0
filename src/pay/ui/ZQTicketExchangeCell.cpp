/*
 * Draws one ticket as a card and reports a tap on its claim button. setDataSource is the way in:
 * it keeps the model, writes the amount and source, then lets setCellStateWithTicketData choose
 * colours, date text, state text and button visibility from the status. Cells are reused, so each
 * status has to set all of these, including the ones it leaves blank. The tap goes to the delegate
 * with the ticket; the cell itself changes no data.
 */
#include "pay/ui/ZQTicketExchangeCell.h"

#include <algorithm>

#include "base/Date.h"
#include "base/FormatNumber.h"
#include "pay/ui/ZQMoneyArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kTicketExchangeCellSide = 10;
}  // namespace

ZQTicketExchangeCell::ZQTicketExchangeCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  registerMoneyArt();
  auto& metrics = ui::TextMetrics::shared();
  setBackgroundColor(style::kPageBackground);
  contentView()->setBackgroundColor(style::kPageBackground);
  // The card itself: a white rounded face on the grey row.
  m_ticketImageView = new ui::ImageView;
  m_ticketImageView->setBackgroundColor(style::kWhite);
  m_ticketImageView->layer().setCornerRadius(4);
  m_ticketImageView->setClipsToBounds(true);
  contentView()->addSubview(m_ticketImageView);
  // Makes a label and adds it to the content view. The labels are siblings of the white face and
  // are added after it, so they are drawn on top.
  const auto label = [this](const QFont& font) {
    auto* l = new ui::Label;
    l->setFont(font);
    contentView()->addSubview(l);
    return l;
  };
  m_ticketLab = label(metrics.font(style::kLargeTitleFontSize));
  m_ticketLab->setTextAlignment(ui::TextAlignment::Center);
  m_ticketTitle = label(metrics.font(style::kBodyFontSize));
  m_ticketTitle->setText(QStringLiteral("听读券"));
  m_dateLab = label(metrics.font(style::kCaptionFontSize));
  m_fromLab = label(metrics.font(style::kCaptionFontSize));
  m_usedLab = label(metrics.font(style::kCaptionFontSize));
  m_usedLab->setTextAlignment(ui::TextAlignment::Right);
  m_rewardButton = new ui::Button;
  m_rewardButton->setTitle(QStringLiteral("领取"));
  m_rewardButton->setTitleColor(style::kWhite);
  m_rewardButton->titleLabel()->setFont(metrics.font(style::kSubheadFontSize));
  m_rewardButton->setBackgroundColor(style::kOrange);
  m_rewardButton->layer().setCornerRadius(4);
  m_rewardButton->setClipsToBounds(true);
  m_rewardButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickReward(); });
  contentView()->addSubview(m_rewardButton);
}

double ZQTicketExchangeCell::userLabTailing() {
  const DeviceProfile& screen = Device::profile();
  // Takes the longer side so that the result does not depend on the device's orientation.
  const double longer = std::max(screen.width, screen.height);
  return (longer == 667 || longer == 736) ? 39 : 35;
}

// Frames follow the content width. At 375 by 70 the face spans 10 to 365, the texts start at 120,
// the date and source lines are 165 wide and end at 285, and the button covers 295 to 353, 21 from
// the top.
void ZQTicketExchangeCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double w = b.width();
  m_ticketImageView->setFrame(QRectF(kTicketExchangeCellSide, 0, w - 2 * kTicketExchangeCellSide, b.height()));
  m_ticketLab->setFrame(QRectF(kTicketExchangeCellSide, 0, 100, b.height()));
  const double textX = kTicketExchangeCellSide + 110;
  m_ticketTitle->setFrame(QRectF(textX, 8, 120, 18));
  m_dateLab->setFrame(QRectF(textX, 29, w - textX - 90, 15));
  m_fromLab->setFrame(QRectF(textX, 47, w - textX - 90, 15));
  m_rewardButton->setFrame(QRectF(w - kTicketExchangeCellSide - 70, (b.height() - 28) / 2, 58, 28));
  m_usedLab->setFrame(QRectF(w - userLabTailing() - 100, 8, 100, 18));
}

void ZQTicketExchangeCell::setDataSource(const std::shared_ptr<ZQBaseModel>& dataSource) {
  m_dataSource = dataSource;
  const auto ticket = std::dynamic_pointer_cast<ZQUserTicket>(dataSource);
  // The texts of the previous ticket stay as they are in this case.
  if (!ticket) return;
  m_ticketLab->setAttributedText(
      ticketLab(formatDoubleValue(double(ticket->faceValue) / 100.0, 1, RoundingMode::Down).value_or(QString())));
  m_fromLab->setText(QStringLiteral("来源:%1").arg(ticket->sourceName));
  // Has to follow the amount, because it recolours the attributed text set above.
  setCellStateWithTicketData(*ticket);
}

void ZQTicketExchangeCell::setCellStateWithTicketData(const ZQUserTicket& ticket) {
  // Statuses 1, 2 and 5 get the dark text and the orange state label; every other code is grey.
  const bool usable = ticket.status == 1 || ticket.status == 2 || ticket.status == 5;
  const QColor main = usable ? style::kTextBlack : style::kTextGrey;
  for (ui::Label* l : {m_ticketLab, m_ticketTitle, m_dateLab, m_fromLab}) l->setTextColor(main);
  m_usedLab->setTextColor(usable ? style::kOrange : style::kTextGrey);
  // The amount's colour lives in its attributed text.
  ui::AttributedString amount = m_ticketLab->attributedText();
  ui::TextAttributes colour;
  // Only the colour is filled in, so the two font sizes chosen by ticketLab are left alone.
  colour.color = main;
  amount.addAttributes(0, amount.length(), colour);
  m_ticketLab->setAttributedText(amount);

  // A ticket still to be claimed shows the button and no expiry date, so it returns before the
  // date is written.
  if (ticket.status == 5) {
    m_rewardButton->setHidden(false);
    m_dateLab->setText(QStringLiteral("尚未领取"));
    m_usedLab->setText(QString());
    return;
  }
  // Needed on reuse: the cell may have shown a status 5 ticket before.
  m_rewardButton->setHidden(true);
  m_dateLab->setText(convertDateFromString(ticket.deadlineTime));
  switch (ticket.status) {
    case 1: m_usedLab->setText(QString()); break;
    case 2: {
      // Face value 1000 with a balance of 375 gives 6.25 spent.
      const double spent = (double(ticket.faceValue) - double(ticket.balance)) / 100.0;
      m_usedLab->setText(QStringLiteral("已用%1元").arg(formatDoubleValue(spent, 2, RoundingMode::HalfEven).value_or(QString())));
      break;
    }
    case 6: m_usedLab->setText(QStringLiteral("已冻结")); break;
    case 7: m_usedLab->setText(QStringLiteral("已使用")); break;
    case 8: m_usedLab->setText(QStringLiteral("已过期")); break;
    // 3, 4 and unknown codes have no state of their own.
    default: m_usedLab->setText(QString()); break;
  }
}

QString ZQTicketExchangeCell::convertDateFromString(qint64 milliseconds) {
  // Integer division drops the part of a second, which a date without time does not need: 1999
  // becomes 1.
  const qint64 seconds = milliseconds / 1000;
  return QStringLiteral("%1到期").arg(formatSecondsToStringWithformat(QStringLiteral("yyyy-MM-dd"), double(seconds)));
}

ui::AttributedString ZQTicketExchangeCell::ticketLab(const QString& amount) {
  auto& metrics = ui::TextMetrics::shared();
  ui::TextAttributes small;
  small.font = metrics.font(style::kCaptionFontSize);
  ui::TextAttributes large;
  large.font = metrics.font(style::kLargeTitleFontSize);
  ui::AttributedString text(QStringLiteral("￥"), small);
  text.append(amount, large);
  return text;
}

void ZQTicketExchangeCell::didClickReward() {
  const auto ticket = std::dynamic_pointer_cast<ZQUserTicket>(m_dataSource);
  // The owner pointer turns null when the owner is destroyed, which keeps the raw delegate pointer
  // from being called afterwards. A delegate set with a null owner is therefore never called.
  if (m_delegate && m_delegateOwner && ticket) m_delegate->exchageTickctWithDataSource(ticket);
}

}  // namespace zq
