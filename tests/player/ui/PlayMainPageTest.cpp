// The main player page over the play manager on the fake engine: which controls each play
// state leaves enabled (as a table of the pure rule and on the page), the loading look and
// the cover's turn, what the window draws of the page while it plays and while paused, the
// 0.5 s poll while visible and during a drag, the zeroing on a track change, and the
// playability check in front of the bar's reports.
#include "PlayMainTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "platform/foundation/NotificationCenter.h"

#include "platform/media/FakeStreamEngine.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WindowHost.h"
#include "player/ui/ZQLoadingPlayButton.h"
#include "player/ui/ZQPlayRotateCover.h"
#include "player/ui/ZQSlider.h"
#include "player/ui/ZQSleepModeSettingVC.h"
#include "pay/ui/ZQPurchaseViewController.h"
#include "screen/ui/ZQCannedAlerts.h"
#include "widgets/ui/controls/ZQAlignHorizontalButton.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "support/PaintRects.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zq::test::play_main_page_test {
namespace {

constexpr unsigned kPlay = ZQPlayMainButtonPlay, kNext = ZQPlayMainButtonNext, kPrev = ZQPlayMainButtonPrev,
                   kSlider = ZQPlayMainButtonSlider, kAll = ZQPlayMainButtonAll;

// The controls the page shows disabled now, as the option flags.
unsigned shownDisabled(ZQPlayMainVC* page) {
  ZQPlayControlBar* bar = page->playControlBar();
  unsigned off = 0;
  if (!bar->playButton()->isEnabled()) off |= ZQPlayMainButtonPlay;
  if (!bar->nextButton()->isEnabled()) off |= ZQPlayMainButtonNext;
  if (!bar->prevButton()->isEnabled()) off |= ZQPlayMainButtonPrev;
  if (!page->rotateCover()->isUserInteractionEnabled()) off |= ZQPlayMainButtonCover;
  if (!page->likeButton()->isEnabled()) off |= ZQPlayMainButtonLike;
  if (!page->chooseTrack()->isEnabled()) off |= ZQPlayMainButtonChooseTrack;
  if (!bar->slider()->isEnabled()) off |= ZQPlayMainButtonSlider;
  if (!page->rewardButton()->isEnabled()) off |= ZQPlayMainButtonReward;
  if (!page->sleepTimeButton()->isEnabled()) off |= ZQPlayMainButtonSleep;
  return off;
}

double shownAngle(const ui::View* view) {
  const QTransform t = view->presentationValue(QStringLiteral("transform")).value<QTransform>();
  return std::atan2(t.m12(), t.m11());
}

TEST(PlayMainRules, DisabledControlsByStateDurationAndPlaceInTheList) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    quint64 state;
    double duration;
    qint64 position;
    unsigned disabled;
  } cases[] = {
      {0, 100, 1, 0},
      {0, 0, 1, kSlider},
      {0, -5, 1, kSlider},
      {0, nan, 1, kSlider},
      {0, 1e12, 1, 0},
      {1, 0, 1, 0},  // playing: the slider is left alone
      {2, 100, 1, kSlider},
      {3, 100, 1, 0},
      {3, 0, 1, kSlider},
      {4, 100, 1, kNext | kSlider},
      {4, 100, 0, kNext | kPrev | kSlider},
      {5, 100, 2, kPrev | kNext | kSlider},
      {6, 100, 1, kAll},
      {6, 100, 3, kAll},
      {7, 100, 1, kNext},
      {7, 100, 0, kNext | kPrev},
      {1, 100, 0, kPrev},
      {1, 100, 2, kNext},
      {1, 100, 3, kPrev | kNext},
      {0, 100, 3, kPrev | kNext},
      {1, 100, 9, 0},
      {42, 0, 1, 0},  // an unknown state disables nothing of its own
  };
  for (const auto& c : cases) {
    EXPECT_EQ(playMainDisabledOptions(c.state, c.duration, c.position), c.disabled)
        << "state " << c.state << " duration " << c.duration << " position " << c.position;
    EXPECT_EQ(playMainDisabledOptions(c.state, c.duration, c.position) & kPlay, c.state == 6 ? kPlay : 0u);
  }
  const struct {
    quint64 state;
    ZQPlayMainLoadingLook look;
  } looks[] = {{0, ZQPlayMainLoadingLook::Stopped}, {1, ZQPlayMainLoadingLook::Playing},
               {2, ZQPlayMainLoadingLook::Loading}, {3, ZQPlayMainLoadingLook::Stopped},
               {4, ZQPlayMainLoadingLook::Loading}, {5, ZQPlayMainLoadingLook::Loading},
               {6, ZQPlayMainLoadingLook::Loading}, {7, ZQPlayMainLoadingLook::Unchanged},
               {8, ZQPlayMainLoadingLook::Unchanged}};
  for (const auto& l : looks) EXPECT_EQ(playMainLoadingLook(l.state), l.look) << l.state;
}

