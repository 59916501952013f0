// Listen collection records: the own and collected lists, the detail, the items of a
// collection, the union title and the conversions to and from catalogue records.
#include <gtest/gtest.h>

#include "Json.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::json;

namespace {

// Checks the records around listen collections: lists as a given viewer sees them, the detail with
// its owner's profile, the items inside a collection, and conversions between items and catalogue
// records. A recurring rule is that server times in milliseconds are stored as seconds with their
// fraction kept. An item stores its title and description twice, as plain fields and joined in one
// union title, two Base64 parts with "#" between them. The b64 helpers build the expected union
// titles, so the item tests don't rely on the code they check.
QString b64(const char* text) { return QString::fromLatin1(QByteArray(text).toBase64()); }
// Takes text made at run time, such as the 120-character title below, and encodes its UTF-8 bytes
// as the union title does.
QString b64(const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

TEST(ListenCollectionListTest, OwnAndCollectedListsAsSeenByTheViewer) {
  const auto reply = json(R"({"list": [
      {"name": "服务器的名字", "nickName": "小满", "userId": 8589934593, "collectionCount": "31",
       "entityCount": 5, "folderId": 8589934594, "collectionId": 88, "headPic": "h",
       "updateTime": 1796119200500, "collectionCreateTime": 1796119201250.5, "folderType": 1},
      {"name": "通勤", "userId": 3002, "folderType": 1, "folderId": null, "headPic": null},
      {"name": 5, "userId": "x"}, 7]})");
  // The same reply is parsed once for each owner. Viewer 8589934593 owns the first entry and 3002
  // the second, so each entry is seen by its owner and by a stranger.
  struct Case {
    qint64 viewer;
    qint64 firstType;
    const char* firstName;
  } cases[] = {{8589934593LL, 1, "我喜欢的书籍（默认收藏）"}, {3002, 2, "服务器的名字"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewer);
    const auto list = ZQListenCollection::converListenCollectionListFromServerData(reply, c.viewer);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3);
    const auto& a = *list->at(0);
    // The type is worked out, not read: 1 when the viewer's id equals the entry's userId,
    // otherwise 2.
    EXPECT_EQ(a.colectionType, c.firstType);
    // An own collection with folderType 1 gets the fixed default name in place of the server's; a
    // stranger sees the server's name.
    EXPECT_EQ(a.collectionName, QString::fromUtf8(c.firstName));
    EXPECT_EQ(a.authorId, 8589934593LL);
    EXPECT_EQ(a.folderId, 8589934594LL);
    // The reply's collectionId lands here, apart from folderId. The two ids are not
    // interchangeable.
    EXPECT_EQ(a.collectFolderId, 88);
    EXPECT_EQ(a.collectedCount, 31);
    EXPECT_EQ(a.itemsCount, 5);
    EXPECT_EQ(a.collectionCover, "h");
    // 1796119200500 ms become 1796119200.5 s; a division in whole numbers would lose the half
    // second.
    EXPECT_DOUBLE_EQ(a.updateTime, 1796119200.5);
    EXPECT_DOUBLE_EQ(a.collectFolderTime, 1796119201.2505);
    // The reply has no keys for this and the next two fields, so they keep 0.
    EXPECT_EQ(a.entityUpdateTime, 0);
    EXPECT_EQ(a.updateCount, 0);
    EXPECT_EQ(a.lc_state, 0);
    // The second user's default collection keeps its name for anyone but its owner.
    const auto& b = *list->at(1);
    EXPECT_EQ(b.collectionName, c.viewer == 3002 ? "我喜欢的书籍（默认收藏）" : "通勤");
    EXPECT_EQ(b.folderId, 0);
    EXPECT_TRUE(b.collectionCover.isEmpty());
    // Wrong types read as absent.
    EXPECT_TRUE(list->at(2)->collectionName.isEmpty());
    EXPECT_EQ(list->at(2)->authorId, 0);
  }
  // An object without a usable list means no collections and gives an empty list from both
  // parsers. A reply that is not an object gives a null pointer, checked in the next loop.
  for (const char* empty : {"{}", R"({"list": []})", R"({"list": "x"})", R"({"list": null})"}) {
    EXPECT_TRUE(ZQListenCollection::converListenCollectionListFromServerData(json(empty), 1)->isEmpty()) << empty;
    EXPECT_TRUE(ZQListenCollection::converFolderListFromServerData(json(empty))->isEmpty()) << empty;
  }
  for (const QJsonValue& v : test::nonObjects()) {
    EXPECT_FALSE(ZQListenCollection::converListenCollectionListFromServerData(v, 1));
    EXPECT_FALSE(ZQListenCollection::converFolderListFromServerData(v));
  }
  // A folder is named by folderId or by id. When both are present id wins: the second entry has 4
  // and 9 and ends up as 4.
  const auto found = ZQListenCollection::converFolderListFromServerData(
      json(R"({"list": [{"folderId": 9, "collectionCount": 3, "headPic": "h"}, {"id": 4, "folderId": 9}]})"));
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 2);
  EXPECT_EQ(found->at(0)->folderId, 9);
  EXPECT_EQ(found->at(0)->collectedCount, 3);
  EXPECT_EQ(found->at(0)->collectionCover, "h");
  EXPECT_EQ(found->at(1)->folderId, 4);
  EXPECT_FALSE(ZQListenCollection().isCoverValid());
}

