#include "pay/ui/ZQVipReadBookCell.h"

#include "base/ColorHEX.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQRRecommendBook.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRTagColorManager.h"
#include "widgets/ui/rows/RowDescription.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

namespace {
const QColor kVipReadBookCellTitleColor(31, 31, 31);
const QColor kCategoryColor(135, 135, 135);
const QColor kVipReadBookCellDescColor(171, 171, 171);
const QColor kReadersColor(243, 156, 17);
const QString kCategorySeparator = QStringLiteral(" | ");
// The row's own layout: cover at the left, texts to its right.
constexpr double kVipReadBookCellCoverX = 12, kVipReadBookCellCoverY = 16, kVipReadBookCellCoverW = 75, kVipReadBookCellCoverH = 100;
constexpr double kVipReadBookCellStateW = 32, kVipReadBookCellStateH = 28;
constexpr double kVipReadBookCellTitleTop = 16, kTitleGap = 12, kVipReadBookCellTitleH = 17;
constexpr double kVipReadBookCellTagGap = 3, kTagW = 28;
constexpr double kRightInset = 12, kLineGap = 8;

double vipReadBookCellLineWidth() { return 1.0 / Device::profile().scale; }
}  // namespace

ZQVipReadBookCell::ZQVipReadBookCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerVipZoneArt();
  auto& metrics = ui::TextMetrics::shared();
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(Qt::white);
  m_bookCover = new ui::ImageView;
  m_state = new ui::ImageView;
  m_state->setHidden(true);
  const auto label = [&metrics](double size, const QColor& color) {
    auto* l = new ui::Label;
    l->setFont(metrics.font(size));
    l->setTextColor(color);
    l->setBackgroundColor(Qt::transparent);
    return l;
  };
  m_category = label(12, kCategoryColor);
  m_desc = label(12, kVipReadBookCellDescColor);
  m_desc->setNumberOfLines(2);
  m_readersLabel = label(12, kReadersColor);
  m_tagView = new ZQRTagView(ZQRTagView::TagTypeRounded);
  m_tagView->setHidden(true);
  m_title = new ui::RichLabel;
  m_title->setFont(metrics.font(17));
  m_title->setTextColor(kVipReadBookCellTitleColor);
  m_title->setBackgroundColor(Qt::transparent);
  m_title->setNumberOfLines(1);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(colorWithHexString(QStringLiteral("e5e4ea"), 1).value_or(QColor(229, 228, 234)));
  for (ui::View* v : {static_cast<ui::View*>(m_bookCover), static_cast<ui::View*>(m_state),
                      static_cast<ui::View*>(m_category), static_cast<ui::View*>(m_desc),
                      static_cast<ui::View*>(m_readersLabel), static_cast<ui::View*>(m_tagView),
                      static_cast<ui::View*>(m_title), m_bottomLine})
    contentView()->addSubview(v);
}

