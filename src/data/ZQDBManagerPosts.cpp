// Reader chapter reads, and the recordings and image posts that failed to publish.
#include "data/ZQDBManager.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "models/ZQAudio.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQRChapter.h"
#include "models/ZQUser.h"

namespace zq {

using namespace dbrows;

namespace {

// Reads stored chapters, and saves, lists and deletes the recordings and image posts still waiting
// to be published. Methods build a ZQStatement with bound values and hand it to dbOperation(); the
// reading ones also pass a converter that turns a row into a model object. Saving and listing
// posts take the user from activeUser(), or kAnonymousUserId when there is none, so a saved post
// is listed again only under the user id it was stored with. A listed row passes through ownPost,
// then frameOf, and leaves as a ZQLGDynamicFrame.
std::shared_ptr<ZQRChapter> chapterFromResult(const ZQResultSet& rs) {
  auto c = std::make_shared<ZQRChapter>();
  c->chapterId = rs.longLongForColumn("cl_chapterId");
  // The names cross here: cl_section fills serverSection, while cl_modelSection fills section. The
  // queries below filter and sort on cl_section, so their order follows serverSection.
  c->serverSection = rs.longLongForColumn("cl_section");
  c->section = rs.longLongForColumn("cl_modelSection");
  c->bookId = rs.longLongForColumn("cl_bookId");
  c->price = rs.longLongForColumn("cl_price");
  c->wordCount = rs.longLongForColumn("cl_wordCount");
  c->readStatus = rs.longLongForColumn("cl_readStatus");
  c->payType = rs.longLongForColumn("cl_payType");
  c->bought = rs.longLongForColumn("cl_buyState");
  c->title = rs.stringForColumn("cl_title");
  c->contentURL = rs.stringForColumn("cl_contentURL");
  c->updateTime = rs.doubleForColumn("cl_updateTime");
  c->getPathTime = rs.doubleForColumn("cl_getPathTime");
  c->attchContent = rs.stringForColumn("cl_attachContent");
  return c;
}

// A post carrying the owner as its author, as the group pages show a local post.
std::shared_ptr<ZQListenerGroupDynamic> ownPost(const ZQUser* owner, double createTimeSeconds, const QString& desc,
                                                quint64 contentSource) {
  auto post = std::make_shared<ZQListenerGroupDynamic>();
  // Without an owner the post is still built, and its author fields keep the values they were
  // constructed with.
  if (owner) {
    post->userId = owner->userId;
    post->userNick = owner->nickname;
    post->userCover = owner->cover;
  }
  post->userRoleType = 0;
  // Rows hold seconds and the post takes them times 1000, so a stored 1700000000.5 becomes
  // 1700000000500.
  post->createTime = createTimeSeconds * 1000;
  post->dynamicDesc = desc;
  post->contentType = 0;
  post->contentSource = contentSource;
  post->showRepublish = true;
  // Both calls run once the description and content source are set. Callers attach the entity or
  // image path after ownPost returns, so neither call can see those.
  post->checkLink();
  post->prepareTexts();
  return post;
}

// Takes the pointer by value and moves it into the frame, so a caller that passes a copy keeps its
// own reference.
std::shared_ptr<ZQLGDynamicFrame> frameOf(std::shared_ptr<ZQListenerGroupDynamic> post) {
  auto frame = std::make_shared<ZQLGDynamicFrame>();
  frame->setDynamic(std::move(post));
  return frame;
}

}  // namespace

ZQList<ZQRChapter> ZQDBManager::queryReadChapterWithSQL(const ZQStatement& query) {
  return readList<ZQRChapter>(dbOperation(), query, chapterFromResult);
}

ZQList<ZQRChapter> ZQDBManager::queryReadChapterListWithBookId(qint64 bookId) {
  return queryReadChapterListWithBookId(bookId, false);
}

ZQList<ZQRChapter> ZQDBManager::queryReadChapterListWithBookId(qint64 bookId, bool descend) {
  if (descend) {
    return queryReadChapterWithSQL(
        ZQStatement("select * from ReadChapterList where cl_bookId = ? order by cl_section desc", {bookId}));
  }
  return queryReadChapterWithSQL(
      ZQStatement("select * from ReadChapterList where cl_bookId = ? order by cl_section asc", {bookId}));
}

std::shared_ptr<ZQRChapter> ZQDBManager::queryReadChapterWithId(qint64 chapterId) {
  return readOne<ZQRChapter>(dbOperation(),
                             ZQStatement("select * from ReadChapterList where cl_chapterId = ?", {chapterId}),
                             chapterFromResult);
}

// The section argument is matched against cl_section, so pass a chapter's serverSection, not its
// section. The statement sets no order, so nothing fixes which row comes first if several match.
std::shared_ptr<ZQRChapter> ZQDBManager::queryReadChapterWithBookId(qint64 bookId, qint64 section) {
  return readOne<ZQRChapter>(
      dbOperation(),
      ZQStatement("select * from ReadChapterList where cl_bookId = ? and cl_section = ?", {bookId, section}),
      chapterFromResult);
}

bool ZQDBManager::deleteReadBookChaptersWithBookId(qint64 bookId) {
  return dbOperation().modifyRecordBySqlString(ZQStatement("delete from ReadChapterList where cl_bookId = ?", {bookId}));
}

// User and time come from activeUser() and the clock; the audioUserId, audioUserNick and
// audioCreateTime of the argument are not read. Values bind by position, so their order must
// follow the column list. When a unique key collides, insert or replace removes the old row and
// writes a whole new one.
bool ZQDBManager::saveRecordingAudio(const ZQAudio& audio) {
  const auto owner = activeUser();
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert or replace into Recording_audios (au_title, au_desc, au_createTime, au_groupId, au_userId, "
      "au_userNick, au_duration, au_fileId, au_filePath) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {textOrEmpty(audio.audioName), textOrEmpty(audio.audioDesc), nowSeconds(), audio.audioGroupId,
       owner ? owner->userId : ZQUser::kAnonymousUserId, textOrEmpty(owner ? owner->nickname : QString()),
       audio.audioSecondsCount, audio.fileId, textOrEmpty(audio.audioPath)}));
}

