// A listener group's feed page of 100 posts as its reply arrives: the reply read, each post
// made from its object (the link markup rewritten, empty lines taken out of the list text,
// the topics found, the attached item read) and laid out for its list row, and the same
// posts laid out for the post detail screen's head (the detail text measured in full);
// against QJsonDocument and QTextLayout doing the same: the same fields read, the same
// texts rewritten and measured at the same widths, fonts and heights, and the rows' frames
// worked out (the floor). The text layout cache is cleared before each round, as a page of
// new posts finds it. Before timing, both sides must give every post the same text frames
// and row heights in both layouts.
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDynamic.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TextMetrics.h"
#include "support/FloorFrame.h"
#include "support/ViewBenchMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace zq;

constexpr int kPosts = 100;

// The page's reply: posts of one line to several hundred characters, some with empty lines,
// a link, topics, a picture, an attached book or programme.
QByteArray feedReply() {
  // The sentence is 34 characters long and holds no '#', so each case below knows its text's
  // length and topic count exactly.
  const QString sentence = QStringLiteral("今天把这本书的最后三章听完了，主播在结尾处停顿的那一下让人印象很深。");
  QJsonArray list;
  for (int i = 0; i < kPosts; ++i) {
    QJsonObject o;
    o[QStringLiteral("contentId")] = 40000 + i;
    o[QStringLiteral("userId")] = 9000 + i % 13;
    o[QStringLiteral("userNick")] = i % 6 == 0 ? QStringLiteral("一位很喜欢在深夜听书的听友%1").arg(i) : QStringLiteral("听友%1").arg(i);
    o[QStringLiteral("userRole")] = i % 3 + 1;
    o[QStringLiteral("flag")] = i % 4 == 0 ? 0x4000 : 0;
    QString text;
    switch (i % 6) {
      case 0: text = QStringLiteral("好听"); break;
      case 1: text = QStringLiteral("#每日一听#") + sentence; break;
      // The list text keeps one of the three breaks and drops the last one, 34 + 1 + 12 = 47
      // characters; the detail text keeps all 50, so the two layouts differ in more than their
      // fonts.
      case 2: text = sentence + QStringLiteral("\n\n\n") + sentence.left(12) + QStringLiteral("\n"); break;
      // Six sentences make 204 characters, the longest text of the page and the one that puts the
      // list's height limit to work.
      case 3: for (int k = 0; k < 6; ++k) text += sentence; break;
      case 4: text = QStringLiteral("推荐一个地方<url=https://example.org/p/%1>活动页</url>，").arg(i) + sentence; break;
      // Two topics stand back to back: the '#' that closes the first is used up by its match, so
      // the next '#' opens the second. With i = 29 the cut is 20 + 14 = 34, the whole sentence.
      default: text = sentence.left(20 + i % 15) + QStringLiteral("#书友会##第二期#"); break;
    }
    o[QStringLiteral("description")] = text;
    o[QStringLiteral("createTime")] = qint64(1735000000000) + i * 60000;
    o[QStringLiteral("commentCount")] = i * 3;
    // A picture adds height only where contentSource is 17: post 1 has both, while post 6 has a
    // picture with source 16, whose row is measured by its attached item instead.
    o[QStringLiteral("topicPic")] = i % 5 == 1 ? QStringLiteral("https://img.example.org/p%1.jpg").arg(i) : QString();
    o[QStringLiteral("contentType")] = i == 0 ? 1 : 0;
    o[QStringLiteral("contentSource")] = i % 3 == 0 ? 16 : 17;
    o[QStringLiteral("groupId")] = 77;
    o[QStringLiteral("entityId")] = 100 + i;
    o[QStringLiteral("entityType")] = i % 2 ? 4 : 2;
    o[QStringLiteral("entityName")] = QStringLiteral("雾港来信 第%1部").arg(i % 4 + 1);
    o[QStringLiteral("entityCover")] = QStringLiteral("https://img.example.org/c%1.jpg").arg(i);
    o[QStringLiteral("announcer")] = QStringLiteral("南风");
    o[QStringLiteral("playCount")] = 1000 + i;
    o[QStringLiteral("sections")] = 20 + i;
    list.append(o);
  }
  QJsonObject reply;
  reply[QStringLiteral("list")] = list;
  return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Index i is the same post in both lists, and check() reads them side by side on that rule.
struct OursLayouts {
  ZQList<ZQLGDynamicFrame> list;
  ZQList<ZQLGDynamicFrame> detail;
};

[[gnu::noinline]] OursLayouts oursLayouts(const QByteArray& bytes) {
  OursLayouts out;
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  // A reply that yields no list becomes an empty one here rather than an error; check() then finds
  // the wrong number of posts and reports it.
  out.list = ZQListenerGroupDynamic::getListenerGroupDynamicListWithData(document.object()).value_or(ZQList<ZQLGDynamicFrame>());
  out.detail.reserve(out.list.size());
  for (const auto& row : out.list) {
    auto head = std::make_shared<ZQLGDynamicFrame>();
    // The flag has to be in place before the post is handed over: no other call follows before the
    // frame's fields are read, so the layout is worked out in setDynamic. The post comes from the
    // list's row, so the reply is read once for both layouts.
    head->setIsForDetail(true);
    head->setDynamic(row->dynamic());
    out.detail.append(std::move(head));
  }
  return out;
}

void BM_PostLayout_Ours(benchmark::State& state) {
  const QByteArray bytes = feedReply();
  for (auto _ : state) {
    state.PauseTiming();
    // Only the clearing is kept off the clock. The layouts are freed at the end of the loop body
    // with the clock running, as the floor's posts are.
    ui::TextMetrics::shared().clearCache();
    state.ResumeTiming();
    const OursLayouts layouts = oursLayouts(bytes);
    benchmark::DoNotOptimize(layouts.list.size());
  }
}

// ---- the floor ----

struct FloorPost {
  QString nick, cover, listText, detailText, link, picture, entityName, entityCover, announcer;
  qint64 contentId = 0, source = 0, entityType = 0, playCount = 0;
  // Topics of the list text and the detail text added together: a post with one topic counts 2,
  // one with two topics counts 4.
  int topics = 0;
  QSizeF name, listDesc, detailDesc;
  double listHeight = 0, detailHeight = 0;
};

class Floor {
 public:
  Floor() {
    // The same option serves every measured text. Design metrics keep the advances fractional
    // instead of fitted to whole pixels, which matters when widths are compared to a hundredth.
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_option.setUseDesignMetrics(true);
  }

  // The text's size at `width`: the lines that fit in `maxHeight`.
  QSizeF measure(const QString& text, const QFont& font, double width, double maxHeight) const {
    // QTextLayout gives even an empty text one line with a height, so without this test an empty
    // text would take up a line's room.
    if (text.isEmpty()) return {0, 0};
    // A last line break starts no line of its own.
    QString shown = text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text;
    // QTextLayout breaks a line at the line separator character, not at a newline.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font, zq::bench::floorMeasuringDevice());
    layout.setTextOption(m_option);
    layout.beginLayout();
    double y = 0, w = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      const double h = line.ascent() + line.descent();
      // The first line counts even when it is taller than the limit; a later line that would pass
      // the limit adds neither height nor width. The small allowance keeps a last line that fits
      // exactly from being lost to rounding as y is summed.
      if (y > 0 && y + h > maxHeight + 1e-6) break;
      line.setPosition(QPointF(0, y));
      y += h;
      w = std::max(w, line.naturalTextWidth());
    }
    layout.endLayout();
    return {w, y};
  }

  [[gnu::noinline]] std::vector<FloorPost> layouts(const QByteArray& bytes) const {
    const QJsonArray list = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("list")).toArray();
    std::vector<FloorPost> out;
    out.reserve(size_t(list.size()));
    const double w = Device::profile().width, textWidth = w - 24;
    // Made once for all rounds. The pattern also matches a bare "##", which is why the count
    // further down takes only matches longer than two characters.
    static const QRegularExpression topic(QStringLiteral("#([^#]*)#"));
    for (const QJsonValue& value : list) {
      const QJsonObject o = value.toObject();
      FloorPost p;
      p.contentId = o.value(QStringLiteral("contentId")).toInteger();
      p.nick = o.value(QStringLiteral("userNick")).toString();
      // The reply carries no userCover, so this reads as an empty string; the lookup itself is
      // still paid for.
      p.cover = o.value(QStringLiteral("userCover")).toString();
      p.picture = o.value(QStringLiteral("topicPic")).toString();
      p.source = o.value(QStringLiteral("contentSource")).toInteger();
      p.entityType = o.value(QStringLiteral("entityType")).toInteger();
      p.entityName = o.value(QStringLiteral("entityName")).toString();
      p.entityCover = o.value(QStringLiteral("entityCover")).toString();
      p.announcer = o.value(QStringLiteral("announcer")).toString();
      p.playCount = o.value(QStringLiteral("playCount")).toInteger();
      QString text = o.value(QStringLiteral("description")).toString();
      // "<url=address>text</url>" shows its text.
      const qsizetype start = text.indexOf(QStringLiteral("<url="), 0, Qt::CaseInsensitive);
      const qsizetype end = text.indexOf(QStringLiteral("</url>"), 0, Qt::CaseInsensitive);
      if (start >= 0 && end > start) {
        // In post 4 the opening tag is at 6 and the closing one at 38, so inner is the 27
        // characters from 11: a 23-character address, '>' and the 3 shown. The replace then swaps
        // 38 characters, closing tag included, for those 3. Only the first link is rewritten, and
        // a tag without '>' leaves the text as it was.
        const QString inner = text.mid(start + 5, end - start - 5);
        const qsizetype split = inner.indexOf(QLatin1Char('>'));
        if (split >= 0) {
          p.link = inner.left(split);
          text.replace(start, end + 6 - start, inner.mid(split + 1));
        }
      }
      p.detailText = text;
      // Taken after the link is rewritten, so both texts show the link's words. Skipping empty
      // parts also drops breaks at the start and the end.
      p.listText = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
      for (const QString* t : {&p.listText, &p.detailText})
        for (auto it = topic.globalMatch(*t); it.hasNext();) p.topics += it.next().capturedLength() > 2;
      p.name = measure(p.nick, m_nameFont, 200, 15);
      const double fourLines = 4 * (m_listLine.ascent() + m_listLine.descent());
      p.listDesc = measure(p.listText, m_listFont, textWidth, std::max(80.0, fourLines));
      p.listDesc.setWidth(std::min(p.listDesc.width(), textWidth));
      p.detailDesc = measure(p.detailText, m_detailFont, textWidth, 1000);
      p.detailDesc.setWidth(std::min(p.detailDesc.width(), textWidth));
      const bool picture = !p.picture.isEmpty();
      // Worked for a text 40 high. With source 16 the list row is 55 + 40 + 12 + 60 + 15 + 50 =
      // 232 and the detail head 65 + 40 + 12 + 60 + 53 = 230. With source 17 the list row is 55 +
      // 40 + 15 + 50 = 160, or 230 with a picture, which adds 10 + 60.
      const auto height = [&](bool detail) {
        const double textTop = detail ? 10 + 41 + 14 : 15 + 26 + 14;
        const double textBottom = textTop + (detail ? p.detailDesc : p.listDesc).height();
        // The list text decides for both layouts: when nothing is left of it, the attached item
        // moves up to the text's own top and the gap of 12 goes too.
        const double entityTop = p.listText.isEmpty() ? textTop : textBottom + 12;
        const double bar = p.source == 17 ? (picture ? textBottom + 10 + 60 : textBottom) + 15
                                          : entityTop + 60 + (detail ? 0 : 15);
        return detail ? bar + 52 + 2 - 1 : bar + 38 + 2 + 10;
      };
      p.listHeight = height(false);
      p.detailHeight = height(true);
      out.push_back(std::move(p));
    }
    return out;
  }

 private:
  QTextOption m_option;
  const QFont m_nameFont = ui::TextMetrics::shared().font(14);
  const QFont m_listFont = ui::TextMetrics::shared().font(ZQLGDynamicFrame::kListTextFontSize);
  const QFont m_detailFont = ui::TextMetrics::shared().font(ZQLGDynamicFrame::kDetailTextFontSize);
  // Built from m_listFont, so it has to stay declared after it: members are initialised in the
  // order they are declared.
  const QFontMetricsF m_listLine{m_listFont, zq::bench::floorMeasuringDevice()};
};