TEST(PlayMainRules, PromptForAChapterThatMayNotBePlayed) {
  using P = ZQPlayMainPrompt;
  const struct {
    bool hasBuy;
    qint64 payType, strategy;
    bool member;
    P prompt;
  } cases[] = {
      {true, 1, 0, false, P::None},          {true, 1, 15, true, P::None},
      {false, 1, 0, true, P::Purchase},      {false, 1, 0, false, P::Purchase},
      {false, 0, 2 | 4, false, P::BecomeVip}, {false, 1, 1 | 2, false, P::BecomeVip},
      {false, 1, 1, false, P::Purchase},     {false, 0, 4, false, P::QuickVipTrial},
      {false, 0, 8, false, P::QuickVipChapter}, {false, 0, 4 | 8, false, P::QuickVipTrial},
      {false, 0, 16, false, P::None},        {false, 0, 0, false, P::None},
      {false, 1, 1 | 2, true, P::None},      {false, 1, 4, true, P::QuickVipTrial},
      {false, 0, 8 | 2, true, P::QuickVipChapter}, {false, 0, 16, true, P::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(playMainPromptFor(c.hasBuy, c.payType, c.strategy, c.member), c.prompt)
        << c.hasBuy << " " << c.payType << " " << c.strategy << " " << c.member;
}

using PlayMainPageTest = PlayMainTest;

TEST_F(PlayMainPageTest, StatesSwitchControlsAndTheLoadingLookOnThePage) {
  startAndPlay(1);  // the first of 120 chapters
  ZQPlayMainVC* page = open();
  EXPECT_EQ(shownDisabled(page), kPrev);
  EXPECT_FALSE(bar()->playButton()->isHidden());
  EXPECT_TRUE(page->rotateCover()->isRotating());

  const struct {
    quint64 state;
    unsigned disabled;
    bool loading;
  } cases[] = {{6, kAll, true}, {4, kNext | kPrev | kSlider, true}, {7, kNext | kPrev, true},
               {1, kPrev, false}, {2, kPrev | kSlider, true}, {0, kPrev, false}, {5, kPrev | kSlider, true}};
  for (const auto& c : cases) {
    manager->apm_state().set(c.state);
    driver->settle();
    EXPECT_EQ(shownDisabled(page), c.disabled) << c.state;
    EXPECT_EQ(bar()->playButton()->isHidden(), c.loading) << c.state;
    EXPECT_EQ(bar()->loadingButton()->isSpinning(), c.loading) << c.state;
    // The seek buttons are never disabled.
    EXPECT_TRUE(bar()->seekForwardButton()->isEnabled()) << c.state;
    EXPECT_TRUE(bar()->seekBackwardButton()->isEnabled()) << c.state;
  }
  // Cover taps reach the host only while the cover takes touches.
  manager->apm_state().set(APM_StateLoadCurrPage);
  driver->settle();
  driver->tapAt(page->rotateCover()->convertRectTo(page->rotateCover()->bounds(), nullptr).center());
  EXPECT_EQ(host->coverTaps, 0);
  manager->apm_state().set(APM_StatePlay);
  ASSERT_TRUE(driver->tap(page->rotateCover())) << driver->lastFailure().toStdString();
  EXPECT_EQ(host->coverTaps, 1);
}

TEST_F(PlayMainPageTest, PausedWithoutADurationDisablesTheSliderAndAnOnlyTrackNeverMoves) {
  bookChapters = 1;
  manager->apm_playWithEntityId(kBookId, 4, 1, 0, 0);
  deliverPages();
  ZQPlayMainVC* page = open();
  manager->apm_state().set(APM_StatePause);  // parked before the stream reported a duration
  driver->settle();
  EXPECT_EQ(manager->apm_duration(), 0);
  EXPECT_EQ(shownDisabled(page), kPrev | kNext | kSlider);
  EXPECT_EQ(bar()->slider()->thumbImage().name(), QStringLiteral("slider_thumb-disable"));
  reachPlaying();
  manager->apm_pause();
  driver->settle();
  EXPECT_GT(manager->apm_duration(), 0);
  EXPECT_EQ(shownDisabled(page), kPrev | kNext);
  for (quint64 state : {1, 2, 3, 4, 5, 7}) {
    manager->apm_state().set(state);
    EXPECT_EQ(shownDisabled(page) & (kPrev | kNext), kPrev | kNext) << state;
  }
}

TEST_F(PlayMainPageTest, CoverStopsWhileLoadingOrPausedAndResumesAtTheSameAngle) {
  startAndPlay(3);
  ZQPlayMainVC* page = open();
  ui::ImageView* disc = page->rotateCover()->cover();
  driver->advance(18000);
  const double turned = shownAngle(disc);
  EXPECT_NEAR(turned, M_PI / 2, 0.05) << "a quarter turn in 18 s";
  manager->apm_pause();
  driver->advance(30000);
  EXPECT_NEAR(shownAngle(disc), turned, 1e-9);
  manager->apm_state().set(APM_StateLoading);
  driver->advance(5000);
  EXPECT_NEAR(shownAngle(disc), turned, 1e-9);
  manager->apm_state().set(APM_StatePlay);
  EXPECT_NEAR(shownAngle(disc), turned, 1e-9) << "no jump on resume";
  driver->advance(18000);
  EXPECT_NEAR(std::remainder(shownAngle(disc) - M_PI, 2 * M_PI), 0, 0.05) << "half a turn in 36 s of play";
}

// What the window draws of the page: while a track plays, the turning disc as often as its
// rim moves a pixel of the window, and the band of the times and the thumb when one of them changes
// (at most at each poll), nothing else; once paused, nothing at all. Each frame is the
// screen as drawn afresh.
TEST_F(PlayMainPageTest, TheWindowDrawsOnlyTheTurningDiscAndTheTimesWhilePlayingAndNothingPaused) {
  startAndPlay(3, 200000);
  ZQPlayMainVC* page = open();
  QImage stripes(300, 300, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < stripes.height(); ++y)
    for (int x = 0; x < stripes.width(); ++x)
      stripes.setPixelColor(x, y, (x / 20 + y / 30) % 2 ? QColor(200, 80, 60) : QColor(40, 90, 160));
  ui::ImageView* disc = page->rotateCover()->cover();
  disc->setImage(ui::Image(stripes));
  ui::WindowHost host;
  PaintRects painted;
  host.installEventFilter(&painted);
  host.show();
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      driver->advance(16);
      QCoreApplication::processEvents();
    }
  };
  frames(30);
  ASSERT_TRUE(page->rotateCover()->isRotating());
  const double scale = Device::profile().scale;
  const QRect discOnScreen = disc->convertRectTo(disc->bounds(), nullptr).toAlignedRect();
  ui::View* timesBand = bar()->slider()->superview();
  const QRect bandOnScreen = timesBand->convertRectTo(timesBand->bounds(), nullptr).toAlignedRect();
  painted.rects.clear();
  const int before = host.framesDrawn();
  const QString elapsed = bar()->elapsedTimeLabel()->text();
  int bandPaints = 0;
  for (int i = 0; i < 188; ++i) {  // three seconds
    const int drawn = host.framesDrawn();
    frames(1);
    if (host.framesDrawn() != drawn && i % 40 < 6) {
      EXPECT_EQ(host.lastFrame(), ui::renderScreen(scale)) << "frame at " << i * 16 << " ms";
    }
  }
  for (const QRect& r : painted.rects) {
    const bool inDisc = discOnScreen.adjusted(-2, -2, 2, 2).contains(r);
    const bool inBand = bandOnScreen.adjusted(-2, -2, 2, 2).contains(r);
    bandPaints += inBand;
    EXPECT_TRUE(inDisc || inBand) << "painted " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  }
  EXPECT_NE(bar()->elapsedTimeLabel()->text(), elapsed);
  EXPECT_GE(bandPaints, 3) << "the time changes each second";
  EXPECT_LE(bandPaints, 7) << "at most at each poll";
  // The rim of the disc moves a pixel of the window in 72 s / (2π × its radius in the
  // window's pixels), the window showing the screen at half its pixels.
  const double shown = scale * host.width() / host.lastFrame().width();
  ASSERT_EQ(shown, 1);
  const double step = ZQPlayRotateCover::kSecondsPerTurn / (M_PI * disc->bounds().width() * shown);
  const int drawn = host.framesDrawn() - before;
  EXPECT_GE(drawn, 3 / (step + 0.016) - 1) << "each comes within a frame of its due time";
  EXPECT_LE(drawn, 3 / step + bandPaints + 1);

  manager->apm_pause();
  frames(60);  // the paused look is drawn
  const int paused = host.framesDrawn();
  frames(188);
  EXPECT_EQ(host.framesDrawn(), paused) << "a still page draws nothing";
  EXPECT_EQ(host.lastFrame(), ui::renderScreen(scale));
}

