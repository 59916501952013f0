// The track recorder: page and API records, their buffers, the track files and the chunks
// taken out of them, the serial number across activations, the user change.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <thread>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "TrackTestSupport.h"
#include "account/ZQUserManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

using RecorderTest = TrackTest;

// 2016-08-01 00:00 at UTC+8 plus `seconds`.
QDateTime trackEpochPlus(double seconds) {
  // The fraction is added before the scaling to milliseconds, so trackEpochPlus(100.9) lands about
  // 900 ms into second 100. Fractional inputs let a test tell truncation from rounding.
  return QDateTime::fromMSecsSinceEpoch(qint64((1469980800.0 + seconds) * 1000), Qt::UTC);
}

// The clock stands at 100.9 and the records say 100, so seconds are cut, not rounded. Marks may be
// strings or integers, list parameters are joined with commas, and a parameter that is not a list
// leaves the third field empty. The call by view id with "x" adds no record and, just as
// important, no stray separator.
TEST_F(RecorderTest, PageRecordsJoinWithoutLeadingOrTrailingSeparator) {
  ScopedVirtualClock clock;
  clock->setNow(trackEpochPlus(100.9));
  ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("e3"));
  ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("b1"), QVariantList{1, 2});
  ZQUserTrackManager::updateUserTrackWithViewMark(7, QStringLiteral("not a list"));
  ZQUserTrackManager::updateUserTrackWithViewId(QStringLiteral("x"), QVariantList{1});
  EXPECT_EQ(tracker().originalTrackString(), "e3|100|;b1|100|1,2;7|100|");
}

// The fixture's strategy source looks into the strategies map at each call, so changing the map
// takes effect without telling the recorder. A stored 0 switches off page and API records alike. A
// missing entry reads as -11, which is a different state: recording goes on.
TEST_F(RecorderTest, StrategyZeroRecordsNothingAndAMissingOneRecords) {
  strategies["logWriteUpload"] = 0;
  ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("e3"));
  ZQUserTrackManager::updateAPITracksWithUrlString(QStringLiteral("/a"), 1, 200, 0);
  EXPECT_TRUE(tracker().originalTrackString().isEmpty());
  EXPECT_TRUE(tracker().originalAPITracks().isEmpty());
  EXPECT_EQ(tracker().uploadStrategy(), 0);
  strategies.remove("logWriteUpload");
  EXPECT_EQ(tracker().uploadStrategy(), -11);
  ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("e3"));
  EXPECT_FALSE(tracker().originalTrackString().isEmpty());
}

// Seven fields with six separators: path code 3498, serial 41, a field left empty, second 5, then
// the three numbers of the call in their order. The empty third field must stay, since readers
// find the later ones by position.
TEST_F(RecorderTest, ApiRecordCarriesCodeSerialTimeAndStatuses) {
  ScopedVirtualClock clock;
  clock->setNow(trackEpochPlus(5));
  tracker().setSerialParam(41);
  ZQUserTrackManager::updateAPITracksWithUrlString(QStringLiteral("abc"), 12, 200, 3);
  EXPECT_EQ(tracker().originalAPITracks(), "3498|41||5|12|200|3");
}

// In a hash with multiplier 31 the units add up to 2325*923521 + 9*29791 + 30*961 + 12*31 + 2 =
// 2147483648, one more than a signed 32-bit integer holds, so it wraps to -2^31. The empty text,
// whose remainder is plainly 0, gives the same ending: "040" there, "540" here.
TEST_F(RecorderTest, PathCodeOfTheMostNegativeHashIsZero) {
  // The low 32 bits of the hash of these five code units are -2^31, whose absolute value
  // stays negative; its remainder counts as 0.
  const QChar units[] = {QChar(2325), QChar(9), QChar(30), QChar(12), QChar(2)};
  // The length is passed because the array has no terminating null.
  EXPECT_EQ(ZQUserTrackManager::getPathCodeWithUrl(QString(units, 5)), "540");
}

