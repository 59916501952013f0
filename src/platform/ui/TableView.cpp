/*
 * Shows a long list with cells just for the rows in the visible rect. rebuildModel caches counts
 * and heights from the data source and delegate in m_sections, restack turns them into positions,
 * and tile turns those into cells, headers, footers and the index strip. Height setters and
 * reloadData mark the cache invalid and ask for layout; ensureModel rebuilds it at the next read.
 * Batched updates compare the old cache with the new counts, carry surviving cells, selection and
 * measured heights to their new paths, then rebuild and tile. Cells that leave are pooled by reuse
 * identifier, or deleted when they have none.
 */
#include "platform/ui/TableView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Localizable.h"
#include "platform/ui/MenuController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableViewIndex.h"
#include "platform/ui/TextMetrics.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zq::ui {

namespace {
// Pool key of the title views that makeSupplementary builds itself. A class registered under the
// same identifier would share that pool.
const QString kTitleHeaderId = QStringLiteral("__title");
const char* const kTableArea = "TableView";

// The range is half open. With 100 to 500 visible, a 44-high row at 56 ends at exactly 100 and is
// out, while one at 57 is in.
bool intersectsRow(double top, double height, double visTop, double visBottom) {
  if (height <= 0) return top >= visTop && top < visBottom;  // a 0-high row still exists
  return top < visBottom && top + height > visTop;
}
// Start (for a row coming in) or end (for one going out) of a row's animation: faded,
// or one row height above (top) or below (bottom) its place, behind its neighbours.
void applyRowAnimationOffset(TableViewCell* cell, const QRectF& place, TableViewRowAnimation a) {
  switch (a) {
    case TableViewRowAnimation::Top: cell->setFrame(place.translated(0, -place.height())); break;
    case TableViewRowAnimation::Bottom: cell->setFrame(place.translated(0, place.height())); break;
    // Callers pass kinds that went through normalizedRowAnimation and leave None out, so what
    // arrives here is Fade.
    default: cell->setAlpha(0); break;
  }
}

}  // namespace

TableView::TableView(Style style, QObject* parent) : ScrollView(parent), m_style(style) {
  setBackgroundColor(style == Style::Grouped ? QColor(0xef, 0xef, 0xf4) : QColor(Qt::white));
  setAlwaysBounceVertical(true);
  auto* swipe = new SwipeGestureRecognizer(this);
  swipe->direction = SwipeGestureRecognizer::Left;
  // The swipe's place may be on no row at all; beginSwipeToDelete turns such a path away itself.
  swipe->addTarget([this](GestureRecognizer* r) {
    if (r->state() != GestureState::Ended) return;
    beginSwipeToDelete(indexPathForRowAtPoint(r->locationInView(this)));
  });
  addGestureRecognizer(swipe);
  // A long press shows the edit menu only when the delegate wants one for the row, so
  // that a long hold elsewhere still ends in a normal selection.
  auto* press = new LongPressGestureRecognizer(this);
  press->shouldBegin = [this](GestureRecognizer* r) {
    const IndexPath p = indexPathForRowAtPoint(r->locationInView(this));
    TableViewDelegate* d = tableDelegate();
    if (m_editing || !cellForRowAtIndexPath(p) || !d || !d->shouldShowMenuForRowAtIndexPath(this, p)) return false;
    // Kept from the moment the press is allowed, so the menu opens for the row that was approved
    // and not for wherever the finger is when Began arrives.
    m_menuRow = p;
    return true;
  };
  press->addTarget([this](GestureRecognizer* r) {
    if (r->state() == GestureState::Began) showMenuForRow(m_menuRow);
  });
  addGestureRecognizer(press);
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource* dataSource, QObject* owner) {
  m_dataSource.set(dataSource, owner);
  reloadData();
}

TableViewDataSource* TableView::dataSource() const {
  return m_dataSource.get();
}

// One object serves both as row delegate and as scroll delegate. Row heights come from it, hence
// the reload.
void TableView::setDelegate(TableViewDelegate* delegate, QObject* owner) {
  m_tableDelegate.set(delegate, owner);
  ScrollView::setDelegate(delegate, owner);
  reloadData();
}

TableViewDelegate* TableView::tableDelegate() const {
  return m_tableDelegate.get();
}

// Applies to rows whose delegate answers kTableViewAutomaticDimension, or when there is no
// delegate. If this value is automatic too, those rows are sized by their cells. The model is just
// marked stale, so several setters in a row cost one rebuild.
void TableView::setRowHeight(double h) {
  m_rowHeight = h;
  m_modelValid = false;
  setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double h) {
  m_headerHeight = h;
  m_modelValid = false;
  setNeedsLayout();
}

void TableView::setSectionFooterHeight(double h) {
  m_footerHeight = h;
  m_modelValid = false;
  setNeedsLayout();
}

// Separators do not affect heights, so placing the visible cells again is enough. Pooled cells
// pick up the new style when showRow places them.
void TableView::setSeparatorStyle(SeparatorStyle s) {
  m_separatorStyle = s;
  for (auto& [p, cell] : m_visible) placeCell(cell, p);
}

void TableView::setSeparatorColor(const QColor& c) {
  m_separatorColor = c;
  for (auto& [p, cell] : m_visible) placeCell(cell, p);
}

void TableView::setSeparatorInset(const EdgeInsets& inset) {
  m_separatorInset = inset;
  for (auto& [p, cell] : m_visible) placeCell(cell, p);
}

// The table deletes a header it replaces. Passing the same view again keeps it and rebuilds the
// model, which is how a changed header height comes to count.
void TableView::setTableHeaderView(View* view) {
  if (m_tableHeader && m_tableHeader != view) {
    m_tableHeader->removeFromSuperview();
    m_tableHeader->deleteLater();
  }
  m_tableHeader = view;
  if (view) addSubview(view);
  m_modelValid = false;
  // Rebuilt now and not at the next layout, so the content size already includes the header when
  // this returns.
  ensureModel();
  setNeedsLayout();
}

// Ownership works as for the header. restack adds the footer's height after the last section, so
// it lengthens the content without shifting rows.
void TableView::setTableFooterView(View* view) {
  if (m_tableFooter && m_tableFooter != view) {
    m_tableFooter->removeFromSuperview();
    m_tableFooter->deleteLater();
  }
  m_tableFooter = view;
  if (view) addSubview(view);
  m_modelValid = false;
  ensureModel();
  setNeedsLayout();
}

// ---- reuse ----

void TableView::registerCellClass(const QString& reuseIdentifier, CellFactory factory) {
  m_factories.insert(reuseIdentifier, std::move(factory));
}

// Null means the pool has nothing under this identifier and the caller makes its own cell. A
// pooled cell is still a hidden subview of the table; makeCell shows it again.
TableViewCell* TableView::dequeueReusableCell(const QString& reuseIdentifier) {
  auto it = m_pool.find(reuseIdentifier);
  if (it == m_pool.end() || it->isEmpty()) return nullptr;
  TableViewCell* cell = it->takeLast();
  cell->prepareForReuse();
  return cell;
}

// Tries the pool, then the registered factory, then a plain cell, so the caller gets a cell in
// each case.
TableViewCell* TableView::dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath) {
  Q_UNUSED(indexPath);
  if (TableViewCell* cell = dequeueReusableCell(reuseIdentifier)) return cell;
  auto f = m_factories.find(reuseIdentifier);
  if (f == m_factories.end()) {
    reportMisuse(kTableArea, QStringLiteral("no cell class registered for \"%1\"").arg(reuseIdentifier));
    return new TableViewCell(TableViewCell::Style::Default, reuseIdentifier);
  }
  TableViewCell* cell = (*f)(reuseIdentifier);
  if (!cell) cell = new TableViewCell(TableViewCell::Style::Default, reuseIdentifier);
  // enqueueCell pools by this identifier. A factory's cell that lacked it would be deleted on
  // leaving the screen instead of being reused.
  cell->setReuseIdentifier(reuseIdentifier);
  return cell;
}

void TableView::registerHeaderFooterClass(const QString& reuseIdentifier, HeaderFooterFactory factory) {
  m_headerFactories.insert(reuseIdentifier, std::move(factory));
}

// Looks in the pool without reporting a miss, which lets makeSupplementary use kTitleHeaderId with
// no factory registered for it.
TableViewHeaderFooterView* TableView::pooledHeaderFooterView(const QString& reuseIdentifier) {
  auto it = m_headerPool.find(reuseIdentifier);
  if (it == m_headerPool.end() || it->isEmpty()) return nullptr;
  TableViewHeaderFooterView* v = it->takeLast();
  v->prepareForReuse();
  return v;
}