TEST_F(PlayMainPageTest, PollRunsEveryHalfSecondOnlyWhileVisible) {
  startAndPlay(3, 200000);
  ZQPlayMainVC* page = open();
  EXPECT_TRUE(page->hasUpdateViewTimer());
  page->viewWillAppear(false);  // the host may tell it twice: still one timer
  const double before = manager->apm_currentTime();
  driver->advance(10000);
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), ZQPlayControlBaseBar::timeText(manager->apm_currentTime()));
  EXPECT_GE(manager->apm_currentTime() - before, 9.9);
  EXPECT_EQ(bar()->remainTimeLabel()->text(),
            QStringLiteral("-") + ZQPlayControlBaseBar::timeText(manager->apm_duration() - manager->apm_currentTime()));
  EXPECT_NEAR(bar()->slider()->progressValue(), manager->apm_progress(), 1e-6);

  // Another screen over the page: no timer, nothing changes.
  nav->pushViewController(new ZQSleepModeSettingVC, false);
  driver->settle();
  EXPECT_FALSE(page->hasUpdateViewTimer());
  const QString hidden = bar()->elapsedTimeLabel()->text();
  driver->advance(5000);
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), hidden);
  nav->popViewController(false);
  driver->settle();
  EXPECT_TRUE(page->hasUpdateViewTimer());
  driver->advance(500);
  EXPECT_NE(bar()->elapsedTimeLabel()->text(), hidden);
}

