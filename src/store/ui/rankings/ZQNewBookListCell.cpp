#include "store/ui/rankings/ZQNewBookListCell.h"

#include "app/ZQThemeColor.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQBookDetail.h"
#include "models/vipAndBoutique.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/rows/RowDescription.h"
#include "widgets/ui/rows/ZQRTagView.h"
#include "widgets/ui/status/AccessibilityTexts.h"

namespace zq {

namespace {
const QColor kDetailColor(135, 135, 135);
const QColor kDescColor(171, 171, 171);
const QColor kLineColor(228, 228, 234);
constexpr double kCoverX = 10, kCoverY = 12, kCoverW = 65, kCoverH = 92;
constexpr double kStateW = 32, kStateH = 28;
constexpr double kTitleH = 17;
constexpr double kAnnouncerX = 185;
constexpr double kTagW = 28, kTagGap = 3, kTagReserve = 33;
constexpr double kRightInset = 10;

double lineWidth() { return 1.0 / Device::profile().scale; }
}  // namespace

ZQNewBookListCell::ZQNewBookListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerStoreArt();
  auto& metrics = ui::TextMetrics::shared();
  setBackgroundColor(Qt::white);
  setSelectionStyle(SelectionStyle::None);
  m_coverImage = new ui::ImageView;
  m_stateImage = new ui::ImageView;
  m_stateImage->setHidden(true);
  // The 17-point title sits in a 17-point box: its glyphs are drawn whole past the box.
  m_titleLabel = new ui::RichLabel;
  m_titleLabel->setFont(metrics.font(17));
  m_titleLabel->setTextColor(blackTextColor());
  m_titleLabel->setBackgroundColor(Qt::transparent);
  m_titleLabel->setNumberOfLines(1);
  auto detail = [&metrics](const QColor& color) {
    auto* label = new ui::Label;
    label->setFont(metrics.font(12));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
  };
  m_announcerLabel = detail(kDetailColor);
  m_popularLabel = detail(kDetailColor);
  m_descLabel = detail(kDescColor);
  m_descLabel->setNumberOfLines(2);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(kLineColor);
  m_boutiqueTagView = new ZQRTagView(ZQRTagView::TagTypeBoutique);
  m_boutiqueTagView->setHidden(true);
  for (ui::View* v : {static_cast<ui::View*>(m_coverImage), static_cast<ui::View*>(m_stateImage),
                      static_cast<ui::View*>(m_titleLabel), static_cast<ui::View*>(m_announcerLabel),
                      static_cast<ui::View*>(m_popularLabel), static_cast<ui::View*>(m_descLabel), m_bottomLine,
                      static_cast<ui::View*>(m_boutiqueTagView)}) {
    contentView()->addSubview(v);
  }
}

void ZQNewBookListCell::setDataSource(std::shared_ptr<ZQBaseModel> dataSource) {
  m_dataSource = std::move(dataSource);
  const auto* book = dynamic_cast<const ZQBookDetail*>(m_dataSource.get());
  if (!book) return;
  zq_setImageWithURL(m_coverImage, book->cover(), ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_titleLabel->setText(book->name);
  m_announcerLabel->setText(QStringLiteral("主播：%1").arg(book->announcer));
  m_popularLabel->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(book->hot)));
  setCompactDescription(m_descLabel, book->desc(), kDescColor);
  if (book->state == 1 || book->state == 2) {
    m_stateImage->setImage(ui::ImageStore::named(book->state == 1 ? QStringLiteral("serialize") : QStringLiteral("finish")));
    m_stateImage->setHidden(false);
  } else {
    m_stateImage->setHidden(true);
  }
  if (isVIP(book)) {
    m_tagged = true;
    m_boutiqueTagView->setTagType(ZQRTagView::TagTypeVip);
  } else if (isBoutique(book)) {
    m_tagged = true;
    m_boutiqueTagView->setTagType(ZQRTagView::TagTypeBoutique);
  } else {
    m_tagged = false;
  }
  m_boutiqueTagView->setHidden(!m_tagged);
  // A title beside a tag is cut after its last whole character; alone it ends with "…".
  m_titleLabel->setLineBreakMode(m_tagged ? ui::LineBreakMode::CharWrap : ui::LineBreakMode::TruncateTail);
  setNeedsLayout();
  // A placed row shows its new content laid out at once. A row just made for a table has
  // no place yet: the table gives it its frame next and it is laid out then, once, at its
  // real size instead of first at the default cell size.
  if (superview()) layoutIfNeeded();
}

void ZQNewBookListCell::setShowWholeBottomLine(bool show) {
  m_showWholeBottomLine = show;
  setNeedsLayout();
}

void ZQNewBookListCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double W = contentView()->bounds().width();
  const double H = contentView()->bounds().height();
  m_coverImage->setFrame(QRectF(kCoverX, kCoverY, kCoverW, kCoverH));
  m_stateImage->setFrame(QRectF(kCoverX, kCoverY, kStateW, kStateH));
  const double titleX = kCoverX + kCoverW + 10;
  const double titleY = kCoverY + 4;
  const double room = W - titleX - (m_tagged ? kTagReserve : 0);
  double titleW = qMax(0.0, room);
  if (m_tagged) {
    // The title is as wide as its whole characters that fit, so the tag follows it.
    const QString text = m_titleLabel->text();
    const QList<double> advances = ui::TextMetrics::shared().prefixAdvances(text, m_titleLabel->font(), 0);
    double used = 0;
    for (double a : advances) {
      if (a > room) break;
      used = a;
    }
    titleW = advances.isEmpty() ? 0 : (advances.last() <= room ? advances.last() : used);
  }
  m_titleLabel->setFrame(QRectF(titleX, titleY, titleW, kTitleH));
  const double detailH = m_popularLabel->sizeThatFits(QSizeF(W, 100)).height();
  const double detailY = titleY + kTitleH + 10;
  m_popularLabel->setFrame(QRectF(titleX, detailY, qMax(0.0, kAnnouncerX - titleX - 5), detailH));
  m_announcerLabel->setFrame(QRectF(kAnnouncerX, detailY, qMax(0.0, W - kAnnouncerX - kRightInset), detailH));
  const double descW = qMax(0.0, W - titleX - kRightInset);
  const double descH = m_descLabel->sizeThatFits(QSizeF(descW, 200)).height();
  m_descLabel->setFrame(QRectF(titleX, detailY + detailH + 10, descW, descH));
  const double lineX = m_showWholeBottomLine ? 0 : titleX;
  m_bottomLine->setFrame(QRectF(lineX, H - lineWidth(), W - lineX, lineWidth()));
  m_boutiqueTagView->setFrame(QRectF(titleX + titleW + kTagGap, titleY, kTagW, kTitleH));
}

QString ZQNewBookListCell::accessibilityLabel() const {
  return accessibility::newBookListCellLabel(m_titleLabel->text(), m_announcerLabel->text(), m_popularLabel->text(),
                                             m_descLabel->text());
}

ui::AccessibilityTraits ZQNewBookListCell::accessibilityTraits() const { return accessibility::buttonTraits(); }

}  // namespace zq
