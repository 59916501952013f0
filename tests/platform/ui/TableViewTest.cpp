// Table view: reuse while scrolling, heights asked and cached, sticky headers, grouped
// spacing, update consistency, scroll to row, selection by touch and by code, editing
// and swipe-to-delete.
#include "UiTestFixture.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewIndex.h"

#include <QSet>
#include <QStringList>

namespace zq::ui::test {
namespace {

// Serves as data source and delegate at once. Counts and texts are read live from sections, so a
// test edits sections first and then tells the table; the counters and the log show what the table
// asked and announced in between.
class Model : public TableViewDataSource, public TableViewDelegate {
 public:
  QList<QStringList> sections;
  QStringList headerTitles;
  // Left empty, each row answers kTableViewAutomaticDimension, which these tables turn into 44 pt:
  // ten such rows under a 22-pt header make the 462-pt sections of the sticky header test.
  std::function<double(const IndexPath&)> height;
  double headerHeight = kTableViewAutomaticDimension;
  // Both counters only grow. A test that wants the requests of a single step sets them to 0 just
  // before it.
  int cellRequests = 0;
  int heightRequests = 0;
  QStringList log;
  // A set of addresses, so a cell handed out again for another row adds nothing and the size is
  // the number of distinct cells the table has used.
  QSet<TableViewCell*> created;
  bool refuseSelection = false;

  int numberOfSectionsInTableView(TableView*) override { return int(sections.size()); }
  int numberOfRowsInSection(TableView*, int s) override { return int(sections[s].size()); }
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    ++cellRequests;
    // The identifier has to match the one makeTable registers, since the cell comes from the
    // table's pool or from that registration.
    TableViewCell* cell = tv->dequeueReusableCell("row", p);
    created.insert(cell);
    cell->textLabel()->setText(sections[p.section][p.row]);
    return cell;
  }
  // Sections beyond the end of headerTitles get a null string. With the list left empty the table
  // shows no headers and row 0 starts at 0 in a plain table.
  QString titleForHeaderInSection(TableView*, int s) override { return s < headerTitles.size() ? headerTitles[s] : QString(); }
  QStringList indexTitles;
  std::function<int(int)> indexSection;
  QStringList sectionIndexTitlesForTableView(TableView*) override { return indexTitles; }
  int sectionForSectionIndexTitle(TableView*, const QString& title, int index) override {
    log << "index " + title;
    // Without a mapping, the nth index title leads to the nth section. A test can set indexSection
    // to send a title elsewhere, even to a section that does not exist.
    return indexSection ? indexSection(index) : index;
  }
  void commitEditingStyle(TableView*, TableViewCellEditingStyle, const IndexPath& p) override {
    // Records the commit and leaves sections as they are, so the row is still there after a delete
    // is confirmed.
    log << QStringLiteral("commit %1.%2").arg(p.section).arg(p.row);
  }
  double heightForRowAtIndexPath(TableView*, const IndexPath& p) override {
    // Counted even when the answer is the automatic dimension, which lets a test without a height
    // function still check how often heights are asked.
    ++heightRequests;
    return height ? height(p) : kTableViewAutomaticDimension;
  }
  double heightForHeaderInSection(TableView*, int) override { return headerHeight; }
  std::optional<IndexPath> willSelectRowAtIndexPath(TableView*, const IndexPath& p) override {
    // Logged before the refusal is decided, so a refused tap still leaves a willSelect entry. An
    // empty optional is the refusal; returning the path accepts the row.
    log << QStringLiteral("willSelect %1.%2").arg(p.section).arg(p.row);
    if (refuseSelection) return std::nullopt;
    return p;
  }
  void didSelectRowAtIndexPath(TableView*, const IndexPath& p) override {
    log << QStringLiteral("didSelect %1.%2").arg(p.section).arg(p.row);
  }
  void didDeselectRowAtIndexPath(TableView*, const IndexPath& p) override {
    log << QStringLiteral("didDeselect %1.%2").arg(p.section).arg(p.row);
  }
};

// Distinct texts by position: rows(3, "a") gives a0, a1, a2. A cell showing the wrong row is
// therefore noticed by its text.
QStringList rows(int n, const QString& prefix = "r") {
  QStringList out;
  for (int i = 0; i < n; ++i) out << prefix + QString::number(i);
  return out;
}

class Tables : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The count is shared by the whole process, so it is cleared here for the tests that expect an
    // exact number of misuses.
    resetMisuseCount();
  }
  // Returns after a settled layout, so visible cells can be fetched right away. Fill the model
  // before calling. At 480 pt high and 44 pt a row, rows 0 to 10 show, the last one cut off.
  TableView* makeTable(TableView::Style style = TableView::Style::Plain,
                       std::function<TableViewCell*(const QString&)> makeCell = nullptr) {
    table = new TableView(style);
    table->setFrame(QRectF(0, 0, 320, 480));
    if (!makeCell) makeCell = [](const QString& id) { return new TableViewCell(TableViewCell::Style::Default, id); };
    table->registerCellClass("row", std::move(makeCell));
    table->setDataSource(&model);
    table->setDelegate(&model);
    root->addSubview(table);
    driver->settle();
    return table;
  }
  // Each visible cell shows its own row's text and lies where its row is.
  void expectCellsMatchRows() {
    // Two paths that resolve to the same cell would each look right on their own; remembering the
    // cells already met is what exposes the sharing.
    QSet<TableViewCell*> seen;
    for (const IndexPath& p : table->indexPathsForVisibleRows()) {
      TableViewCell* c = table->cellForRowAtIndexPath(p);
      // A failed ASSERT leaves this helper only, which is why it returns void; the calling test
      // goes on.
      ASSERT_TRUE(c);
      EXPECT_FALSE(seen.contains(c)) << "a cell shows two rows";
      seen.insert(c);
      EXPECT_FALSE(c->isHidden());
      EXPECT_EQ(c->textLabel()->text(), model.sections[p.section][p.row]);
      EXPECT_EQ(c->frame(), table->rectForRowAtIndexPath(p));
    }
  }
  Model model;
  TableView* table = nullptr;
};

