// The transfer engine against the local service: resume by byte range, what a reply may
// write into the file, checked writes and byte counts, deletion, and a client killed in
// the middle of a transfer.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>
#include <csignal>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "DownloadTestSupport.h"
#include "download/ZQDownloadModel.h"
#include "download/ZQDownloadTask.h"
#include "platform/foundation/Paths.h"

namespace zq::test {
namespace {

// Records the engine's reports.
class Recorder : public ZQDownloadDelegate {
 public:
  void downloadWithTaskModel(const std::shared_ptr<ZQDownloadModel>&, double progress) override {
    progresses.push_back(progress);
  }
  void downloadWithTaskModelDidChangeState(const std::shared_ptr<ZQDownloadModel>& model, qint64 state) override {
    states.push_back(state);
    // Samples the length while Running is being reported, so a test can tell that the total was
    // known by then and not just at the end.
    if (state == ZQDownloadModel::Running && headTotal < 0) headExpected = model->expectedContentLength();
  }
  // Depends on the numbering of the states: Suspended and whatever is numbered above it count as
  // an end, so Running must stay below. The list accumulates, so a test that waits for a second
  // job clears `states` first, or the earlier end would satisfy the wait at once.
  bool ended() const {
    for (qint64 s : states) {
      if (s >= ZQDownloadModel::Suspended) return true;
    }
    return false;
  }
  qint64 last() const { return states.empty() ? 0 : states.back(); }
  std::vector<qint64> states;
  std::vector<double> progresses;
  qint64 headExpected = -1;
  qint64 headTotal = -1;
};

// Passes bytes to a file, counting them; can fail after a number of bytes or kill the
// process there.
class CountingWriter : public ZQDownloadFileWriter {
 public:
  // Shared with the test because the engine owns the writer itself. Writers made by one factory
  // add to the same log, so the byte limit applies to their sum.
  struct Log {
    bool truncated = false;
    qint64 written = 0;
    int writes = 0;
    int opens = 0;
  };
  // A negative failAfter means no limit; killThere only matters once a limit is reached.
  CountingWriter(std::shared_ptr<Log> log, qint64 failAfter, bool killThere)
      : m_log(std::move(log)), m_failAfter(failAfter), m_kill(killThere) {}
  bool open(const QString& path, bool truncate) override {
    ++m_log->opens;
    // Sticky: one truncating open marks the whole log, even if a later open appends.
    m_log->truncated = m_log->truncated || truncate;
    m_file.setFileName(path);
    // Append keeps the bytes already in the file, which a resumed transfer depends on.
    return m_file.open(truncate ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append);
  }
  bool write(const QByteArray& data) override {
    // Tested before writing, so a chunk that would cross the limit is refused whole. With a limit
    // of 262144 and 250000 bytes written, a chunk of 20000 fails and the count stays at 250000.
    if (m_failAfter >= 0 && m_log->written + data.size() > m_failAfter) {
      if (m_kill) {
        // SIGKILL runs no destructors, so bytes still in QFile's buffer would be lost and the file
        // would be shorter than the logged count.
        m_file.flush();
        ::kill(::getpid(), SIGKILL);
      }
      return false;  // the disk is full
    }
    m_log->written += data.size();
    ++m_log->writes;
    // A short write counts as a failure too.
    return m_file.write(data) == data.size();
  }
  bool close() override {
    m_file.close();
    return true;
  }

 private:
  std::shared_ptr<Log> m_log;
  qint64 m_failAfter;
  bool m_kill;
  QFile m_file;
};

// A writer stuck on a slow disk: its first write waits for the gate. `left`, when given,
// is set once a write that waited has returned.
class HeldWriter : public CountingWriter {
 public:
  HeldWriter(std::shared_ptr<Log> log, std::shared_ptr<std::atomic<bool>> g, std::shared_ptr<std::atomic<bool>> e,
             std::shared_ptr<std::atomic<bool>> left = nullptr)
      : CountingWriter(std::move(log), -1, false), m_gate(std::move(g)), m_entered(std::move(e)), m_left(std::move(left)) {}
  // Announces itself before waiting, so a test can act while the write is provably under way. Once
  // the gate is open it stays open, and later writes pass straight through.
  bool write(const QByteArray& data) override {
    *m_entered = true;
    while (!m_gate->load()) std::this_thread::yield();
    const bool written = CountingWriter::write(data);
    // Set after the bytes went to the file, so whoever sees it can check what the write left
    // behind.
    if (m_left) *m_left = true;
    return written;
  }

