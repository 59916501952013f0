// The programme loader against the local service: stored data used as it is, the half
// of the data that is missing fetched (and its failure still answered with the other
// half), the combined gateway fetch when nothing is stored, the audio order of a
// programme without a stored row, and replies that must not damage what is stored.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "API/ZQBatchOperationApi.h"
#include "API/ZQProgramAudiosApi.h"
#include "API/ZQProgramDetailApi.h"
#include "ApiTestSupport.h"
#include "PlayAudio/PlayerManager/ZQPlayOriginalData.h"
#include "PlayAudio/PlayerManager/ZQProgrammeOriginalData.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"

namespace zq::test::loader_test_programme {
namespace {

const QString kDetailPath = QStringLiteral("/zzharu/snsresource/getAblumnDetail.action");
const QString kAudiosPath = QStringLiteral("/zzharu/snsresource/getAblumnAudios.action");
const QString kBatchPath = QStringLiteral("/zzharu/gateway/batchOperation.action");
// The service refusing a request (an HTTP failure would also move the client to another host).
const QByteArray kBusy = R"({"status":2,"msg":"服务器繁忙"})";

QList<qint64> audioIds(const ZQList<ZQProgrammeAudio>& list) {
  QList<qint64> ids;
  for (const auto& a : list) ids.append(a->aId);
  return ids;
}

struct Result {
  int successes = 0;
  int failures = 0;
  std::shared_ptr<ZQProgramme> programme;
  ZQList<ZQProgrammeAudio> list;
  ZQErrorPtr error;
  int calls() const { return successes + failures; }
};

class LoaderProgrammeTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
  }

  std::shared_ptr<ZQProgramme> storeProgramme(qint64 id, QList<qint64> announcerIds = {}) {
    auto p = std::make_shared<ZQProgramme>();
    p->pId = id;
    p->name = QStringLiteral("已存节目");
    p->announcerIds = announcerIds;
    EXPECT_TRUE(ZQDBManager::shareDBManager().updateProgrammeDetail(p.get()));
    return p;
  }
  // Audios id*10+1 … id*10+count with sections 1 … count, stored under the programme id
  // (with or without a stored detail row).
  void storeAudios(qint64 programmeId, int count) {
    ZQProgramme owner;
    owner.pId = programmeId;
    ZQList<ZQProgrammeAudio> audios;
    for (int s = 1; s <= count; ++s) {
      auto a = std::make_shared<ZQProgrammeAudio>();
      a->aId = programmeId * 10 + s;
      a->section = s;
      a->name = QStringLiteral("存%1").arg(s);
      audios.append(a);
    }
    EXPECT_TRUE(ZQDBManager::shareDBManager().saveProgramme(&owner, audios));
  }
  void storeDownload(qint64 programmeId, qint64 section, qint64 state) {
    ZQDownloadItem item;
    item.dId = programmeId * 10 + section;
    auto programme = std::make_shared<ZQProgramme>();
    programme->pId = programmeId;
    item.belong = programme;
    item.entityType = 2;
    item.dSection = section;
    item.name = QStringLiteral("下%1").arg(section);
    item.downloadStatus = state;
    EXPECT_TRUE(ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(item));
  }

