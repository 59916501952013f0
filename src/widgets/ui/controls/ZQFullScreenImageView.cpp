/*
 * Opens an image viewer over the key window, fills it from a remote or local source and takes it
 * away on a tap or when it has nothing to load. The static entry points attach it at alpha 0 and
 * set the model and thumbnail before they call loadImage, which depends on them. Remote loads
 * begin after the opening fade, and their callbacks check both a QPointer and m_closing, because
 * the viewer may be deleted or fading out by then. Leaving the superview by any route ends in
 * deleteLater.
 */
#include "widgets/ui/controls/ZQFullScreenImageView.h"

#include "API/ZQGetPictureUrlApi.h"
#include "API/ZQNetManager.h"
#include "base/ImageAddition.h"
#include "base/ImageWebCache.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQListenerGroupDynamic.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QJsonObject>
#include <QPointer>

namespace zq {

namespace {
// The animations' duration as the single-precision value it is given in.
const double kAnimation = double(0.3f);
const QString kNoNetworkTip = QStringLiteral("无可用网络，请检查您的网络!");
const QString kLoadFailedTip = QStringLiteral("读取图片失败");
}  // namespace

ZQFullScreenImageView::ZQFullScreenImageView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  setClipsToBounds(true);
  m_scrollView = new ui::ScrollView;
  m_scrollView->setFrame(frame);
  m_scrollView->setBackgroundColor(style::kBlack);
  m_scrollView->setMinimumZoomScale(0.5);
  m_scrollView->setMaximumZoomScale(2);
  m_scrollView->setZoomScale(1);
  m_scrollView->setAlwaysBounceVertical(true);
  m_scrollView->setAlwaysBounceHorizontal(true);
  m_scrollView->setDelegate(this, this);
  addSubview(m_scrollView);

  m_imageView = new ui::ImageView;
  m_imageView->setFrame(frame);
  m_imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_scrollView->addSubview(m_imageView);

  m_loadingView = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::WhiteLarge);
  m_loadingView->setFrame(QRectF(0, 0, 40, 40));
  m_loadingView->setColor(style::kBlack);
  m_loadingView->setCenter(bounds().center());
  m_loadingView->setHidden(true);
  addSubview(m_loadingView);

  auto* tap = new ui::TapGestureRecognizer(this);
  tap->addTarget([this](ui::GestureRecognizer*) { hideFullScreenView(); });
  addGestureRecognizer(tap);
}

ZQFullScreenImageView* ZQFullScreenImageView::createOnKeyWindow() {
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return nullptr;
  const DeviceProfile& device = Device::profile();
  auto* viewer = new ZQFullScreenImageView(QRectF(0, 0, device.width, device.height));
  viewer->setAlpha(0);
  window->addSubview(viewer);
  return viewer;
}

ZQFullScreenImageView* ZQFullScreenImageView::showWithAnnounce(std::shared_ptr<ZQAnnouncer> announcer,
                                                               const ui::Image& thumbnail) {
  ZQFullScreenImageView* viewer = createOnKeyWindow();
  if (!viewer) return nullptr;
  viewer->setAnnouncer(std::move(announcer));
  viewer->setThumbnail(thumbnail);
  // This may already remove the viewer, for example without a network. Deletion is deferred, so
  // the pointer returned below stays valid until the event loop gets to it.
  viewer->loadImage();
  return viewer;
}

ZQFullScreenImageView* ZQFullScreenImageView::showWithDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic,
                                                              const ui::Image& thumbnail) {
  ZQFullScreenImageView* viewer = createOnKeyWindow();
  if (!viewer) return nullptr;
  viewer->setDynamic(std::move(dynamic));
  viewer->setThumbnail(thumbnail);
  viewer->loadImage();
  return viewer;
}

ZQFullScreenImageView* ZQFullScreenImageView::showLocalImageWithPath(const QString& path) {
  ZQFullScreenImageView* viewer = createOnKeyWindow();
  if (viewer) viewer->loadImageFromLocalWithPath(path);
  return viewer;
}