 private:
  std::shared_ptr<std::atomic<bool>> m_gate, m_entered, m_left;
};

// True once a connection of this process to `port` on 127.0.0.1 has received at least
// `bytes` and none of it waits unread on the socket: the network layer has taken a reply of
// that size off the connection and handed it on, whatever the transfer's own thread does.
bool connectionDrained(int port, qint64 bytes) {
  // The entries are links named after descriptor numbers. A socket's link points to no real path,
  // and QDir lists such links only with the System flag.
  const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : fds) {
    bool ok = false;
    const int fd = name.toInt(&ok);
    if (!ok) continue;
    sockaddr_in peer = {};
    socklen_t length = sizeof peer;
    // A descriptor that is no connected socket fails here and is passed over. Port and address
    // arrive in network byte order, hence the conversions.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET ||
        ntohs(peer.sin_port) != port || peer.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) {
      continue;
    }
    tcp_info info = {};
    socklen_t infoLength = sizeof info;
    int unread = -1;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoLength) != 0 || ::ioctl(fd, FIONREAD, &unread) != 0) continue;
    // Both halves are needed: an empty socket buffer also holds before the reply arrives, and a
    // high byte count also holds while data still waits to be read.
    if (qint64(info.tcpi_bytes_received) >= bytes && unread == 0) return true;
  }
  return false;
}

class Transfer : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    ZQDownloadTask::shareManager().setDelegate(&recorder);
    target = Paths::documents() + "/job.bin";
  }
  // Jobs made here write to `target`, so tests that need a second file build their model by hand
  // with another path.
  std::shared_ptr<ZQDownloadModel> start(const QString& url, const QString& taskId = "1,1,4") {
    auto job = ZQDownloadModel::initWithString(url, target);
    job->setTaskId(taskId);
    ZQDownloadTask::shareManager().startWithDownloadModel(job);
    return job;
  }
  bool waitEnd() { return spinUntil([&] { return recorder.ended(); }, 20000); }
  // Replaces what the file held. The QFile closes on return, so the bytes are on file before a job
  // looks at its size.
  void prefill(const QByteArray& bytes) {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The factory keeps its own reference to the log, so the counts stay readable after the engine
  // has dropped the writer.
  std::shared_ptr<CountingWriter::Log> countWrites(qint64 failAfter = -1) {
    auto log = std::make_shared<CountingWriter::Log>();
    ZQDownloadTask::setFileWriterFactory([log, failAfter] { return std::make_unique<CountingWriter>(log, failAfter, false); });
    return log;
  }
  Recorder recorder;
  QString target;
};

TEST_F(Transfer, ResumesAfterThePartialFileAndEndsWithTheSourceBytes) {
  QFile source(sourcePath(kBigFile));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  prefill(source.read(1000));
  const auto log = countWrites();
  const auto job = start(fileUrl(kBigFile));
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(recorder.last(), ZQDownloadModel::Finished);
  EXPECT_EQ(job->statusCode(), 206);
  EXPECT_FALSE(log->truncated);
  // Only the part after the 1000 bytes already present is written, while the expected length below
  // is that of the whole file.
  EXPECT_EQ(log->written, sourceSize(kBigFile) - 1000);
  EXPECT_EQ(job->expectedContentLength(), sourceSize(kBigFile));
  EXPECT_EQ(recorder.headExpected, sourceSize(kBigFile));
  EXPECT_EQ(sha256Of(target), sha256Of(sourcePath(kBigFile)));
  EXPECT_DOUBLE_EQ(job->progress(), 1.0);
  // Progress is measured against the whole file; set against the remaining bytes alone, a resumed
  // job would pass 1.0.
  for (double p : recorder.progresses) EXPECT_LE(p, 1.0);
  EXPECT_TRUE(ZQDownloadTask::shareManager().downloadingModels().isEmpty());
}

TEST_F(Transfer, AWholeFileAnswerToARangeRequestStartsTheFileOver) {
  prefill("stale bytes that are not the source");
  QFile source(sourcePath(kTextFile));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray text = source.readAll();
  // The content travels inside a query string, so it is percent-encoded to keep characters such as
  // & from splitting it.
  failFile(kTextFile, "status=200&content=" + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(text))));
  const auto job = start(fileUrl(kTextFile));
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(job->statusCode(), 200);
  EXPECT_EQ(recorder.last(), ZQDownloadModel::Finished);
  EXPECT_EQ(sha256Of(target), sha256OfBytes(text));
}

