// The premium picks' views measured with arithmetic text metrics: the big-cover row's
// announcer names and tag, its description cleaning, height, spacing and colours; the
// cards' announcer line, parallax and panel entrance; the introduction's measures per
// screen class.
#include <gtest/gtest.h>

#include "base/BlurCover.h"
#include "models/ZQBoutiqueBook.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "store/ui/boutique/ZQAnimatedCollectionCell.h"
#include "store/ui/boutique/ZQAnimatedCollectionView.h"
#include "store/ui/boutique/ZQBigCoverTableViewCell.h"
#include "store/ui/boutique/ZQBoutiqueIntroduceView.h"

using namespace zq;

namespace {

// Fixed metrics with whole widths: a CJK character is the font size wide, any other half.
class HalfMetrics : public ui::FixedMetrics {
 public:
  // Counts code points, not UTF-16 units, so a surrogate pair is measured once. At size 12 without
  // kerning, "A声" is 6 + 12 = 18 wide, which lets the tests below state widths as exact sums.
  double advance(const QString& text, const QFont& font, double kern) const override {
    double w = 0;
    for (char32_t c : text.toUcs4()) w += (isWide(c) ? 1.0 : 0.5) * font.pointSizeF() + kern;
    return w;
  }
};

// A null announcer is passed on as null, not turned into an empty string; the row and card cases
// for a missing announcer depend on that. No author is set, so a card's author line shows its
// prefix alone.
std::shared_ptr<ZQBoutiqueBook> book(const QString& announcer, const QString& desc = QString()) {
  auto b = std::make_shared<ZQBoutiqueBook>();
  b->name = QStringLiteral("书名");
  b->announcer = announcer;
  b->desc = desc;
  b->typeName = QStringLiteral("悬疑");
  return b;
}

// Pins the two globals that every measure here depends on, the device profile and the text
// metrics. Tests may change either one freely, since TearDown puts the saved profile back and
// passes null to drop the arithmetic metrics in favour of the app's own font.
class BoutiqueViews : public testing::Test {
 protected:
  void SetUp() override {
    saved = Device::profile();
    Device::setProfile(DeviceProfile::phone375x667());
    ui::TextMetrics::install(std::make_shared<HalfMetrics>());
  }
  void TearDown() override {
    ui::TextMetrics::install(nullptr);
    Device::setProfile(saved);
  }
  DeviceProfile saved;
};

TEST_F(BoutiqueViews, RowFitsAsManyAnnouncersAsTheLineHolds) {
  // A row 370 wide: badge at 312, icon ends at 132; " 播 " is 24 wide and " 等播 " 36, so
  // one name may take 156 and several 144 (eleven CJK characters and a comma).
  const QString five = QStringLiteral("甲乙丙丁戊");
  struct Case {
    const char* what;
    QString raw;
    QString names;
    QString tag;
  };
  // Names are 12 per character. Two names of five with their comma take 11 × 12 = 132 and fit in
  // 144, while the third would bring the line to 204. Five and six with a comma are exactly 144
  // and stay whole; one more character makes 156, so the line falls back to the first name. A
  // first name that is too wide by itself is still shown, with the tag for several. Only the
  // full-width comma separates names, so the ASCII one counts as part of a single name.
  const Case cases[] = {
      {"one name", QStringLiteral("张三"), QStringLiteral("张三"), QStringLiteral(" 播 ")},
      {"one name too wide", QString(14, QChar(0x58f0)), QString(14, QChar(0x58f0)), QStringLiteral(" 播 ")},
      {"two of three fit", five + "，" + five + "，" + five, five + "，" + five, QStringLiteral(" 等播 ")},
      {"none fits", QString(13, QChar(0x58f0)) + "，乙", QString(13, QChar(0x58f0)), QStringLiteral(" 等播 ")},
      {"missing", QString(), QString(), QStringLiteral(" 播 ")},
      {"ASCII comma joins", QStringLiteral("甲乙,丙丁"), QStringLiteral("甲乙,丙丁"), QStringLiteral(" 播 ")},
      {"exact fit", five + "，" + QStringLiteral("己庚辛壬癸子"), five + "，" + QStringLiteral("己庚辛壬癸子"),
       QStringLiteral(" 播 ")},
      {"one more is too many", five + "，" + QStringLiteral("己庚辛壬癸子丑"), five, QStringLiteral(" 等播 ")},
  };
  for (const Case& c : cases) {
    ZQBigCoverTableViewCell row;
    row.setFrame(QRectF(0, 0, 370, 199));
    row.setDataSource(book(c.raw));
    row.layoutIfNeeded();
    // Both edges are asserted, not just expected, because the widths in the table above are
    // derived from them and would mean nothing if the badge or the icon moved.
    ASSERT_DOUBLE_EQ(row.typeLabel()->frame().left(), 312) << c.what;
    ASSERT_DOUBLE_EQ(row.announcerIconView()->frame().right(), 132) << c.what;
    EXPECT_EQ(row.announcerLabel()->text(), c.names) << c.what;
    EXPECT_EQ(row.playCharacterLabel()->text(), c.tag) << c.what;
    // The tag follows the names and never runs into the badge.
    EXPECT_LE(row.playCharacterLabel()->frame().right(), 312 + 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(row.playCharacterLabel()->frame().left(), row.announcerLabel()->frame().right()) << c.what;
    // Right after the names' text, not pushed against the badge.
    const double text = ui::TextMetrics::shared().singleLineSize(c.names, row.announcerLabel()->font()).width();
    // The label is capped at 176 minus the tag: 152 beside the short tag, 140 beside the long one.
    // Fourteen characters want 168 and get 152, which puts the tag at 288 to 312, touching the
    // badge. Two characters want 24 and keep 24.
    EXPECT_DOUBLE_EQ(row.announcerLabel()->frame().width(), std::min(text, 312 - 132 - 4 - row.playCharacterLabel()->frame().width()))
        << c.what;
  }
}

TEST_F(BoutiqueViews, RowCleansTheDescriptionKeepingFullWidthSpaces) {
  const QString raw = QStringLiteral("\n\n  Hello World\tfoo\nbar　全角\r尾 \t\n");
  // Spaces, tabs and line feeds vanish everywhere, even between words, while the ideographic space
  // and a carriage return inside the text survive.
  EXPECT_EQ(ZQBigCoverTableViewCell::processedContentStrWithRawStr(raw), QStringLiteral("HelloWorldfoobar　全角\r尾"));
  // QString compares null and empty as equal, so this accepts either one.
  EXPECT_EQ(ZQBigCoverTableViewCell::processedContentStrWithRawStr(QString()), QString());
}

TEST_F(BoutiqueViews, RowHeightSpacingAndPressedColours) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x480(), DeviceProfile::phone375x667()}) {
    Device::setProfile(profile);
    ZQBigCoverTableViewCell row;
    row.setFrame(QRectF(0, 0, profile.width, 100));
    // Three hundred characters are far more than the row can show, so the height check below also
    // proves that a long description does not stretch the row.
    row.setDataSource(book(QStringLiteral("甲"), QString(300, QChar(0x4e66))));
    const double icon = row.announcerIconView()->image().size().height();
    // The height is a constant plus the announcer icon's own picture height, read from the row so
    // that the check follows the picture.
    EXPECT_DOUBLE_EQ(row.contentView()->systemLayoutSizeFittingSize(QSizeF(profile.width, -1)).height(), 185 + icon);
    const ui::TextAttributes attrs = row.contentLabel()->attributedText().attributesAt(0);
    // Must stop the test when absent, as the next line dereferences it.
    ASSERT_TRUE(attrs.paragraph);
    EXPECT_EQ(attrs.paragraph->lineSpacing, profile.height == 480 ? 3 : 5);
    // The row was only 100 tall while it was being measured; it takes its real height before the
    // frames inside are checked.
    row.setFrame(QRectF(0, 0, profile.width, 185 + icon));
    row.layoutIfNeeded();
    EXPECT_EQ(row.coverImageView()->frame(), QRectF(10, 17, 98, 131));
    EXPECT_EQ(row.typeLabel()->frame().size(), QSizeF(48, 14));
    EXPECT_TRUE(row.typeLabel()->clipsToBounds());
    EXPECT_LE(row.contentLabel()->frame().width(), profile.width - 128);
  }
  ZQBigCoverTableViewCell row;
  const QColor grey(217, 217, 217);
  row.setHighlighted(true, false);
  EXPECT_EQ(row.contentView()->backgroundColor(), grey);
  // The highlight from above is never switched off, so the white background at the end can only
  // come from the deselection.
  row.setSelected(true, false);
  row.setSelected(false, false);  // off restores white even while highlighted
  EXPECT_EQ(row.contentView()->backgroundColor(), QColor(Qt::white));
}