TEST_F(Tables, ScrollingFiveHundredRowsReusesAHandfulOfCellsAndAsksOnlyForVisibleRows) {
  model.sections = {rows(500)};
  // Rows 0, 3, … 498 are 60.5 high, which is 167 of the 500, and the other 333 are 44. The content
  // is thus 10103.5 + 14652 = 24755.5 high.
  model.height = [](const IndexPath& p) { return p.row % 3 == 0 ? 60.5 : 44.0; };
  makeTable();
  const int firstCells = model.cellRequests;
  // One request per cell on screen: the first layout asks for no row twice and for none outside
  // the screen.
  EXPECT_EQ(table->visibleCells().size(), firstCells);
  EXPECT_LE(firstCells, 12);
  EXPECT_DOUBLE_EQ(table->contentSize().height(), 167 * 60.5 + 333 * 44.0);
  // The step is smaller than the lowest row, so no row is jumped over, and its fraction makes the
  // screen's edges cut the rows at changing places.
  for (double y = 0; y < table->contentSize().height() - 480; y += 37.25) {
    table->setContentOffset(QPointF(0, y));
    driver->settle();
    expectCellsMatchRows();
  }
  EXPECT_LE(model.created.size(), 14) << "cells are reused, not made per row";
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(Tables, ADataSourceAndDelegateGivenWithAnOwnerLapseWithTheOwner) {
  model.sections = {rows(3)};
  makeTable();
  // Stands in for whatever object the model's life is tied to. The model itself outlives it, so
  // the requests the table makes afterwards can still be counted without touching freed memory.
  auto owner = std::make_unique<QObject>();
  table->setDataSource(&model, owner.get());
  table->setDelegate(&model, owner.get());
  driver->settle();
  ASSERT_EQ(table->numberOfRowsInSection(0), 3);
  // Destroying the owner is enough: the getters answer null straight away, with no call to the
  // table.
  owner.reset();
  EXPECT_EQ(table->dataSource(), nullptr);
  EXPECT_EQ(table->tableDelegate(), nullptr);
  EXPECT_EQ(table->delegate(), nullptr) << "the scroll view's delegate lapses too";
  const int requests = model.cellRequests;
  // The cells made earlier are still there until this reload; with no data source to ask, it
  // leaves the table empty.
  table->reloadData();
  driver->settle();
  EXPECT_EQ(model.cellRequests, requests) << "nothing is asked of a data source whose owner is gone";
  EXPECT_TRUE(table->visibleCells().isEmpty());
  // Given without an owner, the caller keeps it alive: it stays.
  table->setDataSource(&model);
  EXPECT_EQ(table->dataSource(), &model);
}

TEST_F(Tables, ReloadDataPoolsCellsAsksNothingUntilLayoutThenHeightsOnceAndOnlyVisibleCells) {
  model.sections = {rows(50)};
  makeTable();
  // Row 10 starts at 10 × 44 = 440. The shorter table that follows is 30 × 44 = 1320 high and can
  // scroll to 840, so this offset stays valid across the reload and row 10 is still the first.
  table->setContentOffset(QPointF(0, 440));
  driver->settle();
  model.cellRequests = model.heightRequests = 0;
  model.sections = {rows(30, "n")};
  table->reloadData();
  // Checked before the driver settles: reloadData only drops what is shown, and the questions wait
  // for the next layout.
  EXPECT_EQ(model.cellRequests, 0);
  EXPECT_EQ(model.heightRequests, 0);
  EXPECT_TRUE(table->visibleCells().isEmpty());
  driver->settle();
  // Heights are asked for all 30 rows, because the content size needs them, while cells are asked
  // for the visible rows alone.
  EXPECT_EQ(model.heightRequests, 30);
  EXPECT_EQ(model.cellRequests, table->visibleCells().size());
  EXPECT_EQ(table->indexPathsForVisibleRows().first(), IndexPath(0, 10));
  expectCellsMatchRows();
  // Scrolling reuses cached heights.
  table->setContentOffset(QPointF(0, 100));
  driver->settle();
  EXPECT_EQ(model.heightRequests, 30);
}

TEST_F(Tables, ZeroHighRowsExistAndKeepExactFractionalGeometry) {
  model.sections = {rows(4)};
  // Row 0 covers 0 to 176.5, row 1 is empty at 176.5 and row 2 covers 176.5 to 353. These values
  // are exact in binary, so the rects can be compared with plain equality.
  model.height = [](const IndexPath& p) { return p.row == 1 ? 0.0 : 176.5; };
  makeTable();
  EXPECT_EQ(table->numberOfRowsInSection(0), 4);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), QRectF(0, 176.5, 320, 0));
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}), QRectF(0, 176.5, 320, 176.5));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})) << "a 0-high row still gets its cell";
  // A row owns its top edge and not its bottom edge. At 176.5 row 0 has ended and row 1 has no
  // extent, so the point belongs to row 2.
  EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, 176.5)), IndexPath(0, 2));
  EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, 176.25)), IndexPath(0, 0));
}

