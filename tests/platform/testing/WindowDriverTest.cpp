// The window driver over the real window host: Qt's own mouse, touch and key events in
// window coordinates reach the view tree through the host; a control under the finger wins
// over a scroll view's pan; the on-screen keyboard takes its own touches and types; the
// host's editor lies over the field it edits; marquee-style position animations move.
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHost.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace zq::ui::window_driver_test {
namespace {

class WindowDriverTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root->setBackgroundColor(Qt::white);
    win = std::make_unique<WindowDriver>(*driver);
  }
  void TearDown() override {
    win.reset();
    UiTest::TearDown();
  }
  static QPointF centre(const View* v) { return v->convertPointTo(v->bounds().center(), nullptr); }
  std::unique_ptr<WindowDriver> win;
};

TEST_F(WindowDriverTest, MouseAndTouchEventsReachTheViewTreeThroughTheHost) {
  auto* button = new Button(Button::Type::System);
  button->setTitle(QStringLiteral("好"));
  button->setFrame(QRectF(100, 300, 175, 44));
  int taps = 0;
  button->addTarget(nullptr, TouchUpInside, [&](Control*) { ++taps; });
  root->addSubview(button);
  ASSERT_TRUE(win->tap(button)) << win->lastFailure().toStdString();
  EXPECT_EQ(taps, 1);
  win->touchTap(centre(button));
  EXPECT_EQ(taps, 2);
  win->click(QPointF(20, 20));  // beside it: nothing
  EXPECT_EQ(taps, 2);
  // A drag, by mouse and by finger, scrolls what lies under it.
  auto* list = new ScrollView;
  list->setFrame(QRectF(0, 400, 375, 200));
  list->setContentSize(QSizeF(375, 2000));
  root->addSubview(list);
  win->drag(QPointF(180, 580), QPointF(180, 430));
  EXPECT_GT(list->contentOffset().y(), 100);
  const double afterMouse = list->contentOffset().y();
  win->touchDrag(QPointF(180, 580), QPointF(180, 430));
  EXPECT_GT(list->contentOffset().y(), afterMouse + 100);
  // A covered view is not tapped, and the driver says why.
  auto* cover = new View(QRectF(0, 290, 375, 60));
  root->addSubview(cover);
  EXPECT_FALSE(win->tap(button));
  EXPECT_TRUE(win->lastFailure().startsWith(QStringLiteral("covered by"))) << win->lastFailure().toStdString();
}

TEST_F(WindowDriverTest, ADragThatStartsOnASlidersThumbMovesTheSliderNotThePagerAroundIt) {
  // Two pages side by side, the first holding a slider, as the player's pager does.
  auto* pager = new ScrollView;
  pager->setFrame(QRectF(0, 100, 375, 400));
  pager->setContentSize(QSizeF(750, 400));
  pager->setPagingEnabled(true);
  root->addSubview(pager);
  auto* slider = new Slider;
  slider->setFrame(QRectF(40, 300, 295, 31));
  pager->addSubview(slider);
  int changes = 0;
  slider->addTarget(nullptr, ValueChanged, [&](Control*) { ++changes; });
  const QPointF thumb = slider->convertPointTo(
      slider->thumbRectForBounds(slider->bounds(), slider->trackRectForBounds(slider->bounds()), 0).center(), nullptr);
  for (const bool byTouch : {false, true}) {
    SCOPED_TRACE(byTouch ? "finger" : "mouse");
    slider->setValue(0);
    changes = 0;
    if (byTouch) win->touchDrag(thumb, thumb + QPointF(150, 0), 10, 200);
    else win->drag(thumb, thumb + QPointF(150, 0), 10, 200);
    EXPECT_NEAR(slider->value(), 150.0 / (295 - 28), 0.05);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(pager->contentOffset(), QPointF(0, 0)) << "the pager stays";
  }
  // Elsewhere on the page the same drag turns the page.
  win->drag(QPointF(300, 200), QPointF(60, 200), 10, 200);
  EXPECT_EQ(pager->contentOffset(), QPointF(375, 0));
}

