// The picture post publisher against the local service: the token, upload and add-post
// chain and what a success leaves (no file, no row, the notice, the share report); the
// failure at each step storing the post before its notice; republishing; calls side by
// side and a repeated call; a missing file; replies without or with odd post ids.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include "ComposerTestSupport.h"
#include "data/ZQDBManager.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDynamic.h"
#include "social/ui/groups/ZQPostTopicManager.h"

namespace zq::test::post_topic_manager_test {
namespace {

// The publisher is one shared object that outlives each test, so work left running would reach
// into the next. The tests therefore wait for a notice for every post they let run, and use a
// picture name of their own.
class PostTopicManagerTest : public LGComposerTest {
 protected:
  ZQPostTopicManager& publisher = ZQPostTopicManager::shareManager();
};

TEST_F(PostTopicManagerTest, ASuccessRemovesFileAndRowAnnouncesAndReports) {
  const QString path = writePicture(QStringLiteral("1766100000.000000.jpg"));
  // An older row for the same picture gives the success something to remove. Its text differs from
  // the one published below, so the row cannot be matched by its text.
  publisher.saveImageTopicToLocalWithGroupID(601, QStringLiteral("旧的 #话题# 帖子"), path);
  ASSERT_EQ(storedRows(601), 1);

  // The token's reply waits at the service until the publishing tip has been seen: the
  // whole chain can finish within one turn of the loop, and the success tip replaces it.
  holdNext(kLGTokenPath);
  publisher.postRecordingWithContent(QStringLiteral("今晚 #读书# 会"), 601, path, 2, true);
  // The path counts as being published as soon as the call returns, before any reply. This mark is
  // what a repeated call can be measured against, and it must be gone after the notice.
  EXPECT_TRUE(publisher.isPublishing(path));
  EXPECT_TRUE(driver->runUntil([&] { return driver->findByText(QStringLiteral("正在发布，请稍后")); }));
  release(kLGTokenPath);
  ASSERT_TRUE(noticeCount(1));
  EXPECT_TRUE(tipShown(QStringLiteral("发布成功")));

  const PublishNotice& n = notices.first();
  EXPECT_EQ(n.name, QString::fromLatin1(kPostImageTopicSuccessNotification));
  EXPECT_TRUE(n.republish);
  // The count was recorded with the notice, so it proves the order: a group screen that reloads on
  // the notice no longer finds the unposted row.
  EXPECT_EQ(n.storedRows, 0) << "the row went before the notice";
  ASSERT_TRUE(n.frame && n.frame->dynamic());
  const auto post = n.frame->dynamic();
  EXPECT_EQ(post->contentSource, ZQListenerGroupDynamic::kSourceTopic);
  EXPECT_EQ(post->userId, 3001);
  // The announced post still names the picture's path, although the file itself is gone by now.
  EXPECT_EQ(post->imageFilePath, path);
  EXPECT_FALSE(post->showRepublish);
  // The text holds one topic between # signs, so exactly one attribute is expected.
  EXPECT_EQ(post->attributies.size(), 1) << "the topic is marked";
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_FALSE(publisher.isPublishing(path));

  // The token is asked for with the bare file name, not the whole path. The upload then carries
  // the token, and the post carries the file id.
  EXPECT_TRUE(hasParams(lastParams(kLGTokenPath), {{"type", 4}, {"fileName", "1766100000.000000.jpg"}}));
  ASSERT_EQ(received(kLGStorePath).size(), 1);
  EXPECT_EQ(received(kLGStorePath).at(0).toObject().value("form").toObject().value("token").toString(),
            QStringLiteral("demo-post-image-token"));
  const QVariantMap added = lastParams(kLGAddPostPath);
  EXPECT_TRUE(hasParams(added, {{"type", 3}, {"groupId", 601}, {"desc", "今晚 #读书# 会"}}));
  EXPECT_GT(added.value("fileId").toLongLong(), 0);
  // The report is awaited by itself, because the success notice may come before it has reached the
  // service.
  ASSERT_TRUE(driver->runUntil([&] { return lastParams(kLGShareReportPath).value("entityId").toLongLong() == 9201; }));
  EXPECT_TRUE(hasParams(lastParams(kLGShareReportPath), {{"entityId", 9201}, {"shareFlag", 2}, {"entityType", 10}}));
}

TEST_F(PostTopicManagerTest, AFailureAtAnyStepStoresThePostBeforeItsNotice) {
  // Each row breaks the chain at one step. The uploads column tells how far it got: 0 when the
  // token fails, since nothing may be sent to the store without one, and 1 for each later step.
  const struct {
    const char* step;
    QString path, query;
    // An empty tip means that no tip is checked for that row. For status 2 the expected text is
    // the service's own message with a request to change the post added to it.
    QString tip;
    int uploads;
  } cases[] = {
      {"token", kLGTokenPath, QStringLiteral("code=5"), QString(), 0},
      {"store refusal", kLGStorePath,
       QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("{\"error\":\"存储空间已满\"}"))),
       QStringLiteral("存储空间已满"), 1},
      // The client sends a post again once when its connection drops, so a failing store
      // is one that answers with an error status.
      {"failed upload", kLGStorePath, QStringLiteral("status=500&body=empty"), QStringLiteral("上传失败！"), 1},
      {"add-post status 2", kLGAddPostPath,
       QStringLiteral("content=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("{\"status\":2,\"msg\":\"帖子内容含有敏感词\"}"))),
       QStringLiteral("帖子内容含有敏感词，请修改后重新发布"), 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const int uploadsBefore = arrived(kLGStorePath);
    // Every case has its own picture and so its own stored row. The rows add up, which is why n +
    // 1 of them are expected at each notice.
    const QString path = writePicture(QStringLiteral("fail-%1.jpg").arg(n));
    failNext(c.path, c.query);
    // The text is empty in all the cases, so a picture without words must also be stored and
    // offered again.
    publisher.postRecordingWithContent(QString(), 601, path, 0, false);
    ASSERT_TRUE(noticeCount(n + 1));
    const PublishNotice& notice = notices.at(n);
    EXPECT_EQ(notice.name, QString::fromLatin1(kPostImageTopicFailedNotification));
    EXPECT_FALSE(notice.republish);
    EXPECT_EQ(notice.storedRows, n + 1) << "the row is there when the group screen looks";
    ASSERT_TRUE(notice.frame && notice.frame->dynamic());
    // The flag marks the post as one that can be sent again; after a success it is false.
    EXPECT_TRUE(notice.frame->dynamic()->showRepublish);
    EXPECT_TRUE(QFileInfo::exists(path)) << "the picture stays for a later try";
    if (!c.tip.isEmpty()) {
      EXPECT_TRUE(tipShown(c.tip));
    }
    // Exactly one upload is expected even for the answer with status 500: the publisher does not
    // repeat it by itself.
    EXPECT_EQ(arrived(kLGStorePath) - uploadsBefore, c.uploads);
    ++n;
  }
}

