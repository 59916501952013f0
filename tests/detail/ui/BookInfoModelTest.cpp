// The book info page's model: the purchase-activity rule on the virtual clock and the
// device's zone, hostile configuration values, and the one gateway request for the
// collections and related books against the local service.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <QUrl>

#include "API/ZQBaseUrlManager.h"
#include "ApiTestSupport.h"
#include "app/ZQOnlineParams.h"
#include "detail/ui/ZQBookInfoAndCommentVM.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/net/HttpClient.h"

namespace zq::test::book_info_model_test {
namespace {

// The service records the batch under the gateway path and each request packed inside it under its
// own path, so one arrival at the gateway still leaves readable parameters for the other two.
const QString kGateway = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kRecommend = QStringLiteral("/zzharu/bookclient/getRecommendByEntity.action");
const QString kFolders = QStringLiteral("/zzharu/collection/getFolderByEntity.action");

// Only the id is set on the detail, so what the model finds depends on the id, the parameter
// source, the clock and the service's replies.
std::shared_ptr<ZQBookInfoAndCommentVM> modelFor(qint64 bookId) {
  auto vm = std::make_shared<ZQBookInfoAndCommentVM>();
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = bookId;
  vm->bookDetail().set(detail);
  return vm;
}

// Other keys answer nullopt, so the remaining online parameters read as absent. The text is
// captured by value because the source outlives this call. An absent parameter (nullopt) and an
// empty one (a null QString) stay two different inputs.
void setParam(std::optional<QString> text) {
  ZQOnlineParams::setSource([text](const QString& key) -> std::optional<QString> {
    if (key == QLatin1String(ZQBookInfoAndCommentVM::kPurchaseEnterParam)) return text;
    return std::nullopt;
  });
}

// Gives a fixed instant in May 2016, named by the wall time of the given zone. It does not depend
// on the zone of the device profile.
QDateTime at(const char* zone, int day, int h, int m, int s = 0) {
  return QDateTime(QDate(2016, 5, day), QTime(h, m, s), QTimeZone(zone));
}

// The parameter source and the device profile are shared by the whole process, so TearDown puts
// both back, also after a test that stopped at a failed ASSERT.
class PurchaseEnterRule : public ::testing::Test {
 protected:
  void TearDown() override {
    ZQOnlineParams::setSource(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }
  // Starts from the stock profile on each call, so nothing but the zone differs and a second call
  // fully replaces the first.
  void setZone(const char* zone) {
    DeviceProfile p = DeviceProfile::phone375x667();
    p.timeZone = QString::fromLatin1(zone);
    Device::setProfile(p);
  }
  // Builds a new model for each question, so no answer carries over from an earlier case. The
  // clock is set before either step of the model runs. The model stays in `last` for tests that
  // also look at the item it picked.
  bool shows(qint64 bookId, const QDateTime& now) {
    // toUTC() keeps the instant and drops the zone it was written in, so the model can take local
    // days from the device profile alone.
    clock->setNow(now.toUTC());
    auto vm = modelFor(bookId);
    vm->requestBookPurchaseDataFinish();
    vm->checkNeedShowPurchaseEnter();
    last = vm;
    return vm->needShowPurchaseEnter();
  }
  ScopedVirtualClock clock;
  std::shared_ptr<ZQBookInfoAndCommentVM> last;
};

// The dates carry neither time nor zone, so the same text means different instants on devices in
// different zones. Book 7 is listed twice: on 10 May only its second item would be running, which
// shows whether the search stops at the first.
const char* kMay = R"({"status":0,"list":[
  {"book_id":7,"start_time":"2016-05-01","end_time":"2016-05-03","go_url":"http://a/first","open_type":0},
  {"book_id":7,"start_time":"2016-05-01","end_time":"2016-05-30","go_url":"http://a/second"},
  {"book_id":"8","start_time":"2016-05-01","end_time":"2016-05-03"},
  {"book_id":9,"start_time":"2016-05-02","end_time":"2016-05-02"}]})";

