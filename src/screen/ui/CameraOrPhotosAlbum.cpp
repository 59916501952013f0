/*
 * Lets a screen pick a picture from the camera or the photo library and then opens it in a crop
 * editor. The picker, editor, source and library of a screen are kept in its associated values, so
 * any view controller can use these functions without a special base class. Showing a picker
 * stores the picker and its source before presenting; the picker's answer comes back through a
 * forwarder, and the finishing step reads the stored source to choose how the editor is reached.
 */
#include "screen/ui/CameraOrPhotosAlbum.h"

#include "platform/device/ImagePicker.h"
#include "platform/foundation/Device.h"
#include "widgets/ui/controls/ZQImagePickerEditor.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPicking, "zq.screens.picking")

namespace zq {

namespace {
const std::string kSource = "sourceType";
const std::string kPicker = "imagePicker";
const std::string kEditor = "imageEditor";
const std::string kLibrary = "assetsLibrary";
const std::string kForwarder = "imagePickerForwarder";
constexpr int kLimitScaleRatio = 5;

// Hands the picker's answers to the picker operations of one screen, or to the screen
// itself when it takes the picked picture as it is (it is then the picker's delegate).
class PickerForwarder final : public QObject, public ImagePickerDelegate {
 public:
  explicit PickerForwarder(ui::ViewController* screen) : QObject(screen), m_screen(screen) {}
  void imagePickerDidFinishPicking(ImagePicker* picker, const ImagePickerInfo& info) override {
    // The cast of a screen that is already gone gives null, and the check below then drops the
    // answer.
    if (auto* own = dynamic_cast<ImagePickerDelegate*>(m_screen.data())) {
      own->imagePickerDidFinishPicking(picker, info);
    } else if (m_screen) {
      imagePickerControllerDidFinishPickingMediaWithInfo(m_screen, picker, info);
    }
  }
  void imagePickerDidCancel(ImagePicker* picker) override {
    if (auto* own = dynamic_cast<ImagePickerDelegate*>(m_screen.data())) {
      own->imagePickerDidCancel(picker);
    } else if (m_screen) {
      imagePickerControllerDidCancel(m_screen, picker);
    }
  }

