// The VIP-chapter download tip and the members-only guide through the test driver, with
// the fades watched step by step on the virtual clock; PNGs of both tips and the guide.
#include "PayTestSupport.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQTabbar.h"
#include "pay/ui/ZQVipChapterTipVC.h"
#include "pay/ui/ZQVipIndicateView.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace zq::test {
namespace {

// Puts the two tips on the app's first tab and checks their layout, taps and fades. SetUp swaps
// the base class's driver for a stepped one, where an animation moves on as a test calls advance,
// so a fade can be examined halfway. Tests go through show(), which presents a tip and runs out
// its fade in, then act on it and ask shown() whether it is still attached. The controllers come
// from mainVC, while the guide is added straight to the key window.
class VipTipsTest : public PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    steppedDriver();
  }
  void steppedDriver() {
    // Destroys the old driver before the new one is constructed. Assigning the new one directly
    // would let both exist at once for a moment.
    driver.reset();
    driver = std::make_unique<ui::UiDriver>(ui::UiDriver::AnimationMode::Stepped);
    driver->settle();
  }
  ui::ViewController* host() const {
    // value(0) gives null for an empty list and qobject_cast passes null on, so a missing first
    // tab ends in a null host instead of a crash. The lookup is repeated at each call, so it
    // follows mainVC if that changes.
    auto* nav = qobject_cast<ui::NavigationController*>(mainVC->tabBarVC()->viewControllers().value(0));
    return nav ? nav->topViewController() : nullptr;
  }
  // Shows a tip over the host and lets its fade in end.
  QPointer<ZQVipChapterTipVC> show(qint64 kind, std::function<void()> block = {}) {
    // A QPointer turns null when the tip is deleted, which lets callers go on asking shown() about
    // a tip that has closed.
    QPointer<ZQVipChapterTipVC> tip = new ZQVipChapterTipVC(kind);
    if (block) tip->setConformBlock(std::move(block));
    tip->showInViewController(host());
    // 300 ms is past the 250 ms fade, so callers start with a fully opaque tip.
    driver->advance(300);
    driver->settle();
    return tip;
  }
  // The null test comes first, so a deleted tip gives false and is not dereferenced. A tip that is
  // still fading out counts as shown, which the confirm checks rely on.
  bool shown(const QPointer<ZQVipChapterTipVC>& tip) const {
    return tip && tip->parentViewController() == host() && tip->view()->superview() &&
           tip->view()->window() == host()->view()->window();
  }
};

