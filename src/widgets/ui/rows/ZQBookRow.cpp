/*
 * Creates the views of a book row once and positions them from the options. A cell calls build
 * first, since the view pointers are null until then, then fills the texts and sets the state, tag
 * and title mode, and finally calls layout. The setters change visibility or stored modes but no
 * frames, so a change of tag or title mode needs another layout. Positions run downwards: title,
 * details and description each start from the height of the one above.
 */
#include "widgets/ui/rows/ZQBookRow.h"

#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRTagView.h"

#include <algorithm>

namespace zq {

namespace {
constexpr double kBookRowTitleFont = style::kHeadlineFontSize;
constexpr double kBookRowDetailFont = style::kCaptionFontSize;

ui::Label* bookRowLabel(double size, const QColor& colour) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(colour);
  label->setBackgroundColor(style::kClear);
  return label;
}
}  // namespace

void ZQBookRow::build(ui::View* content) {
  m_cover = new ui::ImageView;
  m_stateMark = new ui::ImageView;
  // Hidden until setState gets a known state; setTagShown does the same for the tag.
  m_stateMark->setHidden(true);
  m_title = m_options.richTitle ? new ui::RichLabel : new ui::Label;
  m_title->setFont(ui::TextMetrics::shared().font(kBookRowTitleFont));
  m_title->setTextColor(blackTextColor());
  m_title->setBackgroundColor(style::kClear);
  m_title->setNumberOfLines(1);
  m_firstDetail = bookRowLabel(kBookRowDetailFont, m_options.detailColor);
  // The second label exists only for a positive column position, and layout chooses between one
  // and two columns by testing this pointer.
  if (m_options.secondDetailX > 0) m_secondDetail = bookRowLabel(kBookRowDetailFont, m_options.detailColor);
  m_desc = bookRowLabel(kBookRowDetailFont, m_options.descColor);
  m_desc->setNumberOfLines(m_options.descLines);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(m_options.lineColor);
  content->addSubview(m_cover);
  // Added after the cover, so that it draws on top of it.
  content->addSubview(m_stateMark);
  content->addSubview(m_title);
  if (m_options.tagType >= 0) {
    m_tag = new ZQRTagView(m_options.tagType);
    m_tag->setHidden(true);
    content->addSubview(m_tag);
  }
  content->addSubview(m_firstDetail);
  if (m_secondDetail) content->addSubview(m_secondDetail);
  content->addSubview(m_desc);
  content->addSubview(m_bottomLine);
}

ui::RichLabel* ZQBookRow::richTitle() const { return qobject_cast<ui::RichLabel*>(m_title); }

void ZQBookRow::setState(qint64 state) {
  if (state == 1 || state == 2) {
    m_stateMark->setImage(ui::ImageStore::named(state == 1 ? QStringLiteral("serialize") : QStringLiteral("finish")));
    m_stateMark->setHidden(false);
  } else {
    m_stateMark->setHidden(true);
  }
}

void ZQBookRow::setTagShown(bool shown) {
  if (m_tag) m_tag->setHidden(!shown);
  // Asking for a tag on a row built without one leaves the title in its untagged form.
  const bool tagged = shown && m_tag;
  // A title beside a tag is cut after its last whole character; alone it ends with "…".
  m_title->setLineBreakMode(tagged ? ui::LineBreakMode::CharWrap : ui::LineBreakMode::TruncateTail);
  // A cell that chose Fit keeps it; the other two modes follow the tag.
  if (m_titleWidth != TitleWidth::Fit) m_titleWidth = tagged ? TitleWidth::WholeCharacters : TitleWidth::Full;
}

bool ZQBookRow::tagShown() const { return m_tag && !m_tag->isHidden(); }

