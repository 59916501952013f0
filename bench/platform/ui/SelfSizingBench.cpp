// Scrolling 1,000 comment rows whose heights come from their cells (a multi-line label
// held by constraints, measured as each row first shows) against the same rows with
// their heights given by the delegate. Each step moves the offset 7.5 pt and lays the
// window out (no rendering: the cost compared is tiling and measuring); an iteration is
// the steps of one screen's height (scrollScreenful, kept as a call so that an
// instruction count covers the scrolling and not the window's making). At the end of the
// list both tables reload, so every lap measures every row again as a first scroll does.
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zq::ui;

constexpr int kRowCount = 1000;
constexpr double kStep = 7.5;
constexpr double kFixedHeight = 64;

const QStringList& texts() {
  static const QStringList t{
      QStringLiteral("好听！"),
      QStringLiteral("主播的声音很有磁性，每天睡前都要听两集，已经追到第三季了，希望快点更新。"),
      QStringLiteral("第十二集后半段的背景音乐太大了，人声有点听不清，能不能调整一下？"),
      QStringLiteral("打卡"),
      QStringLiteral("这部书我从去年冬天开始听，陪我度过了很多个加班的夜晚。故事结构严谨，人物形象丰满，"
                     "特别是主角在第二卷里的转变，写得非常细腻。"),
  };
  return t;
}

class CommentCell : public TableViewCell {
 public:
  CommentCell(Style style, const QString& id) : TableViewCell(style, id) {
    body = new Label;
    body->setFont(TextMetrics::shared().font(15));
    body->setNumberOfLines(0);
    body->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView()->addSubview(body);
    View* c = contentView();
    LayoutConstraint::activate({body->topAnchor().constraintEqualTo(c->topAnchor(), 10),
                                body->leadingAnchor().constraintEqualTo(c->leadingAnchor(), 15),
                                body->trailingAnchor().constraintEqualTo(c->trailingAnchor(), -15),
                                body->bottomAnchor().constraintEqualTo(c->bottomAnchor(), -10)});
  }
  Label* body = nullptr;
};

class Comments : public TableViewDataSource, public TableViewDelegate {
 public:
  explicit Comments(bool selfSized) : m_selfSized(selfSized) {}
  int numberOfRowsInSection(TableView*, int) override { return kRowCount; }
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    auto* cell = tv->dequeueReusableCell<CommentCell>(QStringLiteral("comment"), p);
    cell->body->setText(texts()[p.row % texts().size()]);
    return cell;
  }
  double heightForRowAtIndexPath(TableView*, const IndexPath&) override {
    return m_selfSized ? kTableViewAutomaticDimension : kFixedHeight;
  }

 private:
  bool m_selfSized;
};

// One screen's height of steps from `y`; returns the offset reached.
[[gnu::noinline]] double scrollScreenful(Window& window, TableView* table, double y) {
  const double height = window.bounds().height();
  for (double moved = 0; moved < height; moved += kStep) {
    y += kStep;
    if (y > table->contentSize().height() - height) {
      y = 0;
      table->reloadData();
    }
    table->setContentOffset(QPointF(0, y));
    window.layoutIfNeeded();
  }
  return y;
}

void scroll(benchmark::State& state, bool selfSized) {
  Window window;
  auto* table = new TableView;
  table->setFrame(window.bounds());
  table->registerCellClass<CommentCell>(QStringLiteral("comment"));
  table->setRowHeight(kTableViewAutomaticDimension);
  table->setEstimatedRowHeight(kFixedHeight);
  Comments comments(selfSized);
  table->setDataSource(&comments);
  table->setDelegate(&comments);
  window.setRootView(table);
  window.makeKeyAndVisible();
  window.layoutIfNeeded();
  double y = 0;
  for (auto _ : state) {
    y = scrollScreenful(window, table, y);
    benchmark::DoNotOptimize(table->visibleCells().size());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ScrollRows_SelfSized(benchmark::State& state) { scroll(state, true); }
BENCHMARK(BM_ScrollRows_SelfSized)->Unit(benchmark::kMicrosecond);

void BM_ScrollRows_FixedHeights(benchmark::State& state) { scroll(state, false); }
BENCHMARK(BM_ScrollRows_FixedHeights)->Unit(benchmark::kMicrosecond);

}  // namespace
