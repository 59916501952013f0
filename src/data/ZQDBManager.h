#pragma once
// The process-wide data-access object. It holds the one ZQDBOperation; the table
// operations are its methods, one per query, each running its statements through the
// operation's runners with every value bound. When the app's root folder changes (tests
// give every test its own) the operation is dropped and the next use opens the file under
// the new root.
//
// Writes run on the write queue, reads on the read queue, synchronously. The manager keeps
// no rows: every read builds new records. The implementation is split by table group
// (ZQDBManager*.cpp).
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <mutex>

namespace zq {

class ZQDBOperation;
class ZQStatement;
class ZQUser;
class ZQBookDetail;
class ZQListenPriceModel;
class ZQSection;
class ZQDownloadItem;
class ZQPlayItem;
class ZQPlayHistory;
class ZQCollection;
class ZQProgramme;
class ZQProgrammeAudio;
class ZQChatSession;
class ZQChatMessageDetail;
class ZQCommentNotice;
class ZQSystemNotice;
class ZQAnnouncer;
class ZQRChapter;
class ZQAudio;
class ZQListenerGroupDynamic;
class ZQLGDynamicFrame;

class ZQDBManager {
 public:
  static ZQDBManager& shareDBManager();

  // Created on the first call.
  ZQDBOperation& dbOperation();

  // The active user of the session, asked for by the per-user tables (likes, notices,
  // follows, listen-bar announcers). The account layer registers it at start-up; without
  // one (or when it gives no user) the anonymous account's id is used.
  using ActiveUserProvider = std::function<std::shared_ptr<ZQUser>()>;
  void setActiveUserProvider(ActiveUserProvider provider);
  std::shared_ptr<ZQUser> activeUser() const;
  qint64 activeUserId() const;

  // ---- User ----
  // Operation 2 deletes the user's row; any other value stores the user (insert or
  // replace). The token is never written here: u_token holds "", and the caller keeps
  // the token in the secure store.
  bool modifyUser(const ZQUser& user, qint64 operation);
  // Nothing when there is no row. The user's token is what u_token holds: "" for every
  // row this version wrote; a file written by an older release may still hold a token in
  // the clear, which the account layer moves into the secure store (its next store of the
  // user writes "").
  std::shared_ptr<ZQUser> queryUserWithUserId(qint64 userId);
  // Sets only the collection, album, book and bought-book counts of the user's row.
  bool updateMineRelativeCount(const ZQUser& user);
  // Writes the covers of a books-by-ids reply into the download, history, collection and
  // book tables (entity type 4), in one transaction. NO for a reply without items.
  bool updateOldDownloadAndRecordCover(const QJsonValue& reply);

  // ---- Books and prices ----
  std::shared_ptr<ZQBookDetail> getOneBookInfoFromDatabaseByBookId(qint64 bookId);
  // Replaces the book's whole row: its cache time is empty until stamped again.
  bool saveBookDetailInfoToDatabase(const ZQBookDetail& book);
  qint64 getPayTypeByBookId(qint64 bookId);
  bool updatePayType(qint64 payType, qint64 bookId);
  bool updateBookCommentCountWithBookId(qint64 bookId, qint64 count);
  // Type 4 sets the book's count, type 2 the programme's; other types write nothing.
  bool updateEntityCommentCountWithEntityId(qint64 entityId, qint64 entityType, qint64 count);
  // Cache time of the book's detail; 0 when never stamped or no row.
  double queryBookLastUpdateTimeByBookId(qint64 bookId);
  bool updateBookLastUpdateTimeByBookId(qint64 bookId);

  bool saveOneBookPriceInfoToDatabase(const ZQListenPriceModel& price);
  std::shared_ptr<ZQListenPriceModel> getOneBookPriceFromDatabaseByBookId(qint64 bookId);
  double getBookPriceCacheTimeByBookId(qint64 bookId);
  bool deleteBookPriceWithBookId(qint64 bookId);
  bool deleteAllBookPrice();

  bool queryProgrammeIsMarked(qint64 programmeId);
  // The clean-cache reset: every cached list counts as never fetched; rows stay.
  bool updateAllLastUpdateTimeToDefault();

