// Renders a screen of each control kind to PNGs under the build folder, for a person to
// look at (test-output/gallery/). Each screen must come out at phone size and not blank.
#include "UiTestFixture.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <set>

namespace zq::ui::test {
namespace {

// Lays controls out on a plain root view, one test per group, and saves each screen as a picture.
// The tests share a pattern: y is a running cursor that starts at 30, caption() writes a heading
// there, and the test itself moves y on past the heading and each control. Nothing reaches the
// picture until it is added to root, and later additions lie over earlier ones. save() comes last
// and checks only the size and a minimum number of colours, so the look of a control is not
// asserted.
class Gallery : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A light grey backdrop, so that white controls stand out. It needs the base SetUp to have
    // run, as root comes from there.
    root->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
  }
  // Adds a heading 18 points high and 343 wide, which leaves 16 on either side of 375. y is passed
  // by value, so the caller has to advance its own cursor, by 24 throughout.
  Label* caption(const QString& text, double y) {
    auto* l = new Label(text);
    l->setFont(TextMetrics::shared().font(13, true));
    l->setTextColor(QColor(0x66, 0x66, 0x66));
    l->setFrame(QRectF(16, y, 343, 18));
    root->addSubview(l);
    return l;
  }
  // The name is given without a suffix. A failed ASSERT returns from this function only, which is
  // enough because it is the last call in each test.
  void save(const QString& name) {
    driver->settle();
    const QString path = driver->savePng(zq::test::outputDir() + "/gallery", name);
    ASSERT_FALSE(path.isEmpty());
    const QImage img(path);
    // Two pixels per point. An unreadable file yields a 0 by 0 image, and stopping here keeps the
    // loop below from passing judgement on it.
    ASSERT_EQ(img.size(), QSize(750, 1334));
    std::set<QRgb> colours;
    // Every seventh pixel both ways is enough: 108 columns by 191 rows, about 20,600 samples
    // instead of a million.
    for (int y = 0; y < img.height(); y += 7)
      for (int x = 0; x < img.width(); x += 7) colours.insert(img.pixel(x, y));
    // At least 21 different colours are needed. A blank screen has one, while the smoothed edges
    // of text add many shades.
    EXPECT_GT(colours.size(), 20u) << "the screen has content";
  }
};

TEST_F(Gallery, Labels) {
  auto& m = TextMetrics::shared();
  double y = 30;
  caption("Label: fonts, colours, alignment", y);
  struct Row {
    QString text;
    double size;
    bool bold;
    TextAlignment align;
    QColor color;
  };
  const Row rows[] = {
      {QStringLiteral("墨鲸听书 · 有声书 17pt"), 17, false, TextAlignment::Left, Qt::black},
      {QStringLiteral("粗体标题 Bold 20pt"), 20, true, TextAlignment::Center, QColor(0xe6, 0x4b, 0x3c)},
      {QStringLiteral("右对齐 12pt"), 12, false, TextAlignment::Right, QColor(0x33, 0x66, 0x99)},
  };
  y += 24;
  // Each row is 32 points high with a gap of 8, so the three start at 54, 94 and 134 and the next
  // caption goes to 174.
  for (const Row& r : rows) {
    auto* l = new Label(r.text);
    l->setFont(m.font(r.size, r.bold));
    l->setTextAlignment(r.align);
    l->setTextColor(r.color);
    l->setBackgroundColor(Qt::white);
    l->setFrame(QRectF(16, y, 343, 32));
    root->addSubview(l);
    y += 40;
  }
  caption("Truncation: tail, head, middle, clip", y);
  y += 24;
  // The same text in the same narrow 240 point frame for each mode, so that the rows differ only
  // in where the text is cut.
  for (LineBreakMode mode : {LineBreakMode::TruncateTail, LineBreakMode::TruncateHead, LineBreakMode::TruncateMiddle,
                             LineBreakMode::Clip}) {
    auto* l = new Label(QStringLiteral("很长很长的章节标题会在这里被截断 — a long chapter title"));
    l->setFont(m.font(15));
    l->setLineBreakMode(mode);
    l->setBackgroundColor(Qt::white);
    l->setFrame(QRectF(16, y, 240, 24));
    root->addSubview(l);
    y += 30;
  }
  caption("Multi-line, 3 lines at most", y);
  y += 24;
  auto* multi = new Label(QStringLiteral(
      "这是一段多行文字，用来检查中文在汉字之间换行，English words wrap at spaces, and the third line ends "
      "with an ellipsis because the label allows only three lines of text in all."));
  multi->setFont(m.font(14));
  // The text is longer than three lines can hold, so the last line has to be shortened. The frame
  // of 66 allows 22 points for each line.
  multi->setNumberOfLines(3);
  multi->setBackgroundColor(Qt::white);
  multi->setFrame(QRectF(16, y, 343, 66));
  root->addSubview(multi);
  y += 80;
  caption("Attributed: runs, underline, strikethrough, kern", y);
  y += 24;
  // One set of attributes per run. Each sets its own font, so no run depends on a default.
  TextAttributes red, under, strike, spaced;
  red.font = m.font(16, true);
  red.color = QColor(0xe6, 0x4b, 0x3c);
  under.font = m.font(16);
  under.underline = UnderlineStyle::Single;
  under.color = QColor(0x33, 0x66, 0x99);
  strike.font = m.font(16);
  strike.strikethrough = UnderlineStyle::Single;
  strike.color = Qt::gray;
  spaced.font = m.font(16);
  spaced.kern = 4;
  // The runs appear in the order they are appended, each keeping its own attributes; the spaces
  // inside the strings are what separates them.
  AttributedString s(QStringLiteral("VIP "), red);
  s.append(QStringLiteral("链接 "), under);
  s.append(QStringLiteral("¥30"), strike);
  s.append(QStringLiteral(" 间距"), spaced);
  auto* attributed = new Label;
  attributed->setAttributedText(s);
  attributed->setBackgroundColor(Qt::white);
  attributed->setFrame(QRectF(16, y, 343, 32));
  root->addSubview(attributed);
  save("labels");
}