TEST_F(WindowDriverTest, TheOnScreenKeyboardTypesIntoTheFieldAndItsNextKeyMovesOn) {
  struct Chain : TextFieldDelegate {
    TextField* next = nullptr;
    bool textFieldShouldReturn(TextField* field) override {
      if (next) next->becomeFirstResponder();
      else field->resignFirstResponder();
      return false;
    }
  } first, second;
  auto* a = new TextField;
  a->setFrame(QRectF(20, 100, 335, 44));
  a->setReturnKeyType(TextField::ReturnKey::Next);
  auto* b = new TextField;
  b->setFrame(QRectF(20, 150, 335, 44));
  first.next = b;
  a->setDelegate(&first);
  b->setDelegate(&second);
  root->addSubview(a);
  root->addSubview(b);
  // Something under the keyboard that must not take its touches.
  auto* below = new Button(Button::Type::System);
  below->setFrame(QRectF(0, 420, 375, 247));
  int belowTaps = 0;
  below->addTarget(nullptr, TouchUpInside, [&](Control*) { ++belowTaps; });
  root->addSubview(below);

  ASSERT_TRUE(win->tap(a)) << win->lastFailure().toStdString();
  ASSERT_EQ(driver->focusedField(), a);
  // The host's editor lies over the field's text and has the keyboard focus.
  auto* editor = qobject_cast<QLineEdit*>(win->focusWidget());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->geometry(), a->convertRectTo(a->textRectForBounds(a->bounds()), nullptr).toAlignedRect());
  win->typeKeys(QStringLiteral("ab"));
  EXPECT_EQ(a->text(), "ab");

  Keyboard& keyboard = Keyboard::shared();
  ASSERT_TRUE(keyboard.isVisible());
  const auto keyOf = [&](Keyboard::Key::Kind kind, const QString& text = QString()) -> std::optional<Keyboard::Key> {
    for (const Keyboard::Key& k : keyboard.keys())
      if (k.kind == kind && (text.isEmpty() || k.text == text)) return k;
    return std::nullopt;
  };
  const auto c = keyOf(Keyboard::Key::Character, QStringLiteral("c"));
  ASSERT_TRUE(c);
  win->click(c->rect.center());
  EXPECT_EQ(a->text(), "abc");
  EXPECT_EQ(editor->text(), "abc") << "the editor shows what the keyboard typed";
  const auto next = keyOf(Keyboard::Key::Return);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, QStringLiteral("下一项"));
  win->click(next->rect.center());
  EXPECT_EQ(driver->focusedField(), b) << "下一项 moves on";
  EXPECT_TRUE(keyboard.isVisible());
  const auto remove = keyOf(Keyboard::Key::Delete);
  ASSERT_TRUE(remove);
  win->typeKeys(QStringLiteral("xy"));
  win->click(remove->rect.center());
  EXPECT_EQ(b->text(), "x");
  EXPECT_EQ(belowTaps, 0) << "the keyboard's touches never reach the views under it";
  // The driver's tap says so too; with the keyboard gone the button takes taps again.
  EXPECT_FALSE(driver->tap(below));
  EXPECT_TRUE(driver->lastFailure().contains(QStringLiteral("keyboard"))) << driver->lastFailure().toStdString();
  const auto done = keyOf(Keyboard::Key::Return);
  ASSERT_TRUE(done);
  win->click(done->rect.center());
  driver->settle();
  EXPECT_FALSE(keyboard.isVisible());
  ASSERT_TRUE(win->tap(below)) << win->lastFailure().toStdString();
  EXPECT_EQ(belowTaps, 1);
}

