// The local service a test program starts dies with that program, also when the program
// is killed without a chance to stop it.
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zq::test;

namespace {

bool accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(quint16(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// Runs only as the child of the test below: holds a service until it is killed.
TEST(LocalServiceHolder, HoldsAServiceUntilKilled) {
  if (qEnvironmentVariableIsEmpty("ZQ_SERVICE_HOLDER")) GTEST_SKIP() << "runs as a child process only";
  LocalService service;
  ASSERT_TRUE(service.isRunning());
  std::printf("PORT %d\n", service.port());
  std::fflush(stdout);
  if (!spinUntil([] { return false; }, 60000)) ADD_FAILURE() << "the holder was not killed";
}

TEST(LocalServiceLifetime, TheServiceDiesWhenItsProgramIsKilled) {
  QProcess holder;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("ZQ_SERVICE_HOLDER", "1");
  holder.setProcessEnvironment(env);
  holder.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=LocalServiceHolder.*"});
  ASSERT_TRUE(holder.waitForStarted());
  QByteArray out;
  int port = 0;
  while (port == 0 && holder.state() == QProcess::Running && holder.waitForReadyRead(10000)) {
    out += holder.readAllStandardOutput();
    const qsizetype at = out.indexOf("PORT ");
    if (at >= 0 && out.indexOf('\n', at) > at) port = out.mid(at + 5, out.indexOf('\n', at) - at - 5).toInt();
  }
  ASSERT_GT(port, 0) << out.toStdString();
  ASSERT_TRUE(accepts(port));
  ::kill(pid_t(holder.processId()), SIGKILL);
  ASSERT_TRUE(holder.waitForFinished(10000));
  EXPECT_TRUE(spinUntil([&] { return !accepts(port); }, 10000)) << "the service outlived its program";
}

}  // namespace
