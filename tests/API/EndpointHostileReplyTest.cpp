// Replies of the wrong shape reach every parsing endpoint class (the request base parses
// failed replies too, and stored replies are parsed again): none may crash, and none may
// keep a record that the reply did not hold. (The VIP lists also keep "ids" and "list" as
// sent, for their paging helper; only their records are checked here.)
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "API/ZQAddLetterApi.h"
#include "API/ZQBookAudiosApi.h"
#include "API/ZQBookDetailApi.h"
#include "API/ZQBookListForTopicApi.h"
#include "API/ZQBookRankListApi.h"
#include "API/ZQBookRecommendTypesApi.h"
#include "API/ZQBoutiqueBookApi.h"
#include "API/ZQExchangeListApi.h"
#include "API/ZQGetBannerByTypeApi.h"
#include "API/ZQGetCategoryApi.h"
#include "API/ZQGetCommentNotifyApi.h"
#include "API/ZQGetDynamicListApi.h"
#include "API/ZQGetFolderByEntityApi.h"
#include "API/ZQGetGroupContentDetailApi.h"
#include "API/ZQGetGroupContentListApi.h"
#include "API/ZQGetGroupDetailApi.h"
#include "API/ZQGetGroupListApi.h"
#include "API/ZQGetGroupUserListApi.h"
#include "API/ZQGetLetterDetailApi.h"
#include "API/ZQGetLetterNotifyApi.h"
#include "API/ZQGetRankItemListApi.h"
#include "API/ZQGetRecommendGroupListApi.h"
#include "API/ZQGetRecommendUserApi.h"
#include "API/ZQGetSystemNotifyApi.h"
#include "API/ZQGetUnreadMsgApi.h"
#include "API/ZQListenBarCategoryApi.h"
#include "API/ZQListenBookPriceApi.h"
#include "API/ZQMissionListApi.h"
#include "API/ZQPerDayRecommendApi.h"
#include "API/ZQProgramAudiosApi.h"
#include "API/ZQProgramDetailApi.h"
#include "API/ZQProgramListApi.h"
#include "API/ZQRRecommendVipBookListApi.h"
#include "API/ZQRelativeRecommendApi.h"
#include "API/ZQSearchGroupContentApi.h"
#include "API/ZQSearchGroupUserApi.h"
#include "API/ZQSubCategoryBookListApi.h"
#include "API/ZQTaskHistoryApi.h"
#include "API/ZQTicketListApi.h"
#include "API/ZQTopicListApi.h"
#include "API/ZQUserExtralInfoApi.h"
#include "API/ZQUserFinishTaskApi.h"
#include "API/ZQVIPRecommandBookApi.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCategory.h"
#include "models/ZQChatMessageDetail.h"
#include "models/ZQChatSession.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQDynamic.h"
#include "models/ZQEntity.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupMember.h"
#include "models/ZQProgramme.h"
#include "models/ZQRanking.h"
#include "models/ZQSection.h"
#include "models/ZQSystemNotice.h"
#include "models/ZQTopic.h"

