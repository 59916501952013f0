#pragma once
// A scroll view of rows in sections, plain or grouped. Cells come from the data source
// and are reused by identifier: reloadData pools every visible cell and asks for cells
// again only at the next layout, and then only for the rows in the visible rect. All
// heights are asked at each reload or update and cached. A row whose height comes out
// automatic (the delegate's and the table's rowHeight both kTableViewAutomaticDimension)
// is self-sized: it stands at its estimate (the delegate's, else estimatedRowHeight, else
// 44) until it first comes into the visible rect, where its cell's fitting height (see
// cellFittingSize) is measured and kept until the row is reloaded or the width changes;
// a row measured above the visible rect moves the offset by its change, so what shows
// stays in place.
// Plain tables keep section
// headers (and footers) on screen while their section is; grouped tables never do.
// Updates whose counts disagree with the data source are logged and replaced by a full
// reload; scrolling to a missing row is logged and ignored.
#include "platform/ui/IndexPath.h"
#include "platform/ui/Reusable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace zq::ui {

class TableView;
class TableViewIndex;

inline constexpr double kTableViewAutomaticDimension = -1;

enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView*) { return 1; }
  virtual int numberOfRowsInSection(TableView*, int section) = 0;
  virtual TableViewCell* cellForRowAtIndexPath(TableView*, const IndexPath& indexPath) = 0;
  virtual QString titleForHeaderInSection(TableView*, int) { return {}; }
  virtual QString titleForFooterInSection(TableView*, int) { return {}; }
  virtual QStringList sectionIndexTitlesForTableView(TableView*) { return {}; }
  virtual int sectionForSectionIndexTitle(TableView*, const QString&, int index) { return index; }
  virtual bool canEditRowAtIndexPath(TableView*, const IndexPath&) { return true; }
  virtual void commitEditingStyle(TableView*, TableViewCellEditingStyle, const IndexPath&) {}
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // kTableViewAutomaticDimension: the table's rowHeight / section header and footer heights.
  virtual double heightForRowAtIndexPath(TableView*, const IndexPath&) { return kTableViewAutomaticDimension; }
  // The height a self-sized row stands at until it is measured (automatic: the table's).
  virtual double estimatedHeightForRowAtIndexPath(TableView*, const IndexPath&) { return kTableViewAutomaticDimension; }
  virtual double heightForHeaderInSection(TableView*, int) { return kTableViewAutomaticDimension; }
  virtual double heightForFooterInSection(TableView*, int) { return kTableViewAutomaticDimension; }
  // A view the table then owns (null: the title's standard view, if there is a title).
  virtual View* viewForHeaderInSection(TableView*, int) { return nullptr; }
  virtual View* viewForFooterInSection(TableView*, int) { return nullptr; }
  virtual void willDisplayCell(TableView*, TableViewCell*, const IndexPath&) {}
  virtual void didEndDisplayingCell(TableView*, TableViewCell*, const IndexPath&) {}
  // Once each time a section's header (footer) view comes into sight.
  virtual void willDisplayHeaderView(TableView*, View*, int) {}
  virtual void willDisplayFooterView(TableView*, View*, int) {}
  // Another path redirects the selection; std::nullopt refuses it.
  virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView*, const IndexPath& p) { return p; }
  virtual void didSelectRowAtIndexPath(TableView*, const IndexPath&) {}
  virtual std::optional<IndexPath> willDeselectRowAtIndexPath(TableView*, const IndexPath& p) { return p; }
  virtual void didDeselectRowAtIndexPath(TableView*, const IndexPath&) {}
  virtual bool shouldHighlightRowAtIndexPath(TableView*, const IndexPath&) { return true; }
  virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView*, const IndexPath&) {
    return TableViewCellEditingStyle::Delete;
  }
  virtual bool shouldIndentWhileEditingRowAtIndexPath(TableView*, const IndexPath&) { return true; }
  // Empty: the system's "Delete" in the profile's language.
  virtual QString titleForDeleteConfirmationButton(TableView*, const IndexPath&) { return {}; }
  // The edit menu on a long press: should it show, which actions, and performing one
  // (asked through the row's cell, which subclasses may answer themselves).
  virtual bool shouldShowMenuForRowAtIndexPath(TableView*, const IndexPath&) { return false; }
  virtual bool canPerformAction(TableView*, const QString&, const IndexPath&, QObject*) { return false; }
  virtual void performAction(TableView*, const QString&, const IndexPath&, QObject*) {}
};

class TableView : public ScrollView {
  Q_OBJECT
 public:
  enum class Style { Plain, Grouped };
  enum class SeparatorStyle { None, SingleLine };
  static constexpr double kDefaultRowHeight = 44;
  static constexpr double kPlainHeaderHeight = 22;
  static constexpr double kGroupedSectionSpacing = 18;
  static constexpr double kGroupedTopBlank = 35;
  static constexpr double kRowAnimationDuration = 0.3;

