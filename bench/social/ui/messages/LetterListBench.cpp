// The letter list (one row for each conversation: the other's avatar, name, last letter,
// its time and the unread count) scrolled through 100 conversations a screenful (8 rows of
// 64 pt at 375 pt) at a time: the table binds its reused rows to their conversations, lays
// them out and draws them through the view layer; against the same avatars, names, letters,
// times, badges and lines drawn straight into an image with QPainter (the floor). Both
// sides first draw the same first screen.
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/MainLoopTurn.h"
#include "support/RatioReporter.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "base/Date.h"
#include "models/ZQChatSession.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/messages/ZQMsgChatSessionCell.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace zq;

// Builds the same hundred conversations for two sides and times each of them drawing the list one
// screenful after another. On one side a table asks its data source and delegate for rows, sets
// its offset, lays out and is rendered; on the other a painter places the same content by fixed
// coordinates. Both sides are set up outside their timed loops, so what is measured is moving,
// binding and drawing. The comparison of screens at the end relies on both taking the same data,
// fonts and avatar picture, so a change to the row's look has to be made on both sides.
constexpr int kSessions = 100;
constexpr int kVisibleRows = 8;
constexpr double kRowHeight = ZQMsgChatSessionCell::kRowHeight, kWidth = 375, kScale = 2;
const QString kCellId = QString::fromLatin1(ZQMsgChatSessionCell::kReuseIdentifier);

ZQList<ZQChatSession> makeSessions() {
  ZQList<ZQChatSession> out;
  // Times are in milliseconds here, and the painter divides by 1000 before formatting them. Rows 0
  // to 9 lie 10 to 100 minutes back; row 10 is already 11 days old and row 99 is 100 days old.
  const double now = Clock::current()->nowSeconds() * 1000;
  for (int i = 0; i < kSessions; ++i) {
    auto s = std::make_shared<ZQChatSession>();
    s->msgId = 5000 + i;
    s->userId = 8000 + i;
    s->userNickName = i % 4 == 0 ? QStringLiteral("夜读的人第%1位，名字起得很长很长很长").arg(i) : QStringLiteral("听友%1").arg(i);
    s->content = i % 3 == 0 ? QStringLiteral("谢谢你的推荐，那本书我听完了，最后一章真的写得太好了，想再听一遍")
                            : QStringLiteral("明天见");
    // From minutes to days ago, oldest last.
    s->createTime = now - (i < 10 ? 600000.0 * (i + 1) : 86400000.0 * (i + 1));
    // Every fifth row has unread letters: even ones such as 0 and 10 get 12, shown as "9+", and
    // odd ones such as 5 and 15 get 3, so both badge widths occur.
    s->unreadCount = i % 5 == 0 ? (i % 2 ? 3 : 12) : 0;
    out.append(s);
  }
  return out;
}

class Sessions : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  ZQList<ZQChatSession> sessions = makeSessions();
  int numberOfRowsInSection(ui::TableView*, int) override { return int(sessions.size()); }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) override {
    auto* cell = table->dequeueReusableCell<ZQMsgChatSessionCell>(kCellId, p);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    // A dequeued cell may still hold another conversation, so the session is set on every request,
    // not just when a cell is new.
    cell->setSession(sessions.value(p.row));
    return cell;
  }
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& p) override {
    // The flag is set to false as well as true, otherwise a cell reused after showing row 99 would
    // keep its whole line on another row.
    if (auto* row = qobject_cast<ZQMsgChatSessionCell*>(cell)) row->setShowWholeBottomLine(p.row == kSessions - 1);
  }
};

struct SessionTable {
  SessionTable() {
    table.setFrame(QRectF(0, 0, kWidth, kVisibleRows * kRowHeight));
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.registerCellClass<ZQMsgChatSessionCell>(kCellId);
    table.setDataSource(&sessions);
    table.setDelegate(&sessions);
    table.reloadData();
  }
  [[gnu::noinline]] QImage screenFrom(int first) {
    // Offsets are whole rows: first = 8 gives 512 pt, the table's own height, so no row is cut at
    // the top edge.
    table.setContentOffset(QPointF(0, first * kRowHeight));
    table.layoutIfNeeded();
    return ui::renderView(&table, kScale, true);
  }
  // Declared before the table, so it is destroyed after it: the table holds pointers to this
  // object as data source and delegate.
  Sessions sessions;
  ui::TableView table;
};

void BM_LetterList_Scroll(benchmark::State& state) {
  SessionTable rows;
  for (auto _ : state) {
    // Takes 13 steps, from row 0 to row 96; the last one starts with only four conversations left.
    for (int first = 0; first < kSessions; first += kVisibleRows) benchmark::DoNotOptimize(rows.screenFrom(first));
    bench::mainLoopTurn();
  }
  // One iteration passes over all 100 rows, so the reported rate is in rows, not screens.
  state.SetItemsProcessed(state.iterations() * kSessions);
}

