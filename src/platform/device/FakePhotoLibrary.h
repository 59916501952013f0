#pragma once
// The camera and photo library stand-in. The library lists the pictures of a folder
// (the configuration's "photoLibrary.folder"; tests give a list instead), each with the
// orientation stored in its file. The camera is unavailable unless turned on (tests,
// or the interactive mode).
// Outcomes are scripted by tests: the next photos the camera takes, lookups that fail.
// In the interactive mode (a prompt set) the developer decides what is not scripted
// through a "【模拟】…" alert; "choose a file" opens a file dialog. Every request is
// recorded in order.
#include <QVariantList>
#include <deque>
#include <memory>
#include <vector>

#include "platform/device/PhotoLibrary.h"

namespace zq {

class StandinPrompt;

class FakePhotoLibrary final : public PhotoLibrary {
 public:
  struct Call {
    QString name;  // "isSourceTypeAvailable", "images", "takePhoto", "assetForUrl"
    QVariantList arguments;
  };

  FakePhotoLibrary();

  bool isSourceTypeAvailable(ImageSourceType source) override;
  QList<LibraryImage> images() override;
  void takePhoto(std::function<void(std::optional<LibraryImage>)> done) override;
  void assetForUrl(const QUrl& url, std::function<void(const LibraryAsset&)> result,
                   std::function<void(const QString& error)> failure) override;

  // ---- test controls ----
  const std::vector<Call>& calls() const { return m_calls; }
  // The library's pictures are these from now on (instead of the folder's).
  void setImages(const QList<LibraryImage>& images);
  // Reads the pictures of `folder` (PNG, JPEG, BMP, by name); unreadable files are left out.
  void setFolder(const QString& folder);
  void setCameraAvailable(bool available) { m_cameraAvailable = available; }
  void setLibraryAvailable(bool available) { m_libraryAvailable = available; }
  // The next photo taken is the library picture at `index` (none: the person cancels).
  void scriptNextPhoto(std::optional<int> index) { m_photos.push_back(index); }
  // The next asset lookup fails with `reason`.
  void failNextAssetLookup(const QString& reason) { m_lookupFailures.push_back(reason); }

  void setPrompt(std::shared_ptr<StandinPrompt> prompt) { m_prompt = std::move(prompt); }
  bool isInteractive() const { return m_prompt != nullptr; }

  // A picture file as the library shows it: decoded with its stored orientation.
  static std::optional<LibraryImage> readImage(const QString& path);

 private:
  void ensureLoaded();
  std::vector<Call> m_calls;
  QList<LibraryImage> m_images;
  bool m_loaded = false;
  QString m_folder;
  bool m_cameraAvailable = false;
  bool m_libraryAvailable = true;
  std::deque<std::optional<int>> m_photos;
  std::deque<QString> m_lookupFailures;
  std::shared_ptr<StandinPrompt> m_prompt;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zq
