#pragma once
// The reader's one appearance table: the current background skin (`styleIndex`, five
// skins) and visible mode (`visibleMode`, 0 day, 1 night), and for that state the colours
// of the reading page and its bars, the five-entry skin lists, the text attributes of
// chapter titles and paragraphs, and the style records of the reader's controls. Both
// fields live in the reader preferences and are written through at once; the chapter
// text size is read from there on every call. The table posts nothing: a view reads its
// colours when it applies its look and applies them again after a change.
//
// Operations taking a mode read it from the caller instead of `visibleMode`: 1 night,
// 2 a plain white page outside the reading skin, anything else day (style records treat
// 2 as day). Lists, attributes and records are new on every call.
#include <QColor>
#include <QList>

#include "reader/framework/appearance/ZQRStyle.h"
#include "reader/framework/appearance/ZQRTextAttributes.h"

namespace zq {

class ZQRUIAppearance {
 public:
  // The shared table, made on first use from the preferences (which it then holds).
  static ZQRUIAppearance& defaultAppearance();
  // A table read from the preferences as they stand: the mode, then the skin (a stored
  // skin outside 0 to 4 reads as 0), both written back.
  ZQRUIAppearance();

  qint64 styleIndex() const { return m_styleIndex; }
  void setStyleIndex(qint64 index);
  qint64 visibleMode() const { return m_visibleMode; }
  void setVisibleMode(qint64 mode);

  // ---- skin lists (index = skin) ----
  QList<QColor> bgColors() const;
  QList<QColor> txtColors() const;
  QList<QColor> attachTxtColors() const;
  QList<QColor> endPageSeparatorColors() const;

  // ---- chapter text ----
  // Bold at the text size + 4; stores 18 as the text size when none is stored.
  ZQRTextAttributes readerTitleAttribute() const;
  // At the text size (18 when none is stored), justified.
  ZQRTextAttributes readerParagraphAttribute() const;

  // ---- colours ----
  QColor readerBGColor() const;
  QColor readNaviBGColor() const;
  QColor readToolBarBGColor() const;
  QColor readToolBarRefLabelColor() const;
  QColor readToolBarTopLineColor() const;
  QColor readPopDialogLine() const;
  QColor readChapterListBGColor(qint64 mode) const;
  QColor readEndPageBGColor(qint64 mode) const;
  QColor readEndPageLineColor(qint64 mode) const;

  // ---- style records ----
  ZQRStyle readerAttachmentInfoTitleStyle() const;
  ZQRStyle readerUnpaymentMessageTitleStyle() const;
  ZQRStyle readerUnpaymentMessageSubtitleStyle() const;
  ZQRStyle readErrorMessageStyle() const;
  ZQRStyle readCenterChargeButton() const;
  ZQRStyle readerPayButton() const;
  ZQRStyle readGuestButton() const;
  ZQRStyle readLoginConfrimTitle() const;
  ZQRStyle readLoginConfrimSubtitle() const;
  ZQRStyle readPayViewTitle() const;
  ZQRStyle readPayViewSubTitle() const;
  ZQRStyle readPayViewCellItem() const;
  ZQRStyle readPayViewChargeButton() const;
  ZQRStyle readPayViewExplain() const;
  ZQRStyle readPayViewDiscountLabelOnSale() const;
  ZQRStyle readPayViewDiscountLabelToBeVip() const;
  ZQRStyle readPayConfirmAutoBuyTitle() const;
  ZQRStyle readPayConfirmAutoBuyMessgae() const;
  ZQRStyle readBottomToolBarItem() const;
  ZQRStyle readNaviBarItem() const;
  ZQRStyle readPopDialogItem() const;
  ZQRStyle readStyleSettingTitle() const;
  ZQRStyle readStyleSettingFontButton() const;
  ZQRStyle readWriteCommentTitle() const;
  ZQRStyle readWriteCommentHint() const;
  ZQRStyle readWriteCommentContent() const;
  ZQRStyle readPayConfirmTitle() const { return readLoginConfrimTitle(); }
  ZQRStyle readPayConfirmSubTitle() const { return readLoginConfrimSubtitle(); }
  ZQRStyle readPayConfirmSureButton() const { return readerPayButton(); }
  ZQRStyle readPayConfirmCancelButton() const { return readGuestButton(); }

  ZQRStyle readChapterListSeparator(qint64 mode) const;
  ZQRStyle readChapterListCell(qint64 mode) const;
  ZQRStyle readChapterListUnReadCellTitle(qint64 mode) const;
  ZQRStyle readChapterListReadedCellTitle(qint64 mode) const;
  ZQRStyle readChapterListReadingCellTitle(qint64 mode) const;
  ZQRStyle readChapterListMinorTitle(qint64 mode) const;
  ZQRStyle readChapterListMinorSubtitle(qint64 mode) const;
  ZQRStyle readChapterListDownloadProgress(qint64 mode) const;
  ZQRStyle readEndPageTitleStyle(qint64 mode) const;
  ZQRStyle readEndPageSubtitleStyle(qint64 mode) const;
  ZQRStyle readEndPageButtonStyle(qint64 mode) const;

 private:
  bool isNight() const { return m_visibleMode == 1; }
  // The entry of `list` at the current skin; `fallback` when the skin is none of the five.
  QColor atSkin(const QList<QColor>& list, const QColor& fallback) const;
  QColor chapterTextColor() const;

  qint64 m_styleIndex = 0;
  qint64 m_visibleMode = 0;
};

}  // namespace zq
