// The group-list data against the local service: the discovery tab's model (records,
// batch, fall-backs, quick groups, joins and login changes), the all-groups model and the
// my-groups model, and the one reader and writer of their records.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "SocialUiSupport.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "social/ui/groups/ZQAllListenerGroupVCModel.h"
#include "social/ui/groups/ZQDiscoveryVCModel.h"
#include "social/ui/groups/ZQMyListenerGroupVCModel.h"
#include "API/ZQGetGroupListApi.h"
#include "API/ZQGetRecommendGroupListApi.h"
#include "social/ui/groups/ZQListenerGroupBatch.h"
#include "support/TestSupport.h"

namespace zq::test::lg_group_data_test {
namespace {

const QString kGateway = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kGroupList = QStringLiteral("/zzharu/group/getGroupList.action");
const QString kRecommendList = QStringLiteral("/zzharu/group/getRecommendList.action");
// A refusal by the service (a failure that no host switch sends again).
const QString kRefused = QStringLiteral("code=1");

using Groups = ZQList<ZQListenerGroupDetail>;

std::shared_ptr<ZQListenerGroupDetail> group(qint64 id) {
  auto g = std::make_shared<ZQListenerGroupDetail>();
  g->groupId = id;
  g->groupName = QStringLiteral("会%1").arg(id);
  return g;
}

Groups groups(std::initializer_list<qint64> ids) {
  Groups out;
  for (qint64 id : ids) out.append(group(id));
  return out;
}

QList<qint64> idsOf(const Groups& list) {
  QList<qint64> out;
  for (const auto& g : list) out.append(g->groupId);
  return out;
}

QList<qint64> idsOf(const ZQOptionalList<ZQListenerGroupDetail>& list) { return list ? idsOf(*list) : QList<qint64>{-1}; }

QList<qint64> stored(const char* record) { return idsOf(ZQCacheHelper::getListenerGroups(QString::fromLatin1(record), true)); }

void store(const char* record, std::initializer_list<qint64> list) {
  ZQCacheHelper::cacheListenerGroups(groups(list), QString::fromLatin1(record));
}

// A gateway reply of items (name, result text).
QString gatewayReply(const QList<std::pair<QString, QString>>& items) {
  QJsonArray list;
  for (const auto& [name, result] : items) list.append(QJsonObject{{"name", name}, {"result", result}});
  return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson(QJsonDocument::Compact));
}

QString groupsResult(std::initializer_list<qint64> list) {
  QJsonArray array;
  for (qint64 id : list) array.append(QJsonObject{{"groupId", id}, {"groupName", QStringLiteral("会%1").arg(id)}});
  return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", array}}).toJson(QJsonDocument::Compact));
}

const QString kRecommendName = QStringLiteral("/zzharu/group/getRecommendList.action?opType=H&referId=0&size=6&type=1");
const QString kHotName = QStringLiteral("/zzharu/group/getRecommendList.action?opType=H&referId=0&size=10&type=2");
const QString kMineName = QStringLiteral("/zzharu/group/getGroupList.action?opType=H&referId=0&size=10&type=2");

TEST(LGQuickGroups, TwoOfMineThenRecommendedNotAmongThem) {
  const struct {
    ZQOptionalList<ZQListenerGroupDetail> mine, recommended;
    QList<qint64> want;
  } cases[] = {
      // R3 is the user's own group: shown once, first.
      {groups({3}), groups({1, 2, 3, 4, 5, 6}), {3, 1, 2, 4, 5}},
      // Only the first two of the user's count: the third may come again as recommended.
      {groups({7, 8, 9}), groups({9, 1, 7, 2}), {7, 8, 9, 1, 2}},
      {groups({}), groups({1, 2, 3, 4, 5, 6}), {1, 2, 3, 4, 5}},
      {std::nullopt, groups({1, 2}), {1, 2}},
      {groups({1, 2}), std::nullopt, {1, 2}},
      {groups({1, 2}), groups({2, 1}), {1, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(idsOf(ZQDiscoveryVCModel::quickGroupsFrom(c.mine, c.recommended)), c.want);
  }
}

class LGGroupDataTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    ZQCacheHelper::createListenerGroupsTable();
    ZQKeyValueStoreHelper::store()->clearTable(QString::fromLatin1(ZQCacheHelper::kListenerGroupsTable));
    for (const QString& path : {kGateway, kGroupList, kRecommendList}) m_base.insert(path, arrived(path));
  }
  // Requests of `path` that reached the service during this test.
  int sent(const QString& path) const { return arrived(path) - m_base.value(path); }
  QMap<QString, int> m_base;
  // Runs a discovery load and waits for its one block; false when none ran.
  struct Outcome {
    int successes = 0, failures = 0;
    ZQErrorPtr error;
  };
  template <typename Model, typename Start>
  Outcome run(Model& model, Start start, bool waitForBlock = true) {
    Outcome o;
    auto ok = [&o](const Groups&, Model*) { ++o.successes; };
    auto fail = [&o](const ZQErrorPtr& e, Model*) {
      ++o.failures;
      o.error = e;
    };
    start(model, ok, fail);
    if (waitForBlock) {
      EXPECT_TRUE(driver->runUntil([&] { return o.successes + o.failures > 0; }));
    }
    (void)model;
    return o;
  }
};

TEST_F(LGGroupDataTest, DiscoveryBatchFillsEveryListAndRecordThenTheRecordsAnswer) {
  ZQDiscoveryVCModel model;
  const auto o = run(model, [](auto& m, auto ok, auto fail) { m.loadQuickGroupsWithSuccessListBlock(ok, fail, false); });
  ASSERT_EQ(o.successes, 1);
  EXPECT_EQ(sent(kGateway), 1);
  // The three lines went out under the names the replies are read by.
  EXPECT_EQ(model.paraseJsonDict().value(kRecommendName, -1), 0);
  EXPECT_EQ(model.paraseJsonDict().value(kHotName, -1), 1);
  EXPECT_EQ(model.paraseJsonDict().value(kMineName, -1), 2);
  EXPECT_EQ(idsOf(model.recommendGroups()), (QList<qint64>{701, 702, 703, 704, 705, 706}));
  EXPECT_EQ(idsOf(model.myGroupsByActive()), (QList<qint64>{731, 703}));
  EXPECT_EQ(idsOf(model.quickGroups()), (QList<qint64>{731, 703, 701, 702, 704}));
  EXPECT_EQ(stored(ZQCacheHelper::kQuickGroupsKey), idsOf(model.quickGroups()));
  EXPECT_EQ(stored(ZQCacheHelper::kRecommendGroupsKey).size(), 6);
  EXPECT_EQ(stored(ZQCacheHelper::kHotGroupsKey).size(), 10);
  EXPECT_EQ(stored(ZQCacheHelper::kMyGroupsByActiveKey), (QList<qint64>{731, 703}));

  // A stored quick list of five does not answer by itself, but the fresh lists do: no request.
  ZQDiscoveryVCModel again;
  const auto second = run(again, [](auto& m, auto ok, auto fail) { m.loadQuickGroupsWithSuccessListBlock(ok, fail, false); },
                          false);
  EXPECT_EQ(second.successes, 1);
  EXPECT_EQ(idsOf(again.quickGroups()), (QList<qint64>{731, 703, 701, 702, 704}));
  // Exactly four stored quick groups answer at once.
  store(ZQCacheHelper::kQuickGroupsKey, {1, 2, 3, 4});
  ZQDiscoveryVCModel third;
  EXPECT_EQ(run(third, [](auto& m, auto ok, auto fail) { m.loadQuickGroupsWithSuccessListBlock(ok, fail, false); }, false)
                .successes,
            1);
  EXPECT_EQ(idsOf(third.quickGroups()), (QList<qint64>{1, 2, 3, 4}));
  EXPECT_FALSE(third.recommendGroups());
  EXPECT_EQ(sent(kGateway), 1);
  EXPECT_EQ(sent(kGroupList), 0);
}

TEST_F(LGGroupDataTest, DiscoveryAsksOnlyForWhatIsMissingAndRunsTheBatchWhenTooFewAreFresh) {
  // Recommended groups fresh, the user's missing: one request of the user's groups.
  store(ZQCacheHelper::kRecommendGroupsKey, {1, 2, 3, 4, 5, 6});
  ZQDiscoveryVCModel model;
  EXPECT_EQ(run(model, [](auto& m, auto ok, auto fail) { m.loadAllGroupDataWithSuccessListBlock(ok, fail); }).successes, 1);
  EXPECT_EQ(sent(kGroupList), 1);
  EXPECT_EQ(sent(kGateway), 0);
  EXPECT_EQ(idsOf(model.quickGroups()), (QList<qint64>{731, 703, 1, 2, 3}));

  // Fewer than five fresh groups between them: the batch runs rather than calling nothing.
  store(ZQCacheHelper::kRecommendGroupsKey, {1});
  store(ZQCacheHelper::kMyGroupsByActiveKey, {2});
  ZQDiscoveryVCModel few;
  EXPECT_EQ(run(few, [](auto& m, auto ok, auto fail) { m.loadAllGroupDataWithSuccessListBlock(ok, fail); }).successes, 1);
  EXPECT_EQ(sent(kGateway), 1);
  EXPECT_EQ(idsOf(few.recommendGroups()).size(), 6);

  // Offline every record counts as fresh, even missing ones: nothing is sent.
  ZQKeyValueStoreHelper::store()->clearTable(QString::fromLatin1(ZQCacheHelper::kListenerGroupsTable));
  network->setDetail(0);
  ZQDiscoveryVCModel offline;
  EXPECT_EQ(run(offline, [](auto& m, auto ok, auto fail) { m.loadAllGroupDataWithSuccessListBlock(ok, fail); }, false)
                .successes,
            1);
  EXPECT_TRUE(offline.quickGroups().isEmpty());
  EXPECT_EQ(sent(kGateway), 1);
  EXPECT_EQ(sent(kGroupList), 1);
}

TEST_F(LGGroupDataTest, DiscoveryFallsBackToStoredListsAndReportsOnlyWhenNothingIsStored) {
  // Nothing stored: the failure block gets the error; a call without blocks is safe.
  failNext(kGateway, kRefused);
  ZQDiscoveryVCModel model;
  const auto o = run(model, [](auto& m, auto ok, auto fail) { m.loadAllGroupDataWithSuccessListBlock(ok, fail); });
  EXPECT_EQ(o.failures, 1);
  EXPECT_TRUE(o.error);
  failNext(kGateway, kRefused);
  model.loadAllGroupDataWithSuccessListBlock(nullptr, nullptr);
  EXPECT_TRUE(driver->runUntil([&] { return sent(kGateway) == 2; }));
  driver->settle();

  // Only an old recommended list: the user's list is empty and the quick groups are its first five.
  store(ZQCacheHelper::kRecommendGroupsKey, {1, 2, 3, 4, 5, 6});
  ZQCacheHelper::expireListenerGroups(QString::fromLatin1(ZQCacheHelper::kRecommendGroupsKey));
  failNext(kGateway, kRefused);
  ZQDiscoveryVCModel fallback;
  EXPECT_EQ(run(fallback, [](auto& m, auto ok, auto fail) { m.loadAllGroupDataWithSuccessListBlock(ok, fail); })
                .successes,
            1);
  EXPECT_EQ(idsOf(fallback.myGroupsByActive()), QList<qint64>{});
  EXPECT_EQ(idsOf(fallback.quickGroups()), (QList<qint64>{1, 2, 3, 4, 5}));

  // The by-activity request's failure stands in the stored list without rebuilding the quick groups.
  store(ZQCacheHelper::kMyGroupsByActiveKey, {9});
  failNext(kGroupList, kRefused);
  const auto before = idsOf(fallback.quickGroups());
  EXPECT_EQ(run(fallback, [](auto& m, auto ok, auto fail) { m.loadMyGroupsByActiveDataWithSuccessListBlock(ok, fail); })
                .successes,
            1);
  EXPECT_EQ(idsOf(fallback.myGroupsByActive()), QList<qint64>{9});
  EXPECT_EQ(idsOf(fallback.quickGroups()), before);
}

TEST(LGGroupBatch, ReadsAnswersByNameOnlyAndSkipsWhatCannotBeRead) {
  ZQListenerGroupBatch batch;
  batch.add(ZQGetGroupListApi::initWithType(2, 10, 0, QStringLiteral("H")), 2);
  batch.add(ZQGetRecommendGroupListApi::initWithType(1, 6, 0, QStringLiteral("H")), 0);
  EXPECT_EQ(batch.paraseJsonDict().value(kMineName, -1), 2);
  EXPECT_EQ(batch.paraseJsonDict().value(kRecommendName, -1), 0);
  QJsonArray many;
  for (int i = 0; i < 10000; ++i) {
    many.append(QJsonObject{{"groupId", 100000 + i}, {"groupName", QString(i < 10 ? 1000 : 1, QChar(u'长'))}});
  }
  const QString manyResult = QString::fromUtf8(QJsonDocument(QJsonObject{{"list", many}}).toJson(QJsonDocument::Compact));
  const QJsonDocument reply = QJsonDocument::fromJson(gatewayReply({
      {QStringLiteral("/zzharu/group/other.action?x=1"), groupsResult({1, 2})},  // carried by nobody
      {kMineName, QStringLiteral("not json {")},
      {kMineName, QStringLiteral("{\"list\":{\"groupId\":3}}")},  // a list that is not an array
      {kRecommendName, manyResult},
      {kRecommendName, QStringLiteral("{\"list\":[5,\"x\",null,{},{\"groupId\":7}]}")},
  }).toUtf8());
  const auto answers = batch.parseBatchRequestJsonData(reply.object());
  ASSERT_EQ(answers.size(), 2);
  EXPECT_EQ(answers[0].groupType, 0);
  EXPECT_EQ(answers[0].groups.size(), 10000);
  EXPECT_EQ(answers[0].groups.first()->groupName.size(), 1000);
  EXPECT_EQ(idsOf(answers[1].groups), QList<qint64>{7});
  for (const QJsonValue& odd : {QJsonValue(), QJsonValue(3), QJsonValue(QJsonArray{1, 2}),
                                QJsonValue(QJsonObject{{"list", "x"}}), QJsonValue(QJsonObject{{"list", QJsonArray{1}}})}) {
    EXPECT_TRUE(batch.parseBatchRequestJsonData(odd).isEmpty());
  }
  EXPECT_TRUE(batch.parseBatchRequestJsonData(std::nullopt).isEmpty());
}

TEST_F(LGGroupDataTest, DiscoveryIgnoresAnswersItCannotPlaceAndEmptiesOnAnEmptyOne) {
  replaceNextBody(*service, kGateway, gatewayReply({
                           // A name no carried request has is not taken as recommended groups.
                           {QStringLiteral("/zzharu/group/other.action?x=1"), groupsResult({1, 2})},
                           {kMineName, QStringLiteral("not json {")},
                           {kHotName, groupsResult({8, 9})},
                           {kRecommendName, groupsResult({3, 4, 5})},
                       }));
  ZQDiscoveryVCModel model;
  ASSERT_EQ(run(model, [](auto& m, auto ok, auto fail) { m.loadAllGroupDataWithSuccessListBlock(ok, fail); }).successes, 1);
  // The unreadable answer of the user's groups changes nothing.
  EXPECT_FALSE(model.myGroupsByActive());
  EXPECT_EQ(idsOf(model.recommendGroups()), (QList<qint64>{3, 4, 5}));
  EXPECT_EQ(stored(ZQCacheHelper::kHotGroupsKey), (QList<qint64>{8, 9}));
  EXPECT_EQ(idsOf(model.quickGroups()), (QList<qint64>{3, 4, 5}));

  // A record that is not a list reads as empty.
  ZQKeyValueStoreHelper::store()->putObject(QJsonObject{{"a", 1}}, QString::fromLatin1(ZQCacheHelper::kQuickGroupsKey),
                                            QString::fromLatin1(ZQCacheHelper::kListenerGroupsTable));
  EXPECT_EQ(stored(ZQCacheHelper::kQuickGroupsKey), QList<qint64>{});
  // An empty recommended answer empties the list and its record.
  ZQKeyValueStoreHelper::store()->clearTable(QString::fromLatin1(ZQCacheHelper::kListenerGroupsTable));
  replaceNextBody(*service, kGateway, gatewayReply({{kRecommendName, groupsResult({})}, {kMineName, groupsResult({4})}}));
  ASSERT_EQ(run(model, [](auto& m, auto ok, auto fail) { m.loadAllGroupDataWithSuccessListBlock(ok, fail); }).successes, 1);
  EXPECT_EQ(idsOf(model.recommendGroups()), QList<qint64>{});
  EXPECT_EQ(stored(ZQCacheHelper::kRecommendGroupsKey), QList<qint64>{});
  EXPECT_EQ(idsOf(model.quickGroups()), QList<qint64>{4});
}

TEST_F(LGGroupDataTest, DiscoveryJoinsMoveToTheFrontQuitsRemoveAndLoginChangesForgetTheUser) {
  store(ZQCacheHelper::kMyGroupsKey, {50});
  ZQDiscoveryVCModel model;
  model.setRecommendGroups(groups({1, 2, 3, 4, 5, 6}));
  model.setMyGroupsByActive(groups({10, 11}));
  model.joinGroupWithGroupDetail(group(11));
  model.joinGroupWithGroupDetail(group(11));
  EXPECT_EQ(idsOf(model.myGroupsByActive()), (QList<qint64>{11, 10}));
  EXPECT_EQ(idsOf(model.quickGroups()), (QList<qint64>{11, 10, 1, 2, 3}));
  EXPECT_EQ(stored(ZQCacheHelper::kQuickGroupsKey), (QList<qint64>{11, 10, 1, 2, 3}));
  EXPECT_EQ(stored(ZQCacheHelper::kMyGroupsByActiveKey), (QList<qint64>{11, 10}));
  // The my-groups list record is kept but no longer fresh.
  EXPECT_EQ(stored(ZQCacheHelper::kMyGroupsKey), QList<qint64>{50});
  EXPECT_FALSE(ZQCacheHelper::getListenerGroups(QString::fromLatin1(ZQCacheHelper::kMyGroupsKey), false));
  model.quitGroupWithGroupDetail(group(11));
  EXPECT_EQ(idsOf(model.myGroupsByActive()), QList<qint64>{10});
  EXPECT_EQ(idsOf(model.quickGroups()), (QList<qint64>{10, 1, 2, 3, 4}));
  model.joinGroupWithGroupDetail(nullptr);
  model.quitGroupWithGroupDetail(group(999));
  EXPECT_EQ(idsOf(model.myGroupsByActive()), QList<qint64>{10});

  // User 3001 leaves, 3002 comes: none of 3001's groups is shown or stored for 3002, and
  // the failure fall-back finds nothing of 3001's either.
  becomeUser(3002);
  model.cleanMyGroupsCache();
  EXPECT_EQ(idsOf(model.quickGroups()), (QList<qint64>{1, 2, 3, 4, 5}));
  EXPECT_EQ(stored(ZQCacheHelper::kMyGroupsKey), QList<qint64>{});
  EXPECT_EQ(stored(ZQCacheHelper::kMyGroupsByActiveKey), QList<qint64>{});
  EXPECT_EQ(stored(ZQCacheHelper::kQuickGroupsKey), QList<qint64>{});
  failNext(kGroupList, kRefused);
  EXPECT_EQ(run(model, [](auto& m, auto ok, auto fail) { m.loadMyGroupsByActiveDataWithSuccessListBlock(ok, fail); })
                .failures,
            1);
  EXPECT_EQ(idsOf(model.quickGroups()), (QList<qint64>{1, 2, 3, 4, 5}));
}

TEST_F(LGGroupDataTest, AllGroupsBatchThenRecordsThenLoadMore) {
  ZQAllListenerGroupVCModel model;
  QStringList order;
  NotificationCenter::defaultCenter().addObserver(&model, QString::fromLatin1(kZQRefreshGroupListVCNotification), nullptr,
                                                  [&](const Notification& n) {
                                                    EXPECT_EQ(n.object, &model);
                                                    order.append(QStringLiteral("notice"));
                                                  });
  int ok = 0;
  model.loadDataWithSuccessListBlock([&](const Groups&, ZQAllListenerGroupVCModel*) { ++ok, order.append("block"); },
                                     nullptr, false);
  ASSERT_TRUE(driver->runUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (QStringList{"block", "notice"}));
  EXPECT_EQ(model.paraseJsonDict().value(kHotName, -1), 1);
  EXPECT_EQ(model.paraseJsonDict().value(kRecommendName, -1), 0);
  EXPECT_EQ(idsOf(model.hotGroups()).size(), 10);
  EXPECT_EQ(idsOf(model.recommendGroups()).size(), 6);
  EXPECT_EQ(stored(ZQCacheHelper::kHotGroupsKey).size(), 10);

  // The next page after the last hot group, appended in full; nothing stored.
  Groups page;
  model.loadMoreDataWithSuccessListBlock([&](const Groups& p, ZQAllListenerGroupVCModel*) { page = p; }, nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return !page.isEmpty(); }));
  EXPECT_TRUE(hasParams(lastParams(kRecommendList), {{"type", 2}, {"size", 10}, {"referId", 720}, {"opType", "T"}}));
  EXPECT_EQ(idsOf(page), (QList<qint64>{721, 722, 723}));
  EXPECT_EQ(idsOf(model.hotGroups()).size(), 13);
  EXPECT_EQ(stored(ZQCacheHelper::kHotGroupsKey).size(), 10);

  // A new model answers from the records at once: no request, no notice.
  ZQAllListenerGroupVCModel again;
  int answered = 0;
  again.loadDataWithSuccessListBlock([&](const Groups&, ZQAllListenerGroupVCModel*) { ++answered; }, nullptr, false);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(sent(kGateway), 1);
  EXPECT_EQ(order.size(), 2);
  // Load-more with no hot group held asks from 0.
  ZQAllListenerGroupVCModel empty;
  bool failed = false;
  failNext(kRecommendList, kRefused);
  empty.loadMoreDataWithSuccessListBlock(nullptr, [&](const ZQErrorPtr&, ZQAllListenerGroupVCModel*) { failed = true; });
  ASSERT_TRUE(driver->runUntil([&] { return failed; }));
  EXPECT_TRUE(hasParams(lastParams(kRecommendList), {{"referId", 0}, {"opType", "T"}}));
  EXPECT_FALSE(empty.hotGroups());
  NotificationCenter::defaultCenter().removeObserver(&model);
}

