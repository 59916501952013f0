/*
 * Shows a book's reading position and newest chapter as two 45-point rows, each with a titled
 * button at its right end. bindBookDetail fills the texts and decides what is hidden, then asks
 * for a layout, because the widths in layoutSubviews depend on the update time. Untitled buttons
 * lie over the row texts and make them tappable. Taps read the bound detail again and go to the
 * delegate, which does the actual opening.
 */
#include "reader/book/ui/ZQRBookDetailChapterCell.h"

#include "base/Date.h"
#include "models/ZQRChapter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRChapterCellRow = 45;
constexpr double kZQRChapterCellCaptionLeft = 10;
constexpr double kZQRChapterCellCaptionWidth = 30;
constexpr double kZQRChapterCellButtonWidth = 65;
constexpr double kZQRChapterCellDivider = 30;

ui::Label* zqrChapterCellLabel(double size, const QColor& colour) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(colour);
  return label;
}

ui::Button* zqrChapterCellButton(const QString& title) {
  auto* button = new ui::Button;
  // An empty title gives a bare touch area, which needs no font or colour.
  if (!title.isEmpty()) {
    button->setTitle(title);
    button->setTitleColor(zqrColor4F4F4F());
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  }
  return button;
}
}  // namespace

ZQRBookDetailChapterCell::ZQRBookDetailChapterCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  setSelectionStyle(SelectionStyle::None);
  ui::View* host = contentView();
  host->setBackgroundColor(style::kWhite);
  m_firstLineTitle = zqrChapterCellLabel(style::kSubheadFontSize, zqrColor1F1F1F());
  m_firstLineContent = zqrChapterCellLabel(style::kSubheadFontSize, zqrColor1F1F1F());
  m_secondLineTitle = zqrChapterCellLabel(style::kSubheadFontSize, zqrColor1F1F1F());
  m_secondLineContent = zqrChapterCellLabel(style::kSubheadFontSize, zqrColor1F1F1F());
  m_updateTime = zqrChapterCellLabel(style::kCaptionFontSize, zqrColor878787());
  m_updateTime->setTextAlignment(ui::TextAlignment::Right);
  m_firstLeftButton = zqrChapterCellButton(QString());
  m_secondLeftButton = zqrChapterCellButton(QString());
  m_firstRightButton = zqrChapterCellButton(QStringLiteral("下一章"));
  m_secondRightButton = zqrChapterCellButton(QStringLiteral("目录"));
  // Order matters: the untitled buttons come after the labels, so they lie on top and receive the
  // touches on the text.
  for (ui::View* v : std::initializer_list<ui::View*>{m_firstLineTitle, m_firstLineContent, m_secondLineTitle,
                                                      m_secondLineContent, m_updateTime, m_firstLeftButton,
                                                      m_secondLeftButton, m_firstRightButton, m_secondRightButton})
    host->addSubview(v);
  // Three full-width lines and one vertical line on each titled button's left edge.
  for (int i = 0; i < 5; ++i) {
    auto* line = new ui::View;
    line->setBackgroundColor(zqrColorE4E4EA());
    (i < 3 ? host : (i == 3 ? m_firstRightButton : m_secondRightButton))->addSubview(line);
    // layoutSubviews finds the lines by index: 0 to 2 belong to the content view, 3 and 4 to the
    // two titled buttons.
    m_lines << line;
  }
  m_firstLeftButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickedFirstLineChapterButton(); });
  m_secondLeftButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickedSecondLineChapterButton(); });
  m_firstRightButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickedNextChapterButton(); });
  m_secondRightButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    // The delegate may be absent, and the tap then does nothing.
    if (auto* d = m_delegate.get()) d->clickChapterCatalog();
  });
}

void ZQRBookDetailChapterCell::layoutSubviews() {
  ZQRBaseTableViewCell::layoutSubviews();
  const double w = contentView()->bounds().width();
  const double buttonLeft = w - kZQRChapterCellButtonWidth;
  // 10 + 30 + 10 = 50. In a cell 375 wide the buttons start at 310, which leaves the first row's
  // text 260.
  const double textLeft = kZQRChapterCellCaptionLeft + kZQRChapterCellCaptionWidth + 10;
  m_firstLineTitle->setFrame(QRectF(kZQRChapterCellCaptionLeft, 0, kZQRChapterCellCaptionWidth, kZQRChapterCellRow));
  m_firstRightButton->setFrame(QRectF(buttonLeft, 0, kZQRChapterCellButtonWidth, kZQRChapterCellRow));
  m_firstLineContent->setFrame(QRectF(textLeft, 0, buttonLeft - textLeft, kZQRChapterCellRow));
  m_secondLineTitle->setFrame(
      QRectF(kZQRChapterCellCaptionLeft, kZQRChapterCellRow, kZQRChapterCellCaptionWidth, kZQRChapterCellRow));
  m_secondRightButton->setFrame(QRectF(buttonLeft, kZQRChapterCellRow, kZQRChapterCellButtonWidth, kZQRChapterCellRow));
  // The huge width lets the label report its natural one-line width. With a width of 60 in a
  // 375-point cell the time starts at 310 - 8 - 60 = 242, and the newest chapter's title gets 192.
  const double timeWidth = m_updateTime->sizeThatFits(QSizeF(1e6, kZQRChapterCellRow)).width();
  m_updateTime->setFrame(QRectF(buttonLeft - 8 - timeWidth, kZQRChapterCellRow, timeWidth, kZQRChapterCellRow));
  // The newest chapter reaches the update time, or 3 points short of "目录" without one.
  const double contentRight = m_updateTime->isHidden() ? buttonLeft - 3 : m_updateTime->frame().left();
  // A long time in a narrow cell could end left of the text's start; the width then stops at 0
  // instead of going negative.
  m_secondLineContent->setFrame(QRectF(textLeft, kZQRChapterCellRow, std::max(0.0, contentRight - textLeft), kZQRChapterCellRow));
  // Covers the caption as well as the text, up to the titled button, so the whole left part of the
  // row responds.
  m_firstLeftButton->setFrame(QRectF(0, 0, buttonLeft, kZQRChapterCellRow));
  m_secondLeftButton->setFrame(QRectF(0, kZQRChapterCellRow, buttonLeft, kZQRChapterCellRow));
  m_lines[0]->setFrame(QRectF(0, 0, w, 0.5));
  m_lines[1]->setFrame(QRectF(0, kZQRChapterCellRow, w, 0.5));
  // Sits at 89.5, so its half point ends exactly at the bottom of the two rows.
  m_lines[2]->setFrame(QRectF(0, 2 * kZQRChapterCellRow - 0.5, w, 0.5));
  // These frames are in each button's own coordinates, so both rows use the same one: (45 - 30) /
  // 2 = 7.5 from the top.
  for (int i = 3; i < 5; ++i)
    m_lines[i]->setFrame(QRectF(0, (kZQRChapterCellRow - kZQRChapterCellDivider) / 2, 0.5, kZQRChapterCellDivider));
}

