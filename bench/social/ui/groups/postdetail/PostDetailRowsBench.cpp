// The post detail screen's rows for one screenful, as the screen first shows a post opened
// from a group list and its first comment page: the post's detail layout made, its head
// row (author, time, the whole text, the attached book and the like, comment and share
// bar) and the comment rows under it (avatar, name, time, like count, the text with its
// line spacing, the hairline) laid out and drawn at scale 2 until the screen is full; the
// text layout cache cleared before each round, as new texts find it. Against the same
// rows laid out with QTextLayout and drawn with QPainter (the floor). Both sides first
// draw the same frame.
#include "models/ZQComment.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDynamic.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/comments/ZQCommentListCell.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/MainLoopTurn.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QTextCharFormat>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace zq;

constexpr double kScale = 2;
constexpr int kComments = 20;

// 2020-05-03 10:00 in UTC: older than this year, so every time shows as its day.
constexpr double kPostSeconds = 1588500000;

// Both sides draw this one post, made before the timed loop, so reading its fields is not part of
// the measurement. The text is 34 + 34 characters, a break, then 18 more.
std::shared_ptr<ZQListenerGroupDynamic> post() {
  const QString sentence = QStringLiteral("今天把这本书的最后三章听完了，主播在结尾处停顿的那一下让人印象很深。");
  QJsonObject o;
  o[QStringLiteral("contentId")] = 40001;
  o[QStringLiteral("userId")] = 9001;
  o[QStringLiteral("userNick")] = QStringLiteral("深夜听书的人");
  o[QStringLiteral("userRole")] = 3;
  o[QStringLiteral("description")] = QString(sentence + sentence + QStringLiteral("\n") + sentence.left(18));
  // The post's time is in milliseconds, while the comments below keep theirs in seconds; the floor
  // divides this one by 1000 before it writes the day.
  o[QStringLiteral("createTime")] = qint64(kPostSeconds * 1000);
  o[QStringLiteral("commentCount")] = kComments;
  // The floor's head draws the attached book without asking whether there is one, so the post has
  // to carry the entity fields that follow.
  o[QStringLiteral("contentSource")] = 16;
  o[QStringLiteral("groupId")] = 77;
  o[QStringLiteral("entityId")] = 101;
  o[QStringLiteral("entityType")] = 4;
  o[QStringLiteral("entityName")] = QStringLiteral("雾港来信 第一部");
  o[QStringLiteral("announcer")] = QStringLiteral("南风");
  o[QStringLiteral("playCount")] = 12800;
  o[QStringLiteral("sections")] = 24;
  return ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, false);
}

ZQList<ZQComment> comments() {
  const QString sentence = QStringLiteral("夜里听这一章，窗外下着小雨，主播的声音不紧不慢，像是坐在炉边讲给一个人听。");
  ZQList<ZQComment> list;
  for (int i = 0; i < kComments; ++i) {
    auto c = std::make_shared<ZQComment>();
    c->cId = 50000 + i;
    c->cUserId = 9100 + i;
    c->setCNickName(QStringLiteral("听友%1").arg(i + 1));
    c->cLastModify = kPostSeconds + 3600 * (i + 1);
    // Each third comment has no likes and shows no number; the others show 3 to 57.
    c->likeCounts = i % 3 == 0 ? 0 : 3 * i;
    switch (i % 3) {
      case 0: c->setCContent(QStringLiteral("声音很温柔")); break;
      case 1: c->setCContent(sentence + sentence.left(10 + i)); break;
      default:
        // A reply of 16 to 31 characters. The shortest can fit one line by itself and still wrap
        // once the name is put before it: at 14 a character, 16 take 224 of the 304 a 375-wide
        // screen leaves, and the 6 of the name bring it to 308 before the '@' and the space.
        c->setCContent(sentence.left(14 + i));
        c->replyUserId = 9001;
        c->replyNickname = QStringLiteral("深夜听书的人");
    }
    list.append(c);
  }
  return list;
}

// ---- ours ----

