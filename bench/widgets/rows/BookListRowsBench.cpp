// Filling, laying out and drawing 1,000 book rows of mixed types (a book with its tag, a
// recent listen with the update mark, a download), one reused row per type as a list
// keeps them, with their texts new to the text layout (its cache cleared before each
// pass), against the same rows painted with QPainter (the floor): the cover (filled and
// cut to its square in the listen and download rows) with its serial-state badge or the
// entity mark, the title cut with "…" where it is too wide, the book's VIP or boutique
// tag just after it, the update mark, the detail lines, the arrow or the delete button's
// picture and the bottom line, its pictures made once at the sizes they are shown.
// Before timing, every row shows the floor's texts, and the first rows (every kind, tag
// and title length) and the last ones (the widest numbers) are drawn alike.
#include "support/FloorFrame.h"
#include "support/FloorPicture.h"
#include "support/FrameDump.h"
#include "support/RowCanvas.h"
#include "support/MainLoopTurn.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "base/FormatNumber.h"
#include "models/ZQBook.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQProgramme.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/rows/ZQBooklistCell.h"
#include "widgets/ui/rows/ZQRTagView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <string>
#include <memory>
#include <variant>
#include <vector>

namespace {

using namespace zq;
using namespace zq::ui;

constexpr int kRows = 1000;
constexpr double kWidth = 375, kHeight = 76, kScale = 2;

using Record = std::variant<std::shared_ptr<ZQBook>, std::shared_ptr<ZQPlayHistory>, std::shared_ptr<ZQDownloadItem>>;

std::vector<Record> makeRecords() {
  std::vector<Record> out;
  for (int i = 0; i < kRows; ++i) {
    const QString name = QStringLiteral("第%1本 青石街旧事%2").arg(i).arg(QString(i % 9, QChar(0x4e66)));
    if (i % 3 == 0) {
      auto b = std::make_shared<ZQBook>();
      b->bId = i;
      b->setName(name);
      b->setAnnouncer(QStringLiteral("白露"));
      b->hot = 12345 + i;
      b->sections = 120;
      b->state = i % 3;
      b->payType = i % 2;
      b->strategy = i % 4 == 0 ? 2 : 0;
      out.emplace_back(b);
    } else if (i % 3 == 1) {
      auto h = std::make_shared<ZQPlayHistory>();
      h->entityId = i;
      h->entityType = 4;
      h->setTitle(name);
      h->setAnnouncer(QStringLiteral("老周"));
      h->audioCount = 18;
      h->updateState = 1;
      out.emplace_back(h);
    } else {
      auto p = std::make_shared<ZQProgramme>();
      p->pId = i;
      p->setName(name);
      p->setAnnouncer(QStringLiteral("阿月"));
      p->sections = 33;
      p->downloadedAudioCount = 5;
      auto d = std::make_shared<ZQDownloadItem>();
      d->entityType = 2;
      d->belong = p;
      out.emplace_back(d);
    }
  }
  return out;
}

// The three reused rows, one per type, as the list keeps them.
struct OurRows {
  OurRows() {
    for (ZQBooklistCell* c : {&book, &history, &download}) c->setFrame(QRectF(0, 0, kWidth, kHeight));
  }
  // Fills the row of `record`'s type with it and lays it out; returns that row.
  ZQBooklistCell* fill(const Record& record) {
    ZQBooklistCell* cell = nullptr;
    if (auto* b = std::get_if<std::shared_ptr<ZQBook>>(&record)) {
      cell = &book;
      cell->setupCellDataWithBook(*b);
    } else if (auto* h = std::get_if<std::shared_ptr<ZQPlayHistory>>(&record)) {
      cell = &history;
      cell->setupCellDataWithHistory(*h);
    } else {
      cell = &download;
      cell->setupCellDataWithDownload(std::get<std::shared_ptr<ZQDownloadItem>>(record));
    }
    cell->setButtomLineLeftMargin(15);
    cell->layoutIfNeeded();
    return cell;
  }
  ZQBooklistCell book{TableViewCell::Style::Default, "b", ZQBooklistCellTypeBook};
  ZQBooklistCell history{TableViewCell::Style::Default, "h", ZQBooklistCellTypeHistory};
  ZQBooklistCell download{TableViewCell::Style::Default, "d", ZQBooklistCellTypeDownload};
};

// One pass of the list over every row (a function of its own, so that instructions can be
// counted per side).
[[gnu::noinline]] void oursPass(const std::vector<Record>& records, OurRows& rows, bench::RowCanvas& canvas) {
  for (const Record& r : records) canvas.draw(rows.fill(r));
}

void BM_BookRows_Fill(benchmark::State& state) {
  registerCommonArt();
  const auto records = makeRecords();
  OurRows rows;
  bench::RowCanvas canvas(kWidth, kHeight, kScale);
  for (auto _ : state) {
    // The rows' texts are new to the list: none is laid out yet.
    state.PauseTiming();
    TextMetrics::shared().clearCache();
    state.ResumeTiming();
    oursPass(records, rows, canvas);
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// ---- the floor ----

// What a row shows of its record: the kind (0 a book, 1 a recent listen, 2 a download),
// the title, the three detail lines, the book's tag ("" for none), whether the book is
// finished, whether the listen has an update and whether the download is a programme.
struct FloorRow {
  int kind = 0;
  QString title;
  QString details[3];
  QString tag;
  bool finished = false, update = false, programme = false;
};

std::vector<FloorRow> floorRows(const std::vector<Record>& records) {
  std::vector<FloorRow> out;
  for (const Record& r : records) {
    FloorRow row;
    row.kind = int(r.index());
    if (auto* pb = std::get_if<std::shared_ptr<ZQBook>>(&r)) {
      const ZQBook& b = **pb;
      row.title = b.name;
      row.details[0] = QStringLiteral("播放：%1").arg(formatStringWithNumber(b.hot));
      row.details[1] = QStringLiteral("集数：%1").arg(b.sections);
      row.details[2] = QStringLiteral("主播：%1").arg(b.announcer);
      if (b.strategy & (2 | 4)) row.tag = QStringLiteral("VIP");
      else if (b.payType != 0 || (b.strategy & 1)) row.tag = QStringLiteral("精品");
      row.finished = b.state != 0 && b.state != 1;
    } else if (auto* ph = std::get_if<std::shared_ptr<ZQPlayHistory>>(&r)) {
      const ZQPlayHistory& h = **ph;
      row.title = h.title;
      row.details[1] = QStringLiteral("主播：%1").arg(h.announcer);
      row.details[2] = QStringLiteral("集数：%1").arg(h.audioCount);
      row.update = h.updateState == 1;
    } else {
      const auto& d = std::get<std::shared_ptr<ZQDownloadItem>>(r);
      const auto p = std::static_pointer_cast<ZQProgramme>(d->belong);
      row.title = p->name;
      row.details[0] = QStringLiteral("主播：%1").arg(p->announcer);
      row.details[1] = QStringLiteral("声音：%1").arg(p->sections);
      row.details[2] = QStringLiteral("已下载：%1").arg(p->downloadedAudioCount);
      row.programme = true;
    }
    out.push_back(row);
  }
  return out;
}

class PaintedRows {
 public:
  void paint(QImage& canvas, const FloorRow& row) const {
    QPainter p(&canvas);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    p.fillRect(QRectF(0, 0, kWidth, kHeight), Qt::white);
    if (row.kind == 0) paintBook(p, row);
    else paintListOrDownload(p, row);
    p.fillRect(QRectF(15, kHeight - 0.5, kWidth - 15, 0.5), QColor(0xc8, 0xc7, 0xcc));
  }

 private:
  void paintBook(QPainter& p, const FloorRow& row) const {
    p.drawImage(QRectF(10, 10, 42, 56), m_cover);
    p.drawImage(QRectF(10, 10, 32, 28), row.finished ? m_finish : m_serialize);
    // The title as wide as its text, up to the room its tag leaves; the tag 4 after it.
    const double room = kWidth - 62 - (row.tag.isEmpty() ? 2 : 33);
    const double titleW = std::min(room, m_titleMetrics.horizontalAdvance(row.title));
    title(p, QRectF(62, 15, titleW, 18), row.title);
    if (!row.tag.isEmpty()) {
      const QRectF box(62 + titleW + 4, 15, 28, 18);
      QPainterPath rounded;
      rounded.addRoundedRect(box, 4, 4);
      p.fillPath(rounded, row.tag == QStringLiteral("VIP") ? QColor(0xf3, 0x9c, 0x11) : QColor(0xfd, 0x4e, 0x4e));
      p.setFont(m_tagFont);
      p.setPen(Qt::white);
      p.drawText(box, Qt::AlignCenter, row.tag);
    }
    detail(p, QRectF(62, 39, 263, 14), row.details[0]);
    detail(p, QRectF(62, 59, 80, 14), row.details[1]);
    detail(p, QRectF(147, 59, 130, 14), row.details[2]);
    p.drawImage(QRectF(352, 31.5, 8, 13), m_into);
  }

  void paintListOrDownload(QPainter& p, const FloorRow& row) const {
    p.drawImage(QRectF(10, 10, 56, 56), m_squareCover);
    p.drawImage(QRectF(76, 10, 16, 16), row.programme ? m_album : m_book);
    const double titleRoom = kWidth - 97 - 50;
    if (row.update) {
      // The title as wide as its text, the update mark 4 after it, centred on it.
      const double titleW = std::min(titleRoom, m_titleMetrics.horizontalAdvance(row.title));
      title(p, QRectF(97, 10, titleW, 18), row.title);
      p.drawImage(QRectF(97 + titleW + 4, 9, 20, 20), m_update);
    } else {
      title(p, QRectF(97, 10, titleRoom, 18), row.title);
    }
    const double top = row.kind == 1 ? 33 : 34;
    detail(p, QRectF(76, top, row.kind == 1 ? 180 : 120, 14), row.details[0]);
    detail(p, QRectF(76, top + 20, row.kind == 1 ? 120 : 72, 14), row.details[1]);
    detail(p, QRectF(row.kind == 1 ? 204 : 158, top + 20, row.kind == 1 ? 80 : 110, 14), row.details[2]);
    // The delete button's picture in the middle of its 47 × 44 frame.
    p.drawImage(QRectF(QPointF(331 + (47 - m_trashSize.width()) / 2, 16 + (44 - m_trashSize.height()) / 2), m_trashSize),
                m_trash);
  }

  // One line of text, cut with "…" when it is wider than its frame.
  void title(QPainter& p, const QRectF& frame, const QString& text) const {
    p.setFont(m_titleFont);
    p.setPen(QColor(0x1f, 0x1f, 0x1f));
    p.drawText(frame, Qt::AlignLeft | Qt::AlignVCenter, m_titleMetrics.elidedText(text, Qt::ElideRight, frame.width()));
  }
  void detail(QPainter& p, const QRectF& frame, const QString& text) const {
    if (text.isEmpty()) return;
    p.setFont(m_detailFont);
    p.setPen(QColor(0x87, 0x87, 0x87));
    p.drawText(frame, Qt::AlignLeft | Qt::AlignVCenter, m_detailMetrics.elidedText(text, Qt::ElideRight, frame.width()));
  }

  const QImage m_cover = bench::floorPicture(ImageStore::named("loading_cover"), QSizeF(42, 56), kScale),
               m_squareCover = bench::floorSquarePicture(ImageStore::named("loading_cover"), 56, kScale),
               m_serialize = bench::floorPicture(ImageStore::named("serialize"), QSizeF(32, 28), kScale),
               m_finish = bench::floorPicture(ImageStore::named("finish"), QSizeF(32, 28), kScale),
               m_into = bench::floorPicture(ImageStore::named("into"), QSizeF(8, 13), kScale),
               m_book = bench::floorPicture(ImageStore::named("book_icon"), QSizeF(16, 16), kScale),
               m_album = bench::floorPicture(ImageStore::named("album_icon"), QSizeF(16, 16), kScale),
               m_update = bench::floorPicture(ImageStore::named("new_prompt"), QSizeF(20, 20), kScale);
  const QSizeF m_trashSize = ImageStore::named("trash").size();
  const QImage m_trash = bench::floorPicture(ImageStore::named("trash"), m_trashSize, kScale);
  const QFont m_titleFont = TextMetrics::shared().font(17), m_detailFont = TextMetrics::shared().font(12),
              m_tagFont = TextMetrics::shared().font(10);
  const QFontMetricsF m_titleMetrics{m_titleFont, bench::floorMeasuringDevice()},
      m_detailMetrics{m_detailFont, bench::floorMeasuringDevice()};
};

[[gnu::noinline]] void floorPass(const std::vector<FloorRow>& rows, const PaintedRows& painted, QImage& canvas) {
  for (const FloorRow& row : rows) painted.paint(canvas, row);
}

void BM_BookRows_PainterFloor(benchmark::State& state) {
  registerCommonArt();
  const auto rows = floorRows(makeRecords());
  const PaintedRows painted;
  QImage canvas = bench::floorFrame(QSizeF(kWidth, kHeight), kScale);
  for (auto _ : state) {
    floorPass(rows, painted, canvas);
    benchmark::DoNotOptimize(canvas.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Every row shows the floor's texts; the first rows (every kind, tag and title length)
// and the last ones are drawn alike.
QString checkSides() {
  registerCommonArt();
  const auto records = makeRecords();
  const auto expected = floorRows(records);
  OurRows ours;
  const PaintedRows painted;
  for (int r = 0; r < kRows; ++r) {
    ZQBooklistCell* cell = ours.fill(records[size_t(r)]);
    const FloorRow& row = expected[size_t(r)];
    QStringList shown = {cell->cellTitle()->text()};
    QStringList wanted = {row.title, row.details[0], row.details[1], row.details[2]};
    if (row.kind == 0) {
      shown << cell->announcerLabel()->text() << cell->sectionCountLabel()->text() << cell->hotLabel()->text()
            << (cell->boutiqueTagView()->isHidden() ? QString() : cell->boutiqueTagView()->title());
      wanted << row.tag;
    } else if (row.kind == 1) {
      shown << cell->listenTimeLabel()->text() << cell->announcerLabel()->text() << cell->sectionCountLabel()->text();
    } else {
      shown << cell->announcerLabel()->text() << cell->sectionCountLabel()->text()
            << cell->downloadedSectionLabel()->text();
    }
    if (shown != wanted)
      return QStringLiteral("row %1 shows %2, the floor %3").arg(r).arg(shown.join('/'), wanted.join('/'));
    if (r >= 9 && r < kRows - 9) continue;
    bench::RowCanvas drawn(kWidth, kHeight, kScale);
    drawn.draw(cell);
    QImage floor = bench::floorFrame(QSizeF(kWidth, kHeight), kScale);
    painted.paint(floor, row);
    if (r < 3) {
      const std::string name = "book-row-" + std::to_string(r);
      bench::keepFrame((name + "-ours").c_str(), drawn.image);
      bench::keepFrame((name + "-floor").c_str(), floor);
    }
    if (!bench::sameScreen(("book row " + std::to_string(r)).c_str(), drawn.image, floor, 0.0005))
      return QStringLiteral("the floor did not draw book row %1 as ours: the ratio would not compare like with like").arg(r);
  }
  bench::mainLoopTurn();
  return {};
}

BENCHMARK(BM_BookRows_Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookRows_PainterFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(argc, argv, checkSides,
                                             {{"book rows / QPainter", "BM_BookRows_Fill", "BM_BookRows_PainterFloor"}});
}
