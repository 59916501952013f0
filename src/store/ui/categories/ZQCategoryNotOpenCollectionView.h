#pragma once
// The grid of single categories on the category page: four tiles to a row, 85 high with
// 1-point gaps. It is its own data source; taps go to the page as its delegate.
#include "models/ZQCategory.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"

namespace zq {

class ZQCategoryGroupItemView;

class ZQCategoryNotOpenCell : public ui::CollectionViewCell {
 public:
  explicit ZQCategoryNotOpenCell(const QString& reuseIdentifier = QString(), QObject* parent = nullptr);
  ZQCategoryGroupItemView* itemView() const { return m_itemView; }
  void layoutSubviews() override;

 private:
  ZQCategoryGroupItemView* m_itemView = nullptr;
};

class ZQCategoryNotOpenCollectionView : public ui::CollectionView, public ui::CollectionViewDataSource {
  Q_OBJECT
 public:
  static constexpr double kItemHeight = 85;
  explicit ZQCategoryNotOpenCollectionView(const QRectF& frame, QObject* parent = nullptr);

  const ZQList<ZQBaseCategory>& categories() const { return m_categories; }
  void setCategories(ZQList<ZQBaseCategory> categories);
  // 86 per row of four, less the last gap; 0 for none.
  double cellHeigh() const { return m_cellHeigh; }
  static double heightForCount(qint64 count);

  void bindWithCategory(const ZQBaseCategory& category, ZQCategoryNotOpenCell* cell);
  int numberOfItemsInSection(ui::CollectionView*, int) override { return int(m_categories.size()); }
  ui::CollectionViewCell* cellForItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& path) override;

 private:
  void configurageLayout();

  ZQList<ZQBaseCategory> m_categories;
  double m_cellHeigh = 0;
};

}  // namespace zq