void ZQVipReadBookCell::setDataSource(std::shared_ptr<ZQBaseModel> dataSource) {
  m_dataSource = std::move(dataSource);
  const auto* book = dynamic_cast<const ZQRRecommendBook*>(m_dataSource.get());
  if (!book) return;
  zq_setImageWithURL(m_bookCover, book->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_title->setText(book->name);

  // Category names are split at ",", author names at the full-width "，".
  const QStringList categories = book->type.isEmpty() ? QStringList() : book->type.split(QLatin1Char(','));
  const QStringList authors = book->author.split(QStringLiteral("，"));
  const QString authorText = authors.size() >= 2 ? authors.first() + QStringLiteral("等") : book->author;
  QString line;
  if (!categories.isEmpty())
    line = book->author.isEmpty() ? categories.first() : QStringLiteral("%1 | %2 著").arg(categories.first(), authorText);
  else if (!book->author.isEmpty())
    line = QStringLiteral("%1 著").arg(authorText);
  m_category->setText(line);

  setStateImageViewWithState(book->contentState);
  setCompactDescription(m_desc, book->desc, kVipReadBookCellDescColor);

  if (book->adTags.isEmpty()) {
    m_title->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    m_titleMaxWidthLess = 2;
    m_tagView->setHidden(true);
  } else {
    m_title->setLineBreakMode(ui::LineBreakMode::WordWrap);
    m_titleMaxWidthLess = 4 + 2 + 32;
    const QString first = book->adTags.section(QLatin1Char(','), 0, 0);
    m_tagView->setTitle(first);
    const auto color = ZQRTagColorManager::shareInstance().bookTagColorForString(first);
    m_tagView->setBackgroundColor(color.value_or(QColor(Qt::transparent)));
    m_tagView->setHidden(false);
  }
  m_readersLabel->setText(book->readers < 1 ? QString()
                                            : QStringLiteral("%1人读").arg(formatStringWithNumber(book->readers, false)));
  setNeedsLayout();
}

void ZQVipReadBookCell::setStateImageViewWithState(qint64 state) {
  if (state == 1 || state == 3 || state == 2) {
    m_state->setImage(ui::ImageStore::named(state == 2 ? QStringLiteral("finish") : QStringLiteral("serialize")));
    m_state->setHidden(false);
  } else {
    m_state->setHidden(true);
  }
}

void ZQVipReadBookCell::categoryLabelShowOrNot(bool show) {
  if (show) return;
  const QStringList parts = m_category->text().split(kCategorySeparator);
  if (parts.size() == 2) m_category->setText(parts.at(1));
}

void ZQVipReadBookCell::showWholeBottomLine(bool whole) {
  m_wholeBottomLine = whole;
  setNeedsLayout();
}

void ZQVipReadBookCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double W = contentView()->bounds().width();
  const double H = contentView()->bounds().height();
  m_bookCover->setFrame(QRectF(kVipReadBookCellCoverX, kVipReadBookCellCoverY, kVipReadBookCellCoverW, kVipReadBookCellCoverH));
  m_state->setFrame(QRectF(kVipReadBookCellCoverX, kVipReadBookCellCoverY, kVipReadBookCellStateW, kVipReadBookCellStateH));
  const double titleX = kVipReadBookCellCoverX + kVipReadBookCellCoverW + kTitleGap;
  const double maxTitleW = qMax(0.0, W - titleX - m_titleMaxWidthLess);
  m_title->setPreferredMaxLayoutWidth(maxTitleW);
  const double fitW = m_title->sizeThatFits(QSizeF(maxTitleW, kVipReadBookCellTitleH)).width();
  const double titleW = qMin(maxTitleW, fitW);
  m_title->setFrame(QRectF(titleX, kVipReadBookCellTitleTop, titleW, kVipReadBookCellTitleH));
  m_tagView->setFrame(QRectF(titleX + titleW + kVipReadBookCellTagGap, kVipReadBookCellTitleTop, kTagW, kVipReadBookCellTitleH));
  const double textW = qMax(0.0, W - titleX - kRightInset);
  const double categoryH = m_category->sizeThatFits(QSizeF(textW, 100)).height();
  const double categoryY = kVipReadBookCellTitleTop + kVipReadBookCellTitleH + kLineGap;
  m_category->setFrame(QRectF(titleX, categoryY, textW, categoryH));
  const double descH = m_desc->sizeThatFits(QSizeF(textW, 200)).height();
  m_desc->setFrame(QRectF(titleX, categoryY + categoryH + kLineGap, textW, descH));
  const double readersH = m_readersLabel->sizeThatFits(QSizeF(textW, 100)).height();
  m_readersLabel->setFrame(QRectF(titleX, kVipReadBookCellCoverY + kVipReadBookCellCoverH - readersH, textW, readersH));
  const double lineX = m_wholeBottomLine ? 0 : titleX;
  m_bottomLine->setFrame(QRectF(lineX, H - vipReadBookCellLineWidth(), W - lineX, vipReadBookCellLineWidth()));
}

}  // namespace zq
