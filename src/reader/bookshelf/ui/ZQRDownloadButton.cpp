/*
 * Draws a download control from stacked layers: a background image, an icon, a progress ring and a
 * clear button on top that takes the taps. The state chooses the icon and whether the ring is
 * visible, while the progress sets only the length of the ring's arc, so the owner has to supply
 * both. A tap goes from the button to the stored handler and changes nothing here by itself.
 */
#include "reader/bookshelf/ui/ZQRDownloadButton.h"

#include <QPainter>
#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "reader/bookshelf/ui/ZQRShelfArt.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// The insets add up, because the icon and ring are pinned to the background: in a control 40 wide
// the background is 28 and the icon and ring are 22.
constexpr double kZQRDownloadButtonBgInset = 6;
constexpr double kZQRDownloadButtonIconInset = 3;

// Pins `view`'s edges `inset` inside `outer`'s.
void zqrDownloadButtonPin(ui::View* view, ui::View* outer, double inset) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The right and bottom offsets are negative because coordinates grow rightwards and downwards,
  // so inward means subtracting.
  ui::LayoutConstraint::activate({view->leftAnchor().constraintEqualTo(outer->leftAnchor(), inset),
                                  view->topAnchor().constraintEqualTo(outer->topAnchor(), inset),
                                  view->rightAnchor().constraintEqualTo(outer->rightAnchor(), -inset),
                                  view->bottomAnchor().constraintEqualTo(outer->bottomAnchor(), -inset)});
}
}  // namespace

ZQRDownloadProgressRing::ZQRDownloadProgressRing(QObject* parent) : ui::View(parent) {
  setBackgroundColor(style::kClear);
}

void ZQRDownloadProgressRing::setPercentage(double percentage) {
  m_percentage = std::clamp(percentage, 0.0, 1.0);
  setNeedsDisplay();
}

void ZQRDownloadProgressRing::drawRect(QPainter& painter, const QRectF&) {
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF b = bounds();
  const double radius = b.width() / 2 - m_lineWidth / 2;
  const QRectF circle(b.center() - QPointF(radius, radius), QSizeF(radius * 2, radius * 2));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(m_circleColor, m_lineWidth));
  painter.drawEllipse(circle);
  if (m_percentage <= 0) return;
  // A flat cap ends the arc exactly at its angle. At 0.25 the sweep is -1440 sixteenths, 90
  // degrees clockwise, which ends at three o'clock.
  painter.setPen(QPen(m_progressColor, m_lineWidth, Qt::SolidLine, Qt::FlatCap));
  // Qt's angles run counter-clockwise from three o'clock in 1/16 degrees.
  painter.drawArc(circle, 90 * 16, -int(m_percentage * 360 * 16));
}

ZQRDownloadButton::ZQRDownloadButton(const QRectF& frame, QObject* parent) : ui::View(parent) {
  registerShelfArt();
  setFrame(frame);
  setBackgroundColor(style::kClear);

  m_bgImage = new ui::ImageView;
  m_bgImage->setImage(ui::ImageStore::named(QStringLiteral("bookshelf_downloading_bg")));
  addSubview(m_bgImage);
  zqrDownloadButtonPin(m_bgImage, this, kZQRDownloadButtonBgInset);

  m_iconImage = new ui::ImageView;
  m_iconImage->setImage(ui::ImageStore::named(QStringLiteral("read_download")));
  m_iconImage->setUserInteractionEnabled(true);
  addSubview(m_iconImage);
  zqrDownloadButtonPin(m_iconImage, m_bgImage, kZQRDownloadButtonIconInset);

  m_ring = new ZQRDownloadProgressRing;
  m_ring->setLineWidth(1);
  m_ring->setProgressColor(zqrColor1BBC9B());
  m_ring->setBackgroundCircleColor(style::kClear);
  m_ring->setPercentage(0);
  m_ring->setHidden(true);
  m_ring->setUserInteractionEnabled(true);
  addSubview(m_ring);
  zqrDownloadButtonPin(m_ring, m_bgImage, kZQRDownloadButtonIconInset);

  m_fullButton = new ui::Button(ui::Button::Type::Custom);
  m_fullButton->setBackgroundColor(style::kClear);
  m_fullButton->setAccessibilityLabel(QStringLiteral("下载"));
  addSubview(m_fullButton);
  // Pinned without an inset, so taps on the margin around the background count too.
  zqrDownloadButtonPin(m_fullButton, this, 0);
  m_fullButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    if (m_click) m_click(this);
  });
  m_downloadState = 0;
}

void ZQRDownloadButton::setDownloadState(qint64 state) {
  m_downloadState = state;
  switch (state) {
    case 0:
    case 3:
      m_ring->setHidden(true);
      m_iconImage->setImage(ui::ImageStore::named(QStringLiteral("read_download")));
      break;
    case 1:
    case 2:
      m_ring->setHidden(false);
      m_iconImage->setImage(ui::ImageStore::named(QStringLiteral("read_downloding")));
      break;
    case 4: setHidden(true); break;
    default: break;
  }
}

void ZQRDownloadButton::setDownloadProgress(double progress) {
  // The ring clamps its own copy: for 1.2 downloadProgress returns 1.2 while the ring draws a full
  // circle.
  m_downloadProgress = progress;
  m_ring->setPercentage(progress);
}

}  // namespace zq