void ZQFullScreenImageView::loadImage() {
  // A dynamic takes precedence over an announcer. One with neither a local file to show nor a
  // topicPic falls through to the removal at the end, and m_announcer is not tried.
  if (m_dynamic) {
    if (m_dynamic->showRepublish && !m_dynamic->imageFilePath.isEmpty()) {
      loadImageFromLocalWithPath(m_dynamic->imageFilePath);
      return;
    }
    if (!m_dynamic->topicPic.isEmpty()) {
      showImageFromReomteWithEntityId(m_dynamic->contentId, kDynamicEntityType);
      return;
    }
  } else if (m_announcer) {
    showImageFromReomteWithEntityId(m_announcer->aId, kAnnouncerEntityType);
    return;
  }
  removeFromSuperview();  // nothing to show: the unseen viewer goes
}

void ZQFullScreenImageView::showWithCompleteHandler(std::function<void()> handler) {
  QPointer<ZQFullScreenImageView> self(this);
  // The fade stops at kOpenAlpha, 0.6; full opacity comes later, from the code that has a picture
  // to show.
  ui::Animator::animate(
      kAnimation, [this] { setAlpha(kOpenAlpha); },
      [self, handler](bool) {
        // The handler runs only while the viewer exists and is not closing, which is why the
        // handlers passed in from this class use self without checking it first.
        if (self && !self->m_closing && handler) handler();
      });
}

void ZQFullScreenImageView::hideFullScreenView() {
  // Without this a second tap during the fade-out would start the closing animation again.
  if (m_closing) return;
  m_closing = true;  // loads that end from now on change nothing
  QPointer<ZQFullScreenImageView> self(this);
  ui::Animator::animate(
      kAnimation, [this] { setAlpha(0); },
      [self](bool) {
        if (self) self->removeFromSuperview();  // which deletes it
      });
}

void ZQFullScreenImageView::stopLoading() {
  m_loadingView->stopAnimating();
  m_loadingView->setHidden(true);
}

void ZQFullScreenImageView::showPicture(const ui::Image& image) {
  setAlpha(1);
  m_imageView->setImage(image);
  // The mode depends on the picture, so it is chosen again for each one and replaces the aspect
  // fit set in the constructor.
  m_imageView->setContentMode(contentModeByImage(image));
}

void ZQFullScreenImageView::fallBack() {
  // A thumbnail brings the viewer to full opacity as a loaded picture does, but keeps the current
  // content mode. Without one the alpha is left alone.
  if (!m_thumbnail.isNull()) {
    setAlpha(1);
    m_imageView->setImage(m_thumbnail);
  } else {
    ZQTranslucenceView::showTipsWithTitle(kLoadFailedTip);
  }
}

void ZQFullScreenImageView::showImageFromReomteWithEntityId(qint64 entityId, qint64 entityType) {
  // Checked before the fade starts, while the viewer is still at alpha 0, so the user sees the tip
  // and no flash of black.
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
    ZQTranslucenceView::showTipsWithTitle(kNoNetworkTip, QStringLiteral("wifi_home"));
    removeFromSuperview();  // it never shows
    return;
  }
  QPointer<ZQFullScreenImageView> self(this);
  // Two requests follow the fade: the first asks the service for picUrl, the second fetches the
  // picture at that address. The spinner starts once for both and is stopped by whichever callback
  // settles the outcome.
  showWithCompleteHandler([self, entityId, entityType] {
    self->m_loadingView->setHidden(false);
    self->m_loadingView->startAnimating();
    auto api = std::make_shared<ZQGetPictureUrlApi>(
        QVariantMap{{QStringLiteral("entityId"), entityId}, {QStringLiteral("entityType"), entityType}});
    api->startWithParsedCompletionBlockWithSuccess(
        [self, api](ZQRequest&) {
          if (!self || self->m_closing) return;
          // An absent reply, or one that is not an object, becomes an empty picUrl through Qt's
          // defaults and goes on to the image call like any other address.
          const QJsonValue reply = api->responseJSONObject().value_or(QJsonValue());
          const QString picUrl = reply.toObject().value(QStringLiteral("picUrl")).toString();
          // The dynamic is shared, so its other holders see the full-size address too.
          if (self->m_dynamic) self->m_dynamic->bigTopicPic = picUrl;
          zq_setImageWithURLProcessCompleted(
              self->m_imageView, picUrl, self->m_thumbnail,
              [self](const ui::Image& image, const std::optional<NetError>& error, ImageCacheType, const QUrl&) {
                // Checked again because the viewer can also be closed during the second request.
                if (!self || self->m_closing) return;
                self->stopLoading();
                if (!error && !image.isNull()) self->showPicture(image);
                else self->fallBack();
              });
        },
        [self](ZQRequest&) {
          if (!self || self->m_closing) return;
          self->stopLoading();
          self->fallBack();
        });
  });
}

