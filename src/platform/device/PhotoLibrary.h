#pragma once
// The camera and the photo library as the image picker and the app see them: which
// sources are there, the library's pictures, taking a photo, and looking up a library
// asset by its reference address. The desktop has neither, so FakePhotoLibrary answers
// as they would.
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/ui/Image.h"

namespace zq {

// The platform's source codes (not the app's own 0 camera / 1 library).
enum class ImageSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

// A picture of the library: its name, its image (with the orientation it was taken in)
// and the address that finds it again.
struct LibraryImage {
  QString name;
  ui::Image image;
  QUrl referenceUrl;
};

// What an asset lookup delivers; the image is null when no asset has that address.
struct LibraryAsset {
  QUrl url;
  ui::Image image;
};

class PhotoLibrary {
 public:
  virtual ~PhotoLibrary() = default;

  virtual bool isSourceTypeAvailable(ImageSourceType source) = 0;
  // The pictures of the library (also of the saved-photos album), in order.
  virtual QList<LibraryImage> images() = 0;
  // Takes a photo; `done` gets it, or none when the person cancelled. On main, later.
  virtual void takePhoto(std::function<void(std::optional<LibraryImage>)> done) = 0;
  // Finds the asset at `url`: `result` on success (whatever it found, a null image when
  // nothing), `failure` with a reason when access is refused. On main, later.
  virtual void assetForUrl(const QUrl& url, std::function<void(const LibraryAsset&)> result,
                           std::function<void(const QString& error)> failure) = 0;

  // The installed library (a FakePhotoLibrary unless another was installed).
  static PhotoLibrary& shared();
  static void install(std::shared_ptr<PhotoLibrary> library);
};

}  // namespace zq
