/*
 * Shows a photo scaled to cover a crop frame, dims the area around it and, on confirm, cuts the
 * framed part out of the photo's own pixels. Both placeImage and confirm take the photo's position
 * from imageFrame, and the result matches what was on screen only while they share it. Confirm and
 * cancel just report to the delegate; neither closes the screen.
 */
#include "widgets/ui/controls/ZQImagePickerEditor.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"

namespace zq {

namespace {
constexpr double kButtonWidth = 100, kButtonHeight = 50;
}

ZQImagePickerEditor::ZQImagePickerEditor(const ui::Image& image, const QRectF& cropFrame, int limitScaleRatio,
                                         QObject* parent)
    : ui::ViewController(parent), m_original(image), m_cropFrame(cropFrame), m_limitRatio(limitScaleRatio) {}

void ZQImagePickerEditor::setOriginalImage(const ui::Image& image) {
  m_original = image;
  placeImage();
}

QRectF ZQImagePickerEditor::imageFrame() const {
  const QSizeF size = m_original.isNull() ? QSizeF() : m_original.size();
  // A null or zero-sized photo takes the crop frame itself, which also keeps the divisions below
  // away from zero.
  if (size.isEmpty()) return m_cropFrame;
  // Covers the frame: the photo's shorter side spans it.
  const double scale = std::max(m_cropFrame.width() / size.width(), m_cropFrame.height() / size.height());
  // A 400 × 200 photo over a 100 × 100 frame has scale max(0.25, 0.5) = 0.5 and is shown at 200 ×
  // 100, reaching 50 past the frame on the left and right.
  const double w = size.width() * scale, h = size.height() * scale;
  return QRectF(m_cropFrame.center().x() - w / 2, m_cropFrame.center().y() - h / 2, w, h);
}

void ZQImagePickerEditor::placeImage() {
  // An image set before the view has loaded is only stored; viewDidLoad calls this again once the
  // image view exists.
  if (!m_imageView) return;
  m_imageView->setImage(m_original);
  m_imageView->setFrame(imageFrame());
}

void ZQImagePickerEditor::viewDidLoad() {
  ui::View* root = view();
  root->setBackgroundColor(Qt::black);
  const QRectF b = root->bounds();
  m_imageView = new ui::ImageView;
  root->addSubview(m_imageView);
  placeImage();

  // Dims everything outside the crop frame.
  auto* overlay = new ui::View(b);
  overlay->setUserInteractionEnabled(false);
  overlay->setBackgroundColor(QColor(0, 0, 0, 128));
  // Under the odd-even rule the crop frame, enclosed by both rectangles, falls outside the fill
  // and stays clear.
  QPainterPath mask;
  mask.addRect(QRectF(QPointF(0, 0), b.size()));
  mask.addRect(m_cropFrame);
  mask.setFillRule(Qt::OddEvenFill);
  overlay->layer().maskPath = mask;
  root->addSubview(overlay);

  auto* ratio = new ui::View(m_cropFrame);
  ratio->setUserInteractionEnabled(false);
  ratio->layer().setBorderColor(Qt::yellow);
  ratio->layer().setBorderWidth(1);
  root->addSubview(ratio);

  auto makeButton = [&](const QString& title, double x, void (ZQImagePickerEditor::*action)()) {
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setFrame(QRectF(x, b.height() - kButtonHeight, kButtonWidth, kButtonHeight));
    button->setBackgroundColor(Qt::black);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(18, true));
    button->addTarget(this, ui::TouchUpInside, [this, action](ui::Control*) { (this->*action)(); });
    root->addSubview(button);
  };
  makeButton(QStringLiteral("取消"), 0, &ZQImagePickerEditor::cancel);
  makeButton(QStringLiteral("确定"), b.width() - kButtonWidth, &ZQImagePickerEditor::confirm);
}

void ZQImagePickerEditor::cancel() {
  if (auto* d = delegate()) d->imageCropperDidCancel(this);
}

void ZQImagePickerEditor::confirm() {
  auto* d = delegate();
  if (!d) return;
  // Stays null when there is no photo, and the delegate is still called with it.
  ui::Image edited;
  if (!m_original.isNull()) {
    // The crop frame in the upright photo's pixels.
    const QImage pixels = m_original.uprightPixels();
    const QRectF shown = imageFrame();
    // One factor serves both axes because the photo was scaled evenly. A photo 400 pixels wide
    // shown at 200 gives 2, so a crop frame 50 in from the shown left edge starts at pixel 100.
    const double factor = pixels.width() / shown.width();
    const QRectF inPhoto((m_cropFrame.x() - shown.x()) * factor, (m_cropFrame.y() - shown.y()) * factor,
                         m_cropFrame.width() * factor, m_cropFrame.height() * factor);
    // Rounds outwards to whole pixels and then clips to the photo, since QImage::copy would fill
    // any part beyond the edge with blank pixels.
    edited = ui::Image(pixels.copy(inPhoto.toAlignedRect().intersected(pixels.rect())), m_original.scale());
  }
  d->imageCropperDidFinished(this, edited);
}

}  // namespace zq