// The saved number runs ahead of the ones handed out, so a process that dies without saving cannot
// cause a repeat. Activation turns the saved 300 into a start of 400 and saves that. At 550 the
// reservation moves to 700, and the numbers up to 649 are handed out under it; a restart then
// begins at 800, above them all.
TEST_F(RecorderTest, SerialResumesAboveEverySentNumberAfterActivation) {
  ZQUserTrackManager::saveSerialParam(300);
  tracker().setSerialParam(0);  // a fresh process
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kApplicationDidBecomeActiveNotification));
  EXPECT_EQ(ZQUserTrackManager::getSerialParam(), 400);
  EXPECT_EQ(tracker().nextSerialParam(), 401);
  // This sets only the number in memory; the file still says 400 until the step to 550 saves 700.
  tracker().setSerialParam(549);
  EXPECT_EQ(tracker().nextSerialParam(), 550);
  EXPECT_EQ(ZQUserTrackManager::getSerialParam(), 700);
  // Restart: the next activation starts above the saved head start.
  tracker().setSerialParam(0);
  tracker().handleEnterApp();
  EXPECT_EQ(tracker().serialParam(), 800);
  tracker().stopApiUpload();
}

// The separator goes in only between existing content and a non-empty addition: "x" plus "y" gives
// "x;y", while adding "" changes nothing. A stray separator would matter, because it counts as a
// further record.
TEST_F(RecorderTest, AddingToATrackFileNeverLeavesAnEmptyRecord) {
  tracker().saveUserTrackWithFileName("review_track", "x");
  EXPECT_EQ(file("review_track"), "x");
  tracker().saveUserTrackWithFileName("review_track", "y");
  EXPECT_EQ(file("review_track"), "x;y");
  tracker().saveUserTrackWithFileName("review_track", "");
  EXPECT_EQ(file("review_track"), "x;y");
  tracker().clearFileContentWithFile("review_track");
  // Asked directly, since the fixture's file() turns a missing value into an empty string and
  // would hide the difference.
  EXPECT_FALSE(tracker().getOldTrackWithFile("review_track").has_value());
}

// The count is the number of separators plus one, and 0 for an empty text. Empty records therefore
// count too: "a;b;" has two separators and gives 3.
TEST_F(RecorderTest, RecordCounts) {
  const struct {
    const char* text;
    qint64 count;
  } cases[] = {{"", 0}, {"a|1|", 1}, {"a;;b", 3}, {"a;b;", 3}};
  for (const auto& c : cases) EXPECT_EQ(ZQUserTrackManager::getTracksCountOfTrack(c.text), c.count) << c.text;
}

// One call takes up to five chunks. Seven records in threes give chunks of 3, 3 and 1 and leave no
// content behind. Twenty in threes give five full chunks, r0 to r14, and r15 to r19 stay in the
// file for a later call.
TEST_F(RecorderTest, ChunksTakeAtMostFiveOfNRecordsOldestFirst) {
  tracker().saveUserTrackWithFileName("api_track", records(0, 7));
  auto chunks = tracker().getArrayWithTracksFile("api_track", 3);
  ASSERT_TRUE(chunks);
  EXPECT_EQ(*chunks, QStringList({"r0;r1;r2", "r3;r4;r5", "r6"}));
  EXPECT_FALSE(tracker().getOldTrackWithFile("api_track").has_value());

  tracker().saveUserTrackWithFileName("api_track", records(0, 20));
  chunks = tracker().getArrayWithTracksFile("api_track", 3);
  ASSERT_TRUE(chunks);
  ASSERT_EQ(chunks->size(), 5);
  EXPECT_EQ(chunks->last(), "r12;r13;r14");
  EXPECT_EQ(file("api_track"), records(15, 20));

  // No usable chunk size: nothing leaves the file.
  EXPECT_FALSE(tracker().getArrayWithTracksFile("api_track", 0).has_value());
  EXPECT_EQ(file("api_track"), records(15, 20));
  EXPECT_FALSE(tracker().getArrayWithTracksFile("review_track", 3).has_value());
}

