// The first fill of the points page's two lists. The task list: a new list page, the
// task-list reply (three groups, eight missions: buttons to act, claims, done and waiting
// states) decoded into its groups, the table reloaded and the first frame drawn at scale 2;
// against the same reply read with QJsonDocument and the same frame painted with QPainter:
// the grey group bands with their names, the white rows with name, reward, description and
// the orange button or the state text, and the hairlines (the floor). The points exchange:
// the same for its reply (two groups, six coupons without a cover of their own), its rows
// the placeholder coupon picture, the name, the price in points and the exchange button,
// 10 apart. Both sides of each pair first draw the same frame.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

#include "pay/ui/points/PointsFloor.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/MainLoopTurn.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "models/ZQExchangeItemGroup.h"
#include "models/ZQMissionGroup.h"
#include "pay/ui/ZQExchangeListVC.h"
#include "pay/ui/ZQMissionListVC.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"

namespace {

using namespace zq;

using bench::exchangeReply;
using bench::kScale;
using bench::reply;

// ---- ours ----

[[gnu::noinline]] ZQMissionListVC* oursFirstFill(QImage* frame) {
  auto* page = new ZQMissionListVC;
  page->view()->setFrame(QRectF(QPointF(), Device::profile().screenSize()));
  page->showGroups(ZQMissionGroup::parseObjectsFromJSON(QJsonDocument::fromJson(reply()).object()));
  *frame = ui::renderView(page->view(), kScale, true);
  return page;
}

void BM_MissionList_Ours(benchmark::State& state) {
  for (auto _ : state) {
    QImage frame;
    ZQMissionListVC* page = oursFirstFill(&frame);
    benchmark::DoNotOptimize(frame.constBits());
    state.PauseTiming();
    delete page;
    bench::mainLoopTurn();
    state.ResumeTiming();
  }
}

// ---- the floor ----

class Floor {
 public:
  [[gnu::noinline]] QImage firstFill() const {
    const QJsonArray groups = QJsonDocument::fromJson(reply()).object().value("list").toArray();
    const double w = Device::profile().width, h = Device::profile().height;
    QImage frame = bench::floorFrame(QSizeF(w, h), kScale, QColor(238, 238, 238));
    QPainter p(&frame);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    m_rows.paint(p, groups, 0, w, h);
    return frame;
  }

 private:
  const bench::TaskRowsFloor m_rows;
};

void BM_MissionList_Floor(benchmark::State& state) {
  const Floor floor;
  for (auto _ : state) {
    const QImage frame = floor.firstFill();
    benchmark::DoNotOptimize(frame.constBits());
  }
}

BENCHMARK(BM_MissionList_Ours)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_MissionList_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// ---- the points exchange ----

[[gnu::noinline]] ZQExchangeListVC* oursExchangeFill(QImage* frame) {
  auto* page = new ZQExchangeListVC;
  page->view()->setFrame(QRectF(QPointF(), Device::profile().screenSize()));
  page->showGroups(ZQExchangeItemGroup::parseObjectsFromJson(QJsonDocument::fromJson(exchangeReply()).object()));
  *frame = ui::renderView(page->view(), kScale, true);
  return page;
}

void BM_ExchangeList_Ours(benchmark::State& state) {
  for (auto _ : state) {
    QImage frame;
    ZQExchangeListVC* page = oursExchangeFill(&frame);
    benchmark::DoNotOptimize(frame.constBits());
    state.PauseTiming();
    delete page;
    bench::mainLoopTurn();
    state.ResumeTiming();
  }
}

class ExchangeFloor {
 public:
  [[gnu::noinline]] QImage exchangeFill() const {
    const QJsonArray groups = QJsonDocument::fromJson(exchangeReply()).object().value("list").toArray();
    const double w = Device::profile().width, h = Device::profile().height;
    QImage frame = bench::floorFrame(QSizeF(w, h), kScale, QColor(238, 238, 238));
    QPainter p(&frame);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    const QFontMetricsF points(m_points, p.device());
    const double left = 15 + 80 + 12, buttonLeft = w - 15 - 64, room = buttonLeft - 10 - left;
    // The coupon picture, fitted into its 80 by 50 box.
    const QSizeF art = m_ticket.size();
    const double fit = std::min(80 / art.width(), 50 / art.height());
    const QSizeF shown(art.width() * fit, art.height() * fit);
    double y = 0;
    for (const QJsonValue& g : groups) {
      if (y >= h) break;
      const QJsonObject group = g.toObject();
      p.setFont(m_header);
      p.setPen(QColor(135, 135, 135));
      p.drawText(QRectF(15, y + 43 - 23, w - 30, 13), Qt::AlignLeft | Qt::AlignVCenter, group.value("typeName").toString());
      y += 43;
      const QJsonArray items = group.value("subList").toArray();
      for (qsizetype i = 0; i < items.size() && y < h; ++i) {
        if (i > 0) y += 10;  // the spacer row between two coupons
        const QJsonObject item = items.at(i).toObject();
        p.fillRect(QRectF(0, y, w, 70), Qt::white);
        m_ticket.draw(p, QRectF(QPointF(15 + (80 - shown.width()) / 2, y + 10 + (50 - shown.height()) / 2), shown));
        p.setFont(m_title);
        p.setPen(QColor(31, 31, 31));
        p.drawText(QRectF(left, y + 14, room, 18), Qt::AlignLeft | Qt::AlignVCenter, item.value("name").toString());
        const QString price = QString::number(item.value("point").toInteger());
        const double priceW = std::min(room - 30, points.horizontalAdvance(price) + 1);
        p.setFont(m_points);
        p.setPen(QColor(243, 156, 17));
        p.drawText(QRectF(left, y + 38, priceW, 18), Qt::AlignLeft | Qt::AlignVCenter, price);
        p.setFont(m_unit);
        p.setPen(QColor(135, 135, 135));
        p.drawText(QRectF(left + priceW + 3, y + 40, 30, 15), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("积分"));
        const QRectF face(buttonLeft, y + (70 - 28) / 2, 64, 28);
        QPainterPath rounded;
        rounded.addRoundedRect(face, 4, 4);
        p.fillPath(rounded, QColor(243, 156, 17));
        p.setFont(m_button);
        p.setPen(Qt::white);
        p.drawText(face, Qt::AlignCenter, QStringLiteral("兑换"));
        y += 70;
      }
    }
    return frame;
  }

