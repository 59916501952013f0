#pragma once
// The one road by which screens put a web image into an image view or a button: the
// address is escaped, the image cache is asked whether it holds the image, the image
// downloader loads it with fixed options, and an image that came from the network fades
// in over kImageCrossFadeSeconds. Main thread. A new load on a view (or a button's state)
// cancels that view's pending one; a view that has gone away receives nothing.
// The carrier proxy is applied by the net layer to every request, so the downloader and
// its cache see the plain address; checkFreeFlowWithUrl gives the proxied form.
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/image/ImageDownloader.h"
#include "platform/net/NetError.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace zq::ui {
class ImageView;
class View;
class Button;
}  // namespace zq::ui

namespace zq {

// The image (null when none arrived), the error, where it came from and an address.
using ZQWebImageCompletion =
    std::function<void(const ui::Image& image, const std::optional<NetError>& error, ImageCacheType cacheType,
                       const QUrl& url)>;

// Escapes what a URL cannot hold (spaces, non-ASCII text as UTF-8); reserved characters
// and existing "%" escapes stay.
QString escapedImageUrlText(const QString& text);
// The address as the carrier proxy takes it when a proxy is on; unchanged otherwise.
QString checkFreeFlowWithUrl(const QString& text);

// Covers: the placeholder at once; a cached image set without animation, a network one
// faded in; a failure leaves the placeholder. The completion gets the proxied address.
void zq_setImageWithURL(ui::ImageView* view, const QString& url, const ui::Image& placeholder,
                        ZQWebImageCompletion completed = nullptr);
// As zq_setImageWithURL, with the picture decoded to the size the view has now (its frame
// at the device scale; see ImageDownloader::load), for a view whose frame is set before the
// call and does not grow while it shows the picture. A view without a size, or whose
// content mode does not draw the picture into its frame, gets the whole picture.
void zq_setImageWithURLAtViewSize(ui::ImageView* view, const QString& url, const ui::Image& placeholder,
                                  ZQWebImageCompletion completed = nullptr);
// Circular avatars (see circleImageViewWithBorderWidth); `ignoreCache` refreshes a
// cached copy from the network.
void zq_setAvatorWithURL(ui::ImageView* view, const QString& url, const ui::Image& placeholder,
                         bool ignoreCache = false, double borderWidth = 0, ZQWebImageCompletion completed = nullptr);
// Loads without ever putting the image into the view; the placeholder shows only after
// a failure.
void zq_setNotAutoSetImageWithURL(ui::ImageView* view, const QString& url, const ui::Image& placeholder,
                                  ZQWebImageCompletion completed);
// For a caller that processes and sets the image itself: the address is not escaped, the
// placeholder shows only after a failure, the completion gets the downloader's address.
void zq_setImageWithURLProcessCompleted(ui::ImageView* view, const QString& url, const ui::Image& placeholder,
                                        ZQWebImageCompletion processCompleted);
// Corner radius half the frame width (round while the view is square), a white border of
// `borderWidth`, clipping; a later size change keeps the radius.
void circleImageViewWithBorderWidth(ui::View* view, double borderWidth);

// Buttons: the downloader sets the image (or background image) of the state. With a
// `shownPoints` size, for a button that draws its image into a box of that size (scaled to
// fit or fill it), the picture is decoded to cover that box's pixels at the device scale
// (see ImageDownloader::load); otherwise it is kept whole.
void zq_setImageWithURLStr(ui::Button* button, const QString& url, ui::ControlStates state,
                           const ui::Image& placeholder, const QSizeF& shownPoints = QSizeF());
void zq_setBackgroudImageWithURLStr(ui::Button* button, const QString& url, ui::ControlStates state,
                                    const ui::Image& placeholder);

// Cross-dissolves to the image over `duration` seconds (buttons: the normal state's).
void exchangeImagexWithCorssfadeAnimation(ui::ImageView* view, const ui::Image& image, float duration);
void exchangeButtonImageWithCoressfadeAnimation(ui::Button* button, const ui::Image& image, float duration);

}  // namespace zq
