#pragma once
// The reader's loading indicator: a strip 40 points high across the whole width of its
// host, centred on the host's vertical centre or `centerTopMargin` below it, holding a
// frame animation (29 frames, 32 × 32) and, in style 1, a line of text under it. Style 0
// centres the animation alone (the text line collapses); style 1 puts the text at the
// strip's bottom and the animation 10 points above it. The factory decides the style from
// the title (any character: 1) and a later title never changes it; the style takes effect
// at the next layout pass. `show` makes it visible and animating, `dismiss` stops and
// hides it; it stays in its host, so one view serves many loading phases.
#include <memory>

#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Image;
class Label;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

class ZQRLoadingView : public ui::View {
  Q_OBJECT
 public:
  static constexpr double kHeight = 40;
  static constexpr double kAnimationSide = 32;
  static constexpr int kFrameCount = 29;

  // Null for an absent host.
  static ZQRLoadingView* loadingViewAtCenterInView(ui::View* host);
  static ZQRLoadingView* loadingViewAtCenterInView(ui::View* host, const QString& title);
  // Added to `host`: as wide as it, 40 high, its centre `margin` below the host's centre.
  // Visible, not yet animating.
  static ZQRLoadingView* loadingViewAtCenterInView(ui::View* host, const QString& title, double margin);

  QString title() const;
  void setTitle(const QString& title);
  qint64 style() const { return m_style; }
  void setStyle(qint64 style);
  double centerTopMargin() const { return m_centerTopMargin; }
  // Moves the view's centre to `margin` below its host's centre.
  void setCenterTopMargin(double margin);

  ui::Label* messageLabel() const { return m_messageLabel; }
  ui::ImageView* loadingAnimation() const { return m_loadingAnimation; }
  const std::shared_ptr<ui::LayoutConstraint>& loadingAnimationBottomToMessageLabelConstraint() const {
    return m_bottomToLabel;
  }
  const std::shared_ptr<ui::LayoutConstraint>& loadingAnimationCenterToSuperConstraint() const {
    return m_centerToSuper;
  }
  const std::shared_ptr<ui::LayoutConstraint>& messageLabelHeightConstraint() const { return m_labelHeight; }

  // "loading01" … "loading29".
  static QList<ui::Image> loadLoadingImages();
  // Applies the style to the three constraints (run at every layout pass).
  void changePriorityBaseStyle();

  void show();
  void dismiss();

  void updateConstraints() override;

 private:
  explicit ZQRLoadingView(QObject* parent = nullptr);
  void placeInHost(ui::View* host);

  ui::ImageView* m_loadingAnimation = nullptr;
  ui::Label* m_messageLabel = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_bottomToLabel;
  std::shared_ptr<ui::LayoutConstraint> m_centerToSuper;
  std::shared_ptr<ui::LayoutConstraint> m_labelHeight;
  std::shared_ptr<ui::LayoutConstraint> m_hostCenterY;
  qint64 m_style = 0;
  double m_centerTopMargin = 0;
};

}  // namespace zq
