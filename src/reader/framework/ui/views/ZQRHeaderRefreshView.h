#pragma once
// The pull-to-refresh header of the reader's shelf and store: a blurred picture behind the
// top of a list that stretches as the list is pulled down, an arrow that shows during the
// pull and flips over (0.3 s) when the pull is deep enough, a spinner while the host
// reloads, and views of the host (the bar, for one) that fade out as the pull deepens.
// It loads nothing: it publishes its state in `refreshState` (0 idle, 1 pulling, 2
// refreshing, 3 finished and then at once 0); the host reloads on 2 and calls
// `endRefresh` when done, with the finger up.
//
// What a scroll event does is decided by `scrollStep`, a pure function of the offset, the
// deceleration, the state and whether a flip runs.
#include <QPointer>
#include <memory>
#include <optional>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/LruCache.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace zq::ui {
class ActivityIndicatorView;
class ImageView;
class LayoutConstraint;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQRHeaderRefreshView : public ui::View {
 public:
  static constexpr double kBaseLine = 64;        // the header's least height
  static constexpr double kArrowAboveLine = 35;  // the arrow's and spinner's top, above the base line
  static constexpr qint64 kFlipMs = 300;

  enum State : quint64 { Idle = 0, Pulling = 1, Refreshing = 2, Finished = 3 };

  // What one scroll event at pull depth |offset| changes (unset: unchanged).
  struct Step {
    std::optional<double> viewsAlpha;
    std::optional<double> arrowAlpha;
    std::optional<double> spinnerAlpha;
    bool scale = false;  // the picture follows the pull
    std::optional<quint64> state;
    bool startFlip = false;
  };
  static Step scrollStep(double offset, bool decelerating, quint64 state, bool flipRunning, double minShowArrowDistance,
                         double minRefreshDistance);

  explicit ZQRHeaderRefreshView(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  Observable<quint64>& refreshState() { return m_refreshState; }
  quint64 refreshStateValue() const { return m_refreshState.get(); }
  double minRefreshDistance() const { return m_minRefreshDistance; }
  double minShowArrowDistance() const { return m_minShowArrowDistance; }
  Observable<bool>& scrollTouchUp() { return m_scrollTouchUp; }
  bool isScrollTouchUp() const { return m_scrollTouchUp.get(); }
  void setScrollTouchUp(bool up) { m_scrollTouchUp.set(up); }
  bool isStretchVertical() const { return m_stretchVertical; }
  void setStretchVertical(bool on) { m_stretchVertical = on; }
  bool isFlipRunning() const { return m_flipRunning; }

  ui::ImageView* backgroundImage() const { return m_backgroundImage; }
  ui::ImageView* arrowImage() const { return m_arrowImage; }
  ui::ActivityIndicatorView* loadingView() const { return m_loadingView; }
  const std::shared_ptr<ui::LayoutConstraint>& arrowTopConstraint() const { return m_arrowTopConstraint; }
  const std::shared_ptr<ui::LayoutConstraint>& loadingViewTopConstraint() const { return m_loadingViewTopConstraint; }
  QRectF restFrame() const { return m_restFrame; }

  void didMoveToSuperview() override;
  void layoutSubviews() override;

  // The host's call from every scroll event of its list.
  void changeAlphaAndFrameWithScrollView(ui::ScrollView* scrollView, const QList<QObject*>& handleViews);
  void endRefresh();
  // A URL: the picture loads it blurred (cross-faded over 1 s when animated); none: the
  // default picture blurred (kept when it already shows: it is the same picture). The URL
  // that shows already changes nothing; the last few covers are kept blurred, so a banner
  // that comes round again shows its cover without loading or blurring it again.
  void changeBackgroundImageWithImageUrl(const QString& url, bool animated);
  static constexpr std::size_t kBlurredCoversKept = 8;
  // The app's background picture at the screen's width.
  static ui::Image defaultBackgroundImage();

  void updateFrameWithPosition(double position);
  void changeScaleWithPosition(double position);
  void updateAlphaWithPosition(double position, const QList<QObject*>& views, bool decelerating);
  static void changeAlphaWithViews(const QList<QObject*>& views, double alpha);

 private:
  void startFlip();
  void showBlurred(const ui::Image& blurred, bool animated, double duration);
  void fitBlurredToFrame(bool animated, double duration);

  Observable<quint64> m_refreshState{Idle};
  double m_minRefreshDistance = 50;
  double m_minShowArrowDistance = 30;
  bool m_flipRunning = false;
  Observable<bool> m_scrollTouchUp{true};
  QRectF m_restFrame;
  bool m_stretchVertical = false;
  ui::ImageView* m_backgroundImage = nullptr;
  bool m_showsDefaultBackground = false;  // the default picture blurred, no URL asked for since
  QString m_coverUrl;                     // the cover asked for last (shown, or on its way)
  LruCache<QString, ui::Image> m_blurredCovers{kBlurredCoversKept};  // by URL, at the cover's size
  // The picture blurred at its own size, and the part of it the frame shows at the frame's
  // pixels: that one is drawn 1:1 at every frame instead of scaled again at each.
  ui::Image m_blurred;
  QSize m_fittedPixels;
  ui::ImageView* m_arrowImage = nullptr;
  ui::ActivityIndicatorView* m_loadingView = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_arrowTopConstraint;
  std::shared_ptr<ui::LayoutConstraint> m_loadingViewTopConstraint;
  DispatchHandle m_flipEnd;
};

}  // namespace zq