double ZQBookRow::titleWidth(double width) const {
  const double x = textX();
  switch (m_titleWidth) {
    case TitleWidth::Full:
      return std::max(0.0, width - x - m_options.titleRightInset);
    case TitleWidth::WholeCharacters: {
      // As wide as the whole characters that fit, so the tag follows the last of them.
      const double room = width - x - m_options.tagReserve;
      const QList<double> advances = ui::TextMetrics::shared().prefixAdvances(m_title->text(), m_title->font(), 0);
      double used = 0;
      // The advances are running widths from the start of the text. For 16, 32, 48 and a room of
      // 40 the loop stops at 48 and keeps 32. An empty title gives 0, and so does a room too small
      // for the first character.
      for (double a : advances) {
        if (a > room) break;
        used = a;
      }
      return advances.isEmpty() ? 0 : (advances.last() <= room ? advances.last() : used);
    }
    case TitleWidth::Fit: {
      const double most = std::max(0.0, width - x - m_options.titleLess);
      m_title->setPreferredMaxLayoutWidth(most);
      // The measured width is capped, so a long title cannot pass the limit.
      return std::min(most, m_title->sizeThatFits(QSizeF(most, m_options.titleHeight)).width());
    }
  }
  return 0;
}

void ZQBookRow::layout(const QSizeF& size) {
  const Options& o = m_options;
  const double W = size.width();
  const double H = size.height();
  m_cover->setFrame(o.cover);
  m_stateMark->setFrame(QRectF(o.cover.topLeft(), o.stateMark));
  const double x = textX();
  const double textW = std::max(0.0, W - x - o.rightInset);

  // Computed first because the tag's x depends on it.
  const double titleW = titleWidth(W);
  const double titleH = o.titleHeight > 0 ? o.titleHeight : m_title->sizeThatFits(QSizeF(textW, 100)).height();
  m_title->setFrame(QRectF(x, o.titleTop, titleW, titleH));
  // The tag is placed even while hidden.
  if (m_tag) m_tag->setFrame(QRectF(x + titleW + o.tagGap, o.titleTop, o.tagWidth, titleH));

  // With the default options this is 16 + 17 + 10 = 43.
  const double detailY = o.titleTop + titleH + o.detailGap;
  double detailH = o.detailHeight;
  if (m_secondDetail) {
    const double firstRoom = std::max(0.0, o.secondDetailX - x);
    // When the first detail fits its text, it is measured within the space before the second
    // column; otherwise the whole row width is offered and only the height is used.
    const QSizeF fits = m_firstDetail->sizeThatFits(o.firstDetailFits ? QSizeF(firstRoom, 100) : QSizeF(W, 100));
    // Both details share this height, taken from the first one, so their frames line up.
    if (detailH <= 0) detailH = fits.height();
    // The fixed width stops 5 points short of the second column: 185 - 85 - 5 = 95 by default.
    const double firstW = o.firstDetailFits ? fits.width() : std::max(0.0, o.secondDetailX - x - 5);
    m_firstDetail->setFrame(QRectF(x, detailY, firstW, detailH));
    m_secondDetail->setFrame(
        QRectF(o.secondDetailX, detailY, std::max(0.0, W - o.secondDetailX - o.rightInset), detailH));
  } else {
    if (detailH <= 0) detailH = m_firstDetail->sizeThatFits(QSizeF(textW, 100)).height();
    m_firstDetail->setFrame(QRectF(x, detailY, textW, detailH));
  }

  const double descW = std::max(0.0, W - x - o.descRightInset);
  // A height of 0 in the options means the text is measured at the width it will get, so descW has
  // to be known first.
  const double descH = o.descHeight > 0 ? o.descHeight : m_desc->sizeThatFits(QSizeF(descW, 200)).height();
  m_desc->setFrame(QRectF(x, detailY + detailH + o.descGap, descW, descH));

  const double scale = Device::profile().scale;
  // One device pixel: a scale of 2 gives 0.5 points. A scale of 0 or less falls back to 1 point
  // and avoids the division.
  const double line = scale > 0 ? 1.0 / scale : 1.0;
  const double lineX = m_wholeBottomLine ? 0 : x;
  // The width shrinks by the inset, so the line ends at the right edge in both forms.
  m_bottomLine->setFrame(QRectF(lineX, H - line, W - lineX, line));
}

}  // namespace zq
