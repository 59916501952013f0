// The demo world kept in a state folder (--state): what the accounts bought, wrote and
// earned is there again after the service is stopped and started on the same folder, and
// after it is killed in the middle of a stream of writes; a state file that is not this
// world's own is set aside and a new world starts, and the app's own data of that root goes
// aside with it (scripts/world-set-aside, which ./run calls); one the service may not use
// stops it.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QDirIterator>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace zq::test;

namespace world_state {

const QString kDemo = QStringLiteral("demo-user-token-2001");

QString text(const QJsonValue& v) { return v.isString() ? v.toString() : QString::number(v.toInteger()); }

class KeptWorld : public testing::Test {
 protected:
  void SetUp() override { folder = testRoot() + QStringLiteral("/state"); }

  // Starts the service on the state folder, with the demo community; `extra` goes after.
  bool start(const QStringList& extra = {}) {
    client.reset();
    service.reset();
    service = std::make_unique<LocalService>(
        QStringList{QStringLiteral("--state"), folder, QStringLiteral("--community"), QStringLiteral(ZQ_DEMO_COMMUNITY_FILE)} +
            extra,
        QList<LocalService::Listener>{}, LocalService::Errors::Kept);
    if (!service->isRunning()) return false;
    client = std::make_unique<ServiceClient>(*service);
    return true;
  }
  QJsonObject call(const QString& action, Pairs pairs, const QString& token = kDemo) {
    pairs.append({QStringLiteral("token"), token});
    return client->signedGet(action, pairs).json();
  }
  int status(const QString& action, const Pairs& pairs) { return call(action, pairs).value("status").toInt(-1); }
  double coins() { return call("userclient/ClientGetUserInfo", {{"userId", "2001"}}).value("fcoin").toDouble(-1); }
  QStringList comments(const QString& book) {
    QStringList out;
    for (const QJsonValue& v : call("interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", book}, {"opType", "H"},
                                                                       {"referId", "0"}, {"pageSize", "500"}})
                                   .value("list").toArray())
      out << v.toObject().value("commentContent").toString();
    return out;
  }
  // What the world shows the demo account, its addresses written without the port (and
  // without the wrapped keys of chapter texts, which differ on every answer).
  QStringList look() {
    static const std::vector<std::pair<QString, Pairs>> reads = {
        {"userclient/ClientGetUserInfo", {{"userId", "2001"}}},
        {"userclient/userExtInfo", {{"type", "0"}}},
        {"tradeclient/getOrderList", {{"type", "1"}, {"pageNum", "1"}, {"pageSize", "20"}}},
        {"tradeclient/getOrderList", {{"type", "2"}, {"pageNum", "1"}, {"pageSize", "20"}}},
        {"tradeclient/ticketList", {{"t", "1"}, {"pageNum", "1"}}},
        {"integral/pointRecordList", {{"type", "1"}, {"pageNum", "1"}, {"pageSize", "20"}}},
        {"integral/taskList", {}},
        {"tradeclient/getBuyBookList", {{"p", "1"}, {"s", "20"}}},
        {"gateway/entityPath", {{"entityType", "3"}, {"entityId", "501"}, {"version", "1"}, {"type", "1"}, {"sections", "[7]"}}},
        {"bookclient/ClientGetBookResource", {{"bookId", "105"}, {"pageNum", "1"}, {"pageSize", "50"}}},
        {"interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", "105"}, {"opType", "H"}, {"referId", "0"}, {"pageSize", "20"}}},
        {"snsresource/getUserFollowing", {{"userId", "2001"}, {"fans", "0"}}},
        {"group/getGroupContentList", {{"groupId", "1101"}, {"type", "0"}}},
        {"notify/getLetterDetail", {{"userId", "4006"}, {"opType", "H"}, {"referId", "0"}, {"size", "10"}}},
    };
    QStringList seen;
    for (const auto& [action, pairs] : reads) {
      const QJsonObject reply = call(action, pairs);
      static const QRegularExpression key(QStringLiteral("\"key\":\"[^\"]*\""));
      seen << action + QStringLiteral(": ") +
                  QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)).replace(service->baseUrl(), "${BASE_URL}").remove(key);
    }
    return seen;
  }
  // A coin recharge as the app makes it: the order, then the store's report.
  QJsonObject recharge(int coins, int resultType = 0) {
    const QJsonObject order = call("tradeclient/order", {{"outOrderNo", "R-" + QString::number(coins)}, {"type", "5"},
                                                         {"num", QString::number(coins)}, {"totalFee", QString::number(coins * 10)}});
    return call("tradeclient/ClientNotifyAppstore", {{"resultType", QString::number(resultType)},
                                                     {"orderNo", text(order.value("data").toObject().value("orderNo"))},
                                                     {"appParams", "cmVjZWlwdA=="}});
  }
  QStringList setAside() const {
    return QDir(folder).entryList({QStringLiteral("world-set-aside-*.sqlite")}, QDir::Files);
  }

  // The service's folder inside an app's root, as ./run gives it.
  void inAppRoot() {
    root = testRoot() + QStringLiteral("/app");
    folder = root + QStringLiteral("/Library/Service");
  }
  // The app's database, caches, defaults, keychain and the lock file of an app that ended.
  void writeAppData() {
    for (const auto& [path, bytes] : appData) {
      QDir().mkpath(QFileInfo(root + '/' + path).path());
      QFile file(root + '/' + path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
  }
  // The files below `under` (paths relative to it) but those of the service's folder.
  static std::map<QString, QByteArray> filesBelow(const QString& under, const QString& skip = QString()) {
    std::map<QString, QByteArray> files;
    QDirIterator it(under, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (!skip.isEmpty() && path.startsWith(skip + '/')) continue;
      QFile file(path);
      if (file.open(QIODevice::ReadOnly)) files[QDir(under).relativeFilePath(path)] = file.readAll();
    }
    return files;
  }
  // Runs the script on what the service said; answers what it said in turn.
  QString runScript(const QByteArray& serviceOutput) {
    const QString log = testRoot() + QStringLiteral("/service.log");
    QFile file(log);
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("<no log>");
    file.write(serviceOutput);
    file.close();
    QProcess script;
    script.start(QStringLiteral(ZQ_WORLD_SET_ASIDE_SCRIPT), {root, log});
    if (!spinUntil([&] { return script.state() == QProcess::NotRunning; })) return QStringLiteral("<still running>");
    scriptStatus = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    return QString::fromUtf8(script.readAllStandardError() + script.readAllStandardOutput());
  }
  QStringList appFoldersAside() const {
    return QDir(folder).entryList({QStringLiteral("world-set-aside-*-app")}, QDir::Dirs);
  }

  QString root;
  int scriptStatus = -1;
  // The app's own data of a root, as the app leaves it.
  const std::map<QString, QByteArray> appData = {
      {"Documents/zq.sqlite", "the letters of the old world"},
      {"Library/Caches/letters/4006.json", R"({"list":["明天见"]})"},
      {"Library/Preferences/standard.json", R"({"userId":2001})"},
      {"Keychain/token", "demo-user-token-2001"},
      {"instance.lock", "4242\ndunecast\n"},
  };

  QString folder;
  std::unique_ptr<LocalService> service;
  std::unique_ptr<ServiceClient> client;
};

TEST_F(KeptWorld, AStoppedServiceStartsWhereItStopped) {
  ASSERT_TRUE(start());
  ASSERT_DOUBLE_EQ(coins(), 88);
  // Coins, and a chapter of an audiobook and one of the reader bought with them.
  ASSERT_EQ(recharge(60).value("status").toInt(-1), 0);
  QString section;
  for (const QJsonValue& c : call("bookclient/ClientGetBookResource", {{"bookId", "105"}, {"pageNum", "1"}, {"pageSize", "50"}})
                                 .value("list").toArray()) {
    if (section.isEmpty() && c.toObject().value("payType").toInt() != 0) section = text(c.toObject().value("section"));
  }
  ASSERT_FALSE(section.isEmpty());
  const QString fee = text(call("tradeclient/entityPrice", {{"entityType", "1"}, {"entityId", "105"}}).value("price"));
  ASSERT_EQ(status("tradeclient/order", {{"outOrderNo", "O-1"}, {"type", "27"}, {"id", "105"}, {"opType", "3"}, {"items", section},
                                         {"num", "0"}, {"totalFee", fee}, {"attach", ""}}), 0);
  ASSERT_EQ(status("tradeclient/coinPay", {{"outOrderNo", "O-1"}, {"orderNo", ""}, {"totalFee", "0"}}), 0);
  ASSERT_EQ(status("tradeclient/order", {{"outOrderNo", "L-1"}, {"type", "25"}, {"id", "501"}, {"items", "7"}, {"num", "1"}, {"totalFee", "12"}}), 0);
  ASSERT_EQ(status("tradeclient/coinPay", {{"outOrderNo", "L-1"}, {"orderNo", ""}, {"totalFee", "0"}}), 0);
  // A month of membership paid at the store.
  const QString vip = text(call("tradeclient/order", {{"outOrderNo", "V-1"}, {"type", "23"}, {"num", "30"}, {"totalFee", "1200"}})
                               .value("data").toObject().value("orderNo"));
  ASSERT_EQ(status("tradeclient/ClientNotifyAppstore", {{"resultType", "0"}, {"orderNo", vip}, {"appParams", "cmVjZWlwdA=="}}), 0);
  // The account's own record edited.
  ASSERT_EQ(status("userclient/ClientEditUser", {{"nickName", "鲸鱼二号"}}), 0);
  // The sign-in, a comment, a follow, a post with its picture and a like of it, a letter.
  ASSERT_EQ(status("integral/taskEvent", {{"taskId", "6"}, {"reqId", "1"}}), 0);
  ASSERT_EQ(status("interactclient/AddComment", {{"srcEntityId", "105"}, {"entityType", "4"}, {"commentContent", "重启后还在"}}), 0);
  ASSERT_EQ(status("snsresource/addFollower", {{"userIds", "3002"}, {"type", "1"}}), 0);
  const QByteArray picture = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray("the river at dusk", 17);
  const QString fileId = text(client->storeFile("demo-post-image-token", "evening.png", picture).json().value("fileId"));
  ASSERT_FALSE(fileId.isEmpty());
  const QJsonObject post = call("group/addGroupAudio", {{"groupId", "1101"}, {"type", "3"}, {"desc", "傍晚的河边"}, {"fileId", fileId}});
  ASSERT_EQ(post.value("status").toInt(-1), 0) << post.value("msg").toString().toStdString();
  const QString postId = text(post.value("data").toObject().value("contentId"));
  ASSERT_EQ(status("snsresource/snsAddLike", {{"entityType", "6"}, {"entityId", postId}, {"opType", "0"}}), 0);
  ASSERT_EQ(status("notify/addLetter", {{"userId", "4006"}, {"content", "明天见"}}), 0);
  const QStringList before = look();
  const QString picturePath =
      call("group/getGroupContentDetail", {{"contentId", postId}}).value("data").toObject().value("topicPic").toString().mid(service->baseUrl().size());

  ASSERT_TRUE(start()) << "again on the same folder";
  const QStringList after = look();
  ASSERT_EQ(after.size(), before.size());
  for (qsizetype i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]);
  // Spelled out, for a failure that reads at once.
  EXPECT_DOUBLE_EQ(coins(), 148);
  const QJsonObject own = call("userclient/ClientGetUserInfo", {{"userId", "2001"}});
  EXPECT_EQ(own.value("feeType").toInt(), 3) << "still a member";
  EXPECT_EQ(own.value("nickname").toString(), QStringLiteral("鲸鱼二号"));
  EXPECT_TRUE(comments("105").contains(QStringLiteral("重启后还在")));
  EXPECT_EQ(call("userclient/userExtInfo", {{"type", "0"}}).value("data").toObject().value("sign").toInt(-1), 1);
  EXPECT_NE(status("integral/taskEvent", {{"taskId", "6"}, {"reqId", "2"}}), 0) << "signed in today already";
  const QJsonObject detail = call("group/getGroupContentDetail", {{"contentId", postId}}).value("data").toObject();
  EXPECT_EQ(detail.value("likeCount").toInt(), 1);
  EXPECT_EQ(client->get(picturePath.toUtf8()).body, picture) << "the post keeps its picture";
  EXPECT_TRUE(service->errorOutput().isEmpty()) << "every write answered as it was the first time";
  // A write after the restart continues the world: new ids, the coins of before.
  const QJsonObject next = call("interactclient/AddComment", {{"srcEntityId", "105"}, {"entityType", "4"}, {"commentContent", "再来一条"}});
  ASSERT_EQ(next.value("status").toInt(-1), 0);
  ASSERT_TRUE(start());
  EXPECT_EQ(comments("105").mid(0, 2), (QStringList{"再来一条", "重启后还在"}));
}

