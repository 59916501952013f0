// The reader's store as the local service builds it from service/demo/reader.json: every
// list and the demo account's shelf name books that open under the same name, author and
// drawn cover and whose first chapter reads (a source path to a text the service serves),
// every store book names its price (a limited-free one the end of its free
// period), the limited-free slot pages by page and by ids to its end, a ranking pages by
// show order, every store book charges what its detail names (its free chapters read, a
// paid one previews until bought), and a catalogue that names what it does not hold, or prices a book twice, is
// refused at start.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace zq::test;

namespace reader_store {

class ReaderStore : public testing::Test {
 protected:
  static void SetUpTestSuite() { s_service = std::make_unique<LocalService>(); }
  static void TearDownTestSuite() { s_service.reset(); }
  void SetUp() override {
    ASSERT_TRUE(s_service->isRunning());
    client = std::make_unique<ServiceClient>(*s_service);
  }

  QJsonObject call(const QString& action, const Pairs& pairs) {
    const HttpReply reply = client->signedGet(action, pairs);
    EXPECT_EQ(reply.status, 200) << action.toStdString();
    return reply.json();
  }
  static QJsonArray list(const QJsonObject& reply) { return reply.value(QStringLiteral("list")).toArray(); }
  static QList<qint64> ids(const QJsonArray& array, const char* key = "id") {
    QList<qint64> out;
    for (const QJsonValue& v : array) out << (v.isObject() ? v.toObject().value(key).toInteger() : v.toInteger());
    return out;
  }
  static QString idText(const QList<qint64>& list) {
    QStringList parts;
    for (qint64 id : list) parts << QString::number(id);
    return '[' + parts.join(',') + ']';
  }
  // The book opens under the name, author (a shelf names none) and drawn cover the list gave
  // it (books 501–505 too, whose details are the reading and payment stand-ins'), and its
  // cover is a file the service serves.
  void expectOpens(const QJsonObject& row, const QString& where, bool namesAuthor = true) {
    SCOPED_TRACE(where.toStdString() + " " + std::to_string(row.value("id").toInteger()));
    const qint64 id = row.value("id").toInteger();
    const QString cover = row.value("cover").toString();
    ASSERT_TRUE(cover.startsWith("${BASE_URL}/files/") || cover.startsWith(s_service->baseUrl())) << cover.toStdString();
    EXPECT_TRUE(cover.endsWith(QStringLiteral("/files/images/reader/books/%1.png").arg(id))) << cover.toStdString();
    const QString file = cover.mid(cover.indexOf("/files/"));
    EXPECT_EQ(client->head(file.toUtf8()).status, 200) << file.toStdString();
    const QJsonObject detail = call("read/bookInfo", {{"bookId", QString::number(id)}}).value("data").toObject();
    EXPECT_EQ(detail.value("name").toString(), row.value("name").toString());
    if (namesAuthor) {
      EXPECT_FALSE(row.value("author").toString().isEmpty());
      EXPECT_EQ(detail.value("author").toString(), row.value("author").toString());
    }
    EXPECT_EQ(detail.value("cover").toString(), cover);
    // Its licence line names the organisation (an empty one reads "授权：" alone).
    EXPECT_FALSE(detail.value("orgName").toString().isEmpty());
    // A list row that tells more of the book tells what its detail tells.
    for (const char* key : {"type", "typeId", "contentState", "desc", "readers"}) {
      if (row.contains(key)) {
        EXPECT_EQ(detail.value(key), row.value(key)) << key;
      }
    }
    // A list's badge marks states 1 and 3 "连载" and 2 "完结", the detail says "连载", "完结" or
    // "停更": a book's state reads the same in both.
    const qint64 state = detail.value("contentState").toInteger();
    const QString listed = state == 2 ? "完结" : state == 1 || state == 3 ? "连载" : "";
    const QString told = state == 1 ? "连载" : state == 2 ? "完结" : state == 3 ? "停更" : "";
    EXPECT_EQ(listed, told) << "state " << state;
    expectFirstChapterReads(id);
    expectFirstAndNewest(detail);
  }
  // The detail's first and newest chapter are the first and the last of its catalogue.
  void expectFirstAndNewest(const QJsonObject& detail) {
    const QJsonArray chapters = list(call("read/bookResources", {{"bookId", QString::number(detail.value("id").toInteger())},
                                                                 {"referId", "0"}, {"operation", "0"}, {"size", "100000"}}));
    const QJsonArray ends = detail.value("resList").toArray();
    ASSERT_GE(chapters.size(), 2);
    ASSERT_EQ(ends.size(), 2);
    for (const auto& [end, chapter] : {std::pair{ends.at(0), chapters.first()}, std::pair{ends.at(1), chapters.last()}}) {
      for (const char* key : {"resId", "section", "name"}) EXPECT_EQ(end.toObject().value(key), chapter.toObject().value(key)) << key;
    }
  }
  // The book's first chapter, as the reading screen asks for it: in its catalogue, with its
  // price and a source path naming a text the service serves (or, for a paid chapter of
  // 501–505 the session does not own, its preview).
  void expectFirstChapterReads(qint64 id) {
    const QString book = QString::number(id);
    const QJsonArray chapters =
        list(call("read/bookResources", {{"bookId", book}, {"referId", "0"}, {"operation", "0"}, {"size", "100000"}}));
    ASSERT_FALSE(chapters.isEmpty());
    const QJsonObject first = chapters.at(0).toObject();
    const QString section = QString::number(first.value("section").toInteger());
    const QJsonObject price = call("read/bookPrice", {{"bookIds", '[' + book + ']'}, {"sections", section}, {"type", "3"}});
    EXPECT_EQ(price.value("status").toInt(), 0);
    ASSERT_EQ(list(price).size(), 1);
    EXPECT_EQ(list(price).at(0).toObject().value("bookId").toInteger(), id);
    const QJsonArray paths = list(call("gateway/entityPath", {{"entityId", book}, {"entityType", "10"}, {"opType", "1"},
                                                             {"sections", '[' + section + ',' + section + ']'},
                                                             {"version", "1"}, {"type", "1"}}));
    ASSERT_EQ(paths.size(), 1);
    const QJsonObject path = paths.at(0).toObject();
    EXPECT_EQ(path.value("id").toInteger(), first.value("resId").toInteger());
    const QString url = path.value("path").toString();
    if (url.isEmpty() && id >= 501 && id <= 505) {
      // A paid chapter this session does not own: its preview, for the buy view.
      EXPECT_EQ(path.value("type").toInt(), 0);
      EXPECT_FALSE(path.value("attach").toString().isEmpty());
      return;
    }
    ASSERT_TRUE(url.startsWith(s_service->baseUrl() + "/readtext/")) << url.toStdString();
    EXPECT_FALSE(path.value("key").toString().isEmpty());
    const HttpReply text = client->get(url.mid(s_service->baseUrl().size()).toUtf8());
    EXPECT_EQ(text.status, 200) << url.toStdString();
    EXPECT_FALSE(text.body.isEmpty());
  }

