// The layout of a new database file, read back from SQLite itself and compared with the
// current layout the stored files and the migration chain rely on.
#include "RawDb.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "data/ZQDBSchema.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zq {
namespace {

using test::RawDb;

// One column as the creation statement spells it. The constraint is the SQL that follows the type
// and is an empty string when there is none; expectedLayout picks the key, default, uniqueness and
// reference out of it.
struct ExpectedColumn {
  const char* name;
  const char* type;
  const char* constraint;
};
// One table with its columns in declared order. The table constraint is an empty string when there
// is none and must not be null, because the layout test looks at its first character.
struct ExpectedTable {
  const char* name;
  std::vector<ExpectedColumn> columns;
  const char* tableConstraint;
};

// Tables of the current version: name, then each column's declared type and constraint, then the
// table constraint.
const std::vector<ExpectedTable>& expectedTables() {
  // Names and types have to match the creation statements letter for letter, including case and
  // spellings such as INTERGE or BL_sectioin_count, because the layout test searches the stored
  // SQL for them. The order of the columns counts as well; the order of the tables does not, since
  // their names are sorted before they are compared. A default has to come last in its constraint,
  // as expectedLayout takes everything after the word as the value.
  static const std::vector<ExpectedTable> tables = {
    {"T_BOOK_CATEGORY", {{"id", "integer", "primary key"}, {"BC_category_id", "integer", "unique"}, {"BC_parent_id", "integer", ""}, {"BC_type", "integer", ""}, {"BC_name", "text", ""}, {"BC_cover", "text", ""}, {"BC_description", "text", ""}, {"BC_update_time", "real", ""}, {"BC_update_time_recommend", "real", ""}, {"BC_update_time_newest", "real", ""}, {"BC_update_time_hotest", "real", ""}}, ""},
    {"T_BOOK_LIST", {{"id", "integer", "primary key"}, {"BL_book_id", "integer", "unique"}, {"BL_category_id", "integer", "references T_BOOK_CATEGORY (BC_category_id) on update cascade"}, {"BL_category_name", "text", ""}, {"BL_section_count", "integer", ""}, {"BL_hot", "integer", ""}, {"BL_state", "integer", ""}, {"BL_download_price", "integer", ""}, {"BL_undownload", "integer", "default(0)"}, {"BL_listen_price", "integer", ""}, {"BL_comment_count", "integer", ""}, {"BL_comment_mean", "text", ""}, {"BL_sectioin_count", "integer", ""}, {"BL_name", "text", ""}, {"BL_announcer", "text", ""}, {"BL_author", "text", ""}, {"BL_book_updatetime", "text", ""}, {"BL_description", "text", ""}, {"BL_cover", "text", ""}, {"BL_marked", "boolean", "default(0)"}, {"BL_sort", "integer", "default(0)"}, {"BL_update_time", "real", ""}, {"BL_section_update_time", "real", ""}, {"BL_announcerId", "text", ""}, {"BL_pay_type", "integer", ""}, {"BL_reward", "integer", "default(0)"}, {"BL_refId", "integer", "default(0)"}, {"BL_strategy", "integer", "default(0)"}}, ""},
    {"T_BOOK_SORT_LIST", {{"id", "integer", "primary key"}, {"BSL_book_id", "integer", ""}, {"BSL_sort_recommend", "integer", ""}, {"BSL_sort_newest", "integer", ""}, {"BSL_sort_hotest", "integer", ""}, {"BSL_category_id", "integer", "references T_BOOK_CATEGORY (BC_category_id) on update cascade"}}, ""},
    {"BookSortListHotest", {{"BookId", "integer", ""}, {"CategoryId", "integer", ""}, {"Sort", "integer", ""}}, "primary key (BookId, CategoryId)"},
    {"BookSortListNewest", {{"BookId", "integer", ""}, {"CategoryId", "integer", ""}, {"Sort", "integer", ""}}, "primary key (BookId, CategoryId)"},
    {"BookSortListRecommend", {{"BookId", "integer", ""}, {"CategoryId", "integer", ""}, {"Sort", "integer", ""}}, "primary key (BookId, CategoryId)"},
    {"T_book_sections", {{"BS_section_id", "integer", "primary key"}, {"BS_book_id", "integer", "references T_BOOK_LIST (BL_book_id) on update cascade"}, {"BS_download_price", "INTEGER", ""}, {"BS_listen_price", "INTEGER", ""}, {"BS_duration", "INTEGER", ""}, {"BS_file_size", "INTEGER", ""}, {"BS_section_index", "INTEGER", ""}, {"BS_name", "TEXT", ""}, {"BS_server_path", "TEXT", ""}, {"BS_local_path", "TEXT", ""}, {"BS_free_type", "INTEGER", ""}, {"BS_section_hasBuy", "INTEGER", ""}, {"BS_lyric", "integer", "DEFAULT(1)"}, {"PageNum", "integer", "DEFAULT(NULL)"}, {"BS_fakeEntityId", "TEXT", "DEFAULT ('')"}, {"BS_strategy", "integer", "DEFAULT(0)"}, {"AddedTime", "real", ""}}, ""},
    {"MarkedList", {{"id", "integer", "primary key"}, {"BookId", "integer", "unique"}, {"BookName", "text", ""}, {"SectionCount", "integer", ""}, {"Hot", "integer", ""}, {"BookState", "integer", ""}, {"Announcer", "text", ""}, {"Author", "text", ""}, {"CommentCount", "integer", ""}, {"Cover", "text", ""}, {"UpdateState", "integer", "default(0)"}, {"RecordStatus", "integer", "default(0)"}, {"AddedTime", "real", ""}}, ""},
    {"PlayHistory", {{"ID", "integer", "primary key"}, {"SectionId", "integer", "unique"}, {"SectionIndex", "integer", ""}, {"Progress", "real", ""}, {"IsLastPlay", "boolean", ""}, {"BookId", "integer", "unique references T_BOOK_LIST (BL_book_id) on update cascade"}, {"BookName", "integer", ""}, {"SectionCount", "integer", ""}, {"Hot", "integer", ""}, {"BookState", "integer", ""}, {"Announcer", "text", ""}, {"Author", "text", ""}, {"Cover", "text", ""}, {"UpdateState", "integer", "default(0)"}, {"RecordStatus", "integer", "default(0)"}, {"AddedTime", "real", ""}, {"PlayEnterType", "integer", "default(0)"}, {"PageNum", "integer", "default(null)"}}, ""},
    {"LastPlayInfo", {{"SectionId", "integer", "unique"}, {"SectionIndex", "integer", ""}, {"Progress", "real", ""}, {"BookId", "integer", ""}, {"BookName", "text", ""}, {"SectionCount", "integer", ""}, {"Hot", "integer", ""}, {"BookState", "integer", ""}, {"Announcer", "text", ""}, {"Author", "text", ""}, {"Cover", "text", ""}, {"UpdateState", "integer", "default(0)"}, {"RecordStatus", "integer", "default(0)"}, {"PlayEnterType", "integer", "default(0)"}, {"PageNum", "integer", "default(null)"}}, ""},
    {"DownloadTask", {{"id", "INTEGER", "PRIMARY KEY"}, {"BookId", "INTEGER", ""}, {"SectionId", "INTEGER", "UNIQUE"}, {"SectionName", "TEXT", "NOT NULL DEFAULT ''"}, {"SectionIndex", "INTEGER", "NOT NULL DEFAULT 0"}, {"DownloadStatus", "INTEGER", "NOT NULL DEFAULT 0"}, {"SectionURL", "TEXT", "NOT NULL DEFAULT ''"}, {"DownloadProgress", "REAL", "NOT NULL DEFAULT 0"}, {"AddedTime", "REAL", ""}, {"FileSize", "INTEGER", ""}, {"HasLyric", "INTEGER", "DEFAULT (1)"}, {"Cover", "text", ""}, {"PageNum", "integer", "default(null)"}}, ""},
    {"db_Version", {{"Version", "integer", "unique"}}, ""},
    {"User", {{"u_id", "INTEGER", "PRIMARY KEY"}, {"u_token", "TEXT", "NOT NULL"}, {"u_account", "TEXT", "NOT NULL"}, {"u_nickName", "TEXT", "NOT NULL"}, {"u_cover", "TEXT", ""}, {"u_backCover", "TEXT", ""}, {"u_birthday", "TEXT", ""}, {"u_gender", "INT", "NOT NULL DEFAULT(1)"}, {"u_userState", "INT", "NOT NULL DEFAULT(0)"}, {"u_areaIds", "TEXT", ""}, {"u_address", "TEXT", ""}, {"u_des", "TEXT", ""}, {"u_state", "TEXT", "NOT NULL DEFAULT('-1')"}, {"u_point", "INT", "NOT NULL DEFAULT(0)"}, {"u_purchaseTime", "TEXT", ""}, {"u_remainDay", "INT", "NOT NULL DEFAULT(0)"}, {"u_feeType", "INT", "NOT NULL DEFAULT(0)"}, {"u_downloadCount", "INT", "NOT NULL DEFAULT(0)"}, {"u_remainCount", "INT", "NOT NULL DEFAULT(0)"}, {"u_grade", "INT", "NOT NULL DEFAULT(0)"}, {"u_coin", "INTEGER", "NOT NULL DEFAULT(0)"}, {"u_receiveLetter", "INTEGER", "NOT NULL DEFAULT(0)"}, {"u_fans", "INT", "NOT NULL DEFAULT(0)"}, {"u_follows", "INT", "NOT NULL DEFAULT(0)"}, {"u_collectionCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"u_albumCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"u_bookCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"u_bbCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"u_email", "TEXT", ""}, {"u_newPoint", "INTEGER", "NOT NULL DEFAULT(0)"}, {"u_tickets", "INTEGER", "NOT NULL DEFAULT(0)"}, {"u_isV", "INT", "NOT NULL DEFAULT(0)"}}, ""},
    {"CustomCategory", {{"cc_categoryId", "INTEGER", ""}, {"cc_parentId", "INTEGER", ""}, {"cc_type", "INTEGER", ""}, {"cc_other", "INTEGER", ""}, {"cc_name", "TEXT", ""}, {"cc_description", "TEXT", ""}, {"cc_coverFirst", "TEXT", ""}, {"cc_coverSecond", "TEXT", ""}, {"cc_lastUpdatetime", "REAL", ""}}, "primary key (cc_categoryId, cc_parentId)"},
    {"CustomBookSort", {{"cb_bookId", "INTEGER", ""}, {"cb_cover", "TEXT", ""}, {"cb_bookName", "TEXT", ""}, {"cb_announcer", "TEXT", ""}, {"cb_sectionCount", "INTEGER", ""}, {"cb_bookHot", "INTEGER", ""}, {"cb_categoryId", "INTEGER", ""}, {"cb_parentId", "INTEGER", ""}, {"cb_lastUpdatetime", "REAL", ""}, {"cb_state", "INTEGER", ""}}, "primary key (cb_bookId, cb_categoryId, cb_parentId)"},
    {"ChatSessionList", {{"csl_msgId", "INTEGER", ""}, {"csl_otherUserId", "INTEGER", ""}, {"csl_otherUserNick", "TEXT", ""}, {"csl_otherUserCover", "TEXT", "NOT NULL"}, {"csl_content", "TEXT", ""}, {"csl_unreadCount", "INTEGER", ""}, {"csl_createTime", "REAL", ""}, {"csl_activeUserId", "INTEGER", "NOT NULL"}}, "PRIMARY KEY (csl_otherUserId, csl_activeUserId)"},
    {"ChatSessionDetail", {{"csd_msgId", "INTEGER", ""}, {"csd_otherUserId", "INTEGER", ""}, {"csd_otherUserNick", "TEXT", ""}, {"csd_otherUserCover", "TEXT", "NOT NULL"}, {"csd_senderId", "INTEGER", ""}, {"csd_content", "TEXT", ""}, {"csd_state", "INTEGER", ""}, {"csd_createTime", "REAL", ""}, {"csd_sendOk", "INTEGER", ""}, {"csd_fake", "INTEGER", "DEFAULT(0)"}, {"csd_sendId", "INTEGER", ""}, {"csd_activeUserId", "INTEGER", "NOT NULL"}}, "PRIMARY KEY (csd_msgId, csd_otherUserId, csd_activeUserId) ON CONFLICT REPLACE"},
    {"SystemNotice", {{"sn_msgId", "INTEGER", ""}, {"sn_senderId", "INTEGER", ""}, {"sn_senderNick", "TEXT", ""}, {"sn_senderCover", "TEXT", "NOT NULL"}, {"sn_content", "TEXT", ""}, {"sn_state", "INTEGER", ""}, {"sn_createTime", "REAL", ""}, {"sn_userId", "INTEGER", ""}}, "PRIMARY KEY (sn_msgId, sn_userId)"},
    {"CommentNotice", {{"cn_msgId", "INTEGER", ""}, {"cn_senderId", "INTEGER", ""}, {"cn_senderNick", "TEXT", ""}, {"cn_senderCover", "TEXT", "NOT NULL"}, {"cn_content", "TEXT", ""}, {"cn_state", "INTEGER", ""}, {"cn_createTime", "REAL", ""}, {"cn_entityId", "INTEGER", ""}, {"cn_entityName", "TEXT", ""}, {"cn_entityType", "INTEGER", ""}, {"cn_entityCover", "TEXT", ""}, {"cn_commentType", "INTEGER", ""}, {"cn_entityAuthor", "TEXT", ""}, {"cn_entityAnnouncer", "TEXT", ""}, {"cn_cCommentType", "INTEGER", ""}, {"cn_cCommentId", "INTEGER", ""}, {"cn_entitySource", "INTEGER", ""}, {"cn_commentId", "INTEGER", ""}, {"cn_userId", "INTEGER", ""}, {"cn_pContent", "TEXT", ""}, {"cn_extInfo", "TEXT", ""}, {"cn_isV", "INTEGER", ""}, {"cn_isMember", "INTEGER", ""}}, "PRIMARY KEY (cn_msgId, cn_userId)"},
    {"ProgrammeDetail", {{"pd_id", "INTEGER", ""}, {"pd_name", "TEXT", ""}, {"pd_author", "TEXT", ""}, {"pd_announcer", "TEXT", ""}, {"pd_sourceType", "INTEGER", ""}, {"pd_playCount", "INTEGER", ""}, {"pd_cover", "INTEGER", ""}, {"pd_description", "TEXT", ""}, {"pd_sections", "TEXT", ""}, {"pd_length", "INTEGER", ""}, {"pd_updateTime", "REAL", ""}, {"pd_category", "TEXT", ""}, {"pd_commentMean", "TEXT", ""}, {"pd_commentCount", "INTEGER", ""}, {"pd_announcerId", "INTEGER", "NOT NULL DEFAULT (0)"}, {"pd_insertDBTime", "REAL", ""}, {"pd_insertType", "INTEGER", "NOT NULL DEFAULT (0)"}, {"pd_userOrder", "INTEGER", "NOT NULL DEFAULT (1)"}, {"pd_coverUrl", "TEXT", ""}, {"pd_reward", "INTEGER", "NOT NULL DEFAULT (0)"}}, "PRIMARY KEY (pd_id)"},
    {"ProgrammeAudios", {{"pa_id", "INTEGER", ""}, {"pa_programmeId", "INTEGER", ""}, {"pa_name", "TEXT", ""}, {"pa_section", "INTEGER", ""}, {"pa_length", "INTEGER", ""}, {"pa_size", "INTEGER", ""}, {"pa_url", "TEXT", ""}, {"pa_insertDBTime", "REAL", ""}, {"pa_fakeEntityId", "TEXT", "DEFAULT ''"}, {"pa_cover", "TEXT", ""}}, "PRIMARY KEY (pa_id)"},
    {"Announcers", {{"a_name", "TEXT", "NOT NULL"}, {"a_id", "INTEGER", ""}, {"a_cover", "TEXT", "NOT NULL"}, {"a_description", "TEXT", ""}, {"a_userId", "INTEGER", ""}, {"a_type", "INT", "NOT NULL DEFAULT(0)"}, {"a_insertDBTime", "REAL", ""}, {"a_sign", "TEXT", ""}, {"a_recentUpdate", "TEXT", ""}, {"a_isFollow", "INTEGER", "NOT NULL DEFAULT(-1)"}, {"a_flag", "INTEGER", "NOT NULL DEFAULT(0)"}}, "PRIMARY KEY (a_id, a_type)"},
    {"programmes_summary", {{"p_name", "TEXT", "NOT NULL"}, {"p_id", "INTEGER", ""}, {"p_cover", "TEXT", "NOT NULL"}, {"p_author", "TEXT", ""}, {"p_updateTime", "REAL", ""}, {"p_playCount", "INTEGER", ""}, {"p_commentCount", "INTEGER", ""}, {"p_sections", "INTEGER", ""}, {"p_insertDBTime", "REAL", ""}, {"p_sourceType", "INTEGER", ""}, {"p_nickName", "TEXT", ""}, {"p_flag", "INTEGER", ""}, {"p_type", "INT", "NOT NULL DEFAULT(0)"}}, "PRIMARY KEY (p_id, p_type)"},
    {"Collection", {{"c_id", "INTEGER", "PRIMARY KEY"}, {"c_entityId", "INTEGER", "NOT NULL"}, {"c_entityType", "INTEGER", "NOT NULL DEFAULT(4)"}, {"c_cover", "TEXT", ""}, {"c_title", "TEXT", ""}, {"c_hot", "INTEGER", ""}, {"c_entityState", "INTEGER", ""}, {"c_announcer", "TEXT", ""}, {"c_author", "TEXT", ""}, {"c_countAudio", "INTEGER", ""}, {"c_countComment", "INTEGER", ""}, {"c_recordState", "INTEGER", "DEFAULT(0)"}, {"c_updateState", "INTEGER", "DEFAULT(0)"}, {"c_source", "INTEGER", "DEFAULT(1)"}, {"c_updateTime", "REAL", ""}, {"c_listenCollect_id", "INTEGER", "DEFAULT(0)"}, {"c_version", "TEXT", "DEFAULT('0')"}, {"c_payType", "INTEGER", "DEFAULT(0)"}, {"c_strategy", "INTEGER", "DEFAULT(0)"}}, "UNIQUE (c_entityId, c_entityType)"},
    {"HistoryPlay", {{"h_id", "integer", "primary key"}, {"h_entityId", "INTEGER", "NOT NULL"}, {"h_entityType", "INTEGER", "NOT NULL DEFAULT(4)"}, {"h_cover", "TEXT", ""}, {"h_title", "TEXT", ""}, {"h_entityState", "INTEGER", ""}, {"h_announcer", "TEXT", ""}, {"h_author", "TEXT", ""}, {"h_countAudio", "INTEGER", ""}, {"h_audioId", "INTEGER", "NOT NULL"}, {"h_audioIndex", "INTEGER", ""}, {"h_playProgress", "REAL", ""}, {"h_playEnterType", "INTEGER", ""}, {"h_recordState", "INTEGER", "DEFAULT(0)"}, {"h_updateState", "INTEGER", "DEFAULT(0)"}, {"h_source", "INTEGER", "DEFAULT(1)"}, {"h_updateTime", "REAL", ""}, {"h_playSeconds", "REAL", "DEFAULT(0)"}}, "UNIQUE (h_entityId, h_entityType)"},
    {"Download", {{"d_id", "INTEGER", "PRIMARY KEY"}, {"d_entityId", "INTEGER", ""}, {"d_entityType", "INTEGER", ""}, {"d_audioId", "INTEGER", ""}, {"d_audioName", "TEXT", "NOT NULL DEFAULT ''"}, {"d_audioIndex", "INTEGER", "NOT NULL DEFAULT 0"}, {"d_downloadState", "INTEGER", "NOT NULL DEFAULT 0"}, {"d_sourceUrl", "TEXT", "NOT NULL DEFAULT ''"}, {"d_downloadProgress", "REAL", "NOT NULL DEFAULT 0"}, {"d_cover", "TEXT", ""}, {"d_audioSize", "INTEGER", ""}, {"d_hasLyric", "INTEGER", "DEFAULT (1)"}, {"d_pageNum", "INTEGER", "DEFAULT (1)"}, {"d_updateTime", "REAL", ""}, {"d_fakeEntityId", "TEXT", "NOT NULL DEFAULT ''"}}, "UNIQUE (d_entityId, d_entityType, d_audioId)"},
    {"Follow", {{"fo_announcerId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"fo_isFollow", "INTEGER", "NOT NULL DEFAULT(0)"}, {"fo_userId", "INTEGER", "NOT NULL DEFAULT(0)"}}, "PRIMARY KEY (fo_announcerId, fo_userId)"},
    {"AnnouncerDetail", {{"ad_announcerId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"ad_nickName", "TEXT", "NOT NULL DEFAULT('')"}, {"ad_cover", "TEXT", "NOT NULL DEFAULT('')"}, {"ad_desc", "TEXT", "NOT NULL DEFAULT('')"}, {"ad_flag", "INTEGER", "NOT NULL DEFAULT(0)"}, {"ad_sign", "TEXT", "NOT NULL DEFAULT('')"}}, "PRIMARY KEY (ad_announcerId)"},
    {"Like", {{"lk_entityId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lk_entityType", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lk_isLike", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lk_userId", "INTEGER", "NOT NULL DEFAULT(0)"}}, "PRIMARY KEY (lk_entityId, lk_entityType, lk_userId)"},
    {"Recording_audios", {{"au_title", "TEXT", "NOT NULL DEFAULT('')"}, {"au_desc", "TEXT", "NOT NULL DEFAULT('')"}, {"au_createTime", "REAL", ""}, {"au_groupId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"au_userId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"au_userNick", "TEXT", "NOT NULL DEFAULT('')"}, {"au_duration", "INTEGER", "NOT NULL DEFAULT(0)"}, {"au_fileId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"au_filePath", "TEXT", "NOT NULL DEFAULT('')"}}, "PRIMARY KEY (au_filePath)"},
    {"listenCollection", {{"lc_name", "TEXT", "NOT NULL DEFAULT('')"}, {"lc_id", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lc_collectFolderId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lc_cover", "TEXT", "NOT NULL DEFAULT('')"}, {"lc_updateTime", "REAL", ""}, {"lc_collectFolderTime", "REAL", ""}, {"lc_entityUpdateTime", "REAL", ""}, {"lc_itemsCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lc_collectedCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lc_type", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lc_commentCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lc_updateCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lc_state", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lc_backFolderType", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lc_userId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"lc_nickName", "TEXT", "NOT NULL DEFAULT('')"}}, "primary key (lc_id)"},
    {"Image_topic", {{"it_desc", "TEXT", "NOT NULL DEFAULT('')"}, {"it_createTime", "REAL", ""}, {"it_groupId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"it_userId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"it_userNick", "TEXT", "NOT NULL DEFAULT('')"}, {"it_filePath", "TEXT", "NOT NULL DEFAULT('')"}}, "PRIMARY KEY (it_filePath)"},
    {"ReadBookDownload", {{"d_bookId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"d_chapterId", "INTEGER", "NOT NULL DEFAULT(0)"}}, "PRIMARY KEY (d_bookId, d_chapterId)"},
    {"ReadBookDetail", {{"b_bookId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_update", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_totalPrice", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_wordPrice", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_wordCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_chapterCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_readerCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_commentCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_payType", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_buyState", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_descend", "INTEGER", "NOT NULL DEFAULT(0)"}, {"b_name", "TEXT", "NOT NULL DEFAULT('')"}, {"b_author", "TEXT", "NOT NULL DEFAULT('')"}, {"b_type", "TEXT", "NOT NULL DEFAULT('')"}, {"b_cover", "TEXT", "NOT NULL DEFAULT('')"}, {"b_orgName", "TEXT", "NOT NULL DEFAULT('')"}, {"b_orgURL", "TEXT", "NOT NULL DEFAULT('')"}, {"b_desc", "TEXT", "NOT NULL DEFAULT('')"}, {"b_freeSections", "TEXT", "NOT NULL DEFAULT('')"}, {"b_insertDBTime", "REAL", "NOT NULL DEFAULT(0)"}, {"b_freeEndTime", "REAL", "NOT NULL DEFAULT(0)"}, {"b_refId", "INTEGER", "NOT NULL DEFAULT(0)"}}, "PRIMARY KEY (b_bookId)"},
    {"ReadChapterList", {{"cl_chapterId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"cl_modelSection", "INTEGER", "NOT NULL DEFAULT(0)"}, {"cl_section", "INTEGER", "NOT NULL DEFAULT(0)"}, {"cl_bookId", "INTEGER", "NOT NULL DEFAULT(0)"}, {"cl_price", "INTEGER", "NOT NULL DEFAULT(0)"}, {"cl_wordCount", "INTEGER", "NOT NULL DEFAULT(0)"}, {"cl_readStatus", "INTEGER", "NOT NULL DEFAULT(0)"}, {"cl_payType", "INTEGER", "NOT NULL DEFAULT(0)"}, {"cl_buyState", "INTEGER", "NOT NULL DEFAULT(0)"}, {"cl_title", "TEXT", "NOT NULL DEFAULT('')"}, {"cl_contentURL", "TEXT", "NOT NULL DEFAULT('')"}, {"cl_updateTime", "REAL", "NOT NULL DEFAULT(0)"}, {"cl_insertDBTime", "REAL", "NOT NULL DEFAULT(0)"}, {"cl_getPathTime", "REAL", "NOT NULL DEFAULT(0)"}, {"cl_attachContent", "TEXT", "NOT NULL DEFAULT('')"}}, "PRIMARY KEY (cl_chapterId)"},
    {"T_BOOK_PRICE_LIST", {{"id", "integer", "primary key"}, {"BL_book_id", "integer", "unique"}, {"BL_section_count", "integer", ""}, {"BL_pay_type", "integer", ""}, {"BL_section_price", "integer", ""}, {"BL_free_sections", "text", ""}, {"BL_buy_sections", "text", ""}, {"BL_discount_info", "text", ""}, {"BL_add_time", "real", ""}}, ""},
    {"ReadAutoBuy", {{"a_bookId", "INTERGE", "NOT NULL DEFAULT(0)"}, {"a_autoBuy", "INTERGE", "NOT NULL DEFAULT(0)"}}, "PRIMARY KEY (a_bookId)"},
  };
  return tables;
}

// Brings differently written defaults to one form by dropping parentheses and spaces and lowering
// the case. "(NULL)" and "null" both become "null", and "('')" becomes "''". The quotes stay, so
// an empty text default remains different from having no default.
QString normalizedDefault(QString text) {
  text.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char(' '));
  return text.toLower();
}

// Returns the names inside the first pair of parentheses, trimmed and in order. For "PRIMARY KEY
// (csd_msgId, csd_otherUserId, csd_activeUserId) ON CONFLICT REPLACE" that is the three column
// names, and the conflict clause after the bracket is ignored. Text without parentheses gives a
// list with one empty name, so callers check the kind of constraint first.
QStringList listIn(const QString& constraint) {
  static const QRegularExpression list(QStringLiteral("\\(([^)]*)\\)"));
  const auto m = list.match(constraint);
  QStringList names = m.captured(1).split(QLatin1Char(','));
  for (QString& n : names) n = n.trimmed();
  return names;
}

// What SQLite reports for an expected table.
RawDb::Table expectedLayout(const ExpectedTable& wanted) {
  // Captures everything from the default to the end of the constraint: "NOT NULL DEFAULT(0)"
  // yields "(0)" and "DEFAULT ''" yields "''".
  static const QRegularExpression defaultRe(QStringLiteral("default\\s*(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
  // Takes the target table, the target column and the update action. The action is a single word
  // here, so "cascade" fits but a two-word action such as "set null" would be cut to its first
  // word.
  static const QRegularExpression referenceRe(
      QStringLiteral("references (\\w+) \\((\\w+)\\) on update (\\w+)"),
      QRegularExpression::CaseInsensitiveOption);
  RawDb::Table table;
  const QString tableConstraint = QString::fromLatin1(wanted.tableConstraint);
  // The list holds both "primary key" and "PRIMARY KEY", so the case is ignored. Without a
  // table-level key the list stays empty and the lookup further down finds nothing.
  const QStringList tablePk = tableConstraint.startsWith(QLatin1String("primary key"), Qt::CaseInsensitive)
                                  ? listIn(tableConstraint)
                                  : QStringList();
  // A table constraint is either a primary key or a unique list, never both in this data, so
  // testing how the text starts is enough.
  if (tableConstraint.startsWith(QLatin1String("unique"), Qt::CaseInsensitive))
    table.unique.push_back(listIn(tableConstraint));
  for (const ExpectedColumn& c : wanted.columns) {
    const QString constraint = QString::fromLatin1(c.constraint);
    RawDb::Column column;
    column.name = QString::fromLatin1(c.name);
    column.type = QString::fromLatin1(c.type);
    // Only a written NOT NULL counts. A primary key column without it is expected to be reported
    // as nullable, which is how SQLite describes such columns in table_info.
    column.notNull = constraint.contains(QLatin1String("not null"), Qt::CaseInsensitive);
    // For PageNum, "DEFAULT(NULL)" gives "null", which is a declared default and not the same as
    // none. A column without the word keeps an empty string, as schema() does when SQLite reports
    // no default.
    if (const auto m = defaultRe.match(constraint); m.hasMatch())
      column.defaultValue = normalizedDefault(m.captured(1));
    // A key declared on the column itself has one member, so its position is 1. Columns outside
    // the key keep 0.
    if (constraint.contains(QLatin1String("primary key"), Qt::CaseInsensitive)) column.pk = 1;
    // Positions count from 1, as in table_info. With "primary key (BookId, CategoryId)", BookId
    // gets 1 and CategoryId gets 2, so a key with its columns swapped is noticed.
    if (tablePk.contains(column.name)) column.pk = int(tablePk.indexOf(column.name)) + 1;
    // A constraint can feed several checks: PlayHistory.BookId is "unique references ...", so it
    // adds a unique list here and a reference below.
    if (constraint.contains(QLatin1String("unique"), Qt::CaseInsensitive))
      table.unique.push_back({column.name});
    // Builds the same text as schema() does, for example "BookId>T_BOOK_LIST.BL_book_id CASCADE".
    // The action is raised to upper case because SQLite reports it that way whatever the
    // declaration used.
    if (const auto m = referenceRe.match(constraint); m.hasMatch())
      table.references << column.name + '>' + m.captured(1) + '.' + m.captured(2) + ' ' +
                              m.captured(3).toUpper();
    table.columns.push_back(column);
  }
  return table;
}

// SQLite reports declared types in upper case; their exact spelling is checked against
// the creation statement separately.
RawDb::Table normalized(RawDb::Table table) {
  for (auto& c : table.columns) {
    // A default comes back from SQLite as source text, so both sides need the same treatment of
    // brackets, spaces and case.
    c.defaultValue = normalizedDefault(c.defaultValue);
    c.type = c.type.toUpper();
  }
  // The expected lists follow the declaration, while the reported ones follow the names of
  // SQLite's automatic indexes. Sorting removes that difference. The columns inside one unique
  // list keep their order, and so do the table's columns, because there the order is part of the
  // layout.
  std::sort(table.unique.begin(), table.unique.end());
  table.references.sort();
  return table;
}

// Turns a table into one line, so that a failed comparison shows the differing column instead of
// only saying that two structures differ. After normalising, db_Version reads "Version INTEGER;
// unique(Version)", and a_bookId of ReadAutoBuy starts its table with "a_bookId INTERGE notnull
// default 0 pk1". Parts that do not apply are left out, so two tables give the same line only if
// those details agree too.
QString describe(const RawDb::Table& t) {
  QStringList parts;
  for (const auto& c : t.columns)
    parts << QStringLiteral("%1 %2%3%4%5").arg(c.name, c.type, c.notNull ? QStringLiteral(" notnull") : QString(),
                                               c.defaultValue.isEmpty() ? QString() : " default " + c.defaultValue,
                                               c.pk ? QStringLiteral(" pk%1").arg(c.pk) : QString());
  for (const auto& u : t.unique) parts << "unique(" + u.join(',') + ')';
  parts << t.references;
  return parts.join(QStringLiteral("; "));
}

// The file the operation is expected to use, built from the test root rather than asked from the
// operation. The first schema test asserts that both agree; the others rely on it when they open
// the file directly.
QString dbPath() { return test::testRoot() + QStringLiteral("/Documents/quarlo"); }

TEST(DatabaseSchema, NewFileHasExactlyTheCurrentLayout) {
  ZQDBOperation operation;
  // Fatal on purpose: with another path, the checks below would inspect a file that this operation
  // never wrote.
  ASSERT_EQ(operation.dbFilePath(), dbPath());
  // The query queue is asked for before the tables are created, so creation has to work while that
  // queue already exists.
  EXPECT_FALSE(operation.dbQueryQueue() == nullptr);
  ASSERT_TRUE(operation.createOrUpdateDatabase());

  // Opened after creation. SQLite creates a missing file on opening, so the direct connection
  // should not come first when a test is about a new file.
  RawDb raw(dbPath());
  auto schema = raw.schema();
  QStringList expectedNames;
  for (const auto& t : expectedTables()) expectedNames << QString::fromLatin1(t.name);
  // Qt sorts by character code here and SQLite orders names by their bytes. For these ASCII names
  // the two agree: upper-case names come first, and db_Version follows T_book_sections.
  expectedNames.sort();
  // The names are compared as one string, so a missing table and an extra one both fail, and the
  // message shows the two lists.
  EXPECT_EQ(raw.tableNames().join(' ').toStdString(), expectedNames.join(' ').toStdString());
  // The number is written out so that removing a table from both the schema and the expected list
  // does not go unnoticed. Adding a table means changing it too.
  EXPECT_EQ(expectedNames.size(), 37);

  for (const auto& wanted : expectedTables()) {
    SCOPED_TRACE(wanted.name);
    // This has to be checked before the table is looked up with square brackets, which would
    // insert an empty one for a missing name and report confusing differences.
    ASSERT_TRUE(schema.count(QString::fromLatin1(wanted.name)));
    const RawDb::Table actual = normalized(schema[QString::fromLatin1(wanted.name)]);
    const RawDb::Table expected = normalized(expectedLayout(wanted));
    EXPECT_EQ(describe(actual).toStdString(), describe(expected).toStdString());
    // SQLite keeps the creation statement as text, and the spelling lost in the normalised
    // comparison is checked against it.
    const QString sql = raw.value(QStringLiteral("select sql from sqlite_master where name = ?"),
                                  {QString::fromLatin1(wanted.name)}).toString();
    // Looks for the name and the type separated by one space, such as "BS_duration INTEGER". In
    // this comparison "integer" in place of "INTEGER" fails, although both describe the same
    // column to SQLite. Two spaces between them in the creation statement would fail as well.
    for (const auto& c : wanted.columns)
      EXPECT_TRUE(sql.contains(QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type))))
          << c.name << " declared as " << c.type;
    // Tables without a table constraint are skipped. For the others the full text is searched,
    // which also covers what the column comparison cannot see: the "ON CONFLICT REPLACE" of
    // ChatSessionDetail appears in neither the key positions nor the unique lists.
    if (*wanted.tableConstraint) {
      EXPECT_TRUE(sql.contains(QLatin1String(wanted.tableConstraint))) << wanted.tableConstraint;
    }
  }

  // The indexes besides those of the keys: name, table, columns, unique.
  const auto indexes = raw.rows(QStringLiteral(
      "select name, tbl_name from sqlite_master where type='index' and sql is not null order by name"));
  // The query above keeps only indexes that have SQL text, which is how explicitly created ones
  // differ from those SQLite builds for PRIMARY KEY and UNIQUE constraints.
  struct Index {
    const char* name;
    const char* table;
    QStringList columns;
    bool unique;
  };
  // Entries are matched to the query's rows by position, so they must stay sorted by name. The
  // order inside the column lists matters too, since an index on two columns serves a search by
  // its first column but not one by its second alone.
  const Index expected[] = {
      {"index_bookSections_page", "T_book_sections", {"BS_book_id", "PageNum"}, false},
      {"index_download_fakeEntityId", "Download", {"d_fakeEntityId"}, false},
      {"index_readChapterList", "ReadChapterList", {"cl_bookId", "cl_modelSection"}, true},
  };
  // The loop below uses one counter for both lists, so differing sizes have to end the test before
  // the shorter one is read past its end.
  ASSERT_EQ(indexes.size(), std::size(expected));
  for (size_t i = 0; i < indexes.size(); ++i) {
    const Index& want = expected[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(indexes[i][0].toString(), QLatin1String(want.name));
    EXPECT_EQ(indexes[i][1].toString(), QLatin1String(want.table));
    QStringList columns;
    // The index name comes from the row just read, and seqno gives the columns in the order the
    // index stores them.
    for (const auto& c : raw.rows(QStringLiteral("select name from pragma_index_info(?) order by seqno"), {indexes[i][0]}))
      columns << c[0].toString();
    EXPECT_EQ(columns, want.columns);
    // Uniqueness is listed per table, so the table is asked for its indexes and the row with this
    // name is picked. The column name is quoted because UNIQUE is an SQL keyword.
    EXPECT_EQ(raw.value(QStringLiteral("select \"unique\" from pragma_index_list(?) where name = ?"),
                        {QLatin1String(want.table), indexes[i][0]}).toBool(),
              want.unique);
  }
}

// A new file, or an empty one left by a creation cut short before its first page, is built
// whole and left in write-ahead logging on both connections: the creation's own journal
// mode never outlives it, and no rollback journal file is left behind.
TEST(DatabaseSchema, NewFileIsBuiltWholeInWriteAheadLogging) {
  // The first round starts without a file and the second with one of zero length. Both must end in
  // the same state, so the body is shared and the trace tells which round failed.
  for (const bool emptyFileFirst : {false, true}) {
    SCOPED_TRACE(emptyFileFirst ? "empty file" : "no file");
    // The second round finds the database of the first one, so it is removed together with its
    // side files. A write-ahead log that stayed behind would belong to a different database than
    // the new file beside it.
    QFile::remove(dbPath());
    QFile::remove(dbPath() + QStringLiteral("-wal"));
    QFile::remove(dbPath() + QStringLiteral("-shm"));
    if (emptyFileFirst) {
      // In this branch the file is made by the test and not by the operation, so its folder must
      // exist first. mkpath also succeeds when the folder is already there.
      ASSERT_TRUE(QDir().mkpath(QFileInfo(dbPath()).absolutePath()));
      QFile empty(dbPath());
      // Opening for writing is enough to create the file with no bytes in it, and the QFile closes
      // it at the end of this block, before the operation is constructed.
      ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    {
      // The operation lives only in this block. The checks after it run once it has been
      // destroyed, and so look at what stays in the file rather than at the state of its
      // connections.
      ZQDBOperation operation;
      ASSERT_TRUE(operation.createOrUpdateDatabase());
      // Checked while the operation still exists, straight after creation, so a rollback journal
      // cannot have been cleaned up by closing the database.
      EXPECT_FALSE(QFileInfo::exists(dbPath() + QStringLiteral("-journal")));
      const auto modeOf = [](ZQDBQueue* queue) {
        QString mode;
        qint64 sync = -1;
        queue->inDatabase([&](ZQDatabase& db) {
          if (auto rs = db.executeQuery(ZQStatement("pragma journal_mode")); rs && rs->next()) mode = rs->stringForColumn(0);
          // The synchronous level belongs to a connection and is not stored in the file, so a
          // RawDb opened on the same file could not tell what this queue uses.
          if (auto rs = db.executeQuery(ZQStatement("pragma synchronous")); rs && rs->next()) sync = rs->longLongForColumn(0);
        });
        return std::pair{mode, sync};
      };
      // Both pointers are checked before modeOf, which uses its argument without testing it.
      ASSERT_NE(operation.dbUpdateQueue(), nullptr);
      ASSERT_NE(operation.dbQueryQueue(), nullptr);
      EXPECT_EQ(modeOf(operation.dbUpdateQueue()), std::pair(QStringLiteral("wal"), qint64(1)));  // 1: normal
      // Only the journal mode is compared for the query connection; its synchronous level is left
      // open.
      EXPECT_EQ(modeOf(operation.dbQueryQueue()).first, QStringLiteral("wal"));
      // An ordinary write after creation shows that the database accepts rows in its final mode.
      // The row is looked for again once the operation is gone.
      EXPECT_TRUE(operation.modifyRecordBySqlString(ZQStatement("insert into Collection (c_entityId, c_title) values (9, 'kept')")));
    }
    RawDb raw(dbPath());
    // Write-ahead logging is recorded in the file itself, so a new connection reports "wal"
    // without setting it. A mode that held only for the earlier connections would show up here.
    EXPECT_EQ(raw.value(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
    // With the version row below, this shows that the starting file made no difference: the empty
    // one also received its tables and its version, and was not taken for a finished database.
    EXPECT_EQ(int(raw.tableNames().size()), int(expectedTables().size()));
    EXPECT_EQ(raw.value(QStringLiteral("select Version from db_Version")).toInt(), ZQDBSchema::kVersion);
    EXPECT_EQ(raw.value(QStringLiteral("select c_title from Collection where c_entityId = 9")).toString(),
              QStringLiteral("kept"));
  }
}

// A chapter page is found through the indexes, not by walking the section and download
// tables: its cost must not grow with them.
TEST(DatabaseSchema, ChapterPageReadSearchesByIndex) {
  ZQDBOperation operation;
  ASSERT_TRUE(operation.createOrUpdateDatabase());
  // The plan is requested on a direct connection. It depends on the tables and indexes in the
  // file, so the tables can stay empty and the values 7 and 1 need not match a row.
  RawDb raw(dbPath());
  QStringList plan;
  // EXPLAIN QUERY PLAN returns one row per step instead of running the query. The readable
  // description is the last column, which is why each row's back() is kept.
  for (const auto& row : raw.rows(QStringLiteral(
           "explain query plan select s.BS_section_id, d.d_downloadState from T_book_sections s "
           "left join Download d on d.d_fakeEntityId = s.BS_fakeEntityId "
           "where s.BS_book_id = ? and s.PageNum = ? order by s.BS_section_index asc"),
                                 {7, 1}))
    plan << row.back().toString();
  const QString text = plan.join(QStringLiteral(" | "));
  // The index covers BS_book_id and PageNum, the two columns the condition fixes, so SQLite can go
  // straight to the rows of one page. The text uses the alias s from the query; renaming it there
  // means changing it here.
  EXPECT_TRUE(text.contains(QLatin1String("SEARCH s USING INDEX index_bookSections_page"))) << text.toStdString();
  // The join looks up the download for each section row it has found. Without this index that
  // lookup could walk the whole table once per section, so its cost would grow with both tables.
  EXPECT_TRUE(text.contains(QLatin1String("SEARCH d USING INDEX index_download_fakeEntityId"))) << text.toStdString();
  // SCAN is SQLite's word for walking a table or an index from end to end. Sorting by
  // BS_section_index may still add a step of its own, because that column is not in the page
  // index, and the check allows it.
  EXPECT_FALSE(text.contains(QLatin1String("SCAN"))) << text.toStdString();
}

TEST(DatabaseSchema, NewFileHoldsTheSeededRows) {
  // The clock is replaced before the operation exists, so the times written during creation come
  // from it. They can then be compared with the value read here instead of with a range.
  test::ScopedVirtualClock clock;
  const double now = clock->nowSeconds();
  ZQDBOperation operation;
  ASSERT_TRUE(operation.createOrUpdateDatabase());

  RawDb raw(dbPath());
  // The whole result is compared, so a second version row would fail as well as a wrong number.
  EXPECT_EQ(raw.rows(QStringLiteral("select Version from db_Version")),
            (std::vector<QVariantList>{{qint64(ZQDBSchema::kVersion)}}));
  // One category is expected, with id 0 and parent -1. Its type and update time were not set, so
  // they come back as invalid QVariants, which is how rows() returns NULL; a stored zero would not
  // match.
  EXPECT_EQ(raw.rows(QStringLiteral("select BC_category_id, BC_parent_id, BC_name, BC_type, BC_update_time from T_BOOK_CATEGORY")),
            (std::vector<QVariantList>{{qint64(0), qint64(-1), QStringLiteral("一级分类的父分类"), QVariant(), QVariant()}}));
  // The values below are read by position in this select list, so index 5 is lc_updateTime and
  // index 9 is lc_entityUpdateTime. A column added in the middle shifts the checks after it.
  const auto lc = raw.rows(QStringLiteral(
      "select lc_id, lc_name, lc_type, lc_backFolderType, lc_userId, lc_updateTime, "
      "lc_collectFolderTime, lc_cover, lc_nickName, lc_entityUpdateTime from listenCollection"));
  // Exactly one seeded row is allowed, and the test has to stop here when there is none, since the
  // next lines read the first row.
  ASSERT_EQ(lc.size(), 1u);
  EXPECT_EQ(lc[0][0].toLongLong(), 0);
  EXPECT_EQ(lc[0][1].toString(), QStringLiteral("我喜欢的书籍（默认收藏）"));
  EXPECT_EQ(lc[0][2].toInt(), 1);
  EXPECT_EQ(lc[0][3].toInt(), 1);
  EXPECT_EQ(lc[0][4].toInt(), -10000);
  // Both the update time and the folder time carry the moment of creation, while the entity's
  // update time at the end of the row reads as zero.
  EXPECT_DOUBLE_EQ(lc[0][5].toDouble(), now);
  EXPECT_DOUBLE_EQ(lc[0][6].toDouble(), now);
  EXPECT_EQ(lc[0][7].toString(), QString(""));
  EXPECT_EQ(lc[0][8].toString(), QString(""));
  EXPECT_DOUBLE_EQ(lc[0][9].toDouble(), 0.0);
}

TEST(DatabaseSchema, SecondLaunchChangesNothing) {
  test::ScopedVirtualClock clock;
  {
    ZQDBOperation operation;
    ASSERT_TRUE(operation.createOrUpdateDatabase());
  }
  RawDb raw(dbPath());
  // Every column is kept, including the times, so a row that was deleted and seeded again would
  // differ from this copy.
  const auto before = raw.rows(QStringLiteral("select * from listenCollection"));
  // Stands for the user's data. It is written on the direct connection, and the second creation
  // must leave it alone.
  ASSERT_TRUE(raw.exec(QStringLiteral("insert into Collection (c_entityId, c_title) values (5, 'plain')")));
  // Time has to move between the two launches. With the clock standing still, a second seeding
  // would write the same times and the comparison below could not notice it.
  clock->advance(60000);
  ZQDBOperation again;
  EXPECT_TRUE(again.createOrUpdateDatabase());
  EXPECT_EQ(raw.rows(QStringLiteral("select * from listenCollection")), before);
  EXPECT_EQ(raw.value(QStringLiteral("select c_title from Collection")).toString(), QStringLiteral("plain"));
  // Counts rows rather than reading the version. The column is unique, so the same number could
  // not be added twice, but another number beside it would be a second row.
  EXPECT_EQ(raw.value(QStringLiteral("select count(*) from db_Version")).toInt(), 1);
}

// Keys and conflict rules that writers rely on.
TEST(DatabaseSchema, KeysAndConflictRules) {
  ZQDBOperation operation;
  ASSERT_TRUE(operation.createOrUpdateDatabase());
  RawDb raw(dbPath());
  // Each case runs two statements that meet on a key. The count then tells which row survived, not
  // only whether the second statement was accepted. The cases share one database and see the rows
  // of earlier ones. Checks without a condition, such as the count of Download, therefore need a
  // table that no other case writes to.
  struct Case {
    const char* first;
    const char* second;
    bool secondAccepted;
    const char* check;  // a count that must be 1 afterwards
  } cases[] = {
      {"insert into Collection (c_entityId, c_entityType, c_title) values (1, 4, 'a')",
       "insert into Collection (c_entityId, c_entityType, c_title) values (1, 4, 'b')", false,
       "select count(*) from Collection where c_title = 'a'"},
      {"insert into HistoryPlay (h_entityId, h_entityType, h_audioId) values (1, 4, 10)",
       "insert into HistoryPlay (h_entityId, h_entityType, h_audioId) values (1, 4, 11)", false,
       "select count(*) from HistoryPlay where h_audioId = 10"},
      {"insert into Download (d_entityId, d_entityType, d_audioId) values (1, 4, 10)",
       "insert into Download (d_entityId, d_entityType, d_audioId) values (1, 4, 10)", false,
       "select count(*) from Download"},
      {"insert or replace into Collection (c_entityId, c_entityType, c_title) values (2, 2, 'a')",
       "insert or replace into Collection (c_entityId, c_entityType, c_title) values (2, 2, 'b')", true,
       "select count(*) from Collection where c_entityId = 2 and c_title = 'b'"},
      {"insert into ChatSessionDetail (csd_msgId, csd_otherUserId, csd_otherUserCover, csd_content, csd_activeUserId) values (7, 8, '', 'old', 1)",
       "insert into ChatSessionDetail (csd_msgId, csd_otherUserId, csd_otherUserCover, csd_content, csd_activeUserId) values (7, 8, '', 'new', 1)", true,
       "select count(*) from ChatSessionDetail where csd_content = 'new'"},
      // Message rows are keyed by their owner too: another account's row with the same
      // chat, letter or notice id is a row of its own.
      {"insert into ChatSessionList (csl_otherUserId, csl_otherUserCover, csl_activeUserId) values (42, '', 1)",
       "insert into ChatSessionList (csl_otherUserId, csl_otherUserCover, csl_activeUserId) values (42, '', 2)", true,
       "select count(*) from ChatSessionList where csl_activeUserId = 1"},
      {"insert into ChatSessionDetail (csd_msgId, csd_otherUserId, csd_otherUserCover, csd_content, csd_activeUserId) values (-1, 42, '', 'mine', 1)",
       "insert into ChatSessionDetail (csd_msgId, csd_otherUserId, csd_otherUserCover, csd_content, csd_activeUserId) values (-1, 42, '', 'theirs', 2)", true,
       "select count(*) from ChatSessionDetail where csd_msgId = -1 and csd_content = 'mine'"},
      {"insert into SystemNotice (sn_msgId, sn_senderCover, sn_userId) values (5, '', 1)",
       "insert into SystemNotice (sn_msgId, sn_senderCover, sn_userId) values (5, '', 2)", true,
       "select count(*) from SystemNotice where sn_userId = 1"},
      {"insert into CommentNotice (cn_msgId, cn_senderCover, cn_userId) values (10, '', 1)",
       "insert into CommentNotice (cn_msgId, cn_senderCover, cn_userId) values (10, '', 1)", false,
       "select count(*) from CommentNotice"},
      {"insert into ReadChapterList (cl_chapterId, cl_bookId, cl_modelSection) values (1, 9, 3)",
       "insert into ReadChapterList (cl_chapterId, cl_bookId, cl_modelSection) values (2, 9, 3)", false,
       "select count(*) from ReadChapterList"},
      {"insert into \"Like\" (lk_entityId, lk_entityType, lk_userId, lk_isLike) values (1, 4, 3, 1)",
       "insert into \"Like\" (lk_entityId, lk_entityType, lk_userId, lk_isLike) values (1, 4, 3, 0)", false,
       "select count(*) from \"Like\" where lk_isLike = 1"},
  };
  // A refused second insert must leave the first row as it was: HistoryPlay keeps audio 10
  // although 11 was offered for the same entity. ReadChapterList refuses chapter 2 through its
  // unique index, because book 9 already has a section 3. An accepted one may replace the first:
  // ChatSessionDetail takes a plain insert with the same key and keeps only 'new', through the
  // conflict clause of its key. With another owner the key differs, so both rows stay and the
  // count for the first owner is still 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    // The first statement must succeed, or a refusal of the second would say nothing about the
    // key. The error text is shown because a misspelt column would stop the test here.
    ASSERT_TRUE(raw.exec(QString::fromUtf8(c.first))) << raw.error().toStdString();
    EXPECT_EQ(raw.exec(QString::fromUtf8(c.second)), c.secondAccepted);
    EXPECT_EQ(raw.value(QString::fromUtf8(c.check)).toInt(), 1);
  }
  // Leaves out one required column at a time and fills the other two. For u_token the statement
  // names u_account and u_nickName, and the missing value has no default to fall back on, so NOT
  // NULL refuses the row.
  for (const char* column : {"u_token", "u_account", "u_nickName"}) {
    QStringList names{QStringLiteral("u_token"), QStringLiteral("u_account"), QStringLiteral("u_nickName")};
    names.removeAll(QString::fromLatin1(column));
    EXPECT_FALSE(raw.exec(QStringLiteral("insert into User (u_id, %1, %2) values (1, 'x', 'y')").arg(names[0], names[1])))
        << column;
  }
  // With the three columns given, the row is accepted, so the refusals above came from the missing
  // column. The id 1 is still free because none of those inserts left a row.
  EXPECT_TRUE(raw.exec(QStringLiteral("insert into User (u_id, u_token, u_account, u_nickName) values (1, 't', 'a', 'n')")));
  // The insert did not name u_state, so this is its declared default. The column is a text column,
  // so the value is compared as the string "-1".
  EXPECT_EQ(raw.value(QStringLiteral("select u_state from User")).toString(), QStringLiteral("-1"));
}

}  // namespace
}  // namespace zq
