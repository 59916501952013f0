// The record manager: the level, the counts and the meter of a recording, stops the
// recorder makes by itself, playback of the take, and publishing against the local
// service (success, each failing step, republishing, hostile upload replies).
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

#include "RecordUiSupport.h"
#include "data/ZQDBManager.h"
#include "models/ZQLGDynamicFrame.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/media/AudioSession.h"
#include "platform/media/Mp3Info.h"
#include "platform/media/RecorderInput.h"
#include "platform/ui/ProgressHud.h"
#include "record/ui/ZQRecordManager.h"
#include "support/TestSupport.h"

namespace zq::test::record_manager_test {
namespace {

// One instance serves the whole process, so timers, blocks and the last take would outlive a test;
// the fixture's TearDown stops it and clears the blocks.
ZQRecordManager& manager() { return ZQRecordManager::shareRecordManager(); }

// The decibels are averaged first and converted afterwards: -10 and -30 have the mean -20, and
// 10^(-20/20) is 0.1. Averaging the converted levels instead would give about 0.17.
TEST(RecordManagerLevel, IsTenToTheMeanOfTheDecibelsOverTwenty) {
  struct Case {
    QList<float> db;
    float level;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Minus infinity and NaN count as -160 dB, which gives 10^-8, so a silent or broken reading
  // still yields a finite level. An empty list gives 0 rather than a division by zero.
  const Case cases[] = {
      {{-20}, 0.1f},          {{-10, -30}, 0.1f}, {{0}, 1.0f},          {{-6.0206f}, 0.5f},
      {{-160}, 1e-8f},        {{-inf}, 1e-8f},    {{std::nanf("")}, 1e-8f}, {{}, 0.0f},
  };
  for (const Case& c : cases) {
    QList<ZQRecordMeterState> states;
    // Both fields get the same value, so the result does not depend on which of them the level is
    // taken from.
    for (float db : c.db) states.append(ZQRecordMeterState{db, db});
    const float level = ZQRecordManager::volumeForLevelMeterStates(states);
    EXPECT_TRUE(std::isfinite(level));
    // The tolerance is a thousandth of the expected level with a floor of 1e-9. For 1e-8 the floor
    // applies, which still tells that level from 0. The message asks for the first value only when
    // there is one, as first() needs a non-empty list.
    EXPECT_NEAR(level, c.level, std::max(1e-9f, c.level * 1e-3f)) << (c.db.isEmpty() ? 0 : c.db.first());
  }
}

class RecordManagerTest : public RecordUiTest {
 protected:
  // Records `ms` of the tone and stops; the take's path.
  QString record(qint64 ms) {
    manager().recordStart();
    driver->advance(ms);
    manager().recordStop();
    drainMainQueue();
    return manager().mp3Encoder()->filePath();
  }
  // Group 30 is the group the tests below publish to; a take kept after a failure shows up here as
  // a row.
  static QList<std::shared_ptr<ZQLGDynamicFrame>> unposted() {
    return ZQDBManager::shareDBManager().queryAllNonePostRecordingAudiosWithGroupId(30);
  }
  std::vector<QVariantMap> notices;
  // Collects successes and failures in one list, in the order they arrive, with the notification's
  // name added to the map so a test can tell them apart. A notification without user info becomes
  // a map holding just the name.
  void watchNotices() {
    for (const char* name : {kPostRecordingSuccessNotification, kPostRecordingFailNotification}) {
      NotificationCenter::defaultCenter().addObserver(&owner, QString::fromLatin1(name), nullptr,
                                                      [this](const Notification& n) {
                                                        QVariantMap m = n.userInfo.value_or(QVariantMap());
                                                        m.insert(QStringLiteral("name"), n.name);
                                                        notices.push_back(m);
                                                      });
    }
  }
  // Gives a null pointer when the notice carries no frame, so callers check it before going
  // further.
  static std::shared_ptr<ZQLGDynamicFrame> frameOf(const QVariantMap& notice) {
    return notice.value(QStringLiteral("audioDynamicFrame")).value<std::shared_ptr<ZQLGDynamicFrame>>();
  }
  QObject owner;
};

TEST_F(RecordManagerTest, CountsReportOneToSixHundredThenTheEncoderTimesOut) {
  useTone(5);
  QList<double> reports;
  manager().setTimingBlk([&](double s) { reports.append(s); });
  QList<float> levels;
  manager().setMeterActionBlock([&](const QList<ZQRecordMeterState>& states, ZQRecordManager*) {
    levels.append(ZQRecordManager::volumeForLevelMeterStates(states));
  });
  manager().recordStart();
  ASSERT_TRUE(manager().recorder()->isRecording());
  EXPECT_EQ(manager().channelCount(), 1);
  EXPECT_TRUE(manager().recordingTimer());
  EXPECT_EQ(manager().recordingTimer()->mode(), TimerMode::Common);
  EXPECT_EQ(manager().meterRefreshtTimer()->mode(), TimerMode::Default);
  driver->advance(2000);
  drainMainQueue();
  // One report per full second, counting from 1; there is none for 0.
  EXPECT_EQ(reports, QList<double>({1, 2}));
  // Nine readings in two seconds mean the meter refreshes at least about every 0.22 s, far more
  // often than the count.
  ASSERT_GE(levels.size(), 9);
  // A sine of amplitude 0.5 has an effective value of 0.5/√2 = 0.354, or -9.03 dB, and the level
  // formula turns that back into 0.354.
  EXPECT_NEAR(levels.last(), 0.35, 0.05);  // a sine at half scale: −9 dB

  // Together with the first two seconds the clock has now run for 602 s, so the 600 reports below
  // show that the count ends by itself and not because time ran out.
  driver->advance(600 * 1000);
  drainMainQueue();
  ASSERT_EQ(reports.size(), 600);
  EXPECT_EQ(reports.last(), 600);
  EXPECT_FALSE(manager().recordingTimer());
  EXPECT_TRUE(posted.contains(QStringLiteral("RecordingTimeoutNotification")));
  EXPECT_TRUE(manager().recorder()->isRecording());  // the screen stops it
  const QString path = manager().mp3Encoder()->filePath();
  manager().recordStop();
  EXPECT_FALSE(manager().isMetering());
  const auto info = readMp3InfoFromFile(path);
  ASSERT_TRUE(info);
  // The recorder was still running at 602 s, yet the file holds at most 601.5 s: past the limit
  // the encoder takes no more sound, even before recordStop() is called.
  EXPECT_GE(info->durationSeconds, 600.0);
  EXPECT_LE(info->durationSeconds, 601.5);
  EXPECT_TRUE(path.contains(QRegularExpression(QStringLiteral("/er_record_\\d+\\.\\d{6}\\.mp3$")))) << path.toStdString();
}

TEST_F(RecordManagerTest, ASizeLimitStopOrAFailedStartEndsTheCountsAndTellsTheScreen) {
  std::vector<bool> stops;
  manager().setStoppedBlk([&](bool hasContent) { stops.push_back(hasContent); });
  QList<double> reports;
  manager().setTimingBlk([&](double s) { reports.append(s); });
  manager().recordStart();
  // The limit is put on the running take's encoder. Reaching 12000 bytes within the 3 s below
  // needs at least 4000 bytes a second, or 32 kbit/s.
  manager().mp3Encoder()->setMaxFileSize(12000);
  driver->advance(3000);
  drainMainQueue();
  EXPECT_FALSE(manager().recorder()->isRecording());
  // Told exactly once, with true because sound had already been written.
  EXPECT_EQ(stops, std::vector<bool>({true}));
  EXPECT_FALSE(manager().recordingTimer());
  EXPECT_FALSE(manager().isMetering());
  const int counted = int(reports.size());
  // Five more seconds would add five reports if the counting timer had survived the recorder's own
  // stop.
  driver->advance(5000);
  drainMainQueue();
  EXPECT_EQ(reports.size(), counted);
  EXPECT_GT(QFileInfo(manager().mp3Encoder()->filePath()).size(), 0);

  // A start that fails: the alert, nothing left running, the empty file gone.
  failNextInputStart(int(RecorderInputError::Kind::Enqueue));
  // The failure was armed just before, because the input factory uses it up when this start asks
  // for its input.
  manager().recordStart();
  const QString path = manager().mp3Encoder()->filePath();
  driver->settle();
  drainMainQueue();
  // The second stop reports false: the recorder never got going, so the screen has no take to
  // offer.
  EXPECT_EQ(stops, std::vector<bool>({true, false}));
  EXPECT_FALSE(manager().recordingTimer());
  EXPECT_FALSE(manager().isMetering());
  EXPECT_FALSE(QFileInfo::exists(path));
  const auto alert = driver->visibleAlert();
  EXPECT_TRUE(driver->findByText(QStringLiteral("错误")));
  EXPECT_TRUE(driver->findByText(QStringLiteral("为音频输入队列缓冲区做准备失败")));
  // Dismisses the alert, so the search for its text afterwards shows that it really closed.
  EXPECT_TRUE(driver->tapText(QStringLiteral("知道了")));
  driver->settle();
  EXPECT_FALSE(driver->findByText(QStringLiteral("为音频输入队列缓冲区做准备失败")));
}

TEST_F(RecordManagerTest, PlaybackCountsPausesResumesAtOnceAndEndsWithZeroes) {
  useTone(3);
  const QString path = record(3000);
  std::vector<std::pair<double, double>> reports;
  // The two values are the position and the length, both in seconds.
  manager().setPlayingBlk([&](double p, double d) { reports.emplace_back(p, d); });
  manager().recordPlay();
  ASSERT_TRUE(manager().recordPlayer());
  EXPECT_EQ(session->category(), AudioSession::Category::Playback);
  driver->advance(1000);
  drainMainQueue();
  // Reports come every 0.2 s, so one second gives five and the fifth carries position 1.0.
  ASSERT_EQ(reports.size(), 5u);
  EXPECT_NEAR(reports.back().first, 1.0, 1e-9);
  const double length = reports.back().second;
  EXPECT_GE(length, 3.0);

  manager().recordPlayPause();
  // Five seconds of clock add nothing while paused: the timer stops along with the player.
  driver->advance(5000);
  drainMainQueue();
  EXPECT_EQ(reports.size(), 5u);
  manager().recordPlay();
  // Advancing by nothing runs only what is due at this moment, which proves that the report after
  // a resume does not wait for a 0.2 s interval.
  driver->advance(0);
  drainMainQueue();
  ASSERT_EQ(reports.size(), 6u);  // the first report after a resume comes at once
  // The position is a count of ticks and not the player's own: it was 1.0, and the immediate tick
  // adds 0.2 although hardly any sound has played since.
  EXPECT_NEAR(reports.back().first, 1.2, 1e-9);

  // The count ran ahead of the player by the resume's early tick: it ends on the length.
  driver->advance(5000);
  drainMainQueue();
  EXPECT_EQ(reports.back().first, 0.0);
  EXPECT_FALSE(manager().playingTimer());
  EXPECT_EQ(manager().playingTime(), 0.0);

  // Played straight through, the player ends first and the last report is 0/0.
  manager().recordPlayStop();
  // Played and paused state is reset so that the next recordPlay() begins at the start instead of
  // resuming.
  reports.clear();
  manager().recordPlay();
  driver->advance(5000);
  drainMainQueue();
  // Three seconds at 0.2 s a tick come to about fifteen reports; more than ten shows that the take
  // really played and did not end at once.
  ASSERT_GT(reports.size(), 10u);
  EXPECT_EQ(reports.back(), std::make_pair(0.0, 0.0));
  EXPECT_FALSE(manager().playingTimer());
  EXPECT_FALSE(manager().recordPlayer());

  // Removes the take but leaves its path in use: the junk written to the same path below is what
  // the next recordPlay() opens.
  manager().deleteMp3File();
  EXPECT_FALSE(QFileInfo::exists(path));
  // A file that cannot be played: no player; the first tick reports 0/0 and ends.
  QFile junk(path);
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not an mp3 at all");
  // Closing flushes the bytes to the disk before the player tries to read them.
  junk.close();
  reports.clear();
  manager().recordPlay();
  EXPECT_FALSE(manager().recordPlayer());
  driver->advance(1000);
  drainMainQueue();
  // One second would bring five ticks, so a single pair shows that the timer ended itself on the
  // first one.
  EXPECT_EQ(reports, (std::vector<std::pair<double, double>>{{0.0, 0.0}}));
}

TEST_F(RecordManagerTest, APublicationUploadsPublishesAnnouncesAndReportsTheShare) {
  // Observing starts before the publication, as a notification is not delivered to observers added
  // later.
  watchNotices();
  useTone(4);
  const QString path = record(4000);
  const double before = Clock::current()->now().toMSecsSinceEpoch();
  // The fourth argument, the file, is empty, so the manager publishes its own last take; the check
  // that `path` is gone confirms it. The 4 is the play time, the 2 the share flag and false means
  // a first attempt, and all three are checked further down.
  manager().postRecordingWithTitle(QStringLiteral("山间晨雾"), QString(), 30, QString(), 4, 2, false);
  // Waits for the share report as well as the notice, because the two need not arrive together and
  // the share parameters are read below.
  ASSERT_TRUE(driver->runUntil([&] { return !notices.empty() && !received(QString::fromLatin1(kSharePath)).isEmpty(); }));
  EXPECT_EQ(notices.front().value(QStringLiteral("name")).toString(), QString::fromLatin1(kPostRecordingSuccessNotification));
  EXPECT_EQ(notices.front().value(QStringLiteral("republish")), QVariant(false));
  EXPECT_FALSE(QFileInfo::exists(path));
  // Once published, no row may stay behind, or the take would be offered again as unpublished.
  EXPECT_TRUE(unposted().isEmpty());
  const auto frame = frameOf(notices.front());
  ASSERT_TRUE(frame && frame->dynamic() && frame->dynamic()->entity);
  const auto& post = *frame->dynamic();
  EXPECT_EQ(post.userId, 3001);
  EXPECT_EQ(post.userNick, QStringLiteral("青禾"));
  EXPECT_EQ(post.contentSource, 1u);
  EXPECT_FALSE(post.showRepublish);
  // Creation time is in milliseconds since the epoch, the same unit as `before`.
  EXPECT_GE(post.createTime, before);
  EXPECT_EQ(post.entity->playTime, 4);
  EXPECT_EQ(post.entity->entityName, QStringLiteral("山间晨雾"));
  EXPECT_EQ(post.entity->entityType, 1);
  EXPECT_GT(post.entity->fileId, 0);

  EXPECT_TRUE(hasParams(lastParams(QString::fromLatin1(kTokenPath)),
                        {{QStringLiteral("type"), 3}, {QStringLiteral("fileName"), QStringLiteral("山间晨雾")}}));
  const QVariantMap publish = lastParams(QString::fromLatin1(kGroupAudioPath));
  // The file id sent to the group has to be the one in the announced frame. This ties the upload's
  // answer to both the publishing request and the notice.
  EXPECT_TRUE(hasParams(publish, {{QStringLiteral("type"), 1},
                                  {QStringLiteral("desc"), QString()},
                                  {QStringLiteral("groupId"), 30},
                                  {QStringLiteral("fileId"), post.entity->fileId}}));
  // The share flag is the 2 passed to the publication above.
  EXPECT_TRUE(hasParams(lastParams(QString::fromLatin1(kSharePath)), {{QStringLiteral("entityId"), 9101},
                                                                      {QStringLiteral("entityType"), 10},
                                                                      {QStringLiteral("shareFlag"), 2}}));
  EXPECT_TRUE(driver->findByText(QStringLiteral("发布成功")));

  // Share flag 0 reports nothing.
  const QString second = record(2000);
  // Cleared so that front() below belongs to the second publication.
  notices.clear();
  // This time the file is named outright instead of being left to the manager.
  manager().postRecordingWithTitle(QStringLiteral("第二段录音"), QStringLiteral("说明文字"), 30, second, 2, 0, false);
  ASSERT_TRUE(driver->runUntil([&] { return !notices.empty(); }));
  // A share report could still follow the notice, so the count is taken only when nothing is in
  // flight. It remains at 1, the report of the first publication.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(received(QString::fromLatin1(kSharePath)).size(), 1);
}

TEST_F(RecordManagerTest, AFailedPublicationIsKeptAndARepublicationReplacesOrRemovesIt) {
  watchNotices();
  useTone(3);
  const QString path = record(3000);
  struct Step {
    const char* what;
    const char* failingPath;  // null: nothing fails
    QString rule;
    bool republish;
  };
  // The steps fail in the order a publication goes through them: token, upload, publishing. The
  // first is a new publication and creates the row; the other three republish the same file, so
  // they have to find that row and not add another.
  const Step steps[] = {
      {"token refused", kTokenPath, QStringLiteral("code=5"), false},
      {"upload without a file id", kUploadPath, QStringLiteral("content=%7B%22hash%22%3A%22x%22%7D"), true},
      {"upload not JSON", kUploadPath, QStringLiteral("body=malformed"), true},
      {"publish refused", kGroupAudioPath, QStringLiteral("code=7"), true},
  };
  for (const Step& s : steps) {
    notices.clear();
    failNext(QString::fromLatin1(s.failingPath), s.rule);
    // A first attempt passes no file and relies on the last take; a republication names the file.
    manager().postRecordingWithTitle(QStringLiteral("雨夜小记"), QStringLiteral("窗外的雨"), 30,
                                     s.republish ? path : QString(), 3, 2, s.republish);
    ASSERT_TRUE(driver->runUntil([&] { return !notices.empty(); })) << s.what;
    // The notice can come before the last request is done. Waiting here keeps a late request from
    // using up the failure rule of the next step.
    ASSERT_TRUE(spinUntilNoRequestInFlight()) << s.what;
    EXPECT_EQ(notices.front().value(QStringLiteral("name")).toString(),
              QString::fromLatin1(kPostRecordingFailNotification))
        << s.what;
    EXPECT_EQ(notices.front().value(QStringLiteral("republish")), QVariant(s.republish)) << s.what;
    const auto frame = frameOf(notices.front());
    ASSERT_TRUE(frame && frame->dynamic()) << s.what;
    EXPECT_TRUE(frame->dynamic()->showRepublish) << s.what;
    EXPECT_EQ(frame->dynamic()->entity->fileId, 0) << s.what;
    // With nothing published, the play address is the local file, which is what a later attempt
    // uploads and what can be played meanwhile.
    EXPECT_EQ(frame->dynamic()->entity->playUrl, path) << s.what;
    // One row for the file, whatever failed; the file stays for the next try.
    const auto rows = unposted();
    ASSERT_EQ(rows.size(), 1) << s.what;
    EXPECT_EQ(rows.first()->dynamic()->entity->fileId, 0) << s.what;
    EXPECT_EQ(rows.first()->dynamic()->entity->playTime, 3) << s.what;
    EXPECT_TRUE(QFileInfo::exists(path)) << s.what;
  }
  // Every step above asked for sharing with flag 2, so no request here means that a failed
  // publication is not reported as shared.
  EXPECT_EQ(received(QString::fromLatin1(kSharePath)).size(), 0);

  // Published at last: the row and the file are gone.
  notices.clear();
  // No failure is armed any more, and flag 0 keeps sharing out of this attempt.
  manager().postRecordingWithTitle(QStringLiteral("雨夜小记"), QStringLiteral("窗外的雨"), 30, path, 3, 0, true);
  ASSERT_TRUE(driver->runUntil([&] { return !notices.empty(); }));
  EXPECT_EQ(notices.front().value(QStringLiteral("name")).toString(),
            QString::fromLatin1(kPostRecordingSuccessNotification));
  EXPECT_EQ(notices.front().value(QStringLiteral("republish")), QVariant(true));
  EXPECT_TRUE(unposted().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(RecordManagerTest, TheServiceCheckAnswersWithItsMessage) {
  std::vector<std::pair<bool, QString>> results;
  const auto collect = [&](bool valid, const QString& message) { results.emplace_back(valid, message); };
  manager().checkPublishInfoValidWithTitle(QStringLiteral("清晨的鸟"), QString(), 30, collect);
  manager().checkPublishInfoValidWithTitle(QStringLiteral("清晨的鸟"), QStringLiteral("广告"), 30, collect);
  // The two checks run at the same time and may be answered in either order.
  ASSERT_TRUE(driver->runUntil([&] { return results.size() == 2; }));
  // Pairs sort by their first value and false comes before true, so the refusal is at index 0
  // whichever answer came first.
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results[0], std::make_pair(false, QStringLiteral("内容含有敏感词")));
  EXPECT_EQ(results[1], std::make_pair(true, QString()));
  // Check and publication use the same address; type 0 only asks, while type 1 in the publication
  // test really publishes.
  EXPECT_TRUE(hasParams(lastParams(QString::fromLatin1(kGroupAudioPath)), {{QStringLiteral("type"), 0}}));
  EXPECT_TRUE(unposted().isEmpty());
}

}  // namespace
}  // namespace zq::test::record_manager_test