// A screen presented over a field being edited covers it: the field gives up its focus, the
// keyboard goes, and neither the desktop's keys nor clicks where the keyboard was type
// into the hidden field; the clicks reach the presented screen.
TEST_F(WindowDriverTest, AScreenPresentedOverAFieldBeingEditedTakesItsKeyboardAway) {
  auto* below = new ViewController;
  ViewController::setRootViewController(window.get(), below);
  driver->settle();
  auto* field = new TextField;
  field->setFrame(QRectF(20, 100, 335, 44));
  below->view()->addSubview(field);
  ASSERT_TRUE(win->tap(field)) << win->lastFailure().toStdString();
  win->typeKeys(QStringLiteral("ab"));
  ASSERT_EQ(field->text(), "ab");
  Keyboard& keyboard = Keyboard::shared();
  ASSERT_TRUE(keyboard.isVisible());
  std::optional<Keyboard::Key> n;
  for (const Keyboard::Key& k : keyboard.keys())
    if (k.kind == Keyboard::Key::Character && k.text == QStringLiteral("n")) n = k;
  ASSERT_TRUE(n);

  auto* cover = new ViewController;
  cover->view()->setBackgroundColor(Qt::black);
  auto* next = new Button(Button::Type::System);
  next->setTitle(QStringLiteral("下一首"));
  next->setFrame(QRectF(0, 420, 375, 247));  // where the keyboard was
  int nextTaps = 0;
  next->addTarget(nullptr, TouchUpInside, [&](Control*) { ++nextTaps; });
  cover->view()->addSubview(next);
  below->presentViewController(cover, false);
  driver->settle();
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_FALSE(keyboard.isVisible());
  EXPECT_FALSE(qobject_cast<QLineEdit*>(win->focusWidget())) << "no editor over the hidden field";
  win->click(n->rect.center());
  EXPECT_EQ(nextTaps, 1);
  win->typeKeys(QStringLiteral("q"));
  EXPECT_EQ(field->text(), "ab");

  // Back on the screen, a click on the field edits it again.
  cover->dismissViewController(false);
  driver->settle();
  ASSERT_TRUE(win->tap(field)) << win->lastFailure().toStdString();
  win->typeKeys(QStringLiteral("c"));
  EXPECT_EQ(field->text(), "abc");
  EXPECT_TRUE(keyboard.isVisible());
}

TEST_F(WindowDriverTest, TheDesktopKeyboardTypesIntoANumberFieldOnlyWhatItsPadHas) {
  struct Case {
    TextField::KeyboardType type;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {TextField::KeyboardType::NumberPad, "1a2b.3", "123"},
      {TextField::KeyboardType::DecimalPad, "1a2.5x", "12.5"},
      {TextField::KeyboardType::Phone, "+86 138x#", "+86138#"},
      {TextField::KeyboardType::Default, "1a2", "1a2"},
  };
  double y = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* field = new TextField;
    field->setFrame(QRectF(20, y, 335, 44));
    field->setKeyboardType(c.type);
    root->addSubview(field);
    y += 50;
    ASSERT_TRUE(win->tap(field)) << win->lastFailure().toStdString();
    ASSERT_EQ(driver->focusedField(), field);
    win->typeKeys(QString::fromLatin1(c.typed));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.kept));
  }
}

// A paste at the desktop (the clipboard, Ctrl+V into the host's editor) past a field's or a
// view's limit keeps what fits, in the model and in the editor, with one notice; a key at
// the limit then goes nowhere and brings the notice again.
TEST_F(WindowDriverTest, APastePastTheLimitKeepsWhatFitsInTheModelAndTheEditor) {
  struct Notices : TextViewDelegate, TextFieldDelegate {
    void textViewDidReachMaxLength(TextView*) override { ++count; }
    void textFieldDidReachMaxLength(TextField*) override { ++count; }
    int count = 0;
  } notices;
  auto* field = new TextField;
  field->setFrame(QRectF(20, 100, 335, 44));
  field->setMaxLength(5);
  field->setDelegate(&notices);
  root->addSubview(field);
  auto* view = new TextView;
  view->setFrame(QRectF(20, 160, 335, 120));
  view->setMaxLength(5);
  view->setDelegate(&notices);
  root->addSubview(view);
  const QString pasted = QStringLiteral("一二三四五六七八");
  const auto editorText = [this]() -> QString {
    QWidget* editor = win->focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) return plain->toPlainText();
    return QStringLiteral("(no editor has the focus)");
  };
  for (const bool isField : {true, false}) {
    SCOPED_TRACE(isField ? "field" : "view");
    notices.count = 0;
    ASSERT_TRUE(win->tap(isField ? static_cast<View*>(field) : view)) << win->lastFailure().toStdString();
    win->typeKeys(QStringLiteral("ab"));
    win->pasteText(pasted);
    const QString kept = QStringLiteral("ab一二三");
    EXPECT_EQ(isField ? field->text() : view->text(), kept);
    EXPECT_EQ(editorText(), kept);
    EXPECT_EQ(notices.count, 1);
    win->typeKeys(QStringLiteral("c"));
    EXPECT_EQ(isField ? field->text() : view->text(), kept);
    EXPECT_EQ(editorText(), kept);
    EXPECT_EQ(notices.count, 2);
  }
}

