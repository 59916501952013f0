/*
 * Shows the items of a data source as cells, keeping views only for what meets the visible bounds.
 * ensureModel asks the data source and delegate for counts and sizes and lets the flow layout turn
 * them into frames, cached in m_model until m_valid is cleared. Each layout pass brings the model
 * up to date, and tile then matches cells and supplementary views to the frames on screen. Views
 * that leave go into pools by reuse identifier, from which the dequeue methods serve the data
 * source. Touches and batch updates work on the same index paths, and a batch ends in a full
 * reload.
 */
#include "platform/ui/CollectionView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LayoutConstraint.h"

#include <cmath>

#include <algorithm>

namespace zq::ui {

namespace {
const char* const kArea = "CollectionView";
// Supplementary views are registered and pooled by kind and identifier together, so the same
// identifier can serve both headers and footers.
QString poolKey(const QString& kind, const QString& id) { return kind + QLatin1Char('/') + id; }
}  // namespace

CollectionView::CollectionView(const CollectionViewFlowLayout& layout, QObject* parent)
    : ScrollView(parent), m_layout(layout) {}

CollectionView::~CollectionView() = default;

// Cells on screen and sizes already measured are kept; the next layout pass moves the cells to
// their new frames.
void CollectionView::setLayout(const CollectionViewFlowLayout& layout) {
  m_layout = layout;
  m_valid = false;
  setNeedsLayout();
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource, QObject* owner) {
  m_dataSource.set(dataSource, owner);
  reloadData();
}

CollectionViewDataSource* CollectionView::dataSource() const {
  return m_dataSource.get();
}

// The same object is also handed to ScrollView as its delegate. Item sizes, insets and spacings
// may come from it, so the model has to be built again.
void CollectionView::setDelegate(CollectionViewDelegate* delegate, QObject* owner) {
  m_cvDelegate.set(delegate, owner);
  ScrollView::setDelegate(delegate, owner);
  m_valid = false;
  setNeedsLayout();
}

CollectionViewDelegate* CollectionView::collectionDelegate() const {
  return m_cvDelegate.get();
}

void CollectionView::registerCellClass(const QString& reuseIdentifier, CellFactory factory) {
  m_factories.insert(reuseIdentifier, std::move(factory));
}

// Gives a pooled cell or a new one, and never null: an identifier without a factory, or a factory
// that returns null, is reported and answered with a plain cell. A pooled cell comes back still
// hidden; tile shows it once it has its place.
CollectionViewCell* CollectionView::dequeueReusableCell(const QString& reuseIdentifier, const IndexPath&) {
  auto it = m_pool.find(reuseIdentifier);
  if (it != m_pool.end() && !it->isEmpty()) {
    CollectionViewCell* c = it->takeLast();
    c->prepareForReuse();
    return c;
  }
  auto f = m_factories.find(reuseIdentifier);
  CollectionViewCell* cell = f != m_factories.end() ? (*f)(reuseIdentifier) : nullptr;
  if (!cell) {
    reportMisuse(kArea, QStringLiteral("no cell class registered for \"%1\"").arg(reuseIdentifier));
    cell = new CollectionViewCell(reuseIdentifier);
  }
  cell->setReuseIdentifier(reuseIdentifier);
  return cell;
}

// The cell is not lost when its class is not the one asked for: it becomes a subview if it was not
// one yet, like the other pooled cells, and goes back to the pool under its own identifier.
void CollectionView::returnMismatched(CollectionViewCell* cell, const char* wantedClass) {
  if (!cell) return;
  reportMisuse(kArea, QStringLiteral("dequeued a %1 where a %2 was asked for")
                          .arg(QLatin1String(cell->metaObject()->className()), reusable::typeName(wantedClass)));
  if (cell->superview() != this) insertSubview(cell, 0);
  enqueue(cell);
}

void CollectionView::registerSupplementaryClass(const QString& kind, const QString& reuseIdentifier,
                                                SupplementaryFactory factory) {
  m_supplementaryFactories.insert(poolKey(kind, reuseIdentifier), std::move(factory));
}

CollectionReusableView* CollectionView::dequeueReusableSupplementaryView(const QString& kind, const QString& id,
                                                                         const IndexPath&) {
  const QString key = poolKey(kind, id);
  auto it = m_supplementaryPool.find(key);
  if (it != m_supplementaryPool.end() && !it->isEmpty()) {
    CollectionReusableView* v = it->takeLast();
    v->prepareForReuse();
    return v;
  }
  auto f = m_supplementaryFactories.find(key);
  CollectionReusableView* v = f != m_supplementaryFactories.end() ? (*f)(id) : nullptr;
  if (!v) {
    reportMisuse(kArea, QStringLiteral("no %1 view registered for \"%2\"").arg(kind, id));
    v = new CollectionReusableView(id);
  }
  v->setReuseIdentifier(id);
  // recycleSupplementary rebuilds the pool key from this property and the identifier. Without it
  // the view would go back under a key that no dequeue asks for.
  v->setProperty("zqKind", kind);
  return v;
}

// Const, so that plain queries such as numberOfSections can build the model when they need it. The
// data source and delegate expect a non-const view, hence the cast.
void CollectionView::ensureModel() const {
  if (m_valid) return;
  auto* self = const_cast<CollectionView*>(this);
  CollectionViewDataSource* ds = dataSource();
  CollectionViewDelegate* d = collectionDelegate();
  CollectionViewFlowLayout::Source src;
  src.sections = [=] { return ds ? ds->numberOfSectionsInCollectionView(self) : 0; };
  src.items = [=](int s) { return ds ? ds->numberOfItemsInSection(self, s) : 0; };
  // Filled again by the size callback below while the layout runs; afterwards it holds exactly the
  // items whose frames rest on an estimate.
  m_estimated.clear();
  const bool selfSizing = !m_layout.estimatedItemSize.isEmpty();
  if (d || selfSizing) {
    // The delegate's size comes first, and a negative width means it has none to give. Then
    // follows the layout's fixed item size, unless an estimated size is set; in that case a
    // measured size is used if there is one, and otherwise the estimate, with the item noted for
    // measuring.
    src.itemSize = [this, d, self, selfSizing](const IndexPath& p) {
      const QSizeF s = d ? d->sizeForItemAtIndexPath(self, p) : QSizeF(-1, -1);
      if (s.width() >= 0) return s;
      if (!selfSizing) return m_layout.itemSize;
      if (auto it = m_measured.find(p); it != m_measured.end()) return it->second;
      m_estimated.insert(p);
      return m_layout.estimatedItemSize;
    };
  }
  // A negative spacing or width, or an empty optional for the inset, stands for the layout's own
  // value, so a delegate may answer for some sections only. Zero is a real answer: a line spacing
  // of 0 puts the lines edge to edge.
  if (d) {
    const auto& l = m_layout;
    src.inset = [=, &l](int s) { return d->insetForSectionAtIndex(self, s).value_or(l.sectionInset); };
    src.lineSpacing = [=, &l](int s) {
      const double v = d->minimumLineSpacingForSection(self, s);
      return v < 0 ? l.minimumLineSpacing : v;
    };
    src.interitemSpacing = [=, &l](int s) {
      const double v = d->minimumInteritemSpacingForSection(self, s);
      return v < 0 ? l.minimumInteritemSpacing : v;
    };
    src.headerSize = [=, &l](int s) {
      const QSizeF v = d->referenceSizeForHeaderInSection(self, s);
      return v.width() < 0 ? l.headerReferenceSize : v;
    };
    src.footerSize = [=, &l](int s) {
      const QSizeF v = d->referenceSizeForFooterInSection(self, s);
      return v.width() < 0 ? l.footerReferenceSize : v;
    };
  }
  m_model = m_layout.layout(bounds().size(), src);
  // Set before setContentSize, so that a call back into this class from there finds a finished
  // model instead of starting another one.
  m_valid = true;
  self->setContentSize(m_model.contentSize);
}

int CollectionView::numberOfSections() const {
  ensureModel();
  return int(m_model.sections.size());
}

int CollectionView::numberOfItemsInSection(int section) const {
  ensureModel();
  return section >= 0 && section < int(m_model.sections.size()) ? int(m_model.sections[size_t(section)].items.size()) : 0;
}

// A section past the end has 0 items, so the row test rejects it as well. The model's vectors may
// be indexed with a path only after this check or when the path came from the model itself.
bool CollectionView::exists(const IndexPath& p) const {
  return p.section >= 0 && p.row >= 0 && p.row < numberOfItemsInSection(p.section);
}

// Every view on screen goes to its pool, so the next layout pass asks the data source anew for
// each item. Selection and measured sizes belong to the old items and are dropped.
void CollectionView::reloadData() {
  for (auto& [p, c] : m_visible) enqueue(c);
  m_visible.clear();
  for (auto& [k, v] : m_supplementary) recycleSupplementary(v);
  m_supplementary.clear();
  m_selected.clear();
  m_measured.clear();
  m_valid = false;
  setNeedsLayout();
}

// The cell stays a hidden subview while it waits. The highlight is cleared here because a touch
// may still be on the cell when it leaves the screen.
void CollectionView::enqueue(CollectionViewCell* cell) {
  cell->setHidden(true);
  cell->setHighlighted(false);
  m_pool[cell->reuseIdentifier()].append(cell);
}

void CollectionView::recycleSupplementary(CollectionReusableView* v) {
  v->setHidden(true);
  m_supplementaryPool[poolKey(v->property("zqKind").toString(), v->reuseIdentifier())].append(v);
}

// Scrolling changes which items are visible but not their frames, so the model is kept. With no
// valid model there is nothing to do: whoever cleared it has asked for layout already.
void CollectionView::contentOffsetDidChange() {
  if (m_valid) setNeedsLayout();
}

// Frames depend on the size of the bounds, and the measured sizes were taken under the old one, so
// both are worked out again.
void CollectionView::boundsSizeChanged(const QSizeF& oldSize) {
  ScrollView::boundsSizeChanged(oldSize);
  m_measured.clear();
  m_valid = false;
  setNeedsLayout();
}

void CollectionView::layoutSubviews() {
  ScrollView::layoutSubviews();
  ensureModel();
  tile();
}

// Always gives a cell that can be placed. A null cell, or one already shown for another item, is
// replaced by a plain one, as a single view cannot stand in two places.
CollectionViewCell* CollectionView::cellFromDataSource(const IndexPath& p) {
  CollectionViewDataSource* ds = dataSource();
  CollectionViewCell* c = ds ? ds->cellForItemAtIndexPath(this, p) : nullptr;
  bool shown = false;
  for (const auto& [q, v] : m_visible) shown = shown || v == c;
  if (!c || shown) {
    reportMisuse(kArea, QStringLiteral("data source gave no usable cell for item (%1, %2)").arg(p.section).arg(p.row));
    c = new CollectionViewCell(QStringLiteral("__fallback"));
  }
  // A data source may hand over a cell it kept itself while that cell waits in a pool. Left there,
  // it could be dequeued for a second item.
  for (auto& list : m_pool) list.removeOne(c);
  // Index 0 puts cells at the back, behind the supplementary views, which tile adds with
  // addSubview.
  if (c->superview() != this) insertSubview(c, 0);
  return c;
}

// Replaces estimates by real sizes for the items on screen and lays out again until no visible
// item rests on an estimate. With a view 600 high and one column without spacing, an estimate of
// 100 shows six items; if they measure 50 they fill only 300, so the next pass measures six more.
// Each item measured leaves the estimates, which ends the loop. The cells made on the way are
// returned, so that tile uses them instead of asking the data source twice.
std::map<IndexPath, CollectionViewCell*> CollectionView::measureVisibleItems() {
  std::map<IndexPath, CollectionViewCell*> made;
  for (bool measured = !m_estimated.empty(); measured;) {
    measured = false;
    const QRectF vis = bounds();
    // A copy, because ensureModel clears and refills m_estimated, and the data source called in
    // the loop may cause that.
    const std::set<IndexPath> estimated = m_estimated;
    for (const IndexPath& p : estimated) {
      const QRectF r = m_model.sections[size_t(p.section)].items[size_t(p.row)];
      if (!r.intersects(vis)) continue;
      CollectionViewCell* c = cellForItemAtIndexPath(p);
      if (!c) {
        auto it = made.find(p);
        if (it == made.end()) it = made.emplace(p, cellFromDataSource(p)).first;
        c = it->second;
      }
      Animator::performWithoutAnimation([&] { c->setFrame(r); });
      QSizeF s = cellFittingSize(c, c->contentView(), QSizeF(-1, -1));
      // Written as a negated comparison so that NaN, for which every comparison is false, is
      // refused along with negative sizes.
      if (!(s.width() >= 0) || !(s.height() >= 0) || !std::isfinite(s.width()) || !std::isfinite(s.height())) {
        reportMisuse(kArea, QStringLiteral("cell of item (%1, %2) fits no usable size").arg(p.section).arg(p.row));
        s = m_layout.estimatedItemSize;
      }
      // The estimate put in for an unusable size is stored as well; otherwise the item would be
      // measured again in every pass.
      m_measured[p] = s;
      measured = true;
    }
    if (!measured) break;
    m_valid = false;
    ensureModel();
  }
  return made;
}

// Runs in a fixed order: measure, keep the cells whose items are still visible, pool the rest,
// then fetch cells for the new items. Pooling before fetching lets a cell that has just scrolled
// out serve an item that scrolls in during the same pass.
void CollectionView::tile() {
  std::map<IndexPath, CollectionViewCell*> made = measureVisibleItems();
  const QRectF vis = bounds();
  // An empty frame shows nothing, so a section with a header size of zero never asks the data
  // source for a header.
  auto shows = [&](const QRectF& r) { return r.width() > 0 && r.height() > 0 && r.intersects(vis); };
  std::map<IndexPath, CollectionViewCell*> next;
  std::vector<IndexPath> added;
  for (int s = 0; s < int(m_model.sections.size()); ++s) {
    const auto& items = m_model.sections[size_t(s)].items;
    for (int i = 0; i < int(items.size()); ++i) {
      if (!shows(items[size_t(i)])) continue;
      const IndexPath p(s, i);
      auto it = m_visible.find(p);
      if (it != m_visible.end()) {
        next.emplace(p, it->second);
        m_visible.erase(it);
      } else {
        added.push_back(p);
      }
    }
  }
  for (auto& [p, c] : m_visible) enqueue(c);
  // From here m_visible holds just the kept cells, against which cellFromDataSource checks for a
  // cell handed out twice. New ones join it one by one below.
  m_visible.swap(next);
  CollectionViewDataSource* ds = dataSource();
  for (const IndexPath& p : added) {
    auto m = made.find(p);
    CollectionViewCell* c = nullptr;
    if (m != made.end()) {
      c = m->second;
      made.erase(m);
    } else {
      c = cellFromDataSource(p);
    }
    c->setHidden(false);
    c->setSelected(m_selected.contains(p));
    // A new cell may carry the frame of the item it showed before. Setting the new frame without
    // animation keeps it from sliding in from there.
    Animator::performWithoutAnimation([&] { c->setFrame(m_model.sections[size_t(p.section)].items[size_t(p.row)]); });
    m_visible.emplace(p, c);
    if (CollectionViewDelegate* d = collectionDelegate()) d->willDisplayCell(this, c, p);
  }
  // These were made for measuring, but the real sizes then pushed their items out of view.
  for (auto& [p, c] : made) enqueue(c);
  // Moves the kept cells, this time within whatever animation is running; the added ones already
  // have this frame.
  for (auto& [p, c] : m_visible) c->setFrame(m_model.sections[size_t(p.section)].items[size_t(p.row)]);

  // Supplementary views.
  std::map<std::pair<QString, int>, CollectionReusableView*> sup;
  for (int s = 0; s < int(m_model.sections.size()); ++s) {
    for (const char* kind : {kCollectionElementKindSectionHeader, kCollectionElementKindSectionFooter}) {
      const QString k = QLatin1String(kind);
      const QRectF r = frameForSupplementaryElement(k, s);
      if (!shows(r)) continue;
      auto key = std::make_pair(k, s);
      auto it = m_supplementary.find(key);
      CollectionReusableView* v = nullptr;
      if (it != m_supplementary.end()) {
        v = it->second;
        m_supplementary.erase(it);
      } else if (ds) {
        v = ds->viewForSupplementaryElement(this, k, IndexPath(s, 0));
        if (!v) continue;
        // A view the data source made without dequeuing has no kind yet, and recycleSupplementary
        // needs one to choose the pool.
        if (!v->property("zqKind").isValid()) v->setProperty("zqKind", k);
        for (auto& list : m_supplementaryPool) list.removeOne(v);
      }
      if (!v) continue;
      if (v->superview() != this) addSubview(v);
      v->setHidden(false);
      v->setFrame(r);
      sup.emplace(key, v);
    }
  }
  // What is left was shown in the last pass but is not wanted now.
  for (auto& [k, v] : m_supplementary) recycleSupplementary(v);
  m_supplementary.swap(sup);
}

QRectF CollectionView::frameForItemAtIndexPath(const IndexPath& p) const {
  if (!exists(p)) return {};
  return m_model.sections[size_t(p.section)].items[size_t(p.row)];
}

QRectF CollectionView::frameForSupplementaryElement(const QString& kind, int section) const {
  ensureModel();
  if (section < 0 || section >= int(m_model.sections.size())) return {};
  const auto& s = m_model.sections[size_t(section)];
  // Any kind other than the header's is answered with the footer's frame.
  return kind == QLatin1String(kCollectionElementKindSectionHeader) ? s.header : s.footer;
}

// Left and top edges belong to an item, right and bottom edges do not. With items from 0 to 50 and
// from 50 to 100, a point at 50 hits only the second. A point in the spacing gives a default path,
// which the touch methods take as no item.
IndexPath CollectionView::indexPathForItemAtPoint(const QPointF& point) const {
  ensureModel();
  for (int s = 0; s < int(m_model.sections.size()); ++s) {
    const auto& items = m_model.sections[size_t(s)].items;
    for (int i = 0; i < int(items.size()); ++i) {
      const QRectF& r = items[size_t(i)];
      if (point.x() >= r.left() && point.x() < r.right() && point.y() >= r.top() && point.y() < r.bottom())
        return IndexPath(s, i);
    }
  }
  return {};
}

IndexPath CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
  for (const auto& [p, c] : m_visible)
    if (c == cell) return p;
  return {};
}

