/*
 * Loads book covers by URL text, for an image view or for a caller's completion. The plain setters
 * check and decode the text and then leave the loading to the web image loader. The blurred
 * variant goes through backgroundLoadCoverImageWithUrl, which asks the caches before the
 * downloader, and blurs whatever image comes back.
 */
#include "reader/framework/ui/views/ReaderUtil.h"

#include "base/BlurCover.h"
#include "base/ImageWebCache.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageDownloader.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"

#include <QPointer>
#include <QStringView>
#include <QUrl>

namespace zq {

namespace {
// Every "%" starts two hexadecimal digits.
bool readerUtilHasValidEscapes(QStringView text) {
  const auto hex = [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
  };
  for (qsizetype i = text.indexOf(u'%'); i >= 0; i = text.indexOf(u'%', i + 1)) {
    // The length test comes first so that a cut-off escape is not read past the end: in "a%2" the
    // sign is at 1, and 1 + 2 reaches the size 3.
    if (i + 2 >= text.size() || !hex(text[i + 1]) || !hex(text[i + 2])) return false;
  }
  return true;
}
}  // namespace

void zqr_setBookCoverWithImageUrl(ui::ImageView* view, const QString& url) {
  zqr_setBookCoverWithImageUrl(view, url, ui::ImageStore::named(QStringLiteral("loading_cover")));
}

void zqr_setBookCoverWithImageUrl(ui::ImageView* view, const QString& url, const ui::Image& placeholder) {
  if (!view) return;
  // Checked beforehand because fromPercentEncoding reports no error for a malformed escape.
  if (!readerUtilHasValidEscapes(url)) {
    view->setImage(placeholder);
    return;
  }
  zq_setImageWithURL(view, QUrl::fromPercentEncoding(url.toUtf8()), placeholder);
}

void backgroundLoadCoverImageWithUrl(const QString& url, std::function<void(const ui::Image& image)> completion) {
  const QUrl address(url);
  ImageDownloader& downloader = ImageDownloader::shared();
  if (downloader.isCached(address)) {
    const QString key = downloader.cacheKeyForURL(address);
    QImage pixels = ImageCache::shared().imageFromMemoryCache(key);
    if (pixels.isNull()) pixels = ImageCache::shared().imageFromDiskCache(key);
    // An entry that both caches fail to deliver gives a null image here; no download is started
    // for it.
    if (completion) completion(pixels.isNull() ? ui::Image() : ui::Image(pixels, 1));
    return;
  }
  downloader.load(address, 0,
                  [completion](const QImage& pixels, const std::optional<NetError>& error, ImageCacheType, const QUrl&) {
                    if (!completion) return;
                    completion(error || pixels.isNull() ? ui::Image() : ui::Image(pixels, 1));
                  });
}

void zqr_loadBlurImageWithUrl(ui::ImageView* view, const QString& url, bool animated) {
  // The download may outlast the view; the guard then reads null and the cover is dropped.
  QPointer<ui::ImageView> guard(view);
  backgroundLoadCoverImageWithUrl(url, [guard, animated](const ui::Image& image) {
    if (guard && !image.isNull()) blurImage(guard, image, animated, 1.0);
  });
}

}  // namespace zq
