// A screenful of chapter rows (13 rows of 50 pt in the 375-pt chapter list): the table
// reloaded, its reused rows configured from their records and drawn through the view
// layer, as the list does on every chapter change; against the same names, size texts and icons drawn
// straight into an image of the same size with QPainter (the floor).
#include "support/ViewBenchMain.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "models/ZQSection.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"

#include <QPainter>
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

void BM_ChapterRows_Cell(benchmark::State& state) {
  Rows rows;
  ui::TableView table;
  table.setFrame(QRectF(0, 0, kWidth, kRows * kRowHeight));
  table.setRowHeight(kRowHeight);
  table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table.registerCellClass<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier));
  table.setDataSource(&rows);
  for (auto _ : state) {
    table.reloadData();
    table.layoutIfNeeded();
    benchmark::DoNotOptimize(ui::renderView(&table, kScale, true));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The same rows drawn by hand: white ground, name, size text, icon, separator.
void BM_ChapterRows_PainterFloor(benchmark::State& state) {
  const ZQList<ZQSection> sections = makeSections();
  const QFont nameFont = ui::TextMetrics::shared().font(16);
  const QFont sizeFont = ui::TextMetrics::shared().font(12);
  const QImage start = ui::ImageStore::named(QStringLiteral("download_start_cycle")).pixels();
  const QImage remove = ui::ImageStore::named(QStringLiteral("delete_section")).pixels();
  const QImage buy = ui::ImageStore::named(QStringLiteral("details_list_icon_buy")).pixels();
  for (auto _ : state) {
    QImage screen(int(kWidth * kScale), int(kRows * kRowHeight * kScale), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    for (int i = 0; i < kRows; ++i) {
      const ZQSection& s = *sections[i];
      const double y = i * kRowHeight;
      painter.fillRect(QRectF(0, y, kWidth, kRowHeight), Qt::white);
      painter.setFont(nameFont);
      painter.setPen(i == 3 ? QColor(37, 191, 160) : QColor(31, 31, 31));
      painter.drawText(QRectF(10, y + 14, kWidth - 100, 18), Qt::AlignLeft | Qt::AlignVCenter, s.name);
      painter.setFont(sizeFont);
      painter.setPen(QColor(135, 135, 135));
      painter.drawText(QRectF(kWidth - 76, y + 16.5, 40, 17), Qt::AlignLeft | Qt::AlignVCenter,
                       ZQSectionlistCell::transformedValue(s.size));
      const QImage& icon = s.downloadStatus == 4 ? remove : s.payType ? buy : start;
      painter.drawImage(QRectF(kWidth - 36, y + 14, 22, 22), icon);
      painter.fillRect(QRectF(10, y + kRowHeight - 0.5, kWidth - 10, 0.5), QColor(228, 228, 234));
    }
    painter.end();
    benchmark::DoNotOptimize(screen.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_ChapterRows_Cell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChapterRows_PainterFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  return zq::bench::runViewBenchmarks(argc, argv,
                                      {{"chapter rows / painter", "BM_ChapterRows_Cell", "BM_ChapterRows_PainterFloor"},
                                       {"description row height / QTextLayout", "BM_DescRowHeight_Cell",
                                        "BM_DescRowHeight_QTextLayoutFloor"}});
}