TEST_F(Tables, PlainHeadersStickAtTheTopAndLeaveWithTheirSection) {
  model.sections = {rows(10), rows(10), rows(10)};
  model.headerTitles = {"A", "B", "C"};
  makeTable();
  // Section 0 spans 0 … 22 + 440 = 462; section 1 starts at 462.
  struct Case {
    double offset, insetTop;
    int section;
    double y;
  } cases[] = {
      {0, 0, 0, 0},         {100, 0, 0, 100},   // pinned to the top
      {450, 0, 0, 440},     {462, 0, 1, 462},   // pushed out by its section's end
      {-30, 0, 0, 0},       {200, 64, 0, 264},  // never above its section; below the inset
      {500.5, 0, 1, 500.5},
  };
  for (const Case& c : cases) {
    // The inset shifts the line where headers stick: at offset 200 with a 64-pt inset the header
    // stands at 264. Without an inset, offset 450 would put it at 450, but section 0 ends at 462
    // and the header is 22 high, so it is held at 440.
    table->setContentInset(EdgeInsets{c.insetTop, 0, 0, 0});
    table->setContentOffset(QPointF(0, c.offset));
    driver->settle();
    EXPECT_EQ(table->rectForHeaderInSection(c.section).y(), c.y) << "offset " << c.offset;
    View* header = table->headerViewForSection(c.section);
    ASSERT_TRUE(header);
    // The rect above is the table's computed geometry; this checks that the header view on screen
    // was really moved there.
    EXPECT_EQ(header->frame().y(), c.y);
    EXPECT_EQ(header->visibleText(), model.headerTitles[c.section]);
    EXPECT_EQ(table->subviews().last() == header || table->subviews().contains(header), true);
  }
}

// Section views of their own, and a record of each one the table announced.
class SectionViewModel : public Model {
 public:
  QStringList shown;
  // Fixed heights that replace the base model's headerHeight, so the positions in the test can be
  // worked out by hand.
  double heightForHeaderInSection(TableView*, int) override { return 20; }
  double heightForFooterInSection(TableView*, int) override { return 10; }
  View* viewForHeaderInSection(TableView*, int s) override { return named(QStringLiteral("H%1").arg(s)); }
  View* viewForFooterInSection(TableView*, int s) override { return named(QStringLiteral("F%1").arg(s)); }
  void willDisplayHeaderView(TableView*, View* v, int s) override { shown << QStringLiteral("header %1 %2").arg(s).arg(v->objectName()); }
  void willDisplayFooterView(TableView*, View* v, int s) override { shown << QStringLiteral("footer %1 %2").arg(s).arg(v->objectName()); }

 private:
  // Makes a new view at each request, named after the section it was asked for. A log entry
  // therefore pairs the section number the table announced with the view it passed, and a mix-up
  // such as "header 1 H0" would show.
  static View* named(const QString& name) {
    auto* v = new View;
    v->setObjectName(name);
    return v;
  }
};

TEST_F(Tables, HeadersAndFootersAreAnnouncedEachTimeTheyComeIntoSight) {
  SectionViewModel sectionModel;
  sectionModel.sections = {rows(10), rows(10), rows(10)};
  sectionModel.height = [](const IndexPath&) { return 44.0; };
  // Built by hand because makeTable connects the fixture's own model and uses a height of 480.
  // Section 0 ends at 35 + 20 + 440 + 10 = 505, so 540 is tall enough to bring in the header of
  // section 1, at 505 to 525.
  table = new TableView(TableView::Style::Grouped);
  table->setFrame(QRectF(0, 0, 320, 540));
  table->registerCellClass("row", [](const QString& id) { return new TableViewCell(TableViewCell::Style::Default, id); });
  table->setDataSource(&sectionModel);
  table->setDelegate(&sectionModel);
  root->addSubview(table);
  driver->settle();
  // Below the grouped top spacing, section 0 ends at 505; section 1's header lies under it.
  EXPECT_EQ(sectionModel.shown, QStringList({"header 0 H0", "header 1 H1", "footer 0 F0"}));
  // Scrolled to the end and back: each view that came into sight again is announced again.
  sectionModel.shown.clear();
  table->setContentOffset(QPointF(0, table->contentSize().height() - 540));
  driver->settle();
  table->setContentOffset(QPointF(0, 0));
  driver->settle();
  EXPECT_EQ(sectionModel.shown.count("footer 2 F2"), 1);
  EXPECT_EQ(sectionModel.shown.count("footer 0 F0"), 1);
  EXPECT_EQ(sectionModel.shown.count("header 0 H0"), 1);
  // The model is a local of this test while the table stays in the view tree. It was set without
  // an owner, so it has to be detached before it goes out of scope.
  table->setDataSource(nullptr);
  table->setDelegate(nullptr);
}