TEST_F(Gallery, Buttons) {
  // Placeholders must be registered before the named() calls below ask for them; with them the
  // test needs no picture files.
  ImageStore::registerPlaceholder("gallery_play", QSizeF(24, 24), QColor(0xe6, 0x4b, 0x3c));
  ImageStore::registerPlaceholder("gallery_bg", QSizeF(20, 20), QColor(0xff, 0xcc, 0x66));
  double y = 30;
  caption("System and custom buttons", y);
  y += 24;
  auto* system = new Button(Button::Type::System);
  system->setTitle(QStringLiteral("系统按钮"));
  system->setFrame(QRectF(16, y, 160, 44));
  root->addSubview(system);
  auto* disabled = new Button(Button::Type::System);
  disabled->setTitle(QStringLiteral("不可用"));
  // Stands beside an enabled button of the same type, so that the dimmed look can be compared.
  disabled->setEnabled(false);
  disabled->setFrame(QRectF(190, y, 160, 44));
  root->addSubview(disabled);
  y += 56;
  auto* custom = new Button;
  custom->setTitle(QStringLiteral("立即购买"));
  custom->setBackgroundColor(QColor(0xe6, 0x4b, 0x3c));
  // Half of the 44 point height, which rounds the ends fully.
  custom->layer().setCornerRadius(22);
  custom->setFrame(QRectF(16, y, 343, 44));
  root->addSubview(custom);
  y += 56;
  caption("Image + title, side by side and stacked by insets", y);
  y += 24;
  auto* side = new Button;
  // Asks with scale suffix and extension, while the stacked button uses the bare name. Both are
  // meant to find the one placeholder registered as "gallery_play".
  side->setImage(ImageStore::named("gallery_play@2x.png"));
  side->setTitle(QStringLiteral("播放"));
  side->setTitleColor(Qt::black);
  side->setBackgroundColor(Qt::white);
  side->setFrame(QRectF(16, y, 160, 60));
  root->addSubview(side);
  auto* stacked = new Button;
  stacked->setImage(ImageStore::named("gallery_play"));
  stacked->setTitle(QStringLiteral("下载"));
  stacked->setTitleColor(Qt::black);
  stacked->setBackgroundColor(Qt::white);
  stacked->setFrame(QRectF(190, y, 80, 60));
  // Read after the title is set, because the image insets below depend on the title's measured
  // size.
  const QSizeF t = stacked->titleLabel()->intrinsicContentSize();
  // Puts the title under the image: the title is pushed down and left by the image's 24 points,
  // the image up and right by the title's size. A title of 34 by 21 gives the image insets of -21
  // and -34. The 24 repeats the placeholder's size, so change them together.
  stacked->setTitleEdgeInsets(EdgeInsets{24, -24, 0, 0});
  stacked->setImageEdgeInsets(EdgeInsets{-t.height(), 0, 0, -t.width()});
  root->addSubview(stacked);
  y += 76;
  caption("Highlighted and selected states, stretched background", y);
  y += 24;
  auto* states = new Button;
  states->setTitle(QStringLiteral("普通"));
  // Titles and colours are kept per state. As the button is selected below, the picture shows this
  // title and the red colour, not the normal ones.
  states->setTitle(QStringLiteral("已选"), StateSelected);
  states->setTitleColor(Qt::black);
  states->setTitleColor(QColor(0xe6, 0x4b, 0x3c), StateSelected);
  // Keeps 5 points on each side of the 20 point image as they are and stretches the 10 by 10
  // middle over the button.
  states->setBackgroundImage(ImageStore::named("gallery_bg").resizable(EdgeInsets{5, 5, 5, 5}, Image::ResizingMode::Stretch));
  states->setSelected(true);
  states->setFrame(QRectF(16, y, 160, 44));
  root->addSubview(states);
  auto* held = new Button;
  held->setTitle(QStringLiteral("按下"));
  held->setTitleColor(Qt::black);
  held->setTitleColor(Qt::white, StateHighlighted);
  held->setBackgroundColor(QColor(0x99, 0x99, 0x99));
  // Sets the pressed look directly, without a touch, so it stays on until the picture is taken.
  // The title should be white instead of black.
  held->setHighlighted(true);
  held->setFrame(QRectF(190, y, 160, 44));
  root->addSubview(held);
  save("buttons");
}

