#pragma once
// The round play button in the middle of the main tab bar: the cover of what is being
// listened to, turning a quarter turn every 4 s while audio plays, under an overlay and,
// while nothing plays, a play symbol. A touch that ends (inside or outside) runs the
// owner's block.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <functional>

namespace zq::ui {
class Button;
class ImageView;
class Layer;
}  // namespace zq::ui

namespace zq {

class ZQTabbarPlayItem : public ui::View {
 public:
  static constexpr const char* kRotateAnimationKey = "rotateAnimationAnimation";

  explicit ZQTabbarPlayItem(const QRectF& frame, QObject* parent = nullptr);

  bool playState() const { return m_playState; }
  void setPlayState(bool playing);
  void runRotateAnimation(bool run);
  static void pauseLayer(ui::Layer& layer);
  static void resumeLayer(ui::Layer& layer);
  // The picture scaled to 80 × 80 and shown round.
  void setRotateCover(const ui::Image& image);

  std::function<void()> itemBlock() const { return m_itemBlock; }
  void setItemBlock(std::function<void()> block) { m_itemBlock = std::move(block); }

  ui::Button* hotArea() const { return m_hotArea; }
  ui::ImageView* midLayer() const { return m_midLayer; }
  ui::ImageView* bottomLayer() const { return m_bottomLayer; }
  ui::ImageView* topLayer() const { return m_topLayer; }
  ui::Image cureentImage() const { return m_currentImage; }
  void setCureentImage(const ui::Image& image) { m_currentImage = image; }

  void onTouchDown();
  void onTouchUp();

  bool isAccessibilityElement() const override { return true; }

 private:
  bool m_playState = false;
  ui::Button* m_hotArea = nullptr;
  ui::ImageView* m_midLayer = nullptr;
  ui::ImageView* m_bottomLayer = nullptr;
  ui::ImageView* m_topLayer = nullptr;
  ui::Image m_currentImage;
  std::function<void()> m_itemBlock;
};

}  // namespace zq
