// The player's more menu: the panel's buttons, titles and events, and its presentation on
// a host screen (three views made once in any order of asking, opening and closing by the
// veil, the host's controls out of reach until the panel is gone, the volume row).
#include "ChromeTestSupport.h"
#include "platform/media/AudioSession.h"
#include "platform/media/SystemAudio.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "player/ui/ShowMoreView.h"
#include "widgets/ui/controls/ZQAlignHorizontalButton.h"

namespace zq::test {
namespace {

// The session of the desktop reads the system volume; so does this one.
class VolumeSession final : public AudioSession {
 public:
  // Remembers the category and reports success every time, leaving the error text untouched, so
  // the code under test stays on its success path; setActive() does the same.
  bool setCategory(Category c, QString*) override {
    m_category = c;
    return true;
  }
  bool setActive(bool active, QString*) override {
    m_active = active;
    return true;
  }
  Category category() const override { return m_category; }
  bool isActive() const override { return m_active; }
  // Read afresh at each call instead of being copied, so a volume set by a test or by a button
  // step is what the next reader gets.
  float outputVolume() const override { return SystemVolume::shared().volume(); }
  bool hasOutput() const override { return true; }

 private:
  Category m_category = Category::Playback;
  bool m_active = false;
};

// A host as the player pager is one: its dark page under the panel, the panel's delegate,
// stepping the volume by a sixteenth and recording the other buttons. Its own button,
// under the dim, only counts the taps that reach it.
class MenuHost : public ZQBaseVC, public ZQShowMoreViewDelegate {
 public:
  // The button goes in before the menu's views are first asked for, so their layer lies over it;
  // the test of the host's reach depends on that order. The delegate set here stays in force for
  // later openings, because zq_moreView() gives the same panel at every asking for one host.
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    view()->setBackgroundColor(QColor(0x3a, 0x42, 0x54));
    hostButton = new ui::Button(ui::Button::Type::Custom);
    hostButton->setFrame(QRectF(20, 100, 120, 44));
    hostButton->setAccessibilityLabel(QStringLiteral("主页按钮"));
    hostButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { ++hostTaps; });
    view()->addSubview(hostButton);
    zq_moreView(this)->setDelegate(this, this);
    zq_createPopupMoreView(this);
  }
  // The tag is recorded first, so a press counts even when the volume cannot move. Only the two
  // volume tags do more: 0.0625 is 1/16, so 0.5 goes to 0.5625 or 0.4375. Nothing is clamped here;
  // the ends 0 and 1 are held by what is called.
  void didClickedButtonInMoreView(ZQPlayMoreView*, ui::Button* button) override {
    clicked << button->tag();
    if (button->tag() == ZQPlayMoreView::VolumeUpTag) zq_addOrMinsSystemVolume(this, 0.0625f);
    if (button->tag() == ZQPlayMoreView::VolumeDownTag) zq_addOrMinsSystemVolume(this, -0.0625f);
  }
  ui::Button* hostButton = nullptr;
  int hostTaps = 0;
  QList<int> clicked;
};

// Call showHost() first: panel(), isOpen() and isClosed() all go through menuHost, which is null
// until then.
class MoreMenuTest : public ChromeTest {
 protected:
  // The system volume is one shared object, so a value left by an earlier test would carry over;
  // 0.5 gives each test the same start, and the volume row test checks for it.
  void SetUp() override {
    ChromeTest::SetUp();
    AudioSession::install(std::make_shared<VolumeSession>());
    SystemVolume::shared().set(0.5f);
  }
  MenuHost* showHost(const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    menuHost = new MenuHost;
    present(menuHost, profile);
    return menuHost;
  }
  ZQPlayMoreView* panel() const { return zq_moreView(menuHost); }
  // Three facts must hold together: the cover layer shows, the veil's alpha is 1, and the panel's
  // bottom edge meets the screen's. isClosed() is not the negation of this: with the veil at alpha
  // 0 but the layer still showing, both are false.
  bool isOpen() const {
    return !zq_transparentView(menuHost)->isHidden() && zq_grayView(menuHost)->alpha() == 1 &&
           onScreen(panel()).bottom() == Device::profile().height;
  }
  // The panel waits just below the screen: at a height of 667 its top is at 667. The comparison is
  // exact, so ask once the slide has ended.
  bool isClosed() const {
    return zq_transparentView(menuHost)->isHidden() && zq_grayView(menuHost)->alpha() == 0 &&
           onScreen(panel()).top() == Device::profile().height;
  }
  MenuHost* menuHost = nullptr;
};