// What follows from the community's writes is kept with them: a tip's words among the
// book's comments, the account's comment and post among its dynamics, its like of a reply
// and of a post with the state every row shows, the dynamic gone with a deleted comment.
TEST_F(KeptWorld, WhatTheCommunityMadeOfTheWritesIsThereAfterARestart) {
  ASSERT_TRUE(start());
  ASSERT_EQ(status("tradeclient/order", {{"outOrderNo", "T-1"}, {"type", "28"}, {"id", "105"}, {"totalFee", "200"},
                                         {"attach", R"({"leaveMsg":"重启也在"})"}}), 0);
  ASSERT_EQ(status("tradeclient/coinPay", {{"outOrderNo", "T-1"}, {"orderNo", ""}, {"totalFee", "200"}}), 0);
  const QJsonObject gone = call("interactclient/AddComment", {{"srcEntityId", "103"}, {"entityType", "4"}, {"commentContent", "删掉的"}});
  ASSERT_EQ(gone.value("status").toInt(-1), 0);
  ASSERT_EQ(status("interactclient/AddComment", {{"srcEntityId", "104"}, {"entityType", "4"}, {"commentContent", "留下的"}}), 0);
  ASSERT_EQ(status("interactclient/DelComment", {{"commentId", text(gone.value("commentId"))}}), 0);
  ASSERT_EQ(status("group/addGroupAudio", {{"groupId", "1101"}, {"type", "3"}, {"description", "重启前发的帖"}}), 0);
  ASSERT_EQ(status("snsresource/snsAddLike", {{"entityType", "8"}, {"entityId", "811115"}, {"opType", "0"}}), 0);
  ASSERT_EQ(status("snsresource/snsAddLike", {{"entityType", "6"}, {"entityId", "7404"}, {"opType", "0"}}), 0);
  const std::vector<std::pair<QString, Pairs>> reads = {
      {"interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", "105"}, {"opType", "H"}, {"referId", "0"}, {"pageSize", "5"}}},
      {"interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", "101"}, {"opType", "H"}, {"referId", "0"}, {"pageSize", "100"}}},
      {"snsresource/getDynamicList", {{"type", "3"}, {"userId", "2001"}, {"opType", "H"}, {"referId", "0"}, {"size", "5"}}},
      {"snsresource/getDynamicList", {{"type", "2"}, {"userId", "2001"}, {"opType", "H"}, {"referId", "0"}, {"size", "5"}}},
      {"group/getGroupContentDetail", {{"contentId", "7404"}}},
  };
  const auto seen = [&] {
    QStringList out;
    for (const auto& [action, pairs] : reads)
      out << QString::fromUtf8(QJsonDocument(call(action, pairs)).toJson(QJsonDocument::Compact)).replace(service->baseUrl(), "${BASE_URL}");
    return out;
  };
  const QStringList before = seen();
  EXPECT_TRUE(before[0].contains(QStringLiteral("打赏2元！重启也在")));
  EXPECT_TRUE(before[2].contains(QStringLiteral("重启前发的帖")) && before[2].contains(QStringLiteral("留下的")));
  EXPECT_FALSE(before[2].contains(QStringLiteral("删掉的")));

  ASSERT_TRUE(start()) << "again on the same folder";
  const QStringList after = seen();
  ASSERT_EQ(after.size(), before.size());
  for (qsizetype i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << reads[size_t(i)].first.toStdString();
  EXPECT_EQ(call("group/getGroupContentDetail", {{"contentId", "7404"}}).value("data").toObject().value("entityFlag").toInt() & 8, 8);
  EXPECT_TRUE(service->errorOutput().isEmpty());
}

