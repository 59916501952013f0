#pragma once
// A flat progress bar: a grey rounded track and an orange bar from the left whose right
// end stays square. The fraction is kept within 0 to 1; a new bar is half filled.
#include "platform/ui/View.h"

class QPainter;

namespace zq {

class ZQPaintStyleKit {
 public:
  // Draws from (0, 0) whatever `frame`'s origin is: the track of `width` × `height`
  // (corner radius 2) and the bar of progress × width with its left corners rounded.
  static void drawProgressBarWithFrame(QPainter& painter, const QRectF& frame, double progress, double width,
                                       double height);
};

class ZQProgressView : public ui::View {
 public:
  explicit ZQProgressView(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  double progress() const { return m_progress; }
  // Below 0 stores 0, above 1 stores 1 (and a value that is not a number stores 0).
  void setProgress(double progress);

  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  double m_progress = 0.5;
};

}  // namespace zq
