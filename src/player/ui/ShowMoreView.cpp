/*
 * Adds a bottom panel with a veil above it to a view controller, keeping the parts in the host's
 * associated values instead of in a class of its own. The cover, veil and panel are each built by
 * their getter on first request, and the veil and panel getters call each other, since their
 * constraints refer to both views. Showing refreshes the panel's volume and play mode, reveals the
 * cover, then animates one bottom constraint together with the veil's alpha. Dismissing runs that
 * animation backwards and hides the cover at its end. Volume changes go to the shared system
 * volume, and a notification brings the current value back to the slider.
 */
#include "player/ui/ShowMoreView.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "platform/media/SystemAudio.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"
#include "player/ui/ZQPlayerStyle.h"
#include "screen/ui/ZQNavigationBarItem.h"

#include <QPointer>

namespace zq {

namespace {

const std::string kTransparentKey = "zq_transparentView";
const std::string kGrayKey = "zq_grayView";
const std::string kMoreKey = "zq_moreView";
// The panel's bottom edge against the cover layer's: 0 open, one panel height closed.
const std::string kMoreBottomKey = "zq_moreViewBottom";

// The stored pointer is weak: once the view is deleted this gives null, and the getters below then
// build a new view rather than return a dangling one.
template <typename V>
V* attached(ui::ViewController* host, const std::string& key) {
  const QPointer<V> view = host->associated().value<QPointer<V>>(key);
  return view.data();
}

// Records the view without taking ownership; the views built here belong to the view hierarchy
// they are added to.
template <typename V>
void attach(ui::ViewController* host, const std::string& key, V* view) {
  host->associated().set(key, QPointer<V>(view));
}

std::shared_ptr<ui::LayoutConstraint> panelBottom(ui::ViewController* host) {
  return host->associated().value<std::shared_ptr<ui::LayoutConstraint>>(kMoreBottomKey);
}

// Only changes the constraint's constant; the frames move when animateVeil lays out the cover.
// Asking for the panel first also builds its bottom constraint if there is no panel yet. Before
// the first layout the frame height is 0, so the fixed height stands in.
void movePanel(ui::ViewController* host, bool open) {
  ZQPlayMoreView* panel = zq_moreView(host);
  const double height = panel->frame().height() > 0 ? panel->frame().height() : kMoreViewHeight;
  if (auto bottom = panelBottom(host)) bottom->setConstant(open ? 0 : height);
}

void animateVeil(ui::ViewController* host, double alpha, ui::Animator::Completion completion) {
  ui::View* cover = zq_transparentView(host);
  ui::View* veil = zq_grayView(host);
  // Marks the layout dirty so that layoutIfNeeded inside the animation block applies the new
  // constant there, and the panel slides while the veil fades.
  cover->setNeedsLayout();
  ui::AnimationOptions linear;
  linear.curve = ui::AnimationCurve::Linear;
  ui::Animator::animate(
      kMoreViewAnimationSeconds, 0, linear,
      [cover, veil, alpha] {
        veil->setAlpha(alpha);
        cover->layoutIfNeeded();
      },
      std::move(completion));
}

}  // namespace

ui::View* zq_transparentView(ui::ViewController* host) {
  if (auto* view = attached<ui::View>(host, kTransparentKey)) return view;
  auto* cover = new ui::View;
  // Stays hidden until zq_showMoreView, as it spans the host's whole view.
  cover->setHidden(true);
  cover->setTranslatesAutoresizingMaskIntoConstraints(false);
  ui::View* root = host->view();
  root->addSubview(cover);
  ui::LayoutConstraint::activate({cover->topAnchor().constraintEqualTo(root->topAnchor()),
                                  cover->leftAnchor().constraintEqualTo(root->leftAnchor()),
                                  cover->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
                                  cover->rightAnchor().constraintEqualTo(root->rightAnchor())});
  attach(host, kTransparentKey, cover);
  return cover;
}

ui::View* zq_grayView(ui::ViewController* host) {
  if (auto* view = attached<ui::View>(host, kGrayKey)) return view;
  ui::View* cover = zq_transparentView(host);
  auto* veil = new ui::View;
  veil->setBackgroundColor(style::player::kMoreVeil);
  veil->setAlpha(0);
  veil->setTranslatesAutoresizingMaskIntoConstraints(false);
  cover->addSubview(veil);
  // Attached before the panel is asked for: the panel's placement asks for the veil.
  attach(host, kGrayKey, veil);
  ui::LayoutConstraint::activate({veil->topAnchor().constraintEqualTo(cover->topAnchor()),
                                  veil->leftAnchor().constraintEqualTo(cover->leftAnchor()),
                                  veil->rightAnchor().constraintEqualTo(cover->rightAnchor())});
  ZQPlayMoreView* panel = zq_moreView(host);
  // The veil ends where the panel begins, so it grows and shrinks as the panel slides, and a tap
  // on the panel does not land on the veil.
  veil->bottomAnchor().constraintEqualTo(panel->topAnchor())->setActive(true);
  auto* tap = new ui::TapGestureRecognizer;
  QPointer<ui::ViewController> weakHost(host);
  tap->addTarget([weakHost](ui::GestureRecognizer* recognizer) {
    if (weakHost) zq_onTapgestureTap(weakHost, recognizer);
  });
  veil->addGestureRecognizer(tap);
  return veil;
}

ZQPlayMoreView* zq_moreView(ui::ViewController* host) {
  if (auto* view = attached<ZQPlayMoreView>(host, kMoreKey)) return view;
  ui::View* cover = zq_transparentView(host);
  auto* panel = new ZQPlayMoreView;
  panel->setTranslatesAutoresizingMaskIntoConstraints(false);
  cover->addSubview(panel);
  // Attached before the veil is requested: zq_grayView asks for the panel in turn and must find
  // this one, or the two getters would recurse without end.
  attach(host, kMoreKey, panel);
  ui::View* veil = zq_grayView(host);
  // Starts closed. With a panel 200 high in a cover 800 high, a constant of 200 puts the panel's
  // top at 800, just below the cover; a constant of 0 puts it at 600.
  auto bottom = panel->bottomAnchor().constraintEqualTo(cover->bottomAnchor(), kMoreViewHeight);
  ui::LayoutConstraint::activate({panel->leftAnchor().constraintEqualTo(veil->leftAnchor()),
                                  panel->widthAnchor().constraintEqualTo(veil->widthAnchor()),
                                  panel->heightAnchor().constraintEqualToConstant(kMoreViewHeight), bottom});
  host->associated().set(kMoreBottomKey, bottom);
  QPointer<ui::ViewController> weakHost(host);
  NotificationCenter::defaultCenter().addObserver(host, QString::fromLatin1(kSystemVolumeDidChangeNotification), nullptr,
                                                  [weakHost](const Notification&) {
                                                    if (weakHost) onVolumeChangedNotification(weakHost);
                                                  });
  return panel;
}

// These setters only replace what the getters return; they neither add the view to the cover nor
// constrain it.
void setZq_transparentView(ui::ViewController* host, ui::View* view) { attach(host, kTransparentKey, view); }
void setZq_grayView(ui::ViewController* host, ui::View* view) { attach(host, kGrayKey, view); }
void setZq_moreView(ui::ViewController* host, ZQPlayMoreView* view) { attach(host, kMoreKey, view); }

void zq_createPopupMoreView(ui::ViewController* host) {
  zq_transparentView(host);
  zq_grayView(host);
  zq_moreView(host);
}

void zq_showMoreView(ui::ViewController* host) {
  // Both refreshes run before the cover is revealed, so the panel does not appear with old values.
  getSystemVolumeValue(host);
  getPlayModel(host);
  zq_transparentView(host)->setHidden(false);
  movePanel(host, true);
  animateVeil(host, 1, {});
}

void zq_dismissMoreView(ui::ViewController* host) {
  movePanel(host, false);
  QPointer<ui::ViewController> weakHost(host);
  // The animation may end after the host is gone, hence the weak pointer.
  animateVeil(host, 0, [weakHost](bool) {
    if (!weakHost) return;
    // A menu opened again while it was closing stays on screen.
    if (auto bottom = panelBottom(weakHost); bottom && bottom->constant() == 0) return;
    zq_transparentView(weakHost)->setHidden(true);
  });
}

void zq_onTapgestureTap(ui::ViewController* host, ui::GestureRecognizer* recognizer) {
  Q_UNUSED(recognizer);
  zq_dismissMoreView(host);
}

void zq_addOrMinsSystemVolume(ui::ViewController* host, float step) {
  SystemVolume::shared().set(float(zq_moreView(host)->volumeSlider()->value()) + step);
}

// Returns nothing despite its name: it copies the session's output volume into the panel, building
// the panel if needed.
void getSystemVolumeValue(ui::ViewController* host) {
  zq_moreView(host)->setupVolume(AudioSession::shared().outputVolume());
}

void getPlayModel(ui::ViewController* host) {
  zq_moreView(host)->setupPlayModeButtonWithState(screensPlayManager().apm_playMode());
}

void onVolumeChangedNotification(ui::ViewController* host) { getSystemVolumeValue(host); }

void ZQShowMoreViewDelegate::sliderEventsInMoreView(ZQPlayMoreView*, ui::Slider*, ui::ControlEvents) {}

void ZQShowMoreViewDelegate::sliderValueChangedInMoreView(ZQPlayMoreView*, ui::Slider* slider) {
  SystemVolume::shared().set(float(slider->value()));
}

}  // namespace zq
