/*
 * Lays out two equal pictures in one row and reports taps on them. Each side has an image view,
 * made once in the constructor, and a data object that is replaced on every configuration. A tap
 * looks up the object at that moment, so a reused cell reports its current one without new
 * recognizers.
 */
#include "store/ui/rankings/ZQTwoRectImageCell.h"

#include "base/ImageURL.h"
#include "base/ImageWebCache.h"
#include "models/ZQTopic.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kDefaultSpace = 10;
// Used three times across the row: at the left edge, between the pictures and at the right edge.
constexpr double kSide = 10;
}  // namespace

ZQTwoRectImageCell::ZQTwoRectImageCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerStoreArt();
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(style::kWhite);
  QPointer<ZQTwoRectImageCell> self(this);
  // Builds one side. The left flag is copied into the tap block, and the QPointer makes a late tap
  // do nothing once the cell is gone.
  const auto make = [&](bool left) {
    auto* image = new ui::ImageView(ui::ImageStore::named(QStringLiteral("grid_bg_338x170")));
    image->setUserInteractionEnabled(true);
    image->setClipsToBounds(true);
    auto* tap = new ui::TapGestureRecognizer(image);
    tap->addTarget([self, left](ui::GestureRecognizer*) {
      if (!self) return;
      if (left) self->onTapLeftImage();
      else self->onTapRightImage();
    });
    image->addGestureRecognizer(tap);
    contentView()->addSubview(image);
    return image;
  };
  m_leftImage = make(true);
  m_rightImage = make(false);
}

// The right object comes first. Both parameters have the same type, so swapped arguments would
// compile.
void ZQTwoRectImageCell::configurateDataSourceWithRight(const std::shared_ptr<ZQBaseModel>& right,
                                                        const std::shared_ptr<ZQBaseModel>& left) {
  m_rightData = right;
  m_leftData = left;
  configurateWithDataSource(left, m_leftImage);
  configurateWithDataSource(right, m_rightImage);
}

// Sets only what is seen; the object reported by a tap is stored by
// configurateDataSourceWithRight(). Null hides the picture, while an object that is not a topic
// leaves it visible with its image unchanged.
void ZQTwoRectImageCell::configurateWithDataSource(const std::shared_ptr<ZQBaseModel>& data, ui::ImageView* image) {
  if (!image) return;
  image->setHidden(!data);
  if (auto topic = std::dynamic_pointer_cast<ZQTopic>(data))
    zq_setImageWithURL(image, imageUrlWithSizeTail(QStringLiteral("338x170"), topic->cover),
                       ui::ImageStore::named(QStringLiteral("grid_bg_338x170")));
}

void ZQTwoRectImageCell::onTapLeftImage() {
  if (m_delegate.get()) m_delegate.get()->ZQTwoRectImageCellDidSelectDataSource(this, m_leftData);
}

void ZQTwoRectImageCell::onTapRightImage() {
  if (m_delegate.get()) m_delegate.get()->ZQTwoRectImageCellDidSelectDataSource(this, m_rightData);
}

// Frames are computed by hand in layoutSubviews(), so a constraints pass has to ask for a layout.
void ZQTwoRectImageCell::updateConstraints() {
  ui::TableViewCell::updateConstraints();
  setNeedsLayout();
}

void ZQTwoRectImageCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double top = m_topSpace == 0 ? kDefaultSpace : m_topSpace;
  const double bottom = m_bottomSpace == 0 ? kDefaultSpace : m_bottomSpace;
  // At a width of 320 each picture gets (320 - 30) / 2 = 145 points; the left one starts at 10,
  // the right one at 165.
  const double width = (b.width() - 3 * kSide) / 2;
  // Clamped so that a row lower than its two spaces gives height 0 and not a negative one.
  const double height = std::max(0.0, b.height() - top - bottom);
  m_leftImage->setFrame(QRectF(kSide, top, width, height));
  m_rightImage->setFrame(QRectF(2 * kSide + width, top, width, height));
}

}  // namespace zq
