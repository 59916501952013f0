#pragma once
// The pieces the open-screen ad window and the slide-in ad panel share: the launch
// background picture by screen class, the round text button in the top right corner
// ("跳过", "关闭"), the "广告" tag, and the enter bar at the foot of the ad area.
#include <QRectF>
#include <QString>
#include <functional>

class QObject;

namespace zq::ui {
class Button;
class Image;
class ImageView;
class Label;
class View;
}  // namespace zq::ui

namespace zq {

class ZQLaunchAd;

namespace openad {

// VIP members (fee type 3) are shown no open-screen ad.
bool activeUserIsVip();
// "launch3_ad_bg" … "launchIpad3_ad_bg" for screen classes 1 to 7; empty for any other.
QString launchPictureName(int screenClass);
// The launch background of this device's screen class (none outside 1 to 7).
ui::Image launchPicture();
// A clear 36 × 36 button at (W − 56, 20) holding a round black label (alpha 0.7) with
// `text` in white, system font 14.
ui::Button* makeRoundTextButton(const QString& text, double width);
// "广告", white on black (alpha 0.7), 40 × 18 in the top left corner.
ui::Label* makeTagLabel();
// The ad area at `frame` in `parent`, holding the ad picture (as large as the area), whose
// single tap runs `onTap`.
struct AdArea {
  ui::View* area = nullptr;
  ui::ImageView* picture = nullptr;
};
AdArea makeAdArea(ui::View* parent, const QRectF& frame, std::function<void()> onTap);
// The enter bar: full width, 34 high at the foot of an ad area of `areaHeight`, black at
// alpha 0.4 with a white title in system font 15. Owned by `owner` while it is not shown.
ui::Button* makeEnterBar(QObject* owner, double width, double areaHeight);
// The ad's cached picture (none when not cached or without an ad) into `picture`, and the
// enter bar into `area` titled with the ad's title, or out of it for an ad without one,
// back in the hands of `owner`.
void fillAdArea(const ZQLaunchAd* ad, ui::ImageView* picture, ui::View* area, ui::Button* enterBar, QObject* owner);

}  // namespace openad
}  // namespace zq
