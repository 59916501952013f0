/*
 * Makes a screen's loading view on first need, keeps it weakly in the property bag, and hides the
 * screen's listed views while it shows. The variants with a title, colour or margin first adjust
 * that one shared view and then end in zqr_onlyShowLoadingView; nothing here puts those settings
 * back when the view is hidden.
 */
#include "screen/ui/LoadingView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/ZQScreenHooks.h"
#include "widgets/ui/status/ZQRLoadingView.h"

#include <QPointer>

namespace zq {

namespace {
const std::string kHost = "loadingContentView";
const std::string kLoading = "zqr_loadingView";
}  // namespace

ui::View* loadingContentView(ui::ViewController* vc) {
  const auto* p = vc ? vc->associated().get<QPointer<ui::View>>(kHost) : nullptr;
  return p ? p->data() : nullptr;
}

void setLoadingContentView(ui::ViewController* vc, ui::View* view) {
  if (vc) vc->associated().set(kHost, QPointer<ui::View>(view));
}

ZQRLoadingView* zqr_loadingView(ui::ViewController* vc) {
  if (!vc) return nullptr;
  if (const auto* p = vc->associated().get<QPointer<ZQRLoadingView>>(kLoading); p && *p) return p->data();
  // The host is chosen when the view is made, so setLoadingContentView must come before the first
  // call that reads the loading view.
  ui::View* host = loadingContentView(vc);
  if (!host) host = vc->view();
  ZQRLoadingView* view = ZQRLoadingView::loadingViewAtCenterInView(host, QStringLiteral("努力加载中..."));
  // Keeps a mere read, such as the one in zqr_hideLoadingView, from leaving the new view on
  // screen.
  view->dismiss();
  vc->associated().set(kLoading, QPointer<ZQRLoadingView>(view));
  return view;
}

void setZqr_loadingView(ui::ViewController* vc, ZQRLoadingView* view) {
  if (vc) vc->associated().set(kLoading, QPointer<ZQRLoadingView>(view));
}

void zqr_onlyShowLoadingView(ui::ViewController* vc) {
  if (!vc) return;
  if (auto* hook = dynamic_cast<ZQNeedHiddenViews*>(vc)) {
    const QList<ui::View*> hide = hook->zqr_needHiddenViews();
    // Only direct subviews of the screen's view are hidden; a listed view nested deeper is left as
    // it is.
    for (ui::View* sub : vc->view()->subviews())
      if (hide.contains(sub)) sub->setHidden(true);
  }
  zqr_loadingView(vc)->show();
}

void zqr_onlyShowLoadingViewWithTitle(ui::ViewController* vc, const QString& title) {
  if (!vc) return;
  zqr_loadingView(vc)->setTitle(title);
  zqr_onlyShowLoadingView(vc);
}

void zqr_onlyShowLoadingViewWithTitle(ui::ViewController* vc, const QString& title, const QColor& titleColor) {
  if (!vc) return;
  zqr_loadingView(vc)->setTitle(title);
  zqr_loadingView(vc)->messageLabel()->setTextColor(titleColor);
  zqr_onlyShowLoadingView(vc);
}

void zqr_onlyShowLoadingViewWithCenterTopMargin(ui::ViewController* vc, double margin) {
  if (!vc) return;
  zqr_loadingView(vc)->setCenterTopMargin(margin);
  zqr_onlyShowLoadingView(vc);
}

void zqr_hideLoadingView(ui::ViewController* vc) {
  if (!vc) return;
  // Shows each listed view that is not null, including one that was already hidden before loading
  // began.
  if (auto* hook = dynamic_cast<ZQNeedHiddenViews*>(vc))
    for (ui::View* v : hook->zqr_needHiddenViews())
      if (v) v->setHidden(false);
  zqr_loadingView(vc)->dismiss();
}

}  // namespace zq