TEST_F(Gallery, SmallControls) {
  double y = 30;
  caption("Switches", y);
  y += 24;
  auto* off = new Switch;
  off->setFrame(QRectF(16, y, 51, 31));
  auto* on = new Switch;
  on->setOn(true);
  on->setFrame(QRectF(90, y, 51, 31));
  root->addSubview(off);
  root->addSubview(on);
  y += 50;
  caption("Slider and progress", y);
  y += 24;
  auto* slider = new Slider;
  slider->setValue(0.3);
  slider->setFrame(QRectF(16, y, 343, 31));
  root->addSubview(slider);
  y += 44;
  auto* progress = new ProgressView;
  progress->setProgress(0.65);
  progress->setFrame(QRectF(16, y, 343, 2));
  root->addSubview(progress);
  y += 20;
  caption("Activity indicators: white large, white, gray, gray large", y);
  y += 24;
  // A dark panel, since white indicators would hardly show on the light backdrop.
  auto* dark = new View(QRectF(16, y, 343, 50));
  dark->setBackgroundColor(QColor(0x33, 0x33, 0x33));
  root->addSubview(dark);
  double x = 40;
  for (auto style : {ActivityIndicatorView::Style::WhiteLarge, ActivityIndicatorView::Style::White,
                     ActivityIndicatorView::Style::Gray, ActivityIndicatorView::Style::GrayLarge}) {
    auto* a = new ActivityIndicatorView(style);
    // Centres are in the panel's coordinates: x is 40, 120, 200 and 280, and 25 is the middle of
    // its 50 point height.
    a->setCenter(QPointF(x, 25));
    a->startAnimating();
    dark->addSubview(a);
    x += 80;
  }
  y += 70;
  caption("Page control and segmented control", y);
  y += 24;
  auto* pages = new PageControl;
  pages->setNumberOfPages(5);
  // Pages count from 0, so the third of the five dots is the current one.
  pages->setCurrentPage(2);
  pages->setPageIndicatorTintColor(QColor(0xcc, 0xcc, 0xcc));
  pages->setCurrentPageIndicatorTintColor(QColor(0xe6, 0x4b, 0x3c));
  pages->setFrame(QRectF(16, y, 343, 37));
  root->addSubview(pages);
  y += 50;
  auto* seg = new SegmentedControl({QStringLiteral("全部"), QStringLiteral("有声书"), QStringLiteral("节目")});
  // Segments count from 0 too; this selects the middle one.
  seg->setSelectedSegmentIndex(1);
  seg->setFrame(QRectF(16, y, 343, 29));
  root->addSubview(seg);
  y += 50;
  caption("Text fields: placeholder, text, secure, with clear button", y);
  y += 24;
  auto* empty = new TextField;
  // The field is left without text, because the placeholder shows only while it is empty.
  empty->setPlaceholder(QStringLiteral("搜索书名、主播"));
  empty->setBorderStyle(TextField::BorderStyle::RoundedRect);
  empty->setFrame(QRectF(16, y, 343, 34));
  root->addSubview(empty);
  y += 44;
  auto* filled = new TextField;
  filled->setText(QStringLiteral("已输入的文字"));
  // Always, so that the clear button shows although the field has no focus.
  filled->setClearButtonMode(TextField::ViewMode::Always);
  filled->setBorderStyle(TextField::BorderStyle::RoundedRect);
  filled->setFrame(QRectF(16, y, 343, 34));
  root->addSubview(filled);
  y += 44;
  auto* secret = new TextField;
  secret->setText("secret");
  // The picture should show the text masked; the test has no assertion for it.
  secret->setSecureTextEntry(true);
  secret->setBorderStyle(TextField::BorderStyle::Line);
  secret->setFrame(QRectF(16, y, 343, 34));
  root->addSubview(secret);
  save("small-controls");
}

