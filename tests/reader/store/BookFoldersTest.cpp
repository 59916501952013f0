// Book lists: how a reply's lists and their books are read, what the parser accepts, and
// the arguments of a page request.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "reader/book/ZQRBookFolderListApi.h"

namespace zq::test::book_folders {
namespace {

// Text that is not JSON, or whose root is an array, comes out as an empty object, because object()
// gives {} for both. A reply whose root matters must not go through this helper.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(BookFolders, ParsesListsAndTheirBooksInReplyOrder) {
  ZQRBookFolderParser parser;
  // Of the four entries the text one makes no list, so three remain and later indices move up: id
  // 32 is read at folders[1], not at [2].
  ASSERT_TRUE(parser.parseWithJSONObject(json(R"({"list": [
      {"id": "31", "name": "夏夜书单", "cover": "f.png", "desc": "八本", "bookCounts": 8,
       "list": [{"id": 3000000001, "name": "夜航", "cover": "a.png"}, 7, {"name": "无号"}, null]},
      "not a list",
      {"id": 32, "name": null, "list": {"id": 1}},
      {"desc": "无书", "bookCounts": "huge"}
  ]})")));
  const auto folders = parser.folders();
  ASSERT_EQ(folders.size(), 3);

  const auto& first = folders[0];
  EXPECT_EQ(first->bookFolderId, 31);
  EXPECT_EQ(first->name, "夏夜书单");
  EXPECT_EQ(first->bookCounts, 8);
  ASSERT_TRUE(first->bookList.has_value());
  ASSERT_EQ(first->bookList->size(), 2);  // the number and the null are skipped
  // 3000000001 is above the 32-bit limit of 2147483647, so the id has to stay 64 bits wide all the
  // way from the JSON number.
  EXPECT_EQ(first->bookList->at(0)->bookId, 3000000001LL);
  EXPECT_EQ(first->bookList->at(0)->cover, "a.png");
  EXPECT_EQ(first->bookList->at(1)->bookId, 0);  // no "id"
  EXPECT_EQ(first->bookList->at(1)->name, "无号");
  // isNull() is asked rather than isEmpty(), since only a null QString tells an absent text from
  // one that was sent empty.
  EXPECT_TRUE(first->bookList->at(1)->cover.isNull());

  // A "list" that is no array and a null name: an empty book list and an absent text.
  EXPECT_EQ(folders[1]->bookFolderId, 32);
  EXPECT_TRUE(folders[1]->name.isNull());
  // The parser is expected to give a present but empty list here, so code that walks parsed lists
  // finds something to iterate even when "list" had the wrong kind.
  ASSERT_TRUE(folders[1]->bookList.has_value());
  EXPECT_TRUE(folders[1]->bookList->isEmpty());

