// The recorder and the MP3 encoder on the test PCM source and the virtual clock: what the
// file holds, the limits, odd blocks and paths, and every way a start can fail.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "platform/media/Mp3Info.h"
#include "platform/media/RecorderInput.h"
#include "record/ZQMp3Encoder.h"
#include "record/ZQRecorder.h"
#include "support/TestSupport.h"

namespace zq::test::recorder_test {
namespace {

// A delegate that writes through an encoder and notes the order of the calls.
class EncodingDelegate : public ZQRecordingDelegate {
 public:
  explicit EncodingDelegate(ZQMp3Encoder* encoder) : encoder(encoder) {}
  bool respondsTo(Operation op) const override { return !(lacksFinish && op == Operation::DidFinish); }
  void recordingDidBegin(ZQRecorder* r) override {
    calls << QStringLiteral("begin");
    if (encoder) encoder->createFileWithRecorder(r);
  }
  void recordingDidFinish(ZQRecorder* r) override {
    calls << QStringLiteral("finish");
    if (encoder) encoder->completeWriteWithRecorder(r, false);
  }
  void recordingReceiveData(const QByteArray& data, ZQRecorder* r, const ZQAudioQueueRef& q, double t, quint32 n,
                            const void* d) override {
    ++blocks;
    if (encoder) encoder->writeIntoFileWithData(data, r, q, t, n, d);
  }
  void recordReceiveError(const ZQRecordingError& error) override {
    calls << QStringLiteral("error:%1:%2").arg(error.code).arg(error.localizedDescription);
    EXPECT_EQ(error.domain, QStringLiteral("ZQRecordingErrorDomain"));
  }
  ZQMp3Encoder* encoder;
  bool lacksFinish = false;
  int blocks = 0;
  QStringList calls;
};

// The first MP3 frame header's fields.
struct FrameHeader {
  int version = -1;  // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
  int layer = -1;    // 1 Layer III
  int bitrateIndex = -1;
  int rateIndex = -1;
  int channelMode = -1;  // 3 mono
};
FrameHeader firstFrame(const QByteArray& bytes) {
  for (qsizetype i = 0; i + 3 < bytes.size(); ++i) {
    const auto b = [&](qsizetype k) { return quint8(bytes[i + k]); };
    if (b(0) == 0xFF && (b(1) & 0xE0) == 0xE0) {
      return {(b(1) >> 3) & 3, (b(1) >> 1) & 3, b(2) >> 4, (b(2) >> 2) & 3, b(3) >> 6};
    }
  }
  return {};
}

class RecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_shared<FakeAudioSession>();
    AudioSession::install(session);
    useTone(1.0, 0.5);
  }
  void TearDown() override {
    RecorderInput::setFactory(nullptr);
    AudioSession::install(nullptr);
  }
  // Every new input is a tone of `seconds`; `failure` makes its start fail.
  void useTone(double seconds, double amplitude, std::optional<RecorderInputError::Kind> failure = std::nullopt) {
    RecorderInput::setFactory([this, seconds, amplitude, failure]() -> std::unique_ptr<RecorderInput> {
      ++inputsMade;
      auto source = PcmFileSource::tone(440, amplitude, seconds);
      if (failure) source->failNextStart(*failure);
      return source;
    });
  }
  QString path(const QString& name) const { return QDir(Paths::documents()).filePath(name); }

  ScopedVirtualClock clock;
  std::shared_ptr<FakeAudioSession> session;
  int inputsMade = 0;
};

TEST_F(RecorderTest, TenSecondsOfToneBecomeMonoMpeg25At64kWithTheFlushedTail) {
  useTone(10, 0.5);
  ZQMp3Encoder encoder(path(QStringLiteral("tone.mp3")));
  EncodingDelegate delegate(&encoder);
  ZQRecorder recorder;
  recorder.setRecoringDelegate(&delegate);
  EXPECT_EQ(recorder.bufferByteSize(), 8000);
  EXPECT_EQ(recorder.recordFormat().mFormatFlags, 12u);
  recorder.recordingStart();
  ASSERT_TRUE(recorder.isRecording());
  EXPECT_EQ(session->category(), AudioSession::Category::PlayAndRecord);
  clock->advance(10000);
  recorder.recordingStop();
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_FALSE(recorder.audioQueue());
  EXPECT_EQ(session->category(), AudioSession::Category::Playback);
  EXPECT_FALSE(session->isActive());
  EXPECT_EQ(delegate.blocks, 20);
  EXPECT_EQ(delegate.calls, QStringList({QStringLiteral("begin"), QStringLiteral("finish")}));

  QFile file(encoder.filePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const FrameHeader h = firstFrame(bytes);
  EXPECT_EQ(h.version, 0);       // MPEG-2.5
  EXPECT_EQ(h.layer, 1);         // Layer III
  EXPECT_EQ(h.rateIndex, 2);     // 8000 Hz in MPEG-2.5
  EXPECT_EQ(h.bitrateIndex, 8);  // 64 kbit/s in MPEG-2 and 2.5
  EXPECT_EQ(h.channelMode, 3);   // mono
  // 8000 bytes a second, and the tail LAME held until the flush.
  EXPECT_GE(bytes.size(), 80000);
  EXPECT_LE(bytes.size(), 80000 + 4 * 576);
  const auto info = readMp3Info(bytes);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->sampleRate, 8000);
  EXPECT_EQ(info->channels, 1);
  // All ten seconds, plus LAME's start delay and the padding of the last frame; without
  // the flush the end of the take would be missing.
  EXPECT_GE(info->durationSeconds, 10.0);
  EXPECT_LE(info->durationSeconds, 10.3);
  EXPECT_EQ(encoder.recordedFileSize(), 0u);
  EXPECT_FALSE(encoder.isFileOpen());
}

