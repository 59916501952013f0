/*
 * Builds the header's subviews once in the constructor and afterwards changes only their content
 * and frames. setBookDetail keeps the detail and hands it to updateData, which writes the title,
 * measures it and stores the result in m_titleHeight. layoutSubviews then hangs the stars and both
 * columns of lines below that height. The title has to be complete with its mark before it is
 * measured, so the order inside updateData matters. Horizontal sizes come from the device
 * profile's screen width, not from the bounds of the view.
 */
#include "detail/ui/ZQBookInfoView.h"

#include <cmath>
#include <limits>

#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "detail/ui/ZQDetailArt.h"
#include "models/ZQBookDetail.h"
#include "models/vipAndBoutique.h"
#include "platform/foundation/Device.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQStarsView.h"

namespace zq {

namespace {

constexpr double kTop = 12.5;
constexpr double kCoverLeft = 10;
constexpr double kCoverWidth = 84, kCoverHeight = 112;
// 10 + 84 + 12.5 puts the title and the left column at 106.5.
constexpr double kTitleLeft = kCoverLeft + kCoverWidth + 12.5;
constexpr double kLineHeight = 20;
constexpr double kTitleLineSpacing = 7.5;
constexpr double kMarkWidth = 28, kMarkHeight = 15;

double bookInfoViewScreenWidth() { return Device::profile().width; }

// The inline mark: a 28 × 15 rounded label drawn into an image attachment.
ui::AttributedString markAttachment(const QString& text, const QColor& background) {
  ui::Label label;
  label.setFrame(QRectF(0, 0, kMarkWidth, kMarkHeight));
  const QFont font = ui::TextMetrics::shared().font(style::kMiniFontSize);
  label.setText(text);
  label.setFont(font);
  label.setTextColor(style::kWhite);
  label.setTextAlignment(ui::TextAlignment::Center);
  label.setBackgroundColor(background);
  label.layer().setCornerRadius(2);
  label.setClipsToBounds(true);
  auto attachment = std::make_shared<ui::TextAttachment>();
  // The label exists only to be drawn: the attachment keeps the picture, and the label goes at the
  // end of this function. At scale 3 the mark becomes 84 × 45 pixels.
  attachment->image = ui::renderView(&label, Device::profile().scale);
  // Aligned to the bottom of a line of the mark's own font.
  attachment->bounds = QRectF(0, -ui::TextMetrics::shared().descent(font), kMarkWidth, kMarkHeight);
  return ui::AttributedString::attachment(attachment);
}

}  // namespace

ZQBookInfoView::ZQBookInfoView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerDetailArt();
  setBackgroundColor(style::kWhite);
  m_bookCover = new ui::ImageView;
  addSubview(m_bookCover);
  m_bookCoverMask = new ui::ImageView;
  m_bookCoverMask->setImage(ui::ImageStore::named(QStringLiteral("book_cover_mask")));
  m_bookCoverMask->setContentMode(ui::ContentMode::Center);
  // The mask has the cover's frame and lies above it, so it is the view that takes the tap.
  m_bookCoverMask->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer;
  // The gesture's closure holds the view through a QPointer, which turns null when the view is
  // destroyed.
  QPointer<ZQBookInfoView> self(this);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self && self->m_coverTapBlock) self->m_coverTapBlock();
  });
  m_bookCoverMask->addGestureRecognizer(tap);
  addSubview(m_bookCoverMask);

  m_bookName = new ui::Label;
  m_bookName->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_bookName->setNumberOfLines(0);
  m_bookName->setBackgroundColor(style::kWhite);
  m_bookName->setTextAlignment(ui::TextAlignment::Left);
  addSubview(m_bookName);

  m_stars = new ZQStarsView(QRectF(0, 0, 100, 20), QStringLiteral("star_grade_gray"), QStringLiteral("star_grade"), 0, 0);
  addSubview(m_stars);

  // The loop runs over the addresses of the member pointers, so each new label is stored in its
  // own field. A further line needs an entry here and a frame in layoutSubviews.
  for (ui::Label** line : {&m_bookCategory, &m_bookAuthor, &m_bookBroadcaster, &m_bookStatus, &m_bookSections,
                           &m_bookPopular}) {
    *line = new ui::Label;
    (*line)->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
    (*line)->setBackgroundColor(style::kWhite);
    (*line)->setTextColor(style::kTextGrey);
    addSubview(*line);
  }
  m_bookCover->setImage(ui::ImageStore::named(QStringLiteral("loading_cover")));
  // Gives the subviews their first frames from the initial title height of 30, before there is a
  // detail.
  layoutSubviews();
}

// On a screen 320 wide the title gets 206, from 106.5 to 312.5.
double ZQBookInfoView::titleWidth() const { return bookInfoViewScreenWidth() - 114; }

// The height is left unbounded, so the width alone decides where the title wraps and the result
// covers every line, mark included.
double ZQBookInfoView::measuredTitleHeight() const {
  return ui::TextMetrics::shared()
      .boundingRect(m_bookName->attributedText(), QSizeF(titleWidth(), std::numeric_limits<double>::infinity()))
      .height();
}

