// Windows: hidden observers, key hooks, the status bar, transitions; and the desktop host
// turning mouse clicks into touches that fire a button.
#include "UiTestFixture.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Layer.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Render.h"
#include "platform/ui/Label.h"
#include "platform/ui/MinuteTurn.h"
#include "platform/ui/Button.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WindowHost.h"
#include "support/PaintRects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStringList>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <optional>

namespace zq::ui::test {
namespace {

using Windows = UiTest;

// `n` frames of the host at 60 Hz on the driver's clock, each with the turn of the event
// loop the host draws in.
void runFrames(UiDriver& driver, int n) {
  for (int i = 0; i < n; ++i) {
    driver.advance(16);
    QCoreApplication::processEvents();
  }
}

// One such frame: whether the host drew (what moves is drawn again once it has moved a
// pixel of the window, which may take longer than a frame).
bool runFrame(UiDriver& driver, const WindowHost& host) {
  const int before = host.framesDrawn();
  runFrames(driver, 1);
  return host.framesDrawn() != before;
}

TEST_F(Windows, HiddenObserversKeyHooksAndTheStatusBar) {
  Window other;
  QList<bool> seen;
  QObject owner;
  other.observeHidden(&owner, [&](bool hidden) { seen << hidden; });
  QStringList becameKey;
  Window::addDidBecomeKeyHook(&owner, [&](Window* w) { becameKey << (w == &other ? "other" : "main"); });
  other.makeKeyAndVisible();
  other.setWindowHidden(true);
  window->makeKey();
  EXPECT_EQ(seen, (QList<bool>{false, true}));
  EXPECT_EQ(becameKey, (QStringList{"other", "main"}));
  EXPECT_EQ(Window::keyWindow(), window.get());

  EXPECT_EQ(StatusBar::height(), 20);
  StatusBar::setInCall(true);
  EXPECT_EQ(StatusBar::height(), 40);
  StatusBar::setHidden(true);
  EXPECT_EQ(StatusBar::height(), 0);
  StatusBar::setHidden(false);
  StatusBar::setInCall(false);
  EXPECT_EQ(window->frame(), QRectF(0, 0, 375, 667)) << "the status bar is no inset";
}

// A pop-up's window goes, hidden or deleted, while it is key: the topmost window the user
// still sees becomes key (hidden ones are passed over), so the next pop-up, tip or keyboard
// finds it.
TEST_F(Windows, TheKeyPassesToTheTopmostVisibleWindowWhenTheKeyWindowGoes) {
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "hidden");
    window->makeKey();
    Window banner;
    banner.setWindowLevel(kWindowLevelAlert);
    banner.setWindowHidden(false);
    Window hiddenAbove;
    hiddenAbove.setWindowLevel(kWindowLevelAlert + 2);
    auto popup = std::make_unique<Window>();
    popup->setWindowLevel(kWindowLevelAlert + 1);
    popup->makeKeyAndVisible();
    ASSERT_EQ(Window::keyWindow(), popup.get());
    QObject owner;
    QList<Window*> becameKey;
    Window::addDidBecomeKeyHook(&owner, [&](Window* w) { becameKey << w; });

    if (deleted)
      popup.reset();
    else
      popup->setWindowHidden(true);
    EXPECT_EQ(Window::keyWindow(), &banner);
    EXPECT_EQ(becameKey, QList<Window*>{&banner});

    // Once the banner goes too, the app's window is key again.
    banner.setWindowHidden(true);
    EXPECT_EQ(Window::keyWindow(), window.get());
  }
}

TEST_F(Windows, ReplacingTheRootViewTearsTheOldOneDown) {
  QPointer<View> old(root);
  auto* next = new View;
  window->setRootView(next);
  driver->settle();
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(next->frame(), window->bounds());
  EXPECT_EQ(window->subviews().first(), next);
}

using SteppedWindows = SteppedUiTest;

TEST_F(SteppedWindows, CrossDissolveTransitionCompletesAfterItsDuration) {
  auto* v = new View(QRectF(0, 0, 100, 100));
  v->setBackgroundColor(Qt::red);
  root->addSubview(v);
  bool finished = false;
  Animator::transition(v, 0.3, TransitionKind::CrossDissolve, [&] { v->setBackgroundColor(Qt::blue); },
                       [&](bool f) { finished = f; });
  EXPECT_EQ(v->backgroundColor(), QColor(Qt::blue));
  EXPECT_TRUE(v->hasViewAnimations());
  const QImage mid = driver->render(nullptr);
  driver->advance(150);
  const QImage half = driver->render(nullptr);
  EXPECT_NE(mid.pixelColor(100, 100), half.pixelColor(100, 100)) << "the old look fades";
  driver->advance(150);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(v->hasViewAnimations());
  EXPECT_EQ(driver->render(nullptr).pixelColor(100, 100), QColor(Qt::blue));
}

TEST_F(Windows, LaunchWorkWaitsForTheHostsFirstPaintThenRunsInOrderOutsideIt) {
  FirstFrame::resetForTesting();
  driver->holdFirstFrame();  // the host paints the frame here, not the driver
  QStringList ran;
  bool painting = false;
  for (const char* name : {"a", "b"})
    FirstFrame::whenShown([&ran, &painting, name] { ran << (painting ? QStringLiteral("in paint") : QString::fromLatin1(name)); });
  driver->settle();
  EXPECT_TRUE(ran.isEmpty()) << "nothing runs before a frame was shown";
  EXPECT_FALSE(FirstFrame::isShown());

  WindowHost host;
  host.setAttribute(Qt::WA_DontShowOnScreen);
  painting = true;
  host.grab();  // paints the window once
  painting = false;
  EXPECT_TRUE(FirstFrame::isShown());
  EXPECT_TRUE(driver->runUntil([&] { return ran.size() == 2; }, 3000));
  EXPECT_EQ(ran, (QStringList{"a", "b"}));

  // Work queued after the frame goes to the next turn; a second paint queues nothing again.
  FirstFrame::whenShown([&] { ran << QStringLiteral("c"); });
  EXPECT_EQ(ran.size(), 2);
  host.grab();
  EXPECT_TRUE(driver->runUntil([&] { return ran.size() == 3; }, 3000));
  driver->settle();
  EXPECT_EQ(ran, (QStringList{"a", "b", "c"}));
  FirstFrame::resetForTesting();
}

TEST_F(Windows, TheHostTurnsClicksIntoTouchesAndWheelsIntoDrags) {
  WindowHost host;
  host.setAttribute(Qt::WA_DontShowOnScreen);
  host.show();
  auto* button = new Button(Button::Type::System);
  button->setTitle("OK");
  button->setFrame(QRectF(100, 300, 175, 44));
  int taps = 0;
  button->addTarget(nullptr, TouchUpInside, [&](Control*) { ++taps; });
  root->addSubview(button);
  driver->settle();
  const QPointF p(187.5, 322);
  QMouseEvent press(QEvent::MouseButtonPress, p, host.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, p, host.mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&host, &press);
  driver->advance(50);
  QCoreApplication::sendEvent(&host, &release);
  driver->settle();
  EXPECT_EQ(taps, 1);

  auto* sv = new ScrollView;
  sv->setFrame(QRectF(0, 0, 375, 200));
  sv->setContentSize(QSizeF(375, 2000));
  root->addSubview(sv);
  driver->settle();
  const QPointF in(100, 100);
  QWheelEvent wheel(in, host.mapToGlobal(in), QPoint(0, -60), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&host, &wheel);
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 60));
  EXPECT_TRUE(sv->isDragging());
  EXPECT_TRUE(driver->runUntil([&] { return !sv->isDragging(); }, 3000)) << "the drag ends when the wheel stops";
}