  ZQProgrammeOriginalData::DataSuccess onData(Result& r) {
    return [&r](const std::shared_ptr<ZQProgramme>& p, const ZQList<ZQProgrammeAudio>& list) {
      ++r.successes;
      r.programme = p;
      r.list = list;
    };
  }
  ZQProgrammeOriginalData::Failure onFailure(Result& r) {
    return [&r](const ZQErrorPtr& error) {
      ++r.failures;
      r.error = error;
    };
  }
  void replyNext(const QString& path, const QByteArray& body) const {
    failNext(path, QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body))));
  }
  // A gateway reply answering the detail and audio requests the loader sends for
  // `programmeId` with order `sortType`.
  static QByteArray batchReply(qint64 programmeId, qint64 sortType, const QJsonObject& detail,
                               const QJsonObject& audios) {
    const QString detailName = ZQBatchOperationApi::operationText(*ZQProgramDetailApi::initWithProgramId(programmeId));
    const QString audiosName = ZQBatchOperationApi::operationText(ZQProgramAudiosApi(
        QVariantMap{{QStringLiteral("ablumnId"), programmeId}, {QStringLiteral("sortType"), sortType}}));
    const auto item = [](const QString& name, const QJsonObject& result) {
      return QJsonObject{{"name", name},
                         {"result", QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact))}};
    };
    return QJsonDocument(QJsonObject{{"status", 0},
                                     {"list", QJsonArray{item(detailName, detail), item(audiosName, audios)}}})
        .toJson(QJsonDocument::Compact);
  }
  int requests() const {
    return received(kDetailPath).size() + received(kAudiosPath).size() + received(kBatchPath).size();
  }

  ZQProgrammeOriginalData loader;
};

const QJsonObject kDetail203{{"status", 0},
                             {"ablumn", QJsonObject{{"id", 203}, {"name", "午后电台"}, {"sections", 3}}},
                             {"user", QJsonObject{{"userId", 3009}, {"nickName", "小满"}}}};
const QJsonObject kAudios203{{"status", 0},
                             {"list", QJsonArray{QJsonObject{{"audioId", 2031}, {"name", "一"}, {"section", 1}},
                                                 QJsonObject{{"audioId", 2032}, {"name", "二"}, {"section", 2}},
                                                 QJsonObject{{"audioId", 2033}, {"name", "三"}, {"section", 3}}}}};

TEST_F(LoaderProgrammeTest, StoredDetailAndAudiosAnswerAtOnceWithTheStoredAnnouncerName) {
  auto announcer = std::make_shared<ZQAnnouncer>();
  announcer->aId = 3005;
  announcer->nickName = QStringLiteral("夜航");
  ASSERT_TRUE(ZQDBManager::shareDBManager().insertAnnouncerDetailWith(*announcer));
  storeProgramme(301, {3005});
  storeAudios(301, 3);
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveProgrammeAudioListWithProgrammeId(301, 0));
  storeProgramme(302, {3999});  // its announcer was never stored
  storeAudios(302, 1);

  Result known, unknown;
  loader.requestPlayOriginalDataWithProgrammeId(301, 0, onData(known), onFailure(known));
  loader.requestPlayOriginalDataWithProgrammeId(302, 0, onData(unknown), onFailure(unknown));
  ASSERT_EQ(known.successes, 1);
  EXPECT_EQ(known.programme->nickName, QStringLiteral("夜航"));
  EXPECT_EQ(audioIds(known.list), (QList<qint64>{3011, 3012, 3013}));  // the stored order: ascending
  ASSERT_EQ(unknown.successes, 1);
  EXPECT_TRUE(unknown.programme->nickName.isEmpty());
  drainMainQueue();
  EXPECT_EQ(requests(), 0);
}

TEST_F(LoaderProgrammeTest, DownloadedListInTheStoredOrderElseAllStoredAudios) {
  storeProgramme(301);
  storeAudios(301, 5);
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveProgrammeAudioListWithProgrammeId(301, 1));  // descending
  storeDownload(301, 1, 4);
  storeDownload(301, 4, 4);
  storeDownload(301, 2, 4);
  storeDownload(301, 3, 1);  // waiting
  Result downloaded;
  loader.requestPlayOriginalDataWithProgrammeId(301, 1, onData(downloaded), onFailure(downloaded));
  ASSERT_EQ(downloaded.successes, 1);
  EXPECT_EQ(audioIds(downloaded.list), (QList<qint64>{3014, 3012, 3011}));

  // No finished download: every stored audio, in the stored order.
  storeProgramme(302);
  storeAudios(302, 2);
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveProgrammeAudioListWithProgrammeId(302, 0));
  Result fallback;
  loader.requestPlayOriginalDataWithProgrammeId(302, 1, onData(fallback), onFailure(fallback));
  ASSERT_EQ(fallback.successes, 1);
  EXPECT_EQ(audioIds(fallback.list), (QList<qint64>{3021, 3022}));
  EXPECT_EQ(requests(), 0);
}

