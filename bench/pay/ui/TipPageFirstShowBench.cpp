// The tipping page's first show for a book (nobody signed in, so no pay-type line; the
// supporters not come yet): the page made with its view model (the preset amounts), its
// header, six amount buttons with the first preset chosen, the message field and the tip
// button laid out and drawn at scale 2; against the same frame painted with QPainter: the
// green bar with its title and back arrow, the header picture and its prompt, the six
// rounded amount buttons (the chosen one filled), the rounded message field with its
// pencil and placeholder, and the orange tip button (the floor). Both sides first draw the
// same frame.
#include "support/FirstShowLoop.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/MainLoopTurn.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "pay/ui/ZQRewardViewController.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"

#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

namespace {

using namespace zq;

constexpr double kScale = 2;
constexpr qint64 kBook = 4, kBookId = 101;

// ---- ours ----

[[gnu::noinline]] ZQRewardViewController* firstShow(QImage* frame) {
  auto* screen = new ZQRewardViewController(kBook, kBookId);
  *frame = ui::renderView(screen->view(), kScale, true);
  return screen;
}

bool built(ZQRewardViewController& screen) {
  return screen.moneyButtons().size() == 6 && screen.rewardButton() &&
         screen.rewardButton()->titleForState(ui::StateNormal) == QStringLiteral("打赏10元");
}

void BM_TipPage_FirstShow(benchmark::State& state) {
  bench::timeFirstShows<ZQRewardViewController>(state, QString(), firstShow, built, "the page was not built");
}

// ---- the floor ----

class Floor {
 public:
  [[gnu::noinline]] QImage firstShow() const {
    const double w = Device::profile().width, h = Device::profile().height;
    QImage frame = bench::floorFrame(QSizeF(w, h), kScale, QColor(0xee, 0xee, 0xee));
    QPainter p(&frame);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    // The header: its picture, the prompt, the amounts and the message field.
    m_header.draw(p, QRectF(0, 64, w, 285));
    p.setFont(m_prompt);
    p.setPen(Qt::white);
    p.drawText(QRectF(138.55, 78, 97.89, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("请选择打赏金额"));
    static const char* const amounts[] = {"5元", "10元", "50元", "100元", "500元", "自定义"};
    const double slotW = (w - 2 * 35 - 2 * 17) / 3;
    p.setFont(m_title);
    for (int i = 0; i < 6; ++i) {
      const QRectF slot(35 + (i % 3) * (slotW + 17), 117 + (i / 3) * 61, slotW, 50);
      const bool chosen = i == 1;
      QPainterPath pill;
      pill.addRoundedRect(slot.adjusted(0.5, 0.5, -0.5, -0.5), 24.5, 24.5);
      if (chosen) p.fillPath(pill, Qt::white);
      p.strokePath(pill, QPen(Qt::white, 1));
      p.setPen(chosen ? QColor(0x25, 0xbf, 0xa0) : QColor(Qt::white));
      p.drawText(slot, Qt::AlignCenter, QString::fromUtf8(amounts[i]));
    }
    const QRectF field(35, 260, 305, 40);
    QPainterPath rounded;
    rounded.addRoundedRect(field.adjusted(0.5, 0.5, -0.5, -0.5), 19.5, 19.5);
    p.strokePath(rounded, QPen(Qt::white, 1));
    const QSizeF pencil = m_pencil.size();
    m_pencil.draw(p, QRectF(QPointF(49.5, 260 + (40 - pencil.height()) / 2), pencil));
    QColor placeholder = Qt::white;
    placeholder.setAlphaF(0.68f);
    p.setFont(m_field);
    p.setPen(placeholder);
    p.drawText(QRectF(49.5 + 21, 260, 284.5 - 21, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("留言鼓励"));
    // The tip button.
    const QRectF tip(15, 413, w - 30, 40);
    QPainterPath face;
    face.addRoundedRect(tip, 4, 4);
    p.fillPath(face, QColor(0xf3, 0x9c, 0x11));
    p.setFont(m_title);
    p.setPen(Qt::white);
    p.drawText(tip, Qt::AlignCenter, QStringLiteral("打赏10元"));
    // The bar, reaching up under the status bar, with its title and back arrow.
    p.fillRect(QRectF(0, 0, w, 64), QColor(0x1b, 0xbc, 0x9b));
    p.fillRect(QRectF(0, 63.5, w, 0.5), QColor(0, 0, 0, 77));
    p.setFont(m_barTitle);
    p.drawText(QRectF(62.5, 20, 250, 44), Qt::AlignCenter, QStringLiteral("打赏鼓励"));
    const QSizeF back = m_back.size();
    m_back.draw(p, QRectF(QPointF(11 + (13 - back.width()) / 2, 31 + (22 - back.height()) / 2), back));
    (void)h;
    return frame;
  }

 private:
  const ui::Image m_header = ui::ImageStore::named(QStringLiteral("pic_reward_encourage_bg"));
  const ui::Image m_pencil = ui::ImageStore::named(QStringLiteral("icon_edit_white_reward_encourage"));
  const ui::Image m_back = ui::ImageStore::named(QStringLiteral("back_icon"));
  const QFont m_prompt = ui::TextMetrics::shared().font(14), m_title = ui::TextMetrics::shared().font(17),
              m_field = ui::TextMetrics::shared().font(15), m_barTitle = ui::TextMetrics::shared().font(18, true);
};

void BM_TipPage_Floor(benchmark::State& state) {
  const Floor floor;
  bench::timeFloorFirstShows(state, [&] { return floor.firstShow(); }, "the floor drew nothing");
}

BENCHMARK(BM_TipPage_FirstShow)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kLongerMinSeconds);
BENCHMARK(BM_TipPage_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kLongerMinSeconds);

QString check() {
  QImage ours;
  ZQRewardViewController* screen = firstShow(&ours);
  const bool ok = built(*screen);
  delete screen;
  bench::mainLoopTurn();
  if (!ok) return QStringLiteral("the page was not built with its presets");
  const QImage floor = Floor().firstShow();
  bench::keepFrame("tip-page-ours", ours);
  bench::keepFrame("tip-page-floor", floor);
  if (!bench::sameScreen("tip page", ours, floor, 0.0002))
    return QStringLiteral("the floor did not draw the same page: the ratio would not compare like with like");
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv, check, {{"tipping page first show / QPainter", "BM_TipPage_FirstShow", "BM_TipPage_Floor"}});
}
