#pragma once
// The small round control on a shelf cover's bottom left corner: the download arrow, or
// while a download runs a progress ring with the downloading icon; hidden once the book
// has nothing left to download. It knows nothing of books: it is given a state and a
// progress, and reports taps (once per tap, anywhere on it) through `clickSignal`.
#include <QColor>
#include <functional>

#include "platform/ui/View.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq::ui {
class Button;
class ImageView;
}  // namespace zq::ui

namespace zq {

// A ring stroked clockwise from twelve o'clock over a fraction of a full circle, over a
// background circle, with a line width and a progress colour.
class ZQRDownloadProgressRing : public ui::View {
 public:
  explicit ZQRDownloadProgressRing(QObject* parent = nullptr);
  double percentage() const { return m_percentage; }
  // Clamped to 0…1; redraws.
  void setPercentage(double percentage);
  double lineWidth() const { return m_lineWidth; }
  void setLineWidth(double width) { m_lineWidth = width; }
  void setProgressColor(const QColor& color) { m_progressColor = color; }
  void setBackgroundCircleColor(const QColor& color) { m_circleColor = color; }
  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  double m_percentage = 0;
  double m_lineWidth = 1;
  QColor m_progressColor;
  QColor m_circleColor = style::kClear;
};

class ZQRDownloadButton : public ui::View {
 public:
  explicit ZQRDownloadButton(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  ZQRDownloadProgressRing* downloadProgressView() const { return m_ring; }
  ui::ImageView* bgImage() const { return m_bgImage; }
  ui::ImageView* iconImage() const { return m_iconImage; }
  ui::Button* fullButton() const { return m_fullButton; }

  qint64 downloadState() const { return m_downloadState; }
  // 0, 3: the arrow, no ring; 1, 2: the ring and the downloading icon; 4: hidden. Nothing
  // shows the control again once hidden.
  void setDownloadState(qint64 state);
  double downloadProgress() const { return m_downloadProgress; }
  void setDownloadProgress(double progress);

  // Called once per tap of the whole control (touch up inside).
  void setClickSignal(std::function<void(ZQRDownloadButton*)> handler) { m_click = std::move(handler); }

 private:
  ZQRDownloadProgressRing* m_ring = nullptr;
  ui::ImageView* m_bgImage = nullptr;
  ui::ImageView* m_iconImage = nullptr;
  ui::Button* m_fullButton = nullptr;
  qint64 m_downloadState = 0;
  double m_downloadProgress = 0;
  std::function<void(ZQRDownloadButton*)> m_click;
};

}  // namespace zq