TEST_F(Windows, TheHostLaysAPlainTextEditorOverTheFocusedTextViewAndEditsGoThroughItsPipeline) {
  WindowHost host;
  host.setAttribute(Qt::WA_DontShowOnScreen);
  host.show();
  struct Delegate : TextViewDelegate {
    QStringList asked;
    bool textViewShouldChangeText(TextView*, int start, int length, const QString& text) override {
      asked << QString("%1,%2,%3").arg(start).arg(length).arg(text);
      return text != "x" && text != "\n";  // refuses "x", and return (it sends instead)
    }
  } delegate;
  auto* view = new TextView;
  view->setFrame(QRectF(20, 500, 300, 60));
  view->setDelegate(&delegate);
  root->addSubview(view);
  driver->settle();
  QPlainTextEdit* editor = host.findChild<QPlainTextEdit*>();
  EXPECT_TRUE(!editor || editor->isHidden()) << "no editor before the view has focus";

  view->setText("ab");
  ASSERT_TRUE(view->becomeFirstResponder());
  editor = host.findChild<QPlainTextEdit*>();
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(view->isHostEditorActive());
  EXPECT_EQ(editor->toPlainText(), "ab");
  EXPECT_EQ(editor->geometry(), QRect(25, 508, 290, 46))
      << "over the text inside the container inset and padding, and two points of the bottom inset";

  auto key = [&](int k, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(editor, &press);
  };
  key(Qt::Key_C, "c");
  EXPECT_EQ(view->text(), "abc");
  key(Qt::Key_X, "x");
  EXPECT_EQ(view->text(), "abc");
  EXPECT_EQ(editor->toPlainText(), "abc") << "a refused key is undone in the editor";
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(view->text(), "abc");
  EXPECT_EQ(editor->toPlainText(), "abc");

  // An input method's composition becomes the view's marked text (the editor shows it in
  // its own preedit area); the commit replaces it as one edit.
  QInputMethodEvent preedit("zhong", {});
  QCoreApplication::sendEvent(editor, &preedit);
  EXPECT_EQ(view->text(), "abczhong");
  EXPECT_EQ(view->markedTextRange(), std::make_pair(3, 5));
  EXPECT_EQ(editor->toPlainText(), "abc");
  QInputMethodEvent commit;
  commit.setCommitString("中");
  QCoreApplication::sendEvent(editor, &commit);
  EXPECT_EQ(view->text(), "abc中");
  EXPECT_EQ(view->markedTextRange(), std::make_pair(-1, 0));
  EXPECT_EQ(editor->toPlainText(), "abc中");
  // A refused composition leaves the text as it was; a cancelled one takes its text away.
  QInputMethodEvent refused("x", {});
  QCoreApplication::sendEvent(editor, &refused);
  EXPECT_EQ(view->text(), "abc中");
  EXPECT_EQ(view->markedTextRange(), std::make_pair(-1, 0));
  QInputMethodEvent again("wen", {});
  QCoreApplication::sendEvent(editor, &again);
  EXPECT_EQ(view->text(), "abc中wen");
  QInputMethodEvent cancel;
  QCoreApplication::sendEvent(editor, &cancel);
  EXPECT_EQ(view->text(), "abc中");
  EXPECT_EQ(editor->toPlainText(), "abc中");
  EXPECT_EQ(delegate.asked,
            (QStringList{"2,0,c", "3,0,x", "3,0,\n", "3,0,zhong", "3,5,中", "4,0,x", "4,0,wen", "4,3,"}));

  view->setSelectedRange(1, 0);
  ASSERT_TRUE(view->insertText("d"));  // code inserting at the cursor
  EXPECT_EQ(editor->toPlainText(), "adbc中");
  view->setText("");  // code, as after a send: the editor follows at once
  EXPECT_EQ(editor->toPlainText(), "");
  EXPECT_EQ(delegate.asked.size(), 9) << "setText asks nothing";

  view->resignFirstResponder();
  EXPECT_TRUE(editor->isHidden());
  EXPECT_FALSE(view->isHostEditorActive());
}

// A box one line high that grows with its text, as a letter or comment field does: typed
// on past its first line, the editor over it shows the text from its first line, not
// the last line alone with the room below it empty.
TEST_F(Windows, TheEditorOverAGrowingTextViewShowsItsTextFromTheFirstLine) {
  WindowHost host;
  host.setAttribute(Qt::WA_DontShowOnScreen);
  host.show();
  auto* view = new TextView;
  view->setFont(TextMetrics::shared().font(16));
  struct Grower : TextViewDelegate {
    void textViewDidChange(TextView* v) override {
      QRectF f = v->frame();
      f.setHeight(v->contentSize().height());
      v->setFrame(f);
    }
  } grower;
  view->setDelegate(&grower);
  root->addSubview(view);
  view->setFrame(QRectF(20, 400, 200, view->contentSize().height()));
  driver->settle();
  ASSERT_TRUE(view->becomeFirstResponder());
  auto* editor = host.findChild<QPlainTextEdit*>();
  ASSERT_TRUE(editor);
  const int oneLine = editor->geometry().height();
  for (const QChar c : QStringLiteral("one two three four five six seven eight nine ten eleven twelve")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(editor, &press);
    runFrames(*driver, 1);
  }
  ASSERT_GE(view->frame().height(), 2 * TextMetrics::shared().lineHeight(view->font())) << "the box grew";
  EXPECT_GT(editor->geometry().height(), oneLine) << "and the editor with it";
  EXPECT_EQ(editor->cursorForPosition(QPoint(1, 1)).position(), 0) 
      << "the first line shows at the top; scrolled by " << editor->verticalScrollBar()->value();
  EXPECT_EQ(editor->textCursor().position(), view->text().size());
  const QRect caret = editor->cursorRect();
  EXPECT_TRUE(editor->viewport()->rect().contains(caret.center())) << "and the caret at the end";
}

// The host draws a frame only when something changed or moves on screen; with nothing to
// draw its frames stop (no timer of its own waits on the clock but the status bar's minute).
TEST_F(Windows, TheHostDrawsOnlyWhatChangesOrMovesOnScreen) {
  WindowHost host;
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  host.installEventFilter(&counter);
  host.show();
  // A second of frames, as the clock moves them; the paints they drew.
  const auto paintsOverASecond = [&] {
    const int before = counter.paints;
    runFrames(*driver, 60);
    return counter.paints - before;
  };
  auto* turning = new View(QRectF(20, 100, 40, 40));
  turning->setBackgroundColor(Qt::red);
  auto* scroller = new ScrollView;
  scroller->setFrame(QRectF(0, 300, 375, 100));
  scroller->setContentSize(QSizeF(375, 2000));
  scroller->setClipsToBounds(true);
  root->addSubview(scroller);
  scroller->addSubview(turning);
  driver->settle();
  paintsOverASecond();
  EXPECT_EQ(paintsOverASecond(), 0) << "a static screen draws nothing";
  EXPECT_EQ(driver->clock().pendingCount(), 1) << "and sets no frame on the clock: the minute alone waits";

  // A turn a second: its rim moves far more than a device pixel from frame to frame.
  auto turn = LayerAnimation::basic("transform.rotation.z");
  turn->toValue = 2 * M_PI;
  turn->duration = 1;
  turn->repeatCount = HUGE_VAL;
  turn->cumulative = true;
  turn->removedOnCompletion = false;
  turning->layer().addAnimation(turn, "turn");
  EXPECT_GE(paintsOverASecond(), 30) << "a turning view on screen is drawn at the frame rate";

  struct Case {
    const char* what;
    std::function<void()> still, undo;
  };
  const Case cases[] = {
      {"paused (speed 0)", [&] { turning->layer().setSpeed(0); }, [&] { turning->layer().setSpeed(1); }},
      {"its superview paused", [&] { scroller->layer().setSpeed(0); }, [&] { scroller->layer().setSpeed(1); }},
      {"hidden", [&] { turning->setHidden(true); }, [&] { turning->setHidden(false); }},
      {"under a hidden superview", [&] { scroller->setHidden(true); }, [&] { scroller->setHidden(false); }},
      {"scrolled out of its clipping scroll view", [&] { scroller->setContentOffset(QPointF(0, 500)); },
       [&] { scroller->setContentOffset(QPointF(0, 0)); }},
  };
  for (const Case& c : cases) {
    c.still();
    paintsOverASecond();  // the change itself is drawn once
    EXPECT_EQ(paintsOverASecond(), 0) << c.what;
    EXPECT_EQ(driver->clock().pendingCount(), 1) << c.what << ": the minute alone waits";
    c.undo();
    EXPECT_GE(paintsOverASecond(), 30) << c.what << ", then back: drawn at the frame rate again";
  }
  turning->layer().removeAnimation("turn");
  paintsOverASecond();
  EXPECT_EQ(paintsOverASecond(), 0) << "once the animation is gone";
}

