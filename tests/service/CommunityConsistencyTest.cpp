// The demo community as the app meets it: every person any list shows (comments, replies,
// fans and follows, group members, posts, dynamics, letters, tips, search) opens under the
// same name, avatar and counts; every group and post opens under its name with counts
// that are its lists' lengths; every comment list holds its own entity's comments; every
// avatar and picture is a drawn file the service serves; what the demo account writes is
// answered at once by every list it belongs to.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <set>
#include <memory>

using namespace zq::test;

namespace community_consistency {

// The call helpers append this token unless a test passes another one, or an empty one for a
// caller who is not logged in. What is written with it is expected back under user id 2001 and the
// nickname 小鲸鱼.
const QString kDemoToken = QStringLiteral("demo-user-token-2001");
// The macro has to expand to a string literal, since QStringLiteral takes nothing else. The
// services started here load this path, and the CommunityFile test reads it as the base of its
// altered copy, leaving the file itself unchanged.
const QString kCommunity = QStringLiteral(ZQ_DEMO_COMMUNITY_FILE);

// A missing key or a value that is no array gives an empty array, so a refused call looks just
// like an empty list. Tests that need rows have to check the size or the reply's status
// themselves.
QJsonArray listOf(const QJsonObject& reply, const char* key = "list") { return reply.value(QLatin1String(key)).toArray(); }
// Ids and amounts may arrive as JSON strings or as numbers; both become the same text, so 811074
// and "811074" compare equal. A missing value becomes "0", not an empty string.
QString text(const QJsonValue& v) { return v.isString() ? v.toString() : QString::number(v.toInteger()); }

// A person as one row of a list shows them.
struct Shown {
  qint64 id = 0;
  QString name;
  // A null string means there is no avatar to compare, and the avatar check is then skipped for
  // this row.
  QString avatar;
  int fans = -1;  // -1: the row shows no fan count
  // Used only in failure messages, to tell which list showed the row.
  QString where;
};

// The tests of this fixture share one running service and only read from it, so their order does
// not matter. A test that writes must start its own service, as the CommunityWrites tests do, or
// the counts compared here would depend on what ran before.
class CommunityConsistency : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_service = std::make_unique<LocalService>(QStringList{QStringLiteral("--community"), kCommunity});
  }
  // Ends the service when the suite is done instead of leaving it to the destruction of statics at
  // program exit.
  static void TearDownTestSuite() { s_service.reset(); }

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on against a
    // service that did not start.
    ASSERT_TRUE(s_service->isRunning());
    client = std::make_unique<ServiceClient>(*s_service);
  }

  // Sends one signed request and returns its JSON body. The token is appended before signedGet is
  // called, so it is among the pairs handed over for signing. Only the HTTP status is checked
  // here; the outcome of the action is the "status" field of the body, 0 when accepted, and that
  // is left to the caller.
  QJsonObject call(const QString& action, Pairs pairs, const QString& token = kDemoToken) {
    if (!token.isEmpty()) pairs.append({QStringLiteral("token"), token});
    const HttpReply reply = client->signedGet(action, pairs);
    EXPECT_EQ(reply.status, 200) << action.toStdString();
    return reply.json();
  }

  // Every page of a list paged by the id of its last row (`idKey`), `opType` H then T.
  QJsonArray allPages(const QString& action, const Pairs& pairs, const QString& idKey, const char* listKey = "list",
                      const QString& sizeKey = QStringLiteral("size")) {
    // Pages of three keep the lists longer than one page, so the paging itself is tested too.
    // Seven rows come as 3, 3 and 1, and the short page ends the loop; six rows come as 3, 3 and
    // an empty page.
    QJsonArray all;
    QString referId = QStringLiteral("0");
    // The bound of 100 pages, 300 rows at most, ends the loop even if a cursor stops advancing and
    // the same page keeps coming back.
    for (int page = 0; page < 100; ++page) {
      Pairs p = pairs;
      p.append({{QStringLiteral("opType"), page == 0 ? QStringLiteral("H") : QStringLiteral("T")},
                {QStringLiteral("referId"), referId},
                {sizeKey, QStringLiteral("3")}});
      const QJsonArray more = listOf(call(action, p), listKey);
      for (const QJsonValue& v : more) all.append(v);
      // This test has to stand before the next line: a short page may be empty, and last() needs
      // at least one row.
      if (more.size() < 3) break;
      // The cursor is taken from whichever field the action pages by, which differs between lists:
      // group members use activeTime, follows use id, comments use commentId. A wrong idKey would
      // repeat or skip rows, and the counts compared with the list's length would no longer match.
      referId = text(more.last().toObject().value(idKey));
    }
    return all;
  }

  // Records one sighting of a person without judging it. The same id may be recorded many times;
  // the comparison with the person's page comes after the lists have been read.
  void see(qint64 id, const QString& name, const QString& avatar, const QString& where, int fans = -1) {
    shown.push_back({id, name, avatar, fans, where});
  }

  // The picture at `url` is a PNG the service serves.
  void expectPicture(const QString& url, const std::string& where) {
    // The prefix must hold because the request path is made below by cutting the base URL off the
    // front: base plus "/files/images/people/3001.png" becomes "/files/images/people/3001.png".
    // Being an ASSERT inside a helper, a failure returns from this helper only and the calling
    // test continues.
    ASSERT_TRUE(url.startsWith(s_service->baseUrl() + "/files/")) << where << ": " << url.toStdString();
    if (pictures.contains(url)) return;
    // Entered before the fetch, so a picture shared by many rows is requested once per test, and a
    // bad one is reported once and not for each row.
    pictures.insert(url);
    const HttpReply reply = client->get(url.mid(s_service->baseUrl().size()).toUtf8());
    EXPECT_EQ(reply.status, 200) << where << ": " << url.toStdString();
    // Compares the first four bytes of the PNG signature. The hex escape ends at 89 because P is
    // no hexadecimal digit.
    EXPECT_TRUE(reply.body.startsWith("\x89PNG")) << where << ": " << url.toStdString();
  }

  static std::unique_ptr<LocalService> s_service;
  std::unique_ptr<ServiceClient> client;
  // Filled by see() and read back within one test. The framework builds a new fixture object for
  // each test, so nothing carries over.
  std::vector<Shown> shown;
  QSet<QString> pictures;
};

// Empty until SetUpTestSuite fills it; a static member of this kind needs this one definition
// outside the class.
std::unique_ptr<LocalService> CommunityConsistency::s_service;

const qint64 kBooks[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120};
const qint64 kProgrammes[] = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210};
// The people the tests walk through. The first test also requires each of them to turn up in at
// least one list, so an id added here must be shown somewhere in the community file, not merely
// exist in it.
const qint64 kPeople[] = {2001, 2002, 4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4011,
                          4012, 4013, 4014, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008,
                          3009, 3010, 3011, 3012, 3013, 3014};

