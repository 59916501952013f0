// The recording screen through the test driver: its states, the one-second rule, the
// time label, playback, delete and back with their confirmations, the text rules, the
// post with the service check, and every stop that does not come from the record button.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "RecordUiSupport.h"
#include "data/ZQDBManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/SystemAudio.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "record/ui/ZQRecordManager.h"
#include "record/ui/ZQRecordingVC.h"
#include "record/ui/ZQRecordingVolumeView.h"
#include "social/ui/share/ZQShareBar.h"
#include "support/TestSupport.h"

namespace zq::test::recording_screen_test {
namespace {

using VC = ZQRecordingVC;
ZQRecordManager& manager() { return ZQRecordManager::shareRecordManager(); }

// The rules are asked in order and the first tip wins: with an emoji in the introduction and no
// title, the answer is the emoji tip and not the one about the missing title. An empty tip means
// the texts pass.
TEST(RecordingScreenRules, TheFirstFailingRuleDecides) {
  struct Case {
    const char* what;
    QString title;
    QString summary;
    QString tip;  // "" passes
  };
  const QString lengthTip = QStringLiteral("声音标题长度必须介于4到20个之间");
  const QString summaryTip = QStringLiteral("声音简介长度必须介于4到140个之间");
  const QString emojiTip = QStringLiteral("目前暂不支持表情字符，请重新输入");
  // Lengths are counted in UTF-16 units and nothing is trimmed: 3 fails, 4 and 20 pass, 21 fails.
  // So "  a " passes with its spaces as four units, and two astral characters pass as 2 × 2. The
  // introduction may be empty, but once filled in it needs four units too.
  const Case cases[] = {
      {"no title", QString(), QString(), QStringLiteral("请填写声音标题")},
      {"three", QStringLiteral("山水间"), QString(), lengthTip},
      {"four", QStringLiteral("山水之间"), QString(), QString()},
      {"twenty", QString(20, QChar(0x58F0)), QString(), QString()},
      {"twenty-one", QString(21, QChar(0x58F0)), QString(), lengthTip},
      {"no introduction", QStringLiteral("山水之间"), QString(), QString()},
      {"introduction of 3", QStringLiteral("山水之间"), QStringLiteral("一二三"), summaryTip},
      {"introduction of 4", QStringLiteral("山水之间"), QStringLiteral("一二三四"), QString()},
      {"emoji before a missing title", QString(), QStringLiteral("好听\U0001F600"), emojiTip},
      {"emoji in the title", QStringLiteral("山水\U0001F600之间"), QString(), emojiTip},
      {"spaces count", QStringLiteral("  a "), QString(), QString()},
      {"control characters count", QStringLiteral("\x01\x02\x03"), QString(), lengthTip},
      {"10000 characters", QString(10000, QChar(0x58F0)), QString(), lengthTip},
      // A character outside the basic plane is two units.
      {"two astral characters", QStringLiteral("\U00020000\U00020001"), QString(), QString()},
  };
  // The rules are a static function of the two texts, so no screen or window is needed here.
  for (const Case& c : cases) EXPECT_EQ(VC::validatePublishInfo(c.title, c.summary), c.tip) << c.what;
}

class RecordingScreenTest : public RecordUiTest {
 protected:
  // The group is set before the push, so the screen already has it when it appears. Each call
  // builds a new navigation stack.
  VC* open() {
    auto* screen = new VC;
    screen->setCurGroupId(30);
    showPushed(screen);
    return screen;
  }
  // Taps record and lets the start sound finish.
  void startRecording(VC* screen) {
    ASSERT_TRUE(driver->tap(screen->recordButton()));
    ASSERT_TRUE(screen->isStartPending());
    // Reaches 0.1 s past the end of the sound, so up to 0.1 s of recording may already have passed
    // on return.
    driver->advance(400);  // the start sound (0.3 s)
    driver->settle();
    ASSERT_FALSE(screen->isStartPending());
    ASSERT_TRUE(manager().recorder()->isRecording());
  }
  // `ms` has to be more than a second: the screen ignores a tap on the button before that, and the
  // final state would still be 1. States seen in these tests are 0 for idle, 1 for recording, 2
  // for recorded and 3 for playing.
  void record(VC* screen, qint64 ms) {
    startRecording(screen);
    driver->advance(ms);
    driver->settle();
    ASSERT_TRUE(driver->tap(screen->recordButton()));
    driver->settle();
    ASSERT_EQ(screen->recordState(), 2);
  }
  // Gives up the focus afterwards, so editing has ended before the test presses anything else.
  void typeTitle(VC* screen, const QString& text) {
    ASSERT_TRUE(driver->tap(screen->audioTitleTextField()));
    ASSERT_TRUE(driver->type(text));
    screen->audioTitleTextField()->resignFirstResponder();
  }
  bool shows(const QString& text) { return driver->findByText(text) != nullptr; }
};

TEST_F(RecordingScreenTest, RecordingStartsAfterTheSoundAndTheOneSecondRuleHoldsTaps) {
  auto* screen = open();
  EXPECT_EQ(screen->recordButton()->currentTitle(), QStringLiteral("开始录音"));
  EXPECT_EQ(screen->recordingTimeLabel()->text(), QStringLiteral("00:00"));
  save(QStringLiteral("recording-idle"));
  startRecording(screen);
  EXPECT_TRUE(posted.contains(QStringLiteral("pauseLGRecording")));
  EXPECT_EQ(sound->played().size(), 1);
  EXPECT_EQ(screen->recordState(), 1);
  EXPECT_FALSE(screen->volumeView()->isHidden());
  EXPECT_FALSE(screen->recordOutsideCircle()->isHidden());
  EXPECT_TRUE(screen->recordOutsideCircle()->layer().animationForKey(QStringLiteral("rotateAnimationAnimation")));

  // With the up to 0.1 s from the helper this is about 0.6 s into the recording, so the tap falls
  // under the one-second rule and changes nothing.
  driver->advance(500);
  ASSERT_TRUE(driver->tap(screen->recordButton()));
  driver->settle();
  EXPECT_EQ(screen->recordState(), 1);
  EXPECT_EQ(screen->recordButton()->currentTitle(), QStringLiteral("停止录音"));
  // Sets a fixed level just before the picture is taken, so that it shows the meter partly filled.
  screen->volumeView()->resetShowImageWithVolume(0.3f);
  save(QStringLiteral("recording-recording"));

  // Now about 1.6 s in, where the same tap stops the recording.
  driver->advance(1000);
  ASSERT_TRUE(driver->tap(screen->recordButton()));
  driver->settle();
  EXPECT_EQ(screen->recordState(), 2);
  EXPECT_FALSE(manager().recorder()->isRecording());
  EXPECT_TRUE(screen->recordOutsideCircle()->isHidden());
  // The animation has to be removed as well as the circle hidden, or it would go on running
  // unseen.
  EXPECT_FALSE(screen->recordOutsideCircle()->layer().animationForKey(QStringLiteral("rotateAnimationAnimation")));
  EXPECT_FALSE(screen->playButton()->isHidden());
  // Both tabs have slid in: delete touches the left edge and post the right one.
  EXPECT_EQ(screen->deleteButton()->frame().x(), 0);
  EXPECT_EQ(screen->postButton()->frame().right(), screen->view()->bounds().width());
  save(QStringLiteral("recording-recorded"));
  {
    // The side tabs stand on the screen's edges: white up to the edge, no rim or gap there.
    const QImage shot = driver->render(nullptr, 1);
    // Converting to nullptr gives window coordinates, and the picture is rendered at scale 1, so
    // points can be used directly as pixel positions.
    const auto onScreen = [&](ui::View* v) { return v->convertRectTo(v->bounds(), nullptr); };
    const QRectF del = onScreen(screen->deleteButton()), post = onScreen(screen->postButton());
    // Samples the outermost pixel column, 8 points below the top of the tab; a rim or a gap at the
    // edge would show there as another colour.
    EXPECT_EQ(shot.pixelColor(0, int(del.top() + 8)), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, int(post.top() + 8)), QColor(Qt::white));
  }
}

TEST_F(RecordingScreenTest, TheTimeLabelCountsMinutesAndPlaybackMovesTheRing) {
  // Longer than the 61 s take below, so the tone covers all of it.
  useTone(70);
  auto* screen = open();
  record(screen, 61000);
  // 61 reported seconds are one minute and one second, and the same 61 is kept as the duration.
  EXPECT_EQ(screen->recordingTimeLabel()->text(), QStringLiteral("01:01"));
  EXPECT_EQ(screen->durTime(), 61);

  ASSERT_TRUE(driver->tap(screen->playButton()));
  EXPECT_EQ(screen->recordState(), 3);
  EXPECT_FALSE(screen->progressView()->isHidden());
  const double length = manager().recordPlayer()->duration();
  // The length is in seconds and the clock in milliseconds, so a factor of 400 is 40 %: a take of
  // 61 s gives 24400 ms.
  driver->advance(qint64(length * 400));  // 40 %
  driver->settle();
  // The position moves in steps of 0.2 s, about 0.3 % of this take, which is well within the
  // tolerance of 0.01.
  EXPECT_NEAR(screen->progressView()->percentage(), 0.4, 0.01);
  save(QStringLiteral("recording-playing"));
  ASSERT_TRUE(driver->tap(screen->playButton()));
  EXPECT_EQ(screen->recordState(), 2);
  // Compared exactly three seconds later: a paused ring must not move at all, not even by the tick
  // that was next.
  const double paused = screen->progressView()->percentage();
  driver->advance(3000);
  driver->settle();
  EXPECT_EQ(screen->progressView()->percentage(), paused);

  // Played to the end: the play picture again and the label at the rounded length.
  ASSERT_TRUE(driver->tap(screen->playButton()));
  // Runs for the whole length and two seconds more although 40 % had already played, so the end is
  // certainly reached.
  driver->advance(qint64(length * 1000) + 2000);
  driver->settle();
  EXPECT_EQ(screen->recordState(), 2);
  // The label returns to the length of the take and not to zero, although the manager's last
  // report is zero.
  EXPECT_EQ(screen->recordingTimeLabel()->text(), QStringLiteral("01:01"));
}

TEST_F(RecordingScreenTest, DeleteAsksAndKeepsTheTexts) {
  auto* screen = open();
  // Two characters are too short to publish, but deleting asks nothing about the texts, so they
  // have to survive as typed.
  typeTitle(screen, QStringLiteral("晚风"));
  record(screen, 2000);
  const QString path = manager().mp3Encoder()->filePath();
  ASSERT_TRUE(driver->tap(screen->deleteButton()));
  driver->settle();
  EXPECT_TRUE(shows(QStringLiteral("内容尚未发布，确定要删除该录音？")));
  save(QStringLiteral("recording-delete-confirmation"));
  // Cancelling comes first: the take and its file must be untouched before the second round really
  // deletes them.
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_EQ(screen->recordState(), 2);
  EXPECT_TRUE(QFileInfo::exists(path));

  ASSERT_TRUE(driver->tap(screen->deleteButton()));
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确认")));
  driver->settle();
  EXPECT_EQ(screen->recordState(), 0);
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(screen->recordButton()->currentTitle(), QStringLiteral("开始录音"));
  EXPECT_EQ(screen->recordingTimeLabel()->text(), QStringLiteral("00:00"));
  EXPECT_EQ(screen->audioTitleTextField()->text(), QStringLiteral("晚风"));
  // The tab has slid out past the left edge again; less than 1 leaves room for rounding.
  EXPECT_LT(screen->deleteButton()->frame().right(), 1);
}

TEST_F(RecordingScreenTest, BackLeavesAtOnceOnlyWhenNothingWasDone) {
  auto* fresh = open();
  QPointer<VC> watched(fresh);
  // No text and no take, so there is nothing to lose and no question is asked.
  fresh->onBackBarButtonItem();
  driver->settle();
  EXPECT_NE(nav->topViewController(), fresh);

  auto* typed = open();
  ASSERT_TRUE(driver->tap(typed->audioContentTextView()));
  // One character in the introduction is enough to make the screen ask, even though it would not
  // pass the text rules.
  ASSERT_TRUE(driver->type(QStringLiteral("一")));
  typed->audioContentTextView()->resignFirstResponder();
  typed->onBackBarButtonItem();
  driver->settle();
  EXPECT_TRUE(shows(QStringLiteral("内容尚未发布，离开后将丢失，确定离开？")));
  save(QStringLiteral("recording-back-confirmation"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_EQ(nav->topViewController(), typed);

  // Leaving while recording stops the recorder and removes the take.
  startRecording(typed);
  driver->advance(2000);
  // Read while the take still exists, as leaving the screen removes it.
  const QString path = manager().mp3Encoder()->filePath();
  typed->onBackBarButtonItem();
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("离开")));
  driver->settle();
  EXPECT_FALSE(manager().recorder()->isRecording());
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_NE(nav->topViewController(), typed);
}

TEST_F(RecordingScreenTest, TheTextInputsCutLongPastesButNeverACompositionInProgress) {
  auto* screen = open();
  ASSERT_TRUE(driver->tap(screen->audioTitleTextField()));
  driver->paste(QString(25, QChar(0x58F0)));  // the first 20 are kept
  EXPECT_EQ(screen->audioTitleTextField()->text(), QString(20, QChar(0x58F0)));
  screen->audioTitleTextField()->resignFirstResponder();
  EXPECT_EQ(screen->audioTitle(), QString(20, QChar(0x58F0)));

  auto* intro = screen->audioContentTextView();
  ASSERT_TRUE(driver->tap(intro));
  EXPECT_TRUE(driver->type(QStringLiteral("好")));
  EXPECT_TRUE(screen->audioSummaryLabel()->isHidden());
  // 140 - 1: the label shows how many units are left, not how many are used.
  EXPECT_EQ(screen->audioTextCountLabel()->text(), QStringLiteral("139/140"));
  // A composition past the limit is left alone until it is committed.
  ASSERT_TRUE(driver->paste(QString(138, QChar(0x58F0))));
  // One typed and 138 pasted units make 139, and the six of the composition bring the text to 145.
  // Cutting here would break the input method's unfinished text, so it stays, and the counter
  // stops at 0 instead of showing -5.
  ASSERT_TRUE(driver->compose(QStringLiteral("ni hao")));
  EXPECT_GT(intro->text().size(), 140);
  EXPECT_EQ(screen->audioTextCountLabel()->text(), QStringLiteral("0/140"));
  // The commit replaces the six units with two, so 139 + 2 = 141 is now final text and is cut to
  // 140. Going over the limit also ends editing and shows the tip.
  driver->commit(QStringLiteral("你好"));
  EXPECT_EQ(intro->text().size(), 140);
  EXPECT_FALSE(intro->isFirstResponder());
  EXPECT_TRUE(shows(QStringLiteral("声音简介超过限定长度！")));

  intro->setText(QString());
  ASSERT_TRUE(driver->tap(intro));
  // A paste has no composition to wait for, so the cut comes at once.
  ASSERT_TRUE(driver->paste(QString(150, QChar(0x58F0))));
  EXPECT_EQ(intro->text().size(), 140);
  EXPECT_FALSE(intro->isFirstResponder());
  EXPECT_EQ(screen->audioTextCountLabel()->text(), QStringLiteral("0/140"));
  EXPECT_EQ(screen->audioSummary(), QString(140, QChar(0x58F0)));

  // Return ends editing and inserts nothing; control characters are kept as typed.
  intro->setText(QStringLiteral("ab"));
  ASSERT_TRUE(driver->tap(intro));
  driver->pressReturn();
  EXPECT_EQ(intro->text(), QStringLiteral("ab"));
  EXPECT_FALSE(intro->isFirstResponder());
}

TEST_F(RecordingScreenTest, AValidPostIsCheckedOnceThenPublishedAndTheScreenCloses) {
  auto* screen = open();
  // The screen may be destroyed once it closes, so it is watched by a QPointer, while `sender`
  // keeps the bare address for comparison only.
  QPointer<VC> watched(screen);
  QObject* const sender = screen;
  typeTitle(screen, QStringLiteral("山间晨雾"));
  record(screen, 3000);
  std::vector<QObject*> begun;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, QString::fromLatin1(kZQLGBeginPostTopicNotification),
                                                  nullptr, [&](const Notification& n) { begun.push_back(n.object); });
  const QString path = manager().mp3Encoder()->filePath();
  screen->starPostButtonClicked();
  // The first press has started the service check and finished() is false until that is answered.
  // A second press in that time must not start a second check or a second publication.
  screen->starPostButtonClicked();  // during the check: nothing
  EXPECT_FALSE(screen->finished());
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("正在发布声音，请稍后"));
  ASSERT_TRUE(driver->runUntil([&] { return posted.contains(QString::fromLatin1(kPostRecordingSuccessNotification)); }));
  // Announced once, with the screen as the sender, despite the two presses.
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_EQ(begun.front(), sender);
  EXPECT_EQ(arrived(QString::fromLatin1(kGroupAudioPath)), 2);  // one check, one publish
  EXPECT_TRUE(hasParams(lastParams(QString::fromLatin1(kGroupAudioPath)),
                        {{QStringLiteral("title"), QStringLiteral("山间晨雾")}, {QStringLiteral("groupId"), 30}}));
  driver->settle();
  // Holds both when the screen is already destroyed and when it lives on but is no longer on top.
  EXPECT_FALSE(watched && nav->topViewController() == watched.data());
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(RecordingScreenTest, RefusalsShowTipsAndKeepTheTake) {
  auto* screen = open();
  record(screen, 2000);
  const int before = arrived(QString::fromLatin1(kGroupAudioPath));
  screen->starPostButtonClicked();
  driver->settle();
  EXPECT_TRUE(shows(QStringLiteral("请填写声音标题")));
  // A refusal must set this back to true, as the button does nothing while a post is under way.
  EXPECT_TRUE(screen->finished());

  typeTitle(screen, QStringLiteral("清晨的鸟"));
  ASSERT_TRUE(driver->tap(screen->audioContentTextView()));
  ASSERT_TRUE(driver->type(QStringLiteral("广告")));
  screen->audioContentTextView()->resignFirstResponder();
  // The introduction of 2 fails locally; the service refuses "广告" only past that rule.
  screen->starPostButtonClicked();
  driver->settle();
  EXPECT_TRUE(shows(QStringLiteral("声音简介长度必须介于4到140个之间")));
  // The same count as before: text the screen refuses by itself does not reach the service.
  EXPECT_EQ(arrived(QString::fromLatin1(kGroupAudioPath)), before);

  // The introduction still has just two characters, so the network tip appearing now shows that
  // the network is asked about before that length rule gets to answer.
  network->setDetail(0);
  screen->starPostButtonClicked();
  driver->settle();
  EXPECT_TRUE(shows(QStringLiteral("无可用网络，请检查您的网络!")));
  network->setDetail(2);
  // Armed for the next request on this address, which is the check. Its answer refuses with a
  // message of its own, and that message is the tip the user sees.
  failNext(QString::fromLatin1(kGroupAudioPath), QStringLiteral("content=%7B%22status%22%3A1%2C%22msg%22%3A%22%E6%A0%87%E9%A2%98%E9%87%8D%E5%A4%8D%22%7D"));
  screen->audioContentTextView()->setText(QStringLiteral("窗外的雨声"));
  // The text was set from code, so the field is entered and left once to let editing begin and end
  // around it.
  ASSERT_TRUE(driver->tap(screen->audioContentTextView()));
  screen->audioContentTextView()->resignFirstResponder();
  screen->starPostButtonClicked();
  ASSERT_TRUE(driver->runUntil([&] { return screen->finished(); }));
  driver->settle();
  EXPECT_TRUE(shows(QStringLiteral("标题重复")));
  // After a refusal by the service the screen stays open with its take, so the user can change the
  // title and try again.
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_EQ(screen->recordState(), 2);
}

