// The demo catalogue as the app meets it: every list the service serves (home, rankings,
// categories, radio, zones, VIP, premium picks, topics, search, listen collections) names
// entities that open under the same name, counts match the lists they stand for, every
// chapter's file has the size and length the chapter list states, every paid chapter is
// priced by its own book, a business advert opens the item it is shown as, and what an
// account buys plays for that account.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace zq::test;

namespace catalogue_consistency {

// The purchase and exchange tests spend with this account and use the other one to show that
// purchases, points and records stay with the buyer. The catalogue walk sends no token at all.
const QString kDemoToken = QStringLiteral("demo-user-token-2001");
const QString kOtherToken = QStringLiteral("demo-user-token-2002");

// Seconds of an MPEG audio file, counted frame by frame; a negative value when the bytes
// are not a sequence of MPEG layer III frames.
double mp3Seconds(const QByteArray& bytes) {
  // Kilobits per second by the header's four bitrate bits: the first row serves MPEG-1, the second
  // both lower versions. The zeros at index 0 and 15 are the free and the forbidden value, which
  // carry no usable frame length and end the count with -1.
  static const int kBitrates[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                                       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
  // Rows follow the two version bits as they stand in the header, so MPEG-2.5 comes first and
  // MPEG-1 last; row 1 is the reserved value.
  static const int kRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  qsizetype at = 0;
  double seconds = 0;
  int frames = 0;
  // Fewer than four bytes left cannot hold a frame header. The loop then ends short of the size
  // and the final check turns the remainder into -1.
  while (at + 4 <= bytes.size()) {
    const auto b = [&](int i) { return static_cast<unsigned char>(bytes[at + i]); };
    // A frame starts with eleven set bits. Since the check runs at each computed frame start, a
    // wrong length or a tag in front of the audio shows here: an "ID3" header begins with 0x49 and
    // gives -1.
    if (b(0) != 0xff || (b(1) & 0xe0) != 0xe0) return -1;
    const int version = (b(1) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int layer = (b(1) >> 1) & 3;    // 1: layer III
    const int bitrate = kBitrates[version == 3 ? 0 : 1][b(2) >> 4] * 1000;
    const int rate = kRates[version][(b(2) >> 2) & 3];
    if (layer != 1 || bitrate == 0 || rate == 0) return -1;
    const int samples = version == 3 ? 1152 : 576;
    // Bytes to the next header, rounded down, plus the padding bit. MPEG-1 at 128 kbit/s and 44100
    // Hz: 1152 / 8 * 128000 / 44100 = 417, or 418 with padding. The division by 8 comes first and
    // is exact for both sample counts.
    const qsizetype length = samples / 8 * bitrate / rate + ((b(2) >> 1) & 1);
    at += length;
    seconds += static_cast<double>(samples) / rate;
    ++frames;
  }
  // The last frame must end exactly at the last byte. A file cut inside a frame leaves `at` beyond
  // the size, trailing bytes leave it short or fail the sync check, and an empty file has no
  // frames; each gives -1.
  return frames > 0 && at == bytes.size() ? seconds : -1;
}

// One thing a list names: what the router would open.
struct Listed {
  // Kept as text because replies give ids both as numbers and as strings; text() brings them to
  // this one form.
  QString id;
  QString name;
  // The route number that checkOpens() switches on; the default 0 is a book.
  int type = 0;
  // Serves failure messages only: which list named the entry.
  QString where;
  bool head = false;  // a section's title: what its "更多" opens need not bear its name
};

// The walk has two steps. walkEveryList() collects what the lists name into `listed`; checkOpens()
// then opens each entry, puts what that page lists into `nested`, and gathers the book and
// programme ids the later tests loop over. The fixture object is new for each test, so these
// collections start empty, while the service behind them is shared by the whole suite.
class CatalogueConsistency : public testing::Test {
 protected:
  // One service process state serves all tests of the suite, so what one test buys or exchanges is
  // still there for the next. A test that spends must not disturb amounts another test expects.
  static void SetUpTestSuite() { s_service = std::make_unique<LocalService>(); }
  static void TearDownTestSuite() { s_service.reset(); }

  void SetUp() override {
    // A fatal failure in SetUp() keeps the test body from running, so a service that did not start
    // gives one clear failure instead of many failed calls.
    ASSERT_TRUE(s_service->isRunning());
    client = std::make_unique<ServiceClient>(*s_service);
  }

  // A signed GET of an action; the reply object.
  QJsonObject call(const QString& action, const Pairs& pairs) {
    // The status is checked with EXPECT because a fatal ASSERT can only be used in a function
    // returning void. The caller goes on with whatever object the reply yields.
    const HttpReply reply = client->signedGet(action, pairs);
    EXPECT_EQ(reply.status, 200) << action.toStdString();
    return reply.json();
  }

  // A missing "list" comes back as an empty array, and a loop over it checks nothing. That is why
  // callers add their own checks that a list is not empty.
  static QJsonArray list(const QJsonObject& reply) { return reply.value(QStringLiteral("list")).toArray(); }
  // Both "105" and 105 become "105", so ids from different actions can be compared and sent back
  // as parameters. A missing value becomes "0".
  static QString text(const QJsonValue& v) {
    return v.isString() ? v.toString() : QString::number(v.toInteger());
  }

  // The entities of a reply's list in the {"url","name","type"} form (type under `typeKey`).
  void addEntities(const QJsonArray& items, const QString& where, const QString& typeKey = QStringLiteral("type"),
                   bool heads = false) {
    for (const QJsonValue& v : items) {
      const QJsonObject o = v.toObject();
      // Here "url" holds the id of the entity to open, not an address.
      listed.push_back({text(o.value(QStringLiteral("url"))), o.value(QStringLiteral("name")).toString(),
                        o.value(typeKey).toInt(), where, heads});
    }
  }
  // Book lists carry "id" instead of "url" and no type, so the route type is fixed to 0 and the
  // entries are checked by name like any other.
  void addBooks(const QJsonArray& books, const QString& where) {
    for (const QJsonValue& v : books) {
      const QJsonObject o = v.toObject();
      listed.push_back({text(o.value(QStringLiteral("id"))), o.value(QStringLiteral("name")).toString(), 0, where});
    }
  }

  // Every list of the demo world, as the app's pages ask for it.
  void walkEveryList() {
    // Home.
    addEntities(list(call("bookclient/ClientGetTopicByType", {{"type", "12"}, {"terminalType", "4"}})), "banners",
                "publishType");
    for (const char* type : {"1", "2"}) addEntities(list(call("bookclient/getRecommend", {{"type", type}})), "daily picks");
    for (const QJsonValue& section : list(call("advertclient/getBizAdvertList", {}))) {
      // The section itself names something to open, in the same form as its items, so it is
      // wrapped in a one-element array and collected the same way.
      addEntities(QJsonArray{section}, "business advert", "publishType");
      addEntities(section.toObject().value("list").toArray(), "business advert", "publishType");
    }
    // Only the first element spells out std::pair: it fixes the element type of the list, and the
    // remaining braces convert to it.
    for (const auto& [type, size] : {std::pair{"1", "4"}, {"3", "8"}, {"4", "8"}, {"5", "8"}, {"6", "8"}}) {
      for (const QJsonValue& v : list(call("bookclient/getRecommendTypes", {{"type", type}, {"typeId", "0"}, {"size", size}}))) {
        const QJsonObject section = v.toObject();
        // Marked as a head: the target must open and have a name, but that name is not compared
        // with the section's title.
        addEntities(QJsonArray{section}, "section head " + section.value("name").toString(), "type", true);
        addEntities(section.value("list").toArray(), "section " + section.value("name").toString());
        addEntities(section.value("publishList").toArray(), "section links " + section.value("name").toString());
      }
    }
    for (const QJsonValue& v : list(call("bookclient/ClientGetTopicList", {{"type", "1"}, {"isTop", "1"}}))) {
      // Topic rows have "id" and no route type, so type 3 is supplied here for checkOpens().
      listed.push_back({text(v.toObject().value("id")), v.toObject().value("name").toString(), 3, "top topics"});
    }
    for (const QJsonValue& v : list(call("bookclient/ClientGetTopicList", {{"type", "1"}, {"p", "1"}, {"size", "20"}, {"sort", "1"}}))) {
      listed.push_back({text(v.toObject().value("id")), v.toObject().value("name").toString(), 3, "topic list"});
    }
    // Rankings.
    for (const QJsonValue& v : list(call("bookclient/ClientRankingsDir", {{"pageSize", "8"}}))) {
      const QJsonObject ranking = v.toObject();
      addBooks(ranking.value("bookList").toArray(), "ranking " + ranking.value("rankName").toString());
      // Each ranking is asked for in all three ranges, and each must hold books; an empty range
      // would otherwise add nothing and pass unnoticed.
      for (const char* range : {"1", "2", "3"}) {
        const QJsonObject items = call("bookclient/ClientRankingsItemList", {{"rankType", text(ranking.value("rankType"))},
                                                                             {"rangeType", range},
                                                                             {"PageNum", "1"},
                                                                             {"PageSize", "20"}});
        EXPECT_FALSE(list(items).isEmpty()) << ranking.value("rankName").toString().toStdString() << " " << range;
        addBooks(list(items), "ranking " + ranking.value("rankName").toString());
      }
    }
    // These two ids come from no reply, so there is no listed name to compare. The empty name
    // makes checkOpens() ask only that the topic opens, has a name and is not empty.
    for (const char* topic : {"37", "38"}) listed.push_back({topic, QString(), 3, "ranking topics"});
    // Categories: hot channels, book categories with their pages, programme categories.
    for (const QJsonValue& v : list(call("bookclient/getCategory", {{"pt", "25"}, {"open", "2"}}))) {
      for (const QJsonValue& org : v.toObject().value("subList").toArray()) {
        // With "t" 1 the type id is the sub-entry's "url", unlike the category lists below, which
        // send "t" 0 and the category's own "id".
        const QJsonObject books = call("bookclient/getBookList", {{"t", "1"}, {"typeId", text(org.toObject().value("url"))},
                                                                  {"p", "1"}, {"dsize", "20"}, {"sort", "2"}});
        EXPECT_FALSE(list(books).isEmpty()) << org.toObject().value("name").toString().toStdString();
        addBooks(list(books), "organisation " + org.toObject().value("name").toString());
      }
    }
    const QJsonArray tree = list(call("bookclient/ClientGetBookType", {{"fid", "0"}, {"open", "1"}}));
    EXPECT_FALSE(tree.isEmpty());
    for (const QJsonValue& top : tree) {
      // A top category opens a book list just as its subcategories do, so it is put in front of
      // them and all go through the same checks.
      QJsonArray categories{top};
      for (const QJsonValue& sub : top.toObject().value("subList").toArray()) categories.append(sub);
      for (const QJsonValue& c : categories) {
        const QString id = text(c.toObject().value("id"));
        const QString name = c.toObject().value("name").toString();
        const QJsonObject books = call("bookclient/getBookList", {{"t", "0"}, {"typeId", id}, {"p", "1"}, {"dsize", "20"}, {"sort", "2"}});
        EXPECT_FALSE(list(books).isEmpty()) << "category " << name.toStdString();
        // The count is compared with "ids" and not with the returned books, because the list is a
        // single page of up to 20 while a category may hold more.
        EXPECT_EQ(books.value("count").toInt(), books.value("ids").toArray().size()) << name.toStdString();
        addBooks(list(books), "category " + name);
        addEntities(list(call("bookclient/ClientGetTopicByType", {{"type", "14"}, {"id", id}, {"terminalType", "4"}})),
                    "category banners " + name, "publishType");
        for (const char* type : {"2", "7"}) {
          // Sections of a category come from the same action as the home's sections; the category
          // id in "typeId" takes the place of the home's 0.
          for (const QJsonValue& s : list(call("bookclient/getRecommendTypes", {{"type", type}, {"typeId", id}, {"size", "8"}}))) {
            addEntities(QJsonArray{s}, "category section head " + name, "type", true);
            addEntities(s.toObject().value("list").toArray(), "category section " + name);
          }
        }
      }
    }
    const QJsonArray radio = list(call("bookclient/ClientGetBookType", {{"fid", "1000"}}));
    EXPECT_GE(radio.size(), 8);
    // Repeated names collapse in the set: eight tiles with two names alike give seven entries, and
    // the comparison with the list's size fails.
    QSet<QString> radioNames;
    for (const QJsonValue& c : radio) {
      radioNames.insert(c.toObject().value("name").toString());
      listed.push_back({text(c.toObject().value("id")), c.toObject().value("name").toString(), 14, "radio categories"});
    }
    EXPECT_EQ(radioNames.size(), radio.size()) << "the radio tiles have names of their own";
    // Paid zone, premium picks, VIP page and VIP store.
    for (const QJsonValue& c : list(call("bookclient/ClientGetBookType", {{"fid", "6000"}, {"open", "3"}}))) {
      listed.push_back({text(c.toObject().value("id")), c.toObject().value("name").toString(), 35, "paid zone"});
    }
    for (const QJsonValue& s : list(call("bookclient/getRecommendTypes", {{"type", "8"}, {"typeId", "6000"}, {"size", "8"}}))) {
      addEntities(QJsonArray{s}, "paid zone section head", "type", true);
      addEntities(s.toObject().value("list").toArray(), "paid zone section");
    }
    addEntities(list(call("bookclient/ClientGetTopicByType", {{"type", "15"}, {"id", "6000"}, {"terminalType", "4"}})),
                "paid zone banners", "publishType");
    addBooks(list(call("bookclient/chargeBookList", {{"dsize", "20"}, {"p", "1"}})), "premium picks");
    for (const char* type : {"16", "17"}) {
      addEntities(list(call("bookclient/ClientGetTopicByType", {{"type", type}, {"terminalType", "4"}})), "VIP banners",
                  "publishType");
    }
    for (const char* type : {"1", "2", "3"}) {
      addBooks(list(call("bookclient/bookRecommendList", {{"type", type}, {"typeId", "0"}, {"returnIds", "0"}, {"p", "1"}, {"size", "8"}})),
               "VIP list");
    }
    for (const QJsonValue& c : list(call("bookclient/ClientGetBookType", {{"fid", "-6000"}, {"open", "2"}}))) {
      // The store's category id is passed on as "typeId"; the lists above use 0 there and so are
      // not bound to a category.
      const QJsonObject books = call("bookclient/bookRecommendList", {{"type", "1"}, {"typeId", text(c.toObject().value("id"))},
                                                                      {"returnIds", "1"}, {"p", "1"}, {"size", "20"}});
      EXPECT_FALSE(list(books).isEmpty()) << c.toObject().value("name").toString().toStdString();
      addBooks(list(books), "VIP store " + c.toObject().value("name").toString());
    }
    // Listen collections.
    for (const auto& [type, size] : {std::pair{"1", "6"}, {"3", "50"}}) {
      for (const QJsonValue& v : list(call("collection/getRecommendFolders", {{"type", type}, {"size", size}, {"referId", "0"}, {"opType", "H"}}))) {
        // Collections carry their id in "folderId"; type 13 sends them to the branch that reads
        // the whole collection page by page.
        listed.push_back({text(v.toObject().value("folderId")), v.toObject().value("name").toString(), 13, "recommended collections"});
      }
    }
  }

  // Opens what an entry names and checks the name; counts of the detail against its list.
  void checkOpens(const Listed& e) {
    const std::string where = e.where.toStdString() + ": " + e.name.toStdString() + " (" + e.id.toStdString() + ")";
    // The opened page must have a name in every case. It is compared with the listed one only when
    // the list gave a name and the entry is not a section head.
    const auto same = [&](const QString& name) {
      if (!e.name.isEmpty() && !e.head) {
        EXPECT_EQ(name, e.name) << where;
      }
      EXPECT_FALSE(name.isEmpty()) << where;
    };
    switch (e.type) {
      case 0: {
        const QJsonObject detail = call("bookclient/ClientGetBookDetail", {{"id", e.id}});
        same(detail.value("name").toString());
        // A set, so a book named by many lists is still gone through once by the tests that fetch
        // its chapters and files.
        books.insert(e.id);
        break;
      }
      case 2:
        same(call("snsresource/getAblumnDetail", {{"id", e.id}}).value("ablumn").toObject().value("name").toString());
        programmes.insert(e.id);
        break;
      case 3: {
        // The page size of 500 is meant to bring the topic in one reply, since the next check
        // compares its count with the rows received. A longer topic would need paging here.
        const QJsonObject topic = call("bookclient/ClientGetBookByTopic", {{"topicId", e.id}, {"pageNum", "0"}, {"pageSize", "500"}});
        same(topic.value("name").toString());
        EXPECT_EQ(topic.value("count").toInt(), list(topic).size()) << where;
        EXPECT_FALSE(list(topic).isEmpty()) << where;
        // Books inside the topic are not opened at once but queued in `nested`, which
        // walkAndOpen() goes through after the first round.
        for (const QJsonValue& b : list(topic)) nested.push_back({text(b.toObject().value("id")), b.toObject().value("name").toString(), 0, "topic " + e.name});
        break;
      }
      case 5:
      case 8:
      case 20: {
        // Type 5 looks the category up by "sid", types 8 and 20 by "fid"; either way exactly one
        // category must come back.
        const QJsonArray shown = list(call("bookclient/ClientGetBookType", {{e.type == 5 ? "sid" : "fid", e.id}, {"open", "2"}}));
        // A failure here leaves checkOpens() only. The loop in walkAndOpen() goes on with the next
        // entry, so one bad link does not hide others.
        ASSERT_EQ(shown.size(), 1) << where;
        // An entry may bear the name of the category or of one of its subcategories, so both are
        // accepted.
        QStringList names{shown.first().toObject().value("name").toString()};
        for (const QJsonValue& s : shown.first().toObject().value("subList").toArray()) names << s.toObject().value("name").toString();
        if (!e.head) {
          EXPECT_TRUE(names.contains(e.name)) << where;
        }
        EXPECT_FALSE(list(call("bookclient/getBookList", {{"t", "0"}, {"typeId", e.id}, {"p", "1"}, {"dsize", "20"}, {"sort", "2"}})).isEmpty()) << where;
        break;
      }
      case 13: {
        const QJsonObject detail = call("collection/getFolderDetails", {{"folderId", e.id}}).value("data").toObject();
        same(detail.value("name").toString());
        QJsonArray items;
        // The first page is asked for with "H" and reference 0, each later one with "T" and the
        // "collectionId" of the last row received. The small page size makes the paging itself
        // part of the test: five items come as 2, 2 and 1, and an empty page ends the loop.
        QString referId = "0";
        // The limit stops a service that repeats pages from looping forever. At two rows a page it
        // covers 40 items; a larger collection needs a higher limit, or the count check below
        // fails.
        for (int page = 0; page < 20; ++page) {
          const QJsonArray more = list(call("collection/getFolderEntities", {{"folderId", e.id}, {"userId", "0"}, {"referId", referId},
                                                                             {"opType", page == 0 ? "H" : "T"}, {"pageSize", "2"}}));
          if (more.isEmpty()) break;
          for (const QJsonValue& v : more) items.append(v);
          referId = text(more.last().toObject().value("collectionId"));
        }
        EXPECT_EQ(detail.value("entityCount").toInt(), items.size()) << where << ": the \"N本书\" of the collection";
        for (const QJsonValue& v : items) {
          const QJsonObject item = v.toObject();
          // Collections mix both kinds: entity type 2 is opened as a programme, every other value
          // as a book.
          nested.push_back({text(item.value("entityId")), item.value("name").toString(),
                            item.value("entityType").toInt() == 2 ? 2 : 0, "collection " + e.name});
        }
        break;
      }
      case 14: {
        bool found = false;
        for (const QJsonValue& c : list(call("bookclient/ClientGetBookType", {{"fid", "1000"}}))) {
          // The id and the name must match in the same row; a head needs only the id.
          found = found || (text(c.toObject().value("id")) == e.id && (e.head || c.toObject().value("name").toString() == e.name));
        }
        EXPECT_TRUE(found) << where;
        // Both listings of a radio category must hold programmes, and those programmes are queued
        // for the second round.
        for (const char* type : {"1", "2"}) {
          const QJsonArray shown = list(call("snsresource/getRecommendAblumns", {{"opType", "H"}, {"referId", "0"}, {"size", "20"},
                                                                                 {"type", type}, {"needFlag", "0"}, {"typeId", e.id}}));
          EXPECT_FALSE(shown.isEmpty()) << where;
          for (const QJsonValue& p : shown) nested.push_back({text(p.toObject().value("id")), p.toObject().value("name").toString(), 2, "radio " + e.name});
        }
        break;
      }
      case 35: {
        const QJsonObject shown = call("tradeclient/chargeTypeBookList", {{"tId", e.id}, {"p", "1"}, {"s", "20"}, {"sort", "2"}});
        EXPECT_FALSE(list(shown).isEmpty()) << where;
        for (const QJsonValue& b : list(shown)) nested.push_back({text(b.toObject().value("id")), b.toObject().value("name").toString(), 0, "paid category " + e.name});
        break;
      }
      // This page has no entity behind it, so the entry's id and name are not used; it is enough
      // that its two lists are filled.
      case 6:  // the announcer radio page: its categories and programmes
        EXPECT_GE(list(call("bookclient/ClientGetBookType", {{"fid", "1000"}})).size(), 8) << where;
        EXPECT_FALSE(list(call("snsresource/getRecommendAblumns", {{"opType", "H"}, {"referId", "0"}, {"size", "20"}, {"type", "1"},
                                                                  {"needFlag", "0"}, {"typeId", "0"}})).isEmpty()) << where;
        break;
      // A list that starts to use a new route type fails here until a branch opens and checks it.
      default:
        ADD_FAILURE() << where << ": route type " << e.type << " is not one the catalogue serves";
    }
  }

  // Fills `books` and `programmes`, so a test that loops over either must call this first; without
  // it the loops would run over nothing.
  void walkAndOpen() {
    walkEveryList();
    // Guards against a walk that collected little and would then pass by checking almost nothing.
    // The failure ends this method, not the test that called it.
    ASSERT_GT(listed.size(), 100u);
    for (const Listed& e : listed) checkOpens(e);
    // What the opened pages list in turn (topic books, collection items, radio programmes).
    const std::vector<Listed> second = std::move(nested);
    nested.clear();
    for (const Listed& e : second) checkOpens(e);
  }

  // Every chapter of a book, page by page.
  QJsonArray chapters(const QString& bookId, const QString& token = QString()) {
    QJsonArray all;
    // At most 19 pages of 50, that is 950 chapters; a longer book would be cut off here and fail
    // the chapter count.
    for (int page = 1; page < 20; ++page) {
      Pairs pairs{{"bookId", bookId}, {"pageNum", QString::number(page)}, {"pageSize", "50"}, {"sortType", "0"}};
      if (!token.isEmpty()) pairs.append({"token", token});
      const QJsonArray more = list(call("bookclient/ClientGetBookResource", pairs));
      for (const QJsonValue& v : more) all.append(v);
      // A short page is the last one. A book of exactly 100 chapters takes a third, empty page to
      // end.
      if (more.size() < 50) break;
    }
    return all;
  }

  // The file at `address` has `size` bytes and plays `seconds` (to within a second).
  void checkFile(const QString& address, qint64 size, qint64 seconds, const std::string& where) {
    // The address must belong to this service, since the next line cuts off the base address by
    // length and requests the remaining path. A failed ASSERT leaves only this method, so the
    // remaining files are still checked.
    ASSERT_TRUE(address.startsWith(s_service->baseUrl() + "/files/")) << where << ": " << address.toStdString();
    const HttpReply file = client->get(address.mid(s_service->baseUrl().size()).toUtf8());
    ASSERT_EQ(file.status, 200) << where;
    EXPECT_EQ(file.body.size(), size) << where;
    const double played = mp3Seconds(file.body);
    // The list states whole seconds, hence the tolerance of one. A file that is not clean MPEG
    // audio yields -1 and fails too, since a stated length of 30 or more is far from it.
    EXPECT_NEAR(played, static_cast<double>(seconds), 1.0) << where;
    // The limits apply to the stated length; together with the comparison above they bound the
    // real playing time to within a second.
    EXPECT_GE(seconds, 30) << where;
    EXPECT_LE(seconds, 120) << where;
  }

  static std::unique_ptr<LocalService> s_service;
  std::unique_ptr<ServiceClient> client;
  std::vector<Listed> listed;
  // Filled by checkOpens() with what topics, collections, radio categories and paid categories
  // contain, and emptied by walkAndOpen() for its second round.
  std::vector<Listed> nested;
  QSet<QString> books;
  QSet<QString> programmes;
};

std::unique_ptr<LocalService> CatalogueConsistency::s_service;

TEST_F(CatalogueConsistency, EveryListedEntityOpensUnderItsOwnName) {
  walkAndOpen();
  // Lower limits, not exact counts, so the catalogue can grow without a change here.
  EXPECT_GE(books.size(), 20);
  EXPECT_GE(programmes.size(), 10);
}

TEST_F(CatalogueConsistency, ABusinessAdvertOpensTheItemWhoseNameItShows) {
  // The home's third entry shows a business section under its first item's name and opens
  // the section itself: both must be the same page.
  const QJsonArray sections = list(call("advertclient/getBizAdvertList", {}));
  ASSERT_FALSE(sections.isEmpty());
  for (const QJsonValue& v : sections) {
    const QJsonObject section = v.toObject();
    const QJsonArray items = section.value("list").toArray();
    ASSERT_FALSE(items.isEmpty());
    const QJsonObject first = items.at(0).toObject();
    SCOPED_TRACE(first.value("name").toString().toStdString());
    // Type and id must both agree: the type chooses which page is opened, so the same id under
    // another type would be another item.
    EXPECT_EQ(section.value("publishType").toInt(), first.value("publishType").toInt());
    EXPECT_EQ(text(section.value("url")), text(first.value("url")));
  }
}

TEST_F(CatalogueConsistency, SearchFindsEveryBookByItsNameByAWordOfItAndByItsAnnouncer) {
  walkAndOpen();
  for (const QString& id : books) {
    const QJsonObject detail = call("bookclient/ClientGetBookDetail", {{"id", id}});
    const QString name = detail.value("name").toString();
    const QString announcer = detail.value("announcer").toString();
    // The whole name, its last two characters (a word of it), the announcer.
    for (const QString& words : {name, name.right(2), announcer}) {
      const QJsonObject found = call("bookclient/BookSearch", {{"keyWord", words}, {"type", "0"}, {"pageNum", "1"}, {"pageSize", "50"}});
      const QJsonArray rows = list(found);
      // The equality needs all hits on one page. A word or an announcer that matches more than 50
      // books would need a larger page size here.
      EXPECT_EQ(found.value("count").toInt(), rows.size()) << words.toStdString();
      const bool hit = std::any_of(rows.begin(), rows.end(), [&](const QJsonValue& v) { return text(v.toObject().value("id")) == id; });
      EXPECT_TRUE(hit) << "searching \"" << words.toStdString() << "\" finds " << name.toStdString();
    }
  }
  // Every hot word finds a book, a programme or an announcer.
  const QJsonArray hot = list(call("bookclient/ClientGetKeywordList", {{"pageNum", "1"}, {"pageSize", "100"}}));
  EXPECT_FALSE(hot.isEmpty());
  for (const QJsonValue& v : hot) {
    const QString word = v.toObject().value("keywordName").toString();
    // Hits of the three searches are added up, so a hot word may be known to only one of them.
    qsizetype found = 0;
    for (const char* action : {"bookclient/BookSearch", "search/searchAlbum", "search/searchAnnouncer"}) {
      found += list(call(action, {{"keyWord", word}, {"pageNum", "1"}, {"pageSize", "20"}})).size();
    }
    EXPECT_GT(found, 0) << "the hot word " << word.toStdString();
  }
  const QJsonObject none = call("bookclient/BookSearch", {{"keyWord", "无此书"}, {"type", "0"}, {"pageNum", "1"}, {"pageSize", "20"}});
  // The default -1 matters wherever 0 means success: without it a reply lacking "status" would
  // read as 0 and pass.
  EXPECT_EQ(none.value("status").toInt(-1), 0);
  EXPECT_TRUE(list(none).isEmpty());
}

TEST_F(CatalogueConsistency, EveryChapterFileHasTheSizeAndLengthItsListStates) {
  walkAndOpen();
  int files = 0;
  for (const QString& id : books) {
    const QJsonObject detail = call("bookclient/ClientGetBookDetail", {{"id", id}});
    const QJsonArray all = chapters(id);
    // The stated chapter number is compared with the list gathered over all its pages, so a fault
    // in paging shows here as well.
    EXPECT_EQ(detail.value("sections").toInt(), all.size()) << "the \"共N章节\" of book " << id.toStdString();
    qint64 total = 0;
    for (int i = 0; i < all.size(); ++i) {
      const QJsonObject c = all.at(i).toObject();
      // Chapters must be numbered 1, 2, 3 and so on in list order. The purchase test relies on
      // this when it finds a chapter at index section - 1.
      EXPECT_EQ(c.value("section").toInt(), i + 1) << id.toStdString();
      total += c.value("length").toInteger();
      checkFile(c.value("path").toString(), c.value("size").toInteger(), c.value("length").toInteger(),
                "book " + id.toStdString() + " chapter " + c.value("name").toString().toStdString());
      ++files;
    }
    // The book's length is the sum of the stated chapter lengths, while each chapter's own length
    // is measured against its file above.
    EXPECT_EQ(detail.value("length").toInteger(), total) << id.toStdString();
  }
  for (const QString& id : programmes) {
    const QJsonObject detail = call("snsresource/getAblumnDetail", {{"id", id}}).value("ablumn").toObject();
    const QJsonArray audios = list(call("snsresource/getAblumnAudios", {{"ablumnId", id}, {"sortType", "0"}}));
    EXPECT_EQ(detail.value("sections").toInt(), audios.size()) << "programme " << id.toStdString();
    for (const QJsonValue& v : audios) {
      const QJsonObject a = v.toObject();
      EXPECT_GT(a.value("size").toInteger(), 0) << "programme audios show their sizes";
      checkFile(a.value("path").toString(), a.value("size").toInteger(), a.value("length").toInteger(),
                "programme " + id.toStdString() + " audio " + a.value("name").toString().toStdString());
      ++files;
    }
  }
  // Ensures the loops really went through files; with empty sets of books and programmes no check
  // above would run.
  EXPECT_GE(files, 300);
}

TEST_F(CatalogueConsistency, EveryPaidChapterIsPricedByItsOwnBook) {
  walkAndOpen();
  int paid = 0;
  // Becomes true if at least one book has 300 chapters or more, which takes several pages of
  // chapters().
  bool longBook = false;
  for (const QString& id : books) {
    const QJsonArray all = chapters(id);
    longBook = longBook || all.size() >= 300;
    const QJsonObject price = call("tradeclient/entityPrice", {{"entityType", "1"}, {"entityId", id}});
    const QString frees = price.value("frees").toString();
    QSet<int> free;
    // The free chapters come as numbers and ranges separated by commas: "1-3,7" gives 1, 2, 3 and
    // 7. A piece without a dash is both its first and its last end, and an empty string leaves the
    // set empty.
    for (const QString& piece : frees.split(',', Qt::SkipEmptyParts)) {
      const QStringList ends = piece.split('-');
      for (int s = ends.first().toInt(); s <= ends.last().toInt(); ++s) free.insert(s);
    }
    for (const QJsonValue& v : all) {
      const QJsonObject c = v.toObject();
      // The checks apply to paid chapters only, so a book whose chapters are all free needs no
      // price.
      if (c.value("payType").toInt() == 0) continue;
      ++paid;
      const std::string where = "book " + id.toStdString() + " chapter " + c.value("name").toString().toStdString();
      EXPECT_EQ(text(price.value("entityId")), id) << where;
      EXPECT_EQ(price.value("sections").toInt(), all.size()) << where;
      EXPECT_NE(price.value("payType").toInt(), 0) << where;
      EXPECT_GT(price.value("price").toInt(), 0) << where;
      EXPECT_FALSE(free.contains(c.value("section").toInt())) << where << " is paid but priced as free";
    }
  }
  // If no chapter were marked as paid, the loop above would skip everything and still pass; this
  // makes that a failure.
  EXPECT_GT(paid, 0);
  EXPECT_TRUE(longBook) << "one book is long enough for paging and batch downloads";
}

TEST_F(CatalogueConsistency, BoughtChaptersPlayForTheBuyerAndThePriceListsThem) {
  // The paid chapter of the daily pick that is still for sale.
  const QString book = QStringLiteral("105");
  const QJsonArray before = chapters(book, kDemoToken);
  const auto firstPaid = std::find_if(before.begin(), before.end(), [](const QJsonValue& v) { return v.toObject().value("payType").toInt() != 0; });
  // The iterator is dereferenced next, so the test must stop here if the book has no paid chapter.
  ASSERT_NE(firstPaid, before.end());
  const QJsonObject chapter = firstPaid->toObject();
  // A chapter is named in two ways: orders, price lists and the index below use its section
  // number, while the request for playing addresses takes its id.
  const QString section = text(chapter.value("section"));
  const QString chapterId = text(chapter.value("id"));
  // Asks for the chapter's playing address on behalf of one account. In this test status 2 means
  // not bought and 0 means playable.
  const auto paths = [&](const QString& token) {
    return call("gateway/entityPath", {{"entityType", "3"}, {"entityId", book}, {"opType", "0"}, {"sections", "[" + chapterId + "]"}, {"token", token}});
  };
  EXPECT_EQ(paths(kDemoToken).value("status").toInt(), 2) << "not bought yet";

  const QJsonObject price = call("tradeclient/entityPrice", {{"entityType", "1"}, {"entityId", book}, {"token", kDemoToken}});
  const QString fee = QString::number(price.value("price").toInt());
  // The wrong fee is sent under an order number of its own, so the refusal cannot affect O-2, the
  // order that is really paid.
  const QJsonObject wrongFee = call("tradeclient/order", {{"outOrderNo", "O-1"}, {"type", "27"}, {"id", book}, {"opType", "3"},
                                                          {"items", section}, {"num", "0"}, {"totalFee", "1"}, {"attach", ""}, {"token", kDemoToken}});
  EXPECT_EQ(wrongFee.value("status").toInt(), 4);
  // One chapter is ordered, so the total is the book's price for a single chapter, just as the
  // price reply gives it.
  const QJsonObject order = call("tradeclient/order", {{"outOrderNo", "O-2"}, {"type", "27"}, {"id", book}, {"opType", "3"},
                                                       {"items", section}, {"num", "0"}, {"totalFee", fee}, {"attach", ""}, {"token", kDemoToken}});
  ASSERT_EQ(order.value("status").toInt(-1), 0);
  // The payment finds its order through "outOrderNo", which must repeat the number of the accepted
  // order; "orderNo" is left empty.
  const QJsonObject paid = call("tradeclient/coinPay", {{"outOrderNo", "O-2"}, {"orderNo", ""}, {"totalFee", "0"}, {"token", kDemoToken}});
  ASSERT_EQ(paid.value("status").toInt(-1), 0);
  EXPECT_LT(paid.value("data").toObject().value("ticketBalance").toInt(), 500) << "the tickets paid first";

  EXPECT_EQ(paths(kDemoToken).value("status").toInt(-1), 0);
  EXPECT_EQ(paths(kOtherToken).value("status").toInt(), 2) << "bought by one account only";
  const QJsonArray after = chapters(book, kDemoToken);
  // Sections count from 1 and the array from 0. The list was fetched again after the payment,
  // because `before` still holds the old state.
  EXPECT_EQ(after.at(section.toInt() - 1).toObject().value("buy").toInt(), 1);
  const QJsonObject priceAfter = call("tradeclient/entityPrice", {{"entityType", "1"}, {"entityId", book}, {"token", kDemoToken}});
  // The text is split and whole pieces are compared, so section 1 is not taken as found inside
  // "12".
  EXPECT_TRUE(priceAfter.value("buys").toString().split(',').contains(section)) << priceAfter.value("buys").toString().toStdString();
  // A new order number with the correct fee, so the only thing left to refuse is the repeated
  // purchase itself.
  const QJsonObject again = call("tradeclient/order", {{"outOrderNo", "O-3"}, {"type", "27"}, {"id", book}, {"opType", "3"},
                                                       {"items", section}, {"num", "0"}, {"totalFee", fee}, {"attach", ""}, {"token", kDemoToken}});
  EXPECT_NE(again.value("status").toInt(), 0) << "a bought chapter is not sold twice";
  // This flag hides the fixture's vector of the same name for the rest of the test.
  bool listed = false;
  for (const QJsonValue& v : list(call("tradeclient/getBuyBookList", {{"p", "1"}, {"t", "1"}, {"token", kDemoToken}}))) {
    listed = listed || text(v.toObject().value("id")) == book;
  }
  EXPECT_TRUE(listed) << "the book is among the bought books";
}

TEST_F(CatalogueConsistency, AnExchangeSpendsTheAccountsPointsOnceAndIsListedAsARedeemRecord) {
  // A reply without a balance gives -1, which no expected amount equals.
  const auto balance = [&](const QString& token) {
    return call("userclient/userExtInfo", {{"type", "0"}, {"token", token}}).value("data").toObject().value("point").toInteger(-1);
  };
  const auto swap = [&](const QString& id, const QString& point, const QString& reqId) {
    return call("integral/pointSwap", {{"id", id}, {"point", point}, {"reqId", reqId}, {"token", kDemoToken}});
  };
  const auto redeemed = [&](const QString& token) {
    return list(call("integral/pointRecordList", {{"type", "2"}, {"pageNum", "1"}, {"pageSize", "20"}, {"token", token}}));
  };
  const qint64 start = balance(kDemoToken);
  // The later amounts build on this exact balance. As the service is shared, no other test of the
  // suite may spend or earn points for the demo account before this one.
  ASSERT_EQ(start, 460);
  // The goods are the catalogue's, priced as they are exchanged.
  qint64 price = -1;
  for (const QJsonValue& group : list(call("integral/swapList", {{"token", kDemoToken}}))) {
    for (const QJsonValue& item : group.toObject().value("subList").toArray()) {
      // The price starts at -1 and is set only when an item bears this name, so a missing item
      // fails the next check.
      if (item.toObject().value("name").toString() == "7天VIP") price = item.toObject().value("point").toInteger();
    }
  }
  ASSERT_EQ(price, 300);
  // Refused: an unknown item, a stale price; neither spends anything.
  EXPECT_NE(swap("999", "300", "r0").value("status").toInt(), 0);
  // Off by one point from the listed 300: the price sent must match the current one, even though
  // the balance would cover it.
  EXPECT_NE(swap("601", "299", "r0").value("status").toInt(), 0);
  EXPECT_EQ(balance(kDemoToken), start);
  // Spent once, even when the same exchange is sent again.
  EXPECT_EQ(swap("601", "300", "r1").value("status").toInt(-1), 0);
  // The repeated request id marks this as the same exchange, so it succeeds again without
  // spending: 460 - 300 leaves 160, not a refusal for lack of points.
  EXPECT_EQ(swap("601", "300", "r1").value("status").toInt(-1), 0);
  EXPECT_EQ(balance(kDemoToken), start - 300);
  // What the balance cannot pay is refused.
  const QJsonObject dear = swap("602", "1000", "r2");
  EXPECT_NE(dear.value("status").toInt(), 0);
  EXPECT_EQ(dear.value("msg").toString(), "积分不足");
  EXPECT_EQ(balance(kDemoToken), start - 300);
  const QJsonArray records = redeemed(kDemoToken);
  // One record for six calls would be wrong to expect from a log of requests; refused and repeated
  // exchanges must leave none, so only the first r1 is listed.
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0].toObject().value("entityName").toString(), "7天VIP");
  EXPECT_EQ(records[0].toObject().value("point").toInteger(), 300);
  // Another account's points and records are its own.
  EXPECT_EQ(balance(kOtherToken), 40);
  EXPECT_TRUE(redeemed(kOtherToken).isEmpty());
}

TEST_F(CatalogueConsistency, TheDiscoveryTilesOpenTheirPagesAndShowDrawnPictures) {
  // The page links its picture by absolute address, and the port differs between runs, so the
  // expected address is built from the running service.
  const QByteArray base = "http://127.0.0.1:" + QByteArray::number(s_service->port());
  const struct {
    const char* target;  // as the tile opens it
    const char* picture;
    QString title;
  } tiles[] = {
      {"/about/anchor/index?source=download-header-footer-search&dozlyref=app&embed=app", "expore_anchor_upload.png",
       QStringLiteral("主播招募")},
      {"/about/anchor/raise?source=download-header-footer-search", "default_anchor_recruit.png",
       QStringLiteral("主播扶持计划")},
  };
  for (const auto& tile : tiles) {
    SCOPED_TRACE(tile.target);
    const HttpReply page = client->get(tile.target);
    ASSERT_EQ(page.status, 200);
    EXPECT_TRUE(page.header("Content-Type").startsWith("text/html"));
    const QString html = QString::fromUtf8(page.body);
    EXPECT_TRUE(html.contains(QStringLiteral("<title>%1-墨鲸听书</title>").arg(tile.title)));
    EXPECT_TRUE(html.contains(QString::fromLatin1(base + "/files/images/" + tile.picture))) << "the tile's picture heads the page";
    const HttpReply picture = client->get("/files/images/" + QByteArray(tile.picture));
    ASSERT_EQ(picture.status, 200);
    const QImage image = QImage::fromData(picture.body, "PNG");
    EXPECT_EQ(image.size(), QSize(352, 176)) << "two to one, as the tile";
    // Two points near opposite corners are compared; a picture filled with one colour would have
    // them equal.
    EXPECT_NE(image.pixelColor(20, 20), image.pixelColor(330, 160)) << "drawn, not a flat placeholder";
  }
  // An unknown page name, a path that goes on below a real page, and the parent path: none may
  // fall back to a page that exists.
  for (const char* other : {"/about/anchor/other", "/about/anchor/index/more", "/about/anchor"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(client->get(other).status, 404);
  }
}

// The player turns a cover in a round disc: the circle inside the square at the cover's
// middle. Every book and programme cover keeps its texts (its white pixels) inside it.
TEST_F(CatalogueConsistency, TheCoversKeepTheirTextsInsideThePlayersDisc) {
  // The ids are read from the catalogue file itself, so covers are checked for each record and not
  // only for entities some list names.
  QFile source(QStringLiteral(ZQ_DEMO_CATALOGUE_FILE));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QJsonObject root = QJsonDocument::fromJson(source.readAll()).object();
  int covers = 0;
  for (const char* folder : {"books", "programmes"}) {
    for (const QJsonValue& entry : root.value(QLatin1String(folder)).toArray()) {
      // The folder name serves twice, as the key in the catalogue and as the directory of the
      // images.
      const QByteArray path =
          "/files/images/" + QByteArray(folder) + "/" + QByteArray::number(entry.toObject().value("id").toInteger()) + ".png";
      SCOPED_TRACE(path.toStdString());
      const HttpReply reply = client->get(path);
      ASSERT_EQ(reply.status, 200);
      const QImage image = QImage::fromData(reply.body, "PNG").convertToFormat(QImage::Format_ARGB32);
      ASSERT_FALSE(image.isNull());
      const QPointF middle(image.width() / 2.0, image.height() / 2.0);
      const double radius = std::min(image.width(), image.height()) / 2.0;
      int inside = 0, outside = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const QColor c = image.pixelColor(x, y);
          if (c.red() < 250 || c.green() < 250 || c.blue() < 250) continue;  // the drawing's own colours stay below
          // Distances are taken from the pixel's centre, hence the half. On a 100 by 100 cover,
          // pixel (0, 0) is 49.5 away on both axes, about 70 in all, beyond the radius of 50;
          // pixel (49, 0) is about 49.5 away and counts as inside.
          const double dx = x + 0.5 - middle.x(), dy = y + 0.5 - middle.y();
          (std::hypot(dx, dy) <= radius ? inside : outside) += 1;
        }
      }
      EXPECT_GT(inside, 0) << "the cover's name is drawn";
      // Even a single near-white pixel in a corner fails, so a cover may not use white for its
      // background or frame there.
      EXPECT_EQ(outside, 0) << "white pixels the disc cuts away";
      ++covers;
    }
  }
  EXPECT_GT(covers, 10);
}