TEST_F(Transfer, ErrorRepliesWriteNothingIntoTheFile) {
  prefill(QByteArray(100, 'p'));
  for (int status : {404, 401, 500, 416}) {
    // Without this the end of the previous status would let waitEnd() return before the new job
    // has run.
    recorder.states.clear();
    failFile(kTextFile, QStringLiteral("status=%1&times=1").arg(status));
    const auto job = start(fileUrl(kTextFile));
    ASSERT_TRUE(waitEnd()) << status;
    EXPECT_EQ(job->statusCode(), status);
    EXPECT_EQ(recorder.last(), ZQDownloadModel::Finished) << "the queue sorts it by its status";
    // The file is filled once before the loop, so a body appended by one of the replies would
    // still show in the later rounds.
    EXPECT_EQ(QFileInfo(target).size(), 100) << status;
  }
}

// Both cases end Failed, and writeFailed() tells them apart: false when the reply was cut short,
// true when the writer refused the bytes.
TEST_F(Transfer, MissingBytesOrFailedWritesEndFailedNeverFinished) {
  failFile(kBigFile, "body=truncated&times=1");
  auto job = start(fileUrl(kBigFile));
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(recorder.last(), ZQDownloadModel::Failed);
  EXPECT_FALSE(job->writeFailed());

  // Otherwise the second job would resume from what the cut reply left instead of starting at byte
  // 0.
  QFile::remove(target);
  recorder.states.clear();
  const auto log = countWrites(256 * 1024);
  job = start(fileUrl(kBigFile));
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(recorder.last(), ZQDownloadModel::Failed);
  EXPECT_TRUE(job->writeFailed());
  EXPECT_LE(log->written, 256 * 1024);
}

