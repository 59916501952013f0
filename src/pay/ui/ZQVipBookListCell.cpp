#include "pay/ui/ZQVipBookListCell.h"

#include "app/ZQThemeColor.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQVipBook.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/rows/RowDescription.h"

namespace zq {

namespace {
const QColor kDetailColor(135, 135, 135);
const QColor kDescColor(171, 171, 171);
const QColor kVipBookListCellLineColor(228, 228, 234);
constexpr double kVipBookListCellMargin = 10, kTopMargin = 12;
constexpr double kVipBookListCellCoverW = 65, kVipBookListCellCoverH = 92;
constexpr double kStateW = 32, kStateH = 28;
constexpr double kVipBookListCellTitleTop = 4, kVipBookListCellTitleH = 17;
constexpr double kVipBookListCellAnnouncerX = 185;
constexpr double kVipBookListCellGap = 10;

double lineWidth() { return 1.0 / Device::profile().scale; }
}  // namespace

ZQVipBookListCell::ZQVipBookListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerVipZoneArt();
  auto& metrics = ui::TextMetrics::shared();
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(Qt::white);
  m_coverImage = new ui::ImageView;
  m_stateImage = new ui::ImageView;
  m_stateImage->setHidden(true);
  m_titleLabel = new ui::RichLabel;
  m_titleLabel->setFont(metrics.font(17));
  m_titleLabel->setTextColor(blackTextColor());
  m_titleLabel->setBackgroundColor(Qt::transparent);
  m_titleLabel->setNumberOfLines(1);
  const auto small = [&metrics](const QColor& color) {
    auto* label = new ui::Label;
    label->setFont(metrics.font(12));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
  };
  m_announcerLabel = small(kDetailColor);
  m_popularLabel = small(kDetailColor);
  m_descLabel = small(kDescColor);
  m_descLabel->setNumberOfLines(Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 2 : 0);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(kVipBookListCellLineColor);
  for (ui::View* v : {static_cast<ui::View*>(m_coverImage), static_cast<ui::View*>(m_stateImage),
                      static_cast<ui::View*>(m_titleLabel), static_cast<ui::View*>(m_announcerLabel),
                      static_cast<ui::View*>(m_popularLabel), static_cast<ui::View*>(m_descLabel), m_bottomLine})
    contentView()->addSubview(v);
  configurateLayout();
}

void ZQVipBookListCell::setDataSource(std::shared_ptr<ZQBaseModel> dataSource) {
  m_dataSource = std::move(dataSource);
  const auto* book = dynamic_cast<const ZQVipBook*>(m_dataSource.get());
  if (!book) return;
  zq_setImageWithURL(m_coverImage, book->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_titleLabel->setText(book->name);
  m_announcerLabel->setText(QStringLiteral("主播：%1").arg(book->announcer));
  m_popularLabel->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(book->hot)));
  setCompactDescription(m_descLabel, book->desc, kDescColor);
  if (book->state == 1 || book->state == 2) {
    m_stateImage->setImage(ui::ImageStore::named(book->state == 1 ? QStringLiteral("serialize") : QStringLiteral("finish")));
    m_stateImage->setHidden(false);
  } else {
    m_stateImage->setHidden(true);
  }
  setNeedsLayout();
}

void ZQVipBookListCell::setShowWholeBottomLine(bool show) {
  m_showWholeBottomLine = show;
  setNeedsLayout();
}

void ZQVipBookListCell::configurateLayout() { setNeedsLayout(); }

void ZQVipBookListCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double W = contentView()->bounds().width();
  const double H = contentView()->bounds().height();
  m_coverImage->setFrame(QRectF(kVipBookListCellMargin, kTopMargin, kVipBookListCellCoverW, kVipBookListCellCoverH));
  m_stateImage->setFrame(QRectF(kVipBookListCellMargin, kTopMargin, kStateW, kStateH));
  const double textX = kVipBookListCellMargin + kVipBookListCellCoverW + kVipBookListCellMargin;
  const double titleY = kTopMargin + kVipBookListCellTitleTop;
  m_titleLabel->setFrame(QRectF(textX, titleY, qMax(0.0, W - textX - kVipBookListCellMargin), kVipBookListCellTitleH));
  const double detailH = m_popularLabel->sizeThatFits(QSizeF(W, 100)).height();
  const double detailY = titleY + kVipBookListCellTitleH + kVipBookListCellGap;
  m_popularLabel->setFrame(QRectF(textX, detailY, qMax(0.0, kVipBookListCellAnnouncerX - textX - 5), detailH));
  m_announcerLabel->setFrame(QRectF(kVipBookListCellAnnouncerX, detailY, qMax(0.0, W - kVipBookListCellAnnouncerX - kVipBookListCellMargin), detailH));
  const double descW = qMax(0.0, W - textX - kVipBookListCellMargin);
  const double descH = m_descLabel->sizeThatFits(QSizeF(descW, 200)).height();
  m_descLabel->setFrame(QRectF(textX, detailY + detailH + kVipBookListCellGap, descW, descH));
  const double lineX = m_showWholeBottomLine ? 0 : textX;
  m_bottomLine->setFrame(QRectF(lineX, H - lineWidth(), W - lineX, lineWidth()));
}

}  // namespace zq
