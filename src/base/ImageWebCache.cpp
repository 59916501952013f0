#include "base/ImageWebCache.h"

#include <QPointer>
#include <cmath>

#include "platform/foundation/Device.h"
#include "platform/net/UrlInterceptor.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

namespace zq {

namespace {

// Downloader slots of one target: the image view's image, a button's image or its
// background image for a state.
constexpr int kImageSlot = 0;
constexpr int kBackgroundSlot = 1 << 16;

ImageDownloader& downloader() { return ImageDownloader::shared(); }

// Images from the network are one pixel per point.
ui::Image asImage(const QImage& pixels) { return pixels.isNull() ? ui::Image() : ui::Image(pixels, 1); }

// The downloader is handed no placeholder pixels (a drawn placeholder would be painted for
// them, at its own size, beside what the view draws): the setters get a null image where
// the downloader puts the placeholder, and put the placeholder as it is, at its own scale.
ui::Image shownImage(const QImage& pixels, const ui::Image& placeholder) {
  return pixels.isNull() ? placeholder : asImage(pixels);
}

ImageDownloader::Setter viewSetter(ui::ImageView* view, const ui::Image& placeholder) {
  QPointer<ui::ImageView> guard(view);
  return [guard, placeholder](const QImage& pixels, bool animated) {
    if (!guard) return;
    const ui::Image image = shownImage(pixels, placeholder);
    if (animated) exchangeImagexWithCorssfadeAnimation(guard, image, float(kImageCrossFadeSeconds));
    else guard->setImage(image);
  };
}

QUrl urlOf(const QString& text) { return QUrl(text.trimmed(), QUrl::TolerantMode); }

}  // namespace

QString escapedImageUrlText(const QString& text) {
  static const QByteArray kept = QByteArrayLiteral("-._~!#$%&'()*+,/:;=?@[]");
  QByteArray out;
  for (const char ch : text.toUtf8()) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
        kept.contains(ch)) {
      out += ch;
    } else {
      out += '%';
      out += QByteArray::number(byte >> 4, 16).toUpper();
      out += QByteArray::number(byte & 0xF, 16).toUpper();
    }
  }
  return QString::fromLatin1(out);
}

QString checkFreeFlowWithUrl(const QString& text) {
  const QUrl url = urlOf(text);
  if (!url.isValid() || url.scheme().isEmpty()) return text;
  const QUrl proxied = UrlInterceptors::rewriteUrl(url);
  return proxied == url ? text : proxied.toString(QUrl::FullyEncoded);
}

namespace {

// The pixels of `points` at the device scale, or an invalid size for an empty one.
QSize pixelsAtDeviceScale(const QSizeF& points) {
  const double scale = Device::profile().scale;
  if (points.isEmpty() || scale <= 0) return {};
  return QSize(int(std::ceil(points.width() * scale)), int(std::ceil(points.height() * scale)));
}

// The pixels `view` draws a picture into, or an invalid size when its content mode does not
// draw the picture at its frame.
QSize shownPixels(const ui::ImageView* view) {
  const ui::ContentMode mode = view->contentMode();
  if (mode != ui::ContentMode::ScaleToFill && mode != ui::ContentMode::ScaleAspectFit &&
      mode != ui::ContentMode::ScaleAspectFill) {
    return {};
  }
  return pixelsAtDeviceScale(view->frame().size());
}

void setCover(ui::ImageView* view, const QString& url, const ui::Image& placeholder, ZQWebImageCompletion completed,
              const QSize& shown) {
  const QString escaped = escapedImageUrlText(url);
  if (url.trimmed().isEmpty() && !completed) {
    // No address and nobody to tell: the placeholder is all the view will show. A row
    // without a cover set this way, through a load that fails a turn later, cost a closure,
    // an address and a queued answer per item (most of a grid row's allocations), and that
    // answer put the placeholder back over whatever the view was given meanwhile. What the
    // view was still waiting for is dropped.
    downloader().cancelImageLoad(view, kImageSlot);
    view->setImage(placeholder);
    return;
  }
  const QUrl adapted = urlOf(checkFreeFlowWithUrl(escaped));
  // A picture the caches hold is put in place as it is; one that came over the network
  // fades in. The answer says where the picture came from: asking the caches first cost a
  // key, a hash and a file lookup per cover, which the load itself then made again.
  QPointer<ui::ImageView> guard(view);
  downloader().setImage(view, kImageSlot, escaped, QImage(), ImageRetryFailed | ImageNoAutoSet,
                        viewSetter(view, placeholder),
                        [guard, placeholder, adapted, completed](const QImage& pixels,
                                                                const std::optional<NetError>& error,
                                                                ImageCacheType type, const QUrl&) {
                          const ui::Image image = asImage(pixels);
                          if (guard) {
                            if (error || image.isNull()) guard->setImage(placeholder);
                            else if (type == ImageCacheType::None)
                              exchangeImagexWithCorssfadeAnimation(guard, image, float(kImageCrossFadeSeconds));
                            else guard->setImage(image);
                          }
                          if (completed) completed(image, error, type, adapted);
                        },
                        shown);
}

}  // namespace

void zq_setImageWithURL(ui::ImageView* view, const QString& url, const ui::Image& placeholder,
                        ZQWebImageCompletion completed) {
  if (view) setCover(view, url, placeholder, std::move(completed), QSize());
}

void zq_setImageWithURLAtViewSize(ui::ImageView* view, const QString& url, const ui::Image& placeholder,
                                  ZQWebImageCompletion completed) {
  if (view) setCover(view, url, placeholder, std::move(completed), shownPixels(view));
}