TEST(ListenCollectionDetailTest, FlagBitsAndTheOwnersProfile) {
  // The flag is a set of bits: 32768 marks isV and 16384 marks isMember. Their sum 49152 sets
  // both, and 3 has neither bit, so a flag that is merely non-zero proves nothing.
  struct Case {
    const char* flag;
    qint64 isV;
    qint64 isMember;
  } cases[] = {{"49152", 1, 1}, {"32768", 1, 0}, {"16384", 0, 1}, {"3", 0, 0}, {"null", 0, 0}, {"\"49152\"", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    // The flag is pasted in as raw JSON, which lets a case supply a number, a null or, with its
    // own quotes, a text.
    const QByteArray text = QByteArray(R"({"data": {"name": "睡前听", "cover": "c", "collectCount": 9,
        "entityCount": 2, "commentCount": 4, "headPic": "h", "nickName": "小满", "updateTime": 1796119200500,
        "userId": 8589934593, "flag": )") + c.flag + "}}";
    const auto details = ZQListenCollectionDetail::convertWithResponseObject(json(text.constData()));
    ASSERT_TRUE(details);
    ASSERT_EQ(details->size(), 1);
    const auto& d = *details->at(0);
    EXPECT_EQ(d.isV, c.isV);
    EXPECT_EQ(d.isMember, c.isMember);
    EXPECT_EQ(d.collectionName, "睡前听");
    EXPECT_EQ(d.collectionCover, "c");
    EXPECT_EQ(d.collectedCount, 9);
    EXPECT_EQ(d.itemsCount, 2);
    EXPECT_EQ(d.commentCount, 4);
    EXPECT_EQ(d.authorCover, "h");
    EXPECT_EQ(d.authorName, "小满");
    EXPECT_EQ(d.authorId, 8589934593LL);
    EXPECT_DOUBLE_EQ(d.updateTime, 1796119200.5);
    // The reply carries no folder id, so the record can't tell which folder it describes until
    // someone sets it.
    EXPECT_EQ(d.folderId, 0);
  }
  // Without usable data the result is still a list with one blank record, so a non-null result
  // doesn't prove that details arrived. Only a reply that is not an object gives a null pointer.
  for (const char* noData : {"{}", R"({"data": "x"})", R"({"data": null})"}) {
    const auto details = ZQListenCollectionDetail::convertWithResponseObject(json(noData));
    ASSERT_TRUE(details && details->size() == 1) << noData;
    EXPECT_TRUE(details->at(0)->collectionName.isEmpty());
    EXPECT_EQ(details->at(0)->flag, 0);
  }
  for (const QJsonValue& v : test::nonObjects()) EXPECT_FALSE(ZQListenCollectionDetail::convertWithResponseObject(v));

  // Also sets collectFolderId and nickName, which must not reach the detail; the checks after the
  // conversion expect them blank.
  ZQListenCollection own;
  own.folderId = 601;
  own.collectionName = "睡前听";
  own.collectionCover = "c";
  own.itemsCount = 3;
  own.collectedCount = 2;
  own.updateCount = 1;
  own.updateTime = 5;
  own.commentCount = 7;
  own.colectionType = 1;
  own.backFolderType = 1;
  own.collectFolderId = 88;
  own.nickName = "x";
  ZQUser user;
  user.userId = 2001;
  user.isV = 1;
  user.cover = "head";
  user.nickname = "小鲸鱼";
  // Of the fee types tried, only 3 makes a member. 1 must not, so a test for non-zero would be
  // wrong.
  for (qint64 feeType : {0, 1, 3}) {
    user.feeType = feeType;
    const auto d = ZQListenCollectionDetail::constructWithListenCollection(own, user);
    EXPECT_EQ(d->isMember, feeType == 3 ? 1 : 0) << feeType;
    EXPECT_EQ(d->authorId, 2001);
    EXPECT_EQ(d->isV, 1);
    // The owner's name, picture and id come from the user, not from the collection.
    EXPECT_EQ(d->authorCover, "head");
    EXPECT_EQ(d->authorName, "小鲸鱼");
    EXPECT_EQ(d->folderId, 601);
    EXPECT_EQ(d->itemsCount, 3);
    EXPECT_EQ(d->updateCount, 1);
    EXPECT_EQ(d->backFolderType, 1);
    EXPECT_EQ(d->collectFolderId, 0);
    EXPECT_TRUE(d->nickName.isEmpty());
  }
}

