/*
 * Lays out a settings-style row: icon, title, optional "new" badge, right-aligned description,
 * arrow and separator line. The constructor gives only starting frames and styles; layoutSubviews
 * derives the final positions from left to right, beginning at the icon's right edge and the
 * measured title. A change of icon size or title text therefore shows in the other positions only
 * after the next layout pass.
 */
#include "mine/ui/tab/ZQMineItemCell.h"

#include <algorithm>

#include "app/ZQTools.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/controls/ZQBadge.h"

namespace zq {

namespace {
constexpr double kMineItemTitleGap = 10;
constexpr double kMineItemDescGap = 5;
// Space kept free at the right end: the arrow starts 24 from the edge, which leaves 9 between it
// and the description.
constexpr double kMineItemArrowRoom = 33;
}  // namespace

ZQMineItemCell::ZQMineItemCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerCommonArt();
  const double h = bounds().height(), w = bounds().width();
  m_icon = new ui::ImageView;
  m_icon->setFrame(QRectF(kIconLeft, (h - 17) / 2, 17, 17));
  m_title = new ui::Label;
  m_title->setBackgroundColor(style::kClear);
  m_title->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_title->setTextColor(blackTextColor());
  m_desc = new ui::Label;
  m_desc->setBackgroundColor(style::kClear);
  m_desc->setFont(defaultDescFont());
  m_desc->setTextColor(defaultDescColor());
  m_desc->setTextAlignment(ui::TextAlignment::Right);
  m_line = new ui::View;
  m_line->setFrame(QRectF(0, 0, w, 0.5));
  m_line->setBackgroundColor(style::kSeparator);
  m_arrow = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  m_arrow->setFrame(QRectF(w - 24, 0, 9, 15));
  m_arrow->setContentMode(ui::ContentMode::Center);
  m_newIcon = new ZQBadge(QPointF(0, 0), style::kCaptionFontSize, style::kBadgeRed);
  m_newIcon->setBadgeStr(QStringLiteral("new"));
  m_newIcon->setHidden(true);
  for (ui::View* v : {static_cast<ui::View*>(m_icon), static_cast<ui::View*>(m_title), static_cast<ui::View*>(m_desc),
                      m_line, static_cast<ui::View*>(m_arrow), static_cast<ui::View*>(m_newIcon)}) {
    addSubview(v);
  }
}

QFont ZQMineItemCell::defaultDescFont() { return ui::TextMetrics::shared().font(style::kSubheadFontSize); }

QColor ZQMineItemCell::defaultDescColor() { return grayTextColor_ababab(); }

// Only stores the choice and asks for a layout; the line itself moves in layoutSubviews.
void ZQMineItemCell::setWholeBottomLine(bool whole) {
  m_wholeBottomLine = whole;
  setNeedsLayout();
}

// Gives the icon the picture's own size in place of the default 17 by 17, so the title's start
// shifts with the picture's width.
void ZQMineItemCell::adjustIconFrameWithImg(const ui::Image& image) {
  const QSizeF size = image.isNull() ? QSizeF() : image.size();
  m_icon->setFrame(QRectF(kIconLeft, (bounds().height() - size.height()) / 2, size.width(), size.height()));
}

void ZQMineItemCell::setShowLine(bool show) { m_line->setHidden(!show); }

// The order matters, since each position builds on the one before. In a row 375 wide with an icon
// ending at 32 and a title 60 wide, the title runs from 42 to 102, the badge starts at 112, and
// the description runs from 107 to 342.
void ZQMineItemCell::layoutSubviews() {
  const double w = bounds().width(), h = bounds().height();
  const double titleX = m_icon->frame().right() + kMineItemTitleGap;
  const double titleW = ui::TextMetrics::shared().singleLineSize(m_title->text(), m_title->font()).width();
  m_title->setFrame(QRectF(titleX, (h - 17) / 2, titleW, 17));
  m_arrow->setFrame(QRectF(w - 24, (h - 15) / 2, 9, 15));
  const double descX = m_title->frame().right() + kMineItemDescGap;
  // A title long enough to reach the arrow's space leaves the description a width of 0 instead of
  // a negative one.
  m_desc->setFrame(QRectF(descX, 0, std::max(0.0, w - descX - kMineItemArrowRoom), h));
  const QRectF badge = m_newIcon->frame();
  m_newIcon->setFrame(QRectF(m_title->frame().right() + kMineItemTitleGap, (h - badge.height()) / 2, badge.width(),
                             badge.height()));
  // Starts at the row's edge when the whole line is wanted, otherwise under the title's first
  // letter.
  m_line->setFrame(QRectF(m_wholeBottomLine ? 0 : titleX, h - 0.5, w, ZQTools::lineWidthBaseDevice()));
  QRectF icon = m_icon->frame();
  // Only the vertical position changes here, so the title position computed from the icon's right
  // edge stays valid.
  icon.moveTop((contentView()->bounds().height() - icon.height()) / 2);
  m_icon->setFrame(icon);
  ui::TableViewCell::layoutSubviews();
  // Set on each pass, so another background colour given to the cell lasts only until its next
  // layout.
  setBackgroundColor(style::kWhite);
}

}  // namespace zq
