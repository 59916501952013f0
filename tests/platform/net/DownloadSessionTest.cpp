// Resumable downloads against a range-capable fixture: resume appends, an ignored range
// restarts, error statuses complete without error, cancel keeps what arrived, a cut
// connection fails and resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include <QTcpServer>
#include <QTcpSocket>

#include "TestServer.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/net/DownloadSession.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

// Byte i is (i * 7 + i / 251) & 0xff, so the content can be rebuilt from the size alone. The
// second term breaks the 256-byte period that i * 7 has by itself: byte 0 is 0, byte 256 is 1793 &
// 0xff = 1 and byte 1000 is 7003 & 0xff = 91. A piece stored at the wrong offset therefore shows
// up in a comparison.
QByteArray makeFile(int size) {
  QByteArray data(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) data[i] = char((i * 7 + i / 251) & 0xff);
  return data;
}

// Records what the session delivered, as the download queue would write it.
class Recorder final : public DownloadSessionDelegate {
 public:
  // The return value decides whether the body is wanted. With allow false the task ends with
  // kNetErrorCancelled and no data arrives, as the second half of the cancel test checks.
  bool didReceiveResponse(DownloadTask&, int status, const HeaderList&) override {
    std::lock_guard lock(mutex);
    statuses.push_back(status);
    order += 'H';
    return allow;
  }
  void didReceiveData(DownloadTask& task, const QByteArray& chunk) override {
    // Called before the mutex is taken, so a hook that waits does not hold the recorder's lock.
    // The empty chunkSizes marks the first chunk; the push_back below keeps the hook from running
    // a second time.
    if (firstChunk && chunkSizes.empty()) firstChunk();
    std::lock_guard lock(mutex);
    chunkSizes.push_back(chunk.size());
    data += chunk;
    // A run of chunks adds a single D, so the order reads "HDC" however many pieces the body came
    // in. The split depends on network timing and must not matter to the tests.
    if (order.isEmpty() || order.back() != 'D') order += 'D';
    // The mutex is still held here and std::mutex is not recursive, so cancel() must not deliver
    // didComplete on this thread before it returns.
    if (cancelAfterFirstChunk) task.cancel();
  }
  void didComplete(DownloadTask&, const std::optional<NetError>& e) override {
    std::lock_guard lock(mutex);
    error = e;
    order += 'C';
    // Set last, after the error and the order. The tests wait on this atomic and then read the
    // plain fields without the mutex, so whatever they check has to be written before it.
    done = true;
  }
  std::mutex mutex;
  std::vector<int> statuses;
  QByteArray data;
  QString order;
  std::optional<NetError> error;
  std::atomic<bool> done{false};
  bool allow = true;
  bool cancelAfterFirstChunk = false;
  // Runs on the delegate queue before the first chunk is taken (a slow write, say).
  std::function<void()> firstChunk;
  std::vector<qsizetype> chunkSizes;
};

class DownloadSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    // 600 KiB is 614400 bytes, well above the 65536 that /slow.mp3 sends first, so a cancel after
    // the first chunk leaves a clear remainder.
    file = makeFile(600 * 1024);
    auto& http = server.http();
    // The server answers "Range: bytes=N-" with 206 itself.
    http.Get("/audio.mp3", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(file.toStdString(), "audio/mpeg");
    });
    // Sends a first piece, then waits for the test before sending the rest.
    http.Get("/slow.mp3", [this](const httplib::Request&, httplib::Response& res) {
      // httplib calls the provider again with a growing offset until the announced length is
      // reached. Here the first call sends 65536 bytes, and the second, at offset 65536, blocks in
      // waitGate and then sends the other 548864.
      res.set_content_provider(size_t(file.size()), "audio/mpeg",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0) server.waitGate();
                                 const size_t n = offset == 0 ? 65536 : size_t(file.size()) - offset;
                                 sink.write(file.constData() + offset, n);
                                 return true;
                               });
    });
    // The whole body in one write; `pileSent` once the server's side has taken it all.
    http.Get("/pile.bin", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(size_t(pile.size()), "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 sink.write(pile.constData() + offset, size_t(pile.size()) - offset);
                                 // The flag changes under pileMutex, so the waiter in the delegate
                                 // queue cannot miss the notification between testing its
                                 // predicate and going to sleep.
                                 std::lock_guard lock(pileMutex);
                                 pileSent = true;
                                 pileCondition.notify_all();
                                 return true;
                               });
    });
    http.Get("/denied.mp3", [](const httplib::Request&, httplib::Response& res) {
      res.status = 401;
      res.set_content(R"({"msg":"login"})", "application/octet-stream");
    });
    // Announces the whole file but sends only half, then drops the connection.
    http.Get("/cut.mp3", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(size_t(file.size()), "audio/mpeg",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 // The first call sends 307200 of the 614400 bytes. The second
                                 // comes with offset 307200, and returning false makes httplib
                                 // give up on the response, so the client sees fewer bytes than
                                 // Content-Length promised.
                                 if (offset >= size_t(file.size() / 2)) return false;
                                 sink.write(file.constData() + offset, size_t(file.size() / 2));
                                 return true;
                               });
    });
    http.Get("/gzip.bin", [this](const httplib::Request&, httplib::Response& res) {
      // The body is packed here and labelled by hand, so Content-Length is the packed size while
      // the receiver is expected to deliver the unpacked file.
      const QByteArray packed = test::compressBody(file, 31);
      res.set_header("Content-Encoding", "gzip");
      res.set_content(packed.toStdString(), "application/octet-stream");
    });
    // Started last, when the routes are all in place, so no request can meet a half-filled routing
    // table.
    server.start();
  }

  // Creates the task, checks that it waits for resume(), then starts it. With from at 0 no Range
  // header is sent; with 1000 the header is "bytes=1000-", an open range up to the end of the
  // file.
  std::shared_ptr<DownloadTask> startTask(DownloadSession& session, const QString& path, int from = 0) {
    HeaderList headers{{"User-Agent", "test"}};
    if (from > 0) headers.append(qMakePair(QByteArray("Range"), "bytes=" + QByteArray::number(from) + "-"));
    auto task = session.dataTask(QUrl(server.url(path)), headers, QStringLiteral("42"));
    // EXPECT and not ASSERT, since a fatal gtest assertion returns without a value and would not
    // compile in a function that returns a task.
    EXPECT_EQ(task->state(), DownloadTask::State::Suspended);
    task->resume();
    return task;
  }

  test::TestServer server;
  QByteArray file;
  // 6 MiB is 24 times 256 KiB, so a reply handed on whole would be far over the limit that the
  // pile test checks.
  QByteArray pile = makeFile(6 * 1024 * 1024);
  std::mutex pileMutex;
  std::condition_variable pileCondition;
  bool pileSent = false;
  // The sessions get a bare pointer to their recorder. They are locals of the test body, so they
  // are destroyed before this member.
  Recorder recorder;
};

TEST_F(DownloadSessionTest, ResumeFromAnOffsetAppendsThePartialContent) {
  DownloadSession session(&recorder);
  auto task = startTask(session, "/audio.mp3", 1000);
  ASSERT_TRUE(spinUntil([&] { return recorder.done.load(); }));
  EXPECT_FALSE(recorder.error.has_value());
  EXPECT_EQ(recorder.statuses, std::vector<int>{206});
  EXPECT_EQ(recorder.order, "HDC");
  EXPECT_EQ(recorder.data, file.mid(1000));
  // The expected length is that of the partial reply, 614400 - 1000 = 613400, and not the size of
  // the whole file. A caller that wants the total has to add its own offset.
  EXPECT_EQ(task->expectedContentLength(), file.size() - 1000);
  EXPECT_EQ(task->taskDescription(), "42");
  EXPECT_EQ(task->state(), DownloadTask::State::Completed);
}

TEST_F(DownloadSessionTest, RangeIgnoredByTheServerIsPassedOnUnchanged) {
  // A bare server that answers every request with the whole file and 200.
  QTcpServer bare;
  ASSERT_TRUE(bare.listen(QHostAddress::LocalHost));
  // The bare server lives on the test's thread, so it accepts and answers while spinUntil below
  // processes events. Blocking this thread instead would leave the request unanswered.
  QObject::connect(&bare, &QTcpServer::newConnection, &bare, [&] {
    QTcpSocket* socket = bare.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      if (!socket->readAll().contains("\r\n\r\n")) return;
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(file.size()) + "\r\n\r\n" + file);
      // Qt closes the socket after the pending bytes have been written, so the reply is not cut
      // short.
      socket->disconnectFromHost();
    });
  });
  DownloadSession session(&recorder);
  session.dataTask(QUrl(QStringLiteral("http://127.0.0.1:%1/audio.mp3").arg(bare.serverPort())),
                   {qMakePair(QByteArray("Range"), QByteArray("bytes=1000-"))}, "42")
      ->resume();
  ASSERT_TRUE(spinUntil([&] { return recorder.done.load(); }));
  // The 200 is what tells the delegate that the data starts at byte 0 although byte 1000 was asked
  // for. The session neither skips the first 1000 bytes nor fails, so whoever appends to a partial
  // file must look at the status first.
  EXPECT_EQ(recorder.statuses, std::vector<int>{200});
  EXPECT_EQ(recorder.data, file);
}

