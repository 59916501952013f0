// The message, comment and listen-collection endpoints against the local service: what
// each sends, what the parsing ones keep, and their failure path.
#include <QJsonArray>
#include <QJsonObject>

#include "API/ZQAddCommentApi.h"
#include "API/ZQAddLetterApi.h"
#include "API/ZQCommentListApi.h"
#include "API/ZQCreateFolderApi.h"
#include "API/ZQDelLetterApi.h"
#include "API/ZQDeleteCommentApi.h"
#include "API/ZQDeleteFolderApi.h"
#include "API/ZQFolderDetailApi.h"
#include "API/ZQFolderEntitiesApi.h"
#include "API/ZQFolderListApi.h"
#include "API/ZQGetCommentNotifyApi.h"
#include "API/ZQGetFolderByEntityApi.h"
#include "API/ZQGetLetterDetailApi.h"
#include "API/ZQGetLetterNotifyApi.h"
#include "API/ZQGetSystemNotifyApi.h"
#include "API/ZQGetUnreadMsgApi.h"
#include "API/ZQReportCommentApi.h"
#include "API/ZQUserCollectionFoldersApi.h"
#include "API/ZQUserCreateFoldersApi.h"
#include "API/ZQValidNotifyApi.h"
#include "EndpointFamilySupport.h"
#include "models/ZQChatMessageDetail.h"
#include "models/ZQChatSession.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQSystemNotice.h"

