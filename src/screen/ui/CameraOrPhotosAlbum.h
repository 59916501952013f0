#pragma once
// Choosing a picture from any screen: the platform's image picker on the camera or the
// photo library, presented modally; the picked photo goes on to the crop screen pushed
// inside the picker with the bar hidden. The crop screen reports to the screen that got
// the photo when that screen is a VPImageCropperDelegate. State is kept per screen.
#include <QList>

namespace zq::ui {
class ViewController;
}

namespace zq {

class ImagePicker;
class PhotoLibrary;
class ZQImagePickerEditor;
struct ImagePickerInfo;

// The app's own source codes (not the platform's).
enum ZQPickSource { ZQPickSourceCamera = 0, ZQPickSourcePhotoLibrary = 1 };

int sourceType(ui::ViewController* vc);
void setSourceType(ui::ViewController* vc, int source);
ImagePicker* imagePicker(ui::ViewController* vc);
void setImagePicker(ui::ViewController* vc, ImagePicker* picker);
ZQImagePickerEditor* imageEditor(ui::ViewController* vc);
void setImageEditor(ui::ViewController* vc, ZQImagePickerEditor* editor);
// The photo library that library picks look the photo up in; set by the screen first.
PhotoLibrary* assetsLibrary(ui::ViewController* vc);
void setAssetsLibrary(ui::ViewController* vc, PhotoLibrary* library);

// Each returns whether the picker was shown: false when the source is unavailable or a
// screen is missing. `delegate` is the screen whose picker operations below run; a
// delegate screen that is an ImagePickerDelegate gets the picker's answers itself (no
// crop step).
bool showCameraControllerFromViewController(ui::ViewController* vc, ui::ViewController* presenting,
                                            ui::ViewController* delegate);
bool showMediaBrowserFromViewController(ui::ViewController* vc, ui::ViewController* presenting,
                                        ui::ViewController* delegate);

void imagePickerControllerDidCancel(ui::ViewController* vc, ImagePicker* picker);
void imagePickerControllerDidFinishPickingMediaWithInfo(ui::ViewController* vc, ImagePicker* picker,
                                                        const ImagePickerInfo& info);

}  // namespace zq