TEST_F(PlayMainPageTest, DragKeepsTimesAndThumbUnderTheFingerAndSeeksOnRelease) {
  startAndPlay(3, 200000);
  ZQPlayMainVC* page = open();
  driver->advance(20000);
  ZQSlider* slider = bar()->slider();
  ASSERT_TRUE(slider->isEnabled());
  // Finger down at 20 % and held at 60 % for three ticks.
  const QPointF down = sliderPoint(0.2) + QPointF(14, 0);
  ui::Window::dispatchTouch(3, ui::TouchPhase::Began, down);
  ui::Window::dispatchTouch(3, ui::TouchPhase::Moved, sliderPoint(0.6));
  driver->settle();
  ASSERT_TRUE(slider->isTracking());
  EXPECT_TRUE(page->isNeedSeek());
  const double held = slider->progressValue();
  EXPECT_NEAR(held, 0.6, 0.01);
  const QString fingerTime = ZQPlayControlBaseBar::timeText(held * 200);
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), fingerTime);
  const QString remain = bar()->remainTimeLabel()->text();
  driver->advance(1500);
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), fingerTime);
  EXPECT_EQ(bar()->remainTimeLabel()->text(), remain);
  EXPECT_EQ(slider->progressValue(), held);
  const int seeksBefore = int(engine().calls().filter(QStringLiteral("seek:")).size());
  ui::Window::dispatchTouch(3, ui::TouchPhase::Ended, sliderPoint(0.6));
  driver->settle();
  EXPECT_FALSE(page->isNeedSeek());
  driver->advance(300);  // the player sends the seek a moment later
  const QStringList seeks = engine().calls().filter(QStringLiteral("seek:"));
  ASSERT_EQ(seeks.size(), seeksBefore + 1);
  EXPECT_NEAR(seeks.last().mid(5).toDouble(), held, 1e-3);
  // The stream lands there; no update pulls the thumb back.
  engine().emitState(StreamState::Playing);
  for (int tick = 0; tick < 4; ++tick) {
    driver->advance(500);
    EXPECT_GE(slider->progressValue(), held) << tick;
  }
}

