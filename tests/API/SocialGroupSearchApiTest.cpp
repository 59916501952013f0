// The search, social and listener-group endpoints against the local service: what each
// sends, what the parsing ones keep, and their failure path.
#include <QJsonArray>
#include <QJsonObject>

#include "API/ZQAddGroupAudioApi.h"
#include "API/ZQAddGroupRecommendApi.h"
#include "API/ZQAddOrDeleteGroupUserApi.h"
#include "API/ZQAddTopGroupApi.h"
#include "API/ZQAlbumEditApi.h"
#include "API/ZQAnnFansOrFollowsListApi.h"
#include "API/ZQAnnRecentListensApi.h"
#include "API/ZQAnnouncerSearchApi.h"
#include "API/ZQBookSearchApi.h"
#include "API/ZQDeleteDynamicApi.h"
#include "API/ZQDynamicDetailApi.h"
#include "API/ZQGetDynamicListApi.h"
#include "API/ZQGetGroupContentDetailApi.h"
#include "API/ZQGetGroupContentListApi.h"
#include "API/ZQGetGroupDetailApi.h"
#include "API/ZQGetGroupListApi.h"
#include "API/ZQGetGroupUserListApi.h"
#include "API/ZQGetPictureUrlApi.h"
#include "API/ZQGetRecommendGroupListApi.h"
#include "API/ZQGetRecommendUserApi.h"
#include "API/ZQLikeApi.h"
#include "API/ZQListenFolderSearchApi.h"
#include "API/ZQProgramAudiosApi.h"
#include "API/ZQProgramDetailApi.h"
#include "API/ZQProgramListApi.h"
#include "API/ZQProgramSearchApi.h"
#include "API/ZQReadBookSearchApi.h"
#include "API/ZQSearchGroupContentApi.h"
#include "API/ZQSearchGroupUserApi.h"
#include "API/ZQSearchListApi.h"
#include "API/ZQUnOrFollowAnnApi.h"
#include "API/ZQUserBooksApi.h"
#include "API/ZQUserProgramsApi.h"
#include "EndpointFamilySupport.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDynamic.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupMember.h"
#include "models/ZQProgramme.h"

