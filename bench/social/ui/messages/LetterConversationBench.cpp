// A letter conversation of 500 stored letters shown for the first time: the conversation's
// table made, its rows' heights asked (each letter's text measured at the bubble's width
// and whether its time shows decided), scrolled to the newest letter and drawn at scale 2,
// the visible rows made from their letters (the other's bubbles on the left, one's own on
// the right, times above the letters that follow a pause); against the same 500 texts laid
// out with QTextLayout at the same width and font, and the same rows painted with QPainter
// (the floor). Both sides first draw the same screen, and give every letter the same size.
// The program also times the letter list (LetterListBench.cpp).
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/MainLoopTurn.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "account/ZQUserManager.h"
#include "base/Date.h"
#include "models/ZQChatMessageDetail.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/messages/ZQMsgChatBubbleTextCellLeft.h"
#include "social/ui/messages/ZQMsgChatBubbleTextCellRight.h"
#include "social/ui/messages/ZQMsgChatSessionDetailVC.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace zq;

constexpr int kLetters = 500;
constexpr double kWidth = 375, kScale = 2;
constexpr double kTableHeight = 667 - 64 - 49;  // under the bar, over the input bar
const QColor kGround(245, 245, 245);

// The account the screen takes for one's own (the anonymous one: nobody is signed in).
qint64 ownId() { return ZQUserManager::shareUserManager().activeUserId(); }

// The letters, oldest first: the other's and one's own in turns of one to three, a pause
// of more than half an hour before every seventh, texts of one word to three lines.
ZQList<ZQChatMessageDetail> makeLetters() {
  const QString sentence = QStringLiteral("昨晚那一章听到一半睡着了，今天从头再听，主播读到雨夜那段特别好。");
  ZQList<ZQChatMessageDetail> out;
  double at = 1735000000000.0;  // stored letters of days ago: their time shows as a date
  for (int i = 0; i < kLetters; ++i) {
    auto l = std::make_shared<ZQChatMessageDetail>();
    l->msgId = 900000 + i;
    l->otherUserId = 7001;
    l->senderId = (i / 2) % 3 == 0 ? 7001 : ownId();
    switch (i % 5) {
      case 0: l->content = QStringLiteral("好的"); break;
      case 1: l->content = sentence.left(8 + i % 9); break;
      case 2: l->content = sentence; break;
      case 3: l->content = sentence + sentence.left(20 + i % 11); break;
      default: l->content = QStringLiteral("第%1章见").arg(i); break;
    }
    at += i % 7 == 0 ? 2400000.0 : 45000.0;
    l->createTime = at;
    out.append(l);
  }
  return out;
}

// A first show finds its letters as they come from the store: nothing measured yet.
void forget(ZQList<ZQChatMessageDetail>& letters) {
  for (const auto& l : letters) {
    l->contentStrWidth = l->contentStrHeight = 0;
    l->displayCreateTime = 0;
  }
}

struct Ours {
  Ours() {
    screen.chats() = makeLetters();
  }
  // The conversation's table, made, filled and scrolled to its newest letter, drawn.
  [[gnu::noinline]] QImage firstShow() {
    table = std::make_unique<ui::TableView>();
    table->setFrame(QRectF(0, 0, kWidth, kTableHeight));
    table->setBackgroundColor(kGround);
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->registerCellClass(QString::fromLatin1(ZQMsgChatBubbleTextCellLeft::kReuseIdentifier),
                             [](const QString& id) -> ui::TableViewCell* { return new ZQMsgChatBubbleTextCellLeft(id); });
    table->registerCellClass(QString::fromLatin1(ZQMsgChatBubbleTextCellRight::kReuseIdentifier),
                             [](const QString& id) -> ui::TableViewCell* { return new ZQMsgChatBubbleTextCellRight(id); });
    table->setDataSource(&screen, &screen);
    table->setDelegate(&screen, &screen);
    table->reloadData();
    table->scrollToRowAtIndexPath(ui::IndexPath(0, kLetters - 1), ui::TableViewScrollPosition::Bottom, false);
    table->layoutIfNeeded();
    return ui::renderView(table.get(), kScale, true);
  }
  ZQMsgChatSessionDetailVC screen;
  std::unique_ptr<ui::TableView> table;
};