TEST_F(RecorderTest, SilenceAndFullScaleInputEncodeToTheSameLength) {
  for (const double amplitude : {0.0, 1.0}) {
    useTone(3, amplitude);
    ZQMp3Encoder encoder(path(QStringLiteral("level-%1.mp3").arg(amplitude)));
    EncodingDelegate delegate(&encoder);
    ZQRecorder recorder;
    recorder.setRecoringDelegate(&delegate);
    recorder.recordingStart();
    clock->advance(3000);
    recorder.recordingStop();
    const auto info = readMp3InfoFromFile(encoder.filePath());
    ASSERT_TRUE(info) << amplitude;
    EXPECT_GE(info->durationSeconds, 3.0) << amplitude;
    EXPECT_LE(info->durationSeconds, 3.3) << amplitude;
  }
}

TEST_F(RecorderTest, TheTimeLimitDropsBlocksPastItAndPostsTheTimeoutForEach) {
  ZQMp3Encoder encoder(path(QStringLiteral("limit.mp3")));
  encoder.setMaxSecondCount(600.5);
  ZQRecorder recorder;
  ASSERT_TRUE(encoder.createFileWithRecorder(&recorder));
  int timeouts = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, QString::fromLatin1(kRecordingTimeoutNotification), nullptr,
                                                  [&](const Notification&) { ++timeouts; });
  const QByteArray block(8000, '\x10');
  encoder.setRecordedSecondCount(600);  // 600 + 0.5 is not above 600.5
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(encoder.writeIntoFileWithData(block, &recorder, nullptr, 0, 4000, nullptr));
  drainMainQueue();
  EXPECT_EQ(timeouts, 0);
  const quint64 written = encoder.recordedFileSize();
  EXPECT_GT(written, 0u);

  encoder.setRecordedSecondCount(601);
  EXPECT_TRUE(encoder.writeIntoFileWithData(block, &recorder, nullptr, 0, 4000, nullptr));
  EXPECT_TRUE(encoder.writeIntoFileWithData(block, &recorder, nullptr, 0, 4000, nullptr));
  EXPECT_EQ(timeouts, 0);  // posted on the main queue, not on the capture thread
  drainMainQueue();
  EXPECT_EQ(timeouts, 2);
  EXPECT_EQ(encoder.recordedFileSize(), written);
}

TEST_F(RecorderTest, TinyBlocksAndAMissingFolderWriteNothingAndCompletingTwiceIsHarmless) {
  ZQRecorder recorder;
  {
    ZQMp3Encoder encoder(path(QStringLiteral("tiny.mp3")));
    ASSERT_TRUE(encoder.createFileWithRecorder(&recorder));
    EXPECT_TRUE(encoder.writeIntoFileWithData(QByteArray(), &recorder, nullptr, 0, 0, nullptr));
    EXPECT_TRUE(encoder.writeIntoFileWithData(QByteArray(1, '\x7f'), &recorder, nullptr, 0, 0, nullptr));
    EXPECT_EQ(encoder.recordedFileSize(), 0u);
    encoder.setRecordedSecondCount(12);
    EXPECT_TRUE(encoder.completeWriteWithRecorder(&recorder, false));
    EXPECT_TRUE(encoder.completeWriteWithRecorder(&recorder, true));
    EXPECT_EQ(encoder.recordedFileSize(), 0u);
    EXPECT_EQ(encoder.recordedSecondCount(), 0.0);
    EXPECT_FALSE(encoder.isFileOpen());
  }

  QStringList logged;
  static QStringList* sink = nullptr;
  sink = &logged;
  const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (sink) sink->append(text);
  });
  ZQMp3Encoder lost(path(QStringLiteral("no/such/folder/take.mp3")));
  EXPECT_FALSE(lost.createFileWithRecorder(&recorder));
  EXPECT_TRUE(lost.writeIntoFileWithData(QByteArray(8000, '\x20'), &recorder, nullptr, 0, 4000, nullptr));
  EXPECT_TRUE(lost.completeWriteWithRecorder(&recorder, false));
  qInstallMessageHandler(previous);
  sink = nullptr;
  EXPECT_TRUE(logged.join(QLatin1Char('\n')).contains(QStringLiteral("建立文件失败:")));
  EXPECT_FALSE(QFileInfo::exists(lost.filePath()));
  EXPECT_EQ(lost.recordedFileSize(), 0u);
}

