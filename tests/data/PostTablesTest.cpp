// Recordings and image posts that failed to publish, turned back into the owner's posts;
// and the reader's own queries on its chapter table.
#include "TablesFixture.h"

#include "data/ZQSql.h"
#include "models/ZQAudio.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQRChapter.h"

namespace zq {
namespace {

using test::TablesTest;

// Saves recordings and image posts through db() and checks how they come back as the signed-in
// owner's posts, then runs chapter queries on rows written straight into the table. The tests lean
// on the fixture's signed-in user and its clock, which stands still until advanced. Steps within a
// test build on the rows left by earlier ones, so their order matters.
class PostTables : public TablesTest {
 protected:
  // The apostrophe and the Chinese text have to survive the trip through SQL. The path decides
  // which row a save replaces or a delete removes, and the group decides which query finds it.
  static ZQAudio recording(const QString& path, qint64 group) {
    ZQAudio a;
    a.audioName = QStringLiteral("It's mine");
    a.audioDesc = QStringLiteral("说明 #话题#");
    a.audioGroupId = group;
    a.audioSecondsCount = 95;
    a.audioPath = path;
    return a;
  }
  // Keeps the list order, so one comparison checks both the files and their sorting. Image posts
  // read back also carry an entity, so for them this would yield playUrl, not the image path.
  static QStringList paths(const ZQList<ZQLGDynamicFrame>& frames) {
    QStringList out;
    for (const auto& f : frames) {
      out.append(f->dynamic()->entity ? f->dynamic()->entity->playUrl : f->dynamic()->imageFilePath);
    }
    return out;
  }
};

TEST_F(PostTables, RecordingsBecomeTheOwnersPostsNewestFirst) {
  signIn(1001, QStringLiteral("旧昵称"));
  ASSERT_TRUE(db().saveRecordingAudio(recording("/rec/a.mp3", 7)));
  // Puts b five minutes after a, so newest-first does not hang on a tie. c gets the same time as b
  // and is kept out of the result by its group alone.
  clock->advance(5 * 60 * 1000);
  ASSERT_TRUE(db().saveRecordingAudio(recording("/rec/b.mp3", 7)));
  ASSERT_TRUE(db().saveRecordingAudio(recording("/rec/c.mp3", 8)));
  // Same user, new nick: the rows were saved under the old one, so the posts must take the nick at
  // reading time.
  signIn(1001, QStringLiteral("新昵称"));

  const auto frames = db().queryAllNonePostRecordingAudiosWithGroupId(7);
  EXPECT_EQ(paths(frames), (QStringList{"/rec/b.mp3", "/rec/a.mp3"}));
  const auto post = frames.front()->dynamic();
  EXPECT_EQ(post->userId, 1001);
  EXPECT_EQ(post->userNick, QStringLiteral("新昵称"));
  // The clock has not moved since b was saved, so now() still equals that moment; createTime is on
  // a scale 1000 times finer.
  EXPECT_DOUBLE_EQ(post->createTime, now() * 1000);
  EXPECT_EQ(post->dynamicDesc, QStringLiteral("说明 #话题#"));
  EXPECT_EQ(post->contentSource, 1u);
  EXPECT_EQ(post->contentType, 0u);
  EXPECT_TRUE(post->showRepublish);
  ASSERT_TRUE(post->entity);
  EXPECT_EQ(post->entity->entityName, QStringLiteral("It's mine"));
  EXPECT_EQ(post->entity->playTime, 95);
  EXPECT_EQ(post->entity->entityType, 1);

  // Same file path: replaced, not added.
  ASSERT_TRUE(db().saveRecordingAudio(recording("/rec/a.mp3", 7)));
  EXPECT_EQ(db().queryAllNonePostRecordingAudiosWithGroupId(7).size(), 2);

  signIn(2002);
  EXPECT_TRUE(db().queryAllNonePostRecordingAudiosWithGroupId(7).isEmpty());
  ASSERT_TRUE(db().deleteRecordingAudioWithFilePath("/rec/a.mp3"));  // whoever the owner
  // True means that the delete ran, not that a row was found.
  EXPECT_TRUE(db().deleteRecordingAudioWithFilePath("/rec/none.mp3"));
  // User 2002 saw an empty list even before the delete, so only the owner's view can show that a
  // is gone and b is left.
  signIn(1001);
  EXPECT_EQ(paths(db().queryAllNonePostRecordingAudiosWithGroupId(7)), (QStringList{"/rec/b.mp3"}));
}

TEST_F(PostTables, ImagePostsKeepTheirTextAndFile) {
  ZQListenerGroupDynamic post;
  post.dynamicDescForDetail = QStringLiteral("It's a #话题# post");
  post.imageFilePath = QStringLiteral("/img/1.jpg");
  ASSERT_TRUE(db().saveImageTopic(post, 7));
  // The second save has the same file path and must leave a single row.
  ASSERT_TRUE(db().saveImageTopic(post, 7));
  const auto frames = db().queryAllNonePostImageTopicWithGroupId(7);
  ASSERT_EQ(frames.size(), 1);
  const auto back = frames.front()->dynamic();
  // The post was given only dynamicDescForDetail, so the text must be taken from there and handed
  // back in both fields.
  EXPECT_EQ(back->dynamicDesc, post.dynamicDescForDetail);
  EXPECT_EQ(back->imageFilePath, post.imageFilePath);
  EXPECT_EQ(back->contentSource, 17u);
  // No attachment: an entity without a name; the texts are ready for both modes.
  ASSERT_TRUE(back->entity);
  // Stricter than isEmpty(): an empty but non-null name would fail here.
  EXPECT_TRUE(back->entity->entityName.isNull());
  EXPECT_EQ(back->dynamicDescForDetail, post.dynamicDescForDetail);
  EXPECT_EQ(back->attributiesForDetail.size(), 1);
  EXPECT_TRUE(back->showRepublish);
  EXPECT_TRUE(db().queryAllNonePostImageTopicWithGroupId(8).isEmpty());
  ASSERT_TRUE(db().deleteImageTopicWithFilePath(post.imageFilePath));
  EXPECT_TRUE(db().queryAllNonePostImageTopicWithGroupId(7).isEmpty());
}

TEST_F(PostTables, ReaderChapterQueriesRunWithTheirBoundValues) {
  // Chapters 11 to 13 belong to book 5 and 14 to book 6. The doubled quote is SQL's escape, so the
  // first title reads One's.
  ASSERT_TRUE(raw->exec(
      "insert into ReadChapterList (cl_chapterId, cl_modelSection, cl_section, cl_bookId, cl_payType, cl_buyState, "
      "cl_title, cl_contentURL, cl_updateTime, cl_attachContent) values "
      "(11, 1, 101, 5, 0, 0, 'One''s', 'http://c/1', 1.5, 'x'), (12, 2, 102, 5, 1, 0, 'Two', '', 2, ''),"
      "(13, 3, 103, 5, 1, 1, 'Three', '', 3, ''), (14, 1, 201, 6, 1, 0, 'Other', '', 4, '')"));
  // The values fill the question marks in order: book 5, then section 1 and up. Chapter 11 drops
  // out by its payType 0 and 13 by its buyState 1, which leaves 12.
  const auto unpaid = db().queryReadChapterWithSQL(
      ZQStatement("select * from ReadChapterList where cl_bookId = ? and cl_modelSection >= ? and cl_payType = 1 "
                  "and cl_buyState = 0 order by cl_modelSection",
                  {5, 1}));
  ASSERT_EQ(unpaid.size(), 1);
  EXPECT_EQ(unpaid.front()->chapterId, 12);

  const auto first = db().queryReadChapterWithSQL(
      ZQStatement("select * from ReadChapterList where cl_bookId = ? order by cl_modelSection asc limit 1", {5}));
  ASSERT_EQ(first.size(), 1);
  const auto c = first.front();
  // The names cross over: section comes from cl_modelSection (1) and serverSection from cl_section
  // (101).
  EXPECT_EQ(c->section, 1);
  EXPECT_EQ(c->serverSection, 101);
  EXPECT_EQ(c->bookId, 5);
  EXPECT_EQ(c->title, QStringLiteral("One's"));
  EXPECT_EQ(c->contentURL, QStringLiteral("http://c/1"));
  EXPECT_DOUBLE_EQ(c->updateTime, 1.5);
  EXPECT_EQ(c->attchContent, QStringLiteral("x"));

  EXPECT_TRUE(db().queryReadChapterWithSQL(ZQStatement("select * from ReadChapterList where cl_bookId = ?", {99}))
                  .isEmpty());

  auto sections = [](const ZQList<ZQRChapter>& list) {
    QList<qint64> out;
    for (const auto& ch : list) out.append(ch->serverSection);
    return out;
  };
  EXPECT_EQ(sections(db().queryReadChapterListWithBookId(5)), (QList<qint64>{101, 102, 103}));
  EXPECT_EQ(sections(db().queryReadChapterListWithBookId(5, true)), (QList<qint64>{103, 102, 101}));
  EXPECT_EQ(db().queryReadChapterWithId(14)->bookId, 6);
  // The second argument is matched against cl_section, not cl_modelSection: 102 finds chapter 12.
  // Book 6 has no such section, so the next lookup finds nothing.
  EXPECT_EQ(db().queryReadChapterWithBookId(5, 102)->chapterId, 12);
  EXPECT_FALSE(db().queryReadChapterWithBookId(6, 102));
  ASSERT_TRUE(db().deleteReadBookChaptersWithBookId(5));
  EXPECT_TRUE(db().queryReadChapterListWithBookId(5).isEmpty());
  // Chapter 14 belongs to book 6 and must outlive the delete for book 5.
  EXPECT_TRUE(db().queryReadChapterWithId(14));
}

}  // namespace
}  // namespace zq
