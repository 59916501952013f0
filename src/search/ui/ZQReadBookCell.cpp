#include "search/ui/ZQReadBookCell.h"

#include "app/ZQThemeColor.h"
#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQReadBook.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "search/ui/ZQSearchArt.h"
#include "widgets/ui/rows/RowDescription.h"

namespace zq {

namespace {
const QColor kDetailColor(135, 135, 135);
const QColor kDescColor(171, 171, 171);
const QColor kLineColor(228, 228, 234);
constexpr double kCoverX = 10, kCoverY = 12, kCoverW = 65, kCoverH = 92;
constexpr double kStateW = 34, kStateH = 28;
constexpr double kAuthorX = 185;
constexpr double kRightInset = 10;
// Older systems give the description no line limit and a fixed height.
bool oldSystem() { return Device::systemVersionFloat() < 7.0f; }
}  // namespace

ZQReadBookCell::ZQReadBookCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerSearchArt();
  auto& metrics = ui::TextMetrics::shared();
  contentView()->setBackgroundColor(Qt::white);
  setSelectionStyle(SelectionStyle::None);
  m_coverImage = new ui::ImageView;
  m_stateImage = new ui::ImageView;
  m_stateImage->setHidden(true);
  auto label = [&metrics](double size, const QColor& color) {
    auto* l = new ui::Label;
    l->setFont(metrics.font(size));
    l->setTextColor(color);
    l->setBackgroundColor(Qt::transparent);
    return l;
  };
  m_titleLabel = label(17, blackTextColor());
  m_titleLabel->setNumberOfLines(1);
  m_categoryLabel = label(12, kDetailColor);
  m_authorLabel = label(12, kDetailColor);
  m_descLabel = label(12, kDescColor);
  m_descLabel->setNumberOfLines(oldSystem() ? 0 : 2);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(kLineColor);
  for (ui::View* v : {static_cast<ui::View*>(m_coverImage), static_cast<ui::View*>(m_stateImage),
                      static_cast<ui::View*>(m_titleLabel), static_cast<ui::View*>(m_categoryLabel),
                      static_cast<ui::View*>(m_authorLabel), static_cast<ui::View*>(m_descLabel), m_bottomLine}) {
    contentView()->addSubview(v);
  }
}

void ZQReadBookCell::setDataSource(std::shared_ptr<ZQBaseModel> dataSource) {
  m_dataSource = std::move(dataSource);
  const auto* book = dynamic_cast<const ZQReadBook*>(m_dataSource.get());
  if (!book) return;
  zq_setImageWithURL(m_coverImage, book->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_titleLabel->setText(book->name);
  m_categoryLabel->setText(QStringLiteral("分类：%1").arg(book->type));
  m_authorLabel->setText(QStringLiteral("作者：%1").arg(book->author));
  setCompactDescription(m_descLabel, book->desc, kDescColor);
  if (book->contentState == 1 || book->contentState == 2) {
    m_stateImage->setImage(
        ui::ImageStore::named(book->contentState == 1 ? QStringLiteral("serialize") : QStringLiteral("finish")));
    m_stateImage->setHidden(false);
  } else {
    m_stateImage->setHidden(true);
  }
  setNeedsLayout();
}

void ZQReadBookCell::setShowWholeBottomLine(bool show) {
  m_showWholeBottomLine = show;
  setNeedsLayout();
}

void ZQReadBookCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double W = contentView()->bounds().width();
  const double H = contentView()->bounds().height();
  m_coverImage->setFrame(QRectF(kCoverX, kCoverY, kCoverW, kCoverH));
  m_stateImage->setFrame(QRectF(kCoverX, kCoverY, kStateW, kStateH));
  const double textX = kCoverX + kCoverW + 10;
  const double textW = qMax(0.0, W - textX - kRightInset);
  const double titleY = kCoverY + 4;
  const double titleH = m_titleLabel->sizeThatFits(QSizeF(textW, 100)).height();
  m_titleLabel->setFrame(QRectF(textX, titleY, textW, titleH));
  const double detailY = titleY + titleH + 10;
  const QSizeF category = m_categoryLabel->sizeThatFits(QSizeF(qMax(0.0, kAuthorX - textX), 100));
  m_categoryLabel->setFrame(QRectF(textX, detailY, category.width(), category.height()));
  const double authorW = qMax(0.0, W - kAuthorX - kRightInset);
  m_authorLabel->setFrame(
      QRectF(kAuthorX, detailY, authorW, m_authorLabel->sizeThatFits(QSizeF(authorW, 100)).height()));
  const double descH = oldSystem() ? 40 : m_descLabel->sizeThatFits(QSizeF(textW, 200)).height();
  m_descLabel->setFrame(QRectF(textX, detailY + category.height() + 10, textW, descH));
  const double line = ZQTools::lineWidthBaseDevice();
  const double lineX = m_showWholeBottomLine ? 0 : textX;
  m_bottomLine->setFrame(QRectF(lineX, H - line, W - lineX, line));
}

}  // namespace zq