TEST(CollectionItemsTest, ItemsOfACollection) {
  const auto items = ZQCollection::convertServerDataToCollectionsFromData(json(R"({"list": [
      {"name": "书名", "description": "简介", "cover": "c", "author": "a", "announcer": "n",
       "collectionId": 8589934595, "commentCount": "4", "entityId": 8589934593, "entityType": 3, "hot": 5,
       "collectTime": 1462328430123.5, "updateState": 1, "sections": 20, "payType": 2, "strategy": 6},
      {"entityType": 2, "name": "null", "description": "Null", "author": null},
      {"entityType": 4, "name": 12}, "x"]})"));
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 3);
  const auto& c = *items->at(0);
  EXPECT_EQ(c.entityTitle, "书名");
  EXPECT_EQ(c.entityDesc, "简介");
  // The parser builds the union title as it fills the record: Base64 of the title, "#", Base64 of
  // the description.
  EXPECT_EQ(c.title, b64("书名") + "#" + b64("简介"));
  EXPECT_EQ(c.cover, "c");
  EXPECT_EQ(c.author, "a");
  EXPECT_EQ(c.announcer, "n");
  EXPECT_EQ(c.collectId, 8589934595LL);
  EXPECT_EQ(c.commentCount, 4);
  EXPECT_EQ(c.entityId, 8589934593LL);
  // The server's type 3 is stored as 4, while 2 and 4 in the later entries stay as they are. Code
  // comparing types must use the stored values.
  EXPECT_EQ(c.entityType, 4);
  EXPECT_EQ(c.hot, 5);
  // Milliseconds with a fraction: 1462328430123.5 becomes 1462328430.1235 s.
  EXPECT_DOUBLE_EQ(c.updateTime, 1462328430.1235);
  EXPECT_EQ(c.updateState, 1);
  EXPECT_EQ(c.audioCount, 20);
  EXPECT_EQ(c.payType, 2);
  EXPECT_EQ(c.strategy, 6);
  EXPECT_EQ(c.belongListenCollectionId, 0);
  EXPECT_EQ(c.c_version, "0");
  const auto& p = *items->at(1);
  EXPECT_EQ(p.entityType, 2);
  // The texts "null" and "Null" count as missing. The union title is built from the cleaned texts,
  // which leaves the bare "#".
  EXPECT_EQ(p.entityTitle, "");
  EXPECT_EQ(p.entityDesc, "");
  EXPECT_EQ(p.title, "#");
  EXPECT_EQ(p.author, "佚名");
  EXPECT_EQ(items->at(2)->entityType, 4);
  EXPECT_EQ(items->at(2)->entityTitle, "");
  // An object without a usable list gives an empty result; a root that is not an object gives a
  // null pointer.
  for (const char* empty : {"{}", R"({"list": []})", R"({"list": {"a": 1}})"}) {
    EXPECT_TRUE(ZQCollection::convertServerDataToCollectionsFromData(json(empty))->isEmpty()) << empty;
  }
  for (const QJsonValue& v : test::nonObjects()) EXPECT_FALSE(ZQCollection::convertServerDataToCollectionsFromData(v));
}

