/*
 * Lays a photo under a crop frame, lets gestures move and scale it freely, and corrects its frame
 * when the fingers lift. The corrected frame is kept in m_latestFrame, and getSubImage works back
 * from it to the photo's pixels when the user confirms. The starting frame and the largest size,
 * both worked out in initView, are the limits for the correction. Results leave only through the
 * delegate.
 */
#include "widgets/ui/controls/VPImageCropperViewController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQWidgetStyle.h"

#include <QPainterPath>
#include <cmath>

namespace zq {

namespace {
constexpr double kButtonWidth = 100, kButtonHeight = 50;
// The settle animation's duration as the single-precision value it is given in.
const double kSettle = double(float(VPImageCropperViewController::kSettleSeconds));
}  // namespace

// Only stores its arguments. The photo is measured in viewDidLoad, so one set through
// setOriginalImage before then is laid out like this one.
VPImageCropperViewController::VPImageCropperViewController(const ui::Image& image, const QRectF& cropFrame,
                                                           int limitScaleRatio, QObject* parent)
    : ui::ViewController(parent), m_originalImage(image), m_limitRatio(limitScaleRatio), m_cropFrame(cropFrame) {}

VPImageCropperViewController::~VPImageCropperViewController() = default;

ui::Image VPImageCropperViewController::fixOrientation(const ui::Image& image) {
  if (image.isNull() || image.orientation() == ui::Image::Orientation::Up) return image;
  // The rotation now lives in the pixels, so the result is marked Up to keep it from being applied
  // twice.
  return ui::Image(image.uprightPixels(), image.scale(), ui::Image::Orientation::Up);
}

void VPImageCropperViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // Comes before initView, which takes the width and height from the photo: a turned photo would
  // otherwise be laid out with its sides swapped.
  m_originalImage = fixOrientation(m_originalImage);
  view()->setBackgroundColor(style::kBlack);
  initView();
  // Added last so that the buttons lie above the dimming overlay.
  initControlBtn();
}

void VPImageCropperViewController::initView() {
  ui::View* root = view();
  m_showImgView = new ui::ImageView;
  m_showImgView->setFrame(QRectF(0, 0, 320, 480));
  m_showImgView->setImage(m_originalImage);
  m_showImgView->setUserInteractionEnabled(true);
  m_showImgView->setMultipleTouchEnabled(true);

  // The photo fills the frame's width and is centred on it vertically. A photo without
  // size (none, or unreadable) simply takes the frame.
  const QRectF c = m_cropFrame;
  const QSizeF s = m_originalImage.size();
  if (s.width() > 0 && s.height() > 0) {
    const double w0 = c.width();
    // With a crop frame of 320 by 320 at (0, 100), a 1600 by 1200 photo becomes 320 by 240 and
    // starts at y = 100 + (320 - 240) / 2 = 140.
    const double h0 = s.height() * (c.width() / s.width());
    m_oldFrame = QRectF(c.x() + (c.width() - w0) / 2, c.y() + (c.height() - h0) / 2, w0, h0);
  } else {
    m_oldFrame = c;
  }
  m_latestFrame = m_oldFrame;
  m_showImgView->setFrame(m_oldFrame);
  // Only the size of this rectangle is used, as the upper limit in handleScaleOverflow; a ratio of
  // 3 turns 320 by 240 into 960 by 720.
  m_largeFrame = QRectF(0, 0, m_limitRatio * m_oldFrame.width(), m_limitRatio * m_oldFrame.height());

  addGestureRecognizers();
  root->addSubview(m_showImgView);

  m_overlayView = new ui::View(root->bounds());
  m_overlayView->setAlpha(0.5);
  m_overlayView->setBackgroundColor(style::kBlack);
  m_overlayView->setUserInteractionEnabled(false);
  m_overlayView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  root->addSubview(m_overlayView);

  m_ratioView = new ui::View(c);
  m_ratioView->layer().setBorderColor(style::widgets::kCropFrame);
  m_ratioView->layer().setBorderWidth(1);
  m_ratioView->setAutoresizingMask(ui::AutoresizingNone);
  root->addSubview(m_ratioView);

  // Needs the frames of both the overlay and the crop border, so it runs after they are set.
  overlayClipping();
}

