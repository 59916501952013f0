// The texts a comment notice derives: the removed-item test, the collection summary and the
// dynamic's reason from the extension field (single quotes mended, hostile text harmless),
// the reason table, and the comment record made to reply to the notice.
#include <gtest/gtest.h>

#include "Json.h"
#include "base/Date.h"
#include "models/ZQComment.h"
#include "models/ZQCommentNotice.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"

namespace zq::test::comment_notice_texts_test {
namespace {

std::shared_ptr<ZQCommentNotice> noticeWith(const char* item) {
  const auto list = ZQCommentNotice::getCommentNoticeListWithDataSource(json(item));
  return list ? list->front() : nullptr;
}

TEST(CommentNoticeTexts, RemovedItemsAndTheCollectionSummary) {
  ScopedVirtualClock clock;
  for (const char* name : {R"({"list":[{"entityName":"<null>"}]})", R"({"list":[{"entityName":""}]})",
                           R"({"list":[{}]})"})
    EXPECT_TRUE(noticeWith(name)->checkRemove()) << name;
  EXPECT_FALSE(noticeWith(R"({"list":[{"entityName":"书"}]})")->checkRemove());

  // Single-quoted keys parse once mended; 1,500 ms count as 1 s.
  const auto folder =
      noticeWith(R"({"list":[{"cEntityType":7,"extInfo":"{'entityCount':12,'collectCount':3,'lastTime':1500}"}]})");
  EXPECT_EQ(folder->collectionFolderInfo(),
            QStringLiteral("书籍: 12    被收藏: 3    更新: ") + autoBeforeTimeStringFormatFromSeconds(1));
  // No object in the field: nothing to say, and nothing breaks.
  for (const char* odd : {R"({"list":[{"extInfo":"not json {"}]})", R"({"list":[{"extInfo":"[1,2]"}]})",
                          R"({"list":[{"extInfo":""}]})"}) {
    const auto n = noticeWith(odd);
    EXPECT_FALSE(ZQCommentNotice::analyseJsonWithString(n->extInfo)) << odd;
    EXPECT_TRUE(n->collectionFolderInfo().isEmpty()) << odd;
    EXPECT_TRUE(n->dynamicReasonInfo(QStringLiteral("小鲸鱼")).isEmpty()) << odd;
  }
}

TEST(CommentNoticeTexts, DynamicReasons) {
  const struct {
    qint64 content, entity;
    const char* text;
  } table[] = {{2, 4, " 创建了节目"}, {3, 2, " 更新了节目"}, {5, 4, " 发布了新书"}, {6, 0, " 更新了书籍"},
               {11, 4, " 评论了书籍"}, {11, 2, " 评论了节目"}, {12, 4, " 收藏了书籍"}, {12, 9, " 收藏了节目"},
               {13, 4, " 分享了书籍"}, {13, 1, " 分享了节目"}, {4, 4, ""}, {0, 0, ""}};
  for (const auto& row : table)
    EXPECT_EQ(ZQCommentNotice::getDynamicReasonWithContentType(row.content, row.entity), QString::fromUtf8(row.text))
        << row.content << "," << row.entity;
  const auto n = noticeWith(R"({"list":[{"cEntityType":5,"extInfo":"{'contentType':11,'srcEntityType':4}"}]})");
  EXPECT_EQ(n->dynamicReasonInfo(QStringLiteral("小鲸鱼")), QStringLiteral("小鲸鱼 评论了书籍"));
  EXPECT_TRUE(noticeWith(R"({"list":[{"extInfo":"{'contentType':4}"}]})")->dynamicReasonInfo("x").isEmpty());
}

TEST(CommentNoticeTexts, TheReplyRecordCarriesTheNoticesComment) {
  const auto n = noticeWith(R"({"list":[{"commentId":8589934593,"content":"同感","userNick":"南风","createTime":1797390000000,
      "userCover":"c.png","userId":3003,"isV":1,"isMember":1,"msgId":5}]})");
  const auto c = n->commentModel();
  EXPECT_EQ(c->cId, 8589934593LL);
  EXPECT_EQ(c->cContent, "同感");
  EXPECT_EQ(c->cNickName, "南风");
  EXPECT_DOUBLE_EQ(c->cLastModify, 1797390000.0) << "a comment counts seconds";
  EXPECT_EQ(c->cCover, "c.png");
  EXPECT_EQ(c->cUserId, 3003);
  EXPECT_EQ(c->isV, 1);
  EXPECT_EQ(c->isMember, 1);
}

}  // namespace
}  // namespace zq::test::comment_notice_texts_test
