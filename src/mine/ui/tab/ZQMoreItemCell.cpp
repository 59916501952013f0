/*
 * Creates all five views up front and adds them to the cell itself, not to contentView().
 * Afterwards the setters only reveal the top line or take views away, while layoutSubviews()
 * recomputes the frames of the icon, title, arrow and bottom line from the current bounds. It does
 * so without null checks, even for views no longer in the row, so a removed view must stay alive;
 * that is why the setters make the cell its parent again.
 */
#include "mine/ui/tab/ZQMoreItemCell.h"

#include "mine/ui/ZQMineStyle.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
}  // namespace

ZQMoreItemCell::ZQMoreItemCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerCommonArt();
  const double h = bounds().height(), w = bounds().width();
  m_icon = new ui::ImageView;
  m_icon->setFrame(QRectF(15, (h - 22) / 2, 22, 22));
  m_title = new ui::Label;
  m_title->setBackgroundColor(style::kClear);
  m_title->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_title->setTextColor(style::kCellTitleBrown);
  m_topLine = new ui::View;
  m_topLine->setFrame(QRectF(0, 0, w, 0.5));
  m_topLine->setBackgroundColor(style::mine::kLightLine);
  m_topLine->setHidden(true);
  m_bottomLine = new ui::View;
  m_bottomLine->setFrame(QRectF(0, 0, w, 0.5));
  m_bottomLine->setBackgroundColor(style::mine::kRowLine);
  m_arrow = new ui::ImageView(ui::ImageStore::named(QStringLiteral("more_icon")));
  m_arrow->setFrame(QRectF(w - 24, 0, 9, 15));
  for (ui::View* v : {static_cast<ui::View*>(m_icon), static_cast<ui::View*>(m_title), m_topLine, m_bottomLine,
                      static_cast<ui::View*>(m_arrow)}) {
    addSubview(v);
  }
}

void ZQMoreItemCell::setShowTopLine(bool show) {
  m_showTopLine = show;
  if (show && m_topLine) m_topLine->setHidden(false);
}

void ZQMoreItemCell::setShowMoreImage(bool show) {
  m_showMoreImage = show;
  if (!show && m_arrow) {
    m_arrow->setHidden(true);
    m_arrow->removeFromSuperview();
    m_arrow->setParent(this);  // out of the row, still owned by it
  }
}

void ZQMoreItemCell::setSeparatorCell(bool separator) {
  // False restores nothing, so a cell once made a separator stays one when reused.
  if (!separator) return;
  m_topLine->setHidden(true);
  for (ui::View* v : {m_topLine, static_cast<ui::View*>(m_icon), static_cast<ui::View*>(m_arrow),
                      static_cast<ui::View*>(m_title)}) {
    v->removeFromSuperview();
    v->setParent(this);
  }
}

void ZQMoreItemCell::layoutSubviews() {
  const double w = bounds().width(), h = bounds().height();
  // Each view is centred by its own height: in a row 50 high the icon's top is 14, the title's
  // 16.5 and the arrow's 17.5.
  m_icon->setFrame(QRectF(15, (h - 22) / 2, 22, 22));
  m_title->setFrame(QRectF(47, (h - 17) / 2, 200, 17));
  m_arrow->setFrame(QRectF(w - 24, (h - 15) / 2, 9, 15));
  m_bottomLine->setFrame(QRectF(0, h - 0.5, w, 0.5));
  ui::TableViewCell::layoutSubviews();
}

}  // namespace zq
