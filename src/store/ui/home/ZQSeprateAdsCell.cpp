/*
 * Shows one or two cover pictures in a table row and reports which of them was tapped. Both image
 * views are made on first use, each with its own tap recognizer, and setCellDataSource keeps the
 * entity list that a later tap reads. A picture's tag ties it to its position in that list, so
 * tags and list order must stay in step.
 */
#include "store/ui/home/ZQSeprateAdsCell.h"

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQEntity.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "store/ui/ZQStoreArt.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kSeprateAdsCellMargin = 10;
const QString kSizeTail = QStringLiteral("338x170");
const QString kPlaceholder = QStringLiteral("grid_bg_338x170");

void showCover(ui::ImageView* view, const std::shared_ptr<ZQEntity>& entity) {
  view->setAccessibilityLabel(entity ? entity->et_name : QString());
  zq_setImageWithURL(view, ZQTools::getNewImageUrlWithTail(kSizeTail, entity ? entity->et_cover : QString()),
                     ui::ImageStore::named(kPlaceholder));
}
}  // namespace

ZQSeprateAdsCell::ZQSeprateAdsCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerStoreArt();
  contentView()->addSubview(leftIV());
  contentView()->addSubview(rightIV());
}

ui::ImageView* ZQSeprateAdsCell::makePicture(int tag) {
  auto* view = new ui::ImageView;
  view->setTag(tag);
  view->setUserInteractionEnabled(true);
  view->setClipsToBounds(true);
  // The tap closure holds a guarded pointer, so a tap that arrives after the cell is destroyed is
  // ignored.
  QPointer<ZQSeprateAdsCell> self(this);
  auto* tap = new ui::TapGestureRecognizer(view);
  tap->addTarget([self](ui::GestureRecognizer* recognizer) {
    if (self) self->onTapGestureEvent(recognizer);
  });
  view->addGestureRecognizer(tap);
  return view;
}

ui::ImageView* ZQSeprateAdsCell::leftIV() {
  if (!m_leftIV) m_leftIV = makePicture(kLeftTag);
  return m_leftIV;
}

ui::ImageView* ZQSeprateAdsCell::rightIV() {
  if (!m_rightIV) m_rightIV = makePicture(kRightTag);
  return m_rightIV;
}

void ZQSeprateAdsCell::setCellDataSource(const ZQList<ZQEntity>& entities) {
  if (entities.isEmpty()) return;
  m_dataSource = entities;
  showCover(leftIV(), entities.at(0));
  // Set in both directions, because a reused row that last showed one entity must bring its right
  // picture back when it gets two.
  rightIV()->setHidden(entities.size() < 2);
  if (entities.size() >= 2) showCover(rightIV(), entities.at(1));
}

void ZQSeprateAdsCell::onTapGestureEvent(ui::GestureRecognizer* recognizer) {
  ZQSeprateAdsCellDelegate* delegate = m_delegate.get();
  ui::View* view = recognizer ? recognizer->view() : nullptr;
  if (!delegate || !view) return;
  // Tag 1001 gives index 1; the range check also drops a tap made before any entities were set.
  const int index = view->tag() - kLeftTag;
  if (index >= 0 && index < m_dataSource.size()) delegate->touchAdsEntity(this, m_dataSource.at(index));
}

void ZQSeprateAdsCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = bounds();
  // Three margins share the width: at 375 points each picture is (375 - 30) / 2 = 172.5 wide and
  // the right one starts at 192.5.
  const double w = (b.width() - 3 * kSeprateAdsCellMargin) / 2;
  const double h = b.height() - 2 * kSeprateAdsCellMargin;
  leftIV()->setFrame(QRectF(kSeprateAdsCellMargin, kSeprateAdsCellMargin, w, h));
  rightIV()->setFrame(QRectF(2 * kSeprateAdsCellMargin + w, kSeprateAdsCellMargin, w, h));
}

}  // namespace zq
