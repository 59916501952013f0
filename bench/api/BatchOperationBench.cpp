// Handing a gateway reply of 20 calls back to the carried requests, beside the bare floor:
// the same reply's results decoded directly with Qt. Compare *_Ours with *_Floor in one run.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include "API/ZQBatchOperationApi.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kCalls = 20;

// Stands in for a real endpoint: it keeps the decoded reply and reports success, so the time
// measured is the batch's decoding and handing out, not an endpoint's own parsing.
class CarriedApi : public zq::ZQRequest {
 public:
  using ZQRequest::ZQRequest;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override {
    parsed = json;
    return true;
  }
  QJsonValue parsed;
};

// Builds the batch first, because the reply takes its item names from the batch's operationTexts.
struct Fixture {
  std::shared_ptr<zq::ZQBatchOperationApi> batch;
  QJsonObject reply;

  Fixture() {
    QList<std::shared_ptr<zq::ZQRequest>> apis;
    // A different id per request, 100 to 119, gives the calls different parameters although they
    // share one URL.
    for (int i = 0; i < kCalls; ++i) apis.append(std::make_shared<CarriedApi>(QVariantMap{{"id", 100 + i}}));
    batch = zq::ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apis);
    QJsonArray items;
    for (int i = 0; i < kCalls; ++i) {
      QJsonArray list;
      for (int j = 0; j < 10; ++j) list.append(QJsonObject{{"id", j}, {"name", "章节"}, {"path", "/files/a.mp3"}});
      const QJsonObject result{{"status", 0}, {"msg", "成功"}, {"list", list}};
      // `result` is itself JSON text inside a string, so the reader faces a second parse per item:
      // 20 parses of 10 entries each, 200 list entries per reply.
      items.append(QJsonObject{{"name", batch->operationTexts().at(i)},
                               {"result", QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact))}});
    }
    reply = QJsonObject{{"status", 0}, {"list", items}};
  }
};

void BM_BatchHandBack_Ours(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) benchmark::DoNotOptimize(fixture.batch->parseResponseWithJSONObject(fixture.reply));
}
BENCHMARK(BM_BatchHandBack_Ours)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);

void BM_BatchHandBack_Floor(benchmark::State& state) {
  Fixture fixture;
  // Sized up front, so the loop assigns into existing slots; each assignment also releases the
  // value of the previous iteration, as CarriedApi's `parsed` does.
  QList<QJsonValue> out(kCalls);
  for (auto _ : state) {
    const QJsonArray items = fixture.reply.value(QLatin1String("list")).toArray();
    for (int i = 0; i < items.size(); ++i) {
      const QJsonObject item = items[i].toObject();
      // Results are taken by position and the names are not looked at: the floor is the bare cost
      // of the inner parses.
      out[i] = QJsonDocument::fromJson(item.value(QLatin1String("result")).toString().toUtf8()).object();
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_BatchHandBack_Floor)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);

}  // namespace