// An unregistered identifier gives null here, unlike for cells; a registered factory that returns
// null gets a plain view in its place.
TableViewHeaderFooterView* TableView::dequeueReusableHeaderFooterView(const QString& reuseIdentifier) {
  if (TableViewHeaderFooterView* v = pooledHeaderFooterView(reuseIdentifier)) return v;
  auto f = m_headerFactories.find(reuseIdentifier);
  if (f == m_headerFactories.end()) {
    reportMisuse(kTableArea, QStringLiteral("no header or footer class registered for \"%1\"").arg(reuseIdentifier));
    return nullptr;
  }
  TableViewHeaderFooterView* v = (*f)(reuseIdentifier);
  if (!v) {
    reportMisuse(kTableArea, QStringLiteral("header or footer factory for \"%1\" gave no view").arg(reuseIdentifier));
    v = new TableViewHeaderFooterView(reuseIdentifier);
  }
  v->setReuseIdentifier(reuseIdentifier);
  return v;
}

// A view of another class than the one asked for is hidden and pooled under its own identifier,
// where a later dequeue can still use it. One fresh from a factory is not a subview yet, hence the
// superview test.
void TableView::returnMismatched(View* view, const char* wantedClass) {
  if (!view) return;
  reportMisuse(kTableArea, QStringLiteral("dequeued a %1 where a %2 was asked for")
                          .arg(QLatin1String(view->metaObject()->className()), reusable::typeName(wantedClass)));
  // Back to its pool, owned by the table as pooled views are.
  if (view->superview() != this) insertSubview(view, 0);
  view->setHidden(true);
  if (auto* cell = qobject_cast<TableViewCell*>(view)) m_pool[cell->reuseIdentifier()].append(cell);
  else if (auto* hf = qobject_cast<TableViewHeaderFooterView*>(view)) m_headerPool[hf->reuseIdentifier()].append(hf);
}

// ---- the model: counts and heights ----

void TableView::ensureModel() const {
  // The first query or layout after an invalidation pays for asking the counts and heights; later
  // ones read the cache.
  if (!m_modelValid) rebuildModel(true);
}

double TableView::topBlank() const { return m_style == Style::Grouped && !m_tableHeader ? kGroupedTopBlank : 0; }

// Asks for the counts, heights and titles again and returns whether a count, a height or a row's
// sizing state differs, or the model was invalid before. reloadRowsInPlace relies on that answer
// to leave the other rows alone. A new title with the same height does not count as a change.
bool TableView::rebuildModel(bool askCounts) const {
  Q_UNUSED(askCounts);
  auto* self = const_cast<TableView*>(this);
  TableViewDataSource* ds = dataSource();
  TableViewDelegate* d = tableDelegate();
  const int sectionCount = ds ? std::max(0, ds->numberOfSectionsInTableView(self)) : 0;
  // The sections' storage is reused: what is asked again overwrites what was there, and
  // any difference in a count or a height is noted.
  bool changed = !m_modelValid || int(m_sections.size()) != sectionCount;
  m_sections.resize(size_t(sectionCount));
  const bool grouped = m_style == Style::Grouped;
  // A negative or non-finite height would break the ascending tops that the binary searches in
  // indexPathForRowAtPoint and rowsInRange depend on, so it becomes 0.
  auto sanitize = [](double h, const char* what) {
    if (h < 0 || !std::isfinite(h)) {
      reportMisuse(kTableArea, QStringLiteral("%1 height %2 replaced by 0").arg(QLatin1String(what)).arg(h));
      return 0.0;
    }
    return h;
  };
  for (int s = 0; s < sectionCount; ++s) {
    Section& sec = m_sections[size_t(s)];
    sec.headerTitle = ds->titleForHeaderInSection(self, s);
    sec.footerTitle = ds->titleForFooterInSection(self, s);
    for (int pass = 0; pass < 2; ++pass) {
      const bool header = pass == 0;
      // The delegate's height comes first, then the table-wide one, then the style's default. In a
      // plain table that default looks at the title alone: a section with a custom header view but
      // no title gets 0, and tileSupplementary skips it, unless the delegate or the table gives a
      // height.
      double h = d ? (header ? d->heightForHeaderInSection(self, s) : d->heightForFooterInSection(self, s))
                   : kTableViewAutomaticDimension;
      if (h == kTableViewAutomaticDimension) h = header ? m_headerHeight : m_footerHeight;
      if (h == kTableViewAutomaticDimension) {
        const QString& title = header ? sec.headerTitle : sec.footerTitle;
        h = grouped ? kGroupedSectionSpacing : (title.isEmpty() ? 0 : kPlainHeaderHeight);
      }
      h = sanitize(h, header ? "header" : "footer");
      if (grouped && h == 0) h = kGroupedSectionSpacing;  // grouped tables treat 0 as "default"
      double& kept = header ? sec.headerHeight : sec.footerHeight;
      changed = changed || kept != h;
      kept = h;
    }
    // A negative count is taken as an empty section, which also keeps the conversions to size_t
    // below in range.
    const int rows = std::max(0, ds->numberOfRowsInSection(self, s));
    changed = changed || int(sec.rowHeights.size()) != rows;
    sec.rowTops.resize(size_t(rows));
    sec.rowHeights.resize(size_t(rows));
    sec.sizing.resize(size_t(rows), RowSizing::Fixed);
    for (int r = 0; r < rows; ++r) {
      const IndexPath p(s, r);
      RowSizing sizing = RowSizing::Fixed;
      double h = d ? d->heightForRowAtIndexPath(self, p) : kTableViewAutomaticDimension;
      if (h == kTableViewAutomaticDimension) h = m_rowHeight;
      if (h == kTableViewAutomaticDimension) {
        // Sized by its cell: the height measured before, else an estimate until it shows.
        auto it = m_measured.find(p);
        sizing = it != m_measured.end() ? RowSizing::Measured : RowSizing::Estimated;
        h = it != m_measured.end() ? it->second : estimatedHeightForRow(p);
      }
      h = sanitize(h, "row");
      changed = changed || sec.rowHeights[size_t(r)] != h || sec.sizing[size_t(r)] != sizing;
      sec.rowHeights[size_t(r)] = h;
      sec.sizing[size_t(r)] = sizing;
    }
  }
  m_indexTitles = ds ? ds->sectionIndexTitlesForTableView(self) : QStringList();
  // Set before restack and itemsCounted, so a query made from within either finds a valid model
  // and does not start another rebuild.
  m_modelValid = true;
  restack();
  self->itemsCounted();
  return changed;
}

// Falls back from the delegate to m_estimatedRowHeight and then to kDefaultRowHeight. Writing the
// test as !(e > 0) also catches NaN, for which a comparison is false. An estimate of 0 is refused
// because a whole run of 0-high rows would fall inside the visible rect and be measured at once.
double TableView::estimatedHeightForRow(const IndexPath& p) const {
  TableViewDelegate* d = tableDelegate();
  double e = d ? d->estimatedHeightForRowAtIndexPath(const_cast<TableView*>(this), p) : kTableViewAutomaticDimension;
  if (!(e > 0) || !std::isfinite(e)) e = m_estimatedRowHeight;
  if (!(e > 0) || !std::isfinite(e)) e = kDefaultRowHeight;
  return e;
}

// Recomputes positions from the given row down and leaves earlier ones alone; a path outside the
// sections means from the top. Section tops are in content coordinates, row tops count from the
// end of the section's header. Heights of 44, 60 and 44 give row tops 0, 44 and 104, so under a
// section top of 35 and a header of 28 the third row starts at 167.
void TableView::restack(IndexPath from) const {
  if (from.section < 0 || size_t(from.section) >= m_sections.size()) from = {0, 0};
  const size_t first = size_t(from.section);
  double y = first == 0 ? (m_tableHeader ? m_tableHeader->frame().height() : 0) + topBlank()
                        : m_sections[first - 1].top + m_sections[first - 1].height();
  for (size_t s = first; s < m_sections.size(); ++s) {
    Section& sec = m_sections[s];
    sec.top = y;
    // Later sections start at row 0, since their rows are stacked afresh. Clamping lets a row past
    // the end of the first section leave its tops as they are.
    size_t r = s == first ? std::min(size_t(std::max(from.row, 0)), sec.rowHeights.size()) : 0;
    double ry = r == 0 ? 0 : sec.rowTops[r - 1] + sec.rowHeights[r - 1];
    for (; r < sec.rowHeights.size(); ++r) {
      sec.rowTops[r] = ry;
      ry += sec.rowHeights[r];
    }
    y += sec.height();
  }
  m_contentHeight = y + (m_tableFooter ? m_tableFooter->frame().height() : 0);
  const_cast<TableView*>(this)->updateContentSize();
}

double TableView::fittingHeight(TableViewCell* cell, const IndexPath& p) {
  // The cell takes the table's width, which its text wraps at; its height is what is
  // measured (the cell's content view is as tall as the cell), so it keeps the one it has
  // until it is placed at the height measured.
  const double w = bounds().width();
  // tile can run inside an update's animation block, where a plain setFrame would make the cell
  // visibly stretch to the new width.
  if (cell->frame().width() != w)
    Animator::performWithoutAnimation([&] { cell->setFrame(QRectF(cell->frame().topLeft(), QSizeF(w, cell->frame().height()))); });
  const double h = cellFittingSize(cell, cell->contentView(), QSizeF(w, -1)).height();
  if (!std::isfinite(h) || h < 0) {
    reportMisuse(kTableArea, QStringLiteral("cell of row (%1, %2) fits a height of %3; 0 used").arg(p.section).arg(p.row).arg(h));
    return 0;
  }
  return h;
}