// Works in two passes: the first collects sightings from the lists, the second opens each person's
// page and holds every sighting against it. A list added to the first pass needs only a call to
// see().
TEST_F(CommunityConsistency, EveryPersonOpensUnderOneNameAvatarAndCountsFromEveryList) {
  // People as the lists show them: fans and follows, comments and replies, group members
  // and posts, dynamics, letters, tips, search and recommendations.
  for (qint64 person : kPeople) {
    // With fans "0" the action lists whom the person follows, with "1" who follows them; the
    // second pass relies on the same meaning when it compares the lengths with attentionCount and
    // fansCount.
    for (const char* fans : {"0", "1"}) {
      for (const QJsonValue& v : allPages("snsresource/getUserFollowing", {{"userId", QString::number(person)}, {"fans", fans}}, "id")) {
        const QJsonObject o = v.toObject();
        // The default of -1 tells a row without a followerCount from one that says 0. Only the
        // latter is compared with the page.
        see(o.value("userId").toInteger(), o.value("nickName").toString(), o.value("cover").toString(),
            QStringLiteral("following of %1").arg(person), o.value("followerCount").toInt(-1));
      }
    }
  }
  for (const QJsonValue& g : listOf(call("group/getGroupList", {{"type", "3"}, {"id", "0"}}))) {
    const QString id = text(g.toObject().value("groupId"));
    for (const QJsonValue& v : allPages("group/getGroupUserList", {{"groupId", id}}, "activeTime")) {
      see(v.toObject().value("userId").toInteger(), v.toObject().value("nickName").toString(),
          v.toObject().value("headPic").toString(), "members of " + id, v.toObject().value("followerCount").toInt(-1));
    }
    for (const QJsonValue& v : allPages("group/getGroupContentList", {{"groupId", id}, {"type", "0"}}, "contentId")) {
      see(v.toObject().value("userId").toInteger(), v.toObject().value("userNick").toString(),
          v.toObject().value("userCover").toString(), "posts of " + id);
    }
  }
  for (const char* type : {"1", "2"}) {
    for (const QJsonValue& v : allPages("snsresource/getDynamicList", {{"type", type}, {"userId", "2001"}}, "contentId")) {
      see(v.toObject().value("userId").toInteger(), v.toObject().value("userNick").toString(),
          v.toObject().value("userCover").toString(), QStringLiteral("dynamics ") + type);
    }
  }
  for (const qint64 book : {101, 105, 113}) {
    for (const QJsonValue& v : allPages("interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", QString::number(book)}},
                                        "commentId", "list", "pageSize")) {
      const QJsonObject o = v.toObject();
      see(o.value("userId").toInteger(), o.value("nickName").toString(), o.value("cover").toString(), "comments of a book");
      // A replyUserId of 0 marks a comment that answers nobody. It has no conversation to follow,
      // so only replies go on from here.
      if (o.value("replyUserId").toInteger() == 0) continue;
      // A reply's conversation: the reply first, down to the comment it is under.
      QJsonArray conversation = allPages("interactclient/GetBookComment", {{"replyId", text(o.value("commentId"))}}, "commentId", "list", "pageSize");
      // A reply's conversation holds at least the reply and the comment it is under; with fewer
      // rows the checks of first and last below would mean nothing.
      ASSERT_GE(conversation.size(), 2);
      EXPECT_EQ(conversation.first().toObject().value("commentId").toInteger(), o.value("commentId").toInteger());
      EXPECT_EQ(conversation.last().toObject().value("replyUserId").toInteger(), 0);
      // The last row is the comment at the root. It answers nobody, so leaving it in would record
      // a person with id 0 in the loop below, and opening that person's page would then be
      // attempted.
      conversation.removeLast();
      for (const QJsonValue& r : conversation) {
        see(r.toObject().value("userId").toInteger(), r.toObject().value("nickName").toString(),
            r.toObject().value("cover").toString(), "replies");
        // Such a row gives the answered person's id and name but this check has no avatar for
        // them, hence the null string.
        see(r.toObject().value("replyUserId").toInteger(), r.toObject().value("replyNickName").toString(), QString(),
            "the one a reply answers");
      }
    }
  }
  for (const QJsonValue& v : allPages("notify/getLetterNotify", {}, "msgId")) {
    see(v.toObject().value("userId").toInteger(), v.toObject().value("userNick").toString(),
        v.toObject().value("userCover").toString(), "letters");
  }
  for (const QJsonValue& v : listOf(call("tradeclient/rewardList", {{"entityType", "4"}, {"entityId", "101"}, {"referId", "0"}, {"pageSize", "50"}}))) {
    see(v.toObject().value("userId").toInteger(), v.toObject().value("userName").toString(),
        v.toObject().value("cover").toString(), "tips");
  }
  for (const char* type : {"1", "2"}) {
    for (const QJsonValue& v : allPages("snsresource/getRecommendUsers", {{"type", type}}, "userId")) {
      see(v.toObject().value("userId").toInteger(), v.toObject().value("nickName").toString(),
          v.toObject().value("cover").toString(), QStringLiteral("recommended announcers ") + type,
          v.toObject().value("followerCount").toInt(-1));
    }
  }
  // This search is paged by number and not by a cursor, so it is called directly and not through
  // allPages.
  for (const QJsonValue& v : listOf(call("search/searchAnnouncer", {{"keyWord", "白露"}, {"pageNum", "1"}, {"pageSize", "20"}}))) {
    see(v.toObject().value("userId").toInteger(), v.toObject().value("nickName").toString(),
        v.toObject().value("cover").toString(), "search", v.toObject().value("followerCount").toInt(-1));
  }
  // Counts sightings, not people. Without it, lists that came back empty would let the comparison
  // below pass with nothing to compare.
  ASSERT_GT(shown.size(), 300u);

  // Each person once: their page, their lists and their avatar.
  std::map<qint64, QJsonObject> pages;
  QSet<qint64> seen;
  for (const Shown& s : shown) {
    const std::string where = s.where.toStdString() + ": " + std::to_string(s.id);
    // The page and the lists are read on the first sighting of an id only; later sightings are
    // compared with the stored page. With over 300 sightings of far fewer people this saves most
    // of the requests.
    if (!pages.count(s.id)) {
      const QJsonObject page = call("userclient/ClientGetUserInfo", {{"userId", QString::number(s.id)}});
      // Fatal, because the reply of a refused call has no name, avatar or counts, and each later
      // sighting of this person would fail for the same reason.
      ASSERT_EQ(page.value("status").toInt(-1), 0) << where;
      pages[s.id] = page;
      const QString id = QString::number(s.id);
      // The lists are walked to the end for these two counts, since a single page holds three rows
      // at most: a person with five fans needs two requests before the length can equal fansCount.
      EXPECT_EQ(page.value("fansCount").toInt(), allPages("snsresource/getUserFollowing", {{"userId", id}, {"fans", "1"}}, "id").size()) << where;
      EXPECT_EQ(page.value("attentionCount").toInt(), allPages("snsresource/getUserFollowing", {{"userId", id}, {"fans", "0"}}, "id").size()) << where;
      EXPECT_EQ(page.value("bookCount").toInt(), listOf(call("snsresource/getBookList", {{"userId", id}, {"referId", "0"}})).size()) << where;
      EXPECT_FALSE(page.value("nickname").toString().isEmpty()) << where;
      expectPicture(page.value("cover").toString(), where);
    }
    const QJsonObject& page = pages[s.id];
    EXPECT_EQ(s.name, page.value("nickname").toString()) << where;
    if (!s.avatar.isNull()) {
      EXPECT_EQ(s.avatar, page.value("cover").toString()) << where;
    }
    if (s.fans >= 0) {
      EXPECT_EQ(s.fans, page.value("fansCount").toInt()) << where;
    }
    seen.insert(s.id);
  }
  // The reverse of the loop above: that one shows that whoever is listed can be opened, this one
  // that nobody in kPeople is left out of the lists.
  for (qint64 person : kPeople) EXPECT_TRUE(seen.contains(person)) << person << " is shown by no list";
}

// A dynamic tells what was done to its own kind of entity: a programme is created or
// updated as a programme (2, 3), a book published or updated as a book (5, 6); comments,
// collections and shares (11-13) name either.
TEST_F(CommunityConsistency, EveryDynamicsActionSuitsItsEntity) {
  // Maps an entity type to the actions allowed on it. Action 5 on entity type 4 passes; the same
  // action on type 2 fails, as a programme has 2 and 3 in its place.
  const std::map<int, std::set<int>> kinds = {{2, {2, 3, 11, 12, 13}}, {4, {5, 6, 11, 12, 13}}};
  const QJsonArray feed = allPages("snsresource/getDynamicList", {{"type", "1"}}, "contentId");
  ASSERT_FALSE(feed.isEmpty());
  std::set<int> seen;
  for (const QJsonValue& v : feed) {
    const QJsonObject d = v.toObject();
    const int type = d.value("entityType").toInt(), kind = d.value("contentType").toInt();
    // Fatal because the next check uses kinds.at(), which throws for a type the map does not hold.
    ASSERT_TRUE(kinds.count(type)) << "dynamic " << d.value("contentId").toInteger() << " on entity type " << type;
    EXPECT_TRUE(kinds.at(type).count(kind)) << "dynamic " << d.value("contentId").toInteger() << ": action " << kind
                                            << " on entity type " << type;
    seen.insert(type);
  }
  // Both keys of the map must have occurred. A feed of books alone would pass each check above
  // without testing a programme.
  EXPECT_EQ(seen.size(), 2u) << "the feed holds books and programmes";
  // What a writer says fits what the row says they did (collected, shared), in everyone's;
  // and a work is collected once by each (a second would be a second collection of it).
  int checked = 0;
  for (qint64 person : kPeople) {
    // Started anew for each person, so two people may collect the same work. The key pairs type
    // and id, because an id identifies a work only together with its type.
    std::set<std::pair<int, qint64>> collected;
    for (const QJsonValue& v : allPages("snsresource/getDynamicList", {{"type", "3"}, {"userId", QString::number(person)}}, "contentId")) {
      const QString said = v.toObject().value("description").toString();
      const int kind = v.toObject().value("contentType").toInt();
      if (kind == 12) {
        const std::pair<int, qint64> work{v.toObject().value("entityType").toInt(), v.toObject().value("entityId").toInteger()};
        // insert() reports false in `second` when the pair is already present, which is the
        // repeated collection this looks for.
        EXPECT_TRUE(collected.insert(work).second) << person << " collects " << work.first << "/" << work.second
                                                   << " twice, again in dynamic " << text(v.toObject().value("contentId")).toStdString();
      }
      // The check goes from the words to the action only: a text that speaks of collecting must
      // belong to action 12, while a collection described in other words is accepted.
      if (said.contains(QStringLiteral("收藏"))) {
        EXPECT_EQ(kind, 12) << said.toStdString();
        ++checked;
      }
      if (said.contains(QStringLiteral("推荐给"))) {
        EXPECT_EQ(kind, 13) << said.toStdString();
        ++checked;
      }
    }
  }
  // Shows that at least one text contained one of the two phrases; if the wording in the community
  // file changed, the loop would otherwise check nothing and still pass.
  EXPECT_GT(checked, 0);
}

TEST_F(CommunityConsistency, BaiLuOpensAsHerselfWithHerWorksAndOnlyHerDynamics) {
  const QJsonObject page = call("userclient/ClientGetUserInfo", {{"userId", "3001"}});
  EXPECT_EQ(page.value("nickname").toString(), QStringLiteral("白露"));
  EXPECT_EQ(page.value("description").toString(), QStringLiteral("声音温柔的讲述者，爱读城市与海。"));
  // Only the end is compared because the front of the URL is the base URL of the running service.
  EXPECT_TRUE(page.value("cover").toString().endsWith("/files/images/people/3001.png"));
  EXPECT_EQ(page.value("bookCount").toInt(), 3);
  EXPECT_EQ(page.value("ablumnCount").toInt(), 1);
  const QJsonArray dynamics = allPages("snsresource/getDynamicList", {{"type", "3"}, {"userId", "3001"}}, "contentId");
  ASSERT_FALSE(dynamics.isEmpty());
  for (const QJsonValue& d : dynamics) EXPECT_EQ(d.toObject().value("userId").toInteger(), 3001);
  const QJsonArray found = listOf(call("search/searchAnnouncer", {{"keyWord", "白露"}, {"pageNum", "1"}, {"pageSize", "20"}}));
  // The name has to find her alone, so that first() below is certain to be her row. Her counts of
  // 3 and 1 must then be the same in the search as on her page.
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found.first().toObject().value("bookCount").toInt(), 3);
  EXPECT_EQ(found.first().toObject().value("ablumnCount").toInt(), 1);
}

