#pragma once
// A floor's pictures: an art picture drawn once at the size a floor shows it (the view
// layer keeps a drawn picture at the size it last drew it), whose pixels the floor then
// draws as they are.
#include "support/FloorFrame.h"

#include "platform/ui/Image.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <algorithm>

namespace zq::bench {

// `art` drawn into `drawn` (points) of a transparent picture of `size` points.
inline QImage floorPicture(const ui::Image& art, const QSizeF& size, double scale, const QRectF& drawn) {
  QImage picture = floorFrame(size, scale, Qt::transparent);
  QPainter p(&picture);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  p.scale(scale, scale);
  art.draw(p, drawn);
  return picture;
}

inline QImage floorPicture(const ui::Image& art, const QSizeF& size, double scale) {
  return floorPicture(art, size, scale, QRectF(QPointF(), size));
}

// `art` filling a square of `side` points, cut at its edges.
inline QImage floorSquarePicture(const ui::Image& art, double side, double scale) {
  const QSizeF natural = art.size();
  const double fill = std::max(side / natural.width(), side / natural.height());
  const QSizeF shown = natural * fill;
  return floorPicture(art, QSizeF(side, side), scale,
                      QRectF(QPointF((side - shown.width()) / 2, (side - shown.height()) / 2), shown));
}

}  // namespace zq::bench