namespace zq::test {
namespace {

class SocialGroupSearchApiTest : public EndpointFamilyTest {};

TEST_F(SocialGroupSearchApiTest, SearchEndpointsSendTheirPathAndParameters) {
  // Hostile search words travel intact.
  const QString word = QStringLiteral("青石街' OR 1=1 -- &x=<b>");
  checkCases({
      {with<ZQBookSearchApi>({{"keyWord", word}, {"type", 0}, {"pageNum", 1}, {"pageSize", 20}}),
       "/zzharu/bookclient/BookSearch.action",
       {{"keyWord", word}, {"type", 0}, {"pageNum", 1}, {"pageSize", 20}},
       Role::Read},
      {with<ZQProgramSearchApi>({{"keyWord", word}, {"pageNum", 1}, {"pageSize", 5}}),
       "/zzharu/search/searchAlbum.action",
       {{"keyWord", word}, {"pageNum", 1}, {"pageSize", 5}},
       Role::Read},
      {with<ZQAnnouncerSearchApi>({{"keyWord", word}, {"pageNum", 2}, {"pageSize", 20}}),
       "/zzharu/search/searchAnnouncer.action",
       {{"keyWord", word}, {"pageNum", 2}, {"pageSize", 20}},
       Role::Read},
      {with<ZQListenFolderSearchApi>({{"keyWord", word}, {"pageNum", 1}, {"pageSize", 20}}),
       "/zzharu/search/searchFolder.action",
       {{"keyWord", word}, {"pageNum", 1}, {"pageSize", 20}},
       Role::Read},
      {with<ZQReadBookSearchApi>({{"keyWord", word}, {"p", 1}, {"s", 20}}),
       "/zzharu/search/readBook.action",
       {{"keyWord", word}, {"p", 1}, {"s", 20}},
       Role::Read},
      {with<ZQSearchGroupContentApi>(
           {{"groupId", 501}, {"keyWord", word}, {"pageNum", 1}, {"pageSize", 10}, {"queryType", 2}}),
       "/zzharu/search/groupContent.action",
       {{"groupId", 501}, {"keyWord", word}, {"pageNum", 1}, {"pageSize", 10}, {"queryType", 2}}},
      {with<ZQSearchGroupUserApi>({{"groupId", 501}, {"keyWord", word}, {"pageNum", 1}, {"pageSize", 10}}),
       "/zzharu/search/groupUser.action",
       {{"groupId", 501}, {"keyWord", word}, {"pageNum", 1}, {"pageSize", 10}}},
      {with<ZQSearchListApi>({{"pageNum", 1}, {"pageSize", 100}}),
       "/zzharu/bookclient/ClientGetKeywordList.action",
       {{"pageNum", 1}, {"pageSize", 100}}},
  });
}

TEST_F(SocialGroupSearchApiTest, SocialEndpointsSendTheirPathAndParameters) {
  const P userPage{{"userId", 3001}, {"size", 3}, {"referId", 0}, {"opType", "H"}};
  checkCases({
      {[] { return ZQProgramDetailApi::initWithProgramId(201); },
       "/zzharu/snsresource/getAblumnDetail.action",
       {{"id", 201}},
       Role::Read},
      {with<ZQProgramAudiosApi>({{"ablumnId", 201}, {"sortType", 1}}),
       "/zzharu/snsresource/getAblumnAudios.action",
       {{"ablumnId", 201}, {"sortType", 1}},
       Role::Read},
      {with<ZQProgramListApi>(
           {{"opType", "H"}, {"referId", 0}, {"size", 20}, {"type", 1}, {"needFlag", 0}, {"typeId", 0}}),
       "/zzharu/snsresource/getRecommendAblumns.action",
       {{"opType", "H"}, {"referId", 0}, {"size", 20}, {"type", 1}, {"needFlag", 0}, {"typeId", 0}},
       Role::Read},
      {with<ZQUserBooksApi>(userPage), "/zzharu/snsresource/getBookList.action", userPage, Role::Read},
      {with<ZQUserProgramsApi>(userPage), "/zzharu/snsresource/getAlbumnList.action", userPage, Role::Read},
      {with<ZQAnnRecentListensApi>({{"userId", 3001}, {"size", 10}}),
       "/zzharu/bookclient/getNewRecents.action",
       {{"userId", 3001}, {"size", 10}},
       Role::Read},
      {with<ZQAnnFansOrFollowsListApi>({{"userId", 3001}, {"size", 20}, {"referId", 0}, {"opType", "T"}, {"fans", 1}}),
       "/zzharu/snsresource/getUserFollowing.action",
       {{"userId", 3001}, {"size", 20}, {"referId", 0}, {"opType", "T"}, {"fans", 1}}},
      // A batch follow of three users is one request.
      {with<ZQUnOrFollowAnnApi>({{"userIds", "3001,3002,3003"}, {"type", 1}}),
       "/zzharu/snsresource/addFollower.action",
       {{"userIds", "3001,3002,3003"}, {"type", 1}}},
      {with<ZQUnOrFollowAnnApi>({{"userIds", "3001"}, {"type", 2}}),
       "/zzharu/snsresource/addFollower.action",
       {{"userIds", "3001"}, {"type", 2}}},
      {[] { return ZQGetDynamicListApi::initDynamicListApiWithType(1, 0, 10, 10, QStringLiteral("H")); },
       "/zzharu/snsresource/getDynamicList.action",
       {{"type", 1}, {"userId", 0}, {"size", 10}, {"referId", 10}, {"opType", "H"}}},
      {with<ZQDynamicDetailApi>({{"contentId", 901}}),
       "/zzharu/snsresource/getDynamicDetail.action",
       {{"contentId", 901}}},
      {with<ZQDeleteDynamicApi>({{"id", 801}, {"type", 1}, {"groupId", 501}}),
       "/zzharu/snsresource/delDynamic.action",
       {{"id", 801}, {"type", 1}, {"groupId", 501}}},
      {[] { return ZQGetRecommendUserApi::initRecommendUserWithOpenType(QStringLiteral("H"), 3001, 20, 1, 1, 1); },
       "/zzharu/snsresource/getRecommendUsers.action",
       {{"opType", "H"}, {"referId", 3001}, {"size", 20}, {"type", 1}, {"needAlbum", 1}, {"needFollow", 1}},
       Role::Read},
      {[] {
         return ZQGetRecommendUserApi::initRecommendUserWithParams({{"opType", "H"},
                                                                    {"referId", 0},
                                                                    {"size", 10},
                                                                    {"type", 1},
                                                                    {"needAlbum", 0},
                                                                    {"needFollow", 0},
                                                                    {"typeId", 1001}});
       },
       "/zzharu/snsresource/getRecommendUsers.action",
       {{"opType", "H"},
        {"referId", 0},
        {"size", 10},
        {"type", 1},
        {"needAlbum", 0},
        {"needFollow", 0},
        {"typeId", 1001}},
       Role::Read},
      // Taking a like back.
      {with<ZQLikeApi>({{"entityId", 801}, {"entityType", 6}, {"opType", 1}}),
       "/zzharu/snsresource/snsAddLike.action",
       {{"entityId", 801}, {"entityType", 6}, {"opType", 1}}},
      {with<ZQGetPictureUrlApi>({{"entityId", 101}, {"entityType", 0}}),
       "/zzharu/snsresource/getPicture.action",
       {{"entityId", 101}, {"entityType", 0}}},
      {with<ZQAlbumEditApi>({{"id", 201}, {"state", 4}}),
       "/zzharu/snsresource/AblumnEdit.action",
       {{"id", 201}, {"state", 4}}},
  });
}

TEST_F(SocialGroupSearchApiTest, GroupEndpointsSendTheirPathAndParameters) {
  checkCases({
      {[] { return ZQGetGroupListApi::initWithType(3, 11); },
       "/zzharu/group/getGroupList.action",
       {{"type", 3}, {"id", 11}},
       Role::Read},
      {[] { return ZQGetGroupListApi::initWithType(2, 10, 0, QStringLiteral("H")); },
       "/zzharu/group/getGroupList.action",
       {{"type", 2}, {"size", 10}, {"referId", 0}, {"opType", "H"}},
       Role::Read},
      {[] { return ZQGetRecommendGroupListApi::initWithType(2, 10, 502, QStringLiteral("T")); },
       "/zzharu/group/getRecommendList.action",
       {{"type", 2}, {"size", 10}, {"referId", 502}, {"opType", "T"}},
       Role::Read},
      {[] { return ZQGetGroupDetailApi::initWithGroupId(501); },
       "/zzharu/group/getGroupDetail.action",
       {{"groupId", 501}},
       Role::Read},
      {[] { return ZQGetGroupContentListApi::initListenerGroupDynamicListApiWithType(3, 1, 501, 20, 0, 0, "H"); },
       "/zzharu/group/getGroupContentList.action",
       {{"type", 3},
        {"contentType", 1},
        {"groupId", 501},
        {"size", 20},
        {"referId", 0},
        {"likeCount", 0},
        {"opType", "H"}},
       Role::Read},
      {with<ZQGetGroupContentDetailApi>({{"contentId", 801}}),
       "/zzharu/group/getGroupContentDetail.action",
       {{"contentId", 801}}},
      {[] {
         return ZQGetGroupUserListApi::initListenerGroupMemberListWithGroupId(501, 10, Q_INT64_C(9007199254740993),
                                                                              QStringLiteral("T"));
       },
       "/zzharu/group/getGroupUserList.action",
       {{"groupId", 501}, {"size", 10}, {"referId", Q_INT64_C(9007199254740993)}, {"opType", "T"}}},
      {with<ZQAddGroupAudioApi>({{"groupId", 501}, {"desc", "今晚读第三章"}, {"type", 3}, {"fileId", "f-1"}}),
       "/zzharu/group/addGroupAudio.action",
       {{"groupId", 501}, {"desc", "今晚读第三章"}, {"type", 3}, {"fileId", "f-1"}},
       Role::Default,
       ZQRequestMethodPost},
      {with<ZQAddGroupRecommendApi>({{"groupId", 501}, {"entityType", 0}, {"entityId", 101}, {"description", "好听"}}),
       "/zzharu/group/addGroupRecommend.action",
       {{"groupId", 501}, {"entityType", 0}, {"entityId", 101}, {"description", "好听"}}},
      // Leaving sends the group and the code only.
      {with<ZQAddOrDeleteGroupUserApi>({{"groupId", 501}, {"opType", 2}}),
       "/zzharu/group/addOrDeleteGroupUser.action",
       {{"groupId", 501}, {"opType", 2}},
       Role::Default,
       ZQRequestMethodPost},
      // Unpinning an already pinned post.
      {with<ZQAddTopGroupApi>({{"id", 801}, {"type", 1}, {"opType", 2}}),
       "/zzharu/group/addTopGroup.action",
       {{"id", 801}, {"type", 1}, {"opType", 2}}},
  });
}

TEST_F(SocialGroupSearchApiTest, SearchRepliesGiveTheirListOrNone) {
  auto books =
      std::make_shared<ZQBookSearchApi>(P{{"keyWord", "青石街"}, {"type", 0}, {"pageNum", 1}, {"pageSize", 20}});
  ASSERT_TRUE(run(books).succeeded);
  const auto found = ZQBookDetail::getSearchBookListWithDatasource(books->responseJSONObject()->toObject()["list"]);
  ASSERT_TRUE(found && found->size() == 1);
  EXPECT_EQ(found->first()->bId, 101);

  // A "list" of null is handed on as none, not as an empty list (a scripted reply of the
  // search tests' session).
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-search"));
  auto none =
      std::make_shared<ZQBookSearchApi>(P{{"keyWord", "无此书"}, {"type", 0}, {"pageNum", 1}, {"pageSize", 20}});
  ASSERT_TRUE(run(none).succeeded);
  EXPECT_TRUE(none->responseJSONObject()->toObject()["list"].isNull());
  EXPECT_FALSE(ZQBookDetail::getSearchBookListWithDatasource(none->responseJSONObject()->toObject()["list"]));

  auto posts = std::make_shared<ZQSearchGroupContentApi>(
      P{{"groupId", 501}, {"keyWord", "第三章"}, {"pageNum", 1}, {"pageSize", 10}, {"queryType", 0}});
  auto members =
      std::make_shared<ZQSearchGroupUserApi>(P{{"groupId", 501}, {"keyWord", "白"}, {"pageNum", 1}, {"pageSize", 10}});
  ASSERT_TRUE(run(posts).succeeded);
  ASSERT_TRUE(run(members).succeeded);
  ASSERT_TRUE(posts->contentList && posts->contentList->size() == 1);
  EXPECT_EQ(posts->contentList->first()->dynamic()->contentId, 801);
  ASSERT_TRUE(members->memberList && members->memberList->size() == 1);
  EXPECT_EQ(members->memberList->first()->nickName, "白露");
}

TEST_F(SocialGroupSearchApiTest, ProgrammeRepliesBecomeRecords) {
  auto detail = ZQProgramDetailApi::initWithProgramId(201);
  ASSERT_TRUE(run(detail).succeeded);
  ASSERT_NE(detail->programe, nullptr);
  EXPECT_EQ(detail->programe->pId, 201);
  ASSERT_TRUE(detail->announcers && detail->announcerIds);
  EXPECT_EQ(*detail->announcerIds, QList<qint64>{3003});
  EXPECT_EQ(detail->announcers->first()->nickName, "南风");

  // No "user": the programme alone (a fixture outside the catalogue).
  auto alone = ZQProgramDetailApi::initWithProgramId(5409);
  ASSERT_TRUE(run(alone).succeeded);
  ASSERT_NE(alone->programe, nullptr);
  EXPECT_EQ(alone->programe->pId, 5409);
  EXPECT_FALSE(alone->announcers.has_value());
  EXPECT_FALSE(alone->announcerIds.has_value());

  auto audios = std::make_shared<ZQProgramAudiosApi>(P{{"ablumnId", 201}, {"sortType", 0}});
  ASSERT_TRUE(run(audios).succeeded);
  ASSERT_TRUE(audios->audioList && audios->audioList->size() == 6);
  EXPECT_EQ(audios->audioList->at(1)->aId, 20102);

  // A page without items keeps the list already held.
  auto list = std::make_shared<ZQProgramListApi>(
      P{{"opType", "H"}, {"referId", 0}, {"size", 20}, {"type", 1}, {"needFlag", 0}, {"typeId", 0}});
  ASSERT_TRUE(run(list).succeeded);
  ASSERT_TRUE(list->prigramList && list->prigramList->size() == 10);
  const qint64 lastId = list->prigramList->last()->pId;
  auto last = std::make_shared<ZQProgramListApi>(
      P{{"opType", "H"}, {"referId", lastId}, {"size", 20}, {"type", 1}, {"needFlag", 0}, {"typeId", 0}});
  ASSERT_TRUE(run(last).succeeded);
  EXPECT_FALSE(last->prigramList.has_value());
  EXPECT_FALSE(list->parseResponseWithJSONObject(*last->responseJSONObject()));
  ASSERT_TRUE(list->prigramList && list->prigramList->size() == 10);
  EXPECT_EQ(list->prigramList->at(0)->pId, 201);  // the most played first
}

TEST_F(SocialGroupSearchApiTest, DynamicsAndAnnouncersBecomeRecords) {
  auto dynamics = ZQGetDynamicListApi::initDynamicListApiWithType(2, 2001, 10, 0, QStringLiteral("H"));
  auto users = ZQGetRecommendUserApi::initRecommendUserWithOpenType(QStringLiteral("H"), 0, 20, 1, 1, 1);
  ASSERT_TRUE(run(dynamics).succeeded);
  ASSERT_TRUE(run(users).succeeded);
  ASSERT_TRUE(dynamics->dynamicList && dynamics->dynamicList->size() == 4);
  EXPECT_EQ(dynamics->dynamicList->first()->dy_entityName, "青石街旧事");
  // The first page of the recommended announcers (a fixture of that request: twenty
  // records, paged further by "referId").
  ASSERT_TRUE(users->announcerList && users->announcerList->size() == 20);
  EXPECT_EQ(users->announcerList->at(1)->aId, 4002);
}

TEST_F(SocialGroupSearchApiTest, GroupRepliesBecomeRecords) {
  auto mine = ZQGetGroupListApi::initWithType(0, 20, 0, QStringLiteral("H"));
  auto hot = ZQGetRecommendGroupListApi::initWithType(2, 10, 0, QStringLiteral("H"));
  auto detail = ZQGetGroupDetailApi::initWithGroupId(501);
  auto posts = ZQGetGroupContentListApi::initListenerGroupDynamicListApiWithType(0, 1, 501, 20, 0, 0, "H");
  auto post = std::make_shared<ZQGetGroupContentDetailApi>(P{{"contentId", 801}});
  auto members = ZQGetGroupUserListApi::initListenerGroupMemberListWithGroupId(501, 20, 0, QStringLiteral("H"));
  for (const std::shared_ptr<ZQRequest>& api :
       std::vector<std::shared_ptr<ZQRequest>>{mine, hot, detail, posts, post, members}) {
    ASSERT_TRUE(run(api).succeeded) << api->pathUrl().toStdString();
  }
  ASSERT_EQ(mine->groupList.size(), 10);  // the first page of the demo user's groups by activity
  EXPECT_EQ(mine->groupList[0]->groupId, 731);
  EXPECT_EQ(mine->groupList[0]->groupName, "夜读会");
  ASSERT_EQ(hot->groupList.size(), 10);  // the first page of the hot groups
  EXPECT_EQ(hot->groupList[0]->groupId, 711);
  ASSERT_NE(detail->groupDetail, nullptr);
  EXPECT_EQ(detail->groupDetail->groupId, 501);
  EXPECT_EQ(detail->groupDetail->groupName, "夜读会");
  // Of several groups in "data" the first is kept; an empty list or a bad value gives none.
  ZQGetGroupDetailApi several{QVariantMap()};
  several.parseResponseWithJSONObject(
      QJsonObject{{"data", QJsonArray{QJsonObject{{"groupId", 502}}, QJsonObject{{"groupId", 501}}}}});
  ASSERT_NE(several.groupDetail, nullptr);
  EXPECT_EQ(several.groupDetail->groupId, 502);
  for (const QJsonValue& data : {QJsonValue(QJsonArray{}), QJsonValue("x"), QJsonValue()}) {
    several.parseResponseWithJSONObject(QJsonObject{{"data", data}});
    EXPECT_EQ(several.groupDetail, nullptr);
  }
  ASSERT_TRUE(posts->contentList && posts->contentList->size() == 2);
  EXPECT_EQ(posts->contentList->at(1)->dynamic()->contentId, 802);
  ASSERT_NE(post->dynamic, nullptr);
  EXPECT_EQ(post->dynamic->contentId, 801);
  EXPECT_FALSE(post->dynamic->showRepublish);
  ASSERT_TRUE(members->memberList && members->memberList->size() == 2);

  // A list reply without "list" gives an empty list.
  ZQGetGroupListApi bare{QVariantMap()};
  bare.groupList = mine->groupList;
  EXPECT_TRUE(bare.parseResponseWithJSONObject(QJsonObject{{"status", 0}}));
  EXPECT_TRUE(bare.groupList.isEmpty());
}

TEST_F(SocialGroupSearchApiTest, RejectedGroupActionsAndServiceErrorsReachTheFailureCallback) {
  // The text check of a post: the service refuses it with its message.
  expectFailure(std::make_shared<ZQAddGroupAudioApi>(P{{"groupId", 501}, {"desc", "广告"}, {"type", 0}}),
                "内容含有敏感词");
  answer("/zzharu/group/getGroupDetail.action", R"({"status":4,"msg":"听友会已解散"})");
  expectFailure(ZQGetGroupDetailApi::initWithGroupId(501), "听友会已解散");
  answer("/zzharu/snsresource/addFollower.action", R"({"status":6,"msg":"关注失败"})");
  expectFailure(std::make_shared<ZQUnOrFollowAnnApi>(P{{"userIds", "3001"}, {"type", 1}}), "关注失败");
}

}  // namespace
}  // namespace zq::test
