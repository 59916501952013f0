// A screenful of chapter rows (13 rows of 50 pt in the 375-pt chapter list): the table
// reloaded, its reused rows configured from their records and drawn through the view
// layer, as the list does on every chapter change; against the same names, size texts and icons drawn
// straight into an image of the same size with QPainter (the floor). Both sides first draw
// the same rows.
#include "DescRowHeightBench.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "models/ZQSection.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"

#include <QApplication>
#include <QPainter>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace zq;

constexpr int kRows = 13;
constexpr double kRowHeight = 50, kWidth = 375, kScale = 2;

ZQList<ZQSection> makeSections() {
  ZQList<ZQSection> out;
  for (int i = 0; i < kRows; ++i) {
    auto s = std::make_shared<ZQSection>();
    s->section = i + 1;
    s->name = QStringLiteral("第%1章 雾中的灯").arg(i + 1);
    s->size = 1200000 + i * 25000;
    s->payType = i % 3 == 0 ? 2 : 0;
    s->downloadStatus = i % 5 == 4 ? 4 : 0;
    out.append(s);
  }
  return out;
}

// The list's table with its data source: every iteration reloads (the rows are reused
// and configured again) and renders the table.
class Rows : public ui::TableViewDataSource {
 public:
  ZQList<ZQSection> sections = makeSections();
  int numberOfRowsInSection(ui::TableView*, int) override { return int(sections.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) override {
    auto* cell = table->dequeueReusableCell<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier), p);
    const auto& s = sections[p.row];
    cell->bindSectionData(s);
    cell->setDownloadStatus(s->downloadStatus);
    cell->setIsHightLighted(p.row == 3);
    return cell;
  }
};

// The list's table of the rows.
struct RowTable {
  RowTable() {
    table.setFrame(QRectF(0, 0, kWidth, kRows * kRowHeight));
    table.setRowHeight(kRowHeight);
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.registerCellClass<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier));
    table.setDataSource(&rows);
  }
  // Kept as a call, so that its instructions can be counted apart from the set-up.
  [[gnu::noinline]] QImage reloadAndDraw() {
    table.reloadData();
    table.layoutIfNeeded();
    return ui::renderView(&table, kScale, true);
  }
  Rows rows;
  ui::TableView table;
};

void BM_ChapterRows_Cell(benchmark::State& state) {
  RowTable rows;
  for (auto _ : state) benchmark::DoNotOptimize(rows.reloadAndDraw());
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The same rows drawn by hand: white ground, name, size text, icon, separator.
class PaintedRows {
 public:
  [[gnu::noinline]] QImage draw() const {
    QImage screen = bench::floorFrame(QSizeF(kWidth, kRows * kRowHeight), kScale);
    QPainter painter(&screen);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(kScale, kScale);
    for (int i = 0; i < kRows; ++i) {
      const ZQSection& s = *m_sections[i];
      const double y = i * kRowHeight;
      painter.fillRect(QRectF(0, y, kWidth, kRowHeight), Qt::white);
      painter.setFont(m_nameFont);
      painter.setPen(i == 3 ? QColor(37, 191, 160) : QColor(31, 31, 31));
      painter.drawText(QRectF(10, y + 14, kWidth - 100, 18), Qt::AlignLeft | Qt::AlignVCenter, s.name);
      painter.setFont(m_sizeFont);
      painter.setPen(QColor(135, 135, 135));
      painter.drawText(QRectF(kWidth - 76, y + 16.5, 40, 17), Qt::AlignLeft | Qt::AlignVCenter,
                       ZQSectionlistCell::transformedValue(s.size));
      const QImage& icon = s.downloadStatus == 4 ? m_remove : s.payType ? m_buy : m_start;
      painter.drawImage(QRectF(kWidth - 36, y + 14, 22, 22), icon);
      painter.fillRect(QRectF(10, y + kRowHeight - 0.5, kWidth - 10, 0.5), QColor(228, 228, 234));
    }
    return screen;
  }

 private:
  const ZQList<ZQSection> m_sections = makeSections();
  const QFont m_nameFont = ui::TextMetrics::shared().font(16);
  const QFont m_sizeFont = ui::TextMetrics::shared().font(12);
  const QImage m_start = ui::ImageStore::named(QStringLiteral("download_start_cycle")).pixels();
  const QImage m_remove = ui::ImageStore::named(QStringLiteral("delete_section")).pixels();
  const QImage m_buy = ui::ImageStore::named(QStringLiteral("details_list_icon_buy")).pixels();
};

void BM_ChapterRows_PainterFloor(benchmark::State& state) {
  const PaintedRows rows;
  for (auto _ : state) benchmark::DoNotOptimize(rows.draw());
  state.SetItemsProcessed(state.iterations() * kRows);
}

bool sameRows() {
  RowTable ours;
  const QImage a = ours.reloadAndDraw(), b = PaintedRows().draw();
  bench::keepFrame("chapter-rows-ours", a);
  bench::keepFrame("chapter-rows-floor", b);
  return bench::sameScreen("chapter rows", a, b);
}

BENCHMARK(BM_ChapterRows_Cell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChapterRows_PainterFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!sameRows() || !zq::bench::sameDescriptionHeight()) {
    std::fprintf(stderr, "a floor does not give what our code gives: its ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(argc, argv,
                                  {{"chapter rows / painter", "BM_ChapterRows_Cell", "BM_ChapterRows_PainterFloor"},
                                   {"description row height / QTextLayout", "BM_DescRowHeight_Cell",
                                    "BM_DescRowHeight_QTextLayoutFloor"}});
}
