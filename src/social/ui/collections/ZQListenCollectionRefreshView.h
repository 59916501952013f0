#pragma once
// A small dark rounded square with a turning loading image, shown while a collection page
// refreshes. The turn is a cumulative rotation on the image's layer under one key.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
}

namespace zq {

class ZQListenCollectionRefreshView : public ui::View {
 public:
  static constexpr const char* kRotateKey = "rotateAnimationAnimation";
  explicit ZQListenCollectionRefreshView(const QRectF& frame, QObject* parent = nullptr);

  void rotateStart();
  void rotateStop();
  bool isRotating() const;

  ui::ImageView* rotateImage() const { return m_rotateImage; }

 private:
  ui::ImageView* m_rotateImage = nullptr;
};

}  // namespace zq
