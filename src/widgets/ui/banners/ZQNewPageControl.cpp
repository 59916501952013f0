/*
 * Builds a small strip holding a label and a bar, and slides it across the control as the page or
 * the count changes. Both setters skip an unchanged value, store the new one, rewrite one side of
 * the label's slash and let moveStrip work out the position from the two stored numbers. They may
 * be called in either order.
 */
#include "widgets/ui/banners/ZQNewPageControl.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQNewPageControl::ZQNewPageControl(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  const double w = frame.width(), h = frame.height();
  m_contentView = new ui::View(QRectF(0, 0, 0.1 * w, h));
  addSubview(m_contentView);

  m_rectView = new ui::View;
  m_rectView->setBackgroundColor(style::kLightOrange);
  m_rectView->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_contentView->addSubview(m_rectView);

  m_pageNumLabel = new ui::Label(QStringLiteral("0/0"));
  m_pageNumLabel->setFont(ui::TextMetrics::shared().font(style::kTinyFontSize));
  m_pageNumLabel->setTextColor(style::kWhite);
  m_pageNumLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_contentView->addSubview(m_pageNumLabel);

  ui::LayoutConstraint::activate({
      m_rectView->leftAnchor().constraintEqualTo(m_contentView->leftAnchor()),
      m_rectView->rightAnchor().constraintEqualTo(m_contentView->rightAnchor()),
      m_rectView->bottomAnchor().constraintEqualTo(m_contentView->bottomAnchor()),
      m_rectView->heightAnchor().constraintEqualToConstant(2),
      m_pageNumLabel->centerXAnchor().constraintEqualTo(m_contentView->centerXAnchor()),
      m_pageNumLabel->bottomAnchor().constraintEqualTo(m_rectView->topAnchor(), -2),
  });
  // Through both setters once, so the text reads "1/0" and the strip stands at its start.
  setCurrentPage(1);
  // Takes effect only because the page is now 1: from the starting value 0 this call would return
  // early and leave "0/0".
  setCurrentPage(0);
}

void ZQNewPageControl::setCurrentPage(qint64 page) {
  if (page == m_currentPage) return;
  m_currentPage = page;
  const QString old = m_pageNumLabel->text();
  // The old text is kept from the slash on, so the label has to contain one: page 2 turns "1/5"
  // into "3/5".
  m_pageNumLabel->setText(QString::number(page + 1) + old.mid(old.indexOf(QLatin1Char('/'))));
  moveStrip();
}

void ZQNewPageControl::setNumberOfPages(qint64 pages) {
  if (pages == m_numberOfPages) return;
  m_numberOfPages = pages;
  const QString old = m_pageNumLabel->text();
  m_pageNumLabel->setText(old.left(old.indexOf(QLatin1Char('/')) + 1) + QString::number(pages));
  moveStrip();
}

void ZQNewPageControl::moveStrip() {
  const double w = frame().width();
  // At width 200 with 5 pages, page 2 centres the strip at 10 + 180 / 4 * 2 = 100. A single page
  // would divide by zero, so below two pages the strip rests at half its own width, its starting
  // place.
  const double x = m_numberOfPages > 1
                       ? 0.05 * w + (0.9 * w / double(m_numberOfPages - 1)) * double(m_currentPage)
                       : m_contentView->frame().width() / 2;
  ui::Animator::animate(0.25, [this, x] { m_contentView->setCenter(QPointF(x, m_contentView->center().y())); });
}

}  // namespace zq
