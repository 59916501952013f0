/*
 * Turns a list's pull-down offset into the look and state of a refresh header. A scroll event at
 * offset 0 or below first resizes the frame and moves the arrow and spinner, then applies the
 * fields that scrollStep has set. A deep pull starts a flip, whose timer enters Refreshing;
 * endRefresh leads from there back to Idle. Separately, covers are loaded, blurred, kept by URL
 * and cut to the frame's pixels, with m_coverUrl deciding whether a late download may still be
 * shown.
 */
#include "reader/framework/ui/views/ZQRHeaderRefreshView.h"

#include "base/BlurCover.h"
#include "base/ImageBlur.h"
#include "base/ImageWebCache.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "reader/framework/ui/views/ReaderUtil.h"
#include "reader/ui/ZQReaderArt.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace zq {

namespace {
constexpr double kZQRRefreshSpinnerLow = 0.8;
constexpr double kZQRRefreshNearTop = 5;
constexpr double kCoverFadeSeconds = 1;
constexpr double kDefaultFadeSeconds = 2;

// The part of `source` that the aspect-fill content mode shows in `pixels` (centred),
// scaled to exactly those pixels.
QImage aspectFilled(const QImage& source, const QSize& pixels) {
  if (source.isNull() || pixels.isEmpty()) return {};
  // The larger ratio makes the picture cover both sides. A 200 × 300 source for 400 × 300 pixels
  // gives k = 2, so a 200 × 150 part is taken, starting 75 down.
  const double k = std::max(double(pixels.width()) / source.width(), double(pixels.height()) / source.height());
  const QSizeF part(pixels.width() / k, pixels.height() / k);
  const QRectF from(QPointF((source.width() - part.width()) / 2, (source.height() - part.height()) / 2), part);
  QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), source, from);
  return out;
}
}  // namespace

ZQRHeaderRefreshView::Step ZQRHeaderRefreshView::scrollStep(double offset, bool decelerating, quint64 state,
                                                            bool flipRunning, double minShowArrowDistance,
                                                            double minRefreshDistance) {
  const double a = std::abs(offset);
  Step step;
  // While refreshing, neither the state nor the flip is touched, so further pulling cannot start a
  // second refresh.
  if (state == Refreshing) {
    step.arrowAlpha = 0;
    if (a < kZQRRefreshNearTop) {
      step.spinnerAlpha = kZQRRefreshSpinnerLow;
      step.viewsAlpha = 1;
    } else {
      step.spinnerAlpha = 1;
    }
    step.scale = a <= minRefreshDistance;
    return step;
  }
  if (a < minShowArrowDistance) {
    // With the default 30, a pull of 15 leaves the host's views at 0.5, and a return to 0 makes
    // them opaque again.
    step.viewsAlpha = 1 - a / minShowArrowDistance;
    step.arrowAlpha = 0;
    step.scale = true;
    if (!decelerating) step.state = Pulling;
    return step;
  }
  step.viewsAlpha = 0;
  // A list springing back after the finger lifted neither shows the arrow nor refreshes.
  if (decelerating) return step;
  // Between the two distances (30 and 50 by default) the arrow shows. The scale flag stays unset,
  // so the picture keeps the scale of the last shallower event.
  if (a > minShowArrowDistance && a < minRefreshDistance) {
    step.arrowAlpha = 1;
    step.state = Pulling;
    return step;
  }
  // The state is left alone here; it becomes Refreshing when the flip ends.
  if (a > minRefreshDistance && !flipRunning) step.startFlip = true;
  return step;
}

ZQRHeaderRefreshView::ZQRHeaderRefreshView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerReaderArt();
  m_backgroundImage = new ui::ImageView;
  m_backgroundImage->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_backgroundImage->setClipsToBounds(true);
  m_backgroundImage->setFrame(bounds());
  m_backgroundImage->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  addSubview(m_backgroundImage);
  showBlurred(blurredCover(defaultBackgroundImage(), coverBlurRadius()), false, kDefaultFadeSeconds);
  // Spares a first call with an empty URL from blurring the same picture again.
  m_showsDefaultBackground = true;

  m_arrowImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("down")));
  m_arrowImage->setContentMode(ui::ContentMode::Center);
  m_arrowImage->setAlpha(0);
  m_arrowImage->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_arrowImage);
  // The arrow's own size is fixed as constants, and the spinner below borrows it through the
  // arrow's anchors.
  const QSizeF arrow = m_arrowImage->intrinsicContentSize();
  m_arrowImage->widthAnchor().constraintEqualToConstant(arrow.width())->setActive(true);
  m_arrowImage->heightAnchor().constraintEqualToConstant(arrow.height())->setActive(true);
  m_arrowImage->centerXAnchor().constraintEqualTo(centerXAnchor())->setActive(true);
  m_arrowTopConstraint = m_arrowImage->topAnchor().constraintEqualTo(topAnchor(), kBaseLine - kArrowAboveLine);
  m_arrowTopConstraint->setActive(true);

  m_loadingView = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::White);
  m_loadingView->setAlpha(0);
  m_loadingView->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_loadingView);
  m_loadingView->widthAnchor().constraintEqualTo(m_arrowImage->widthAnchor())->setActive(true);
  m_loadingView->heightAnchor().constraintEqualTo(m_arrowImage->heightAnchor())->setActive(true);
  m_loadingView->centerXAnchor().constraintEqualTo(centerXAnchor())->setActive(true);
  m_loadingViewTopConstraint = m_loadingView->topAnchor().constraintEqualTo(topAnchor(), kBaseLine - kArrowAboveLine);
  m_loadingViewTopConstraint->setActive(true);
}