TEST_F(Tables, GroupedTablesNeverStickTreatZeroAsDefaultAndLeaveTheTopBlankWithoutAHeaderView) {
  model.sections = {rows(3), rows(3)};
  // In a grouped table a height of 0 stands for the default spacing and does not remove the
  // header.
  model.headerHeight = 0;
  makeTable(TableView::Style::Grouped);
  EXPECT_EQ(table->rectForSection(0).y(), TableView::kGroupedTopBlank);
  EXPECT_EQ(table->rectForHeaderInSection(0).height(), TableView::kGroupedSectionSpacing);
  table->setContentOffset(QPointF(0, 100));
  driver->settle();
  EXPECT_EQ(table->rectForHeaderInSection(0).y(), 35) << "grouped headers scroll with the rows";
  // A tiny height other than 0 is taken literally, which is how a grouped table gets a practically
  // invisible header. Setting the table's header view below also makes the table ask for this new
  // height, without a reload.
  model.headerHeight = 0.01;
  auto* header = new View;
  // The mere presence of a header view replaces the blank at the top, however low the view is:
  // section 0 then starts at 0.001.
  header->setFrame(QRectF(0, 0, 320, 0.001));
  table->setTableHeaderView(header);
  EXPECT_EQ(table->rectForSection(0).y(), 0.001);
  EXPECT_EQ(table->rectForHeaderInSection(0).height(), 0.01);
}

TEST_F(Tables, UpdatesMoveCellsAskReloadedRowsAtOnceAndKeepSelection) {
  model.sections = {rows(5)};
  makeTable();
  table->selectRowAtIndexPath({0, 3}, false, TableViewScrollPosition::None);
  TableViewCell* cellOf4 = table->cellForRowAtIndexPath({0, 4});
  // The rows go from r0 r1 r2 r3 r4 to new r0 changed r3 r4. One row leaves and one arrives above
  // row 2, so rows 2 to 4 keep their numbers, and so does the selection on row 3.
  model.sections[0].removeAt(1);
  model.sections[0].insert(0, "new");
  model.sections[0][2] = "changed";  // was row 2, still row 2
  model.cellRequests = 0;
  table->beginUpdates();
  // Deletes and reloads name rows as they were before the update, inserts name rows as they are
  // after it. The counts have to agree with the model at endUpdates: 5 − 1 + 1 = 5.
  table->deleteRows({{0, 1}}, TableViewRowAnimation::Fade);
  table->insertRows({{0, 0}}, TableViewRowAnimation::Automatic);
  table->reloadRows({{0, 2}}, TableViewRowAnimation::None);
  table->endUpdates();
  EXPECT_EQ(model.cellRequests, 2) << "the inserted and the reloaded row are asked at once";
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 4}), cellOf4) << "untouched rows keep their cells";
  EXPECT_EQ(table->indexPathsForSelectedRows(), QList<IndexPath>{IndexPath(0, 3)});
  driver->settle();
  expectCellsMatchRows();
  EXPECT_EQ(misuseCount(), 0);
}

// A cell that counts its layout passes.
class CountingCell : public TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  int layouts = 0;
  // Counts after the base has done its work. The table is not told about the count; the test reads
  // it through the cell.
  void layoutSubviews() override {
    TableViewCell::layoutSubviews();
    ++layouts;
  }
};

// A cell that places its content by its content view's height before the base lays the
// content view out, as many of the app's rows do.
class ContentHeightCell : public TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  std::vector<std::pair<double, double>> seen;  // {cell height, content view height} at each layout
  void layoutSubviews() override {
    // Recorded before the base call on purpose. The base lays out the content view, so afterwards
    // a height left over from the previous row would no longer be seen.
    seen.emplace_back(bounds().height(), contentView()->bounds().height());
    TableViewCell::layoutSubviews();
  }
};

TEST_F(Tables, ACellsContentViewHasItsRowsHeightAtTheCellsFirstLayout) {
  // Rows of three heights, so that reused cells change height too.
  model.sections = {rows(60)};
  // Heights repeat as 30, 55, 80. Scrolling to 700 brings in rows from 13 on, and reused cells are
  // likely to meet a row of another height.
  model.height = [](const IndexPath& p) { return 30.0 + 25.0 * (p.row % 3); };
  makeTable(TableView::Style::Plain,
            [](const QString& id) { return new ContentHeightCell(TableViewCell::Style::Default, id); });
  const auto check = [&] {
    const auto paths = table->indexPathsForVisibleRows();
    ASSERT_FALSE(paths.empty());
    for (const IndexPath& p : paths) {
      auto* cell = dynamic_cast<ContentHeightCell*>(table->cellForRowAtIndexPath(p));
      ASSERT_NE(cell, nullptr);
      ASSERT_FALSE(cell->seen.empty()) << "row " << p.row;
      // The list spans the cell's whole life, so the second check covers the layouts for its
      // earlier rows as well as those after reuse.
      for (const auto& [cellHeight, contentHeight] : cell->seen)
        EXPECT_EQ(contentHeight, cellHeight) << "row " << p.row;
    }
  };
  check();
  table->setContentOffset(QPointF(0, 700));
  driver->settle();
  check();
}