// Wake-ups of the process's pooled worker threads so far (voluntary context switches of
// each: a thread going to sleep, to be woken again).
long pooledThreadWakeUps() {
  long total = 0;
  const QString tasks = QStringLiteral("/proc/self/task");
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks + u'/' + task + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("Thread (pooled)")) continue;
    QFile status(tasks + u'/' + task + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("voluntary_ctxt_switches:")) total += line.mid(24).trimmed().toLong();
  }
  return total;
}

// Whether every pooled worker thread is asleep: one that has just finished a piece of an
// earlier draw still has to go to sleep, which counts as a wake-up when it does.
bool pooledThreadsAsleep() {
  const QString tasks = QStringLiteral("/proc/self/task");
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks + u'/' + task + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("Thread (pooled)")) continue;
    QFile stat(tasks + u'/' + task + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // The state follows the command's closing parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size() || line.at(close + 2) != 'S') return false;
  }
  return true;
}

// On a desktop whose pixel ratio is not the phone's scale (offscreen: 1), any part of the
// window shows what one smoothed draw of the whole frame shows there, and painting it wakes
// none of the painter's worker threads.
TEST_F(Windows, AScreenShownScaledIsTheSmoothedFrameDrawnOnTheMainThread) {
  WindowHost host;
  host.show();
  root->setBackgroundColor(Qt::white);
  // Thin rows of colour at fractional places, across the edges of any band of rows.
  for (int i = 0; i < 40; ++i) {
    auto* stripe = new View(QRectF(i * 3.5, 5 + i * 16.25, 375 - i * 7, 0.75));
    stripe->setBackgroundColor(QColor::fromHsv(i * 9, 200, 180));
    root->addSubview(stripe);
  }
  auto* label = new Label(QStringLiteral("缩放的屏幕 scaled"));
  label->setFrame(QRectF(10, 28.5, 200, 20));
  root->addSubview(label);
  driver->settle();
  runFrames(*driver, 2);
  const QImage frame = host.lastFrame();
  ASSERT_FALSE(frame.isNull());
  ASSERT_NE(QSizeF(frame.size()), QSizeF(host.size()) * host.devicePixelRatioF()) << "the frame is shown scaled";
  // A worker that drew a piece of an earlier frame may not be asleep yet: they settle first.
  long pooledBefore = 0;
  ASSERT_TRUE(zq::test::spinUntil([&] {
    pooledBefore = pooledThreadWakeUps();
    return pooledThreadsAsleep() && pooledThreadWakeUps() == pooledBefore;
  })) << "the worker threads went back to sleep after the expected picture";
  const QRect parts[] = {host.rect(), QRect(0, 100, 375, 50), QRect(20, 63, 100, 2), QRect(0, 640, 375, 27)};
  QList<QImage> shown;
  for (const QRect& part : parts) shown << host.grab(part).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int i = 0; i < 5; ++i) host.grab();
  EXPECT_EQ(pooledThreadWakeUps() - pooledBefore, 0) << "worker threads woke to draw the window";
  // The reference is drawn only now: its one smoothed draw of the whole frame wakes the
  // workers, which may go back to sleep some time after it returns.
  QImage expected(host.size() * host.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  expected.setDevicePixelRatio(host.devicePixelRatioF());
  expected.fill(Qt::black);
  {
    QPainter p(&expected);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(host.rect()), frame);
  }
  for (int i = 0; i < int(std::size(parts)); ++i) {
    const QRect& part = parts[i];
    const QRect devicePart = QTransform::fromScale(host.devicePixelRatioF(), host.devicePixelRatioF()).mapRect(part);
    EXPECT_TRUE(shown[i] == expected.copy(devicePart))
        << "the part at " << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
  }
}

// A layout that applies the same look and frames again (as panels that take their fonts
// from a theme do in layoutSubviews) asks for no further layout or frame.
TEST_F(Windows, ALayoutThatSetsWhatItSetBeforeLeavesTheScreenIdle) {
  struct Themed : View {
    Label* label = new Label(QStringLiteral("购买提醒"));
    Button* button = new Button(Button::Type::Custom);
    int layouts = 0;
    Themed() {
      addSubview(label);
      addSubview(button);
      button->setTitle(QStringLiteral("登录"));
    }
    void layoutSubviews() override {
      View::layoutSubviews();
      ++layouts;
      QFont font;
      font.setPixelSize(15);
      label->setFont(font);
      label->setTextColor(Qt::darkGray);
      label->setHighlightedTextColor(Qt::white);
      button->setTitleColor(Qt::red);
      label->setFrame(QRectF(0, 10, bounds().width(), 20));
      button->setFrame(QRectF(10, 40, bounds().width() - 20, 40));
    }
  };
  WindowHost host;
  int paints = 0;
  struct PaintCounter : QObject {
    int* paints;
    explicit PaintCounter(int* p) : paints(p) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++*paints;
      return false;
    }
  } counter(&paints);
  host.installEventFilter(&counter);
  host.show();
  auto* panel = new Themed;
  panel->setFrame(QRectF(0, 300, 375, 120));
  root->addSubview(panel);
  runFrames(*driver, 10);
  const int layouts = panel->layouts, painted = paints;
  runFrames(*driver, 60);
  EXPECT_EQ(panel->layouts, layouts) << "laid out again with nothing changed";
  EXPECT_EQ(paints, painted);
  EXPECT_EQ(driver->clock().pendingCount(), 1) << "the minute alone waits";
}

// The home's notice: its text slides right to left along its strip, for good.
void slideAsTheNoticeDoes(Label* label) {
  auto slide = LayerAnimation::basic("position.x");
  slide->fromValue = 280.0;
  slide->toValue = -130.0;
  slide->duration = 8.8;
  slide->repeatCount = HUGE_VAL;
  label->layer().addAnimation(slide, "marquee");
}

// A clipping strip at `stripFrame` on `root` (on `ground`, if any) holding a notice's label
// at `labelFrame`.
Label* addNoticeStrip(View* root, const QRectF& stripFrame, const QRectF& labelFrame,
                      std::optional<QColor> ground = std::nullopt) {
  auto* strip = new View(stripFrame);
  strip->setClipsToBounds(true);
  if (ground) strip->setBackgroundColor(*ground);
  auto* label = new Label;
  label->setText(QStringLiteral("新书上线：一本新书的名字"));
  label->setFrame(labelFrame);
  strip->addSubview(label);
  root->addSubview(strip);
  return label;
}

// A clipping pager across the screen at `top`, `height` high, of three coloured pages
// labelled 第1页 to 第3页, the first one shown.
ScrollView* threePagePager(double top, double height) {
  auto* pager = new ScrollView;
  pager->setFrame(QRectF(0, top, 375, height));
  pager->setContentSize(QSizeF(1125, height));
  pager->setClipsToBounds(true);
  for (int i = 0; i < 3; ++i) {
    auto* page = new Label;
    page->setText(QStringLiteral("第%1页").arg(i + 1));
    page->setBackgroundColor(QColor::fromHsv(i * 100, 120, 230));
    page->setFrame(QRectF(375 * i, 0, 375, height));
    pager->addSubview(page);
  }
  return pager;
}

