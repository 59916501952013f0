#include "mine/ui/tab/ZQMineItemCell.h"

#include "app/ZQThemeColor.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/controls/ZQBadge.h"

#include <algorithm>

namespace zq {

namespace {
constexpr double kTitleGap = 12;
constexpr double kRight = 15;
constexpr double kDescW = 150;
}  // namespace

ZQMineItemCell::ZQMineItemCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  setBackgroundColor(Qt::white);
  ui::View* content = contentView();
  m_icon = new ui::ImageView;
  content->addSubview(m_icon);
  m_title = new ui::Label;
  m_title->setBackgroundColor(Qt::transparent);
  m_title->setFont(ui::TextMetrics::shared().font(16));
  m_title->setTextColor(blackTextColor());
  content->addSubview(m_title);
  m_desc = new ui::Label;
  m_desc->setBackgroundColor(Qt::transparent);
  m_desc->setFont(defaultDescFont());
  m_desc->setTextAlignment(ui::TextAlignment::Right);
  content->addSubview(m_desc);
  m_line = new ui::View;
  m_line->setBackgroundColor(QColor(228, 228, 233));
  content->addSubview(m_line);
  m_newIcon = new ZQBadge(QPointF(0, 0), 11);
  m_newIcon->setBadgeStr(QStringLiteral("new"));
  m_newIcon->setHidden(true);
  content->addSubview(m_newIcon);
}

QFont ZQMineItemCell::defaultDescFont() { return ui::TextMetrics::shared().font(14); }

QColor ZQMineItemCell::defaultDescColor() { return ui::Label().textColor(); }

void ZQMineItemCell::setWholeBottomLine(bool whole) {
  m_wholeLine = whole;
  setNeedsLayout();
}

void ZQMineItemCell::adjustIconFrameWithImg(const ui::Image& image) {
  m_iconSize = image.isNull() ? QSizeF() : image.size();
  setNeedsLayout();
}

void ZQMineItemCell::setShowLine(bool show) { m_line->setHidden(!show); }

void ZQMineItemCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double w = b.width(), h = b.height();
  m_icon->setFrame(QRectF(kIconLeft, (h - m_iconSize.height()) / 2, m_iconSize.width(), m_iconSize.height()));
  const double titleX = kIconLeft + m_iconSize.width() + kTitleGap;
  // The subtitle may take what the title's text leaves, never less than its usual width.
  const double titleText = std::ceil(ui::TextMetrics::shared().singleLineSize(m_title->text(), m_title->font()).width());
  const double descW = std::max(kDescW, w - kRight - (titleX + titleText + 12));
  m_desc->setFrame(QRectF(w - kRight - descW, 0, descW, h));
  m_title->setFrame(QRectF(titleX, 0, std::max(0.0, m_desc->frame().left() - titleX), h));
  const double lineX = m_wholeLine ? 0 : kIconLeft;
  m_line->setFrame(QRectF(lineX, h - 0.5, w - lineX, 0.5));
  // The mark just after the title's text.
  const QRectF mark = m_newIcon->frame();
  m_newIcon->setFrame(QRectF(std::min(titleX + titleText + 6, m_desc->frame().left()), (h - mark.height()) / 2,
                             mark.width(), mark.height()));
}

}  // namespace zq