// Checks the static line builder without a card, so that the font and the width available are
// exact inputs.
TEST_F(BoutiqueViews, CardAnnouncerLineCandidates) {
  const QFont font = ui::TextMetrics::shared().font(12);
  const QString ten = QString(10, QChar(0x58f0));
  const QString five = QStringLiteral("甲乙丙丁戊");
  struct Case {
    const char* what;
    QString raw;
    double width;
    QString line;
  };
  // "主播: " is 36 wide.
  const Case cases[] = {
      {"missing", QString(), 284, QString()},
      {"empty", QStringLiteral(""), 284, QStringLiteral("主播: ")},
      {"one that fits", QStringLiteral("甲"), 284, QStringLiteral("主播: 甲")},
      {"one exactly as wide", QString(21, QChar(0x58f0)), 288, "主播: " + QString(21, QChar(0x58f0))},
      {"one too wide", QString(21, QChar(0x58f0)), 284, QString()},
      {"first of three and 等", ten + "，" + ten + "，" + ten, 284, "主播: " + ten + " 等"},
      {"all three", five + "，" + five + "，" + five, 284, "主播: " + five + " " + five + " " + five},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZQAnimatedCollectionCell::announcerLine(c.raw, font, c.width), c.line) << c.what;
  QStringList many;
  // Far too many names for one line; only its start and its suffix are checked, not how many names
  // got in.
  for (int i = 0; i < 200; ++i) many << QStringLiteral("主播%1").arg(i);
  const QString line = ZQAnimatedCollectionCell::announcerLine(many.join("，"), font, 284);
  EXPECT_TRUE(line.startsWith(QStringLiteral("主播: 主播0 主播1")));
  EXPECT_TRUE(line.endsWith(QStringLiteral(" 等")));
}

