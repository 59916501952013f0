// Badges, the badge tab button, the custom-layout buttons, the app's switch, the drawn
// views and the placeholder text views.
#include "UiTestFixture.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "widgets/ui/controls/UIPlaceHolderTextView.h"
#include "widgets/ui/controls/VerticallyAlignedLabel.h"
#include "widgets/ui/controls/ZQAlignHorizontalButton.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/controls/ZQChangeImagePositionButton.h"
#include "widgets/ui/controls/ZQCustomButton.h"
#include "widgets/ui/controls/ZQDashLine.h"
#include "widgets/ui/controls/ZQPlaceholderTextView.h"
#include "widgets/ui/controls/ZQProgressView.h"
#include "widgets/ui/controls/ZQRectButton.h"
#include "widgets/ui/controls/ZQRoundRectImageLabel.h"
#include "widgets/ui/controls/ZQSwitch.h"

#include <QPainter>
#include <limits>

namespace zq::ui::test {
namespace {

// Lays out the small controls at chosen frames and checks positions, texts, colours and callbacks.
// Fixed text metrics stand in for real font measurement, so expected sizes can be written as plain
// arithmetic, such as a line height of 1.2 times the font size. Controls that need taps or typing
// are added to the fixture's root view and worked through the driver; others stand alone and are
// asked for their geometry directly.
class Controls : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    TextMetrics::install(std::make_shared<FixedMetrics>());
    ImageStore::registerPlaceholder("controls_icon", QSizeF(30, 20));
  }
  void TearDown() override {
    // The metrics are installed statically and would outlast the test, so they are withdrawn here.
    TextMetrics::install(nullptr);
    UiTest::TearDown();
  }
};

TEST_F(Controls, BadgeSizesAroundItsTextKeepsItsOriginAndHidesForNoCount) {
  ZQBadge badge(QPointF(40, 5), 0);
  EXPECT_EQ(badge.fontSize(), 13);
  EXPECT_EQ(badge.bgColor(), QColor(255, 100, 58));
  struct Case { qint64 n; QString text; double width; };
  // The cut lies between 9 and 10: from 10 up to the largest qint64 the text is "9+". Only the
  // width changes with the text, 18 or 27, and the label stays centred in it.
  for (const Case& c : {Case{1, "1", 18}, Case{9, "9", 18}, Case{10, "9+", 27},
                        Case{std::numeric_limits<qint64>::max(), "9+", 27}}) {
    badge.setBadgeNum(c.n);
    EXPECT_FALSE(badge.isHidden());
    EXPECT_EQ(badge.label()->text(), c.text);
    EXPECT_EQ(badge.frame(), QRectF(40, 5, c.width, 18));
    EXPECT_EQ(badge.label()->center(), QPointF(c.width / 2, 9));
  }
  for (qint64 n : {qint64(0), qint64(-5), std::numeric_limits<qint64>::min()}) {
    badge.setBadgeNum(n);
    EXPECT_TRUE(badge.isHidden());
    EXPECT_EQ(badge.label()->text(), "9+") << "the last text stays";
    // The count is kept as given, so -5 hides the badge but still reads back as -5.
    EXPECT_EQ(badge.badgeNum(), n);
  }
  badge.setBadgeStr("新");
  EXPECT_TRUE(badge.isHidden()) << "a string never unhides";
  // One 13 point character plus 14 gives a width of 27, and the line height of 15.6 plus 2 gives
  // 17.6, where the counts above had a fixed height of 18.
  EXPECT_EQ(badge.frame(), QRectF(40, 5, 13 + 14, 13 * 1.2 + 2));
  EXPECT_EQ(badge.label()->center(), QPointF(13.5, 7));
  ZQBadge colored(QPointF(), 12, QColor(245, 53, 48));
  EXPECT_EQ(colored.bgColor(), QColor(245, 53, 48));
}