TEST_F(VipTipsTest, KindsWidthsAndTheConfirmButton) {
  struct Case {
    QString profileName;
    DeviceProfile profile;
    qint64 kind;
    bool block;
  };
  // Cases of one profile stand together because the loop calls useProfile when the name changes:
  // twice for these six cases.
  const QList<Case> cases = {{"375", DeviceProfile::phone375x667(), 0, false},
                             {"375", DeviceProfile::phone375x667(), 0, true},
                             {"375", DeviceProfile::phone375x667(), 1, false},
                             {"375", DeviceProfile::phone375x667(), 1, true},
                             {"320", DeviceProfile::phone320x480(), 0, false},
                             {"320", DeviceProfile::phone320x480(), 1, true}};
  QString currentProfile;
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 kind %2 block %3").arg(c.profileName).arg(c.kind).arg(c.block).toStdString());
    if (c.profileName != currentProfile) {
      useProfile(c.profile);
      currentProfile = c.profileName;
    }
    QStringList events;
    // Declared ahead of the call because the block captures it by reference. By the time the
    // confirm tap runs the block, the assignment below has filled it in. An empty function in the
    // other branch makes show() set no block.
    QPointer<ZQVipChapterTipVC> tip;
    tip = show(c.kind, c.block ? std::function<void()>([&] {
      events << QStringLiteral("block:shown=%1").arg(shown(tip));
    })
                              : std::function<void()>());
    ASSERT_TRUE(shown(tip));
    EXPECT_DOUBLE_EQ(tip->view()->alpha(), 1.0);
    const bool narrow = c.profileName == "320";
    // The text width follows from these two: 304 - 2 * 20 = 264 on the wide screen and 290 - 2 *
    // 15 = 260 on the narrow one.
    const double width = narrow ? 290 : 304, inset = narrow ? 15 : 20;
    const QRectF card = tip->containerView()->frame();
    EXPECT_DOUBLE_EQ(card.width(), width);
    EXPECT_DOUBLE_EQ(card.center().x(), c.profile.width / 2);
    EXPECT_EQ(tip->is3Dot5inch(), narrow);
    EXPECT_DOUBLE_EQ(tip->contentLabel()->frame().left(), inset);
    EXPECT_DOUBLE_EQ(tip->contentLabel()->frame().width(), width - 2 * inset);
    EXPECT_GT(tip->contentLabel()->frame().height(), 18) << "the text wraps onto more lines";
    EXPECT_EQ(tip->titleLabel()->text(), "章节下载");
    // 22.5 is half of 45, so the title is centred in the band above the separator line.
    EXPECT_DOUBLE_EQ(tip->titleLabel()->frame().center().y(), 22.5);
    EXPECT_DOUBLE_EQ(tip->separateLine()->frame().top(), 45);
    const QRectF button = tip->confirmButton()->frame();
    EXPECT_DOUBLE_EQ(button.bottom(), card.height() - 16);
    EXPECT_DOUBLE_EQ(button.height(), 40);
    EXPECT_DOUBLE_EQ(button.left(), inset);
    // For kind 0 the second label collapses to no height, so the button hangs 15 below the content
    // label. For kind 1 it hangs 15 below the 16-high second label.
    EXPECT_DOUBLE_EQ(tip->otherLabel()->frame().height(), c.kind == 1 ? 16 : 0);
    EXPECT_DOUBLE_EQ(button.top(), (c.kind == 1 ? tip->otherLabel() : tip->contentLabel())->frame().bottom() + 15);
    EXPECT_EQ(tip->confirmButton()->currentTitle(), c.kind == 1 ? "确认购买" : "知道了");
    EXPECT_EQ(tip->otherLabel()->text(), c.kind == 1 ? "你也可以选择购买后下载" : "");
    // The close button's centre sits on the card's top-right corner, 2.5 inside.
    const QRectF close = tip->dismissButton()->frame();
    EXPECT_DOUBLE_EQ(close.center().x(), card.right() - 2.5);
    EXPECT_DOUBLE_EQ(close.center().y(), card.top() + 2.5);
    // The file name holds kind and profile but not the block flag. Saving just the cases with a
    // block gives three pictures, none written twice.
    if (c.block) save(QStringLiteral("vip-chapter-tip-%1-%2").arg(c.kind).arg(c.profileName));

    // Confirm: the block (kind 1 only) runs at once, the fade follows, 0.25 s later it is gone.
    ASSERT_TRUE(driver->tap(tip->confirmButton())) << driver->lastFailure().toStdString();
    // Read before the clock moves on, so the block must have run within the tap, and its shown=1
    // proves the tip was still attached then. A kind 0 tip given a block must leave the list
    // empty.
    EXPECT_EQ(events, c.kind == 1 && c.block ? QStringList{"block:shown=1"} : QStringList{});
    EXPECT_TRUE(shown(tip));
    driver->advance(100);
    EXPECT_TRUE(shown(tip));
    // The presentation alpha is the value on screen during the animation. After 100 of 250 ms it
    // must have dropped; the next 200 ms bring the total to 300, past the end.
    EXPECT_LT(tip->view()->presentationAlpha(), 1.0);
    driver->advance(200);
    driver->settle();
    EXPECT_FALSE(shown(tip));
  }
}

TEST_F(VipTipsTest, CardTapsAreIgnoredOthersClose) {
  bool ran = false;
  QPointer<ZQVipChapterTipVC> tip = show(1, [&] { ran = true; });
  ASSERT_TRUE(shown(tip));
  // Converted to the coordinates that tapAt takes. One reading serves the whole test because taps
  // on the card must leave it in place.
  const QRectF card = tip->containerView()->convertRectTo(tip->containerView()->bounds(), nullptr);
  // On the card: on its text, on its background away from the buttons.
  for (const QPointF& p : {tip->contentLabel()->convertRectTo(tip->contentLabel()->bounds(), nullptr).center(),
                           QPointF(card.left() + 5, card.top() + 30)}) {
    ASSERT_TRUE(driver->tapAt(p));
    // Waits out a full fade after each tap, so a tap that wrongly began closing the tip would have
    // finished by the check.
    driver->advance(300);
    driver->settle();
    EXPECT_TRUE(shown(tip)) << p.x() << "," << p.y();
  }
  // The dimmed area closes it, without the block.
  ASSERT_TRUE(driver->tapAt(QPointF(card.center().x(), card.bottom() + 40)));
  driver->advance(300);
  driver->settle();
  EXPECT_FALSE(shown(tip));
  EXPECT_FALSE(ran);

  // The close button, and closing with a completion that hears the fade finished.
  tip = show(0);
  ASSERT_TRUE(driver->tap(tip->dismissButton()));
  driver->advance(300);
  driver->settle();
  EXPECT_FALSE(shown(tip));
  tip = show(0);
  // Starts empty to tell three results apart: not called yet, called with false, called with true.
  // The EXPECT_FALSE after the dismissal therefore checks that the completion has not run, not
  // that it received false.
  std::optional<bool> finished;
  tip->dismissViewControllerWithCompletion([&](bool f) { finished = f; });
  EXPECT_FALSE(finished);
  driver->advance(300);
  driver->settle();
  EXPECT_EQ(finished, std::optional<bool>(true));
}