  // ---- Book section pages ----
  // "<id>_<entityType>": the key joining a section or programme audio with its download row.
  static QString buildFakeEntityId(qint64 entityId, qint64 entityType);
  // One page, all or nothing; a section stored under another page moves to this one.
  bool savebookSectionToDatabase(const ZQList<ZQSection>& sections, qint64 bookId, qint64 pageNum);
  // The page's sections with their download state; sort 1 lists the highest index first,
  // any other value the lowest.
  ZQList<ZQSection> queryBookSetionFromDatabaseWithBookId(qint64 bookId, qint64 pageNum, qint64 sort);
  std::shared_ptr<ZQSection> queryBookSetionFromDatabaseWithBookId(qint64 bookId, qint64 sectionId);
  bool checkBookSectionIsExistWithBookId(qint64 bookId, qint64 pageNum);
  // The page's save time; 0 when not stored, invalidated or reset.
  double queryBookSectionLastUpdateTimeWithBookId(qint64 bookId, qint64 pageNum);
  bool invalidBookSectionsByBookId(qint64 bookId);
  bool deleteBookSectionWithBookId(qint64 bookId, qint64 pageNum);
  bool deleteAllBookSectionWithBookId(qint64 bookId);
  // Sections of every book whose stored detail is paid.
  bool deleteAllPurchasedBookSection();
  // `sections` are section indexes; an empty list writes nothing.
  bool updateBookSectionBuyStatus(qint64 hasBuy, qint64 bookId, const QList<qint64>& sections);
  bool updateBookSectionPayType(qint64 payType, qint64 bookId, const QList<qint64>& sections);
  bool updateWholeBookBuyStatus(qint64 hasBuy, qint64 bookId);
  bool updateWholeBookPayType(qint64 payType, qint64 bookId);

  // ---- Downloads ----
  bool insertDownloadTaskToDatabaseWithDonwloadItem(const ZQDownloadItem& item);
  // Status 4 (finished) sets the progress to 1 as well.
  bool saveAudioStatus(qint64 audioId, qint64 entityType, qint64 status);
  bool saveAudioProgress(qint64 audioId, qint64 entityType, double progress);
  bool updateAllUnCompleteDownloadStatusToPause();
  bool updateAllUnCompleteDownloadStatusToWait();
  // Forgets an audio's download (and, for a book section, its local path).
  bool updateDownloadStatusAndSetLoclPathNull(qint64 audioId, qint64 entityType);
  qint64 queryAudioDownloadStatusWithByAudioId(qint64 audioId, qint64 entityType);
  double queryDownloadProgressFromDatabaseByAudioId(qint64 audioId, qint64 entityType);
  qint64 queryEntityIdWithByAudioId(qint64 audioId, qint64 entityType);
  qint64 queryDownloadLastAudioIndexWithEntityId(qint64 entityId, qint64 entityType);
  qint64 queryAllaudiosCountInDownloadTableWithEntityId(qint64 entityId, qint64 entityType);
  qint64 queryAllDownloadedAudiosCountInDownloadTableWithEntityId(qint64 entityId, qint64 entityType);
  // YES when one of the entity's rows is waiting, downloading or paused.
  bool queryNotDownloadedWithByEntityId(qint64 entityId, qint64 entityType);
  qint64 countAllDownloadedSection();
  std::shared_ptr<ZQDownloadItem> queryDownloadItemWithEntityId(qint64 entityId, qint64 audioId);
  ZQList<ZQDownloadItem> queryAllNotDownloadCompleteAudios();
  // One item per book or programme with finished audios, with its belong and count.
  ZQList<ZQDownloadItem> queryAllHaveDownloadCompleteAudios();
  // ZQSection records for type 4, ZQProgrammeAudio records otherwise; sort 0 ascending,
  // any other value descending.
  ZQList<ZQBaseModel> queryAllDownloadedAudioByEntityId(qint64 entityId, qint64 entityType, qint64 sort);
  ZQList<ZQBaseModel> queryAllCouldBeDownloadAudioByEntityId(qint64 entityId, qint64 entityType, qint64 start);

  // ---- Play history ----
  bool saveLastPlayAudio(const ZQPlayItem& item);
  bool savePlayHistorys(const ZQList<ZQPlayHistory>& histories);
  std::shared_ptr<ZQPlayHistory> queryLastPlayHistoryData();
  std::shared_ptr<ZQPlayHistory> queryPlayHistoryDataWithEntityId(qint64 entityId, qint64 entityType);
  ZQList<ZQPlayHistory> queryUserPlayHistorysWithRecordCount(qint64 count);
  ZQList<ZQPlayHistory> queryUserPlayHistorysWithRecordState(qint64 recordState);
  ZQList<ZQPlayHistory> queryUserPlayHistorysWithUpdateState(qint64 updateState);
  bool deleteHistoryWithEntityId(qint64 entityId, qint64 entityType);
  bool batchDeleteHistoryWithRecordState(qint64 recordState);
  // Removes, in one transaction, the rows of `sent` (by book or programme) that are still in
  // `recordState` with the update time they had when read: a row saved again meanwhile, and
  // any row not in the list, stays.
  bool deleteSentHistorys(const ZQList<ZQPlayHistory>& sent, qint64 recordState);
  bool deleteAlLocallHistoryData();
  bool updateHistoryEnterType(qint64 enterType, qint64 entityId, qint64 entityType);
  void refreshBookUpdateStateWithEntityId(qint64 entityId, qint64 entityType);
  bool checkAudioIsLocal(qint64 entityId, qint64 entityType, qint64 audioId);