// A double click on a button is two taps, the second a repeat; a button that ignores
// repeated taps acts for the first only, and a later click is a first tap again.
TEST_F(WindowDriverTest, ADoubleClickActsOnceOnAButtonThatIgnoresRepeatedTaps) {
  for (const bool ignores : {false, true}) {
    SCOPED_TRACE(ignores ? "ignores repeats" : "plain");
    driver->advance(1000);
    auto* button = new Button(Button::Type::System);
    button->setTitle(QStringLiteral("关注"));
    button->setFrame(QRectF(100, 300, 175, 44));
    button->setIgnoresRepeatedTaps(ignores);
    root->addSubview(button);
    int ups = 0, cancels = 0;
    button->addTarget(nullptr, TouchUpInside, [&](Control*) { ++ups; });
    button->addTarget(nullptr, TouchCancel, [&](Control*) { ++cancels; });
    ASSERT_TRUE(win->doubleTap(button)) << win->lastFailure().toStdString();
    EXPECT_EQ(ups, ignores ? 1 : 2);
    EXPECT_EQ(cancels, ignores ? 1 : 0);
    EXPECT_FALSE(button->isHighlighted());
    driver->advance(1000);
    ASSERT_TRUE(win->tap(button));
    EXPECT_EQ(ups, ignores ? 2 : 3);
    button->removeFromSuperview();
    delete button;
  }
}

// A quick second click of the button that pushes a screen does not go through to the
// screen sliding in: while it slides, neither screen takes touches.
TEST_F(WindowDriverTest, ASecondClickDuringAPushDoesNotReachTheIncomingScreen) {
  Animator::setMode(Animator::Mode::Timed);
  struct InstantAgain {
    ~InstantAgain() { Animator::setMode(Animator::Mode::Instant); }
  } instantAgain;
  auto* first = new ViewController;
  auto* nav = new NavigationController(first);
  ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  const QRectF spot(100, 300, 175, 44);
  auto* open = new Button(Button::Type::System);
  open->setTitle(QStringLiteral("打开"));
  open->setFrame(spot);
  first->view()->addSubview(open);
  int pushes = 0;
  int nextTaps = 0;
  ViewController* next = nullptr;
  open->addTarget(nullptr, TouchUpInside, [&](Control*) {
    ++pushes;
    next = new ViewController;
    auto* there = new Button(Button::Type::System);
    there->setTitle(QStringLiteral("下一页的按钮"));
    there->setFrame(spot);
    there->addTarget(nullptr, TouchUpInside, [&](Control*) { ++nextTaps; });
    next->view()->addSubview(there);
    nav->pushViewController(next, true);
  });
  driver->settle();
  const QPointF at = centre(open);
  win->click(at);
  ASSERT_EQ(pushes, 1);
  win->click(at);  // at once, while the new screen slides in
  EXPECT_EQ(nextTaps, 0);
  EXPECT_EQ(pushes, 1);
  driver->advance(1000);
  ASSERT_EQ(nav->topViewController(), next);
  win->click(at);  // once it stands, it takes the tap
  EXPECT_EQ(nextTaps, 1);
}