TEST_F(LoaderProgrammeTest, NothingStoredFetchesBothInOneGatewayCallAscending) {
  replyNext(kBatchPath, batchReply(203, 0, kDetail203, kAudios203));
  Result r;
  loader.requestPlayOriginalDataWithProgrammeId(203, 0, onData(r), onFailure(r));
  ASSERT_TRUE(spinUntil([&] { return r.calls() > 0; }));
  ASSERT_EQ(r.successes, 1) << (r.error ? r.error->errorMessage().toStdString() : "");
  // The reply's parts reach the carried requests only when their operation texts are
  // what was sent, so this also shows the "sortType" 0 of a programme without a row.
  ASSERT_TRUE(r.programme);
  EXPECT_EQ(r.programme->pId, 203);
  EXPECT_EQ(r.programme->nickName, QStringLiteral("小满"));
  EXPECT_EQ(r.programme->announcerIds, QList<qint64>{3009});
  EXPECT_EQ(audioIds(r.list), (QList<qint64>{2031, 2032, 2033}));
  // The carried requests reached the service only as lines of the one gateway call.
  for (const QString& path : {kDetailPath, kAudiosPath}) {
    const QJsonArray lines = received(path);
    ASSERT_EQ(lines.size(), 1) << path.toStdString();
    EXPECT_EQ(lines[0].toObject()["gateway"].toString(), kBatchPath);
  }

  auto& db = ZQDBManager::shareDBManager();
  auto stored = db.queryProgrammeDetailWithId(203);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->announcerIds, QList<qint64>{3009});
  EXPECT_EQ(db.queryAllAudiosOfProgrammeId(203).value_or(ZQList<ZQProgrammeAudio>()).size(), 3);
  auto announcers = db.queryAnnouncersDetailWithIds({3009});
  ASSERT_TRUE(announcers && !announcers->isEmpty());
  EXPECT_EQ(announcers->first()->nickName, QStringLiteral("小满"));

  // Nothing stored and the gateway fails: the failure.
  replyNext(kBatchPath, kBusy);
  Result failed;
  loader.requestPlayOriginalDataWithProgrammeId(204, 0, onData(failed), onFailure(failed));
  ASSERT_TRUE(spinUntil([&] { return failed.calls() > 0; }));
  ASSERT_EQ(failed.failures, 1);
  EXPECT_EQ(failed.error->errorCode(), 2);
}