  // ---- Collections ----
  bool saveCollection(const ZQCollection& collection);
  bool saveCollections(const ZQList<ZQCollection>& collections);
  bool updateCollectionToRecordState(qint64 recordState, qint64 entityId, qint64 entityType);
  ZQList<ZQCollection> queryUserCollections();
  ZQList<ZQCollection> queryUserCollectionsWithRecordState(qint64 recordState);
  ZQList<ZQCollection> queryUserCollectionWithUpdateState(qint64 updateState);
  std::shared_ptr<ZQCollection> queryCollectionDataWithEntityId(qint64 entityId, qint64 entityType);
  ZQList<ZQCollection> queryUserCollectionWithoutDeleteWithCollectionID(qint64 collectId);
  bool checkBookIsCollection(qint64 bookId);
  bool deleteCollectWithEntityId(qint64 entityId, qint64 entityType);
  bool deleteRecordDeleteCollectWithEntityId(qint64 entityId, qint64 entityType);
  bool batchDeleteCollectWithRecordState(qint64 recordState);

  // ---- Likes (per active user) ----
  bool insertLikeOfEntityWithId(qint64 entityId, qint64 entityType, qint64 like);
  bool checkEntityIsLikeWithId(qint64 entityId, qint64 entityType);

  // ---- Reader chapters ----
  // Runs the reader's own query on ReadChapterList; one chapter per row, in row order.
  ZQList<ZQRChapter> queryReadChapterWithSQL(const ZQStatement& query);
  // A book's chapters by server section, ascending (or descending).
  ZQList<ZQRChapter> queryReadChapterListWithBookId(qint64 bookId);
  ZQList<ZQRChapter> queryReadChapterListWithBookId(qint64 bookId, bool descend);
  std::shared_ptr<ZQRChapter> queryReadChapterWithId(qint64 chapterId);
  std::shared_ptr<ZQRChapter> queryReadChapterWithBookId(qint64 bookId, qint64 section);
  bool deleteReadBookChaptersWithBookId(qint64 bookId);

  // ---- Programmes ----
  // Stores the detail; keeps the user's chosen audio order of an existing row.
  bool updateProgrammeDetail(const ZQProgramme* programme);
  std::shared_ptr<ZQProgramme> queryProgrammeDetailWithId(qint64 programmeId);
  bool deleteAllAudiosOfProgramme(const ZQProgramme* programme);
  bool saveProgramme(const ZQProgramme* programme, const ZQOptionalList<ZQProgrammeAudio>& audios);
  // Drops every stored audio of the programme and stores `audios` in their place, in one
  // transaction: a failure leaves the old rows. An empty or missing list changes nothing.
  bool replaceAllAudiosOfProgramme(const ZQProgramme* programme, const ZQOptionalList<ZQProgrammeAudio>& audios);
  // None for an id of 0 or below; else the audios in the user's order.
  ZQOptionalList<ZQProgrammeAudio> queryAllAudiosOfProgrammeId(qint64 programmeId);
  std::shared_ptr<ZQProgrammeAudio> queryAudioOfProgrammeId(qint64 programmeId, qint64 audioId);
  bool saveProgrammeAudioListWithProgrammeId(qint64 programmeId, qint64 order);
  // -1 when the programme has no detail row.
  qint64 queryProgrammeAudioListOrderWithProgrammeId(qint64 programmeId);

  // ---- Messages ----
  ZQList<ZQChatSession> queryMsgChatSessionListWithActiveUserId(qint64 activeUserId);
  void updateMsgChatSessionListWithSessions(const ZQList<ZQChatSession>& sessions, qint64 activeUserId);
  void deleteMsgChatSessionListWithUserId(qint64 otherUserId, qint64 activeUserId);
  void deleteMsgAllChatSessionWithActiveUserId(qint64 activeUserId);
  qint64 getUnreadChatCountWithActiveUserId(qint64 activeUserId);