TEST_F(Transfer, ADeletedJobStopsReportsNothingAndLosesItsFile) {
  failFile(kBigFile, "hold=1&times=1");
  prefill("partial");
  const auto doomed = start(fileUrl(kBigFile), "1,1,4");
  // The held reply keeps the job running, so the deletion hits a live transfer and not a finished
  // one.
  ASSERT_TRUE(spinUntil([&] { return !ZQDownloadTask::shareManager().downloadingModels().isEmpty(); }));
  ZQDownloadTask::shareManager().deleteTaskWithDownloadModel(doomed);
  // Released only after the deletion, so any late bytes or reports meet a job that is already
  // gone.
  releaseFile(kBigFile);
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_TRUE(ZQDownloadTask::shareManager().downloadingModels().isEmpty());
  EXPECT_EQ(ZQDownloadTask::shareManager().downLoadingModelForTaskId("1,1,4"), nullptr);
  // The session runs one transfer at a time: once the next job ends, the deleted one is over.
  auto next = ZQDownloadModel::initWithString(fileUrl(kTextFile), Paths::documents() + "/next.bin");
  next->setTaskId("2,1,4");
  ZQDownloadTask::shareManager().startWithDownloadModel(next);
  ASSERT_TRUE(waitEnd());
  // Both entries belong to the second job; the deleted one did not even report Running.
  EXPECT_EQ(recorder.states, std::vector<qint64>({ZQDownloadModel::Running, ZQDownloadModel::Finished}));
  EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(Transfer, PauseAndDeleteReturnWhileAWriteIsHeldOnTheDisk) {
  auto gate = std::make_shared<std::atomic<bool>>(false);
  auto entered = std::make_shared<std::atomic<bool>>(false);
  auto left = std::make_shared<std::atomic<bool>>(false);
  ZQDownloadTask::setFileWriterFactory([gate, entered, left] {
    return std::make_unique<HeldWriter>(std::make_shared<CountingWriter::Log>(), gate, entered, left);
  });
  const auto job = start(fileUrl(kBigFile));
  ASSERT_TRUE(spinUntil([&] { return entered->load(); }));
  std::atomic<int> done{0};
  // The calls run on their own thread so that a blocking one shows up as a missing count instead
  // of hanging the test.
  std::thread caller([&] {
    ZQDownloadTask::shareManager().suspendWithDownloadModel(job);
    ++done;
    ZQDownloadTask::shareManager().deleteTaskWithDownloadModel(job);
    ++done;
  });
  // Kept for later instead of asserted here: leaving the test now would destroy a joinable thread,
  // which terminates the process, and the gate would stay shut.
  const bool returned = spinUntil([&] { return done.load() == 2; }, 3000);
  *gate = true;  // never leave the caller or the transfer thread stuck
  caller.join();
  EXPECT_TRUE(returned) << "pause/delete waited for the held write";
  // The write that was held lands in the removed file, never in a new one.
  ASSERT_TRUE(spinUntil([&] { return left->load(); }));
  EXPECT_TRUE(spinUntilQuiet());
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_EQ(ZQDownloadTask::shareManager().downLoadingModelForTaskId("1,1,4"), nullptr);
  EXPECT_EQ(std::count(recorder.states.begin(), recorder.states.end(), ZQDownloadModel::Finished), 0);
}

TEST_F(Transfer, BytesQueuedBehindAPauseAreNotWrittenAndTheJobEndsPaused) {
  auto gate = std::make_shared<std::atomic<bool>>(false);
  auto entered = std::make_shared<std::atomic<bool>>(false);
  auto log = std::make_shared<CountingWriter::Log>();
  ZQDownloadTask::setFileWriterFactory([gate, entered, log] { return std::make_unique<HeldWriter>(log, gate, entered); });
  const auto job = start(fileUrl(kBigFile));
  ASSERT_TRUE(spinUntil([&] { return entered->load(); }));
  // The rest of the reply queues up behind the held write.
  ASSERT_TRUE(spinUntil([&] { return connectionDrained(service->port(), sourceSize(kBigFile)); }));
  // Paused while the gate is still shut. The remaining bytes have already been received, so only
  // the pause can keep them off the disk.
  ZQDownloadTask::shareManager().suspendWithDownloadModel(job);
  *gate = true;
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(recorder.last(), ZQDownloadModel::Suspended);
  EXPECT_EQ(log->writes, 1) << "only the write under way when the job was paused lands";
  EXPECT_LT(QFileInfo(target).size(), sourceSize(kBigFile));
  // The file started out absent, so its size must equal what the writer counted.
  EXPECT_EQ(QFileInfo(target).size(), log->written);
}

TEST_F(Transfer, ASecondJobWaitsWhileOneRuns) {
  failFile(kBigFile, "hold=1&times=1");
  const auto first = start(fileUrl(kBigFile), "1,1,4");
  auto second = ZQDownloadModel::initWithString(fileUrl(kTextFile), Paths::documents() + "/second.bin");
  second->setTaskId("2,1,4");
  ZQDownloadTask::shareManager().startWithDownloadModel(second);
  // Starting a waiting job again reports Waiting once more but adds no second queue entry: two
  // reports, one waiting model.
  ZQDownloadTask::shareManager().startWithDownloadModel(second);
  EXPECT_EQ(ZQDownloadTask::shareManager().waitingDownloadModels().size(), 1);
  EXPECT_EQ(second->state(), ZQDownloadModel::Waiting);
  EXPECT_EQ(recorder.states, std::vector<qint64>({ZQDownloadModel::Waiting, ZQDownloadModel::Waiting}));
  // A waiting job must not create its file before its turn.
  EXPECT_FALSE(QFileInfo::exists(Paths::documents() + "/second.bin"));
  releaseFile(kBigFile);
  ASSERT_TRUE(spinUntil([&] { return recorder.last() == ZQDownloadModel::Finished; }, 20000));
}

TEST_F(Transfer, RangeRepliesAreJudgedByTheWholeLengthTheyName) {
  QFile source(sourcePath(kBigFile));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray head = source.read(1000);
  // A 200 that names its range continues the file like a 206 instead of replacing it.
  prefill(head);
  auto log = countWrites();
  // Only the status is changed; the reply still carries the range that was asked for.
  failFile(kBigFile, "status=200&times=1");
  auto job = start(fileUrl(kBigFile));
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(recorder.last(), ZQDownloadModel::Finished);
  EXPECT_EQ(job->statusCode(), 200);
  EXPECT_FALSE(log->truncated);
  EXPECT_EQ(sha256Of(target), sha256Of(sourcePath(kBigFile)));

  // A 206 whose body matches its own range but ends short of the total it names.
  QFile::remove(target);
  prefill(head);
  recorder.states.clear();
  failFile(kBigFile, "body=short&times=1");
  job = start(fileUrl(kBigFile));
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(recorder.last(), ZQDownloadModel::Failed);
  EXPECT_EQ(job->statusCode(), 206);
  // This is the total the reply names, not the bytes it delivered. Comparing the file with it
  // exposes the short body, although every write succeeded.
  EXPECT_EQ(job->completeLength(), sourceSize(kBigFile));
  EXPECT_LT(QFileInfo(target).size(), sourceSize(kBigFile));
  EXPECT_FALSE(job->writeFailed());
}

TEST_F(Transfer, TheLogNamesTheAddressWithoutItsQuery) {
  // Static because a Qt message handler is a plain function pointer and its lambda can capture
  // nothing. The mutex is there since messages can come from other threads.
  static std::mutex linesMutex;
  static QStringList lines;
  lines.clear();
  QLoggingCategory::setFilterRules(QStringLiteral("zq.download.debug=true"));
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    std::lock_guard lock(linesMutex);
    lines << text;
  });
  start(fileUrl(kTextFile) + "?sign=SECRETSIGN&token=SECRETTOKEN");
  // The result is only stored here, because a failed assertion would return before the handler and
  // the filter rules are restored.
  const bool ended = waitEnd();
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  ASSERT_TRUE(ended);
  std::lock_guard lock(linesMutex);
  const QString all = lines.join('\n');
  EXPECT_TRUE(all.contains("/files/" + kTextFile)) << qPrintable(all);
  // Both query values begin with this word, so one search covers either of them.
  EXPECT_FALSE(all.contains("SECRET")) << qPrintable(all);
}

