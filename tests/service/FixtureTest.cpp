// Which fixture answers an action, and how fixtures and the demo catalogue share the work.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// Checks which source answers an action: a fixture file keyed by request parameters, the demo
// catalogue, or a plain fixture, in that order. The lookup tests write a small fixture tree below
// the test's own folder, start a service on it with --fixtures, and send signed requests whose
// replies name the file they came from. Others start the service with its defaults and read
// chapters, audio and a web page. The last two need no service: they walk the fixture folder on
// disk and check names, envelopes and comment dates, with a counter so that an empty folder cannot
// pass.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The caller passes the signed text separately, because it differs from the query sent: its
// parameters are in key order and unescaped, while the pairs may come in another order. "sc" is
// added last and is not part of what it signs.
QByteArray signedQuery(const Pairs& pairs, const QString& canonical) {
  Pairs all = pairs;
  all.append({QStringLiteral("sc"), signatureOf(canonical, signKey())});
  return formEncode(all);
}

TEST(FixtureTest, MostSpecificMatchingFixtureAnswers) {
  const QString root = testRoot() + QStringLiteral("/fixtures");
  // The text in "which" is different in each file, so a reply shows which one was picked.
  const auto fixture = [&](const QString& name, const char* which) {
    writeFile(root + "/shelf/" + name, QByteArray("{\"status\":0,\"which\":\"") + which + "\"}");
  };
  fixture("List.json", "plain");
  fixture("List.page-2.json", "page 2");
  fixture("List.page-2.sort-1.json", "page 2 sort 1");
  // The first hyphen ends the key and the second belongs to the value: key "fid", value "-6000".
  fixture("List.fid--6000.json", "fid -6000");
  fixture("List.page-3.json", "page 3");
  fixture("List.kind-a.json", "kind a");
  // "broken" has no hyphen and so is no key and value. No case expects this file, nor
  // Listing.json, which only shares the beginning of its name.
  fixture("List.broken.json", "broken");
  fixture("Listing.json", "another action");
  // Lies beside the fixtures root, where only a path that climbs out with ".." would find it.
  writeFile(testRoot() + "/secret/List.json", "{\"status\":0,\"which\":\"outside\"}");

  LocalService service({QStringLiteral("--fixtures"), root});
  ServiceClient client(service);
  const struct {
    Pairs pairs;
    QString canonical;
    QString which;
  } cases[] = {
      {{}, "/zzharu/shelf/List.action?", "plain"},
      {{{"page", "2"}}, "/zzharu/shelf/List.action?page=2", "page 2"},
      {{{"page", "2"}, {"sort", "1"}}, "/zzharu/shelf/List.action?page=2&sort=1", "page 2 sort 1"},
      {{{"page", "2"}, {"sort", "0"}}, "/zzharu/shelf/List.action?page=2&sort=0", "page 2"},
      {{{"fid", "-6000"}}, "/zzharu/shelf/List.action?fid=-6000", "fid -6000"},
      // Two one-pair matches: the first by name wins.
      {{{"kind", "a"}, {"page", "3"}}, "/zzharu/shelf/List.action?kind=a&page=3", "kind a"},
      {{{"page", "22"}}, "/zzharu/shelf/List.action?page=22", "plain"},
  };
  for (const auto& c : cases) {
    const HttpReply reply = client.get("/zzharu/shelf/List.action?" + signedQuery(c.pairs, c.canonical));
    EXPECT_EQ(reply.status, 200) << c.canonical.toStdString();
    // A fixture needs all of its pairs in the request, and whole values: sort=0 falls back to
    // "page 2", while page=22 does not match page-2 and gets the plain file.
    EXPECT_EQ(reply.json().value("which").toString(), c.which) << c.canonical.toStdString();
  }

  const HttpReply missing = client.get("/zzharu/shelf/Other.action?" + signedQuery({}, "/zzharu/shelf/Other.action?"));
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.json().value("status").toInt(), 404);
  const HttpReply outside =
      client.get("/zzharu/..%2Fsecret/List.action?" + signedQuery({}, "/zzharu/../secret/List.action?"));
  EXPECT_EQ(outside.status, 404);
  // The marker of the file outside the root must not appear, whatever the status says.
  EXPECT_FALSE(outside.body.contains("outside"));
}

// A fixture keyed by the request's parameters scripts that request before the catalogue
// answers it; a plain fixture answers only what the catalogue does not.
TEST(FixtureTest, KeyedFixturesComeBeforeTheCatalogueAndPlainOnesAfterIt) {
  const QString root = testRoot() + QStringLiteral("/fixtures");
  writeFile(root + "/bookclient/ClientGetBookDetail.id-105.json", R"({"status":0,"name":"scripted"})");
  writeFile(root + "/bookclient/ClientGetBookDetail.json", R"({"status":1,"name":"plain"})");
  LocalService service({QStringLiteral("--fixtures"), root});
  ServiceClient client(service);
  // Three ids for three sources: 105 has a keyed file, 101 has none and comes from the catalogue
  // although a plain file exists, and 999 is in neither and falls through to the plain one.
  const struct {
    QString id;
    QString name;
  } cases[] = {{"105", "scripted"}, {"101", "青石街旧事"}, {"999", "plain"}};
  for (const auto& c : cases) {
    const HttpReply reply = client.get("/zzharu/bookclient/ClientGetBookDetail.action?" +
                                       signedQuery({{"id", c.id}}, "/zzharu/bookclient/ClientGetBookDetail.action?id=" + c.id));
    EXPECT_EQ(reply.json().value("name").toString(), c.name) << c.id.toStdString();
  }
}