TEST_F(MoreMenuTest, PanelShowsPlayModeAndDetailKindAndIgnoresOtherValues) {
  ZQPlayMoreView view;
  const auto modeShows = [&view](const char* title, const char* icon) {
    return view.playModeButton()->titleForState(ui::StateNormal) == QString::fromUtf8(title) &&
           view.playModeButton()->imageForState(ui::StateNormal).name() == QLatin1String(icon);
  };
  EXPECT_TRUE(modeShows("顺序播放", "player_popup_mode_cycle")) << "as built";
  // The order of the rows matters. 1 has to replace the look the panel was built with, and the
  // closing 0 has to bring that look back. 5 and −1 come while the single look is up, so they show
  // that it stays, not that they would replace the other one.
  const struct {
    qint64 mode;
    const char* title;
    const char* icon;
  } modes[] = {{1, "单集循环", "player_popup_mode_one"}, {5, "单集循环", "player_popup_mode_one"},
               {-1, "单集循环", "player_popup_mode_one"}, {0, "顺序播放", "player_popup_mode_cycle"}};
  for (const auto& m : modes) {
    view.setupPlayModeButtonWithState(m.mode);
    EXPECT_TRUE(modeShows(m.title, m.icon)) << m.mode;
  }
  // 2 and the closing 4 each have to change the title left by the row before; 0 follows 2 and
  // finds its title already there.
  const struct {
    qint64 type;
    const char* title;
  } kinds[] = {{7, "书籍详情"}, {2, "节目详情"}, {0, "节目详情"}, {4, "书籍详情"}};
  for (const auto& k : kinds) {
    view.setupDetailButtonWithEntityType(k.type);
    EXPECT_EQ(view.detailButton()->titleForState(ui::StateNormal), QString::fromUtf8(k.title)) << k.type;
  }
  const QList<ui::Button*> tagged = {view.playModeButton(), view.announcerButton(), view.correctWrongButton(),
                                     view.detailButton(), view.volumeUp(), view.volumeDown()};
  for (int i = 0; i < tagged.size(); ++i) EXPECT_EQ(tagged[i]->tag(), i + 1);
  // Without a delegate the controls do nothing and nothing fails.
  for (ui::Button* b : tagged) b->sendActionsForControlEvents(ui::TouchUpInside);
  view.volumeSlider()->sendActionsForControlEvents(ui::TouchDown | ui::ValueChanged);
}

TEST_F(MoreMenuTest, ThreeViewsAreMadeOnceInEveryOrderOfAsking) {
  using Ask = std::function<ui::View*(ui::ViewController*)>;
  const Ask cover = [](ui::ViewController* h) { return zq_transparentView(h); };
  const Ask veil = [](ui::ViewController* h) { return zq_grayView(h); };
  const Ask more = [](ui::ViewController* h) -> ui::View* { return zq_moreView(h); };
  const QList<QList<Ask>> orders = {{cover, veil, more}, {cover, more, veil}, {veil, cover, more},
                                    {veil, more, cover}, {more, cover, veil}, {more, veil, cover}};
  for (int o = 0; o < orders.size(); ++o) {
    ui::ViewController host;
    host.view()->setFrame(QRectF(0, 0, 375, 667));
    for (const Ask& ask : orders[o]) ask(&host);
    for (const Ask& ask : orders[o]) ask(&host);  // asked again: the same views
    ui::View* layer = zq_transparentView(&host);
    EXPECT_EQ(host.view()->subviews(), QList<ui::View*>({layer})) << o;
    // Two children, the veil and the panel. A repeated asking that built a view again would give a
    // third here, or a second layer in the check above.
    ASSERT_EQ(layer->subviews().size(), 2) << o;
    EXPECT_TRUE(layer->subviews().contains(zq_grayView(&host))) << o;
    EXPECT_TRUE(layer->subviews().contains(zq_moreView(&host))) << o;
    EXPECT_EQ(zq_grayView(&host)->gestureRecognizers().size(), 1) << o;
    // No window drives the layout here, so it is run by hand, parent before child. While closed,
    // the veil has the full height of 667 and the panel lies below it.
    host.view()->layoutIfNeeded();
    layer->layoutIfNeeded();
    EXPECT_EQ(zq_moreView(&host)->frame(), QRectF(0, 667, 375, 173)) << o;
    EXPECT_EQ(zq_grayView(&host)->frame(), QRectF(0, 0, 375, 667)) << o;
  }
}