// A click on the back button of a screen still sliding in, where it will stand, takes it
// back once the slide ends: a user who taps back at once means it. Its other buttons, and
// the back button of the screen sliding out on a pop, take nothing meanwhile.
TEST_F(WindowDriverTest, ABackClickWhileAPushedScreenSlidesInTakesItBack) {
  Animator::setMode(Animator::Mode::Timed);
  struct InstantAgain {
    ~InstantAgain() { Animator::setMode(Animator::Mode::Instant); }
  } instantAgain;
  auto* first = new ViewController;
  auto* nav = new NavigationController(first);
  nav->setNavigationBarHidden(true);
  ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  auto* open = new Button(Button::Type::System);
  open->setTitle(QStringLiteral("打开"));
  open->setFrame(QRectF(100, 300, 175, 44));
  first->view()->addSubview(open);
  const QRectF backSpot(0, 20, 44, 44);
  int otherTaps = 0;
  QPointer<ViewController> next;
  open->addTarget(nullptr, TouchUpInside, [&](Control*) {
    next = new ViewController;
    auto* back = new Button(Button::Type::System);
    back->setTitle(QStringLiteral("返回"));
    back->setFrame(backSpot);
    back->addTarget(nullptr, TouchUpInside, [&](Control*) { nav->popViewController(true); });
    NavigationController::markBackControl(back);
    next->view()->addSubview(back);
    auto* other = new Button(Button::Type::System);
    other->setTitle(QStringLiteral("别的"));
    other->setFrame(QRectF(60, 20, 60, 44));
    other->addTarget(nullptr, TouchUpInside, [&](Control*) { ++otherTaps; });
    next->view()->addSubview(other);
    nav->pushViewController(next, true);
  });
  driver->settle();
  const QPointF back = backSpot.center();
  for (const bool pressBack : {false, true}) {
    SCOPED_TRACE(pressBack ? "back" : "other button");
    win->click(centre(open));
    ASSERT_TRUE(next);
    driver->advance(50);  // 0.1 s after the click that opened it
    ASSERT_TRUE(nav->isTransitioning());
    win->click(pressBack ? back : QPointF(90, 42));
    EXPECT_EQ(otherTaps, 0) << "a button that is not the way back takes nothing during the slide";
    driver->advance(1000);
    QCoreApplication::processEvents();
    driver->settle();
    if (!pressBack) {
      ASSERT_EQ(nav->topViewController(), next.data());
      // The pop slides the screen out: its back button takes nothing more.
      win->click(back);
      driver->advance(50);
      win->click(back);
      driver->advance(1000);
      driver->settle();
      EXPECT_EQ(nav->viewControllers().size(), 1) << "one pop, not two";
    }
    EXPECT_EQ(nav->topViewController(), first) << "back where the user started";
    EXPECT_FALSE(nav->isTransitioning());
  }
}

TEST_F(WindowDriverTest, APositionXAnimationMovesTheTextAcrossTheScreen) {
  auto* strip = new View(QRectF(0, 500, 375, 36));
  strip->setClipsToBounds(true);
  root->addSubview(strip);
  auto* label = new Label(QStringLiteral("一条很长很长很长很长很长很长的滚动通知"));
  label->sizeToFit();
  const double w = label->frame().width();
  label->setFrame(QRectF(150, 0, w, 36));
  strip->addSubview(label);
  auto move = LayerAnimation::basic(QStringLiteral("position.x"));
  move->fromValue = 150 + w / 2;
  move->toValue = 100 - w / 2;
  move->duration = 10;
  move->timing = LayerAnimation::Timing::Linear;
  label->layer().addAnimation(move, QStringLiteral("marquee"));
  EXPECT_NEAR(label->presentationFrame().x(), 150, 0.5);
  const QImage before = win->grab();
  driver->advance(5000);
  EXPECT_NEAR(label->presentationFrame().x(), (150 + 100 - w) / 2, 0.5);
  EXPECT_NEAR(label->presentationFrame().y(), 0, 0.001) << "only x moves";
  EXPECT_NE(win->grab(), before) << "the host shows the text moved";
}

