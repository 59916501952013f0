#pragma once
// The picture crop screen: the photo on black under a fixed crop frame, with "取消" and
// "确定" at the bottom. Confirming hands the part of the photo inside the frame to the
// delegate; cancelling tells the delegate too.
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakDelegate.h"

#include <QRectF>

namespace zq::ui {
class ImageView;
}

namespace zq {

class ZQImagePickerEditor;

class VPImageCropperDelegate {
 public:
  virtual ~VPImageCropperDelegate() = default;
  virtual void imageCropperDidFinished(ZQImagePickerEditor* cropper, const ui::Image& edited) = 0;
  virtual void imageCropperDidCancel(ZQImagePickerEditor* cropper) = 0;
};

class ZQImagePickerEditor : public ui::ViewController {
  Q_OBJECT
 public:
  ZQImagePickerEditor(const ui::Image& image, const QRectF& cropFrame, int limitScaleRatio, QObject* parent = nullptr);

  ui::Image originalImage() const { return m_original; }
  void setOriginalImage(const ui::Image& image);
  QRectF cropFrame() const { return m_cropFrame; }
  double limitRatio() const { return m_limitRatio; }
  void setDelegate(VPImageCropperDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  VPImageCropperDelegate* delegate() const { return m_delegate.get(); }
  // The photo's starting frame on screen: just covering the crop frame, centred on it.
  QRectF imageFrame() const;

  void viewDidLoad() override;
  void cancel();
  void confirm();

 private:
  void placeImage();
  ui::Image m_original;
  QRectF m_cropFrame;
  double m_limitRatio;
  ui::WeakDelegate<VPImageCropperDelegate> m_delegate;
  ui::ImageView* m_imageView = nullptr;
};

}  // namespace zq