// Cards for a collection in a window.
class CardSource : public ui::CollectionViewDataSource {
 public:
  // Twelve cards make 2, 6 and 7, the ones used below, valid positions.
  int numberOfItemsInSection(ui::CollectionView*, int) override { return 12; }
  ui::CollectionViewCell* cellForItemAtIndexPath(ui::CollectionView* c, const ui::IndexPath& p) override {
    return c->dequeueReusableCell(QStringLiteral("card"), p);
  }
};

TEST_F(BoutiqueViews, ParallaxMovesOnlyTheVisibleCoversAndTheEntranceAlwaysCompletes) {
  ui::UiDriver driver;
  ui::Window window;
  window.makeKeyAndVisible();
  auto* cards = new ZQAnimatedCollectionView(QRectF(0, 0, 375, 667));
  CardSource source;
  cards->registerCardClass(QStringLiteral("card"));
  cards->setDataSource(&source);
  window.addSubview(cards);
  const double w = 375;
  // Half a page before card 7, so cards 6 and 7 each show one half and sit at opposite distances
  // from the offset.
  cards->setContentOffset(QPointF(7 * w - w / 2, 0), false);
  driver.settle();
  cards->updateImageDisplay();
  auto* seven = qobject_cast<ZQAnimatedCollectionCell*>(cards->cellForItemAtIndexPath(ui::IndexPath{0, 7}));
  auto* six = qobject_cast<ZQAnimatedCollectionCell*>(cards->cellForItemAtIndexPath(ui::IndexPath{0, 6}));
  ASSERT_TRUE(seven && six);
  EXPECT_EQ(cards->visibleCells().size(), 2);
  // The cover shifts by −0.8 times the distance between the offset and the card's left edge. For
  // card 7 that is 2437.5 − 2625 = −187.5, giving 150; for card 6 it is +187.5, giving −150.
  EXPECT_DOUBLE_EQ(seven->imageOffSet(), 0.4 * w);  // delta = −w/2
  EXPECT_DOUBLE_EQ(six->imageOffSet(), -0.4 * w);
  EXPECT_DOUBLE_EQ(seven->imageScrollView()->contentOffset().x(), 0.4 * w);

  // With card 7 exactly on the page its distance is zero, so its cover must return to the middle.
  cards->setContentOffset(QPointF(7 * w, 0), false);
  driver.settle();
  cards->updateImageDisplay();
  EXPECT_DOUBLE_EQ(seven->imageOffSet(), 0);
  // Both requests below share this counter, so the check is on one completion in total for the
  // pair.
  int calls = 0;
  cards->executeAnimationForIndexPath(ui::IndexPath{0, 2}, [&] { ++calls; });  // no card shows there
  cards->executeAnimationForIndexPath(ui::IndexPath{0, 7}, [&] { ++calls; });
  driver.settle();
  EXPECT_EQ(calls, 1);
  // At rest the panel starts right below the square cover, at 375, and fills the remaining 292
  // down to the bottom of the window.
  EXPECT_DOUBLE_EQ(seven->detailView()->frame().top(), w);
  EXPECT_DOUBLE_EQ(seven->detailView()->frame().height(), 667 - w);
  // The data source is declared after the window and so is destroyed before it. The collection has
  // to leave the window and be deleted here, while the source it points to is still alive.
  cards->removeFromSuperview();
  delete cards;
}