TEST_F(LoaderProgrammeTest, StoredAudiosWithoutADetailPlayAscendingAndSurviveAFailedDetail) {
  // A programme of the fixtures (liked, with its announcer), not of the demo catalogue.
  constexpr qint64 kFixtureProgramme = 5410;
  storeAudios(kFixtureProgramme, 3);  // no detail row: the table lists them newest first
  replyNext(kDetailPath, kBusy);
  Result r;
  loader.requestPlayOriginalDataWithProgrammeId(kFixtureProgramme, 0, onData(r), onFailure(r));
  ASSERT_TRUE(spinUntil([&] { return r.calls() > 0; }));
  ASSERT_EQ(r.successes, 1);
  EXPECT_EQ(r.failures, 0);
  EXPECT_FALSE(r.programme);
  EXPECT_EQ(audioIds(r.list), (QList<qint64>{54101, 54102, 54103}));

  // The downloaded list of such a programme reads ascending as well.
  storeDownload(kFixtureProgramme, 3, 4);
  storeDownload(kFixtureProgramme, 1, 4);
  replyNext(kDetailPath, kBusy);
  Result downloaded;
  loader.requestPlayOriginalDataWithProgrammeId(kFixtureProgramme, 1, onData(downloaded), onFailure(downloaded));
  ASSERT_TRUE(spinUntil([&] { return downloaded.calls() > 0; }));
  EXPECT_EQ(audioIds(downloaded.list), (QList<qint64>{54101, 54103}));

  // The detail arrives: stored with its announcer and like flag, handed on with the list.
  Result fetched;
  loader.requestPlayOriginalDataWithProgrammeId(kFixtureProgramme, 0, onData(fetched), onFailure(fetched));
  ASSERT_TRUE(spinUntil([&] { return fetched.calls() > 0; }));
  ASSERT_TRUE(fetched.programme);
  EXPECT_EQ(fetched.programme->pId, kFixtureProgramme);
  EXPECT_EQ(fetched.programme->nickName, QStringLiteral("青柠"));
  EXPECT_EQ(fetched.programme->announcerIds, QList<qint64>{3006});
  EXPECT_EQ(audioIds(fetched.list), (QList<qint64>{54101, 54102, 54103}));
  auto& db = ZQDBManager::shareDBManager();
  ASSERT_TRUE(db.queryProgrammeDetailWithId(kFixtureProgramme));
  EXPECT_TRUE(db.checkEntityIsLikeWithId(kFixtureProgramme, 2));
  EXPECT_TRUE(db.queryAnnouncersDetailWithIds({3006}));
}

TEST_F(LoaderProgrammeTest, StoredDetailFetchesItsAudiosInTheStoredOrder) {
  storeProgramme(201);
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveProgrammeAudioListWithProgrammeId(201, 1));
  replyNext(kAudiosPath, kBusy);
  Result failed;
  loader.requestPlayOriginalDataWithProgrammeId(201, 0, onData(failed), onFailure(failed));
  ASSERT_TRUE(spinUntil([&] { return failed.calls() > 0; }));
  ASSERT_EQ(failed.successes, 1);  // the detail, with an empty list
  EXPECT_EQ(failed.failures, 0);
  EXPECT_TRUE(failed.programme);
  EXPECT_TRUE(failed.list.isEmpty());

  Result r;
  loader.requestPlayOriginalDataWithProgrammeId(201, 0, onData(r), onFailure(r));
  ASSERT_TRUE(spinUntil([&] { return r.calls() > 0; }));
  EXPECT_TRUE(hasParams(lastParams(kAudiosPath), {{"ablumnId", 201}, {"sortType", 1}}));
  // As the reply lists them: the catalogue's six audios, newest first for sort type 1.
  EXPECT_EQ(audioIds(r.list), (QList<qint64>{20106, 20105, 20104, 20103, 20102, 20101}));
  EXPECT_EQ(ZQDBManager::shareDBManager().queryAllAudiosOfProgrammeId(201)->size(), 6);
}

