// The service answers on further loopback addresses, and fixtures name them.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zq::test;

namespace {

TEST(ListenerTest, APageComesFromTheOutsideHostAndFixturesNameEachHost) {
  const QString root = testRoot() + QStringLiteral("/fixtures");
  QDir().mkpath(root + "/site");
  QFile fixture(root + "/site/Links.json");
  ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
  fixture.write(R"({"status":0,"page":"${PAGE_BASE_URL}/pages/outside.html","carrier":"${CARRIER_BASE_URL}",)"
                R"("self":"${BASE_URL}","proxy":"${PROXY_BASE_URL}"})");
  fixture.close();

  LocalService service({QStringLiteral("--fixtures"), root},
                       {LocalService::Listener::Page, LocalService::Listener::Carrier});
  ASSERT_TRUE(service.isRunning());
  const QUrl page(service.baseUrl(LocalService::Listener::Page));
  const QUrl carrier(service.baseUrl(LocalService::Listener::Carrier));
  EXPECT_EQ(page.host(), "127.0.0.7");
  EXPECT_EQ(carrier.host(), "127.0.0.5");
  EXPECT_GT(page.port(), 0);
  EXPECT_TRUE(service.baseUrl(LocalService::Listener::Proxy).isEmpty());

  // Fixtures are answered on every listener; the addresses in them are the listeners'.
  ServiceClient carrierClient(carrier.toString());
  const HttpReply links = carrierClient.get(
      "/zzharu/site/Links.action?sc=" + signatureOf(QStringLiteral("/zzharu/site/Links.action?"), signKey()).toLatin1());
  ASSERT_EQ(links.status, 200);
  EXPECT_EQ(links.json().value("page").toString(), page.toString() + "/pages/outside.html");
  EXPECT_EQ(links.json().value("carrier").toString(), carrier.toString());
  EXPECT_EQ(links.json().value("self").toString(), service.baseUrl());
  // A host nobody asked for stays a placeholder.
  EXPECT_EQ(links.json().value("proxy").toString(), "${PROXY_BASE_URL}");

  ServiceClient pageClient(page.toString());
  const HttpReply html = pageClient.get("/pages/outside.html");
  ASSERT_EQ(html.status, 200);
  EXPECT_TRUE(html.header("Content-Type").startsWith("text/html"));
  EXPECT_TRUE(QString::fromUtf8(html.body).contains(QStringLiteral("站外页面")));
  EXPECT_EQ(pageClient.get("/pages/..%2Fpages%2Foutside.html").status, 404);
  EXPECT_EQ(pageClient.get("/pages/missing.html").status, 404);

  // What came in is recorded with the listener it came in on.
  const QJsonArray list = ServiceClient(service).get("/_test/received?path=/zzharu/site/Links.action").json()
                              .value("list").toArray();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].toObject().value("listener").toString(), "carrier");
}

TEST(ListenerTest, OnlyFurtherLoopbackAddressesAreTaken) {
  const QStringList refused[] = {
      {"--listen", "main=127.0.0.1"}, {"--listen", "lan=10.0.0.7"}, {"--listen", "bad name=127.0.0.9"},
      {"--listen", "a=127.0.0.9", "--listen", "A=127.0.0.10"}, {"--listen", "a=127.0.0.9:70000"},
      {"--listen", "127.0.0.9"},
  };
  for (const QStringList& args : refused) {
    LocalService service(args);
    EXPECT_FALSE(service.isRunning()) << args.join(' ').toStdString();
  }
  LocalService fixedPort({"--listen", "x=127.0.0.9:0"});
  EXPECT_TRUE(fixedPort.isRunning());
}

// The app's fall-back addresses lead to the same service on its port, also once it has been
// stopped and started again on that port.
TEST(ListenerTest, TheFallBackAddressesReachTheServiceAcrossARestart) {
  LocalService service;
  ASSERT_TRUE(service.isRunning());
  const int port = service.port();
  auto answersOnEveryAddress = [port](int expectedStatus) {
    for (int host = 1; host <= 4; ++host) {
      ServiceClient client(QStringLiteral("http://127.0.0.%1:%2").arg(host).arg(port));
      const int status = client.get("/files/.probe").status;
      if (status != expectedStatus) return ::testing::AssertionFailure() << "127.0.0." << host << " gave " << status;
    }
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(answersOnEveryAddress(404));
  service.stop();
  EXPECT_FALSE(service.isRunning());
  EXPECT_TRUE(answersOnEveryAddress(0));
  ASSERT_TRUE(service.start());
  EXPECT_EQ(service.port(), port);
  EXPECT_TRUE(answersOnEveryAddress(404));
}

// A second service on a port that another program listens on (a service, or any other
// program) says so, with the two ways out, and ends as soon as it finds the port taken;
// every request still reaches the first service.
TEST(ListenerTest, ASecondServiceOnATakenPortEndsWithAClearMessage) {
  LocalService first;
  ASSERT_TRUE(first.isRunning());
  QTcpServer other;
  ASSERT_TRUE(other.listen(QHostAddress::LocalHost));
  const struct {
    const char* holder;
    int port;
  } cases[] = {{"the first service", first.port()}, {"another program", int(other.serverPort())}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holder);
    QProcess second;
    second.setProgram(LocalService::program());
    second.setArguments({QStringLiteral("--port"), QString::number(c.port)});
    second.start();
    ASSERT_TRUE(second.waitForStarted(kWaitMs));
    // Until it ends, or says it listens (a service that wrongly starts is caught at once).
    QByteArray out;
    const bool decided = spinUntil(
        [&] {
          out += second.readAllStandardOutput();
          return second.state() == QProcess::NotRunning || out.contains("listening");
        },
        30000);
    const bool ended = second.state() == QProcess::NotRunning;
    if (!ended) {
      second.kill();
      second.waitForFinished(kWaitMs);
    }
    ASSERT_TRUE(decided) << "the second service neither ended nor listened";
    ASSERT_TRUE(ended) << "the second service kept running on a taken port: " << out.toStdString();
    EXPECT_EQ(second.exitCode(), 2);
    const QString said = QString::fromUtf8(second.readAllStandardError());
    for (const QString& part : {QStringLiteral("port %1 on 127.0.0.1 is already in use").arg(c.port),
                                QStringLiteral("stop what holds it"), QStringLiteral("--port"),
                                QStringLiteral("ZQ_SERVICE_PORT")})
      EXPECT_TRUE(said.contains(part)) << part.toStdString() << " in: " << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("zq_service?"))) << "what holds the port is not known: "
                                                               << said.toStdString();
    EXPECT_FALSE(out.contains("listening"));
  }

  ServiceClient client(first);
  ASSERT_EQ(client.get("/_test/reset").status, 200);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(client.get("/files/none-" + QByteArray::number(i)).status, 404);
  const QJsonArray seen = client.get("/_test/requests").json().value(QStringLiteral("list")).toArray();
  EXPECT_EQ(seen.size(), 12);
}

}  // namespace