// On a desktop whose pixels are larger than the phone's the host shows its screen scaled
// down as a smoothing painter scales it: thin strokes of text and pictures keep their ink.
TEST_F(WindowDriverTest, AScreenShownAtAnotherPixelRatioIsScaledSmoothly) {
  // One-pixel lines a pixel apart: every other row of the phone's pixels.
  QImage stripes(200, 100, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < stripes.height(); ++y)
    for (int x = 0; x < stripes.width(); ++x) stripes.setPixelColor(x, y, (y % 2 || x % 3 == 0) ? Qt::black : Qt::white);
  auto* picture = new ImageView(Image(stripes, Device::profile().scale));
  picture->setFrame(QRectF(20, 100, 200 / Device::profile().scale, 100 / Device::profile().scale));
  root->addSubview(picture);
  const QImage phone = win->grab();  // at the phone's own pixels
  QImage desktop(win->host().size(), QImage::Format_ARGB32_Premultiplied);
  desktop.fill(Qt::white);
  win->host().render(&desktop);
  QImage expected(desktop.size(), QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::white);
  {
    QPainter p(&expected);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage plain = phone;
    plain.setDevicePixelRatio(1);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(desktop.size())), plain);
  }
  ASSERT_EQ(desktop.size(), expected.size());
  int differing = 0;
  for (int y = 0; y < desktop.height(); ++y)
    for (int x = 0; x < desktop.width(); ++x) differing += desktop.pixel(x, y) != expected.pixel(x, y);
  EXPECT_EQ(differing, 0);
  // The striped picture shows as grey, not as the rows one sampling kept.
  const QColor mid = desktop.pixelColor(int(picture->frame().center().x()), int(picture->frame().center().y()));
  EXPECT_GT(mid.red(), 40);
  EXPECT_LT(mid.red(), 215);
}

// Counts the host's paintings.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QObject* host) { host->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// A view that counts its layouts.
class CountingView : public View {
 public:
  using View::View;
  void layoutSubviews() override {
    View::layoutSubviews();
    ++layouts;
  }
  int layouts = 0;
};

TEST_F(WindowDriverTest, FramesComeWithTheTestClockAndLayoutsWithoutIt) {
  auto* label = new Label(QStringLiteral("一条滚动通知"));
  label->setFrame(QRectF(0, 500, 200, 36));
  root->addSubview(label);
  auto move = LayerAnimation::basic(QStringLiteral("position.x"));
  move->fromValue = 100;
  move->toValue = 300;
  move->duration = 10;
  label->layer().addAnimation(move, QStringLiteral("marquee"));
  PaintCounter counter(&win->host());
  // While something animates and the clock stands still, the window is quiet: a settle
  // ends, and no frame is drawn however long the machine takes.
  EXPECT_TRUE(driver->settle());
  const int quiet = counter.paints;
  EXPECT_TRUE(driver->settle());
  EXPECT_EQ(counter.paints, quiet);
  // One frame's time on the clock draws a frame.
  driver->advance(16);
  EXPECT_TRUE(driver->settle());
  EXPECT_GT(counter.paints, quiet);
  // A second moved at once passes sixty frames, which show one picture: it is drawn once
  // (twice at most, should the last frame fall after the drawing).
  const int beforeSecond = counter.paints;
  driver->advance(1000);
  EXPECT_TRUE(driver->settle());
  EXPECT_GE(counter.paints - beforeSecond, 1);
  EXPECT_LE(counter.paints - beforeSecond, 2);
  // A view that asks for a layout is laid out on the next turn, the clock standing still.
  auto* box = new CountingView(QRectF(0, 100, 100, 100));
  root->addSubview(box);
  EXPECT_TRUE(driver->settle());
  const int layouts = box->layouts;
  box->setNeedsLayout();
  Window::requestDisplay();
  EXPECT_TRUE(driver->settle());
  EXPECT_EQ(box->layouts, layouts + 1);
}

}  // namespace
}  // namespace zq::ui::window_driver_test
