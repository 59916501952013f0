// Comments, the audio entity's text defaults, and chapters with their conversions.
#include "Json.h"
#include "models/FreeFlowUrl.h"
#include "models/ZQAudioEntity.h"
#include "models/ZQComment.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQBook.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "models/ZQSection.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"
#include "platform/foundation/Device.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace zq;
using zq::test::json;

namespace {

// Parses comment and chapter replies, runs the audio entity's setters over unusable texts, and
// takes one chapter through its conversions to a play item, back again, and to a download item.
// Parsing fills gaps with defaults that differ by field, so sparse entries are checked beside full
// ones. Two pieces of global state matter: the comment test puts a virtual clock in place before
// it parses, and the last test installs an address provider that it must remove again.
TEST(CommentTest, ListFillsEveryMappedField) {
  test::ScopedVirtualClock clock;
  const auto comments = ZQComment::getCommentListWithDatasource(json(R"({"list": [
      {"commentId": 8589934593, "commentContent": "好听", "commentStar": 5, "nickName": "听众",
       "cover": "c.png", "isMember": 1, "isV": 1, "isReg": 1, "userId": 8589934594,
       "replyUserId": 3, "replyNickName": "乙", "likeCounts": 12, "isLike": 2,
       "lastModify": "2016-05-04 10:20:30"},
      {"commentContent": null, "lastModify": 1462328430},
      {"nickName": 5, "isLike": 0, "lastModify": "04/05/2016"}, 3]})"));
  ASSERT_TRUE(comments);
  ASSERT_EQ(comments->size(), 3);
  const auto& c = *comments->at(0);
  EXPECT_EQ(c.cId, 8589934593LL);
  EXPECT_EQ(c.cContent, "好听");
  EXPECT_EQ(c.cStarCount, 5);
  EXPECT_EQ(c.cNickName, "听众");
  EXPECT_EQ(c.cCover, "c.png");
  EXPECT_EQ(c.isMember, 1);
  EXPECT_EQ(c.isV, 1);
  EXPECT_EQ(c.isReg, 1);
  EXPECT_EQ(c.cUserId, 8589934594LL);
  EXPECT_EQ(c.replyUserId, 3);
  EXPECT_EQ(c.replyNickname, "乙");
  EXPECT_EQ(c.likeCounts, 12);
  // The reply sends 2 but 1 is stored: the field is reduced to a flag.
  EXPECT_EQ(c.isLike, 1);
  // The text carries no zone, so it is read in the device's time zone. The field counts seconds,
  // hence the division of the expected milliseconds by 1000.
  EXPECT_DOUBLE_EQ(c.cLastModify,
                   QDateTime(QDate(2016, 5, 4), QTime(10, 20, 30), zq::Device::timeZone()).toMSecsSinceEpoch() / 1000.0);
  const auto& second = *comments->at(1);
  EXPECT_EQ(second.cContent, "");
  // A null and an empty QString compare equal, so the line above can't tell them apart; this one
  // proves that null content became "".
  EXPECT_FALSE(second.cContent.isNull());
  EXPECT_EQ(second.cNickName, "佚名");
  EXPECT_EQ(second.isReg, 0);  // missing in the reply, not the default 1
  EXPECT_EQ(second.isLike, 0);
  // This entry's time is a number, not text, and the parser falls back to the current time. The
  // comparison needs both clock readings to agree, hence the virtual clock.
  EXPECT_DOUBLE_EQ(second.cLastModify, Clock::current()->nowSeconds());
  EXPECT_EQ(comments->at(2)->cNickName, "佚名");
  // Text in another date format gives 0, not the current time, so the two kinds of unusable time
  // stay distinguishable.
  EXPECT_DOUBLE_EQ(comments->at(2)->cLastModify, 0.0);
  EXPECT_EQ(ZQComment().isReg, 1);

  // An object as list, or no list key, gives a null pointer. A root that is not an object gives an
  // empty list instead, which is why the loop asserts the pointer before using it.
  EXPECT_FALSE(ZQComment::getCommentListWithDatasource(json(R"({"list": {}})")));
  EXPECT_FALSE(ZQComment::getCommentListWithDatasource(json("{}")));
  for (const QJsonValue& v : test::nonObjects()) {
    const auto none = ZQComment::getCommentListWithDatasource(v);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
  }
}

TEST(AudioEntityTest, SettersReplaceUnusableTexts) {
  // One raw text and what the setters should store for it. The announcer shares the author column
  // because both fall back to the same placeholder.
  struct Case {
    QString value;
    QString title, cover, author;
  };
  // The word null in three spellings is kept by the title, emptied by the cover and replaced by
  // the author. NULLX passes through everywhere, so the whole text is compared, not its beginning.
  const Case cases[] = {
      {"书", "书", "书", "书"},
      {"NULL", "NULL", "", "佚名"},
      {"null", "null", "", "佚名"},
      {"Null", "Null", "", "佚名"},
      {"", "", "", "佚名"},
      {QString(), "", "", "佚名"},
      {"NULLX", "NULLX", "NULLX", "NULLX"},
  };
  for (const Case& c : cases) {
    ZQAudioEntity e;
    e.setTitle(c.value);
    e.setCover(c.value);
    e.setAuthor(c.value);
    e.setAnnouncer(c.value);
    EXPECT_EQ(e.title, c.title) << c.value.toStdString();
    EXPECT_EQ(e.cover, c.cover) << c.value.toStdString();
    EXPECT_EQ(e.author, c.author) << c.value.toStdString();
    EXPECT_EQ(e.announcer, c.author) << c.value.toStdString();
    // Matters for the QString() case: the setters must store an empty string, not a null one, and
    // the comparisons above can't see the difference.
    EXPECT_FALSE(e.title.isNull());
    EXPECT_FALSE(e.cover.isNull());
  }
}

