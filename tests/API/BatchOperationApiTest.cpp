// Gateway batches: several calls in one request, each carried call gets its own result.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <algorithm>
#include <QUrlQuery>

#include "API/ZQAllSearchApi.h"
#include "API/ZQBatchOperationApi.h"
#include "ApiTestSupport.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"

namespace zq::test::batch_operation_api_test {
namespace {

// Parallel batches go to kBatch and serial ones to kSerial. The other two paths belong to calls
// carried inside a batch.
const QString kBatch = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kSerial = QStringLiteral("/zzharu/gateway/serialOperation.action");
const QString kDetail = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");
const QString kUser = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");

// Returned as TestApi so that a test can read `parsed`, the result the batch handed to this call.
std::shared_ptr<TestApi> carried(const QString& path, QVariantMap params) {
  return std::make_shared<TestApi>(path, ZQRequestMethodGet, std::move(params));
}

// The result travels as JSON text inside a string, not as a nested object, so the batch has to
// parse it separately from the envelope. That is what lets a single item be unreadable while the
// reply as a whole is fine.
QJsonObject item(const QString& name, const QJsonObject& result) {
  return {{"name", name}, {"result", QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact))}};
}

// `status` is that of the envelope. It decides whether the batch succeeds, independently of the
// statuses inside the items.
QString gatewayReply(const QJsonArray& items, int status = 0) {
  const QJsonObject reply{{"status", status}, {"msg", "成功"}, {"list", items}};
  return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

class BatchOperationApiTest : public ActionTest {
 protected:
  // Uses the one-shot rule of failNext to plant a whole reply body, which may well be a successful
  // one. The body is percent-encoded because it goes into a query string, where a raw "&" would
  // end the value. The encoded form is pure ASCII, so fromLatin1 loses nothing.
  void answerNext(const QString& path, const QString& body) {
    failNext(path, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(body)));
  }
};