void VPImageCropperViewController::initControlBtn() {
  ui::View* root = view();
  const QRectF b = root->bounds();
  auto makeButton = [&](const QString& title, double x, void (VPImageCropperViewController::*action)()) {
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setFrame(QRectF(x, b.height() - kButtonHeight, kButtonWidth, kButtonHeight));
    button->setBackgroundColor(style::kBlack);
    button->setTitle(title);
    button->setTitleColor(style::kWhite);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
    button->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    button->titleLabel()->setNumberOfLines(0);
    button->titleLabel()->setLineBreakMode(ui::LineBreakMode::WordWrap);
    button->setTitleEdgeInsets(ui::EdgeInsets{5, 5, 5, 5});
    // `action` is captured by value because the handler outlives this call of makeButton.
    button->addTarget(this, ui::TouchUpInside, [this, action](ui::Control*) { (this->*action)(); });
    root->addSubview(button);
  };
  makeButton(QStringLiteral("取消"), 0, &VPImageCropperViewController::cancel);
  makeButton(QStringLiteral("确定"), b.width() - kButtonWidth, &VPImageCropperViewController::confirm);
}

void VPImageCropperViewController::overlayClipping() {
  // Four rectangles around the crop frame: the overlay shows only outside it.
  const QRectF r = m_ratioView->frame();
  const QRectF o = m_overlayView->frame();
  QPainterPath path;
  path.addRect(QRectF(0, 0, r.x(), o.height()));
  path.addRect(QRectF(r.x() + r.width(), 0, o.width() - r.x() - r.width(), o.height()));
  path.addRect(QRectF(0, 0, o.width(), r.y()));
  path.addRect(QRectF(0, r.y() + r.height(), o.width(), o.height() - r.y() - r.height()));
  // The side strips run the full height and the top and bottom ones the full width, so they
  // overlap in the corners. Qt's default odd-even rule would leave those corners undimmed.
  path.setFillRule(Qt::WindingFill);
  m_overlayView->layer().maskPath = path;
  m_overlayView->setNeedsDisplay();
}

void VPImageCropperViewController::addGestureRecognizers() {
  // The recognizers sit on the whole screen's view, not on the photo, so a gesture may also start
  // beside it.
  auto* pinch = new ui::PinchGestureRecognizer(view());
  pinch->addTarget([this](ui::GestureRecognizer* g) { pinchView(g); });
  view()->addGestureRecognizer(pinch);
  auto* pan = new ui::PanGestureRecognizer(view());
  pan->addTarget([this](ui::GestureRecognizer* g) { panView(g); });
  view()->addGestureRecognizer(pan);
}

void VPImageCropperViewController::settleTo(const QRectF& frame) {
  ui::Animator::animate(kSettle, [this, frame] {
    // A pinch leaves its zoom in the transform. Clearing it here moves the zoom into the frame, so
    // the next pinch starts from a plain view.
    m_showImgView->setTransform(QTransform());
    m_showImgView->setFrame(frame);
  });
  // Set at once, not when the animation ends, so a confirm during the animation already cuts from
  // the final frame.
  m_latestFrame = frame;
}

void VPImageCropperViewController::pinchView(ui::GestureRecognizer* recognizer) {
  auto* pinch = static_cast<ui::PinchGestureRecognizer*>(recognizer);
  const ui::GestureState state = pinch->state();
  if (state == ui::GestureState::Began || state == ui::GestureState::Changed) {
    // The zoom accumulates step by step.
    const double s = pinch->scale();
    m_showImgView->setTransform(m_showImgView->transform() * QTransform::fromScale(s, s));
    // Makes the next reading a step relative to this one: two steps of 1.1 give 1.21. Without the
    // reset the earlier zoom would be multiplied in again.
    pinch->setScale(1);
  } else if (state == ui::GestureState::Ended) {
    // The size is corrected first, because the edges can only be placed once the final size is
    // known.
    settleTo(handleBorderOverflow(handleScaleOverflow(m_showImgView->frame())));
  }
}

void VPImageCropperViewController::panView(ui::GestureRecognizer* recognizer) {
  auto* pan = static_cast<ui::PanGestureRecognizer*>(recognizer);
  const ui::GestureState state = pan->state();
  ui::ImageView* v = m_showImgView;
  if (state == ui::GestureState::Began || state == ui::GestureState::Changed) {
    // The further the photo is from the frame's centre, the slower it follows the finger.
    const double cx = m_cropFrame.x() + m_cropFrame.width() / 2;
    const double cy = m_cropFrame.y() + m_cropFrame.height() / 2;
    const double k = v->frame().width() / m_cropFrame.width();
    // With a centre at 160 and a photo as wide as the crop frame, an offset of 80 gives 1 - 80 /
    // 160 = 0.5, half the finger's speed. At double the width the same offset gives 0.75.
    const double ax = 1 - std::abs(cx - v->center().x()) / (k * cx);
    const double ay = 1 - std::abs(cy - v->center().y()) / (k * cy);
    const QPointF t = pan->translationInView(v->superview());
    v->setCenter(QPointF(v->center().x() + t.x() * ax, v->center().y() + t.y() * ay));
    // The translation was just applied to the centre, so it is cleared to count only new movement
    // next time.
    pan->setTranslation(QPointF(0, 0), v->superview());
  } else if (state == ui::GestureState::Ended) {
    settleTo(handleBorderOverflow(v->frame()));
  }
}