TEST(CollectionItemsTest, UnionTitle) {
  // YWJj is "abc" in Base64. The "#" is written even without a description, so a reader can rely
  // on the separator.
  EXPECT_EQ(ZQCollection::unionTitleWithEntityTitle("abc", QString()), "YWJj#");
  EXPECT_EQ(ZQCollection::unionTitleWithEntityTitle(QString(), QString()), "#");
  // The bytes ff and fe never occur in UTF-8, so this is valid Base64 that fails only at the
  // second step, when the bytes are turned into text.
  const QByteArray badUtf8 = QByteArray("\xff\xfe", 2).toBase64();
  // Each part is decoded on its own, so a broken title still leaves a readable description, and
  // anything after a second "#" is ignored. "5Lk=" holds two bytes of a three-byte character.
  // "YQ=" is refused because padding must bring the length to a multiple of four, whereas "YQ"
  // without padding passes.
  struct Case {
    QString unionTitle;
    QString title;
    QString desc;
  } cases[] = {
      {"YWJj#", "abc", ""},
      {"YWJj", "abc", ""},                 // no "#": no description part
      {b64("书名") + "#" + b64("简介") + "#" + b64("x"), "书名", "简介"},
      {"#" + b64("简介"), "", "简介"},
      {"***#YWJj", QString(), "abc"},      // not Base64
      {QString::fromLatin1(badUtf8) + "#", QString(), ""},  // not UTF-8
      {"5Lk=#", QString(), ""},            // a cut-off character
      {QString(), "", ""},
      // Padding: one or two '=' only at the end of a length of four; none is fine too.
      {"YWI=#YQ==", "ab", "a"},
      {"YWI#YQ", "ab", "a"},
      {"YQ=#YWI==", QString(), QString()},
      {"Y=Q=#YQ=a", QString(), QString()},
      {"====#YQ==YQ==", QString(), QString()},
      {"-_-_#ab\u00e9c", QString(), QString()},  // the address alphabet, a non-ASCII letter
      {b64(QString(120, QChar(0x4e66))) + "#", QString(120, QChar(0x4e66)), ""},  // longer than a short buffer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unionTitle.toStdString());
    EXPECT_EQ(ZQCollection::getEntityTitleWithUnionTitle(c.unionTitle), c.title);
    EXPECT_EQ(ZQCollection::getEntityDesWithUnionTittle(c.unionTitle), c.desc);
    ZQCollection item;
    item.setEntityTitle(ZQCollection::getEntityTitleWithUnionTitle(c.unionTitle));
    // A title that can't be decoded is a null string, and null equals "" in the comparisons above,
    // so the stored value needs a check of its own.
    EXPECT_FALSE(item.entityTitle.isNull());  // the setter stores "" for no text
  }
  // The setters empty the word null in any mix of cases. "nullable" below survives, so only the
  // whole word counts.
  for (const char* nullText : {"null", "NULL", "nUlL"}) {
    ZQCollection item;
    item.setEntityTitle(QString::fromLatin1(nullText));
    item.setEntityDesc(QString::fromLatin1(nullText));
    EXPECT_EQ(item.entityTitle, "");
    EXPECT_EQ(item.entityDesc, "");
  }
  ZQCollection item;
  item.setEntityTitle("nullable");
  EXPECT_EQ(item.entityTitle, "nullable");
}

