#pragma once
// The banner of a screen, kept with the screen. Until the advertising networks are wired
// to screens the banner is a placeholder that never loads, so it stays hidden; screens
// already create, show and remove it at the right moments.
#include <QRectF>

namespace zq::ui {
class View;
class ViewController;
}  // namespace zq::ui

namespace zq {

// The screen's banner, or null when none was created (or it was removed).
ui::View* adView(ui::ViewController* vc);
// Creates the banner in `host` at `frame` unless the screen has one, and starts loading it.
void showAdView(ui::ViewController* vc, ui::View* host, const QRectF& frame);
// Takes the banner out of its host and forgets it.
void destoryAdsView(ui::ViewController* vc);

}  // namespace zq
