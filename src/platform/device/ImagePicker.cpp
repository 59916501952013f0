#include "platform/device/ImagePicker.h"

#include <QPointer>

#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace zq {

namespace {

const QString kCellId = QStringLiteral("picture");
constexpr double kRowHeight = 72;
constexpr int kThumbnailPixels = 112;  // 56 points at scale 2

// The picture upright, cropped to a centred square and scaled to the row's thumbnail.
ui::Image thumbnail(const ui::Image& image) {
  if (image.isNull()) return {};
  const QImage scaled = image.uprightPixels().scaled(kThumbnailPixels, kThumbnailPixels, Qt::KeepAspectRatioByExpanding,
                                                      Qt::SmoothTransformation);
  return ui::Image(scaled.copy((scaled.width() - kThumbnailPixels) / 2, (scaled.height() - kThumbnailPixels) / 2,
                               kThumbnailPixels, kThumbnailPixels),
                   2);
}
const QColor kCameraBackground(0x10, 0x10, 0x10);

ui::BarButtonItem* cancelItem(ImagePicker* picker, QObject* parent) {
  QPointer<ImagePicker> guard(picker);
  return new ui::BarButtonItem(QStringLiteral("取消"), [guard](ui::BarButtonItem*) {
    if (guard) guard->cancel();
  }, parent);
}

}  // namespace

// The photo library's pictures, one row each: a thumbnail and the picture's name.
class ImagePickerListScreen final : public ui::ViewController, ui::TableViewDataSource, ui::TableViewDelegate {
 public:
  explicit ImagePickerListScreen(ImagePicker* picker) : m_picker(picker) {
    setTitle(QStringLiteral("照片"));
    navigationItem()->setRightBarButtonItem(cancelItem(picker, this));
  }

  void loadView() override {
    m_table = new ui::TableView;
    m_table->setRowHeight(kRowHeight);
    m_table->setDataSource(this, this);
    m_table->setDelegate(this, this);
    setView(m_table);
  }

  int numberOfRowsInSection(ui::TableView*, int) override { return m_picker ? int(m_picker->listedImages().size()) : 0; }

  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override {
    ui::TableViewCell* cell = table->dequeueReusableCell(kCellId);
    if (!cell) cell = new ui::TableViewCell(ui::TableViewCell::Style::Subtitle, kCellId);
    const LibraryImage image = m_picker->listedImages().value(path.row);
    cell->imageView()->setImage(thumbnail(image.image));
    cell->textLabel()->setText(image.name);
    const QSizeF size = image.image.size();
    cell->detailTextLabel()->setText(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()));
    return cell;
  }

  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override {
    table->deselectRowAtIndexPath(path, false);
    if (m_picker) m_picker->pickImageAt(path.row);
  }

 private:
  QPointer<ImagePicker> m_picker;
  ui::TableView* m_table = nullptr;
};

// The camera: a dark screen that takes one photo when it appears.
class ImagePickerCameraScreen final : public ui::ViewController {
 public:
  explicit ImagePickerCameraScreen(ImagePicker* picker) : m_picker(picker) {
    setTitle(QStringLiteral("相机"));
    navigationItem()->setRightBarButtonItem(cancelItem(picker, this));
  }

  void viewDidLoad() override { view()->setBackgroundColor(kCameraBackground); }

  void viewDidAppear(bool) override {
    if (m_asked) return;
    m_asked = true;
    QPointer<ImagePickerCameraScreen> self(this);
    PhotoLibrary::shared().takePhoto([self](std::optional<LibraryImage> photo) {
      if (!self || !self->m_picker) return;
      if (photo) {
        photo->referenceUrl = QUrl();  // a new photo is not in the library yet
        self->m_picker->finish(*photo);
      } else {
        self->m_picker->cancel();
      }
    });
  }

 private:
  QPointer<ImagePicker> m_picker;
  bool m_asked = false;
};

ImagePicker::ImagePicker(ImageSourceType source, QObject* parent) : ui::NavigationController(nullptr, parent), m_source(source) {
  // An opaque bar: the list starts below it.
  navigationBar()->setTranslucent(false);
  rebuildRoot();
}

bool ImagePicker::isSourceTypeAvailable(ImageSourceType source) { return PhotoLibrary::shared().isSourceTypeAvailable(source); }

void ImagePicker::setSourceType(ImageSourceType source) {
  if (source == m_source) return;
  if (!isSourceTypeAvailable(source)) {
    reportMisuse("picker", QStringLiteral("source type %1 is not available").arg(int(source)));
    return;
  }
  m_source = source;
  rebuildRoot();
}

void ImagePicker::setMediaTypes(const QStringList& types) {
  QStringList kept;
  for (const QString& t : types) {
    if (t == QLatin1String(kMediaTypeImage)) kept << t;
    else reportMisuse("picker", QStringLiteral("media type %1 is not offered").arg(t));
  }
  m_mediaTypes = kept.isEmpty() ? QStringList{QString::fromLatin1(kMediaTypeImage)} : kept;
}

void ImagePicker::rebuildRoot() {
  if (m_source == ImageSourceType::Camera) {
    m_images.clear();
    setViewControllers({new ImagePickerCameraScreen(this)}, false);
  } else {
    m_images = PhotoLibrary::shared().images();
    setViewControllers({new ImagePickerListScreen(this)}, false);
  }
}

bool ImagePicker::pickImageAt(int index) {
  if (index < 0 || index >= m_images.size()) return false;
  finish(m_images.at(index));
  return true;
}

void ImagePicker::cancel() {
  if (auto* d = delegate()) d->imagePickerDidCancel(this);
  else dismissViewController(true);
}

ImagePickerInfo ImagePicker::infoFor(const LibraryImage& image, bool allowsEditing) {
  ImagePickerInfo info;
  info.originalImage = image.image;
  info.referenceUrl = image.referenceUrl;
  if (allowsEditing && !image.image.isNull()) {
    // The centred square: the same square of the stored pixels, whatever the
    // orientation, so the edited image keeps the original's orientation.
    const QImage& pixels = image.image.pixels();
    const int side = std::min(pixels.width(), pixels.height());
    const QRect square((pixels.width() - side) / 2, (pixels.height() - side) / 2, side, side);
    info.editedImage = ui::Image(pixels.copy(square), image.image.scale(), image.image.orientation());
    const QSizeF upright = image.image.size();
    const double s = side / image.image.scale();
    info.cropRect = QRectF((upright.width() - s) / 2, (upright.height() - s) / 2, s, s);
  }
  return info;
}

void ImagePicker::finish(const LibraryImage& image) {
  const ImagePickerInfo info = infoFor(image, m_allowsEditing);
  if (auto* d = delegate()) d->imagePickerDidFinishPicking(this, info);
  else dismissViewController(true);
}

}  // namespace zq
