#include "platform/device/FakePhotoLibrary.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>

#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/StandinPrompt.h"
#include "platform/image/ImageCodec.h"

Q_LOGGING_CATEGORY(lcPhotos, "zq.photos")

namespace zq {

namespace {

// Pictures larger than this are scaled down as they are read (a phone's library hands
// out screen-sized images to the picker too).
constexpr int kMaxSide = 2048;

QString sourceName(ImageSourceType source) {
  switch (source) {
    case ImageSourceType::PhotoLibrary: return QStringLiteral("photoLibrary");
    case ImageSourceType::Camera: return QStringLiteral("camera");
    case ImageSourceType::SavedPhotosAlbum: return QStringLiteral("savedPhotosAlbum");
  }
  return {};
}

}  // namespace

PhotoLibrary& PhotoLibrary::shared() {
  const auto library = ServiceRegistry::getOrInstall<PhotoLibrary>([] { return std::make_shared<FakePhotoLibrary>(); });
  return *library;  // the registry keeps it alive
}

void PhotoLibrary::install(std::shared_ptr<PhotoLibrary> library) { ServiceRegistry::install<PhotoLibrary>(std::move(library)); }

FakePhotoLibrary::FakePhotoLibrary() { m_folder = Config::value(QStringLiteral("photoLibrary.folder")); }

std::optional<LibraryImage> FakePhotoLibrary::readImage(const QString& path) {
  const auto bytes = files::readAll(path);
  if (!bytes) return std::nullopt;
  const DecodedImage decoded = decodeImage(*bytes, QSize(kMaxSide, kMaxSide));
  if (decoded.image.isNull()) return std::nullopt;
  const QFileInfo info(path);
  QUrl reference(QStringLiteral("assets-library://asset/asset.%1").arg(info.suffix().toUpper()));
  reference.setQuery(QStringLiteral("id=%1").arg(info.completeBaseName()));
  const ui::Image image(decoded.image, 1, ui::Image::orientationFromExif(decoded.orientation));
  return LibraryImage{info.fileName(), image, reference};
}

void FakePhotoLibrary::setImages(const QList<LibraryImage>& images) {
  m_images = images;
  m_loaded = true;
}

void FakePhotoLibrary::setFolder(const QString& folder) {
  m_folder = folder;
  m_loaded = false;
}

void FakePhotoLibrary::ensureLoaded() {
  if (m_loaded) return;
  m_loaded = true;
  m_images.clear();
  if (m_folder.isEmpty()) return;
  const QDir dir(m_folder);
  const QStringList names = dir.entryList({"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.PNG", "*.JPG", "*.JPEG", "*.BMP"},
                                          QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& name : names) {
    if (auto image = readImage(dir.filePath(name))) m_images << *image;
    else qCWarning(lcPhotos).noquote() << "not a picture, left out:" << name;
  }
}

bool FakePhotoLibrary::isSourceTypeAvailable(ImageSourceType source) {
  m_calls.push_back({QStringLiteral("isSourceTypeAvailable"), {sourceName(source)}});
  return source == ImageSourceType::Camera ? m_cameraAvailable : m_libraryAvailable;
}

QList<LibraryImage> FakePhotoLibrary::images() {
  m_calls.push_back({QStringLiteral("images"), {}});
  ensureLoaded();
  return m_images;
}

void FakePhotoLibrary::takePhoto(std::function<void(std::optional<LibraryImage>)> done) {
  m_calls.push_back({QStringLiteral("takePhoto"), {}});
  ensureLoaded();
  std::weak_ptr<bool> alive = m_alive;
  auto pictureAt = [this](std::optional<int> index) -> std::optional<LibraryImage> {
    if (!index || *index < 0 || *index >= m_images.size()) return std::nullopt;
    return m_images.at(*index);
  };
  if (!m_photos.empty() || !m_prompt) {
    std::optional<int> index = 0;  // unscripted: the first picture
    if (!m_photos.empty()) {
      index = m_photos.front();
      m_photos.pop_front();
    }
    const auto photo = pictureAt(index);
    dispatchMain([alive, photo, done = std::move(done)] {
      if (alive.lock()) done(photo);
    });
    return;
  }
  enum { TestImage, File, Cancel };
  m_prompt->ask(StandinPrompt::question(QStringLiteral("photoLibrary.camera"),
                                        {QStringLiteral("testImage"), QStringLiteral("file"), QStringLiteral("cancel")}),
                [this, alive, pictureAt, done = std::move(done)](int choice) {
                  if (!alive.lock()) return;
                  if (choice == TestImage) return done(pictureAt(0));
                  if (choice == File) {
                    const QString path = QFileDialog::getOpenFileName(
                        nullptr, StandinPrompt::text(QStringLiteral("photoLibrary.chooseFile")), Paths::documents(),
                        QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp)"));
                    if (!alive.lock()) return;
                    return done(path.isEmpty() ? std::nullopt : readImage(path));
                  }
                  done(std::nullopt);
                });
}

void FakePhotoLibrary::assetForUrl(const QUrl& url, std::function<void(const LibraryAsset&)> result,
                                   std::function<void(const QString& error)> failure) {
  m_calls.push_back({QStringLiteral("assetForUrl"), {url}});
  ensureLoaded();
  LibraryAsset asset{url, {}};
  for (const auto& image : m_images)
    if (!url.isEmpty() && image.referenceUrl == url) asset.image = image.image;
  std::weak_ptr<bool> alive = m_alive;
  if (!m_lookupFailures.empty() || !m_prompt) {
    std::optional<QString> error;
    if (!m_lookupFailures.empty()) {
      error = m_lookupFailures.front();
      m_lookupFailures.pop_front();
    }
    dispatchMain([alive, asset, error, result = std::move(result), failure = std::move(failure)] {
      if (!alive.lock()) return;
      if (error) {
        if (failure) failure(*error);
      } else if (result) {
        result(asset);
      }
    });
    return;
  }
  m_prompt->ask(StandinPrompt::question(QStringLiteral("photoLibrary.asset"), {QStringLiteral("success"), QStringLiteral("failure")}),
                [alive, asset, result = std::move(result), failure = std::move(failure)](int choice) {
                  if (!alive.lock()) return;
                  if (choice == 0) {
                    if (result) result(asset);
                  } else if (failure) {
                    failure(StandinPrompt::text(QStringLiteral("photoLibrary.denied")));
                  }
                });
}

}  // namespace zq
