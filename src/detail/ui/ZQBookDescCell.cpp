/*
 * Shows a description that can be folded, and tells the table how high the row must be. Text from
 * a record or from bindText is styled, measured once at the expanded limit, and cut to the
 * collapsed or expanded number of lines. That measurement decides whether the fold button appears
 * and where it sits, and cellHeight reads the resulting frames. The text must therefore be set
 * before the height is asked for, and each change of the fold state reports to the owner so that
 * it can lay the row out again.
 */
#include "detail/ui/ZQBookDescCell.h"

#include <QUrl>
#include <algorithm>
#include <limits>

#include "base/Date.h"
#include "detail/ui/ZQDetailArt.h"
#include "detail/ui/ZQDetailStyle.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {

// The title above ends at 12 + 20 = 32, so the description starts 12 points below it.
constexpr double kDescTop = 44;
constexpr double kButtonGap = 6;

double screenWidth() { return Device::profile().width; }

// The used size of the first `count` lines of `layout`: a wrapping (not truncating)
// layout limited to `count` lines keeps exactly these lines.
QSizeF sizeOfLines(const ui::TextLayout& layout, int count) {
  // A short text can have fewer lines than asked for: with 2 lines and a count of 4, both are
  // measured. With no lines the size is zero in both directions.
  const qsizetype n = std::min<qsizetype>(count, layout.lines.size());
  double width = 0;
  for (qsizetype i = 0; i < n; ++i) width = std::max(width, layout.lines[i].rect.x() + layout.lines[i].usedWidth);
  return QSizeF(width, n == 0 ? 0 : layout.lines[n - 1].rect.bottom());
}

// One layout at the expanded limit serves every height: the text wraps without
// truncation, so the collapsed text is that layout's first lines.
ui::TextLayout layoutOfText(const ui::RichLabel* label, int expandedLines) {
  ui::TextLayoutOptions options;
  // The width matches the label's, with 12 points left free on each side; otherwise measured and
  // drawn line breaks would differ. The height is unlimited, so only the line limit cuts the text.
  options.maxSize = QSizeF(screenWidth() - 24, std::numeric_limits<double>::infinity());
  options.lineBreak = ui::LineBreakMode::WordWrap;
  options.maxLines = expandedLines;
  return ui::TextMetrics::shared().layout(label->attributedText(), options);
}

ui::TextAttributes attributesForUserText() {
  ui::TextAttributes a;
  a.font = ui::TextMetrics::shared().font(style::kSubheadFontSize);
  a.color = style::kTextGrey102;
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 4;
  a.paragraph = paragraph;
  return a;
}

}  // namespace

ZQBookDescCell::ZQBookDescCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  registerDetailArt();
  setClipsToBounds(true);
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  const double w = screenWidth();

  m_title = new ui::Label;

  m_title->setFrame(QRectF(12, 12, 100, 20));
  m_title->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_title->setText(QStringLiteral("内容简介"));
  m_title->setBackgroundColor(style::kClear);
  content->addSubview(m_title);

  m_updateLabel = new ui::Label;

  m_updateLabel->setFrame(QRectF(w - 162, 12, 150, 20));
  m_updateLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_updateLabel->setTextAlignment(ui::TextAlignment::Right);
  m_updateLabel->setTextColor(style::kTextLightGrey);
  m_updateLabel->setBackgroundColor(style::kClear);
  content->addSubview(m_updateLabel);

  m_descLabel = new ui::RichLabel;
  m_descLabel->setFrame(QRectF(12, kDescTop, w - 24, 80));
  m_descLabel->setNumberOfLines(0);
  m_descLabel->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_descLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_descLabel->setTextColor(style::kTextGrey102);
  m_descLabel->setBackgroundColor(style::kClear);
  ui::TextAttributes link;
  link.font = ui::TextMetrics::shared().font(style::kSubheadFontSize);
  link.color = style::detail::kLink;
  m_descLabel->setLinkAttributes(link);
  m_descLabel->setActiveLinkAttributes(link);
  // The handlers below are stored in child views, so they hold a guarded pointer and not the cell
  // itself.
  QPointer<ZQBookDescCell> self(this);
  m_descLabel->didSelectLink = [self](ui::RichLabel*, const QString& address) {
    if (self) self->onLinkTapped(address);
  };
  content->addSubview(m_descLabel);

  m_showAllBtn = new ui::Button;
  // Starting position for an 80-point description, 44 + 80 + 6 = 130; updateFrame moves the button
  // once real text is measured.
  m_showAllBtn->setFrame(QRectF((w - 100) / 2, kDescTop + 80 + kButtonGap, 100, 20));
  m_showAllBtn->setBackgroundColor(style::kWhite);
  m_showAllBtn->setImage(ui::ImageStore::named(QStringLiteral("pulldown")));
  m_showAllBtn->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->setIsSpreadOut(!self->m_isSpreadOut);
  });
  content->addSubview(m_showAllBtn);
}

