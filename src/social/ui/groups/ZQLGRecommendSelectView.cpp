/*
 * Draws a card with two states, switched by setPlayHistory: a picked record, or an add picture
 * with a hint. The subviews of both states exist from the constructor on and are only shown or
 * hidden, while m_cover serves both. The delete button does not clear the card; it passes the
 * record to the block, and the owner clears the card with a null record if it agrees.
 */
#include "social/ui/groups/ZQLGRecommendSelectView.h"

#include "base/ImageWebCache.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayHistory.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/groups/ZQLGComposerArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {

ui::Label* recommendSelectLabel(double size, const QColor& color) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(color);
  label->setBackgroundColor(style::kClear);
  return label;
}
}  // namespace

ZQLGRecommendSelectView::ZQLGRecommendSelectView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerLGComposerArt();
  m_bgView = new ui::View;
  m_bgView->setBackgroundColor(style::kPageBackground);
  addSubview(m_bgView);

  m_cover = new ui::ImageView;
  m_bgView->addSubview(m_cover);
  m_titleLabel = recommendSelectLabel(style::kCalloutFontSize, style::kTextBlack);
  m_bgView->addSubview(m_titleLabel);
  m_announcerLabel = recommendSelectLabel(style::kCaptionFontSize, style::kTextGrey);
  m_bgView->addSubview(m_announcerLabel);

  m_deleteButton = new ui::Button;
  m_deleteButton->setImage(ui::ImageStore::named(QStringLiteral("book_delete")));
  m_deleteButton->setImage(ui::ImageStore::named(QStringLiteral("book_delete_click")), ui::StateHighlighted);
  m_deleteButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { deleteButtonClick(); });
  m_bgView->addSubview(m_deleteButton);

  m_infoLabel = recommendSelectLabel(style::kFootnoteFontSize, style::kTextGrey);
  m_infoLabel->setText(QStringLiteral("请选择需要推荐的书籍或者节目"));
  m_bgView->addSubview(m_infoLabel);

  // Puts the new card into its empty state. All labels and the delete button must exist by now,
  // because the call touches each of them.
  setPlayHistory(nullptr);
  layoutSubviews();
}

void ZQLGRecommendSelectView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Widths follow the screen, not the view's own frame. On a screen 375 wide the panel is 351, the
  // title runs from 75 to 301, and the delete button starts at 311.
  const double panel = Device::profile().screenSize().width() - 24;
  m_bgView->setFrame(QRectF(12, 15, panel, 70));
  m_cover->setFrame(QRectF(10, 10, 50, 50));
  m_titleLabel->setFrame(QRectF(75, 20, panel - 125, 16));
  // Reads the title's new frame, so the title is placed first: 20 + 16 + 5 puts this line at 41.
  m_announcerLabel->setFrame(QRectF(75, m_titleLabel->frame().bottom() + 5, panel - 125, 12));
  m_deleteButton->setFrame(QRectF(panel - 40, 20, 30, 30));
  // 28.5 plus half of 13 is 35, the middle of the 70 high panel.
  m_infoLabel->setFrame(QRectF(75, 28.5, panel - 95, 13));
}

void ZQLGRecommendSelectView::setPlayHistory(const std::shared_ptr<ZQPlayHistory>& history) {
  m_playHistory = history;
  const bool picked = history != nullptr;
  m_infoLabel->setHidden(picked);
  m_titleLabel->setHidden(!picked);
  m_announcerLabel->setHidden(!picked);
  m_deleteButton->setHidden(!picked);
  if (!picked) {
    m_cover->setImage(ui::ImageStore::named(QStringLiteral("add_book_button")));
    return;
  }
  setCoverWithId(history->entityId, history->entityType, history->cover);
  m_titleLabel->setText(history->title);
  // Any other kind of record keeps the line's text.
  if (history->entityType == ZQPlayerEntityProgramme) {
    // Both values go in with one arg() call, so a "%1" inside an author's name is not taken for a
    // placeholder.
    m_announcerLabel->setText(QStringLiteral("%1：%2").arg(QStringLiteral("上传"), history->author));
  } else if (history->entityType == ZQPlayerEntityBook) {
    m_announcerLabel->setText(QStringLiteral("主播：%1").arg(history->announcer));
  }
}

void ZQLGRecommendSelectView::setCoverWithId(qint64, qint64, const QString& cover) {
  const QString address = escapedImageUrlText(cover.isNull() ? QString(QLatin1String("")) : cover);
  zq_setImageWithURL(m_cover, address, ui::ImageStore::named(QStringLiteral("loading_cover")));
}

void ZQLGRecommendSelectView::deleteButtonClick() {
  // Calling an empty std::function throws, so a tap with no block set does nothing.
  if (m_deleteBlock) m_deleteBlock(m_playHistory);
}

}  // namespace zq