void BM_PostLayout_Floor(benchmark::State& state) {
  const QByteArray bytes = feedReply();
  // Built before the loop, so fetching the fonts is not timed. Each measure() makes a new
  // QTextLayout, which leaves nothing to clear between rounds.
  const Floor floor;
  for (auto _ : state) {
    const std::vector<FloorPost> posts = floor.layouts(bytes);
    benchmark::DoNotOptimize(posts.data());
  }
}

BENCHMARK(BM_PostLayout_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PostLayout_Floor)->Unit(benchmark::kMillisecond)->Repetitions(5);

bool near(double a, double b) { return std::abs(a - b) < 0.01; }

QString check() {
  const QByteArray bytes = feedReply();
  ui::TextMetrics::shared().clearCache();
  const OursLayouts ours = oursLayouts(bytes);
  const std::vector<FloorPost> floor = Floor().layouts(bytes);
  if (ours.list.size() != kPosts || floor.size() != size_t(kPosts))
    return QStringLiteral("a side did not lay out the %1 posts").arg(kPosts);
  int differing = 0;
  for (int i = 0; i < kPosts; ++i) {
    const ZQLGDynamicFrame& l = *ours.list.at(i);
    const ZQLGDynamicFrame& d = *ours.detail.at(i);
    const FloorPost& f = floor[size_t(i)];
    // The link, both texts and the topic count are compared along with the sizes, so a rewriting
    // that differs but happens to measure the same is still caught.
    const bool same = near(l.userNameFrame.width(), f.name.width()) && near(l.descFrame.width(), f.listDesc.width()) &&
                      near(l.descFrame.height(), f.listDesc.height()) &&
                      near(d.detailDescFrame.width(), f.detailDesc.width()) &&
                      near(d.detailDescFrame.height(), f.detailDesc.height()) && near(l.cellHeight, f.listHeight) &&
                      near(d.cellHeight, f.detailHeight) && l.dynamic()->linkAddress == f.link &&
                      l.dynamic()->dynamicDesc == f.listText && l.dynamic()->dynamicDescForDetail == f.detailText &&
                      int(l.dynamic()->attributies.size() + l.dynamic()->attributiesForDetail.size()) == f.topics;
    // The count goes up for each differing post, but only the first three are printed; a matching
    // post stops at !same and is not counted.
    if (!same && differing++ < 3)
      std::printf("post %d: ours name %.2f, text %.2fx%.2f, detail %.2fx%.2f, rows %.2f/%.2f, topics %lld; floor name %.2f, "
                  "text %.2fx%.2f, detail %.2fx%.2f, rows %.2f/%.2f, topics %d\n",
                  i, l.userNameFrame.width(), l.descFrame.width(), l.descFrame.height(), d.detailDescFrame.width(),
                  d.detailDescFrame.height(), l.cellHeight, d.cellHeight,
                  static_cast<long long>(l.dynamic()->attributies.size() + l.dynamic()->attributiesForDetail.size()),
                  f.name.width(), f.listDesc.width(), f.listDesc.height(), f.detailDesc.width(), f.detailDesc.height(),
                  f.listHeight, f.detailHeight, f.topics);
  }
  if (differing)
    return QStringLiteral("the floor did not lay out %1 of the posts as ours does: the ratio would not compare like with like")
        .arg(differing);
  std::printf("post layouts: the %d posts alike on both sides, in both layouts\n", kPosts);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // The last two strings are the names BENCHMARK registers from the function names, so a renamed
  // function has to be renamed here as well.
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv, check,
      {{"group feed page of 100 posts, read and laid out (list + detail) / QJsonDocument+QTextLayout",
        "BM_PostLayout_Ours", "BM_PostLayout_Floor"}});
}
