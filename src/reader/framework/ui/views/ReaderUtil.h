#pragma once
// Book covers into image views: plain with a placeholder until the cover arrives, or
// blurred; and a cover fetched for the caller, answered at once from the image caches.
#include <QString>
#include <functional>

#include "platform/ui/Image.h"

namespace zq::ui {
class ImageView;
}

namespace zq {

// The placeholder "loading_cover" until the cover arrives.
void zqr_setBookCoverWithImageUrl(ui::ImageView* view, const QString& url);
// The URL text's percent escapes are removed before it is loaded (and escaped again);
// a text with an invalid escape names no cover and only the placeholder shows.
void zqr_setBookCoverWithImageUrl(ui::ImageView* view, const QString& url, const ui::Image& placeholder);
// The cover shown blurred, cross-faded over 1 s when animated; no cover changes nothing.
void zqr_loadBlurImageWithUrl(ui::ImageView* view, const QString& url, bool animated);
// A cached cover (memory, then disk) is handed over before this returns; otherwise when
// its download ends (a null image on failure). The completion may be empty.
void backgroundLoadCoverImageWithUrl(const QString& url, std::function<void(const ui::Image& image)> completion);

}  // namespace zq
