// The reader's look: shared palette colours, the appearance table's colours and text
// attributes for the stored skin, mode and text size, what it writes back, what survives
// a reloaded store, and the style records for each mode.
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/appearance/ZQRPreferanceManager.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "support/TestSupport.h"

namespace zq::test::reader_appearance_test {
namespace {

// An invalid QColor gives "none" here, because its own name would read as black and hide an unset
// colour. HexRgb leaves the alpha out, so translucent colours such as zqrColorFF6600Alpha08 need
// their alphaF checked separately.
QString hex(const QColor& c) { return c.isValid() ? c.name(QColor::HexRgb).toUpper() : QStringLiteral("none"); }

// The tests write raw keys into this shared store and then look at what the appearance table makes
// of them, so a key left over from an earlier step changes later results.
UserDefaults& defaults() { return UserDefaults::standard(); }

TEST(ReaderPaletteTest, EachColourIsOneSharedObjectAndListsAreNewEveryCall) {
  // Equal addresses show that two calls return a reference to the same object, which equal colour
  // values alone would not show.
  EXPECT_EQ(&zqrColorF39C11(), &zqrColorF39C11());
  EXPECT_EQ(&zqrColor1BBC9B(), &zqrColor1BBC9B());
  EXPECT_EQ(hex(zqrColor1BBC9B()), "#1BBC9B");
  EXPECT_EQ(hex(zqrColorFF6600Alpha08()), "#FF6600");
  // QColor keeps its channels as integers, so a fractional alpha is compared with a tolerance,
  // while full opacity comes back exactly.
  EXPECT_NEAR(zqrColorFF6600Alpha08().alphaF(), 0.8, 1e-3);
  EXPECT_DOUBLE_EQ(zqrColorC0D1B3().alphaF(), 1.0);
  ZQRUIAppearance table;
  const auto a = table.bgColors();
  const auto b = table.bgColors();
  EXPECT_EQ(a, b);
  // QList shares its data between copies, so two copies of one stored list would give the same
  // pointer. Both lists are still alive here, so different pointers mean each call built its own.
  EXPECT_NE(a.constData(), b.constData());
  QStringList rows;
  for (const auto& list : {table.bgColors(), table.txtColors(), table.attachTxtColors(), table.endPageSeparatorColors()}) {
    QStringList row;
    for (const QColor& c : list) row << hex(c);
    rows << row.join(' ');
  }
  // Within a row the position is the skin index. Skin 2, for example, takes #D3E2E9 as its page
  // and #283F46 as its text. The rows follow the order of the lists in the loop above.
  EXPECT_EQ(rows, (QStringList{"#F5F5F1 #ECE4F0 #D3E2E9 #E0C69E #DCEDCC", "#362E22 #322539 #283F46 #392C1C #384231",
                               "#827663 #9D8DA6 #728D95 #816F59 #728C60", "#D5D1CB #CECED6 #B0C1C7 #C2A888 #C0D1B3"}));
}

TEST(ReaderAppearanceTest, EmptyPreferencesGiveDaySkinZeroAndTextSize18) {
  ZQRUIAppearance table;
  // The first use writes both through, as 0.
  EXPECT_EQ(defaults().objectForKey("readerDisplayVisible").value_or(QVariant()).toLongLong(), 0);
  EXPECT_TRUE(defaults().contains("displayBackgroundColor"));
  // Creating the table leaves the text size unset; it is the title attribute below that stores it.
  EXPECT_FALSE(defaults().contains("displayTextSize"));
  EXPECT_EQ(hex(table.readerBGColor()), "#F5F5F1");

  const ZQRTextAttributes title = table.readerTitleAttribute();
  EXPECT_EQ(hex(title.foregroundColor), "#362E22");
  // The title's measures follow from the text size: 18 + 4 = 22 for the font, 18 / 2 = 9 after the
  // paragraph and 18 × 0.6 = 10.8 between lines. A size of 20 gives 24, 10 and 12 in a later test.
  EXPECT_DOUBLE_EQ(title.font.pointSizeF(), 22);
  EXPECT_EQ(title.font.weight(), QFont::Bold);
  EXPECT_DOUBLE_EQ(title.paragraphSpacingBefore, 2);
  EXPECT_DOUBLE_EQ(title.paragraphSpacing, 9);
  EXPECT_DOUBLE_EQ(title.lineSpacing, 10.8);
  EXPECT_EQ(title.alignment, Qt::AlignLeft);
  EXPECT_EQ(title.font.family(), ui::FontTextMetrics::family());
  EXPECT_EQ(ZQRPreferanceManager::readerDisplayTextSize(), 18);  // stored back by the title

  // The title has just stored 18. The key is removed so that the paragraph has to fall back to the
  // default itself, and so that the last check can tell whether it wrote anything.
  defaults().removeObjectForKey("displayTextSize");
  const ZQRTextAttributes paragraph = table.readerParagraphAttribute();
  EXPECT_DOUBLE_EQ(paragraph.font.pointSizeF(), 18);
  EXPECT_NE(paragraph.font.weight(), QFont::Bold);
  // Half of 18 is 9 and 0.7 of it is 12.6; at size 20 the same factors give 10 and 14.
  EXPECT_DOUBLE_EQ(paragraph.lineSpacing, 9);
  EXPECT_DOUBLE_EQ(paragraph.paragraphSpacingBefore, 12.6);
  EXPECT_DOUBLE_EQ(paragraph.paragraphSpacing, 0);
  EXPECT_EQ(paragraph.alignment, Qt::AlignJustify);
  EXPECT_FALSE(defaults().contains("displayTextSize"));  // the paragraph stores nothing
}

// The page's text reads at night on every skin: titles and paragraphs stand at least
// 4.5:1 from the night page.
TEST(ReaderAppearanceTest, NightTextReadsOnTheNightPage) {
  ZQRUIAppearance table;
  table.setVisibleMode(1);
  for (qint64 skin = 0; skin < 5; ++skin) {
    SCOPED_TRACE(skin);
    table.setStyleIndex(skin);
    // Night is set again after the skin, so the colours below are night colours even if choosing a
    // skin should touch the mode.
    table.setVisibleMode(1);
    const QColor page = table.readerBGColor();
    // 4.5:1 is the usual WCAG minimum for body text. The night pair seen at skin 3, #888888 on
    // #181818, comes to about 5:1, so darkening the text slightly can already fail.
    EXPECT_GE(ui::contrastRatio(table.readerParagraphAttribute().foregroundColor, page), 4.5);
    EXPECT_GE(ui::contrastRatio(table.readerTitleAttribute().foregroundColor, page), 4.5);
  }
}

TEST(ReaderAppearanceTest, ColoursByModeSkinAndTextSize) {
  ZQRUIAppearance table;
  table.setVisibleMode(1);
  table.setStyleIndex(3);
  EXPECT_EQ(hex(table.readerParagraphAttribute().foregroundColor), "#888888");  // not the skin's #392C1C
  EXPECT_EQ(hex(table.readerBGColor()), "#181818");
  EXPECT_EQ(hex(table.readNaviBGColor()), "#252525");
  EXPECT_EQ(hex(table.readToolBarBGColor()), "#252525");
  EXPECT_EQ(hex(table.readToolBarRefLabelColor()), "#C27D0E");

  table.setVisibleMode(0);
  table.setStyleIndex(2);
  // The size goes straight to the store while the table exists, and the attributes below must pick
  // it up without a new table.
  ZQRPreferanceManager::setReaderDisplayTextSize(20);
  const ZQRTextAttributes title = table.readerTitleAttribute();
  const ZQRTextAttributes paragraph = table.readerParagraphAttribute();
  EXPECT_DOUBLE_EQ(title.font.pointSizeF(), 24);
  EXPECT_DOUBLE_EQ(title.paragraphSpacing, 10);
  EXPECT_DOUBLE_EQ(title.lineSpacing, 12);
  EXPECT_DOUBLE_EQ(paragraph.font.pointSizeF(), 20);
  EXPECT_DOUBLE_EQ(paragraph.lineSpacing, 10);
  EXPECT_DOUBLE_EQ(paragraph.paragraphSpacingBefore, 14);
  EXPECT_EQ(hex(title.foregroundColor), "#283F46");
  EXPECT_EQ(hex(paragraph.foregroundColor), "#283F46");
  EXPECT_EQ(hex(table.readNaviBGColor()), "#25BFA0");

  // The mode argument: 1 night, 2 a plain white page, anything else day.
  table.setStyleIndex(0);
  struct Case {
    qint64 mode;
    const char* list;
    const char* endPage;
    const char* endLine;
  };
  for (const Case& c : {Case{1, "#252525", "#181818", "#353535"}, Case{2, "#FFFFFF", "#FFFFFF", "#D5D1CB"},
                        Case{5, "#F8F8F8", "#F5F5F1", "#D5D1CB"}, Case{0, "#F8F8F8", "#F5F5F1", "#D5D1CB"}}) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(hex(table.readChapterListBGColor(c.mode)), c.list);
    EXPECT_EQ(hex(table.readEndPageBGColor(c.mode)), c.endPage);
    EXPECT_EQ(hex(table.readEndPageLineColor(c.mode)), c.endLine);
  }
}

TEST(ReaderAppearanceTest, TheStateSurvivesAReloadedStoreAndDamagedValuesReadAsZero) {
  {
    // The table is gone before the store reloads, so the values read later cannot come from the
    // object that set them.
    ZQRUIAppearance table;
    table.setVisibleMode(1);
    table.setStyleIndex(4);
  }
  defaults().reload();  // a new process reads the file
  ZQRUIAppearance reopened;
  EXPECT_EQ(reopened.visibleMode(), 1);
  EXPECT_EQ(reopened.styleIndex(), 4);

  // Text that is no number and an index beyond the five skins, 0 to 4, both have to become 0.
  // Index 9 would otherwise reach past the end of the colour lists.
  defaults().setObject(QStringLiteral("夜"), "readerDisplayVisible");
  defaults().setInteger(9, "displayBackgroundColor");
  ZQRUIAppearance damaged;
  EXPECT_EQ(damaged.visibleMode(), 0);
  EXPECT_EQ(damaged.styleIndex(), 0);
  EXPECT_EQ(ZQRPreferanceManager::readerDisplayBackgrounColorIndex(), 0);  // written back
  // The fraction is cut off, not rounded, and a size this small is returned as it is.
  defaults().setDouble(2.9, "displayTextSize");
  EXPECT_EQ(ZQRPreferanceManager::readerDisplayTextSize(), 2);
}

TEST(ReaderStyleTest, RecordsForEachModeAndSkin) {
  ZQRUIAppearance table;
  table.setStyleIndex(4);
  const ZQRStyle error = table.readErrorMessageStyle();
  EXPECT_EQ(hex(error.fColor), "#728C60");
  // The font is optional, so the test stops here if there is none instead of dereferencing it.
  ASSERT_TRUE(error.font);
  EXPECT_DOUBLE_EQ(error.font->pointSizeF(), 15);
  EXPECT_EQ(hex(table.readEndPageSubtitleStyle(2).fColor), "#728C60");  // 2 is day for records
  // The night end page's title, subtitle and button titles read on its ground.
  for (const QColor& text : {table.readEndPageTitleStyle(1).fColor, table.readEndPageSubtitleStyle(1).fColor})
    EXPECT_GE(ui::contrastRatio(text, table.readEndPageBGColor(1)), 4.5) << hex(text).toStdString();

  table.setStyleIndex(0);
  const ZQRStyle guest = table.readGuestButton();
  EXPECT_EQ(hex(guest.fColor), "#F39C11");
  EXPECT_EQ(hex(guest.boderColor), "#F39C11");
  EXPECT_EQ(guest.borderWith, 1u);
  EXPECT_EQ(guest.cornerRadius, 4u);
  EXPECT_FALSE(guest.font.has_value());

  ZQRStyle pay = table.readerPayButton();
  EXPECT_EQ(table.readPayConfirmSureButton(), pay);
  pay.fColor = Qt::red;  // a record is the caller's own
  EXPECT_NE(table.readerPayButton(), pay);
  EXPECT_EQ(hex(table.readerPayButton().fColor), "#FFFFFF");
  EXPECT_EQ(hex(table.readerPayButton().bgColor), "#F39C11");

  const ZQRStyle charge = table.readCenterChargeButton();
  // Comparing with a record that sets just the background and font shows that the charge button
  // leaves its other compared fields at their defaults.
  ZQRStyle onlyBackground;
  onlyBackground.bgColor = zqrColorF03838();
  onlyBackground.font = charge.font;
  EXPECT_EQ(charge, onlyBackground);
  EXPECT_DOUBLE_EQ(charge.font->pointSizeF(), 16);

  const ZQRStyle toolbar = table.readBottomToolBarItem();
  EXPECT_EQ(hex(toolbar.disableColor), "#929292");
  EXPECT_NEAR(toolbar.disableColor.alphaF(), 0.5, 1e-3);

  table.setVisibleMode(1);
  EXPECT_EQ(hex(table.readErrorMessageStyle().fColor), "#4F4F4F");
  EXPECT_EQ(hex(table.readerPayButton().fColor), "#DDDDDD");
  EXPECT_EQ(hex(table.readPayViewCellItem().boderColor), "#444444");
  // The argument wins over the stored night mode: 2 gives the day ground #F8F8F8 here, whereas
  // readChapterListBGColor(2) gives white.
  EXPECT_EQ(hex(table.readChapterListCell(1).bgColor), "#252525");
  EXPECT_EQ(hex(table.readChapterListCell(2).bgColor), "#F8F8F8");
}

}  // namespace
}  // namespace zq::test::reader_appearance_test