  explicit TableView(Style style = Style::Plain, QObject* parent = nullptr);
  ~TableView() override;

  Style style() const { return m_style; }
  // Neither is owned; with an owner, calls stop once the owner is gone.
  void setDataSource(TableViewDataSource* dataSource, QObject* owner = nullptr);
  TableViewDataSource* dataSource() const;
  void setDelegate(TableViewDelegate* delegate, QObject* owner = nullptr);
  TableViewDelegate* tableDelegate() const;

  double rowHeight() const { return m_rowHeight; }
  void setRowHeight(double h);
  double sectionHeaderHeight() const { return m_headerHeight; }
  void setSectionHeaderHeight(double h);
  double sectionFooterHeight() const { return m_footerHeight; }
  void setSectionFooterHeight(double h);
  double estimatedRowHeight() const { return m_estimatedRowHeight; }
  void setEstimatedRowHeight(double h) {
    m_estimatedRowHeight = h;
    m_modelValid = false;
    setNeedsLayout();
  }

  SeparatorStyle separatorStyle() const { return m_separatorStyle; }
  void setSeparatorStyle(SeparatorStyle s);
  QColor separatorColor() const { return m_separatorColor; }
  void setSeparatorColor(const QColor& c);
  EdgeInsets separatorInset() const { return m_separatorInset; }
  void setSeparatorInset(const EdgeInsets& inset);

  // Owned; the view's height is the space it takes (set a new one to change it).
  View* tableHeaderView() const { return m_tableHeader; }
  void setTableHeaderView(View* view);
  View* tableFooterView() const { return m_tableFooter; }
  void setTableFooterView(View* view);