Ours& ours() {
  static Ours* o = new Ours;  // for the run
  return *o;
}

void BM_LetterConversation_FirstShow(benchmark::State& state) {
  Ours& o = ours();
  for (auto _ : state) {
    state.PauseTiming();
    o.table.reset();
    bench::mainLoopTurn();
    forget(o.screen.chats());
    ui::TextMetrics::shared().clearCache();  // the texts are new to a first show
    state.ResumeTiming();
    const QImage frame = o.firstShow();
    benchmark::DoNotOptimize(frame.constBits());
  }
}

// ---- the floor ----

struct FloorLetter {
  std::unique_ptr<QTextLayout> text;
  QSizeF size;
  bool own = false;
  bool showsTime = false;
  double height = 0;
};

class Floor {
 public:
  Floor() {
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_option.setUseDesignMetrics(true);
  }

  // Every letter laid out, and its row's height, as the table asks them.
  void measure(std::vector<FloorLetter>& out) const {
    out.clear();
    out.resize(m_letters.size());
    for (qsizetype i = 0; i < m_letters.size(); ++i) {
      const ZQChatMessageDetail& l = *m_letters.at(i);
      FloorLetter& f = out[size_t(i)];
      f.own = l.senderId == ownId();
      f.showsTime = i == 0 || (l.createTime - m_letters.at(i - 1)->createTime) / 1000 > 1800;
      QString shown = l.content;
      shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
      f.text = std::make_unique<QTextLayout>(shown, m_font, zq::bench::floorMeasuringDevice());
      f.text->setTextOption(m_option);
      f.text->beginLayout();
      double y = 0, w = 0;
      for (QTextLine line = f.text->createLine(); line.isValid(); line = f.text->createLine()) {
        line.setLineWidth(ZQMsgChatSessionDetailVC::kTextWidth);
        line.setPosition(QPointF(0, y));
        y += line.ascent() + line.descent();
        w = std::max(w, line.naturalTextWidth());
      }
      f.text->endLayout();
      f.size = QSizeF(w, y);
      double h = 64 + (f.showsTime ? 35 : 0);
      if (y > 18) h = std::floor(h + y - 18);
      f.height = h;
    }
  }

  [[gnu::noinline]] QImage firstShow() const {
    std::vector<FloorLetter> letters;
    measure(letters);
    double total = 0;
    for (const FloorLetter& f : letters) total += f.height;
    const double offset = std::max(0.0, total - kTableHeight);
    QImage frame = bench::floorFrame(QSizeF(kWidth, kTableHeight), kScale, kGround);
    QPainter p(&frame);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    double top = total;
    for (int i = int(letters.size()) - 1; i >= 0 && top > offset; --i) {
      const FloorLetter& f = letters[size_t(i)];
      top -= f.height;
      const double y = top - offset;
      if (y + f.height <= 0) break;
      const ZQChatMessageDetail& l = *m_letters.at(i);
      if (f.showsTime) {
        p.setFont(m_dateFont);
        p.setPen(QColor(171, 171, 171));
        p.drawText(QRectF(0, y + 14, kWidth, 21), Qt::AlignCenter, autoBeforeTimeStringFormatFromSeconds(l.createTime / 1000));
      }
      const double bubbleTop = y + (f.showsTime ? 45 : 10);
      const double bubbleWidth = std::max(f.size.width() + 22 + 17, 42.0);
      const QRectF avatar(f.own ? kWidth - 50 : 10, bubbleTop, 40, 40);
      p.save();
      QPainterPath round;
      round.addEllipse(avatar);
      p.setClipPath(round);
      m_avatar.draw(p, avatar);
      p.restore();
      const double bubbleX = f.own ? avatar.left() - bubbleWidth - 5 : 55;
      (f.own ? m_right : m_left).draw(p, QRectF(bubbleX, bubbleTop, bubbleWidth, f.size.height() + 24));
      p.setPen(f.own ? QColor(Qt::white) : QColor(51, 51, 51));
      f.text->draw(&p, QPointF(bubbleX + (f.own ? 17 : 22), bubbleTop + 12));
    }
    return frame;
  }

