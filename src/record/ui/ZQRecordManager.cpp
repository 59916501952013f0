/*
 * Records the user's voice to an MP3 file, plays the take back and publishes it. recordStart
 * creates a new encoder, and the recorder's delegate calls feed that encoder until recordStop or a
 * stop the recorder makes itself. Playback and publishing then read the file path from the same
 * encoder, which stays in place until the next recordStart. Three repeating timers drive the
 * second count, the level meter and the playback position, and the count, position and self-stop
 * reach the screen through blocks run on the main thread. Publishing is a chain of token, upload
 * and publish request, with one shared failure path that stores the take locally.
 */
#include "record/ui/ZQRecordManager.h"

#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <cmath>

#include "API/ZQAddGroupAudioApi.h"
#include "API/ZQGetUploadTokenApi.h"
#include "API/ZQHTTPClient.h"
#include "API/ZQHTTPParam.h"
#include "data/ZQDBManager.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQAudio.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Timer.h"
#include "platform/media/AudioSession.h"
#include "platform/media/RecorderInput.h"
#include "platform/media/SimplePlayer.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "social/ui/groups/ZQPostTopicManager.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
// Used as a fire date to make a parked timer due at once: recordPlay sets it when playback
// resumes.
const QDateTime& zqRecordDistantPast() {
  static const QDateTime date(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
  return date;
}
// Used as a fire date that is not reached in practice, so recordPlayPause can park the playing
// timer without invalidating it.
const QDateTime& zqRecordDistantFuture() {
  static const QDateTime date(QDate(4001, 1, 1), QTime(0, 0), Qt::UTC);
  return date;
}
QString zqRecordErrorText(const ZQErrorPtr& error) { return error ? error->errorMessage() : QString(); }
// The request's own error wins; without one, an error is built from the request, so the failure
// callbacks have something to show.
ZQErrorPtr zqRecordErrorOf(const ZQRequest& request) {
  return request.error() ? request.error() : ZQError::errorWithRequest(request);
}
}  // namespace

ZQRecordManager& ZQRecordManager::shareRecordManager() {
  static ZQRecordManager* manager = new ZQRecordManager;  // kept for the life of the app
  return *manager;
}

ZQRecordManager::ZQRecordManager() {
  m_recorder = new ZQRecorder(this);
  m_recorder->setRecoringDelegate(this);
  QPointer<ZQRecordManager> self(this);
  // The block is held by the recorder, so it keeps a QPointer and does nothing once the manager is
  // gone. Metering stops before the alert is built, so the level does not go on moving behind the
  // message.
  m_recorder->setErrorBlock([self](const ZQRecordingError& error) {
    if (!self) return;
    self->stopMetering();
    self->showRecorderError(error);
  });
  m_refreshInterval = 0.2;
}

