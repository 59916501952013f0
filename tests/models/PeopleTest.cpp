// Announcers, users and group members: parsers, defaults and role checks.
#include "Json.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQListenerGroupMember.h"
#include "models/ZQUser.h"

#include <gtest/gtest.h>

using namespace zq;
using zq::test::json;

namespace {

TEST(AnnouncerTest, ObjectParserAndDefaults) {
  // An empty `cover` counts as missing and `headPic` takes its place. The reference id comes as
  // the text "12" and has to be converted.
  const auto a = ZQAnnouncer::getAnnouncerWithDataSource(json(R"({"userId": 8589934593,
      "nickName": "甲", "cover": "", "headPic": "a.png", "id": "12", "desc": "简介", "flag": 8,
      "isFollow": 1, "albumName": "P", "entityName": "L"})"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->aId, 8589934593LL);
  EXPECT_EQ(a->nickName, "甲");
  EXPECT_EQ(a->cover, "a.png");
  EXPECT_EQ(a->aReferId, 12);
  EXPECT_EQ(a->desc, "简介");
  EXPECT_EQ(a->flag, 8);
  EXPECT_EQ(a->isFollow, 1);
  EXPECT_EQ(a->recentProgramme, "P");
  EXPECT_EQ(a->recentListen, "L");
  // The object has no account, so this value is the built-in default.
  EXPECT_EQ(a->account, "墨鲸听书");

  const auto withCover = ZQAnnouncer::getAnnouncerWithDataSource(json(R"({"cover": "b.png", "headPic": "a.png"})"));
  EXPECT_EQ(withCover->cover, "b.png");
  const auto bare = ZQAnnouncer::getAnnouncerWithDataSource(json(R"({"nickName": 5, "desc": null})"));
  // A number where the name should be is treated like a missing name and gets the default, as does
  // the null description. The cover has no default and stays null.
  EXPECT_EQ(bare->nickName, "主播");
  EXPECT_EQ(bare->desc, "懒到个人简介都没有");
  EXPECT_TRUE(bare->cover.isNull());
  for (const QJsonValue& v : test::nonObjects()) EXPECT_FALSE(ZQAnnouncer::getAnnouncerWithDataSource(v));
}

// In a list either the low or the high bit is enough: 8 or 0x8000 for verified, 4 or 0x4000 for
// member. On the personal centre only the high bit of each pair counts, so flag 8 passes in the
// list and fails there.
TEST(AnnouncerTest, RoleChecksDependOnWhereTheRecordIsShown) {
  struct Case {
    qint64 flag;
    bool verifyInList, verifyOnCentre, memberInList, memberOnCentre;
  };
  const Case cases[] = {
      {8, true, false, false, false},
      {0x8000, true, true, false, false},
      {4, false, false, true, false},
      {0x4000, false, false, true, true},
      {0, false, false, false, false},
  };
  for (const Case& c : cases) {
    ZQAnnouncer a;
    a.flag = c.flag;
    EXPECT_EQ(a.isVerifyAnnouncer(), c.verifyInList) << c.flag;
    EXPECT_EQ(a.isMemberAnnouncer(), c.memberInList) << c.flag;
    // The checks read this switch when they are called, so one record can answer differently
    // before and after.
    a.isShowForPersonalCenter = true;
    EXPECT_EQ(a.isVerifyAnnouncer(), c.verifyOnCentre) << c.flag;
    EXPECT_EQ(a.isMemberAnnouncer(), c.memberOnCentre) << c.flag;
  }
}

TEST(AnnouncerTest, ListAndSearchShapes) {
  EXPECT_FALSE(ZQAnnouncer::getAnnouncerListWithData(json("[]")));
  // An object without a list is a valid answer with nobody in it, while a bare array is the wrong
  // shape and gives no list at all.
  EXPECT_TRUE(ZQAnnouncer::getAnnouncerListWithData(json("{}"))->isEmpty());
  const auto list = ZQAnnouncer::getAnnouncerListWithData(json(R"({"list": [{"userId": 1}, "x", {"userId": 2}]})"));
  // The entry "x" is skipped, so user 2 moves up to index 1. The group member list below keeps
  // such places instead.
  ASSERT_EQ(list->size(), 2);
  EXPECT_EQ(list->at(1)->aId, 2);

  const auto search = ZQAnnouncer::getSearchAnnouncerListWithData(json(R"([{"userId": 3, "id": 9,
      "headPic": "h.png", "bookCount": 4, "followerCount": 50, "ablumnCount": 6, "fansCount": 1}])"));
  ASSERT_TRUE(search);
  const auto& s = *search->at(0);
  EXPECT_EQ(s.aId, 3);
  // Search results arrive as a bare array and use other keys: `id` is not taken, and the fans come
  // from `followerCount`, 50, although `fansCount` is present with 1.
  EXPECT_EQ(s.aReferId, 0);
  EXPECT_EQ(s.cover, "h.png");
  EXPECT_EQ(s.bookCount, 4);
  EXPECT_EQ(s.fansCount, 50);
  EXPECT_EQ(s.programmeCount, 6);
  // The shapes are not interchangeable: the object that the normal list accepts is refused by the
  // search parser.
  EXPECT_FALSE(ZQAnnouncer::getSearchAnnouncerListWithData(json(R"({"list": []})")));
}