TEST_F(CommunityConsistency, EveryGroupAndPostOpensUnderItsNameWithCountsOfItsLists) {
  QJsonArray groups = listOf(call("group/getGroupList", {{"type", "3"}, {"id", "0"}}));
  // Checked before the other two lists are appended, so the four groups must come from the first
  // list alone.
  ASSERT_GE(groups.size(), 4);
  // Rows of further lists are added without removing duplicates. A group found in several lists is
  // checked once for each row, which shows that each list gives the same name, cover and member
  // count as the detail.
  for (const QJsonValue& v : listOf(call("group/getRecommendList", {{"type", "2"}, {"size", "10"}, {"referId", "0"}, {"opType", "H"}}))) groups.append(v);
  for (const QJsonValue& v : listOf(call("group/getGroupList", {{"type", "2"}, {"size", "10"}, {"referId", "0"}, {"opType", "H"}}))) groups.append(v);
  for (const QJsonValue& v : groups) {
    const QJsonObject row = v.toObject();
    const QString id = text(row.value("groupId"));
    const std::string where = "group " + id.toStdString();
    const QJsonObject detail = call("group/getGroupDetail", {{"groupId", id}}).value("data").toObject();
    EXPECT_EQ(detail.value("groupName").toString(), row.value("groupName").toString()) << where;
    EXPECT_EQ(detail.value("cover").toString(), row.value("cover").toString()) << where;
    expectPicture(detail.value("cover").toString(), where);
    // The time is in milliseconds. A value in seconds, around 1.6 thousand million, would lie far
    // below the bound, which is about 1.58 million million.
    EXPECT_GT(detail.value("createTime").toInteger(), QDateTime(QDate(2020, 1, 1), QTime()).toMSecsSinceEpoch()) << where;
    const QJsonArray members = allPages("group/getGroupUserList", {{"groupId", id}}, "activeTime");
    EXPECT_EQ(detail.value("userCount").toInt(), members.size()) << where;
    EXPECT_EQ(row.value("userCount").toInt(), members.size()) << where;
    QSet<qint64> memberIds;
    // Collected so that the loop over the posts can require each writer to be a member of the
    // group.
    for (const QJsonValue& m : members) memberIds.insert(m.toObject().value("userId").toInteger());
    const QJsonArray posts = allPages("group/getGroupContentList", {{"groupId", id}, {"type", "0"}}, "contentId");
    EXPECT_EQ(detail.value("contentCount").toInt(), posts.size()) << where;
    int recommended = 0;
    for (const QJsonValue& pv : posts) {
      const QJsonObject post = pv.toObject();
      const QString pid = text(post.value("contentId"));
      EXPECT_EQ(post.value("groupId").toInteger(), id.toLongLong()) << where;
      EXPECT_TRUE(memberIds.contains(post.value("userId").toInteger())) << where << " post " << pid.toStdString();
      const QJsonObject opened = call("group/getGroupContentDetail", {{"contentId", pid}}).value("data").toObject();
      EXPECT_EQ(opened.value("contentId").toInteger(), pid.toLongLong());
      EXPECT_EQ(opened.value("description").toString(), post.value("description").toString());
      EXPECT_EQ(opened.value("userNick").toString(), post.value("userNick").toString());
      EXPECT_EQ(opened.value("likeCount").toInt(), post.value("likeCount").toInt());
      const QJsonArray comments = allPages("interactclient/GetBookComment", {{"entityType", "6"}, {"entityId", pid}}, "commentId", "list", "pageSize");
      // The number in the post's row must equal the full length of its list, in which replies are
      // rows of their own: two comments with one reply between them make 3.
      EXPECT_EQ(post.value("commentCount").toInt(), comments.size()) << "post " << pid.toStdString();
      if (post.contains("topicPic")) expectPicture(post.value("topicPic").toString(), "post " + pid.toStdString());
      // A post counts as a recommendation when its row names an entity. The total is held against
      // two independent sources below, the group's recommentCount and the length of its list of
      // type 5.
      recommended += post.contains("entityName") ? 1 : 0;
    }
    EXPECT_EQ(detail.value("recommentCount").toInt(), recommended) << where;
    EXPECT_EQ(allPages("group/getGroupContentList", {{"groupId", id}, {"type", "5"}}, "contentId").size(), recommended) << where;
    // The first post of the main page is the pinned one.
    ASSERT_FALSE(posts.isEmpty()) << where;
    EXPECT_EQ(posts.first().toObject().value("contentType").toInt(), 1) << where;
  }
}

TEST_F(CommunityConsistency, EveryCommentListHoldsItsOwnEntitysCommentsAndCountsThem) {
  struct Entity {
    QString type;
    qint64 id;
    int count;  // what the entity's own record says; -1: none to compare
  };
  // Gathered first, each with the count its own record gives, and then checked by one loop. The
  // type strings are what the comment action expects: 4 for books, 2 for programmes, 5 for
  // dynamics, 10 for what read/bookInfo describes.
  std::vector<Entity> entities;
  for (qint64 b : kBooks) {
    entities.push_back({"4", b, call("bookclient/ClientGetBookDetail", {{"id", QString::number(b)}}).value("commentCount").toInt(-1)});
  }
  for (qint64 p : kProgrammes) {
    entities.push_back({"2", p, call("snsresource/getAblumnDetail", {{"id", QString::number(p)}}).value("ablumn").toObject().value("commentCount").toInt(-1)});
  }
  for (const QJsonValue& d : allPages("snsresource/getDynamicList", {{"type", "1"}}, "contentId")) {
    // No -1 default here, unlike the other entities: a dynamic whose row has no count is taken to
    // have 0 comments, and its list must then be empty.
    entities.push_back({"5", d.toObject().value("contentId").toInteger(), d.toObject().value("commentCount").toInt()});
  }
  for (qint64 r : {501, 502, 503, 7101, 7155}) {
    entities.push_back({"10", r, call("read/bookInfo", {{"bookId", QString::number(r)}}).value("data").toObject().value("commentCount").toInt(-1)});
  }

  // Kept across the entities and not per list, so a comment id appearing under two of them is
  // caught. The check of a chapter's comments at the end uses it again.
  std::map<qint64, std::string> owner;  // comment id → its entity
  std::set<QString> texts;
  int allReplies = 0;
  for (const Entity& e : entities) {
    const std::string where = "entity " + e.type.toStdString() + "/" + std::to_string(e.id);
    const QJsonArray comments = allPages("interactclient/GetBookComment", {{"entityType", e.type}, {"entityId", QString::number(e.id)}},
                                         "commentId", "list", "pageSize");
    // Dynamics may have few comments or none; the other entities must have at least two.
    if (e.type != "5") {
      EXPECT_GE(comments.size(), 2) << where;
    }
    if (e.count >= 0) {
      EXPECT_EQ(e.count, comments.size()) << where;
    }
    // The list holds the comments and, as rows of their own, the replies under them: each
    // reply's conversation ends in a comment of the same list, which counts it.
    QStringList these;
    std::map<qint64, int> replyCounts;  // comment id → what its row says
    std::map<qint64, int> repliesListed;
    for (const QJsonValue& v : comments) {
      const QJsonObject c = v.toObject();
      const qint64 id = c.value("commentId").toInteger();
      // emplace() leaves an existing entry untouched and returns false, so the message can still
      // name the entity that listed this comment first.
      EXPECT_TRUE(owner.emplace(id, where).second) << where << ": comment " << id << " is also " << owner[id];
      these << c.value("commentContent").toString();
      if (c.value("replyUserId").toInteger() == 0) {
        replyCounts[id] = c.value("replyCount").toInt();
        if (e.type == "4" || e.type == "2" || e.type == "10") {
          EXPECT_GE(c.value("commentStar").toInt(), 1) << where;
        }
        continue;
      }
      EXPECT_FALSE(c.value("replyNickName").toString().isEmpty()) << where;
      const QJsonArray conversation = allPages("interactclient/GetBookComment", {{"replyId", QString::number(id)}}, "commentId", "list", "pageSize");
      ASSERT_GE(conversation.size(), 2) << where;
      EXPECT_EQ(conversation.first().toObject().value("commentId").toInteger(), id) << where;
      // Counts the reply for the root comment and not for the row it directly answers. With a
      // reply R1 under comment C and R2 answering R1, both conversations end in C, so C must say
      // 2.
      ++repliesListed[conversation.last().toObject().value("commentId").toInteger()];
    }
    for (const auto& [comment, n] : repliesListed) {
      // Checked before the lookup below, since operator[] would add a missing comment with a count
      // of 0 and blur the reason for the failure.
      ASSERT_TRUE(replyCounts.count(comment)) << where << ": a reply under comment " << comment << " of another list";
      EXPECT_EQ(replyCounts[comment], n) << where;
    }
    for (const auto& [comment, n] : repliesListed) allReplies += n;
    // Sorted so that two entities with the same comments in a different order still give the same
    // joined text.
    these.sort();
    // Entities without comments are left out: they would all join to the same empty text and be
    // reported as copies of each other.
    if (!these.isEmpty()) {
      EXPECT_TRUE(texts.insert(these.join('|')).second) << where << ": the same comments as another entity";
    }
  }
  EXPECT_GT(allReplies, 100);
  // What the world does not hold has no comments (not the fixtures' samples).
  for (const Pairs& pairs : {Pairs{{"entityType", "4"}, {"entityId", "99999"}}, Pairs{{"entityType", "3"}, {"entityId", "20101"}},
                             Pairs{{"replyId", "99999"}}}) {
    Pairs p = pairs;
    p.append({{"opType", "H"}, {"referId", "0"}, {"pageSize", "20"}});
    const QJsonObject reply = call("interactclient/GetBookComment", p);
    // An unknown entity or reply is no error to this action: the status is 0 and the list empty,
    // so both are checked.
    EXPECT_EQ(reply.value("status").toInt(-1), 0);
    EXPECT_TRUE(listOf(reply).isEmpty()) << pairs.first().second.toStdString() << ": " << QJsonDocument(reply).toJson().toStdString();
  }
  // A chapter's comments are its book's, on that chapter.
  const QJsonArray chapter = listOf(call("interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", "105"}, {"subEntityId", "10501"},
                                                                         {"opType", "H"}, {"referId", "0"}, {"pageSize", "20"}}));
  ASSERT_FALSE(chapter.isEmpty());
  for (const QJsonValue& v : chapter) {
    EXPECT_EQ(v.toObject().value("subEntityId").toInteger(), 10501);
    // Looks up the owner recorded when the lists of whole books were read, so the chapter's rows
    // must be the very comments that book 105 listed. An id not seen there gives an empty text and
    // fails.
    EXPECT_EQ(owner[v.toObject().value("commentId").toInteger()], "entity 4/105");
  }
}