void TableView::updateContentSize() { setContentSize(QSizeF(bounds().width(), m_contentHeight)); }

int TableView::numberOfSections() const {
  ensureModel();
  return int(m_sections.size());
}

int TableView::numberOfRowsInSection(int section) const {
  ensureModel();
  if (section < 0 || section >= int(m_sections.size())) return 0;
  return int(m_sections[size_t(section)].rowHeights.size());
}

// True for a table with no sections too, as all_of holds for an empty range. Headers and footers
// do not count as items.
bool TableView::listsNoItems() const {
  ensureModel();
  return std::all_of(m_sections.begin(), m_sections.end(), [](const Section& s) { return s.rowHeights.empty(); });
}

// A true answer also means the model is current, as numberOfSections runs ensureModel. Callers
// then index m_sections with the path without further checks.
bool TableView::rowExists(const IndexPath& p) const {
  return p.section >= 0 && p.section < numberOfSections() && p.row >= 0 && p.row < numberOfRowsInSection(p.section);
}

// Drops what is tied to the old paths: shown cells, headers and footers, selection, the open
// delete button, the touched cell and measured heights. New cells are asked for at the next
// layout, not here.
void TableView::reloadData() {
  // The loop runs over a copy because enqueueCell tells the delegate, and a callback that comes
  // back into the table could alter m_visible.
  for (auto& [p, cell] : std::map<IndexPath, TableViewCell*>(m_visible)) enqueueCell(cell, p, true);
  m_visible.clear();
  for (auto* map : {&m_headers, &m_footers}) {
    for (auto& [s, v] : *map) recycleSupplementary(v);
    map->clear();
  }
  m_selected.clear();
  m_deleteRow = IndexPath();
  m_touchCell = nullptr;
  m_measured.clear();
  m_modelValid = false;
  setNeedsLayout();
}

// ---- geometry ----

QRectF TableView::rectForSection(int section) const {
  ensureModel();
  if (section < 0 || section >= int(m_sections.size())) return {};
  const Section& s = m_sections[size_t(section)];
  return QRectF(0, s.top, bounds().width(), s.height());
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& p) const {
  if (!rowExists(p)) return {};
  const Section& s = m_sections[size_t(p.section)];
  return QRectF(0, s.top + s.headerHeight + s.rowTops[size_t(p.row)], bounds().width(),
                s.rowHeights[size_t(p.row)]);
}

// In a plain table the header follows the visible top until its section runs out, and the next
// header then pushes it away. For a section at 0 that is 500 high with a 28 header and no inset,
// offset 300 puts it at 300, and offset 490 holds it at 500 - 28 = 472.
QRectF TableView::rectForHeaderInSection(int section) const {
  ensureModel();
  if (section < 0 || section >= int(m_sections.size())) return {};
  const Section& s = m_sections[size_t(section)];
  double y = s.top;
  if (m_style == Style::Plain) {
    y = std::max(s.top, contentOffset().y() + contentInset().top);
    y = std::min(y, s.top + s.height() - s.headerHeight);
  }
  return QRectF(0, y, bounds().width(), s.headerHeight);
}

// Mirrors the header: a plain footer is lifted to the visible bottom while its section runs past
// it, but not above the end of the header. With a 28 header, 1000 of rows and a 20 footer, it
// rests at 1028; a 500-high view at offset 0 shows it at 480.
QRectF TableView::rectForFooterInSection(int section) const {
  ensureModel();
  if (section < 0 || section >= int(m_sections.size())) return {};
  const Section& s = m_sections[size_t(section)];
  double y = s.top + s.headerHeight + s.rowsHeight();
  if (m_style == Style::Plain) {
    y = std::min(y, contentOffset().y() + bounds().height() - contentInset().bottom - s.footerHeight);
    y = std::max(y, s.top + s.headerHeight);
  }
  return QRectF(0, y, bounds().width(), s.footerHeight);
}

// Finds the last section that starts at or above the point, then the last such row in it. A point
// beside the table, on a section's header or footer space, or past the content gives an invalid
// path. The header's resting place counts here, not where it floats.
IndexPath TableView::indexPathForRowAtPoint(const QPointF& point) const {
  ensureModel();
  const double y = point.y();
  if (point.x() < 0 || point.x() >= bounds().width()) return {};
  auto sit = std::upper_bound(m_sections.begin(), m_sections.end(), y,
                              [](double v, const Section& s) { return v < s.top; });
  if (sit == m_sections.begin()) return {};
  --sit;
  const Section& s = *sit;
  const double rel = y - s.top - s.headerHeight;
  if (rel < 0 || rel >= s.rowsHeight()) return {};
  // upper_bound gives the first row that starts beyond the point, so the row wanted is one before
  // it. With tops 0, 44 and 104, a rel of 50 stops at index 2 and gives row 1.
  auto rit = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), rel);
  if (rit == s.rowTops.begin()) return {};
  int row = int(rit - s.rowTops.begin()) - 1;
  while (row > 0 && s.rowHeights[size_t(row)] == 0) --row;  // a point is never on a 0-high row
  return IndexPath(int(sit - m_sections.begin()), row);
}

// Searches the shown cells. A pooled cell, or one still animating out after an update, is not in
// m_visible and gives an invalid path, so a tap on its edit control is ignored.
IndexPath TableView::indexPathForCell(const TableViewCell* cell) const {
  for (const auto& [p, c] : m_visible)
    if (c == cell) return p;
  return {};
}

// Null means the row is off screen or does not exist; callers must expect that for a valid path
// too.
TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& p) const {
  auto it = m_visible.find(p);
  return it == m_visible.end() ? nullptr : it->second;
}

// m_visible is ordered by path, so the cells come out from top to bottom.
QList<TableViewCell*> TableView::visibleCells() const {
  QList<TableViewCell*> out;
  for (const auto& [p, c] : m_visible) out << c;
  return out;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const {
  QList<IndexPath> out;
  for (const auto& [p, c] : m_visible) out << p;
  return out;
}

View* TableView::headerViewForSection(int section) const {
  auto it = m_headers.find(section);
  return it == m_headers.end() ? nullptr : it->second;
}

View* TableView::footerViewForSection(int section) const {
  auto it = m_footers.find(section);
  return it == m_footers.end() ? nullptr : it->second;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& p, TableViewScrollPosition position, bool animated) {
  if (!rowExists(p)) {
    reportMisuse(kTableArea, QStringLiteral("scroll to missing row (%1, %2)").arg(p.section).arg(p.row));
    return;
  }
  const QRectF r = rectForRowAtIndexPath(p);
  const EdgeInsets in = contentInset();
  const double visH = bounds().height() - in.top - in.bottom;
  // In plain tables the section's header floats over the top: rows go below it.
  const double headerH = m_style == Style::Plain ? m_sections[size_t(p.section)].headerHeight : 0;
  const double visTop = contentOffset().y() + in.top + headerH;
  const double visBottom = contentOffset().y() + in.top + visH;
  if (position == TableViewScrollPosition::None) {
    // None moves as little as possible: not at all for a row in full view, otherwise to the nearer
    // edge.
    if (r.top() >= visTop && r.bottom() <= visBottom) return;
    position = r.top() < visTop ? TableViewScrollPosition::Top : TableViewScrollPosition::Bottom;
  }
  double y = 0;
  // For a row at 600 under a 64 inset and a 28 floating header, Top gives 600 - 64 - 28 = 508. If
  // the row is 44 high and 400 is visible, Bottom gives 644 - 64 - 400 = 180.
  switch (position) {
    case TableViewScrollPosition::Top: y = r.top() - in.top - headerH; break;
    case TableViewScrollPosition::Middle: y = r.center().y() - in.top - visH / 2; break;
    case TableViewScrollPosition::Bottom:
    case TableViewScrollPosition::None: y = r.bottom() - in.top - visH; break;
  }
  const double lo = minimumContentOffset().y();
  // std::clamp is undefined when its lower bound exceeds the upper one, so a maximum below the
  // minimum is raised to it.
  const double hi = std::max(lo, maximumContentOffset().y());
  setContentOffset(QPointF(contentOffset().x(), std::clamp(y, lo, hi)), animated);
}

// ---- tiling ----

void TableView::contentOffsetDidChange() {
  // Scrolling changes which rows are in the rect, so tile has to run again. With no cells and no
  // valid model there is nothing to move.
  if (!m_visible.empty() || m_modelValid) setNeedsLayout();
}

void TableView::boundsSizeChanged(const QSizeF& oldSize) {
  ScrollView::boundsSizeChanged(oldSize);
  // Measured heights and the content size depend on the table's width, so a change of height alone
  // ends here.
  if (oldSize.width() == bounds().width()) return;
  if (!m_measured.empty()) {
    // Text wraps differently at another width: self-sized rows are measured again.
    m_measured.clear();
    m_modelValid = false;
    setNeedsLayout();
  } else if (m_modelValid) {
    updateContentSize();
  }
}

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // tile and rowsInRange read m_sections without testing m_modelValid, so the model has to be
  // brought up to date first.
  ensureModel();
  tile();
}

