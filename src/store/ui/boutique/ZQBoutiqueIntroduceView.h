#pragma once
// The full-screen introduction of the premium picks, shown above everything on the
// screen the first times it opens: a backdrop, the title and slogan, three selling points,
// a shimmering "左滑查看" hint and a back button. A leftward swipe turns it away with a
// page curl and tells the owner once; the back button leaves the owner screen and keeps
// the page for the next visit.
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace zq::ui {
class Button;
class GradientLayer;
class GestureRecognizer;
class ImageView;
class Label;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQBoutiqueIntroduceView : public ui::View {
 public:
  explicit ZQBoutiqueIntroduceView(const QRectF& frame, QObject* parent = nullptr);

  bool is5Dot5inch() const { return m_is5Dot5inch; }
  bool is3Dot5Inch() const { return m_is3Dot5Inch; }
  ui::ViewController* popVC() const { return m_popVC; }
  // Keeps the owner weakly; the back button pops it.
  void setPopVC(ui::ViewController* owner);
  void setDidSwipeAwayBlock(std::function<void()> block) { m_didSwipeAway = std::move(block); }
  bool hasDidSwipeAwayBlock() const { return bool(m_didSwipeAway); }
  // The page's pan: a gesture that ends left of where it began turns the page away.
  void introducePageDidSwipe(ui::GestureRecognizer* gesture);

  ui::ImageView* backgroundImageView() const { return m_background; }
  ui::Label* titleLabel() const { return m_title; }
  ui::Label* detailLabel() const { return m_detail; }
  ui::View* separateLine() const { return m_line; }
  ui::ImageView* icon1() const { return m_icons[0]; }
  ui::ImageView* icon2() const { return m_icons[1]; }
  ui::ImageView* icon3() const { return m_icons[2]; }
  ui::Label* label1() const { return m_labels[0]; }
  ui::Label* label2() const { return m_labels[1]; }
  ui::Label* label3() const { return m_labels[2]; }
  ui::Button* backButton() const { return m_back; }
  // The swipe hint's container, its button and the shimmer over it.
  ui::View* swipeHintView() const { return m_hintContainer; }
  ui::Button* swipeHintButton() const { return m_hintButton; }
  std::shared_ptr<ui::GradientLayer> shimmerLayer() const { return m_shimmer; }

 private:
  void buildSwipeHint();

  bool m_is5Dot5inch = false;
  bool m_is3Dot5Inch = false;
  QPointer<ui::ViewController> m_popVC;
  int m_backTarget = 0;
  std::function<void()> m_didSwipeAway;
  ui::ImageView* m_background = nullptr;
  ui::Label* m_title = nullptr;
  ui::Label* m_detail = nullptr;
  ui::View* m_line = nullptr;
  ui::ImageView* m_icons[3] = {};
  ui::Label* m_labels[3] = {};
  ui::View* m_hintContainer = nullptr;
  ui::Button* m_hintButton = nullptr;
  std::shared_ptr<ui::GradientLayer> m_shimmer;
  ui::Button* m_back = nullptr;
};

}  // namespace zq