TEST_F(PostTopicManagerTest, RepublishingKeepsExactlyOneRowAndSucceedsLater) {
  const QString path = writePicture(QStringLiteral("again.jpg"));
  failNext(kLGStorePath, QStringLiteral("status=500&body=empty"));
  publisher.postRecordingWithContent(QStringLiteral("第一次"), 601, path, 0, false);
  ASSERT_TRUE(noticeCount(1));
  // The second attempt fails at an earlier step than the first. Its failure must reuse the row
  // from the first one, so that the group shows the post once and not twice.
  failNext(kLGTokenPath, QStringLiteral("code=5"));
  publisher.postRecordingWithContent(QStringLiteral("第一次"), 601, path, 0, true);
  ASSERT_TRUE(noticeCount(2));
  EXPECT_EQ(notices.at(1).name, QString::fromLatin1(kPostImageTopicFailedNotification));
  EXPECT_TRUE(notices.at(1).republish);
  EXPECT_EQ(storedRows(601), 1);

  // Nothing is set to fail any more, so this attempt goes through. It needs the picture to have
  // survived both failures.
  publisher.postRecordingWithContent(QStringLiteral("第一次"), 601, path, 0, true);
  ASSERT_TRUE(noticeCount(3));

  EXPECT_EQ(notices.at(2).name, QString::fromLatin1(kPostImageTopicSuccessNotification));
  EXPECT_TRUE(notices.at(2).republish);
  EXPECT_EQ(storedRows(601), 0);
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(PostTopicManagerTest, CallsRunSideBySideAndARepeatedCallIsIgnored) {
  const QString first = writePicture(QStringLiteral("a.jpg"));
  const QString second = writePicture(QStringLiteral("b.jpg"));
  const int tokens = arrived(kLGTokenPath), adds = arrived(kLGAddPostPath);
  const int uploads = arrived(kLGStorePath);
  // Only the next upload is held, so the second picture can pass the first at the store.
  holdNext(kLGStorePath);
  publisher.postRecordingWithContent(QStringLiteral("慢的"), 601, first, 0, false);
  publisher.postRecordingWithContent(QStringLiteral("慢的"), 601, first, 0, false);  // a second tap
  // The first upload is held at the store while the second post goes through.
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kLGStorePath) == uploads + 1; }));
  publisher.postRecordingWithContent(QStringLiteral("快的"), 601, second, 0, false);
  // The one notice so far belongs to the second post, as the first is still waiting. A publisher
  // that worked through a queue would never get here.
  ASSERT_TRUE(noticeCount(1));
  release(kLGStorePath);
  ASSERT_TRUE(noticeCount(2));
  // A repeated call that had slipped through would show up late, so the loop is given time before
  // the notices are counted.
  driver->settle();
  EXPECT_EQ(notices.size(), 2);
  // Three calls were made but only two tokens asked for, so the repeated call stopped before its
  // first request.
  EXPECT_EQ(arrived(kLGTokenPath) - tokens, 2);
  // One add-post request for each post: the publisher does not send the check of the text that the
  // composer makes before handing on.
  EXPECT_EQ(arrived(kLGAddPostPath) - adds, 2);
  // The held upload finished last, so its post was announced last.
  ASSERT_TRUE(notices.at(0).frame && notices.at(1).frame);
  EXPECT_EQ(notices.at(0).frame->dynamic()->imageFilePath, second);
  EXPECT_EQ(notices.at(1).frame->dynamic()->imageFilePath, first);
  EXPECT_EQ(storedRows(601), 0);
}

