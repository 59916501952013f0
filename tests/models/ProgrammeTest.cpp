// Programmes and their audios: parsers, merging fresh details, and conversions into the
// player's and downloader's records.
#include "Json.h"
#include "models/FreeFlowUrl.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"

#include <gtest/gtest.h>

using namespace zq;
using zq::test::json;

namespace {

// The reply that the detail, summary, search, recommend and combine tests all feed in. Keys that
// could be confused hold different values: "id" against "entityId" 77, and "playCount" 1000
// against "hot" 99, so a result shows which key a parser read. The id is 2^33 + 1, which would
// come out as 1 if it passed through 32 bits. "playCount" and "sections" are numbers written as
// text, so they also test the conversion.
const char* kDetail = R"({"id": 8589934593, "name": "节目", "author": 3, "announcer": "主播甲",
    "nickName": "up", "source": 2, "playCount": "1000", "cover": "p.jpg", "description": "d",
    "sections": "3", "length": 7200, "updateTime": 1462328430123, "typeName": "cat",
    "commentMean": "4.8", "commentCount": 6, "flag": 5, "isLike": 1, "rewarded": 1,
    "hot": 99, "entityId": 77})";

TEST(ProgrammeTest, DetailReplyFillsEveryMappedField) {
  const auto p = ZQProgramme::getProgrammeDetailWithDataSource(json(kDetail));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pId, 8589934593LL);
  EXPECT_EQ(p->name, "节目");
  EXPECT_EQ(p->author, "");  // a number is no author
  EXPECT_EQ(p->announcer, "主播甲");
  EXPECT_EQ(p->nickName, "up");
  EXPECT_EQ(p->sourceType, 2);
  EXPECT_EQ(p->playCount, 1000);
  EXPECT_EQ(p->cover, "p.jpg");
  EXPECT_EQ(p->desc, "d");
  EXPECT_EQ(p->sections, 3);
  EXPECT_EQ(p->totalLength, 7200);
  EXPECT_DOUBLE_EQ(p->updateTime, 1462328430123.0);  // milliseconds, unchanged
  EXPECT_EQ(p->category, "cat");
  EXPECT_EQ(p->commentMean, "4.8");
  EXPECT_EQ(p->commentCount, 6);
  EXPECT_EQ(p->pFlag, 5);
  EXPECT_EQ(p->like, 1);
  EXPECT_EQ(p->proReward, 1u);
  // No key of the reply carries this value. The detail parser sets it itself, which is why the
  // empty object below gives 1 as well.
  EXPECT_EQ(p->userOrder, 1);
  const auto bare = ZQProgramme::getProgrammeDetailWithDataSource(json("{}"));
  EXPECT_EQ(bare->name, "");
  // Stricter than the name check above, because a null QString also compares equal to "". A
  // missing description must stay null and not become an empty text.
  EXPECT_TRUE(bare->desc.isNull());
  EXPECT_EQ(bare->userOrder, 1);
  // A reply that is not an object gives no record, while "{}" gives one with default values.
  // Callers can therefore tell a bad reply from a sparse one.
  for (const QJsonValue& v : test::nonObjects()) {
    EXPECT_FALSE(ZQProgramme::getProgrammeDetailWithDataSource(v));
    EXPECT_FALSE(ZQProgramme::getProgrammeSummaryWithDataSource(v));
  }
}