// The floor: the same rows painted straight into the screen's picture.
class PaintedRows {
 public:
  [[gnu::noinline]] QImage screenFrom(int first) const {
    QImage screen = bench::floorFrame(QSizeF(kWidth, kVisibleRows * kRowHeight), kScale);
    QPainter p(&screen);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    // Measured against the image being painted, so that texts are elided by the metrics of the
    // device they are drawn on.
    const QFontMetricsF nameMetrics(m_nameFont, p.device()), messageMetrics(m_messageFont, p.device());
    for (int r = 0; r < kVisibleRows && first + r < kSessions; ++r) {
      const ZQChatSession& s = *m_sessions.at(first + r);
      const double y = r * kRowHeight;
      p.fillRect(QRectF(0, y, kWidth, kRowHeight), Qt::white);
      const QRectF avatar(12, y + 10, 44, 44);
      // The round clip has to end with the avatar; without the restore it would cut off the texts,
      // badge and line that follow.
      p.save();
      QPainterPath round;
      round.addEllipse(avatar);
      p.setClipPath(round);
      m_avatar.draw(p, avatar);
      p.restore();
      const double textLeft = 68, dateLeft = kWidth - 12 - 90;
      // The name stops 8 pt before the 90 pt date column: 273 - 68 - 8 leaves it 197 pt.
      const QRectF name(textLeft, y + 11, dateLeft - textLeft - 8, 20);
      p.setFont(m_nameFont);
      p.setPen(QColor(51, 51, 51));
      p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, nameMetrics.elidedText(s.userNickName, Qt::ElideRight, name.width()));
      p.setFont(m_dateFont);
      p.setPen(QColor(153, 153, 153));
      p.drawText(QRectF(dateLeft, y + 13, 90, 16), Qt::AlignRight | Qt::AlignVCenter,
                 autoBeforeTimeStringFormatFromSeconds(s.createTime / 1000));
      double messageRight = kWidth - 12;
      if (s.unreadCount > 0) {
        const double badgeWidth = s.unreadCount > 9 ? 27 : 18;
        const QRectF badge(kWidth - 12 - badgeWidth, y + 36, badgeWidth, 18);
        QPainterPath pill;
        // The radius is half the height of 18, so the narrow badge becomes a circle and the 27 pt
        // one a pill.
        pill.addRoundedRect(badge, 9, 9);
        p.fillPath(pill, QColor(255, 100, 58));
        p.setPen(Qt::white);
        // Uses the date font still set from above, so the message font must not be set before
        // this.
        p.drawText(badge, Qt::AlignCenter, s.unreadCount > 9 ? QStringLiteral("9+") : QString::number(s.unreadCount));
        // The message gives way to the badge: its width falls from 295 pt to 260 beside "9+" and
        // 269 beside a single digit.
        messageRight = badge.left() - 8;
      }
      const QRectF message(textLeft, y + 36, messageRight - textLeft, 18);
      p.setFont(m_messageFont);
      p.setPen(QColor(153, 153, 153));
      p.drawText(message, Qt::AlignLeft | Qt::AlignVCenter,
                 messageMetrics.elidedText(s.content, Qt::ElideRight, message.width()));
      const bool whole = first + r == kSessions - 1;
      // Half a point is one pixel at scale 2. The line starts 12 pt in, except under the last
      // conversation, where it spans the full width.
      p.fillRect(QRectF(whole ? 0 : 12, y + kRowHeight - 0.5, whole ? kWidth : kWidth - 12, 0.5), QColor(229, 228, 234));
    }
    return screen;
  }

 private:
  const ZQList<ZQChatSession> m_sessions = makeSessions();
  const QFont m_nameFont = ui::TextMetrics::shared().font(15);
  const QFont m_messageFont = ui::TextMetrics::shared().font(13);
  const QFont m_dateFont = ui::TextMetrics::shared().font(11);
  const ui::Image m_avatar = ui::ImageStore::named(QStringLiteral("default_head"));
};

void BM_LetterList_PainterFloor(benchmark::State& state) {
  const PaintedRows rows;
  for (auto _ : state) {
    for (int first = 0; first < kSessions; first += kVisibleRows) benchmark::DoNotOptimize(rows.screenFrom(first));
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kSessions);
}

// The program's main pairs these two benchmarks by their names as strings, so a renamed function
// has to be renamed there too.
BENCHMARK(BM_LetterList_Scroll)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);
BENCHMARK(BM_LetterList_PainterFloor)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);

}  // namespace

// Both sides draw the same first and last screens (the last one ends the list with its
// whole line).
QString checkLetterList() {
  SessionTable ours;
  const PaintedRows floor;
  // The second start is row 92, so the last screen compared is full and ends with row 99.
  for (const int first : {0, kSessions - kVisibleRows}) {
    const QImage a = ours.screenFrom(first), b = floor.screenFrom(first);
    bench::keepFrame(first ? "letter-list-last-ours" : "letter-list-ours", a);
    bench::keepFrame(first ? "letter-list-last-floor" : "letter-list-floor", b);
    if (!bench::sameScreen(first ? "letter list, last screen" : "letter list", a, b, 0.005))
      return QStringLiteral("the floor did not draw the same letter list: the ratio would not compare like with like");
  }
  // An empty string means that both screens matched; the caller takes any other text as the
  // problem to report.
  return {};
}