// Book 101 has three chapters and a page holds 50, so page 1 has them all and page 2 lies past the
// end.
TEST(FixtureTest, ChapterPagesHoldTheBooksChaptersPageByPage) {
  LocalService service;
  ServiceClient client(service);
  const QByteArray path = "/zzharu/bookclient/ClientGetBookResource.action?";
  const HttpReply first = client.get(
      path + signedQuery({{"bookId", "101"}, {"pageNum", "1"}, {"pageSize", "50"}, {"sortType", "0"}},
                         "/zzharu/bookclient/ClientGetBookResource.action?bookId=101&pageNum=1&pageSize=50&sortType=0"));
  const QJsonArray chapters = first.json().value("list").toArray();
  ASSERT_EQ(chapters.size(), 3);
  EXPECT_EQ(chapters.at(0).toObject().value("section").toInt(), 1);
  const HttpReply second = client.get(
      path + signedQuery({{"bookId", "101"}, {"pageNum", "2"}, {"pageSize", "50"}, {"sortType", "0"}},
                         "/zzharu/bookclient/ClientGetBookResource.action?bookId=101&pageNum=2&pageSize=50&sortType=0"));
  // A page past the end is a success with an empty list. The default of -1 keeps a missing status
  // from reading as 0.
  EXPECT_EQ(second.json().value("status").toInt(-1), 0);
  EXPECT_TRUE(second.json().value("list").toArray().isEmpty());
}

TEST(FixtureTest, ChapterAddressPointsBackAtTheServiceAndPlays) {
  LocalService service;
  ServiceClient client(service);
  const HttpReply reply = client.get(
      "/zzharu/gateway/entityPath.action?" +
      signedQuery({{"entityType", "3"}, {"entityId", "101"}, {"opType", "0"}, {"sections", "[1011]"}},
                  "/zzharu/gateway/entityPath.action?entityId=101&entityType=3&opType=0&sections=[1011]"));
  const QJsonArray list = reply.json().value("list").toArray();
  ASSERT_EQ(list.size(), 1);
  const QString address = list.at(0).toObject().value("path").toString();
  EXPECT_EQ(address, service.baseUrl() + "/files/audio/books/101/1011.mp3");
  // The client takes a target without the host, so the base address checked just above is cut off
  // the front.
  const HttpReply audio = client.get(address.mid(service.baseUrl().size()).toUtf8());
  EXPECT_EQ(audio.status, 200);
  EXPECT_EQ(audio.header("Content-Type"), "audio/mpeg");
}

TEST(FixtureTest, WebPagesAreServedAsUtf8Html) {
  LocalService service;
  ServiceClient client(service);
  const HttpReply page = client.get("/files/web/bridge.html");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.header("Content-Type"), "text/html;charset=UTF-8");
}

// Every demo fixture is a reply envelope under a name the lookup understands.
TEST(FixtureTest, DemoFixturesAreReplyEnvelopes) {
  // After the action's name come any number of ".key-value" parts. A key has no dot or hyphen; a
  // value has no dot but may have hyphens, so "List.fid--6000.json" passes and "List.broken.json"
  // does not.
  const QRegularExpression name(QStringLiteral(R"(^[A-Za-z0-9_]+(\.[^.\-]+-[^.]+)*\.json$)"));
  int count = 0;
  QDirIterator it(QStringLiteral(ZQ_SERVICE_FIXTURES_DIR), {QStringLiteral("*")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Replies of other peers (WeChat's OAuth, the carrier's API and order page) keep
    // their own formats.
    const QString folder = QFileInfo(path).dir().dirName();
    // Only the file's immediate folder is compared; a file in a subfolder of one of these would be
    // checked like the rest.
    if (folder == "sns" || folder == "unicom" || folder == "web") continue;
    ++count;
    EXPECT_TRUE(name.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    ASSERT_TRUE(doc.isObject()) << path.toStdString() << ": " << error.errorString().toStdString();
    // The status has to be a JSON number; the text "0" would fail.
    EXPECT_TRUE(doc.object().value("status").isDouble()) << path.toStdString();
  }
  // Without this, a wrong or empty folder would skip the loop and pass.
  EXPECT_GT(count, 0);
}

// A comment is dated by its "lastModify" ("yyyy-MM-dd HH:mm:ss"); one without it would read
// "刚刚" in every list that shows it. The hostile comments of entity 8204 keep their bad
// dates on purpose.
TEST(FixtureTest, EveryFixtureCommentCarriesItsDate) {
  int comments = 0;
  QDirIterator it(QStringLiteral(ZQ_SERVICE_FIXTURES_DIR "/interactclient"), {QStringLiteral("GetBookComment*.json")},
                  QDir::Files);
  while (it.hasNext()) {
    const QString path = it.next();
    // The dot at the end keeps the exception to this one entity; a file for 82041 would still be
    // checked.
    if (QFileInfo(path).fileName().startsWith(QLatin1String("GetBookComment.entityId-8204."))) continue;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).object().value("list").toArray()) {
      ++comments;
      const QString date = v.toObject().value("lastModify").toString();
      // A missing date reads as an empty string, which does not parse, so absent and misspelt
      // dates both fail here.
      EXPECT_TRUE(QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
          << path.toStdString() << ": comment " << v.toObject().value("commentId").toInteger() << " dated \""
          << date.toStdString() << "\"";
    }
  }
  // Counts comments and not files, so files whose lists are all empty do not pass either.
  EXPECT_GT(comments, 0);
}

}  // namespace