using zq::test::PaintRects;

// On the system clock a frame is drawn in the wake-up of its own timer: the host runs no
// timer of its own for the drawing (one timer event a frame in all), and what it draws so is
// the screen's picture.
TEST_F(Windows, OnTheSystemClockEachFrameIsDrawnInTheWakeUpOfItsTimer) {
  struct Restore {
    std::shared_ptr<Clock> clock = Clock::current();
    ~Restore() { Clock::install(clock); }
  } restore;
  Clock::install(nullptr);
  root->setBackgroundColor(Qt::white);
  Label* label = addNoticeStrip(root, QRectF(0, 500, 375, 36), QRectF(150, 6, 280, 24), QColor(0, 0, 0, 150));
  WindowHost host;
  host.show();
  slideAsTheNoticeDoes(label);
  struct TimerCounter : QObject {
    const QObject* host = nullptr;
    int timers = 0, hostTimers = 0;
    bool eventFilter(QObject* target, QEvent* e) override {
      if (e->type() == QEvent::Timer) {
        ++timers;
        hostTimers += target->parent() == host;
      }
      return false;
    }
  } counter;
  counter.host = &host;
  // The first frames draw the new screen whole.
  ASSERT_TRUE(zq::test::spinUntil([&] { return host.framesDrawn() >= 3; }));
  const int first = host.framesDrawn();
  qApp->installEventFilter(&counter);
  ASSERT_TRUE(zq::test::spinUntil([&] { return host.framesDrawn() >= first + 30; }, 10000));
  qApp->removeEventFilter(&counter);
  const int frames = host.framesDrawn() - first;
  EXPECT_EQ(counter.hostTimers, 0) << "a timer of the host's own drew";
  EXPECT_LE(counter.timers, frames + 2) << frames << " frames";
  label->layer().removeAnimation("marquee");
  const int moving = host.framesDrawn();
  ASSERT_TRUE(zq::test::spinUntil([&] { return host.framesDrawn() > moving; }));
  EXPECT_EQ(host.lastFrame(), renderScreen(Device::profile().scale)) << "the notice at rest";
}

// A frame that only motion asks for draws again only where the motion can show (the clips
// of the views it lies in), and gives the picture the whole screen would; one that no view
// clips, or any other change, draws the whole screen.
TEST_F(Windows, AFrameForMotionAloneDrawsOnlyWhereItCanShow) {
  WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  root->setBackgroundColor(Qt::white);
  auto* label = new Label;
  label->setText(QStringLiteral("跑马灯：新书上线"));
  label->setFrame(QRectF(0, 0, 300, 30));
  auto* strip = new View(QRectF(20, 400, 200, 30));
  strip->setClipsToBounds(true);
  strip->setBackgroundColor(QColor(40, 40, 40, 200));
  strip->addSubview(label);
  auto* corner = new View(QRectF(300, 100, 40, 40));
  corner->setBackgroundColor(Qt::blue);
  root->addSubview(strip);
  root->addSubview(corner);
  driver->settle();
  const double scale = Device::profile().scale;
  auto frames = [&](int n) { runFrames(*driver, n); };
  frames(3);

  auto slide = LayerAnimation::basic("position.x");
  slide->fromValue = 300.0;
  slide->toValue = -150.0;
  slide->duration = 5;
  slide->repeatCount = HUGE_VAL;
  label->layer().addAnimation(slide, "marquee");
  frames(2);  // the change is drawn whole
  const int drawn = host.framesDrawn();
  painted.rects.clear();
  const QRect stripOnScreen = strip->frame().toAlignedRect();
  for (int i = 0; i < 5; ++i) {
    frames(1);
    EXPECT_EQ(host.lastFrame(), renderScreen(scale)) << "frame " << i << " shows what the whole screen would";
  }
  EXPECT_GE(host.framesDrawn() - drawn, 5);
  ASSERT_FALSE(painted.rects.isEmpty());
  for (const QRect& r : painted.rects)
    EXPECT_TRUE(stripOnScreen.adjusted(-3, -3, 3, 3).contains(r)) << "painted " << r.x() << "," << r.y() << " "
                                                                   << r.width() << "x" << r.height();

  // A change elsewhere is drawn: the whole screen, then motion alone again.
  corner->setBackgroundColor(Qt::green);
  painted.rects.clear();
  frames(1);
  EXPECT_TRUE(painted.rects.contains(QRect(QPoint(0, 0), host.size())));
  EXPECT_EQ(host.lastFrame(), renderScreen(scale));

  // Motion that no view clips can reach anywhere.
  auto pulse = LayerAnimation::basic("transform.scale");
  pulse->fromValue = 1.0;
  pulse->toValue = 1.5;
  pulse->duration = 3;
  pulse->autoreverses = true;
  pulse->repeatCount = HUGE_VAL;
  corner->layer().addAnimation(pulse, "pulse");
  frames(2);
  painted.rects.clear();
  frames(3);
  ASSERT_FALSE(painted.rects.isEmpty());
  for (const QRect& r : painted.rects) EXPECT_EQ(r, QRect(QPoint(0, 0), host.size()));
  EXPECT_EQ(host.lastFrame(), renderScreen(scale));
}

// A view that only turns at a steady rate (a record's disc, cut round by its mask) shows its
// motion only inside the circle it turns in, and only as often as its rim moves a pixel of
// the window: at 72 s a turn, the rim of a disc 100 pt across (100 px from its centre at
// scale 2, 50 of the window's, which shows the screen at half its pixels) moves one in
// 72 / (100π) s, some 230 ms. Each frame is the screen as drawn afresh, and the picture is
// scaled once: each angle turns that copy.
TEST_F(Windows, ASlowlyTurningDiscIsDrawnInItsCircleEachTimeItsRimMovesAPixel) {
  const double scale = Device::profile().scale;
  ASSERT_EQ(scale, 2);
  WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  root->setBackgroundColor(QColor(60, 40, 70));
  QImage pixels(150, 150, QImage::Format_ARGB32_Premultiplied);  // not the disc's 200 device pixels
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) pixels.setPixelColor(x, y, QColor::fromHsv((x * 3 + y * 5) % 360, 200, 220));
  auto* disc = new ImageView(Image(pixels));
  disc->setFrame(QRectF(100, 200, 100, 100));
  auto round = std::make_shared<ShapeLayer>();
  round->frame = disc->bounds();
  round->path.addEllipse(disc->bounds());
  disc->layer().maskLayer = round;
  root->addSubview(disc);
  auto* title = new Label;
  title->setText(QStringLiteral("海风与灯塔"));
  title->setFrame(QRectF(20, 450, 200, 30));
  root->addSubview(title);
  driver->settle();
  runFrames(*driver, 3);

  auto turn = LayerAnimation::basic("transform.rotation.z");
  turn->toValue = 2 * M_PI;
  turn->duration = 72;
  turn->repeatCount = HUGE_VAL;
  turn->cumulative = true;
  turn->removedOnCompletion = false;
  disc->layer().addAnimation(turn, "turn");
  runFrames(*driver, 3);  // the change is drawn
  painted.rects.clear();
  const int before = host.framesDrawn();
  for (int i = 0; i < 125; ++i) {  // two seconds
    const int drawn = host.framesDrawn();
    runFrames(*driver, 1);
    if (host.framesDrawn() != drawn && i % 25 < 8) {
      EXPECT_EQ(host.lastFrame(), renderScreen(scale)) << "frame at " << i * 16 << " ms";
    }
  }
  ASSERT_EQ(host.lastFrame().width(), 2 * host.width()) << "a window of half the screen's pixels";
  const double step = 72 / (2 * M_PI * 50);
  const int frames = host.framesDrawn() - before;
  EXPECT_GE(frames, 2 / step - 3) << "drawn each time the rim has moved a pixel";
  EXPECT_LE(frames, 2 / step + 1) << "and no more often";
  ASSERT_FALSE(painted.rects.isEmpty());
  for (const QRect& r : painted.rects)
    EXPECT_TRUE(QRect(100, 200, 100, 100).adjusted(-2, -2, 2, 2).contains(r))
        << "painted " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  EXPECT_EQ(disc->scaledCopiesMade(), 1);

  // Paused, it stands still and wakes nothing.
  disc->layer().setSpeed(0);
  runFrames(*driver, 60);
  const int paused = host.framesDrawn();
  runFrames(*driver, 60);
  EXPECT_EQ(host.framesDrawn(), paused);
}