  // Made by the parser, a record has no text where its key is absent; a count that is no
  // number leaves 0.
  EXPECT_TRUE(folders[2]->name.isNull());
  EXPECT_EQ(folders[2]->bookCounts, 0);
  ASSERT_TRUE(folders[2]->bookList.has_value());
  EXPECT_TRUE(folders[2]->bookList->isEmpty());
}

// Each row gets a fresh parser holding one earlier record. A refused reply must return false and
// leave that record, while an accepted one must replace it: the "empty list" row goes from one
// record to none.
TEST(BookFolders, ParserAcceptanceTable) {
  struct Case {
    const char* name;
    const char* reply;
    bool accepted;
    int folders;  // -1: the earlier datas stay
  };
  const Case cases[] = {
      {"empty list", R"({"status": 0, "list": []})", true, 0},
      {"status is not read", R"({"status": 3, "msg": "x", "list": [{"id": 1}]})", true, 1},
      {"no list", R"({"status": 0})", false, -1},
      {"list is an object", R"({"list": {"id": 1}})", false, -1},
      {"list is null", R"({"list": null})", false, -1},
      {"not an object", R"([1, 2])", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQRBookFolderParser parser;
    const QVariantList earlier{QVariant::fromValue(std::make_shared<ZQRBookFolder>())};
    parser.setDatas(earlier);
    // The root's kind is found first because json() would turn [1, 2] into {} and the "not an
    // object" row would then test a missing list instead.
    const QJsonValue reply = QJsonDocument::fromJson(QByteArray(c.reply)).isArray()
                                 ? QJsonValue(QJsonDocument::fromJson(QByteArray(c.reply)).array())
                                 : QJsonValue(json(c.reply));
    EXPECT_EQ(parser.parseWithJSONObject(reply), c.accepted);
    if (c.folders < 0)
      EXPECT_EQ(parser.datas().size(), 1);
    else
      EXPECT_EQ(parser.folders().size(), c.folders);
  }
}

TEST(BookFolders, HostileRepliesParseWithoutLoss) {
  // Many lists with nulls everywhere, counts far beyond 64 bits, ids as text, markup names.
  QJsonArray lists;
  // Ids are sent as the texts "1" to "5000", so the last list having id 5000 confirms both that
  // texts are read as numbers and that order survives.
  for (int i = 0; i < 5000; ++i) {
    // Every key but "id" and "name" holds something awkward: a null, a number no 64-bit integer
    // can hold, an array for a text. The inner list has a null, which is dropped, and one object,
    // which is kept.
    lists.append(QJsonObject{{"id", QString::number(i + 1)}, {"name", "<b>书单</b>\u0000"}, {"desc", QJsonValue()},
                             {"bookCounts", 1e300}, {"cover", QJsonArray{1}},
                             {"list", QJsonArray{QJsonValue(), QJsonObject{{"id", -5}, {"name", QJsonObject{}}}}}});
  }
  ZQRBookFolderParser parser;
  ASSERT_TRUE(parser.parseWithJSONObject(QJsonObject{{"list", lists}}));
  const auto folders = parser.folders();
  ASSERT_EQ(folders.size(), 5000);
  EXPECT_EQ(folders.last()->bookFolderId, 5000);
  EXPECT_TRUE(folders.first()->desc.isNull());
  EXPECT_TRUE(folders.first()->cover.isNull());
  ASSERT_EQ(folders.first()->bookList->size(), 1);
  // A negative id is passed on as it came; the parser is not expected to clamp it or to drop the
  // book.
  EXPECT_EQ(folders.first()->bookList->first()->bookId, -5);
  EXPECT_TRUE(folders.first()->bookList->first()->name.isNull());
}

TEST(BookFolders, RequestOfAnotherKindIsAcceptedUnparsed) {
  // Only the request's class and address differ from what the parser handles. It is never started,
  // so the call has no reply to work on.
  class OtherApi : public ZQRRequest {
   public:
    QString roughUrl() const override { return QStringLiteral("/zzharu/read/other.action"); }
  };
  ZQRBookFolderParser parser;
  // The one seeded record would reveal a parser that cleared its result before checking which
  // request it was given.
  const QVariantList earlier{QVariant::fromValue(std::make_shared<ZQRBookFolder>())};
  parser.setDatas(earlier);
  OtherApi other;
  EXPECT_TRUE(parser.parseWithAPI(other));
  EXPECT_EQ(parser.datas().size(), 1);
}

// There are two ways to an object: initWithDictionary fills defaults in, while a record built
// directly and initialized keeps its book list absent. No dictionary at all gives a null pointer,
// so callers check before use.
TEST(BookFolders, DefaultsOnlyThroughInitWithDictionary) {
  EXPECT_EQ(ZQRBookFolder::initWithDictionary(std::nullopt), nullptr);
  const auto made = ZQRBookFolder::initWithDictionary(json(R"({"id": 9})"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->bookFolderId, 9);
  // Not null yet empty is the mark of a default text; a null one would mean no default was
  // applied.
  EXPECT_FALSE(made->name.isNull());
  EXPECT_TRUE(made->name.isEmpty());
  EXPECT_TRUE(made->desc.isEmpty());
  ASSERT_TRUE(made->bookList.has_value());
  ZQRBookFolder blank;
  blank.initialize();
  EXPECT_FALSE(blank.bookList.has_value());
}

TEST(BookFolders, PageRequestArguments) {
  struct Case {
    qint64 type, page, size;
    const char* operation;
  };
  // The whole text is compared, so the order p, s, type counts as well as the values. The second
  // row shows a type of -1 being sent as it is.
  const Case cases[] = {
      {1, 3, 20, "/zzharu/read/bookFolderList.action?p=3&s=20&type=1"},
      {-1, 1, 3, "/zzharu/read/bookFolderList.action?p=1&s=3&type=-1"},
  };
  for (const Case& c : cases) {
    const auto api = ZQRBookFolderListApi::initWithType(c.type, c.page, c.size);
    EXPECT_EQ(api->requestMethod(), ZQRequestMethodGet);
    // If no text could be made, value_or supplies an empty one, which matches no row and so fails
    // the check without reading an empty optional.
    EXPECT_EQ(ZQRRequest::operationTextOfRequest(*api).value_or(QString()), QString::fromUtf8(c.operation));
  }
}

}  // namespace
}  // namespace zq::test::book_folders
