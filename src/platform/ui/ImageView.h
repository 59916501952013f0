#pragma once
// Shows an image by content mode; a highlighted image; and frame animations that run on
// the layer's time (speed 0 freezes them).
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace zq::ui {

class ImageView : public View {
  Q_OBJECT
 public:
  explicit ImageView(QObject* parent = nullptr);
  explicit ImageView(const Image& image, QObject* parent = nullptr);
  ~ImageView() override;

  Image image() const { return m_image; }
  void setImage(const Image& image);
  Image highlightedImage() const { return m_highlightedImage; }
  void setHighlightedImage(const Image& image);
  bool isHighlighted() const { return m_highlighted; }
  void setHighlighted(bool on);
  // Darkens the image (buttons while highlighted or disabled).
  void setDimmed(bool on);

  QList<Image> animationImages() const { return m_frames; }
  void setAnimationImages(const QList<Image>& frames);
  // Seconds per cycle; 0 means frames / 30.
  double animationDuration() const { return m_duration; }
  void setAnimationDuration(double seconds) { m_duration = seconds; }
  // Cycles; 0 repeats forever.
  int animationRepeatCount() const { return m_repeatCount; }
  void setAnimationRepeatCount(int count) { m_repeatCount = count; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const;
  // The frame drawn now (-1 when not animating).
  int currentFrame() const;

  QSizeF intrinsicContentSize() const override;
  QSizeF sizeThatFits(const QSizeF& size) const override;
  void drawRect(QPainter& painter, const QRectF& rect) override;
  QRectF opaqueContentRect(const QPainter& painter, const QRectF& bounds) const override;
  void willMoveToWindow(Window* newWindow) override;
  bool isAccessibilityElement() const override;
  AccessibilityTraits accessibilityTraits() const override;
  // How many times a picture of this view, drawn at another size than its pixels while the
  // view moves on screen (a carousel's page, a scrolled row) or turns (a record's disc),
  // was scaled into the copy its frames then put down: once until the picture or its size
  // on the device changes (from its first drawing on when a scroll view holding it moves
  // then). A copy taken over from a view that left the screen is not made.
  int scaledCopiesMade() const { return m_scaledCopies; }
  // Lets go of the copies of views that left the screen and that no view took over (the
  // end of each drawing).
  static void dropParkedCopies();

  struct ScaledCopy {
    qint64 source = 0;  // the picture's cache key
    QSize size;         // its size on the device
    bool smooth = false;
    QImage pixels;
  };

 private:
  // Draws `shown` into `target` from the copy kept at its device size, when the view is
  // drawn on whole device pixels at a size other than the picture's and has moved since it
  // was last drawn; false when that does not apply.
  bool drawScaledCopy(QPainter& painter, const Image& shown, const QRectF& target);
  // The same for a view drawn turned (scaled alike on both axes) at another angle than the
  // last time it was drawn: the copy at its device size is turned.
  bool drawTurnedCopy(QPainter& painter, const Image& shown, const QRectF& target);
  bool insideMovingScrollView() const;
  // Leaves the copy to a view that takes this one's place (parkedCopies).
  void parkCopy();
  ScaledCopy m_copy;
  QRect m_lastDrawn;  // where the picture lay on the device when last drawn
  QTransform m_lastTurn;  // the painter's transform when last drawn turned
  int m_scaledCopies = 0;
  Image m_image, m_highlightedImage;
  bool m_highlighted = false;
  bool m_dimmed = false;
  QList<Image> m_frames;
  double m_duration = 0;
  int m_repeatCount = 0;
};

}  // namespace zq::ui
