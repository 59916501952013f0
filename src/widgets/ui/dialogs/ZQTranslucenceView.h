#pragma once
// The full-screen dimming overlay that hosts one pop-up view (an alert, a bottom sheet or
// a screen's own panel) on the key window, and the class-level calls that show transient
// tips. The overlay never closes itself: taps on the dimmed area are reported to the
// delegate (or else the block), and whoever receives them removes the overlay.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQTranslucenceView;

class ZQTranslucenceViewDelegate {
 public:
  virtual ~ZQTranslucenceViewDelegate() = default;
  virtual void translucenceViewDidEndTouch(ZQTranslucenceView* view, ui::View* customView) = 0;
};

class ZQTranslucenceView : public ui::View {
  Q_OBJECT
 public:
  // The overlay and the hosted view, on every reported touch.
  using CallBack = std::function<void(ZQTranslucenceView* view, ui::View* customView)>;

  // Callers pass the main screen's bounds. The dimming layer takes the bounds given here.
  explicit ZQTranslucenceView(const QRectF& frame, QObject* parent = nullptr);

  ui::View* customShowView() const { return m_customShowView; }
  bool touchInCustomViewForbidDismiss() const { return m_forbid; }
  void setTouchInCustomViewForbidDismiss(bool forbid) { m_forbid = forbid; }
  CallBack callBackBlock() const { return m_callBack; }
  void setCallBackBlock(CallBack block) { m_callBack = std::move(block); }
  ZQTranslucenceViewDelegate* delegate() const { return m_delegate.get(); }
  // Held weakly: with an owner it reads as null once the owner is gone.
  void setDelegate(ZQTranslucenceViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  // Stored only; the dimming stays at 0.5 whatever is set here.
  double backgroundAlpha() const { return m_backgroundAlpha; }
  void setBackgroundAlpha(double alpha) { m_backgroundAlpha = alpha; }
  // The black layer under the hosted view.
  ui::View* dimmingView() const { return m_dimming; }

  // Adds `view` and puts the overlay on top of the key window, without animation.
  void showView(ui::View* view);
  // The same with an entrance: 0 pops the view (scale 1.2 → 1.05 → 1 in 0.3 s, its frame
  // untouched), any other type slides it up from the bottom edge to its frame in 0.4 s.
  void showView(ui::View* view, qint64 animationType);

  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesMoved(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesCancelled(const ui::TouchSet& touches, ui::TouchEvent* event) override;

  // A new overlay with the main screen's bounds showing `view`; `block` is stored after
  // the view is shown and hears every reported touch.
  static void showCustomView(ui::View* view, bool touchForbid, qint64 animationType, CallBack block);

  // ---- tips ----
  // A tip of `title` (with the named icon, none when null) in `container` (the key window
  // when null), 70 pt above its bottom edge (`bottom`; higher where it would lie over a
  // control it keeps clear of) or below its top, removed after `time` seconds. An empty title shows nothing and replaces nothing.
  static void showTipsWithTitle(const QString& title);
  static void showTipsWithTitle(const QString& title, const QString& iconName);
  static void showTipsWithTitle(const QString& title, const QString& iconName, double time);
  static void showTipsWithTitle(const QString& title, const QString& iconName, double time, ui::View* container);
  static void showTipsWithTitle(const QString& title, const QString& iconName, double time, ui::View* container,
                                bool bottom);
  static void showTopTipsWithTitle(const QString& title);
  // "无可用网络，请检查您的网络!" with the "wifi_home" icon.
  static void showNetErrorTips();
  // A bottom tip on the key window that stays until another tip replaces it.
  static void showManualCloseTipsWithTitle(const QString& title, const QString& iconName);
  // Kept for callers; shows nothing.
  static void showUmengTipsWithTitle(const QString& title);
  // A floating control (a screen's "+" button at the lower right) that bottom tips keep
  // clear of: while it shows in the tip's container where the tip would lie over it, the
  // tip stands 10 pt above it instead. Held weakly, for the control's life.
  static void keepBottomTipsClearOf(ui::View* control);

 private:
  void reportTouch(const ui::TouchSet& touches);

  ui::View* m_dimming = nullptr;
  QPointer<ui::View> m_customShowView;
  bool m_forbid = false;
  CallBack m_callBack;
  ui::WeakDelegate<ZQTranslucenceViewDelegate> m_delegate;
  double m_backgroundAlpha = 0;
};

}  // namespace zq
