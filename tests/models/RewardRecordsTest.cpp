// The tipping statistics and tip records: their readings from reply objects, odd shapes
// and hostile values included.
#include <gtest/gtest.h>

#include <limits>

#include "Json.h"
#include "models/ZQRewardCount.h"
#include "models/ZQRewardRecord.h"

namespace zq::test::reward_records_test {
namespace {

TEST(RewardRecords, RecordFieldsFromTheirKeys) {
  const auto list = ZQRewardRecord::convetToRewarRecordArrayFromDataSource(json(R"({"list": [
      {"id": 9, "name": "青石街旧事", "userId": 2001, "userName": "小鲸鱼", "cover": "http://c/1.jpg",
       "flag": 49152, "amount": 1500, "leaveMsg": "好听", "createTime": 1797600000000},
      {"id": 7, "amount": 150},
      {"id": "8", "amount": "250", "createTime": "1797600000000", "flag": "16384"}]})"));
  ASSERT_EQ(list.size(), 3);
  const ZQRewardRecord& full = *list[0];
  EXPECT_EQ(full.referId, 9u);
  EXPECT_EQ(full.recordName, "青石街旧事");
  EXPECT_EQ(full.userId, 2001u);
  EXPECT_EQ(full.userNick, "小鲸鱼");
  EXPECT_EQ(full.userCover, "http://c/1.jpg");
  EXPECT_EQ(full.userFlag, 0xC000u);
  EXPECT_EQ(full.rewardAmount, 1500u);
  EXPECT_EQ(full.rewardMsg, "好听");
  EXPECT_EQ(full.rewardTime, 1797600000000.0);
  // Missing members stay at 0 and absent.
  EXPECT_EQ(list[1]->referId, 7u);
  EXPECT_EQ(list[1]->rewardAmount, 150u);
  EXPECT_EQ(list[1]->rewardTime, 0.0);
  EXPECT_TRUE(list[1]->userNick.isNull());
  EXPECT_TRUE(list[1]->rewardMsg.isNull());
  // Digits as text read as the numbers would.
  EXPECT_EQ(list[2]->referId, 8u);
  EXPECT_EQ(list[2]->rewardAmount, 250u);
  EXPECT_EQ(list[2]->rewardTime, full.rewardTime);
  EXPECT_EQ(list[2]->userFlag, 0x4000u);
}

TEST(RewardRecords, CountFieldsAndOrder) {
  const auto list = ZQRewardCount::convertToRewarCountArrayFromDataSource(json(R"({"status": 0, "list": [
      {"name": "总计", "startTime": 1, "endTime": 9, "amount": 1000},
      {"name": "3天前", "startTime": "2", "endTime": 3.5, "amount": "500"}]})"));
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0]->countName, "总计");
  EXPECT_EQ(list[0]->countAmount, 1000u);
  EXPECT_EQ(list[1]->countName, "3天前");
  EXPECT_EQ(list[1]->startTime, 2.0);
  EXPECT_EQ(list[1]->endTime, 3.5);
  EXPECT_EQ(list[1]->countAmount, 500u);
}

TEST(RewardRecords, OddShapesGiveWhatCanBeRead) {
  // Replies that hold no list: nothing, and no failure.
  QList<QJsonValue> empty = nonObjects();
  empty << json(R"({})") << json(R"({"list": []})") << json(R"({"list": {"id": 1}})") << json(R"({"list": "[]"})")
        << json(R"({"list": null})");
  for (const QJsonValue& reply : empty) {
    EXPECT_TRUE(ZQRewardRecord::convetToRewarRecordArrayFromDataSource(reply).isEmpty());
    EXPECT_TRUE(ZQRewardCount::convertToRewarCountArrayFromDataSource(reply).isEmpty());
  }
  // Elements that are not objects are skipped.
  const auto mixed = ZQRewardRecord::convetToRewarRecordArrayFromDataSource(
      json(R"({"list": [1, "x", null, [], {"id": 3}, true]})"));
  ASSERT_EQ(mixed.size(), 1);
  EXPECT_EQ(mixed[0]->referId, 3u);
}

TEST(RewardRecords, HostileValues) {
  struct Case {
    const char* amount;
    quint64 expected;
  };
  const Case cases[] = {
      {"18446744073709551615", std::numeric_limits<quint64>::max()},  // 2^64 − 1 as a JSON number
      {"1e300", std::numeric_limits<quint64>::max()},
      {"\"abc\"", 0},
      {"\"\"", 0},
      {"{}", 0},
      {"12.9", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const QByteArray text = QByteArray(R"({"list": [{"amount": )") + c.amount + "}]}";
    const auto records = ZQRewardRecord::convetToRewarRecordArrayFromDataSource(json(text.constData()));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0]->rewardAmount, c.expected);
    const auto counts = ZQRewardCount::convertToRewarCountArrayFromDataSource(json(text.constData()));
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts[0]->countAmount, c.expected);
  }
  // A negative amount is read as the platform reads it into an unsigned field; it is
  // still a value, never a crash.
  const auto negative = ZQRewardRecord::convetToRewarRecordArrayFromDataSource(json(R"({"list": [{"amount": -5}]})"));
  ASSERT_EQ(negative.size(), 1);
  // Long texts stay whole.
  const QString name(1000, QChar(0x540D));
  const QByteArray body = QByteArray(R"({"list": [{"userName": ")") + name.toUtf8() + R"("}]})";
  EXPECT_EQ(ZQRewardRecord::convetToRewarRecordArrayFromDataSource(json(body.constData())).value(0)->userNick, name);
}

}  // namespace
}  // namespace zq::test::reward_records_test
