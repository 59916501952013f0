#pragma once
// The community's reads, answered from the demo community (service/demo/community.json)
// and the people and works of the demo catalogue: users' pages, follows and fans,
// dynamics, comments and their replies, listener groups with their members and posts,
// letters, comment and system notices, tips, missions and the points history.
//
// Every person is shown by one row builder, with the catalogue's name and drawn avatar,
// and every count is the length of the list it stands for: a person's fans are the people
// who follow them, a group's members and posts are its lists, an entity's comment count
// is the length of its comment list (its comments and the replies under them, each a row).
// So a listener opens under the same name, avatar and counts from every list that shows
// them.
//
// State of the world, kept in memory (and across runs by the service's journal,
// WorldStore.h): what the demo accounts write (comments, replies, posts, letters), whom
// they follow, what they like and which groups they join or leave goes into the world at
// once and is answered by every later read. A like is one per account and entity, and
// every row of a liked entity says whether the viewer likes it. A tip's message is one of
// the tipped work's comments. An account's comment on a book or programme and its group
// posts are its dynamics, listed with the world's, and go with what they tell of when it
// is deleted.
//
// A request it does not answer (another action, an entity the world does not hold) is left
// to the catalogue and the fixtures: answer() gives nothing. Comment lists are the
// exception: what the world does not hold has no comments, so no page shows the fixtures'
// sample comments.
#include "DemoCatalogue.h"
#include "DemoCommunity.h"
#include "Signature.h"
#include "WorldStore.h"

#include <QJsonObject>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace zqs {

class CommunityService {
 public:
  // `readerBooks`: the ids and names of the reader's books (comments of type 10).
  CommunityService(demo::Catalogue catalogue, demo::Community community, std::map<qint64, QString> readerBooks);

  // The reply to /zzharu/<service>/<action>.action, or nothing when the community does not
  // answer it. answerAfterCatalogue() holds the actions whose state the catalogue keeps when
  // it answers them (the missions): asked only when it does not.
  std::optional<QJsonObject> answer(const std::string& service, const std::string& action, const Params& params);
  std::optional<QJsonObject> answerAfterCatalogue(const std::string& service, const std::string& action,
                                                  const Params& params) const;

  // What answering the action does to the world (WorldStore.h).
  ActionKind kind(const std::string& service, const std::string& action) const;

  // Counts the catalogue's rows show: the comments of an entity, the fans of a person.
  int commentCount(int entityType, qint64 entityId) const;
  int fanCount(qint64 person) const;
  // Whether `who` follows `whom` now (the follows of the file and of the run).
  bool isFollowing(qint64 who, qint64 whom) const;

  // The points the world's accounts earned before the run, oldest first (the account book
  // lists them in their points history).
  std::vector<demo::PointRecord> pointsHistory() const;

  // A tip the account book took from `user`: it joins the entity's tipping records (and its
  // announcer's) for the rest of the run. Nothing for an entity the world does not hold.
  void addTip(int entityType, qint64 entityId, qint64 user, qint64 fen, const QString& message);

  // The key in the file store of an uploaded file, by the id the upload handed out; nothing
  // for an id it never gave. A post's picture is such a file.
  void setUploadedFiles(std::function<std::optional<std::string>(qint64 fileId)> keyOf);
  // Whether a person holds a membership bought during the world's life (the account book's):
  // such a person's rows carry the member mark as the catalogue's members' do.
  void setBoughtMembership(std::function<bool(qint64 person)> holds);

 private:
  using Reply = std::optional<QJsonObject>;

  // Called with m_mutex held.
  const demo::Person* account(const Params& p) const;
  // 1 when `who` is a member (of the catalogue, or by a bought membership), else 0.
  int memberMark(const demo::Person* who) const;
  QJsonObject personRow(const demo::Person& person, const demo::Person* viewer) const;
  QJsonObject userInfo(const demo::Person& person, const demo::Person* viewer) const;
  QJsonObject commentRow(const demo::Comment& c, const demo::Person* viewer) const;
  QJsonObject replyRow(const demo::Comment& c, const demo::CommentReply& r, const demo::Person* viewer) const;
  QJsonObject dynamicRow(const demo::Dynamic& d) const;
  // A dynamic of what `writer` wrote (the comment or post `writtenAs`), and its removal
  // with that comment or post. Its id is `id`, or a fresh one when that is 0.
  void addDynamic(const demo::Person& writer, int kind, int entityType, qint64 entityId, const QString& text,
                  const QDateTime& time, qint64 writtenAs, qint64 id = 0);
  void removeDynamicsOf(qint64 writtenAs);
  // The moment of a write: the world's now, after every earlier write of the run.
  QDateTime writeMoment();
  QJsonObject groupRow(const demo::Group& g, const demo::Person* viewer) const;
  QJsonObject postRow(const demo::Post& p, const demo::Person* viewer) const;
  QString postPicture(const demo::Post& p) const;  // its address; empty when it has none
  QJsonObject entityFields(int type, qint64 id) const;
  bool holds(int entityType, qint64 entityId) const;
  std::vector<qint64> fansOf(qint64 person) const;
  bool follows(qint64 who, qint64 whom) const;
  int groupRole(const demo::Group& g, qint64 person) const;
  int commentsOf(int entityType, qint64 entityId) const;
  QString name(qint64 person) const;
  QString avatar(qint64 person) const;
  QString recentListen(qint64 person) const;

  Reply userInfo(const Params& p) const;
  Reply following(const Params& p) const;
  Reply recommendedAnnouncers(const Params& p) const;
  Reply listenersWorks(const Params& p) const;
  Reply follow(const Params& p);
  Reply dynamics(const Params& p) const;
  Reply dynamicDetail(const Params& p) const;
  Reply like(const Params& p);
  Reply comments(const Params& p) const;
  Reply addComment(const Params& p);
  Reply deleteComment(const Params& p);
  Reply groups(const Params& p) const;
  Reply recommendGroups(const Params& p) const;
  Reply groupDetail(const Params& p) const;
  Reply posts(const Params& p) const;
  Reply postDetail(const Params& p) const;
  Reply members(const Params& p) const;
  Reply joinOrLeave(const Params& p);
  Reply addPost(const Params& p);
  Reply picture(const Params& p) const;
  Reply deleteDynamic(const Params& p);
  Reply letterSessions(const Params& p) const;
  Reply letters(const Params& p) const;
  Reply addLetter(const Params& p);
  Reply commentNotices(const Params& p) const;
  Reply systemNotices(const Params& p) const;
  Reply unread(const Params& p) const;
  Reply tips(const Params& p) const;

  // An action's answer, and whether it may change the world (a write).
  struct Handler {
    template <typename F>
    Handler(F f, bool writes = false) : run(std::move(f)), writes(writes) {}
    std::function<Reply(CommunityService&, const Params&)> run;
    bool writes;
  };

  demo::Catalogue m_catalogue;
  std::map<qint64, QString> m_readerBooks;
  std::map<std::string, Handler> m_handlers;

  mutable std::mutex m_mutex;  // the world below changes with what the demo accounts write
  demo::Community m_world;
  std::set<std::pair<int, qint64>> m_deleted;  // (entity type, id) of the posts and dynamics deleted
  std::function<std::optional<std::string>(qint64)> m_uploadedFile;
  std::function<bool(qint64)> m_boughtMembership;
  qint64 m_nextId = 990001;
  QDateTime m_lastWrite;  // of the latest write
};

}  // namespace zqs
