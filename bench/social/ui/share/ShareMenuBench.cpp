// The share sheet's first show over a screen: its entries made from the registered share
// targets (the app scene's five), the sheet made, laid out in its shown place and the
// window drawn at scale 2; against the same frame drawn directly with QPainter (the
// screen's white, the grey layer, the white panel, the entries' pictures and titles four to
// a row, and the rounded "取消" button; the floor). Both sides first draw the same frame.
// The sheet is closed and deleted between two shows (not timed), so each show is a first.
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/NavigationStage.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "models/ZQBookDetail.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/outside/FakeQQ.h"
#include "platform/outside/FakeWeChat.h"
#include "platform/outside/FakeWeibo.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"
#include "social/ZQShareModel.h"
#include "social/ui/share/ZQShareManager.h"
#include "social/ui/share/ZQShareMenu.h"
#include "social/ui/share/ZQShareNewManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace zq;

constexpr double kScale = 2;

struct Targets {
  Targets() {
    ServiceRegistry::install<WeChatApi>(wechat);
    ServiceRegistry::install<QQApi>(qq);
    ServiceRegistry::install<WeiboApi>(weibo);
    weibo->registerApp(QStringLiteral("2837419065"));
    ZQShareManager::registerShareSDK();
  }
  std::shared_ptr<FakeWeChat> wechat = std::make_shared<FakeWeChat>();
  std::shared_ptr<FakeQQ> qq = std::make_shared<FakeQQ>();
  std::shared_ptr<FakeWeibo> weibo = std::make_shared<FakeWeibo>();
};

struct Stage {
  Stage() {
    stage.nav->topViewController()->view()->setBackgroundColor(Qt::white);
    stage.driver.settle();
    book->bId = 101;
    book->setName(QStringLiteral("青石街旧事"));
  }
  bench::NavigationStage stage{true};
  std::shared_ptr<ZQBookDetail> book = std::make_shared<ZQBookDetail>();
};

Stage& stage() {
  static Targets* targets = new Targets;  // for the run
  static Stage* s = new Stage;
  (void)targets;
  return *s;
}

// Ours: the sheet shown (in its final place) and the window drawn.
[[gnu::noinline]] QImage showSheet(Stage& s) {
  ui::Animator::performWithoutAnimation([&] { ZQShareNewManager::showShareMenuWithShareContent(ZQShareContent::of(s.book)); });
  return ui::renderScreen(kScale, true);
}

void closeSheet(Stage& s) {
  ui::Animator::performWithoutAnimation([] { ZQShareNewManager::dismissMenu(); });
  s.stage.driver.settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ShareMenu_FirstShow(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    const QImage frame = showSheet(s);
    benchmark::DoNotOptimize(frame.constBits());
    state.PauseTiming();
    closeSheet(s);
    state.ResumeTiming();
  }
}

// ---- the floor ----

struct FloorEntry {
  const char* icon;
  const char* title;
};
// The app scene's entries, in their order.
constexpr FloorEntry kEntries[] = {{"share_wechat_moment", "朋友圈"},
                                   {"share_wechat_friend", "微信好友"},
                                   {"share_QQFriend", "QQ好友"},
                                   {"share_QZone", "QQ空间"},
                                   {"share_sina_weibo", "新浪微博"}};

// The entries' pictures (from the image store, as ours takes them) and titles.
struct FloorArt {
  FloorArt() {
    for (const FloorEntry& e : kEntries) icons << ui::ImageStore::named(QString::fromLatin1(e.icon));
  }
  QList<ui::Image> icons;
  QStringList titles;
  const QFont title = ui::TextMetrics::shared().font(14);
  const QFont cancel = ui::TextMetrics::shared().font(15);
};

[[gnu::noinline]] QImage floorSheet(const FloorArt& art) {
  const double w = Device::profile().width, h = Device::profile().height;
  QImage frame = bench::floorFrame(QSizeF(w, h), kScale);
  QPainter p(&frame);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  p.scale(kScale, kScale);
  p.fillRect(QRectF(0, 0, w, h), QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.2f));
  const double panelHeight = 0.84 * w;
  const QRectF panel(0, h - panelHeight, w, panelHeight);
  p.fillRect(panel, Qt::white);
  const double gridWidth = w - 12;
  const QRectF grid(6, panel.top() + 8, gridWidth, 0.61 * gridWidth);
  const double itemW = std::floor(float(gridWidth) / 4.0f), itemH = std::floor(float(itemW) * 114.0f / 93.0f);
  const double spread = (gridWidth - 4 * itemW) / 3;  // the row's room shared between its items
  const QColor grey = QColor::fromRgbF(0.4f, 0.4f, 0.4f);
  p.setFont(art.title);
  for (int i = 0; i < art.titles.size(); ++i) {
    // Four to a row; a short last row keeps the columns of the rows above it.
    const double x = grid.left() + (i % 4) * (itemW + spread);
    const QRectF item(x, grid.top() + (i / 4) * itemH, itemW, itemH);
    if (i < art.icons.size()) art.icons.at(i).draw(p, QRectF(item.left() + 12, item.top() + 17, itemW - 24, itemW - 24));
    p.setPen(grey);
    p.drawText(QRectF(item.left(), item.bottom() - 15, itemW, 15), Qt::AlignCenter, art.titles.at(i));
  }
  const double cancelTop = grid.bottom() + 21;
  const QRectF cancel(16, cancelTop, w - 32, std::max(0.0, panel.bottom() - 20 - cancelTop));
  QPainterPath rounded;
  rounded.addRoundedRect(cancel, 4, 4);
  p.fillPath(rounded, QColor::fromRgbF(0.9294117647058824, 0.9294117647058824, 0.9294117647058824));
  p.setPen(grey);
  p.setFont(art.cancel);
  p.drawText(cancel, Qt::AlignCenter, QStringLiteral("取消"));
  return frame;
}

void BM_ShareMenu_Floor(benchmark::State& state) {
  stage();
  FloorArt art;
  for (const FloorEntry& e : kEntries) art.titles << QString::fromUtf8(e.title);
  for (auto _ : state) {
    const QImage frame = floorSheet(art);
    benchmark::DoNotOptimize(frame.constBits());
  }
}

BENCHMARK(BM_ShareMenu_FirstShow)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kLongerMinSeconds);
BENCHMARK(BM_ShareMenu_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kLongerMinSeconds);

QString check() {
  Stage& s = stage();
  const QImage ours = showSheet(s);
  FloorArt art;
  art.titles = ZQShareNewManager::currentMenu() ? ZQShareNewManager::currentMenu()->items() : QStringList();
  closeSheet(s);
  QStringList expected;
  for (const FloorEntry& e : kEntries) expected << QString::fromUtf8(e.title);
  if (art.titles != expected) return QStringLiteral("the sheet did not list the five entries: %1").arg(art.titles.join(u','));
  const QImage floor = floorSheet(art);
  bench::keepFrame("share-menu-ours", ours);
  bench::keepFrame("share-menu-floor", floor);
  if (!bench::sameScreen("share sheet", ours, floor, 0.005))
    return QStringLiteral("the floor did not draw the same sheet: the ratio would not compare like with like");
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv, check, {{"share sheet first show / QPainter", "BM_ShareMenu_FirstShow", "BM_ShareMenu_Floor"}});
}
