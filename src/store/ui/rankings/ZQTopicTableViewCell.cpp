/*
 * Builds a compact topic row once and refills it for each topic. The constructor creates the
 * subviews with the frames that depend only on the screen width; layoutSubviews() then places
 * whatever depends on the cell's real size. setTopicInfo() changes contents only and never touches
 * the frames.
 */
#include "store/ui/rankings/ZQTopicTableViewCell.h"

#include "base/ImageURL.h"
#include "base/ImageWebCache.h"
#include "models/ZQTopic.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kTopicTableViewCellCoverX = 7, kTopicTableViewCellCoverY = 7, kTopicTableViewCellCoverW = 53, kTopicTableViewCellCoverH = 72;
constexpr double kTitleY = 7, kTitleW = 220, kTopicTableViewCellTitleH = 16;
constexpr double kSummaryGap = 5, kSummaryH = 50;
// Measured from the cell's right edge to the arrow's left edge: 25 points, of which the arrow
// takes 9 and 16 stay free.
constexpr double kArrowW = 9, kArrowH = 15.5, kArrowRight = 10 + 15;
constexpr double kLineX = 6, kLineH = 0.5;

// Looked up on each call and not in a static constant, so that the first lookup comes after
// registerStoreArt() in the constructor.
ui::Image placeholder() { return ui::ImageStore::named(QStringLiteral("loading_cover")); }
}  // namespace

ZQTopicTableViewCell::ZQTopicTableViewCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerStoreArt();
  auto& metrics = ui::TextMetrics::shared();
  const double screenWidth = Device::profile().width;
  // The text column moves right slightly on wider screens: 66 at a width of 320, 69.76 at 414.
  const double textX = (screenWidth - 320) * 0.04 + 66;

  m_topicCoverView = new ui::ImageView(placeholder());
  m_topicCoverView->setFrame(QRectF(kTopicTableViewCellCoverX, kTopicTableViewCellCoverY, kTopicTableViewCellCoverW, kTopicTableViewCellCoverH));
  m_titleLabel = new ui::Label;
  m_titleLabel->setFont(metrics.font(style::kBodyFontSize));
  m_titleLabel->setFrame(QRectF(textX, kTitleY, kTitleW, kTopicTableViewCellTitleH));
  m_summaryLabel = new ui::Label;
  m_summaryLabel->setFont(metrics.font(style::kCaptionFontSize));
  m_summaryLabel->setTextColor(style::kTextGrey);
  m_summaryLabel->setNumberOfLines(0);
  // Wrapped at words; a description longer than its box ends with "…" on the box's last line.
  m_summaryLabel->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  // The top is 7 + 16 + 5 = 28, so the box ends at 78. The width is provisional; layoutSubviews()
  // replaces it.
  m_summaryLabel->setFrame(QRectF(textX, kTitleY + kTopicTableViewCellTitleH + kSummaryGap, screenWidth - 100, kSummaryH));
  // The arrow has no frame until layoutSubviews() runs, as its place depends on the cell's width
  // and height.
  m_arrowImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("more_icon")));
  // Only the x of this frame lasts: layoutSubviews() reads it back and works out the rest.
  m_bottomLine1PX = new ui::View(QRectF(kLineX, 0, 0, kLineH));
  m_bottomLine1PX->setBackgroundColor(style::kSeparator);
  for (ui::View* v : {static_cast<ui::View*>(m_topicCoverView), static_cast<ui::View*>(m_titleLabel),
                      static_cast<ui::View*>(m_summaryLabel), static_cast<ui::View*>(m_arrowImageView),
                      m_bottomLine1PX}) {
    contentView()->addSubview(v);
  }
}

void ZQTopicTableViewCell::setTopicInfo(const std::shared_ptr<ZQTopic>& topic) {
  // Compares pointers, not contents. A topic object edited in place and passed again does not
  // redraw the row; a different object with equal fields does.
  if (topic == m_topicInfo) return;
  m_topicInfo = topic;
  // A reused cell still carries the previous topic, so its cover and both texts have to be
  // replaced here.
  if (!topic) {
    zq_setImageWithURL(m_topicCoverView, QString(), placeholder());
    m_titleLabel->setText(QString());
    m_summaryLabel->setText(QString());
    return;
  }
  zq_setImageWithURL(m_topicCoverView, imageUrlWithSizeTail(QStringLiteral("118x162"), topic->cover), placeholder());
  m_titleLabel->setText(topic->name);
  m_summaryLabel->setText(topic->desc);
}

// For a cell 320 wide and 86 high the arrow sits at x 295, y 35.25; the summary becomes 295 - 66 -
// 10 = 219 wide, and the line runs from x 6 for 314 points at y 85.5.
void ZQTopicTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = bounds();
  const double arrowX = b.width() - kArrowRight;
  m_arrowImageView->setFrame(QRectF(arrowX, (b.height() - kArrowH) / 2, kArrowW, kArrowH));
  QRectF summary = m_summaryLabel->frame();
  // The 10 keeps the text clear of the arrow. The title's x is used because both labels share one
  // left edge.
  summary.setWidth(arrowX - m_titleLabel->frame().x() - 10);
  m_summaryLabel->setFrame(summary);
  const double lineX = m_bottomLine1PX->frame().x();
  m_bottomLine1PX->setFrame(QRectF(lineX, b.height() - kLineH, b.width() - lineX, kLineH));
}

}  // namespace zq