TEST_F(Tables, ACellIsLaidOutWhenItShowsARowNotOnEveryTilingPass) {
  model.sections = {rows(100)};
  model.height = [](const IndexPath&) { return 44.0; };
  makeTable(TableView::Style::Plain,
            [](const QString& id) { return new CountingCell(TableViewCell::Style::Default, id); });
  // Layout passes so far, by cell, and the row each cell shows.
  auto layoutsByCell = [&] {
    std::map<CountingCell*, std::pair<int, int>> out;
    for (const IndexPath& p : table->indexPathsForVisibleRows()) {
      auto* cell = dynamic_cast<CountingCell*>(table->cellForRowAtIndexPath(p));
      // An ASSERT cannot be used in a lambda that returns a value, hence the EXPECT followed by a
      // null check.
      EXPECT_NE(cell, nullptr);
      if (cell) out[cell] = {p.row, cell->layouts};
    }
    return out;
  };
  const auto before = layoutsByCell();
  ASSERT_GE(before.size(), 10u);
  for (const auto& [cell, shown] : before) EXPECT_GE(shown.second, 1) << "row " << shown.first << " was never laid out";
  // One row reloaded, then a few points of scrolling that keeps the same rows on screen:
  // only the reloaded row's cell is laid out again.
  model.sections[0][4] = "changed";
  table->reloadRows({{0, 4}}, TableViewRowAnimation::None);
  driver->settle();
  // Rows 0 to 10 end at 484 and the screen now ends at 483, so row 11 stays out and row 0 is still
  // partly in view. From 4 pt on this margin would be used up.
  table->setContentOffset(QPointF(0, 3));
  driver->settle();
  const auto after = layoutsByCell();
  for (const auto& [cell, shown] : after) {
    // The reloaded row is left out because it may have a different cell and is laid out again in
    // any case.
    if (shown.first == 4) continue;
    ASSERT_TRUE(before.count(cell)) << "row " << shown.first << " changed its cell";
    EXPECT_EQ(shown.second, before.at(cell).second) << "row " << shown.first << " was laid out again";
  }
  // Cells reused for the rows that come into view are laid out for them.
  table->setContentOffset(QPointF(0, 44 * 30));
  driver->settle();
  for (const auto& [cell, shown] : layoutsByCell()) {
    if (!after.count(cell)) continue;
    EXPECT_GT(shown.second, after.at(cell).second) << "row " << shown.first;
  }
  expectCellsMatchRows();
}

TEST_F(Tables, ReloadingRowsAloneAsksOnlyThemAndMovesTheRestWhenAHeightChanges) {
  model.sections = {rows(20)};
  double height = 44;
  // Captures the local by reference, so each case changes row 2's height just by assigning to it
  // before the reload.
  model.height = [&](const IndexPath& p) { return p.row == 2 ? height : 44.0; };
  makeTable();
  table->selectRowAtIndexPath({0, 4}, false, TableViewScrollPosition::None);
  TableViewCell* cellOf5 = table->cellForRowAtIndexPath({0, 5});
  struct Case {
    const char* name;
    double height;
  } cases[] = {{"same height", 44}, {"taller", 80}, {"back again", 44}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    height = c.height;
    model.sections[0][2] = c.name;
    model.cellRequests = 0;
    table->reloadRows({{0, 2}}, TableViewRowAnimation::None);
    // Read without settling the driver: reloadRows fetches the cell itself and does not leave it
    // to the next layout.
    EXPECT_EQ(model.cellRequests, 1) << "only the reloaded row, at once";
    // Rows 0 and 1 take 88 pt, so row 3 starts at 132 for a 44-pt row 2 and at 168 for an 80-pt
    // one. The last case shows that the rows also move back up.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 3}).y(), 2 * 44 + c.height);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 5}), cellOf5) << "the other rows keep their cells";
    expectCellsMatchRows();
    EXPECT_EQ(table->indexPathsForSelectedRows(), QList<IndexPath>{IndexPath(0, 4)});
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 4})->isSelected());
  }
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(Tables, InconsistentUpdatesAreLoggedAndBecomeAFullReload) {
  model.sections = {rows(5), rows(2)};
  makeTable();
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"row count disagrees", [&] {
         // The table knew 5 rows and is told of one insert, so it expects 6, but the model now has
         // 4.
         model.sections[0].removeLast();
         table->insertRows({{0, 0}}, TableViewRowAnimation::Fade);
       }},
      {"delete of a missing row", [&] { table->deleteRows({{1, 7}}, TableViewRowAnimation::Fade); }},
      {"section count disagrees", [&] { table->deleteSections({1}, TableViewRowAnimation::Fade); }},
      {"reload while a row count disagrees", [&] {
         // A reload announces no change of count, so the table expects as many rows as it last
         // knew while the model has one fewer.
         model.sections[0].removeLast();
         table->reloadRows({{0, 0}}, TableViewRowAnimation::None);
       }},
      {"reload of a missing row", [&] { table->reloadRows({{1, 7}}, TableViewRowAnimation::None); }},
  };
  // The cases share one table and one model. Each starts from the state the full reload of the
  // case before left behind, so their order matters.
  for (const Case& c : cases) {
    resetMisuseCount();
    c.change();
    // Exactly one message for each bad update, with the count cleared before the change so that
    // earlier cases do not add to it.
    EXPECT_EQ(misuseCount(), 1) << c.name;
    driver->settle();
    EXPECT_EQ(table->numberOfRowsInSection(0), model.sections[0].size()) << c.name;
    expectCellsMatchRows();
  }
}