// The screen's table of rows: the post's head, then its comments; no separators.
class OursRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  // The list is held by reference, so it has to outlive this object. One object serves one show():
  // that call makes the table, and the destructor deletes it.
  OursRows(std::shared_ptr<ZQListenerGroupDynamic> dynamic, const ZQList<ZQComment>& list)
      : m_dynamic(std::move(dynamic)), m_list(list) {}
  ~OursRows() override { delete table; }
  // Row 0 is the post's head, and row n is comment n - 1, which is why the height and cell methods
  // subtract one.
  int numberOfRowsInSection(ui::TableView*, int) override { return 1 + int(m_list.size()); }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override {
    return p.row == 0 ? m_detail->cellHeight : ZQCommentListCell::heightWithCommentData(m_list.at(p.row - 1));
  }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override {
    if (p.row == 0) {
      auto* head = new ZQLGDynamicCell(ui::TableViewCell::Style::Default, QStringLiteral("LGDynamicCell"));
      head->actionCell()->setType(ZQLGActionCell::kTypeDetail);
      head->setRoleType(0);
      head->setDynamicFrame(m_detail);
      // Set after the frame, so this title is the one that stays; it is the word the floor writes
      // on its first button.
      head->actionCell()->likeButton()->setTitle(QStringLiteral("赞"));
      return head;
    }
    // Each row is a new cell, with none taken back from rows that scrolled away, as on a screen
    // shown for the first time.
    auto* row = new ZQCommentListCell(ui::TableViewCell::Style::Default, QStringLiteral("comment"));
    row->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    row->setupCommentData(m_list.at(p.row - 1));
    return row;
  }
  // The post's detail layout made, the table filled and drawn.
  [[gnu::noinline]] QImage show() {
    // The detail layout is made inside the timed call, and before the table, because the height of
    // row 0 is read from it.
    m_detail = std::make_shared<ZQLGDynamicFrame>();
    m_detail->setIsForDetail(true);
    m_detail->setDynamic(m_dynamic);
    table = new ui::TableView(ui::TableView::Style::Plain);
    table->setFrame(QRectF(QPointF(), Device::profile().screenSize()));
    table->setBackgroundColor(QColor(238, 238, 238));
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->setDataSource(this, nullptr);
    table->setDelegate(this, nullptr);
    // The table needs its size, data source and delegate by now, since laying out is what asks for
    // row heights and cells.
    table->layoutIfNeeded();
    return ui::renderView(table, kScale, true);
  }
  int shownRows() const { return table ? int(table->visibleCells().size()) : 0; }
  ui::TableView* table = nullptr;

 private:
  std::shared_ptr<ZQListenerGroupDynamic> m_dynamic;
  const ZQList<ZQComment>& m_list;
  std::shared_ptr<ZQLGDynamicFrame> m_detail;
};

void BM_PostDetailRows_Ours(benchmark::State& state) {
  const auto dynamic = post();
  const auto list = comments();
  for (auto _ : state) {
    state.PauseTiming();
    ui::TextMetrics::shared().clearCache();
    state.ResumeTiming();
    // On the heap so that it can be deleted with the clock stopped; a local object would be torn
    // down at the end of the body, after timing has resumed.
    auto* rows = new OursRows(dynamic, list);
    const QImage frame = rows->show();
    benchmark::DoNotOptimize(frame.constBits());
    state.PauseTiming();
    delete rows;
    bench::mainLoopTurn();
    state.ResumeTiming();
  }
}

// ---- the floor ----

class Floor {
 public:
  Floor() {
    m_wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_wrap.setUseDesignMetrics(true);
  }