void circleImageViewWithBorderWidth(ui::View* view, double borderWidth) {
  if (!view) return;
  ui::Layer& layer = view->layer();
  layer.setCornerRadius(view->frame().width() / 2);
  layer.setBorderWidth(borderWidth);
  layer.setBorderColor(Qt::white);
  view->setClipsToBounds(true);
  view->setNeedsDisplay();
}

void zq_setAvatorWithURL(ui::ImageView* view, const QString& url, const ui::Image& placeholder, bool ignoreCache,
                         double borderWidth, ZQWebImageCompletion completed) {
  if (!view) return;
  circleImageViewWithBorderWidth(view, borderWidth);
  const QString escaped = escapedImageUrlText(url);
  const QUrl adapted = urlOf(checkFreeFlowWithUrl(escaped));
  const bool cached = !escaped.isEmpty() && downloader().isCached(urlOf(escaped));
  const ImageLoadOptions options =
      ImageRetryFailed | (ignoreCache ? ImageRefreshCached : 0) | (cached ? 0 : ImageNoAutoSet);
  QPointer<ui::ImageView> guard(view);
  downloader().setImage(view, kImageSlot, escaped, QImage(), options, viewSetter(view, placeholder),
                        [guard, placeholder, cached, adapted, completed](const QImage& pixels,
                                                                         const std::optional<NetError>& error,
                                                                         ImageCacheType type, const QUrl&) {
                          const ui::Image image = asImage(pixels);
                          if (guard) {
                            if (error || image.isNull()) {
                              guard->setImage(placeholder);
                            } else {
                              if (!cached) exchangeImagexWithCorssfadeAnimation(guard, image, float(kImageCrossFadeSeconds));
                              else guard->setImage(image);
                              guard->setNeedsDisplay();
                            }
                          }
                          if (completed) completed(image, error, type, adapted);
                        });
}

void zq_setNotAutoSetImageWithURL(ui::ImageView* view, const QString& url, const ui::Image& placeholder,
                                  ZQWebImageCompletion completed) {
  if (!view) return;
  const QString escaped = escapedImageUrlText(url);
  const QUrl adapted = urlOf(checkFreeFlowWithUrl(escaped));
  QPointer<ui::ImageView> guard(view);
  // The downloader drops the completion of a view that has gone away.
  downloader().setImage(view, kImageSlot, escaped, QImage(),
                        ImageRetryFailed | ImageDelayPlaceholder | ImageNoAutoSet, nullptr,
                        [guard, placeholder, adapted, completed](const QImage& pixels,
                                                                 const std::optional<NetError>& error,
                                                                 ImageCacheType type, const QUrl&) {
                          if (guard && (error || pixels.isNull())) guard->setImage(placeholder);
                          if (completed) completed(asImage(pixels), error, type, adapted);
                        });
}

void zq_setImageWithURLProcessCompleted(ui::ImageView* view, const QString& url, const ui::Image& placeholder,
                                        ZQWebImageCompletion processCompleted) {
  if (!view) return;
  QPointer<ui::ImageView> guard(view);
  downloader().setImage(view, kImageSlot, url, QImage(),
                        ImageRetryFailed | ImageDelayPlaceholder | ImageNoAutoSet, nullptr,
                        [guard, placeholder, processCompleted](const QImage& pixels,
                                                               const std::optional<NetError>& error,
                                                               ImageCacheType type, const QUrl& loaded) {
                          // Delayed placeholder: shown only when the load ends without an image.
                          if (guard && (error || pixels.isNull())) guard->setImage(placeholder);
                          if (processCompleted) processCompleted(asImage(pixels), error, type, loaded);
                        });
}

namespace {

void loadButton(ui::Button* button, const QString& url, ui::ControlStates state, const ui::Image& placeholder,
                bool background, const QSizeF& shownPoints = QSizeF()) {
  if (!button) return;
  QPointer<ui::Button> guard(button);
  auto setter = [guard, placeholder, state, background](const QImage& pixels, bool) {
    if (!guard) return;
    const ui::Image image = shownImage(pixels, placeholder);
    if (background) guard->setBackgroundImage(image, state);
    else guard->setImage(image, state);
  };
  downloader().setImage(button, int(state) | (background ? kBackgroundSlot : kImageSlot), url, QImage(),
                        ImageRetryFailed, setter, nullptr, pixelsAtDeviceScale(shownPoints));
}

}  // namespace

void zq_setImageWithURLStr(ui::Button* button, const QString& url, ui::ControlStates state,
                           const ui::Image& placeholder, const QSizeF& shownPoints) {
  loadButton(button, url, state, placeholder, false, shownPoints);
}

void zq_setBackgroudImageWithURLStr(ui::Button* button, const QString& url, ui::ControlStates state,
                                    const ui::Image& placeholder) {
  loadButton(button, url, state, placeholder, true);
}

void exchangeImagexWithCorssfadeAnimation(ui::ImageView* view, const ui::Image& image, float duration) {
  if (!view) return;
  QPointer<ui::ImageView> guard(view);
  ui::Animator::transition(view, double(duration), ui::TransitionKind::CrossDissolve, [guard, image] {
    if (guard) guard->setImage(image);
  });
}

void exchangeButtonImageWithCoressfadeAnimation(ui::Button* button, const ui::Image& image, float duration) {
  if (!button) return;
  QPointer<ui::Button> guard(button);
  ui::Animator::transition(button, double(duration), ui::TransitionKind::CrossDissolve, [guard, image] {
    if (guard) guard->setImage(image, ui::StateNormal);
  });
}

}  // namespace zq
