/*
 * Fills the six tiles of the grid row with listener groups and turns a tile's tag back into the
 * group it shows. The base class builds and places the tiles; this class keeps the list that the
 * tiles and the taps share.
 */
#include "social/ui/groups/ZQRecommendGroupCell.h"

#include "base/ImageWebCache.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/ui/groups/ZQRecommendGroupItem.h"
#include "social/ui/groups/ZQGroupMembersArt.h"

namespace zq {

ZQRecommendGroupCell::ZQRecommendGroupCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRecommendTileGridCell(style, reuseIdentifier, 0, parent) {
  registerGroupMembersArt();
  // Shows the placeholder until the first accepted list arrives.
  for (ZQRecommendGroupItem* item : items()) {
    item->coverImageView()->setImage(ui::ImageStore::named(QStringLiteral("square_default")));
  }
}

void ZQRecommendGroupCell::setDataSource(const ZQList<ZQListenerGroupDetail>& groups) {
  // Returns before storing the list, so m_dataSource keeps matching what the tiles display.
  if (groups.size() < kTileCount) return;
  m_dataSource = groups;
  for (int i = 0; i < kTileCount; ++i) {
    ZQRecommendGroupItem* item = items().at(i);
    const auto& group = groups.at(i);
    // A null entry clears its tile to an empty title and an empty address, so a reused row shows
    // no text of an earlier group.
    zq_setImageWithURL(item->coverImageView(), group ? group->cover : QString(),
                       ui::ImageStore::named(QStringLiteral("square_default")));
    item->titleLabel()->setText(group ? group->groupName : QString());
    // The title's frame is as high as its text, so it has to be measured again after each change.
    item->sizeTitleToFit();
  }
}

void ZQRecommendGroupCell::tapItem(int tag) {
  if (!m_selectItemHandler) return;
  // Tag 103 gives index 3. An index outside the stored list, as with a row that was never filled,
  // hands over null.
  const int index = tag - kFirstTag;
  m_selectItemHandler(index >= 0 && index < m_dataSource.size() ? m_dataSource.at(index) : nullptr);
}

}  // namespace zq