  ZQList<ZQChatMessageDetail> letters() const { return m_letters; }

 private:
  const ZQList<ZQChatMessageDetail> m_letters = makeLetters();
  const QFont m_font = ui::TextMetrics::shared().font(ZQMsgChatBubbleCell::kTextFontSize);
  const QFont m_dateFont = ui::TextMetrics::shared().font(12);
  QTextOption m_option;
  const ui::Image m_avatar = ui::ImageStore::named(QStringLiteral("default_head"));
  const ui::Image m_left = ui::ImageStore::named(QStringLiteral("chatbubbleleft")).resizable({16, 22, 16, 17}, ui::Image::ResizingMode::Stretch);
  const ui::Image m_right = ui::ImageStore::named(QStringLiteral("chatbubbleright")).resizable({16, 17, 16, 22}, ui::Image::ResizingMode::Stretch);
};

void BM_LetterConversation_Floor(benchmark::State& state) {
  ours();
  const Floor floor;
  for (auto _ : state) {
    const QImage frame = floor.firstShow();
    benchmark::DoNotOptimize(frame.constBits());
  }
}

BENCHMARK(BM_LetterConversation_FirstShow)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_LetterConversation_Floor)->Unit(benchmark::kMillisecond)->Repetitions(5);

QString check() {
  Ours& o = ours();
  forget(o.screen.chats());
  const QImage a = o.firstShow();
  const Floor floor;
  std::vector<FloorLetter> measured;
  floor.measure(measured);
  int differing = 0;
  for (int i = 0; i < kLetters; ++i) {
    const ZQChatMessageDetail& l = *o.screen.chats().at(i);
    const FloorLetter& f = measured[size_t(i)];
    const double height = o.screen.heightForRowAtIndexPath(o.table.get(), ui::IndexPath(0, i));
    const bool same = std::abs(l.contentStrWidth - f.size.width()) < 0.01 &&
                      std::abs(l.contentStrHeight - f.size.height()) < 0.01 && std::abs(height - f.height) < 0.01 &&
                      (l.displayCreateTime == 1) == f.showsTime;
    if (!same && differing++ < 3)
      std::printf("letter %d: ours %.2fx%.2f in a row of %.2f, floor %.2fx%.2f in %.2f\n", i, l.contentStrWidth,
                  l.contentStrHeight, height, f.size.width(), f.size.height(), f.height);
  }
  if (differing) return QStringLiteral("the floor did not size %1 of the letters as ours does").arg(differing);
  const QImage b = floor.firstShow();
  bench::keepFrame("letters-ours", a);
  bench::keepFrame("letters-floor", b);
  if (!bench::sameScreen("letter conversation", a, b, 0.005))
    return QStringLiteral("the floor did not draw the same conversation: the ratio would not compare like with like");
  return {};
}

}  // namespace

QString checkLetterList();  // LetterListBench.cpp

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv,
      [] {
        const QString problem = check();
        return problem.isEmpty() ? checkLetterList() : problem;
      },
      {{"letter conversation of 500, first show / QTextLayout+QPainter", "BM_LetterConversation_FirstShow",
        "BM_LetterConversation_Floor"},
       {"letter list, 100 rows scrolled / painter", "BM_LetterList_Scroll", "BM_LetterList_PainterFloor"}});
}