TEST_F(PostTopicManagerTest, AMissingFileIsRefusedAndLeavesAStoredRow) {
  const QString path = writePicture(QStringLiteral("gone.jpg"));
  // The row is stored while the picture still exists, and the file is removed afterwards, as can
  // happen to a post that waits for a later try.
  publisher.saveImageTopicToLocalWithGroupID(601, QStringLiteral("存着的"), path);
  QFile::remove(path);
  const int tokens = arrived(kLGTokenPath);
  publisher.postRecordingWithContent(QStringLiteral("存着的"), 601, path, 2, true);
  ASSERT_TRUE(noticeCount(1));
  EXPECT_EQ(notices.first().name, QString::fromLatin1(kPostImageTopicFailedNotification));
  EXPECT_TRUE(tipShown(QStringLiteral("读取图片失败")));
  EXPECT_EQ(arrived(kLGTokenPath), tokens);
  // The row is neither removed nor doubled, even though its picture is gone.
  EXPECT_EQ(storedRows(601), 1);
  // An empty path ends the same way, with a failure notice and no token request, so the caller
  // always hears back.
  publisher.postRecordingWithContent(QStringLiteral("空路径"), 601, QString(), 0, false);
  ASSERT_TRUE(noticeCount(2));
  EXPECT_EQ(arrived(kLGTokenPath), tokens);
}

TEST_F(PostTopicManagerTest, EmptyTextGoesAsEmptyAndNoPostIdMeansNoReport) {
  const QString path = writePicture(QStringLiteral("quiet.jpg"));
  const int reports = arrived(kLGShareReportPath);
  answerNext(kLGAddPostPath, QStringLiteral("{\"status\":0,\"msg\":\"成功\"}"));
  // The share value is 3, not 0, so it is the missing post id that keeps the report from being
  // sent.
  publisher.postRecordingWithContent(QString(), 601, path, 3, false);
  ASSERT_TRUE(noticeCount(1));
  EXPECT_EQ(notices.first().name, QString::fromLatin1(kPostImageTopicSuccessNotification));
  // Both checks are needed: a missing key would also read as an empty string, so contains() is
  // what proves that the field was sent.
  EXPECT_TRUE(lastParams(kLGAddPostPath).contains("desc"));
  EXPECT_EQ(lastParams(kLGAddPostPath).value("desc").toString(), QString());
  // Absence can only be shown after waiting, so a late report gets its chance to arrive before the
  // count is compared.
  driver->settle();
  EXPECT_EQ(arrived(kLGShareReportPath), reports);
}

TEST(PostTopicManagerReply, ThePostIdIsReadOnlyWhenItIsAPositiveNumber) {
  // Zero stands for no usable id. Digits in a string are accepted, while other text, negative
  // numbers, null and arrays give 0. 1e300 is held to the largest qint64, because converting a
  // double beyond the range directly is undefined in C++.
  const struct {
    const char* reply;
    qint64 id;
  } cases[] = {
      {R"({"contentId": 9201})", 9201},
      {R"({"contentId": "9202"})", 9202},
      {R"({"contentId": 9223372036854775807})", std::numeric_limits<qint64>::max()},
      {R"({"contentId": 1e300})", std::numeric_limits<qint64>::max()},
      {R"({"contentId": "九"})", 0},
      {R"({"contentId": -4})", 0},
      {R"({"contentId": null})", 0},
      {R"({"contentId": [1]})", 0},
      {R"({})", 0},
  };
  for (const auto& c : cases) {
    const QJsonObject reply = QJsonDocument::fromJson(QByteArray(c.reply)).object();
    EXPECT_EQ(ZQPostTopicManager::contentIdOfReply(reply), c.id) << c.reply;
  }
}

TEST_F(PostTopicManagerTest, UnpostedRowsBelongToTheUserWhoStoredThem) {
  const QString path = writePicture(QStringLiteral("mine.jpg"));
  failNext(kLGTokenPath, QStringLiteral("code=5"));
  publisher.postRecordingWithContent(QStringLiteral("我的"), 601, path, 0, false);
  ASSERT_TRUE(noticeCount(1));
  EXPECT_EQ(storedRows(601), 1);
  // The other user sees no row in the same group. That the row is back for user 3001 shows it was
  // only filtered out, not deleted by the change of user.
  becomeUser(3002);
  EXPECT_EQ(storedRows(601), 0);
  becomeUser(3001);
  EXPECT_EQ(storedRows(601), 1);
}

}  // namespace
}  // namespace zq::test::post_topic_manager_test