// Runs only as the child of the test below: downloads until a third of the file is on
// disk, then the process is killed.
TEST(TransferChild, DownloadsUntilKilled) {
  const auto env = QProcessEnvironment::systemEnvironment();
  // Without the variable an ordinary run of the whole suite skips this test instead of waiting for
  // a kill.
  if (!env.contains("ZQ_DL_CHILD_URL")) GTEST_SKIP() << "runs as a child process only";
  auto log = std::make_shared<CountingWriter::Log>();
  const qint64 killAfter = env.value("ZQ_DL_CHILD_KILL_AFTER").toLongLong();
  ZQDownloadTask::setFileWriterFactory([log, killAfter] { return std::make_unique<CountingWriter>(log, killAfter, true); });
  auto job = ZQDownloadModel::initWithString(env.value("ZQ_DL_CHILD_URL"), env.value("ZQ_DL_CHILD_PATH"));
  job->setTaskId("1,1,4");
  ZQDownloadTask::shareManager().startWithDownloadModel(job);
  // The condition never comes true, so the wait ends either by SIGKILL inside the writer or as a
  // failure.
  if (!spinUntil([] { return false; }, 20000)) ADD_FAILURE() << "the child was not killed";
}

TEST_F(Transfer, AClientKilledMidwayResumesFromItsByteOffsetAfterARestart) {
  const qint64 size = sourceSize(kBigFile);
  QProcess child;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("ZQ_DL_CHILD_URL", fileUrl(kBigFile));
  env.insert("ZQ_DL_CHILD_PATH", target);
  env.insert("ZQ_DL_CHILD_KILL_AFTER", QString::number(size / 3));
  // The killed child cannot remove its own temporary root; keep it inside this test's.
  env.insert("TMPDIR", Paths::root());
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  // Runs this same executable again with a single test selected, so the transfer dies with a real
  // process and the environment carries its parameters.
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TransferChild.DownloadsUntilKilled"});
  ASSERT_TRUE(child.waitForFinished(30000));
  // QProcess reports death by a signal as a crash; a normal exit would mean that the kill never
  // happened.
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

  // The chunk crossing the limit is never written, so with a file of 3,000,000 bytes the offset is
  // at most 1,000,000.
  const qint64 offset = QFileInfo(target).size();
  // An empty or complete file would leave nothing to resume, and the checks below would prove
  // nothing.
  ASSERT_GT(offset, 0);
  ASSERT_LT(offset, size);
  const auto log = countWrites();
  const auto job = start(fileUrl(kBigFile));
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(recorder.last(), ZQDownloadModel::Finished);
  EXPECT_EQ(job->statusCode(), 206);
  EXPECT_FALSE(log->truncated);
  EXPECT_EQ(log->written, size - offset);
  EXPECT_EQ(sha256Of(target), sha256Of(sourcePath(kBigFile)));
}

}  // namespace
}  // namespace zq::test