// Each case stops a running recording without the button. All have to end in state 2, with the
// sound so far kept as a take and neither recorder nor count still running.
TEST_F(RecordingScreenTest, CallsTimeOutsDisappearingAndTheSizeLimitStopARecording) {
  struct Case {
    const char* what;
    std::function<void(VC*)> stop;
    int state;  // afterwards
  };
  const Case cases[] = {
      {"call", [this](VC*) {
         CallCenter::shared().inject(CallCenter::CallState::Incoming);
         // The call is not handled at once, so the test waits for its effect. An ASSERT inside
         // this lambda ends only the lambda.
         ASSERT_TRUE(driver->runUntil([] { return !manager().recorder()->isRecording(); }));
       }, 2},
      {"time-out", [this](VC*) {
         // Posts the notification directly, so the case tests the screen's answer to it without
         // recording for 600 s.
         NotificationCenter::defaultCenter().post(QString::fromLatin1(kRecordingTimeoutNotification));
         driver->settle();
       }, 2},
      {"size limit", [this](VC*) {
         // Set on a take that is already growing; the encoder reaches the limit during the next
         // three seconds and ends the recording by itself.
         manager().mp3Encoder()->setMaxFileSize(9000);
         driver->advance(3000);
         driver->settle();
       }, 2},
      {"disappearing", [this](VC*) {
         // Covering the screen with another one is enough; unlike going back, it keeps the take.
         nav->pushViewController(new ZQBaseVC, false);
         driver->settle();
       }, 2},
  };
  // Each case gets a new screen but the same manager, so a recorder left running by one case would
  // spoil the next.
  for (const Case& c : cases) {
    auto* screen = open();
    startRecording(screen);
    driver->advance(1500);  // time-outs and calls stop even within the first second
    c.stop(screen);
    driver->settle();
    EXPECT_FALSE(manager().recorder()->isRecording()) << c.what;
    EXPECT_EQ(screen->recordState(), c.state) << c.what;
    EXPECT_FALSE(manager().recordingTimer()) << c.what;
    EXPECT_TRUE(screen->recordOutsideCircle()->isHidden()) << c.what;
  }
}