// Makes the subviews match the visible rect. Cells that left are recycled first, self-sized rows
// that came in are measured until the set of rows settles, then missing rows are shown, and
// headers, footers and the index are placed last.
void TableView::tile() {
  // Delegate and data source calls made below may ask for layout again. A nested run would change
  // m_visible and the pools under this one, so it returns at once.
  if (m_tiling) return;
  m_tiling = true;
  const double w = bounds().width();
  if (m_tableHeader) m_tableHeader->setFrame(QRectF(0, 0, w, m_tableHeader->frame().height()));
  if (m_tableFooter)
    m_tableFooter->setFrame(QRectF(0, m_contentHeight - m_tableFooter->frame().height(), w,
                                   m_tableFooter->frame().height()));

  // The bounds' origin is the scroll offset, so these are content coordinates like the section
  // tops.
  double visTop = bounds().top(), visBottom = bounds().bottom();
  std::vector<IndexPath> needed = rowsInRange(visTop, visBottom);
  // Binary search works because rowsInRange returns paths in ascending order.
  auto isNeeded = [&needed](const IndexPath& p) { return std::binary_search(needed.begin(), needed.end(), p); };
  // Rows that left go to the pool first, so the rows that came can reuse their cells.
  std::map<IndexPath, TableViewCell*> keep;
  for (auto& [p, cell] : m_visible) {
    if (isNeeded(p)) keep.emplace(p, cell);
    else enqueueCell(cell, p, true);
  }
  m_visible.swap(keep);
  // Self-sized rows that come into view are measured with the cells they show, which
  // moves the rows below; repeat while the rect holds rows still unmeasured. A row that
  // starts above the rect (scrolling up) moves the offset by its change, so the rows on
  // screen stay where they are.
  std::map<IndexPath, TableViewCell*> made;
  // Each repeat follows a round that turned at least one row from Estimated to Measured, so the
  // loop ends. Cells made for measuring stay in made between rounds, so a row is not asked for a
  // second cell when the needed set changes.
  for (bool measured = true; measured;) {
    measured = false;
    double above = 0;
    IndexPath firstChanged;
    for (const IndexPath& p : needed) {
      Section& sec = m_sections[size_t(p.section)];
      if (sec.sizing[size_t(p.row)] != RowSizing::Estimated) continue;
      const double oldTop = sec.top + sec.headerHeight + sec.rowTops[size_t(p.row)];
      const double oldHeight = sec.rowHeights[size_t(p.row)];
      TableViewCell* cell = cellForRowAtIndexPath(p);
      if (!cell) {
        auto it = made.find(p);
        if (it == made.end()) Animator::performWithoutAnimation([&] { it = made.emplace(p, makeCell(p)).first; });
        cell = it->second;
      }
      const double h = fittingHeight(cell, p);
      m_measured[p] = h;
      sec.rowHeights[size_t(p.row)] = h;
      sec.sizing[size_t(p.row)] = RowSizing::Measured;
      // With visTop at 90, a row at 80 estimated at 44 and measured at 100 adds 56; moving the
      // offset by 56 keeps the rows after it where the user sees them.
      if (oldTop < visTop) above += h - oldHeight;
      // needed is in ascending order, so the first row measured is the topmost one, and a restack
      // from there covers the others.
      if (!measured) firstChanged = p;
      measured = true;
    }
    if (!measured) break;
    restack(firstChanged);
    if (above != 0) {
      shiftContentOffset(QPointF(0, above));
      visTop = bounds().top(), visBottom = bounds().bottom();
    }
    needed = rowsInRange(visTop, visBottom);
  }
  // Measured heights can push out cells that were kept above, so they are tested again against the
  // final set.
  for (auto it = m_visible.begin(); it != m_visible.end();) {
    if (isNeeded(it->first)) ++it;
    else {
      enqueueCell(it->second, it->first, true);
      it = m_visible.erase(it);
    }
  }
  // These were made for measuring but ended up outside the rect. willDisplayCell was not sent for
  // them, so the delegate is not told that they went away.
  for (auto& [p, cell] : made)
    if (!isNeeded(p)) enqueueCell(cell, p, false);
  for (const IndexPath& p : needed) {
    auto it = m_visible.find(p);
    if (it != m_visible.end()) {
      // Rows that stay on screen may have moved through a restack or a rebuild, so they are placed
      // again as well.
      placeCell(it->second, p);
      continue;
    }
    auto m = made.find(p);
    showRow(p, m != made.end() ? m->second : nullptr);
  }
  // Headers and footers follow the cells because they are brought to the front over them; the
  // index comes last to lie over both.
  tileSupplementary(true);
  tileSupplementary(false);
  tileIndex();
  m_tiling = false;
}

void TableView::showRow(const IndexPath& p, TableViewCell* made) {
  // A cell made or set up inside an update's animation must not animate from its
  // constructor's frame: it starts where its row is.
  TableViewCell* cell = nullptr;
  Animator::performWithoutAnimation([&] {
    cell = made ? made : makeCell(p);
    placeCell(cell, p);
    cell->setAlpha(1);
  });
  // Entered before willDisplayCell is sent, so a delegate that looks the cell up by its path in
  // that call finds it.
  m_visible.emplace(p, cell);
  if (auto a = m_appearing.find(p); a != m_appearing.end()) {
    // Starts faded or beside its place, then comes in within the update's animation.
    const QRectF place = cell->frame();
    Animator::performWithoutAnimation([&] {
      sendSubviewToBack(cell);
      applyRowAnimationOffset(cell, place, a->second);
    });
    // Inside an update's animation block, these assignments are what animates, from the offset
    // just set to the final place.
    cell->setFrame(place);
    cell->setAlpha(1);
  }
  if (TableViewDelegate* d = tableDelegate()) d->willDisplayCell(this, cell, p);
}

// Needs a current model with ascending tops, and returns its paths in ascending order, which tile
// depends on.
std::vector<IndexPath> TableView::rowsInRange(double visTop, double visBottom) const {
  std::vector<IndexPath> needed;
  auto sit = std::upper_bound(m_sections.begin(), m_sections.end(), visTop,
                              [](double v, const Section& s) { return v < s.top; });
  // Steps back to the section that begins at or above visTop, as its rows may reach into the rect.
  if (sit != m_sections.begin()) --sit;
  for (; sit != m_sections.end() && sit->top < visBottom + (sit->height() == 0 ? 1 : 0); ++sit) {
    const Section& s = *sit;
    const int section = int(sit - m_sections.begin());
    const double base = s.top + s.headerHeight;
    // Starts at the last row whose top is at or above visTop: for tops 0, 44 and 88 and a distance
    // of 50, that is row 1. The loop after it steps back over rows that start exactly at visTop,
    // since 0-high ones there still count as visible.
    auto rit = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), visTop - base);
    int row = rit == s.rowTops.begin() ? 0 : int(rit - s.rowTops.begin()) - 1;
    while (row > 0 && base + s.rowTops[size_t(row - 1)] >= visTop) --row;
    for (; row < int(s.rowTops.size()); ++row) {
      const double top = base + s.rowTops[size_t(row)];
      if (top >= visBottom) break;
      if (intersectsRow(top, s.rowHeights[size_t(row)], visTop, visBottom)) needed.emplace_back(section, row);
    }
  }
  return needed;
}

// Asks the data source for the row's cell and sets what the table controls: parent, visibility,
// editing state and selection. The frame is left to placeCell, as a self-sized row is measured in
// between.
TableViewCell* TableView::makeCell(const IndexPath& p) {
  TableViewDataSource* ds = dataSource();
  TableViewCell* cell = ds ? ds->cellForRowAtIndexPath(this, p) : nullptr;
  bool shown = false;
  // A cell listed under two paths would be placed twice and later pooled twice, so one already on
  // show is reported and replaced by a blank cell, as a null one is.
  for (const auto& [q, c] : m_visible) shown = shown || c == cell;
  if (!cell || shown) {
    reportMisuse(kTableArea, QStringLiteral("data source gave %1 cell for row (%2, %3)")
                            .arg(cell ? QStringLiteral("an already shown") : QStringLiteral("no"))
                            .arg(p.section)
                            .arg(p.row));
    cell = new TableViewCell;
  }
  // A pooled cell handed out again is no longer in the pool.
  for (auto& list : m_pool) list.removeOne(cell);
  // Inserted at the back, so cells lie under the headers, footers and index.
  if (cell->superview() != this) insertSubview(cell, 0);
  cell->setHidden(false);
  configureEditing(cell, p);
  cell->setSelected(m_selected.contains(p), false);
  // Laid out for what it shows now; a cell that stays on screen is laid out only when
  // something of its own changes.
  cell->setNeedsLayout();
  return cell;
}