TEST(UserTest, EveryFieldOfAFullUserObject) {
  const auto u = ZQUser::getUserWithDatasource(json(R"({"userId": 8589934593, "account": "acc",
      "token": "tok", "sectionCount": 3, "nickname": "昵称", "phone": "138", "email": "e@x",
      "state": "ok", "point": 40, "purchaseTime": "2016-01-01", "timeRemaining": 30, "feeType": 3,
      "memberSectionCount": 5, "grade": 2, "fcoin": "12.5", "description": "自述", "cover": "u.png",
      "isV": 1, "sex": 2, "address": "北京", "areaIds": "1,2", "birthday": "1990-01-01",
      "userState": 35072, "isFollowLogin": 1, "isFollow": 1, "showGuide": 1, "attentionCount": 7,
      "fansCount": 8, "collectFolderCount": 9, "ablumnCount": 10, "bbCount": 11,
      "ticketBalance": 250, "bookCount": 99})"));
  ASSERT_TRUE(u);
  EXPECT_EQ(u->userId, 8589934593LL);
  EXPECT_EQ(u->account, "acc");
  EXPECT_EQ(u->token, "tok");
  EXPECT_EQ(u->sectionCount, 3);
  EXPECT_EQ(u->nickname, "昵称");
  EXPECT_EQ(u->phone, "138");
  EXPECT_EQ(u->email, "e@x");
  EXPECT_EQ(u->state, "ok");
  EXPECT_EQ(u->point, 40);
  EXPECT_EQ(u->purchaseTime, "2016-01-01");
  EXPECT_EQ(u->timeRemaining, 30);
  EXPECT_EQ(u->feeType, 3);
  EXPECT_TRUE(u->isVipMember());
  // Several fields differ in name from their key: this one comes from `memberSectionCount`,
  // `desrc` from `description`, `gender` from `sex`, and `collectionCount` from
  // `collectFolderCount`.
  EXPECT_EQ(u->mSectionCount, 5);
  EXPECT_EQ(u->grade, 2);
  // The coin balance comes as the text "12.5" and keeps its fraction.
  EXPECT_DOUBLE_EQ(u->coin, 12.5);
  EXPECT_EQ(u->desrc, "自述");
  EXPECT_EQ(u->cover, "u.png");
  EXPECT_EQ(u->isV, 1);
  EXPECT_EQ(u->gender, 2);
  EXPECT_EQ(u->genderText(), "女");
  EXPECT_EQ(u->address, "北京");
  EXPECT_EQ(u->areaIds, "1,2");
  EXPECT_EQ(u->birthday, "1990-01-01");
  // 35072 is 0x8000 + 0x800 + 0x100. The object has no keys of their own for the letter setting
  // and the announcer checks that follow.
  EXPECT_EQ(u->userState, 0x8900);
  EXPECT_EQ(u->receiveLetter, 1);
  EXPECT_TRUE(u->isAnnounce());
  EXPECT_TRUE(u->isVerifyAnn());
  EXPECT_FALSE(u->isCommunityAnn());
  EXPECT_EQ(u->isFollowLogin, 1);
  EXPECT_EQ(u->isFollow, 1);
  EXPECT_EQ(u->isShowGuide, 1);
  EXPECT_EQ(u->attentionCount, 7);
  EXPECT_EQ(u->fansCount, 8);
  EXPECT_EQ(u->collectionCount, 9);
  EXPECT_EQ(u->albumCount, 10);
  EXPECT_EQ(u->bbCount, 11u);
  EXPECT_EQ(u->ticketBalance, 250u);
  EXPECT_EQ(u->bookCount, 0);  // left for the account area
  // 250 tickets are worth 2.5, at 100 to one. Without a provider the coin ratio is 10, giving 25;
  // the provider's 100 gives 250.
  EXPECT_DOUBLE_EQ(u->ticketConvertToRMB(), 2.5);
  EXPECT_DOUBLE_EQ(u->ticketConvertToCoin(), 25.0);
  ZQUser::setCoinRatioProvider([] { return 100.0; });
  EXPECT_DOUBLE_EQ(u->ticketConvertToCoin(), 250.0);
  // The provider is shared by all users, so it is removed again to give later tests the default
  // ratio.
  ZQUser::setCoinRatioProvider(nullptr);
}

