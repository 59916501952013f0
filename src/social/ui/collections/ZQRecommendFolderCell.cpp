/*
 * Fills the six tiles of a grid row from a list of collections and turns a tap on a tile back into
 * its collection. The list is kept next to the tiles, so that tapItem() can look up by position
 * what setDataSource() has drawn.
 */
#include "social/ui/collections/ZQRecommendFolderCell.h"

#include <QPointer>

#include "app/ZQTools.h"
#include "base/ImageAddition.h"
#include "base/ImageWebCache.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/groups/ZQRecommendGroupItem.h"

namespace zq {

namespace {
// Height over width of a cover: a tile 90 wide gets a cover 127 high.
constexpr double kCoverRatio = 254.0 / 180.0;

ui::Image scaled(const ui::Image& image, const QSizeF& size) {
  if (image.isNull()) return image;
  return scaleToSize(image, size);
}
}  // namespace

QString ZQRecommendFolderCell::tileCoverUrl(const QString& cover) {
  if (!cover.contains(QLatin1String("bookpic"))) return cover;
  return ZQTools::getNewImageUrlWithTail(QStringLiteral("180x254"), cover);
}

ZQRecommendFolderCell::ZQRecommendFolderCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRecommendTileGridCell(style, reuseIdentifier, 1, parent) {
  registerListenCollectionArt();
}

void ZQRecommendFolderCell::setDataSource(const ZQList<ZQListenCollection>& collections) {
  // Keeps the index below within the list. A short list leaves both the old tiles and the old
  // data, so taps still match what is shown; entries after the sixth are stored but not drawn.
  if (collections.size() < kTileCount) return;
  m_dataSource = collections;
  for (int i = 0; i < kTileCount; ++i) {
    ZQRecommendGroupItem* item = items().at(i);
    // An entry may be null; its tile then gets an empty address and an empty title, and tapItem()
    // ignores it.
    const auto& collection = collections.at(i);
    const double w = item->frame().width();
    const QSizeF size(w, w * kCoverRatio);
    const ui::Image placeholder = scaled(ui::ImageStore::named(QStringLiteral("square_default")), size);
    const QString url = collection ? tileCoverUrl(collection->collectionCover) : QString();
    // The load may finish after the tile is gone, so the callback holds a guarded pointer. A null
    // image leaves the cover as it is.
    QPointer<ui::ImageView> cover(item->coverImageView());
    zq_setImageWithURL(item->coverImageView(), url, placeholder,
                       [cover, size](const ui::Image& image, const std::optional<NetError>&, ImageCacheType,
                                     const QUrl&) {
                         if (cover && !image.isNull()) cover->setImage(scaled(image, size));
                       });
    item->titleLabel()->setText(collection ? collection->collectionName : QString());
    item->sizeTitleToFit();
  }
}

void ZQRecommendFolderCell::tapItem(int tag) {
  // Tags count up from kFirstTag, so kFirstTag + 2 is entry 2. Before any data is set the list is
  // empty and every tap is dropped.
  const int index = tag - kFirstTag;
  if (!m_selectItemHandler || index < 0 || index >= m_dataSource.size()) return;
  const auto collection = m_dataSource.at(index);
  if (collection) m_selectItemHandler(collection);
}

}  // namespace zq
