#pragma once
// The view screens put in place of their content when it cannot be shown: an optional
// picture, a one-line message, a smaller detail text and an optional bordered reload
// button that runs a block of the screen's choosing. Each part is made on first use and
// placed from what exists then, so the order of first use decides the stacking.
#include "platform/ui/View.h"

#include <functional>

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQErrorView : public ui::View {
  Q_OBJECT
 public:
  // The full view, laid out from its own width W: picture (W − 98) / 2, 0, 98 × 122;
  // message 0, 137, W × 16; detail 20, 168, (W − 40) × 12; reload button
  // (W − 92) / 2, 195, 92 × 32, hidden.
  explicit ZQErrorView(const QRectF& frame, QObject* parent = nullptr);
  // A bare view with that frame and no parts; the text-only factories fill it.
  static ZQErrorView* initDefaultViewWithFrame(const QRectF& frame);
  // The full view without a picture: message at y 15, detail at 46, button at 73.
  static ZQErrorView* initNoImageErrorViewWithFrame(const QRectF& frame);

  // x 0, y c.y − 20, width 2 × c.x, height 280.
  static ZQErrorView* errorViewWithCenter(const QPointF& center);
  // `frame`'s origin and width, 280 high whatever `frame` says.
  static ZQErrorView* errorViewWithFrame(const QRectF& frame);
  static ZQErrorView* errorNoImageViewWithFrame(const QRectF& frame);
  // Screen-wide views as tall as their texts (and picture); no reload button.
  static ZQErrorView* errorViewWithErrorMessage(const QString& message);
  static ZQErrorView* errorViewWithErrorMessage(const QString& message, const QString& detail);
  static ZQErrorView* errorViewWithErrorMessage(const QString& message, const QString& detail,
                                                const QString& imageName);

  ui::ImageView* errorImageView();
  ui::Label* errorMessageLabel();
  ui::Label* errorDetailLabel();
  ui::Button* reloadButton();
  const std::function<void()>& eventBlock() const { return m_eventBlock; }

  void setErrorMessage(const QString& message);
  // Sets the detail, then a text wider than the label makes it 30 high and multi-line
  // (and it stays so for later, shorter texts).
  void setErrorDetail(const QString& detail);
  void setErrorMessage(const QString& message, const QString& detail);
  // An empty name removes the picture.
  void setErrorImage(const QString& imageName, const QString& message, const QString& detail);
  // Shows the reload button and keeps `block` for its taps (replacing an earlier one).
  void setButtonTouchEventBlock(std::function<void()> block);
  // Shows the reload button with this title, sized for it.
  void setReloadButtonTitie(const QString& title);
  // Adds the reload button under the texts and makes the view taller by its height + 15;
  // a non-empty title replaces "重新加载". Leaves the button's hidden state alone.
  void setReloadBtnTitle(const QString& title, std::function<void()> block);
  // Width for a non-empty title: 90, or its width + 20 above 70, or screen width − 40
  // above screen width − 60; then centred on the screen.
  void refreshReloadBtnWidthWithTitle(const QString& title);
  // The reload button's action: runs the block when there is one.
  void onButtonTouchUpInSideEvent();

 private:
  struct Bare {};
  ZQErrorView(const QRectF& frame, Bare);
  void layoutFull(bool withImage);

  ui::ImageView* m_image = nullptr;
  ui::Label* m_message = nullptr;
  ui::Label* m_detail = nullptr;
  ui::Button* m_reload = nullptr;
  std::function<void()> m_eventBlock;
};

}  // namespace zq