 private:
  const ui::Image m_ticket = ui::ImageStore::named(QStringLiteral("icon_redeem_ticket"));
  const QFont m_title = ui::TextMetrics::shared().font(15), m_points = ui::TextMetrics::shared().font(15, true),
              m_unit = ui::TextMetrics::shared().font(12), m_button = ui::TextMetrics::shared().font(13),
              m_header = ui::TextMetrics::shared().font(13);
};

void BM_ExchangeList_Floor(benchmark::State& state) {
  const ExchangeFloor floor;
  for (auto _ : state) {
    const QImage frame = floor.exchangeFill();
    benchmark::DoNotOptimize(frame.constBits());
  }
}

BENCHMARK(BM_ExchangeList_Ours)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);
BENCHMARK(BM_ExchangeList_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);

QString check() {
  QImage ours;
  ZQMissionListVC* page = oursFirstFill(&ours);
  const int rows = page->tableView()->numberOfRowsInSection(0) + page->tableView()->numberOfRowsInSection(1) +
                   page->tableView()->numberOfRowsInSection(2);
  delete page;
  bench::mainLoopTurn();
  if (rows != 8) return QStringLiteral("the page shows %1 missions of the reply's 8").arg(rows);
  const QImage floor = Floor().firstFill();
  bench::keepFrame("mission-list-ours", ours);
  bench::keepFrame("mission-list-floor", floor);
  if (!bench::sameScreen("mission list", ours, floor, 0.0002))
    return QStringLiteral("the floor did not draw the same task list: the ratio would not compare like with like");

  QImage exchange;
  ZQExchangeListVC* shop = oursExchangeFill(&exchange);
  const int coupons = int(shop->dataSource().size() == 2 ? shop->dataSource().at(0)->items.size() +
                                                               shop->dataSource().at(1)->items.size()
                                                         : 0);
  delete shop;
  bench::mainLoopTurn();
  if (coupons != 6) return QStringLiteral("the exchange shows %1 coupons of the reply's 6").arg(coupons);
  const QImage exchangeFloor = ExchangeFloor().exchangeFill();
  bench::keepFrame("exchange-list-ours", exchange);
  bench::keepFrame("exchange-list-floor", exchangeFloor);
  if (!bench::sameScreen("exchange list", exchange, exchangeFloor, 0.0002))
    return QStringLiteral("the floor did not draw the same exchange list: the ratio would not compare like with like");
  return bench::checkStandingPage();
}

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv, check,
      {{"task list first fill / QPainter", "BM_MissionList_Ours", "BM_MissionList_Floor"},
       {"points exchange first fill / QPainter", "BM_ExchangeList_Ours", "BM_ExchangeList_Floor"},
       {"points page first show / QPainter", "BM_StandingPage_Ours", "BM_StandingPage_Floor"}});
}
