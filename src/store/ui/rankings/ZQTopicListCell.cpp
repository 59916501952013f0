/*
 * Draws one topic as a picture with two lines of text. The constructor creates the subviews once
 * without frames, configurateWithDataSource replaces their content each time the row is reused,
 * and layoutSubviews places them from the current width.
 */
#include "store/ui/rankings/ZQTopicListCell.h"

#include "base/ImageURL.h"
#include "base/ImageWebCache.h"
#include "models/ZQTopic.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kMargin = 10;
constexpr double kTopicListCellCoverHeight = 132;
}  // namespace

ZQTopicListCell::ZQTopicListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerStoreArt();
  auto& metrics = ui::TextMetrics::shared();
  m_coverImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("loading_cover_big")));
  m_coverImage->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill covers the frame and lets the picture run over it. In a 375 wide row the frame is
  // 355 by 132, while a 720x238 picture at that width is only about 117 high, so it is enlarged
  // and its sides must be cut off.
  m_coverImage->setClipsToBounds(true);
  contentView()->addSubview(m_coverImage);
  m_titleLabel = new ui::Label;
  m_titleLabel->setFont(metrics.font(style::kCalloutFontSize));
  m_titleLabel->setTextColor(style::kTextBlack);
  contentView()->addSubview(m_titleLabel);
  m_subTitleLabel = new ui::Label;
  m_subTitleLabel->setFont(metrics.font(style::kFootnoteFontSize));
  m_subTitleLabel->setTextColor(style::kTextGrey);
  contentView()->addSubview(m_subTitleLabel);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  contentView()->addSubview(m_bottomLine);
  contentView()->setBackgroundColor(style::kWhite);
}

void ZQTopicListCell::configurateWithDataSource(const std::shared_ptr<ZQBaseModel>& record) {
  auto topic = std::dynamic_pointer_cast<ZQTopic>(record);
  if (!topic) return;
  m_titleLabel->setText(topic->name);
  m_subTitleLabel->setText(topic->desc);
  zq_setImageWithURL(m_coverImage, imageUrlWithSizeTail(QStringLiteral("720x238"), topic->cover),
                     ui::ImageStore::named(QStringLiteral("loading_cover_big")));
}

// The vertical parts add up to the row height: cover 10 to 142, name 150 to 170, description 174
// to 190, then 10 points free in a row of 200.
void ZQTopicListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_coverImage->setFrame(QRectF(kMargin, kMargin, b.width() - 2 * kMargin, kTopicListCellCoverHeight));
  m_titleLabel->setFrame(QRectF(kMargin, kMargin + kTopicListCellCoverHeight + 8, b.width() - 2 * kMargin, 20));
  m_subTitleLabel->setFrame(QRectF(kMargin, m_titleLabel->frame().bottom() + 4, b.width() - 2 * kMargin, 16));
  // Measured from the real height, so the line stays on the bottom edge if the row height changes.
  m_bottomLine->setFrame(QRectF(0, b.height() - 1, b.width(), 1));
}

}  // namespace zq
