// The shelf's two-way synchronisation against the local service: the upload of pending
// changes with its statuses, the manual and the automatic pull with their merges, the
// logged-in clean-up, the logged-out filter, failures and hostile replies.
#include <set>

#include "ShelfTestSupport.h"
#include "reader/bookshelf/ZQRShelfBookListApi.h"

namespace zq::test::shelf_sync {
namespace {

using namespace shelf;
using Layout = std::vector<std::tuple<qint64, qint64, qint64>>;

class ShelfSync : public ShelfTest {
 protected:
  std::shared_ptr<Outcome> sync(int type) {
    auto outcome = std::make_shared<Outcome>();
    ZQRBookShelfStoreHelper::syncBookShelfWithType(type, record(outcome));
    EXPECT_TRUE(finished(outcome));
    return outcome;
  }
  std::shared_ptr<Outcome> upload() {
    auto outcome = std::make_shared<Outcome>();
    ZQRBookShelfStoreHelper::postAddAndDeleteBooks(record(outcome));
    EXPECT_TRUE(finished(outcome));
    return outcome;
  }
  void answerPull(const QString& body) { replaceNextBody(*service, kPullPath, body); }
  void answerUpload(const QString& body) { replaceNextBody(*service, kUploadPath, body); }
};

TEST_F(ShelfSync, OneUploadCarriesAdditionsThenDeletionsAndIsConfirmed) {
  putRow(501, 0, 0, "2026-12-01 10:00:00");   // A
  putRow(502, 0, 0, "2026-12-02 10:00:00");   // B
  putRow(510, 2, 9);                          // stays
  putRow(503, 1, 3, "2026-12-03 10:00:00");   // C, deleted here
  putRow(511, 2, 8);                          // above C: moves down
  const auto outcome = upload();
  EXPECT_EQ(outcome->status, 0u);
  EXPECT_EQ(outcome->message, "同步成功！");
  ASSERT_EQ(received(kUploadPath).size(), 1);
  const QJsonArray expected = QJsonDocument::fromJson(R"([
    {"srcType":10,"srcEntityId":501,"createTime":"2026-12-01 10:00:00","opType":0,"folderId":-1},
    {"srcType":10,"srcEntityId":502,"createTime":"2026-12-02 10:00:00","opType":0,"folderId":-1},
    {"srcType":10,"srcEntityId":503,"createTime":"2026-12-03 10:00:00","opType":1,"folderId":-1}])").array();
  EXPECT_EQ(sentItems(kUploadPath), expected);
  EXPECT_EQ(layout(), (Layout{{1, 501, 2}, {2, 502, 2}, {3, 510, 2}, {4, 511, 2}}));

  // Nothing pending: status 0 without a message, and nothing is sent.
  const auto idle = upload();
  EXPECT_EQ(idle->status, 0u);
  EXPECT_TRUE(idle->message.isEmpty());
  EXPECT_EQ(received(kUploadPath).size(), 1);
}

TEST_F(ShelfSync, UploadStatusesAndFailuresLeaveTheRows) {
  struct Case {
    const char* reply;   // body; "481" is the HTTP status
    quint64 status;
    const char* message;
  };
  const Case cases[] = {
      {R"({"status":1})", 1, "服务器错误！"},
      {R"({"status":2})", 2, "用户数据错误！"},
      {R"({"status":3})", 3, "书架不能收藏超过100本！"},
      {R"({"status":4})", 4, "用户未注册！"},
      {R"({"status":5})", 5, "书架不存在！"},
      {R"({"status":6})", 6, "书架不能收藏超过100本！"},
      {R"({"status":77})", 77, "更新失败,请稍候重试！"},
      {R"({"msg":"no status"})", 100, "更新失败,请稍候重试！"},
      {"", 100, "更新失败,请稍候重试！"},
      {"481", 101, "您的帐号已在别的移动设备登录，请检查帐号密码是否泄露！"},
  };
  putRow(601, 0);
  putRow(602, 1);
  const Layout before = layout();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    if (QByteArray(c.reply) == "481")
      failNext(kUploadPath, "status=481");
    else
      answerUpload(QString::fromUtf8(c.reply));
    const auto outcome = upload();
    EXPECT_EQ(outcome->status, c.status);
    EXPECT_EQ(outcome->message, QString::fromUtf8(c.message));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_EQ(layout(), before);
  }
  // Without a connection: 100, nothing changes, and no pull follows.
  dropRequests(kUploadPath);
  const auto dropped = sync(1);
  EXPECT_EQ(dropped->status, 100u);
  EXPECT_EQ(layout(), before);
  EXPECT_EQ(received(kPullPath).size(), 0);
}

