// The points page's first show: the container made (its bar with title, back, more and
// now-playing buttons, the balance header (nobody signed in: the figure 0), the two-item
// segment over the pager and both list pages), both lists' replies decoded into their
// pages as they arrive, the content shown and the first frame drawn at scale 2; against
// the same two replies read with QJsonDocument and the same frame painted with QPainter:
// the green bar with its title and buttons (the still now-playing picture), the white
// header with its title, figure and description over a hairline, the white segment with
// both items' icons and titles (the first highlighted) and the marker under it, and the
// task list's rows below them (the floor). Both sides first draw the same frame.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "models/ZQExchangeItemGroup.h"
#include "models/ZQMissionGroup.h"
#include "pay/ui/ZQExchangeListVC.h"
#include "pay/ui/ZQMissionListVC.h"
#include "pay/ui/ZQStandingListVC.h"
#include "pay/ui/points/PointsFloor.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "support/FirstShowLoop.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/MainLoopTurn.h"
#include "support/RatioReporter.h"
#include "support/SameScreen.h"

namespace {

using namespace zq;

// ---- ours ----

[[gnu::noinline]] ZQStandingListVC* oursStandingFirstShow(QImage* frame) {
  auto* page = new ZQStandingListVC;
  page->view()->setFrame(QRectF(QPointF(), Device::profile().screenSize()));
  page->missionListVC()->showGroups(
      ZQMissionGroup::parseObjectsFromJSON(QJsonDocument::fromJson(bench::reply()).object()));
  page->exchangeListVC()->showGroups(
      ZQExchangeItemGroup::parseObjectsFromJson(QJsonDocument::fromJson(bench::exchangeReply()).object()));
  page->setShowSubviewTyp(ZQStandingListVC::kShowContent);
  *frame = ui::renderView(page->view(), bench::kScale, true);
  return page;
}

bool standingPageBuilt(ZQStandingListVC& page) {
  return page.missionListVC()->dataSource().size() == 3 && page.exchangeListVC()->dataSource().size() == 2 &&
         page.showSubviewTyp() == ZQStandingListVC::kShowContent;
}

void BM_StandingPage_Ours(benchmark::State& state) {
  bench::timeFirstShows<ZQStandingListVC>(state, QString(), oursStandingFirstShow, standingPageBuilt,
                                          "the page did not show both lists");
}

// ---- the floor ----

class StandingFloor {
 public:
  [[gnu::noinline]] QImage firstShow() const {
    const QJsonArray tasks = QJsonDocument::fromJson(bench::reply()).object().value("list").toArray();
    const QJsonArray coupons = QJsonDocument::fromJson(bench::exchangeReply()).object().value("list").toArray();
    if (tasks.size() != 3 || coupons.size() != 2) return {};
    const double w = Device::profile().width, h = Device::profile().height;
    QImage frame = bench::floorFrame(QSizeF(w, h), bench::kScale, QColor(238, 238, 238));
    QPainter p(&frame);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(bench::kScale, bench::kScale);
    // The rows under the header and segment.
    m_rows.paint(p, tasks, kBar + kHeader + kSegment, w, h);
    // The header: title, figure and description centred, a hairline at its foot.
    p.fillRect(QRectF(0, kBar, w, kHeader), Qt::white);
    p.setFont(m_body);
    p.setPen(QColor(31, 31, 31));
    p.drawText(QRectF(0, kBar + 18, w, 16), Qt::AlignCenter, QStringLiteral("积分余额"));
    p.setFont(m_display);
    p.setPen(QColor(243, 156, 17));
    p.drawText(QRectF(0, kBar + 49, w, 23), Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("0"));
    p.setFont(m_caption);
    p.setPen(QColor(171, 171, 171));
    p.drawText(QRectF(0, kBar + 86, w, 13), Qt::AlignCenter, QStringLiteral("做任务，赚积分，兑换VIP会员和听读券"));
    p.fillRect(QRectF(0, kBar + kHeader - 0.5, w, 0.5), QColor(229, 228, 234));
    // The segment: two 90-point items spread evenly, each an 18-point icon, a 9-point gap
    // and its title, the first in the highlight colour with the marker under it.
    const double top = kBar + kHeader;
    p.fillRect(QRectF(0, top, w, kSegment), Qt::white);
    const double gap = (w - 2 * 90) / 3;
    const QString titles[] = {QStringLiteral("任务列表"), QStringLiteral("积分兑换")};
    const ui::Image* icons[] = {&m_tasksSelected, &m_exchange};
    const QFontMetricsF metrics(m_item, p.device());
    for (int i = 0; i < 2; ++i) {
      const double left = gap + i * (90 + gap);
      const double titleW = metrics.horizontalAdvance(titles[i]);
      const double content = left + (90 - (18 + 9 + titleW)) / 2;
      icons[i]->draw(p, QRectF(content, top + (kSegment - 18) / 2, 18, 18));
      p.setFont(m_item);
      p.setPen(i == 0 ? QColor(45, 191, 162) : QColor(79, 79, 79));
      p.drawText(QRectF(content + 27, top, titleW, kSegment), Qt::AlignCenter, titles[i]);
    }
    p.fillRect(QRectF(gap + 45 - 53, top + kSegment - 2, 106, 2), QColor(45, 191, 162));
    // The bar: theme green with its shadow line, the back arrow, the title, the more and
    // now-playing buttons.
    p.fillRect(QRectF(0, 0, w, kBar), QColor(37, 191, 160));
    p.fillRect(QRectF(0, kBar - 0.5, w, 0.5), QColor(0, 0, 0, 77));
    m_back.draw(p, QRectF(11, 31, 13, 22));
    p.setPen(Qt::white);
    p.setFont(m_bar);
    p.drawText(QRectF(0, 20, w, kBar - 20), Qt::AlignCenter, QStringLiteral("我的积分"));
    // The now-playing picture at its own size in the middle of its 50 by 40 button, the
    // more button's 24-point dots in the middle of its 45 points.
    const QSizeF playing = m_playing.size();
    m_playing.draw(p, QRectF(QPointF(266 + (50 - playing.width()) / 2, 22 + (40 - playing.height()) / 2), playing));
    m_more.draw(p, QRectF(324 + 10.5, 19.5 + 10.5, 24, 24));
    return frame;
  }