TEST_F(PlayMainPageTest, TrackChangeZeroesTimesAtOnce) {
  startAndPlay(3, 200000);
  open();
  driver->advance(30000);
  ASSERT_NE(bar()->elapsedTimeLabel()->text(), QStringLiteral("00:00"));
  ASSERT_GT(bar()->slider()->progressValue(), 0);
  ASSERT_TRUE(manager->apm_next());
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), QStringLiteral("00:00"));
  EXPECT_EQ(bar()->remainTimeLabel()->text(), QStringLiteral("-00:00"));
  EXPECT_EQ(bar()->slider()->progressValue(), 0);
}

TEST_F(PlayMainPageTest, AChapterThatMayNotBePlayedPromptsAtTouchDownAndTheReleaseSeeksNothing) {
  startAndPlay(3, 200000);
  setChapterTerms(3, 1, 0);  // paid, no release strategy, not bought
  ZQPlayMainVC* page = open();
  const int seeksBefore = int(engine().calls().filter(QStringLiteral("seek:")).size());
  ui::Window::dispatchTouch(3, ui::TouchPhase::Began, sliderPoint(0.2) + QPointF(14, 0));
  driver->settle();
  EXPECT_FALSE(page->isNeedSeek());
  auto* sheet = qobject_cast<ZQPurchaseViewController*>(page->popedVC());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->sectionIndex(), 3);
  ui::Window::dispatchTouch(3, ui::TouchPhase::Moved, sliderPoint(0.5));
  // The elapsed time still follows the finger.
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), ZQPlayControlBaseBar::timeText(bar()->slider()->progressValue() * 200));
  ui::Window::dispatchTouch(3, ui::TouchPhase::Ended, sliderPoint(0.5));
  driver->settle();
  EXPECT_EQ(engine().calls().filter(QStringLiteral("seek:")).size(), seeksBefore);
}

TEST_F(PlayMainPageTest, PlayButtonPausesAtOnceWhileAboutToPlayAndChecksOtherwise) {
  startAndPlay(3, 200000);
  setChapterTerms(3, 1, 0);
  ZQPlayMainVC* page = open();
  // States 1, 2, 4 and 5: a pause without the check (no prompt), play images at once.
  // While loading the spinner covers the button; the bar reports its tap all the same.
  for (quint64 state : {1, 2, 4, 5}) {
    manager->apm_state().set(state);
    bar()->changePlayButtonState(1);
    if (bar()->playButton()->isHidden()) {
      bar()->onButtonClicked(bar()->playButton());
    } else {
      ASSERT_TRUE(driver->tap(bar()->playButton())) << state << driver->lastFailure().toStdString();
    }
    EXPECT_EQ(bar()->playButton()->imageForState(ui::StateNormal).name(), QStringLiteral("player_play")) << state;
    EXPECT_EQ(page->popedVC(), nullptr) << state;
    if (state == APM_StatePlay) {
      EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePause)) << "really paused";
    }
  }
  // States 0, 3 and 7: the check runs first; a chapter that may not be played prompts, and
  // the player holds the refusal as a refused start does (a purchase then plays it).
  for (quint64 state : {0, 3, 7}) {
    manager->apm_state().set(state);
    ASSERT_TRUE(driver->tap(bar()->playButton())) << state;
    EXPECT_EQ(manager->apm_state().get(), quint64(APM_StateError)) << state;
    EXPECT_EQ(manager->apm_error() ? manager->apm_error()->amp_errorCode : -1, ZQAPMError::NotBought) << state;
    ASSERT_NE(qobject_cast<ZQPurchaseViewController*>(page->popedVC()), nullptr) << state;
    qobject_cast<ZQPurchaseViewController*>(page->popedVC())->dismissViewController();
    driver->settle();
    EXPECT_EQ(page->popedVC(), nullptr);
  }
  // Once playable, the check lets it play.
  setChapterTerms(3, 1, 0, 1);
  manager->apm_state().set(APM_StatePause);
  states.clear();
  ASSERT_TRUE(driver->tap(bar()->playButton()));
  driver->advance(500);
  EXPECT_EQ(std::count(states.begin(), states.end(), quint64(APM_StatePlay)), 1);
  EXPECT_EQ(bar()->playButton()->imageForState(ui::StateNormal).name(), QStringLiteral("player_pause"));
}

