#pragma once
// The image picker: a navigation controller, presented modally, whose first screen is
// the chosen source — the photo library's list of pictures, or the camera. It takes still
// images only ("public.image"). A picked picture goes to the delegate with the original
// image and, when editing is allowed, the edited one (the centred square), both in the
// orientation they were taken in; cancelling tells the delegate too. Without a delegate
// the picker dismisses itself. The app pushes its own screens (its crop screen) onto the
// picker's stack. Sources and pictures come from PhotoLibrary::shared().
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QUrl>

#include "platform/device/PhotoLibrary.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq {

inline constexpr const char* kMediaTypeImage = "public.image";

struct ImagePickerInfo {
  QString mediaType = QString::fromLatin1(kMediaTypeImage);
  ui::Image originalImage;
  ui::Image editedImage;  // null unless editing is allowed
  QRectF cropRect;        // of the edited image, in the upright original's points
  QUrl referenceUrl;      // the library picture's address (empty for a camera photo)
};

class ImagePicker;

class ImagePickerDelegate {
 public:
  virtual ~ImagePickerDelegate() = default;
  virtual void imagePickerDidFinishPicking(ImagePicker* picker, const ImagePickerInfo& info) = 0;
  virtual void imagePickerDidCancel(ImagePicker* picker) = 0;
};

class ImagePicker : public ui::NavigationController {
  Q_OBJECT
 public:
  explicit ImagePicker(ImageSourceType source = ImageSourceType::PhotoLibrary, QObject* parent = nullptr);

  static bool isSourceTypeAvailable(ImageSourceType source);

  ImageSourceType sourceType() const { return m_source; }
  // Replaces the first screen with the source's; an unavailable source is refused
  // (logged as a misuse) and the old one kept.
  void setSourceType(ImageSourceType source);
  QStringList mediaTypes() const { return m_mediaTypes; }
  // Only still images are offered: other types are dropped (logged).
  void setMediaTypes(const QStringList& types);
  bool allowsEditing() const { return m_allowsEditing; }
  void setAllowsEditing(bool on) { m_allowsEditing = on; }

  void setDelegate(ImagePickerDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ImagePickerDelegate* delegate() const { return m_delegate.get(); }

  // The pictures the library screen lists (empty for the camera).
  QList<LibraryImage> listedImages() const { return m_images; }
  // What a tap on the library list's row `index` does; false when there is no such row.
  bool pickImageAt(int index);
  // What the cancel button does.
  void cancel();

  // The info the delegate gets for `image` (public for the app's crop tests).
  static ImagePickerInfo infoFor(const LibraryImage& image, bool allowsEditing);

 private:
  friend class ImagePickerCameraScreen;
  void rebuildRoot();
  void finish(const LibraryImage& image);
  ImageSourceType m_source;
  QStringList m_mediaTypes{QString::fromLatin1(kMediaTypeImage)};
  bool m_allowsEditing = false;
  ui::WeakDelegate<ImagePickerDelegate> m_delegate;
  QList<LibraryImage> m_images;
};

}  // namespace zq
