#pragma once
// The standard loading panel: a full-area light panel with a frame-animated picture above
// the words "努力加载中...". Screens lay one over their content and toggle it with the
// hidden flag, which also stops and starts the animation. The layout is fixed at creation.
// A process-wide instance serves the class-level show and dismiss calls.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQLoadingWaitingView : public ui::View {
 public:
  // Builds the panel for `frame` and starts animating.
  explicit ZQLoadingWaitingView(const QRectF& frame, QObject* parent = nullptr);
  // The listener-group screens' name for the same panel.
  static ZQLoadingWaitingView* initLGWaitingViewWithFrame(const QRectF& frame);

  ui::Label* loadingTextLabel() const { return m_text; }
  ui::ImageView* loadingImage() const { return m_image; }

  // Sets the hidden flag, then stops (hiding) or starts (showing) the animation. Call it
  // on this class: the view layer's own setHidden does not reach it.
  void setHidden(bool hidden);
  void dismiss();
  void showLoadWaiting();
  // The picture's layer runs 5 times as fast when on and is frozen when off.
  void runRotateAnimation(bool on);
  // The 29 frames "loading01" … "loading29".
  static QList<ui::Image> loadLoadingImages();
  // Kept for callers; shows nothing.
  void showWithMessage(const QString& message);

  // The shared instance (zero frame at creation).
  static ZQLoadingWaitingView* shareLoadingView();
  // Lays the shared instance over `view` (below `topMargin`), in front, animating fast.
  static void showInView(ui::View* view);
  static void showInView(ui::View* view, double topMargin);
  // Freezes the shared instance and takes it out of its superview.
  static void dismissShared();
  // Kept for callers; does nothing.
  static void showInview(ui::View* view, const QString& message);

 private:
  ui::Label* m_text = nullptr;
  ui::ImageView* m_image = nullptr;
};

}  // namespace zq
