// Track uploads against the local service's "/upload/roadmap": what arrives, and where the
// records are after each kind of reply.
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "base/Security.h"
#include "platform/net/HttpClient.h"
#include "platform/device/DeviceIdentifiers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "support/TestSupport.h"
#include "tracking/ZQUserTrackManager.h"
#include "tracking/report/ZQUserTrackHTTPClient.h"

namespace zq::test::track_upload_service_test {
namespace {

// Follows track records from the moment a mark is recorded to where they end up: gone once the
// service accepts them, filed in review_track when the reply brings no acceptance. The tests
// compare what the service received with what the shared tracker still holds in memory and in that
// file. Because the tracker is one object for the whole process, the fixture empties its stores
// before each test and takes its static settings out afterwards.
QString host(const LocalService& s) { return QStringLiteral("127.0.0.1:%1").arg(s.port()); }

class TrackUploadServiceTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    ASSERT_NE(service, nullptr);
    startRoles(host(*service), host(*service), host(*service));
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    // A device id whose Base64 form holds "+", "/" and "=".
    ids->setAdvertisingIdentifier(QStringLiteral("FBFF0000-0000-4000-8000-00000000003E>?"));
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok 1&x"));
    // The return type is spelled out because the two branches return an int and std::nullopt, from
    // which no common type could be deduced.
    ZQUserTrackManager::setStrategySource([](const QString& mark) -> std::optional<qint64> {
      if (mark == QLatin1String("uploadSizeLimit")) return 1;
      return std::nullopt;
    });
    ZQUserTrackHTTPClient::install();
    tracker().setCurUserId(kAnonymousUserId);
    // Track, API records and file are cleared by separate calls; a record left in one of them by
    // an earlier test could turn up in this one's checks.
    tracker().cleanTrack();
    tracker().cleanApiTracks();
    tracker().clearFileContentWithFile("review_track");
  }
  void TearDown() override {
    tracker().stopApiUpload();
    tracker().cleanTrack();
    tracker().cleanApiTracks();
    // The poster and the strategy source are static settings that would otherwise stay in force
    // after this fixture.
    ZQUserTrackManager::setTrackPoster(nullptr);
    ZQUserTrackManager::setStrategySource(nullptr);
    ZQUserManager::shareUserManager().setToken(QString());
    ApiTest::TearDown();
  }
  static ZQUserTrackManager& tracker() { return ZQUserTrackManager::shareUserTrackManager(); }
  QJsonArray received() { return control(*service, "/_test/received?path=/upload/roadmap")["list"].toArray(); }
  // A missing text and an empty one both read as an empty string here.
  QString fileText() { return tracker().getOldTrackWithFile("review_track").value_or(QString()); }
  // Waits until `n` uploads arrived and every upload's reply has been handled.
  bool waitForUploads(int n) {
    // Both conditions are needed. The service can list an upload while its reply is still on the
    // way, and an operation count of 0 alone would also hold before the first request starts.
    return spinUntil([&] { return received().size() >= n && HttpClient::shared().operationCount() == 0; }, 10000);
  }

  LocalService* service = nullptr;
};

TEST_F(TrackUploadServiceTest, LargeBodiesArriveCompressedAndLeaveOnceAccepted) {
  // 150 records make a body large enough to be compressed; the single record of the next test goes
  // out plain.
  for (int i = 0; i < 150; ++i) ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("m%1").arg(i));
  // Copied before the upload, because acceptance empties the tracker's text.
  const QString sent = tracker().originalTrackString();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kWillManuallyUploadNotice));
  ASSERT_TRUE(waitForUploads(1));
  const QJsonArray list = received();
  ASSERT_EQ(list.size(), 1);
  const QJsonObject upload = list[0].toObject();
  EXPECT_EQ(upload["contentEncoding"].toString(), "gzip");
  EXPECT_TRUE(upload["unpacked"].toBool());
  EXPECT_EQ(upload["contentType"].toString(), "application/octet-stream");
  // Compares the unpacked body with the copy, so compression must neither lose nor reorder a
  // record.
  EXPECT_EQ(upload["text"].toString(), sent);
  const QJsonObject query = upload["query"].toObject();
  EXPECT_EQ(query["type"].toString(), "path");
  EXPECT_EQ(query["isGzip"].toString(), "1");
  // Base64 signs here, and the space and "&" in the token below, survive only if the query values
  // are percent-encoded: a bare "&" would split the token in two.
  EXPECT_EQ(query["imei"].toString(), BASE64Encode(ids->advertisingIdentifier()));
  EXPECT_EQ(query["token"].toString(), "tok 1&x");
  EXPECT_TRUE(tracker().originalTrackString().isEmpty());
  EXPECT_TRUE(fileText().isEmpty());
  // Nothing is left to send a second time.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kWillManuallyUploadNotice));
  // Runs work the notice may have queued, so that the following check does not look before a
  // request could start.
  drainMainQueue();
  EXPECT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(received().size(), 1);
}