CollectionViewCell* CollectionView::cellForItemAtIndexPath(const IndexPath& p) const {
  auto it = m_visible.find(p);
  return it == m_visible.end() ? nullptr : it->second;
}

QList<CollectionViewCell*> CollectionView::visibleCells() const {
  QList<CollectionViewCell*> out;
  for (const auto& [p, c] : m_visible) out << c;
  return out;
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const {
  QList<IndexPath> out;
  for (const auto& [p, c] : m_visible) out << p;
  return out;
}

// Take an item from 500 to 600 in a view 400 high, with insets of 20 at the top and 10 at the
// bottom. Top gives an offset of 500 - 20 = 480, Bottom 600 - 400 + 10 = 210, and
// CenteredVertically 550 - 200 = 350. Each position changes one axis and leaves the other where it
// is.
void CollectionView::scrollToItemAtIndexPath(const IndexPath& p, CollectionViewScrollPosition position, bool animated) {
  if (!exists(p)) {
    reportMisuse(kArea, QStringLiteral("scroll to missing item (%1, %2)").arg(p.section).arg(p.row));
    return;
  }
  const QRectF r = frameForItemAtIndexPath(p);
  const QSizeF size = bounds().size();
  const EdgeInsets in = contentInset();
  QPointF o = contentOffset();
  switch (position) {
    case CollectionViewScrollPosition::Top: o.setY(r.top() - in.top); break;
    case CollectionViewScrollPosition::CenteredVertically: o.setY(r.center().y() - size.height() / 2); break;
    case CollectionViewScrollPosition::Bottom: o.setY(r.bottom() - size.height() + in.bottom); break;
    case CollectionViewScrollPosition::Left: o.setX(r.left() - in.left); break;
    case CollectionViewScrollPosition::CenteredHorizontally: o.setX(r.center().x() - size.width() / 2); break;
    case CollectionViewScrollPosition::Right: o.setX(r.right() - size.width() + in.right); break;
    // Moves only as far as needed to bring the item in, on each axis by itself; an item already in
    // full view causes no move.
    case CollectionViewScrollPosition::None: {
      const QRectF vis = bounds();
      if (r.top() < vis.top()) o.setY(r.top());
      else if (r.bottom() > vis.bottom()) o.setY(r.bottom() - size.height());
      if (r.left() < vis.left()) o.setX(r.left());
      else if (r.right() > vis.right()) o.setX(r.right() - size.width());
    }
  }
  // std::clamp needs its lower bound not to exceed the upper one. Where the maximum lies below the
  // minimum, the offset is pinned to the minimum.
  const QPointF lo = minimumContentOffset(), hi = maximumContentOffset();
  o.setX(std::clamp(o.x(), lo.x(), std::max(lo.x(), hi.x())));
  o.setY(std::clamp(o.y(), lo.y(), std::max(lo.y(), hi.y())));
  setContentOffset(o, animated);
}

QList<IndexPath> CollectionView::indexPathsForSelectedItems() const {
  QList<IndexPath> out(m_selected.begin(), m_selected.end());
  std::sort(out.begin(), out.end());
  return out;
}

// Selection from code: the delegate is neither asked nor told, unlike in touchesEnded.
void CollectionView::selectItemAtIndexPath(const IndexPath& p, bool animated, CollectionViewScrollPosition position) {
  if (!exists(p)) {
    reportMisuse(kArea, QStringLiteral("select missing item (%1, %2)").arg(p.section).arg(p.row));
    return;
  }
  // The loop runs over a copy of the selection, so deselecting may change m_selected meanwhile.
  if (!m_allowsMultiple)
    for (const IndexPath& q : indexPathsForSelectedItems()) deselectItemAtIndexPath(q, animated);
  m_selected.insert(p);
  if (auto* c = cellForItemAtIndexPath(p)) c->setSelected(true);
  if (position != CollectionViewScrollPosition::None) scrollToItemAtIndexPath(p, position, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& p, bool) {
  m_selected.remove(p);
  if (auto* c = cellForItemAtIndexPath(p)) c->setSelected(false);
}

// Only remembers and highlights the item; the selection changes when the touch ends. When
// selection is not allowed the remembered path stays invalid, and touchesEnded stops there.
void CollectionView::touchesBegan(const TouchSet& touches, TouchEvent*) {
  m_touchItem = IndexPath();
  if (touches.isEmpty() || !m_allowsSelection) return;
  m_touchItem = indexPathForItemAtPoint(touches.first()->locationInView(this));
  if (auto* c = cellForItemAtIndexPath(m_touchItem)) c->setHighlighted(true);
}

void CollectionView::touchesEnded(const TouchSet& touches, TouchEvent*) {
  const IndexPath p = m_touchItem;
  // Cleared before the delegate is called, so no touch is pending if the delegate changes the
  // view.
  m_touchItem = IndexPath();
  if (auto* c = cellForItemAtIndexPath(p)) c->setHighlighted(false);
  // The finger must lift over the item it came down on; sliding to another one selects neither.
  if (!p.isValid() || touches.isEmpty() || indexPathForItemAtPoint(touches.first()->locationInView(this)) != p) return;
  CollectionViewDelegate* d = collectionDelegate();
  // With multiple selection a second tap deselects, and shouldSelectItemAtIndexPath is not asked.
  if (m_allowsMultiple && m_selected.contains(p)) {
    deselectItemAtIndexPath(p, true);
    if (d) d->didDeselectItemAtIndexPath(this, p);
    return;
  }
  if (d && !d->shouldSelectItemAtIndexPath(this, p)) return;
  // The old selection is removed and reported before the new one. The tapped item itself is
  // skipped: tapping a selected item again sends didSelect without a didDeselect before it.
  if (!m_allowsMultiple)
    for (const IndexPath& q : indexPathsForSelectedItems()) {
      if (q == p) continue;
      deselectItemAtIndexPath(q, true);
      if (d) d->didDeselectItemAtIndexPath(this, q);
    }
  m_selected.insert(p);
  if (auto* c = cellForItemAtIndexPath(p)) c->setSelected(true);
  if (d) d->didSelectItemAtIndexPath(this, p);
}

void CollectionView::touchesCancelled(const TouchSet&, TouchEvent*) {
  if (auto* c = cellForItemAtIndexPath(m_touchItem)) c->setHighlighted(false);
  m_touchItem = IndexPath();
}

// ---- updates ----

void CollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
  // Calls may nest, and changes are collected until the outermost one returns. insertItems and its
  // siblings each open a batch of their own, so on their own they apply at once, and inside
  // another batch they only add to it.
  ++m_batchDepth;
  if (updates) updates();
  if (--m_batchDepth == 0) {
    // Taken out of m_batch first, because applying calls the data source and lays out, and either
    // may start a new batch.
    Batch b = std::move(m_batch);
    m_batch = Batch();
    applyBatch(b);
  }
  if (completion) {
    // The completion goes through the Animator with an empty animation of zero length, and is
    // dropped if the view has been destroyed by then.
    QPointer<CollectionView> self(this);
    Animator::animate(0, [] {}, [self, completion](bool finished) {
      if (self) completion(finished);
    });
  }
}

void CollectionView::reloadItems(const QList<IndexPath>& paths) {
  performBatchUpdates([&] { m_batch.reload += paths; });
}
void CollectionView::insertItems(const QList<IndexPath>& paths) {
  performBatchUpdates([&] { m_batch.insert += paths; });
}
void CollectionView::deleteItems(const QList<IndexPath>& paths) {
  performBatchUpdates([&] { m_batch.remove += paths; });
}
void CollectionView::insertSections(const QList<int>& sections) {
  performBatchUpdates([&] { m_batch.insertSections += sections; });
}
void CollectionView::deleteSections(const QList<int>& sections) {
  performBatchUpdates([&] { m_batch.deleteSections += sections; });
}

// Checks the announced changes against what the data source now says, then reloads in either case;
// a mismatch is reported and costs the selection.
void CollectionView::applyBatch(const Batch& b) {
  // There are no old counts to compare with, and the layout pass asked for here reads the new data
  // anyway.
  if (!m_valid) {
    setNeedsLayout();
    return;
  }
  CollectionViewDataSource* ds = dataSource();
  const int oldSections = int(m_model.sections.size());
  const int newSections = ds ? std::max(0, ds->numberOfSectionsInCollectionView(this)) : 0;
  QString problem;
  if (newSections != oldSections + int(b.insertSections.size()) - int(b.deleteSections.size()))
    problem = QStringLiteral("section count %1 disagrees with the updates").arg(newSections);
  // Items are checked only while no section comes or goes, since otherwise section s would not be
  // the same one before and after. A section of 5 items with 2 inserted and 1 deleted must now
  // report 6.
  if (problem.isEmpty() && b.insertSections.isEmpty() && b.deleteSections.isEmpty()) {
    for (int s = 0; s < oldSections && problem.isEmpty(); ++s) {
      const int oldN = int(m_model.sections[size_t(s)].items.size());
      int ins = 0, del = 0;
      for (const IndexPath& p : b.insert)
        if (p.section == s) ++ins;
      for (const IndexPath& p : b.remove) {
        if (p.section == s) ++del;
        if (p.section == s && (p.row < 0 || p.row >= oldN)) problem = QStringLiteral("delete of missing item %1").arg(p.row);
      }
      // ds cannot be null here: without a data source the new section count is 0, and the check
      // above lets that pass only if there were no old sections, so the loop does not run.
      const int newN = ds->numberOfItemsInSection(this, s);
      if (problem.isEmpty() && newN != oldN + ins - del)
        problem = QStringLiteral("section %1 has %2 items, not %3 + %4 - %5").arg(s).arg(newN).arg(oldN).arg(ins).arg(del);
    }
  }
  if (!problem.isEmpty()) reportMisuse(kArea, problem + QStringLiteral("; reloading everything"));
  // Cells are asked again for every item on screen; selection survives where it can.
  const QSet<IndexPath> selected = m_selected;
  reloadData();
  // Inserting or deleting shifts the index paths of later items, so the old selection could point
  // to others. It is put back only for a pure reload, and before layoutIfNeeded, because tile
  // gives the new cells their selected state from m_selected.
  const bool sameItems = b.insert.isEmpty() && b.remove.isEmpty() && b.insertSections.isEmpty() && b.deleteSections.isEmpty();
  if (problem.isEmpty() && sameItems) m_selected = selected;
  layoutIfNeeded();
}

}  // namespace zq::ui