TEST_F(BoutiqueViews, CardTakesSmallerMeasuresOnTheSmallScreen) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x480(), DeviceProfile::phone375x667()}) {
    Device::setProfile(profile);
    // Height picks the small measures: 480 means small, 667 does not.
    const bool small = profile.height == 480;
    const double w = profile.width, h = profile.height;
    ZQAnimatedCollectionCell card(QRectF(0, 0, w, h));
    auto b = book(QStringLiteral("甲"), QStringLiteral("\n  推荐语  \n"));
    card.setDataSource(b);
    card.layoutIfNeeded();
    // The cover is square on the taller phone, 375 by 375, but gives up 20 of its height on the
    // small one, 320 by 300, leaving more room for the panel.
    EXPECT_EQ(card.imageScrollView()->frame(), QRectF(0, 0, w, small ? w - 20 : w));
    const QRectF panel = card.detailView()->frame();
    EXPECT_DOUBLE_EQ(card.smallCoverImageView()->frame().top(), small ? 14 : 22);
    // Measured up from the panel's bottom edge, so it holds whatever height the panel gets.
    EXPECT_DOUBLE_EQ(panel.height() - card.descTextView()->frame().bottom(), small ? 22 : 27);
    EXPECT_EQ(card.descTextView()->lineSpacing(), small ? 5 : 7);
    // Line breaks and spaces around the recommendation are trimmed before it is shown.
    EXPECT_EQ(card.descTextView()->text(), QStringLiteral("推荐语"));
    EXPECT_EQ(card.authorLabel()->text(), QStringLiteral("原著: "));
  }
}

// The card's separator is level with the small cover's bottom and never runs through the
// announcer line above it, also in the app's own font, whose lines are taller.
TEST_F(BoutiqueViews, CardSeparatorLiesUnderTheAnnouncerLine) {
  // The order matters: the arithmetic metrics from SetUp serve the first pass, and nothing
  // reinstalls them once the second pass has dropped them.
  for (const bool appFont : {false, true}) {
    if (appFont) ui::TextMetrics::install(nullptr);
    for (const DeviceProfile& profile : {DeviceProfile::phone320x480(), DeviceProfile::phone375x667()}) {
      Device::setProfile(profile);
      ZQAnimatedCollectionCell card(QRectF(0, 0, profile.width, profile.height));
      card.setDataSource(book(QStringLiteral("播音1"), QStringLiteral("推荐语")));
      card.layoutIfNeeded();
      const QRectF line = card.separatorLine()->frame();
      const QRectF announcer = card.announcerLabel()->frame();
      const double coverBottom = card.smallCoverImageView()->frame().bottom();
      EXPECT_GE(line.top(), announcer.bottom() + 2) << appFont << " " << profile.width;
      // Where the announcer line reaches lower than this, the separator is not held to the cover's
      // bottom; only the gap above it and the limit below it are checked.
      if (announcer.bottom() + 1 <= coverBottom) {
        EXPECT_DOUBLE_EQ(line.bottom(), coverBottom) << profile.width;
      }
      EXPECT_LE(line.bottom(), card.descTextView()->frame().top()) << "above the description";
    }
  }
}