  static std::unique_ptr<LocalService> s_service;
  std::unique_ptr<ServiceClient> client;
};

std::unique_ptr<LocalService> ReaderStore::s_service;

TEST_F(ReaderStore, EveryListNamesBooksThatOpenWithTheirCovers) {
  // (The bracketed form of these types is a test's fixture.)
  const QJsonObject home = call("read/bookRecommendList", {{"types", "15,16,17,18,19"}, {"size", "6"}, {"p", "1"}});
  ASSERT_EQ(home.value("status").toInt(), 0);
  QSet<int> slots;
  for (const QJsonValue& v : list(home)) {
    slots << v.toObject().value("reType").toInt();
    expectOpens(v.toObject(), "home");
  }
  EXPECT_EQ(slots, (QSet<int>{15, 16, 17, 18, 19}));
  // The members' free reads, asked as the VIP zone asks them.
  const QJsonArray memberReads = list(call("read/bookRecommendList", {{"types", "[20]"}, {"size", "20"}, {"p", "1"}}));
  ASSERT_FALSE(memberReads.isEmpty());
  for (const QJsonValue& v : memberReads) expectOpens(v.toObject(), "members' free reads");

  const QJsonArray rankings = list(call("read/rankingsList", {{"rankTypes", "2,3"}, {"size", "3"}}));
  ASSERT_GE(rankings.size(), 2);
  QSet<int> types;
  for (const QJsonValue& v : rankings) {
    const QJsonObject ranking = v.toObject();
    types << ranking.value("rankType").toInt();
    EXPECT_EQ(ranking.value("bookList").toArray().size(), 3);
    if (ranking.value("rankType").toInt() != 2) continue;
    const QJsonArray books = list(call("read/rankingsItemList", {{"rankId", QString::number(ranking.value("rankId").toInteger())},
                                                                  {"referId", "0"}, {"size", "20"}}));
    ASSERT_FALSE(books.isEmpty());
    // The ranking's short list is the start of its books.
    EXPECT_EQ(ids(ranking.value("bookList").toArray()), ids(books).mid(0, 3));
    for (const QJsonValue& b : books) expectOpens(b.toObject(), ranking.value("name").toString());
  }
  EXPECT_EQ(types, (QSet<int>{2, 3}));

  // The book lists, the home's three and the column's pages, and one list's books.
  const QJsonArray lists = list(call("read/bookFolderList", {{"type", "-1"}, {"p", "1"}, {"s", "3"}}));
  ASSERT_EQ(lists.size(), 3);
  EXPECT_EQ(lists.at(0).toObject().value("id").toInteger(), 631);
  for (const QJsonValue& v : lists.at(0).toObject().value("list").toArray()) expectOpens(v.toObject(), "book list head");
  const QJsonArray second = list(call("read/bookFolderList", {{"type", "1"}, {"p", "2"}, {"s", "3"}}));
  ASSERT_FALSE(second.isEmpty());
  EXPECT_NE(second.at(0).toObject().value("id"), lists.at(0).toObject().value("id"));
  EXPECT_TRUE(list(call("read/bookFolderList", {{"type", "1"}, {"p", "99999999999999"}, {"s", "20"}})).isEmpty());
  const QJsonObject folder = call("read/bookList", {{"tId", "631"}, {"pt", "37"}, {"ids", ""}, {"p", "1"}, {"s", "20"},
                                                    {"cs", "0"}, {"sort", "1"}});
  EXPECT_EQ(folder.value("idList").toArray().size(), 6);
  EXPECT_EQ(lists.at(0).toObject().value("bookCounts").toInt(), 6);
  for (const QJsonValue& v : list(folder)) expectOpens(v.toObject(), "book list");
  const QJsonArray found = list(call("search/readBook", {{"keyWord", "灯塔"}, {"p", "1"}, {"s", "20"}}));
  ASSERT_FALSE(found.isEmpty());
  for (const QJsonValue& v : found) EXPECT_TRUE(v.toObject().value("name").toString().contains("灯塔"));
  const QJsonObject none = call("search/readBook", {{"keyWord", "没有这本书的词"}, {"p", "1"}, {"s", "20"}});
  EXPECT_EQ(none.value("status").toInt(), 0);
  EXPECT_TRUE(list(none).isEmpty());
  const QJsonArray related = list(call("bookclient/getRecommendByEntity", {{"type", "19"}, {"id", "7101"}, {"size", "8"}}));
  ASSERT_FALSE(related.isEmpty());
  EXPECT_LE(related.size(), 8);
  EXPECT_FALSE(ids(related).contains(7101));
  for (const QJsonValue& v : related) expectOpens(v.toObject(), "related");
}

TEST_F(ReaderStore, TheLimitedFreeSlotPagesByPageAndIdsToItsEnd) {
  const QJsonObject first = call("read/bookRecommendList", {{"types", "[18]"}, {"size", "20"}, {"p", "1"}});
  const QList<qint64> all = ids(first.value("idList").toArray());
  ASSERT_EQ(all.size(), 45);
  EXPECT_EQ(ids(list(first)), all.mid(0, 20));
  QList<qint64> shown = ids(list(first));
  for (const QList<qint64>& asked : {all.mid(20, 20), all.mid(40)}) {
    const QJsonObject more = call("read/bookRecommendList", {{"types", "[18]"}, {"size", "20"}, {"p", "1"}, {"ids", idText(asked)}});
    EXPECT_EQ(ids(list(more)), asked);
    for (const QJsonValue& v : list(more)) EXPECT_EQ(v.toObject().value("reType").toInt(), 18);
    shown += ids(list(more));
  }
  EXPECT_EQ(shown, all);
  const QJsonObject end = call("read/bookRecommendList", {{"types", "[18]"}, {"size", "20"}, {"p", "2"}});
  EXPECT_EQ(end.value("status").toInt(), 0);
  EXPECT_TRUE(list(end).isEmpty());
  EXPECT_TRUE(end.value("idList").toArray().isEmpty());
}

TEST_F(ReaderStore, EveryStoreBookNamesItsPriceAndALimitedFreeOneTheEndOfItsFreePeriod) {
  const QSet<qint64> free = [&] {
    const QList<qint64> all = ids(call("read/bookRecommendList", {{"types", "[18]"}, {"size", "20"}, {"p", "1"}}).value("idList").toArray());
    return QSet<qint64>(all.begin(), all.end());
  }();
  ASSERT_EQ(free.size(), 45);
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // The store's books by id (the ranking of every book), 501–505 left to their stand-ins.
  QList<qint64> books;
  for (qint64 id = 7101; id <= 7155; ++id) books << id;
  for (qint64 id : books) {
    SCOPED_TRACE(id);
    const QJsonObject detail = call("read/bookInfo", {{"bookId", QString::number(id)}}).value("data").toObject();
    ASSERT_FALSE(detail.isEmpty());
    const qint64 whole = detail.value("allPrice").toInteger(), words = detail.value("wordsPrice").toInteger();
    // Sold whole or by the chapter, never both, and so not free.
    EXPECT_NE(whole > 0, words > 0) << whole << " " << words;
    EXPECT_EQ(detail.value("payType").toInt(), 1);
    if (free.contains(id)) {
      // Read free for a week from the service's start.
      const double end = detail.value("freeEndTime").toDouble();
      EXPECT_GT(end, double(now + 6LL * 24 * 3600 * 1000));
      EXPECT_LE(end, double(now + 7LL * 24 * 3600 * 1000));
    } else {
      EXPECT_FALSE(detail.contains("freeEndTime"));
    }
  }
  // As the world file gives them: 海上灯塔 sold whole, 夜航船 by the chapter.
  EXPECT_EQ(call("read/bookInfo", {{"bookId", "7101"}}).value("data").toObject().value("allPrice").toInteger(), 990);
  EXPECT_EQ(call("read/bookInfo", {{"bookId", "7155"}}).value("data").toObject().value("wordsPrice").toInteger(), 3);
}

TEST_F(ReaderStore, TheDemoAccountsShelfHoldsStoreBooksThatOpenWithTheirCovers) {
  const QJsonObject shelf = call("bookclient/getCollections", {{"token", "demo-user-token-2001"}});
  EXPECT_EQ(ids(list(shelf)), (QList<qint64>{501, 502, 503, 504, 7101}));
  QSet<qint64> collections;
  for (const QJsonValue& v : list(shelf)) {
    expectOpens(v.toObject(), "shelf", false);
    collections << v.toObject().value("collectionId").toInteger();
  }
  EXPECT_EQ(collections.size(), 5);
  // An account without a shelf, or no account, has an empty one.
  for (const char* token : {"demo-user-token-2002", "no-such-token"})
    EXPECT_TRUE(list(call("bookclient/getCollections", {{"token", token}})).isEmpty()) << token;
}

TEST_F(ReaderStore, ARankingPagesByShowOrderAndAnAuthorRankingHasNoBooks) {
  QList<qint64> held;
  qint64 referId = 0;
  QList<int> pages;
  for (;;) {
    const QJsonArray page = list(call("read/rankingsItemList", {{"rankId", "611"}, {"referId", QString::number(referId)}, {"size", "20"}}));
    pages << int(page.size());
    held += ids(page);
    if (page.size() < 20) break;
    referId = page.last().toObject().value("showOrder").toInteger();
  }
  EXPECT_EQ(pages, (QList<int>{20, 20, 5}));
  EXPECT_EQ(QSet<qint64>(held.begin(), held.end()).size(), 45);
  EXPECT_EQ(call("read/rankingsItemList", {{"rankId", "614"}, {"referId", "0"}, {"size", "20"}}).value("status").toInt(), 2);
}

TEST_F(ReaderStore, TheCategoryTreeHoldsEveryBooksCategoryAndOddParamsAnswerPlainly) {
  // Root, groups, categories, sub-categories: a category lists its own books and those of
  // its sub-categories, a sub-category only its own.
  const QJsonArray groups = list(call("bookclient/ClientGetBookType", {{"fid", "5000"}, {"open", "3"}}));
  ASSERT_GE(groups.size(), 2);
  QHash<qint64, QSet<qint64>> below;  // category -> its sub-categories
  for (const QJsonValue& g : groups) {
    const QJsonArray subs = g.toObject().value("subList").toArray();
    EXPECT_EQ(g.toObject().value("size").toInt(), subs.size());
    for (const QJsonValue& c : subs) {
      QSet<qint64>& third = below[c.toObject().value("id").toInteger()];
      for (const QJsonValue& t : c.toObject().value("subList").toArray()) third << t.toObject().value("id").toInteger();
    }
  }
  ASSERT_TRUE(below.contains(5401));
  ASSERT_FALSE(below[5401].isEmpty()) << "the category page lists only categories with sub-categories";
  auto books = [this](qint64 category) {
    return list(call("read/bookList", {{"tId", QString::number(category)}, {"pt", "0"}, {"ids", ""}, {"p", "1"},
                                       {"s", "20"}, {"cs", "0"}, {"sort", "1"}}));
  };
  // Every category has sub-categories, so the category page reaches each of them, and
  // each one lists books.
  EXPECT_EQ(below.size(), 11);
  for (auto it = below.cbegin(); it != below.cend(); ++it) {
    EXPECT_FALSE(it.value().isEmpty()) << it.key() << " has no sub-categories";
    for (qint64 sub : it.value()) EXPECT_FALSE(books(sub).isEmpty()) << sub << " lists no book";
  }
  const QJsonArray mystery = books(5401);
  ASSERT_FALSE(mystery.isEmpty());
  QSet<qint64> fromSubs;
  for (const QJsonValue& b : mystery) {
    const qint64 type = b.toObject().value("typeId").toInteger();
    EXPECT_TRUE(type == 5401 || below[5401].contains(type)) << type;
  }
  for (qint64 sub : below[5401]) {
    const QJsonArray own = books(sub);
    EXPECT_FALSE(own.isEmpty()) << sub;
    for (const QJsonValue& b : own) {
      EXPECT_EQ(b.toObject().value("typeId").toInteger(), sub);
      fromSubs << b.toObject().value("id").toInteger();
    }
  }
  const QList<qint64> mysteryIds = ids(mystery);
  EXPECT_EQ(QSet<qint64>(mysteryIds.begin(), mysteryIds.end()), fromSubs) << "悬疑's books all sit in its sub-categories";
  // The sub-category screen asks for one category's children by "fid".
  EXPECT_EQ(ids(list(call("bookclient/ClientGetBookType", {{"fid", "5401"}, {"open", "1"}}))).size(), below[5401].size());
  // Junk ids, a page size past any number and types that are no list answer without a crash.
  const QJsonObject junk = call("read/bookRecommendList", {{"types", "[[18"}, {"size", "99999999999999999999"},
                                                           {"ids", "[abc,,-1,7106]"}, {"p", "x"}});
  EXPECT_EQ(junk.value("status").toInt(), 0);
  EXPECT_EQ(ids(list(junk)), QList<qint64>{7106});
  EXPECT_TRUE(list(call("read/bookRecommendList", {{"types", "[18]"}, {"size", "-5"}, {"p", "1"}})).isEmpty());
}

// The author column's tabs each list their own authors, and the author popularity
// ranking's preview opens (on the column's first tab) onto the same authors in its order.
TEST_F(ReaderStore, AuthorTabsListTheirOwnAuthorsAndThePopularityPreviewLeadsTheFirstTab) {
  const QJsonArray tree = list(call("bookclient/getCategory", {{"pt", "36"}, {"open", "2"}}));
  ASSERT_FALSE(tree.isEmpty());
  const QJsonArray tabs = tree.first().toObject().value("subList").toArray();
  ASSERT_GE(tabs.size(), 3);
  const auto authorsOf = [&](const QString& kind) {
    return ids(list(call("read/authorList", {{"id", kind}, {"pageSize", "0"}, {"referId", "0"}})), "userId");
  };
  QSet<qint64> seen;
  QList<QList<qint64>> lists;
  for (const QJsonValue& tab : tabs) {
    const QList<qint64> authors = authorsOf(tab.toObject().value("url").toString());
    EXPECT_FALSE(authors.isEmpty()) << tab.toObject().value("name").toString().toStdString();
    EXPECT_FALSE(lists.contains(authors)) << "two tabs list the same authors";
    lists << authors;
  }
  const QJsonArray rankings = list(call("read/rankingsList", {{"rankTypes", "3"}, {"size", "3"}}));
  ASSERT_EQ(rankings.size(), 1);
  const QList<qint64> preview = ids(rankings.first().toObject().value("bookList").toArray());
  ASSERT_EQ(preview.size(), 3);
  EXPECT_EQ(lists.first().mid(0, 3), preview) << "the preview's authors lead the full list, in its order";
}

// The reader asks for its bought books without a book type: it gets the e-books the account
// bought chapters of (or bought whole), the last bought first, as the store names them.
TEST_F(ReaderStore, TheReadersBoughtListHoldsTheEbooksBoughtTheLastFirst) {
  const QString token = QStringLiteral("tok-rpay-1500-0");
  const auto bought = [&](const QString& who) {
    return list(call("tradeclient/getBuyBookList", {{"p", "1"}, {"s", "100"}, {"token", who}}));
  };
  EXPECT_TRUE(bought(token).isEmpty());
  const auto buy = [&](const QString& order, const QString& type, const QString& book, const QString& items, const QString& fee) {
    const QJsonObject made = call("tradeclient/order", {{"outOrderNo", order}, {"type", type}, {"id", book}, {"items", items},
                                                        {"num", "1"}, {"totalFee", fee}, {"token", token}});
    ASSERT_EQ(made.value("status").toInt(-1), 0) << made.value("msg").toString().toStdString();
    const QJsonObject paid = call("tradeclient/coinPay", {{"outOrderNo", order}, {"orderNo", ""}, {"totalFee", fee}, {"token", token}});
    ASSERT_EQ(paid.value("status").toInt(-1), 0) << paid.value("msg").toString().toStdString();
  };
  buy("BB-1", "25", "503", "6", "10");
  buy("BB-2", "24", "504", "504", "990");
  EXPECT_EQ(ids(bought(token)), (QList<qint64>{504, 503}));
  buy("BB-3", "25", "503", "7", "12");
  const QJsonArray rows = bought(token);
  ASSERT_EQ(ids(rows), (QList<qint64>{503, 504}));
  for (const QJsonValue& v : rows) {
    const QJsonObject row = v.toObject();
    EXPECT_FALSE(row.value("desc").toString().isEmpty());
    expectOpens(row, QStringLiteral("bought"));
  }
  // The audio client's list (with its book type) is not the reader's.
  const QList<qint64> audio = ids(list(call("tradeclient/getBuyBookList", {{"p", "1"}, {"s", "20"}, {"t", "1"}, {"token", token}})));
  EXPECT_FALSE(audio.contains(503) || audio.contains(504));
  // The demo account owned chapters of 灯下读 before the run.
  EXPECT_EQ(ids(bought(QStringLiteral("demo-user-token-2001"))), QList<qint64>{501});
}

// What a session reads of a store book: per chapter, its catalogue entry, its price-list
// price and whether its source path serves the text (else the preview the buy view shows).
struct StoreChapterView {
  QJsonObject entry;
  qint64 listed = -1;
  bool readable = false;
};

TEST_F(ReaderStore, EveryStoreBookChargesWhatItsDetailSaysAndReadsWhatWasBought) {
  const QString token = QStringLiteral("tok-rpay-100000-0");
  const auto chaptersOf = [&](qint64 id) {
    const QString book = QString::number(id);
    const QJsonArray entries = list(call("read/bookResources", {{"bookId", book}, {"referId", "0"}, {"operation", "0"},
                                                               {"size", "100000"}, {"token", token}}));
    const QJsonArray prices = list(call("read/bookPrice", {{"bookIds", '[' + book + ']'}, {"type", "3"}, {"token", token}}));
    QHash<qint64, qint64> listed;
    if (prices.size() == 1) {
      for (const QJsonValue& v : prices.at(0).toObject().value("resList").toArray())
        listed.insert(v.toObject().value("resId").toInteger(), v.toObject().value("resPrice").toInteger());
    }
    const QJsonArray paths = list(call("gateway/entityPath", {{"entityId", book}, {"entityType", "10"}, {"opType", "1"},
                                                             {"sections", QStringLiteral("[1,%1]").arg(entries.size())},
                                                             {"version", "1"}, {"type", "1"}, {"token", token}}));
    std::vector<StoreChapterView> out;
    for (int i = 0; i < entries.size(); ++i) {
      StoreChapterView c;
      c.entry = entries.at(i).toObject();
      c.listed = listed.value(c.entry.value("resId").toInteger(), -1);
      const QJsonObject path = paths.at(i).toObject();
      EXPECT_EQ(path.value("id").toInteger(), c.entry.value("resId").toInteger());
      const QString url = path.value("path").toString();
      c.readable = !url.isEmpty() && client->get(url.mid(s_service->baseUrl().size()).toUtf8()).status == 200;
      // A chapter not served has its preview instead.
      if (!c.readable) {
        EXPECT_FALSE(path.value("attach").toString().isEmpty());
      }
      out.push_back(c);
    }
    return out;
  };
  const auto detailOf = [&](qint64 id) {
    return call("read/bookInfo", {{"bookId", QString::number(id)}, {"token", token}}).value("data").toObject();
  };
  const auto pay = [&](const QString& order, const QString& type, qint64 book, const QString& items, qint64 fee) {
    const QJsonObject made = call("tradeclient/order", {{"outOrderNo", order}, {"type", type}, {"id", QString::number(book)},
                                                        {"items", items}, {"num", "1"}, {"totalFee", QString::number(fee)},
                                                        {"token", token}});
    if (made.value("status").toInt(-1) != 0) return made.value("status").toInt(-1);
    return call("tradeclient/coinPay", {{"outOrderNo", order}, {"orderNo", ""}, {"totalFee", QString::number(fee)},
                                        {"token", token}})
        .value("status")
        .toInt(-1);
  };

  for (qint64 id = 7101; id <= 7155; ++id) {
    SCOPED_TRACE(id);
    const QJsonObject detail = detailOf(id);
    const qint64 whole = detail.value("allPrice").toInteger(), rate = detail.value("wordsPrice").toInteger();
    const bool limitedFree = detail.contains("freeEndTime");
    const std::vector<StoreChapterView> chapters = chaptersOf(id);
    ASSERT_EQ(int(chapters.size()), detail.value("sections").toInt());
    ASSERT_FALSE(chapters.empty());
    int firstPaid = 0;
    for (const StoreChapterView& c : chapters) {
      const int s = c.entry.value("section").toInt();
      SCOPED_TRACE(s);
      const bool paid = c.entry.value("payType").toInt() == 1;
      const qint64 price = c.entry.value("price").toInteger();
      EXPECT_EQ(c.listed, price);
      EXPECT_EQ(c.readable, !paid);
      EXPECT_EQ(c.entry.value("isBuy").toInt(), 0);
      if (paid && firstPaid == 0) firstPaid = s;
      if (limitedFree) {
        EXPECT_FALSE(paid);
      } else if (whole > 0) {
        // Bought whole: no chapter is sold by itself.
        EXPECT_EQ(paid, s > 1);
        EXPECT_EQ(price, 0);
      } else {
        // The first three free, each later one its words at the rate, to the nearest fen.
        EXPECT_EQ(paid, s > 3);
        EXPECT_EQ(price, paid ? (c.entry.value("words").toInteger() * rate + 500) / 1000 : 0);
        if (paid) {
          EXPECT_GT(price, 0);
        }
      }
    }
    EXPECT_EQ(detail.value("freeSections").toString(),
              firstPaid > 1 ? QStringLiteral("1-%1").arg(firstPaid - 1) : QString());
    // A free chapter is no ware, and a chapter of a book sold whole is not sold by itself.
    EXPECT_EQ(pay(QStringLiteral("SP-free-%1").arg(id), "25", id, "1", 0), 3);
    if (whole > 0 && !limitedFree) {
      EXPECT_EQ(pay(QStringLiteral("SP-part-%1").arg(id), "25", id, "2", 0), 3);
    }
  }

  // 城南旧事新编 at 5 fen a thousand words: chapter 4 costs 9 fen, asked right, and reads
  // after; chapter 5 stays a preview.
  const std::vector<StoreChapterView> before = chaptersOf(7102);
  const qint64 fourth = before.at(3).entry.value("price").toInteger();
  ASSERT_EQ(fourth, 9);
  EXPECT_EQ(pay("SP-4-low", "25", 7102, "4", fourth - 1), 4);
  EXPECT_EQ(pay("SP-4", "25", 7102, "4", fourth), 0);
  EXPECT_EQ(pay("SP-4-again", "25", 7102, "4", fourth), 6);
  std::vector<StoreChapterView> after = chaptersOf(7102);
  EXPECT_TRUE(after.at(3).readable);
  EXPECT_EQ(after.at(3).entry.value("isBuy").toInt(), 1);
  EXPECT_FALSE(after.at(4).readable);
  EXPECT_EQ(after.at(4).entry.value("isBuy").toInt(), 0);

  // 海上灯塔, sold whole for 990 fen: bought whole, every chapter reads.
  EXPECT_EQ(detailOf(7101).value("isBuy").toInt(), 0);
  EXPECT_EQ(pay("SP-whole-low", "24", 7101, "7101", 980), 4);
  EXPECT_EQ(pay("SP-whole", "24", 7101, "7101", 990), 0);
  EXPECT_EQ(detailOf(7101).value("isBuy").toInt(), 1);
  for (const StoreChapterView& c : chaptersOf(7101)) {
    EXPECT_TRUE(c.readable) << c.entry.value("section").toInt();
    EXPECT_EQ(c.entry.value("isBuy").toInt(), 1);
  }
  EXPECT_EQ(pay("SP-whole-again", "24", 7101, "7101", 990), 6);

  // The account paid 9 + 990 fen, and both books are in its bought list, the last first.
  const QJsonArray bought = list(call("tradeclient/getBuyBookList", {{"p", "1"}, {"s", "100"}, {"token", token}}));
  EXPECT_EQ(ids(bought), (QList<qint64>{7101, 7102}));
}

TEST_F(ReaderStore, ACatalogueNamingWhatItLacksIsRefusedAtStart) {
  struct Case {
    const char* book;
    const char* slots;
    const char* error;
  };
  const Case cases[] = {
      {R"("id":3,"name":"书","authors":[2],"category":1)", R"({"18":[3,4]})", "slot 18 names no book 4"},
      {R"("id":3,"name":"书","authors":[2],"category":1,"allPrice":990,"wordsPrice":5)", "{}",
       "reader book 3 priced 990 whole and 5 by words"},
      {R"("id":3,"name":"书","authors":[2],"category":1,"wordsPrice":-5)", "{}", "reader book 3 priced 0 whole and -5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("reader.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"categories":[{"id":1,"name":"悬疑"}],"authors":[{"id":2,"name":"林默"}],
                                 "books":[{%1}],"slots":%2})")
                   .arg(QString::fromUtf8(c.book), QString::fromUtf8(c.slots))
                   .toUtf8());
    file.close();
    QProcess service;
    service.start(QStringLiteral(ZQ_SERVICE_PROGRAM), {"--port", "0", "--reader-catalogue", path});
    ASSERT_TRUE(service.waitForFinished(20000));
    EXPECT_NE(service.exitCode(), 0);
    const QByteArray error = service.readAllStandardError();
    EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
  }
}

}  // namespace reader_store
