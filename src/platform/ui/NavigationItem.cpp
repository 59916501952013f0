/*
 * Holds what a navigation bar shows and reports edits through one signal. Each setter stores its
 * value and then emits changed, even when the value is the same. An item's own changed signal is
 * forwarded as the navigation item's, so a listener needs to connect only to the latter.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/View.h"

namespace zq::ui {

BarButtonItem::BarButtonItem(const QString& title, Action action, QObject* parent)
    : QObject(parent), m_title(title), m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(const Image& image, Action action, QObject* parent)
    : QObject(parent), m_image(image), m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(View* customView, QObject* parent) : QObject(parent), m_customView(customView) {
  if (customView) customView->setParent(this);
}

BarButtonItem* BarButtonItem::fixedSpace(double width, QObject* parent) {
  auto* item = new BarButtonItem(parent);
  item->m_fixedSpace = true;
  item->m_width = width;
  return item;
}

void BarButtonItem::setWidth(double w) {
  m_width = w;
  Q_EMIT changed();
}

void BarButtonItem::setEnabled(bool on) {
  m_enabled = on;
  Q_EMIT changed();
}

void BarButtonItem::trigger() {
  if (m_enabled && m_action) m_action(this);
}

NavigationItem::NavigationItem(const QString& title, QObject* parent) : QObject(parent), m_title(title) {}

void NavigationItem::setTitle(const QString& title) {
  m_title = title;
  Q_EMIT changed();
}

void NavigationItem::setTitleView(View* view) {
  // Setting the view already in place must not destroy it, so only a different one is taken out
  // and deleted, once control returns to the event loop.
  if (m_titleView && m_titleView != view) {
    m_titleView->removeFromSuperview();
    m_titleView->deleteLater();
  }
  m_titleView = view;
  // A view that already sits in a superview keeps its parent.
  if (view && !view->superview()) view->setParent(this);
  Q_EMIT changed();
}

void NavigationItem::adopt(const QList<BarButtonItem*>& items) {
  // Entries must not be null. The unique connection keeps an item that is set again from
  // forwarding one edit twice.
  for (BarButtonItem* i : items) {
    i->setParent(this);
    connect(i, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
  }
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem*>& items) {
  adopt(items);
  m_left = items;
  Q_EMIT changed();
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem*>& items) {
  adopt(items);
  m_right = items;
  Q_EMIT changed();
}

void NavigationItem::setHidesBackButton(bool on) {
  m_hidesBack = on;
  Q_EMIT changed();
}

}  // namespace zq::ui