// Not part of the fixture: the shared service cannot be used, since this test needs a process of
// its own that ends while loading.
TEST(CatalogueFile, AReferenceToNoRecordStopsTheServiceWithTheFault) {
  QFile source(QStringLiteral(ZQ_DEMO_CATALOGUE_FILE));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QJsonObject root = QJsonDocument::fromJson(source.readAll()).object();
  QJsonArray topics = root.value("topics").toArray();
  QJsonObject topic = topics.first().toObject();
  // Book 101 stands beside the unknown 9999, and the message checked at the end must name the
  // latter.
  topic.insert("books", QJsonArray{101, 9999});
  // The JSON values taken out above are copies, so the change has to be put back step by step:
  // topic into array, array into root.
  topics.replace(0, topic);
  root.insert("topics", topics);
  const QString path = testRoot() + QStringLiteral("/broken-catalogue.json");
  QFile broken(path);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write(QJsonDocument(root).toJson());
  // Closing writes out what is still buffered; the service started next must find the complete
  // file.
  broken.close();

  QProcess service;
  service.start(QStringLiteral(ZQ_SERVICE_PROGRAM), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--catalogue"), path});
  // Waits for the service to end by itself; one that accepted the catalogue would keep running and
  // fail here.
  ASSERT_TRUE(spinUntil([&] { return service.state() == QProcess::NotRunning; }));
  EXPECT_EQ(service.exitCode(), 1);
  EXPECT_TRUE(service.readAllStandardError().contains("no book 9999"));
}

}  // namespace catalogue_consistency
