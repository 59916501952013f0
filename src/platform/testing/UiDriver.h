#pragma once
// Drives the view layer from tests: finds views, taps and drags through the real hit
// test and recognisers, types through the edit pipeline, moves the clock, renders PNGs
// and dumps the tree. While a driver lives, animations run in instant mode and a
// virtual clock is installed (unless the test installed one already).
#include "platform/ui/IndexPath.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QRegularExpression;

namespace zq {
class VirtualClock;
}

namespace zq::ui {

class View;
class ScrollView;
class TableView;
class TableViewCell;
class CollectionView;
class CollectionViewCell;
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
  // Class names are full ("zq::ui::TableViewCell") or short ("TableViewCell"); a view
  // matches a class it is or inherits.
  View* findByText(const QString& text, View* root = nullptr) const;
  View* findByAccessibilityLabel(const QString& label, View* root = nullptr) const;
  View* findByTag(int tag, View* root = nullptr) const;
  QList<View*> findAllByClass(const char* className, View* root = nullptr) const;
  // Every view whose visible text is `text`, or matches `pattern` (anywhere in the text
  // unless the pattern is anchored), depth-first.
  QList<View*> findAllByText(const QString& text, View* root = nullptr) const;
  QList<View*> findAllByText(const QRegularExpression& pattern, View* root = nullptr) const;
  // Every view of the tree(s), depth-first, each before its subviews.
  QList<View*> allViews(View* root = nullptr) const;
  template <typename T>
  QList<T*> findAll(View* root = nullptr) const {
    QList<T*> out;
    for (View* v : allViews(root))
      if (T* t = qobject_cast<T*>(v)) out.append(t);
    return out;
  }
  // "Class/Class[2]/…": each step a class name with an optional index among the matches
  // among the previous step's descendants.
  View* findByPath(const QString& path, View* root = nullptr) const;
  // The cell showing `path`, scrolled into view first when it is off screen; null when the
  // table or collection has no such row or item.
  TableViewCell* cellAt(TableView* table, const IndexPath& path);
  CollectionViewCell* cellAt(CollectionView* collection, const IndexPath& path);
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
  // Taps the centre of the view's visible part. False, with lastFailure() saying why, when
  // the view is missing, hidden, outside the window, disabled or covered by another view,
  // or when nothing took the touch.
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
  // Why `view` cannot be tapped ("" when it can: shown, enabled and reached by the hit
  // test at the centre of its visible part, which goes to `point`).
  QString whyNotTappable(View* view, QPointF* point) const;
  // Why the last tap, tapText, tapAccessibilityLabel, doubleTap, longPress or
  // tapAlertButton failed ("" after a success), for the test to print.
  QString lastFailure() const { return m_lastFailure; }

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
  // Runs posted work, layout passes, instant animations and clock work whose time has come
  // until none is left (the clock does not move). Bounded: false when work still came
  // after many rounds (something re-posts itself).
  bool settle();
  // Runs the real event loop until `condition` holds or `timeoutMs` of wall time pass;
  // returns the condition, for the caller to assert. The default leaves a loaded machine
  // several times what the slowest such wait needs alone, and still fails a condition
  // that never comes within seconds; a condition that holds returns at once.
  static constexpr int kRunUntilMs = 8000;
  [[nodiscard]] bool runUntil(const std::function<bool()>& condition, int timeoutMs = kRunUntilMs);
  VirtualClock& clock() const;
  // The screen's first frame comes as the window host paints it: once a window is key,
  // settle() and runUntil() show it (ui::FirstFrame), and the work a launch left until
  // then (the home tab's pages among it) runs in their next rounds. A test of what comes
  // before that frame holds it, and shows it itself with FirstFrame::markShown().
  void holdFirstFrame(bool held = true) { m_firstFrameHeld = held; }

  // ---- output ----
  QImage render(View* view = nullptr, double scale = 0) const;  // the screen when null
  // Saves picture(view) into `folder` (created); returns the file path, or "" on failure.
  // Refused while the fixed text metrics (FixedMetrics) are installed: it then saves
  // nothing, logs a critical message in "zq.testing.pictures" (which fails the running
  // test) and returns "".
  QString savePng(const QString& folder, const QString& name, View* view = nullptr) const;
  // What savePng saves: the screen (or `view`) as render() draws it, with the status bar
  // at kPictureTime whatever the clock says, on an opaque ground: the nearest opaque
  // background of a view it lies in (the screen's), white when it lies in none (a cell
  // alone, or a screen where no window draws).
  QImage picture(View* view = nullptr) const;
  static constexpr const char* kPictureTime = "9:41";
  // The status bar shows kPictureTime while one lives (pictures taken another way).
  struct PictureTime {
    PictureTime();
    ~PictureTime();
    PictureTime(const PictureTime&) = delete;
    PictureTime& operator=(const PictureTime&) = delete;
  };
  QString dumpTree(View* root = nullptr) const;

  // ---- reference checks ----
  // Reference files live in `referenceFolder` (a test area's tests/<area>/reference/);
  // what a failed check saw goes to `outputFolder`. With ZQ_UPDATE_REFERENCES=1 in the
  // environment the checks record what they see as the new references and pass.
  void setReferenceFolders(const QString& referenceFolder, const QString& outputFolder);
  struct Check {
    bool matches = false;
    QString message;  // what differed and where the files are; "" when it matched
    explicit operator bool() const { return matches; }
  };
  // The screen (or `view`) rendered now against `<name>.png`. Pixels whose channels
  // differ by at most `tolerance` count as equal, and up to `maxDifferingFraction` of the
  // pixels may differ beyond it (font antialiasing). On a mismatch `<name>.actual.png`
  // and `<name>.diff.png` (differing pixels red over a faded copy) are written.
  Check checkPng(const QString& name, View* view = nullptr, int tolerance = 16, double maxDifferingFraction = 0.0002) const;
  // dumpTree(root) against `<name>.tree.txt`; `<name>.actual.tree.txt` on a mismatch.
  Check checkTree(const QString& name, View* root = nullptr) const;
  struct ImageDifference {
    bool sameSize = false;
    int differing = 0;  // pixels beyond the tolerance
    int maxDelta = 0;   // the largest channel difference seen
    QImage diff;        // differing pixels red over a faded copy of `actual`
  };
  static ImageDifference compareImages(const QImage& expected, const QImage& actual, int tolerance);

 private:
  void fingerDown(const QPointF& p);
  void fingerMove(const QPointF& p);
  void fingerUp(const QPointF& p);
  QList<View*> roots(View* root) const;
  bool fail(const QString& why);
  // A gesture whose view was deleted while the driver settled the screens before it.
  bool failGone();
  std::shared_ptr<VirtualClock> m_clock;
  QString m_lastFailure;
  QString m_referenceFolder, m_outputFolder;
  bool m_ownsClock = false;
  bool m_firstFrameHeld = false;
  bool showFirstFrame() const;  // true when it showed the frame now
  int m_previousMode = 0;
};

}  // namespace zq::ui
