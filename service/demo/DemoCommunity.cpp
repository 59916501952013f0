/*
 * Turns the community's JSON file into a Community whose references have been looked up, or into
 * nothing plus one error text. load passes one record after another to a CommunityReader, whose
 * helpers convert a field, look up the person or entity it names and note a fault without
 * stopping. Groups must be read before posts, and posts and dynamics before comments, since those
 * lookups search the half-filled Community. After a fault, reading still runs to the end with
 * placeholder values, and the test at the end of load discards the result.
 */
#include "DemoCommunity.h"

#include "DemoCatalogue.h"
#include "ReaderCatalogue.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zqs::demo {

namespace {

// Reads records and notes the first fault, naming where it is.
class CommunityReader : public WorldReader {
 public:
  // Both worlds are kept by address and must outlive the reader. A null reader world is allowed
  // and switches off the lookup of reader books.
  CommunityReader(const Catalogue& catalogue, const ReaderCatalogue* reader) : m_catalogue(catalogue), m_reader(reader) {}

  // A missing key counts as a fault, because an undefined value is no string; an empty text
  // passes. After a fault the result is empty, and the caller carries on with it.
  QString text(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString()) fail(where + QStringLiteral(": \"%1\" must be a text").arg(QLatin1String(key)));
    return v.toString();
  }

  // The key is fixed to "time". A missing or non-text value becomes an empty string, which
  // communityTime turns into an invalid time, so one test covers absent and malformed times.
  QDateTime time(const QJsonObject& o, const QString& where) {
    const QDateTime t = communityTime(o.value(QLatin1String("time")).toString());
    if (!t.isValid()) fail(where + QStringLiteral(": \"time\" must be \"yyyy-MM-dd HH:mm:ss\""));
    return t;
  }

  // The id is returned even when it names no one, so callers can go on filling their record; the
  // noted fault makes load drop it later.
  qint64 person(const QJsonValue& v, const QString& where) {
    const qint64 id = v.toInteger();
    // toInteger gives 0 for a value that is not a number, so isDouble is tested as well: a text
    // such as "12" is refused whatever ids the catalogue holds.
    if (!v.isDouble() || !m_catalogue.person(id)) fail(where + QStringLiteral(": %1 is no person of the catalogue").arg(id));
    return id;
  }

  // A missing list is an empty one, while null or a single number is a fault. Order and repeated
  // ids are kept as the file gives them.
  std::vector<qint64> people(const QJsonValue& v, const QString& where) {
    std::vector<qint64> out;
    if (!v.isUndefined() && !v.isArray()) fail(where + QStringLiteral(": a list of people is expected"));
    for (const QJsonValue& p : v.toArray()) out.push_back(person(p, where));
    return out;
  }

  // An entity the world holds: books (and, with a section, that book's chapter),
  // programmes, reader books, and the dynamics and posts read before the comments.
  void entity(int type, qint64 id, qint64 section, const Community& c, const QString& where) {
    // Stays false for a type without a case below, such as kCollection, so that type is reported
    // like an unknown id. The entity:: names still reach the namespace although this method has
    // the same name, because lookup before :: ignores functions.
    bool found = false;
    switch (type) {
      case entity::kBook: {
        const Book* b = m_catalogue.book(id);
        // Section 0 means the book as a whole. Another value must be the id of a chapter of this
        // very book: a chapter's id under a different book is refused even though the chapter
        // exists.
        found = b && (section == 0 || std::any_of(b->chapters.begin(), b->chapters.end(),
                                                  [&](const Track& t) { return t.id == section; }));
        break;
      }
      case entity::kProgramme:
        found = m_catalogue.programme(id) != nullptr && section == 0;
        break;
      case entity::kReaderBook:
        // Without the reader's world its books cannot be checked; they are taken as they are.
        found = !m_reader || m_reader->book(id) != nullptr;
        break;
      // Dynamics and posts are searched in what load has stored so far, so a record can refer only
      // to ones read before it, and not to itself.
      case entity::kDynamic:
        found = c.dynamic(id) != nullptr;
        break;
      case entity::kPost:
        found = c.post(id) != nullptr;
        break;
      default:
        break;
    }
    if (!found) fail(where + QStringLiteral(": entity %1 of type %2 (section %3) is not in the world").arg(id).arg(type).arg(section));
  }