  [[gnu::noinline]] QImage rows(const std::shared_ptr<ZQListenerGroupDynamic>& dynamic,
                                const ZQList<ZQComment>& list) const {
    const double w = Device::profile().width, h = Device::profile().height;
    QImage frame = bench::floorFrame(QSizeF(w, h), kScale, QColor(238, 238, 238));
    QPainter p(&frame);
    // The screen's painter's hints: pictures placed between pixels are smoothed there too.
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // From here on coordinates are in the screen's units, and the painter turns each into two
    // pixels.
    p.scale(kScale, kScale);
    const double headHeight = head(p, *dynamic, w);
    double y = headHeight;
    // A row that starts above the bottom edge is drawn whole and cut off by the image; the first
    // one that starts at or below it ends the loop. The texts of later comments are never laid
    // out.
    for (qsizetype i = 0; i < list.size() && y < h; ++i) y += comment(p, *list.at(i), w, y);
    return frame;
  }

 private:
  // Returns the height of the lines and leaves them placed in the layout. A second call on the
  // same layout replaces the first one's lines, which comment() makes use of.
  double layOut(QTextLayout& layout, double width, double spacing) const {
    return bench::floorLayOutLines(layout, m_wrap, width, spacing);
  }

  static QString day(double seconds) {
    // The day is taken in the machine's own time zone and written without leading zeros, as in
    // 2020-5-3. Comments come an hour apart, so the later ones can fall on the next day.
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000)).toString(QStringLiteral("yyyy-M-d"));
  }

  void round(QPainter& p, const ui::Image& image, const QRectF& r) const {
    QPainterPath clip;
    clip.addEllipse(r);
    // The clip has to be undone after the picture, or everything drawn later would be cut to this
    // circle.
    p.save();
    p.setClipPath(clip);
    image.draw(p, r);
    p.restore();
  }

  // The post's head: author, day, the whole text, the attached book and the action bar.
  double head(QPainter& p, const ZQListenerGroupDynamic& post, double w) const {
    QString text = post.dynamicDescForDetail;
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, m_detail, bench::floorMeasuringDevice());
    const double textHeight = layOut(layout, w - 24, 0);
    // For a text 60 high the book starts at 65 + 60 + 12 = 137, the bar at 197, and the head ends
    // at 250. The 65 is the avatar's top 10, its height 41 and a gap of 14.
    const double entityTop = 65 + textHeight + 12, barTop = entityTop + 60, height = barTop + 52 + 2 - 1;
    p.fillRect(QRectF(0, 0, w, height), Qt::white);
    round(p, m_avatar, QRectF(10, 10, 41, 41));
    p.setFont(m_font14);
    p.setPen(QColor(37, 191, 160));
    p.drawText(QRectF(60, 15, w - 70, 20.27), Qt::AlignLeft | Qt::AlignVCenter, post.userNick);
    p.setFont(m_font10);
    p.setPen(QColor(171, 171, 171));
    p.drawText(QRectF(60, 40.27, w - 70, 11), Qt::AlignLeft | Qt::AlignVCenter, day(post.createTime / 1000));
    // The layout carries no colours of its own, so the text takes the pen set here.
    p.setPen(QColor(102, 102, 102));
    layout.draw(&p, QPointF(10, 65));
    // The attached book: its cover with the play mark, its name and announcer.
    p.fillRect(QRectF(10, entityTop, w - 24, 60), QColor(245, 245, 245));
    m_cover.draw(p, QRectF(10, entityTop, 60, 60));
    const QSizeF mark = m_play.size();
    // Centred on the cover at the mark's own size: one 20 wide would start at 10 + (60 - 20) / 2 =
    // 30.
    m_play.draw(p, QRectF(QPointF(10 + (60 - mark.width()) / 2, entityTop + (60 - mark.height()) / 2), mark));
    p.setFont(m_font17);
    p.setPen(QColor(31, 31, 31));
    // The box is only as high as the font size, which a line of text can exceed; without
    // TextDontClip the glyphs could lose their edges.
    p.drawText(QRectF(80, entityTop + 12, 273, 17), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
               post.entity->entityName);
    p.setFont(m_font12);
    p.setPen(QColor(168, 168, 168));
    p.drawText(QRectF(80, entityTop + 35, 273, 12), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
               QStringLiteral("主播：") + post.entity->announcer);
    // The bar: like, report and share, each an icon and its title, a hairline under them.
    const struct {
      // The x offsets count from the button's own left edge, so the second icon lands at 125 +
      // 34.25 = 159.25. Each title starts 5 after its icon's 20: 41 + 25 = 66 and 34.25 + 25 =
      // 59.25. A title is 13 wide for each character.
      double left, iconX, iconY, titleX, titleW;
      const ui::Image* icon;
      const char* title;
    } buttons[] = {{0, 41, 15.25, 66, 13, &m_like, "赞"},
                   {125, 34.25, 16.25, 59.25, 26, &m_report, "举报"},
                   {249.5, 34.25, 15.25, 59.25, 26, &m_share, "分享"}};
    p.setFont(m_font13);
    p.setPen(QColor(171, 171, 171));
    for (const auto& b : buttons) {
      const double top = barTop + 0.5;
      b.icon->draw(p, QRectF(b.left + b.iconX, top + b.iconY, 20, 20));
      p.drawText(QRectF(b.left + b.titleX, top + 16.34, b.titleW, 18.83), Qt::AlignCenter | Qt::TextDontClip,
                 QString::fromUtf8(b.title));
    }
    // Half a unit is one pixel at scale 2. The line ends at barTop + 52, and the head's height
    // leaves one more unit of white below it.
    p.fillRect(QRectF(15, barTop + 51.5, w - 15, 0.5), QColor(228, 228, 234));
    return height;
  }

  // One comment row at `top`: its height.
  double comment(QPainter& p, const ZQComment& c, double w, double top) const {
    const bool reply = !c.replyNickname.isEmpty();
    QString text = reply ? QStringLiteral("@") + c.replyNickname + QLatin1Char(' ') + c.cContent : c.cContent;
    const double width = w - 71;
    QTextLayout one(c.cContent, m_font14, bench::floorMeasuringDevice());
    one.setTextOption(m_wrap);
    one.beginLayout();
    QTextLine line = one.createLine();
    // Asking for as many columns as there are characters puts the whole comment on one line
    // whatever its width, so its natural width tells whether it would need to wrap. The name of
    // the person replied to is left out of this test.
    line.setNumColumns(int(c.cContent.size()));
    const bool several = c.cContent.contains(QLatin1Char('\n')) || line.naturalTextWidth() > width;
    one.endLayout();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, m_font14, bench::floorMeasuringDevice());
    if (reply) {
      QTextCharFormat grey;
      grey.setForeground(QColor(171, 171, 171));
      // Grey covers the '@' and the name but not the space after them: 7 characters for a name of
      // 6. The rest takes the painter's pen.
      layout.setFormats({{0, int(std::min(c.replyNickname.size() + 1, text.size())), grey}});
    }
    // The row's height spaces the lines only of a text that needs several on its own; the
    // text is drawn with its lines 5 apart, in the middle of its label (10 taller than the
    // height's text).
    const double textHeight = layOut(layout, width, several ? 5 : 0);
    // The second pass runs only when the comment fits one line alone but wraps with the name
    // before it. It also leaves the lines spaced for drawing, while the row keeps the unspaced
    // height. If that is 40 and the spaced height 45, the text starts (40 + 10 - 45) / 2 = 2.5
    // into its label; a single line starts 5 in.
    const double drawnHeight = several || layout.lineCount() < 2 ? textHeight : layOut(layout, width, 5);
    // A text 20 high gives a row of 60.5 + 20 + 10 + 0.5 = 91, the last half being the hairline.
    const double height = 60.5 + textHeight + 10 + 0.5;
    p.fillRect(QRectF(0, top, w, height), Qt::white);
    round(p, m_commentAvatar, QRectF(10, top + 10, 41, 41));
    p.setFont(m_font14);
    p.setPen(QColor(37, 191, 160));
    p.drawText(QRectF(61, top + 15.5, w - 130, 16), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, c.cNickName);
    p.setFont(m_font10);
    p.setPen(QColor(171, 171, 171));
    p.drawText(QRectF(61, top + 34.5, w - 130, 11), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
               day(c.cLastModify));
    // The icon and the count beside it stand at fixed distances from the left edge, while the
    // widths of the name, the text and the hairline follow w.
    m_praise.draw(p, QRectF(345, top + 13.5, 20, 20));
    if (c.likeCounts > 0) {
      p.setFont(m_font12);
      // The number is drawn in the grey pen still set from the day; only the font changes.
      p.drawText(QRectF(0, top + 16.12, 342, 17.38), Qt::AlignRight | Qt::AlignVCenter, QString::number(c.likeCounts));
    }
    p.setPen(Qt::black);
    // The fill above has to come first, since each row paints its own white background and the
    // text goes over it.
    layout.draw(&p, QPointF(61, top + 60.5 + (textHeight + 10 - drawnHeight) / 2));
    p.fillRect(QRectF(61, top + height - 0.5, w - 61, 0.5), QColor(228, 228, 234));
    return height;
  }

  QTextOption m_wrap;
  const QFont m_font10 = ui::TextMetrics::shared().font(10), m_font12 = ui::TextMetrics::shared().font(12),
              m_font13 = ui::TextMetrics::shared().font(13), m_font14 = ui::TextMetrics::shared().font(14),
              m_font17 = ui::TextMetrics::shared().font(17),
              m_detail = ui::TextMetrics::shared().font(ZQLGDynamicFrame::kDetailTextFontSize);
  // The pictures and fonts are fetched when the floor is built, before its timed loop, so a round
  // pays only for laying out and drawing.
  const ui::Image m_avatar = ui::ImageStore::named(QStringLiteral("default_head"));
  const ui::Image m_commentAvatar = ui::ImageStore::named(QStringLiteral("default_head_bottomless"));
  const ui::Image m_cover = ui::ImageStore::named(QStringLiteral("square_default"));
  const ui::Image m_play = ui::ImageStore::named(QStringLiteral("play_btn_small"));
  const ui::Image m_like = ui::ImageStore::named(QStringLiteral("dynamic_list_praise"));
  const ui::Image m_report = ui::ImageStore::named(QStringLiteral("report_icon"));
  const ui::Image m_share = ui::ImageStore::named(QStringLiteral("dynamic_list_share"));
  const ui::Image m_praise = ui::ImageStore::named(QStringLiteral("icon_praise_comment_list"));
};

