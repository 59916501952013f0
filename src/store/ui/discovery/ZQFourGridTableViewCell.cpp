/*
 * Shows up to four cover pictures in a grid inside a table row and passes taps outward. Items go
 * from the cell to the grid view, which turns each into an image address by its kind and loads it
 * into the picture at the same index. A tap travels back by the picture's tag, which gives the
 * index into the current items, then through the grid's delegate to the cell and on to the cell's
 * own delegate. Tags, picture order and item order must therefore stay in step.
 */
#include "store/ui/discovery/ZQFourGridTableViewCell.h"

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQBook.h"
#include "models/ZQCustomCategory.h"
#include "models/ZQTopic.h"
#include "platform/foundation/Device.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {
const QString kPlaceholder = QStringLiteral("grid_bg_338x170");
const QString kSizeTail = QStringLiteral("338x170");
}  // namespace

// Sizes scale from a 320 pt design, where pictures are 150 by 75 with 6 pt gaps and 7 pt margins:
// index 3 gives x = 156 + 7 = 163 and y = 81 + 7 = 88. The gaps do not scale, so the 0.03 term
// shifts the grid right to keep it roughly centred: at 375 the left margin is 8.65 and the right
// about 8.79.
QRectF ZQFourGridView::pictureFrame(int index, double width) {
  const double w = width * 150 / 320;
  const double h = width * 75 / 320;
  const double x = (index % 2) * (w + 6) + 7 + (width - 320) * 0.03;
  const double y = (index / 2) * (h + 6) + 7;
  return QRectF(x, y, w, h);
}

// Two picture heights plus 7 above, 6 between and 7 below; 170 at a width of 320.
double ZQFourGridView::neededHeight(double width) { return 2 * (width * 75 / 320) + 20; }

// The kind is found by casting, as the base type is all the list promises. A null item fails all
// three casts and takes the last branch, like an item of another kind.
QString ZQFourGridView::coverAddress(const std::shared_ptr<ZQBaseModel>& item) {
  QString cover;
  if (auto book = std::dynamic_pointer_cast<ZQBook>(item)) cover = book->storedCover();
  else if (auto list = std::dynamic_pointer_cast<ZQCustomCategory>(item)) cover = list->cCover;
  else if (auto topic = std::dynamic_pointer_cast<ZQTopic>(item)) cover = topic->cover;
  else return ZQTools::getNewImageUrlWithTail(kSizeTail, QString());
  return ZQTools::getNewImageUrlWithTail(kSizeTail, escapedImageUrlText(cover));
}

// Picture frames come from the screen width, not from the frame passed in, so resizing the view
// later does not move them.
ZQFourGridView::ZQFourGridView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerStoreArt();
  const double width = Device::profile().width;
  // The tap closure holds a guarded pointer, which turns null when the view is destroyed, so a
  // late tap does nothing.
  QPointer<ZQFourGridView> self(this);
  for (int i = 0; i < 4; ++i) {
    auto* image = new ui::ImageView;
    image->setTag(kFirstTag + i);
    image->setUserInteractionEnabled(true);
    image->setFrame(pictureFrame(i, width));
    auto* tap = new ui::TapGestureRecognizer(image);
    tap->addTarget([self](ui::GestureRecognizer* recognizer) {
      if (self) self->onTapGestureEvent(recognizer);
    });
    image->addGestureRecognizer(tap);
    addSubview(image);
    m_images.append(image);
  }
}

void ZQFourGridView::setGridViewDatas(const ZQList<ZQBaseModel>& items) {
  m_gridViewDatas = items;
  showGridImages();
}

void ZQFourGridView::showGridImages() {
  // Bounded by both lists: items past the fourth are kept but not shown.
  for (int i = 0; i < m_gridViewDatas.size() && i < m_images.size(); ++i)
    zq_setImageWithURL(m_images.at(i), coverAddress(m_gridViewDatas.at(i)), ui::ImageStore::named(kPlaceholder));
}

// Empties the pictures but keeps the items, so taps still report them and showGridImages can load
// them again. A picture is matched by position and tag together: the one tagged 702 must still be
// the third subview to be cleared.
void ZQFourGridView::cleanBannerImages() {
  const auto views = subviews();
  for (int i = 0; i < views.size(); ++i) {
    auto* image = qobject_cast<ui::ImageView*>(views.at(i));
    if (image && image->tag() == kFirstTag + i) image->setImage(ui::Image());
  }
}

void ZQFourGridView::onTapGestureEvent(ui::GestureRecognizer* recognizer) {
  ui::View* view = recognizer ? recognizer->view() : nullptr;
  if (!view) return;
  const int index = view->tag() - kFirstTag;
  // With two items, a tap on the picture tagged 702 gives index 2 and so a null item. The delegate
  // is still called, so receivers must accept null.
  const auto item = index >= 0 && index < m_gridViewDatas.size() ? m_gridViewDatas.at(index) : nullptr;
  if (ZQFourGridViewDelegate* delegate = m_delegate.get()) delegate->onImageInGridClicked(item);
}

ZQFourGridTableViewCell::ZQFourGridTableViewCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  m_fourGridView = new ZQFourGridView(bounds());
  m_fourGridView->setDelegate(this, this);
  addSubview(m_fourGridView);
}

void ZQFourGridTableViewCell::setGridDatas(const ZQList<ZQBaseModel>& items) { m_fourGridView->setGridViewDatas(items); }

void ZQFourGridTableViewCell::onImageInGridClicked(const std::shared_ptr<ZQBaseModel>& item) {
  if (ZQFourGridTableViewCellDelegate* delegate = m_delegate.get()) delegate->didSelectOneCoverGrid(item);
}

// The grid fills the whole cell; the constructor's frame is provisional and is replaced on every
// layout.
void ZQFourGridTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  m_fourGridView->setFrame(bounds());
}

}  // namespace zq