// The frame is read from the model, so restack has to run after a height changes and before this
// call.
void TableView::placeCell(TableViewCell* cell, const IndexPath& p) {
  const QRectF r = rectForRowAtIndexPath(p);
  cell->setSeparator(m_separatorStyle != SeparatorStyle::None, m_separatorColor, m_separatorInset.left,
                     m_separatorInset.right);
  cell->setFrame(r);
}

// Takes a cell out of use; the caller removes it from m_visible. tellDelegate is false where the
// delegate was told earlier or was not told that the cell was shown.
void TableView::enqueueCell(TableViewCell* cell, const IndexPath& p, bool tellDelegate) {
  if (tellDelegate)
    if (TableViewDelegate* d = tableDelegate()) d->didEndDisplayingCell(this, cell, p);
  // Without this a reused cell would come back highlighted, and the current touch would go on
  // changing the highlight of another row.
  if (m_touchCell == cell) {
    cell->setHighlighted(false);
    m_touchCell = nullptr;
  }
  // A cell without an identifier can't be asked for again, so it is deleted. deleteLater waits for
  // the event loop, which lets code still running in the cell finish.
  if (cell->reuseIdentifier().isEmpty()) {
    cell->removeFromSuperview();
    cell->deleteLater();
    return;
  }
  // Hidden but still a subview, so the table keeps owning it and reuse does not need to insert it
  // again.
  cell->setHidden(true);
  m_pool[cell->reuseIdentifier()].append(cell);
}

// Views still wanted move from map to next; what is left in map at the end has gone out of sight
// and is recycled.
void TableView::tileSupplementary(bool header) {
  auto& map = header ? m_headers : m_footers;
  const QRectF vis = bounds();
  std::map<int, View*> next;
  for (int s = 0; s < int(m_sections.size()); ++s) {
    const QRectF r = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
    const bool visible = r.height() > 0 && r.top() < vis.bottom() && r.bottom() > vis.top();
    auto it = map.find(s);
    if (!visible) continue;
    View* v = it != map.end() ? it->second : nullptr;
    if (!v) {
      v = makeSupplementary(s, header);
      // Nothing is recorded for a section without a view, so it is asked about again at the next
      // tile.
      if (!v) continue;
      if (TableViewDelegate* d = tableDelegate()) {
        if (header) d->willDisplayHeaderView(this, v, s);
        else d->willDisplayFooterView(this, v, s);
      }
    }
    if (it != map.end()) map.erase(it);
    if (v->superview() != this) addSubview(v);
    v->setHidden(false);
    // Placed without animation even within an update, so a floating header keeps to the edge while
    // rows slide.
    Animator::performWithoutAnimation([&] { v->setFrame(r); });
    bringSubviewToFront(v);
    next.emplace(s, v);
  }
  for (auto& [s, v] : map) recycleSupplementary(v);
  map.swap(next);
}

// A view from the delegate wins over the section's title. With neither the result is null and the
// section's header or footer space stays blank.
View* TableView::makeSupplementary(int section, bool header) {
  TableViewDelegate* d = tableDelegate();
  View* v = d ? (header ? d->viewForHeaderInSection(this, section) : d->viewForFooterInSection(this, section)) : nullptr;
  if (v) return v;
  const Section& s = m_sections[size_t(section)];
  const QString title = header ? s.headerTitle : s.footerTitle;
  if (title.isEmpty()) return nullptr;
  auto* t = pooledHeaderFooterView(kTitleHeaderId);
  if (!t) t = new TableViewHeaderFooterView(kTitleHeaderId);
  // Plain headers and footers float over rows, so they need a solid background to stay readable.
  if (m_style == Style::Plain) t->setBackgroundColor(QColor(0xf7, 0xf7, 0xf7));
  t->textLabel()->setText(title);
  t->textLabel()->setFont(TextMetrics::shared().font(m_style == Style::Plain ? 14 : 13, m_style == Style::Plain));
  return t;
}

// Pools header and footer views that carry an identifier and deletes the rest. A delegate that
// returns its own plain view must therefore make a new one each time it is asked, and not keep one
// to hand out again.
void TableView::recycleSupplementary(View* view) {
  auto* hf = qobject_cast<TableViewHeaderFooterView*>(view);
  if (hf && !hf->reuseIdentifier().isEmpty()) {
    hf->setHidden(true);
    m_headerPool[hf->reuseIdentifier()].append(hf);
    return;
  }
  view->removeFromSuperview();
  view->deleteLater();
}

// ---- updates ----

void TableView::beginUpdates() { ++m_updateDepth; }

// Calls nest and the outermost end applies the batch. For begin, insertRows, deleteRows, end, the
// depth goes 1, 2, 1, 2, 1, 0, and applyUpdates runs once.
void TableView::endUpdates() {
  if (m_updateDepth == 0) {
    reportMisuse(kTableArea, QStringLiteral("endUpdates without beginUpdates"));
    return;
  }
  if (--m_updateDepth > 0) return;
  // The batch is taken out and m_batch reset before it is applied, so updates started from a
  // callback collect in a fresh one.
  UpdateBatch batch = std::move(m_batch);
  m_batch = UpdateBatch();
  applyUpdates(batch);
}

// Each method opens and closes its own pair: alone it applies at once, inside an open batch it
// just collects. For a path named twice the last animation wins, and the sets built in
// applyUpdates fold the duplicates.
#define ZQ_TABLE_UPDATE(method, list, Type)                                  \
  void TableView::method(const QList<Type>& items, TableViewRowAnimation a) { \
    beginUpdates();                                                           \
    m_batch.list += items;                                                    \
    for (const Type& item : items) m_batch.list##Animation[item] = a;         \
    endUpdates();                                                             \
  }
ZQ_TABLE_UPDATE(insertRows, insertRows, IndexPath)
ZQ_TABLE_UPDATE(deleteRows, deleteRows, IndexPath)
ZQ_TABLE_UPDATE(reloadRows, reloadRows, IndexPath)
ZQ_TABLE_UPDATE(insertSections, insertSections, int)
ZQ_TABLE_UPDATE(deleteSections, deleteSections, int)
ZQ_TABLE_UPDATE(reloadSections, reloadSections, int)
#undef ZQ_TABLE_UPDATE

void TableView::fullReloadAfterMisuse(const QString& what) {
  reportMisuse(kTableArea, what + QStringLiteral("; reloading the whole table"));
  reloadData();
}