// The start sound plays before any input is made, so a stop during it has to cancel the start
// itself, not a recorder. `inputsMade` staying at 0 shows that the microphone was not even asked
// for.
TEST_F(RecordingScreenTest, AStopDuringTheStartSoundNeverOpensTheMicrophone) {
  struct Case {
    const char* what;
    std::function<void(VC*)> stop;
  };
  const Case cases[] = {
      {"tap", [this](VC* s) { ASSERT_TRUE(driver->tap(s->recordButton())); }},
      {"call", [this](VC* s) {
         CallCenter::shared().inject(CallCenter::CallState::Dialing);
         // The call is heard off the main thread and stops the start on it.
         ASSERT_TRUE(driver->runUntil([s] { return !s->isStartPending(); }));
       }},
      {"back", [this](VC* s) {
         // With the start still pending, going back already asks for confirmation although there
         // is no take yet.
         s->onBackBarButtonItem();
         driver->settle();
         ASSERT_TRUE(driver->tapText(QStringLiteral("离开")));
       }},
      {"gone", [this](VC*) {
         nav->popViewController(false);
         driver->settle();
       }},
  };
  for (const Case& c : cases) {
    inputsMade = 0;
    auto* screen = open();
    QPointer<VC> watched(screen);
    ASSERT_TRUE(driver->tap(screen->recordButton()));
    ASSERT_TRUE(screen->isStartPending());
    c.stop(screen);
    driver->settle();
    // Goes well past the 0.3 s of the sound: a start that was only postponed and not cancelled
    // would show itself now.
    driver->advance(1000);  // the sound ends
    driver->settle();
    // Wrapped in std::string to compare the characters; two `const char*` would be compared by
    // address.
    if (c.what == std::string("tap")) {
      // A tap waits for the sound: the start goes on.
      EXPECT_TRUE(manager().recorder()->isRecording()) << c.what;
      EXPECT_EQ(screen->recordState(), 1) << c.what;
    } else {
      EXPECT_FALSE(manager().recorder()->isRecording()) << c.what;
      EXPECT_EQ(inputsMade, 0) << c.what;
      // Leaving or popping may have destroyed the screen, so its state is checked only if it is
      // still there.
      if (watched) {
        EXPECT_EQ(watched->recordState(), 0) << c.what;
      }
    }
    // The tap case is still recording at this point and has to be stopped before the next case
    // opens its screen.
    manager().recordStop();
    inputsMade = 0;
  }
}

}  // namespace
}  // namespace zq::test::recording_screen_test