void ZQRBookDetailChapterCell::bindBookDetail(const std::shared_ptr<ZQRBookDetail>& d) {
  // Without a detail the cell keeps what it shows and the detail it had.
  if (!d) return;
  m_bookDetail = d;
  // The same choice as in didClickedFirstLineChapterButton, so a tap opens the chapter named here;
  // change both together.
  if (d->historyChpater) {
    m_firstLineTitle->setText(QStringLiteral("读至"));
    m_firstLineContent->setText(d->historyChpater->title);
  } else {
    m_firstLineTitle->setText(QStringLiteral("首章"));
    m_firstLineContent->setText(d->firstChapter ? d->firstChapter->title : QString());
  }
  switch (quint64(d->updateState)) {
    // States 0 and 1 show the update time. States 2 and 3 hide it, and layoutSubviews then gives
    // its room to the chapter title.
    case 0:
    case 1:
      m_secondLineTitle->setText(QStringLiteral("最新"));
      m_updateTime->setHidden(false);
      break;
    case 2:
      m_secondLineTitle->setText(QStringLiteral("完结"));
      m_updateTime->setHidden(true);
      break;
    case 3:
      m_secondLineTitle->setText(QStringLiteral("停更"));
      m_updateTime->setHidden(true);
      break;
    default: break;
  }
  // The label is given a function, not a finished text. It captures the time by value, so it needs
  // neither the cell nor the detail to stay alive; without a last chapter it formats 0.
  m_updateTime->setTimedText([t = d->lastChapter ? d->lastChapter->updateTime : 0]() -> QString {
    return autoBeforeTimeStringFormatFromSeconds(t);
  });
  m_secondLineContent->setText(d->lastChapter ? d->lastChapter->title : QString());
  // Hidden with no reading history, or when the section read equals the number of chapters stored
  // for the book: with 120 stored, section 120 hides the button and 119 shows it. The count is
  // read from the database on every bind.
  m_firstRightButton->setHidden(!d->historyChpater ||
                                d->historyChpater->section == ZQRChapterStore::readChapterCountFromDBWithBookId(d->bookId));
  // The time's width and visibility may have changed, and both rows' frames are set by hand.
  setNeedsLayout();
}

void ZQRBookDetailChapterCell::didClickedFirstLineChapterButton() {
  const auto d = bookDetail();
  if (!d) return;
  // Passes null when the book has neither chapter, so the delegate has to expect that.
  if (auto* delegate = m_delegate.get()) delegate->clickChapter(d->historyChpater ? d->historyChpater : d->firstChapter);
}

void ZQRBookDetailChapterCell::didClickedSecondLineChapterButton() {
  const auto d = bookDetail();
  if (!d) return;
  if (auto* delegate = m_delegate.get()) delegate->clickChapter(d->lastChapter);
}

void ZQRBookDetailChapterCell::didClickedNextChapterButton() {
  const auto d = bookDetail();
  if (!d) return;
  std::shared_ptr<ZQRChapter> next;
  if (d->historyChpater) {
    // Reads the stored chapters at the tap, so ones added since the bind are found.
    const auto chapters = ZQRChapterStore::readChaptersFromDBOfBookId(d->bookId, false);
    for (int i = 0; i < chapters.size(); ++i) {
      // Matches by section, since the stored list holds its own chapter objects. With sections 1,
      // 2, 3 and section 2 read, the match is at index 1 and index 2 is passed on.
      if (chapters[i]->section == d->historyChpater->section) {
        if (i + 1 < chapters.size()) next = chapters[i + 1];
        break;
      }
    }
  }
  // Also called with null when there is no history, no match, or the match is the last stored
  // chapter; handling that is left to the delegate.
  if (auto* delegate = m_delegate.get()) delegate->clickNextChapter(next);
}

}  // namespace zq