// Takes the table from the counts in m_sections to those the data source reports now, so the data
// source must already hold the new content. Deletes and reloads use old paths, inserts use new
// ones. The batch is checked in full before a cell moves, and a mismatch falls back to reloadData.
void TableView::applyUpdates(const UpdateBatch& b) {
  // m_deleteRow is an old path and could name another row after the update.
  hideDeleteConfirmation();
  if (!m_modelValid) {  // a reload is pending: it shows the data source as it is
    setNeedsLayout();
    return;
  }
  TableViewDataSource* ds = dataSource();
  if (!ds) return;
  if (reloadRowsInPlace(b)) return;
  const int oldSections = int(m_sections.size());
  const int newSections = std::max(0, ds->numberOfSectionsInTableView(this));
  const QSet<int> delS(b.deleteSections.begin(), b.deleteSections.end());
  const QSet<int> insS(b.insertSections.begin(), b.insertSections.end());
  const QSet<int> relS(b.reloadSections.begin(), b.reloadSections.end());
  for (int s : delS + relS)
    if (s < 0 || s >= oldSections) return fullReloadAfterMisuse(QStringLiteral("update names missing section %1").arg(s));
  for (int s : insS)
    if (s < 0 || s >= newSections) return fullReloadAfterMisuse(QStringLiteral("insert names section %1 of %2").arg(s).arg(newSections));
  // Three sections with one deleted and two inserted must come to four; another total means the
  // batch and the data source disagree.
  if (newSections != oldSections - int(delS.size()) + int(insS.size()))
    return fullReloadAfterMisuse(QStringLiteral("section count %1 is not %2 - %3 + %4")
                                     .arg(newSections).arg(oldSections).arg(delS.size()).arg(insS.size()));
  // Old sections that survive, matched in order with the new ones not inserted.
  std::vector<int> sectionMap(size_t(oldSections), -1);
  {
    // Deleting old section 1 of three and inserting new section 0 maps old 0 to 1 and old 2 to 2,
    // while old 1 keeps -1.
    int ns = 0;
    for (int os = 0; os < oldSections; ++os) {
      if (delS.contains(os)) continue;
      while (insS.contains(ns)) ++ns;
      sectionMap[size_t(os)] = ns++;
    }
  }
  // Rows: per surviving section, old rows not deleted matched with new rows not inserted
  // (the new row of each old one, -1 when it goes; a list per old section, as a batch of
  // one reloaded row in a long list runs on every download progress event).
  std::vector<std::vector<int>> rowMap(static_cast<size_t>(oldSections));
  QSet<IndexPath> reloaded;  // new paths whose cells are asked again
  for (int os = 0; os < oldSections; ++os) {
    const int ns = sectionMap[size_t(os)];
    if (ns < 0) continue;
    const int oldRows = int(m_sections[size_t(os)].rowHeights.size());
    const int newRows = std::max(0, ds->numberOfRowsInSection(this, ns));
    // Its rowMap entry stays empty, so newPathOf finds no new path for its rows, and their cells,
    // selection and measured heights are dropped.
    if (relS.contains(os)) continue;  // the whole section is new
    QSet<int> del, ins, rel;
    for (const IndexPath& p : b.deleteRows)
      if (p.section == os) del.insert(p.row);
    for (const IndexPath& p : b.reloadRows)
      if (p.section == os) rel.insert(p.row);
    // Inserts name the new section number, unlike the deletes and reloads above. Rows inserted
    // into a new section are passed over, as that section is asked about as a whole.
    for (const IndexPath& p : b.insertRows)
      if (p.section == ns && !insS.contains(ns)) ins.insert(p.row);
    for (int r : del + rel)
      if (r < 0 || r >= oldRows) return fullReloadAfterMisuse(QStringLiteral("update names missing row (%1, %2)").arg(os).arg(r));
    for (int r : ins)
      if (r < 0 || r >= newRows) return fullReloadAfterMisuse(QStringLiteral("insert names row (%1, %2) of %3").arg(ns).arg(r).arg(newRows));
    if (newRows != oldRows - int(del.size()) + int(ins.size()))
      return fullReloadAfterMisuse(QStringLiteral("section %1 has %2 rows, not %3 - %4 + %5")
                                       .arg(ns).arg(newRows).arg(oldRows).arg(del.size()).arg(ins.size()));
    std::vector<int>& rows = rowMap[size_t(os)];
    rows.assign(size_t(oldRows), -1);
    // With four old rows, row 1 deleted and new row 0 inserted, old 0 goes to 1, 2 to 2 and 3 to
    // 3, and the deleted row keeps -1.
    int nr = 0;
    for (int r = 0; r < oldRows; ++r) {
      if (!del.isEmpty() && del.contains(r)) continue;
      while (!ins.isEmpty() && ins.contains(nr)) ++nr;
      rows[size_t(r)] = nr;
      if (!rel.isEmpty() && rel.contains(r)) reloaded.insert(IndexPath(ns, nr));
      ++nr;
    }
  }
  // The new path of an old row that stays (none for a deleted one, or one of a deleted or
  // reloaded section).
  const auto newPathOf = [&](const IndexPath& old) -> std::optional<IndexPath> {
    if (old.section < 0 || old.section >= oldSections) return std::nullopt;
    const std::vector<int>& rows = rowMap[size_t(old.section)];
    if (old.row < 0 || old.row >= int(rows.size()) || rows[size_t(old.row)] < 0) return std::nullopt;
    return IndexPath(sectionMap[size_t(old.section)], rows[size_t(old.row)]);
  };
  // The loop above compares inserts with surviving sections, so a path with a section out of range
  // matched none of them and has to be caught here.
  for (const IndexPath& p : b.insertRows)
    if (p.section < 0 || p.section >= newSections) return fullReloadAfterMisuse(QStringLiteral("insert names missing section %1").arg(p.section));

  // The animation an item of the batch asked for (None when it is not in the batch).
  auto animationOf = [](const auto& map, const auto& key) {
    auto it = map.find(key);
    return it == map.end() ? TableViewRowAnimation::None : normalizedRowAnimation(it->second);
  };
  // Cells of deleted or reloaded rows leave (animated, or straight to the pool); the
  // others move to their new rows.
  std::map<IndexPath, TableViewCell*> moved;
  std::vector<std::pair<TableViewCell*, TableViewRowAnimation>> leaving;
  for (auto& [p, cell] : m_visible) {
    const std::optional<IndexPath> fresh = newPathOf(p);
    if (fresh && !reloaded.contains(*fresh)) {
      moved.emplace(*fresh, cell);
      continue;
    }
    TableViewRowAnimation a = TableViewRowAnimation::None;
    // The section's reason is tested first: a row in a deleted or reloaded section has no new path
    // either, and would otherwise look like a deleted row.
    if (delS.contains(p.section)) a = animationOf(b.deleteSectionsAnimation, p.section);
    else if (relS.contains(p.section)) a = animationOf(b.reloadSectionsAnimation, p.section);
    else if (!fresh) a = animationOf(b.deleteRowsAnimation, p);
    else a = animationOf(b.reloadRowsAnimation, p);
    // Cells that leave without animation are pooled now, so tile can reuse them for this same
    // update. Animated ones stay out of the pool until they are out of sight.
    if (a == TableViewRowAnimation::None) enqueueCell(cell, p, true);
    else {
      // Told now, while the old path still means something; the completion below pools the cell
      // without telling the delegate again.
      if (TableViewDelegate* d = tableDelegate()) d->didEndDisplayingCell(this, cell, p);
      if (m_touchCell == cell) {
        cell->setHighlighted(false);
        m_touchCell = nullptr;
      }
      leaving.emplace_back(cell, a);
    }
  }
  // From here the cells are filed under their new paths, but they keep their old frames until tile
  // runs. Those frames are where the slide begins.
  m_visible.swap(moved);
  // New rows that come in animated: inserted ones, and the new cells of reloaded ones.
  m_appearing.clear();
  for (const auto& [p, a] : b.insertRowsAnimation)
    if (!insS.contains(p.section)) m_appearing[p] = normalizedRowAnimation(a);
  for (const IndexPath& old : b.reloadRows)
    if (const auto fresh = newPathOf(old); fresh && reloaded.contains(*fresh))
      m_appearing[*fresh] = animationOf(b.reloadRowsAnimation, old);
  for (int os = 0; os < oldSections; ++os) {
    const int ns = sectionMap[size_t(os)];
    if (ns < 0 || !relS.contains(os)) continue;
    const auto a = animationOf(b.reloadSectionsAnimation, os);
    for (int r = 0, n = ds->numberOfRowsInSection(this, ns); r < n; ++r) m_appearing[IndexPath(ns, r)] = a;
  }
  for (int ns : insS) {
    const auto a = animationOf(b.insertSectionsAnimation, ns);
    for (int r = 0, n = ds->numberOfRowsInSection(this, ns); r < n; ++r) m_appearing[IndexPath(ns, r)] = a;
  }
  // showRow animates a row simply because it is listed here, so rows that asked for None must not
  // remain.
  std::erase_if(m_appearing, [](const auto& e) { return e.second == TableViewRowAnimation::None; });
  // A reloaded row keeps its selection under its new path. Rows that were deleted, or whose
  // section was reloaded, lose theirs.
  QSet<IndexPath> selected;
  for (const IndexPath& p : std::as_const(m_selected))
    if (const auto fresh = newPathOf(p)) selected.insert(*fresh);
  m_selected = selected;
  for (auto* map : {&m_headers, &m_footers}) {
    std::map<int, View*> next;
    for (auto& [s, v] : *map) {
      const int ns = s < oldSections ? sectionMap[size_t(s)] : -1;
      if (ns < 0 || relS.contains(s)) recycleSupplementary(v);
      else next.emplace(ns, v);
    }
    map->swap(next);
  }

  // Measured heights move with their rows; reloaded and new rows are measured again.
  std::map<IndexPath, double> measured;
  for (const auto& [old, height] : m_measured)
    if (const auto fresh = newPathOf(old); fresh && !reloaded.contains(*fresh)) measured.emplace(*fresh, height);
  m_measured.swap(measured);
  // Overwrites the old counts and heights, so the mapping above has to be finished first.
  rebuildModel(true);
  // An empty pair animates the new heights; a batch all of None moves rows at once.
  const bool empty = b.insertRows.isEmpty() && b.deleteRows.isEmpty() && b.reloadRows.isEmpty() &&
                     b.insertSections.isEmpty() && b.deleteSections.isEmpty() && b.reloadSections.isEmpty();
  bool animated = empty || !m_appearing.empty() || !leaving.empty();
  // Looks at rows off screen too: an animated insert above the visible rows has no cell of its
  // own, yet the rows on screen should still slide.
  for (const auto* map : {&b.insertRowsAnimation, &b.deleteRowsAnimation, &b.reloadRowsAnimation})
    for (const auto& [p, a] : *map) animated = animated || a != TableViewRowAnimation::None;
  for (const auto* map : {&b.insertSectionsAnimation, &b.deleteSectionsAnimation, &b.reloadSectionsAnimation})
    for (const auto& [sec, a] : *map) animated = animated || a != TableViewRowAnimation::None;
  if (!animated) {
    tile();
    return;
  }
  // The completion runs later, when the table or a cell may already be deleted, so it holds
  // guarded pointers and copies.
  QPointer<TableView> self(this);
  QList<QPointer<TableViewCell>> gone;
  for (auto& [cell, a] : leaving) gone << cell;
  // The animation block captures locals by reference and tile reads m_appearing, which is cleared
  // below, so the block has to run before animate returns.
  Animator::animate(
      kRowAnimationDuration,
      [&] {
        tile();
        for (auto& [cell, a] : leaving) {
          sendSubviewToBack(cell);
          applyRowAnimationOffset(cell, cell->frame(), a);
        }
      },
      [self, gone](bool) {
        // The removed rows' cells go to the pool once they are out of sight.
        for (const auto& cell : gone) {
          if (!self || !cell) continue;
          Animator::performWithoutAnimation([&] { cell->setAlpha(1); });
          self->enqueueCell(cell, IndexPath(), false);
        }
      });
  m_appearing.clear();
}