// One long story on a single service: each part builds on what earlier parts wrote, as the count
// for book 101 shows, which stays at before + 1 to the end. Counts are read before a write and
// compared relative to that, so the numbers in the community file are free to change.
TEST(CommunityWrites, WhatTheDemoAccountWritesIsShownAtOnceWhereItBelongs) {
  LocalService service({QStringLiteral("--community"), kCommunity});
  ASSERT_TRUE(service.isRunning());
  ServiceClient client(service);
  const auto call = [&](const QString& action, Pairs pairs, const QString& token = kDemoToken) {
    if (!token.isEmpty()) pairs.append({QStringLiteral("token"), token});
    return client.signedGet(action, pairs).json();
  };
  // Reads one page of up to 20 rows. Both names of the page size are sent, because comment lists
  // read pageSize and the others size.
  const auto first = [&](const QString& action, Pairs pairs, const char* key = "list") {
    pairs.append({{"opType", "H"}, {"referId", "0"}, {"size", "20"}, {"pageSize", "20"}});
    return listOf(call(action, pairs), key);
  };
  const int before = call("bookclient/ClientGetBookDetail", {{"id", "101"}}).value("commentCount").toInt();

  // A comment with stars: first in its book's list, counted by the book.
  const QJsonObject added = call("interactclient/AddComment", {{"srcEntityId", "101"}, {"entityType", "4"}, {"commentContent", "老街的雨声录得真好"},
                                                               {"commentStar", "4"}, {"nickName", "小鲸鱼"}, {"type", "0"}});
  ASSERT_EQ(added.value("status").toInt(-1), 0);
  QJsonObject top = first("interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", "101"}}).first().toObject();
  EXPECT_EQ(top.value("commentId").toInteger(), added.value("commentId").toInteger());
  EXPECT_EQ(top.value("commentContent").toString(), QStringLiteral("老街的雨声录得真好"));
  EXPECT_EQ(top.value("commentStar").toInt(), 4);
  EXPECT_EQ(top.value("nickName").toString(), QStringLiteral("小鲸鱼"));
  EXPECT_EQ(call("bookclient/ClientGetBookDetail", {{"id", "101"}}).value("commentCount").toInt(), before + 1);

  // A reply to another listener's comment: first in the book's list after a reload, as a
  // row naming whom it answers; in the comment's conversation; counted by the book and by
  // the comment's row.
  const int before102 = call("bookclient/ClientGetBookDetail", {{"id", "102"}}).value("commentCount").toInt();
  QJsonObject other;
  for (const QJsonValue& v : first("interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", "102"}})) {
    // Takes the first row that answers nobody; isEmpty() keeps later matches from replacing it.
    // This row is also the record of the replyCount before the reply is written.
    if (other.isEmpty() && v.toObject().value("replyUserId").toInteger() == 0) other = v.toObject();
  }
  ASSERT_FALSE(other.isEmpty());
  const QString otherId = text(other.value("commentId"));
  // fatherId is what turns the comment into a reply, while srcEntityId remains the book, so the
  // book's own count rises as well.
  const QJsonObject reply = call("interactclient/AddComment", {{"srcEntityId", "102"}, {"entityType", "4"}, {"fatherId", otherId},
                                                               {"commentContent", "同感"}, {"commentStar", "5"}});
  ASSERT_EQ(reply.value("status").toInt(-1), 0);
  const QString replyId = text(reply.value("commentId"));
  const QJsonArray again = first("interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", "102"}});
  ASSERT_FALSE(again.isEmpty());
  const QJsonObject newest = again.first().toObject();
  EXPECT_EQ(text(newest.value("commentId")), replyId);
  EXPECT_EQ(newest.value("commentContent").toString(), QStringLiteral("同感"));
  EXPECT_EQ(newest.value("nickName").toString(), QStringLiteral("小鲸鱼"));
  EXPECT_EQ(newest.value("replyNickName").toString(), other.value("nickName").toString());
  EXPECT_EQ(newest.value("replyUserId").toInteger(), other.value("userId").toInteger());
  EXPECT_EQ(call("bookclient/ClientGetBookDetail", {{"id", "102"}}).value("commentCount").toInt(), before102 + 1);
  // Asked with the new reply's id: the conversation runs from that reply down to the comment it
  // answers.
  const QJsonArray replies = first("interactclient/GetBookComment", {{"replyId", replyId}});
  ASSERT_GE(replies.size(), 2);
  EXPECT_EQ(text(replies.first().toObject().value("commentId")), replyId);  // newest first
  EXPECT_EQ(text(replies.last().toObject().value("commentId")), otherId);
  for (const QJsonValue& v : again) {
    if (text(v.toObject().value("commentId")) == otherId) {
      // `other` still holds the row as it was before the reply, so a comment with 2 replies then
      // must say 3 now.
      EXPECT_EQ(v.toObject().value("replyCount").toInt(), other.value("replyCount").toInt() + 1);
    }
  }
  // Deleting it takes it out of the list and the counts again.
  ASSERT_EQ(call("interactclient/DelComment", {{"commentId", replyId}}).value("status").toInt(-1), 0);
  EXPECT_NE(text(first("interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", "102"}}).first().toObject().value("commentId")),
            replyId);
  EXPECT_EQ(call("bookclient/ClientGetBookDetail", {{"id", "102"}}).value("commentCount").toInt(), before102);

  // Refused writes leave the world as it was.
  EXPECT_EQ(call("interactclient/AddComment", {{"srcEntityId", "101"}, {"entityType", "4"}, {"commentContent", "   "}}).value("status").toInt(), 1);
  EXPECT_EQ(call("interactclient/AddComment", {{"srcEntityId", "101"}, {"entityType", "4"}, {"commentContent", "无名"}}, QString()).value("status").toInt(), 1);
  EXPECT_EQ(call("bookclient/ClientGetBookDetail", {{"id", "101"}}).value("commentCount").toInt(), before + 1);

  // A follow: the announcer's fans and the account's follows, and the page's counts; the
  // announcer row of the announcer's book says the same as the page.
  const auto bookAnnouncerFollowed = [&](const QString& token) {
    // Reads the first of the book's announcers, whom the steps below expect to be user 3002.
    // Without an announcer row or the field the result is -1, which matches neither 0 nor 1.
    return call("bookclient/ClientGetBookDetail", {{"id", "102"}}, token).value("users").toArray().first().toObject().value("isFollow").toInt(-1);
  };
  EXPECT_EQ(bookAnnouncerFollowed(kDemoToken), 0);
  const int fans = call("userclient/ClientGetUserInfo", {{"userId", "3002"}}).value("fansCount").toInt();
  // Type "1" follows and type "2", further down, withdraws the follow; after both, the fan count
  // has to be back at its first value.
  ASSERT_EQ(call("snsresource/addFollower", {{"userIds", "3002"}, {"type", "1"}}).value("status").toInt(-1), 0);
  const QJsonObject page = call("userclient/ClientGetUserInfo", {{"userId", "3002"}});
  EXPECT_EQ(page.value("fansCount").toInt(), fans + 1);
  EXPECT_EQ(page.value("isFollow").toInt(), 1);
  EXPECT_EQ(bookAnnouncerFollowed(kDemoToken), 1);
  EXPECT_EQ(bookAnnouncerFollowed(QString()), 0) << "nobody logged in follows nobody";
  // The newest follow stands first, so the row of 3002 must be on top at once.
  EXPECT_EQ(first("snsresource/getUserFollowing", {{"userId", "2001"}, {"fans", "0"}}).first().toObject().value("userId").toInteger(), 3002);
  ASSERT_EQ(call("snsresource/addFollower", {{"userIds", "3002"}, {"type", "2"}}).value("status").toInt(-1), 0);
  EXPECT_EQ(call("userclient/ClientGetUserInfo", {{"userId", "3002"}}).value("fansCount").toInt(), fans);
  EXPECT_EQ(bookAnnouncerFollowed(kDemoToken), 0);
  // 白露, whom the demo account follows in the file, is followed on her book's page too.
  EXPECT_EQ(call("bookclient/ClientGetBookDetail", {{"id", "101"}}).value("users").toArray().first().toObject().value("isFollow").toInt(-1), 1);

  // Joining a group and posting in it.
  const int members = call("group/getGroupDetail", {{"groupId", "1102"}}).value("data").toObject().value("userCount").toInt();
  // Must come before the join below: it shows that someone outside the group cannot post, with a
  // request that differs from the later accepted one only in its text.
  ASSERT_EQ(call("group/addGroupAudio", {{"groupId", "1102"}, {"type", "3"}, {"description", "还没加入就发帖"}}).value("status").toInt(), 1);
  ASSERT_EQ(call("group/addOrDeleteGroupUser", {{"groupId", "1102"}, {"opType", "1"}, {"userId", "2001"}}).value("status").toInt(-1), 0);
  const QJsonObject joined = call("group/getGroupDetail", {{"groupId", "1102"}}).value("data").toObject();
  EXPECT_EQ(joined.value("userCount").toInt(), members + 1);
  EXPECT_EQ(joined.value("role").toInt(), 3);
  bool listed = false;
  for (const QJsonValue& g : first("group/getGroupList", {{"type", "2"}})) listed = listed || g.toObject().value("groupId").toInteger() == 1102;
  EXPECT_TRUE(listed);
  const QJsonObject post = call("group/addGroupAudio", {{"groupId", "1102"}, {"type", "3"}, {"description", "今晚我猜船长"}});
  ASSERT_EQ(post.value("status").toInt(-1), 0);
  const QJsonArray posts = first("group/getGroupContentList", {{"groupId", "1102"}, {"type", "0"}});
  ASSERT_GE(posts.size(), 2);
  EXPECT_EQ(posts.at(1).toObject().value("description").toString(), QStringLiteral("今晚我猜船长"));  // below the pinned one
  int count = 0;
  QString referId = QStringLiteral("0");
  // Walks the group's posts in pages of four, up to 200 rows, instead of reading one page, because
  // contentCount covers the whole list.
  for (int page = 0; page < 50; ++page) {
    const QJsonArray more = listOf(call("group/getGroupContentList", {{"groupId", "1102"}, {"type", "0"}, {"size", "4"}, {"referId", referId},
                                                                      {"opType", page == 0 ? "H" : "T"}}));
    count += more.size();
    if (more.size() < 4) break;
    referId = text(more.last().toObject().value("contentId"));
  }
  EXPECT_EQ(call("group/getGroupDetail", {{"groupId", "1102"}}).value("data").toObject().value("contentCount").toInt(), count);

  // Liking it.
  const QString postId = text(post.value("data").toObject().value("contentId"));
  ASSERT_EQ(call("snsresource/snsAddLike", {{"entityType", "6"}, {"entityId", postId}, {"opType", "0"}}).value("status").toInt(-1), 0);
  // Exactly 1, not relative to an earlier count, since the post was written a moment ago and
  // nobody else has liked it.
  EXPECT_EQ(call("group/getGroupContentDetail", {{"contentId", postId}}).value("data").toObject().value("likeCount").toInt(), 1);

  // A letter: first in the conversation and the conversation first in the list.
  ASSERT_EQ(call("notify/addLetter", {{"userId", "4006"}, {"content", "今晚九点见"}}).value("status").toInt(-1), 0);
  const QJsonObject letters = call("notify/getLetterDetail", {{"userId", "4006"}, {"opType", "H"}, {"referId", "0"}, {"size", "10"}});
  EXPECT_EQ(letters.value("otherUserNick").toString(), QStringLiteral("木子"));
  EXPECT_EQ(listOf(letters, "msgList").first().toObject().value("content").toString(), QStringLiteral("今晚九点见"));
  EXPECT_EQ(listOf(letters, "msgList").first().toObject().value("userId").toInteger(), 2001);
  const QJsonObject session = first("notify/getLetterNotify", {}).first().toObject();
  EXPECT_EQ(session.value("userId").toInteger(), 4006);
  EXPECT_EQ(session.value("content").toString(), QStringLiteral("今晚九点见"));
}

