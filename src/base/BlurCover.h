#pragma once
// Blurred cover backgrounds that change with a slow cross-fade, and covers shown in
// circles. The background forms blur on a high-priority background queue and touch the
// view only on the main thread. Overlapping calls on one view are ordered: only the
// latest call's blur is applied, whenever the earlier ones finish, and not even that one
// once the caller's `stillWanted` check (run on the main thread) says the picture is no
// longer the one to show.
#include <QColor>
#include <functional>

#include "platform/ui/Image.h"

namespace zq::ui {
class ImageView;
}

namespace zq {

// Radius 52 below screen class 5, 45 from class 5 up (pads included).
double coverBlurRadius();
// The image blurred with the tint white 0.04 at alpha 0.5, on the calling thread; null for
// a null image. `coverBlursMade` counts these blurs in the process: each one costs more than
// a whole frame of a screen, so a screen's idle cost is read off it.
ui::Image blurredCover(const ui::Image& image, double blurRadius);
quint64 coverBlursMade();
// Blurs with the tint white 0.04 at alpha 0.5 on the calling thread; cross-fades over
// `duration` seconds when animated, else sets at once. A null image changes nothing.
void blurImage(ui::ImageView* view, const ui::Image& image, bool animated, double duration, double blurRadius);
void blurImage(ui::ImageView* view, const ui::Image& image, bool animated, double duration);
void blurImage(ui::ImageView* view, const ui::Image& image, bool animated);
// Radius 54 (45 from class 5 up), black tint at 0.5, a 0.5 s fade. A null image fades
// the view to no image.
void boutique_setBlurImageWithTransition(ui::ImageView* view, const ui::Image& image,
                                        std::function<bool()> stillWanted = {});
// Radius 30, white 0.04 at 0.5, a 2 s fade. A null image fades the view to no image.
void player_setBlurImageWithTransition(ui::ImageView* view, const ui::Image& image,
                                      std::function<bool()> stillWanted = {});

// Masks the view to the circle of its width and shows the image.
void imageTransferToCycleWith(ui::ImageView* view, const ui::Image& image);
// The image in an inner circular image view inside a ring of `borderWidth` in the
// colour (the view's background); a second call replaces the inner view.
void imageTransferToCycleWith(ui::ImageView* view, const ui::Image& image, double borderWidth,
                              const QColor& borderColor);
// Removes (and deletes) the first subview that is an image view.
void cleans(ui::ImageView* view);

}  // namespace zq