// Each round takes five chunks of one record, so 300 rounds remove 1500 of the 2000 and r1500 to
// r1999 must remain. The file is never emptied on purpose, which makes every missing or empty
// sighting a gap.
TEST_F(RecorderTest, TakingChunksReplacesTheFileInOneStep) {
  // A reader stands in for a crash at any moment: the file it sees must always hold the
  // records not yet taken, never be missing or empty.
  tracker().saveUserTrackWithFileName("api_track", records(0, 2000));
  const QString path = tracker().getUserTrackFilePath() + "/api_track.rtf";
  std::atomic<bool> done{false};
  std::atomic<int> gaps{0};
  std::thread reader([&] {
    while (!done.load()) {
      // Built anew on each pass, because QFileInfo caches what it has read about a file.
      const QFileInfo info(path);
      if (!info.exists() || info.size() == 0) ++gaps;
    }
  });
  for (int round = 0; round < 300; ++round) ASSERT_TRUE(tracker().getArrayWithTracksFile("api_track", 1));
  // Set before the join, as the reader loops until it sees the flag.
  done = true;
  reader.join();
  EXPECT_EQ(gaps.load(), 0);
  EXPECT_EQ(file("api_track"), records(1500, 2000));
}

// The notice alone does not drop anything; the recorder acts when the active id differs from its
// own. On a real change the page buffer and both track files go and the serial in memory returns
// to 0. The old user's serial file stays, so numbering can resume above the saved 900 if that user
// comes back.
TEST_F(RecorderTest, UserChangeDropsTheOldUsersTracksButKeepsItsSerial) {
  ZQUserManager::shareUserManager().setActiveUserId(-10000);
  tracker().saveUserTrackWithFileName("review_track", "p");
  tracker().saveUserTrackWithFileName("api_track", "a");
  ZQUserTrackManager::saveSerialParam(900);
  tracker().setSerialParam(950);
  ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("e3"));

  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));  // same id
  EXPECT_EQ(file("review_track"), "p");
  EXPECT_EQ(tracker().serialParam(), 950);

  // Taken before the change, because afterwards the recorder's path points to the new user's
  // folder.
  const QString oldFolder = tracker().getUserTrackFilePath();
  ZQUserManager::shareUserManager().setActiveUserId(77);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  EXPECT_EQ(tracker().curUserId(), 77);
  EXPECT_EQ(tracker().serialParam(), 0);
  EXPECT_TRUE(tracker().originalTrackString().isEmpty());
  EXPECT_FALSE(QFile::exists(oldFolder + "/review_track.rtf"));
  EXPECT_FALSE(QFile::exists(oldFolder + "/api_track.rtf"));
  EXPECT_TRUE(QFile::exists(oldFolder + "/serial_param_ref.rtf"));
  EXPECT_TRUE(tracker().getUserTrackFilePath().endsWith("/user_track_77"));
  // The user manager is shared by the whole process and the fixture resets only the recorder's id,
  // so the test puts this one back itself.
  ZQUserManager::shareUserManager().setActiveUserId(-10000);
}

// Termination writes the buffers to their files. Six separators in the API file mean exactly one
// record of seven fields.
TEST_F(RecorderTest, TerminationFilesBothBuffers) {
  ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("e3"));
  ZQUserTrackManager::updateAPITracksWithUrlString(QStringLiteral("/a"), 1, 200, 0);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kApplicationWillTerminateNotification));
  EXPECT_TRUE(file("review_track").startsWith("e3|"));
  EXPECT_EQ(file("api_track").count('|'), 6);
  EXPECT_TRUE(tracker().originalTrackString().isEmpty());
  EXPECT_TRUE(tracker().originalAPITracks().isEmpty());
}

// Page marks and segment marks are looked up separately: ZQBookDetailVC has a page mark but no
// segment mark. An unknown class gives no value.
TEST_F(RecorderTest, MarkTablesKnowTheirClassesOnly) {
  EXPECT_TRUE(tracker().getNormalViewMarkOfUserTrackWithClassName("ZQBookDetailVC").has_value());
  EXPECT_FALSE(tracker().getNormalViewMarkOfUserTrackWithClassName("ZQNoSuchVC").has_value());
  EXPECT_TRUE(tracker().getSegmentViewMarkOfUserTrackWithClassName("ZQSubCategoryVC").has_value());
  EXPECT_FALSE(tracker().getSegmentViewMarkOfUserTrackWithClassName("ZQBookDetailVC").has_value());
}

}  // namespace
}  // namespace zq::test
