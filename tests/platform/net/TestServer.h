#pragma once
// An in-process HTTP server on 127.0.0.1 and an ephemeral port, on its own thread.
#include <httplib.h>

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zq::test {

class TestServer {
 public:
  TestServer() = default;
  ~TestServer() { stop(); }
  httplib::Server& http() { return m_server; }

  // Starts listening once the routes are set.
  void start() {
    // One request per connection: a kept-alive connection would hold stop() for seconds.
    m_server.set_keep_alive_max_count(1);
    m_server.set_read_timeout(1, 0);
    m_server.set_keep_alive_timeout(1);  // an idle connection holds stop() no longer than this
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::yield();
  }
  void stop() {
    release();
    if (m_thread.joinable()) {
      m_server.stop();
      m_thread.join();
    }
  }
  int port() const { return m_port; }
  QString url(const QString& path = {}) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }

  // A gate handlers can wait on (a stalled reply) until the test releases it.
  void waitGate() {
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [this] { return m_released; });
  }
  void release() {
    std::lock_guard lock(m_mutex);
    m_released = true;
    m_cv.notify_all();
  }

 private:
  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_released = false;
};

// zlib compression in the three wrappings a server may use.
QByteArray compressBody(const QByteArray& data, int windowBits);  // 31 gzip, 15 zlib, -15 raw

}  // namespace zq::test