TEST_F(Gallery, ImagesLayersAndScrolling) {
  // The image is 3 to 2 and the frames below are square, which is what makes the content modes
  // look different.
  ImageStore::registerPlaceholder("gallery_cover", QSizeF(60, 40), QColor(0x66, 0x99, 0xcc));
  double y = 30;
  caption("Content modes: fill, fit, aspect fill, centre", y);
  y += 24;
  double x = 16;
  // For a 60 by 40 image in a 75 point square, fill distorts it to 75 by 75, fit gives 75 by 50,
  // aspect fill 112.5 by 75 with the sides cut, and centre leaves it at 60 by 40.
  for (ContentMode mode : {ContentMode::ScaleToFill, ContentMode::ScaleAspectFit, ContentMode::ScaleAspectFill,
                           ContentMode::Center}) {
    auto* iv = new ImageView(ImageStore::named("gallery_cover"));
    iv->setContentMode(mode);
    // Aspect fill draws wider than the frame, and without clipping it would run into the
    // neighbouring view 13 points away.
    iv->setClipsToBounds(true);
    iv->setBackgroundColor(Qt::white);
    iv->setFrame(QRectF(x, y, 75, 75));
    root->addSubview(iv);
    x += 88;
  }
  y += 90;
  caption("Layers: corners, border, shadow, gradient, shape, circular mask", y);
  y += 24;
  auto* card = new View(QRectF(16, y, 100, 70));
  card->setBackgroundColor(Qt::white);
  card->layer().setCornerRadius(8);
  card->layer().setBorderWidth(0.5);
  card->layer().setBorderColor(QColor(0xcc, 0xcc, 0xcc));
  // The shadow falls outside the card's bounds, so the card must not clip.
  card->layer().setShadowOpacity(0.3);
  card->layer().setShadowOffset(QSizeF(0, 2));
  card->layer().setShadowRadius(4);
  root->addSubview(card);
  auto* gradient = new View(QRectF(132, y, 100, 70));
  auto g = std::make_shared<GradientLayer>();
  // Sublayer frames are relative to the view that holds them, hence the origin of 0, 0 although
  // the view itself is at x 132.
  g->frame = QRectF(0, 0, 100, 70);
  g->colors = {QColor(0xe6, 0x4b, 0x3c), QColor(0xff, 0xcc, 0x66)};
  gradient->layer().addSublayer(g);
  root->addSubview(gradient);
  auto* shape = new View(QRectF(248, y, 100, 70));
  auto sl = std::make_shared<ShapeLayer>();
  sl->frame = QRectF(0, 0, 100, 70);
  // A circle 60 points across, centred in the 100 by 70 frame with 20 points left and right and 5
  // above and below, room enough for the 3 point line.
  sl->path.addEllipse(QRectF(20, 5, 60, 60));
  // Without a fill only the dashed outline is drawn.
  sl->fillColor = Qt::transparent;
  sl->strokeColor = QColor(0x33, 0x66, 0x99);
  sl->lineWidth = 3;
  sl->lineDashPattern = {6, 3};
  shape->layer().addSublayer(sl);
  root->addSubview(shape);
  y += 90;
  auto* avatar = new ImageView(ImageStore::named("gallery_cover"));
  avatar->setContentMode(ContentMode::ScaleAspectFill);
  avatar->setFrame(QRectF(16, y, 60, 60));
  QPainterPath circle;
  // The mask is in the avatar's own coordinates, not root's. Aspect fill makes the image 90 by 60,
  // and the circle also hides the 15 points that stick out on either side.
  circle.addEllipse(QRectF(0, 0, 60, 60));
  avatar->layer().maskPath = circle;
  root->addSubview(avatar);
  y += 76;
  caption("Scroll view with rows, scrolled by 30.5 pt", y);
  y += 24;
  auto* sv = new ScrollView;
  sv->setFrame(QRectF(16, y, 343, 200));
  sv->setBackgroundColor(Qt::white);
  // 20 rows of 44 make 880 points in a 200 point window, so offsets from 0 to 680 are in range.
  sv->setContentSize(QSizeF(343, 20 * 44));
  for (int i = 0; i < 20; ++i) {
    auto* row = new Label(QStringLiteral("第 %1 章 · 示例章节").arg(i + 1));
    row->setFont(TextMetrics::shared().font(15));
    row->setFrame(QRectF(15, i * 44, 328, 44));
    sv->addSubview(row);
    // A line half a point thick, one pixel in the picture, along the bottom edge of each row: the
    // first runs from 43.5 to 44.
    auto* sep = new View(QRectF(15, i * 44 + 43.5, 328, 0.5));
    sep->setBackgroundColor(QColor(0xdd, 0xdd, 0xdd));
    sv->addSubview(sep);
  }
  root->addSubview(sv);
  // Comes after the content size, which sets how far the view can scroll. 30.5 points are 61 whole
  // pixels, and the first row keeps just its last 13.5 points in view.
  sv->setContentOffset(QPointF(0, 30.5));
  save("images-layers-scrolling");
}