// Shortcut for a batch that just reloads rows without animation, so a frequent refresh of one row
// does not disturb the rest. False sends the batch through the whole of applyUpdates; nothing in
// the table has changed by then. The caller has made sure that there is a data source.
bool TableView::reloadRowsInPlace(const UpdateBatch& b) {
  if (b.reloadRows.isEmpty() || !b.insertRows.isEmpty() || !b.deleteRows.isEmpty() || !b.insertSections.isEmpty() ||
      !b.deleteSections.isEmpty() || !b.reloadSections.isEmpty() || m_tiling)
    return false;
  for (const auto& [p, a] : b.reloadRowsAnimation)
    if (normalizedRowAnimation(a) != TableViewRowAnimation::None) return false;
  // Counts that disagree, or a row that is not there, go the whole update's way (which
  // reports them).
  TableViewDataSource* ds = dataSource();
  const int sections = int(m_sections.size());
  if (std::max(0, ds->numberOfSectionsInTableView(this)) != sections) return false;
  for (int s = 0; s < sections; ++s)
    if (std::max(0, ds->numberOfRowsInSection(this, s)) != int(m_sections[size_t(s)].rowHeights.size())) return false;
  for (const IndexPath& p : b.reloadRows)
    if (!rowExists(p)) return false;
  // The reloaded rows' cells go to the pool and their measured heights are dropped.
  std::vector<IndexPath> shown;
  for (const IndexPath& p : b.reloadRows) {
    m_measured.erase(p);
    auto it = m_visible.find(p);
    if (it == m_visible.end()) continue;
    enqueueCell(it->second, p, true);
    m_visible.erase(it);
    shown.push_back(p);
  }
  m_appearing.clear();
  // Every height is asked again; when none changed (nor the table header's, which moves
  // every row), the other rows stay where they are and only the reloaded ones are asked
  // for cells.
  const double firstTop = m_sections.empty() ? 0 : m_sections.front().top;
  // A reloaded row that had been measured lost its height above and turns back to Estimated. That
  // counts as a change, so it takes the tile path, where it is measured again.
  const bool changed = rebuildModel(true);
  if (changed || (!m_sections.empty() && m_sections.front().top != firstTop)) {
    tile();
    return true;
  }
  for (const IndexPath& p : shown) showRow(p, nullptr);
  return true;
}

TableViewRowAnimation TableView::normalizedRowAnimation(TableViewRowAnimation a) {
  switch (a) {
    case TableViewRowAnimation::None:
    case TableViewRowAnimation::Fade:
    case TableViewRowAnimation::Top:
    case TableViewRowAnimation::Bottom: return a;
    // Automatic, and the kinds the table does not draw apart, fade.
    case TableViewRowAnimation::Automatic:
    case TableViewRowAnimation::Left:
    case TableViewRowAnimation::Right:
    case TableViewRowAnimation::Middle: return TableViewRowAnimation::Fade;
  }
  return TableViewRowAnimation::Fade;
}

// ---- selection ----

bool TableView::canSelectNow() const { return m_editing ? m_allowsSelectionEditing : m_allowsSelection; }

IndexPath TableView::indexPathForSelectedRow() const {
  const auto rows = indexPathsForSelectedRows();
  return rows.isEmpty() ? IndexPath() : rows.first();
}

// m_selected has no useful order, so the paths are sorted. indexPathForSelectedRow therefore gives
// the topmost one.
QList<IndexPath> TableView::indexPathsForSelectedRows() const {
  QList<IndexPath> out(m_selected.begin(), m_selected.end());
  std::sort(out.begin(), out.end());
  return out;
}

// m_selected holds the truth and a cell merely shows it. For a row off screen just the set
// changes, and makeCell applies it when the row appears.
void TableView::setCellSelected(const IndexPath& p, bool on, bool animated) {
  if (on) m_selected.insert(p);
  else m_selected.remove(p);
  if (TableViewCell* c = cellForRowAtIndexPath(p)) c->setSelected(on, animated);
}