void BM_PostDetailRows_Floor(benchmark::State& state) {
  const auto dynamic = post();
  const auto list = comments();
  const Floor floor;
  for (auto _ : state) {
    const QImage frame = floor.rows(dynamic, list);
    benchmark::DoNotOptimize(frame.constBits());
  }
}

BENCHMARK(BM_PostDetailRows_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);

BENCHMARK(BM_PostDetailRows_Ours)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);

QString check() {
  const auto dynamic = post();
  const auto list = comments();
  ui::TextMetrics::shared().clearCache();
  QImage ours;
  {
    OursRows rows(dynamic, list);
    ours = rows.show();
    // The head and at least two comments have to show, so two frames that agree only because they
    // are almost empty do not pass.
    if (rows.shownRows() < 3) return QStringLiteral("our side showed %1 rows").arg(rows.shownRows());
  }
  // Run after the block has ended, so the table is already deleted, in the same order as in the
  // timed loop.
  bench::mainLoopTurn();
  const QImage floor = Floor().rows(dynamic, list);
  // Both frames are handed over before the comparison, so they are kept even when it fails.
  bench::keepFrame("post-detail-rows-ours", ours);
  bench::keepFrame("post-detail-rows-floor", floor);
  if (!bench::sameScreen("post detail rows", ours, floor, 0.0002))
    return QStringLiteral("the floor did not draw the same rows: the ratio would not compare like with like");
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmarks are looked up by the names BENCHMARK takes from their functions, so these
  // strings have to change along with them.
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv, check,
      {{"post detail rows, one screenful / QTextLayout+QPainter", "BM_PostDetailRows_Ours", "BM_PostDetailRows_Floor"}});
}