 private:
  QPointer<ui::ViewController> m_screen;
};

// Keeps one forwarder per screen and reuses it for later pickers. The stored QPointer reads null
// once the forwarder is deleted, in which case a new one is made. The delegate must not be null;
// showPicker checks that first.
PickerForwarder* forwarderOf(ui::ViewController* delegate) {
  if (const auto* p = delegate->associated().get<QPointer<PickerForwarder>>(kForwarder); p && *p) return p->data();
  auto* forwarder = new PickerForwarder(delegate);
  delegate->associated().set(kForwarder, QPointer<PickerForwarder>(forwarder));
  return forwarder;
}

// Returns false before creating or storing anything when a controller is missing or the source is
// unavailable. The picker and source are stored on `vc`, but the answer goes to `delegate`; unless
// the delegate handles picks itself, the default finishing step reads the source from it, so both
// should be the same screen.
bool showPicker(ui::ViewController* vc, ui::ViewController* presenting, ui::ViewController* delegate,
                ImageSourceType platformSource, int source) {
  if (!vc || !presenting || !delegate || !ImagePicker::isSourceTypeAvailable(platformSource)) return false;
  auto* picker = new ImagePicker(platformSource);
  picker->setMediaTypes({QString::fromLatin1(kMediaTypeImage)});
  picker->setAllowsEditing(false);
  PickerForwarder* forwarder = forwarderOf(delegate);
  picker->setDelegate(forwarder, forwarder);
  setImagePicker(vc, picker);
  setSourceType(vc, source);
  presenting->presentViewController(picker, true);
  return true;
}

void showInEditor(ImagePicker* picker, ZQImagePickerEditor* editor, const ui::Image& image) {
  if (!picker || !editor) return;
  editor->setOriginalImage(image);
  picker->pushViewController(editor, true);
  picker->setNavigationBarHidden(true, false);
}
}  // namespace

int sourceType(ui::ViewController* vc) { return vc ? vc->associated().value<int>(kSource, 0) : 0; }

void setSourceType(ui::ViewController* vc, int source) {
  if (vc) vc->associated().set<int>(kSource, source);
}

// Null when there is no screen, when no picker was stored, or when the stored one has been
// deleted.
ImagePicker* imagePicker(ui::ViewController* vc) {
  const auto* p = vc ? vc->associated().get<QPointer<ImagePicker>>(kPicker) : nullptr;
  return p ? p->data() : nullptr;
}

void setImagePicker(ui::ViewController* vc, ImagePicker* picker) {
  if (vc) vc->associated().set(kPicker, QPointer<ImagePicker>(picker));
}

ZQImagePickerEditor* imageEditor(ui::ViewController* vc) {
  const auto* p = vc ? vc->associated().get<QPointer<ZQImagePickerEditor>>(kEditor) : nullptr;
  return p ? p->data() : nullptr;
}

void setImageEditor(ui::ViewController* vc, ZQImagePickerEditor* editor) {
  if (vc) vc->associated().set(kEditor, QPointer<ZQImagePickerEditor>(editor));
}

PhotoLibrary* assetsLibrary(ui::ViewController* vc) { return vc ? vc->associated().value<PhotoLibrary*>(kLibrary, nullptr) : nullptr; }

// Stored as a raw pointer, unlike the picker and editor, so it does not turn null by itself: the
// library must outlive its use here or be replaced.
void setAssetsLibrary(ui::ViewController* vc, PhotoLibrary* library) {
  if (vc) vc->associated().set<PhotoLibrary*>(kLibrary, library);
}

bool showCameraControllerFromViewController(ui::ViewController* vc, ui::ViewController* presenting,
                                            ui::ViewController* delegate) {
  return showPicker(vc, presenting, delegate, ImageSourceType::Camera, ZQPickSourceCamera);
}

bool showMediaBrowserFromViewController(ui::ViewController* vc, ui::ViewController* presenting,
                                        ui::ViewController* delegate) {
  // Tablets below system 7 get the modal picker too (no popover).
  return showPicker(vc, presenting, delegate, ImageSourceType::PhotoLibrary, ZQPickSourcePhotoLibrary);
}

void imagePickerControllerDidCancel(ui::ViewController*, ImagePicker* picker) {
  if (picker) picker->dismissViewController(true);
}

void imagePickerControllerDidFinishPickingMediaWithInfo(ui::ViewController* vc, ImagePicker* picker,
                                                        const ImagePickerInfo& info) {
  if (!vc) return;
  const ui::Image picked = info.originalImage;
  const double width = Device::profile().width;
  // The editor starts with an empty image; showInEditor supplies the real one just before pushing
  // it. The crop area is a square as wide as the device, 100 points down: a width of 375 gives (0,
  // 100, 375, 375).
  auto* editor = new ZQImagePickerEditor(ui::Image(), QRectF(0, 100, width, width), kLimitScaleRatio,
                                         picker ? static_cast<QObject*>(picker) : vc);
  setImageEditor(vc, editor);
  // A screen that does not implement the crop delegate still gets the editor, but no delegate is
  // set on it.
  if (auto* cropDelegate = dynamic_cast<VPImageCropperDelegate*>(vc)) editor->setDelegate(cropDelegate, vc);
  const int source = sourceType(vc);
  QPointer<ImagePicker> guard(picker);
  QPointer<ZQImagePickerEditor> editorGuard(editor);
  if (source == ZQPickSourcePhotoLibrary) {
    PhotoLibrary* library = assetsLibrary(vc);
    if (!library) return;  // the picker stays open; the person can cancel
    // The found asset is not used: success only triggers showing the picture already picked. The
    // callbacks may run after the picker is closed, so they hold guarded pointers, and
    // showInEditor does nothing if either has become null.
    library->assetForUrl(
        QUrl(), [guard, editorGuard, picked](const LibraryAsset&) { showInEditor(guard, editorGuard, picked); },
        [](const QString&) { qCDebug(lcPicking) << "Failed to get asset from library"; });
  } else if (source == ZQPickSourceCamera) {
    showInEditor(picker, editor, picked);
  }
}

}  // namespace zq