TEST(BatchOperationTextTest, OperationLinesAreTheUnsignedEscapedCalls) {
  struct Case {
    QString path;
    QVariantMap params;
    QString expected;
  };
  // QVariantMap iterates in key order, so "b" comes before "id" however the map was written. A
  // call without parameters keeps its trailing "?".
  const std::vector<Case> cases = {
      {kDetail, {}, kDetail + "?"},
      {kDetail, {{"id", 101}, {"b", "x"}}, kDetail + "?b=x&id=101"},
      // Separators and non-ASCII inside a value are escaped, so the line stays one list of pairs.
      {kUser, {{"q", "a&b=c"}, {"w", "鲸 /?"}}, kUser + "?q=a%26b%3Dc&w=%E9%B2%B8%20%2F%3F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZQBatchOperationApi::operationText(*carried(c.path, c.params)), c.expected);
  }
}

TEST_F(BatchOperationApiTest, ParallelBatchPostsOneLinePerCallAndHandsEachItsResult) {
  auto detail = carried(kDetail, {{"id", 101}});
  auto user = carried(kUser, {{"userId", 2001}});
  auto failing = carried(kDetail, {{"id", 999}});
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs({detail, user, failing});
  // These lines are also the names by which the reply's items find their calls, so the planted
  // reply is built from them and not from hand-written text.
  const QStringList names = batch->operationTexts();
  ASSERT_EQ(names.size(), 3);

  answerNext(kBatch, gatewayReply({item(names[0], {{"status", 0}, {"title", "书一"}}),
                                   item(names[1], {{"status", 0}, {"nickName", "用户"}}),
                                   item(names[2], {{"status", 404}, {"msg", "无此书"}})}));
  // The third item carries status 404, yet the batch succeeds because the envelope's status is 0.
  const Outcome outcome = run(batch);
  ASSERT_TRUE(outcome.succeeded);

  // One POST: device id and token in the URL, the operations in the signed form.
  const QJsonArray received = this->received(kBatch);
  ASSERT_EQ(received.size(), 1);
  const QJsonObject request = received[0].toObject();
  EXPECT_EQ(request["method"].toString(), "POST");
  EXPECT_TRUE(request["query"].toObject().contains("token"));
  const QJsonObject form = request["form"].toObject();
  // The form value is the text of a JSON array, with the lines in the order the calls were given.
  EXPECT_EQ(form["operations"].toString(),
            "[\"" + kDetail + "?id=101\",\"" + kUser + "?userId=2001\",\"" + kDetail + "?id=999\"]");
  EXPECT_TRUE(form.contains("sc"));
  // These two fields belong to serial and to special batches, so a plain parallel batch must send
  // neither.
  EXPECT_FALSE(form.contains("type"));
  EXPECT_FALSE(form.contains("pfunction"));

  EXPECT_EQ(detail->parsed.toObject()["title"].toString(), "书一");
  EXPECT_EQ(user->parsed.toObject()["nickName"].toString(), "用户");
  // The failed call holds its own reply; in a parallel batch nobody sets its error.
  EXPECT_EQ(failing->parsed.toObject()["status"].toInt(), 404);
  EXPECT_FALSE(failing->error());
  // The carried calls were never sent on their own: the service saw them as lines of the batch.
  const QJsonArray lines = this->received(kDetail);
  // Two lines, because `detail` and `failing` share this path; the user call is recorded under its
  // own. The service records them even though the batch's reply was planted.
  ASSERT_EQ(lines.size(), 2);
  for (const auto& line : lines) EXPECT_EQ(line.toObject()["gateway"].toString(), kBatch);
}

// Unlike a parallel batch, a serial one turns an item's non-zero status into an error on the call
// concerned. The batch itself still succeeds, so a caller has to check the calls as well as the
// batch.
TEST_F(BatchOperationApiTest, SerialBatchTellsEachCallItsOwnOutcome) {
  auto order = carried("/zzharu/tradeclient/order.action", {{"outOrderNo", "o1"}});
  auto pay = carried("/zzharu/tradeclient/coinPay.action", {{"outOrderNo", "o1"}});
  auto batch = ZQBatchOperationApi::batchOperationApiWithSerialRequestAPIs({order, pay});
  const QStringList names = batch->operationTexts();
  answerNext(kSerial, gatewayReply({item(names[0], {{"status", 0}, {"data", QJsonObject{{"orderNo", "S1"}}}}),
                                    item(names[1], {{"status", 3}, {"msg", "余额不足"}})}));
  ASSERT_TRUE(run(batch).succeeded);
  // No serial type was set on this batch, so this checks the default.
  EXPECT_TRUE(hasParams(lastParams(kSerial), {{"type", "serial_fail_fast"}}));
  EXPECT_FALSE(order->error());
  // Fatal, because the next lines dereference the error.
  ASSERT_TRUE(pay->error());
  EXPECT_EQ(pay->error()->errorCode(), 3);
  EXPECT_EQ(pay->error()->errorMessage(), "余额不足");

  // Any other serial type sends "serial"; a special batch adds "pfunction".
  auto again = ZQBatchOperationApi::batchOperationApiWithSerialRequestAPIs({carried(kUser, {})});
  again->batchOperationSerialType = 1;
  again->setIsSpecialBatchApi(true);
  // No reply is planted here, so the service answers by itself; what counts is the form it
  // received.
  ASSERT_TRUE(run(again).succeeded);
  EXPECT_TRUE(hasParams(lastParams(kSerial), {{"type", "serial"}, {"pfunction", 1}}));
}

// Apart from one refusal rule, nothing is planted: the service runs the carried calls itself, so
// this covers both ends of the gateway exchange.
TEST_F(BatchOperationApiTest, TheServiceAnswersEachCarriedCallAndStopsASerialBatchAtARefusal) {
  const QString orderPath = QStringLiteral("/zzharu/tradeclient/order.action");
  // Builds a new pair for each batch, because a call keeps its parsed result and error, and the
  // first run's values would hide what the second one did.
  const auto make = [&] {
    return std::pair{carried(orderPath, {{"outOrderNo", "o1"}}),
                     carried("/zzharu/tradeclient/coinPay.action", {{"outOrderNo", "o1"}})};
  };
  auto [order, pay] = make();
  ASSERT_TRUE(run(ZQBatchOperationApi::batchOperationApiWithSerialRequestAPIs({order, pay})).succeeded);
  // The default of -1 keeps an absent status from passing as 0, so these lines also prove that a
  // result was delivered.
  EXPECT_EQ(order->parsed.toObject()["status"].toInt(-1), 0);
  EXPECT_EQ(pay->parsed.toObject()["status"].toInt(-1), 0);
  EXPECT_TRUE(hasParams(lastParams(orderPath), {{"outOrderNo", "o1"}}));

  // The order is refused: the payment after it never runs and gets nothing.
  failNext(orderPath, QStringLiteral("code=7"));
  auto [refusedOrder, unpaid] = make();
  ASSERT_TRUE(run(ZQBatchOperationApi::batchOperationApiWithSerialRequestAPIs({refusedOrder, unpaid})).succeeded);
  ASSERT_TRUE(refusedOrder->error());
  EXPECT_EQ(refusedOrder->error()->errorCode(), 7);
  // A null result with no error is how a call that was not reached looks: it is neither a success
  // nor a failure.
  EXPECT_TRUE(unpaid->parsed.isNull());
  EXPECT_FALSE(unpaid->error());
  // Counts cover both batches of this test: the order ran twice, the payment just in the first
  // batch.
  EXPECT_EQ(received(orderPath).size(), 2);
  EXPECT_EQ(received("/zzharu/tradeclient/coinPay.action").size(), 1);
}

// A name alone can't tell these calls apart. The items are dealt out in order: the first one with
// the name goes to the first call, the next to the second, so neither call is overwritten or left
// empty.
TEST_F(BatchOperationApiTest, CallsWithTheSameLineEachGetTheirOwnResult) {
  auto first = carried(kDetail, {{"id", 101}});
  auto second = carried(kDetail, {{"id", 101}});
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs({first, second});
  const QString name = batch->operationTexts().at(0);
  answerNext(kBatch, gatewayReply({item(name, {{"status", 0}, {"n", 1}}), item(name, {{"status", 0}, {"n", 2}})}));
  ASSERT_TRUE(run(batch).succeeded);
  EXPECT_EQ(first->parsed.toObject()["n"].toInt(), 1);
  EXPECT_EQ(second->parsed.toObject()["n"].toInt(), 2);
}

TEST_F(BatchOperationApiTest, ItemsOutOfOrderOrUnreadableAreMatchedByNameOrSkipped) {
  auto detail = carried(kDetail, {{"id", 101}});
  auto user = carried(kUser, {{"userId", 2001}});
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs({detail, user});
  const QStringList names = batch->operationTexts();
  // In order: the user's result ahead of the detail's, a detail item whose text is not JSON, a
  // name that no call has, and a detail item without a result. The bad detail items must not use
  // up the call, since the last item still has to reach it.
  QJsonArray items{item(names[1], {{"who", "user"}}), QJsonObject{{"name", names[0]}, {"result", "{not json"}},
                   item("/zzharu/other/Unknown.action?", {{"who", "nobody"}}), QJsonObject{{"name", names[0]}},
                   item(names[0], {{"who", "detail"}})};
  answerNext(kBatch, gatewayReply(items));
  ASSERT_TRUE(run(batch).succeeded);
  EXPECT_EQ(detail->parsed.toObject()["who"].toString(), "detail");
  EXPECT_EQ(user->parsed.toObject()["who"].toString(), "user");
}

TEST_F(BatchOperationApiTest, BatchFailuresAndEmptyReplies) {
  auto detail = carried(kDetail, {{"id", 101}});
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs({detail});
  // An empty list: the parse answers false, the batch still succeeds on its envelope.
  EXPECT_FALSE(batch->parseResponseWithJSONObject(QJsonObject{{"status", 0}, {"list", QJsonArray()}}));
  // Run without a planted reply. The same batch object is used again for the runs below.
  EXPECT_TRUE(run(batch).succeeded);

  // A refused batch fails as a whole, though its items were handed back first.
  answerNext(kBatch, gatewayReply({item(batch->operationTexts()[0], {{"status", 0}, {"n", 7}})}, 5));
  // Here the envelope has status 5 while its one item has status 0. The results are handed out
  // before the envelope is judged, so `detail` holds n = 7 although the batch failed.
  const Outcome refused = run(batch);
  ASSERT_TRUE(refused.done);
  EXPECT_FALSE(refused.succeeded);
  EXPECT_EQ(refused.error->errorCode(), 5);
  EXPECT_EQ(detail->parsed.toObject()["n"].toInt(), 7);

  // A failure at HTTP level: there is no envelope to read, and the batch must still report that it
  // failed.
  failNext(kBatch, "status=502");
  EXPECT_FALSE(run(batch).succeeded);
}

TEST_F(BatchOperationApiTest, CombinedSearchCarriesTheCatalogueSearchesInItsOrder) {
  struct Case {
    bool instant;
    QStringList actions;
  };
  // The instant search starts with announcers and leaves folders out; the full search starts with
  // books and ends with folders. The order matters because the reply is split into groups in the
  // order of its items.
  const std::vector<Case> cases = {
      {true, {"searchAnnouncer", "BookSearch", "searchAlbum", "readBook"}},
      {false, {"BookSearch", "searchAlbum", "readBook", "searchAnnouncer", "searchFolder"}},
  };
  for (const Case& c : cases) {
    auto api = ZQAllSearchApi::allSearchApiWithKeyWords(QStringLiteral("鲸 & 海"), c.instant);
    ASSERT_TRUE(run(api).succeeded);
    // The operations arrive as JSON text in one form field, so they are parsed back into lines
    // before being compared.
    const QJsonArray sent = QJsonDocument::fromJson(lastParams(kBatch).value("operations").toString().toUtf8()).array();
    ASSERT_EQ(sent.size(), c.actions.size());
    for (int i = 0; i < sent.size(); ++i) {
      const QString line = sent[i].toString();
      // The leading slash and the ".action?" ending make this match the whole action name, not a
      // part of a longer one.
      EXPECT_TRUE(line.contains("/" + c.actions[i] + ".action?")) << line.toStdString();
      // The spaces and the "&" of the keyword must be escaped, or "&" would split it into two
      // parameters.
      EXPECT_TRUE(line.contains("keyWord=%E9%B2%B8%20%26%20%E6%B5%B7")) << line.toStdString();
    }
    // Checks the full parameter list of the first line, which is the announcer search in one case
    // and the book search, with its extra type=0, in the other. endsWith also shows that nothing,
    // such as a signature, follows.
    EXPECT_TRUE(sent[0].toString().endsWith(c.instant
                                                ? "keyWord=%E9%B2%B8%20%26%20%E6%B5%B7&pageNum=1&pageSize=5"
                                                : "keyWord=%E9%B2%B8%20%26%20%E6%B5%B7&pageNum=1&pageSize=5&type=0"));
  }
}

TEST_F(BatchOperationApiTest, TheDemoCatalogueAnswersACombinedSearch) {
  // The demo catalogue's combined search for 星海: two books, the announcer who reads them
  // and one listen collection.
  auto api = ZQAllSearchApi::allSearchApiWithKeyWords(QStringLiteral("星海"), false);
  ASSERT_TRUE(run(api).succeeded);
  const QJsonArray list = api->responseJSONObject().value_or(QJsonValue()).toObject()["list"].toArray();
  // Five searches were sent but three groups come back: searches that found nothing leave no empty
  // group, so a group's index is not the index of its search.
  const auto found = ZQAllSearchApi::allItemsWithDicts(list, false);
  ASSERT_TRUE(found.has_value());
  ASSERT_EQ(found->size(), 3);
  // Groups hold mixed record types behind a common base, so the cast checks that the right class
  // was built for each search.
  const auto book = std::dynamic_pointer_cast<ZQBookDetail>(found->at(0).at(0));
  ASSERT_TRUE(book);
  EXPECT_EQ(book->bId, 102);
  EXPECT_EQ(book->name, "星海拾遗");
  const auto second = std::dynamic_pointer_cast<ZQBookDetail>(found->at(0).at(1));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->name, "星海来信");
  const auto announcer = std::dynamic_pointer_cast<ZQAnnouncer>(found->at(1).at(0));
  ASSERT_TRUE(announcer);
  EXPECT_EQ(announcer->nickName, "老周");
  const auto folder = std::dynamic_pointer_cast<ZQListenCollection>(found->at(2).at(0));
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->folderId, 603);
  EXPECT_EQ(folder->collectionName, "星海夜读");
  EXPECT_EQ(folder->itemsCount, 3);
  // Has one entry per group above, in the same order, so the two lists can be read side by side.
  EXPECT_EQ(ZQAllSearchApi::itemCountsWithDicts(list), (QList<qint64>{2, 1, 1}));
  // Every carried search found its line in the reply.
  for (const QString& text : api->operationTexts()) {
    // Compares against the exact lines the batch sent, so a name the service escaped differently
    // would show up here.
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const QJsonValue& item) {
      return item.toObject()["name"].toString() == text;
    })) << text.toStdString();
  }
}

