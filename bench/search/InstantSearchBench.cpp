// The keystroke path of the instant results: the gateway reply's bytes decoded (the outer
// reply and each carried search's inner text), grouped into records, handed to the instant
// page, and its table laid out and drawn; against the floor of QJsonDocument decoding the
// same outer and inner texts and QPainter drawing the same row texts at the same places.
// Both sides first draw the same rows.
#include "support/FloorFrame.h"
#include "support/MainLoopTurn.h"
#include "support/FrameDump.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "search/ui/ZQInstantSearchResultVC.h"

namespace {

using namespace zq;

constexpr double kWidth = 375, kHeight = 603, kScale = 2;

QString innerText(const QJsonArray& list) {
  return QString::fromUtf8(
      QJsonDocument(QJsonObject{{"status", 0}, {"count", list.size()}, {"list", list}}).toJson(QJsonDocument::Compact));
}

// The gateway's reply for an instant search of "夜": five of each kind, as the service
// answers the carried first pages.
QByteArray gatewayReply() {
  QJsonArray announcers, books, programmes, readBooks;
  for (int i = 0; i < 5; ++i) {
    announcers.append(QJsonObject{{"userId", 3100 + i}, {"nickName", QStringLiteral("夜莺%1").arg(i)}, {"desc", "夜间主播"}});
    books.append(QJsonObject{{"id", 110 + i}, {"name", QStringLiteral("长夜第%1部").arg(i)}, {"author", "林晚舟"}});
    programmes.append(QJsonObject{{"id", 210 + i}, {"name", QStringLiteral("深夜电台%1").arg(i)}, {"nickName", "白露"}});
    readBooks.append(QJsonObject{{"id", 510 + i}, {"name", QStringLiteral("夜航西飞%1").arg(i)}, {"author", "周屿"}});
  }
  const QJsonArray items = {
      QJsonObject{{"name", "/zzharu/search/searchAnnouncer.action?keyWord=%E5%A4%9C&pageNum=1&pageSize=5"},
                  {"result", innerText(announcers)}},
      QJsonObject{{"name", "/zzharu/bookclient/BookSearch.action?keyWord=%E5%A4%9C&pageNum=1&pageSize=5&type=0"},
                  {"result", innerText(books)}},
      QJsonObject{{"name", "/zzharu/search/searchAlbum.action?keyWord=%E5%A4%9C&pageNum=1&pageSize=5"},
                  {"result", innerText(programmes)}},
      QJsonObject{{"name", "/zzharu/search/readBook.action?keyWord=%E5%A4%9C&p=1&s=20"}, {"result", innerText(readBooks)}},
  };
  return QJsonDocument(QJsonObject{{"status", 0}, {"msg", "成功"}, {"list", items}}).toJson(QJsonDocument::Compact);
}

// The instant page of the results, on a screen of its own.
struct InstantPage {
  InstantPage() {
    page.view()->setFrame(QRectF(0, 0, kWidth, kHeight));
    page.viewWillLayoutSubviews();
  }
  // One keystroke's reply handed to the page, and its table drawn into `canvas`.
  void keystroke(const QByteArray& bytes, QImage& canvas) {
    const QJsonArray list = QJsonDocument::fromJson(bytes).object().value("list").toArray();
    page.transationDataSource(list);
    page.showSubViewBaseOnDisplayOption(1);
    page.resultTableView()->layoutIfNeeded();
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(kScale, kScale);
    ui::drawViewTree(painter, page.resultTableView());
  }
  ZQInstantSearchResultVC page;
};

QImage canvas() { return bench::floorFrame(QSizeF(kWidth, kHeight), kScale, Qt::transparent); }

void BM_InstantKeystroke(benchmark::State& state) {
  const QByteArray bytes = gatewayReply();
  InstantPage page;
  QImage image = canvas();
  for (auto _ : state) {
    page.keystroke(bytes, image);
    benchmark::DoNotOptimize(image.constBits());
    bench::mainLoopTurn();
  }
}

// The floor: the reply decoded into the rows shown (two announcers, three of each other
// kind, by their kind's place in the reply), painted as the page shows them.
struct FloorRow {
  int kind = 0;  // 0 announcer, 1 book, 2 programme, 3 reading
  QString name, desc;  // an announcer's description is its second line
};

struct FloorArt {
  const QFont text = ui::TextMetrics::shared().font(15);
  const QFont more = ui::TextMetrics::shared().font(14);
  const QFont desc = ui::TextMetrics::shared().font(12);
  const QImage into = ui::ImageStore::named(QStringLiteral("into")).pixels();
  const QImage enter = ui::ImageStore::named(QStringLiteral("enter2")).pixels();
  const QImage avatar = ui::ImageStore::named(QStringLiteral("default_head")).pixels();
};

void floorKeystroke(const QByteArray& bytes, const FloorArt& art, QImage& canvas) {
  const QJsonArray list = QJsonDocument::fromJson(bytes).object().value("list").toArray();
  std::vector<FloorRow> rows;
  for (int kind = 0; kind < list.size(); ++kind) {
    const QJsonArray records = QJsonDocument::fromJson(list[kind].toObject().value("result").toString().toUtf8())
                                   .object()
                                   .value("list")
                                   .toArray();
    for (int i = 0; i < records.size() && i < (kind == 0 ? 2 : 3); ++i) {
      const QJsonObject r = records[i].toObject();
      rows.push_back({kind, (kind == 0 ? r.value("nickName") : r.value("name")).toString(), r.value("desc").toString()});
    }
  }
  QPainter painter(&canvas);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  painter.scale(kScale, kScale);
  painter.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(238, 238, 238));
  const QColor line(228, 228, 234);
  const QString kinds[] = {QString(), QStringLiteral("书籍"), QStringLiteral("节目"), QStringLiteral("阅读")};
  painter.setFont(art.text);
  double y = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const FloorRow& row = rows[i];
    const bool last = i + 1 == rows.size();
    const double h = row.kind == 0 ? 62 : 45;
    painter.fillRect(QRectF(0, y, kWidth, h), Qt::white);
    painter.setPen(QColor(31, 31, 31));
    if (row.kind == 0) {
      // The announcer row: a round 40-point avatar, the name over the description.
      QPainterPath round;
      round.addEllipse(QRectF(10, y + 10, 40, 40));
      painter.save();
      painter.setClipPath(round);
      painter.drawImage(QRectF(10, y + 10, 40, 40), art.avatar);
      painter.restore();
      painter.drawText(QRectF(60, y + 12, kWidth - 120, 16), Qt::AlignLeft | Qt::AlignVCenter, row.name);
      painter.setFont(art.desc);
      painter.setPen(QColor(135, 135, 135));
      painter.drawText(QRectF(60, y + 36, kWidth - 120, 13), Qt::AlignLeft | Qt::AlignVCenter, row.desc);
      painter.setFont(art.text);
      painter.fillRect(QRectF(60, y + h - 0.5, kWidth - 60, 0.5), line);
    } else {
      painter.drawText(QRectF(60, y, kWidth - 83, h), Qt::AlignLeft | Qt::AlignVCenter, row.name);
      painter.setPen(QColor(171, 171, 171));
      painter.drawText(QRectF(15, y, 40, h), Qt::AlignLeft | Qt::AlignVCenter, kinds[row.kind]);
      painter.fillRect(QRectF(last ? 0 : 60, y + h - 0.5, last ? kWidth : kWidth - 60, 0.5), line);
    }
    const double arrow = row.kind == 0 ? 13 : 14;  // the announcer row's arrow is a point shorter
    painter.drawImage(QRectF(kWidth - 23, y + (h - arrow) / 2, 8, arrow), art.into);
    y += h;
  }
  // The row that opens every result (60 points): white above its line and 10-point grey
  // strip, the title and its arrow centred 5 points above the row's middle.
  painter.fillRect(QRectF(0, y, kWidth, 49), Qt::white);
  painter.setFont(art.more);
  painter.setPen(QColor(168, 168, 168));
  const QString more = QStringLiteral("查看更多搜索结果");
  const double width = ui::TextMetrics::shared().advance(more, art.more, 0);
  const double left = (kWidth - width - 8 - 14) / 2;
  painter.drawText(QRectF(left, y + 5, width + 2, 40), Qt::AlignLeft | Qt::AlignVCenter, more);
  painter.drawImage(QRectF(left + width + 8, y + 18, 14, 14), art.enter);
  painter.fillRect(QRectF(0, y + 49, kWidth, 1), line);
  painter.fillRect(QRectF(0, y + 50, kWidth, 10), QColor(238, 238, 238));
}

void BM_InstantKeystroke_Floor(benchmark::State& state) {
  const QByteArray bytes = gatewayReply();
  const FloorArt art;
  QImage image = canvas();
  for (auto _ : state) {
    floorKeystroke(bytes, art, image);
    benchmark::DoNotOptimize(image.constBits());
    bench::mainLoopTurn();
  }
}

bool sameRows() {
  InstantPage page;
  QImage ours = canvas(), floor = canvas();
  page.keystroke(gatewayReply(), ours);
  floorKeystroke(gatewayReply(), FloorArt(), floor);
  bench::keepFrame("instant-ours", ours);
  bench::keepFrame("instant-floor", floor);
  return bench::sameScreen("instant results", ours, floor);
}

BENCHMARK(BM_InstantKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantKeystroke_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!sameRows()) {
    std::fprintf(stderr, "the floor did not draw the same rows: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(argc, argv,
                                  {{"instant keystroke / floor", "BM_InstantKeystroke", "BM_InstantKeystroke_Floor"}});
}