TEST_F(Controls, RectButtonPlacesItsBadgeForFourButtonsAcross) {
  ZQRectButton button(QRectF(0, 0, 93, 60), ImageStore::named("controls_icon"), "消息");
  ZQBadge* badge = button.badgeView();
  EXPECT_TRUE(badge->isHidden());
  const QPointF origin = badge->frame().topLeft();
  EXPECT_EQ(button.imageRectForContentRect(QRectF(0, 0, 93, 60)), QRectF(0, 5, 93, 30));
  EXPECT_EQ(button.titleRectForContentRect(QRectF(0, 0, 93, 60)), QRectF(0, 39, 93, 13));
  // Works out as 46.5 + 15 - 9 = 52.5 across and 5 down; the 15 is half of the 30 point icon.
  EXPECT_EQ(origin, QPointF(93 / 2.0 + 15 - 9, 15 - 10)) << "the picture's top-right corner";
  button.setBadgeCount(0);
  EXPECT_EQ(badge->frame().topLeft(), origin) << "0 hides without moving";
  button.setBadgeCount(12);
  EXPECT_EQ(badge->label()->text(), "9+");
  // The expected x now comes from a 375 point row: (375 - 3) / 8 + 6 = 52.5. It equals the first x
  // because this button is 93 wide, exactly (375 - 3) / 4.
  EXPECT_EQ(badge->frame(), QRectF((375 - 3) / 8.0 + 6, origin.y(), 27, 18));
}

TEST_F(Controls, ImagePositionButtonMovesOnlyTheAxisOfItsPosition) {
  auto make = [&](int position) {
    auto* b = new ZQChangeImagePositionButton;
    b->setFrame(QRectF(0, 0, 120, 80));
    b->setImage(ImageStore::named("controls_icon"));
    b->setTitle("签到");
    b->setImagePositionInsets(EdgeInsets{4, 6, 8, 10});
    root->addSubview(b);
    // The qualified call skips the subclass's override, so the frames copied next are the plain
    // button's layout and serve as the reference for what must not move.
    b->Button::layoutSubviews();
    const QRectF platformImage = b->imageView()->frame(), platformTitle = b->titleLabel()->frame();
    b->setImagePosition(position);
    b->layoutIfNeeded();
    return std::tuple{b, platformImage, platformTitle};
  };
  {
    auto [b, image, title] = make(1);
    EXPECT_EQ(b->imageView()->frame().x(), image.x());
    EXPECT_EQ(b->titleLabel()->frame().x(), title.x());
    // The height left over once title and icon are taken out. Less the gap of 8 and halved, it
    // gives the picture's top, rounded up to a whole point; the title follows 8 below the picture.
    const double free = 80 - title.height() - 20;
    EXPECT_EQ(b->imageView()->frame().y(), std::ceil(float((free - 8) / 2)));
    EXPECT_EQ(b->titleLabel()->frame().y(), b->imageView()->frame().bottom() + 8);
  }
  {
    auto [b, image, title] = make(2);
    EXPECT_EQ(b->imageView()->frame().width(), 120);
    EXPECT_EQ(b->titleLabel()->frame().width(), 120);
    // Position 2 puts the title on top and the picture 4 below it, both across the full 120
    // points.
    EXPECT_EQ(b->imageView()->frame().y(), b->titleLabel()->frame().bottom() + 4);
  }
  {
    auto [b, image, title] = make(3);
    // Position 3 puts the picture to the right of the title with a gap of 6, and leaves its height
    // on the button alone.
    EXPECT_EQ(b->imageView()->frame().x(), b->titleLabel()->frame().right() + 6);
    EXPECT_EQ(b->imageView()->frame().y(), image.y());
  }
  // Values outside 1 to 3 must leave the plain layout as it is.
  for (int other : {-1, 4, 99}) {
    auto [b, image, title] = make(other);
    EXPECT_EQ(b->imageView()->frame(), image);
    EXPECT_EQ(b->titleLabel()->frame(), title);
  }
}