TEST(SectionTest, ChapterListFillsEveryMappedField) {
  const auto sections = ZQSection::getSectionListWithDatasource(json(R"({"bookId": 8589934593, "list": [
      {"id": 8589934594, "section": 1, "length": 300, "size": 4096, "name": "第一章",
       "path": "http://h/1.mp3", "hasLyric": 1, "downPrice": 10, "payType": 1, "buy": 1,
       "listenPrice": 5, "strategy": 8},
      {"id": 2, "payType": 1}, "skip"]})"));
  ASSERT_TRUE(sections);
  ASSERT_EQ(sections->size(), 2);
  const auto& s = *sections->at(0);
  // The book id stands once beside the list, not in the entries; the parser copies it into each
  // chapter, the sparse second one included.
  EXPECT_EQ(s.sBookId, 8589934593LL);
  EXPECT_EQ(s.sId, 8589934594LL);
  EXPECT_EQ(s.section, 1);
  EXPECT_EQ(s.length, 300);
  EXPECT_EQ(s.size, 4096);
  EXPECT_EQ(s.name, "第一章");
  EXPECT_EQ(s.path, "http://h/1.mp3");
  EXPECT_EQ(s.haslyric, 1);
  EXPECT_EQ(s.downloadPrice, 10);
  EXPECT_EQ(s.payType, 1);
  EXPECT_EQ(s.hasBuy, 1);
  EXPECT_EQ(s.listenPrice, 5);
  EXPECT_EQ(s.strategy, 8);
  EXPECT_EQ(sections->at(1)->sBookId, 8589934593LL);
  EXPECT_EQ(sections->at(1)->hasBuy, 0);

  // Without a bookId the chapters are still made, with 0 as their book. Without a list the result
  // is a null pointer.
  EXPECT_EQ(ZQSection::getSectionListWithDatasource(json(R"({"list": [{"id": 1}]})"))->at(0)->sBookId, 0);
  EXPECT_FALSE(ZQSection::getSectionListWithDatasource(json(R"({"bookId": 9})")));
  for (const QJsonValue& v : test::nonObjects()) {
    const auto empty = ZQSection::getSectionListWithDatasource(v);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
  }
}

TEST(SectionTest, EqualityDescriptionAndConversions) {
  ZQSection a;
  ZQSection b;
  a.sId = b.sId = 7;
  a.name = "x";
  b.name = "y";
  // Equality goes by id: the names differ and the sections are still equal.
  EXPECT_TRUE(a.isEqual(&b));
  ZQComment other;
  EXPECT_FALSE(a.isEqual(&other));
  // Only the end is compared, which leaves open whatever description() puts before the id.
  EXPECT_TRUE(a.description().endsWith("id:7 | section:0 | name:x | szie:0"));

  a.sBookId = 8589934593LL;
  a.section = 3;
  a.length = 120;
  a.size = 2048;
  a.path = "http://h/3.mp3";
  a.haslyric = 1;
  a.downloadStatus = 4;
  a.downloadProgress = 1.0;
  const auto item = a.convertToPlayItem();
  EXPECT_EQ(item->pId, 7);
  EXPECT_EQ(item->pName, "x");
  EXPECT_EQ(item->pUrl, "http://h/3.mp3");
  EXPECT_DOUBLE_EQ(item->duration, 120.0);
  EXPECT_EQ(item->section, 3);
  // Nothing above gives the section a type; the conversion supplies the 4.
  EXPECT_EQ(item->entityType, 4);
  EXPECT_EQ(item->haslyric, 1);
  auto book = std::make_shared<ZQBook>();
  book->bId = 8589934593LL;
  auto album = std::make_shared<ZQPlayAlbum>();
  // The album's origin gives the play item a book whose id matches the section's sBookId, the
  // value expected after converting back.
  album->origin = book;
  item->setAlbumObject(album);
  const auto back = ZQSection::convertToBaseModel(*item);
  EXPECT_EQ(back->sBookId, 8589934593LL);
  EXPECT_EQ(back->sId, 7);
  EXPECT_EQ(back->path, "http://h/3.mp3");
  EXPECT_EQ(back->length, 0);  // not carried back

  auto download = a.convertToDownloadItem();
  EXPECT_EQ(download->dId, 7);
  // The download keeps the chapter's id as dId and the book's id as dEntityId; mixing them up
  // would file the chapter under the wrong book.
  EXPECT_EQ(download->dEntityId, 8589934593LL);
  EXPECT_EQ(download->fileSize, 2048);
  EXPECT_EQ(download->downloadStatus, 4);
  EXPECT_DOUBLE_EQ(download->downloadProgress, 1.0);
  EXPECT_EQ(download->dHasLyric, 1);
  EXPECT_EQ(download->dSection, 3);
  EXPECT_EQ(download->dSourceUrl, "http://h/3.mp3");
  // The provider is consulted at each conversion, so the chapter must be converted again to get
  // the new address. It is global: left in place, it would rewrite addresses in later tests.
  // Removing it before the check is fine, since the finished download keeps its text.
  setFreeFlowUrlProvider([](const QString& url) -> std::optional<QString> { return "proxy:" + url; });
  download = a.convertToDownloadItem();
  setFreeFlowUrlProvider(nullptr);
  EXPECT_EQ(download->dSourceUrl, "proxy:http://h/3.mp3");
}

}  // namespace
