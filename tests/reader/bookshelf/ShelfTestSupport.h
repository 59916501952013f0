#pragma once
// What the bookshelf tests share: fresh stores on the test's own caches folder, the main
// database (chapter and download tables), direct reads of the shelf table on a second
// connection, and the requests the local service received.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <vector>

#include "ApiTestSupport.h"
#include "models/ZQUser.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/bookshelf/ZQRBoughtBookStoreHelper.h"

namespace zq::test::shelf {

inline const QString kUploadPath = QStringLiteral("/zzharu/bookclient/ClientAddConllection.action");
inline const QString kPullPath = QStringLiteral("/zzharu/bookclient/getCollections.action");
inline const QString kHistoryPath = QStringLiteral("/zzharu/bookclient/ClientAddRecentListen.action");
inline const QString kBoughtPath = QStringLiteral("/zzharu/tradeclient/getBuyBookList.action");

// One row of BookShelfStoreTable as stored.
struct ShelfRow {
  qint64 sequence = 0;
  qint64 bookId = 0;
  QVariant collectionId;  // null for none
  qint64 operateState = 0;
  QString name;
  QString readInfo;  // null when empty
  QVariant isContainFree;
  qint64 downloadableCount = 0;
  qint64 updateState = 0;
};

class ShelfTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ZQRBookShelfStoreHelper::resetStore();
    ZQRBookHistoryInfo::resetStore();
    ZQRBoughtBookStoreHelper::resetStore();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    logOut();
  }
  void TearDown() override {
    ZQRBookShelfStoreHelper::resetStore();
    ZQRBookHistoryInfo::resetStore();
    ZQRBoughtBookStoreHelper::resetStore();
    ActionTest::TearDown();
  }

  static void becomeUser(qint64 id) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = ZQUserManager::shareUserManager().token();
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  static void logIn() { becomeUser(2001); }
  static void logOut() { becomeUser(kAnonymousUserId); }
  // Every request of `path` fails without a reply (the client's retries included).
  void dropRequests(const QString& path) const {
    control(*service, QStringLiteral("/_test/fail?path=") + path + QStringLiteral("&times=20&drop=1"));
  }

  // Runs `sql` on a connection of the test's own to the bookshelf file.
  static void exec(ZQSqlText sql, const QVariantList& values = {}) {
    ZQRBookShelfStoreHelper::bookShelfInfoCount();  // makes the shelf table
    ZQDBQueue queue(ZQRBookShelfStoreHelper::BookShelfStorePath(), QStringLiteral("test.shelf"));
    queue.inDatabase([&](ZQDatabase& db) { ASSERT_TRUE(db.executeUpdate(ZQStatement(sql, values))); });
  }
  // A shelf row written directly (collection id 0 means none).
  static void putRow(qint64 bookId, qint64 state, qint64 collectionId = 0, const QString& updateTime = QString(),
                     qint64 isContainFree = 0) {
    exec("INSERT INTO BookShelfStoreTable (bookId, name, cover, updateState, updateTime, operateState, collectionId, "
         "isContainFree, downloadableCount) VALUES (?, ?, ?, 0, ?, ?, ?, ?, -1)",
         {bookId, QStringLiteral("书%1").arg(bookId), QStringLiteral("http://127.0.0.1/c%1.png").arg(bookId),
          updateTime.isNull() ? QVariant() : QVariant(updateTime), state,
          collectionId ? QVariant(collectionId) : QVariant(), isContainFree});
  }
  // Every row, lowest sequence first.
  static std::vector<ShelfRow> rows() {
    std::vector<ShelfRow> out;
    ZQRBookShelfStoreHelper::bookShelfInfoCount();
    ZQDBQueue queue(ZQRBookShelfStoreHelper::BookShelfStorePath(), QStringLiteral("test.shelf"));
    queue.inDatabase([&](ZQDatabase& db) {
      auto rs = db.executeQuery(ZQStatement("SELECT * FROM BookShelfStoreTable ORDER BY sequence ASC"));
      while (rs && rs->next()) {
        ShelfRow row;
        row.sequence = rs->longLongForColumn("sequence");
        row.bookId = rs->longLongForColumn("bookId");
        row.collectionId = rs->columnIsNull("collectionId") ? QVariant() : QVariant(rs->longLongForColumn("collectionId"));
        row.operateState = rs->longLongForColumn("operateState");
        row.name = rs->stringForColumn("name");
        row.readInfo = rs->stringForColumn("readInfo");
        row.isContainFree = rs->columnIsNull("isContainFree") ? QVariant() : QVariant(rs->longLongForColumn("isContainFree"));
        row.downloadableCount = rs->longLongForColumn("downloadableCount");
        row.updateState = rs->longLongForColumn("updateState");
        out.push_back(row);
      }
    });
    return out;
  }
  // (sequence, bookId, state) of every row: the shape most tests compare.
  static std::vector<std::tuple<qint64, qint64, qint64>> layout() {
    std::vector<std::tuple<qint64, qint64, qint64>> out;
    for (const auto& r : rows()) out.emplace_back(r.sequence, r.bookId, r.operateState);
    return out;
  }
  static std::optional<ShelfRow> row(qint64 bookId) {
    for (const auto& r : rows())
      if (r.bookId == bookId) return r;
    return std::nullopt;
  }

  static std::shared_ptr<ZQRBookDetail> detail(qint64 bookId, qint64 payType = 0, const QString& freeSections = {}) {
    auto d = std::make_shared<ZQRBookDetail>();
    d->bookId = bookId;
    d->name = QStringLiteral("书%1").arg(bookId);
    d->cover = QStringLiteral("http://127.0.0.1/c%1.png").arg(bookId);
    d->payType = payType;
    d->freeSections = freeSections;
    return d;
  }

  // The "list" items of the last upload of `path`.
  QJsonArray sentItems(const QString& path) const {
    const QString text = lastParams(path).value(QStringLiteral("list")).toString();
    return QJsonDocument::fromJson(text.toUtf8()).object().value(QLatin1String("list")).toArray();
  }

  struct Outcome {
    bool done = false;
    quint64 status = 999;
    QString message;
    int calls = 0;
  };
  // A completion that records its call.
  static ZQRBookShelfStoreHelper::SyncCompletion record(const std::shared_ptr<Outcome>& outcome) {
    return [outcome](quint64 status, const QString& message) {
      outcome->done = true;
      outcome->status = status;
      outcome->message = message;
      ++outcome->calls;
    };
  }
  static bool finished(const std::shared_ptr<Outcome>& outcome) {
    return spinUntil([&] { return outcome->done; }) && spinUntilQuiet();
  }
};

}  // namespace zq::test::shelf
