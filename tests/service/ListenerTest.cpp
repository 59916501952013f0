// The service answers on further loopback addresses, and fixtures name them.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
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

// A second service on a port the first listens on says so and ends; every request still
// reaches the first.
TEST(ListenerTest, ASecondServiceOnATakenPortEndsWithAClearMessage) {
  LocalService first;
  ASSERT_TRUE(first.isRunning());
  QProcess second;
  second.setProgram(LocalService::program());
  second.setArguments({QStringLiteral("--port"), QString::number(first.port())});
  second.start();
  ASSERT_TRUE(second.waitForStarted(10000));
  const bool ended = second.waitForFinished(10000);
  if (!ended) second.kill();
  ASSERT_TRUE(ended) << "the second service kept running on the same port";
  EXPECT_EQ(second.exitCode(), 2);
  const QString said = QString::fromUtf8(second.readAllStandardError());
  EXPECT_TRUE(said.contains(QStringLiteral("port %1 on 127.0.0.1 is already in use").arg(first.port()))) << said.toStdString();
  EXPECT_FALSE(QString::fromUtf8(second.readAllStandardOutput()).contains(QStringLiteral("listening")));

  ServiceClient client(first);
  ASSERT_EQ(client.get("/_test/reset").status, 200);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(client.get("/files/none-" + QByteArray::number(i)).status, 404);
  const QJsonArray seen = client.get("/_test/requests").json().value(QStringLiteral("list")).toArray();
  EXPECT_EQ(seen.size(), 12);
}

}  // namespace