TEST_F(Tables, SectionInsertAndDeleteRenumberTheSectionsAfterThem) {
  model.sections = {rows(2, "a"), rows(2, "b")};
  makeTable();
  model.sections.insert(1, rows(3, "x"));
  table->insertSections({1}, TableViewRowAnimation::Top);
  // The b section was number 1 and is now number 2. Its cell is found under the new number at
  // once, before the driver has settled.
  EXPECT_EQ(table->cellForRowAtIndexPath({2, 0})->textLabel()->text(), "b0");
  model.sections.removeFirst();
  // Comes straight after the insert with no settling in between, so the second update has to work
  // from the sections as the first one renumbered them.
  table->deleteSections({0}, TableViewRowAnimation::Bottom);
  driver->settle();
  EXPECT_EQ(table->numberOfSections(), 2);
  expectCellsMatchRows();
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(Tables, EmptyUpdatePairAnimatesHeightChanges) {
  model.sections = {rows(3)};
  double h = 44;
  model.height = [&](const IndexPath& p) { return p.row == 0 ? h : 44.0; };
  // Releasing and deleting destroys the old driver before the new one is constructed. A plain
  // assignment would build the new one while the old one still existed.
  delete driver.release();
  driver = std::make_unique<UiDriver>(UiDriver::AnimationMode::Stepped);
  makeTable();
  TableViewCell* second = table->cellForRowAtIndexPath({0, 1});
  h = 100;
  // An empty pair reports no changed rows, yet makes the table ask for the heights again. That is
  // how a row grows with an animation and without a reload.
  table->beginUpdates();
  table->endUpdates();
  EXPECT_EQ(second->frame().y(), 100) << "the model moves at once";
  driver->advance(150);
  // The frame already holds the final place; the presentation frame is what is drawn on the way.
  // Part-way through, it has to lie strictly between the old top of 44 and the new one of 100.
  const double mid = second->presentationFrame().y();
  EXPECT_GT(mid, 44);
  EXPECT_LT(mid, 100);
  driver->advance(400);
  EXPECT_EQ(second->presentationFrame().y(), 100);
}

TEST_F(Tables, ScrollToRowPositionsAndAMissingRowIsLoggedAndIgnored) {
  model.sections = {rows(100)};
  makeTable();
  struct Case {
    int row;
    TableViewScrollPosition pos;
    double offset;
  } cases[] = {
      {50, TableViewScrollPosition::Top, 2200},
      {50, TableViewScrollPosition::Middle, 2200 + 22 - 240},
      {50, TableViewScrollPosition::Bottom, 2244 - 480},
      {50, TableViewScrollPosition::None, 2244 - 480},  // already visible: stays
      {99, TableViewScrollPosition::Top, 4400 - 480},   // clamped to the end
      {0, TableViewScrollPosition::None, 0},            // above: comes to the top
  };
  // Each case starts at the offset the one before left. The None cases depend on that: row 50 is
  // in view because Bottom has just placed it there, and row 0 lies above the screen because row
  // 99 was shown last.
  for (const Case& c : cases) {
    table->scrollToRowAtIndexPath({0, c.row}, c.pos, false);
    EXPECT_EQ(table->contentOffset().y(), c.offset) << c.row << " " << int(c.pos);
  }
  resetMisuseCount();
  // Rows run from 0 to 99, so 100 is the first missing one; the next call names a missing section.
  // Each is logged once and the offset stays at the 0 the last case left.
  table->scrollToRowAtIndexPath({0, 100}, TableViewScrollPosition::Top, false);
  table->scrollToRowAtIndexPath({3, 0}, TableViewScrollPosition::Top, false);
  EXPECT_EQ(misuseCount(), 2);
  EXPECT_EQ(table->contentOffset().y(), 0);
}

TEST_F(Tables, TapSelectsThroughTheDelegateCodeSelectionIsSilentAndReloadClearsIt) {
  model.sections = {rows(10)};
  makeTable();
  ASSERT_TRUE(driver->tap(table->cellForRowAtIndexPath({0, 2})));
  ASSERT_TRUE(driver->tap(table->cellForRowAtIndexPath({0, 4})));
  // On the second tap the old row is deselected between the two calls for the new one: the
  // delegate may still refuse at willSelect, and by didSelect the earlier selection is gone.
  EXPECT_EQ(model.log, (QStringList{"willSelect 0.2", "didSelect 0.2", "willSelect 0.4", "didDeselect 0.2",
                                    "didSelect 0.4"}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 4})->isSelected());
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
  model.log.clear();
  table->deselectRowAtIndexPath({0, 4}, true);
  table->selectRowAtIndexPath({0, 5}, false, TableViewScrollPosition::None);
  EXPECT_TRUE(model.log.isEmpty());
  // The refusal comes before anything is deselected, so the tap on row 1 leaves row 5 selected.
  model.refuseSelection = true;
  driver->tap(table->cellForRowAtIndexPath({0, 1}));
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(0, 5));
  table->reloadData();
  EXPECT_FALSE(table->indexPathForSelectedRow().isValid());
}