// The height without a pull, from which every stretched height is computed. It is taken here
// alone, so the frame has to be set before the header is added; a later resize does not reach it.
void ZQRHeaderRefreshView::didMoveToSuperview() { m_restFrame = frame(); }

ui::Image ZQRHeaderRefreshView::defaultBackgroundImage() {
  // This function is static and may run before a header exists, so it registers the pictures
  // itself.
  registerReaderArt();
  const ui::Image picture = ui::ImageStore::named(QStringLiteral("background@2x.jpg"));
  if (picture.isNull()) return picture;
  return scaleWithFixedWidth(picture, Device::profile().width);
}

void ZQRHeaderRefreshView::changeBackgroundImageWithImageUrl(const QString& url, bool animated) {
  if (!url.isEmpty()) {
    m_showsDefaultBackground = false;
    if (url == m_coverUrl) return;
    // Set before loading, because a cached cover is handed over inside the call and the callback
    // compares its URL with this one.
    m_coverUrl = url;
    if (const ui::Image* kept = m_blurredCovers.find(url)) {
      showBlurred(*kept, animated, kCoverFadeSeconds);
      return;
    }
    QPointer<ZQRHeaderRefreshView> self(this);
    backgroundLoadCoverImageWithUrl(url, [self, url, animated](const ui::Image& image) {
      if (!self) return;
      if (image.isNull()) {
        // Nothing changes; the next call for it tries again.
        if (self->m_coverUrl == url) self->m_coverUrl.clear();
        return;
      }
      const ui::Image blurred = blurredCover(image, coverBlurRadius());
      // Kept even when another cover has been asked for meanwhile, so the finished work serves a
      // later call; the next line shows it only if it is still wanted.
      self->m_blurredCovers.insert(url, blurred);
      if (self->m_coverUrl == url) self->showBlurred(blurred, animated, kCoverFadeSeconds);
    });
  } else if (!m_showsDefaultBackground) {
    // Blurring the picture costs more than the rest of the store home's first show.
    m_coverUrl.clear();
    // With the cover URL cleared, a download still under way no longer replaces the default
    // picture, and asking for the same URL again is not taken for a repeat.
    showBlurred(blurredCover(defaultBackgroundImage(), coverBlurRadius()), animated, kDefaultFadeSeconds);
    m_showsDefaultBackground = true;
  }
}

void ZQRHeaderRefreshView::showBlurred(const ui::Image& blurred, bool animated, double duration) {
  if (blurred.isNull()) return;
  m_blurred = blurred;
  // Forgets the fitted size; otherwise an unchanged frame would make the fitting return early and
  // leave the old picture up.
  m_fittedPixels = QSize();
  fitBlurredToFrame(animated, duration);
}

void ZQRHeaderRefreshView::layoutSubviews() {
  ui::View::layoutSubviews();
  fitBlurredToFrame(false, 0);
}

void ZQRHeaderRefreshView::fitBlurredToFrame(bool animated, double duration) {
  if (m_blurred.isNull()) return;
  // The picture at the frame's own pixels is copied onto the screen as it is at each frame;
  // at the cover's size it was scaled and filtered again at every frame of a fade.
  const double scale = Device::profile().scale;
  const QSizeF points = m_backgroundImage->bounds().size();
  // Rounded up so that the pixels cover the frame: 100.3 points at scale 2 become 201 pixels.
  const QSize pixels(int(std::ceil(points.width() * scale)), int(std::ceil(points.height() * scale)));
  // An empty size does not count as fitted, so a header created without a frame is fitted at a
  // later layout.
  if (pixels == m_fittedPixels && !m_fittedPixels.isEmpty()) return;
  m_fittedPixels = pixels;
  const ui::Image shown =
      pixels.isEmpty() ? m_blurred : ui::Image(aspectFilled(m_blurred.uprightPixels(), pixels), scale);
  if (animated) exchangeImagexWithCorssfadeAnimation(m_backgroundImage, shown, float(duration));
  else m_backgroundImage->setImage(shown);
}

