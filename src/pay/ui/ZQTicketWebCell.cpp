/*
 * Builds a row whose views are all made once in the constructor and placed by hand in
 * layoutSubviews(). The configure methods change only the title, while the two bottom line methods
 * store a left inset and ask for a new layout, which then applies it.
 */
#include "pay/ui/ZQTicketWebCell.h"

#include "pay/ui/ZQMoneyArt.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kLineHeight = 0.5;
}  // namespace

ZQTicketWebCell::ZQTicketWebCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  registerMoneyArt();
  contentView()->setBackgroundColor(style::kWhite);
  m_exchangeImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("icon_coupons_exchange")));
  contentView()->addSubview(m_exchangeImageView);
  m_titleLabel = new ui::Label;
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_titleLabel->setTextColor(blackTextColor());
  contentView()->addSubview(m_titleLabel);
  m_intoImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  contentView()->addSubview(m_intoImage);
  m_topLine = new ui::View;
  m_bottomLine = new ui::View;
  // Both lines share colour and start state; their frames come later from layoutSubviews().
  for (ui::View* line : {m_topLine, m_bottomLine}) {
    line->setBackgroundColor(style::kCellLine);
    line->setHidden(true);
    contentView()->addSubview(line);
  }
}

void ZQTicketWebCell::configureCellWithTitle(const QString& title) { m_titleLabel->setText(title); }

void ZQTicketWebCell::configureCellWithTitle(const QString& title, const QString&) { configureCellWithTitle(title); }

// Only the inset changes here. Whether the line is visible is a separate flag, reachable through
// bottomLine().
void ZQTicketWebCell::showBottomWholeLine() {
  m_bottomLineLeft = 0;
  setNeedsLayout();
}

void ZQTicketWebCell::showBottomPartLine() {
  m_bottomLineLeft = 15;
  setNeedsLayout();
}

void ZQTicketWebCell::hideRightIntoImage() { m_intoImage->setHidden(true); }

// In a 375 by 44 row the icon sits at y 13, the title runs from x 48 to 335 and the arrow starts
// at 352. With the inset of 15 the bottom line is 360 wide at y 43.5.
void ZQTicketWebCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double w = b.width(), h = b.height();
  m_exchangeImageView->setFrame(QRectF(15, (h - 18) / 2, 18, 18));
  const double titleX = 15 + 18 + 15;
  m_titleLabel->setFrame(QRectF(titleX, (h - 20) / 2, w - titleX - 40, 20));
  m_intoImage->setFrame(QRectF(w - 15 - 8, (h - 13) / 2, 8, 13));
  m_topLine->setFrame(QRectF(15, 0, w - 15, kLineHeight));
  m_bottomLine->setFrame(QRectF(m_bottomLineLeft, h - kLineHeight, w - m_bottomLineLeft, kLineHeight));
}

}  // namespace zq