// A marquee's text slides at a steady rate: it is drawn again each time it has moved a pixel
// of the window, not at every frame. The notice's text moves 410 pt in 8.8 s, 46.6 of the
// window's pixels a second (the window shows the screen at half its pixels).
TEST_F(Windows, AMarqueeIsDrawnEachTimeItsTextMovesAPixelOfTheWindow) {
  WindowHost host;
  host.show();
  root->setBackgroundColor(Qt::white);
  Label* label = addNoticeStrip(root, QRectF(0, 500, 375, 36), QRectF(150, 6, 280, 24), QColor(0, 0, 0, 150));
  driver->settle();
  slideAsTheNoticeDoes(label);
  runFrames(*driver, 3);
  ASSERT_EQ(host.lastFrame().width(), 2 * host.width());
  const double perSecond = 410 / 8.8;
  // A second on a clock of 4-ms ticks, each a turn of the event loop.
  const int before = host.framesDrawn();
  for (int i = 0; i < 250; ++i) {
    const int drawn = host.framesDrawn();
    driver->advance(4);
    QCoreApplication::processEvents();
    if (host.framesDrawn() != drawn && i % 50 < 5) EXPECT_EQ(host.lastFrame(), renderScreen(Device::profile().scale));
  }
  const int frames = host.framesDrawn() - before;
  EXPECT_LE(frames, perSecond + 1) << "drawn more often than the text moves a pixel of the window";
  EXPECT_GE(frames, perSecond * 0.8) << "a frame waits well after the text has moved a pixel";
}

// A view that fills the window opaquely (a screen presented full screen, in place) hides
// the screens under it: what moves there is not drawn and asks for no frame, until the
// view over it lets it show again.
TEST_F(Windows, AScreenFillingTheWindowHidesWhatMovesUnderIt) {
  const double scale = Device::profile().scale;
  WindowHost host;
  host.show();
  const auto framesOverASecond = [&] {
    const int before = host.framesDrawn();
    runFrames(*driver, 60);
    return host.framesDrawn() - before;
  };
  auto* turning = new View(QRectF(20, 100, 40, 40));
  turning->setBackgroundColor(Qt::red);
  root->addSubview(turning);
  auto turn = LayerAnimation::basic("transform.rotation.z");
  turn->toValue = 2 * M_PI;
  turn->duration = 1;
  turn->repeatCount = HUGE_VAL;
  turning->layer().addAnimation(turn, "turn");
  driver->settle();
  EXPECT_GE(framesOverASecond(), 30);

  auto* screen = new View(window->bounds());
  screen->setBackgroundColor(Qt::white);
  auto* dot = new View(QRectF(150, 300, 20, 20));
  dot->setBackgroundColor(Qt::blue);
  screen->addSubview(dot);
  window->addSubview(screen);
  framesOverASecond();  // the screen is drawn
  EXPECT_EQ(framesOverASecond(), 0) << "what turns under it is not seen";
  EXPECT_EQ(host.lastFrame(), renderScreen(scale));
  struct Case {
    const char* what;
    std::function<void()> through, undo;
  };
  const Case cases[] = {
      {"a screen seen through", [&] { screen->setAlpha(0.5); }, [&] { screen->setAlpha(1); }},
      {"a clear screen", [&] { screen->setBackgroundColor(QColor(255, 255, 255, 200)); },
       [&] { screen->setBackgroundColor(Qt::white); }},
      {"a screen short of the window", [&] { screen->setFrame(window->bounds().adjusted(0, 50, 0, 0)); },
       [&] { screen->setFrame(window->bounds()); }},
  };
  for (const Case& c : cases) {
    c.through();
    EXPECT_GE(framesOverASecond(), 30) << c.what;
    EXPECT_EQ(host.lastFrame(), renderScreen(scale)) << c.what;
    c.undo();
    framesOverASecond();
    EXPECT_EQ(framesOverASecond(), 0) << c.what << ", then filling the window again";
  }
}

// An idle screen draws no frame, but the status bar's clock still turns: at each minute of
// the clock the bar shows (here the driver's) the host draws the bar's strip again, and only
// it, minute after minute. The window opens in the middle of a minute.
TEST_F(Windows, TheStatusBarsClockTurnsOnAnIdleScreen) {
  driver->advance(25000);
  WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  root->setBackgroundColor(Qt::white);
  driver->settle();
  const double scale = Device::profile().scale;
  runFrames(*driver, 3);
  const QRect bar = StatusBar::frame().toAlignedRect();
  for (int minute = 0; minute < 2; ++minute) {
    SCOPED_TRACE(minute);
    const QString shown = StatusBar::timeText();
    const QImage before = host.lastFrame();
    painted.rects.clear();
    // Up to a second before the minute turns: nothing is drawn.
    driver->advance(60000 - driver->clock().nowMs() % 60000 - 1000);
    runFrames(*driver, 30);
    EXPECT_TRUE(painted.rects.isEmpty()) << "an idle screen draws nothing";
    EXPECT_EQ(StatusBar::timeText(), shown);

    runFrames(*driver, 60);
    ASSERT_NE(StatusBar::timeText(), shown);
    ASSERT_FALSE(painted.rects.isEmpty()) << "the minute draws the bar";
    for (const QRect& r : painted.rects)
      EXPECT_TRUE(bar.adjusted(-2, -2, 2, 2).contains(r)) << "painted " << r.x() << "," << r.y() << " " << r.width()
                                                          << "x" << r.height();
    EXPECT_NE(host.lastFrame(), before) << "the bar shows the new minute";
    EXPECT_EQ(host.lastFrame(), renderScreen(scale));
  }
}

// A label that tells how long ago something was reads its text again at the same turn of
// the minute as the bar's clock, on the one timer that turn has; a plain text set later, or
// the label's end, leaves it out of the next turns.
TEST_F(Windows, ATimedTextMovesWithTheClocksMinute) {
  driver->advance(25000);
  const qint64 since = driver->clock().nowMs() - 30000;  // half a minute ago
  const auto minutesAgo = [since] {
    return QStringLiteral("%1分钟前").arg((Clock::current()->nowMs() - since) / 60000);
  };
  WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  root->setBackgroundColor(Qt::white);
  auto* ago = new Label;
  ago->setFrame(QRectF(20, 300, 200, 20));
  ago->setTimedText(minutesAgo);
  root->addSubview(ago);
  auto* other = new Label;
  other->setFrame(QRectF(20, 340, 200, 20));
  other->setTimedText(minutesAgo);
  root->addSubview(other);
  driver->settle();
  runFrames(*driver, 3);
  EXPECT_EQ(ago->text(), "0分钟前");
  EXPECT_EQ(driver->clock().pendingCount(), 1) << "the bar's clock and the labels share one timer";

  painted.rects.clear();
  driver->advance(60000 - driver->clock().nowMs() % 60000 - 1000);
  runFrames(*driver, 30);
  EXPECT_EQ(ago->text(), "0分钟前") << "nothing before the turn";
  EXPECT_TRUE(painted.rects.isEmpty());
  runFrames(*driver, 60);
  EXPECT_EQ(ago->text(), "1分钟前");
  EXPECT_EQ(other->text(), "1分钟前");
  const QRect label = ago->convertRectTo(ago->bounds(), nullptr).toAlignedRect();
  bool drawn = false;
  for (const QRect& r : painted.rects) drawn = drawn || r.intersects(label);
  EXPECT_TRUE(drawn) << "the new text is drawn";
  EXPECT_EQ(host.lastFrame(), renderScreen(Device::profile().scale));
  EXPECT_EQ(driver->clock().pendingCount(), 1);

  other->setText(QStringLiteral("固定"));
  delete ago;
  driver->advance(60000);
  runFrames(*driver, 3);
  EXPECT_EQ(other->text(), "固定") << "a plain text is not replaced at the turn";
  EXPECT_FALSE(other->hasTimedText());
  EXPECT_EQ(MinuteTurn::observerCount(), 1) << "the host alone listens";
}