 private:
  static constexpr double kBar = 64, kHeader = 109, kSegment = 45;
  const bench::TaskRowsFloor m_rows;
  const QFont m_bar = ui::TextMetrics::shared().font(18, true), m_body = ui::TextMetrics::shared().font(15),
              m_display = ui::TextMetrics::shared().font(30), m_caption = ui::TextMetrics::shared().font(12),
              m_item = ui::TextMetrics::shared().font(17);
  const ui::Image m_back = ui::ImageStore::named(QStringLiteral("back_icon"));
  const ui::Image m_tasksSelected = ui::ImageStore::named(QStringLiteral("icon_redeem_task_list_p"));
  const ui::Image m_exchange = ui::ImageStore::named(QStringLiteral("icon_redeem_redeem_u"));
  const ui::Image m_playing = ui::ImageStore::named(QStringLiteral("playing_01"));
  const ui::Image m_more = ui::ImageStore::named(QStringLiteral("more-dot-day"));
};

void BM_StandingPage_Floor(benchmark::State& state) {
  const StandingFloor floor;
  bench::timeFloorFirstShows(state, [&] { return floor.firstShow(); }, "the replies were not read");
}

BENCHMARK(BM_StandingPage_Ours)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kSteadyRepetitions);
BENCHMARK(BM_StandingPage_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kSteadyRepetitions);

}  // namespace

QString zq::bench::checkStandingPage() {
  QImage ours;
  ZQStandingListVC* page = oursStandingFirstShow(&ours);
  const bool built = standingPageBuilt(*page);
  delete page;
  mainLoopTurn();
  if (!built) return QStringLiteral("the points page did not show both lists");
  const QImage floor = StandingFloor().firstShow();
  keepFrame("standing-page-ours", ours);
  keepFrame("standing-page-floor", floor);
  if (!sameScreen("points page", ours, floor, 0.0002))
    return QStringLiteral("the floor did not draw the same points page: the ratio would not compare like with like");
  return {};
}