TEST(ProgrammeTest, SummarySearchAndRecommendReadTheirOwnKeys) {
  const auto summary = ZQProgramme::getProgrammeSummaryWithDataSource(json(kDetail));
  // The summary takes its id from "entityId", not from the "id" that the detail parser uses.
  EXPECT_EQ(summary->pId, 77);
  // Stays 0 although the reply has both "playCount" and "hot", so the summary reads neither.
  EXPECT_EQ(summary->playCount, 0);
  EXPECT_TRUE(summary->desc.isNull());
  EXPECT_EQ(summary->userOrder, 0);
  EXPECT_EQ(summary->sections, 3);

  // The search parser takes a bare array, so the fixture is wrapped in brackets. The temporary
  // QByteArray lives until the end of the full expression, which keeps the constData() pointer
  // valid while json() reads it.
  const auto search = ZQProgramme::getSearchProgramListWithData(json(QByteArray(QByteArray("[") + kDetail + "]").constData()));
  ASSERT_TRUE(search);
  ASSERT_EQ(search->size(), 1);
  EXPECT_EQ(search->at(0)->pId, 8589934593LL);
  EXPECT_EQ(search->at(0)->author, QString());  // not a key of the search
  EXPECT_EQ(search->at(0)->announcer, QString());
  EXPECT_EQ(search->at(0)->playCount, 1000);
  EXPECT_EQ(search->at(0)->userOrder, 1);
  EXPECT_EQ(search->at(0)->like, 0);
  // An object is no search result and gives null, while an empty array is a result with no hits.
  EXPECT_FALSE(ZQProgramme::getSearchProgramListWithData(json("{}")));
  EXPECT_TRUE(ZQProgramme::getSearchProgramListWithData(json("[]"))->isEmpty());

  const auto recommended =
      ZQProgramme::parseRecommendProgramWithDataSource(json(QByteArray(QByteArray(R"({"list": [)") + kDetail + "]}").constData()));
  ASSERT_EQ(recommended.size(), 1);
  EXPECT_EQ(recommended[0]->playCount, 99);  // from "hot"
  EXPECT_EQ(recommended[0]->announcer, "主播甲");
  EXPECT_EQ(recommended[0]->nickName, QString());
  // This parser returns its list by value, so a reply of the wrong shape looks the same as one
  // with no recommendations.
  EXPECT_TRUE(ZQProgramme::parseRecommendProgramWithDataSource(json("[1]")).isEmpty());
}

TEST(ProgrammeTest, ListShapes) {
  for (const char* notObject : {"[]", "\"s\"", "null"}) {
    EXPECT_FALSE(ZQProgramme::getProgramsListWithData(json(notObject))) << notObject;
  }
  EXPECT_TRUE(ZQProgramme::getProgramsListWithData(json("{}"))->isEmpty());
  EXPECT_TRUE(ZQProgramme::getProgramsListWithData(json(R"({"list": []})"))->isEmpty());
  // The 5 is skipped without leaving a gap, so the programme with id 2 moves up to index 1.
  const auto list = ZQProgramme::getProgramsListWithData(json(R"({"list": [{"id": 1}, 5, {"id": 2}]})"));
  ASSERT_EQ(list->size(), 2);
  EXPECT_EQ(list->at(1)->pId, 2);
}

TEST(ProgrammeTest, CombineKeepsIdentityAndLocalFields) {
  ZQProgramme mine;
  mine.pId = 1;
  mine.like = 1;
  mine.userOrder = 2;
  mine.pType = 4;
  mine.downloadedAudioCount = 3;
  mine.setName("old");
  const auto fresh = ZQProgramme::getProgrammeDetailWithDataSource(json(kDetail));
  // The fixture has no key for these ids, so they are set by hand to give the merge something to
  // copy.
  fresh->announcerIds = {10, 11};
  mine.combineProgramme(*fresh);
  EXPECT_EQ(mine.pId, 1);
  EXPECT_EQ(mine.like, 1);
  EXPECT_EQ(mine.userOrder, 2);
  EXPECT_EQ(mine.pType, 4);
  // The fresh record has 5 here from "flag". The 0 shows that the merge leaves this field alone,
  // as it does the id and the local counters.
  EXPECT_EQ(mine.pFlag, 0);
  EXPECT_EQ(mine.downloadedAudioCount, 3);
  EXPECT_EQ(mine.name, "节目");
  EXPECT_EQ(mine.playCount, 1000);
  EXPECT_EQ(mine.cover, "p.jpg");
  EXPECT_EQ(mine.announcerIds, (QList<qint64>{10, 11}));
  EXPECT_EQ(mine.proReward, 1u);
}