// Every write the service answered is kept, though it is killed while writes come in.
TEST_F(KeptWorld, AKilledServiceLosesNoAnsweredWrite) {
  ASSERT_TRUE(start());
  QStringList answered;
  const auto commentTarget = [&](const QString& words) -> QByteArray {
    Pairs pairs{{"srcEntityId", "106"}, {"entityType", "4"}, {"commentContent", words}, {"token", kDemo}};
    std::sort(pairs.begin(), pairs.end());
    QStringList canonical;
    for (const auto& [key, value] : pairs) canonical << key + '=' + value;
    const QString path = QStringLiteral("/zzharu/interactclient/AddComment.action");
    pairs.append({QStringLiteral("sc"), signatureOf(path + '?' + canonical.join('&'), signKey())});
    return path.toUtf8() + '?' + formEncode(pairs);
  };
  // Ten writes at a time, the service killed as soon as the first forty are answered.
  std::vector<std::pair<QString, QNetworkReply*>> inFlight;
  int sent = 0;
  while (answered.size() < 40) {
    while (inFlight.size() < 10) {
      const QString words = QStringLiteral("第%1条").arg(++sent);
      inFlight.push_back({words, client->startGet(commentTarget(words))});
    }
    ASSERT_TRUE(spinUntil([&] { return std::any_of(inFlight.begin(), inFlight.end(), [](const auto& f) { return f.second->isFinished(); }); }));
    for (auto it = inFlight.begin(); it != inFlight.end();) {
      if (!it->second->isFinished()) {
        ++it;
        continue;
      }
      const HttpReply reply = client->wait(it->second);
      ASSERT_EQ(reply.json().value("status").toInt(-1), 0) << reply.body.toStdString();
      answered << it->first;
      it = inFlight.erase(it);
    }
  }
  service->kill();
  // What answered on its way out counts too.
  for (const auto& [words, reply] : inFlight) {
    const HttpReply r = client->wait(reply, 2000);
    if (r.json().value("status").toInt(-1) == 0) answered << words;
  }

  ASSERT_TRUE(start());
  const QStringList kept = comments("106");
  for (const QString& words : answered) EXPECT_TRUE(kept.contains(words)) << words.toStdString() << " was answered but is gone";
}