// While the delegate is busy with a chunk the rest of the reply piles up in the network
// layer; it is handed on in pieces of at most 256 KiB, never as one piece of megabytes.
TEST_F(DownloadSessionTest, APiledUpReplyIsHandedOnInPiecesOfAtMost256KiB) {
  // Blocks the delegate queue (no event loop runs there meanwhile) until all is sent.
  recorder.firstChunk = [this] {
    std::unique_lock lock(pileMutex);
    // The predicate covers the case where the server finished before this wait began. The time
    // limit turns a server that never gets rid of the body into a failed check instead of a hang.
    EXPECT_TRUE(pileCondition.wait_for(lock, std::chrono::seconds(20), [this] { return pileSent; }));
  };
  DownloadSession session(&recorder);
  startTask(session, "/pile.bin");
  ASSERT_TRUE(spinUntil([&] { return recorder.done.load(); }, 20000));
  EXPECT_FALSE(recorder.error.has_value());
  EXPECT_EQ(recorder.data, pile);
  ASSERT_FALSE(recorder.chunkSizes.empty());
  EXPECT_LE(*std::max_element(recorder.chunkSizes.begin(), recorder.chunkSizes.end()), 256 * 1024);
}

TEST_F(DownloadSessionTest, ErrorStatusCompletesWithoutErrorAndItsBodyAsData) {
  DownloadSession session(&recorder);
  auto task = startTask(session, "/denied.mp3");
  ASSERT_TRUE(spinUntil([&] { return recorder.done.load(); }));
  EXPECT_FALSE(recorder.error.has_value());
  // An HTTP error is no session error, so the delegate has to read the status to tell this JSON
  // body from audio data.
  EXPECT_EQ(task->statusCode(), 401);
  EXPECT_EQ(recorder.data, R"({"msg":"login"})");
}

TEST_F(DownloadSessionTest, CancelEndsWithMinus999AndKeepsWhatArrived) {
  DownloadSession session(&recorder);
  // Set before the task starts, because the first chunk may arrive on the delegate queue right
  // after resume().
  recorder.cancelAfterFirstChunk = true;
  startTask(session, "/slow.mp3");
  ASSERT_TRUE(spinUntil([&] { return recorder.done.load(); }));
  ASSERT_TRUE(recorder.error.has_value());
  EXPECT_EQ(recorder.error->code, kNetErrorCancelled);
  EXPECT_FALSE(recorder.data.isEmpty());
  EXPECT_EQ(recorder.data, file.left(recorder.data.size()));
  // Strictly shorter, because the server holds back everything past 65536 bytes until the gate
  // opens below.
  EXPECT_LT(recorder.data.size(), file.size());
  // Lets the handler that is parked in waitGate return, so its server thread can end.
  server.release();

  Recorder denying;
  denying.allow = false;
  DownloadSession second(&denying);
  second.dataTask(QUrl(server.url("/audio.mp3")), {}, "7")->resume();
  ASSERT_TRUE(spinUntil([&] { return denying.done.load(); }));
  // A refused response ends with the same code as an explicit cancel.
  EXPECT_EQ(denying.error->code, kNetErrorCancelled);
  EXPECT_TRUE(denying.data.isEmpty());
}

TEST_F(DownloadSessionTest, CutConnectionFailsAndAResumeCompletesTheFile) {
  DownloadSession session(&recorder);
  startTask(session, "/cut.mp3");
  ASSERT_TRUE(spinUntil([&] { return recorder.done.load(); }));
  ASSERT_TRUE(recorder.error.has_value());
  EXPECT_EQ(recorder.error->kind, NetError::Kind::Transport);
  const QByteArray first = recorder.data;
  // The resume below uses the size of this data as its offset, which is right only if the data is
  // an exact prefix of the file; hence a fatal check.
  ASSERT_EQ(first, file.left(first.size()));

  Recorder rest;
  DownloadSession again(&rest);
  // The offset is whatever arrived before the cut. If the full half came through, the header reads
  // "bytes=307200-". The path differs, but both routes serve the same bytes.
  auto task = again.dataTask(QUrl(server.url("/audio.mp3")),
                             {qMakePair(QByteArray("Range"), "bytes=" + QByteArray::number(first.size()) + "-")}, "42");
  task->resume();
  ASSERT_TRUE(spinUntil([&] { return rest.done.load(); }));
  EXPECT_FALSE(rest.error.has_value());
  EXPECT_EQ(first + rest.data, file);
}

TEST_F(DownloadSessionTest, GzipBodyIsInflatedWhileStreamingAndLengthStaysAsAnnounced) {
  DownloadSession session(&recorder);
  auto task = startTask(session, "/gzip.bin");
  ASSERT_TRUE(spinUntil([&] { return recorder.done.load(); }));
  EXPECT_FALSE(recorder.error.has_value());
  EXPECT_EQ(recorder.data, file);
  // The announced length counts packed bytes while the delegate receives unpacked ones, so the
  // data received can exceed expectedContentLength and the ratio of the two is no measure of
  // progress.
  EXPECT_EQ(task->expectedContentLength(), test::compressBody(file, 31).size());
}

}  // namespace
