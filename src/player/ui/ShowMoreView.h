#pragma once
// Lets any screen (the host) pop up the player's more-menu panel from its bottom edge: a
// cover layer over the whole screen, a dark veil that closes the menu when tapped, and the
// panel sliding up and back down. The panel's slider shows the system output volume and
// follows every change of it. The three views are made on first use and then kept with
// the host for its whole life; nothing happens until a host asks for one of them.
#include "player/ui/ZQPlayMoreView.h"

namespace zq::ui {
class GestureRecognizer;
class ViewController;
}  // namespace zq::ui

namespace zq {

inline constexpr double kMoreViewHeight = 173;
inline constexpr double kMoreViewAnimationSeconds = 0.25;

// Makes sure the three views exist (cover layer, veil, panel).
void zq_createPopupMoreView(ui::ViewController* host);
// Each is made on first use (asking for the veil or the panel makes both).
ui::View* zq_transparentView(ui::ViewController* host);
ui::View* zq_grayView(ui::ViewController* host);
ZQPlayMoreView* zq_moreView(ui::ViewController* host);
void setZq_transparentView(ui::ViewController* host, ui::View* view);
void setZq_grayView(ui::ViewController* host, ui::View* view);
void setZq_moreView(ui::ViewController* host, ZQPlayMoreView* view);

// Shows the current volume and play mode, then slides the panel up as the veil darkens.
void zq_showMoreView(ui::ViewController* host);
// Slides the panel down as the veil clears; the cover layer hides when that has ended.
void zq_dismissMoreView(ui::ViewController* host);
void zq_onTapgestureTap(ui::ViewController* host, ui::GestureRecognizer* recognizer);
// Sets the volume to where the panel's slider stands plus `step` (held to 0…1).
void zq_addOrMinsSystemVolume(ui::ViewController* host, float step);
void getSystemVolumeValue(ui::ViewController* host);
void getPlayModel(ui::ViewController* host);
void onVolumeChangedNotification(ui::ViewController* host);

// What a host that is the panel's delegate answers the volume slider with: a moved slider
// sets the system volume; touching down and lifting do nothing more.
class ZQShowMoreViewDelegate : public ZQPlayMoreViewDelegate {
 public:
  void sliderEventsInMoreView(ZQPlayMoreView* view, ui::Slider* slider, ui::ControlEvents event) override;
  void sliderValueChangedInMoreView(ZQPlayMoreView* view, ui::Slider* slider) override;
};

}  // namespace zq
