#pragma once
// The scrolling fixture several view benchmarks share: a plain table of 1,000 chapter
// rows 44 pt high, and the frame loop that scrolls it 7.5 pt per frame, wrapping at the
// end, laying out and rendering each frame at scale 2.
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

#include <QPointF>
#include <QStringLiteral>
#include <benchmark/benchmark.h>

namespace zq::bench {

constexpr int kChapterRows = 1000;
constexpr double kChapterRowHeight = 44;
constexpr double kScrollStep = 7.5;

inline QString chapterRowText(int row) {
  return QStringLiteral("第 %1 章 · 章节标题 Chapter title").arg(row + 1);
}

class ChapterRows : public ui::TableViewDataSource {
 public:
  int numberOfRowsInSection(ui::TableView*, int) override { return kChapterRows; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tv, const ui::IndexPath& p) override {
    ui::TableViewCell* cell = tv->dequeueReusableCell(QStringLiteral("chapter"), p);
    cell->textLabel()->setText(chapterRowText(p.row));
    return cell;
  }
};

// A table with `frame`, its plain 15-pt rows registered and `rows` as its data source.
inline ui::TableView* makeChapterTable(const QRectF& frame, ChapterRows& rows) {
  auto* table = new ui::TableView;
  table->setFrame(frame);
  table->registerCellClass(QStringLiteral("chapter"), [](const QString& id) {
    auto* c = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
    c->textLabel()->setFont(ui::TextMetrics::shared().font(15));
    return c;
  });
  table->setDataSource(&rows);
  return table;
}

// Scrolls `table` one step per iteration up to `maxOffset`, then from the top again, and
// lays out and renders the window's screen each time.
inline void scrollAndRenderFrames(benchmark::State& state, ui::Window& window, ui::TableView* table,
                                  double maxOffset) {
  double y = 0;
  for (auto _ : state) {
    y += kScrollStep;
    if (y > maxOffset) y = 0;
    table->setContentOffset(QPointF(0, y));
    window.layoutIfNeeded();
    benchmark::DoNotOptimize(ui::renderScreen(2, false));
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace zq::bench