TEST_F(Controls, AlignedButtonCentresInSinglePrecisionAndKernedTitlesStyleBothStates) {
  ZQAlignHorizontalButton button;
  button.setFrame(QRectF(0, 0, 55.7, 60));
  button.setImage(ImageStore::named("controls_icon"));
  button.setInnerSpace(8);
  button.setTitle("打赏", StateSelected);
  EXPECT_EQ(button.titleForState(StateSelected), "打赏") << "no kerning: plain per-state titles";
  button.layoutIfNeeded();
  EXPECT_EQ(button.imageView()->frame().topLeft(), QPointF(12, 5)) << "(55.7 − 30) / 2 truncated";
  EXPECT_EQ(button.titleLabel()->frame().x(), 0);
  // The 20 point icon starts at 5 and ends at 25; the inner space of 8 follows.
  EXPECT_EQ(button.titleLabel()->frame().y(), 25 + 8);
  EXPECT_EQ(button.titleLabel()->frame().width(), 55.7);

  button.setKerning(1.5);
  button.setTitle("喜欢", StateSelected);
  button.layoutIfNeeded();
  EXPECT_EQ(button.titleLabel()->attributedText().text(), "喜欢");
  EXPECT_EQ(button.titleLabel()->attributedText().attributesAt(0).kern.value_or(0), 1.5);
  // Kerning adds space after a character, so on the last one it would push the centred title to
  // one side.
  EXPECT_FALSE(button.titleLabel()->attributedText().attributesAt(1).kern.has_value()) << "not after the last";
  button.setEnabled(false);
  button.layoutIfNeeded();
  EXPECT_NEAR(button.titleLabel()->attributedText().attributesAt(0).color->alphaF(), 0.12, 0.01);
  button.setTitle(QString(), StateNormal);  // nothing to space: no failure

  ZQCustomButton custom;
  // The rectangle's x of 2 carries over but its y of 3 does not: the picture starts at 0 and takes
  // 64 of the 80 points, the title starts at 72 and takes 16.
  EXPECT_EQ(custom.imageRectForContentRect(QRectF(2, 3, 60, 80)), QRectF(2, 0, 60, 64));
  EXPECT_EQ(custom.titleRectForContentRect(QRectF(2, 3, 60, 80)), QRectF(2, 72, 60, 16));

  auto* tip = new ZQRoundRectImageLabel(QRectF(10, 10, 200, 36));
  root->addSubview(tip);
  tip->title()->setText("签到成功");
  driver->settle();
  // The title is inset by 15 on both sides, leaving 200 - 30 = 170.
  EXPECT_EQ(tip->title()->frame(), QRectF(15, 0, 170, 36));
}

TEST_F(Controls, SwitchFromCodeTellsTargetsOnlyAndTheHandlerHearsUsersAndThePlainSetter) {
  QList<bool> handler;
  int events = 0;
  auto* sw = new ZQSwitch(QRectF(20, 20, 0, 0), [&](bool on) { handler << on; });
  root->addSubview(sw);
  // Two listeners are told apart. setOnAuto with a new state reaches only this target, setOn only
  // the handler, and a tap both, so the counter goes 0, 1, 1, 2 while the handler's list stays
  // empty until setOn.
  sw->addTarget(nullptr, ValueChanged, [&](Control*) { ++events; });
  sw->setOnAuto(false);
  EXPECT_EQ(events, 0) << "same state: nothing";
  sw->setOnAuto(true, true);
  EXPECT_TRUE(sw->isOn());
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(handler.isEmpty());
  sw->setOn(false);
  EXPECT_EQ(handler, QList<bool>{false});
  EXPECT_EQ(events, 1);
  ASSERT_TRUE(driver->tap(sw));
  EXPECT_EQ(handler, (QList<bool>{false, true}));
  EXPECT_EQ(events, 2);
}