TEST_F(PurchaseEnterRule, ShowsFromLocalMidnightOfStartUntilLocalMidnightOfEnd) {
  setZone("Asia/Shanghai");
  setParam(QString::fromUtf8(kMay));
  // The period is half open. For book 7 it ends at 3 May 00:00:00, so 2 May 23:59:59 is inside and
  // one second later is outside; the start is probed one second to either side. Equal dates, as
  // for book 9, leave an empty period.
  const struct {
    qint64 book;
    QDateTime now;
    bool shown;
  } cases[] = {
      {7, at("Asia/Shanghai", 1, 0, 0).addSecs(-1), false},  // 30 April 23:59:59
      {7, at("Asia/Shanghai", 1, 0, 0, 1), true},
      {7, at("Asia/Shanghai", 2, 23, 59, 59), true},
      {7, at("Asia/Shanghai", 3, 0, 0, 0), false},  // the end day is excluded
      {7, at("Asia/Shanghai", 10, 12, 0), false},   // the second item for the book is never read
      {8, at("Asia/Shanghai", 2, 12, 0), true},     // "book_id" as a text of digits
      {9, at("Asia/Shanghai", 2, 12, 0), false},    // start equals end
      {10, at("Asia/Shanghai", 2, 12, 0), false},   // no item
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shows(c.book, c.now), c.shown) << c.book << " " << c.now.toString(Qt::ISODate).toStdString();
  }
  // The loop ended with book 10, which has no item, so book 7 is asked again before `last` is
  // read.
  shows(7, at("Asia/Shanghai", 2, 0, 0));
  ASSERT_TRUE(last->curBookPurchaseEnterInfo());
  EXPECT_EQ(last->curBookPurchaseEnterInfo()->value("go_url").toString(), QStringLiteral("http://a/first"));
}

// The text and the moments stay fixed and only the zone changes. Shanghai is eight hours ahead, so
// the UTC period runs from 1 May 08:00 to 3 May 08:00 in Shanghai time: 00:30 on the 1st is too
// early there, 02:00 on the 3rd is still inside.
TEST_F(PurchaseEnterRule, PeriodMovesWithTheDeviceZone) {
  setParam(QString::fromUtf8(kMay));
  // 1 May 00:30 in Shanghai is still 30 April in UTC.
  const QDateTime moment = at("Asia/Shanghai", 1, 0, 30);
  setZone("Asia/Shanghai");
  EXPECT_TRUE(shows(7, moment));
  setZone("UTC");
  EXPECT_FALSE(shows(7, moment));
  // 3 May 02:00 in Shanghai is 2 May in UTC: over in Shanghai, running in UTC.
  EXPECT_TRUE(shows(7, at("Asia/Shanghai", 3, 2, 0)));
  setZone("Asia/Shanghai");
  EXPECT_FALSE(shows(7, at("Asia/Shanghai", 3, 2, 0)));
}

TEST_F(PurchaseEnterRule, StatusOtherThanZeroKeepsTheItemButShowsNothing) {
  setZone("Asia/Shanghai");
  // The moment lies inside the period and the book matches, so the status alone decides here.
  setParam(QStringLiteral(R"({"status":1,"list":[{"book_id":7,"start_time":"2016-05-01","end_time":"2016-05-03"}]})"));
  EXPECT_FALSE(shows(7, at("Asia/Shanghai", 2, 12, 0)));
  // The item is picked whatever the status is. A non-null item therefore does not mean that the
  // entry is shown.
  ASSERT_TRUE(last->curBookPurchaseEnterInfo());
  EXPECT_EQ(last->curBookPurchaseEnterInfo()->value("book_id").toInt(), 7);
}

TEST_F(PurchaseEnterRule, HostileOrMissingConfigurationShowsNoEntry) {
  setZone("Asia/Shanghai");
  // Noon on 2 May lies inside the period wherever a case gives dates in the usual form, so the
  // refusal must come from the damaged part. The huge numbers exceed a 64-bit integer (about
  // 9.2e18), where a plain cast from double is undefined in C++.
  const struct {
    const char* name;
    std::optional<QString> param;
  } cases[] = {
      {"absent", std::nullopt},
      {"empty", QString()},
      {"not JSON", QStringLiteral("{status:0")},
      {"an array", QStringLiteral(R"([{"book_id":7,"start_time":"2016-05-01","end_time":"2016-05-03"}])")},
      {"list not an array", QStringLiteral(R"({"status":0,"list":{"book_id":7}})")},
      {"list of non-objects", QStringLiteral(R"({"status":0,"list":[7,"2016-05-01"]})")},
      {"item without dates", QStringLiteral(R"({"status":0,"list":[{"book_id":7}]})")},
      {"dates in another form", QStringLiteral(R"({"status":0,"list":[{"book_id":7,"start_time":"2016/05/01","end_time":"20160503"}]})")},
      {"dates as numbers", QStringLiteral(R"({"status":0,"list":[{"book_id":7,"start_time":20160501,"end_time":20160503}]})")},
      {"huge numbers", QStringLiteral(R"({"status":1e300,"list":[{"book_id":1e300,"start_time":"2016-05-01","end_time":"2016-05-03"}]})")},
      {"huge status", QStringLiteral(R"({"status":99999999999999999999,"list":[{"book_id":7,"start_time":"2016-05-01","end_time":"2016-05-03"}]})")},
  };
  for (const auto& c : cases) {
    setParam(c.param);
    EXPECT_FALSE(shows(7, at("Asia/Shanghai", 2, 12, 0))) << c.name;
  }
}

