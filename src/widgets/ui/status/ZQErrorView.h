#pragma once
// The status view screens put in place of their content when it cannot be shown: a
// picture, a one-line message, a smaller detail line and a reload button (hidden until
// a block or a title is given) that runs a block of the screen's choosing.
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
  // The full view: picture, message, detail and a hidden reload button, laid out from
  // the view's own width.
  explicit ZQErrorView(const QRectF& frame, QObject* parent = nullptr);
  // The full view with `frame`'s origin and width, 280 high whatever `frame` says.
  static ZQErrorView* errorViewWithFrame(const QRectF& frame);

  ui::ImageView* errorImageView() const { return m_image; }
  ui::Label* errorMessageLabel() const { return m_message; }
  ui::Label* errorDetailLabel() const { return m_detail; }
  ui::Button* reloadButton() const { return m_reload; }

  void setErrorMessage(const QString& message);
  void setErrorDetail(const QString& detail);
  void setErrorMessage(const QString& message, const QString& detail);
  // Shows the reload button and keeps `block` for its taps.
  void setButtonTouchEventBlock(std::function<void()> block);
  // Shows the reload button with this title.
  void setReloadButtonTitie(const QString& title);
  // The reload button's action: runs the block when there is one.
  void onButtonTouchUpInSideEvent();

 private:
  ui::ImageView* m_image = nullptr;
  ui::Label* m_message = nullptr;
  ui::Label* m_detail = nullptr;
  ui::Button* m_reload = nullptr;
  std::function<void()> m_eventBlock;
};

}  // namespace zq