// A service stopped from outside leaves the whole world in world.sqlite, with no log
// beside it: a copy of that file alone is the world, and garbage written over it while the
// service is down shows as damage at the next start.
TEST_F(KeptWorld, AStoppedServiceLeavesTheWholeWorldInItsFile) {
  ASSERT_TRUE(start());
  ASSERT_EQ(recharge(60).value("status").toInt(-1), 0);
  ASSERT_EQ(status("interactclient/AddComment", {{"srcEntityId", "105"}, {"entityType", "4"}, {"commentContent", "停下之前"}}), 0);
  service->stop();
  EXPECT_EQ(service->exitStatus(), 0) << "ended by the stop signal, not killed";
  const QFileInfo log(folder + QStringLiteral("/world.sqlite-wal"));
  EXPECT_TRUE(!log.exists() || log.size() == 0) << log.size();

  const QString stopped = folder;
  folder = testRoot() + QStringLiteral("/copy");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(QFile::copy(stopped + QStringLiteral("/world.sqlite"), folder + QStringLiteral("/world.sqlite")));
  ASSERT_TRUE(start());
  EXPECT_DOUBLE_EQ(coins(), 148);
  EXPECT_TRUE(comments("105").contains(QStringLiteral("停下之前")));
  EXPECT_TRUE(setAside().isEmpty());

  folder = stopped;
  {
    QFile file(folder + QStringLiteral("/world.sqlite"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray(4096, 'x'));
  }
  ASSERT_TRUE(start());
  EXPECT_EQ(setAside().size(), 1);
  EXPECT_DOUBLE_EQ(coins(), 88) << "a new world";
}

// A state file that is not this world's is set aside under a dated name with one line,
// and the service starts a new world.
TEST_F(KeptWorld, AStateFileNotItsOwnIsSetAsideAndANewWorldStarts) {
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"not a database", [&] {
         QDir().mkpath(folder);
         QFile file(folder + "/world.sqlite");
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(4096, 'x'));
       }},
      {"made from another catalogue", [&] {
         // The same world without the reader's store is another world.
         ASSERT_TRUE(start({QStringLiteral("--reader-catalogue"), QString()}));
         ASSERT_EQ(recharge(60).value("status").toInt(-1), 0);
         service.reset();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(folder).removeRecursively();
    c.make();
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(start());
    EXPECT_EQ(setAside().size(), 1);
    const QString log = QString::fromUtf8(service->errorOutput());
    EXPECT_EQ(log.count(QStringLiteral("set aside")), 1) << log.toStdString();
    EXPECT_DOUBLE_EQ(coins(), 88) << "a new world";
    // The new world is kept from now on.
    ASSERT_EQ(recharge(60).value("status").toInt(-1), 0);
    ASSERT_TRUE(start());
    EXPECT_DOUBLE_EQ(coins(), 148);
    EXPECT_EQ(setAside().size(), 1) << "its own file is not set aside";
  }
}