TEST_F(LoaderProgrammeTest, HostileRepliesLoseNothingStored) {
  auto& db = ZQDBManager::shareDBManager();
  auto programme = storeProgramme(301);
  storeAudios(301, 3);

  // An audio reply with an empty or unreadable list reports it and keeps the stored audios.
  for (const QByteArray& body : {QByteArray(R"({"status":0,"list":[]})"), QByteArray(R"({"status":0,"list":{"a":1}})"),
                                QByteArray(R"({"status":0,"list":[1,"x",null]})")}) {
    SCOPED_TRACE(body.toStdString());
    replyNext(kAudiosPath, body);
    bool done = false;
    ZQList<ZQProgrammeAudio> list{nullptr};
    loader.getProgrammeAudioListDataFromServerWithPId(
        programme,
        [&](const ZQList<ZQProgrammeAudio>& l) {
          list = l;
          done = true;
        },
        [&](const ZQErrorPtr&) { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(db.queryAllAudiosOfProgrammeId(301)->size(), 3);
  }

  // A detail reply without a programme object: success with none, nothing stored.
  replyNext(kDetailPath, R"({"status":0,"ablumn":"午后电台","user":[1]})");
  bool detailDone = false;
  std::shared_ptr<ZQProgramme> got = programme;
  loader.getProgrommeDetailDataFromServerWithPId(
      399,
      [&](const std::shared_ptr<ZQProgramme>& p) {
        got = p;
        detailDone = true;
      },
      [&](const ZQErrorPtr&) { detailDone = true; });
  ASSERT_TRUE(spinUntil([&] { return detailDone; }));
  EXPECT_FALSE(got);
  EXPECT_FALSE(db.queryProgrammeDetailWithId(399));

  // A gateway reply whose parts cannot be read: success with nothing, nothing stored.
  for (const QByteArray& body : {QByteArray(R"({"status":0,"list":[{"name":"x","result":"{not json"}]})"),
                                QByteArray(R"({"status":0,"list":"none"})")}) {
    SCOPED_TRACE(body.toStdString());
    replyNext(kBatchPath, body);
    Result r;
    loader.getProgrammeDetailAndAudiosListDataFromServerWithPId(398, onData(r), onFailure(r));
    ASSERT_TRUE(spinUntil([&] { return r.calls() > 0; }));
    EXPECT_EQ(r.successes, 1);
    EXPECT_FALSE(r.programme);
    EXPECT_TRUE(r.list.isEmpty());
    EXPECT_FALSE(db.queryProgrammeDetailWithId(398));
  }

  // A body that is not JSON at all: the gateway request fails with an error.
  failNext(kBatchPath, QStringLiteral("body=malformed"));
  Result malformed;
  loader.getProgrammeDetailAndAudiosListDataFromServerWithPId(398, onData(malformed), onFailure(malformed));
  ASSERT_TRUE(spinUntil([&] { return malformed.calls() > 0; }));
  EXPECT_EQ(malformed.failures, 1);
  ASSERT_TRUE(malformed.error);
  EXPECT_FALSE(malformed.error->errorMessage().isEmpty());
}

TEST_F(LoaderProgrammeTest, FreshnessOfStoredRecords) {
  ScopedVirtualClock clock;
  const double now = Clock::current()->nowSeconds();
  const double lifetime = ZQSimpleDBCache::detailAndSectionsCacheTimeInterval();
  struct Case {
    double insertTime;
    bool fresh;
  } cases[] = {{0, false}, {now - 1, true}, {now - lifetime + 1, true}, {now - lifetime, false}, {now + 60, true}};
  for (const auto& c : cases) {
    ZQProgramme p;
    p.insertDBTime = c.insertTime;
    ZQProgrammeAudio a;
    a.insertDBTime = c.insertTime;
    EXPECT_EQ(loader.checkProgrammeDetailCacheIsValid(&p), c.fresh) << c.insertTime - now;
    EXPECT_EQ(loader.checkProgrammeAudioCacheIsValid(&a), c.fresh) << c.insertTime - now;
  }
  EXPECT_FALSE(loader.checkProgrammeDetailCacheIsValid(nullptr));
}

// The loader entry serves programmes from the programme loader by default.
TEST_F(LoaderProgrammeTest, EntryLoadsThroughTheProgrammeLoader) {
  storeProgramme(301);
  storeAudios(301, 2);
  auto entry = ZQPlayOriginalData::create();
  std::shared_ptr<ZQBaseModel> detail;
  QList<std::shared_ptr<ZQBaseModel>> list;
  entry->requestPlayOriginalDataWithProgrammeId(
      301, 0,
      [&](const auto& d, const auto& l) {
        detail = d;
        list = l;
      },
      [](auto) {});
  auto programme = std::dynamic_pointer_cast<ZQProgramme>(detail);
  ASSERT_TRUE(programme);
  EXPECT_EQ(programme->pId, 301);
  ASSERT_EQ(list.size(), 2);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQProgrammeAudio>(list.first()));
}

}  // namespace
}  // namespace zq::test::loader_test_programme