TEST_F(ShelfSync, AManualPullAfterStatus2SendsEveryLocalCollectionId) {
  putRow(701, 0);
  putRow(702, 0);
  putRow(707, 2, 7);
  putRow(709, 2, 9);
  answerUpload(R"({"status":2})");
  answerPull(R"({"status":0,"list":[]})");
  const auto outcome = sync(1);
  EXPECT_EQ(outcome->status, 0u);
  EXPECT_EQ(lastParams(kPullPath).value("ids").toString(), "0,0,7,9");
  EXPECT_EQ(lastParams(kPullPath).value("srcType").toString(), "10");
  // An empty list merges nothing: even the pending additions stay.
  EXPECT_EQ(rows().size(), 4u);
  // The pull's own failures.
  answerUpload(R"({"status":0})");
  answerPull(R"({"status":3})");
  const auto refused = sync(1);
  EXPECT_EQ(refused->status, 100u);
  EXPECT_EQ(refused->message, "无法连接到网络，请检查当前网络设置！");
  failNext(kPullPath, "status=481");
  EXPECT_EQ(sync(1)->status, 101u);
}

TEST_F(ShelfSync, MergeRemovesInsertsMovesAndUpdates) {
  logIn();
  putRow(801, 2, 11, "2026-12-01 10:00:00");      // removed on the service (collection 11)
  putRow(802, 0, 0, "2026-12-01 10:00:00", 1);    // pending addition; the service's record is newer
  putRow(803, 2, 13, "2026-12-05 10:00:00");      // the service's record is older
  putRow(804, 2, 14, "2026-12-01 10:00:00");      // a record without a time
  exec("UPDATE BookShelfStoreTable SET readInfo = '5/40' WHERE bookId = 803");
  // The upload is refused with status 2, so the addition is still unconfirmed at the pull.
  answerUpload(R"({"status":2})");
  answerPull(R"({"status":0,"list":[
    {"collectionId":11,"id":801,"updateState":2},
    {"collectionId":12,"id":802,"name":"新名","cover":"c2","updateState":1,"createTime":"2026-12-03 10:00:00","downCount":4},
    {"collectionId":13,"id":803,"name":"旧记录","updateState":0,"createTime":"2026-12-02 10:00:00","downCount":6},
    {"collectionId":14,"id":804,"name":"无时间","updateState":3},
    {"collectionId":15,"id":805,"name":"新书","cover":"c5","createTime":"2026-12-04 10:00:00","downCount":20}]})");
  ZQRBookHistoryInfo entry;
  entry.bookId = 805;
  entry.cover = "old";
  ZQRBookHistoryInfo::addStoreBookHistoryInfo(std::make_shared<ZQRBookHistoryInfo>(entry));
  const auto outcome = sync(1);
  ASSERT_EQ(outcome->status, 0u);
  EXPECT_EQ(outcome->message, "同步成功！");
  // 801 is gone with renumbering; the merge runs from the last record to the first, so the
  // new book 805 and then the moved 802 take the top places.
  EXPECT_EQ(layout(), (Layout{{1, 803, 2}, {2, 804, 2}, {3, 805, 2}, {4, 802, 2}}));
  EXPECT_EQ(row(802)->isContainFree.toLongLong(), 1);
  EXPECT_EQ(row(802)->updateState, 1);
  EXPECT_EQ(row(802)->downloadableCount, 4);
  EXPECT_EQ(row(803)->name, "旧记录");
  EXPECT_EQ(row(803)->readInfo, "5/40");
  EXPECT_EQ(row(803)->downloadableCount, 6);
  EXPECT_EQ(row(804)->name, "无时间");
  EXPECT_EQ(row(805)->downloadableCount, 20);
  EXPECT_EQ(row(805)->collectionId.toLongLong(), 15);
  // The history took the service's cover of the book it holds.
  EXPECT_EQ(ZQRBookHistoryInfo::getBookHistoryInfoForBookId(805)->cover, "c5");
}

