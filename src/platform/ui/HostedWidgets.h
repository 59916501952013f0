#pragma once
// Qt widgets that views show in place of their own drawing (the web page's engine view).
// With a real window host, each widget is a child of the host laid over its view's frame,
// shown while the view is visible and on top at that place, so it takes the mouse and
// keyboard itself. Headless (no host), the widget is a top-level widget that is rendered
// but never put on the screen, sized to its view, so the view can draw its grab.
#include <QList>

class QWidget;

namespace zq::ui {

class View;

class HostedWidgets {
 public:
  // Pairs `widget` with `view` (the view owns the widget and removes it before it goes).
  static void add(View* view, QWidget* widget);
  static void remove(View* view);
  // Places the view's widget now (after its frame or visibility changed).
  static void place(View* view);
  // Whether a host window shows the view's widget at this moment.
  static bool isShownByHost(const View* view);

  // The window host, or null; setting it moves every widget under it (or back out).
  static void setHost(QWidget* host);
  static QWidget* host();
  // Places every widget (the host calls this on each frame).
  static void placeAll();
};

}  // namespace zq::ui