// While a track loads the spinner covers the play button, showing a stop: a real tap on it
// stops the load at once.
TEST_F(PlayMainPageTest, ATapOnTheSpinnerStopsTheLoad) {
  manager->apm_playWithEntityId(kBookId, 4, 7, 0, 0);
  deliverPages();
  ZQPlayMainVC* shown = open();
  ASSERT_EQ(manager->apm_state().get(), quint64(APM_StateLoading));
  ASSERT_FALSE(bar()->loadingButton()->isHidden());
  ASSERT_TRUE(bar()->playButton()->isHidden());
  ui::WindowDriver win(*driver);
  ASSERT_TRUE(win.tap(bar()->loadingButton())) << win.lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
  EXPECT_EQ(manager->player().alp_state().get(), ALP_StatePaused);
  EXPECT_TRUE(bar()->loadingButton()->isHidden());
  EXPECT_EQ(shown->popedVC(), nullptr);
}

// The last track after a restart is parked at its saved position with no stream yet: the
// bar shows that position against the chapter's length at once, not 00:00.
TEST_F(PlayMainPageTest, AParkedTrackShowsWhereItWillStartAtOnce) {
  manager->apm_playWithEntityId(kBookId, 4, 7, 0, 30, false);
  deliverPages();
  ASSERT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
  ASSERT_TRUE(engines.empty());
  open();
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), QStringLiteral("00:30"));
  EXPECT_EQ(bar()->remainTimeLabel()->text(), QStringLiteral("-01:10"));
  EXPECT_NEAR(bar()->slider()->progressValue(), 0.3, 1e-6);
  // A stop before the stream opened parks it at the same place.
  ASSERT_TRUE(driver->tap(bar()->playButton()));
  ASSERT_EQ(manager->apm_state().get(), quint64(APM_StateLoading));
  bar()->onButtonClicked(bar()->playButton());
  ASSERT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
  driver->advance(500);
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), QStringLiteral("00:30"));
  EXPECT_NEAR(bar()->slider()->progressValue(), 0.3, 1e-6);
}

// Refused at the player's play button (the parked last track after a restart), a chapter
// is held refused as a refused start is: buying it from the sheet that opens plays it.
TEST_F(PlayMainPageTest, BuyingFromTheSheetOfTheParkedTrackPlaysIt) {
  manager->apm_playWithEntityId(kBookId, 4, 7, 0, 30, false);
  deliverPages();
  setChapterTerms(7, 1, 0);
  open();
  ASSERT_TRUE(driver->tap(bar()->playButton()));
  ASSERT_NE(qobject_cast<ZQPurchaseViewController*>(page()->popedVC()), nullptr);
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StateError));
  EXPECT_TRUE(engines.empty());
  // As the purchase does: the chapter is marked bought, then the purchase is announced.
  ASSERT_TRUE(ZQDBManager::shareDBManager().updateBookSectionBuyStatus(1, kBookId, {7}));
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), nullptr,
                                           QVariantMap{{QStringLiteral("bookId"), kBookId},
                                                       {QStringLiteral("purchaseErrCode"), 0},
                                                       {QStringLiteral("purchaseType"), 1},
                                                       {QStringLiteral("sectionIndexs"), QVariantList{7}}});
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StateLoading));
  ASSERT_EQ(engines.size(), 1u);
  EXPECT_EQ(manager->player().timeNeedSeek(), 30.0) << "from where it was parked";
  reachPlaying();
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePlay));
  EXPECT_EQ(manager->apm_subEntityIndex(), 7);
}