TEST_F(ShelfSync, ALoggedInPullDropsBooksTheServiceDoesNotHold) {
  logIn();
  putRow(901, 2);          // no collection id
  putRow(902, 2, 22);
  answerUpload(R"({"status":0})");
  answerPull(R"({"status":0,"list":[{"collectionId":22,"id":902,"name":"留下"}]})");
  ASSERT_EQ(sync(1)->status, 0u);
  EXPECT_EQ(layout(), (Layout{{2, 902, 2}}));  // deleted without renumbering
}

TEST_F(ShelfSync, ALoggedOutUserKeepsOnlyRecordsOfBooksOnTheShelf) {
  putRow(951, 2, 51);
  answerPull(R"({"status":0,"list":[{"collectionId":51,"id":951,"name":"在架上"},{"collectionId":52,"id":952,"name":"别人的"}]})");
  ASSERT_EQ(sync(1)->status, 0u);
  EXPECT_EQ(layout(), (Layout{{1, 951, 2}}));
  EXPECT_EQ(row(951)->name, "在架上");
}

TEST_F(ShelfSync, TheAutomaticPullReplacesTheTableButKeepsProgressAndTryReadMarks) {
  logIn();
  putRow(1101, 2, 31, "2026-12-01 10:00:00", 1);
  putRow(1102, 2, 32);
  putRow(1103, 2, 33);  // the service no longer lists it
  exec("UPDATE BookShelfStoreTable SET readInfo = '12/300' WHERE bookId = 1101");
  answerPull(R"({"status":0,"list":[{"collectionId":32,"id":1102,"name":"二","downCount":3},
                                    {"collectionId":31,"id":1101,"name":"一","downCount":8}]})");
  ASSERT_EQ(sync(0)->status, 0u);
  EXPECT_EQ(lastParams(kPullPath).value("ids").toString(), "0");
  EXPECT_EQ(layout(), (Layout{{1, 1101, 2}, {2, 1102, 2}}));
  EXPECT_EQ(row(1101)->readInfo, "12/300");
  EXPECT_EQ(row(1101)->isContainFree.toLongLong(), 1);
  EXPECT_EQ(row(1101)->downloadableCount, 8);
  EXPECT_TRUE(row(1102)->readInfo.isNull());

  // An empty list leaves an empty shelf.
  answerPull(R"({"status":0,"list":[]})");
  ASSERT_EQ(sync(0)->status, 0u);
  EXPECT_TRUE(rows().empty());
}

TEST_F(ShelfSync, HostileRepliesCrashNothingAndKeepTheTableConsistent) {
  logIn();
  putRow(1201, 2, 41, "2026-12-01 10:00:00");
  const char* bodies[] = {
      R"({"status":0,"list":{"id":1}})",
      R"({"status":0,"list":"oops"})",
      R"({"status":0,"list":[null, 7, "x", [], {"id":null,"collectionId":null}]})",
      R"({"status":"0","list":[{"collectionId":"41","id":"1201","name":12,"cover":null,"updateState":"x",
         "createTime":"not a date","downCount":1e300}]})",
      R"({"status":0,"list":[{"collectionId":42,"id":1202,"updateState":-5,"createTime":"2026-13-45 99:99:99","downCount":-7}]})",
      R"({"status":null})",
      R"([1,2,3])",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    answerUpload(R"({"status":0})");
    answerPull(QString::fromUtf8(body));
    sync(1);
    // Unique sequences and book ids, every row in a known state.
    std::set<qint64> sequences, ids;
    for (const auto& r : rows()) {
      EXPECT_TRUE(sequences.insert(r.sequence).second);
      EXPECT_TRUE(ids.insert(r.bookId).second);
      EXPECT_EQ(r.operateState, 2);
    }
  }
  ASSERT_TRUE(row(1201).has_value());
  ASSERT_TRUE(row(1202).has_value());
  EXPECT_EQ(row(1202)->downloadableCount, -7);
}

}  // namespace
}  // namespace zq::test::shelf_sync
