// The comment composer through the test driver: riding the keyboard, the Send key's rules
// in both variants, star touches, growth with its text (fixed metrics), a long paste with
// an emoji across the limit, and leaving by a touch outside or the app going inactive.
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "platform/foundation/Device.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "support/BarHost.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/comments/ZQWriteCommentView.h"

namespace zq::test::write_comment_view_test {
namespace {

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

class WriteCommentViewTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    // The composer opens over a screen with the app's bar, as over a book's comments.
    screen = new AppBarScreen(QStringLiteral("评论"));
    showPushed(screen);
  }
  // The composer's picture, over the screen's bar and with nothing under the status bar.
  void saveOverScreen(const QString& name) {
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->barTitle(), QStringLiteral("评论"));
    EXPECT_EQ(shownUnderStatusBar(*driver), QStringList()) << name.toStdString();
    save(name);
  }
  void TearDown() override {
    if (composer) composer->deleteLater();
    ui::ProgressHud::dismiss();
    SocialUiTest::TearDown();
    ui::TextMetrics::install(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }
  // The composer over the whole screen, on the key window, recording what it hands over.
  ZQWriteCommentView* open(bool stars = true) {
    const QRectF screen(QPointF(0, 0), Device::profile().screenSize());
    composer = stars ? new ZQWriteCommentView(screen) : ZQWriteCommentView::initNoStarsWithFrame(screen);
    composer->setSendBlock([this](const QString& text, qint64 count) { sent << QStringLiteral("%1|%2").arg(text).arg(count); });
    composer->setCancelBlock([this] { ++cancelled; });
    ui::Window::keyWindow()->addSubview(composer);
    driver->settle();
    return composer;
  }
  // A touch at `x`, 30 points down the panel.
  bool touchPanel(double x) { return driver->tapAt(composer->bgView()->transformToScreen().map(QPointF(x, 30))); }
  int litStars() const {
    int lit = 0;
    for (ui::ImageView* star : composer->stars())
      if (star->image() == ui::ImageStore::named(QStringLiteral("star_comment"))) ++lit;
    return lit;
  }

  QPointer<ZQWriteCommentView> composer;
  QPointer<AppBarScreen> screen;
  QStringList sent;
  int cancelled = 0;
};

TEST_F(WriteCommentViewTest, OpensFocusedAndRidesTheKeyboard) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    SCOPED_TRACE(profile.width);
    TearDown();
    Device::setProfile(profile);
    SetUp();
    const QString width = QString::number(int(profile.width));
    ZQWriteCommentView* view = open();
    EXPECT_TRUE(view->commentTextView()->isFirstResponder());
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    const QRectF keyboard = ui::Keyboard::shared().frame();
    EXPECT_EQ(view->frame(), QRectF(0, -keyboard.height(), profile.width, profile.height));
    // The panel stands on the keyboard.
    const QRectF panel = view->bgView()->frame().translated(view->frame().topLeft());
    EXPECT_DOUBLE_EQ(panel.bottom(), keyboard.top());
    EXPECT_EQ(view->bgView()->frame(), QRectF(0, profile.height - 105, profile.width, 105));
    EXPECT_EQ(view->commentTextView()->frame(), QRectF(10, 60, profile.width - 20, 35));
    EXPECT_EQ(view->starCount(), 5);
    EXPECT_EQ(litStars(), 5);
    EXPECT_EQ(view->scoreLabel()->text(), QStringLiteral("评分："));
    EXPECT_EQ(view->placeHolderL()->text(), QStringLiteral("我来说几句"));
    EXPECT_FALSE(view->placeHolderL()->isHidden());
    EXPECT_FALSE(view->isEmpty());
    EXPECT_EQ(view->commentTextView()->textColor(), QColor(31, 31, 31));
    saveOverScreen(QStringLiteral("composer-stars-") + width);
    // Grown with its text, still on the keyboard.
    ASSERT_TRUE(driver->paste(QStringLiteral("第四十章那段雨夜的对白太好了，\n主播停顿的那一下，\n我在车上听得都忘了下站。")));
    EXPECT_GT(view->commentTextView()->frame().height(), 35);
    EXPECT_DOUBLE_EQ(view->bgView()->frame().bottom() + view->frame().top(), keyboard.top());
    saveOverScreen(QStringLiteral("composer-grown-") + width);
    composer->removeFromSuperview();
    delete composer.data();

    ZQWriteCommentView* plain = open(false);
    EXPECT_EQ(plain->bgView()->frame(), QRectF(0, profile.height - 63, profile.width, 63));
    EXPECT_EQ(plain->commentTextView()->frame(), QRectF(10, 12, profile.width - 20, 35));
    EXPECT_TRUE(plain->stars().isEmpty());
    EXPECT_EQ(plain->starCount(), 0);
    ASSERT_TRUE(driver->type(QStringLiteral("谢谢主播")));
    EXPECT_TRUE(plain->placeHolderL()->isHidden());
    saveOverScreen(QStringLiteral("composer-plain-") + width);
  }
}

