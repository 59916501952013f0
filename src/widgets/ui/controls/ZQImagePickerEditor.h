#pragma once
// The crop screen the picking flow pushes after a photo was chosen or taken: the picture
// cropper as it is, under the name the flow uses.
#include "widgets/ui/controls/VPImageCropperViewController.h"

namespace zq {

class ZQImagePickerEditor : public VPImageCropperViewController {
  Q_OBJECT
 public:
  using VPImageCropperViewController::VPImageCropperViewController;
};

}  // namespace zq
