// The keystroke path of the instant results: the gateway reply's bytes decoded (the outer
// reply and each carried search's inner text), grouped into records, handed to the instant
// page, and its table laid out and drawn; against the floor of QJsonDocument decoding the
// same outer and inner texts and QPainter drawing the same row texts at the same places.
#include "support/ViewBenchMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <benchmark/benchmark.h>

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

struct Canvas {
  QImage image{int(kWidth * kScale), int(kHeight * kScale), QImage::Format_ARGB32_Premultiplied};
};

void BM_InstantKeystroke(benchmark::State& state) {
  const QByteArray bytes = gatewayReply();
  ZQInstantSearchResultVC page;
  page.view()->setFrame(QRectF(0, 0, kWidth, kHeight));
  page.viewWillLayoutSubviews();
  Canvas canvas;
  for (auto _ : state) {
    const QJsonArray list = QJsonDocument::fromJson(bytes).object().value("list").toArray();
    page.transationDataSource(list);
    page.showSubViewBaseOnDisplayOption(1);
    page.resultTableView()->layoutIfNeeded();
    QPainter painter(&canvas.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    ui::drawViewTree(painter, page.resultTableView());
    benchmark::DoNotOptimize(canvas.image.constBits());
  }
}

void BM_InstantKeystroke_Floor(benchmark::State& state) {
  const QByteArray bytes = gatewayReply();
  const QFont font = ui::TextMetrics::shared().font(15);
  Canvas canvas;
  for (auto _ : state) {
    const QJsonArray list = QJsonDocument::fromJson(bytes).object().value("list").toArray();
    QStringList names;
    for (const QJsonValue& item : list) {
      const QJsonArray records =
          QJsonDocument::fromJson(item.toObject().value("result").toString().toUtf8()).object().value("list").toArray();
      for (int i = 0; i < records.size() && i < (names.isEmpty() ? 2 : 3); ++i) {
        const QJsonObject r = records[i].toObject();
        names << (r.contains("nickName") && !r.contains("id") ? r.value("nickName") : r.value("name")).toString();
      }
    }
    QPainter painter(&canvas.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    painter.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(238, 238, 238));
    painter.setFont(font);
    double y = 0;
    for (const QString& name : names) {
      painter.fillRect(QRectF(0, y, kWidth, 45), Qt::white);
      painter.setPen(QColor(171, 171, 171));
      painter.drawText(QPointF(15, y + 28), QStringLiteral("书籍"));
      painter.setPen(QColor(31, 31, 31));
      painter.drawText(QPointF(60, y + 28), name);
      y += 45;
    }
    painter.drawText(QPointF(120, y + 35), QStringLiteral("查看更多搜索结果"));
    benchmark::DoNotOptimize(canvas.image.constBits());
  }
}

BENCHMARK(BM_InstantKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantKeystroke_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"instant keystroke / floor", "BM_InstantKeystroke", "BM_InstantKeystroke_Floor"}});
}
