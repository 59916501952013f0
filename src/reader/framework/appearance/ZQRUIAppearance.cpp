/*
 * Works out the reader's colours, text attributes and control styles from two numbers, the skin
 * and the visible mode, each time a caller asks. The setters save each change to the preferences,
 * and the constructor goes through them too. Skin-dependent colours come from four parallel lists
 * read through one bounds-checked look-up, and night puts fixed colours in their place. Methods
 * that take a mode ignore the table's own mode, but those that need a skin still use the table's.
 */
#include "reader/framework/appearance/ZQRUIAppearance.h"

#include "base/ColorHEX.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/appearance/ZQRPreferanceManager.h"

namespace zq {

namespace {

// Bounds the stored skin when a table is made; the four lists must hold this many entries. With a
// sixth skin in the lists and 5 here, a saved index of 5 would go back to 0 when the table is next
// made.
constexpr qint64 kZQRUIAppearanceSkinCount = 5;
constexpr qint64 kZQRUIAppearanceDefaultTextSize = 18;

// Without a font argument the record's font stays empty, so a view must be ready for a record that
// names none.
ZQRStyle zqrStyleWith(const QColor& text, std::optional<QFont> font = std::nullopt) {
  ZQRStyle style;
  style.fColor = text;
  style.font = std::move(font);
  return style;
}

}  // namespace

// Never deleted, so code that runs while the process shuts down can still use it.
ZQRUIAppearance& ZQRUIAppearance::defaultAppearance() {
  static ZQRUIAppearance* table = new ZQRUIAppearance;  // for the life of the process
  return *table;
}

ZQRUIAppearance::ZQRUIAppearance() {
  // The mode is taken as stored, with no range check: isNight tests for 1 alone, so every other
  // value acts as day.
  setVisibleMode(ZQRPreferanceManager::visibleMode());
  const qint64 stored = ZQRPreferanceManager::readerDisplayBackgrounColorIndex();
  // A stored 4 is kept, while 5 or -1 becomes 0, and the setter saves that 0 over the old value.
  setStyleIndex(stored >= 0 && stored < kZQRUIAppearanceSkinCount ? stored : 0);
}

// Takes any index and saves it. One outside 0 to 4 does not fail: atSkin gives each caller's
// fallback until a newly made table reads the index back as 0.
void ZQRUIAppearance::setStyleIndex(qint64 index) {
  m_styleIndex = index;
  ZQRPreferanceManager::setReaderDisplayBackgroundColorIndex(index);
}

void ZQRUIAppearance::setVisibleMode(qint64 mode) {
  m_visibleMode = mode;
  ZQRPreferanceManager::setVisibleMode(mode);
}

// ---- skin lists ----

QList<QColor> ZQRUIAppearance::bgColors() const {
  // Entry i here belongs with entry i of the three lists below, so reorder, add or remove skins in
  // all four together; saved indexes point at these positions too.
  return {zqrColorF5F5F1(), zqrColorECE4F0(), zqrColorD3E2E9(), zqrColorE0C69E(), zqrColorDCEDCC()};
}

QList<QColor> ZQRUIAppearance::txtColors() const {
  return {zqrColor362E22(), zqrColor322539(), zqrColor283F46(), zqrColor392C1C(), zqrColor384231()};
}

QList<QColor> ZQRUIAppearance::attachTxtColors() const {
  return {zqrColor827663(), zqrColor9D8DA6(), zqrColor728D95(), zqrColor816F59(), zqrColor728C60()};
}

QList<QColor> ZQRUIAppearance::endPageSeparatorColors() const {
  return {zqrColorD5D1CB(), zqrColorCECED6(), zqrColorB0C1C7(), zqrColorC2A888(), zqrColorC0D1B3()};
}

// Returns a copy, so callers may pass temporary lists. With skin 2 the third entry comes back;
// with skin 7 the page falls to white and its text to the first skin's colour.
QColor ZQRUIAppearance::atSkin(const QList<QColor>& list, const QColor& fallback) const {
  return m_styleIndex >= 0 && m_styleIndex < list.size() ? list.at(m_styleIndex) : fallback;
}

// ---- chapter text ----

QColor ZQRUIAppearance::chapterTextColor() const {
  // At night a dim grey that still reads on the #181818 page: 5:1 (#666666 gave 3.1:1,
  // too faint for running text).
  if (isNight()) return zqrColor888888();
  const QList<QColor> texts = txtColors();
  return atSkin(texts, texts.first());
}

ZQRTextAttributes ZQRUIAppearance::readerTitleAttribute() const {
  qint64 size = ZQRPreferanceManager::readerDisplayTextSize();
  if (size == 0) {
    size = kZQRUIAppearanceDefaultTextSize;
    ZQRPreferanceManager::setReaderDisplayTextSize(size);
  }
  ZQRTextAttributes attributes;
  attributes.foregroundColor = chapterTextColor();
  // The measures follow the text size: at 18 the font is 22 bold, the gap after the title 9 and
  // the line spacing 10.8; only the 2 before the title is fixed.
  attributes.font = zqrSystemFont(double(size + 4), true);
  attributes.paragraphSpacingBefore = 2;
  attributes.paragraphSpacing = double(size) * 0.5;
  attributes.lineSpacing = double(size) * 0.6;
  return attributes;
}

ZQRTextAttributes ZQRUIAppearance::readerParagraphAttribute() const {
  qint64 size = ZQRPreferanceManager::readerDisplayTextSize();
  if (size == 0) size = kZQRUIAppearanceDefaultTextSize;
  ZQRTextAttributes attributes;
  attributes.foregroundColor = chapterTextColor();
  attributes.font = zqrSystemFont(double(size));
  // At size 18 this gives 9 between lines and 12.6 before a paragraph; paragraphSpacing keeps its
  // 0, so the gap between paragraphs comes from the space before alone.
  attributes.lineSpacing = double(size) * 0.5;
  attributes.paragraphSpacingBefore = double(size) * 0.7;
  attributes.alignment = Qt::AlignJustify;
  return attributes;
}

// ---- colours ----

QColor ZQRUIAppearance::readerBGColor() const {
  // Night ignores the skin, which stays stored and shows again when the mode goes back to day.
  return isNight() ? zqrColor181818() : atSkin(bgColors(), Qt::white);
}

QColor ZQRUIAppearance::readNaviBGColor() const { return isNight() ? zqrColor252525() : zqrColor25BFA0(); }
QColor ZQRUIAppearance::readToolBarBGColor() const { return isNight() ? zqrColor252525() : zqrColorF8F8F8(); }
QColor ZQRUIAppearance::readToolBarRefLabelColor() const { return isNight() ? zqrColorC27D0E() : zqrColorF39C11(); }
QColor ZQRUIAppearance::readToolBarTopLineColor() const { return isNight() ? zqrColor4F4F4F() : zqrColorE4E4EA(); }
QColor ZQRUIAppearance::readPopDialogLine() const { return isNight() ? zqrColor5D5D5D() : zqrColorE5E4EA(); }

QColor ZQRUIAppearance::readChapterListBGColor(qint64 mode) const {
  if (mode == 1) return zqrColor252525();
  if (mode == 2) return zqrColorFFFFFF();
  return zqrColorF8F8F8();
}

QColor ZQRUIAppearance::readEndPageBGColor(qint64 mode) const {
  if (mode == 1) return zqrColor181818();
  if (mode == 2) return zqrColorFFFFFF();
  return atSkin(bgColors(), Qt::white);
}

// Unlike the background above, mode 2 has no case of its own here and takes the skin's separator
// colour as day does.
QColor ZQRUIAppearance::readEndPageLineColor(qint64 mode) const {
  if (mode == 1) return zqrColor353535();
  return atSkin(endPageSeparatorColors(), Qt::white);
}

// ---- style records without a mode ----

ZQRStyle ZQRUIAppearance::readerAttachmentInfoTitleStyle() const {
  // The temporary lists live until the whole expression ends, so the reference from first() is
  // still valid inside atSkin.
  return zqrStyleWith(isNight() ? zqrColor4F4F4F() : atSkin(attachTxtColors(), attachTxtColors().first()),
                      zqrSystemFont(12));
}

ZQRStyle ZQRUIAppearance::readerUnpaymentMessageTitleStyle() const {
  return zqrStyleWith(isNight() ? zqrColor666666() : chapterTextColor(), zqrSystemFont(22));
}

ZQRStyle ZQRUIAppearance::readerUnpaymentMessageSubtitleStyle() const {
  // Starts from the attachment record and replaces its font and colour, so any further field set
  // there would show up here as well.
  ZQRStyle style = readerAttachmentInfoTitleStyle();
  style.font = zqrSystemFont(15);
  style.fColor = isNight() ? zqrColorBBBBBB() : atSkin(attachTxtColors(), attachTxtColors().first());
  return style;
}

ZQRStyle ZQRUIAppearance::readErrorMessageStyle() const {
  return zqrStyleWith(isNight() ? zqrColor4F4F4F() : atSkin(attachTxtColors(), attachTxtColors().first()),
                      zqrSystemFont(15));
}

ZQRStyle ZQRUIAppearance::readCenterChargeButton() const {
  ZQRStyle style;
  style.bgColor = zqrColorF03838();
  style.font = zqrSystemFont(16);
  return style;
}

// The payment confirmation's sure button returns this same record, so a change here shows in both
// places.
ZQRStyle ZQRUIAppearance::readerPayButton() const {
  ZQRStyle style = zqrStyleWith(isNight() ? colorWithWholeRed(221, 221, 221) : QColor(Qt::white), zqrSystemFont(16));
  style.bgColor = isNight() ? zqrColorC27D0E() : zqrColorF39C11();
  style.cornerRadius = 4;
  return style;
}

ZQRStyle ZQRUIAppearance::readGuestButton() const {
  ZQRStyle style = zqrStyleWith(isNight() ? zqrColorC27D0E() : zqrColorF39C11());
  // The outline copies the text colour, so this must come after fColor is set.
  // readPayConfirmCancelButton returns this record too.
  style.boderColor = style.fColor;
  style.borderWith = 1;
  style.cornerRadius = 4;
  return style;
}

ZQRStyle ZQRUIAppearance::readLoginConfrimTitle() const {
  return zqrStyleWith(isNight() ? zqrColorBBBBBB() : zqrColor1F1F1F(), zqrSystemFont(15, true));
}

ZQRStyle ZQRUIAppearance::readLoginConfrimSubtitle() const {
  return zqrStyleWith(isNight() ? zqrColorBBBBBB() : zqrColor1F1F1F(), zqrSystemFont(15));
}

ZQRStyle ZQRUIAppearance::readPayViewTitle() const { return zqrStyleWith(isNight() ? zqrColorC37D0E() : zqrColorF39C11()); }

ZQRStyle ZQRUIAppearance::readPayViewSubTitle() const {
  return zqrStyleWith(isNight() ? zqrColorA7A7A7() : zqrColor1F1F1F());
}

ZQRStyle ZQRUIAppearance::readPayViewCellItem() const {
  ZQRStyle style = zqrStyleWith(isNight() ? zqrColorBBBBBB() : zqrColor1F1F1F());
  style.boderColor = isNight() ? zqrColor444444() : colorWithWholeRed(198, 198, 198);
  style.hightColor = isNight() ? zqrColorC37D0E() : zqrColorF39C11();
  style.borderWith = 1;
  return style;
}

ZQRStyle ZQRUIAppearance::readPayViewChargeButton() const {
  ZQRStyle style = zqrStyleWith(Qt::white);
  style.bgColor = zqrColorF03838();
  return style;
}

ZQRStyle ZQRUIAppearance::readPayViewExplain() const { return zqrStyleWith(isNight() ? zqrColor666666() : zqrColor878787()); }

ZQRStyle ZQRUIAppearance::readPayViewDiscountLabelOnSale() const {
  return zqrStyleWith(isNight() ? zqrColorA7A7A7() : zqrColor1F1F1F(), zqrSystemFont(14));
}

ZQRStyle ZQRUIAppearance::readPayViewDiscountLabelToBeVip() const {
  return zqrStyleWith(isNight() ? zqrColorC27D0E() : zqrColorF39C11(), zqrSystemFont(14));
}

ZQRStyle ZQRUIAppearance::readPayConfirmAutoBuyTitle() const { return zqrStyleWith(zqrColor878787(), zqrSystemFont(15)); }

ZQRStyle ZQRUIAppearance::readPayConfirmAutoBuyMessgae() const {
  return zqrStyleWith(isNight() ? zqrColor555555() : zqrColorB5B5B5(), zqrSystemFont(13));
}

ZQRStyle ZQRUIAppearance::readBottomToolBarItem() const {
  // The hex text must name the same grey as the text colour below, since the disabled colour is
  // that grey built again with 0.5. If the text could not be read, the result would be an invalid
  // QColor.
  const QString hex = isNight() ? QStringLiteral("#bbbbbb") : QStringLiteral("#929292");
  ZQRStyle style = zqrStyleWith(isNight() ? zqrColorBBBBBB() : zqrColor929292(), zqrSystemFont(12));
  style.disableColor = colorWithHexString(hex, 0.5).value_or(QColor());
  return style;
}

ZQRStyle ZQRUIAppearance::readNaviBarItem() const {
  return zqrStyleWith(isNight() ? zqrColorBBBBBB() : zqrColorFFFFFF(), zqrSystemFont(18, true));
}

ZQRStyle ZQRUIAppearance::readPopDialogItem() const {
  return zqrStyleWith(isNight() ? zqrColorCCCCCC() : zqrColor1F1F1F(), zqrSystemFont(15));
}

ZQRStyle ZQRUIAppearance::readStyleSettingTitle() const {
  return zqrStyleWith(isNight() ? zqrColor888888() : zqrColor1F1F1F(), zqrSystemFont(15));
}

ZQRStyle ZQRUIAppearance::readStyleSettingFontButton() const {
  ZQRStyle style = zqrStyleWith(isNight() ? zqrColor666666() : zqrColor1F1F1F(), zqrSystemFont(15));
  style.hightColor = zqrColor1BBC9B();
  style.disableColor = isNight() ? zqrColor464646() : zqrColorA49F7D();
  return style;
}

ZQRStyle ZQRUIAppearance::readWriteCommentTitle() const {
  return zqrStyleWith(isNight() ? zqrColorBBBBBB() : zqrColor1F1F1F(), zqrSystemFont(15));
}

ZQRStyle ZQRUIAppearance::readWriteCommentHint() const {
  return zqrStyleWith(isNight() ? zqrColor777777() : zqrColorACACAC(), zqrSystemFont(13));
}

ZQRStyle ZQRUIAppearance::readWriteCommentContent() const {
  ZQRStyle style = zqrStyleWith(isNight() ? zqrColorBBBBBB() : zqrColorACACAC(), zqrSystemFont(13));
  style.bgColor = isNight() ? zqrColor535353() : zqrColorFFFFFF();
  return style;
}

// ---- style records with a mode ----

ZQRStyle ZQRUIAppearance::readChapterListSeparator(qint64 mode) const {
  // Here and in the chapter list records below, mode 1 is the only one tested, so 0, 2 and any
  // other value give the day colours.
  return zqrStyleWith(mode == 1 ? zqrColor353535() : zqrColorE4E4EA());
}

ZQRStyle ZQRUIAppearance::readChapterListCell(qint64 mode) const {
  ZQRStyle style = zqrStyleWith(mode == 1 ? zqrColorBBBBBB() : zqrColor1F1F1F());
  style.bgColor = mode == 1 ? zqrColor252525() : zqrColorF8F8F8();
  return style;
}

// Unread, reading and read titles fade in that order in both modes: #BBBBBB, #888888, #666666 at
// night and #1F1F1F, #666666, #878787 by day. Keep the order when changing one of the three.
ZQRStyle ZQRUIAppearance::readChapterListUnReadCellTitle(qint64 mode) const {
  return zqrStyleWith(mode == 1 ? zqrColorBBBBBB() : zqrColor1F1F1F());
}

ZQRStyle ZQRUIAppearance::readChapterListReadedCellTitle(qint64 mode) const {
  return zqrStyleWith(mode == 1 ? zqrColor666666() : zqrColor878787());
}

ZQRStyle ZQRUIAppearance::readChapterListReadingCellTitle(qint64 mode) const {
  return zqrStyleWith(mode == 1 ? zqrColor888888() : zqrColor666666());
}

ZQRStyle ZQRUIAppearance::readChapterListMinorTitle(qint64 mode) const {
  return zqrStyleWith(mode == 1 ? zqrColorBBBBBB() : zqrColor1F1F1F());
}

ZQRStyle ZQRUIAppearance::readChapterListMinorSubtitle(qint64 mode) const {
  return zqrStyleWith(mode == 1 ? zqrColor666666() : zqrColor878787());
}

ZQRStyle ZQRUIAppearance::readChapterListDownloadProgress(qint64 mode) const {
  ZQRStyle style = zqrStyleWith(mode == 1 ? zqrColor666666() : zqrColorFFFFFF(), zqrSystemFont(12));
  style.bgColor = mode == 1 ? zqrColor333333() : zqrColorCCCAC3();
  return style;
}

// At night the end page's texts take the night page's text greys, which read on its
// #181818 (the darker greys stood at 2.2 and 3.1 to 1 there).
ZQRStyle ZQRUIAppearance::readEndPageTitleStyle(qint64 mode) const {
  return zqrStyleWith(mode == 1 ? zqrColorBBBBBB() : zqrColor4F4F4F(), zqrSystemFont(22));
}

// Mixes two sources: the mode comes from the caller and the skin from the table, so mode 2 also
// gets the skin's colour.
ZQRStyle ZQRUIAppearance::readEndPageSubtitleStyle(qint64 mode) const {
  return zqrStyleWith(mode == 1 ? zqrColor888888() : atSkin(attachTxtColors(), attachTxtColors().first()),
                      zqrSystemFont(15));
}

ZQRStyle ZQRUIAppearance::readEndPageButtonStyle(qint64 mode) const {
  ZQRStyle style;
  style.boderColor = mode == 1 ? zqrColor666666() : zqrColorCCCCCC();
  style.cornerRadius = 4;
  style.borderWith = 1;
  return style;
}

}  // namespace zq