// A world of its own for a test that writes: the service with the demo community, and
// signed calls as an account (the demo account unless another token is given).
struct FreshWorld {
  // Declared before the client, which is built from it. Members are constructed in order of
  // declaration and destroyed in reverse, so the service outlives the client. Nothing here checks
  // that it started; each test asserts isRunning() itself.
  LocalService service{QStringList{QStringLiteral("--community"), kCommunity}};
  ServiceClient client{service};
  QJsonObject call(const QString& action, Pairs pairs, const QString& token = kDemoToken) {
    if (!token.isEmpty()) pairs.append({QStringLiteral("token"), token});
    return client.signedGet(action, pairs).json();
  }
};

// A paid tip is the newest of the work's tipping records, and what the tipper said is the
// newest of its comments ("打赏<yuan>元！<message>"), counted by the work's detail and the
// newest of the tipper's dynamics.
TEST(CommunityWrites, ATipTheAccountBookTakesIsTheNewestOfItsWorksTippingRecordsAndComments) {
  FreshWorld world;
  ASSERT_TRUE(world.service.isRunning());
  const auto call = [&](const QString& action, Pairs pairs) { return world.call(action, std::move(pairs)); };
  const auto records = [&](const char* type, const char* id) {
    return listOf(call("tradeclient/rewardList", {{"entityType", type}, {"entityId", id}, {"referId", "0"}, {"pageSize", "50"}}));
  };
  const auto newestComment = [&](const char* type, const char* id) {
    return listOf(call("interactclient/GetBookComment", {{"entityType", type}, {"entityId", id}, {"opType", "H"}, {"referId", "0"}, {"pageSize", "20"}}))
        .first().toObject();
  };
  const auto newestDynamic = [&] {
    return listOf(call("snsresource/getDynamicList", {{"type", "3"}, {"userId", "2001"}, {"size", "4"}, {"referId", "0"}, {"opType", "H"}}))
        .first().toObject();
  };
  const auto commentCount = [&](const char* type, const char* id) {
    // The type is wrapped in a QByteArray because == on two const char* would compare addresses
    // and not text. Books and programmes keep their comment count in different actions, the latter
    // one level deeper under "ablumn".
    return QByteArray(type) == "4" ? call("bookclient/ClientGetBookDetail", {{"id", id}}).value("commentCount").toInt()
                                   : call("snsresource/getAblumnDetail", {{"id", id}}).value("ablumn").toObject().value("commentCount").toInt(-1);
  };
  struct Case {
    const char* orderType;
    const char* entityType;
    const char* entityId;
    // The price in fen as the request sends it, 100 to the yuan.
    const char* fen;
    // Carries the tipper's message as JSON. When it is empty the record's leaveMsg stays empty,
    // while the comment gets a standard sentence.
    const char* attach;
    QString message;
    // Whether coinPay accepts the payment. It does not say that the tip shows up: the last case is
    // paid and still appears in no list.
    bool paid;
    QString comment;  // the newest comment it leaves
  };
  // The comment names whole yuan, rounded down: 300 fen give 3 and 150 fen give 1. The tipping
  // record keeps the exact amount, so the second case must still show 150 there.
  const Case cases[] = {
      {"28", "4", "101", "300", R"({"leaveMsg":"雨声真好"})", QStringLiteral("雨声真好"), true, QStringLiteral("打赏3元！雨声真好")},
      {"29", "2", "201", "150", "", QString(), true, QStringLiteral("打赏1元！支持墨鲸听书，加油！")},
      {"28", "4", "102", "50000", "", QString(), false, {}},  // more than the 88 coins: no tip
      {"28", "4", "999999", "10", "", QString(), true, {}},    // a book the world lacks: paid, listed nowhere
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("tip to ") + c.entityType + "/" + c.entityId);
    // These four snapshots have to be taken before the order, as both outcomes are judged against
    // them: unchanged, or exactly one more.
    const QJsonArray before = records(c.entityType, c.entityId);
    const QJsonObject commentBefore = newestComment(c.entityType, c.entityId);
    const QJsonObject dynamicBefore = newestDynamic();
    const int countBefore = commentCount(c.entityType, c.entityId);
    // Numbers the orders TIP-1, TIP-2 and so on, so each case pays for an order of its own on the
    // shared service.
    const QString out = QStringLiteral("TIP-%1").arg(++n);
    // Placing the order succeeds in each case, even for the amount the account cannot pay; the
    // refusal comes only with coinPay below.
    ASSERT_EQ(call("tradeclient/order", {{"outOrderNo", out}, {"type", c.orderType}, {"id", c.entityId}, {"totalFee", c.fen}, {"attach", c.attach}})
                  .value("status").toInt(-1), 0);
    const QJsonObject paid = call("tradeclient/coinPay", {{"outOrderNo", out}, {"orderNo", ""}, {"totalFee", c.fen}});
    EXPECT_EQ(paid.value("status").toInt(-1) == 0, c.paid) << paid.value("msg").toString().toStdString();
    const QJsonArray after = records(c.entityType, c.entityId);
    // Two different reasons lead here: the payment was refused, or it was taken for a book that
    // does not exist. In both, the records, the comment, the count and the dynamic must equal the
    // snapshots.
    if (!c.paid || QByteArray(c.entityId) == "999999") {
      EXPECT_EQ(after.size(), before.size());
      EXPECT_EQ(newestComment(c.entityType, c.entityId), commentBefore);
      EXPECT_EQ(commentCount(c.entityType, c.entityId), countBefore);
      EXPECT_EQ(newestDynamic(), dynamicBefore);
      continue;
    }
    const QJsonObject said = newestComment(c.entityType, c.entityId);
    EXPECT_EQ(said.value("commentContent").toString(), c.comment);
    EXPECT_EQ(said.value("userId").toInteger(), 2001);
    // The tipper's own dynamics show the comment as any other comment on the work.
    const QJsonObject told = newestDynamic();
    EXPECT_EQ(told.value("contentType").toInt(-1), 11);
    EXPECT_EQ(text(told.value("entityType")), QString::fromLatin1(c.entityType));
    EXPECT_EQ(text(told.value("entityId")), QString::fromLatin1(c.entityId));
    EXPECT_EQ(told.value("description").toString(), c.comment);
    EXPECT_EQ(commentCount(c.entityType, c.entityId), countBefore + 1);
    ASSERT_EQ(after.size(), before.size() + 1);
    const QJsonObject top = after.first().toObject();
    EXPECT_EQ(top.value("userId").toInteger(), 2001);
    EXPECT_EQ(top.value("userName").toString(), QStringLiteral("小鲸鱼"));
    EXPECT_FALSE(top.value("cover").toString().isEmpty());
    EXPECT_EQ(text(top.value("amount")), QString::fromLatin1(c.fen));
    EXPECT_EQ(top.value("leaveMsg").toString(), c.message);
  }
}