TEST_F(Tables, EditingIndentsContentAndAllowsMultipleSelectionOnlyWhenAsked) {
  model.sections = {rows(5)};
  makeTable();
  TableViewCell* cell = table->cellForRowAtIndexPath({0, 0});
  table->setEditing(true, true);
  driver->settle();
  EXPECT_EQ(cell->contentView()->frame().x(), TableViewCell::kEditingIndent);
  // The cell keeps the full width; it is the content view inside it that moves right by the
  // indent.
  EXPECT_EQ(cell->frame().width(), 320);
  driver->tap(cell);
  EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty()) << "no selection while editing unless allowed";
  // Selecting while editing and selecting several rows are two separate permissions, and the taps
  // below need both. Without the second one, row 3 would replace row 1.
  table->setAllowsSelectionDuringEditing(true);
  table->setAllowsMultipleSelectionDuringEditing(true);
  driver->tap(table->cellForRowAtIndexPath({0, 1}));
  driver->tap(table->cellForRowAtIndexPath({0, 3}));
  EXPECT_EQ(table->indexPathsForSelectedRows(), (QList<IndexPath>{{0, 1}, {0, 3}}));
  table->setEditing(false, false);
  driver->settle();
  EXPECT_EQ(cell->contentView()->frame().x(), 0);
}

TEST_F(Tables, SwipeShowsTheLocalizedDeleteButtonAndItsTapCommits) {
  model.sections = {rows(5)};
  makeTable();
  TableViewCell* cell = table->cellForRowAtIndexPath({0, 2});
  // Starts 20 pt from the right edge at half the row's height, converted out of the cell's
  // coordinates because the driver is given a point and not a view.
  const QPointF start = cell->convertPointTo(QPointF(300, 22), nullptr);
  driver->swipe(start, QPointF(-150, 0));
  driver->settle();
  ASSERT_EQ(table->indexPathShowingDeleteConfirmation(), IndexPath(0, 2));
  Button* del = cell->deleteConfirmationButton();
  ASSERT_TRUE(del);
  EXPECT_EQ(del->currentTitle(), QStringLiteral("删除"));
  EXPECT_EQ(del->frame().right(), 320);
  EXPECT_LT(cell->contentView()->frame().x(), 0) << "the content slides left for the button";
  ASSERT_TRUE(driver->tap(del));
  // The log holds the commit and nothing else, so neither the swipe nor the tap on the button
  // counted as selecting the row.
  EXPECT_EQ(model.log, QStringList{"commit 0.2"});
  EXPECT_FALSE(table->indexPathShowingDeleteConfirmation().isValid());
}

TEST_F(Tables, EditModeDeleteControlRevealsTheButton) {
  model.sections = {rows(3)};
  makeTable();
  table->setEditing(true);
  driver->settle();
  TableViewCell* cell = table->cellForRowAtIndexPath({0, 1});
  // The point lies in the strip the indent opened at the left, where the delete control is. This
  // first tap only reveals the button; the commit comes with the tap on the button.
  ASSERT_TRUE(driver->tapAt(cell->convertPointTo(QPointF(19, 22), nullptr)));
  ASSERT_TRUE(cell->deleteConfirmationButton());
  driver->tap(cell->deleteConfirmationButton());
  EXPECT_EQ(model.log, QStringList{"commit 0.1"});
}