// A timed text that counts seconds is read again at each second on the same one timer, and
// drawn when it changes; once it counts minutes the screen is still again until the turn.
TEST_F(Windows, ATimedTextThatCountsSecondsMovesEachSecondUntilItCountsMinutes) {
  driver->advance(25000 - driver->clock().nowMs() % 60000 + 60000);  // 25 s into a minute
  const qint64 since = driver->clock().nowMs() - 50000;
  const auto ago = [since] {
    const qint64 s = (Clock::current()->nowMs() - since) / 1000;
    if (s < 60) MinuteTurn::noteSecondsShown();
    return s < 60 ? QStringLiteral("%1秒前").arg(s) : QStringLiteral("%1分钟前").arg(s / 60);
  };
  WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  root->setBackgroundColor(Qt::white);
  auto* seconds = new Label;
  seconds->setFrame(QRectF(20, 300, 200, 20));
  seconds->setTimedText(ago);
  root->addSubview(seconds);
  driver->settle();
  runFrames(*driver, 3);
  EXPECT_EQ(seconds->text(), "50秒前");
  EXPECT_TRUE(MinuteTurn::countsSeconds());
  EXPECT_EQ(driver->clock().pendingCount(), 1) << "the bar's clock and the label share one timer";
  const QRect label = seconds->convertRectTo(seconds->bounds(), nullptr).toAlignedRect();
  for (int second = 51; second < 60; ++second) {
    painted.rects.clear();
    runFrames(*driver, 63);
    ASSERT_EQ(seconds->text(), QStringLiteral("%1秒前").arg(second));
    bool drawn = false;
    for (const QRect& r : painted.rects) drawn = drawn || r.intersects(label);
    EXPECT_TRUE(drawn) << second;
    EXPECT_EQ(driver->clock().pendingCount(), 1);
  }
  runFrames(*driver, 63);
  EXPECT_EQ(seconds->text(), "1分钟前");
  EXPECT_FALSE(MinuteTurn::countsSeconds());
  EXPECT_EQ(host.lastFrame(), renderScreen(Device::profile().scale));
  // Counting minutes: nothing is drawn until the minute turns.
  runFrames(*driver, 3);
  painted.rects.clear();
  driver->advance(60000 - driver->clock().nowMs() % 60000 - 1000);
  runFrames(*driver, 30);
  EXPECT_TRUE(painted.rects.isEmpty()) << "a still screen draws nothing";
  EXPECT_EQ(seconds->text(), "1分钟前");
}

// Under a marquee, what lies under its clipping strip is the same from frame to frame: a
// frame for the motion alone puts those pixels back and draws the strip and what lies over
// it, not the views under it. The kept frame is still what the whole screen would give,
// after a change elsewhere and after one of the views under the strip.
// A view that counts its drawings.
struct Counted : View {
  using View::View;
  int draws = 0;
  void drawRect(QPainter& p, const QRectF& r) override {
    ++draws;
    View::drawRect(p, r);
  }
};

TEST_F(Windows, UnderAMarqueeOnlyTheStripAndWhatLiesOverItAreDrawnAgain) {
  WindowHost host;
  host.show();
  root->setBackgroundColor(Qt::white);
  auto* under = new Counted(QRectF(0, 380, 375, 80));  // a row of covers the strip lies over
  under->setBackgroundColor(QColor(200, 120, 40));
  auto* strip = new View(QRectF(0, 400, 375, 36));
  strip->setClipsToBounds(true);
  strip->setBackgroundColor(QColor(34, 34, 34, 230));
  auto* label = new Label;
  label->setText(QStringLiteral("新书上线：一本新书的名字"));
  label->setFrame(QRectF(0, 0, 260, 36));
  strip->addSubview(label);
  auto* over = new Counted(QRectF(160, 390, 55, 64));  // art standing over the strip's edge
  over->setBackgroundColor(QColor(250, 250, 250, 200));
  over->layer().setCornerRadius(27.5);
  auto* elsewhere = new View(QRectF(300, 100, 40, 40));
  elsewhere->setBackgroundColor(Qt::blue);
  // A carousel at the top whose pages step while the marquee runs, and a view between the two.
  auto* carousel = threePagePager(150, 120);
  auto* between = new Counted(QRectF(0, 290, 375, 60));
  between->setBackgroundColor(QColor(230, 230, 230));
  root->addSubview(under);
  root->addSubview(strip);
  root->addSubview(over);
  root->addSubview(elsewhere);
  root->addSubview(carousel);
  root->addSubview(between);
  driver->settle();
  const double scale = Device::profile().scale;
  const auto frame = [&] { runFrames(*driver, 1); };
  slideAsTheNoticeDoes(label);
  // Motion frames, each showing what the whole screen would; the draws of the views under
  // and over the strip are counted across the host's frames alone.
  // The text moves a pixel of the window in some 21 ms: at least every other frame draws.
  const auto motion = [&](int n, const char* after, const std::function<void()>& eachFrame = {}) {
    int underDraws = 0, overDraws = 0, betweenDraws = 0, drawn = 0;
    for (int i = 0; i < n; ++i) {
      const int u = under->draws, o = over->draws;
      if (eachFrame) eachFrame();
      const int b = between->draws;
      const bool drew = runFrame(*driver, host);
      drawn += drew;
      betweenDraws += between->draws - b;
      underDraws += under->draws - u;
      overDraws += over->draws - o;
      if (drew) EXPECT_EQ(host.lastFrame(), renderScreen(scale)) << after << ", frame " << i;
    }
    EXPECT_GE(drawn, n / 2 - 1) << after;
    if (eachFrame) EXPECT_EQ(drawn, n) << after << ": each change is drawn at its frame";
    EXPECT_LE(underDraws, 2) << after << ": the view under the strip is drawn again";
    EXPECT_GE(overDraws, drawn - 1) << after << ": what lies over the strip is drawn with it";
    if (eachFrame) {
      EXPECT_EQ(betweenDraws, 0) << after << ": the view between them is drawn again";
    }
  };
  motion(12, "the marquee starting");
  EXPECT_EQ(label->movingTextPicturesMade(), 1) << "the moving text is drawn into its picture once";
  elsewhere->setBackgroundColor(Qt::green);
  motion(8, "a change elsewhere");
  under->setBackgroundColor(QColor(40, 120, 200));
  motion(8, "a change under the strip");
  over->setBackgroundColor(QColor(250, 250, 250, 120));
  motion(8, "a change over the strip");
  motion(12, "the carousel stepping at every frame", [&] {
    carousel->setContentOffset(carousel->contentOffset() + QPointF(7.5, 0));
  });
  EXPECT_EQ(label->movingTextPicturesMade(), 1);
  label->setText(QStringLiteral("新书上线：另一本新书"));
  motion(6, "new text on the strip");
  EXPECT_EQ(label->movingTextPicturesMade(), 2) << "new text, a new picture";
  label->layer().removeAnimation("marquee");
  frame();
  frame();
  EXPECT_EQ(host.lastFrame(), renderScreen(scale)) << "the marquee stopped";
}

