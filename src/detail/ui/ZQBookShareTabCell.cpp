/*
 * Builds a row of four tagged buttons and turns their taps into callbacks. Creation has two steps:
 * the constructor makes and places the views, then setupCell() gives the buttons their tags and
 * tap handlers. The tags drive the rest, since buttons are repositioned and taps are routed by
 * tag. The state setters change only titles, images and colours.
 */
#include "detail/ui/ZQBookShareTabCell.h"

#include "app/ZQTools.h"
#include "detail/ui/ZQDetailArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {

constexpr double kRowHeight = 53;
// Between a tool's icon and its title.
constexpr double kBookShareTabCellIconGap = 5;

ui::Button* makeButton(const QString& title, const QString& image) {
  auto* b = new ui::Button;
  b->setTitle(title);
  b->setTitleColor(style::kTextLightGrey);
  b->setImage(ui::ImageStore::named(image));
  b->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  // Icon and title move half the gap apart each, staying centred together.
  const double half = kBookShareTabCellIconGap / 2;
  // Opposite left and right insets shift the content without narrowing its area: a gap of 5 moves
  // the icon 2.5 left and the title 2.5 right.
  b->setImageEdgeInsets(ui::EdgeInsets{0, -half, 0, half});
  b->setTitleEdgeInsets(ui::EdgeInsets{0, half, 0, -half});
  b->setBackgroundColor(style::kWhite);
  return b;
}

}  // namespace

ZQBookShareTabCell* ZQBookShareTabCell::create(const QString& reuseIdentifier) {
  auto* cell = new ZQBookShareTabCell(reuseIdentifier);
  cell->setupCell();
  return cell;
}

ZQBookShareTabCell::ZQBookShareTabCell(const QString& reuseIdentifier)
    : ui::TableViewCell(Style::Default, reuseIdentifier) {
  registerDetailArt();
  // The layout every page starts from: four equal buttons across the screen's width.
  const double w = Device::profile().width;
  setFrame(QRectF(0, 0, w, kRowHeight));
  ui::View* content = contentView();
  content->setFrame(bounds());
  m_buttonGood = makeButton(QStringLiteral("打赏"), QStringLiteral("reward_icon"));
  m_buttonMark = makeButton(QStringLiteral("收藏"), QStringLiteral("collect_icon"));
  m_buttonShare = makeButton(QStringLiteral("分享"), QStringLiteral("share_icon"));
  m_buttonFeedback = makeButton(QStringLiteral("纠错"), QStringLiteral("retroaction"));
  const double item = w / 4;
  int i = 0;
  for (ui::Button* b : {m_buttonGood, m_buttonMark, m_buttonShare, m_buttonFeedback}) {
    b->setFrame(QRectF(item * i++, 0, item, kRowHeight));
    content->addSubview(b);
  }
  // The dividers count from 1 because they sit between buttons: at a width of 360 they land at 90,
  // 180 and 270. Looping over pointers to the fields stores each new view in its member.
  i = 1;
  for (ui::View** line : {&m_verticalLineLeft, &m_verticalLineMiddle, &m_verticalLineRight}) {
    *line = new ui::View(QRectF(item * i++, 14, ZQTools::lineWidthBaseDevice(), kRowHeight - 28));
    (*line)->setBackgroundColor(style::kSeparator);
    content->addSubview(*line);
  }
  m_bottomLine = new ui::View(QRectF(0, kRowHeight - ZQTools::lineWidthBaseDevice(), w, ZQTools::lineWidthBaseDevice()));
  m_bottomLine->setBackgroundColor(style::kSeparator);
  content->addSubview(m_bottomLine);
}

void ZQBookShareTabCell::setupCell() {
  m_buttonGood->setTag(TagReward);
  m_buttonMark->setTag(TagMark);
  m_buttonShare->setTag(TagShare);
  m_buttonFeedback->setTag(TagFeedback);
  for (ui::View* line : {m_verticalLineLeft, m_verticalLineMiddle, m_verticalLineRight}) line->setHidden(true);
  QPointer<ZQBookShareTabCell> self(this);
  for (ui::Button* b : {m_buttonGood, m_buttonMark, m_buttonShare, m_buttonFeedback}) {
    b->addTarget(this, ui::TouchUpInside, [self, b](ui::Control*) {
      if (self) self->onButtonTap(b);
    });
  }
  // Replaces the share_icon image the constructor gave this button.
  m_buttonShare->setImage(ui::ImageStore::named(QStringLiteral("dynamic_list_share")));
}

// Only the bottom line follows the cell's real size here; the buttons keep their frames until
// showCellReward() runs again.
void ZQBookShareTabCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double pixel = ZQTools::lineWidthBaseDevice();
  QRectF line = m_bottomLine->frame();
  m_bottomLine->setFrame(QRectF(line.x(), frame().height() - pixel, frame().width(), pixel));
  setBackgroundColor(style::kWhite);
}

// Lays out the shown buttons by tag from the right edge. At width 360 without the tip button, n is
// 3 and item 120, so tags 103, 102 and 101 land at 240, 120 and 0, and tag 100 is left alone.
void ZQBookShareTabCell::showCellReward(bool show) {
  m_buttonGood->setHidden(!show);
  const int n = show ? 4 : 3;
  const double width = frame().width();
  const double item = width / n;
  for (int tag = TagFeedback; tag >= 104 - n; --tag) {
    ui::View* button = contentView()->viewWithTag(tag);
    if (!button) continue;
    QRectF f = button->frame();
    // QRectF::setX() moves the left edge and keeps the right one, which changes the width, so
    // setWidth() has to follow.
    f.setX(width - (4 - (tag - 100)) * item);
    f.setWidth(item);
    button->setFrame(f);
  }
}

void ZQBookShareTabCell::setupCellMark(bool marked) {
  m_buttonMark->setTitle(marked ? QStringLiteral("已收藏") : QStringLiteral("收藏"));
  m_buttonMark->setImage(ui::ImageStore::named(marked ? QStringLiteral("collect_hover_icon") : QStringLiteral("collect_icon")));
  m_buttonMark->setTitleColor(marked ? style::kThemeGreen : style::kTextLightGrey);
}

// Rewrites the title too, so for an already shielded item setupCellAdminsReport(false) has to come
// after this call.
void ZQBookShareTabCell::changeReportStauts(bool administrator) {
  m_buttonFeedback->setImage(
      ui::ImageStore::named(administrator ? QStringLiteral("particulars_shield") : QStringLiteral("retroaction")));
  m_buttonFeedback->setTitle(administrator ? QStringLiteral("屏蔽") : QStringLiteral("纠错"));
}

void ZQBookShareTabCell::setupCellAdminsReport(bool notYetShielded) {
  m_buttonFeedback->setTitle(notYetShielded ? QStringLiteral("屏蔽") : QStringLiteral("已屏蔽"));
}

void ZQBookShareTabCell::onButtonTap(ui::Button* button) {
  const int tag = int(button->tag());
  if (tag == TagMark) {
    // A collect tap goes to this block alone, together with the cell so that the handler can
    // update it. With no block set the tap is dropped and does not reach m_itemTapBlock.
    if (m_markTapBlock) m_markTapBlock(tag, this);
    return;
  }
  if (m_itemTapBlock) m_itemTapBlock(tag);
}

}  // namespace zq
