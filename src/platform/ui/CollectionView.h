#pragma once
// A scroll view of items placed by a flow layout, with cells and supplementary views
// reused by identifier, selection, batch updates checked against the data source
// (a mismatch is logged and becomes a full reload) and scrolling to an item.
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Reusable.h"
#include "platform/ui/ScrollView.h"

#include <QHash>
#include <QSet>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <typeinfo>

namespace zq::ui {

class CollectionView;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfSectionsInCollectionView(CollectionView*) { return 1; }
  virtual int numberOfItemsInSection(CollectionView*, int section) = 0;
  virtual CollectionViewCell* cellForItemAtIndexPath(CollectionView*, const IndexPath& p) = 0;
  virtual CollectionReusableView* viewForSupplementaryElement(CollectionView*, const QString& kind, const IndexPath& p) {
    Q_UNUSED(kind);
    Q_UNUSED(p);
    return nullptr;
  }
};

// The delegate, with the flow layout's per-item questions (negative sizes: the layout's).
class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool shouldSelectItemAtIndexPath(CollectionView*, const IndexPath&) { return true; }
  virtual void didSelectItemAtIndexPath(CollectionView*, const IndexPath&) {}
  virtual void didDeselectItemAtIndexPath(CollectionView*, const IndexPath&) {}
  virtual void willDisplayCell(CollectionView*, CollectionViewCell*, const IndexPath&) {}
  virtual QSizeF sizeForItemAtIndexPath(CollectionView*, const IndexPath&) { return QSizeF(-1, -1); }
  virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView*, int) { return std::nullopt; }
  virtual double minimumLineSpacingForSection(CollectionView*, int) { return -1; }
  virtual double minimumInteritemSpacingForSection(CollectionView*, int) { return -1; }
  virtual QSizeF referenceSizeForHeaderInSection(CollectionView*, int) { return QSizeF(-1, -1); }
  virtual QSizeF referenceSizeForFooterInSection(CollectionView*, int) { return QSizeF(-1, -1); }
};

enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

class CollectionView : public ScrollView {
  Q_OBJECT
 public:
  explicit CollectionView(const CollectionViewFlowLayout& layout = {}, QObject* parent = nullptr);
  ~CollectionView() override;

  CollectionViewFlowLayout& layout() { return m_layout; }
  void setLayout(const CollectionViewFlowLayout& layout);
  void setDataSource(CollectionViewDataSource* dataSource, QObject* owner = nullptr);
  CollectionViewDataSource* dataSource() const;
  void setDelegate(CollectionViewDelegate* delegate, QObject* owner = nullptr);
  CollectionViewDelegate* collectionDelegate() const;

