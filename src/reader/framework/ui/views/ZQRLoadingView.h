#pragma once
// The reader's loading view: a frame animation above a message label, centred in its
// host. `show` makes it visible and animates; `dismiss` stops and hides it.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRLoadingView : public ui::View {
  Q_OBJECT
 public:
  static constexpr double kWidth = 160;
  static constexpr double kHeight = 90;

  // Creates the view, adds it to `host` centred in the host's bounds and returns it.
  static ZQRLoadingView* loadingViewAtCenterInView(ui::View* host, const QString& title);

  QString title() const;
  void setTitle(const QString& title);
  ui::Label* messageLabel() const { return m_message; }
  ui::ImageView* animationView() const { return m_animation; }
  double centerTopMargin() const { return m_centerTopMargin; }
  // Moves the content down by `margin` points.
  void setCenterTopMargin(double margin);

  void show();
  void dismiss();

 private:
  explicit ZQRLoadingView(QObject* parent = nullptr);
  void placeContent();
  ui::ImageView* m_animation = nullptr;
  ui::Label* m_message = nullptr;
  double m_centerTopMargin = 0;
};

}  // namespace zq