TEST(ProgrammeTest, EqualityAndAlbum) {
  auto a = std::make_shared<ZQProgramme>();
  ZQProgramme b;
  a->pId = b.pId = 5;
  a->setName("x");
  b.setName("y");
  // Equality goes by id, so the different names do not matter.
  EXPECT_TRUE(a->isEqual(&b));
  ZQProgrammeAudio audio;
  audio.aId = 5;
  // The same id 5 on another class is not equal, and this has to hold from both sides, since each
  // class has its own comparison.
  EXPECT_FALSE(a->isEqual(&audio));
  EXPECT_FALSE(audio.isEqual(a.get()));

  a->sections = 12;
  a->like = 1;
  a->announcerIds = {3};
  const auto album = a->convertToAlbum();
  EXPECT_EQ(album->albumId(), 5);
  EXPECT_EQ(album->entityType, 2);
  EXPECT_EQ(album->trackCount, 12u);
  EXPECT_TRUE(album->isLiked());
  EXPECT_EQ(album->artistIds, (QList<qint64>{3}));
  // The album refers back to this very programme and not to a copy, so later changes to the
  // programme are visible through it.
  EXPECT_EQ(album->origin.get(), a.get());
}

TEST(ProgrammeAudioTest, ListConversionsAndProxy) {
  const auto audios = ZQProgrammeAudio::getProgrammeAudioListWithDataSource(json(R"({"list": [
      {"audioId": 8589934593, "name": "a", "section": 2, "length": 95, "path": "http://h/a.mp3",
       "size": 1024, "cover": null},
      {"audioId": 2, "cover": "x.jpg"}]})"));
  ASSERT_TRUE(audios);
  ASSERT_EQ(audios->size(), 2);
  const auto& a = *audios->at(0);
  EXPECT_EQ(a.aId, 8589934593LL);
  EXPECT_EQ(a.section, 2);
  EXPECT_EQ(a.length, 95);
  EXPECT_EQ(a.url, "http://h/a.mp3");
  EXPECT_EQ(a.size, 1024);
  EXPECT_TRUE(a.cover.isNull());
  EXPECT_EQ(audios->at(1)->cover, "x.jpg");
  EXPECT_FALSE(ZQProgrammeAudio::getProgrammeAudioListWithDataSource(json("[]")));
  EXPECT_TRUE(ZQProgrammeAudio::getProgrammeAudioListWithDataSource(json("{}"))->isEmpty());

  const auto item = a.convertToPlayItem();
  EXPECT_EQ(item->pId, 8589934593LL);
  EXPECT_DOUBLE_EQ(item->duration, 95.0);
  EXPECT_EQ(item->entityType, 2);
  EXPECT_EQ(item->pUrl, "http://h/a.mp3");
  // The fraction shows that the way back to whole seconds cuts off and does not round: 95.9 gives
  // 95, not 96.
  item->duration = 95.9;
  const auto back = ZQProgrammeAudio::convertToBaseModel(*item);
  EXPECT_EQ(back->length, 95);
  EXPECT_EQ(back->aId, 8589934593LL);

  EXPECT_EQ(a.convertToDownloadItem()->dSourceUrl, "http://h/a.mp3");
  // The provider is global state that the conversion consults while it builds the download
  // address. With none set, as in the line above, the plain address is used.
  setFreeFlowUrlProvider([](const QString& url) -> std::optional<QString> { return "proxy:" + url; });
  const auto download = a.convertToDownloadItem();
  // Cleared at once so that it cannot reach later conversions or tests. The item already holds the
  // address made during its conversion, so the checks below still see the proxied one.
  setFreeFlowUrlProvider(nullptr);
  EXPECT_EQ(download->dSourceUrl, "proxy:http://h/a.mp3");
  EXPECT_EQ(download->dId, 8589934593LL);
  EXPECT_EQ(download->fileSize, 1024);
  EXPECT_EQ(download->dSection, 2);
  EXPECT_EQ(download->dHasLyric, 0);
  // A provider that reports the proxy off leaves the address as it is.
  setFreeFlowUrlProvider([](const QString&) -> std::optional<QString> { return std::nullopt; });
  EXPECT_EQ(a.convertToDownloadItem()->dSourceUrl, "http://h/a.mp3");
  setFreeFlowUrlProvider(nullptr);
}

}  // namespace
