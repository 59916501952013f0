// The request serial: increments, its file, the filtered paths, the API records.
#include <QFile>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "platform/foundation/Paths.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq {
namespace {

QString serialFile() {
  return ZQUserTrackManager::shareUserTrackManager().getUserTrackFilePath() + "/serial_param_ref.rtf";
}

TEST(SerialParamTest, EveryHundredthSerialSavesAHeadStart) {
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  tracker.setSerialParam(98);
  EXPECT_EQ(tracker.nextSerialParam(), 99);
  EXPECT_FALSE(QFile::exists(serialFile()));
  EXPECT_EQ(tracker.nextSerialParam(), 100);
  EXPECT_EQ(ZQUserTrackManager::getSerialParam(), 200);
  tracker.setSerialParam(-1);
  EXPECT_EQ(tracker.nextSerialParam(), 0);  // not a positive multiple: nothing saved
  EXPECT_EQ(ZQUserTrackManager::getSerialParam(), 200);
}

TEST(SerialParamTest, TwoThreadsNeverShareANumber) {
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  tracker.setSerialParam(0);
  constexpr int kEach = 5000;
  std::vector<qint64> a, b;
  a.reserve(kEach);
  b.reserve(kEach);
  std::thread one([&] { for (int i = 0; i < kEach; ++i) a.push_back(tracker.nextSerialParam()); });
  std::thread two([&] { for (int i = 0; i < kEach; ++i) b.push_back(tracker.nextSerialParam()); });
  one.join();
  two.join();
  std::vector<qint64> all = a;
  all.insert(all.end(), b.begin(), b.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  EXPECT_EQ(tracker.serialParam(), 2 * kEach);
  // The file holds the last save, which came from the last hundred.
  EXPECT_EQ(ZQUserTrackManager::getSerialParam(), 2 * kEach + 100);
}

TEST(SerialParamTest, SavedSerialIsReadFromTheStartOfTheText) {
  const struct {
    const char* content;
    qint64 value;
  } cases[] = {{"123", 123}, {"456abc", 456}, {"", 0}, {"abc", 0}, {"-7", -7}};
  for (const auto& c : cases) {
    QFile file(serialFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.content);
    file.close();
    EXPECT_EQ(ZQUserTrackManager::getSerialParam(), c.value) << c.content;
  }
  QFile::remove(serialFile());
  EXPECT_EQ(ZQUserTrackManager::getSerialParam(), 0);
}

TEST(SerialParamTest, FilteredPathsMatchAnywhereInTheUrl) {
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  EXPECT_EQ(tracker.filterAPIs().size(), 9);
  EXPECT_TRUE(tracker.isContainFilteredAPISinUrlString("http://h/zzharu/notify/getUnreadMsg.action?x=1"));
  EXPECT_TRUE(tracker.isContainFilteredAPISinUrlString("/upload/roadmap"));
  EXPECT_FALSE(tracker.isContainFilteredAPISinUrlString("/upload/playAndDown"));
  EXPECT_FALSE(tracker.isContainFilteredAPISinUrlString("/zzharu/userclient/ClientGetUserInfo.action"));
}

TEST(SerialParamTest, ApiRecordsAndPathCodes) {
  EXPECT_EQ(ZQUserTrackManager::getPathCodeWithUrl("abc"), "3498");
  EXPECT_EQ(ZQUserTrackManager::getPathCodeWithUrl(""), "040");
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  tracker.cleanApiTracks();
  tracker.setSerialParam(7);
  ZQUserTrackManager::updateAPITracksWithUrlString("abc", 120, 200, 0);
  ZQUserTrackManager::updateAPITracksWithUrlString("abc", 5, 503, 3);
  const QStringList records = tracker.originalAPITracks().split(';');
  ASSERT_EQ(records.size(), 2);
  const QStringList fields = records[1].split('|');
  ASSERT_EQ(fields.size(), 7);
  EXPECT_EQ(fields[0], "3498");
  EXPECT_EQ(fields[1], "7");
  EXPECT_EQ(fields[2], "");
  EXPECT_EQ(fields.mid(4), (QStringList{"5", "503", "3"}));
  // A strategy of 0 records nothing.
  ZQUserTrackManager::setStrategySource([](const QString&) { return std::optional<qint64>(0); });
  ZQUserTrackManager::updateAPITracksWithUrlString("abc", 1, 200, 0);
  ZQUserTrackManager::setStrategySource(nullptr);
  EXPECT_EQ(tracker.originalAPITracks().split(';').size(), 2);
  tracker.cleanApiTracks();
}

}  // namespace
}  // namespace zq
