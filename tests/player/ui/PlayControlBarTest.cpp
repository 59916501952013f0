// The main player page's control bar on its own: the time texts (hostile values too), the
// drag guard, reset, the loading look, the enabled look, the play images by state, the
// layout of slider, labels and strip per screen class, and which report each touch sends.
#include "ChromeTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQLoadingPlayButton.h"
#include "player/ui/ZQPlayControlBar.h"
#include "player/ui/ZQSlider.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace zq::test {
namespace {

// Only the concrete bar is built, and only with a frame.
static_assert(!std::is_default_constructible_v<ZQPlayControlBar>);
static_assert(std::is_constructible_v<ZQPlayControlBar, QRectF>);
// This is false for an abstract class whatever constructors it has. It is checked while compiling,
// so making the base buildable from a frame stops the build instead of failing a test.
static_assert(!std::is_constructible_v<ZQPlayControlBaseBar, QRectF>);

// Every report, in order, as "name" strings.
class RecordingBarDelegate : public ZQPlayControlBaseBarDelegate {
 public:
  void playBarSliderTouchDown(ZQPlayControlBaseBar*, ZQSlider*) override { calls << QStringLiteral("down"); }
  void playBarSliderTouchUp(ZQPlayControlBaseBar*, ZQSlider*) override { calls << QStringLiteral("up"); }
  // The progress is copied as the report comes, so a test can later compare what was reported with
  // what the bar kept.
  void playBarSliderValueChanged(ZQPlayControlBaseBar*, ZQSlider* slider) override {
    calls << QStringLiteral("value");
    values << slider->progressValue();
  }
  void playBarPlayButtonClicked(ZQPlayControlBaseBar*) override { calls << QStringLiteral("play"); }
  void playBarNextButtonClicked(ZQPlayControlBaseBar*) override { calls << QStringLiteral("next"); }
  void playBarPrevButtonClicked(ZQPlayControlBaseBar*) override { calls << QStringLiteral("prev"); }
  void playBarSeekForwardButtonClicked(ZQPlayControlBaseBar*) override { calls << QStringLiteral("forward"); }
  void playBarSeekBackwardButtonClicked(ZQPlayControlBaseBar*) override { calls << QStringLiteral("backward"); }
  QStringList calls;
  QList<double> values;
};

class PlayControlBarTest : public ChromeTest {
 protected:
  // A bar 145 high across the bottom of a dark host.
  ZQPlayControlBar* makeBar(const DeviceProfile& profile = DeviceProfile::phone375x667(), double height = 145) {
    // host() presents a new screen on every call, so do not go on using a bar from an earlier
    // makeBar(). The bar takes its place from the root's bounds: 667 − 145 puts its top at 522.
    // Settling afterwards lets the layout run before a test reads frames.
    ui::View* root = host(profile);
    root->setBackgroundColor(QColor(40, 40, 48));
    auto* bar = new ZQPlayControlBar(QRectF(0, root->bounds().height() - height, root->bounds().width(), height));
    root->addSubview(bar);
    driver->settle();
    return bar;
  }
  static QString imageName(ui::Button* button, ui::ControlStates state) { return button->imageForState(state).name(); }
};

TEST_F(PlayControlBarTest, TimesShowWholeMinutesAndSecondsAndHostileValuesShowAsZero) {
  ZQPlayControlBar* bar = makeBar();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 3725 s is 62 × 60 + 5, shown as 62:05 because the minutes run on past an hour; 59.9 drops its
  // fraction instead of rounding up to 01:00. Negative values, NaN and −inf give zero, while +inf
  // and 1e300 stop at 999999 minutes: such doubles fit no integer type, and converting them
  // unchecked is undefined behaviour.
  const struct {
    double seconds;
    const char* elapsed;
  } cases[] = {{3725, "62:05"},   {59.9, "00:59"}, {0, "00:00"},          {-3, "00:00"},
               {nan, "00:00"},    {-inf, "00:00"}, {inf, "999999:00"},    {1e300, "999999:00"}};
  for (const auto& c : cases) {
    bar->changeElapsedDurationTextWithTime(c.seconds);
    bar->changeRemainDurationTextWithTime(c.seconds);
    EXPECT_EQ(bar->elapsedTimeLabel()->text(), QString::fromLatin1(c.elapsed)) << c.seconds;
    EXPECT_EQ(bar->remainTimeLabel()->text(), QStringLiteral("-") + QString::fromLatin1(c.elapsed)) << c.seconds;
  }
}

TEST_F(PlayControlBarTest, DragGuardHoldsTheThumbUntilUpdatesReachTheDraggedValue) {
  ZQPlayControlBar* bar = makeBar();
  bar->changeProgressValue(0.3);
  // A drag to the middle of the track leaves its value pending.
  const QRectF track = bar->slider()->convertRectTo(bar->slider()->bounds(), nullptr);
  // The slider is 290 wide here, so the finger goes from 20 to 107, roughly 0.37 of the way. The
  // drag has to end above the stale values used below, or they would count as having caught up.
  driver->pan(QPointF(track.left() + 20, track.center().y()), QPointF(track.width() * 0.3, 0));
  const double dragged = bar->slider()->progressValue();
  ASSERT_GT(dragged, 0.31);
  EXPECT_EQ(bar->seekProgress(), dragged);
  // Stale updates of the old position do not pull the thumb back; the first at or past it does.
  for (double stale : {0.31, 0.32, std::nan("")}) {
    // NaN compares false with every number, so a guard that asked only whether the update is below
    // the dragged value would let it through.
    bar->changeProgressValue(stale);
    EXPECT_EQ(bar->slider()->progressValue(), dragged) << stale;
  }
  bar->changeProgressValue(dragged + 0.01);
  // The progress is held in single precision, so the expected value goes through float as well;
  // 0.1 and 0.1f differ by more than EXPECT_DOUBLE_EQ accepts.
  EXPECT_DOUBLE_EQ(bar->slider()->progressValue(), double(float(dragged + 0.01)));
  EXPECT_EQ(bar->seekProgress(), 0);
  // This lies below the dragged value, so it would be held back if the guard were still up; a
  // seekProgress() of zero means that no drag is pending.
  bar->changeProgressValue(0.1);
  EXPECT_DOUBLE_EQ(bar->slider()->progressValue(), double(0.1f)) << "cleared: every update is applied";

  // Reset during a pending drag result clears the guard and both parts.
  bar->onSliderValueChanged();  // as a drag movement would
  // The buffer has to be above zero first, or its check after the reset would pass without any
  // reset.
  bar->changeBufferValue(0.8);
  bar->resetPlayControlBar();
  EXPECT_EQ(bar->seekProgress(), 0);
  EXPECT_EQ(bar->slider()->progressValue(), 0);
  EXPECT_EQ(bar->slider()->bufferValue(), 0);
  // This is below the 0.1 that was pending before the reset, so it is applied only because the
  // guard is gone.
  bar->changeProgressValue(0.05);
  EXPECT_DOUBLE_EQ(bar->slider()->progressValue(), double(0.05f));
}

TEST_F(PlayControlBarTest, SliderTouchesReportInOrderAndEnlargeTheElapsedTimeWhileHeld) {
  ZQPlayControlBar* bar = makeBar();
  RecordingBarDelegate delegate;
  // Without a delegate the bar still keeps its own state.
  const QRectF track = bar->slider()->convertRectTo(bar->slider()->bounds(), nullptr);
  driver->pan(QPointF(track.left() + 30, track.center().y()), QPointF(60, 0), 400, 4);
  EXPECT_GT(bar->seekProgress(), 0);
  EXPECT_EQ(bar->elapsedTimeLabel()->font().pointSizeF(), ui::TextMetrics::shared().font(11).pointSizeF());

  bar->setDelegate(&delegate);
  bool bigWhileHeld = false;
  // This runs on every change and overwrites the flag, so the last movement decides. The first
  // change comes before the touch-down, when the text need not be enlarged yet.
  bar->slider()->addTarget(nullptr, ui::ValueChanged, [&](ui::Control*) {
    bigWhileHeld = bar->elapsedTimeLabel()->font().pointSizeF() == ui::TextMetrics::shared().font(14).pointSizeF();
  });
  driver->pan(QPointF(track.left() + 30, track.center().y()), QPointF(60, 0), 400, 4);
  // Touching the track moves the thumb (one change, sent as tracking begins, before the
  // touch-down), then one change per movement.
  EXPECT_EQ(delegate.calls, (QStringList{"value", "down", "value", "value", "value", "value", "up"}));
  EXPECT_TRUE(bigWhileHeld);
  EXPECT_EQ(bar->elapsedTimeLabel()->font().pointSizeF(), ui::TextMetrics::shared().font(11).pointSizeF());
  // The pending value is that of the last movement. Lifting the finger does not clear it, since
  // updates from the old position may still arrive.
  EXPECT_EQ(bar->seekProgress(), delegate.values.last());
}

TEST_F(PlayControlBarTest, EachButtonReportsItsOwnActionByTag) {
  ZQPlayControlBar* bar = makeBar();
  RecordingBarDelegate delegate;
  bar->setDelegate(&delegate);
  const struct {
    ui::Button* button;
    int tag;
    const char* call;
  } cases[] = {{bar->playButton(), 1, "play"},
               {bar->prevButton(), 2, "prev"},
               {bar->nextButton(), 3, "next"},
               {bar->seekForwardButton(), 4, "forward"},
               {bar->seekBackwardButton(), 5, "backward"}};
  for (const auto& c : cases) {
    delegate.calls.clear();
    EXPECT_EQ(c.button->tag(), c.tag);
    ASSERT_TRUE(driver->tap(c.button)) << driver->lastFailure().toStdString();
    EXPECT_EQ(delegate.calls, QStringList{QString::fromLatin1(c.call)});
  }
  // A disabled button reports nothing.
  delegate.calls.clear();
  bar->nextButton()->setEnabled(false);
  driver->tap(bar->nextButton());
  EXPECT_TRUE(delegate.calls.isEmpty());
  EXPECT_EQ(bar->nextButton()->currentImage().name(), QStringLiteral("player_next_lose_icon"));
}

TEST_F(PlayControlBarTest, PlayImagesFollowTheStateAndLoadingStatesKeepThem) {
  ZQPlayControlBar* bar = makeBar();
  // 1 and 2 give the pause picture and every other row the play picture, 99 included. 1 is
  // repeated before 3 and 7 so that each of them has a pause picture to replace; 4, 6, 99 and 5
  // come when the play picture is already up, so they show only that it stays.
  const struct {
    quint64 state;
    const char* normal;
  } cases[] = {{1, "player_pause"}, {2, "player_pause"}, {0, "player_play"}, {4, "player_play"},
               {1, "player_pause"}, {3, "player_play"},  {6, "player_play"}, {1, "player_pause"},
               {7, "player_play"},  {99, "player_play"}, {5, "player_play"}};
  for (const auto& c : cases) {
    bar->changePlayButtonState(c.state);
    EXPECT_EQ(imageName(bar->playButton(), ui::StateNormal), QString::fromLatin1(c.normal)) << c.state;
    // The pressed picture has to change along with the resting one, or holding the button down
    // would show the other state.
    EXPECT_EQ(imageName(bar->playButton(), ui::StateHighlighted), QString::fromLatin1(c.normal) + QStringLiteral("_high"))
        << c.state;
  }
}

TEST_F(PlayControlBarTest, LoadingSpinsOnceAndStoppingWithoutLoadingKeepsThePlayButton) {
  ZQPlayControlBar* bar = makeBar();
  bar->stopLoading();
  EXPECT_FALSE(bar->playButton()->isHidden());
  EXPECT_TRUE(bar->loadingButton()->isHidden());
  EXPECT_FALSE(bar->loadingButton()->isSpinning());

  bar->startLoading();
  EXPECT_TRUE(bar->playButton()->isHidden());
  EXPECT_FALSE(bar->loadingButton()->isHidden());
  EXPECT_TRUE(bar->loadingButton()->isSpinning());
  driver->advance(250);
  const auto spin = bar->loadingButton()->cycle()->layer().animationForKey(ZQLoadingPlayButton::kRotateKey);
  bar->startLoading();  // already loading: the spin is not restarted
  // A restart would put a new animation under the key; finding the same one means the turning ring
  // did not jump back to its start.
  EXPECT_EQ(bar->loadingButton()->cycle()->layer().animationForKey(ZQLoadingPlayButton::kRotateKey), spin);
  EXPECT_EQ(bar->loadingButton()->frame(), bar->playButton()->frame());
  shot(QStringLiteral("bar-loading.png"));

  bar->stopLoading();
  EXPECT_FALSE(bar->playButton()->isHidden());
  EXPECT_TRUE(bar->loadingButton()->isHidden());
  EXPECT_FALSE(bar->loadingButton()->isSpinning());
}

TEST_F(PlayControlBarTest, DisabledSliderDimsThumbAndTimesAndEnablingRestoresThem) {
  ZQPlayControlBar* bar = makeBar();
  bar->setupProgressSliderEnable(false);
  EXPECT_FALSE(bar->slider()->isEnabled());
  EXPECT_EQ(bar->slider()->thumbImage().name(), QStringLiteral("slider_thumb-disable"));
  // Colours are compared exactly, so this one is built from the components as fractions: QColor
  // rounds each to 16 bits, and equal inputs round alike.
  const QColor dim = QColor::fromRgbF(232 / 255.0, 232 / 255.0, 232 / 255.0, 0.12);
  EXPECT_EQ(bar->elapsedTimeLabel()->textColor(), dim);
  EXPECT_EQ(bar->remainTimeLabel()->textColor(), dim);
  // A disabled slider takes no touches, so nothing is reported or guarded.
  RecordingBarDelegate delegate;
  bar->setDelegate(&delegate);
  const QRectF track = bar->slider()->convertRectTo(bar->slider()->bounds(), nullptr);
  driver->pan(track.center(), QPointF(40, 0));
  EXPECT_TRUE(delegate.calls.isEmpty());
  shot(QStringLiteral("bar-disabled.png"));

  bar->setupProgressSliderEnable(true);
  EXPECT_TRUE(bar->slider()->isEnabled());
  EXPECT_EQ(bar->slider()->thumbImage().name(), QStringLiteral("slider_thumb"));
  EXPECT_EQ(bar->elapsedTimeLabel()->textColor(), QColor::fromRgbF(1, 1, 1, 0.7));
  EXPECT_EQ(bar->remainTimeLabel()->textColor(), QColor::fromRgbF(1, 1, 1, 0.7));
}

TEST_F(PlayControlBarTest, LayoutOfSliderTimesAndStripPerScreenClass) {
  const struct {
    int cls;
    double stripHeight, stripBottom;
  } cases[] = {{2, 55, 12}, {3, 66, 24}, {4, 66, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    ZQPlayControlBar* bar = makeBar(screenClass(c.cls));
    const double width = bar->bounds().width();
    // 40 pt stay free on the left and 45 on the right, so the slider is 235 wide on the two 320-pt
    // classes and 290 on the 375-pt one.
    EXPECT_EQ(bar->slider()->frame(), QRectF(40, 0, width - 85, 38));
    // The elapsed time is centred between the edge and the track start, at the slider's middle.
    EXPECT_EQ(bar->elapsedTimeLabel()->center(), QPointF(27, 19));
    EXPECT_EQ(bar->elapsedTimeLabel()->frame().height(), 15);
    // 10.5 + 15 / 2 puts the middle of this label at 18, one point above the elapsed time's 19.
    EXPECT_EQ(bar->remainTimeLabel()->frame(), QRectF(width - 55, 10.5, 55, 15));
    // For classes 3 and 4 the strip's top is at 145 − 24 − 66 = 55, for class 2 at 145 − 12 − 55 =
    // 78. The play button is a square as high as the strip.
    EXPECT_EQ(bar->buttonStrip()->frame(), QRectF(0, 145 - c.stripBottom - c.stripHeight, width, c.stripHeight));
    EXPECT_EQ(bar->playButton()->frame().size(), QSizeF(c.stripHeight, c.stripHeight));
    // Seek backward, previous, play, next, seek forward: 20 pt from the sides, equal gaps.
    const QList<ui::Button*> order = {bar->seekBackwardButton(), bar->prevButton(), bar->playButton(),
                                      bar->nextButton(), bar->seekForwardButton()};
    EXPECT_DOUBLE_EQ(order.first()->frame().left(), 20);
    EXPECT_DOUBLE_EQ(order.last()->frame().right(), width - 20);
    // The gap is measured from the first pair instead of being a fixed number, since the bar's
    // width differs by class; what must hold is that the four gaps agree.
    const double gap = order[1]->frame().left() - order[0]->frame().right();
    for (int i = 1; i < order.size(); ++i) {
      EXPECT_NEAR(order[i]->frame().left() - order[i - 1]->frame().right(), gap, 1e-9) << i;
      EXPECT_DOUBLE_EQ(order[i]->frame().center().y(), bar->playButton()->frame().center().y()) << i;
    }
    EXPECT_EQ(bar->prevButton()->frame().size(), QSizeF(40, 40));
    // From here on the bar is only dressed for its picture: 754 s shows as 12:34 and 1986 s as
    // -33:06. The bar is new and has no drag pending, so 0.3 is applied at once.
    bar->changeElapsedDurationTextWithTime(754);
    bar->changeRemainDurationTextWithTime(1986);
    bar->changeBufferValue(0.6);
    bar->changeProgressValue(0.3);
    bar->changePlayButtonState(1);
    shot(QStringLiteral("bar-class-%1.png").arg(c.cls));
  }
}

}  // namespace
}  // namespace zq::test