namespace zq::test {
namespace {

class MessageCollectionApiTest : public EndpointFamilyTest {};

TEST_F(MessageCollectionApiTest, EachEndpointSendsItsPathAndParameters) {
  const P paging{{"referId", 0}, {"size", 20}, {"opType", "H"}};
  checkCases({
      {with<ZQAddLetterApi>({{"userId", 3001}, {"content", ""}}),
       "/zzharu/notify/addLetter.action",
       {{"userId", 3001}, {"content", ""}}},
      {with<ZQDelLetterApi>({{"userId", 3001}}), "/zzharu/notify/deleteLetter.action", {{"userId", 3001}}},
      {with<ZQGetLetterNotifyApi>(paging), "/zzharu/notify/getLetterNotify.action", paging},
      // A letter page without an order sends the key with an empty value.
      {with<ZQGetLetterDetailApi>({{"referId", 0}, {"size", 20}, {"opType", ""}, {"userId", 3001}}),
       "/zzharu/notify/getLetterDetail.action",
       {{"referId", 0}, {"size", 20}, {"opType", ""}, {"userId", 3001}}},
      {with<ZQGetCommentNotifyApi>(paging), "/zzharu/notify/getCommentNotify.action", paging},
      {with<ZQGetSystemNotifyApi>(paging), "/zzharu/notify/getSystemNotify.action", paging},
      // Type 0 asks with no parameters of its own.
      {with<ZQGetUnreadMsgApi>({}), "/zzharu/notify/getUnreadMsg.action", {}},
      {with<ZQValidNotifyApi>({}), "/zzharu/notify/GetValidNotify.action", {}, Role::Read},
      {with<ZQAddCommentApi>({{"srcEntityId", 101},
                              {"commentContent", "好听 & 动人"},
                              {"commentStar", 5},
                              {"nickName", "听书小满"},
                              {"entityType", 0},
                              {"type", 0},
                              {"checkType", 1}}),
       "/zzharu/interactclient/AddComment.action",
       {{"srcEntityId", 101},
        {"commentContent", "好听 & 动人"},
        {"commentStar", 5},
        {"nickName", "听书小满"},
        {"entityType", 0},
        {"type", 0},
        {"checkType", 1}}},
      {with<ZQCommentListApi>(
           {{"opType", "SC"}, {"pageNum", 1}, {"entityType", 0}, {"entityId", 101}, {"pageSize", 20}}),
       "/zzharu/interactclient/GetBookComment.action",
       {{"opType", "SC"}, {"pageNum", 1}, {"entityType", 0}, {"entityId", 101}, {"pageSize", 20}},
       Role::Read},
      {with<ZQDeleteCommentApi>({{"ids", "9001,9002"}}),
       "/zzharu/interactclient/DelComment.action",
       {{"ids", "9001,9002"}}},
      {with<ZQReportCommentApi>({{"entityId", 3002}, {"entityType", 4}, {"type", 10}}),
       "/zzharu/interactclient/AddReport.action",
       {{"entityId", 3002}, {"entityType", 4}, {"type", 10}}},
      {with<ZQCreateFolderApi>({{"name", "睡前听"}}), "/zzharu/collection/addFolder.action", {{"name", "睡前听"}}},
      {with<ZQDeleteFolderApi>({{"folderIds", "601,602"}}),
       "/zzharu/collection/deleteFolder.action",
       {{"folderIds", "601,602"}}},
      {with<ZQFolderDetailApi>({{"folderId", 601}}), "/zzharu/collection/getFolderDetails.action", {{"folderId", 601}}},
      {with<ZQFolderEntitiesApi>(
           {{"folderId", 601}, {"userId", 2001}, {"referId", 0}, {"opType", "H"}, {"pageSize", 20}}),
       "/zzharu/collection/getFolderEntities.action",
       {{"folderId", 601}, {"userId", 2001}, {"referId", 0}, {"opType", "H"}, {"pageSize", 20}}},
      {with<ZQFolderListApi>({{"type", 1}, {"size", 6}, {"referId", 0}, {"opType", "H"}}),
       "/zzharu/collection/getRecommendFolders.action",
       {{"type", 1}, {"size", 6}, {"referId", 0}, {"opType", "H"}},
       Role::Read},
      {with<ZQUserCreateFoldersApi>({{"userId", 2001}, {"size", 3}, {"referId", 0}, {"opType", "H"}}),
       "/zzharu/collection/getFolders.action",
       {{"userId", 2001}, {"size", 3}, {"referId", 0}, {"opType", "H"}},
       Role::Read},
      {with<ZQUserCollectionFoldersApi>({{"userId", 2001}, {"size", 3}, {"referId", 0}, {"opType", "T"}}),
       "/zzharu/collection/getCollectionFolders.action",
       {{"userId", 2001}, {"size", 3}, {"referId", 0}, {"opType", "T"}},
       Role::Read},
      {[] { return ZQGetFolderByEntityApi::initWithEntityType(0, 101, 20); },
       "/zzharu/collection/getFolderByEntity.action",
       {{"entityType", 0}, {"entityId", 101}, {"size", 20}},
       Role::Read},
  });
}

TEST_F(MessageCollectionApiTest, NoticeAndLetterListsBecomeRecords) {
  const P paging{{"referId", 0}, {"size", 20}, {"opType", "H"}};
  auto sessions = std::make_shared<ZQGetLetterNotifyApi>(paging);
  auto letters =
      std::make_shared<ZQGetLetterDetailApi>(P{{"referId", 0}, {"size", 20}, {"opType", "H"}, {"userId", 3001}});
  auto comments = std::make_shared<ZQGetCommentNotifyApi>(paging);
  auto system = std::make_shared<ZQGetSystemNotifyApi>(paging);
  for (const std::shared_ptr<ZQRequest>& api :
       std::vector<std::shared_ptr<ZQRequest>>{sessions, letters, comments, system}) {
    ASSERT_TRUE(run(api).succeeded) << api->pathUrl().toStdString();
  }
  ASSERT_TRUE(sessions->letterList && sessions->letterList->size() == 10);
  EXPECT_EQ(sessions->letterList->at(0)->userNickName, "白露");
  EXPECT_EQ(sessions->letterList->at(1)->userId, 3002);
  ASSERT_TRUE(letters->messageList && letters->messageList->size() == 10);
  EXPECT_EQ(letters->messageList->at(0)->msgId, 7135);
  EXPECT_EQ(letters->messageList->at(0)->otherUserNick, "白露");
  ASSERT_TRUE(comments->commentNotifyList && comments->commentNotifyList->size() == 10);
  EXPECT_EQ(comments->commentNotifyList->at(0)->entityName, "青石街旧事");
  ASSERT_TRUE(system->systemMsgList && system->systemMsgList->size() == 15);
  EXPECT_EQ(system->systemMsgList->at(0)->content, "欢迎来到墨鲸听书，新人福利已放入钱包");
}

TEST_F(MessageCollectionApiTest, CountsAndIdsAreReadWithAbsentKeysAsZero) {
  auto all = std::make_shared<ZQGetUnreadMsgApi>();
  ASSERT_TRUE(run(all).succeeded);
  EXPECT_EQ(all->systemNoticeCount, 1);
  EXPECT_EQ(all->commentNoticeCount, 3);
  EXPECT_EQ(all->chatSessionCount, 2);
  EXPECT_EQ(all->newFansCount, 5);

  // The service answers type 2 with the comment count alone.
  auto comments = std::make_shared<ZQGetUnreadMsgApi>(P{{"msgType", "2"}});
  ASSERT_TRUE(run(comments).succeeded);
  EXPECT_EQ(comments->commentNoticeCount, 3);
  EXPECT_EQ(comments->systemNoticeCount, 0);
  EXPECT_EQ(comments->chatSessionCount, 0);
  EXPECT_EQ(comments->newFansCount, 0);

  auto letter = std::make_shared<ZQAddLetterApi>(P{{"userId", 3001}, {"content", "你好"}});
  ASSERT_TRUE(run(letter).succeeded);
  EXPECT_GT(letter->msgId, 0);
  // Every letter gets an id of its own.
  auto next = std::make_shared<ZQAddLetterApi>(P{{"userId", 3001}, {"content", "再见"}});
  ASSERT_TRUE(run(next).succeeded);
  EXPECT_GT(next->msgId, letter->msgId);
}

TEST_F(MessageCollectionApiTest, FoldersHoldingAnEntityBecomeCollections) {
  auto api = ZQGetFolderByEntityApi::initWithEntityType(0, 101, 20);
  ASSERT_TRUE(run(api).succeeded);
  ASSERT_EQ(api->entityFolders.size(), 3);  // 睡前听, 通勤路上, 夜里听
  EXPECT_EQ(api->entityFolders[0]->folderId, 601);
  EXPECT_EQ(api->entityFolders[0]->nickName, "小鲸鱼");
  EXPECT_EQ(api->entityFolders[0]->itemsCount, 2);
  EXPECT_TRUE(api->entityFolders[0]->collectionCover.endsWith("/files/images/collections/601.png"));
  EXPECT_EQ(api->entityFolders[1]->collectionName, "通勤路上");

  // A hostile reply: "list" of the wrong kind and non-object items lose nothing else.
  answer("/zzharu/collection/getFolderByEntity.action", R"({"status":0,"list":[7,"x",{"folderId":9}]})");
  auto odd = ZQGetFolderByEntityApi::initWithEntityType(0, 101, 20);
  ASSERT_TRUE(run(odd).succeeded);
  ASSERT_EQ(odd->entityFolders.size(), 1);
  EXPECT_EQ(odd->entityFolders[0]->folderId, 9);
}

TEST_F(MessageCollectionApiTest, AServiceRefusalReachesTheFailureCallback) {
  answer("/zzharu/notify/getLetterNotify.action", R"({"status":1,"msg":"请先登录"})");
  auto api = std::make_shared<ZQGetLetterNotifyApi>(P{{"referId", 0}, {"size", 20}, {"opType", "H"}});
  expectFailure(api, "请先登录");
  answer("/zzharu/collection/addFolder.action", R"({"status":2,"msg":"听单名称已存在"})");
  expectFailure(std::make_shared<ZQCreateFolderApi>(P{{"name", "睡前听"}}), "听单名称已存在");
}

}  // namespace
}  // namespace zq::test