TEST(AllSearchReplyTest, SplitsTheReplyIntoAFewRecordsOfEachSearchAndTheirCounts) {
  const auto announcers = [](int n) {
    QJsonArray list;
    for (int i = 0; i < n; ++i) list.append(QJsonObject{{"userId", 100 + i}, {"nickName", QString("主播%1").arg(i)}});
    return list;
  };
  QJsonArray books;
  for (int i = 0; i < 5; ++i) books.append(QJsonObject{{"id", 10 + i}, {"name", QString("书%1").arg(i)}});
  // One item of each kind: more announcers than are shown, a total of 12 with five books
  // delivered, a search without hits, and a result that is not JSON.
  const QJsonArray list{
      item("/zzharu/search/searchAnnouncer.action?keyWord=x", {{"status", 0}, {"count", 4}, {"list", announcers(4)}}),
      item("/zzharu/bookclient/BookSearch.action?keyWord=x", {{"status", 0}, {"count", 12}, {"list", books}}),
      item("/zzharu/search/searchAlbum.action?keyWord=x", {{"status", 0}, {"count", 0}, {"list", QJsonArray()}}),
      QJsonObject{{"name", "/zzharu/search/readBook.action?keyWord=x"}, {"result", "<html>"}},
  };
  const auto instant = ZQAllSearchApi::allItemsWithDicts(list, true);
  ASSERT_TRUE(instant.has_value());
  // The empty album search and the unreadable one are dropped, which leaves announcers and books.
  ASSERT_EQ(instant->size(), 2);
  EXPECT_EQ(instant->at(0).size(), 2);  // at most two announcers while typing
  ASSERT_TRUE(std::dynamic_pointer_cast<ZQAnnouncer>(instant->at(0).at(0)));
  EXPECT_EQ(instant->at(1).size(), 3);
  const auto book = std::dynamic_pointer_cast<ZQBookDetail>(instant->at(1).at(0));
  ASSERT_TRUE(book);
  // The same four announcers give three records once the search is no longer instant.
  EXPECT_EQ(ZQAllSearchApi::allItemsWithDicts(list, false)->at(0).size(), 3);

  // The counts come from the "count" field and not from the records: 12 for the books, though the
  // list holds five and three are kept.
  EXPECT_EQ(ZQAllSearchApi::itemCountsWithDicts(list), (QList<qint64>{4, 12}));
  // With no usable group left the answer is an empty optional, not an empty list, so callers must
  // test it before reading.
  EXPECT_FALSE(ZQAllSearchApi::itemCountsWithDicts(QJsonArray{list[2], list[3]}).has_value());
  EXPECT_FALSE(ZQAllSearchApi::allItemsWithDicts(QJsonArray{list[2]}, false).has_value());

  EXPECT_TRUE(ZQAllSearchApi::isSearchSuccessWithDict(QJsonObject{{"status", 0}}));
  // A reply without a status is not a success; an absent value must not be read as 0.
  EXPECT_FALSE(ZQAllSearchApi::isSearchSuccessWithDict(QJsonObject{{"msg", "x"}}));
  EXPECT_FALSE(ZQAllSearchApi::isSearchSuccessWithDict(QJsonObject{{"status", 2}}));
}