TEST_F(MoreMenuTest, OpeningShowsTheModeAndVolumeOfTheMomentAndTheVeilClosesIt) {
  showHost();
  EXPECT_TRUE(isClosed());
  // Both values differ from what the panel would show anyway: it is built with the cycling mode,
  // and SetUp() left the volume at 0.5.
  manager->setApm_playMode(1);
  SystemVolume::shared().set(0.3f);
  zq_showMoreView(menuHost);
  driver->settle();
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(onScreen(panel()), QRectF(0, 667 - 173, 375, 173));
  // Once open, the veil ends where the panel begins, at 667 − 173 = 494, instead of reaching the
  // bottom as it does when closed.
  EXPECT_EQ(onScreen(zq_grayView(menuHost)), QRectF(0, 0, 375, 667 - 173));
  EXPECT_EQ(panel()->playModeButton()->titleForState(ui::StateNormal), QStringLiteral("单集循环"));
  EXPECT_FLOAT_EQ(float(panel()->volumeSlider()->value()), 0.3f);

  // A tap on the panel's own background keeps it open; one on the veil closes it.
  ASSERT_TRUE(driver->tapAt(QPointF(4, 667 - 173 + 4)));
  driver->settle();
  EXPECT_TRUE(isOpen());
  ASSERT_TRUE(driver->tap(zq_grayView(menuHost)));
  driver->settle();
  EXPECT_TRUE(isClosed());

  // What changed meanwhile shows at the next opening.
  manager->setApm_playMode(0);
  SystemVolume::shared().set(0.8f);
  zq_showMoreView(menuHost);
  driver->settle();
  EXPECT_EQ(panel()->playModeButton()->titleForState(ui::StateNormal), QStringLiteral("顺序播放"));
  EXPECT_FLOAT_EQ(float(panel()->volumeSlider()->value()), 0.8f);
  EXPECT_TRUE(menuHost->clicked.isEmpty());
}

TEST_F(MoreMenuTest, HostControlsAreOutOfReachUntilTheClosingSlideHasEnded) {
  showHost();
  // The old driver has to be gone before the new one is built: a plain assignment would construct
  // the new one first and destroy the old one only after the new clock was in place. In stepped
  // mode the slide then moves as advance() is called, so it can be caught halfway.
  driver.reset();
  driver = std::make_unique<ui::UiDriver>(ui::UiDriver::AnimationMode::Stepped);
  zq_showMoreView(menuHost);
  driver->advance(100);
  const double midway = zq_moreView(menuHost)->presentationFrame().y();
  EXPECT_GT(midway, 667 - 173);
  EXPECT_LT(midway, 667);
  driver->advance(200);
  EXPECT_TRUE(isOpen());

  // A tap where the host's button lies falls on the veil and starts the closing slide.
  const QPointF onButton = onScreen(menuHost->hostButton).center();
  // The button's centre is (80, 122), far above the panel's top at 494, so the veil is what lies
  // over it.
  ASSERT_TRUE(driver->tapAt(onButton));
  EXPECT_EQ(menuHost->hostTaps, 0);
  EXPECT_FALSE(zq_transparentView(menuHost)->isHidden()) << "hidden only when the slide has ended";
  driver->advance(50);
  driver->tapAt(onButton);  // the slide is still on: the cover layer takes it
  EXPECT_EQ(menuHost->hostTaps, 0);
  driver->advance(300);
  EXPECT_TRUE(isClosed());
  ASSERT_TRUE(driver->tapAt(onButton));
  EXPECT_EQ(menuHost->hostTaps, 1);
}

