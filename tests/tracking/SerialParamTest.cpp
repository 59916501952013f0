// The request serial: increments, its file, the filtered paths, the API records.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "platform/foundation/Paths.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq {
namespace {

// Asked anew on each call, because the folder depends on the recorder's current user.
QString serialFile() {
  return ZQUserTrackManager::shareUserTrackManager().getUserTrackFilePath() + "/serial_param_ref.rtf";
}

// A save happens when the serial reaches a number ending in 50, and it stores 150 more: 50 saves
// 200. Setting the serial writes nothing, and neither does the step to 49. The check for a missing
// file needs a root where no serial was saved before.
TEST(SerialParamTest, HalfwayThroughAHundredTheNextOneIsReserved) {
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  tracker.setSerialParam(48);
  EXPECT_EQ(tracker.nextSerialParam(), 49);
  EXPECT_FALSE(QFile::exists(serialFile()));
  EXPECT_EQ(tracker.nextSerialParam(), 50);
  EXPECT_EQ(ZQUserTrackManager::getSerialParam(), 200);
  tracker.setSerialParam(-51);
  EXPECT_EQ(tracker.nextSerialParam(), -50);  // not positive: nothing saved
  EXPECT_EQ(ZQUserTrackManager::getSerialParam(), 200);
}

// Each thread fills a vector of its own, so the recorder is the only thing they share. The sort is
// needed because adjacent_find compares neighbours only. The final value of 10000 also shows that
// no increment was lost.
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

// Runs only as the child of the test below: starts like a launch, then hands out serials
// as fast as it can, printing each once it is handed out, until it is killed.
TEST(SerialParamChild, HandsOutSerialsUntilKilled) {
  // The parent sets this variable for its child. In an ordinary run it is absent and the skip
  // returns here, before the endless loop below.
  const QByteArray root = qgetenv("ZQ_SERIAL_CHILD_ROOT");
  if (root.isEmpty()) GTEST_SKIP() << "runs as a child process only";
  Paths::setRoot(QString::fromLocal8Bit(root));
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  // Activation replaces this 0 with a start 100 above the saved number.
  tracker.setSerialParam(0);
  tracker.handleEnterApp();
  tracker.stopApiUpload();
  for (;;) {
    // The line is written only after nextSerialParam has returned, so any save belonging to that
    // number is already done. A direct write also leaves nothing in a process buffer, which
    // SIGKILL would discard.
    const std::string line = std::to_string(tracker.nextSerialParam()) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) std::_Exit(2);
  }
}

// Parent and child use the same root and therefore the same serial file. Even the shortest run,
// 150 numbers in a row, passes a number ending in 50 and so a save.
TEST(SerialParamTest, AKilledProcessNeverHandsOutASerialTheNextLaunchReuses) {
  for (const int killAfter : {150, 1000, 20000}) {
    SCOPED_TRACE(killAfter);
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("ZQ_SERIAL_CHILD_ROOT", Paths::root());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SerialParamChild.*"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    // Also ends when the child exits early; the check on the highest number then fails instead of
    // the loop hanging.
    while (out.count('\n') < killAfter && child.state() == QProcess::Running) {
      child.waitForReadyRead(5000);
      out += child.readAllStandardOutput();
    }
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    // The child may have printed more between the last read and the kill, and those numbers count
    // as handed out.
    out += child.readAllStandardOutput();
    qint64 highest = 0;
    for (const QByteArray& line : out.split('\n')) {
      // A line cut short by the kill reads as a smaller number, so it cannot raise the maximum.
      if (!line.isEmpty()) highest = std::max(highest, line.toLongLong());
    }
    ASSERT_GE(highest, killAfter);
    // The next launch starts 100 above the saved number.
    auto& tracker = ZQUserTrackManager::shareUserTrackManager();
    tracker.setSerialParam(0);
    tracker.handleEnterApp();
    tracker.stopApiUpload();
    // For example, a child killed at 649 had saved 700 when it reached 550; this launch starts at
    // 800 and hands out 801.
    EXPECT_GT(tracker.nextSerialParam(), highest);
  }
}

// Only a leading number counts: "456abc" reads as 456, and text without one reads as 0, just as an
// empty or missing file does. The sign is kept.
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

// Host and query do not matter, only whether a listed path occurs in the text. The path the
// recorder uploads to is on the list, while its neighbour under /upload is not.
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
  // The second record is the one inspected: it still carries 7, so recording an API call does not
  // advance the serial.
  const QStringList fields = records[1].split('|');
  ASSERT_EQ(fields.size(), 7);
  EXPECT_EQ(fields[0], "3498");
  EXPECT_EQ(fields[1], "7");
  EXPECT_EQ(fields[2], "");
  // Starts at the fifth field; the one before it is the time, which follows the real clock here.
  EXPECT_EQ(fields.mid(4), (QStringList{"5", "503", "3"}));
  // A strategy of 0 records nothing.
  ZQUserTrackManager::setStrategySource([](const QString&) { return std::optional<qint64>(0); });
  ZQUserTrackManager::updateAPITracksWithUrlString("abc", 1, 200, 0);
  // The source belongs to the shared recorder and would otherwise stay at 0 for later tests.
  ZQUserTrackManager::setStrategySource(nullptr);
  EXPECT_EQ(tracker.originalAPITracks().split(';').size(), 2);
  tracker.cleanApiTracks();
}

}  // namespace
}  // namespace zq
