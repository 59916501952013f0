/*
 * Turns a picked picture into two things: a small copy for display and a JPEG on disk whose path
 * stands for ownership of the file. While m_imagePath is set the view must delete that file,
 * either in deleteButtonClick or in the destructor; clearing the path ends that duty. A failed
 * save leaves the path empty, and then the thumbnail still shows but a tap opens nothing.
 */
#include "social/ui/groups/ZQSelectImageView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include "base/DeviceAddition.h"
#include "base/ImageAddition.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "social/ui/groups/ZQLGComposerArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQFullScreenImageView.h"

namespace zq {

namespace {
constexpr double kSelectImageInset = 17;
constexpr double kSelectImageButton = 34;
}  // namespace

double ZQSelectImageView::maxThumbnailSide() { return currentResolution() <= 2 ? 150 : 200; }

ZQSelectImageView::ZQSelectImageView(const QRectF& frame, const ui::Image& image, QObject* parent)
    : ui::View(frame, parent) {
  registerLGComposerArt();
  const double m = maxThumbnailSide();
  m_viewSize = image.isNull() ? QSizeF(0, 0) : resizeBaseShortWithImage(image, QSizeF(m, m));
  // The frame has room for the inset on both sides, is capped at m, and gets a button's width more
  // at the right. With m = 150 and a 100 by 100 thumbnail it is 134 + 34 = 168 wide and 134 high;
  // a null image gives 68 by 34.
  const double w = std::min(m_viewSize.width() + 2 * kSelectImageInset, m);
  const double h = std::min(m_viewSize.height() + 2 * kSelectImageInset, m);
  setFrame(QRectF(frame.topLeft(), QSizeF(w + kSelectImageButton, h)));

  m_imageView = new ui::ImageView;
  // The image is scaled to m_viewSize but its frame stops at m, so with top-left placement and
  // clipping a longer side loses its right or bottom part instead of being squeezed.
  m_imageView->setFrame(QRectF(kSelectImageInset, kSelectImageInset, std::min(m_viewSize.width(), m),
                               std::min(m_viewSize.height(), m)));
  if (!image.isNull()) m_imageView->setImage(imageWIthImage(image, m_viewSize));
  m_imageView->setContentMode(ui::ContentMode::TopLeft);
  m_imageView->setClipsToBounds(true);
  m_imageView->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer;
  tap->addTarget([this](ui::GestureRecognizer*) { tabImage(); });
  m_imageView->addGestureRecognizer(tap);
  addSubview(m_imageView);

  m_imagePath = saveWithImage(image);

  m_deleteButton = new ui::Button;
  m_deleteButton->setImage(ui::ImageStore::named(QStringLiteral("close_button")));
  m_deleteButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { deleteButtonClick(); });
  addSubview(m_deleteButton);
  layoutSubviews();
}

ZQSelectImageView::~ZQSelectImageView() {
  if (!m_imagePath.isEmpty()) QFile::remove(m_imagePath);
}

void ZQSelectImageView::layoutSubviews() {
  ui::View::layoutSubviews();
  // A layout pass that comes before the constructor has made the button has nothing to place.
  if (!m_deleteButton) return;
  // Centres the button on the thumbnail's top-right corner: for a thumbnail from 17 to 117 the
  // button spans 100 to 134, and vertically 0 to 34 around the top edge at 17.
  m_deleteButton->setFrame(
      QRectF(m_imageView->frame().right() - kSelectImageInset, 0, kSelectImageButton, kSelectImageButton));
}

QString ZQSelectImageView::saveWithImage(const ui::Image& image) {
  if (image.isNull() || image.size().isEmpty()) return QString();
  const QSizeF size = resizeBaseLongWithImage(image, QSizeF(kSavedMaxSide, kSavedMaxSide));
  const ui::Image fitted = scaleToSize(image, size);
  // A JPEG has no transparency: what is see-through shows white, not black.
  QImage pixels(fitted.pixels().size(), QImage::Format_RGB32);
  pixels.fill(style::kWhite);
  {
    // The inner block ends the painter before the pixels are saved.
    QPainter painter(&pixels);
    painter.drawImage(QPointF(0, 0), fitted.pixels());
  }
  const QString folder = QDir(Paths::documents()).filePath(QString::fromLatin1(kPostImageFolder));
  if (!QFileInfo(folder).isDir() && !files::makeDir(folder, false)) return QString();
  // Named by the time of saving; a name already taken (two pictures within a microsecond)
  // moves on rather than replacing another post's picture.
  double seconds = double(Clock::current()->now().toMSecsSinceEpoch()) / 1000.0;
  // The clock gives milliseconds and %f prints six decimals, so two saves in one millisecond begin
  // with the same name: 12.345 gives "12.345000.jpg", and if that exists, "12.345001.jpg".
  QString path = QDir(folder).filePath(QString::asprintf("%f.jpg", seconds));
  while (QFileInfo::exists(path)) {
    seconds += 0.000001;
    path = QDir(folder).filePath(QString::asprintf("%f.jpg", seconds));
  }
  // QSaveFile writes to a temporary file and puts it at the path only on commit, so a failed
  // encoding or write leaves no partial JPEG there.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QString();
  if (!pixels.save(&file, "JPG", 100)) {
    file.cancelWriting();
    return QString();
  }
  return file.commit() ? path : QString();
}

// Without a handler the button does nothing. The handler runs first, while the path and the file
// still exist, and must leave the view alive because the members are used afterwards. Clearing the
// path keeps the destructor from removing the file again, and deleteLater lets the button's own
// callback finish before the view goes.
void ZQSelectImageView::deleteButtonClick() {
  if (!m_deleteHandler) return;
  m_deleteHandler();
  if (!m_imagePath.isEmpty()) QFile::remove(m_imagePath);
  m_imagePath.clear();
  removeFromSuperview();
  deleteLater();
}

void ZQSelectImageView::tabImage() {
  if (!m_imagePath.isEmpty()) ZQFullScreenImageView::showLocalImageWithPath(m_imagePath);
}

}  // namespace zq