TEST_F(Controls, DrawnViewsClampProgressAndDrawAlongTheLongerSide) {
  ZQProgressView bar(QRectF(0, 0, 100, 6));
  EXPECT_EQ(bar.progress(), 0.5);
  // NaN is listed because comparisons with it are false, so a clamp built from them can let it
  // through; 0 is expected.
  for (auto [in, out] : {std::pair{-0.3, 0.0}, {1.7, 1.0}, {1e300, 1.0}, {-1e300, 0.0},
                         {std::numeric_limits<double>::quiet_NaN(), 0.0}}) {
    bar.setProgress(in);
    EXPECT_EQ(bar.progress(), out);
  }
  // Draws the view into a white image and returns one pixel. The painter must end before the image
  // is read, and the 4 extra pixels leave room for strokes that cross the edge.
  auto pixel = [&](View& v, QPointF at) {
    QImage img(int(v.bounds().width()) + 4, int(v.bounds().height()) + 4, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    v.drawRect(p, v.bounds());
    p.end();
    return img.pixelColor(at.toPoint());
  };
  bar.setProgress(0);
  EXPECT_EQ(pixel(bar, {50, 3}), QColor(208, 208, 208)) << "track only";
  bar.setProgress(1);
  EXPECT_EQ(pixel(bar, {50, 3}).red(), 243);

  ZQDashLine square(QRectF(0, 0, 20, 20));
  EXPECT_NE(pixel(square, {3, 0}), QColor(Qt::white)) << "a square draws a horizontal line";
  EXPECT_EQ(pixel(square, {0, 3}), QColor(Qt::white));
  ZQDashLine tall(QRectF(0, 0, 4, 20));
  // Taller than wide, so the line now runs down the left edge, where the square above stayed
  // white.
  EXPECT_NE(pixel(tall, {0, 3}), QColor(Qt::white));
}

TEST_F(Controls, PlaceholderViewsFollowEditingTypingAndCode) {
  auto* feedback = new ZQPlaceholderTextView(QRectF(0, 0, 375, 100));
  feedback->setPlaceholder("请输入...");
  root->addSubview(feedback);
  EXPECT_EQ(feedback->placeholderLabel()->frame(), QRectF(10, 10, 355, 20));
  ASSERT_TRUE(feedback->textView()->becomeFirstResponder());
  // This view hides its placeholder as soon as editing begins, even with no text; on leaving, it
  // comes back only if the text is empty.
  EXPECT_TRUE(feedback->placeholderLabel()->isHidden());
  ASSERT_TRUE(driver->type("第一行"));
  feedback->textView()->resignFirstResponder();
  EXPECT_TRUE(feedback->placeholderLabel()->isHidden()) << "text present";
  feedback->textView()->becomeFirstResponder();
  ASSERT_TRUE(driver->clear());
  feedback->textView()->resignFirstResponder();
  EXPECT_FALSE(feedback->placeholderLabel()->isHidden());

  auto* view = new UIPlaceHolderTextView(QRectF(0, 120, 375, 100));
  view->setPlaceholder("说点什么吧");
  root->addSubview(view);
  driver->settle();
  ASSERT_NE(view->placeHolderLabel(), nullptr);
  EXPECT_EQ(view->viewWithTag(999), view->placeHolderLabel());
  EXPECT_EQ(view->placeHolderLabel()->alpha(), 1);
  view->becomeFirstResponder();
  ASSERT_TRUE(driver->type("好"));
  driver->settle();
  // Here the text decides, not the focus: the label stays in place and its alpha goes between 1
  // and 0.
  EXPECT_EQ(view->placeHolderLabel()->alpha(), 0);
  view->setText(QString());
  driver->settle();
  EXPECT_EQ(view->placeHolderLabel()->alpha(), 1) << "code fades it back as typing would";
  view->setText(QString(5000, QChar(0x957F)) + "\n\n");
  driver->settle();
  EXPECT_EQ(view->placeHolderLabel()->alpha(), 0);

  auto* none = new UIPlaceHolderTextView(QRectF(0, 240, 375, 100));
  root->addSubview(none);
  none->setText("x");
  driver->settle();
  // With no placeholder set, no label is created, even after the text changes.
  EXPECT_EQ(none->placeHolderLabel(), nullptr);
  UIPlaceHolderTextView fromFile(QRectF(0, 0, 100, 50), "文件里的", QColor(Qt::red));
  EXPECT_EQ(fromFile.placeholder(), "文件里的");
  EXPECT_EQ(fromFile.placeholderColor(), QColor(Qt::red));

  VerticallyAlignedLabel label(QRectF(0, 0, 100, 60));
  label.setText("字");
  EXPECT_EQ(label.verticalAlignment(), 1);
  struct Case { int alignment; double y; };
  // With 17 point text a line is 20.4 high, so in 60 points the top is at 0, the middle at 19.8
  // and the bottom at 39.6. The unknown value 7 falls back to the middle.
  for (Case c : {Case{0, 0}, Case{1, (60 - 17 * 1.2) / 2}, Case{2, 60 - 17 * 1.2}, Case{7, (60 - 17 * 1.2) / 2}}) {
    label.setVerticalAlignment(c.alignment);
    EXPECT_NEAR(label.textRectForBounds(label.bounds(), 1).y(), c.y, 1e-9) << c.alignment;
  }
}

}  // namespace
}  // namespace zq::ui::test
