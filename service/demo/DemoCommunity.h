#pragma once
// The community of the demo world, read from service/demo/community.json beside the
// catalogue: who follows whom, comments (with their replies and likes) on books, chapters,
// programmes, reader books, dynamics and group posts, listener groups with their members,
// topics and posts, dynamics, the letters of the demo account, system notices, tips,
// missions and the points history. Every person it names is a person of the catalogue
// (catalogue.json "users" and "announcers"), whose name and drawn avatar every reply uses;
// every entity it names is a record of the catalogue or of the reader's world. The service
// answers the community's reads from it (CommunityService.h), and the build draws the
// groups' covers from it (make_demo_files.cpp).
#include <QDateTime>
#include <QJsonArray>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace zqs::demo {

struct Catalogue;
struct ReaderCatalogue;

// What a comment, a dynamic or a tip is about, by the service's entity types.
namespace entity {
inline constexpr int kProgramme = 2;
inline constexpr int kBook = 4;
inline constexpr int kDynamic = 5;
inline constexpr int kPost = 6;
inline constexpr int kCollection = 7;
inline constexpr int kReaderBook = 10;
}  // namespace entity

struct CommentReply {
  qint64 id = 0;
  qint64 user = 0;
  qint64 to = 0;  // whose comment or reply it answers
  QString text;
  QDateTime time;  // UTC
  std::vector<qint64> likes;  // who liked it
};

struct Comment {
  qint64 id = 0;
  int entityType = 0;
  qint64 entityId = 0;
  qint64 section = 0;  // a book's comment on one chapter: the chapter's id; 0 the book's own
  qint64 user = 0;
  QString text;
  int star = 0;  // 0: none (posts and dynamics)
  QDateTime time;
  std::vector<qint64> likes;  // who liked it
  std::vector<CommentReply> replies;  // oldest first
};

struct Group {
  qint64 id = 0;
  QString name;
  QString desc;
  QString type;  // its category's name
  QDate created;
  qint64 owner = 0;
  std::vector<qint64> members;  // the owner first
  std::vector<QString> topics;
};

struct Post {
  qint64 id = 0;
  qint64 group = 0;
  qint64 user = 0;
  QString text;
  QDateTime time;
  bool pinned = false;
  int entityType = 0;  // a recommended book or programme; 0: none
  qint64 entityId = 0;
  std::vector<QString> pictures;  // "books/101": pictures of the demo world (picturePath)
  QString upload;  // a picture its writer uploaded in the run: its key in the file store
  QString topic;
  std::vector<qint64> likes;
};

struct Dynamic {
  qint64 id = 0;
  qint64 user = 0;
  int kind = 0;  // the reply's contentType: 3/6 an update, 11 commented, 12 collected, 13 shared; 0 a post
  int entityType = 0;  // a book or programme; a post (6) for a group post without either
  qint64 entityId = 0;
  QString text;
  QDateTime time;
  qint64 writtenAs = 0;  // the comment or post an account wrote that it tells of; 0: one of the file's
};

struct Letter {
  qint64 id = 0;
  qint64 from = 0;
  QString text;
  QDateTime time;
};

struct Conversation {
  qint64 with = 0;  // the other person; the demo account is the first account of the catalogue
  std::vector<Letter> letters;  // oldest first
};

struct Notice {
  qint64 id = 0;
  QString text;
  QDateTime time;
};

struct Tip {
  qint64 id = 0;
  int entityType = 0;
  qint64 entityId = 0;
  qint64 user = 0;
  qint64 amount = 0;  // fen
  QString message;
  QDateTime time;
};

struct PointRecord {
  qint64 id = 0;
  qint64 account = 0;
  QString name;
  qint64 point = 0;
  QDateTime time;
};

struct Community {
  std::map<qint64, std::vector<qint64>> follows;  // person → whom they follow, in order
  std::vector<Group> groups;
  std::vector<Post> posts;
  std::vector<Dynamic> dynamics;
  std::vector<Comment> comments;
  std::vector<Conversation> letters;
  std::vector<Notice> systemNotices;
  std::vector<Tip> tips;
  QJsonArray missions;  // the mission groups as served ({"typeName","subList":[...]})
  std::vector<PointRecord> pointsHistory;

  const Group* group(qint64 id) const;
  const Post* post(qint64 id) const;
  const Dynamic* dynamic(qint64 id) const;

  // Reads and checks the file against the catalogue (and the reader's world, when given):
  // every person, book, chapter, programme, reader book, group and post it names must exist.
  static std::optional<Community> load(const QString& path, const Catalogue& catalogue,
                                       const ReaderCatalogue* reader, QString* error);
};

// "yyyy-MM-dd HH:mm:ss" (UTC) to a time; an invalid time for anything else.
QDateTime communityTime(const QString& text);

}  // namespace zqs::demo
