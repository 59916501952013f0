#pragma once
// Lays a reader-style pop-up menu over the whole key window: a clear full-window layer
// fades in while the menu pins itself below the top right corner, and a tap anywhere on
// the layer fades both out. Never pushed or presented: only its view joins the window, so
// the owner keeps the controller while it shows.
#include "screen/ui/ZQBaseVC.h"

namespace zq::ui {
class TapGestureRecognizer;
}

namespace zq {

class ZQRPopDialogView;

class ZQPopDialogVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQPopDialogVC(QObject* parent = nullptr);
  static ZQPopDialogVC* popDialogVC() { return new ZQPopDialogVC(); }

  ui::TapGestureRecognizer* tapGesture() const { return m_tapGesture; }

  void show(ZQRPopDialogView* menu);
  void dismiss();

  void viewDidLoad() override;
  void createSubViews();
  void onTapGestureTap();

 private:
  ui::TapGestureRecognizer* m_tapGesture = nullptr;
};

}  // namespace zq