TEST(CollectionItemsTest, ToAndFromCatalogueRecords) {
  // The conversion stamps the item with the current time, which the updateTime check below
  // compares with a second reading of the clock.
  test::ScopedVirtualClock clock;
  ZQBookDetail book;
  book.bId = 8589934593LL;
  book.setName("青石街旧事");
  book.setDesc("一条老街");
  book.setCover("c.png");
  book.setAnnouncer("白露");
  book.setAuthor("林晚舟");
  book.sections = 30;
  book.commentCount = 4;
  book.state = 2;
  book.hot = 99;
  book.payType = 1;
  book.strategy = 6;
  ZQListenCollection folder;
  folder.folderId = 601;
  const auto b = ZQCollection::initCollectionWithBookDetail(book, &folder);
  EXPECT_EQ(b->entityId, 8589934593LL);
  EXPECT_EQ(b->entityType, 4);
  EXPECT_EQ(b->entityTitle, "青石街旧事");
  EXPECT_EQ(b->entityDesc, "一条老街");
  EXPECT_EQ(b->title, b64("青石街旧事") + "#" + b64("一条老街"));
  EXPECT_EQ(b->cover, "c.png");
  EXPECT_EQ(b->announcer, "白露");
  EXPECT_EQ(b->author, "林晚舟");
  EXPECT_EQ(b->audioCount, 30);
  EXPECT_EQ(b->commentCount, 4);
  // The book's state goes into entityState, not into the updateState that the reply parser fills.
  EXPECT_EQ(b->entityState, 2);
  EXPECT_EQ(b->hot, 99);
  EXPECT_EQ(b->source, 1);
  EXPECT_EQ(b->payType, 1);
  EXPECT_EQ(b->strategy, 6);
  EXPECT_DOUBLE_EQ(b->updateTime, Clock::current()->nowSeconds());
  EXPECT_EQ(b->belongListenCollectionId, 601);
  // The folder is optional: with a null pointer the item belongs to collection 0.
  EXPECT_EQ(ZQCollection::initCollectionWithBookDetail(book, nullptr)->belongListenCollectionId, 0);

  ZQProgramme programme;
  programme.pId = 7;
  programme.name = "夜读";
  // Set on the field directly, so the word is still there when the conversion starts; the item
  // must come out with an empty description and a union title ending in "#".
  programme.desc = "NULL";
  programme.cover = "p.png";
  programme.announcer = "主播";
  programme.nickName = "上传者";
  programme.playCount = 1234;
  programme.sections = 8;
  programme.commentCount = 3;
  programme.sourceType = 2;
  const auto p = ZQCollection::initCollectionWithProgramme(programme, &folder);
  EXPECT_EQ(p->entityId, 7);
  EXPECT_EQ(p->entityType, 2);
  // A programme has no hot value set here; its play count takes that place.
  EXPECT_EQ(p->hot, 1234);
  // The uploader's nickName becomes the author, while announcer stays separate.
  EXPECT_EQ(p->author, "上传者");
  EXPECT_EQ(p->announcer, "主播");
  EXPECT_EQ(p->entityDesc, "");
  EXPECT_EQ(p->title, b64("夜读") + "#");
  EXPECT_EQ(p->audioCount, 8);
  // Taken from the programme's sourceType, whereas the book above, which sets no source, got 1.
  EXPECT_EQ(p->source, 2);
  EXPECT_EQ(p->payType, 0);
  EXPECT_EQ(p->belongListenCollectionId, 601);

  const auto backBook = b->createBookDetailFromCollection();
  EXPECT_EQ(backBook->bId, 8589934593LL);
  EXPECT_EQ(backBook->name, "青石街旧事");
  EXPECT_EQ(backBook->author, "林晚舟");
  EXPECT_EQ(backBook->announcer, "白露");
  EXPECT_EQ(backBook->hot, 99);
  EXPECT_EQ(backBook->storedCover(), "c.png");
  // The way back is not complete: the item holds the 30 sections as audioCount, but the new book
  // starts at 0. A caller that needs the count has to load the book.
  EXPECT_EQ(backBook->sections, 0);
  const auto backProgramme = p->createProgrammeFromCollection();
  EXPECT_EQ(backProgramme->pId, 7);
  EXPECT_EQ(backProgramme->name, "夜读");
  EXPECT_EQ(backProgramme->author, "上传者");
  EXPECT_EQ(backProgramme->cover, "p.png");
  // The play count is lost as well, although the item still has 1234 in hot; for a book, hot is
  // carried back.
  EXPECT_EQ(backProgramme->playCount, 0);
}

}  // namespace
