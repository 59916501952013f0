#include "platform/ui/HostedWidgets.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace zq::ui {

namespace {

struct Entry {
  QPointer<View> view;
  QPointer<QWidget> widget;
};

std::vector<Entry>& entries() {
  static std::vector<Entry> list;
  return list;
}

QPointer<QWidget>& hostSlot() {
  static QPointer<QWidget> host;
  return host;
}

// Visible up the chain, in a shown window, and the topmost thing at its centre.
bool isUncovered(View* view) {
  Window* window = view->window();
  if (!window) return false;
  for (const View* v = view; v; v = v->superview())
    if (v->isHidden() || v->alpha() < 0.01) return false;
  const QRectF r = view->convertRectTo(view->bounds(), nullptr);
  if (r.isEmpty()) return false;
  const auto stacked = Window::stackedWindows();
  if (!stacked.contains(window)) return false;
  for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
    View* hit = (*it)->hitTest((*it)->convertPointFrom(r.center(), nullptr), nullptr);
    if (hit) return hit == view || hit->isDescendantOf(view);
  }
  return false;
}

void placeEntry(const Entry& e) {
  if (!e.view || !e.widget) return;
  QWidget* host = hostSlot();
  const QRectF screenRect = e.view->convertRectTo(e.view->bounds(), nullptr);
  if (host) {
    if (e.widget->parentWidget() != host) {
      e.widget->hide();
      e.widget->setAttribute(Qt::WA_DontShowOnScreen, false);
      // A window of its own inside the host's: a widget that draws through GL (the engine's)
      // laid among the host's children would move the host onto the GL composition path for
      // as long as the host lives, drawing every later frame through it (on a machine without
      // a GPU, in software).
      e.widget->setParent(host, Qt::Window | Qt::FramelessWindowHint);
    }
    e.widget->setGeometry(screenRect.toAlignedRect());
    if (!host->windowHandle()) return;  // shown once the host has its window
    if (!e.widget->windowHandle() || e.widget->windowHandle()->parent() != host->windowHandle()) {
      e.widget->winId();
      e.widget->windowHandle()->setTransientParent(nullptr);
      e.widget->windowHandle()->setParent(host->windowHandle());
    }
    const bool show = isUncovered(e.view);
    if (show != e.widget->isVisible()) e.widget->setVisible(show);
    if (show) e.widget->raise();
    return;
  }
  if (e.widget->parentWidget()) {
    e.widget->hide();
    e.widget->setParent(nullptr, Qt::Window);
  }
  e.widget->setAttribute(Qt::WA_DontShowOnScreen, true);
  const QSize size = screenRect.size().toSize().expandedTo(QSize(1, 1));
  if (e.widget->size() != size) e.widget->resize(size);
  // Shown (off the screen) so the engine renders and the view can draw its grab.
  if (!e.widget->isVisible()) e.widget->show();
}

}  // namespace

void HostedWidgets::add(View* view, QWidget* widget) {
  if (!view || !widget) return;
  remove(view);
  entries().push_back({view, widget});
  placeEntry(entries().back());
}

void HostedWidgets::remove(View* view) {
  auto& list = entries();
  for (auto it = list.begin(); it != list.end();) {
    if (!it->view || !it->widget || it->view == view) it = list.erase(it);
    else ++it;
  }
}

void HostedWidgets::place(View* view) {
  for (const auto& e : entries())
    if (e.view == view) placeEntry(e);
}

bool HostedWidgets::isShownByHost(const View* view) {
  if (!hostSlot()) return false;
  for (const auto& e : entries())
    if (e.view == view) return e.widget && e.widget->isVisible() && e.widget->parentWidget() == hostSlot();
  return false;
}

void HostedWidgets::setHost(QWidget* host) {
  hostSlot() = host;
  placeAll();
}

QWidget* HostedWidgets::host() { return hostSlot(); }

void HostedWidgets::placeAll() {
  // A copy: placing never adds, but a widget may go away in between.
  const auto list = entries();
  for (const auto& e : list) placeEntry(e);
}

}  // namespace zq::ui