// The dimming covers the tab bar below the host too: through the real window a click
// there closes the tip instead of reaching the tab bar, and the bar is darkened.
TEST_F(VipTipsTest, TheDimmingCoversTheTabBarAndTakesItsClicks) {
  ui::WindowDriver win(*driver);
  ui::View* bar = mainVC->tabBarVC()->customTabbar();
  ASSERT_TRUE(bar && driver->isVisibleOnScreen(bar));
  const QRectF barRect = bar->convertRectTo(bar->bounds(), nullptr);
  const auto barLuminance = [&] {
    const QImage shot = win.grab();
    // The shot may have more pixels than the window has points. A 750-pixel shot of a 375-point
    // window gives scale 2, and the bar's rectangle is enlarged to match before its pixels are
    // averaged.
    const double scale = shot.width() / window->bounds().width();
    return ui::meanLuminance(shot, QTransform::fromScale(scale, scale).mapRect(barRect).toAlignedRect());
  };
  // Measured before the tip appears, as the reference for the darkened reading of the same
  // rectangle.
  const double bright = barLuminance();
  QPointer<ZQVipChapterTipVC> tip = show(0);
  ASSERT_TRUE(shown(tip));
  const QRectF dimmed = tip->view()->convertRectTo(tip->view()->bounds(), nullptr);
  EXPECT_GE(dimmed.bottom(), barRect.bottom()) << "the dimming reaches the screen's bottom";
  EXPECT_LT(barLuminance(), bright * 0.5) << "the tab bar is darkened with the rest";
  win.click(QPointF(barRect.left() + 20, barRect.center().y()));
  driver->advance(300);
  driver->settle();
  EXPECT_FALSE(shown(tip)) << "a click on the dimmed tab bar closes the tip";
}

TEST_F(VipTipsTest, GuideImageAndTouch) {
  ui::Window* key = ui::Window::keyWindow();
  ASSERT_TRUE(key);
  // Held by a plain pointer because a touch hides the guide without removing it, so the test has
  // to delete it at the end.
  auto* guide = new ZQVipIndicateView(key->bounds());
  EXPECT_EQ(guide->backgroundColor(), QColor(31, 31, 31, 128));
  EXPECT_EQ(guide->indicateImageView()->frame().topLeft(), QPointF(135, 25));
  EXPECT_FALSE(guide->indicateImageView()->frame().size().isEmpty());
  key->addSubview(guide);
  driver->settle();
  save("vip-guide");
  guide->updateUIforPosition(QPointF(200, 80));
  EXPECT_EQ(guide->indicateImageView()->frame().topLeft(), QPointF(200, 80));

  // A touch: the block at once, the fade over 0.25 s, then hidden (still in the window).
  int touches = 0;
  guide->setDidTouchBlock([&] { ++touches; });
  ASSERT_TRUE(driver->tapAt(QPointF(20, 400)));
  EXPECT_EQ(touches, 1);
  EXPECT_FALSE(guide->isHidden());
  // 120 ms is about halfway through the 250 ms fade, hence an alpha strictly between 0 and 1. The
  // later 200 ms carry it past the end, where the guide becomes hidden.
  driver->advance(120);
  EXPECT_GT(guide->presentationAlpha(), 0.0);
  EXPECT_LT(guide->presentationAlpha(), 1.0);
  driver->advance(200);
  driver->settle();
  EXPECT_TRUE(guide->isHidden());
  EXPECT_EQ(guide->superview(), key);
  delete guide;
}

}  // namespace
}  // namespace zq::test
