/*
 * Builds the row's subviews once, then refills the same views for each programme shown.
 * setUpCellWithData touches only text and images, while layoutSubviews works out every frame from
 * the content view's current size. The two meet through the name label, whose measured height
 * pushes the lines below it down. The bottom line has its own path: setShowWholeBottomLine stores
 * two flags and asks for a layout, and the frame changes only when that layout runs.
 */
#include "store/ui/rankings/ZQNewProgramListCell.h"

#include "app/ZQTools.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQProgramme.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// The vertical sum 10 + 65 + 10 gives the 85 returned by cellHeight(), so a change to the cover's
// size or margin needs that height changed too.
constexpr double kNewProgramListCellCoverX = 10, kNewProgramListCellCoverY = 10, kCoverSide = 65;
constexpr double kTextGap = 10, kNewProgramListCellRightInset = 10;
// A fixed column, so uploader names line up from row to row however long the play count is.
constexpr double kAuthorX = 185;
}  // namespace

ZQNewProgramListCell::ZQNewProgramListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerStoreArt();
  auto& metrics = ui::TextMetrics::shared();
  setBackgroundColor(style::kWhite);
  setSelectionStyle(SelectionStyle::None);
  auto label = [&metrics](double size, const QColor& color) {
    auto* l = new ui::Label;
    l->setFont(metrics.font(size));
    l->setTextColor(color);
    l->setBackgroundColor(style::kClear);
    return l;
  };
  m_programCover = new ui::ImageView;
  m_programNameLabel = label(style::kHeadlineFontSize, blackTextColor());
  m_playedCountLabel = label(style::kCaptionFontSize, style::kTextGrey);
  m_authorLabel = label(style::kCaptionFontSize, style::kTextGrey);
  m_descLabel = label(style::kCaptionFontSize, style::kTextLightGrey);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kPageBackground);
  // The casts give the braced list a single element type, which the loop needs to compile.
  for (ui::View* v : {static_cast<ui::View*>(m_programCover), static_cast<ui::View*>(m_programNameLabel),
                      static_cast<ui::View*>(m_playedCountLabel), static_cast<ui::View*>(m_authorLabel),
                      static_cast<ui::View*>(m_descLabel), m_bottomLine}) {
    contentView()->addSubview(v);
  }
}

void ZQNewProgramListCell::setUpCellWithData(const std::shared_ptr<ZQProgramme>& programme) {
  // A null programme leaves the labels and the cover as they were.
  if (!programme) return;
  m_programNameLabel->setText(programme->name);
  m_programCover->setBackgroundColor(style::kPlatformPurple);
  m_playedCountLabel->setText(QStringLiteral("播放: %1").arg(formatStringWithNumber(programme->playCount)));
  // The literal text "(null)" counts as missing too. The record is shared, so its other holders
  // see the blanked name as well.
  if (programme->nickName.isNull() || programme->nickName == QLatin1String("(null)")) {
    programme->nickName = QStringLiteral("");
  }
  m_authorLabel->setText(QStringLiteral("上传：") + programme->nickName);
  m_descLabel->setText(programme->desc);
  zq_setImageWithURL(m_programCover, programme->cover.isNull() ? QStringLiteral("") : programme->cover,
                     ui::ImageStore::named(QStringLiteral("square_default")));
}

void ZQNewProgramListCell::setShowWholeBottomLine(bool whole) {
  m_showWholeBottomLine = whole;
  // Nothing here sets this back to false, so a reused cell keeps showing a line after its first
  // call.
  m_linePlaced = true;
  setNeedsLayout();
}

void ZQNewProgramListCell::layoutSubviews() {
  // The base lays out first, so the content view's size is read after the base has had its turn.
  TableViewCell::layoutSubviews();
  const double W = contentView()->bounds().width();
  const double H = contentView()->bounds().height();
  m_programCover->setFrame(QRectF(kNewProgramListCellCoverX, kNewProgramListCellCoverY, kCoverSide, kCoverSide));
  // 10 + 65 + 10 = 85. At a width of 320 the name and description get 320 - 85 - 10 = 225, and the
  // clamp below keeps very narrow rows from getting a negative width.
  const double textX = kNewProgramListCellCoverX + kCoverSide + kTextGap;
  const double textW = qMax(0.0, W - textX - kNewProgramListCellRightInset);
  const double nameH = m_programNameLabel->sizeThatFits(QSizeF(textW, 100)).height();
  m_programNameLabel->setFrame(QRectF(textX, kNewProgramListCellCoverY, textW, nameH));
  // The count, uploader and description share one font size, so one measured height serves all
  // three. With a name 18 high and details 14 high, the count sits at 10 + 18 + 6 = 34 and the
  // description at 34 + 14 + 6 = 54.
  const double detailH = m_playedCountLabel->sizeThatFits(QSizeF(textW, 100)).height();
  const double countY = kNewProgramListCellCoverY + nameH + 6;
  // Stops 5 short of the uploader column: 185 - 85 - 5 = 95 wide.
  m_playedCountLabel->setFrame(QRectF(textX, countY, qMax(0.0, kAuthorX - textX - 5), detailH));
  m_authorLabel->setFrame(QRectF(kAuthorX, countY, qMax(0.0, W - kAuthorX - kNewProgramListCellRightInset), detailH));
  m_descLabel->setFrame(QRectF(textX, countY + detailH + 6, textW, detailH));
  if (!m_linePlaced) {
    m_bottomLine->setFrame(QRectF());
    return;
  }
  const double line = ZQTools::lineWidthBaseDevice();
  const double lineX = m_showWholeBottomLine ? 0 : textX;
  m_bottomLine->setFrame(QRectF(lineX, H - line, W - lineX, line));
}

}  // namespace zq
