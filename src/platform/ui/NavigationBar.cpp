/*
 * Turns a stack of navigation items into subviews, places them and paints the background behind
 * them. Pushing, popping, replacing or changing an item leads to a rebuild, which drops the old
 * views, makes new ones for the top item and asks for layout; layoutSubviews then only positions
 * what rebuild left in the view lists. The bar tint, style and images skip that path and just ask
 * for a redraw. The stack holds its items weakly, so one destroyed elsewhere drops out of the
 * lists handed out.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localizable.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

#include <QPainter>

namespace zq::ui {

NavigationBar::Appearance& NavigationBar::appearance() {
  static Appearance a;
  return a;
}

NavigationBar::NavigationBar(QObject* parent) : View(parent) {
  const Appearance& a = appearance();
  m_barTint = a.barTintColor;
  m_backgroundImage = a.backgroundImage;
  m_shadowImage = a.shadowImage;
  // A null shadow image alone keeps the hairline; it is dropped only when hasShadowImage is set as
  // well.
  m_noShadow = a.hasShadowImage && a.shadowImage.isNull();
  m_barStyle = a.barStyle;
  m_titleColor = a.titleColor;
  m_titleShadowColor = a.titleShadowColor;
  m_titleFont = a.titleFont == QFont() ? TextMetrics::shared().font(17, true) : a.titleFont;
  m_buttonTitleColor = a.buttonTitleColor;
  m_buttonTitleFont = a.buttonTitleFont == QFont() ? TextMetrics::shared().font(16) : a.buttonTitleFont;
  setTintColor(a.tintColor);
  View::setFrame(QRectF(0, 0, 320, kHeight));
  m_title = new Label;
  m_title->setFont(m_titleFont);
  m_title->setTextColor(m_titleColor);
  m_title->setShadowColor(m_titleShadowColor);
  m_title->setTextAlignment(TextAlignment::Center);
  addSubview(m_title);
}

void NavigationBar::pushNavigationItem(NavigationItem* item, bool animated) {
  Q_UNUSED(animated);
  if (!item) return;
  if (!item->parent()) {  // a standalone bar keeps what it was given
    // Qt then deletes the item together with the bar; an item that already has a parent stays with
    // that parent.
    item->setParent(this);
    m_ownedItems << item;
  }
  // The unique connection keeps one change from causing two rebuilds when the same item is added
  // twice.
  connect(item, &NavigationItem::changed, this, &NavigationBar::rebuild, Qt::UniqueConnection);
  m_items << item;
  rebuild();
}

NavigationItem* NavigationBar::popNavigationItem(bool animated) {
  Q_UNUSED(animated);
  if (m_items.isEmpty()) return nullptr;
  NavigationItem* item = m_items.takeLast();
  if (item) disconnect(item, nullptr, this, nullptr);
  rebuild();
  return item;
}

void NavigationBar::setItems(const QList<NavigationItem*>& items) {
  // Old connections go first; otherwise an item left out of the new list would still trigger
  // rebuilds.
  for (auto& i : m_items)
    if (i) disconnect(i, nullptr, this, nullptr);
  m_items.clear();
  for (NavigationItem* i : items) {
    connect(i, &NavigationItem::changed, this, &NavigationBar::rebuild, Qt::UniqueConnection);
    m_items << i;
  }
  rebuild();
}

QList<NavigationItem*> NavigationBar::items() const {
  QList<NavigationItem*> out;
  for (const auto& i : m_items)
    if (i) out << i;
  return out;
}

NavigationItem* NavigationBar::topItem() const {
  for (auto it = m_items.crbegin(); it != m_items.crend(); ++it)
    if (*it) return *it;
  return nullptr;
}

void NavigationBar::setBarTintColor(const QColor& c) {
  m_barTint = c;
  setNeedsDisplay();
}

void NavigationBar::setBackgroundImage(const Image& image) {
  m_backgroundImage = image;
  setNeedsDisplay();
}

void NavigationBar::setShadowImage(const Image& image) {
  m_shadowImage = image;
  m_noShadow = image.isNull();
  setNeedsDisplay();
}

void NavigationBar::setBarStyle(BarStyle style) {
  m_barStyle = style;
  setNeedsDisplay();
}

void NavigationBar::setTitleTextAttributes(const QFont& font, const QColor& color, const QColor& shadowColor) {
  m_titleFont = font;
  m_titleColor = color;
  m_titleShadowColor = shadowColor;
  m_title->setFont(font);
  m_title->setTextColor(color);
  m_title->setShadowColor(shadowColor);
  // Layout is enough here, since the label is kept across rebuilds and only its size may change.
  setNeedsLayout();
}

void NavigationBar::setButtonTitleTextAttributes(const QFont& font, const QColor& color) {
  m_buttonTitleFont = font;
  m_buttonTitleColor = color;
  // Buttons take their font and colour when they are made, so they must be made anew.
  rebuild();
}

QRectF NavigationBar::titleFrame() const { return m_titleView ? m_titleView->frame() : m_title->frame(); }

View* NavigationBar::backButton() const { return m_backButton; }

double NavigationBar::sideMargin() const { return bounds().width() >= 414 ? 20 : 16; }

void NavigationBar::clearItemViews() {
  // Runs while the item lists are still filled, as they tell a custom view, which belongs to its
  // item, from a button made by viewForItem.
  for (View* v : m_leftViews + m_rightViews) {
    v->removeFromSuperview();
    // Custom views go back to their items; the bar's own buttons are dropped.
    bool custom = false;
    for (BarButtonItem* i : m_leftItems + m_rightItems)
      if (i && i->customView() == v) {
        v->setParent(i);
        custom = true;
      }
    if (!custom) v->deleteLater();
  }
  m_leftViews.clear();
  m_rightViews.clear();
  m_leftItems.clear();
  m_rightItems.clear();
  if (m_backButton) {
    m_backButton->removeFromSuperview();
    // Deferred because the tap handler of this very button can lead here: without a back action it
    // pops, and the pop rebuilds the bar.
    m_backButton->deleteLater();
  }
  if (m_titleView) {
    m_titleView->removeFromSuperview();
    // The title view goes back to the item it came from (by now that may be no longer the
    // top item: a push shows the new item first); one its item no longer holds goes.
    if (m_titleItem && m_titleItem->titleView() == m_titleView) m_titleView->setParent(m_titleItem);
    else m_titleView->deleteLater();
  }
  m_titleView = nullptr;
  m_titleItem = nullptr;
}

View* NavigationBar::viewForItem(BarButtonItem* item) {
  // A spacer yields no view and so no entry in the view lists; layoutSubviews counts on that when
  // it pairs items with views.
  if (item->isFixedSpace()) return nullptr;
  if (View* v = item->customView()) return v;
  auto* b = new Button;
  if (!item->image().isNull()) b->setImage(item->image());
  if (!item->title().isEmpty()) {
    b->setTitle(item->title());
    b->setTitleColor(buttonTitleColor());
    b->setTitleColor(buttonTitleColor().lighter(170), StateHighlighted);
    b->titleLabel()->setFont(m_buttonTitleFont);
  }
  b->setEnabled(item->isEnabled());
  // Sized after image, title and font are set, because layout keeps an item view's size and only
  // positions it.
  b->sizeToFit();
  QPointer<BarButtonItem> guard(item);
  b->addTarget(this, TouchUpInside, [guard](Control*) {
    if (guard) guard->trigger();
  });
  return b;
}

void NavigationBar::rebuild() {
  clearItemViews();
  NavigationItem* top = topItem();
  m_title->setText(top ? top->title() : QString());
  if (!top) {
    setNeedsLayout();
    return;
  }
  const auto all = items();
  if (all.size() >= 2 && top->leftBarButtonItems().isEmpty() && !top->hidesBackButton()) {
    // items() skips destroyed entries, so its last element is the top item and the one before it
    // names the back button.
    const QString previous = all[all.size() - 2]->title();
    auto* back = new Button;
    back->setTitle(QStringLiteral("\u2039 ") + (previous.isEmpty() ? localizedSystemString(QStringLiteral("Back")) : previous));
    back->setTitleColor(buttonTitleColor());
    back->titleLabel()->setFont(m_buttonTitleFont);
    back->sizeToFit();
    back->addTarget(this, TouchUpInside, [this](Control*) {
      if (m_backAction) m_backAction();
      else popNavigationItem(true);
    });
    // The mark lets a tap on this button pass NavigationContainer::hitTest while screens slide.
    NavigationController::markBackControl(back);
    m_backButton = back;
    addSubview(back);
  }
  for (BarButtonItem* i : top->leftBarButtonItems()) {
    m_leftItems << i;
    if (View* v = viewForItem(i)) {
      addSubview(v);
      m_leftViews << v;
    }
  }
  for (BarButtonItem* i : top->rightBarButtonItems()) {
    m_rightItems << i;
    if (View* v = viewForItem(i)) {
      addSubview(v);
      m_rightViews << v;
    }
  }
  if (View* tv = top->titleView()) {
    m_titleView = tv;
    m_titleItem = top;
    addSubview(tv);
  }
  m_title->setHidden(m_titleView != nullptr);
  setNeedsLayout();
}

void NavigationBar::layoutSubviews() {
  const double w = bounds().width();
  // A bar taller than 44 (a standalone bar that covers the status area too) keeps its
  // content in its lower 44 points.
  const double top = std::max(0.0, bounds().height() - kHeight);
  // At a bar height of 64, top is 20 and h is 44, so a view 30 high lands at y = 27. A bar lower
  // than 44 gives a top of 0 and centres in its full height.
  const double h = bounds().height() - top;
  const double margin = sideMargin();
  auto centreY = [h, top](View* v) { return top + (h - v->frame().height()) / 2; };
  double leftEdge = 0;  // the right edge of the left items
  double x = margin;
  if (m_backButton) {
    m_backButton->setFrame(QRectF(margin - 8, centreY(m_backButton), m_backButton->frame().width(), m_backButton->frame().height()));
    leftEdge = m_backButton->frame().right();
  }
  int vi = 0;
  for (BarButtonItem* i : m_leftItems) {
    if (i->isFixedSpace()) {
      x += i->width();
      continue;
    }
    // vi advances only for items that are not spacers, which keeps it in step with the list
    // rebuild filled.
    View* v = m_leftViews.value(vi++);
    if (!v) continue;
    const QSizeF s = v->frame().size();
    v->setFrame(QRectF(x, top + (h - s.height()) / 2, s.width(), s.height()));
    leftEdge = std::max(leftEdge, x + s.width());
    x += s.width() + kItemSpacing;
  }
  double rightEdge = w;  // the left edge of the right items
  // Mirrors the left side, with x as the right edge of the next view: at width 320 a first view 30
  // wide spans 274 to 304 and the next one ends at 266.
  x = w - margin;
  vi = 0;
  for (BarButtonItem* i : m_rightItems) {
    if (i->isFixedSpace()) {
      x -= i->width();
      continue;
    }
    View* v = m_rightViews.value(vi++);
    if (!v) continue;
    const QSizeF s = v->frame().size();
    v->setFrame(QRectF(x - s.width(), top + (h - s.height()) / 2, s.width(), s.height()));
    rightEdge = std::min(rightEdge, x - s.width());
    x -= s.width() + kItemSpacing;
  }
  // The title: centred, then moved only as far as needed to clear the items.
  View* title = m_titleView ? static_cast<View*>(m_titleView) : m_title;
  const double lo = leftEdge > 0 ? leftEdge + kItemSpacing : margin;
  const double hi = rightEdge < w ? rightEdge - kItemSpacing : w - margin;
  double tw = m_titleView ? m_titleView->frame().width() : m_title->intrinsicContentSize().width();
  const double th = m_titleView ? m_titleView->frame().height() : h;
  // At width 320 with a left edge of 90 and nothing on the right, lo is 98 and hi is 304. A title
  // 200 wide would centre at 60 and is moved to 98; one 300 wide is first cut to 206 and then
  // fills the gap exactly.
  tw = std::min(tw, std::max(0.0, hi - lo));
  double tx = (w - tw) / 2;
  if (tx < lo) tx = lo;
  if (tx + tw > hi) tx = hi - tw;
  title->setFrame(QRectF(tx, top + (h - th) / 2, tw, th));
}

void NavigationBar::drawRect(QPainter& p, const QRectF&) {
  // The bar's background reaches up under the status bar.
  const QRectF area(0, -StatusBar::height(), bounds().width(), bounds().height() + StatusBar::height());
  if (m_backgroundImage.isVector() && m_backgroundImage.capInsets() == EdgeInsets()) {
    // Drawn art (the bar's face) is painted at each draw: kept as pixels it would be the
    // screen's width by 64 points at the device scale (384 KB at scale 2) for a fill.
    m_backgroundImage.paintedEachDraw().draw(p, area);
  } else if (!m_backgroundImage.isNull()) {
    p.drawImage(area, m_backgroundImage.uprightPixels());
  } else {
    const QColor plain = m_barStyle == BarStyle::Black ? QColor(0x1c, 0x1c, 0x1c) : QColor(0xf7, 0xf7, 0xf7);
    QColor c = m_barTint.isValid() ? m_barTint : plain;
    // Only the plain colours are thinned; an explicit bar tint is filled as given.
    if (m_translucent && !m_barTint.isValid()) c.setAlphaF(0.96);
    p.fillRect(area, c);
  }
  if (!m_noShadow) {
    // A shadow image hangs below the bar's bottom edge, while the default hairline takes the last
    // half point inside it.
    if (!m_shadowImage.isNull()) p.drawImage(QRectF(0, bounds().height(), bounds().width(), m_shadowImage.size().height()), m_shadowImage.uprightPixels());
    else p.fillRect(QRectF(0, bounds().height() - 0.5, bounds().width(), 0.5), QColor(0, 0, 0, 77));
  }
}

}  // namespace zq::ui