  // ---- reuse ----
  using CellFactory = std::function<TableViewCell*(const QString& reuseIdentifier)>;
  void registerCellClass(const QString& reuseIdentifier, CellFactory factory);
  // Cells made with whichever constructor Cell has of (style, identifier),
  // (identifier) or ().
  template <typename Cell>
  void registerCellClass(const QString& reuseIdentifier, TableViewCell::Style style = TableViewCell::Style::Default) {
    static_assert(std::is_base_of_v<TableViewCell, Cell>, "a table cell class derives from TableViewCell");
    registerCellClass(reuseIdentifier, [style](const QString& id) -> TableViewCell* {
      return reusable::make<Cell>(id, style);
    });
  }
  // A pooled cell, or null when none is pooled.
  TableViewCell* dequeueReusableCell(const QString& reuseIdentifier);
  // Never null: a pooled cell, else a new one from the registered factory (a plain cell
  // with the identifier, logged, when nothing was registered).
  TableViewCell* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath);
  // The same as a Cell; null, logged with both class names, when the identifier gives a
  // cell of another class (the cell goes back to the pool).
  template <typename Cell>
  Cell* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath) {
    TableViewCell* cell = dequeueReusableCell(reuseIdentifier, indexPath);
    if (auto* typed = dynamic_cast<Cell*>(cell)) return typed;
    returnMismatched(cell, typeid(Cell).name());
    return nullptr;
  }
  using HeaderFooterFactory = std::function<TableViewHeaderFooterView*(const QString& reuseIdentifier)>;
  void registerHeaderFooterClass(const QString& reuseIdentifier, HeaderFooterFactory factory);
  template <typename HeaderFooter>
  void registerHeaderFooterClass(const QString& reuseIdentifier) {
    static_assert(std::is_base_of_v<TableViewHeaderFooterView, HeaderFooter>,
                  "a header or footer class derives from TableViewHeaderFooterView");
    registerHeaderFooterClass(reuseIdentifier,
                              [](const QString& id) -> TableViewHeaderFooterView* { return reusable::make<HeaderFooter>(id); });
  }
  // Never null for a registered identifier: pooled, else made by its factory (a plain
  // view with the identifier, logged, when the factory gives none). Null, logged with
  // the identifier, when nothing was registered for it.
  TableViewHeaderFooterView* dequeueReusableHeaderFooterView(const QString& reuseIdentifier);
  // The same as a HeaderFooter; null, logged, when the view is of another class.
  template <typename HeaderFooter>
  HeaderFooter* dequeueReusableHeaderFooterView(const QString& reuseIdentifier) {
    TableViewHeaderFooterView* v = dequeueReusableHeaderFooterView(reuseIdentifier);
    if (auto* typed = dynamic_cast<HeaderFooter*>(v)) return typed;
    if (v) returnMismatched(v, typeid(HeaderFooter).name());
    return nullptr;
  }

  // ---- data ----
  void reloadData();
  int numberOfSections() const;
  int numberOfRowsInSection(int section) const;
  // No row in any section.
  bool listsNoItems() const override;
  void beginUpdates();
  void endUpdates();
  void insertRows(const QList<IndexPath>& paths, TableViewRowAnimation animation);
  void deleteRows(const QList<IndexPath>& paths, TableViewRowAnimation animation);
  void reloadRows(const QList<IndexPath>& paths, TableViewRowAnimation animation);
  void insertSections(const QList<int>& sections, TableViewRowAnimation animation);
  void deleteSections(const QList<int>& sections, TableViewRowAnimation animation);
  void reloadSections(const QList<int>& sections, TableViewRowAnimation animation);

  // ---- geometry and visible rows ----
  QRectF rectForSection(int section) const;
  QRectF rectForRowAtIndexPath(const IndexPath& p) const;
  QRectF rectForHeaderInSection(int section) const;  // where the header is now (sticky)
  QRectF rectForFooterInSection(int section) const;
  // The row at a point of the table's bounds coordinates, or an invalid path.
  IndexPath indexPathForRowAtPoint(const QPointF& point) const;
  IndexPath indexPathForCell(const TableViewCell* cell) const;
  // The visible cell of the row, or null.
  TableViewCell* cellForRowAtIndexPath(const IndexPath& p) const;
  QList<TableViewCell*> visibleCells() const;
  QList<IndexPath> indexPathsForVisibleRows() const;
  View* headerViewForSection(int section) const;
  View* footerViewForSection(int section) const;
  void scrollToRowAtIndexPath(const IndexPath& p, TableViewScrollPosition position, bool animated);

  // ---- selection ----
  bool allowsSelection() const { return m_allowsSelection; }
  void setAllowsSelection(bool on) { m_allowsSelection = on; }
  bool allowsMultipleSelection() const { return m_allowsMultiple; }
  void setAllowsMultipleSelection(bool on) { m_allowsMultiple = on; }
  bool allowsSelectionDuringEditing() const { return m_allowsSelectionEditing; }
  void setAllowsSelectionDuringEditing(bool on) { m_allowsSelectionEditing = on; }
  bool allowsMultipleSelectionDuringEditing() const { return m_allowsMultipleEditing; }
  void setAllowsMultipleSelectionDuringEditing(bool on) { m_allowsMultipleEditing = on; }
  IndexPath indexPathForSelectedRow() const;
  QList<IndexPath> indexPathsForSelectedRows() const;
  // By code: no delegate calls.
  void selectRowAtIndexPath(const IndexPath& p, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& p, bool animated);

  // ---- editing ----
  bool isEditing() const { return m_editing; }
  void setEditing(bool editing, bool animated = false);
  // The row showing its delete button (swipe, or the control in edit mode), if any.
  IndexPath indexPathShowingDeleteConfirmation() const { return m_deleteRow; }
  // What a left swipe on a row does: shows its delete button if it may be deleted.
  bool beginSwipeToDelete(const IndexPath& p);
  void hideDeleteConfirmation();

  // ---- section index ----
  // The index down the right edge, shown while the data source gives index titles;
  // touching a title scrolls its section (sectionForSectionIndexTitle) to the top.
  TableViewIndex* sectionIndexView() const;
  QColor sectionIndexColor() const { return m_indexColor; }
  void setSectionIndexColor(const QColor& color);
  QColor sectionIndexBackgroundColor() const { return m_indexBackground; }
  void setSectionIndexBackgroundColor(const QColor& color);
  QColor sectionIndexTrackingBackgroundColor() const { return m_indexTracking; }
  void setSectionIndexTrackingBackgroundColor(const QColor& color);

  // ---- edit menu ----
  // What a long press on a row does: when the delegate wants a menu for the row, its
  // cell becomes first responder and the shared menu shows at the cell. False when no
  // menu shows.
  bool showMenuForRow(const IndexPath& p);

  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches, TouchEvent* event) override;
  void touchesMoved(const TouchSet& touches, TouchEvent* event) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  void touchesCancelled(const TouchSet& touches, TouchEvent* event) override;

 protected:
  void contentOffsetDidChange() override;
  void boundsSizeChanged(const QSizeF& oldSize) override;

 private:
  enum class RowSizing : char { Fixed, Estimated, Measured };
  struct Section {
    double top = 0;
    double headerHeight = 0, footerHeight = 0;
    std::vector<double> rowTops;  // relative to the section top
    std::vector<double> rowHeights;
    std::vector<RowSizing> sizing;
    QString headerTitle, footerTitle;
    double rowsHeight() const { return rowHeights.empty() ? 0 : rowTops.back() + rowHeights.back(); }
    double height() const { return headerHeight + rowsHeight() + footerHeight; }
  };
  struct UpdateBatch {
    QList<IndexPath> insertRows, deleteRows, reloadRows;
    QList<int> insertSections, deleteSections, reloadSections;
    // Each item's animation (the last one given for it).
    std::map<IndexPath, TableViewRowAnimation> insertRowsAnimation, deleteRowsAnimation, reloadRowsAnimation;
    std::map<int, TableViewRowAnimation> insertSectionsAnimation, deleteSectionsAnimation, reloadSectionsAnimation;
  };
  // A dequeued view of the wrong class goes back to its pool (logged).
  void returnMismatched(View* view, const char* wantedClass);
  TableViewHeaderFooterView* pooledHeaderFooterView(const QString& reuseIdentifier);
  void ensureModel() const;
  // Asks counts and heights again; true when a count or a height is not what it was.
  bool rebuildModel(bool askCounts) const;
  // Section tops and row tops from the heights, and the content height; `from` is the
  // first row whose height changed (the rows above it keep their tops).
  void restack(IndexPath from = {0, 0}) const;
  double estimatedHeightForRow(const IndexPath& p) const;
  double fittingHeight(TableViewCell* cell, const IndexPath& p);
  // The rows that intersect [top, bottom) of the content, in order.
  std::vector<IndexPath> rowsInRange(double top, double bottom) const;
  void tile();
  void placeCell(TableViewCell* cell, const IndexPath& p);
  // Gives a row that has no cell on screen its cell (`made` when it was made to be
  // measured, else one from the data source), placed and told to the delegate.
  void showRow(const IndexPath& p, TableViewCell* made);
  TableViewCell* makeCell(const IndexPath& p);
  void enqueueCell(TableViewCell* cell, const IndexPath& p, bool tellDelegate);
  void tileSupplementary(bool header);
  View* makeSupplementary(int section, bool header);
  void recycleSupplementary(View* view);
  void configureEditing(TableViewCell* cell, const IndexPath& p);
  void applyUpdates(const UpdateBatch& batch);
  // A batch of rows reloaded without animation, and nothing else: their cells are asked
  // again without remapping the other rows. False when the batch needs the whole update.
  bool reloadRowsInPlace(const UpdateBatch& batch);
  static TableViewRowAnimation normalizedRowAnimation(TableViewRowAnimation animation);
  void fullReloadAfterMisuse(const QString& what);
  bool rowExists(const IndexPath& p) const;
  bool canSelectNow() const;
  void userSelect(const IndexPath& p);
  void setCellSelected(const IndexPath& p, bool on, bool animated);
  void updateContentSize();
  double topBlank() const;
  void editControlTapped(TableViewCell* cell);
  void commitDelete(IndexPath row);
  void tileIndex();
  void jumpToIndexEntry(int index);

  Style m_style;
  WeakDelegate<TableViewDataSource> m_dataSource;
  WeakDelegate<TableViewDelegate> m_tableDelegate;

  double m_rowHeight = kDefaultRowHeight;
  double m_headerHeight = kTableViewAutomaticDimension;
  double m_footerHeight = kTableViewAutomaticDimension;
  double m_estimatedRowHeight = 0;
  SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
  QColor m_separatorColor{0xc8, 0xc7, 0xcc};
  EdgeInsets m_separatorInset{0, 15, 0, 0};
  QPointer<View> m_tableHeader, m_tableFooter;

  mutable bool m_modelValid = false;
  mutable std::vector<Section> m_sections;
  mutable double m_contentHeight = 0;
  // Fitting heights of self-sized rows, one per row measured since the last reload.
  std::map<IndexPath, double> m_measured;

  std::map<IndexPath, TableViewCell*> m_visible;
  // Rows of the update being applied that come in with an animation.
  std::map<IndexPath, TableViewRowAnimation> m_appearing;
  QHash<QString, QList<TableViewCell*>> m_pool;
  QHash<QString, CellFactory> m_factories;
  std::map<int, View*> m_headers, m_footers;
  QHash<QString, QList<TableViewHeaderFooterView*>> m_headerPool;
  QHash<QString, HeaderFooterFactory> m_headerFactories;

  int m_updateDepth = 0;
  UpdateBatch m_batch;

  QSet<IndexPath> m_selected;
  IndexPath m_touchRow;
  QPointer<TableViewCell> m_touchCell;
  bool m_allowsSelection = true, m_allowsMultiple = false;
  bool m_allowsSelectionEditing = false, m_allowsMultipleEditing = false;
  bool m_editing = false;
  IndexPath m_deleteRow;
  IndexPath m_menuRow;
  mutable QStringList m_indexTitles;
  QPointer<TableViewIndex> m_index;
  QColor m_indexColor{0, 122, 255};
  QColor m_indexBackground = Qt::transparent;
  QColor m_indexTracking{0, 0, 0, 20};
  bool m_tiling = false;
};

}  // namespace zq::ui
