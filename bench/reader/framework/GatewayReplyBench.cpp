// A parallel gateway reply of four carried results (about 200 KB, like the store home's)
// read into the carried requests' parsers: the reply's bytes decoded as the HTTP client
// does, the batch parser splitting it and each list parser taking its books; beside the
// bare floor, QJsonDocument parsing the outer reply and each inner result text, checking
// each envelope's status and taking each list's books into the same lists. Before timing,
// both sides must hand back the same books in the same order.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/net/HttpRequest.h"
#include "reader/framework/network/ZQRBatchOperationParser.h"
#include "reader/framework/network/ZQRRequest.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kSections = 4;
constexpr int kBooksPerSection = 134;

class SectionApi : public zq::ZQRRequest {
 public:
  explicit SectionApi(int section) : m_section(section) {}
  QString roughUrl() const override { return QStringLiteral("/zzharu/read/bookRecommendList.action"); }
  std::optional<QVariantMap> roughArgument() const override { return QVariantMap{{"types", m_section}}; }

 private:
  int m_section;
};

// What a store section's parser does at least: the envelope, then each book of "list".
class SectionParser : public zq::ZQRBaseParser {
 public:
  bool parseWithJSONObject(const QJsonValue& reply) override {
    if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
    const QJsonArray list = reply.toObject().value(QLatin1String("list")).toArray();
    QVariantList books;
    books.reserve(list.size());
    for (const QJsonValue& book : list) books.append(QVariant::fromValue(book.toObject()));
    setDatas(books);
    return true;
  }
};

struct Fixture {
  QList<std::shared_ptr<zq::ZQRRequest>> requests;
  QByteArray body;

  Fixture() {
    QJsonArray entries;
    for (int s = 0; s < kSections; ++s) {
      auto request = std::make_shared<SectionApi>(s + 1);
      request->setParser(std::make_shared<SectionParser>());
      requests.append(request);
      QJsonArray list;
      for (int b = 0; b < kBooksPerSection; ++b) {
        list.append(QJsonObject{{"id", 10000 + s * 1000 + b},
                                {"name", QStringLiteral("雾港夜航 第%1卷").arg(b)},
                                {"author", QStringLiteral("林川")},
                                {"cover", QStringLiteral("http://127.0.0.1:18686/files/images/cover-%1.bmp").arg(b % 9)},
                                {"desc", QStringLiteral("一座港口城市在浓雾中醒来，旧码头的守夜人发现了一封没有署名的信。").repeated(2)},
                                {"type", QStringLiteral("悬疑")},
                                {"readers", 1200 + b}});
      }
      const QJsonObject result{{"status", 0}, {"msg", "成功"}, {"list", list}};
      entries.append(QJsonObject{{"name", zq::ZQRBatchOperationParser::operationName(*request)},
                                 {"result", QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact))}});
    }
    body = QJsonDocument(QJsonObject{{"status", 0}, {"msg", "成功"}, {"list", entries}}).toJson(QJsonDocument::Compact);
  }
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

// Ours: the books of each carried result, in the reply's order.
[[gnu::noinline]] QVariantList oursRead(const Fixture& f) {
  std::optional<QJsonValue> reply;
  zq::decodeJsonBody(f.body, zq::JsonMode::Container, &reply);
  auto parser = zq::ZQRBatchOperationParser::initWithRequests(f.requests);
  if (!parser->parseWithJSONObject(reply.value_or(QJsonValue()))) return {};
  return parser->datas();
}

void BM_GatewayReply_Ours(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    benchmark::DoNotOptimize(oursRead(f).size());
  }
  state.SetBytesProcessed(state.iterations() * f.body.size());
}

// The floor: the same books into the same lists, with QJsonDocument.
[[gnu::noinline]] QVariantList floorRead(const Fixture& f) {
  const QJsonObject outer = QJsonDocument::fromJson(f.body).object();
  if (outer.value(QLatin1String("status")).toInteger(-1) != 0) return {};
  const QJsonArray entries = outer.value(QLatin1String("list")).toArray();
  QVariantList collected;
  for (const QJsonValue& entry : entries) {
    const QJsonObject inner =
        QJsonDocument::fromJson(entry.toObject().value(QLatin1String("result")).toString().toUtf8()).object();
    if (inner.value(QLatin1String("status")).toInteger(-1) != 0) continue;
    const QJsonArray list = inner.value(QLatin1String("list")).toArray();
    QVariantList books;
    books.reserve(list.size());
    for (const QJsonValue& book : list) books.append(QVariant::fromValue(book.toObject()));
    collected.append(QVariant(books));
  }
  return collected;
}

void BM_GatewayReply_Floor(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(floorRead(f).size());
  state.SetBytesProcessed(state.iterations() * f.body.size());
}

// The lists of books as one JSON array of arrays.
QJsonArray asJson(const QVariantList& lists) {
  QJsonArray out;
  for (const QVariant& list : lists) {
    QJsonArray books;
    for (const QVariant& book : list.toList()) books.append(book.value<QJsonObject>());
    out.append(books);
  }
  return out;
}

bool sameBooks() {
  const QJsonArray ours = asJson(oursRead(fixture())), floor = asJson(floorRead(fixture()));
  qsizetype books = 0;
  for (const QJsonValue& list : ours) books += list.toArray().size();
  std::printf("books read: ours %lld in %lld lists, floor %lld lists, %s\n", static_cast<long long>(books),
              static_cast<long long>(ours.size()), static_cast<long long>(floor.size()),
              ours == floor ? "the same" : "different");
  return ours.size() == kSections && books == kSections * kBooksPerSection && ours == floor;
}

BENCHMARK(BM_GatewayReply_Ours)->Repetitions(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GatewayReply_Floor)->Repetitions(9)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  std::printf("gateway reply: %lld bytes, %d carried results\n", static_cast<long long>(fixture().body.size()), kSections);
  if (!sameBooks()) {
    std::fprintf(stderr, "the two sides read different books: the ratio would not compare like with like\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printMedianAndRange("GatewayReply");
  benchmark::Shutdown();
  return 0;
}