TEST_F(WriteCommentViewTest, SendRunsTheBlockOnlyWithinTheLimits) {
  struct Case {
    const char* name;
    bool stars;
    qint64 min, maxAfterTyping;
    QString text;
    QString error;  // empty: sent
    QString left;   // the text after Send
  };
  const Case cases[] = {
      {"empty", true, 2, 168, QString(), QStringLiteral("评论不能为空"), QString()},
      {"one character", true, 2, 168, QStringLiteral("好"), QStringLiteral("至少输入两个字"), QStringLiteral("好")},
      {"two characters", true, 2, 168, QStringLiteral("好听"), QString(), QStringLiteral("好听")},
      {"any minimum says two", true, 3, 168, QStringLiteral("好听"), QStringLiteral("至少输入两个字"), QStringLiteral("好听")},
      {"a minimum of 0 sends nothing typed", true, 0, 168, QString(), QString(), QString()},
      {"no stars", false, 2, 168, QStringLiteral("好听"), QString(), QStringLiteral("好听")},
      {"past a lowered limit", true, 2, 5, QStringLiteral("一二三四五六"), QStringLiteral("输入的文字数超过限制"),
       QStringLiteral("一二三四五")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    ui::ProgressHud::dismiss();
    ZQWriteCommentView* view = open(c.stars);
    view->setMinCharaterLimit(c.min);
    if (!c.text.isEmpty()) {
      ASSERT_TRUE(driver->paste(c.text));
    }
    view->setMaxCharaterLimit(c.maxAfterTyping);
    driver->pressReturn();
    driver->settle();
    if (c.error.isEmpty()) {
      EXPECT_EQ(sent, QStringList({QStringLiteral("%1|%2").arg(c.text).arg(c.stars ? 5 : 0)}));
    } else {
      EXPECT_TRUE(sent.isEmpty());
      EXPECT_TRUE(ui::ProgressHud::isVisible());
      EXPECT_EQ(ui::ProgressHud::kind(), ui::ProgressHud::Kind::Error);
      EXPECT_EQ(ui::ProgressHud::text(), c.error);
    }
    // The new line never goes in, and the keyboard stays.
    EXPECT_EQ(view->commentTextView()->text(), c.left);
    EXPECT_TRUE(view->commentTextView()->isFirstResponder());
    view->removeFromSuperview();
    delete composer.data();
  }
  // Without a send block the key does nothing at all.
  ui::ProgressHud::dismiss();
  ZQWriteCommentView* view = open();
  view->setSendBlock(nullptr);
  driver->pressReturn();
  EXPECT_FALSE(ui::ProgressHud::isVisible());
}

TEST_F(WriteCommentViewTest, ATouchOnThePanelChoosesTheStars) {
  ZQWriteCommentView* view = open();
  const struct {
    double x;
    qint64 stars;
  } cases[] = {{100, 1}, {101, 2}, {140, 2}, {141, 3}, {300, 5}, {221, 5}, {20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    ASSERT_TRUE(touchPanel(c.x));
    EXPECT_EQ(view->starCount(), c.stars);
    EXPECT_EQ(litStars(), c.stars);
  }
  view->setStarCount(3);
  saveOverScreen(QStringLiteral("composer-three-stars-375"));
  // A touch on the text box is the box's; the panel's touches never reach the overlay.
  ASSERT_TRUE(driver->tap(view->commentTextView()));
  EXPECT_EQ(view->starCount(), 3);
  EXPECT_EQ(cancelled, 0);
  view->setStarCount(0);
  EXPECT_EQ(view->starCount(), 1);
  view->setStarCount(9);
  EXPECT_EQ(view->starCount(), 5);
  ASSERT_TRUE(driver->paste(QStringLiteral("四颗星")));
  view->setStarCount(4);
  driver->pressReturn();
  EXPECT_EQ(sent, QStringList({QStringLiteral("四颗星|4")}));
}

TEST_F(WriteCommentViewTest, TheBoxGrowsWithItsTextOnceOverTheLimitThenScrolls) {
  // Fixed metrics: a line of 15-point text is 18 high, plus 16 of insets.
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  ZQWriteCommentView* view = open(false);
  ui::TextView* box = view->commentTextView();
  const double panelTop = view->bgView()->frame().top();
  const struct {
    const char* name;
    QString added;
    double box;
  } steps[] = {
      {"two lines from 35", QStringLiteral("一\n二"), 52},
      {"five lines", QStringLiteral("\n三\n四\n五"), 106},
      {"seven lines overshoot 120 in one step", QStringLiteral("\n六\n七"), 142},
      {"nine lines scroll", QStringLiteral("\n八\n九"), 142},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(driver->paste(s.added));
    EXPECT_EQ(box->frame().height(), s.box);
    EXPECT_EQ(view->bgView()->frame().top(), panelTop - (s.box - 35));
    EXPECT_EQ(view->bgView()->frame().bottom(), Device::profile().height);
  }
  // Lower content shrinks the box again.
  ASSERT_TRUE(driver->clear());
  EXPECT_EQ(box->frame().height(), 34);
  EXPECT_EQ(view->bgView()->frame().top(), panelTop + 1);
}

TEST_F(WriteCommentViewTest, ALongPasteIsCutAtTheLastWholeCharacter) {
  ZQWriteCommentView* view = open();
  const QString pasted = QString(167, QChar(0x597D)) + kEmoji + QString(31, QChar(0x5C3E));
  ASSERT_EQ(pasted.size(), 200);
  ASSERT_TRUE(driver->paste(pasted));
  EXPECT_EQ(ui::ProgressHud::kind(), ui::ProgressHud::Kind::Error);
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("输入的文字数超过限制"));
  EXPECT_EQ(view->commentTextView()->text(), QString(167, QChar(0x597D)));
  // Lengths count units: exactly 168 stays whole.
  ASSERT_TRUE(driver->clear());
  ui::ProgressHud::dismiss();
  ASSERT_TRUE(driver->paste(QString(166, QChar(0x597D)) + kEmoji));
  EXPECT_EQ(view->commentTextView()->text().size(), 168);
  EXPECT_FALSE(ui::ProgressHud::isVisible());
}

// Pasted at the desktop (the clipboard and Ctrl+V into the host's editor): a long paste
// keeps its first 168 characters and says so, as typing past the limit does.
TEST_F(WriteCommentViewTest, ADesktopPastePastTheLimitKeepsWhatFitsAndSaysSo) {
  ui::WindowDriver win(*driver);
  ZQWriteCommentView* view = open();
  ASSERT_TRUE(win.tap(view->commentTextView())) << win.lastFailure().toStdString();
  QString pasted;
  for (int i = 0; i < 2000; ++i) pasted += QChar(u'一' + i % 500);
  win.pasteText(pasted);
  EXPECT_EQ(view->commentTextView()->text(), pasted.left(168));
  EXPECT_TRUE(ui::ProgressHud::isVisible());
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("输入的文字数超过限制"));
  // A key at the limit says so again.
  ui::ProgressHud::dismiss();
  win.typeKeys(QStringLiteral("a"));
  EXPECT_EQ(view->commentTextView()->text(), pasted.left(168));
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("输入的文字数超过限制"));
}

TEST_F(WriteCommentViewTest, ATouchOutsideOrTheAppGoingInactiveCancels) {
  ZQWriteCommentView* view = open();
  ASSERT_TRUE(touchPanel(200));
  EXPECT_EQ(cancelled, 0);
  ASSERT_TRUE(driver->tapAt(QPointF(187, 100)));
  EXPECT_EQ(cancelled, 1);
  driver->background();
  driver->foreground();
  EXPECT_EQ(cancelled, 2);
  // Editing that ends on an empty box gives back the grey of an empty one.
  ASSERT_TRUE(view->commentTextView()->resignFirstResponder());
  EXPECT_TRUE(view->isEmpty());
  EXPECT_EQ(view->commentTextView()->textColor(), QColor(177, 177, 177));
  // Gone with its owner's block: nothing is called after it is released.
  view->removeFromSuperview();
  delete composer.data();
  driver->background();
  driver->foreground();
  EXPECT_EQ(cancelled, 2);
}

}  // namespace
}  // namespace zq::test::write_comment_view_test
