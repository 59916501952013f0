/*
 * Lays out one line of text at each side of the row, both centred vertically and sized to their
 * own text. Setting the texts only marks the cell for layout; the frames are worked out in
 * layoutSubviews from the current bounds.
 */
#include "mine/ui/ZQAboutVCCell.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
constexpr double kAboutCellMargin = 14;
}  // namespace

ZQAboutVCCell::ZQAboutVCCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBaseLineCell(style, reuseIdentifier, parent) {
  registerCommonArt();
  contentView()->setBackgroundColor(style::kWhite);
  m_title = new ui::Label;
  m_title->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  contentView()->addSubview(m_title);
  m_subTitle = new ui::Label;
  m_subTitle->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_subTitle->setTextColor(style::kTextGrey);
  m_subTitle->setTextAlignment(ui::TextAlignment::Right);
  contentView()->addSubview(m_subTitle);
  m_rightImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  m_rightImage->setContentMode(ui::ContentMode::Center);
  // Matches the initial false of m_showMoreIcon; later changes go through setShowMoreIcon, which
  // keeps flag and picture in step.
  m_rightImage->setHidden(true);
  contentView()->addSubview(m_rightImage);
}

void ZQAboutVCCell::setShowMoreIcon(bool show) {
  m_showMoreIcon = show;
  m_rightImage->setHidden(!show);
}

void ZQAboutVCCell::setupCellDataWithTitle(const QString& title, const QString& subTitle) {
  m_title->setText(title);
  m_subTitle->setText(subTitle);
  // Both frames depend on the text widths, so a reused cell must be laid out again for its new
  // texts.
  setNeedsLayout();
}

void ZQAboutVCCell::layoutSubviews() {
  ZQBaseLineCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double w = b.width(), h = b.height();
  const ui::TextMetrics& m = ui::TextMetrics::shared();
  const QSizeF title = m.singleLineSize(m_title->text(), m_title->font());
  // In a row 44 points high, a text 20 points high starts at (44 - 20) / 2 = 12.
  m_title->setFrame(QRectF(kAboutCellMargin, (h - title.height()) / 2, title.width(), title.height()));
  const QSizeF value = m.singleLineSize(m_subTitle->text(), m_subTitle->font());
  // The right edge is fixed and the left one follows the text: in a cell 320 wide, a value 100
  // wide runs from 206 to 306.
  m_subTitle->setFrame(QRectF(w - kAboutCellMargin - value.width(), (h - value.height()) / 2, value.width(),
                              value.height()));
  m_rightImage->setFrame(QRectF(w - 20, 0, 8, h));
}

}  // namespace zq