TEST(UserTest, MissingTextsAndShapes) {
  const auto u = ZQUser::getUserWithDatasource(json(R"({"sex": 0, "feeType": 2, "cover": 5})"));
  EXPECT_EQ(u->cover, "");
  EXPECT_EQ(u->address, "");
  EXPECT_EQ(u->desrc, "");
  // Comparing with "" also succeeds for a null string, so this line is what shows that the missing
  // cover became empty. The nickname and phone stay null instead.
  EXPECT_FALSE(u->cover.isNull());
  EXPECT_TRUE(u->nickname.isNull());
  EXPECT_TRUE(u->phone.isNull());
  EXPECT_EQ(u->genderText(), "请选择");
  EXPECT_FALSE(u->isVipMember());
  EXPECT_EQ(u->receiveLetter, 0);
  for (const QJsonValue& v : test::nonObjects()) EXPECT_FALSE(ZQUser::getUserWithDatasource(v));
}

// An entry that is not an object still yields a member with default values, so positions in the
// result match those in the reply: three entries in, three members out.
TEST(GroupMemberTest, MembersKeepTheirPositionsAndOwnFlags) {
  const auto members = ZQListenerGroupMember::getListenerGroupMemberListWithData(json(R"({"list": [
      {"userId": "8589934593", "nickName": "m", "headPic": "h.png", "entityName": "E", "isFollow": 1,
       "role": 1, "id": 4, "entityId": 5, "flag": 49152, "activeTime": 8589934593, "entityType": 2},
      "not an object", {"flag": 16384}]})"));
  ASSERT_TRUE(members);
  ASSERT_EQ(members->size(), 3);
  const auto& m = *members->at(0);
  EXPECT_EQ(m.aId, 8589934593LL);
  EXPECT_EQ(m.nickName, "m");
  EXPECT_EQ(m.cover, "h.png");
  EXPECT_EQ(m.recentListen, "E");
  EXPECT_EQ(m.memberType, 1u);
  EXPECT_EQ(m.ID, 4);
  EXPECT_EQ(m.recentListenID, 5);
  EXPECT_EQ(m.activeTime, 8589934593LL);
  EXPECT_EQ(m.recentListenType, 2);
  const ZQAnnouncer& asAnnouncer = m;
  // Called through the base type, the checks still use the member's own flags, 49152 = 0x8000 +
  // 0x4000. Code that handles members as announcers depends on this override.
  EXPECT_TRUE(asAnnouncer.isVerifyAnnouncer());
  EXPECT_TRUE(asAnnouncer.isMemberAnnouncer());
  EXPECT_EQ(members->at(1)->aId, 0);  // defaults only
  EXPECT_FALSE(members->at(2)->isVerifyAnnouncer());
  EXPECT_TRUE(members->at(2)->isMemberAnnouncer());
  // Here the inherited word has the verified bit and the member's own flags are untouched, so the
  // answer must be no.
  ZQListenerGroupMember flagOnly;
  flagOnly.flag = 0x8000;  // the inherited flag plays no part
  EXPECT_FALSE(flagOnly.isVerifyAnnouncer());
  EXPECT_FALSE(ZQListenerGroupMember::getListenerGroupMemberListWithData(json("[]")));
  EXPECT_TRUE(ZQListenerGroupMember::getListenerGroupMemberListWithData(json("{}"))->isEmpty());
}

}  // namespace
