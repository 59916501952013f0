#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTipsView.h"

#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcDialogs, "zq.screens.dialogs")

namespace zq {

namespace {

constexpr double kDimmingAlpha = 0.5;
constexpr double kSlideDuration = 0.4;
constexpr double kPopDuration = 0.3;
constexpr double kTipInset = 12;
constexpr double kTipEdgeDistance = 70;
constexpr double kDefaultTipTime = 2;
// How far a bottom tip stands above a control it keeps clear of.
constexpr double kTipClearance = 10;

// The controls bottom tips keep clear of, while they live.
QList<QPointer<ui::View>>& tipClearControls() {
  static QList<QPointer<ui::View>> controls;
  return controls;
}

// Whether `view` shows inside `container`: in its tree, and neither it nor a view above it
// hidden or transparent.
bool showsIn(const ui::View* view, const ui::View* container) {
  for (const ui::View* v = view; v; v = v->superview()) {
    if (v->isHidden() || v->alpha() <= 0.01) return false;
    if (v == container) return true;
  }
  return false;
}

// The bottom edge, in `container`, of a bottom tip of `size` that lies over none of the
// controls it keeps clear of: 70 pt above the container's bottom edge unless a control
// showing there would lie under it, and then above the highest of those.
double clearTipBottom(const ui::View* container, const QSizeF& size) {
  const QRectF bounds = container->bounds();
  double bottom = bounds.bottom() - kTipEdgeDistance;
  auto& controls = tipClearControls();
  controls.removeAll(QPointer<ui::View>());
  for (const QPointer<ui::View>& control : std::as_const(controls)) {
    if (!showsIn(control, container)) continue;
    const QRectF at = control->convertRectTo(control->bounds(), container);
    const QRectF tip(bounds.left() + kTipInset, bottom - size.height(), size.width(), size.height());
    if (at.intersects(tip)) bottom = std::min(bottom, at.top() - kTipClearance);
  }
  return bottom;
}

QRectF mainScreenBounds() {
  const DeviceProfile& p = Device::profile();
  return {0, 0, p.width, p.height};
}

// Puts `view` on top of the key window; false (and the view is deleted) without one.
bool addToKeyWindow(ui::View* view) {
  ui::Window* window = ui::Window::keyWindow();
  if (!window) {
    qCWarning(lcDialogs) << "no key window to show" << view->metaObject()->className() << "on";
    view->deleteLater();
    return false;
  }
  window->addSubview(view);
  return true;
}

ZQTipsView* addTip(const QString& title, const QString& iconName, ui::View* container, bool bottom) {
  if (!container) container = ui::Window::keyWindow();
  if (!container) {
    qCWarning(lcDialogs) << "no key window for the tip";
    return nullptr;
  }
  // Only the first tip found is replaced: tips added through these calls are one per container.
  for (ui::View* sub : container->subviews()) {
    if (auto* old = qobject_cast<ZQTipsView*>(sub)) {
      old->remove();
      break;
    }
  }
  auto* tip = new ZQTipsView(title, iconName);
  tip->setTranslatesAutoresizingMaskIntoConstraints(false);
  container->addSubview(tip);
  tip->leftAnchor().constraintEqualTo(container->leftAnchor(), kTipInset)->setActive(true);
  tip->rightAnchor().constraintEqualTo(container->rightAnchor(), -kTipInset)->setActive(true);
  tip->centerXAnchor().constraintEqualTo(container->centerXAnchor())->setActive(true);
  if (bottom) {
    const double width = std::max(0.0, container->bounds().width() - 2 * kTipInset);
    const QSizeF size(width, tip->systemLayoutSizeFittingSize(QSizeF(width, -1)).height());
    const double edge = clearTipBottom(container, size) - container->bounds().bottom();
    tip->bottomAnchor().constraintEqualTo(container->bottomAnchor(), edge)->setActive(true);
  } else
    tip->topAnchor().constraintEqualTo(container->topAnchor(), kTipEdgeDistance)->setActive(true);
  return tip;
}

}  // namespace

ZQTranslucenceView::ZQTranslucenceView(const QRectF& frame, QObject* parent) : View(frame, parent) {
  setBackgroundColor(style::kClear);
  m_dimming = new ui::View(bounds());
  m_dimming->setBackgroundColor(style::kBlack);
  m_dimming->setAlpha(kDimmingAlpha);
  addSubview(m_dimming);
}

void ZQTranslucenceView::showView(ui::View* view) {
  if (!view) return;
  m_customShowView = view;
  addSubview(view);
  addToKeyWindow(this);
}

void ZQTranslucenceView::showView(ui::View* view, qint64 animationType) {
  if (!view) return;
  m_customShowView = view;
  addSubview(view);
  if (animationType != 0) {
    const QRectF target = view->frame();
    view->setFrame(QRectF(target.x(), bounds().height(), target.width(), target.height()));
    ui::Animator::animate(kSlideDuration, [view, target] { view->setFrame(target); });
  } else {
    auto pop = ui::LayerAnimation::keyframe(QStringLiteral("transform"));
    pop->values = {QTransform::fromScale(1.2, 1.2), QTransform::fromScale(1.05, 1.05), QTransform()};
    pop->keyTimes = {0, 0.5, 1};
    pop->duration = kPopDuration;
    pop->fillMode = ui::LayerAnimation::FillMode::Forwards;
    pop->removedOnCompletion = false;
    view->layer().addAnimation(pop, QStringLiteral("showAlert"));
  }
  addToKeyWindow(this);
}

// Touches that reach the overlay stop here: nothing below it hears them.
void ZQTranslucenceView::touchesBegan(const ui::TouchSet&, ui::TouchEvent*) {}
void ZQTranslucenceView::touchesMoved(const ui::TouchSet&, ui::TouchEvent*) {}
void ZQTranslucenceView::touchesCancelled(const ui::TouchSet&, ui::TouchEvent*) {}

void ZQTranslucenceView::touchesEnded(const ui::TouchSet& touches, ui::TouchEvent*) { reportTouch(touches); }

void ZQTranslucenceView::reportTouch(const ui::TouchSet& touches) {
  if (m_forbid && !touches.isEmpty()) {
    // The hosted view is taken to be docked at the bottom: its band is its own area.
    const double y = touches.first()->locationInView(this).y();
    const double band = m_customShowView ? m_customShowView->bounds().height() : 0;
    if (y >= mainScreenBounds().height() - band) return;
  }
  if (ZQTranslucenceViewDelegate* d = m_delegate.get()) {
    d->translucenceViewDidEndTouch(this, m_customShowView);
    return;
  }
  if (m_callBack) {
    // The block may remove and delete the overlay; keep it alive for the call.
    const CallBack block = m_callBack;
    block(this, m_customShowView);
  }
}

void ZQTranslucenceView::showCustomView(ui::View* view, bool touchForbid, qint64 animationType, CallBack block) {
  auto* overlay = new ZQTranslucenceView(mainScreenBounds());
  overlay->setTouchInCustomViewForbidDismiss(touchForbid);
  overlay->showView(view, animationType);
  overlay->setCallBackBlock(std::move(block));
}

void ZQTranslucenceView::showTipsWithTitle(const QString& title) { showTipsWithTitle(title, QString(), kDefaultTipTime); }

void ZQTranslucenceView::showTipsWithTitle(const QString& title, const QString& iconName) {
  showTipsWithTitle(title, iconName, kDefaultTipTime);
}

void ZQTranslucenceView::showTipsWithTitle(const QString& title, const QString& iconName, double time) {
  showTipsWithTitle(title, iconName, time, nullptr, true);
}

void ZQTranslucenceView::showTipsWithTitle(const QString& title, const QString& iconName, double time,
                                           ui::View* container) {
  showTipsWithTitle(title, iconName, time, container, true);
}

void ZQTranslucenceView::showTipsWithTitle(const QString& title, const QString& iconName, double time,
                                           ui::View* container, bool bottom) {
  if (title.isEmpty()) return;
  if (ZQTipsView* tip = addTip(title, iconName, container, bottom)) tip->dismissAfterSeconds(time);
}

void ZQTranslucenceView::showTopTipsWithTitle(const QString& title) {
  showTipsWithTitle(title, QString(), kDefaultTipTime, nullptr, false);
}

void ZQTranslucenceView::showNetErrorTips() {
  showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"), kDefaultTipTime);
}

void ZQTranslucenceView::showManualCloseTipsWithTitle(const QString& title, const QString& iconName) {
  addTip(title, iconName, nullptr, true);
}

void ZQTranslucenceView::showUmengTipsWithTitle(const QString&) {}

void ZQTranslucenceView::keepBottomTipsClearOf(ui::View* control) {
  if (control && !tipClearControls().contains(control)) tipClearControls().append(control);
}

}  // namespace zq