// A marquee's text slides along its strip and nowhere else: a frame for it draws the band
// the text slides in, not what lies over the rest of the strip, nor a view that only
// touches the strip's edge (a tab bar under it). Each frame is still the whole screen's.
TEST_F(Windows, AMarqueeFrameDrawsOnlyTheBandItsTextSlidesIn) {
  WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  root->setBackgroundColor(Qt::white);
  auto* label = addNoticeStrip(root, QRectF(0, 400, 375, 60), QRectF(0, 4, 260, 20), QColor(34, 34, 34, 230));
  auto* overBelowText = new Counted(QRectF(160, 445, 55, 30));  // over the strip, under the text's band
  overBelowText->setBackgroundColor(QColor(250, 250, 250, 200));
  auto* touching = new Counted(QRectF(0, 460, 375, 50));  // from the strip's bottom edge down
  touching->setBackgroundColor(QColor(250, 250, 250));
  root->addSubview(overBelowText);
  root->addSubview(touching);
  // Below the strip, not clipping: its subview lies apart from the band until it moves in.
  auto* beside = new View(QRectF(20, 470, 100, 30));
  auto* reaching = new View(QRectF(0, 0, 40, 20));
  reaching->setBackgroundColor(Qt::red);
  beside->addSubview(reaching);
  root->addSubview(beside);
  driver->settle();
  const double scale = Device::profile().scale;
  slideAsTheNoticeDoes(label);
  runFrames(*driver, 3);  // the change is drawn, then the underlay kept
  // The draws are counted across the host's frames alone (not the whole screens compared).
  int overDraws = 0, touchingDraws = 0, drawn = 0;
  painted.rects.clear();
  for (int i = 0; i < 10; ++i) {
    const int o = overBelowText->draws, t = touching->draws;
    const bool drew = runFrame(*driver, host);
    drawn += drew;
    overDraws += overBelowText->draws - o;
    touchingDraws += touching->draws - t;
    if (drew) EXPECT_EQ(host.lastFrame(), renderScreen(scale)) << "frame " << i;
  }
  EXPECT_GE(drawn, 4);
  EXPECT_EQ(overDraws, 0) << "what lies over the strip below the text is drawn again";
  EXPECT_EQ(touchingDraws, 0) << "the view touching the strip is drawn again";
  ASSERT_FALSE(painted.rects.isEmpty());
  for (const QRect& r : painted.rects)
    EXPECT_TRUE(QRect(0, 398, 376, 40).contains(r)) << "painted " << r.x() << "," << r.y() << " " << r.width() << "x"
                                                     << r.height();
  // The subview of the view beside the band moves into it: what that view draws reaches the
  // band now, and is drawn there at the next frame and the frames after.
  reaching->setFrame(QRectF(0, -62, 40, 20));
  EXPECT_TRUE(runFrame(*driver, host)) << "the move is drawn at the next frame";
  EXPECT_EQ(host.lastFrame(), renderScreen(scale)) << "after the move";
  for (int i = 0; i < 4; ++i)
    if (runFrame(*driver, host)) EXPECT_EQ(host.lastFrame(), renderScreen(scale)) << "after the move, frame " << i;
}

// A marquee whose box is taller than its line: a frame for it draws the rows its text inks,
// not the rest of its box, nor a round button that lies over that rest (whose rounded clip
// is costly to draw).
TEST_F(Windows, AMarqueeFrameDrawsOnlyTheRowsItsTextInks) {
  WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  root->setBackgroundColor(Qt::white);
  auto* label = addNoticeStrip(root, QRectF(0, 400, 375, 60), QRectF(0, 0, 260, 60), QColor(34, 34, 34, 230));
  label->setTextColor(Qt::white);
  driver->settle();
  // The rows the text inks, from the label drawn alone, in the window's points.
  const double scale = Device::profile().scale;
  const QImage alone = renderView(label, scale);
  int first = -1, last = -1;
  for (int y = 0; y < alone.height(); ++y)
    for (int x = 0; x < alone.width(); ++x)
      if (qAlpha(alone.pixel(x, y)) != 0) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  ASSERT_GE(first, 0);
  const double inkTop = 400 + first / scale, inkBottom = 400 + (last + 1) / scale;
  ASSERT_GT(inkTop - 400, 10) << "the box has room above its text";
  ASSERT_LT(inkBottom, 450) << "and below it";
  // A round button over the box, below the text.
  auto* button = new Counted(QRectF(200, inkBottom + 3, 30, 30));
  button->setBackgroundColor(QColor(250, 120, 40));
  button->layer().setCornerRadius(15);
  button->setClipsToBounds(true);
  root->addSubview(button);
  driver->settle();
  slideAsTheNoticeDoes(label);
  runFrames(*driver, 3);  // the change is drawn, then the underlay kept
  // The button's draws are counted across the host's frames alone (not the whole screens compared).
  int buttonDraws = 0, drawn = 0;
  painted.rects.clear();
  for (int i = 0; i < 10; ++i) {
    const int before = button->draws;
    const bool drew = runFrame(*driver, host);
    drawn += drew;
    buttonDraws += button->draws - before;
    if (drew) EXPECT_EQ(host.lastFrame(), renderScreen(scale)) << "frame " << i;
  }
  EXPECT_GE(drawn, 4);
  EXPECT_EQ(buttonDraws, 0) << "the button below the text is drawn again";
  ASSERT_FALSE(painted.rects.isEmpty());
  // Within the ink's rows, and the pixel the host adds around what it asks to paint.
  const QRect inkRows(0, int(std::floor(inkTop)) - 2, 376, int(std::ceil(inkBottom - inkTop)) + 4);
  for (const QRect& r : painted.rects)
    EXPECT_TRUE(inkRows.contains(r)) << "painted " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                                     << " beyond the rows " << inkRows.y() << "-" << inkRows.bottom();
}

// A carousel's page out of sight beside the shown one cross-dissolves to its picture as it
// arrives: frames of the marquee meanwhile draw the notice alone, not the shown page.
TEST_F(Windows, ACrossDissolveOutOfSightDrawsNothingOfTheShownPage) {
  WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  root->setBackgroundColor(Qt::white);
  auto* carousel = new ScrollView;
  carousel->setFrame(QRectF(0, 64, 375, 174));
  carousel->setContentSize(QSizeF(3 * 375, 174));
  carousel->setShowsHorizontalScrollIndicator(false);
  carousel->setContentOffset(QPointF(375, 0));
  QList<Counted*> pages;
  for (int i = 0; i < 3; ++i) {
    pages << new Counted(QRectF(i * 375, 0, 375, 174));
    pages.last()->setBackgroundColor(QColor::fromHsv(i * 100, 180, 220));
    carousel->addSubview(pages.last());
  }
  root->addSubview(carousel);
  auto* label = addNoticeStrip(root, QRectF(0, 400, 375, 30), QRectF(0, 4, 260, 20));
  driver->settle();
  slideAsTheNoticeDoes(label);
  runFrames(*driver, 3);
  Animator::setMode(Animator::Mode::Timed);  // the transition runs over its duration
  struct InstantAgain {
    ~InstantAgain() { Animator::setMode(Animator::Mode::Instant); }
  } instantAgain;
  Animator::transition(pages[2], 0.5, TransitionKind::CrossDissolve,
                       [&] { pages[2]->setBackgroundColor(QColor(20, 120, 200)); });
  ASSERT_TRUE(pages[2]->hasViewAnimations());
  runFrames(*driver, 1);  // the change asks for the carousel's clip once, as any change in it
  // The page's draws are counted across the host's frames alone (not the whole screens compared).
  const double scale = Device::profile().scale;
  int shownDraws = 0, drawn = 0;
  painted.rects.clear();
  for (int i = 0; i < 10; ++i) {
    const int before = pages[1]->draws;
    const bool drew = runFrame(*driver, host);
    drawn += drew;
    shownDraws += pages[1]->draws - before;
    if (drew) EXPECT_EQ(host.lastFrame(), renderScreen(scale)) << "frame " << i;
  }
  ASSERT_TRUE(pages[2]->hasViewAnimations()) << "the transition still runs";
  EXPECT_GE(drawn, 4);
  EXPECT_EQ(shownDraws, 0) << "the shown page is drawn again";
  for (const QRect& r : painted.rects)
    EXPECT_FALSE(r.intersects(QRect(0, 64, 375, 174))) << "painted " << r.x() << "," << r.y() << " " << r.width()
                                                        << "x" << r.height() << " over the carousel";
}