void ZQFullScreenImageView::showImageFromReomteWithUrl(const QString& url) {
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
    ZQTranslucenceView::showTipsWithTitle(kNoNetworkTip, QStringLiteral("wifi_home"));
    removeFromSuperview();  // it never shows
    return;
  }
  QPointer<ZQFullScreenImageView> self(this);
  showWithCompleteHandler([self, url] { self->loadImageFromRemoteWithUrl(url); });
}

void ZQFullScreenImageView::loadImageFromRemoteWithUrl(const QString& url) {
  QPointer<ZQFullScreenImageView> self(this);
  // A failure here leads straight to the tip; m_thumbnail is not consulted as it is on the entity
  // path.
  zq_setImageWithURL(m_imageView, url, ui::Image(),
                     [self](const ui::Image& image, const std::optional<NetError>& error, ImageCacheType, const QUrl&) {
                       if (!self || self->m_closing) return;
                       self->stopLoading();
                       if (!error && !image.isNull()) {
                         self->setAlpha(1);
                         self->m_imageView->setContentMode(contentModeByImage(image));
                       } else {
                         // The viewer stays dimmed at the opening alpha.
                         ZQTranslucenceView::showTipsWithTitle(kLoadFailedTip);
                       }
                     });
}

void ZQFullScreenImageView::loadImageFromLocalWithPath(const QString& path) {
  // An unreadable file gives an empty picture at full opacity.
  const ui::Image image = ui::Image::fromFile(path);
  // The picture is in place before the fade begins, so it appears together with the black
  // background; the handler then lifts the alpha from 0.6 to 1.
  m_imageView->setImage(image);
  m_imageView->setContentMode(contentModeByImage(image));
  QPointer<ZQFullScreenImageView> self(this);
  showWithCompleteHandler([self] { self->setAlpha(1); });
}

void ZQFullScreenImageView::willMoveToSuperview(ui::View* newSuperview) {
  ui::View::willMoveToSuperview(newSuperview);
  // Noted while the view is still attached, because didMoveToSuperview needs the old window after
  // the link to it has gone.
  if (!newSuperview) m_leftWindow = window();
}

void ZQFullScreenImageView::didMoveToSuperview() {
  ui::View::didMoveToSuperview();
  // Being added or moved to another superview also ends up here; only a real removal goes on to
  // the deletion.
  if (superview()) return;
  // Out of the view tree nothing else would free it. The window it was on owns it until
  // the deletion runs, so it goes with the window even when no further turn comes.
  if (m_leftWindow && !parent()) setParent(m_leftWindow.data());
  // Deferred because the removal can start inside this object's own methods, such as loadImage,
  // which still have to return.
  deleteLater();
}

ui::View* ZQFullScreenImageView::viewForZooming(ui::ScrollView*) { return m_imageView; }

void ZQFullScreenImageView::scrollViewDidZoom(ui::ScrollView*) {
  const DeviceProfile& device = Device::profile();
  // Zooming changes the image view's size, so it is centred again after each step; a 400 × 800
  // screen gives (200, 400).
  m_imageView->setCenter(QPointF(device.width / 2, device.height / 2));
}

}  // namespace zq