// Worked for a width of 320 and a title height of 30: c is 105.5, the stars start at 47.5 and the
// first line at 67.5. The left column runs from 106.5 to 232 and the right one starts at 234; that
// gap of 2 stays the same on every width.
void ZQBookInfoView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double c = (bookInfoViewScreenWidth() - 109) / 2;
  const QRectF cover(kCoverLeft, kTop, kCoverWidth, kCoverHeight);
  m_bookCover->setFrame(cover);
  m_bookCoverMask->setFrame(cover);
  m_bookName->setFrame(QRectF(kTitleLeft, kTop, titleWidth(), m_titleHeight));
  const double starsTop = kTop + m_titleHeight + 5;
  m_stars->setFrame(QRectF(kTitleLeft, starsTop, 100, 20));
  const double lineWidth = c + 20;
  const double first = starsTop + 20;
  const double rightLeft = kTitleLeft + c + 22;
  m_bookCategory->setFrame(QRectF(kTitleLeft, first, lineWidth, kLineHeight));
  m_bookAuthor->setFrame(QRectF(kTitleLeft, first + kLineHeight, lineWidth, kLineHeight));
  m_bookBroadcaster->setFrame(QRectF(kTitleLeft, first + 2 * kLineHeight, lineWidth, kLineHeight));
  m_bookStatus->setFrame(QRectF(rightLeft, first, lineWidth, kLineHeight));
  m_bookSections->setFrame(QRectF(rightLeft, first + kLineHeight, lineWidth, kLineHeight));
  m_bookPopular->setFrame(QRectF(rightLeft, first + 2 * kLineHeight, c - 10, kLineHeight));
}

// A null detail is stored as well, but what the header shows stays as it was.
void ZQBookInfoView::setBookDetail(const std::shared_ptr<ZQBookDetail>& detail) {
  m_bookDetail = detail;
  if (detail) updateData(*detail);
}

// Builds on the label's current plain text, which is why updateData sets the new name before
// calling it. MarkNone, like any other unknown kind, gives the name and the space alone.
ui::AttributedString ZQBookInfoView::titleAttributeStringWithBoutiqueIcon(int kind) const {
  ui::TextAttributes attributes;
  attributes.font = m_bookName->font();
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = kTitleLineSpacing;
  attributes.paragraph = paragraph;
  ui::AttributedString title(m_bookName->text() + QLatin1Char(' '), attributes);
  if (kind == MarkBoutique) title.append(markAttachment(QStringLiteral("精品"), style::kBoutiqueRed));
  if (kind == MarkVIP) title.append(markAttachment(QStringLiteral("VIP"), style::kOrange));
  return title;
}

// Measures the title anew and does not use m_titleHeight. A title 24.6 high gives 24 + 110 = 134;
// one 15 high gives 125, which is raised to 130.
double ZQBookInfoView::bookInfoViewHeight() const {
  return std::max(130.0, std::floor(measuredTitleHeight()) + 110);
}

void ZQBookInfoView::updateData(const ZQBookDetail& detail) {
  if (detail.name.isNull()) return;
  m_bookName->setText(detail.name);
  // A book that is both VIP and boutique gets the VIP mark, as that test comes first.
  const int kind = isVIP(&detail) ? MarkVIP : isBoutique(&detail) ? MarkBoutique : MarkNone;
  m_bookName->setAttributedText(titleAttributeStringWithBoutiqueIcon(kind));
  // Measured after the attributed text is set: the mark and the line spacing can change the number
  // of lines and their height.
  m_titleHeight = measuredTitleHeight();

  if (!detail.commentMean.isNull()) {
    bool ok = false;
    const double mean = detail.commentMean.toDouble(&ok);
    // The mean is rounded up and capped at five: "3.2" shows four stars and "7" shows five. Text
    // that is not a finite number shows none.
    const qint64 stars = ok && std::isfinite(mean) ? qint64(std::min(5.0, std::ceil(mean))) : 0;
    m_stars->setNormalImage(QStringLiteral("star_grade_gray"), QStringLiteral("star_grade"), stars, 5);
  }
  // Only states 1 and 2 have a wording; any other value leaves the label's text alone.
  if (detail.state == 2) m_bookStatus->setText(QStringLiteral("状态：完结"));
  if (detail.state == 1) m_bookStatus->setText(QStringLiteral("状态：连载"));
  m_bookBroadcaster->setText(QStringLiteral("主播：%1").arg(detail.announcer));
  m_bookAuthor->setText(QStringLiteral("作者：%1").arg(detail.author));
  m_bookCategory->setText(QStringLiteral("类别：%1").arg(detail.categoryName));
  m_bookSections->setText(QStringLiteral("集数：%1").arg(detail.sections));
  m_bookPopular->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(detail.hot)));
  const QString cover = detail.cover();
  zq_setImageWithURL(m_bookCover, cover.isNull() ? QString(QLatin1String("")) : cover,
                     ui::ImageStore::named(QStringLiteral("loading_cover")));
  // Laid out at once because the new title height moves the stars and all six lines.
  setNeedsLayout();
  layoutSubviews();
}

}  // namespace zq
