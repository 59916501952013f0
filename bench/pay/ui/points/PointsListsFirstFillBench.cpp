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

constexpr double kScale = 2;

// The reply the service sends for the task list.
QByteArray taskListReply() {
  struct Mission {
    qint64 id, state, publishType, point;
    const char *name, *desc, *words;
  };
  const struct {
    const char* group;
    std::vector<Mission> missions;
  } groups[] = {
      {"每日任务",
       {{1, 0, 47, 5, "每日签到", "连续签到七天可得额外奖励", "签到"},
        {2, 1, 43, 10, "浏览活动页面", "在活动页面停留五秒以上", "领取"},
        {3, 2, -1, 20, "收听三十分钟", "当天累计收听满三十分钟", "已完成"}}},
      {"新手任务",
       {{4, 0, 39, 30, "完善个人资料", "填写昵称、头像和简介", "去完善"},
        {5, 0, -1, 50, "首次充值", "充值任意金额即可获得", "未完成"},
        {6, 0, 41, 20, "绑定社交账号", "绑定后可用社交账号登录", "去绑定"}}},
      {"其他任务",
       {{7, 2, -1, 100, "邀请好友", "好友注册并收听后获得", "已完成"},
        {8, 0, 43, 5, "看一看", "每天浏览推荐内容", "去看看"}}},
  };
  QJsonArray list;
  for (const auto& g : groups) {
    QJsonArray sub;
    for (const Mission& m : g.missions) {
      sub.append(QJsonObject{{"id", m.id}, {"type", 1}, {"state", m.state}, {"publishType", m.publishType},
                             {"point", m.point}, {"name", QString::fromUtf8(m.name)},
                             {"desc", QString::fromUtf8(m.desc)}, {"showWords", QString::fromUtf8(m.words)},
                             {"helpUrl", "https://example.com/help"}});
    }
    list.append(QJsonObject{{"typeName", QString::fromUtf8(g.group)}, {"subList", sub}});
  }
  return QJsonDocument(QJsonObject{{"code", 0}, {"list", list}}).toJson(QJsonDocument::Compact);
}

const QByteArray& reply() {
  static const QByteArray bytes = taskListReply();
  return bytes;
}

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
    const QFontMetricsF title(m_title, p.device()), reward(m_small, p.device()), button(m_button, p.device());
    const double room = w - 2 * 15 - 90 - 6;
    double y = 0;
    for (const QJsonValue& g : groups) {
      const QJsonObject group = g.toObject();
      if (y >= h) break;
      // The group's band: its name 10 above the band's bottom.
      p.setFont(m_header);
      p.setPen(QColor(135, 135, 135));
      p.drawText(QRectF(15, y + 43 - 23, w - 30, 13), Qt::AlignLeft | Qt::AlignVCenter, group.value("typeName").toString());
      y += 43;
      for (const QJsonValue& v : group.value("subList").toArray()) {
        if (y >= h) break;
        const QJsonObject m = v.toObject();
        const qint64 state = m.value("state").toInteger(), publish = m.value("publishType").toInteger();
        p.fillRect(QRectF(0, y, w, 64), Qt::white);
        const QString name = m.value("name").toString(), points = QStringLiteral("积分+%1").arg(m.value("point").toInteger());
        const double rewardW = std::min(room / 2, reward.horizontalAdvance(points) + 1);
        const double titleW = std::min(room - rewardW - 6, title.horizontalAdvance(name) + 1);
        p.setFont(m_title);
        p.setPen(QColor(31, 31, 31));
        p.drawText(QRectF(15, y + 13, titleW, 18), Qt::AlignLeft | Qt::AlignVCenter, name);
        p.setFont(m_small);
        p.setPen(QColor(243, 156, 17));
        p.drawText(QRectF(15 + titleW + 6, y + 15, rewardW, 15), Qt::AlignLeft | Qt::AlignVCenter, points);
        p.setPen(QColor(135, 135, 135));
        p.drawText(QRectF(15, y + 37, room, 15), Qt::AlignLeft | Qt::AlignVCenter, m.value("desc").toString());
        const QString words = m.value("showWords").toString();
        const QRectF slot(w - 15 - 90, y + (64 - 28) / 2, 90, 28);
        if ((state == 1 || publish != -1) && state != 2) {
          // The orange button, as wide as its title and 20 more, 64 at least.
          const double bw = std::clamp(button.horizontalAdvance(words) + 20, 64.0, 90.0);
          const QRectF face(slot.right() - bw, slot.top(), bw, slot.height());
          QPainterPath rounded;
          rounded.addRoundedRect(face, 4, 4);
          p.fillPath(rounded, QColor(243, 156, 17));
          p.setFont(m_button);
          p.setPen(Qt::white);
          p.drawText(face, Qt::AlignCenter, words);
        } else {
          p.setFont(m_button);
          p.setPen(state == 0 ? QColor(243, 156, 17) : QColor(171, 171, 171));
          p.drawText(QRectF(w - 15 - 90, y + (64 - 16) / 2, 90, 16), Qt::AlignRight | Qt::AlignVCenter, words);
        }
        p.fillRect(QRectF(15, y + 64 - 1 / kScale, w - 15, 1 / kScale), QColor(228, 228, 234));
        y += 64;
      }
    }
    return frame;
  }

 private:
  const QFont m_title = ui::TextMetrics::shared().font(15), m_small = ui::TextMetrics::shared().font(12),
              m_button = ui::TextMetrics::shared().font(13), m_header = ui::TextMetrics::shared().font(13);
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

QByteArray exchangeListReply() {
  const struct {
    const char* group;
    std::vector<std::pair<const char*, qint64>> items;
  } groups[] = {
      {"听书券", {{"5元听书券", 500}, {"10元听书券", 1000}, {"20元听书券", 2000}}},
      {"会员", {{"一天会员体验", 300}, {"七天会员", 1800}, {"三十天会员", 6000}}},
  };
  QJsonArray list;
  qint64 id = 1;
  for (const auto& g : groups) {
    QJsonArray sub;
    for (const auto& [name, point] : g.items) {
      sub.append(QJsonObject{{"id", id++}, {"point", point}, {"cover", ""}, {"name", QString::fromUtf8(name)},
                             {"helpUrl", "https://example.com/help"}});
    }
    list.append(QJsonObject{{"typeName", QString::fromUtf8(g.group)}, {"subList", sub}});
  }
  return QJsonDocument(QJsonObject{{"code", 0}, {"list", list}}).toJson(QJsonDocument::Compact);
}

const QByteArray& exchangeReply() {
  static const QByteArray bytes = exchangeListReply();
  return bytes;
}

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

BENCHMARK(BM_ExchangeList_Ours)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_ExchangeList_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(5);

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
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv, check,
      {{"task list first fill / QPainter", "BM_MissionList_Ours", "BM_MissionList_Floor"},
       {"points exchange first fill / QPainter", "BM_ExchangeList_Ours", "BM_ExchangeList_Floor"}});
}
