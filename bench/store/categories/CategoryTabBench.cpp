// Scrolling a category tab of 40 groups in a phone window: each step moves the table by
// 60 points, the rows coming into view are re-bound (a group row re-binds its pool of 50
// buttons to the group's cells), laid out and the screen rendered. The floor scrolls a
// table of plain cells of 50 buttons placed at closed-form frames and given the same
// titles at every step.
#include "support/NavigationStage.h"
#include "support/ViewBenchMain.h"
#include "models/ZQCategory.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/categories/ZQCategoryOpenCell.h"
#include "store/ui/categories/ZQCategoryOpenCellVM.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace zq;

constexpr int kGroups = 40;
constexpr int kSubCategories = 49;  // 49 names and a toggle fill the pool of 50 when open
// A pass visits offsets 0 to 119 * 60 = 7140 points, so this and the step below set how far down
// the groups the table travels.
constexpr int kSteps = 120;
constexpr double kStep = 60;
constexpr double kScale = 2;

// Each call builds fresh groups, so the two sources share no view model and nothing one run
// changes in its groups reaches the other.
std::vector<ZQCategoryOpenCellVMPtr> makeGroups() {
  std::vector<ZQCategoryOpenCellVMPtr> groups;
  for (int g = 0; g < kGroups; ++g) {
    auto group = std::make_shared<ZQCategory>();
    group->cName = QStringLiteral("分组%1").arg(g);
    group->size = 5;
    ZQList<ZQBaseCategory> subs;
    for (int s = 0; s < kSubCategories; ++s) {
      auto sub = std::make_shared<ZQCategory>();
      sub->cName = QStringLiteral("子分类%1-%2").arg(g).arg(s);
      subs.append(sub);
    }
    group->subCategory = subs;
    auto vm = std::make_shared<ZQCategoryOpenCellVM>(group);
    // Set before a table asks for heights, so both sources read currentHeight() with every group
    // open.
    vm->setOpenType(ZQCategoryOpenCellVM::kOpen);
    groups.push_back(vm);
  }
  return groups;
}

// The tab's table: one group row per group.
struct GroupSource : ui::TableViewDataSource, ui::TableViewDelegate {
  std::vector<ZQCategoryOpenCellVMPtr> groups = makeGroups();
  int numberOfRowsInSection(ui::TableView*, int) override { return int(groups.size()); }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override { return groups[p.row]->currentHeight(); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) override {
    // The cast relies on the identifier: only ZQCategoryOpenCell is created under "openCell". A
    // null result means there is no cell to reuse, and one is made.
    auto* cell = static_cast<ZQCategoryOpenCell*>(table->dequeueReusableCell("openCell"));
    if (!cell) cell = new ZQCategoryOpenCell(ui::TableViewCell::Style::Default, "openCell");
    cell->setViewModel(groups[p.row]);
    return cell;
  }
};

// The same rows as plain cells of 50 buttons at closed-form frames.
struct PlainSource : ui::TableViewDataSource, ui::TableViewDelegate {
  std::vector<ZQCategoryOpenCellVMPtr> groups = makeGroups();
  int numberOfRowsInSection(ui::TableView*, int) override { return int(groups.size()); }
  // The same height as in GroupSource, so a given offset brings the same group rows into view on
  // both sides.
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override { return groups[p.row]->currentHeight(); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) override {
    ui::TableViewCell* cell = table->dequeueReusableCell("plain");
    // On the 375-point screen this is (375 - 80 - 1) / 3 = 98, giving columns at x = 81, 179 and
    // 277 with buttons 88 wide.
    const double w = (Device::profile().width - 80 - 1) / 3;
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, "plain");
      for (int i = 0; i < 50; ++i) {
        auto* b = new ui::Button;
        b->titleLabel()->setFont(ui::TextMetrics::shared().font(15));
        // i / 3 is an integer division that picks the row: button 49 falls in column 1 of row 16,
        // at x = 179, y = 24 + 640 = 664.
        b->setFrame(QRectF(81 + (i % 3) * w, 24 + (i / 3) * 40, w - 10, 30));
        cell->contentView()->addSubview(b);
      }
    }
    const auto& cells = groups[p.row]->dataSource();
    // The buttons are found again by position, so the content view must hold nothing but the
    // buttons added above; another kind of subview would break the cast below.
    const auto buttons = cell->contentView()->subviews();
    for (int i = 0; i < buttons.size(); ++i) {
      auto* b = static_cast<ui::Button*>(buttons[i]);
      // A reused cell may have shown a longer group, so buttons past the end of this one are
      // hidden and the others shown again.
      const bool shown = i < cells.size();
      b->setHidden(!shown);
      // The category is tested before its name is read; a cell without one, or of a type other
      // than 0, gets an empty title.
      if (shown) b->setTitle(cells[i]->category() && cells[i]->type() == 0 ? cells[i]->category()->cName : QString());
    }
    return cell;
  }
};

// Both sides run this same loop, so their timings differ only by the Source that supplies the
// rows.
template <class Source>
void scroll(benchmark::State& state) {
  zq::bench::NavigationStage stage(true);
  Source source;
  auto* screen = new ui::ViewController;
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(QRectF(0, 0, Device::profile().width, Device::profile().height));
  table->setDataSource(&source);
  table->setDelegate(&source);
  screen->view()->addSubview(table);
  stage.nav->pushViewController(screen, false);
  // The push and the first layout are settled here, ahead of the timed loop.
  stage.driver.settle();
  for (auto _ : state) {
    for (int s = 0; s < kSteps; ++s) {
      table->setContentOffset(QPointF(0, s * kStep), false);
      // Forces the layout now, so the rows for the new offset are in place before the render.
      table->layoutIfNeeded();
      benchmark::DoNotOptimize(ui::renderScreen(kScale, false).constBits());
    }
    // Returns to the top so that every pass covers the same rows; this jump is timed but not
    // counted as a step.
    table->setContentOffset(QPointF(0, 0), false);
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_CategoryTab_Scroll(benchmark::State& state) { scroll<GroupSource>(state); }
void BM_CategoryTab_PlainButtonsFloor(benchmark::State& state) { scroll<PlainSource>(state); }

BENCHMARK(BM_CategoryTab_Scroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryTab_PlainButtonsFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before the benchmarks run, since the table frame and the floor's column width are read
  // from the profile.
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  // The two benchmark names must match the functions registered above, as the pair is looked up by
  // these strings.
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"category tab scroll / plain buttons", "BM_CategoryTab_Scroll", "BM_CategoryTab_PlainButtonsFloor", zq::bench::kVariants}});
}
