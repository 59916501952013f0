#pragma once
// An off-screen picture that rows are drawn into, one after another, at a device scale.
#include "platform/ui/Render.h"
#include "platform/ui/View.h"

#include <QImage>
#include <QPainter>

namespace zq::bench {

struct RowCanvas {
  RowCanvas(double width, double height, double scale)
      : image(int(width * scale), int(height * scale), QImage::Format_ARGB32_Premultiplied), scale(scale) {}
  void draw(ui::View* row) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    ui::drawViewTree(painter, row);
  }
  // A row that sits inside a list (its frame far down the list's content): drawn at the
  // canvas's top left.
  void drawPlaced(ui::View* row) {
    if (!row) return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(row->transformToSuperview(true).inverted() * QTransform::fromScale(scale, scale));
    ui::drawViewTree(painter, row);
  }
  QImage image;
  double scale;
};

}  // namespace zq::bench