class BookInfoModelService : public ActionTest {
 protected:
  // A failed or unreadable reply makes the request layer turn to the next address of the
  // read host; every case here is to reach the service again.
  void backToTheService() {
    // The reset comes first to drop the address the request layer had moved on to. All three roles
    // then get the same address, so a request reaches this service whichever role it uses.
    ZQBaseUrlManager::shareBaseUrlManager().reset();
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
  }
};

TEST_F(BookInfoModelService, OneGatewayRequestCarriesBothListsAndStoresThemBeforeFinish) {
  auto vm = modelFor(140);
  int finished = 0;
  // -1 can't be mistaken for a list size. The sizes are taken inside the callback, because a check
  // after the wait would also pass if the lists were stored later than the finish call.
  qsizetype folders = -1, books = -1;
  vm->requestIncludeFolderAndRecommendBookDataFinish([&] {
    ++finished;
    folders = vm->includeBookFolders().size();
    books = vm->recommendBooks().size();
  });
  ASSERT_TRUE(spinUntil([&] { return finished == 1; }));
  EXPECT_EQ(folders, 3);
  EXPECT_EQ(books, 6);
  EXPECT_EQ(vm->recommendBooks().first()->bId, 150);
  EXPECT_EQ(vm->includeBookFolders().last()->collectionName, QStringLiteral("周末长听"));
  EXPECT_EQ(received(kGateway).size(), 1);
  EXPECT_TRUE(hasParams(lastParams(kRecommend), {{"type", 0}, {"id", 140}, {"size", 6}}));
  EXPECT_TRUE(hasParams(lastParams(kFolders), {{"entityType", 1}, {"entityId", 140}, {"size", 3}}));
}

// Book 141 first fills the lists with one collection and five books, so a failure that cleared or
// replaced them would show in the sizes.
TEST_F(BookInfoModelService, FailedOrUnreadableBatchKeepsTheLists) {
  auto vm = modelFor(141);
  int finished = 0;
  vm->requestIncludeFolderAndRecommendBookDataFinish([&] { ++finished; });
  ASSERT_TRUE(spinUntil([&] { return finished == 1; }));
  // Percent-encoded so that the quotes, commas and braces of the JSON pass through the rule text.
  // The reply is well formed with status 0, but holds no result for either request, and must count
  // as a failure too.
  const QString emptyList = QString::fromLatin1(QUrl::toPercentEncoding(R"({"status":0,"msg":"ok","list":[]})"));
  for (const QString& rule : QStringList{QStringLiteral("status=500"), QStringLiteral("code=7"),
                                         QStringLiteral("body=malformed"), QStringLiteral("content=") + emptyList}) {
    SCOPED_TRACE(rule.toStdString());
    backToTheService();
    // Arrivals add up over the rounds of the loop, so each round compares with its own starting
    // count.
    const int before = arrived(kGateway);
    failNext(kGateway, rule);
    vm->requestIncludeFolderAndRecommendBookDataFinish([&] { ++finished; });
    // Without a request under way the wait below would end at once and the checks would pass with
    // nothing tested.
    ASSERT_GT(HttpClient::shared().operationCount(), 0);
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    drainMainQueue();
    EXPECT_EQ(arrived(kGateway), before + 1) << "the scripted reply was read";
    // Still 1 from the first load: the finish callback does not run after a failure, so a caller
    // can't rely on it to end a waiting state.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(vm->includeBookFolders().size(), 1);
    EXPECT_EQ(vm->recommendBooks().size(), 5);
  }
}

TEST_F(BookInfoModelService, ReplyAfterTheModelIsGoneChangesNothing) {
  auto vm = modelFor(140);
  bool ran = false;
  vm->requestIncludeFolderAndRecommendBookDataFinish([&] { ran = true; });
  // Drops the test's only reference while the request is under way; the pending reply must not
  // need the model or call back for it.
  vm.reset();
  // The request must first be seen to arrive, then finish, then have its queued work run. Only
  // after all three does an unset flag prove anything.
  ASSERT_TRUE(spinUntil([&] { return received(kGateway).size() == 1; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace zq::test::book_info_model_test