TEST_F(RecorderTest, TheSizeLimitStopsTheRecorderThroughTheMainQueue) {
  useTone(20, 0.5);
  ZQMp3Encoder encoder(path(QStringLiteral("big.mp3")));
  encoder.setMaxFileSize(10000);
  EncodingDelegate delegate(&encoder);
  ZQRecorder recorder;
  recorder.setRecoringDelegate(&delegate);
  recorder.recordingStart();
  clock->advance(4000);
  drainMainQueue();
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_FALSE(recorder.audioQueue());
  EXPECT_TRUE(delegate.calls.contains(QStringLiteral("finish")));
  const qint64 size = QFileInfo(encoder.filePath()).size();
  EXPECT_GT(size, 0);
  EXPECT_LE(size, 10000 + 7200);  // within the limit, plus the flushed tail
  const int blocks = delegate.blocks;
  clock->advance(5000);
  EXPECT_EQ(delegate.blocks, blocks);
}

TEST_F(RecorderTest, EveryFailedStartReportsFinishThenTheErrorThenTheBlock) {
  using Kind = RecorderInputError::Kind;
  struct Case {
    const char* what;
    int step;  // 0 category, 1 activation, 2 delegate, 3 input
    std::optional<Kind> input;
    qint64 code;
    QString text;
  };
  const Case cases[] = {
      {"category", 0, {}, 2, QStringLiteral("为AVAudioSession设置Category失败")},
      {"activation", 1, {}, 2, QStringLiteral("Active AVAudioSession失败")},
      {"incomplete delegate", 2, {}, 1, QStringLiteral("代理未设置或其代理方法不完整")},
      {"queue", 3, Kind::QueueCreation, 1, QStringLiteral("音频输入队列初始化失败")},
      {"buffer", 3, Kind::BufferAllocation, 1, QStringLiteral("为音频输入队列建立缓冲区失败")},
      {"enqueue", 3, Kind::Enqueue, 1, QStringLiteral("为音频输入队列缓冲区做准备失败")},
      {"start", 3, Kind::Start, 1, QStringLiteral("开始音频输入队列失败")},
  };
  for (const Case& c : cases) {
    inputsMade = 0;
    useTone(2, 0.5, c.input);
    if (c.step == 0) session->failNextCategory(QStringLiteral("refused"));
    if (c.step == 1) session->failNextActivation(QStringLiteral("refused"));
    EncodingDelegate delegate(nullptr);
    delegate.lacksFinish = c.step == 2;
    ZQRecorder recorder;
    recorder.setRecoringDelegate(&delegate);
    recorder.setErrorBlock([&delegate](const ZQRecordingError& e) { delegate.calls << QStringLiteral("block:%1").arg(e.code); });
    recorder.recordingStart();
    EXPECT_FALSE(recorder.isRecording()) << c.what;
    EXPECT_FALSE(recorder.audioQueue()) << c.what;
    EXPECT_FALSE(session->isActive()) << c.what;
    EXPECT_EQ(inputsMade, c.step == 3 ? 1 : 0) << c.what;
    QStringList expected;
    if (c.step == 3) expected << QStringLiteral("begin");
    if (c.step != 2) expected << QStringLiteral("finish");
    expected << QStringLiteral("error:%1:%2").arg(c.code).arg(c.text) << QStringLiteral("block:%1").arg(c.code);
    EXPECT_EQ(delegate.calls, expected) << c.what;
    clock->advance(2000);
    EXPECT_EQ(delegate.blocks, 0) << c.what;
  }
  // No delegate at all.
  ZQRecorder lonely;
  std::optional<ZQRecordingError> seen;
  lonely.setErrorBlock([&](const ZQRecordingError& e) { seen = e; });
  lonely.recordingStart();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->code, 1);
}

}  // namespace
}  // namespace zq::test::recorder_test