 private:
  const Catalogue& m_catalogue;
  const ReaderCatalogue* m_reader;
};

// Returns the first match, or null. The pointer leads into the vector, so it is good only until
// that vector grows or goes away.
template <class T>
const T* communityFind(const std::vector<T>& list, qint64 id) {
  const auto it = std::find_if(list.begin(), list.end(), [id](const T& t) { return t.id == id; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

QDateTime communityTime(const QString& text) {
  QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!t.isValid()) return {};
  // fromString yields a local time. setTimeSpec relabels it without converting, so "2024-03-01
  // 08:00:00" becomes 08:00 UTC on a machine in any time zone.
  t.setTimeSpec(Qt::UTC);
  return t;
}

const Group* Community::group(qint64 id) const { return communityFind(groups, id); }
const Post* Community::post(qint64 id) const { return communityFind(posts, id); }
const Dynamic* Community::dynamic(qint64 id) const { return communityFind(dynamics, id); }

std::optional<Community> Community::load(const QString& path, const Catalogue& catalogue, const ReaderCatalogue* reader,
                                         QString* error) {
  // Nothing has been parsed yet if this fails, so the text that readWorldFile left in error is
  // passed on as it is.
  const std::optional<QJsonObject> file = readWorldFile(path, error);
  if (!file) return std::nullopt;
  const QJsonObject& root = *file;
  CommunityReader in(catalogue, reader);
  Community c;

  const QJsonObject follows = root.value(QLatin1String("follows")).toObject();
  // JSON keys are texts, so the follower's id is parsed from the key; ok tells a real 0 from a key
  // that is not a number.
  for (auto it = follows.begin(); it != follows.end(); ++it) {
    bool ok = false;
    const qint64 who = it.key().toLongLong(&ok);
    const QString where = QStringLiteral("follows of ") + it.key();
    if (!ok || !catalogue.person(who)) in.fail(where + QStringLiteral(": no person of the catalogue"));
    std::vector<qint64> whom = in.people(it.value(), where);
    if (std::find(whom.begin(), whom.end(), who) != whom.end()) in.fail(where + QStringLiteral(": follows itself"));
    c.follows[who] = std::move(whom);
  }

  for (const QJsonValue& v : root.value(QLatin1String("groups")).toArray()) {
    const QJsonObject o = v.toObject();
    Group g;
    g.id = in.id(o, "id", QStringLiteral("groups"));
    const QString where = QStringLiteral("group %1").arg(g.id);
    g.name = in.text(o, "name", where);
    g.desc = in.text(o, "desc", where);
    g.type = in.text(o, "type", where);
    g.created = QDate::fromString(o.value(QLatin1String("created")).toString(), Qt::ISODate);
    if (!g.created.isValid()) in.fail(where + QStringLiteral(": \"created\" must be yyyy-MM-dd"));
    g.owner = in.person(o.value(QLatin1String("owner")), where);
    g.members = in.people(o.value(QLatin1String("members")), where);
    // The owner must therefore be listed among the members too, in first place. The membership
    // test for posts relies on this to let owners write without a special case. The empty test has
    // to come first, since front() on an empty vector is undefined.
    if (g.members.empty() || g.members.front() != g.owner) in.fail(where + QStringLiteral(": the owner is the first member"));
    for (const QJsonValue& t : o.value(QLatin1String("topics")).toArray()) g.topics.push_back(t.toString());
    // Looked up before the group is stored; after push_back it would find itself and each group
    // would count as a duplicate. Posts and dynamics keep the same order.
    if (c.group(g.id)) in.fail(where + QStringLiteral(": given twice"));
    c.groups.push_back(std::move(g));
  }

  for (const QJsonValue& v : root.value(QLatin1String("posts")).toArray()) {
    const QJsonObject o = v.toObject();
    Post p;
    p.id = in.id(o, "id", QStringLiteral("posts"));
    const QString where = QStringLiteral("post %1").arg(p.id);
    p.group = in.id(o, "group", where);
    // Points into c.groups, which no longer grows while posts are read. It may be null, as reading
    // goes on after the fault, so the later tests on members and topics ask for g first.
    const Group* g = c.group(p.group);
    if (!g) in.fail(where + QStringLiteral(": no such group"));
    p.user = in.person(o.value(QLatin1String("user")), where);
    if (g && std::find(g->members.begin(), g->members.end(), p.user) == g->members.end()) {
      in.fail(where + QStringLiteral(": written by someone who is not a member"));
    }
    p.text = in.text(o, "text", where);
    p.time = in.time(o, where);
    p.pinned = o.value(QLatin1String("pinned")).toBool();
    // The entity is optional, but once the key is present both its type and id are required.
    // Without it the type stays 0. Dynamics are not read yet at this point, so a post cannot name
    // one.
    if (o.contains(QLatin1String("entity"))) {
      const QJsonObject e = o.value(QLatin1String("entity")).toObject();
      p.entityType = static_cast<int>(in.id(e, "type", where));
      p.entityId = in.id(e, "id", where);
      in.entity(p.entityType, p.entityId, 0, c, where);
    }
    for (const QJsonValue& pic : o.value(QLatin1String("pictures")).toArray()) p.pictures.push_back(pic.toString());
    p.topic = o.value(QLatin1String("topic")).toString();
    // A post without a topic is fine; a topic that is given must match one of the group's texts
    // exactly.
    if (g && !p.topic.isEmpty() && std::find(g->topics.begin(), g->topics.end(), p.topic) == g->topics.end()) {
      in.fail(where + QStringLiteral(": topic \"%1\" is not one of the group's").arg(p.topic));
    }
    p.likes = in.people(o.value(QLatin1String("likes")), where);
    if (c.post(p.id)) in.fail(where + QStringLiteral(": given twice"));
    c.posts.push_back(std::move(p));
  }

  for (const QJsonValue& v : root.value(QLatin1String("dynamics")).toArray()) {
    const QJsonObject o = v.toObject();
    Dynamic d;
    d.id = in.id(o, "id", QStringLiteral("dynamics"));
    const QString where = QStringLiteral("dynamic %1").arg(d.id);
    d.user = in.person(o.value(QLatin1String("user")), where);
    d.kind = static_cast<int>(in.id(o, "kind", where));
    // Required here, unlike in a post: a missing entity becomes an empty object, and reading
    // "type" from it then notes the fault.
    const QJsonObject e = o.value(QLatin1String("entity")).toObject();
    d.entityType = static_cast<int>(in.id(e, "type", where));
    d.entityId = in.id(e, "id", where);
    in.entity(d.entityType, d.entityId, 0, c, where);
    d.text = in.text(o, "text", where);
    d.time = in.time(o, where);
    if (c.dynamic(d.id)) in.fail(where + QStringLiteral(": given twice"));
    c.dynamics.push_back(std::move(d));
  }

  // Comments and replies share one set of ids across the whole file, so a comment 5 and a reply 5
  // clash even when the reply belongs to another comment.
  std::set<qint64> commentIds;
  for (const QJsonValue& v : root.value(QLatin1String("comments")).toArray()) {
    const QJsonObject o = v.toObject();
    Comment m;
    m.id = in.id(o, "id", QStringLiteral("comments"));
    const QString where = QStringLiteral("comment %1").arg(m.id);
    m.entityType = static_cast<int>(in.id(o, "entityType", where));
    m.entityId = in.id(o, "entityId", where);
    // Optional: a missing section reads as 0, which addresses the entity itself instead of a
    // chapter.
    m.section = o.value(QLatin1String("section")).toInteger();
    in.entity(m.entityType, m.entityId, m.section, c, where);
    m.user = in.person(o.value(QLatin1String("user")), where);
    m.text = in.text(o, "text", where);
    m.star = o.value(QLatin1String("star")).toInt();
    m.time = in.time(o, where);
    m.likes = in.people(o.value(QLatin1String("likes")), where);
    if (!commentIds.insert(m.id).second) in.fail(where + QStringLiteral(": id given twice"));
    // Holds the people who have spoken under this comment so far, starting with its writer. If 1
    // comments, 2 may answer 1, and then 3 may answer 2; a reply to 4 is a fault until 4 has
    // replied.
    std::set<qint64> thread{m.user};
    for (const QJsonValue& rv : o.value(QLatin1String("replies")).toArray()) {
      const QJsonObject ro = rv.toObject();
      CommentReply r;
      r.id = in.id(ro, "id", where);
      r.user = in.person(ro.value(QLatin1String("user")), where);
      r.to = in.person(ro.value(QLatin1String("to")), where);
      // Tested before the replier is added, so a first reply addressed to its own writer does not
      // pass. This also makes the file's order of replies matter.
      if (!thread.count(r.to)) in.fail(where + QStringLiteral(": reply %1 answers no one of the thread").arg(r.id));
      thread.insert(r.user);
      r.text = in.text(ro, "text", where);
      r.time = in.time(ro, where);
      if (!commentIds.insert(r.id).second) in.fail(where + QStringLiteral(": reply id %1 given twice").arg(r.id));
      m.replies.push_back(std::move(r));
    }
    c.comments.push_back(std::move(m));
  }

  for (const QJsonValue& v : root.value(QLatin1String("letters")).toArray()) {
    const QJsonObject o = v.toObject();
    Conversation conv;
    conv.with = in.person(o.value(QLatin1String("with")), QStringLiteral("letters"));
    const QString where = QStringLiteral("letters with %1").arg(conv.with);
    // Messages stay in the order of the file, which nothing here sorts by time.
    for (const QJsonValue& mv : o.value(QLatin1String("messages")).toArray()) {
      const QJsonObject mo = mv.toObject();
      Letter l;
      l.id = in.id(mo, "id", where);
      l.from = in.person(mo.value(QLatin1String("from")), where);
      l.text = in.text(mo, "text", where);
      l.time = in.time(mo, where);
      conv.letters.push_back(std::move(l));
    }
    c.letters.push_back(std::move(conv));
  }

  for (const QJsonValue& v : root.value(QLatin1String("systemNotices")).toArray()) {
    const QJsonObject o = v.toObject();
    Notice n;
    n.id = in.id(o, "id", QStringLiteral("system notices"));
    n.text = in.text(o, "text", QStringLiteral("system notices"));
    n.time = in.time(o, QStringLiteral("system notices"));
    c.systemNotices.push_back(std::move(n));
  }

  for (const QJsonValue& v : root.value(QLatin1String("rewards")).toArray()) {
    const QJsonObject o = v.toObject();
    Tip t;
    t.id = in.id(o, "id", QStringLiteral("rewards"));
    const QString where = QStringLiteral("reward %1").arg(t.id);
    t.entityType = static_cast<int>(in.id(o, "entityType", where));
    t.entityId = in.id(o, "entityId", where);
    // The section is fixed to 0, so a tip on a book goes to the whole book and not to a chapter.
    in.entity(t.entityType, t.entityId, 0, c, where);
    t.user = in.person(o.value(QLatin1String("user")), where);
    t.amount = in.id(o, "amount", where);
    t.message = o.value(QLatin1String("message")).toString();
    t.time = in.time(o, where);
    c.tips.push_back(std::move(t));
  }

  // Kept as raw JSON without a look inside; a missing key gives an empty array.
  c.missions = root.value(QLatin1String("missions")).toArray();
  for (const QJsonValue& v : root.value(QLatin1String("pointsHistory")).toArray()) {
    const QJsonObject o = v.toObject();
    PointRecord r;
    r.id = in.id(o, "id", QStringLiteral("points history"));
    r.account = in.person(o.value(QLatin1String("account")), QStringLiteral("points history"));
    r.name = in.text(o, "name", QStringLiteral("points history"));
    // Read with the helper for ids because it demands a whole number; negative values pass.
    r.point = in.id(o, "point", QStringLiteral("points history"));
    r.time = in.time(o, QStringLiteral("points history"));
    c.pointsHistory.push_back(std::move(r));
  }

  // The one place where noted faults take effect. Only the first is reported, as later ones may
  // merely follow from its placeholder values.
  if (!in.fault.isEmpty()) {
    if (error) *error = path + QStringLiteral(": ") + in.fault;
    return std::nullopt;
  }
  return c;
}

}  // namespace zqs::demo