// The overlay is sized to the whole screen, not to a view, because the manager has no view of its
// own and an error can come up over whichever page is showing.
void ZQRecordManager::showRecorderError(const ZQRecordingError& error) {
  auto* alert = new ZQAlertView(QStringLiteral("错误"), error.localizedDescription, {QStringLiteral("知道了")}, nullptr);
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

// ---- recording ----

void ZQRecordManager::recordStart() {
  // A second start without a stop would otherwise leave two timers counting seconds into the same
  // encoder.
  stopRecordingTimer();
  QPointer<ZQRecordManager> self(this);
  // The timer is set up before recordingStart, so that a failed start, which reports through
  // recordingDidFinish, finds it and can stop it. A tick before the encoder exists would do
  // nothing, as secondTick checks for that.
  m_recordingTimer = Timer::scheduled(
      1000, true,
      [self](Timer&) {
        if (self) self->secondTick();
      },
      TimerMode::Common);
  // The start time in seconds, printed with six decimals, makes the name, so a new take gets its
  // own file and does not overwrite one still waiting to be published.
  const QString path =
      QString::asprintf("%s/er_record_%f.mp3", qUtf8Printable(Paths::documents()), Clock::current()->nowSeconds());
  auto encoder = std::make_shared<ZQMp3Encoder>(path);
  encoder->setMaxSecondCount(kMaxSecondCount);
  encoder->setMaxFileSize(kMaxFileSize);
  // Must be set before recordingStart: recordingDidBegin creates the file through m_mp3Encoder,
  // and recordingReceiveData drops data while it is null.
  m_mp3Encoder = encoder;
  m_recorder->recordingStart();
  // Read after the start, when the recorder has its queue. A null queue here simply leaves
  // metering off.
  setMeteredQueue(m_recorder->audioQueue());
}

// Counts timer ticks, not recorded samples. Ticks 1 to 600 are reported; tick 601 passes
// kMaxReportedSeconds, so it ends the timer and reports nothing. That stops the count, not the
// recording, whose limits were given to the encoder in recordStart.
void ZQRecordManager::secondTick() {
  if (!m_mp3Encoder) return;
  m_mp3Encoder->setRecordedSecondCount(m_mp3Encoder->recordedSecondCount() + 1);
  if (m_mp3Encoder->recordedSecondCount() > kMaxReportedSeconds) {
    stopRecordingTimer();
    return;
  }
  QPointer<ZQRecordManager> self(this);
  dispatchMain([self] {
    // The count is read when the block runs, so the encoder is checked again here.
    if (self && self->m_timingBlk && self->m_mp3Encoder) self->m_timingBlk(self->m_mp3Encoder->recordedSecondCount());
  });
}

void ZQRecordManager::stopRecordingTimer() {
  if (m_recordingTimer) m_recordingTimer->invalidate();
  m_recordingTimer.reset();
}

// m_stopping is raised around recordingStop so that a finish reported during the call is known to
// be asked for: recordingDidFinish then completes the file but does not call m_stoppedBlk. The
// caller updates its own state instead.
void ZQRecordManager::recordStop() {
  m_stopping = true;
  m_recorder->recordingStop();
  m_stopping = false;
  stopMetering();
  stopRecordingTimer();
}

void ZQRecordManager::recordingDidBegin(ZQRecorder* recorder) {
  if (m_mp3Encoder) m_mp3Encoder->createFileWithRecorder(recorder);
}

void ZQRecordManager::recordingDidFinish(ZQRecorder* recorder) {
  // Taken before the file is completed, so it tells whether audio had been written by the time the
  // recorder stopped.
  const bool hasContent = m_mp3Encoder && m_mp3Encoder->recordedFileSize() > 0;
  if (m_mp3Encoder) m_mp3Encoder->completeWriteWithRecorder(recorder, false);
  if (m_stopping) return;
  // The recorder stopped by itself (the size limit, or a start that failed): nothing is
  // recorded from now on, so the counts and the meter stop too and the screen hears of it.
  stopMetering();
  stopRecordingTimer();
  // A take without audio leaves no file behind, so by the time the screen gets hasContent as false
  // there is nothing for it to delete.
  if (!hasContent && m_mp3Encoder) QFile::remove(m_mp3Encoder->filePath());
  QPointer<ZQRecordManager> self(this);
  dispatchMain([self, hasContent] {
    if (self && self->m_stoppedBlk) self->m_stoppedBlk(hasContent);
  });
}

void ZQRecordManager::recordingReceiveData(const QByteArray& data, ZQRecorder* recorder, const ZQAudioQueueRef& queue,
                                           double startTime, quint32 numPackets, const void* packetDesc) {
  // Capture thread: straight to the encoder, which writes only there.
  if (const auto encoder = m_mp3Encoder) {
    encoder->writeIntoFileWithData(data, recorder, queue, startTime, numPackets, packetDesc);
  }
}

// Removes the file but keeps the encoder, so filePath() and the second count still answer with the
// old values until the next recordStart.
void ZQRecordManager::deleteMp3File() {
  if (m_mp3Encoder && !m_mp3Encoder->filePath().isEmpty()) QFile::remove(m_mp3Encoder->filePath());
}

// ---- metering ----

void ZQRecordManager::setMeteredQueue(const ZQAudioQueueRef& queue) {
  // The same live queue is already being metered: its timer goes on undisturbed. The next line
  // covers switching off what is already off, so stopMetering can be called freely.
  if (m_metering && queue && m_audioQueue.lock() == queue) return;
  if (!m_metering && !queue) return;
  // A change of queue always ends the old timer first; otherwise two timers would call meterTick.
  if (m_meterRefreshtTimer) m_meterRefreshtTimer->invalidate();
  m_meterRefreshtTimer.reset();
  if (!queue) {
    m_audioQueue.reset();
    m_metering = false;
    return;
  }
  // Held weakly: metering does not keep the recorder's queue alive, and meterTick notices when it
  // has gone.
  m_audioQueue = queue;
  m_metering = true;
  m_channelCount = int(m_recorder->recordFormat().mChannelsPerFrame);
  // One entry per channel of the recording format, rebuilt at each change of queue, so levels of
  // an earlier take do not show in the next.
  m_levels = QList<ZQRecordMeterState>(m_channelCount);
  QPointer<ZQRecordManager> self(this);
  m_meterRefreshtTimer = Timer::scheduled(
      qint64(std::lround(m_refreshInterval * 1000)), true,
      [self](Timer&) {
        if (self) self->meterTick();
      },
      TimerMode::Default);
}

void ZQRecordManager::meterTick() {
  // A queue the recorder has disposed of is not read: the last levels stand.
  if (const auto queue = m_audioQueue.lock()) {
    // There is one reading for the whole queue, copied to all channels, so the mean taken in
    // volumeForLevelMeterStates equals that reading.
    const RecorderMeter meter = queue->meter();
    for (auto& level : m_levels) {
      level.mAveragePower = meter.averagePower;
      level.mPeakPower = meter.peakPower;
    }
  }
  if (m_meterActionBlock) m_meterActionBlock(m_levels, this);
}

float ZQRecordManager::volumeForLevelMeterStates(const QList<ZQRecordMeterState>& states) {
  // No channels means no sound, and the return also avoids dividing by zero below.
  if (states.isEmpty()) return 0;
  double sum = 0;
  for (const auto& state : states) {
    // Silence reads as minus infinity on some inputs: the meter's floor keeps the level a number.
    const float db = std::isfinite(state.mAveragePower) ? std::max(state.mAveragePower, -160.0f) : -160.0f;
    sum += db;
  }
  // Turns decibels into a linear level. Channels at -10 and -30 dB sum to -40, the exponent is
  // 0.05 * -40 / 2 = -1 and the level is 0.1. 0 dB gives 1, and the -160 floor gives 10^-8, which
  // is as good as silent.
  return float(std::pow(10.0, 0.05 * sum / double(states.size())));
}

// ---- playback ----

void ZQRecordManager::recordPlay() {
  const QString path = m_mp3Encoder ? m_mp3Encoder->filePath() : QString();
  auto& session = AudioSession::shared();
  // The session must be in the playback category and active before a player is made. If either
  // step is refused, nothing starts and the player and timer stay as they were.
  if (!session.setCategory(AudioSession::Category::Playback)) return;
  if (!session.setActive(true)) return;
  QPointer<ZQRecordManager> self(this);
  // No player means a fresh listen: after a finish, after recordPlayStop, or the first time. An
  // existing player was paused and goes on from where it stood.
  if (!m_recordPlayer) {
    auto player = path.isEmpty() ? nullptr : SimplePlayer::create(QUrl::fromLocalFile(path));
    if (player) {
      player->setFinishedHandler([self](bool ok) {
        if (self) self->audioPlayerDidFinishPlaying(ok);
      });
      // A player that cannot prepare is dropped and m_recordPlayer stays null. The timer still
      // starts, and its first tick sees a length of 0 and ends itself, which lets the screen fall
      // back from playing.
      if (player->prepare()) m_recordPlayer = std::move(player);
    }
    stopPlayingTimer();
    m_playingTimer = Timer::scheduled(
        200, true,
        [self](Timer&) {
          if (self) self->playTick();
        },
        TimerMode::Common);
    if (m_recordPlayer) m_recordPlayer->play();
  } else {
    m_recordPlayer->play();
    // The paused timer was parked in the distant future; a date in the past brings it back without
    // a new timer, and m_playingTime carries on.
    if (m_playingTimer) m_playingTimer->setFireDate(zqRecordDistantPast());
  }
}

void ZQRecordManager::playTick() {
  // The position is a count of 0.2 second steps matching the 200 ms timer, not a value read from
  // the player. A take of 0.9 s therefore ends on the fifth tick, at 1.0.
  m_playingTime += 0.2;
  QPointer<ZQRecordManager> self(this);
  dispatchMain([self] {
    if (self && self->m_playingBlk) {
      self->m_playingBlk(self->m_playingTime, self->m_recordPlayer ? self->m_recordPlayer->duration() : 0);
    }
  });
  const double duration = m_recordPlayer ? m_recordPlayer->duration() : 0;
  // Also true with no player, since the length is then 0: this is how the timer ends after
  // audioPlayerDidFinishPlaying has let the player go. The position returns to 0 so that the next
  // listen starts from the beginning.
  if (duration <= m_playingTime) {
    stopPlayingTimer();
    m_playingTime = 0;
  }
}

void ZQRecordManager::stopPlayingTimer() {
  if (m_playingTimer) m_playingTimer->invalidate();
  m_playingTimer.reset();
}

// Keeps the player, the timer and m_playingTime, unlike recordPlayStop, so that recordPlay can
// resume.
void ZQRecordManager::recordPlayPause() {
  if (m_recordPlayer) m_recordPlayer->pause();
  if (m_playingTimer) m_playingTimer->setFireDate(zqRecordDistantFuture());
}

// Drops the player altogether, so the next recordPlay opens whatever file the encoder then points
// to. Call it before the file is deleted.
void ZQRecordManager::recordPlayStop() {
  m_playingTime = 0;
  if (m_recordPlayer) m_recordPlayer->stop();
  m_recordPlayer.reset();
  stopPlayingTimer();
}

// After an unsuccessful finish the player is kept. After a successful one m_recordPlayer is null,
// so the next tick ends the timer and the next recordPlay builds a new player.
void ZQRecordManager::audioPlayerDidFinishPlaying(bool successfully) {
  if (!successfully || !m_recordPlayer) return;
  // Released on a later turn: the player is the one reporting.
  std::shared_ptr<SimplePlayer> finished(m_recordPlayer.release());
  finished->stop();
  // The empty block carries the last reference; the player is destroyed when the block is.
  dispatchMain([finished] {});
}

// ---- the service ----

void ZQRecordManager::checkPublishInfoValidWithTitle(const QString& title, const QString& content, qint64 groupId,
                                                     CheckResult result) {
  const QVariantMap params{{QStringLiteral("title"), title},
                           {QStringLiteral("desc"), content.isEmpty() ? QString(QLatin1String("")) : content},
                           {QStringLiteral("groupId"), groupId},
                           {QStringLiteral("type"), 0}};
  // The same API serves check and publication: here type is 0 and there is no fileId, while
  // publish sends type 1 with the uploaded file's id.
  auto api = std::make_shared<ZQAddGroupAudioApi>(params);
  api->startWithProcessedCompletionBlockWithSuccess(
      [result](ZQRequest&) {
        if (result) result(true, QString());
      },
      [result](ZQRequest& request) {
        if (result) result(false, zqRecordErrorText(zqRecordErrorOf(request)));
      });
}

void ZQRecordManager::postRecordingWithTitle(const QString& title, const QString& content, qint64 groupId,
                                             const QString& filePath, qint64 audioSecondCount, qint64 shareIndex,
                                             bool republish) {
  const QString desc = content.isEmpty() ? QString(QLatin1String("")) : content;
  // Resolved now, on the caller's thread, and carried by value, so a recording started later does
  // not change which file is published.
  const QString path = !filePath.isEmpty() ? filePath : (m_mp3Encoder ? m_mp3Encoder->filePath() : QString());
  QPointer<ZQRecordManager> self(this);
  const auto run = [self, title, desc, groupId, path, audioSecondCount, shareIndex, republish] {
    if (self) self->publish(title, desc, groupId, path, audioSecondCount, shareIndex, republish);
  };
  if (isMainThread()) {
    run();
  } else {
    dispatchMain(run);
  }
}

void ZQRecordManager::publish(const QString& title, const QString& desc, qint64 groupId, const QString& path,
                              qint64 seconds, qint64 shareIndex, bool republish) {
  dispatchMain([] { ZQTranslucenceView::showManualCloseTipsWithTitle(QStringLiteral("正在发布，请稍后"), QString()); });
  QPointer<ZQRecordManager> self(this);
  // The one failure path for all three stages. The take is stored with file id 0 even if the
  // upload had worked, so publishing again goes through token and upload once more. The store
  // happens right where the error arrives; the tip and the notice wait for the main thread.
  const auto failed = [self, title, desc, groupId, path, seconds, republish](const ZQErrorPtr& error) {
    if (!self) return;
    self->saveAudio(title, desc, groupId, 0, path, seconds);
    const QString message = zqRecordErrorText(error);
    dispatchMain([self, message, title, desc, groupId, path, seconds, republish] {
      ZQTranslucenceView::showTipsWithTitle(message);
      if (self) self->postNotice(title, desc, groupId, 0, path, seconds, false, republish);
    });
  };
  // Runs once the upload has returned a file id, and sends the request that makes the post.
  const auto publishWithFile = [self, title, desc, groupId, path, seconds, shareIndex, republish,
                                failed](qint64 fileId) {
    const QVariantMap params{{QStringLiteral("title"), title},         {QStringLiteral("desc"), desc},
                             {QStringLiteral("groupId"), groupId},     {QStringLiteral("fileId"), fileId},
                             {QStringLiteral("type"), 1}};
    auto api = std::make_shared<ZQAddGroupAudioApi>(params);
    api->startWithProcessedCompletionBlockWithSuccess(
        [self, title, desc, groupId, path, seconds, shareIndex, republish, fileId](ZQRequest& request) {
          const auto json = request.responseJSONObject();
          // Parsed before the hop and captured by value, because the request is only a reference
          // here. A body that is not a JSON object becomes an empty reply.
          const QJsonObject reply = json && json->isObject() ? json->toObject() : QJsonObject();
          dispatchMain([self, title, desc, groupId, path, seconds, shareIndex, republish, fileId, reply] {
            ZQTranslucenceView::showTipsWithTitle(QStringLiteral("发布成功"));
            // The file and its stored row go before the check of self: the take is published, so
            // this cleanup must happen even if the manager has gone.
            QFile::remove(path);
            ZQDBManager::shareDBManager().deleteRecordingAudioWithFilePath(path);
            if (!self) return;
            self->postNotice(title, desc, groupId, fileId, path, seconds, true, republish);
            self->shareToThirdPartyWithObj(reply, shareIndex);
          });
        },
        [failed](ZQRequest& request) { failed(zqRecordErrorOf(request)); });
  };
  auto token = std::make_shared<ZQGetUploadTokenApi>(ZQHTTPParam::buildGetUploadTokenParamDicWithType(3, title));
  token->startWithProcessedCompletionBlockWithSuccess(
      [path, failed, publishWithFile](ZQRequest& request) {
        // The cast relies on the callback getting back the same token request it was registered
        // on, whose uploadToken is filled in by now.
        const QString uploadToken = static_cast<ZQGetUploadTokenApi&>(request).uploadToken;
        ZQHTTPClient::uploadAudioWithparams({{QStringLiteral("token"), uploadToken}, {QStringLiteral("filePath"), path}},
                                            publishWithFile, failed);
      },
      [failed](ZQRequest& request) { failed(zqRecordErrorOf(request)); });
}

void ZQRecordManager::savePublishAudioToLocalWithTitle(const QString& title, const QString& content, qint64 groupId,
                                                       qint64 fileId, qint64 audionSecondCount) {
  saveAudio(title, content, groupId, fileId, m_mp3Encoder ? m_mp3Encoder->filePath() : QString(), audionSecondCount);
}

void ZQRecordManager::saveAudio(const QString& title, const QString& content, qint64 groupId, qint64 fileId,
                                const QString& path, qint64 seconds) {
  ZQAudio audio;
  audio.audioName = title;
  audio.audioDesc = content;
  audio.fileId = fileId;
  audio.audioPath = path;
  // -1 means the count of the current recording, or 0 without an encoder; other values are stored
  // as given, as when publish passes on the length of a named file.
  audio.audioSecondsCount =
      seconds == -1 ? qint64(m_mp3Encoder ? m_mp3Encoder->recordedSecondCount() : 0) : seconds;
  audio.audioGroupId = groupId;
  ZQDBManager::shareDBManager().saveRecordingAudio(audio);
}

void ZQRecordManager::postPubilshAudioNoticeWithTitle(const QString& title, const QString& content, qint64 groupId,
                                                      qint64 fileId, bool resutl, bool republish) {
  postNotice(title, content, groupId, fileId, m_mp3Encoder ? m_mp3Encoder->filePath() : QString(),
             qint64(m_mp3Encoder ? m_mp3Encoder->recordedSecondCount() : 0), resutl, republish);
}

// Builds a local post that looks like a group entry and announces it, whatever the outcome. The
// result picks the notification name and, when false, turns on showRepublish; republish is just
// passed along for the receiver.
void ZQRecordManager::postNotice(const QString& title, const QString& content, qint64 groupId, qint64 fileId,
                                 const QString& path, qint64 seconds, bool result, bool republish) {
  auto dynamic = ZQPostTopicManager::localPostOfActiveUser(ZQListenerGroupDynamic::kSourceRecording, content);
  dynamic->groupID = groupId;
  auto entity = std::make_shared<ZQLGDynamicEntity>();
  entity->playUrl = path;
  entity->playTime = seconds;
  entity->entityName = title;
  entity->fileId = fileId;
  entity->entityType = 1;
  dynamic->entity = entity;
  dynamic->showRepublish = !result;
  auto frame = std::make_shared<ZQLGDynamicFrame>();
  frame->setDynamic(dynamic);
  NotificationCenter::defaultCenter().post(
      QString::fromLatin1(result ? kPostRecordingSuccessNotification : kPostRecordingFailNotification), nullptr,
      QVariantMap{{QStringLiteral("audioDynamicFrame"), QVariant::fromValue(frame)},
                  {QStringLiteral("republish"), republish}});
}

void ZQRecordManager::shareToThirdPartyWithObj(const QJsonObject& reply, qint64 shareFlag) {
  // A flag of 0 means that no sharing was chosen.
  if (shareFlag == 0) return;
  const QJsonValue id = reply.value(QStringLiteral("contentId"));
  // The id may come as text or as a number: "41" and 41 both give 41. Text is converted directly,
  // without passing through a double, which is exact only up to 2^53.
  const qint64 contentId = id.isString() ? id.toString().toLongLong() : qint64(id.toDouble());
  ZQLGShareManager::shareManager().shareGroupTopicToThirdPartyWithContentId(contentId, shareFlag);
}

}  // namespace zq
