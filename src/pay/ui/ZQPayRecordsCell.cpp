/*
 * Draws one payment record as a white row, with the description above the date and the money text
 * at the right. The two setup methods fill it from a record, each replacing every text, so a
 * reused row keeps none of the former one's. Fees are taken as fen and createTime as milliseconds,
 * and both are converted here. layoutSubviews places the labels by the row's width.
 */
#include "pay/ui/ZQPayRecordsCell.h"

#include "base/Date.h"
#include "models/ZQConsumption.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {

// "%.2f" of fen / 100, in the C locale whatever the device's.
QString yuan(double fen) { return QString::asprintf("%.2f", fen / 100.0); }

ui::TextAttributes coloured(const QColor& color) {
  ui::TextAttributes a;
  a.color = color;
  return a;
}
}  // namespace

ZQPayRecordsCell::ZQPayRecordsCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  auto& metrics = ui::TextMetrics::shared();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  m_remarkLabel = new ui::Label;
  m_remarkLabel->setFont(metrics.font(style::kCalloutFontSize));
  m_remarkLabel->setTextColor(style::kTextBlack);
  m_dateLabel = new ui::Label;
  m_dateLabel->setFont(metrics.font(style::kCaptionFontSize));
  m_dateLabel->setTextColor(style::kTextGrey);
  m_valueLabel = new ui::Label;
  m_valueLabel->setFont(metrics.font(style::kCaptionFontSize));
  m_valueLabel->setTextAlignment(ui::TextAlignment::Right);
  m_stateLabel = m_valueLabel;  // the recharge state shares the amount's place
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  for (ui::View* v : {static_cast<ui::View*>(m_remarkLabel), static_cast<ui::View*>(m_dateLabel),
                      static_cast<ui::View*>(m_valueLabel), m_bottomLine})
    contentView()->addSubview(v);
}

// At a width of 375 the date spans 15 to 155, and the amount starts there and ends at 365, level
// with the description's right edge. The line takes the last half point of the fixed row height,
// from 63.5 to 64.
void ZQPayRecordsCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView()->bounds().width();
  m_remarkLabel->setFrame(QRectF(15, 13, w - 25, 18));
  m_dateLabel->setFrame(QRectF(15, 37, 140, 15));
  m_valueLabel->setFrame(QRectF(155, 37, w - 165, 15));
  m_bottomLine->setFrame(QRectF(0, kHeight - 0.5, w, 0.5));
}

QString ZQPayRecordsCell::dateText(double createTimeMs) {
  return formatSecondsToStringWithformat(QStringLiteral("yyyy-MM-dd HH:mm:ss"), createTimeMs / 1000.0);
}

void ZQPayRecordsCell::setupCellDataWithConsumption(const ZQConsumption& record) {
  m_remarkLabel->setText(record.remark);
  m_dateLabel->setText(dateText(record.createTime));
  // What totalFee does not cover counts as paid by tickets. With 1000 and 700 fen the text is
  // -10.00元（含3.00元听读券）; when the difference is zero or negative the bracket is left out.
  const double ticketPart = record.discountTotalFee - record.totalFee;
  const QString amount = QStringLiteral("-%1元").arg(yuan(record.discountTotalFee));
  ui::AttributedString text(amount, coloured(style::kOrange));
  if (ticketPart > 0) text.append(QStringLiteral("（含%1元听读券）").arg(yuan(ticketPart)), coloured(style::kTextGrey));
  m_valueLabel->setAttributedText(text);
}

void ZQPayRecordsCell::setupCellDataWithRecharge(const ZQConsumption& record) {
  m_remarkLabel->setText(record.remark);
  m_dateLabel->setText(dateText(record.createTime));
  const QString status = getRecordStatusWithState(record.status);
  // A recharge still waiting for payment shows its state alone, in the amount's colour and without
  // a sum. The others show both: 600 fen with status 1 gives +6.00元 and then 充值成功.
  if (record.status == 0) {
    m_stateLabel->setAttributedText(ui::AttributedString(status, coloured(style::kOrange)));
    return;
  }
  const QString amount = QStringLiteral("+%1元").arg(yuan(record.totalFee));
  ui::AttributedString text(amount, coloured(style::kOrange));
  text.append(QStringLiteral("  ") + status, coloured(style::kTextDark));
  m_stateLabel->setAttributedText(text);
}

QString ZQPayRecordsCell::getRecordStatusWithState(qint64 state) {
  switch (state) {
    case 0: return QStringLiteral("等待支付");
    case 1: return QStringLiteral("充值成功");
    case 2: return QStringLiteral("交易关闭");
    // Negative and unknown states land here too, so a new state reads as a failed recharge until
    // it gets its own case.
    default: return QStringLiteral("充值失败");
  }
}

void ZQPayRecordsCell::setupBottomLineShowType(bool show) { m_bottomLine->setHidden(!show); }

}  // namespace zq