TEST_F(BoutiqueViews, IntroductionMeasuresPerScreenClass) {
  struct Case {
    DeviceProfile profile;
    double titleTop, margin, hintBottom;
    double titleFont, sloganFont, captionFont, hintFont;
  };
  // The middle phone shares its vertical places with the large one and its margin and fonts with
  // the small one, so a measure tied to the wrong dimension shows up. On the large phone each font
  // is 4 points bigger and the margin 27 instead of 20.
  const Case cases[] = {
      {DeviceProfile::phone320x480(), 138, 20, 86, 20, 14, 10, 12},
      {DeviceProfile::phone375x667(), 190, 20, 145, 20, 14, 10, 12},
      {DeviceProfile::phone414x736(), 190, 27, 145, 24, 18, 14, 16},
  };
  for (const Case& c : cases) {
    // The profile is set before the page is built, and each case gets a new page, so no measure
    // carries over from the previous phone.
    Device::setProfile(c.profile);
    const double w = c.profile.width, h = c.profile.height;
    ZQBoutiqueIntroduceView page(QRectF(0, 0, w, h));
    const QString at = QStringLiteral("%1x%2").arg(w).arg(h);
    EXPECT_DOUBLE_EQ(page.titleLabel()->frame().top(), c.titleTop) << at.toStdString();
    EXPECT_DOUBLE_EQ(page.titleLabel()->frame().left(), c.margin) << at.toStdString();
    EXPECT_DOUBLE_EQ(w - page.separateLine()->frame().right(), c.margin) << at.toStdString();
    EXPECT_DOUBLE_EQ(h - page.swipeHintView()->frame().bottom(), c.hintBottom) << at.toStdString();
    // The hint keeps 27 from the right on all three phones, unlike the title and the separator,
    // which follow the margin of the case.
    EXPECT_DOUBLE_EQ(w - page.swipeHintView()->frame().right(), 27) << at.toStdString();
    EXPECT_EQ(page.titleLabel()->font().pointSizeF(), c.titleFont);
    EXPECT_TRUE(page.titleLabel()->font().bold());
    EXPECT_EQ(page.detailLabel()->font().pointSizeF(), c.sloganFont);
    EXPECT_EQ(page.label3()->font().pointSizeF(), c.captionFont);
    EXPECT_EQ(page.swipeHintButton()->titleLabel()->font().pointSizeF(), c.hintFont);
    // Relations between neighbours rather than fixed places, so they hold for each font size in
    // the table.
    EXPECT_DOUBLE_EQ(page.detailLabel()->frame().top(), page.titleLabel()->frame().bottom() + 7);
    EXPECT_DOUBLE_EQ(page.icon2()->frame().left(), page.icon1()->frame().right() + 11);
    EXPECT_DOUBLE_EQ(page.label2()->frame().center().x(), page.icon2()->frame().center().x());
    EXPECT_EQ(page.backButton()->frame(), QRectF(0, 22, 40, 40));
    EXPECT_FALSE(page.backButton()->imageForState(ui::StateNormal).isNull()) << "the shell's back picture";
    EXPECT_FALSE(page.backgroundImageView()->image().isNull());
    // Asserted because the animation keys are read through this pointer next.
    ASSERT_TRUE(page.shimmerLayer());
    EXPECT_TRUE(page.shimmerLayer()->animationKeys().contains("locations"));
    EXPECT_TRUE(page.swipeHintView()->layer().maskLayer);
  }
}

}  // namespace
