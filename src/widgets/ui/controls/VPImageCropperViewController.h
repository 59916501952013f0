#pragma once
// The picture crop screen: the photo on black under a fixed crop frame (yellow border,
// everything outside dimmed), moved with one finger and scaled with two, settling back so
// that it always covers the frame and stays between its starting size and `limitRatio`
// times that. "确定" hands the part inside the frame, at the photo's own resolution, to the
// delegate; "取消" tells the delegate. The screen never closes itself.
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakDelegate.h"

#include <QRectF>
#include <functional>

namespace zq::ui {
class ImageView;
class GestureRecognizer;
}  // namespace zq::ui

namespace zq {

class VPImageCropperViewController;

class VPImageCropperDelegate {
 public:
  virtual ~VPImageCropperDelegate() = default;
  virtual void imageCropperDidFinished(VPImageCropperViewController* cropper, const ui::Image& edited) = 0;
  virtual void imageCropperDidCancel(VPImageCropperViewController* cropper) = 0;
};

class VPImageCropperViewController : public ui::ViewController {
  Q_OBJECT
 public:
  static constexpr double kSettleSeconds = 0.3;

  VPImageCropperViewController(const ui::Image& image, const QRectF& cropFrame, int limitScaleRatio,
                               QObject* parent = nullptr);
  ~VPImageCropperViewController() override;

  // The photo as a picture of the same orientation drawn upright (unchanged when upright).
  static ui::Image fixOrientation(const ui::Image& image);

  int tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  void setDelegate(VPImageCropperDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  VPImageCropperDelegate* delegate() const { return m_delegate.get(); }
  std::function<void()> doneCallback() const { return m_doneCallback; }
  void setDoneCallback(std::function<void()> callback) { m_doneCallback = std::move(callback); }
  ui::Image originalImage() const { return m_originalImage; }
  void setOriginalImage(const ui::Image& image) { m_originalImage = image; }
  ui::Image editedImage() const { return m_editedImage; }
  void setEditedImage(const ui::Image& image) { m_editedImage = image; }

  ui::ImageView* showImgView() const { return m_showImgView; }
  ui::View* overlayView() const { return m_overlayView; }
  ui::View* ratioView() const { return m_ratioView; }
  double limitRatio() const { return m_limitRatio; }
  QRectF cropFrame() const { return m_cropFrame; }
  QRectF oldFrame() const { return m_oldFrame; }
  QRectF largeFrame() const { return m_largeFrame; }
  QRectF latestFrame() const { return m_latestFrame; }

  void viewDidLoad() override;
  bool shouldAutorotate() const { return false; }

  void cancel();
  void confirm();
  // The part of the photo under the crop frame, from the photo's own pixels, scale 1.
  ui::Image getSubImage() const;

  // Frame corrections: the size between the starting and the largest size around the
  // same centre; the edges moved so that the photo covers the crop frame.
  QRectF handleScaleOverflow(const QRectF& frame) const;
  QRectF handleBorderOverflow(const QRectF& frame) const;

 private:
  void initView();
  void initControlBtn();
  void overlayClipping();
  void addGestureRecognizers();
  void pinchView(ui::GestureRecognizer* recognizer);
  void panView(ui::GestureRecognizer* recognizer);
  void settleTo(const QRectF& frame);

  int m_tag = 0;
  ui::WeakDelegate<VPImageCropperDelegate> m_delegate;
  std::function<void()> m_doneCallback;
  ui::Image m_originalImage;
  ui::Image m_editedImage;
  ui::ImageView* m_showImgView = nullptr;
  ui::View* m_overlayView = nullptr;
  ui::View* m_ratioView = nullptr;
  double m_limitRatio = 1;
  QRectF m_cropFrame;
  QRectF m_oldFrame;
  QRectF m_largeFrame;
  QRectF m_latestFrame;
};

}  // namespace zq