// A like is one per account and entity: liking twice (the detail, then a list) counts one,
// withdrawing twice takes one away; every row of the entity, the detail and the lists, says
// whether the viewer likes it and the same count, and another account keeps its own like.
// A membership the account book sells marks the buyer's comments and replies as a member's,
// as the login and the user information do.
TEST(CommunityWrites, ABoughtMembershipMarksTheBuyersCommentsAndReplies) {
  LocalService service({QStringLiteral("--community"), kCommunity});
  ASSERT_TRUE(service.isRunning());
  ServiceClient client(service);
  const auto call = [&](const QString& action, Pairs pairs) {
    pairs.append({QStringLiteral("token"), kDemoToken});
    return client.signedGet(action, pairs).json();
  };
  // The member mark of the account's comment 811074 and of its reply 810054, each in its
  // conversation.
  const auto marks = [&] {
    QStringList seen;
    for (const qint64 id : {811074, 810054}) {
      // Stays -1 when the comment is not in its own conversation, so a missing row shows up as
      // "811074:-1" and cannot pass for a comment without the mark.
      int mark = -1;
      for (const QJsonValue& v : listOf(call("interactclient/GetBookComment", {{"replyId", QString::number(id)}, {"opType", "H"},
                                                                              {"referId", "0"}, {"pageSize", "20"}}))) {
        if (v.toObject().value("commentId").toInteger() == id) mark = v.toObject().value("isMember").toInt(-1);
      }
      seen << QStringLiteral("%1:%2").arg(id).arg(mark);
    }
    return seen;
  };
  // Confirms that neither row has the mark before the purchase; otherwise the final check could
  // pass without the purchase having any effect.
  ASSERT_EQ(marks(), (QStringList{"811074:0", "810054:0"}));
  // The service's own orderNo is taken from the reply, because the notification below refers to
  // the order by that number and not by outOrderNo.
  const QString order = call("tradeclient/order", {{"outOrderNo", "V-1"}, {"type", "23"}, {"num", "30"}, {"totalFee", "1200"}})
                            .value("data").toObject().value("orderNo").toString();
  ASSERT_EQ(call("tradeclient/ClientNotifyAppstore", {{"resultType", "0"}, {"orderNo", order}, {"appParams", "cmVjZWlwdA=="}})
                .value("status").toInt(-1), 0);
  // Fatal and placed before the last check, so a purchase that did not take effect is told apart
  // from comments that fail to show it.
  ASSERT_EQ(call("userclient/ClientGetUserInfo", {{"userId", "2001"}}).value("feeType").toInt(), 3);
  EXPECT_EQ(marks(), (QStringList{"811074:1", "810054:1"}));
}