// Selecting from code sends no will or did calls to the delegate, unlike userSelect, and does not
// ask canSelectNow.
void TableView::selectRowAtIndexPath(const IndexPath& p, bool animated, TableViewScrollPosition position) {
  if (!rowExists(p)) {
    reportMisuse(kTableArea, QStringLiteral("select missing row (%1, %2)").arg(p.section).arg(p.row));
    return;
  }
  const bool multiple = m_editing ? m_allowsMultipleEditing : m_allowsMultiple;
  if (!multiple)
    for (const IndexPath& q : indexPathsForSelectedRows())
      if (q != p) setCellSelected(q, false, animated);
  setCellSelected(p, true, animated);
  // None means no scrolling here, while scrollToRowAtIndexPath itself takes it as the shortest
  // move that shows the row.
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(p, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& p, bool animated) { setCellSelected(p, false, animated); }

// Runs a tap's selection with the delegate's say: willSelect and willDeselect may refuse with an
// empty answer or name another row. In multiple selection, a tap on a selected row deselects it.
void TableView::userSelect(const IndexPath& p) {
  TableViewDelegate* d = tableDelegate();
  const bool multiple = m_editing ? m_allowsMultipleEditing : m_allowsMultiple;
  if (multiple && m_selected.contains(p)) {
    const auto q = d ? d->willDeselectRowAtIndexPath(this, p) : std::optional<IndexPath>(p);
    if (!q || !m_selected.contains(*q)) return;
    setCellSelected(*q, false, true);
    if (d) d->didDeselectRowAtIndexPath(this, *q);
    return;
  }
  const auto target = d ? d->willSelectRowAtIndexPath(this, p) : std::optional<IndexPath>(p);
  // The delegate may have redirected the tap or changed the table in that call, so the target is
  // checked again.
  if (!target || !rowExists(*target)) return;
  if (!multiple) {
    // Iterates over a sorted copy, as setCellSelected changes m_selected. A second tap on the
    // selected row skips itself here and is reported as selected again.
    for (const IndexPath& q : indexPathsForSelectedRows()) {
      if (q == *target) continue;
      const auto dq = d ? d->willDeselectRowAtIndexPath(this, q) : std::optional<IndexPath>(q);
      // A refusal leaves the old row selected next to the new one.
      if (!dq) continue;
      setCellSelected(*dq, false, true);
      if (d) d->didDeselectRowAtIndexPath(this, *dq);
    }
  }
  setCellSelected(*target, true, true);
  if (d) d->didSelectRowAtIndexPath(this, *target);
}

void TableView::touchesBegan(const TouchSet& touches, TouchEvent*) {
  if (touches.isEmpty()) return;
  const IndexPath p = indexPathForRowAtPoint(touches.first()->locationInView(this));
  m_touchRow = IndexPath();
  if (m_deleteRow.isValid()) {  // a touch elsewhere only closes the delete button
    hideDeleteConfirmation();
    return;
  }
  if (!p.isValid() || !canSelectNow()) return;
  m_touchRow = p;
  TableViewDelegate* d = tableDelegate();
  // m_touchRow is already set, so a row that declines the highlight can still be selected when the
  // finger lifts.
  if (d && !d->shouldHighlightRowAtIndexPath(this, p)) return;
  m_touchCell = cellForRowAtIndexPath(p);
  if (m_touchCell) m_touchCell->setHighlighted(true, false);
}

void TableView::touchesMoved(const TouchSet& touches, TouchEvent*) {
  if (touches.isEmpty() || !m_touchCell) return;
  // The highlight goes when the finger slides off the row and returns when it comes back.
  const bool inside = indexPathForRowAtPoint(touches.first()->locationInView(this)) == m_touchRow;
  m_touchCell->setHighlighted(inside, false);
}

void TableView::touchesEnded(const TouchSet& touches, TouchEvent*) {
  if (m_touchCell) m_touchCell->setHighlighted(false, false);
  m_touchCell = nullptr;
  if (touches.isEmpty() || !m_touchRow.isValid()) return;
  const IndexPath p = indexPathForRowAtPoint(touches.first()->locationInView(this));
  const IndexPath row = m_touchRow;
  // Cleared before userSelect, whose delegate calls may change the table or start something new.
  m_touchRow = IndexPath();
  // The finger must lift on the row it began on. canSelectNow is asked again because editing may
  // have been switched during the touch.
  if (p == row && canSelectNow()) userSelect(p);
}

void TableView::touchesCancelled(const TouchSet&, TouchEvent*) {
  if (m_touchCell) m_touchCell->setHighlighted(false, false);
  m_touchCell = nullptr;
  m_touchRow = IndexPath();
}

// ---- section index ----

TableViewIndex* TableView::sectionIndexView() const { return m_index && !m_index->isHidden() ? m_index.data() : nullptr; }

// The colour is also stored, as the strip may not exist yet; tileIndex applies it when it creates
// one.
void TableView::setSectionIndexColor(const QColor& color) {
  m_indexColor = color;
  if (m_index) m_index->setTextColor(color);
}

void TableView::setSectionIndexBackgroundColor(const QColor& color) {
  m_indexBackground = color;
  if (m_index) m_index->setIndexBackgroundColor(color);
}

void TableView::setSectionIndexTrackingBackgroundColor(const QColor& color) {
  m_indexTracking = color;
  if (m_index) m_index->setTrackingBackgroundColor(color);
}

void TableView::tileIndex() {
  if (m_indexTitles.isEmpty()) {
    if (m_index) m_index->setHidden(true);
    return;
  }
  if (!m_index) {
    m_index = new TableViewIndex;
    m_index->setTextColor(m_indexColor);
    m_index->setIndexBackgroundColor(m_indexBackground);
    m_index->setTrackingBackgroundColor(m_indexTracking);
    m_index->onSelect = [this](int i) { jumpToIndexEntry(i); };
    addSubview(m_index);
  }
  m_index->setHidden(false);
  // tile runs on scrolling, so the titles are handed over just when they differ.
  if (m_index->titles() != m_indexTitles) m_index->setTitles(m_indexTitles);
  // It stays put at the right edge of the visible area while the rows scroll under it.
  const EdgeInsets in = contentInset();
  const double w = m_index->preferredWidth();
  // The strip lives in the scrolled content, so it is moved along with the offset. At offset 200
  // with insets of 64 and 49 in a 568-high view, it goes to y = 264 and is 568 - 64 - 49 = 455
  // high.
  Animator::performWithoutAnimation([&] {
    m_index->setFrame(QRectF(bounds().width() - w, contentOffset().y() + in.top, w,
                             std::max(0.0, bounds().height() - in.top - in.bottom)));
  });
  bringSubviewToFront(m_index);
}

void TableView::jumpToIndexEntry(int index) {
  TableViewDataSource* ds = dataSource();
  if (!ds || index < 0 || index >= m_indexTitles.size()) return;
  // Titles and sections need not match one to one, so the data source translates the index.
  const int section = ds->sectionForSectionIndexTitle(this, m_indexTitles[index], index);
  if (section < 0 || section >= numberOfSections()) {
    reportMisuse(kTableArea, QStringLiteral("index title %1 names missing section %2").arg(index).arg(section));
    return;
  }
  const double lo = minimumContentOffset().y();
  const double hi = std::max(lo, maximumContentOffset().y());
  // A section's rect starts with its header, so no header height is taken off as it is when
  // scrolling to a row. Clamping stops the last sections at the end of the content.
  const double y = std::clamp(rectForSection(section).top() - contentInset().top, lo, hi);
  setContentOffset(QPointF(contentOffset().x(), y), false);
}

// ---- editing ----

void TableView::configureEditing(TableViewCell* cell, const IndexPath& p) {
  TableViewDataSource* ds = dataSource();
  TableViewDelegate* d = tableDelegate();
  const bool canEdit = ds && ds->canEditRowAtIndexPath(this, p);
  // Without a delegate an editable row gets Delete. A row the data source won't let be edited gets
  // None, whatever the delegate would say.
  const auto style = !canEdit ? TableViewCellEditingStyle::None
                              : (d ? d->editingStyleForRowAtIndexPath(this, p) : TableViewCellEditingStyle::Delete);
  const bool indent = d ? d->shouldIndentWhileEditingRowAtIndexPath(this, p) : true;
  cell->applyEditingConfiguration(style, indent);
  cell->setEditing(m_editing, false);
  // The cell passes itself and its path is looked up at the tap, since updates can move a cell to
  // another row after this is set.
  cell->m_editControlTapped = [this](TableViewCell* c) { editControlTapped(c); };
}

void TableView::setEditing(bool editing, bool animated) {
  if (editing == m_editing) return;
  hideDeleteConfirmation();
  m_editing = editing;
  // Asked after m_editing changes, so it answers for the new mode; a mode that allows no selection
  // clears what was selected.
  if (!canSelectNow())
    for (const IndexPath& p : indexPathsForSelectedRows()) setCellSelected(p, false, false);
  for (auto& [p, cell] : m_visible) {
    configureEditing(cell, p);
    cell->setEditing(editing, animated);
  }
}

// Opens the delete button for a row, from a swipe or from a tap on the edit control. The row must
// exist, be editable, have the Delete style and be on screen; otherwise nothing changes and the
// result is false.
bool TableView::beginSwipeToDelete(const IndexPath& p) {
  if (!rowExists(p)) return false;
  TableViewDataSource* ds = dataSource();
  TableViewDelegate* d = tableDelegate();
  if (!ds || !ds->canEditRowAtIndexPath(this, p)) return false;
  if (d && d->editingStyleForRowAtIndexPath(this, p) != TableViewCellEditingStyle::Delete) return false;
  TableViewCell* cell = cellForRowAtIndexPath(p);
  if (!cell) return false;
  // A button open on another row closes once the checks have passed, so a refused swipe leaves it
  // open.
  hideDeleteConfirmation();
  QString title = d ? d->titleForDeleteConfirmationButton(this, p) : QString();
  if (title.isEmpty()) title = localizedSystemString(QStringLiteral("Delete"));
  m_deleteRow = p;
  // The row is read when the button is tapped; hideDeleteConfirmation clears it when the button
  // closes.
  cell->showDeleteConfirmation(title, [this] { commitDelete(m_deleteRow); });
  cell->layoutIfNeeded();
  return true;
}

// A valid m_deleteRow is the sign that a button is open. Its row may have scrolled away, so the
// cell can be null while the path still has to be cleared.
void TableView::hideDeleteConfirmation() {
  if (!m_deleteRow.isValid()) return;
  if (TableViewCell* c = cellForRowAtIndexPath(m_deleteRow)) c->hideDeleteConfirmation();
  m_deleteRow = IndexPath();
}

bool TableView::showMenuForRow(const IndexPath& p) {
  TableViewCell* cell = cellForRowAtIndexPath(p);
  if (!cell) return false;
  // Set before asking for first responder, so the cell can tell that the request is for the menu,
  // and taken back if it is refused.
  cell->m_menuResponder = true;
  if (!cell->becomeFirstResponder()) {
    cell->m_menuResponder = false;
    return false;
  }
  MenuController& menu = MenuController::shared();
  menu.setTargetRect(cell->bounds(), cell);
  menu.setMenuVisible(true, true);
  QPointer<TableViewCell> guard(cell);
  auto release = [guard] {
    if (!guard) return;
    guard->m_menuResponder = false;
    // A cell that is first responder only for the menu gives it up with the menu.
    if (guard->isFirstResponder() && !guard->canBecomeFirstResponder()) guard->resignFirstResponder();
  };
  // If the menu did not appear, no hide notification will follow, so the cell is released here.
  if (!menu.isMenuVisible()) {
    release();
    return false;
  }
  // The callback needs the token that addObserver returns, so both share a holder that is filled
  // afterwards. Removing the observer on the first notification makes the release run once.
  auto token = std::make_shared<ObserverToken>();
  *token = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kMenuControllerDidHideMenuNotification), &menu, [release, token](const Notification&) {
        release();
        NotificationCenter::defaultCenter().removeObserver(*token);
      });
  return true;
}

void TableView::commitDelete(IndexPath row) {
  const IndexPath p = row;  // the caller may pass m_deleteRow, which the next line clears
  hideDeleteConfirmation();
  // The row may have gone since the button opened. For one that is left, the table just reports
  // the delete; the data source changes its content and calls deleteRows.
  if (!rowExists(p)) return;
  if (TableViewDataSource* ds = dataSource()) ds->commitEditingStyle(this, TableViewCellEditingStyle::Delete, p);
}

void TableView::editControlTapped(TableViewCell* cell) {
  const IndexPath p = indexPathForCell(cell);
  if (!p.isValid()) return;
  // Insert is committed at once, while other styles go on to the confirmation button and need a
  // second tap.
  if (cell->editingStyle() == TableViewCellEditingStyle::Insert) {
    if (TableViewDataSource* ds = dataSource()) ds->commitEditingStyle(this, TableViewCellEditingStyle::Insert, p);
    return;
  }
  beginSwipeToDelete(p);
}

}  // namespace zq::ui