TEST_F(Gallery, PickerRichTextAndBlur) {
  double y = 30;
  caption("Date picker between a minimum and a maximum", y);
  y += 24;
  auto* picker = new DatePicker;
  picker->setBackgroundColor(Qt::white);
  // The minimum lies two days before the chosen date and in the year before, so the picker has to
  // deal with a limit across a change of year. Both are in UTC, so the machine's time zone doesn't
  // shift the day.
  picker->setMinimumDate(QDateTime(QDate(2025, 12, 30), QTime(0, 0), Qt::UTC));
  picker->setDate(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
  picker->setFrame(QRectF(16, y, 343, 216));
  root->addSubview(picker);
  y += 230;
  caption("Rich label with links", y);
  y += 24;
  auto* rich = new RichLabel;
  rich->setFont(TextMetrics::shared().font(15));
  rich->setNumberOfLines(0);
  rich->setText(QStringLiteral("回复 小明：这一章讲得真好，推荐给 @听书会 的朋友们。"));
  // Links are given as start and length in QString units, counted from 0. Here 3 and 2 cover 小明,
  // and 18 and 4 below cover @听书会 with its sign. Changing the text means counting again.
  rich->addLink(3, 2, "user:1");
  rich->addLink(18, 4, "group:2");
  rich->setBackgroundColor(Qt::white);
  rich->setFrame(QRectF(16, y, 343, 44));
  root->addSubview(rich);
  y += 60;
  caption("Dark blur over stripes", y);
  y += 24;
  for (int i = 0; i < 8; ++i) {
    // Stripes 21 points wide every 43, the last ending at 338. Their hues are 45 degrees apart,
    // which gives the blur strong edges to soften.
    auto* stripe = new View(QRectF(16 + i * 43, y, 21, 120));
    stripe->setBackgroundColor(QColor::fromHsv(i * 45, 200, 230));
    root->addSubview(stripe);
  }
  auto* blur = new BlurView(BlurView::Style::Dark);
  blur->setAlpha(0.9);
  // Set 20 points in from the top and bottom of the 120 point stripes, so that sharp and blurred
  // parts can be seen side by side.
  blur->setFrame(QRectF(100, y + 20, 200, 80));
  auto* onBlur = new Label(QStringLiteral("模糊背景上的文字"));
  onBlur->setTextColor(Qt::white);
  onBlur->setTextAlignment(TextAlignment::Center);
  // In the blur view's coordinates; the label fills it, so the centred text sits in its middle.
  onBlur->setFrame(QRectF(0, 0, 200, 80));
  blur->addSubview(onBlur);
  // Added after the stripes, because the blur has to lie over what it blurs.
  root->addSubview(blur);
  save("picker-rich-blur");
}

}  // namespace
}  // namespace zq::ui::test
