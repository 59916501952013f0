#pragma once
// One picture over the whole key window, on black, pinch to zoom (half to double size),
// a tap anywhere closes it. For an announcer's cover or a group post's picture the
// full-size address is asked of the service first; the caller's thumbnail stands in
// whenever the full picture cannot be had. A local file shows at once. Without a network,
// or with no picture to ask for, it goes again at once (after the no-network tip).
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace zq::ui {
class ImageView;
class ActivityIndicatorView;
class Window;
}  // namespace zq::ui

namespace zq {

class ZQAnnouncer;
class ZQListenerGroupDynamic;

class ZQFullScreenImageView : public ui::View, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr qint64 kAnnouncerEntityType = 10;
  static constexpr qint64 kDynamicEntityType = 6;
  static constexpr double kOpenAlpha = 0.6;

  // Each creates a viewer at alpha 0 on the key window and starts loading; the window
  // owns it until it closes. Null when there is no key window. However it leaves its
  // superview (its own close, or anyone removing it), it is deleted on the next turn and
  // until then belongs to the window it was on.
  static ZQFullScreenImageView* showWithAnnounce(std::shared_ptr<ZQAnnouncer> announcer, const ui::Image& thumbnail);
  static ZQFullScreenImageView* showWithDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic,
                                                const ui::Image& thumbnail);
  static ZQFullScreenImageView* showLocalImageWithPath(const QString& path);

  explicit ZQFullScreenImageView(const QRectF& frame, QObject* parent = nullptr);

  // Picks the source: a failed local post's file, a post's picture, an announcer's cover.
  void loadImage();
  void showImageFromReomteWithEntityId(qint64 entityId, qint64 entityType);
  void showImageFromReomteWithUrl(const QString& url);
  void loadImageFromRemoteWithUrl(const QString& url);
  void loadImageFromLocalWithPath(const QString& path);
  void showWithCompleteHandler(std::function<void()> handler);
  void hideFullScreenView();

  const std::shared_ptr<ZQListenerGroupDynamic>& dynamic() const { return m_dynamic; }
  void setDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic) { m_dynamic = std::move(dynamic); }
  const std::shared_ptr<ZQAnnouncer>& announcer() const { return m_announcer; }
  void setAnnouncer(std::shared_ptr<ZQAnnouncer> announcer) { m_announcer = std::move(announcer); }
  ui::ScrollView* scrollView() const { return m_scrollView; }
  ui::ImageView* imageView() const { return m_imageView; }
  ui::ActivityIndicatorView* loadingView() const { return m_loadingView; }
  ui::Image thumbnail() const { return m_thumbnail; }
  void setThumbnail(const ui::Image& thumbnail) { m_thumbnail = thumbnail; }

  ui::View* viewForZooming(ui::ScrollView* scrollView) override;
  void willMoveToSuperview(ui::View* newSuperview) override;
  void didMoveToSuperview() override;
  void scrollViewDidZoom(ui::ScrollView* scrollView) override;

 private:
  static ZQFullScreenImageView* createOnKeyWindow();
  void showPicture(const ui::Image& image);
  void stopLoading();
  // The thumbnail when there is one, else the failure tip.
  void fallBack();

  std::shared_ptr<ZQListenerGroupDynamic> m_dynamic;
  std::shared_ptr<ZQAnnouncer> m_announcer;
  ui::ScrollView* m_scrollView = nullptr;
  ui::ImageView* m_imageView = nullptr;
  ui::ActivityIndicatorView* m_loadingView = nullptr;
  ui::Image m_thumbnail;
  // The window it is leaving, which keeps it until its deletion runs.
  QPointer<ui::Window> m_leftWindow;
  bool m_closing = false;
};

}  // namespace zq