TEST_F(Tables, InsertDeleteAndReloadAnimateByKind) {
  delete driver.release();
  driver = std::make_unique<UiDriver>(UiDriver::AnimationMode::Stepped);
  enum class Op { Insert, Delete, Reload };
  struct Case {
    Op op;
    TableViewRowAnimation animation;
    // Ranges, since the exact value depends on the animation's curve. A fade has to be strictly
    // between clear and opaque with no movement; a slide stays opaque and lies less than one 44-pt
    // row from its place, negative meaning above it.
    double midAlphaLow, midAlphaHigh;  // of the moving cell half-way
    double midDyLow, midDyHigh;        // its offset from the row's place half-way
  } cases[] = {
      {Op::Insert, TableViewRowAnimation::Fade, 0.01, 0.99, 0, 0},
      {Op::Insert, TableViewRowAnimation::Automatic, 0.01, 0.99, 0, 0},
      {Op::Insert, TableViewRowAnimation::Top, 1, 1, -43.9, -0.1},
      {Op::Insert, TableViewRowAnimation::Bottom, 1, 1, 0.1, 43.9},
      {Op::Insert, TableViewRowAnimation::None, 1, 1, 0, 0},
      {Op::Delete, TableViewRowAnimation::Fade, 0.01, 0.99, 0, 0},
      {Op::Delete, TableViewRowAnimation::Top, 1, 1, -43.9, -0.1},
      {Op::Delete, TableViewRowAnimation::Bottom, 1, 1, 0.1, 43.9},
      {Op::Reload, TableViewRowAnimation::Fade, 0.01, 0.99, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << int(c.op) << " animation " << int(c.animation));
    // Each case gets its own table, so cells pooled or still animating in one case cannot turn up
    // in the next. makeTable then stores the new pointer in the member.
    if (table) delete table;
    model.sections = {rows(5)};
    makeTable();
    TableViewCell* old = table->cellForRowAtIndexPath({0, 2});
    // Taken before the update, as the place the moving cell is measured against: where a new row
    // ends up, or where a removed one started.
    const QRectF place = table->rectForRowAtIndexPath({0, 2});
    TableViewCell* moving = nullptr;
    switch (c.op) {
      case Op::Insert:
        model.sections[0].insert(2, "new");
        table->insertRows({{0, 2}}, c.animation);
        // For an insert the cell to watch is the new one. For a delete or a reload it is the old
        // one, which the table no longer lists for a row but still shows until it is gone.
        moving = table->cellForRowAtIndexPath({0, 2});
        break;
      case Op::Delete:
        model.sections[0].removeAt(2);
        table->deleteRows({{0, 2}}, c.animation);
        moving = old;
        EXPECT_FALSE(table->visibleCells().contains(old));
        break;
      case Op::Reload:
        model.sections[0][2] = "changed";
        table->reloadRows({{0, 2}}, c.animation);
        moving = old;
        ASSERT_TRUE(table->cellForRowAtIndexPath({0, 2}));
        EXPECT_NE(table->cellForRowAtIndexPath({0, 2}), old) << "the old cell is still fading out";
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "changed");
        break;
    }
    ASSERT_TRUE(moving);
    driver->advance(150);
    // True for a delete and for a reload, since both send the old cell away.
    const bool out = c.op != Op::Insert;
    EXPECT_GE(moving->presentationAlpha(), c.midAlphaLow);
    EXPECT_LE(moving->presentationAlpha(), c.midAlphaHigh);
    const double dy = moving->presentationFrame().y() - place.y();
    EXPECT_GE(dy, c.midDyLow);
    EXPECT_LE(dy, c.midDyHigh);
    if (out) {
      EXPECT_FALSE(moving->isHidden()) << "a removed row stays on screen while it goes";
    }
    driver->advance(400);
    driver->settle();
    if (out) {
      EXPECT_TRUE(moving->isHidden()) << "then its cell is pooled";
      // The alpha is back at 1 after a fade; otherwise the next row to reuse this cell would be
      // drawn transparent.
      EXPECT_EQ(moving->alpha(), 1);
      // Asking the pool hands out this very cell, which proves it was returned there and not
      // dropped.
      EXPECT_EQ(table->dequeueReusableCell("row"), moving);
    } else {
      EXPECT_EQ(moving->presentationFrame(), place);
      EXPECT_EQ(moving->presentationAlpha(), 1);
    }
    expectCellsMatchRows();
  }
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(Tables, SectionIndexJumpsToTheTouchedTitlesSection) {
  model.sections = {rows(30, "a"), rows(30, "b"), rows(30, "c")};
  model.headerTitles = {"A", "B", "C"};
  makeTable();
  EXPECT_FALSE(table->sectionIndexView()) << "no titles, no index";
  model.indexTitles = {"A", "B", "C"};
  // The titles are read again on a reload, so setting them in the model has no effect on the table
  // until then.
  table->reloadData();
  driver->settle();
  TableViewIndex* index = table->sectionIndexView();
  ASSERT_TRUE(index);
  const QRectF frame = index->convertRectTo(index->bounds(), table);
  EXPECT_EQ(frame.right(), 320);
  EXPECT_EQ(frame.height(), 480);
  EXPECT_EQ(index->titles(), model.indexTitles);

  // Taken once, while the table is at its top, and used for later touches too. That works because
  // the index keeps its place on screen while the rows scroll beneath it.
  const QPointF c = index->convertPointTo(index->rectForEntry(2).center(), nullptr);
  ASSERT_TRUE(driver->tapAt(c));
  // A section is 22 + 30 × 44 = 1342 high, so section 2 starts at 2684. The content is 4026 high
  // and can scroll to 3546, so the jump is not cut short by the end of the table.
  EXPECT_EQ(table->contentOffset().y(), table->rectForSection(2).top());
  EXPECT_EQ(model.log, QStringList{"index C"});
  driver->settle();
  EXPECT_EQ(index->convertRectTo(index->bounds(), nullptr).top(), 0) << "the index stays on screen";

  // A drag up the index passes every title and never scrolls the table by itself.
  model.log.clear();
  const QPointF a = index->convertPointTo(index->rectForEntry(0).center(), nullptr);
  // The drag starts on C and ends on A, so the last jump goes to section 0 at offset 0.
  driver->pan(c, a - c);
  driver->settle();
  EXPECT_EQ(model.log, (QStringList{"index C", "index B", "index A"}));
  EXPECT_EQ(table->contentOffset().y(), 0);
  EXPECT_FALSE(index->isTracking());

  // A title that names a missing section is logged and changes nothing.
  model.indexSection = [](int) { return 9; };
  model.log.clear();
  driver->tapAt(c);
  EXPECT_EQ(table->contentOffset().y(), 0);
  // The count has been running since SetUp, so this also says that the jumps and the drag before
  // it logged no misuse.
  EXPECT_EQ(misuseCount(), 1);
}

}  // namespace
}  // namespace zq::ui::test