TEST_F(MoreMenuTest, VolumeRowStepsAndFollowsTheSystemVolume) {
  showHost();
  zq_showMoreView(menuHost);
  driver->settle();
  ui::Slider* slider = panel()->volumeSlider();
  EXPECT_FLOAT_EQ(float(slider->value()), 0.5f);
  // The last three rows press against the ends: 1.0 up would be 1.0625 and stays at 1, and 0.03
  // down would be −0.0325 and stops at 0.
  const struct {
    ui::Button* button;
    float from;
    float expected;
  } steps[] = {{panel()->volumeUp(), 0.5f, 0.5625f},  {panel()->volumeDown(), 0.5f, 0.4375f},
               {panel()->volumeUp(), 1.0f, 1.0f},      {panel()->volumeDown(), 0.0f, 0.0f},
               {panel()->volumeDown(), 0.03f, 0.0f}};
  for (const auto& s : steps) {
    SystemVolume::shared().set(s.from);
    driver->settle();
    ASSERT_FLOAT_EQ(float(slider->value()), s.from);
    ASSERT_TRUE(driver->tap(s.button)) << driver->lastFailure().toStdString();
    driver->settle();
    EXPECT_FLOAT_EQ(SystemVolume::shared().volume(), s.expected) << s.from;
    EXPECT_FLOAT_EQ(float(slider->value()), s.expected) << "the slider follows the change";
    EXPECT_TRUE(isOpen()) << "a step leaves the panel open";
  }
  // A change made elsewhere (the hardware keys) moves the open slider.
  SystemVolume::shared().set(0.2f);
  driver->settle();
  EXPECT_FLOAT_EQ(float(slider->value()), 0.2f);
  // Dragging the slider sets the volume as it moves.
  const QRectF thumb = slider->thumbRectForBounds(slider->bounds(), slider->trackRectForBounds(slider->bounds()), 0.2);
  // The thumb's rectangle was computed for 0.2, the value the slider has just taken, so the grab
  // point lies on the thumb; nullptr asks for window coordinates.
  const QPointF grab = slider->convertPointTo(thumb.center(), nullptr);
  // The slider is 275 wide on this screen, so the drag covers 110 pt and ends near 0.6; the bound
  // of 0.45 below leaves room for the thumb's own width.
  driver->pan(grab, QPointF(0.4 * slider->bounds().width(), 0), 300, 6);
  driver->settle();
  EXPECT_GT(SystemVolume::shared().volume(), 0.45f);
  EXPECT_FLOAT_EQ(SystemVolume::shared().volume(), float(slider->value()));
  // These are the two rows that press volumeUp, from 0.5 and from 1.0: the press at full volume is
  // reported too.
  EXPECT_EQ(menuHost->clicked.count(ZQPlayMoreView::VolumeUpTag), 2);
}

TEST_F(MoreMenuTest, OpenMenuRendered) {
  const struct {
    qint64 mode;
    qint64 type;
  } looks[] = {{0, 4}, {1, 2}};
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    for (const auto& look : looks) {
      showHost(profile);
      manager->setApm_playMode(look.mode);
      panel()->setupDetailButtonWithEntityType(look.type);
      zq_showMoreView(menuHost);
      driver->settle();
      EXPECT_EQ(onScreen(panel()), QRectF(0, profile.height - 173, profile.width, 173));
      // The four row buttons: 60 wide, spread evenly 18 pt in from both sides.
      const QList<ui::View*> row = {panel()->playModeButton(), panel()->announcerButton(),
                                    panel()->correctWrongButton(), panel()->detailButton()};
      EXPECT_DOUBLE_EQ(onScreen(row.first()).left(), 18);
      EXPECT_DOUBLE_EQ(onScreen(row.last()).right(), profile.width - 18);
      // With 60-wide buttons a 320 screen gives (320 − 36 − 240) / 3 ≈ 14.67 and a 375 screen
      // gives 33; such thirds are why the gaps are compared within 1e-9.
      const double gap = onScreen(row[1]).left() - onScreen(row[0]).right();
      for (int i = 1; i < 4; ++i) EXPECT_NEAR(onScreen(row[i]).left() - onScreen(row[i - 1]).right(), gap, 1e-9);
      EXPECT_EQ(onScreen(row[0]), QRectF(18, profile.height - 173 + 19, 60, 78));
      EXPECT_EQ(onScreen(panel()->volumeSlider()), QRectF(50, profile.height - 48, profile.width - 100, 40));
      EXPECT_EQ(onScreen(panel()->volumeDown()), QRectF(12, profile.height - 48, 40, 40));
      EXPECT_EQ(onScreen(panel()->volumeUp()), QRectF(profile.width - 48, profile.height - 48, 40, 40));
      shot(QStringLiteral("more-menu-%1-mode%2-type%3.png").arg(int(profile.width)).arg(look.mode).arg(look.type));
      ui::ViewController::setRootViewController(window.get(), nullptr);
      driver->settle();
    }
  }
}

}  // namespace
}  // namespace zq::test