namespace zq {
namespace {

// Feeds a fixed set of wrongly shaped JSON values straight to the parser of many endpoint requests
// and checks that no record is left behind. A table row pairs a factory with a predicate on the
// concrete request class, wrapped so that predicates for unrelated classes fit in one table. The
// test builds a new request for each pair of row and reply, calls its parser directly without
// sending anything, and then asks the predicate. What counts as nothing depends on the class: a
// null or empty list, blank entries kept in place, or scalar fields still at zero. This first
// helper accepts null as well as empty, since neither holds a record.
template <class L>
bool noneOrEmpty(const L& list) {
  return !list || list->isEmpty();
}

// The group lists keep one entry per element, in place; an element that is not an object
// gives a post-less frame.
bool noPosts(const ZQOptionalList<ZQLGDynamicFrame>& frames) {
  // A list that was never created passes, as does one whose entries are all blank.
  if (!frames) return true;
  for (const auto& frame : *frames) {
    // A null frame and a frame without a dynamic both count as blank, so the length of the list
    // does not matter: two blank frames pass here, where a test for an empty list would fail.
    if (frame && frame->dynamic()) return false;
  }
  return true;
}
// A member list gives a blank member (no user) in that place.
bool noMembers(const ZQOptionalList<ZQListenerGroupMember>& members) {
  // As with the posts, a list that was never set holds no member.
  if (!members) return true;
  for (const auto& member : *members) {
    // An `aId` of 0 marks the blank member. Any other value means the parser took a user from a
    // reply that had none.
    if (member && member->aId != 0) return false;
  }
  return true;
}

// One row of the table. `name` appears only in the failure text. `make` and `holdsNothing` must
// speak of the same request class, and the compiler cannot check that, because both are expressed
// in terms of the base class.
struct HostileCase {
  const char* name;
  // Called once for each reply, so it has to return a new request and not a shared one.
  std::function<std::shared_ptr<ZQRequest>()> make;
  // True when the request keeps no record.
  std::function<bool(ZQRequest&)> holdsNothing;
};

// Turns a predicate on `T` into one on the base class. `T` has to be written out at the call,
// because it cannot be deduced from a generic lambda passed where a `std::function` is expected.
template <class T>
std::function<bool(ZQRequest&)> check(std::function<bool(T&)> f) {
  // The cast has no runtime check: a row whose factory builds another class would read its fields
  // through the wrong type. `f` is captured by value, since the returned function outlives this
  // call.
  return [f](ZQRequest& r) { return f(static_cast<T&>(r)); };
}

// Factory for classes that can be built from a parameter map. The map stays empty because the
// parser is called directly and no request goes out. Rows for classes built in another way carry
// their own lambda.
template <class T>
std::shared_ptr<ZQRequest> make() {
  return std::make_shared<T>(QVariantMap());
}

// A crash needs no assertion of its own, since it would end the test run. The expectation below
// covers the quieter failure, a record made up from a bad reply.
TEST(EndpointHostileReplyTest, WrongShapesKeepNoRecords) {
  // Some classes stand here twice with different arguments, such as the category list with 1000
  // and with 0 and 1, or the related items with type 0 and type 2. Each set-up then meets the full
  // set of replies. A new parsing endpoint needs a row here to be covered.
  const std::vector<HostileCase> cases = {
      {"letters", make<ZQGetLetterNotifyApi>,
       check<ZQGetLetterNotifyApi>([](auto& a) { return noneOrEmpty(a.letterList); })},
      {"letter detail", make<ZQGetLetterDetailApi>,
       check<ZQGetLetterDetailApi>([](auto& a) { return noneOrEmpty(a.messageList); })},
      {"comment notices", make<ZQGetCommentNotifyApi>,
       check<ZQGetCommentNotifyApi>([](auto& a) { return noneOrEmpty(a.commentNotifyList); })},
      {"system notices", make<ZQGetSystemNotifyApi>,
       check<ZQGetSystemNotifyApi>([](auto& a) { return noneOrEmpty(a.systemMsgList); })},
      {"unread", make<ZQGetUnreadMsgApi>, check<ZQGetUnreadMsgApi>([](auto& a) {
         // This request keeps counters instead of a list, so four zeros stand for no record.
         return a.systemNoticeCount == 0 && a.commentNoticeCount == 0 && a.chatSessionCount == 0 && a.newFansCount == 0;
       })},
      {"letter", make<ZQAddLetterApi>, check<ZQAddLetterApi>([](auto& a) { return a.msgId == 0; })},
      {"folders of entity", make<ZQGetFolderByEntityApi>,
       check<ZQGetFolderByEntityApi>([](auto& a) { return a.entityFolders.isEmpty(); })},
      {"book detail", make<ZQBookDetailApi>,
       check<ZQBookDetailApi>([](auto& a) { return !a.announcers && !a.announcerIds; })},
      {"chapters", make<ZQBookAudiosApi>, check<ZQBookAudiosApi>([](auto& a) { return noneOrEmpty(a.audioList); })},
      {"sub-category", make<ZQSubCategoryBookListApi>,
       check<ZQSubCategoryBookListApi>([](auto& a) { return a.bookList.isEmpty() && a.ids.isEmpty(); })},
      {"radio categories", [] { return ZQListenBarCategoryApi::initWithFid(1000); },
       check<ZQListenBarCategoryApi>([](auto& a) { return noneOrEmpty(a.categories); })},
      {"book categories", [] { return ZQListenBarCategoryApi::initWithFid(0, 1); },
       check<ZQListenBarCategoryApi>([](auto& a) { return noneOrEmpty(a.categories); })},
      {"channels", make<ZQGetCategoryApi>, check<ZQGetCategoryApi>([](auto& a) { return noneOrEmpty(a.categories); })},
      {"rankings", make<ZQBookRankListApi>, check<ZQBookRankListApi>([](auto& a) { return noneOrEmpty(a.rankList); })},
      {"ranking books", make<ZQGetRankItemListApi>,
       check<ZQGetRankItemListApi>([](auto& a) { return noneOrEmpty(a.bookDetailList); })},
      {"topics", [] { return ZQTopicListApi::initWithType(1, 1, 50, 1); },
       check<ZQTopicListApi>([](auto& a) { return noneOrEmpty(a.topicList); })},
      {"top topics", [] { return ZQTopicListApi::initWithType(1, 1); },
       check<ZQTopicListApi>([](auto& a) { return noneOrEmpty(a.topicList); })},
      {"banners", make<ZQGetBannerByTypeApi>, check<ZQGetBannerByTypeApi>([](auto& a) { return a.banners.isEmpty(); })},
      {"daily", make<ZQPerDayRecommendApi>,
       check<ZQPerDayRecommendApi>([](auto& a) { return a.perDayRecommends.isEmpty(); })},
      {"sections", make<ZQBookRecommendTypesApi>,
       check<ZQBookRecommendTypesApi>([](auto& a) { return a.recommends.isEmpty(); })},
      {"related books", [] { return ZQRelativeRecommendApi::initWithEntityType(0, 1, 6); },
       check<ZQRelativeRecommendApi>([](auto& a) { return a.recommendEntitys.isEmpty(); })},
      {"related programmes", [] { return ZQRelativeRecommendApi::initWithEntityType(2, 1, 6); },
       check<ZQRelativeRecommendApi>([](auto& a) { return a.recommendEntitys.isEmpty(); })},
      {"picks", [] { return std::make_shared<ZQBoutiqueBookApi>(); },
       check<ZQBoutiqueBookApi>([](auto& a) { return noneOrEmpty(a.boutiqueBooks); })},
      {"VIP books", [] { return ZQVIPRecommandBookApi::initWithType(1, 0, 0, 1, 8); },
       check<ZQVIPRecommandBookApi>([](auto& a) { return noneOrEmpty(a.recommandVipBooks); })},
      {"VIP reading", [] { return ZQRRecommendVipBookListApi::initWithTypes(QStringLiteral("[20]"), std::nullopt, 20); },
       check<ZQRRecommendVipBookListApi>([](auto& a) { return noneOrEmpty(a.recommandVipReadBooks); })},
      // A price reply of the wrong shape is a model of nothing: no sections, prices or discounts.
      {"price", [] { return std::make_shared<ZQListenBookPriceApi>(); },
       check<ZQListenBookPriceApi>([](auto& a) {
         // Both a null price and a blank one pass. The index lists and discounts must be null and
         // not merely empty, and `discountStr` must be a null string: an empty but non-null one
         // would fail. The last reply of the set aims at this row, with "9-1,x,-3" as its free
         // sections, from which no index list may result.
         const auto& p = a.bookPrice;
         return !p || (p->entityId == 0 && p->sectionCount == 0 && !p->freeSectionIndexs && !p->buySectionIndexs &&
                       !p->unbuySectionIndexs && !p->discounts && p->discountStr.isNull());
       })},
      {"tickets", [] { return ZQTicketListApi::initWithRequestType(1, 1, 100); },
       check<ZQTicketListApi>([](auto& a) { return a.tickets.isEmpty(); })},
      {"extra info", [] { return std::make_shared<ZQUserExtralInfoApi>(); },
       check<ZQUserExtralInfoApi>([](auto& a) {
         // Unlike the price, the info object has to exist after a bad reply. A null pointer fails
         // the row, and so does any non-zero number.
         const auto& i = a.extralInfo;
         return i && i->point == 0 && i->sign == 0 && i->receivedCouponCount == 0 && i->platforms.isEmpty();
       })},
      {"missions", [] { return std::make_shared<ZQMissionListApi>(); },
       check<ZQMissionListApi>([](auto& a) { return a.groups.isEmpty(); })},
      {"exchange goods", [] { return std::make_shared<ZQExchangeListApi>(); },
       check<ZQExchangeListApi>([](auto& a) { return a.groups.isEmpty(); })},
      {"point records", [] { return std::make_shared<ZQTaskHistoryApi>(); },
       check<ZQTaskHistoryApi>([](auto& a) { return a.list.isEmpty(); })},
      {"task report", [] { return std::make_shared<ZQUserFinishTaskApi>(); },
       check<ZQUserFinishTaskApi>([](auto& a) {
         // The result object must exist here too, with its fields blank. `showText` has to be
         // null, so even an empty string taken from the reply would fail.
         const auto& r = a.taskResult;
         return r && r->point == 0 && r->resultType == 0 && r->showText.isNull() && r->attchDict.isEmpty();
       })},
      {"group posts found", make<ZQSearchGroupContentApi>,
       check<ZQSearchGroupContentApi>([](auto& a) { return noPosts(a.contentList); })},
      {"group members found", make<ZQSearchGroupUserApi>,
       check<ZQSearchGroupUserApi>([](auto& a) { return noMembers(a.memberList); })},
      {"programme", make<ZQProgramDetailApi>,
       check<ZQProgramDetailApi>([](auto& a) { return !a.programe && !a.announcers && !a.announcerIds; })},
      {"programme audios", make<ZQProgramAudiosApi>,
       check<ZQProgramAudiosApi>([](auto& a) { return noneOrEmpty(a.audioList); })},
      {"programmes", make<ZQProgramListApi>,
       check<ZQProgramListApi>([](auto& a) { return noneOrEmpty(a.prigramList); })},
      {"dynamics", make<ZQGetDynamicListApi>,
       check<ZQGetDynamicListApi>([](auto& a) { return noneOrEmpty(a.dynamicList); })},
      {"announcers", make<ZQGetRecommendUserApi>,
       check<ZQGetRecommendUserApi>([](auto& a) { return noneOrEmpty(a.announcerList); })},
      {"groups", make<ZQGetGroupListApi>, check<ZQGetGroupListApi>([](auto& a) { return a.groupList.isEmpty(); })},
      {"hot groups", make<ZQGetRecommendGroupListApi>,
       check<ZQGetRecommendGroupListApi>([](auto& a) { return a.groupList.isEmpty(); })},
      {"group", make<ZQGetGroupDetailApi>, check<ZQGetGroupDetailApi>([](auto& a) { return !a.groupDetail; })},
      {"group posts", make<ZQGetGroupContentListApi>,
       check<ZQGetGroupContentListApi>([](auto& a) { return noPosts(a.contentList); })},
      {"group post", make<ZQGetGroupContentDetailApi>,
       check<ZQGetGroupContentDetailApi>([](auto& a) { return !a.dynamic; })},
      {"group members", make<ZQGetGroupUserListApi>,
       check<ZQGetGroupUserListApi>([](auto& a) { return noMembers(a.memberList); })},
  };
  // The replies go from the outside in. First come values that are no object at all: null,
  // undefined, text, a number far beyond 64-bit integers, and an array. Then come objects with
  // status 0: one with nothing else, one whose members have the wrong type (text for "list", a
  // number for "data"), one whose lists are real arrays with elements of the wrong type, and one
  // with unusable price fields.
  const QJsonValue hostile[] = {
      QJsonValue(),
      QJsonValue(QJsonValue::Undefined),
      QJsonValue(QStringLiteral("<html>")),
      QJsonValue(1e300),
      QJsonArray{1, QJsonObject{{"id", 1}}},
      QJsonObject{{"status", 0}},
      QJsonObject{{"status", 0}, {"list", "x"}, {"data", 7}, {"users", "x"}, {"user", 3}, {"ablumn", "x"}},
      QJsonObject{{"status", 0},
                  {"list", QJsonArray{1, "a", QJsonValue(), QJsonArray{}}},
                  {"data", QJsonArray{1, "a"}},
                  {"users", QJsonArray{1, "x"}}},
      QJsonObject{{"status", 0}, {"frees", "9-1,x,-3"}, {"buys", 7}, {"discounts", "x"}},
  };
  for (const HostileCase& c : cases) {
    for (const QJsonValue& reply : hostile) {
      // A new request per reply keeps the pairs independent. With a reused one, a record left by
      // an earlier reply would be reported against a later one.
      auto api = c.make();
      api->parseResponseWithJSONObject(reply);
      // An expectation and not an assertion, so one run reports each failing pair. The reply is
      // wrapped under "r" because a JSON document takes only an object or an array at its top, and
      // some replies are bare text or numbers. The undefined reply prints as an empty object,
      // since Qt drops a key with that value.
      EXPECT_TRUE(c.holdsNothing(*api)) << c.name << " "
                                        << QJsonDocument(QJsonObject{{"r", reply}}).toJson().toStdString();
    }
  }
}

}  // namespace
}  // namespace zq