TEST(AllSearchReplyTest, ListenCollectionsAreKeptInTheirPlace) {
  QJsonArray folders;
  for (int i = 0; i < 4; ++i) folders.append(QJsonObject{{"folderId", 600 + i}, {"name", QString("听单%1").arg(i)}});
  // The third item has status 0, but its "list" is a string. It must add no group, which is why
  // two groups are expected below.
  const QJsonArray list{
      item("/zzharu/bookclient/BookSearch.action?keyWord=x",
           {{"status", 0}, {"count", 1}, {"list", QJsonArray{QJsonObject{{"id", 1}}}}}),
      item("/zzharu/search/searchFolder.action?keyWord=x", {{"status", 0}, {"count", 4}, {"list", folders}}),
      item("/zzharu/search/searchFolder.action?keyWord=y", {{"status", 0}, {"list", "x"}}),
  };
  const auto found = ZQAllSearchApi::allItemsWithDicts(list, false);
  ASSERT_TRUE(found.has_value());
  ASSERT_EQ(found->size(), 2);
  // Four collections are cut to three, and the first one, 600, stays in front.
  ASSERT_EQ(found->at(1).size(), 3);
  const auto first = std::dynamic_pointer_cast<ZQListenCollection>(found->at(1).at(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->folderId, 600);
  // The reply's "name" key ends up in collectionName.
  EXPECT_EQ(first->collectionName, "听单0");
}

}  // namespace
}  // namespace zq::test::batch_operation_api_test