  using CellFactory = std::function<CollectionViewCell*(const QString& id)>;
  void registerCellClass(const QString& reuseIdentifier, CellFactory factory);
  // Cells made with whichever constructor Cell has of (identifier) or ().
  template <typename Cell>
  void registerCellClass(const QString& reuseIdentifier) {
    static_assert(std::is_base_of_v<CollectionViewCell, Cell>, "a collection cell class derives from CollectionViewCell");
    registerCellClass(reuseIdentifier, [](const QString& id) -> CollectionViewCell* { return reusable::make<Cell>(id); });
  }
  // Never null: pooled, else made by the registered factory (a plain cell, logged).
  CollectionViewCell* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& p);
  // The same as a Cell; null, logged with both class names, when the identifier gives a
  // cell of another class (the cell goes back to the pool).
  template <typename Cell>
  Cell* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& p) {
    CollectionViewCell* cell = dequeueReusableCell(reuseIdentifier, p);
    if (auto* typed = dynamic_cast<Cell*>(cell)) return typed;
    returnMismatched(cell, typeid(Cell).name());
    return nullptr;
  }
  using SupplementaryFactory = std::function<CollectionReusableView*(const QString& id)>;
  void registerSupplementaryClass(const QString& kind, const QString& reuseIdentifier, SupplementaryFactory factory);
  CollectionReusableView* dequeueReusableSupplementaryView(const QString& kind, const QString& reuseIdentifier,
                                                           const IndexPath& p);

  void reloadData();
  int numberOfSections() const;
  int numberOfItemsInSection(int section) const;
  void reloadItems(const QList<IndexPath>& paths);
  void insertItems(const QList<IndexPath>& paths);
  void deleteItems(const QList<IndexPath>& paths);
  void insertSections(const QList<int>& sections);
  void deleteSections(const QList<int>& sections);
  // Runs `updates` (insert/delete/reload calls) as one checked batch.
  void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

  QRectF frameForItemAtIndexPath(const IndexPath& p) const;
  QRectF frameForSupplementaryElement(const QString& kind, int section) const;
  IndexPath indexPathForItemAtPoint(const QPointF& point) const;
  IndexPath indexPathForCell(const CollectionViewCell* cell) const;
  CollectionViewCell* cellForItemAtIndexPath(const IndexPath& p) const;
  QList<CollectionViewCell*> visibleCells() const;
  QList<IndexPath> indexPathsForVisibleItems() const;
  void scrollToItemAtIndexPath(const IndexPath& p, CollectionViewScrollPosition position, bool animated);

  bool allowsSelection() const { return m_allowsSelection; }
  void setAllowsSelection(bool on) { m_allowsSelection = on; }
  bool allowsMultipleSelection() const { return m_allowsMultiple; }
  void setAllowsMultipleSelection(bool on) { m_allowsMultiple = on; }
  QList<IndexPath> indexPathsForSelectedItems() const;
  // By code: no delegate calls.
  void selectItemAtIndexPath(const IndexPath& p, bool animated, CollectionViewScrollPosition position);
  void deselectItemAtIndexPath(const IndexPath& p, bool animated);

  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches, TouchEvent* event) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  void touchesCancelled(const TouchSet& touches, TouchEvent* event) override;

 protected:
  void contentOffsetDidChange() override;
  void boundsSizeChanged(const QSizeF& oldSize) override;

 private:
  struct Batch {
    QList<IndexPath> insert, remove, reload;
    QList<int> insertSections, deleteSections;
  };
  void returnMismatched(CollectionViewCell* cell, const char* wantedClass);
  void ensureModel() const;
  // Measures the self-sized items in the visible rect (again while measuring brings new
  // ones into it); the cells made for them are returned for placing.
  std::map<IndexPath, CollectionViewCell*> measureVisibleItems();
  CollectionViewCell* cellFromDataSource(const IndexPath& p);
  void tile();
  void enqueue(CollectionViewCell* cell);
  void recycleSupplementary(CollectionReusableView* v);
  void applyBatch(const Batch& b);
  bool exists(const IndexPath& p) const;

  CollectionViewFlowLayout m_layout;
  WeakDelegate<CollectionViewDataSource> m_dataSource;
  WeakDelegate<CollectionViewDelegate> m_cvDelegate;
  mutable bool m_valid = false;
  mutable CollectionViewFlowLayout::Result m_model;
  // Self-sized items: fitting sizes measured since the last reload, and those that stand
  // at the estimate in the current model.
  std::map<IndexPath, QSizeF> m_measured;
  mutable std::set<IndexPath> m_estimated;
  std::map<IndexPath, CollectionViewCell*> m_visible;
  std::map<std::pair<QString, int>, CollectionReusableView*> m_supplementary;
  QHash<QString, QList<CollectionViewCell*>> m_pool;
  QHash<QString, QList<CollectionReusableView*>> m_supplementaryPool;  // key: kind + "/" + id
  QHash<QString, CellFactory> m_factories;
  QHash<QString, SupplementaryFactory> m_supplementaryFactories;
  QSet<IndexPath> m_selected;
  IndexPath m_touchItem;
  bool m_allowsSelection = true, m_allowsMultiple = false;
  int m_batchDepth = 0;
  Batch m_batch;
};

}  // namespace zq::ui
