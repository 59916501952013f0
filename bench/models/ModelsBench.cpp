// Reply parsing into records beside its floor: reading the same fields of the same bytes
// into the same records directly with Qt's JSON classes, with none of the app's tolerant
// readings. Each pair parses identical bytes, so the ratio is what the app's readers add;
// both sides must first read the same records.
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "support/RatioReporter.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

// Builds a reply of exactly 50 chapters, the count both chapter benchmarks check for. The ids
// start just above 2^33, so a reader that cut them to 32 bits would give wrong records. For i = 22
// the entry has id 8589934615, section 23, length 622, size 4800286, payType 1 and strategy 2 (22
// % 3 = 1, times 2).
QByteArray chapterPage() {
  QByteArray json = R"({"status":0,"msg":"","bookId":8589934593,"list":[)";
  for (int i = 0; i < 50; ++i) {
    // The comma goes before every entry but the first, so the array has no trailing comma, which
    // QJsonDocument would reject along with the whole reply.
    if (i) json += ',';
    json += QStringLiteral(
                R"({"id":%1,"section":%2,"length":%3,"size":%4,"name":"第%2章 风起云涌","path":"http://audio.example/book/8589934593/%2.mp3","hasLyric":0,"downPrice":10,"payType":%5,"buy":0,"listenPrice":10,"strategy":%6})")
                .arg(8589934593LL + i).arg(i + 1).arg(600 + i).arg(4800000 + i * 13).arg(i > 20 ? 1 : 0).arg(i % 3 * 2)
                .toUtf8();
  }
  return json + "]}";
}

// A list reply of about 1 MB: programme list entries as the programme list endpoint sends them.
QByteArray megabyteListReply() {
  // The result depends only on the loop index, so every run parses the same bytes. For i = 120 the
  // entry has 40 sections (20 + 120 % 50), length 7320 and commentCount 21 (120 % 99).
  QByteArray json = R"({"status":0,"msg":"","list":[)";
  int i = 0;
  // The size is counted in UTF-8 bytes, in which each Chinese character takes three, and is
  // checked before an entry is added. The loop therefore ends at or just past 1,048,576 bytes,
  // always on a whole entry.
  while (json.size() < 1024 * 1024) {
    if (i) json += ',';
    json += QStringLiteral(
                R"({"id":%1,"name":"节目%2：城市里的声音","author":"作者%2","announcer":"主播%2","nickName":"上传者%2","source":2,"playCount":%3,"cover":"http://img.example/p/%2.jpg","description":"这是一段节目简介，讲述了城市夜晚的故事与人物。","sections":%4,"length":%5,"updateTime":1462328430123,"typeName":"有声小说","commentMean":"4.5","commentCount":%6,"flag":1,"isLike":0,"rewarded":1})")
                .arg(8589934593LL + i).arg(i).arg(100000 + i).arg(20 + i % 50).arg(7200 + i).arg(i % 99)
                .toUtf8();
    ++i;
  }
  return json + "]}";
}

// Built on the first call and kept for the process. sameRecords makes that first call before any
// benchmark runs, so building the text is never timed, and the reference stays valid throughout.
const QByteArray& chapterBytes() {
  static const QByteArray bytes = chapterPage();
  return bytes;
}
const QByteArray& listBytes() {
  static const QByteArray bytes = megabyteListReply();
  return bytes;
}

// Called after the timing loop, when the iteration count is final. It gives the total bytes
// parsed, from which the library derives a bytes-per-second rate.
void setBytes(benchmark::State& state, const QByteArray& bytes) {
  state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
}

void BM_ChapterPage_Sections(benchmark::State& state) {
  for (auto _ : state) {
    // The JSON parse is inside the timed loop here and in the floor alike, so the ratio compares
    // whole readings from bytes to records.
    auto sections = zq::ZQSection::getSectionListWithDatasource(QJsonDocument::fromJson(chapterBytes()).object());
    if (!sections || sections->size() != 50) state.SkipWithError("chapter page did not parse");
    benchmark::DoNotOptimize(sections);
  }
  setBytes(state, chapterBytes());
}

// Qt's plain conversions do all the work: a missing key or a value of another type becomes 0 or an
// empty string, and a number sent as text is not converted. Both reply builders send each field in
// the type read here, so nothing is lost.
zq::ZQList<zq::ZQSection> directSections(const QByteArray& bytes) {
  const QJsonObject reply = QJsonDocument::fromJson(bytes).object();
  // The book id stands once at the top of the reply, not in the entries, so it is read once and
  // copied into each record.
  const qint64 bookId = reply.value(QLatin1String("bookId")).toInteger();
  const QJsonArray list = reply.value(QLatin1String("list")).toArray();
  zq::ZQList<zq::ZQSection> out;
  out.reserve(list.size());
  for (const QJsonValue& v : list) {
    const QJsonObject o = v.toObject();
    auto s = std::make_shared<zq::ZQSection>();
    s->sBookId = bookId;
    s->sId = o.value(QLatin1String("id")).toInteger();
    s->section = o.value(QLatin1String("section")).toInt();
    s->length = o.value(QLatin1String("length")).toInt();
    // toInt is enough for these three fields: the largest size sent is 4800000 + 49 * 13 =
    // 4800637. The ids need toInteger, as toInt gives 0 for a number that does not fit an int.
    s->size = o.value(QLatin1String("size")).toInt();
    s->name = o.value(QLatin1String("name")).toString();
    s->path = o.value(QLatin1String("path")).toString();
    s->haslyric = o.value(QLatin1String("hasLyric")).toInteger();
    s->downloadPrice = o.value(QLatin1String("downPrice")).toInteger();
    s->payType = o.value(QLatin1String("payType")).toInteger();
    s->hasBuy = o.value(QLatin1String("buy")).toInteger();
    s->listenPrice = o.value(QLatin1String("listenPrice")).toInteger();
    s->strategy = o.value(QLatin1String("strategy")).toInteger();
    out.append(std::move(s));
  }
  return out;
}

void BM_ChapterPage_DirectQt(benchmark::State& state) {
  for (auto _ : state) {
    // The list is made and destroyed within each iteration, so freeing the records is part of the
    // measured time, as it is for the app's reader.
    const zq::ZQList<zq::ZQSection> out = directSections(chapterBytes());
    if (out.size() != 50) state.SkipWithError("chapter page did not parse");
    benchmark::DoNotOptimize(out);
  }
  setBytes(state, chapterBytes());
}

void BM_ListReply_Programmes(benchmark::State& state) {
  for (auto _ : state) {
    auto programmes = zq::ZQProgramme::getProgramsListWithData(QJsonDocument::fromJson(listBytes()).object());
    if (!programmes || programmes->isEmpty()) state.SkipWithError("list reply did not parse");
    benchmark::DoNotOptimize(programmes);
  }
  setBytes(state, listBytes());
}

// The counterpart of directSections for the list reply. Every value comes from the entry itself
// except userOrder.
zq::ZQList<zq::ZQProgramme> directProgrammes(const QByteArray& bytes) {
  const QJsonObject reply = QJsonDocument::fromJson(bytes).object();
  const QJsonArray list = reply.value(QLatin1String("list")).toArray();
  zq::ZQList<zq::ZQProgramme> out;
  out.reserve(list.size());
  for (const QJsonValue& v : list) {
    const QJsonObject o = v.toObject();
    auto p = std::make_shared<zq::ZQProgramme>();
    p->pId = o.value(QLatin1String("id")).toInteger();
    p->name = o.value(QLatin1String("name")).toString();
    p->author = o.value(QLatin1String("author")).toString();
    p->announcer = o.value(QLatin1String("announcer")).toString();
    p->nickName = o.value(QLatin1String("nickName")).toString();
    p->sourceType = o.value(QLatin1String("source")).toInteger();
    p->playCount = o.value(QLatin1String("playCount")).toInteger();
    p->cover = o.value(QLatin1String("cover")).toString();
    p->desc = o.value(QLatin1String("description")).toString();
    p->sections = o.value(QLatin1String("sections")).toInteger();
    p->totalLength = o.value(QLatin1String("length")).toInteger();
    // 1462328430123 is far beyond 32 bits but below 2^53, so a double holds it exactly and
    // sameRecords can compare it with ==.
    p->updateTime = o.value(QLatin1String("updateTime")).toDouble();
    p->category = o.value(QLatin1String("typeName")).toString();
    p->commentMean = o.value(QLatin1String("commentMean")).toString();
    p->commentCount = o.value(QLatin1String("commentCount")).toInteger();
    p->pFlag = o.value(QLatin1String("flag")).toInteger();
    p->like = o.value(QLatin1String("isLike")).toInteger();
    p->proReward = quint64(o.value(QLatin1String("rewarded")).toInteger());
    // No key of the reply carries this. It is set to a constant because sameRecords compares it
    // with what the app's reader leaves in its records.
    p->userOrder = 1;
    out.append(std::move(p));
  }
  return out;
}

void BM_ListReply_DirectQt(benchmark::State& state) {
  for (auto _ : state) {
    const zq::ZQList<zq::ZQProgramme> out = directProgrammes(listBytes());
    if (out.isEmpty()) state.SkipWithError("list reply did not parse");
    benchmark::DoNotOptimize(out);
  }
  setBytes(state, listBytes());
}

// Both sides read the same records: every field the floor reads, equal on both.
bool sameRecords() {
  // Parses each reply once on both sides and compares record by record, in order. A field added to
  // directSections or directProgrammes has to be added to the comparison too, or a difference in
  // it would pass unnoticed.
  const auto sections = zq::ZQSection::getSectionListWithDatasource(QJsonDocument::fromJson(chapterBytes()).object());
  const zq::ZQList<zq::ZQSection> directS = directSections(chapterBytes());
  // The null test comes first and the sizes are compared before the loop, so at(i) is valid on
  // both lists. The loop stops at the first record that differs.
  bool same = sections && sections->size() == directS.size();
  for (int i = 0; same && i < directS.size(); ++i) {
    const zq::ZQSection &a = *sections->at(i), &b = *directS.at(i);
    same = a.sBookId == b.sBookId && a.sId == b.sId && a.section == b.section && a.length == b.length &&
           a.size == b.size && a.name == b.name && a.path == b.path && a.haslyric == b.haslyric &&
           a.downloadPrice == b.downloadPrice && a.payType == b.payType && a.hasBuy == b.hasBuy &&
           a.listenPrice == b.listenPrice && a.strategy == b.strategy;
  }
  std::printf("50-chapter page: %s records\n", same ? "the same" : "different");
  // Runs even when the chapters differed, so the output tells the state of both replies.
  const auto programmes = zq::ZQProgramme::getProgramsListWithData(QJsonDocument::fromJson(listBytes()).object());
  const zq::ZQList<zq::ZQProgramme> directP = directProgrammes(listBytes());
  bool sameP = programmes && programmes->size() == directP.size();
  for (int i = 0; sameP && i < directP.size(); ++i) {
    const zq::ZQProgramme &a = *programmes->at(i), &b = *directP.at(i);
    sameP = a.pId == b.pId && a.name == b.name && a.author == b.author && a.announcer == b.announcer &&
            a.nickName == b.nickName && a.sourceType == b.sourceType && a.playCount == b.playCount &&
            a.cover == b.cover && a.desc == b.desc && a.sections == b.sections && a.totalLength == b.totalLength &&
            a.updateTime == b.updateTime && a.category == b.category && a.commentMean == b.commentMean &&
            a.commentCount == b.commentCount && a.pFlag == b.pFlag && a.like == b.like && a.proReward == b.proReward &&
            a.userOrder == b.userOrder;
  }
  std::printf("1 MB list reply: %s records\n", sameP ? "the same" : "different");
  return same && sameP;
}

constexpr int kRepetitions = 12;
// Each function's name is also the name main looks its time up by, so renaming one means changing
// the matching string there. Both sides of a pair share the same unit, minimum time and
// repetitions, which keeps their times comparable.
BENCHMARK(BM_ChapterPage_DirectQt)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(kRepetitions);
BENCHMARK(BM_ChapterPage_Sections)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(kRepetitions);
BENCHMARK(BM_ListReply_DirectQt)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);
BENCHMARK(BM_ListReply_Programmes)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);

}  // namespace

