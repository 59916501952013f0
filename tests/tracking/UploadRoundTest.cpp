// Upload rounds of the recorder against a poster the test answers: when rounds run, what
// they send, and where records go after success and failure.
#include <gtest/gtest.h>

#include "TrackTestSupport.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Inflate.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

using UploadRoundTest = TrackTest;

// The tests check the outcome right after this call, so they rely on the observers having run when
// it returns.
void post(const char* name) { NotificationCenter::defaultCenter().post(QString::fromLatin1(name)); }

// The marks start again at p0 on each call, so a second call repeats the names of the first.
void recordPages(int n) {
  for (int i = 0; i < n; ++i) ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("p%1").arg(i));
}

// Mode 3 would allow the upload, but without a network the buffers go to their files instead. The
// second resign finds them empty: the page file keeps its count of 2 and no API file appears.
TEST_F(UploadRoundTest, ResignWithoutNetworkFilesBuffersAndSendsNothing) {
  strategies["logWriteUpload"] = 3;
  network->setStatus(NetworkInfo::NotReachable);
  recordPages(2);
  post(kApplicationWillResignActiveNotification);
  EXPECT_TRUE(uploads.empty());
  EXPECT_EQ(ZQUserTrackManager::getTracksCountOfTrack(file("review_track")), 2);
  EXPECT_TRUE(tracker().originalTrackString().isEmpty());
  // Empty buffers add no empty record to a file that has content.
  post(kApplicationWillResignActiveNotification);
  EXPECT_EQ(ZQUserTrackManager::getTracksCountOfTrack(file("review_track")), 2);
  EXPECT_FALSE(tracker().getOldTrackWithFile("api_track").has_value());
}

// Mode 2 sends on Wi-Fi only, mode 3 also on the mobile network, and mode 1 or a missing mode
// sends nothing. The rounds are started here by the login notice.
TEST_F(UploadRoundTest, ModeDecidesWhetherResignUploads) {
  const struct {
    std::optional<qint64> mode;
    NetworkInfo::Status status;
    bool sends;
  } cases[] = {
      {2, NetworkInfo::ReachableViaWiFi, true},  {2, NetworkInfo::ReachableViaWWAN, false},
      {3, NetworkInfo::ReachableViaWWAN, true},  {1, NetworkInfo::ReachableViaWiFi, false},
      {std::nullopt, NetworkInfo::ReachableViaWiFi, false},
  };
  for (const auto& c : cases) {
    if (c.mode) strategies["logWriteUpload"] = *c.mode; else strategies.remove("logWriteUpload");
    network->setStatus(c.status);
    // The upload held from an earlier row is dropped unanswered. The third row must still send, so
    // cleanTrack has to leave the recorder ready for a new round.
    uploads.clear();
    tracker().cleanTrack();
    recordPages(1);
    post(kWillLoginNotice);
    EXPECT_EQ(uploads.size(), c.sends ? 1u : 0u) << c.mode.value_or(-11) << " " << c.status;
    // Without an upload the records stay in memory.
    if (!c.sends) {
      EXPECT_FALSE(tracker().originalTrackString().isEmpty());
    }
  }
}

// The strategy table is empty, a state in which the automatic round sends nothing. The manual
// notice sends both buffers, pages first and API records second.
TEST_F(UploadRoundTest, ManualUploadIgnoresTheMode) {
  recordPages(1);
  ZQUserTrackManager::updateAPITracksWithUrlString(QStringLiteral("/a"), 1, 200, 0);
  post(kWillManuallyUploadNotice);
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0].path, "/upload/roadmap?type=path&isGzip=0");
  EXPECT_TRUE(uploads[1].path.startsWith("/upload/roadmap?type=api&"));
}

// The buffer is p0;p1 when sent and p0;p1;p0 when the answer comes. Success cuts off the two sent
// records at the front, so the remaining p0 is the later one. Clearing the whole buffer here would
// lose it.
TEST_F(UploadRoundTest, SuccessRemovesExactlyTheSentRecords) {
  recordPages(2);
  tracker().uploadCurrentBehaviour();
  ASSERT_EQ(uploads.size(), 1u);
  recordPages(1);  // arrives while the upload runs
  // A second round while the buffer is in flight does not send it twice.
  tracker().uploadCurrentBehaviour();
  EXPECT_EQ(uploads.size(), 1u);
  uploads[0].success();
  EXPECT_TRUE(tracker().originalTrackString().startsWith("p0|"));
  EXPECT_EQ(ZQUserTrackManager::getTracksCountOfTrack(tracker().originalTrackString()), 1);
  EXPECT_FALSE(tracker().getOldTrackWithFile("review_track").has_value());
}

