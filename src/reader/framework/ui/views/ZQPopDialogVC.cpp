/*
 * Shows a menu in a layer over the key window and takes both away again. show() puts the
 * controller's view into the window, stores the menu with the controller and fades in; a tap leads
 * to dismiss(), which hides that stored menu, fades the layer and detaches it at the end.
 */
#include "reader/framework/ui/views/ZQPopDialogVC.h"

#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"
#include "reader/framework/ui/views/PopDialog.h"
#include "reader/framework/ui/views/ZQRPopDialogView.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kFadeDuration = 0.25;
constexpr int kTopRight = 2;
}  // namespace

ZQPopDialogVC::ZQPopDialogVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQPopDialogVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  createSubViews();
}

void ZQPopDialogVC::createSubViews() {
  view()->setBackgroundColor(style::kClear);
  m_tapGesture = new ui::TapGestureRecognizer(view());
  m_tapGesture->addTarget([this](ui::GestureRecognizer*) { onTapGestureTap(); });
  view()->addGestureRecognizer(m_tapGesture);
}

void ZQPopDialogVC::onTapGestureTap() { dismiss(); }

void ZQPopDialogVC::show(ZQRPopDialogView* menu) {
  ui::Window* window = ui::Window::keyWindow();
  if (!window || !menu) return;
  ui::View* layer = view();
  layer->setFrame(window->bounds());
  window->addSubview(layer);
  layer->setAlpha(0);
  // Stored before anything can dismiss the layer, since the hiding is given just the controller
  // and finds the menu through it.
  setZqr_dialogView(this, menu);
  layer->addSubview(menu);
  QPointer<ZQRPopDialogView> m(menu);
  ui::Animator::animate(kFadeDuration, [layer, m] {
    layer->setAlpha(1);
    if (m) m->showPopDialogAtPosition(kTopRight);
  });
}

void ZQPopDialogVC::dismiss() {
  QPointer<ZQPopDialogVC> self(this);
  ui::Animator::animate(
      kFadeDuration,
      [this] {
        view()->setAlpha(0);
        zqr_hidePopDialogView(this, nullptr);
      },
      [self](bool) {
        // The controller may be deleted during the fade; then there is no view left to detach.
        if (!self) return;
        ui::View* layer = self->view();
        layer->removeFromSuperview();
        if (!layer->parent()) layer->setParent(self);  // the controller keeps its view
      });
}

}  // namespace zq