TEST_F(TrackUploadServiceTest, SmallBodiesGoPlainWithoutContentEncoding) {
  ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("e3"));
  tracker().uploadCurrentBehaviour();
  ASSERT_TRUE(waitForUploads(1));
  const QJsonObject upload = received()[0].toObject();
  // A missing value also reads as an empty string, so this holds when no such header was sent.
  EXPECT_EQ(upload["contentEncoding"].toString(), "");
  EXPECT_FALSE(upload["unpacked"].toBool());
  EXPECT_EQ(upload["query"].toObject()["isGzip"].toString(), "0");
  EXPECT_TRUE(upload["text"].toString().startsWith("e3|"));
}

TEST_F(TrackUploadServiceTest, EveryReplyWithoutAcceptanceKeepsTheRecords) {
  // Each rule makes the service answer in a different way. The records must be kept in every case,
  // but only status 481 is expected to post the auto-login notice.
  const struct {
    const char* rule;
    bool relogin;
  } cases[] = {
      {"status=503", false},
      {"status=481", true},
      {"content=%7B%7D", false},                            // HTTP 200 without a verdict
      {"content=%7B%22status%22%3A1%2C%22msg%22%3A%22x%22%7D", false},  // refused
      {"drop=1", false},
  };
  for (const auto& c : cases) {
    control(*service, "/_test/reset");
    control(*service, QStringLiteral("/_test/fail?path=/upload/roadmap&") + c.rule);
    // The previous case left its record in this file, and the wait below ends as soon as the file
    // has text; without clearing, it would end on the old record.
    tracker().clearFileContentWithFile("review_track");
    int relogins = 0;
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kAutoLoginNotice), nullptr, [&](const Notification&) { ++relogins; });
    ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("keep"));
    tracker().uploadCurrentBehaviour();
    EXPECT_TRUE(spinUntil([&] { return !fileText().isEmpty(); }, 10000)) << c.rule;
    EXPECT_TRUE(fileText().startsWith("keep|")) << c.rule;
    // The record has moved, not been copied: it is in the file and no longer in memory.
    EXPECT_TRUE(tracker().originalTrackString().isEmpty()) << c.rule;
    EXPECT_EQ(relogins, c.relogin ? 1 : 0) << c.rule;
    // The handler writes to relogins, a local of this iteration, so it must go before that
    // variable does. The checks above are EXPECTs, which do not return early past this line.
    NotificationCenter::defaultCenter().removeObserver(token);
  }
  control(*service, "/_test/reset");
  // The next round takes the filed records and drops them once accepted.
  tracker().uploadCurrentBehaviour();
  EXPECT_TRUE(spinUntil([&] { return fileText().isEmpty() && HttpClient::shared().operationCount() == 0; }));
  const QJsonArray list = received();
  ASSERT_FALSE(list.isEmpty());
  EXPECT_TRUE(list.last().toObject()["text"].toString().startsWith("keep|"));
}

TEST_F(TrackUploadServiceTest, RecordsAddedDuringAnUploadSurviveIt) {
  control(*service, "/_test/fail?path=/upload/roadmap&hold=1&times=1");
  ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("first"));
  tracker().uploadCurrentBehaviour();
  // The second mark must be added while the first upload is under way, so the test waits until
  // that request is running; its reply is held until the release below.
  ASSERT_TRUE(spinUntil([] { return HttpClient::shared().runningCount() == 1; }));
  ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("second"));
  control(*service, "/_test/release?path=/upload/roadmap");
  ASSERT_TRUE(spinUntilNoRequestInFlight(10000));
  // Acceptance removes only what was sent: "first" is gone and "second" now opens the text.
  EXPECT_TRUE(tracker().originalTrackString().startsWith("second|"));
  tracker().uploadCurrentBehaviour();
  ASSERT_TRUE(waitForUploads(2));
  QStringList texts;
  for (const auto& u : received()) texts << u.toObject()["text"].toString();
  ASSERT_EQ(texts.size(), 2);
  // Each record must arrive once, in its own upload, with neither repeated in the other.
  EXPECT_TRUE(texts[0].startsWith("first|") && !texts[0].contains("second"));
  EXPECT_TRUE(texts[1].startsWith("second|") && !texts[1].contains("first"));
  EXPECT_TRUE(tracker().originalTrackString().isEmpty());
}

}  // namespace
}  // namespace zq::test::track_upload_service_test