TEST(CommunityWrites, ALikeIsOnePerAccountAndEveryRowShowsTheViewersState) {
  FreshWorld world;
  ASSERT_TRUE(world.service.isRunning());
  const QString other = QStringLiteral("demo-user-token-2002");  // likes the post and the comment in the file
  const auto call = [&](const QString& action, Pairs pairs, const QString& token = kDemoToken) {
    return world.call(action, std::move(pairs), token);
  };
  // Both values start at -1, which no row expected below has.
  struct Seen {
    int liked = -1;
    int count = -1;
  };
  // The entity as its rows show it to `token`: each row's liked state and count.
  const auto post = [&](const QString& token) {
    std::vector<Seen> rows;
    const QJsonObject detail = call("group/getGroupContentDetail", {{"contentId", "7404"}}, token).value("data").toObject();
    // Bit 8 of entityFlag says that the viewer likes the post, whatever other bits are set: 12
    // gives 1, 4 gives 0. The detail goes in first, so the test takes its starting count from
    // there.
    rows.push_back({(detail.value("entityFlag").toInt() & 8) ? 1 : 0, detail.value("likeCount").toInt(-1)});
    for (const char* type : {"0", "1", "7", "100"}) {
      for (const QJsonValue& v : listOf(call("group/getGroupContentList", {{"groupId", "1101"}, {"type", type}, {"userId", "3001"},
                                                                         {"opType", "H"}, {"referId", "0"}, {"size", "50"}}, token))) {
        const QJsonObject o = v.toObject();
        // A list that does not hold post 7404 adds nothing. Leaving it out is allowed here; the
        // test asks only for at least two rows in total.
        if (o.value("contentId").toInteger() == 7404) rows.push_back({(o.value("entityFlag").toInt() & 8) ? 1 : 0, o.value("likeCount").toInt(-1)});
      }
    }
    return rows;
  };
  const auto comment = [&](qint64 id, const QString& token) {
    std::vector<Seen> rows;
    // Reads the book's list in both of its modes. One goes by referId and the other may go by
    // pageNum, so both are sent, and the page size of 100 leaves room for the wanted row on the
    // first page.
    for (const char* op : {"H", "SC"}) {
      for (const QJsonValue& v : listOf(call("interactclient/GetBookComment", {{"entityType", "4"}, {"entityId", "101"}, {"opType", op},
                                                                             {"referId", "0"}, {"pageNum", "1"}, {"pageSize", "100"}}, token))) {
        const QJsonObject o = v.toObject();
        if (o.value("commentId").toInteger() == id) rows.push_back({o.value("isLike").toInt(-1), o.value("likeCounts").toInt(-1)});
      }
    }
    for (const QJsonValue& v : listOf(call("interactclient/GetBookComment", {{"replyId", QString::number(id)}, {"opType", "H"},
                                                                           {"referId", "0"}, {"pageSize", "100"}}, token))) {
      const QJsonObject o = v.toObject();
      if (o.value("commentId").toInteger() == id) rows.push_back({o.value("isLike").toInt(-1), o.value("likeCounts").toInt(-1)});
    }
    return rows;
  };
  struct Case {
    const char* what;
    const char* entityType;
    qint64 id;
    // Reads the rows again on each call for the given token, so one loop can serve posts, comments
    // and replies. The lambdas below refer to locals of this test and must not outlive it.
    std::function<std::vector<Seen>(const QString&)> rows;
    bool otherLikes;  // the other account likes it in the file
  };
  const Case cases[] = {
      {"a group post", "6", 7404, post, true},
      {"a comment", "8", 811113, [&](const QString& t) { return comment(811113, t); }, true},
      {"a reply", "8", 811115, [&](const QString& t) { return comment(811115, t); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Seen> before = c.rows(kDemoToken);
    // With a single row, the claim that lists and detail agree would not be tested. It also makes
    // front() on the next line valid.
    ASSERT_GE(before.size(), 2u) << "the entity shows in a list and its detail";
    const int count = before.front().count;
    const auto expectRows = [&](const QString& token, int liked, int likes) {
      for (const Seen& row : c.rows(token)) {
        EXPECT_EQ(row.liked, liked);
        EXPECT_EQ(row.count, likes);
      }
    };
    // Before anything is sent, each row must show no like by the demo account and the count of the
    // first row, so the rows agree with each other from the start.
    expectRows(kDemoToken, 0, count);
    const auto send = [&](const char* op) {
      return call("snsresource/snsAddLike", {{"entityType", c.entityType}, {"entityId", QString::number(c.id)}, {"opType", op}});
    };
    // With 5 likes at first, the first round gives 6 and the second must give 6 again. The loop
    // that withdraws goes to 5 and stays there.
    for (int twice = 0; twice < 2; ++twice) {
      const QJsonObject liked = send("0");
      ASSERT_EQ(liked.value("status").toInt(-1), 0);
      EXPECT_EQ(liked.value("data").toObject().value("likeCount").toInt(), count + 1);
      expectRows(kDemoToken, 1, count + 1);
    }
    // The other account sees the shared count rise, but its own liked state has to remain what the
    // community file gives it.
    expectRows(other, c.otherLikes ? 1 : 0, count + 1);
    for (int twice = 0; twice < 2; ++twice) {
      ASSERT_EQ(send("1").value("status").toInt(-1), 0);
      expectRows(kDemoToken, 0, count);
    }
    expectRows(other, c.otherLikes ? 1 : 0, count);
    EXPECT_EQ(call("snsresource/snsAddLike", {{"entityType", c.entityType}, {"entityId", QString::number(c.id)}, {"opType", "0"}}, QString())
                  .value("status").toInt(), 1) << "nobody logged in likes nothing";
    expectRows(kDemoToken, 0, count);
  }
}

// What the account writes is among its dynamics, and among the feed of those it follows,
// newest first as the world's: a comment on a book or programme, a post in a group (sharing
// what it recommends, else the post with its group). Deleting the comment or post takes its
// dynamic away.
TEST(CommunityWrites, TheAccountsCommentsAndPostsAreItsNewestDynamics) {
  FreshWorld world;
  ASSERT_TRUE(world.service.isRunning());
  const auto call = [&](const QString& action, Pairs pairs) { return world.call(action, std::move(pairs)); };
  const auto dynamics = [&](const char* type) {
    QJsonArray all;
    QString referId = QStringLiteral("0");
    // Pages of four, up to 400 rows. The two sizes taken below are compared exactly after the
    // writes, so the list must be read to its end.
    for (int page = 0; page < 100; ++page) {
      const QJsonArray more = listOf(call("snsresource/getDynamicList", {{"type", type}, {"userId", "2001"}, {"size", "4"}, {"referId", referId},
                                                                        {"opType", page == 0 ? "H" : "T"}}));
      for (const QJsonValue& v : more) all.append(v);
      if (more.size() < 4) break;
      referId = text(more.last().toObject().value("contentId"));
    }
    return all;
  };
  // Taken before the first write: the checks below expect exactly four more rows in both lists,
  // although five things are written, because the reply adds none.
  const qsizetype ownBefore = dynamics("3").size();
  const qsizetype feedBefore = dynamics("2").size();

  const QJsonObject commented = call("interactclient/AddComment", {{"srcEntityId", "103"}, {"entityType", "4"}, {"commentContent", "雾里的灯塔写得真好"}});
  ASSERT_EQ(commented.value("status").toInt(-1), 0);
  const QJsonObject onProgramme = call("interactclient/AddComment", {{"srcEntityId", "202"}, {"entityType", "2"}, {"commentContent", "每期都追"}});
  ASSERT_EQ(onProgramme.value("status").toInt(-1), 0);
  ASSERT_EQ(call("interactclient/AddComment", {{"srcEntityId", "103"}, {"entityType", "4"}, {"fatherId", text(commented.value("commentId"))},
                                               {"commentContent", "补一句"}}).value("status").toInt(-1), 0);  // a reply: no dynamic
  const QJsonObject posted = call("group/addGroupAudio", {{"groupId", "1101"}, {"type", "3"}, {"description", "今晚一起听海风与灯塔"}});
  ASSERT_EQ(posted.value("status").toInt(-1), 0);
  // The entityType and entityId make this post a recommendation of book 106, which the dynamics
  // show as a share of that book and not as a post in the group.
  const QJsonObject shared = call("group/addGroupAudio", {{"groupId", "1101"}, {"type", "3"}, {"description", "推荐这本"},
                                                          {"entityType", "4"}, {"entityId", "106"}});
  ASSERT_EQ(shared.value("status").toInt(-1), 0);

  struct Expected {
    int kind;
    int entityType;
    qint64 entityId;
    QString text;
    QString entityName;
  };
  // In reverse order of the writes, as the newest comes first. The plain post is the special one:
  // its kind is 0, its entity is the post itself (type 6 and its own contentId), and its name is
  // that of the group.
  const Expected newest[] = {
      {13, 4, 106, QStringLiteral("推荐这本"), call("bookclient/ClientGetBookDetail", {{"id", "106"}}).value("name").toString()},
      {0, 6, posted.value("data").toObject().value("contentId").toInteger(), QStringLiteral("今晚一起听海风与灯塔"), QStringLiteral("夜读会")},
      {11, 2, 202, QStringLiteral("每期都追"), call("snsresource/getAblumnDetail", {{"id", "202"}}).value("ablumn").toObject().value("name").toString()},
      {11, 4, 103, QStringLiteral("雾里的灯塔写得真好"), call("bookclient/ClientGetBookDetail", {{"id", "103"}}).value("name").toString()},
  };
  for (const char* type : {"3", "2"}) {
    SCOPED_TRACE(std::string("dynamics of type ") + type);
    const QJsonArray all = dynamics(type);
    // Fatal because the loop below reads the first four rows by index.
    ASSERT_EQ(all.size(), (QByteArray(type) == "3" ? ownBefore : feedBefore) + 4);
    for (int i = 0; i < 4; ++i) {
      const QJsonObject d = all.at(i).toObject();
      EXPECT_EQ(d.value("userId").toInteger(), 2001);
      EXPECT_EQ(d.value("userNick").toString(), QStringLiteral("小鲸鱼"));
      EXPECT_EQ(d.value("contentType").toInt(-1), newest[i].kind) << i;
      EXPECT_EQ(d.value("entityType").toInt(), newest[i].entityType) << i;
      EXPECT_EQ(d.value("entityId").toInteger(), newest[i].entityId) << i;
      EXPECT_EQ(d.value("description").toString(), newest[i].text) << i;
      EXPECT_FALSE(newest[i].entityName.isEmpty());
      EXPECT_EQ(d.value("entityName").toString(), newest[i].entityName) << i;
      EXPECT_FALSE(d.value("entityCover").toString().isEmpty()) << i;
    }
    for (qsizetype i = 1; i < all.size(); ++i) {
      // Equal times are accepted, since writes that follow each other this closely can carry the
      // same millisecond.
      EXPECT_GE(all.at(i - 1).toObject().value("createTime").toInteger(), all.at(i).toObject().value("createTime").toInteger()) << i;
    }
  }
  // The post's dynamic counts the comments written under the post, as the post's rows do.
  const QString postId = text(posted.value("data").toObject().value("contentId"));
  ASSERT_EQ(call("interactclient/AddComment", {{"srcEntityId", postId}, {"entityType", "6"}, {"commentContent", "一起"}})
                .value("status").toInt(-1), 0);
  // Index 1 is the plain post, as the recommendation written after it stands at 0. The comment
  // under the post is no dynamic of its own here; it would otherwise have moved both down by one.
  EXPECT_EQ(dynamics("3").at(1).toObject().value("commentCount").toInt(-1), 1);
  // Its detail opens, and takes comments as any dynamic.
  const QString own = text(dynamics("3").first().toObject().value("contentId"));
  EXPECT_EQ(call("snsresource/getDynamicDetail", {{"contentId", own}}).value("data").toObject().value("description").toString(),
            QStringLiteral("推荐这本"));

  // Deleted, the comment and the post take their dynamics with them.
  ASSERT_EQ(call("interactclient/DelComment", {{"commentId", text(commented.value("commentId"))}}).value("status").toInt(-1), 0);
  // With type "1" the id is that of a group post; without a type, as another test uses the action,
  // it is the id of a dynamic.
  ASSERT_EQ(call("snsresource/delDynamic", {{"id", text(shared.value("data").toObject().value("contentId"))}, {"type", "1"}}).value("status").toInt(-1), 0);
  const QJsonArray left = dynamics("3");
  // Four were added and two have gone with what they told of. The two left, the plain post and the
  // comment on the programme, move up to the front in their old order.
  ASSERT_EQ(left.size(), ownBefore + 2);
  EXPECT_EQ(left.at(0).toObject().value("description").toString(), QStringLiteral("今晚一起听海风与灯塔"));
  EXPECT_EQ(left.at(1).toObject().value("description").toString(), QStringLiteral("每期都追"));
  EXPECT_EQ(call("snsresource/getDynamicDetail", {{"contentId", own}}).value("status").toInt(), 1);
}

TEST(CommunityFile, ACommunityNamingSomeoneTheCatalogueLacksIsRefusedAtStart) {
  QFile file(kCommunity);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  QJsonArray groups = root.value("groups").toArray();
  QJsonObject group = groups.first().toObject();
  QJsonArray members = group.value("members").toArray();
  // Adds a member whom the catalogue does not know. Qt's JSON values are copies, so each changed
  // level has to be put back into the one above: members into group, group into groups, groups
  // into root. Without any one of these the file written would equal the original.
  members.append(9999);
  group.insert("members", members);
  groups.replace(0, group);
  root.insert("groups", groups);
  const QString path = testRoot() + QStringLiteral("/broken-community.json");
  QFile broken(path);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write(QJsonDocument(root).toJson());
  // Closed before the service starts, so that the buffered text is on disk when it is read.
  broken.close();

  QProcess service;
  service.start(QStringLiteral(ZQ_SERVICE_PROGRAM), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--community"), path});
  // The service is expected to end by itself, so the wait has a limit. NotRunning is also the
  // state of a process that could not be started; the exit code and the message checked next tell
  // the two apart.
  ASSERT_TRUE(spinUntil([&] { return service.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(service.exitCode(), 1);
  EXPECT_TRUE(service.readAllStandardError().contains("9999 is no person of the catalogue"));
}

}  // namespace community_consistency

namespace community_consistency {

TEST(CommunityWrites, APostKeepsItsPictureAndADeletedPostIsGoneFromEveryList) {
  FreshWorld world;
  ASSERT_TRUE(world.service.isRunning());
  const auto call = [&](const QString& action, Pairs pairs) { return world.call(action, std::move(pairs)); };
  const auto feed = [&] {
    return listOf(call("group/getGroupContentList", {{"groupId", "1101"}, {"type", "0"}, {"opType", "H"}, {"referId", "0"}, {"size", "50"}}));
  };
  const auto postsIn = [&] { return call("group/getGroupDetail", {{"groupId", "1101"}}).value("data").toObject().value("contentCount").toInt(); };
  const auto rowOf = [&](const QString& id) {
    for (const QJsonValue& v : feed()) {
      // Searches the first 50 posts of the group only. An empty object stands for a post that is
      // not listed, which the test uses to check that a deletion worked.
      if (text(v.toObject().value("contentId")) == id) return v.toObject();
    }
    return QJsonObject();
  };
  const int before = postsIn();

  // The picture goes to the file store first, as the app sends it; the post names its file.
  const QByteArray picture = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray("a picture of the evening", 24);
  const QJsonObject stored = world.client.storeFile("demo-post-image-token", "evening.png", picture).json();
  const QString fileId = text(stored.value("fileId"));
  ASSERT_FALSE(fileId.isEmpty()) << QJsonDocument(stored).toJson().toStdString();

  const QJsonObject added = call("group/addGroupAudio", {{"groupId", "1101"}, {"type", "3"}, {"desc", "傍晚的河边"}, {"fileId", fileId}});
  ASSERT_EQ(added.value("status").toInt(-1), 0) << added.value("msg").toString().toStdString();
  const QString postId = text(added.value("data").toObject().value("contentId"));
  // The URL in the feed is the reference: the detail and getPicture must give the same one, and
  // fetching it must return the bytes that were stored.
  const QString shown = rowOf(postId).value("topicPic").toString();
  ASSERT_TRUE(shown.startsWith(world.service.baseUrl() + "/files/")) << shown.toStdString();
  EXPECT_EQ(call("group/getGroupContentDetail", {{"contentId", postId}}).value("data").toObject().value("topicPic").toString(), shown);
  EXPECT_EQ(call("snsresource/getPicture", {{"entityId", postId}, {"entityType", "6"}}).value("picUrl").toString(), shown);
  EXPECT_EQ(world.client.get(shown.mid(world.service.baseUrl().size()).toUtf8()).body, picture);
  EXPECT_EQ(postsIn(), before + 1);
  // A file id the store never gave is refused, and nothing is posted.
  EXPECT_EQ(call("group/addGroupAudio", {{"groupId", "1101"}, {"type", "3"}, {"desc", "没有的图"}, {"fileId", "123456789"}}).value("status").toInt(), 1);
  EXPECT_EQ(postsIn(), before + 1);

  // A comment on it, then deleting it: gone from the feed, its detail, its comments and the
  // group's count, and the member's own list; another's post cannot be deleted.
  ASSERT_EQ(call("interactclient/AddComment", {{"srcEntityId", postId}, {"entityType", "6"}, {"commentContent", "好看"}}).value("status").toInt(-1), 0);
  EXPECT_EQ(call("snsresource/delDynamic", {{"id", "7404"}, {"type", "1"}, {"groupId", "1101"}}).value("status").toInt(), 1);
  EXPECT_FALSE(rowOf("7404").isEmpty());
  ASSERT_EQ(call("snsresource/delDynamic", {{"id", postId}, {"type", "1"}, {"groupId", "1101"}}).value("status").toInt(-1), 0);
  EXPECT_TRUE(rowOf(postId).isEmpty());
  EXPECT_EQ(postsIn(), before);
  EXPECT_NE(call("group/getGroupContentDetail", {{"contentId", postId}}).value("status").toInt(), 0);
  EXPECT_TRUE(listOf(call("interactclient/GetBookComment", {{"entityType", "6"}, {"entityId", postId}, {"opType", "H"}, {"referId", "0"}, {"pageSize", "20"}}))
                  .isEmpty());
  for (const QJsonValue& v : listOf(call("group/getGroupContentList", {{"groupId", "1101"}, {"type", "100"}, {"userId", "2001"}, {"opType", "H"},
                                                                        {"referId", "0"}, {"size", "50"}}))) {
    EXPECT_NE(text(v.toObject().value("contentId")), postId);
  }
  // Deleting the same post again has to fail, as it no longer exists.
  EXPECT_NE(call("snsresource/delDynamic", {{"id", postId}, {"type", "1"}, {"groupId", "1101"}}).value("status").toInt(), 0);

  // One of the account's own dynamics goes the same way; another's stays.
  const auto ownDynamics = [&] {
    return listOf(call("snsresource/getDynamicList", {{"type", "3"}, {"userId", "2001"}, {"opType", "H"}, {"referId", "0"}, {"size", "50"}}));
  };
  const int dynamics = ownDynamics().size();
  ASSERT_GT(dynamics, 0);
  const QString dynamicId = text(ownDynamics().first().toObject().value("contentId"));
  const QJsonObject others = listOf(call("snsresource/getDynamicList", {{"type", "1"}, {"opType", "H"}, {"referId", "0"}, {"size", "1"}})).first().toObject();
  // Makes sure that the first row of the general feed belongs to someone else, so the refusal on
  // the next line is about another person's dynamic.
  ASSERT_NE(others.value("userId").toInteger(), 2001);
  EXPECT_EQ(call("snsresource/delDynamic", {{"id", text(others.value("contentId"))}}).value("status").toInt(), 1);
  ASSERT_EQ(call("snsresource/delDynamic", {{"id", dynamicId}}).value("status").toInt(-1), 0);
  EXPECT_EQ(ownDynamics().size(), dynamics - 1);
  EXPECT_NE(call("snsresource/getDynamicDetail", {{"contentId", dynamicId}}).value("status").toInt(), 0);
}

TEST(CommunityWrites, ACommentNoticeNamesWhatItIsOnAndOpensTheReplyItQuotes) {
  FreshWorld world;
  ASSERT_TRUE(world.service.isRunning());
  const auto call = [&](const QString& action, Pairs pairs) { return world.call(action, std::move(pairs)); };
  // Asks for up to 100 notices in one page, which the loop below then checks one by one.
  const QJsonArray notices = listOf(call("notify/getCommentNotify", {{"opType", "H"}, {"referId", "0"}, {"size", "100"}}));
  ASSERT_FALSE(notices.isEmpty());
  QSet<int> kinds;
  for (const QJsonValue& v : notices) {
    const QJsonObject n = v.toObject();
    const std::string where = "notice " + text(n.value("msgId")).toStdString();
    kinds.insert(n.value("cEntityType").toInt());
    EXPECT_FALSE(n.value("entityName").toString().isEmpty()) << where << " on " << n.value("cEntityType").toInt();
    // A comment on the account's own item opens alone; a reply quotes what it answers.
    if (n.value("commentType").toInt() == 0) {
      EXPECT_NE(n.value("userId").toInteger(), 2001) << where;
      EXPECT_FALSE(n.contains("pContent")) << where;
      continue;
    }
    EXPECT_FALSE(n.value("pContent").toString().isEmpty()) << where;
    // Its comment is the reply it quotes: that reply's conversation starts with it.
    const QJsonArray conversation = listOf(call("interactclient/GetBookComment", {{"replyId", text(n.value("commentId"))}, {"opType", "H"},
                                                                                 {"referId", "0"}, {"pageSize", "50"}}));
    ASSERT_FALSE(conversation.isEmpty()) << where;
    EXPECT_EQ(conversation.first().toObject().value("commentContent").toString(), n.value("content").toString()) << where;
  }
  // At least one of the two kinds must be present, so that the name check above was also made for
  // something other than a work.
  EXPECT_TRUE(kinds.contains(5) || kinds.contains(6)) << "the notices include replies under dynamics or posts";
}

// A person's row names what they listened to lately, or leaves the title out for someone
// who has listened to nothing (the app then says so): an empty title would stand after
// "最近常听：" as if it were one.
TEST(CommunityWrites, APersonRowWithoutRecentListeningHasNoRecentTitle) {
  FreshWorld world;
  ASSERT_TRUE(world.service.isRunning());
  // 3009 has neither a dynamic nor a comment on any work.
  ASSERT_EQ(world.call("snsresource/addFollower", {{"userIds", "3009"}, {"type", "1"}}).value("status").toInt(-1), 0);
  const std::vector<std::pair<const char*, Pairs>> lists = {
      {"snsresource/getUserFollowing", {{"userId", "2001"}, {"fans", "0"}, {"referId", "0"}, {"size", "50"}}},
      {"snsresource/getRecommendUsers", {{"type", "2"}, {"referId", "0"}, {"size", "50"}}},
  };
  for (const auto& [action, pairs] : lists) {
    SCOPED_TRACE(action);
    // Each flag shows that its kind of row was really met. Without them, a list lacking 3009, or
    // one in which nobody has a title, would pass.
    bool quiet = false, listening = false;
    for (const QJsonValue& v : listOf(world.call(action, pairs))) {
      const QJsonObject row = v.toObject();
      if (row.value("userId").toInteger() == 3009) {
        quiet = true;
        EXPECT_FALSE(row.contains("entityName")) << QJsonDocument(row).toJson(QJsonDocument::Compact).toStdString();
      } else if (row.value("userId").toInteger() != 2001) {
        listening = listening || !row.value("entityName").toString().isEmpty();
        EXPECT_FALSE(row.contains("entityName") && row.value("entityName").toString().isEmpty()) << row.value("userId").toInteger();
      }
    }
    EXPECT_TRUE(quiet) << "the row of 3009 is listed";
    EXPECT_TRUE(listening) << "the others' rows name what they listened to";
  }
}

}  // namespace community_consistency