TEST_F(LGGroupDataTest, AllGroupsKeepsListsOnEmptyAnswersAndFallsBackOnFailure) {
  // The hot record fresh but no recommended record: the batch runs.
  store(ZQCacheHelper::kHotGroupsKey, {1, 2});
  ZQAllListenerGroupVCModel model;
  model.setHotGroups(groups({1, 2}));
  replaceNextBody(*service, kGateway, gatewayReply({{kHotName, groupsResult({})}, {kRecommendName, groupsResult({8})}}));
  EXPECT_EQ(run(model, [](auto& m, auto ok, auto fail) { m.loadDataWithSuccessListBlock(ok, fail, false); }).successes, 1);
  EXPECT_EQ(sent(kGateway), 1);
  // An empty hot answer keeps the list held, which is written again.
  EXPECT_EQ(idsOf(model.hotGroups()), (QList<qint64>{1, 2}));
  EXPECT_EQ(stored(ZQCacheHelper::kHotGroupsKey), (QList<qint64>{1, 2}));
  EXPECT_EQ(idsOf(model.recommendGroups()), QList<qint64>{8});

  // Failure with only a stored recommended list: hot becomes empty, success.
  ZQCacheHelper::deleteListenerGroups(QString::fromLatin1(ZQCacheHelper::kHotGroupsKey));
  failNext(kGateway, kRefused);
  EXPECT_EQ(run(model, [](auto& m, auto ok, auto fail) { m.loadDataWithSuccessListBlock(ok, fail, true); }).successes, 1);
  EXPECT_EQ(idsOf(model.hotGroups()), QList<qint64>{});
  EXPECT_EQ(idsOf(model.recommendGroups()), QList<qint64>{8});
  // Nothing stored: the failure block; without blocks nothing breaks.
  model.cleanCacheTable();
  failNext(kGateway, kRefused);
  EXPECT_EQ(run(model, [](auto& m, auto ok, auto fail) { m.requestDataWithSuccessListBlock(ok, fail); }).failures, 1);
  failNext(kGateway, kRefused);
  model.requestDataWithSuccessListBlock(nullptr, nullptr);
  EXPECT_TRUE(driver->runUntil([&] { return sent(kGateway) == 4; }));
}