int main(int argc, char** argv) {
  // Comes before any measuring: on a difference the program ends with status 1 and prints no
  // ratio.
  if (!sameRecords()) {
    std::fprintf(stderr, "the floor did not read the same records: the ratio would not compare like with like\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  // Collects the times during the run, so the ratios can be asked for only after
  // RunSpecifiedBenchmarks returns.
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ratio = [&](const char* what, const std::string& ours, const std::string& floor) {
    const double a = reporter.time(ours), b = reporter.time(floor);
    // Without a positive time on both sides there is no meaningful ratio, and b could be a zero
    // divisor, so the pair is neither printed nor reported.
    if (a <= 0 || b <= 0) return;
    const auto [lo, hi] = reporter.range(ours, floor);
    // The app's time is divided by the floor's: 300 against 200 gives 1.500, meaning the app's
    // reader takes half as long again. The range shows how far the ratio spreads.
    std::printf("%s: records / the same fields read into the same records directly with Qt: %.3f (range %.3f-%.3f)\n",
                what, a / b, lo, hi);
    zq::bench::reportPair(what, a / b, zq::bench::kTimeAim, lo, hi, ours, floor);
  };
  // The app's benchmark is named first and the floor second; swapping them would invert the ratio.
  ratio("50-chapter page", "BM_ChapterPage_Sections", "BM_ChapterPage_DirectQt");
  ratio("1 MB list reply", "BM_ListReply_Programmes", "BM_ListReply_DirectQt");
  benchmark::Shutdown();
  return 0;
}