void ZQRHeaderRefreshView::changeAlphaAndFrameWithScrollView(ui::ScrollView* scrollView,
                                                             const QList<QObject*>& handleViews) {
  if (!scrollView) return;
  const double p = scrollView->contentOffset().y();
  // A list scrolled past its top leaves the header as it is.
  if (p > 0) return;
  updateFrameWithPosition(p);
  updateAlphaWithPosition(p, handleViews, scrollView->isDecelerating());
}

void ZQRHeaderRefreshView::updateFrameWithPosition(double p) {
  const QRectF f = frame();
  setFrame(QRectF(f.topLeft(), QSizeF(f.width(), std::max(m_restFrame.height() - p, kBaseLine))));
  // The arrow and spinner follow the pull down to the refresh distance. With the defaults, p = −40
  // gives 104 and a top of 69; p = −80 is held at 114 and a top of 79, which is also their place
  // throughout refreshing.
  double t = std::min(kBaseLine - p, kBaseLine + m_minRefreshDistance);
  if (m_refreshState.get() == Refreshing) t = kBaseLine + m_minRefreshDistance;
  t = std::max(t, kBaseLine);
  m_arrowTopConstraint->setConstant(t - kArrowAboveLine);
  m_loadingViewTopConstraint->setConstant(t - kArrowAboveLine);
  setNeedsLayout();
  layoutIfNeeded();
}

void ZQRHeaderRefreshView::changeScaleWithPosition(double p) {
  // A pull of 15 at the default 30 gives 1.5, and 0 gives back 1. While refreshing, pulls up to 50
  // still scale, to about 2.67.
  const double s = 1 + std::abs(p) / m_minShowArrowDistance;
  m_backgroundImage->setTransform(QTransform::fromScale(s, m_stretchVertical ? s : 1));
}

void ZQRHeaderRefreshView::changeAlphaWithViews(const QList<QObject*>& views, double alpha) {
  // Entries that are null or not views are skipped.
  for (QObject* object : views)
    if (auto* view = qobject_cast<ui::View*>(object)) view->setAlpha(alpha);
}

void ZQRHeaderRefreshView::updateAlphaWithPosition(double p, const QList<QObject*>& views, bool decelerating) {
  const Step step = scrollStep(p, decelerating, m_refreshState.get(), m_flipRunning, m_minShowArrowDistance,
                               m_minRefreshDistance);
  if (step.viewsAlpha) changeAlphaWithViews(views, *step.viewsAlpha);
  if (step.arrowAlpha) m_arrowImage->setAlpha(*step.arrowAlpha);
  if (step.spinnerAlpha) m_loadingView->setAlpha(*step.spinnerAlpha);
  if (step.scale) changeScaleWithPosition(p);
  if (step.state) m_refreshState.set(*step.state);
  if (step.startFlip) startFlip();
}

void ZQRHeaderRefreshView::startFlip() {
  // Raised at once, since scroll events keep coming during the 300 ms and each deep one would
  // start another flip.
  m_flipRunning = true;
  QPointer<ZQRHeaderRefreshView> self(this);
  ui::Animator::animate(double(kFlipMs) / 1000, [self] {
    if (self) self->m_arrowImage->setTransform(QTransform().rotateRadians(M_PI));
  });
  // The flip's end on the process clock: only it leads into refreshing.
  m_flipEnd = dispatchAfter(kFlipMs, [self] {
    if (!self) return;
    // Turned back as it is hidden, so the next pull shows the arrow pointing its first way.
    self->m_arrowImage->setTransform(QTransform());
    self->m_arrowImage->setAlpha(0);
    self->m_loadingView->setAlpha(1);
    self->m_loadingView->startAnimating();
    self->m_refreshState.set(Refreshing);
    // Lowered after the state is Refreshing, which by itself keeps scrollStep from asking for a
    // flip.
    self->m_flipRunning = false;
  });
}

void ZQRHeaderRefreshView::endRefresh() {
  // With the finger down nothing changes and the state stays as it is, so the host has to call
  // again after the finger lifts.
  if (!m_scrollTouchUp.get()) return;
  m_loadingView->setAlpha(0);
  // Finished is published just for a refresh that ran; from Pulling the state goes straight to
  // Idle.
  if (m_refreshState.get() == Refreshing) m_refreshState.set(Finished);
  m_refreshState.set(Idle);
}

}  // namespace zq