TEST_F(LGGroupDataTest, MyGroupsPagesRecordOfflineAndFallBack) {
  ZQMyListenerGroupVCModel model;
  Groups got;
  auto load = [&](bool ignoreCache) {
    got = {QList<std::shared_ptr<ZQListenerGroupDetail>>{group(-1)}};
    bool done = false;
    model.loadDataWithSuccessListBlock(
        [&](const Groups& list, ZQMyListenerGroupVCModel*) { got = list, done = true; },
        [&](const ZQErrorPtr&, ZQMyListenerGroupVCModel*) { done = true; }, ignoreCache);
    ASSERT_TRUE(driver->runUntil([&] { return done; }));
  };
  load(false);
  EXPECT_TRUE(hasParams(lastParams(kGroupList), {{"type", 0}, {"size", 10}, {"referId", 0}, {"opType", "H"}}));
  EXPECT_EQ(idsOf(got).size(), 10);
  EXPECT_EQ(stored(ZQCacheHelper::kMyGroupsKey).size(), 10);
  // Load-more from the last group held, appended, nothing stored.
  bool more = false;
  model.loadMoreDataWithSuccessListBlock([&](const Groups& page, ZQMyListenerGroupVCModel*) { more = page.size() == 2; },
                                         nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return more; }));
  EXPECT_TRUE(hasParams(lastParams(kGroupList), {{"referId", 740}, {"opType", "T"}}));
  EXPECT_EQ(model.myGroups().size(), 12);
  EXPECT_EQ(stored(ZQCacheHelper::kMyGroupsKey).size(), 10);

  // A fresh record answers without a request; an expired one offline too, without a tip.
  const int before = sent(kGroupList);
  load(false);
  EXPECT_EQ(sent(kGroupList), before);
  ZQCacheHelper::expireListenerGroups(QString::fromLatin1(ZQCacheHelper::kMyGroupsKey));
  network->setDetail(0);
  load(false);
  EXPECT_EQ(idsOf(got).size(), 10);
  EXPECT_EQ(sent(kGroupList), before);
  // Offline with no record the check passes with an empty list.
  model.cleanCache();
  load(false);
  EXPECT_TRUE(got.isEmpty());
  EXPECT_EQ(sent(kGroupList), before);
  network->setDetail(2);

  // A failed first page shows the stored list of any age, or reports when there is none.
  store(ZQCacheHelper::kMyGroupsKey, {5});
  ZQCacheHelper::expireListenerGroups(QString::fromLatin1(ZQCacheHelper::kMyGroupsKey));
  failNext(kGroupList, kRefused);
  load(true);
  EXPECT_EQ(idsOf(got), QList<qint64>{5});
  // An empty first page leaves the stored record in place.
  answerNext(kGroupList, QStringLiteral("{\"status\":0,\"list\":[]}"));
  load(true);
  EXPECT_TRUE(got.isEmpty());
  EXPECT_EQ(stored(ZQCacheHelper::kMyGroupsKey), QList<qint64>{5});
  model.cleanCache();
  failNext(kGroupList, kRefused);
  bool failed = false;
  model.loadDataWithSuccessListBlock(nullptr, [&](const ZQErrorPtr& e, ZQMyListenerGroupVCModel*) { failed = bool(e); },
                                     true);
  EXPECT_TRUE(driver->runUntil([&] { return failed; }));
}

}  // namespace
}  // namespace zq::test::lg_group_data_test