QRectF VPImageCropperViewController::handleScaleOverflow(const QRectF& frame) const {
  const QPointF centre = frame.center();
  QSizeF size = frame.size();
  // Width alone decides, since zooming keeps the proportions. With limits of 320 by 240 and 960 by
  // 720, a frame of 1200 by 900 shrinks to the larger one around its own centre.
  if (size.width() < m_oldFrame.width()) size = m_oldFrame.size();
  if (size.width() > m_largeFrame.width()) size = m_largeFrame.size();
  return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

QRectF VPImageCropperViewController::handleBorderOverflow(const QRectF& frame) const {
  QRectF f = frame;
  const QRectF c = m_cropFrame;
  // Only the position changes here. For a crop frame from x = 0 to 320 and a photo 640 wide, a
  // left edge at 50 goes back to 0, and one at -400 goes to -320 so that the right edge reaches
  // 320.
  if (f.x() > c.x()) f.moveLeft(c.x());
  if (f.x() + f.width() < c.x() + c.width()) f.moveLeft(c.x() + c.width() - f.width());
  if (f.y() > c.y()) f.moveTop(c.y());
  if (f.y() + f.height() < c.y() + c.height()) f.moveTop(c.y() + c.height() - f.height());
  // A wide photo lower than the frame stays centred on it.
  const QRectF shown = m_showImgView ? m_showImgView->frame() : f;
  // Needed because the checks above would push a photo shorter than the crop frame against its
  // lower edge: at height 240 in a frame from 100 to 420 they end at y = 180, while this line
  // gives 140.
  if (shown.width() > shown.height() && f.height() <= c.height()) f.moveTop(c.y() + (c.height() - f.height()) / 2);
  return f;
}

ui::Image VPImageCropperViewController::getSubImage() const {
  const QSizeF s = m_originalImage.size();
  const QRectF c = m_cropFrame, f = m_latestFrame;
  if (m_originalImage.isNull() || s.width() <= 0 || s.height() <= 0 || f.width() <= 0) return {};
  // Screen points per photo point. A 1600 wide photo shown 640 wide gives 0.4, so a 320 wide crop
  // frame covers 800 points of the photo.
  const double k = f.width() / s.width();
  double x = (c.x() - f.x()) / k, y = (c.y() - f.y()) / k, w = c.width() / k, h = c.height() / k;
  if (f.width() < c.width()) {
    const double w2 = s.width(), h2 = w2 * (c.height() / c.width());
    x = 0;
    y = y + (h - h2) / 2;
    w = w2;
    h = h2;
  }
  // A photo that does not fill the frame is cut at its full height in the frame's proportions. The
  // 1600 by 1200 photo shown 320 by 240 under a square frame gives x = 200 and a cut of 1200 by
  // 1200 from the middle.
  if (f.height() < c.height()) {
    const double h2 = s.height(), w2 = h2 * (c.width() / c.height());
    x = x + (w - w2) / 2;
    y = 0;
    w = w2;
    h = h2;
  }
  // Points of the upright photo to its own pixels; the cut-out keeps them at scale 1.
  const QImage pixels = m_originalImage.uprightPixels();
  const double scale = m_originalImage.scale();
  // Rounding outwards can reach a pixel past the photo, so the result is limited to the pixels
  // that exist.
  const QRect cut = QRectF(x * scale, y * scale, w * scale, h * scale).toAlignedRect().intersected(pixels.rect());
  if (cut.isEmpty()) return {};
  return ui::Image(pixels.copy(cut), 1);
}

void VPImageCropperViewController::cancel() {
  if (VPImageCropperDelegate* d = delegate()) d->imageCropperDidCancel(this);
}

void VPImageCropperViewController::confirm() {
  // With no delegate the tap does nothing. The picture handed over is null when there was nothing
  // to cut, so the delegate has to expect that.
  if (VPImageCropperDelegate* d = delegate()) d->imageCropperDidFinished(this, getSubImage());
}

}  // namespace zq