// The record that arrived during the upload goes to the file together with the two sent ones,
// which makes three and leaves the buffer empty.
TEST_F(UploadRoundTest, FailureMovesTheWholeBufferToItsFile) {
  recordPages(2);
  tracker().uploadCurrentBehaviour();
  recordPages(1);
  uploads[0].failure();
  EXPECT_TRUE(tracker().originalTrackString().isEmpty());
  EXPECT_EQ(ZQUserTrackManager::getTracksCountOfTrack(file("review_track")), 3);
}

// The 450 records leave as chunks of 200, 200 and 50, and the file is empty as soon as they are
// sent, so another round cannot send them again. Each chunk is answered for itself: only the
// second fails, and only r200 to r399 return.
TEST_F(UploadRoundTest, ChunksLeaveTheFileAndComeBackOnlyOnFailure) {
  strategies["uploadSizeLimit"] = 1;  // 200 records per chunk
  tracker().saveUserTrackWithFileName("api_track", records(0, 450));
  tracker().uploadCurrentAPITracks();  // empty buffer: only the file's chunks
  ASSERT_EQ(uploads.size(), 3u);
  EXPECT_FALSE(tracker().getOldTrackWithFile("api_track").has_value());
  EXPECT_TRUE(uploads[0].gzip);
  EXPECT_EQ(uploads[0].path, "/upload/roadmap?type=api&isGzip=1");
  EXPECT_EQ(inflateBody(uploads[0].body, ContentCoding::Gzip).value_or(QByteArray()), records(0, 200).toUtf8());
  EXPECT_FALSE(uploads[2].gzip);  // 50 records
  uploads[0].success();
  uploads[1].failure();
  uploads[2].success();
  EXPECT_EQ(file("api_track"), records(200, 400));
}

// The limit is inclusive: 99 records go plain, 100 go compressed, and isGzip in the path must
// agree with the body.
TEST_F(UploadRoundTest, BodiesOfAHundredRecordsOrMoreAreCompressed) {
  for (int n : {99, 100}) {
    uploads.clear();
    tracker().uploadSingleTrack(records(0, n), "path", [] {}, [] {});
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].gzip, n >= 100);
    EXPECT_EQ(uploads[0].path, QStringLiteral("/upload/roadmap?type=path&isGzip=%1").arg(n >= 100 ? 1 : 0));
  }
  uploads.clear();
  bool called = false;
  // An empty text posts nothing and runs neither callback, so a caller cannot wait for one in that
  // case.
  tracker().uploadSingleTrack(QString(), "path", [&] { called = true; }, [&] { called = true; });
  EXPECT_TRUE(uploads.empty());
  EXPECT_FALSE(called);
}

// The interval is in seconds and the clock in milliseconds: nothing is due at 29'000, and the next
// 1'000 completes the 30. The mode and the interval are set before entering the app, which is when
// the timer starts.
TEST_F(UploadRoundTest, PeriodicTickMovesApiRecordsInsteadOfCopyingThem) {
  ScopedVirtualClock clock;
  strategies["logWriteUpload"] = 2;
  strategies["wifiUploadInterval"] = 30;
  tracker().handleEnterApp();
  EXPECT_TRUE(tracker().isApiUploadTimerRunning());
  ZQUserTrackManager::updateAPITracksWithUrlString(QStringLiteral("/a"), 1, 200, 0);
  clock->advance(29'000);
  // The tick's work goes through the main queue, so advancing the clock is not enough to see its
  // result.
  drainMainQueue();
  EXPECT_TRUE(uploads.empty());
  clock->advance(1'000);
  drainMainQueue();
  ASSERT_EQ(uploads.size(), 1u);
  uploads[0].failure();
  // After the failure the record is in the file and no longer in the buffer. Present in both, it
  // would be sent twice.
  EXPECT_TRUE(tracker().originalAPITracks().isEmpty());
  EXPECT_EQ(ZQUserTrackManager::getTracksCountOfTrack(file("api_track")), 1);

  ZQUserTrackManager::updateAPITracksWithUrlString(QStringLiteral("/b"), 1, 200, 0);
  clock->advance(30'000);
  drainMainQueue();
  // The count includes the first upload, so this tick added exactly one.
  ASSERT_EQ(uploads.size(), 2u);
  uploads[1].success();
  EXPECT_TRUE(tracker().originalAPITracks().isEmpty());

  post(kApplicationWillResignActiveNotification);
  EXPECT_FALSE(tracker().isApiUploadTimerRunning());
}

// Entering the app checks mode and network each time: on the same mobile network mode 2 starts no
// timer, and after the change to 3 the next entry does.
TEST_F(UploadRoundTest, NoTimerWhereTheModeForbidsUploads) {
  strategies["logWriteUpload"] = 2;
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  tracker().handleEnterApp();
  EXPECT_FALSE(tracker().isApiUploadTimerRunning());
  strategies["logWriteUpload"] = 3;
  tracker().handleEnterApp();
  EXPECT_TRUE(tracker().isApiUploadTimerRunning());
  tracker().stopApiUpload();
}

}  // namespace
}  // namespace zq::test