// A change inside a view that clips to its bounds is drawn again only there: a scroll inside
// the scroll view, a label's new text inside the clipping box that holds it; the kept frame
// is the picture the whole screen would give. A change no view clips, or a screen with a
// view that reads its backdrop, is drawn whole.
TEST_F(Windows, AChangeInsideAClippingViewIsDrawnOnlyThere) {
  WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  root->setBackgroundColor(Qt::white);
  auto* scroller = threePagePager(100, 150);
  auto* box = new View(QRectF(20, 400, 200, 40));
  box->setClipsToBounds(true);
  auto* label = new Label;
  label->setText(QStringLiteral("共12章节"));
  label->setFrame(QRectF(5, 5, 190, 30));
  box->addSubview(label);
  auto* loose = new Label;
  loose->setText(QStringLiteral("未裁剪"));
  loose->setFrame(QRectF(20, 500, 200, 30));
  root->addSubview(scroller);
  root->addSubview(box);
  root->addSubview(loose);
  driver->settle();
  const double scale = Device::profile().scale;
  const auto frame = [&] {
    painted.rects.clear();
    runFrames(*driver, 2);
  };
  const QRect whole(QPoint(0, 0), host.size());
  frame();
  const auto paintedWithin = [&](const QRectF& area) {
    if (painted.rects.isEmpty()) return false;
    for (const QRect& r : painted.rects)
      if (!area.toAlignedRect().adjusted(-2, -2, 2, 2).contains(r)) return false;
    return true;
  };

  scroller->setContentOffset(QPointF(200, 0));
  frame();
  EXPECT_TRUE(paintedWithin(scroller->frame())) << "a scroll";
  EXPECT_EQ(host.lastFrame(), renderScreen(scale));

  label->setText(QStringLiteral("共13章节"));
  frame();
  EXPECT_TRUE(paintedWithin(box->frame())) << "a label inside a clipping box";
  EXPECT_EQ(host.lastFrame(), renderScreen(scale));

  loose->setText(QStringLiteral("仍未裁剪"));
  frame();
  EXPECT_TRUE(painted.rects.contains(whole)) << "a label no view clips";
  EXPECT_EQ(host.lastFrame(), renderScreen(scale));

  auto* blur = new BlurView;
  blur->setFrame(QRectF(0, 80, 375, 60));  // over the scroll view's edge
  root->addSubview(blur);
  frame();
  scroller->setContentOffset(QPointF(400, 0));
  frame();
  EXPECT_TRUE(painted.rects.contains(whole)) << "under a view that reads its backdrop";
  EXPECT_EQ(host.lastFrame(), renderScreen(scale));
}

// A change that the views clipping it cut away, or that lies off the screen, is not drawn:
// a banner stepping in a page of a pager scrolled to another page (the page right next to
// the one shown as well as one further on), or in a row its table has scrolled out from
// under the table's clip. The same banner on the page shown is drawn, only there, and what
// stepped away from view shows when the pager brings its page in.
TEST_F(Windows, AChangeThatItsClipsCutAwayIsNotDrawn) {
  WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  root->setBackgroundColor(Qt::white);
  constexpr double kWidth = 375, kBanner = 124;
  auto* pager = new ScrollView;
  pager->setFrame(QRectF(0, 64, kWidth, 500));
  pager->setContentSize(QSizeF(4 * kWidth, 500));
  pager->setClipsToBounds(true);
  root->addSubview(pager);
  const auto banner = [&](View* in, double y) {
    auto* slides = new ScrollView;
    slides->setFrame(QRectF(0, y, kWidth, kBanner));
    slides->setContentSize(QSizeF(3 * kWidth, kBanner));
    slides->setClipsToBounds(true);
    for (int j = 0; j < 3; ++j) {
      auto* slide = new Label;
      slide->setText(QStringLiteral("第%1张").arg(j + 1));
      slide->setBackgroundColor(QColor::fromHsv(j * 100, 90, 240));
      slide->setFrame(QRectF(kWidth * j, 0, kWidth, kBanner));
      slides->addSubview(slide);
    }
    slides->setContentOffset(QPointF(kWidth, 0));
    in->addSubview(slides);
    return slides;
  };
  QList<ScrollView*> banners;
  for (int i = 0; i < 4; ++i) {
    auto* page = new View(QRectF(kWidth * i, 0, kWidth, 480));
    page->setBackgroundColor(QColor::fromHsv(i * 80, 60, 250));
    pager->addSubview(page);
    banners << banner(page, 0);
  }
  // On the page shown, a table whose first row holds a banner, scrolled past that row.
  auto* table = new ScrollView;
  table->setFrame(QRectF(0, 200, kWidth, 280));
  table->setContentSize(QSizeF(kWidth, 1000));
  table->setClipsToBounds(true);
  pager->subviews().at(2)->addSubview(table);
  ScrollView* rowBanner = banner(table, 0);
  table->setContentOffset(QPointF(0, 200));
  pager->setContentOffset(QPointF(2 * kWidth, 0));
  driver->settle();
  const double scale = Device::profile().scale;
  const auto frame = [&] { runFrames(*driver, 1); };
  for (int i = 0; i < 3; ++i) frame();

  // One banner step, a frame at a time, as the banner's own scroll takes it.
  const auto step = [&](ScrollView* slides) {
    painted.rects.clear();
    const int drawn = host.framesDrawn();
    for (int i = 1; i <= 20; ++i) {
      slides->setContentOffset(QPointF(kWidth + i * kWidth / 20, 0));
      frame();
    }
    slides->setContentOffset(QPointF(kWidth, 0));
    for (int i = 0; i < 3; ++i) frame();
    return host.framesDrawn() - drawn;
  };
  const struct {
    const char* what;
    ScrollView* slides;
  } away[] = {
      {"on the page right next to the one shown", banners.at(3)},
      {"on the page before it", banners.at(1)},
      {"two pages away", banners.at(0)},
      {"in a row scrolled out from under its table's clip", rowBanner},
  };
  for (const auto& c : away) {
    EXPECT_EQ(step(c.slides), 0) << c.what;
    EXPECT_TRUE(painted.rects.isEmpty()) << c.what << ": painted " << painted.rects.size();
    EXPECT_EQ(driver->clock().pendingCount(), 1) << c.what << ": frames left on the clock beside the minute";
  }

  EXPECT_GE(step(banners.at(2)), 20) << "on the page shown";
  const QRect shownBanner = QRectF(0, 64, kWidth, kBanner).toAlignedRect().adjusted(-2, -2, 2, 2);
  ASSERT_FALSE(painted.rects.isEmpty());
  for (const QRect& r : painted.rects) EXPECT_TRUE(shownBanner.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  EXPECT_EQ(host.lastFrame(), renderScreen(scale));

  // Stepped while away, the next page's banner shows its new slide once the pager is there.
  banners.at(3)->setContentOffset(QPointF(2 * kWidth, 0));
  frame();
  pager->setContentOffset(QPointF(3 * kWidth, 0));
  frame();
  frame();
  EXPECT_EQ(host.lastFrame(), renderScreen(scale));
}

}  // namespace
}  // namespace zq::ui::test