TEST_F(PlayMainPageTest, SeekStepThatCannotBeMadePlaysInstead) {
  manager->apm_playWithEntityId(kBookId, 4, 2, 0, 0, false);  // parked: no stream, no duration
  deliverPages();
  ASSERT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
  ASSERT_EQ(manager->apm_duration(), 0);
  open();
  ASSERT_TRUE(driver->tap(bar()->seekForwardButton()));
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StateLoading)) << "the step was refused, so it plays";
  // With a duration the step is a seek and nothing else.
  reachPlaying(200000);
  driver->advance(20000);
  const int seeks = int(engine().calls().filter(QStringLiteral("seek:")).size());
  ASSERT_TRUE(driver->tap(bar()->seekBackwardButton()));
  driver->advance(300);
  EXPECT_EQ(engine().calls().filter(QStringLiteral("seek:")).size(), seeks + 1);
}

TEST_F(PlayMainPageTest, NextAndPreviousAskOnlyForOnlineTracksOverMobileData) {
  setDownloaded({4});
  startAndPlay(3, 200000);
  ZQPlayMainVC* page = open();
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  // The next track is downloaded: it moves at once, no question.
  ASSERT_TRUE(driver->tap(bar()->nextButton()));
  EXPECT_EQ(manager->apm_subEntityIndex(), 4);
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
  EXPECT_EQ(manager->autoPlayAudioCount(), 0u);
  // The previous one (3) is online: the question; refusing it stays.
  ASSERT_TRUE(driver->tap(bar()->prevButton()));
  ASSERT_EQ(ZQCannedAlerts::currentShowType(), 4u);
  ASSERT_TRUE(driver->tapText(QStringLiteral("暂不收听")));
  driver->settle();
  EXPECT_EQ(manager->apm_subEntityIndex(), 4);
  // Asked again and allowed: it moves.
  ASSERT_TRUE(driver->tap(bar()->prevButton()));
  ASSERT_TRUE(driver->tapText(QStringLiteral("继续收听")));
  driver->settle();
  EXPECT_EQ(manager->apm_subEntityIndex(), 3);
  Q_UNUSED(page);
}

TEST_F(PlayMainPageTest, DownloadedListMovesWithoutTheQuestion) {
  setDownloaded({1, 2, 3});
  manager->apm_playWithEntityId(kBookId, 4, 2, 1, 0);
  deliverPages();
  reachPlaying();
  open();
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  ASSERT_EQ(manager->apm_listType(), 1);
  ASSERT_TRUE(driver->tap(bar()->prevButton()));
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
  EXPECT_EQ(manager->apm_subEntityIndex(), 1);
}

TEST_F(PlayMainPageTest, ACannedAlertAlreadyUpDropsTheAction) {
  startAndPlay(3, 200000);
  manager->apm_pause();
  ZQPlayMainVC* page = open();
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  states.clear();
  ASSERT_TRUE(driver->tap(bar()->playButton()));
  ASSERT_EQ(ZQCannedAlerts::currentShowType(), 4u);
  // The alert covers the page; more requests arrive from the bar while it is up.
  page->playBarPlayButtonClicked(bar());
  page->playBarSeekForwardButtonClicked(bar());
  driver->settle();
  EXPECT_EQ(driver->findAll<ZQAlertView>().size(), 1) << "one alert";
  EXPECT_TRUE(states.empty()) << "nothing happens before the answer";
  ASSERT_TRUE(driver->tapText(QStringLiteral("继续收听")));
  driver->settle();
  driver->advance(500);
  // Only the first request was answered: it plays, and no seek step is made.
  EXPECT_EQ(std::count(states.begin(), states.end(), quint64(APM_StatePlay)), 1);
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePlay));
  EXPECT_TRUE(engine().calls().filter(QStringLiteral("seek:")).isEmpty());
}

TEST_F(PlayMainPageTest, RefusedQuestionPlaysNothing) {
  startAndPlay(3, 200000);
  manager->apm_pause();
  open();
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  ASSERT_TRUE(driver->tap(bar()->playButton()));
  ASSERT_TRUE(driver->tapText(QStringLiteral("暂不收听")));
  driver->settle();
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
  EXPECT_EQ(bar()->playButton()->imageForState(ui::StateNormal).name(), QStringLiteral("player_play"));
  // No network at all: the tip, and nothing plays.
  network->setStatus(NetworkInfo::NotReachable);
  ASSERT_TRUE(driver->tap(bar()->playButton()));
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
  EXPECT_FALSE(driver->findAllByText(QStringLiteral("无可用网络，请检查您的网络!")).isEmpty());
}

}  // namespace
}  // namespace zq::test::play_main_page_test