  // Letter reads give none only when the database could not be opened.
  ZQOptionalList<ZQChatMessageDetail> queryMsgLastestChatDetailWithOtherUserId(qint64 otherUserId, qint64 size,
                                                                               qint64 activeUserId);
  ZQOptionalList<ZQChatMessageDetail> queryMsgChatDetailListWithSessionId(qint64 otherUserId, qint64 size,
                                                                          qint64 msgId, qint64 activeUserId);
  ZQOptionalList<ZQChatMessageDetail> queryMsgChatDetailSendWithOtherUserId(qint64 otherUserId,
                                                                            qint64 activeUserId);
  qint64 queryMsgCurrentSessionMaxSendIdOfOtherUserId(qint64 otherUserId, qint64 activeUserId);
  qint64 queryMsgCurrentSessionMaxTrueMsgIdOfOtherUserId(qint64 otherUserId, qint64 activeUserId);
  // The lowest stored letter id when it is negative, else 0: one below it is always a
  // free local id that no server id can take.
  qint64 queryMsgCurrentSessionMinNegativeMsgIdOfOtherUserId(qint64 otherUserId, qint64 activeUserId);
  qint64 queryMsgCachedMessageCountOfOtherUserId(qint64 otherUserId, qint64 activeUserId);
  void insertMsgChatDetailListWithChats(const ZQList<ZQChatMessageDetail>& letters, qint64 activeUserId);
  void updateOneChatMessage(const ZQChatMessageDetail& letter, qint64 activeUserId);
  void deleteMsgOneChatDetailWithOtherUserId(qint64 otherUserId, qint64 msgId, qint64 activeUserId);
  void deleteMsgChatDetailWithOtherUserId(qint64 otherUserId, qint64 activeUserId);

  ZQList<ZQCommentNotice> queryCommentMsgListWithId(qint64 referenceId, qint64 size);
  bool batchUpdateCommentsMsgs(const ZQOptionalList<ZQCommentNotice>& notices);
  bool deleteAllCommentMsgs();
  bool batchUpdateReadStatusOfComments();
  // Marks one stored comment notice of the active user read.
  bool updateUnreadState(const ZQCommentNotice& notice);
  qint64 getUnreadCommentCountWithActiveUserId(qint64 activeUserId);

  ZQList<ZQSystemNotice> getSysMsgsWithMsgId(qint64 referenceId, qint64 pageSize);
  bool batchUpdateSysMsgs(const ZQOptionalList<ZQSystemNotice>& notices);
  // The active user's notices only.
  bool deleteAllSysMsg();
  bool updateReadStatus(const ZQSystemNotice& notice);
  bool batchUpdateReadStatus();
  qint64 getUnreadSysMsgCountWithActiveUserId(qint64 activeUserId);

  // ---- Unposted recordings and image posts (owner: the active user) ----
  bool saveRecordingAudio(const ZQAudio& audio);
  // The owner's recordings of the group, newest first, as laid-out posts.
  ZQList<ZQLGDynamicFrame> queryAllNonePostRecordingAudiosWithGroupId(qint64 groupId);
  bool deleteRecordingAudioWithFilePath(const QString& filePath);
  bool saveImageTopic(const ZQListenerGroupDynamic& post, qint64 groupId);
  ZQList<ZQLGDynamicFrame> queryAllNonePostImageTopicWithGroupId(qint64 groupId);
  bool deleteImageTopicWithFilePath(const QString& filePath);

  // ---- Listen-bar lists, announcer details and follows ----
  bool saveAnnouncerIntoDB(const ZQList<ZQAnnouncer>& announcers, qint64 type);
  ZQList<ZQAnnouncer> queryAllAnnouncersWithType(qint64 type);
  void updateListenBarAnnouncerFollowStateWithAnnouncerId(qint64 announcerId, qint64 type, qint64 newState);
  void updateListenBarAnnouncerFollowStateWithAnnouncerId(qint64 announcerId, qint64 newState);
  bool deleteAllAnnouncersInListenBarWithType(qint64 type);
  bool saveProgrammeIntoDB(const ZQList<ZQProgramme>& programmes, qint64 type);
  ZQList<ZQProgramme> queryAllProgrammesWithType(qint64 type);
  bool deleteAllProgrammesInListenBarWithType(qint64 type);
  bool insertAnnouncerDetailWith(const ZQAnnouncer& announcer);
  void insertAnnouncersDetailWith(const ZQList<ZQAnnouncer>& announcers);
  // Ids are numbers or texts holding numbers; none when nothing was found.
  ZQOptionalList<ZQAnnouncer> queryAnnouncersDetailWithIds(const QVariantList& ids);
  bool updateAnnouncer(const ZQAnnouncer& announcer, bool follow);
  // Follow rows (announcer, 1, `userId`) for every record, in one transaction: the rows of
  // the user a batch follow was sent for, whoever is active when its reply comes.
  bool insertFollowsOfAnnouncers(const ZQList<ZQAnnouncer>& announcers, qint64 userId);

 private:
  ZQDBManager();
  void reset();

  bool excuteUpdateTimeSQL(const ZQStatement& statement);
  double excuteQueryTimeSQL(const ZQStatement& query, const QString& columnName);

  mutable std::mutex m_mutex;
  std::shared_ptr<ZQDBOperation> m_dbOperation;
  ActiveUserProvider m_activeUserProvider;
};

}  // namespace zq
