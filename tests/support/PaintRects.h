#pragma once
// The parts of a widget its paints were asked for, in order (each rect of a paint's region):
// installed as an event filter on a window host, it tells what its frames drew again.
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPaintEvent>
#include <QRect>

namespace zq::test {

struct PaintRects : QObject {
  QList<QRect> rects;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) rects << r;
    return false;
  }
};

}  // namespace zq::test
