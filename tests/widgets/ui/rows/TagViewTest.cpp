// The tag beside book and author names: what each type sets and what a switch keeps.
#include "UiTestFixture.h"
#include "support/TestSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/rows/ZQRTagView.h"

#include <QDir>

namespace zq::ui::test {
namespace {

// Compares a tag's text, background, corner radius and border after it is created with a type and
// after it is switched through others. A type sets some of these and leaves the rest as they were,
// so the result depends on the whole path of types and not just the last one. A title set by hand
// lives in the same label and lasts until a type with its own text replaces it. The last test
// renders the tags and samples their fill colours.
const QColor kRed(253, 78, 78);
const QColor kOrange(243, 156, 17);

class TagView : public UiTest {};

// The four properties a type may change, copied at once so that a case can state its whole
// expected result.
struct Look {
  QString text;
  QColor background;
  double radius;
  double borderWidth;
};

Look lookOf(const ZQRTagView& tag) {
  return {tag.label()->text(), tag.backgroundColor(), tag.layer().cornerRadius(), tag.layer().borderWidth()};
}

TEST_F(TagView, EachTypeAndSwitchChangesOnlyWhatItsTypeSets) {
  struct Case {
    const char* name;
    QList<qint64> types;  // created with the first, then switched through the rest
    Look want;
  };
  const QList<Case> cases = {
      {"boutique", {0}, {"精品", kRed, 4, 0}},
      {"vip", {3}, {"VIP", kOrange, 4, 0}},
      {"rounded keeps the bare look", {1}, {"", Qt::transparent, 4, 0}},
      {"bordered", {2}, {"", Qt::transparent, 8, 1}},
      {"unknown type stores only", {4}, {"", Qt::transparent, 0, 0}},
      {"vip to boutique", {3, 0}, {"精品", kRed, 4, 0}},
      {"boutique to vip and back", {0, 3, 0}, {"精品", kRed, 4, 0}},
      {"bordered to boutique keeps the border", {2, 0}, {"精品", kRed, 4, 1}},
      {"boutique to rounded keeps text and red", {0, 1}, {"精品", kRed, 4, 0}},
      {"bordered to unknown keeps the rounding", {2, 4}, {"", Qt::transparent, 8, 1}},
      {"vip to bordered", {3, 2}, {"VIP", kOrange, 8, 1}},
  };
  // For example, the path 2 then 0: type 2 sets radius 8 and border 1, then type 0 sets the text,
  // the red and radius 4 but leaves the border, so the result is radius 4 with border 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first type goes through the constructor and the others through setTagType(), so a
    // one-type case checks creation alone.
    ZQRTagView tag(c.types.first());
    for (int i = 1; i < c.types.size(); ++i) tag.setTagType(c.types[i]);
    const Look got = lookOf(tag);
    EXPECT_EQ(tag.tagType(), c.types.last());
    EXPECT_EQ(got.text, c.want.text);
    EXPECT_EQ(got.background, c.want.background);
    EXPECT_EQ(got.radius, c.want.radius);
    EXPECT_EQ(got.borderWidth, c.want.borderWidth);
    // The colour is checked just where a border is expected, since the other cases expect no
    // border to be drawn.
    if (c.want.borderWidth > 0) {
      EXPECT_EQ(tag.layer().borderColor(), QColor(Qt::white));
    }
    EXPECT_TRUE(tag.clipsToBounds()) << "corners clipped in every case";
    // A tag made from a type has an empty frame; whoever creates it has to size it.
    EXPECT_EQ(tag.frame(), QRectF());
  }
}

TEST_F(TagView, TitleReplacesTheTypeTextUntilTheNextTextSettingType) {
  ZQRTagView tag(0);
  tag.setTitle("限免");
  EXPECT_EQ(tag.label()->text(), "限免");
  EXPECT_EQ(tag.title(), "限免");
  tag.setTagType(1);
  EXPECT_EQ(tag.label()->text(), "限免") << "type 1 sets no text";
  tag.setTagType(3);
  EXPECT_EQ(tag.label()->text(), "VIP");
  // Types 0 and 3 both write the label, so a title meant to stay must be set after such a switch.
  tag.setTitle("完结");
  tag.setTagType(0);
  EXPECT_EQ(tag.label()->text(), "精品");
}

TEST_F(TagView, FrameMadeTagHasOnlyItsLabelHeldToItsEdges) {
  // This constructor reports type 0 but applies none of its look, so it is not the same as
  // ZQRTagView(0), which has text, red and rounded corners.
  auto* tag = new ZQRTagView(QRectF(10, 20, 28, 18));
  root->addSubview(tag);
  EXPECT_EQ(tag->tagType(), 0);
  EXPECT_EQ(tag->label()->text(), "") << "type 0 without its styling";
  EXPECT_EQ(tag->backgroundColor(), QColor(Qt::transparent));
  EXPECT_EQ(tag->layer().cornerRadius(), 0);
  EXPECT_EQ(tag->label()->textColor(), QColor(Qt::white));
  EXPECT_EQ(tag->label()->textAlignment(), TextAlignment::Center);
  EXPECT_EQ(tag->label()->font().pointSizeF(), TextMetrics::shared().font(10).pointSizeF());
  // The label's frame is brought up to date by a layout pass, so the driver settles after each
  // size change and before the check.
  driver->settle();
  EXPECT_EQ(tag->label()->frame(), QRectF(0, 0, 28, 18));
  tag->setFrame(QRectF(0, 0, 40, 22));
  driver->settle();
  EXPECT_EQ(tag->label()->frame(), QRectF(0, 0, 40, 22)) << "the label follows the tag's size";
}

TEST_F(TagView, RendersTheFourTypes) {
  root->setBackgroundColor(QColor(60, 60, 70));
  const QList<std::pair<qint64, QString>> tags = {{0, {}}, {1, "限免"}, {2, "作者"}, {3, {}}};
  double x = 20;
  for (const auto& [type, text] : tags) {
    auto* tag = new ZQRTagView(type);
    // Type 1 sets no background of its own, so without this the tag would show just its text.
    if (type == 1) tag->setBackgroundColor(QColor(60, 160, 230));
    // An empty entry means the type brings its own text, which setTitle() would overwrite.
    if (!text.isEmpty()) tag->setTitle(text);
    tag->setFrame(QRectF(x, 40, 36, 18));
    root->addSubview(tag);
    x += 50;
  }
  driver->settle();
  const QString path = driver->savePng(zq::test::outputDir(), "TagView_types", root);
  ASSERT_FALSE(path.isEmpty());
  const QImage shot = driver->render(root, 2);
  // The picture has two pixels per point. The first tag starts at 20 and is 36 wide, so its middle
  // is at 38, pixel 76. Row 41 is one point below the tag's top, above the text and, in the
  // middle, away from the rounded corners. The fourth tag starts at 20 + 3 × 50 = 170.
  EXPECT_EQ(shot.pixelColor(int((20 + 18) * 2), int(41 * 2)).rgb(), kRed.rgb()) << "boutique fill";
  EXPECT_EQ(shot.pixelColor(int((170 + 18) * 2), int(41 * 2)).rgb(), kOrange.rgb()) << "vip fill";
}

}  // namespace
}  // namespace zq::ui::test
