#pragma once
// Drives the view layer from tests: finds views, taps and drags through the real hit
// test and recognisers, types through the edit pipeline, moves the clock, renders PNGs
// and dumps the tree. While a driver lives, animations run in instant mode and a
// virtual clock is installed (unless the test installed one already).
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zq {
class VirtualClock;
}

namespace zq::ui {

class View;
class ScrollView;
class TextField;
class TextView;
class Window;

class UiDriver {
 public:
  enum class AnimationMode { Instant, Stepped };
  explicit UiDriver(AnimationMode mode = AnimationMode::Instant);
  ~UiDriver();
  UiDriver(const UiDriver&) = delete;
  UiDriver& operator=(const UiDriver&) = delete;

  // ---- finding (in every visible window, topmost first, unless a root is given) ----
  View* findByText(const QString& text, View* root = nullptr) const;
  View* findByAccessibilityLabel(const QString& label, View* root = nullptr) const;
  View* findByTag(int tag, View* root = nullptr) const;
  QList<View*> findAllByClass(const char* className, View* root = nullptr) const;
  // "Class/Class[2]/…": each step a class name with an optional index among the matches
  // among the previous step's descendants.
  View* findByPath(const QString& path, View* root = nullptr) const;
  // In a visible window, not hidden, alpha > 0.01 up the chain, and not clipped away.
  bool isVisibleOnScreen(const View* view) const;
  // Accessibility elements of `root` (all windows when null) in reading order.
  QList<View*> accessibilityElements(View* root = nullptr) const;

  // ---- alerts and action sheets ----
  struct AlertInfo {
    bool actionSheet = false;
    QString title, message;
    QStringList buttons;  // action titles, in the order they were added
  };
  // The alert or action sheet on screen, if any.
  std::optional<AlertInfo> visibleAlert() const;
  // Taps the visible alert's button with this title through the real hit test; false
  // when no alert shows or it has no such button.
  bool tapAlertButton(const QString& title);

  // ---- touches (screen points) ----
  // Down, 50 ms on the clock, up. False when nothing took the touch.
  bool tapAt(const QPointF& screenPoint);
  // Taps the centre of the view's visible part; false when something else would get it.
  bool tap(View* view);
  bool tapText(const QString& text);
  bool tapAccessibilityLabel(const QString& label);
  bool doubleTap(View* view);
  bool longPress(View* view, qint64 ms = 600);
  // A finger path from `from` by `delta` in `steps` moves over `durationMs`.
  void swipe(const QPointF& from, const QPointF& delta, qint64 durationMs = 100, int steps = 5);
  void pan(const QPointF& from, const QPointF& delta, qint64 durationMs = 400, int steps = 10);
  // Two fingers around `center`, horizontally `fromSpread` apart, moving to `toSpread`.
  void pinch(const QPointF& center, double fromSpread, double toSpread, qint64 durationMs = 300, int steps = 6);

  // ---- scrolling ----
  // A whole drag through the scroll view's pipeline (all delegate calls), then settle.
  // `velocity` is the finger's at release, in points per second.
  void drag(ScrollView* scrollView, const QPointF& delta, const QPointF& velocity = QPointF());
  // Drags until the offset is exactly `offset` and releases without speed.
  void dragTo(ScrollView* scrollView, const QPointF& offset);
  // Pulls down `distance` points past the top and releases.
  void pullToRefresh(ScrollView* scrollView, double distance);

  // ---- typing (into the first responder of the key window) ----
  TextField* focusedField() const;
  TextView* focusedTextView() const;
  // The typing calls go to the focused text field or text view.
  bool type(const QString& text);  // one character at a time
  bool paste(const QString& text);
  void pressReturn();
  bool clear();
  bool compose(const QString& preedit);
  bool commit(const QString& text);

  // ---- the app ----
  void background();  // resign active, then enter the background
  void foreground();  // enter the foreground, then become active
  bool openUrl(const QString& url);
  void memoryWarning();
  void remoteEvent(int subtype);

  // ---- time ----
  void advance(qint64 ms);
  // Runs posted work, layout passes and instant animations until nothing is left.
  void settle();
  bool runUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
  VirtualClock& clock() const;

  // ---- output ----
  QImage render(View* view = nullptr, double scale = 0) const;  // the screen when null
  // Saves into `folder` (created); returns the file path, or "" on failure.
  QString savePng(const QString& folder, const QString& name, View* view = nullptr) const;
  QString dumpTree(View* root = nullptr) const;

 private:
  void fingerDown(const QPointF& p);
  void fingerMove(const QPointF& p);
  void fingerUp(const QPointF& p);
  QList<View*> roots(View* root) const;
  std::shared_ptr<VirtualClock> m_clock;
  bool m_ownsClock = false;
  int m_previousMode = 0;
};

}  // namespace zq::ui