// Newest first, for one group and the current user. The converter captures locals by reference, so
// it must not be kept or run after this method returns.
ZQList<ZQLGDynamicFrame> ZQDBManager::queryAllNonePostRecordingAudiosWithGroupId(qint64 groupId) {
  const auto owner = activeUser();
  const qint64 ownerId = owner ? owner->userId : ZQUser::kAnonymousUserId;
  return readList<ZQLGDynamicFrame>(
      dbOperation(),
      ZQStatement("select * from Recording_audios where au_groupId = ? and au_userId = ? order by au_createTime desc",
                  {groupId, ownerId}),
      [&](const ZQResultSet& rs) {
        ZQAudio audio;
        audio.audioName = rs.stringForColumn("au_title");
        audio.audioDesc = rs.stringForColumn("au_desc");
        audio.audioCreateTime = rs.doubleForColumn("au_createTime");
        audio.audioGroupId = groupId;
        audio.audioUserId = ownerId;
        // The owner's current nickname, not the one stored with the recording.
        audio.audioUserNick = owner ? owner->nickname : QString();
        audio.audioSecondsCount = rs.longLongForColumn("au_duration");
        audio.fileId = rs.longLongForColumn("au_fileId");
        audio.audioPath = rs.stringForColumn("au_filePath");

        // Recordings pass content source 1 and image posts pass 17; apart from that both kinds get
        // the same base post.
        auto post = ownPost(owner.get(), audio.audioCreateTime, audio.audioDesc, 1);
        auto entity = std::make_shared<ZQLGDynamicEntity>();
        // The stored file path doubles as the play URL, and it is also the key
        // deleteRecordingAudioWithFilePath needs to remove the row.
        entity->playUrl = audio.audioPath;
        entity->playTime = audio.audioSecondsCount;
        entity->entityName = audio.audioName;
        entity->fileId = audio.fileId;
        entity->entityType = 1;
        post->entity = entity;
        return frameOf(post);
      });
}

// The path alone selects the rows, whatever their group or user, so every recording stored under
// it goes. It passes through textOrEmpty as it did on saving, which keeps both sides comparable.
bool ZQDBManager::deleteRecordingAudioWithFilePath(const QString& filePath) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from Recording_audios where au_filePath = ?", {textOrEmpty(filePath)}));
}

// The text saved is dynamicDescForDetail, yet it comes back as dynamicDesc when the row is listed.
// The group is the argument, not anything read from the post.
bool ZQDBManager::saveImageTopic(const ZQListenerGroupDynamic& post, qint64 groupId) {
  const auto owner = activeUser();
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert or replace into Image_topic (it_desc, it_createTime, it_groupId, it_userId, it_userNick, it_filePath) "
      "values (?, ?, ?, ?, ?, ?)",
      {textOrEmpty(post.dynamicDescForDetail), nowSeconds(), groupId, owner ? owner->userId : ZQUser::kAnonymousUserId,
       textOrEmpty(owner ? owner->nickname : QString()), textOrEmpty(post.imageFilePath)}));
}

ZQList<ZQLGDynamicFrame> ZQDBManager::queryAllNonePostImageTopicWithGroupId(qint64 groupId) {
  const auto owner = activeUser();
  const qint64 ownerId = owner ? owner->userId : ZQUser::kAnonymousUserId;
  return readList<ZQLGDynamicFrame>(
      dbOperation(),
      ZQStatement("select * from Image_topic where it_groupId = ? and it_userId = ? order by it_createTime desc",
                  {groupId, ownerId}),
      [&](const ZQResultSet& rs) {
        auto post = ownPost(owner.get(), rs.doubleForColumn("it_createTime"), rs.stringForColumn("it_desc"), 17);
        post->imageFilePath = rs.stringForColumn("it_filePath");
        return frameOf(post);
      });
}

// As with recordings, the path is the only condition, so two posts that share an image file are
// deleted together.
bool ZQDBManager::deleteImageTopicWithFilePath(const QString& filePath) {
  return dbOperation().modifyRecordBySqlString(
      ZQStatement("delete from Image_topic where it_filePath = ?", {textOrEmpty(filePath)}));
}

}  // namespace zq