QString ZQBookDescCell::updateTimeStringWithUpdateTime(double seconds) {
  const QString text = formatSecondsToStringWithformat(QStringLiteral("更新：yyyy.MM.dd"), seconds);
  if (text.isEmpty()) return text;
  return text.section(QLatin1Char(' '), 0, 0);
}

void ZQBookDescCell::setDataSource(const std::shared_ptr<ZQBaseModel>& record) {
  // A null record leaves the cell showing what it had.
  if (!record) return;
  m_dataSource = record;
  if (const auto detail = std::dynamic_pointer_cast<ZQBookDetail>(record)) {
    if (detail->haveLink) {
      // The text goes in first, since the links added below are positions within it. Old links are
      // cleared in between because their ranges belonged to the previous text.
      handleDescWithDescString(detail->descWithLink);
      m_descLabel->clearLinks();
      // Ranges and addresses are paired by index, and the shorter list sets the limit: 3 ranges
      // with 2 addresses give 2 links.
      const qsizetype count = std::min(detail->linkRanges.size(), detail->linkAddresses.size());
      for (qsizetype i = 0; i < count; ++i) {
        const ZQLinkRange& r = detail->linkRanges[i];
        m_descLabel->addLink(int(r.location), int(r.length), detail->linkAddresses[i]);
      }
    } else {
      m_descLabel->clearLinks();
      handleDescWithDescString(detail->desc());
    }
    m_updateLabel->setText(updateTimeStringWithUpdateTime(detail->lastUpdateTime));
    if (detail->state == 2) m_updateLabel->setHidden(true);
    if (detail->state == 1) m_updateLabel->setHidden(false);
  } else if (const auto programme = std::dynamic_pointer_cast<ZQProgramme>(record)) {
    m_descLabel->clearLinks();
    handleDescWithDescString(programme->desc);
    // A programme's time is in milliseconds while the formatter takes seconds. Dividing by 1000.0
    // keeps the fraction, so 1500 becomes 1.5.
    m_updateLabel->setText(updateTimeStringWithUpdateTime(programme->updateTime / 1000.0));
  }
  layoutIfNeeded();
}

void ZQBookDescCell::bindText(const QString& text) {
  m_descLabel->clearLinks();
  handleDescWithDescString(text);
  layoutIfNeeded();
}

void ZQBookDescCell::handleDescWithDescString(const QString& text) {
  if (text.isEmpty()) {
    m_descLabel->setText(QString());
    return;
  }
  // Must come before measuring, because layoutOfText reads the styled text back from the label.
  m_descLabel->setAttributedText(ui::AttributedString(text, attributesForUserText()));
  const ui::TextLayout layout = layoutOfText(m_descLabel, kExpandedLines);
  // If the text fits within the collapsed limit, both heights are equal and there is nothing to
  // unfold, so the button is hidden. updateFrame reads this flag and so has to follow.
  m_showAllBtn->setHidden(!(sizeOfLines(layout, kExpandedLines).height() > sizeOfLines(layout, kCollapsedLines).height()));
  updateFrame();
}

void ZQBookDescCell::updateFrame() {
  if (m_descLabel->text().isEmpty()) return;
  const int lines = m_isSpreadOut ? kExpandedLines : kCollapsedLines;
  const QSizeF size = sizeOfLines(layoutOfText(m_descLabel, kExpandedLines), lines);
  m_descLabel->setNumberOfLines(lines);
  QRectF frame = m_descLabel->frame();
  // Only the size changes; the left edge and the top at 44 stay. The width shrinks to the widest
  // line.
  frame.setSize(size);
  m_descLabel->setFrame(frame);
  if (!m_showAllBtn->isHidden()) {
    QRectF button = m_showAllBtn->frame();
    button.moveTop(frame.bottom() + kButtonGap);
    m_showAllBtn->setFrame(button);
  }
}

void ZQBookDescCell::setIsSpreadOut(bool spreadOut) {
  m_isSpreadOut = spreadOut;
  m_showAllBtn->setImage(ui::ImageStore::named(spreadOut ? QStringLiteral("pullup") : QStringLiteral("pulldown")));
  // The frames are brought up to date before the owner is told, so a table that asks for
  // cellHeight in its handler gets the new height. The block and the delegate are both called,
  // even if the state did not change.
  updateFrame();
  layoutIfNeeded();
  if (m_spreadOutBlock) m_spreadOutBlock();
  if (m_delegate) m_delegate->bookDescCellDidClickedSpreadButton(this);
}

// For a description 60 high, the label ends at 104. With the button, which then spans 110 to 130,
// the row is 136 high; without it, 104 + 19 = 123.
double ZQBookDescCell::cellHeight() {
  layoutIfNeeded();
  if (!m_showAllBtn->isHidden()) return m_showAllBtn->frame().bottom() + kButtonGap;
  return m_descLabel->frame().bottom() + 19;
}

void ZQBookDescCell::onLinkTapped(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  // An address without a scheme, such as a relative path, can still parse as valid but names
  // nothing to open, so the tap is ignored.
  if (!url.isValid() || url.scheme().isEmpty()) return;
  UrlOpener::open(url);
}

}  // namespace zq
