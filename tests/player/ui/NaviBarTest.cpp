// The player's navigation bar: its layout (the subtitle hanging below the 55-pt bar), long
// titles broken or cut short by screen class, and the disabled looks of share and more.
#include "ChromeTestSupport.h"
#include "base/DeviceAddition.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlayNaviBar.h"
#include "widgets/ui/segments/ZQScrollTitle.h"

namespace zq::test {
namespace {

class NaviBarTest : public ChromeTest {
 protected:
  // The bar as the player places it: full width, 55 high, under the status area, on a
  // dark page so its white texts show.
  ZQPlayNaviBar* makeBar(const DeviceProfile& profile) {
    ui::View* root = host(profile);
    root->setBackgroundColor(QColor(60, 70, 80));
    auto* bar = new ZQPlayNaviBar;
    bar->setFrame(QRectF(0, 20, profile.width, 55));
    root->addSubview(bar);
    bar->setupTitle(QStringLiteral("明朝那些事儿之万历十五年前后的故事全集（有声精编版）"));
    bar->setupSubtitle(QStringLiteral("第一百二十三章 张居正的改革与他身后的风雨以及万历皇帝的三十年"));
    driver->settle();
    return bar;
  }
};

// What a label draws in its frame: its lines and their texts as cut.
struct ShownTitle : ui::Label {
  using ui::Label::layoutFor;
};

TEST_F(NaviBarTest, LayoutAndLongTitlesByScreenClass) {
  // A long name takes one line on small screens and two on larger ones, ending in "…"
  // in both: nothing of it is lost unmarked.
  const struct {
    int cls;
    int lines;
  } cases[] = {{3, 1}, {4, 2}};
  for (const auto& c : cases) {
    const DeviceProfile profile = screenClass(c.cls);
    ZQPlayNaviBar* bar = makeBar(profile);
    ASSERT_EQ(currentResolution(), c.cls);
    const double w = profile.width;
    EXPECT_EQ(bar->backButton()->frame(), QRectF(0, 0, 44, 44));
    EXPECT_EQ(bar->more()->frame(), QRectF(w - 44, 0, 44, 44));
    EXPECT_EQ(bar->share()->frame(), QRectF(w - 90, 0, 44, 44));
    EXPECT_EQ(bar->titleLabel()->frame(), QRectF(44, 0, w - 90 - 4 - 44, 44));
    // The subtitle starts under the title and reaches 12 pt short of the bar's right edge,
    // hanging 7 pt below the 55-pt bar, which does not clip it.
    EXPECT_EQ(bar->subTitleLabel()->frame(), QRectF(44, 44, w - 12 - 44, 18));
    EXPECT_FALSE(bar->clipsToBounds());
    EXPECT_EQ(bar->titleLabel()->numberOfLines(), 0);
    ui::Label* title = bar->titleLabel();
    const ui::TextLayout shown = (title->*&ShownTitle::layoutFor)(title->bounds().width(), title->bounds().height(), 0);
    ASSERT_EQ(shown.lines.size(), c.lines) << c.cls;
    EXPECT_LE(shown.size.height(), title->bounds().height()) << c.cls;
    EXPECT_TRUE(shown.lines.last().truncated) << c.cls;
    QString last;
    for (const auto& f : shown.lines.last().fragments) last += f.display;
    EXPECT_TRUE(last.endsWith(QChar(0x2026))) << c.cls << ": " << last.toStdString();
    EXPECT_EQ(bar->subTitleLabel()->scrollSpeed(), 30);
    EXPECT_EQ(bar->subTitleLabel()->labelSpace(), 40);
    EXPECT_TRUE(bar->subTitleLabel()->couldScrollable()) << "a subtitle wider than its room scrolls";
    EXPECT_TRUE(driver->isVisibleOnScreen(bar->subTitleLabel()));
    shot(QStringLiteral("navi-bar-long-title-class%1.png").arg(c.cls));
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

TEST_F(NaviBarTest, DisabledShareAndMoreShowTheirDisabledPictures) {
  ZQPlayNaviBar* bar = makeBar(DeviceProfile::phone375x667());
  EXPECT_EQ(bar->backButton()->currentImage().name(), QStringLiteral("player_sliding_down"));
  EXPECT_EQ(bar->share()->currentImage().name(), QStringLiteral("player_share"));
  EXPECT_EQ(bar->more()->currentImage().name(), QStringLiteral("top_more"));
  bar->share()->setEnabled(false);
  bar->more()->setEnabled(false);
  EXPECT_EQ(bar->share()->currentImage().name(), QStringLiteral("player_share_disable"));
  EXPECT_EQ(bar->more()->currentImage().name(), QStringLiteral("top_more_lose"));
  int taps = 0;
  bar->more()->addTarget(nullptr, ui::TouchUpInside, [&taps](ui::Control*) { ++taps; });
  driver->tap(bar->more());
  EXPECT_EQ(taps, 0);
  bar->setupTitle(QStringLiteral("三体"));
  bar->setupSubtitle(QStringLiteral("第1集"));
  driver->settle();
  EXPECT_FALSE(bar->subTitleLabel()->couldScrollable()) << "a short subtitle stands still";
  shot(QStringLiteral("navi-bar-share-more-disabled.png"));
}

}  // namespace
}  // namespace zq::test