// A state folder or file the service cannot use stops it with a clear line (a world it
// could not keep would be lost at its end); nothing is set aside.
TEST_F(KeptWorld, AStateFolderItCannotMakeStopsTheService) {
  // A file stands in the way of the folder.
  QDir().mkpath(testRoot());
  QFile blocker(testRoot() + "/blocker");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  folder = blocker.fileName() + "/state";
  EXPECT_FALSE(start());
  EXPECT_TRUE(spinUntil([&] { return service->exitStatus() == 1; }));
  EXPECT_TRUE(service->errorOutput().contains("state folder")) << "says why";
}

TEST_F(KeptWorld, AStateFileItMayNotReadStopsTheService) {
  // A file of the user's it may not read is not damage.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  folder = testRoot() + "/locked";
  ASSERT_TRUE(start());
  service.reset();
  ASSERT_TRUE(QFile::setPermissions(folder + "/world.sqlite", QFileDevice::Permissions()));
  EXPECT_FALSE(start());
  EXPECT_TRUE(spinUntil([&] { return service->exitStatus() == 1; }));
  EXPECT_TRUE(service->errorOutput().contains("fix its permissions"));
  EXPECT_TRUE(setAside().isEmpty());
}

// ./run moves the app's own data of a root aside with the world it was made in, so that the
// app starts afresh in the new one.
TEST_F(KeptWorld, TheAppsDataGoesAsideWithTheWorldItWasMadeIn) {
  inAppRoot();
  struct Case {
    const char* name;
    std::function<void()> make;  // the world the service finds
    bool setAside;
  };
  const std::vector<Case> cases = {
      {"a damaged world", [&] {
         QDir().mkpath(folder);
         QFile file(folder + "/world.sqlite");
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(4096, 'x'));
       }, true},
      {"a world made from other demo files", [&] {
         ASSERT_TRUE(start({QStringLiteral("--reader-catalogue"), QString()}));
         service.reset();
       }, true},
      {"its own world", [&] {
         ASSERT_TRUE(start());
         ASSERT_EQ(recharge(60).value("status").toInt(-1), 0);
         service.reset();
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(root).removeRecursively();
    c.make();
    writeAppData();
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(start());
    const QByteArray said = service->errorOutput();
    const QString out = runScript(said);
    EXPECT_EQ(scriptStatus, 0) << out.toStdString();
    if (!c.setAside) {
      EXPECT_TRUE(out.isEmpty()) << out.toStdString();
      EXPECT_EQ(filesBelow(root, folder), appData) << "the app's data stays with its world";
      EXPECT_TRUE(appFoldersAside().isEmpty());
      EXPECT_DOUBLE_EQ(coins(), 148);
      continue;
    }
    // The service's own line, again, saying where the app's data went.
    ASSERT_EQ(setAside().size(), 1);
    const QString world = setAside().first().chopped(int(qstrlen(".sqlite")));
    const QString line = QString::fromUtf8(said).split('\n').filter(QStringLiteral("set aside")).value(0);
    ASSERT_FALSE(line.isEmpty()) << said.toStdString();
    EXPECT_TRUE(out.startsWith(line + QStringLiteral("; "))) << out.toStdString();
    EXPECT_TRUE(out.contains(folder + '/' + world + QStringLiteral("-app"))) << out.toStdString();
    EXPECT_EQ(out.count('\n'), 1) << out.toStdString();
    // Everything of the app's, unchanged, beside the old world's file; none left in the root.
    EXPECT_EQ(appFoldersAside(), QStringList{world + QStringLiteral("-app")});
    EXPECT_EQ(filesBelow(folder + '/' + world + QStringLiteral("-app")), appData);
    EXPECT_TRUE(filesBelow(root, folder).empty());
    EXPECT_TRUE(QFileInfo::exists(folder + "/world.sqlite"));
    EXPECT_DOUBLE_EQ(coins(), 88) << "a new world";
  }
}

// An app still running on the root holds its data: nothing of it moves, and the line says
// so; a world the service may not read stops it and moves nothing either.
TEST_F(KeptWorld, AnAppStillRunningOrAWorldItCannotReadKeepsTheAppsData) {
  inAppRoot();
  writeAppData();
  QDir().mkpath(folder);
  QFile damaged(folder + "/world.sqlite");
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(QByteArray(4096, 'x'));
  damaged.close();
  {
    QLockFile running(root + "/instance.lock");
    running.setStaleLockTime(0);
    ASSERT_TRUE(running.tryLock(0));
    const std::map<QString, QByteArray> before = filesBelow(root, folder);
    ASSERT_TRUE(start());
    const QString out = runScript(service->errorOutput());
    EXPECT_EQ(scriptStatus, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("set aside as world-set-aside-"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("an app still runs on ") + root)) << out.toStdString();
    EXPECT_EQ(filesBelow(root, folder), before);
    EXPECT_TRUE(appFoldersAside().isEmpty());
    EXPECT_EQ(setAside().size(), 1) << "the world is set aside all the same";
  }
  // A folder in the file's place cannot be read as a world by anyone, root too.
  service.reset();
  QDir(root).removeRecursively();
  writeAppData();
  ASSERT_TRUE(QDir().mkpath(folder + "/world.sqlite"));
  EXPECT_FALSE(start());
  ASSERT_TRUE(spinUntil([&] { return service->exitStatus() == 1; }));
  const QByteArray said = service->errorOutput();
  EXPECT_TRUE(said.contains("cannot use the state file")) << said.toStdString();
  EXPECT_TRUE(runScript(said).isEmpty());
  EXPECT_EQ(scriptStatus, 0);
  EXPECT_EQ(filesBelow(root, folder), appData);
  EXPECT_TRUE(setAside().isEmpty()) << "not taken for damage";
  EXPECT_TRUE(appFoldersAside().isEmpty());
}

}  // namespace world_state
