#pragma once
// The app-wide owner of the user's voice recordings: recording into a new MP3 file with a
// one-second count and a level meter, listening to the take, deleting it, the service's
// check of a title and introduction, and publishing to a listener group (upload token,
// upload, the publish request, then the local post announced to the group page). A
// publication that fails is kept as an unposted recording and can be published again.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "record/ZQMp3Encoder.h"
#include "record/ZQRecordMeterState.h"
#include "record/ZQRecorder.h"

class QJsonObject;

namespace zq {

class SimplePlayer;
class Timer;

inline constexpr const char* kPostRecordingSuccessNotification = "PostRecordingSuccessNotification";
inline constexpr const char* kPostRecordingFailNotification = "PostRecordingFailNotification";
inline constexpr const char* kPauseLGRecordingNotification = "pauseLGRecording";
inline constexpr const char* kZQLGBeginPostTopicNotification = "ZQLGBeginPostTopic";

class ZQRecordManager : public QObject, public ZQRecordingDelegate {
 public:
  using MeterActionBlock = std::function<void(const QList<ZQRecordMeterState>& states, ZQRecordManager* manager)>;
  using TimingBlock = std::function<void(double seconds)>;
  using PlayingBlock = std::function<void(double position, double length)>;
  using CheckResult = std::function<void(bool valid, const QString& message)>;
  // The recorder stopped without being asked: the size limit (the take has content) or a
  // failed start (nothing recorded; the empty file is already gone).
  using StoppedBlock = std::function<void(bool hasContent)>;

  static constexpr double kMaxSecondCount = 600.5;
  static constexpr quint64 kMaxFileSize = 13107200;
  static constexpr int kMaxReportedSeconds = 600;

  static ZQRecordManager& shareRecordManager();

  // ---- recording ----
  void recordStart();
  void recordStop();
  void deleteMp3File();
  // ---- playback ----
  void recordPlay();
  void recordPlayPause();
  void recordPlayStop();

  void setMeterActionBlock(MeterActionBlock block) { m_meterActionBlock = std::move(block); }
  void setTimingBlk(TimingBlock block) { m_timingBlk = std::move(block); }
  void setPlayingBlk(PlayingBlock block) { m_playingBlk = std::move(block); }
  void setStoppedBlk(StoppedBlock block) { m_stoppedBlk = std::move(block); }

  // 10^(mean of the channels' average dB / 20).
  static float volumeForLevelMeterStates(const QList<ZQRecordMeterState>& states);

  void checkPublishInfoValidWithTitle(const QString& title, const QString& content, qint64 groupId,
                                      CheckResult result);
  // Any thread; the work runs on the main thread. An empty `filePath` publishes the
  // current recording.
  void postRecordingWithTitle(const QString& title, const QString& content, qint64 groupId, const QString& filePath,
                              qint64 audioSecondCount, qint64 shareIndex, bool republish);
  // -1 seconds stands for the current recording's count. Stores the current recording.
  void savePublishAudioToLocalWithTitle(const QString& title, const QString& content, qint64 groupId, qint64 fileId,
                                        qint64 audionSecondCount);
  void postPubilshAudioNoticeWithTitle(const QString& title, const QString& content, qint64 groupId, qint64 fileId,
                                       bool resutl, bool republish);
  void shareToThirdPartyWithObj(const QJsonObject& reply, qint64 shareFlag);

  // ---- the recorder's delegate ----
  void recordingDidBegin(ZQRecorder* recorder) override;
  void recordingDidFinish(ZQRecorder* recorder) override;
  void recordingReceiveData(const QByteArray& data, ZQRecorder* recorder, const ZQAudioQueueRef& queue,
                            double startTime, quint32 numPackets, const void* packetDesc) override;
  void recordReceiveError(const ZQRecordingError&) override {}
  void audioPlayerDidFinishPlaying(bool successfully);

  // ---- readable state ----
  ZQRecorder* recorder() const { return m_recorder; }
  const std::shared_ptr<ZQMp3Encoder>& mp3Encoder() const { return m_mp3Encoder; }
  ZQAudioQueueRef audioQueue() const { return m_audioQueue.lock(); }
  bool isMetering() const { return m_metering; }
  int channelCount() const { return m_channelCount; }
  double refreshInterval() const { return m_refreshInterval; }
  double playingTime() const { return m_playingTime; }
  SimplePlayer* recordPlayer() const { return m_recordPlayer.get(); }
  const std::shared_ptr<Timer>& meterRefreshtTimer() const { return m_meterRefreshtTimer; }
  const std::shared_ptr<Timer>& recordingTimer() const { return m_recordingTimer; }
  const std::shared_ptr<Timer>& playingTimer() const { return m_playingTimer; }

 private:
  ZQRecordManager();
  void setMeteredQueue(const ZQAudioQueueRef& queue);
  void meterTick();
  void secondTick();
  void playTick();
  void stopRecordingTimer();
  void stopPlayingTimer();
  void stopMetering() { setMeteredQueue(nullptr); }
  void showRecorderError(const ZQRecordingError& error);
  void saveAudio(const QString& title, const QString& content, qint64 groupId, qint64 fileId, const QString& path,
                 qint64 seconds);
  void postNotice(const QString& title, const QString& content, qint64 groupId, qint64 fileId, const QString& path,
                  qint64 seconds, bool result, bool republish);
  void publish(const QString& title, const QString& content, qint64 groupId, const QString& path, qint64 seconds,
               qint64 shareIndex, bool republish);

  ZQRecorder* m_recorder = nullptr;
  std::shared_ptr<ZQMp3Encoder> m_mp3Encoder;
  std::weak_ptr<RecorderInput> m_audioQueue;
  bool m_metering = false;
  QList<ZQRecordMeterState> m_levels;
  int m_channelCount = 0;
  double m_refreshInterval = 0.2;
  std::shared_ptr<Timer> m_meterRefreshtTimer;
  std::shared_ptr<Timer> m_recordingTimer;
  std::shared_ptr<Timer> m_playingTimer;
  double m_playingTime = 0;
  std::unique_ptr<SimplePlayer> m_recordPlayer;
  MeterActionBlock m_meterActionBlock;
  TimingBlock m_timingBlk;
  PlayingBlock m_playingBlk;
  StoppedBlock m_stoppedBlk;
  bool m_stopping = false;  // inside recordStop
};

}  // namespace zq
