// Listener groups and their posts: the group record and its stored form, the member
// record, the post record with its link markup, topics and the link-against-topics rule,
// the reading of a tapped address, and the row layout in both modes at two widths.
#include "Json.h"
#include "models/AttributeString.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupMember.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TextMetrics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <gtest/gtest.h>
#include <limits>

namespace zq::test::listener_group_posts_test {
namespace {

// Parses a JSON literal into a post the way a reply is read. The second argument is false here;
// the failed local picture post near the end of the layout tests is the one that passes true.
std::shared_ptr<ZQListenerGroupDynamic> post(const char* text) {
  return ZQListenerGroupDynamic::listenerGroupDynamicWithDict(json(text), false);
}

// ---- group record ----

TEST(GroupRecord, FieldsNamesAndEmptyObjects) {
  // A group needs at least one key: `{}` gives no record, just like a value that is not an object.
  // The member record further down differs and accepts `{}`.
  EXPECT_FALSE(ZQListenerGroupDetail::listenerGroupDetailWithDict(json("{}")));
  for (const QJsonValue& v : nonObjects()) EXPECT_FALSE(ZQListenerGroupDetail::listenerGroupDetailWithDict(v));

  const auto onlyId = ZQListenerGroupDetail::listenerGroupDetailWithDict(json(R"({"groupId": "8589934593"})"));
  ASSERT_TRUE(onlyId);
  // 8589934593 is 2^33 + 1, so a 32-bit step anywhere would turn it into 1. It is also given as
  // text, which the reader has to convert.
  EXPECT_EQ(onlyId->groupId, 8589934593LL);
  EXPECT_EQ(onlyId->userCount + onlyId->recommentCount + onlyId->audioCount + onlyId->topicCount, 0);
  EXPECT_EQ(onlyId->role, 0u);
  EXPECT_EQ(onlyId->entryType, 0u);
  // An absent text stays a null string rather than an empty one, and the stored form below relies
  // on that difference.
  EXPECT_TRUE(onlyId->groupName.isNull());
  EXPECT_TRUE(onlyId->groupDesc.isNull());

  // The reply's names, not the property names.
  const auto renamed = ZQListenerGroupDetail::listenerGroupDetailWithDict(
      json(R"({"groupId": 1, "description": "简介", "contentCount": 7, "groupDesc": "x", "topicCount": 9,
               "groupName": null, "userCount": null})"));
  // The object carries both candidates with different values, so reading the wrong key shows at
  // once: "x" instead of 简介 here, 9 instead of 7 for the count.
  EXPECT_EQ(renamed->groupDesc, "简介");
  EXPECT_EQ(renamed->topicCount, 7);
  EXPECT_TRUE(renamed->groupName.isNull());
  // An explicit null counts like a missing key: zero for a number, a null string for a text.
  EXPECT_EQ(renamed->userCount, 0);
}

// The stored form is read back by the same parser as a reply, so it has to use the reply's keys
// (`description`, `contentCount`). Writing the property names instead would lose the description
// and the topic count on the way back.
TEST(GroupRecord, StoredFormHasTwelveKeysAndReadsBackEqual) {
  EXPECT_FALSE(ZQListenerGroupDetail::convertToDictWithGroupDetail(nullptr));
  const auto full = ZQListenerGroupDetail::listenerGroupDetailWithDict(json(R"({"groupId": 8589934593,
      "groupName": "听友会", "cover": "g.png", "typeName": "有声书", "userCount": 12345, "recommentCount": 4,
      "audioCount": 5, "createTime": 1462328430123, "entryType": 1, "description": "d", "role": 5,
      "contentCount": 6})"));
  const auto sparse = ZQListenerGroupDetail::listenerGroupDetailWithDict(json(R"({"groupId": 3, "role": 2})"));
  // The full record shows that no value is lost; the sparse one shows that the fields it lacks are
  // still written and come back as missing.
  for (const auto& g : {full, sparse}) {
    const auto dict = ZQListenerGroupDetail::convertToDictWithGroupDetail(g.get());
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->keys().size(), 12);
    // Through the text the caches store.
    const QJsonValue stored = QJsonDocument::fromJson(QJsonDocument(*dict).toJson()).object();
    const auto back = ZQListenerGroupDetail::listenerGroupDetailWithDict(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->groupId, g->groupId);
    EXPECT_EQ(back->groupName, g->groupName);
    // Qt treats a null and an empty string as equal, so the comparison above cannot tell them
    // apart. The null state has to be compared on its own.
    EXPECT_EQ(back->groupName.isNull(), g->groupName.isNull());
    EXPECT_EQ(back->cover.isNull(), g->cover.isNull());
    EXPECT_EQ(back->typeName, g->typeName);
    EXPECT_EQ(back->groupDesc.isNull(), g->groupDesc.isNull());
    EXPECT_EQ(back->userCount, g->userCount);
    EXPECT_EQ(back->recommentCount, g->recommentCount);
    EXPECT_EQ(back->audioCount, g->audioCount);
    // The time is a count held in a double. 1462328430123 is far below 2^53, so it passes through
    // the JSON text exactly.
    EXPECT_DOUBLE_EQ(back->createTime, g->createTime);
    EXPECT_EQ(back->entryType, g->entryType);
    EXPECT_EQ(back->role, g->role);
    EXPECT_EQ(back->topicCount, g->topicCount);
  }
  // A missing key would give an undefined value, for which `isNull()` is false. This therefore
  // checks that the key is present and holds null.
  EXPECT_TRUE(ZQListenerGroupDetail::convertToDictWithGroupDetail(sparse.get())->value("groupName").isNull());
}

// ---- member record ----

TEST(GroupMemberRecord, RolesFlagsAndNumbersAsText) {
  // Expected results by bit: 49152 is 0x8000 + 0x4000, so both checks hold; 16384 is 0x4000 alone,
  // a member; 32768 is 0x8000 alone, verified. The role is read separately and does not affect
  // either check.
  const struct {
    const char* json;
    quint64 role;
    bool verified, member;
  } cases[] = {
      {R"({"role": 1, "flag": 49152})", 1, true, true},
      {R"({"role": 2, "flag": 16384})", 2, false, true},
      {R"({"role": 0, "flag": 32768})", 0, true, false},
      {R"({"role": 3})", 3, false, false},
      // The announcer's own flag word (0x8) plays no part.
      {R"({"flag": 0})", 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto m = ZQListenerGroupMember::listenerGroupMemberWithDict(json(c.json));
    // Every bit the role checks might look at is set in the inherited word after parsing. The rows
    // that expect false then fail if a check reads this field instead of the member's own parsed
    // flags.
    m->flag = 0x8 | 0x8000 | 0x4000;
    EXPECT_EQ(m->memberType, c.role);
    EXPECT_EQ(m->isVerifyAnnouncer(), c.verified);
    EXPECT_EQ(m->isMemberAnnouncer(), c.member);
  }
  const auto asText = ZQListenerGroupMember::listenerGroupMemberWithDict(
      json(R"({"userId": "8589934593", "activeTime": 4294967296123, "isFollow": "1"})"));
  EXPECT_EQ(asText->aId, 8589934593LL);
  // The value is 1000 * 2^32 + 123, so keeping just the low 32 bits would leave 123.
  EXPECT_EQ(asText->activeTime, 4294967296123LL);
  EXPECT_EQ(asText->isFollow, 1);
  const auto empty = ZQListenerGroupMember::listenerGroupMemberWithDict(json("{}"));
  // The member type is unsigned; the cast keeps the whole sum signed.
  EXPECT_EQ(empty->aId + empty->ID + empty->activeTime + qint64(empty->memberType), 0);
  EXPECT_TRUE(empty->nickName.isNull());
  EXPECT_TRUE(empty->recentListen.isNull());
}

// ---- post record and markup ----

TEST(PostRecord, LinkMarkupAndEmptyLines) {
  // The range is an offset and length in the text after the markers are removed, and it points to
  // the first place where the visible text occurs. In "bb<url=x>b</url>" the result is "bbb" and
  // the range is {0, 1}, not {2, 1}. Markup that is incomplete or has no visible text is left in
  // the text as written.
  const struct {
    const char* name;
    QString text;
    QString list, detail;
    bool link;
    QString address;
    ZQRange range;
  } cases[] = {
      {"upper-case markers", "a<URL=x>y</URL>b", "ayb", "ayb", true, "x", {1, 1}},
      {"visible text also earlier", "bb<url=x>b</url>", "bbb", "bbb", true, "x", {0, 1}},
      {"no end marker", "a<url=x>y", "a<url=x>y", "a<url=x>y", false, {}, {}},
      {"end before start", "</url>a<url=x>y", "</url>a<url=x>y", "</url>a<url=x>y", false, {}, {}},
      {"no visible text", "a<url=x</url>", "a<url=x</url>", "a<url=x</url>", false, {}, {}},
      {"only the first markup", "<url=a>A</url><url=b>B</url>", "A<url=b>B</url>", "A<url=b>B</url>", true, "a",
       {0, 1}},
      {"empty lines go from the list text only", "a\n\n\nb", "a\nb", "a\n\n\nb", false, {}, {}},
      {"script address kept as given", "<url=javascript:alert(1)>x</url>", "x", "x", true, "javascript:alert(1)",
       {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Building the object directly keeps line breaks and angle brackets out of JSON escaping, so
    // the table shows exactly the text that is parsed.
    QJsonObject o{{"description", c.text}};
    const auto p = ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->dynamicDesc, c.list);
    EXPECT_EQ(p->dynamicDescForDetail, c.detail);
    EXPECT_EQ(p->haveLink, c.link);
    // The address and range have a meaning only together with `haveLink`, so the rows without a
    // link do not pin them.
    if (c.link) {
      EXPECT_EQ(p->linkAddress, c.address);
      EXPECT_EQ(p->linkStrRange, c.range);
    }
  }
}

TEST(PostRecord, FieldsNullsAndMarks) {
  const auto p = post(R"({"contentId": "8589934593", "commentCount": -3, "topicPic": null, "entityName": null,
      "description": null, "createTime": 1462328430123, "flag": 16384, "entityType": 1, "playUrl": "u.mp3",
      "likeCount": 12, "entityFlag": 8, "announcer": "甲", "sections": 20, "userRole": 2, "groupId": 9})");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->contentId, 8589934593LL);
  // A negative count is raised to zero, so -3 is never shown.
  EXPECT_EQ(p->commentCount.get(), 0);
  EXPECT_TRUE(p->topicPic.isNull());
  // The entity object exists even when its name is null, so callers can reach its other fields.
  EXPECT_TRUE(p->entity->entityName.isNull());
  // A null description leaves both texts null and both attribute lists empty; the markup steps
  // must cope with having no text.
  EXPECT_TRUE(p->dynamicDesc.isNull());
  EXPECT_TRUE(p->dynamicDescForDetail.isNull());
  EXPECT_TRUE(p->attributies.isEmpty());
  EXPECT_TRUE(p->attributiesForDetail.isEmpty());
  EXPECT_DOUBLE_EQ(p->createTime, 1462328430123.0);
  EXPECT_EQ(p->entity->likeCount.get(), 12);
  EXPECT_TRUE(p->entity->isLiked());
  EXPECT_EQ(p->entity->playUrl, "u.mp3");
  EXPECT_EQ(p->entity->announcer, "甲");
  EXPECT_EQ(p->groupID, 9);
  EXPECT_EQ(p->userRoleType, 2u);
  for (const QJsonValue& v : nonObjects()) EXPECT_FALSE(ZQListenerGroupDynamic::listenerGroupDynamicWithDict(v, false));

  // The post is built without the parser, so the flag is the sole input. Either of 0x8 and 0x8000
  // makes `isVip()` true, while `isMember()` looks at 0x4000.
  const struct {
    qint64 flag;
    bool member, vip;
  } marks[] = {{0x4000, true, false}, {0x8, false, true}, {0x8000, false, true}, {0, false, false}};
  for (const auto& m : marks) {
    ZQListenerGroupDynamic d;
    d.flag = m.flag;
    EXPECT_EQ(d.isMember(), m.member) << m.flag;
    EXPECT_EQ(d.isVip(), m.vip) << m.flag;
  }
}

// Wrong types and extreme numbers each fall back on their own, without making the whole record
// fail. A post with one bad field is still a post.
TEST(PostRecord, HostileValuesLoseNothingAndStopNothing) {
  const QString longText(10000, QChar(0x597D));
  QJsonObject o;
  o.insert("description", QString(longText + QStringLiteral("#读书#")));
  o.insert("commentCount", 9.3e18);
  o.insert("likeCount", -5);
  o.insert("userNick", QJsonArray{1});
  o.insert("contentType", QStringLiteral("7"));
  o.insert("entityType", QJsonObject());
  const auto p = ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, false);
  ASSERT_TRUE(p);
  // 10000 characters plus the four of #读书#: long text is not cut, and the topic at its very end is
  // still found.
  EXPECT_EQ(p->dynamicDesc.size(), 10004);
  EXPECT_EQ(p->attributies.size(), 1);
  // 9.3e18 is above the largest 64-bit value, about 9.22e18. It is held at that maximum, since
  // converting such a double directly is undefined in C++.
  EXPECT_EQ(p->commentCount.get(), std::numeric_limits<qint64>::max());
  // An array where a text is expected reads as missing, while a number given as text, "7" below,
  // is converted.
  EXPECT_TRUE(p->userNick.isNull());
  EXPECT_EQ(p->contentType, 7u);

  // Unbalanced and nested markup, and a run of '#'.
  for (const QString& text : {QStringLiteral("<url=<url=a>b</url>c</url>"), QStringLiteral("</url></url><url="),
                              QString(5000, QLatin1Char('#')), QStringLiteral("<url=>></url>")}) {
    const auto q = ZQListenerGroupDynamic::listenerGroupDynamicWithDict(QJsonObject{{"description", text}}, false);
    ASSERT_TRUE(q);
    // Whatever the markup, the range must end within the detail text, because code that styles
    // that range would otherwise run past the end. This also holds for texts that yield no link.
    EXPECT_LE(q->linkStrRange.end(), quint64(q->dynamicDescForDetail.size())) << text.left(20).toStdString();
  }
}

// A closing mark is not reused as an opening one: "#a#b#c#" gives #a# at 0 and #c# at 4, and b is
// not a topic. Between the marks there must be something other than spaces or a line break, though
// a tab does count. Ranges include both marks.
TEST(TopicMarkup, TopicsOfTexts) {
  const struct {
    QString text;
    QList<ZQRange> ranges;
  } cases[] = {
      {"#a#b#c#", {{0, 3}, {4, 3}}},
      {"##", {}},
      {"# #", {}},
      {"#\n#", {}},
      {"#\t#", {{0, 3}}},
      {"#x#", {{0, 3}}},
      {"没有话题", {}},
      {"读#读书#好", {{1, 4}}},
      {"#  读 #", {{0, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const auto nodes = attributesWithType(c.text, kZQAttributeTopic);
    QList<ZQRange> ranges;
    for (const auto& n : nodes) {
      ranges.append(n.matchRange);
      EXPECT_EQ(n.type, kZQAttributeTopic);
      // The matched string must be the very slice its range describes, marks included, so that
      // either can be used to find the topic again.
      EXPECT_EQ(n.matchStr, c.text.mid(int(n.matchRange.location), int(n.matchRange.length)));
    }
    EXPECT_EQ(ranges, c.ranges);
  }
  // The type argument selects what is looked for; a topic is not reported when links are asked
  // for.
  EXPECT_TRUE(attributesWithType(QStringLiteral("#读书#"), kZQAttributeURL).isEmpty());
  // Each pair in a run of marks encloses nothing, so even 5000 of them give no topic.
  EXPECT_EQ(checkTopciAttribute(QString(5000, QLatin1Char('#'))).size(), 0);
}

TEST(TopicMarkup, AddressIsEscapedTextAndReadsBackDecoded) {
  // The marks are dropped and the name is written as percent-encoded UTF-8: 读 becomes E8 AF BB and
  // 书 becomes E4 B9 A6.
  const QString address = topicLinkAddress(QStringLiteral("#读书#"));
  EXPECT_EQ(address, QStringLiteral("lgtopic://%E8%AF%BB%E4%B9%A6"));
  // A name that looks like a host keeps its case and is never punycoded.
  EXPECT_EQ(topicLinkAddress(QStringLiteral("#Big Book%#")), QStringLiteral("lgtopic://Big%20Book%25"));
  // The input is the address after percent-decoding, which is why the first row decodes the
  // address built above. Anything other than a named topic or an http or https address with a host
  // ends as None. The scheme matches in either case, and a web address is returned unchanged.
  const struct {
    QString tapped;
    ZQPostLinkTarget::Kind kind;
    QString value;
  } cases[] = {
      {QUrl::fromPercentEncoding(address.toUtf8()), ZQPostLinkTarget::Kind::Topic, QStringLiteral("读书")},
      {QStringLiteral("lgtopic://"), ZQPostLinkTarget::Kind::None, {}},
      {QStringLiteral("lgtopicx"), ZQPostLinkTarget::Kind::None, {}},
      {QStringLiteral("http://example.com/a"), ZQPostLinkTarget::Kind::Web, QStringLiteral("http://example.com/a")},
      {QStringLiteral("HTTPS://example.com"), ZQPostLinkTarget::Kind::Web, QStringLiteral("HTTPS://example.com")},
      {QStringLiteral("javascript:alert(1)"), ZQPostLinkTarget::Kind::None, {}},
      {QStringLiteral("file:///etc/passwd"), ZQPostLinkTarget::Kind::None, {}},
      {QStringLiteral("dunecast://bookstore?type=0"), ZQPostLinkTarget::Kind::None, {}},
      {QStringLiteral("www.example.com"), ZQPostLinkTarget::Kind::None, {}},
      {QStringLiteral("http:///nohost"), ZQPostLinkTarget::Kind::None, {}},
      {QString(), ZQPostLinkTarget::Kind::None, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tapped.toStdString());
    const ZQPostLinkTarget t = classifyPostLink(c.tapped);
    EXPECT_EQ(t.kind, c.kind);
    // Each kind fills its own field, so the keyword is compared for topics and the address for web
    // links.
    if (c.kind == ZQPostLinkTarget::Kind::Topic) {
      EXPECT_EQ(t.keyword, c.value);
    }
    if (c.kind == ZQPostLinkTarget::Kind::Web) {
      EXPECT_EQ(t.address, c.value);
    }
  }
}

// An overlap is decided by which starts first. A topic that begins before the link and reaches
// into it, or covers the same range, refuses the link; a topic that begins inside the link gives
// way and is dropped. With the link at 4 to 8, topic {5, 1} would be dropped, but {2, 3} covers 4
// and refuses the link as a whole.
TEST(TopicMarkup, LinkAgainstTopics) {
  const struct {
    const char* name;
    ZQRange link;
    QList<ZQRange> topics;
    bool allowed;
    QList<int> dropped;
  } cases[] = {
      {"link inside a topic", {5, 4}, {{3, 10}}, false, {}},
      {"topic inside the link", {2, 10}, {{4, 3}}, true, {0}},
      {"topic starts inside and ends after", {2, 5}, {{4, 6}}, true, {0}},
      {"topic starts before and reaches in", {6, 5}, {{4, 4}}, false, {}},
      {"apart", {0, 2}, {{5, 3}}, true, {}},
      {"the same range", {3, 3}, {{3, 3}}, false, {}},
      {"touching ends do not overlap", {0, 3}, {{3, 3}}, true, {}},
      {"several, one refused later", {4, 4}, {{0, 2}, {5, 1}, {6, 5}}, true, {1, 2}},
      {"refusal after a drop", {4, 4}, {{5, 1}, {2, 3}}, false, {}},
      {"no topics", {1, 1}, {}, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ZQLinkDecision d = linkAgainstTopics(c.link, c.topics);
    EXPECT_EQ(d.allowed, c.allowed);
    // Dropped topics are listed by their index in the input. For a refused link the list is not
    // compared, since topics met before the refusal may already have been noted.
    if (c.allowed) {
      EXPECT_EQ(d.droppedTopics, c.dropped);
    }
  }
}

// ---- layout ----

class PostLayout : public ::testing::Test {
 protected:
  // The fixed metrics give every character a known size, so the expected frames do not depend on
  // the fonts of the machine running the tests.
  void SetUp() override { ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>()); }
  // Both the metrics and the device profile are global. Without this reset a test that chose the
  // 320 width would change the layouts of whatever runs after it.
  void TearDown() override {
    ui::TextMetrics::install(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }
  // Selects the device for the layouts that follow, so it has to be called before `layout()`. Any
  // width other than 320 gives the 375 device.
  static void width(double w) {
    DeviceProfile p = w == 320 ? DeviceProfile::phone320x568() : DeviceProfile::phone375x667();
    Device::setProfile(p);
  }
  // The mode is set before the post, because setting the post works out the frames and they differ
  // between list and detail.
  static std::shared_ptr<ZQLGDynamicFrame> layout(const std::shared_ptr<ZQListenerGroupDynamic>& p, bool detail) {
    auto f = std::make_shared<ZQLGDynamicFrame>();
    f->setIsForDetail(detail);
    f->setDynamic(p);
    return f;
  }
  // A recording without any text, so the entity follows the header directly. The failed state is
  // set by hand after parsing and before the layout sees the post.
  static std::shared_ptr<ZQListenerGroupDynamic> recording(bool failed) {
    auto p = post(R"({"contentSource": 1, "userNick": "南风", "entityType": 1, "entityName": "晨读"})");
    p->showRepublish = failed;
    return p;
  }
};

TEST_F(PostLayout, RecordingRowFramesInBothModes) {
  for (double w : {320.0, 375.0}) {
    SCOPED_TRACE(w);
    width(w);
    const auto list = layout(recording(false), false);
    EXPECT_EQ(list->userAvatarFrame, QRectF(12, 15, 26, 26));
    // With no text the entity starts at 55. The rest stacks from there: 55 + 60 + 15 = 130 for the
    // action row, + 38 = 168 for the lines, + 2 = 170 for the space, + 10 = 180 for the height.
    EXPECT_EQ(list->entityViewFrame, QRectF(12, 55, w - 24, 60));
    EXPECT_EQ(list->actionCellFrame, QRectF(0, 130, w, 38));
    EXPECT_EQ(list->middleLineFrame, QRectF(0, 168, w, 1));
    EXPECT_EQ(list->bottomLineFrame, QRectF(0, 168, w, 2));
    EXPECT_EQ(list->spaceViewFrame, QRectF(0, 170, w, 10));
    EXPECT_DOUBLE_EQ(list->cellHeight, 180);
    EXPECT_EQ(list->contentImageFrame, QRectF());
    // The three buttons are 40 wide and step left by 50, which leaves 10 between them and 10 at
    // the right edge.
    EXPECT_EQ(list->deleteButtonFrame, QRectF(w - 50, 20, 40, 25));
    EXPECT_EQ(list->upTopButtonFrame, QRectF(w - 100, 20, 40, 25));
    EXPECT_EQ(list->recommendButtonFrame, QRectF(w - 150, 20, 40, 25));
    EXPECT_EQ(list->topIconFrame, QRectF(w - 23, 0, 23, 13));
    // The icon ends at 38 and 41, exactly the right and bottom edges of the avatar.
    EXPECT_EQ(list->vipIconFrame, QRectF(28, 31, 10, 10));
    // The name is centred on the avatar, the time on the name's line.
    EXPECT_DOUBLE_EQ(list->userNameFrame.x(), 47);
    EXPECT_DOUBLE_EQ(list->userNameFrame.center().y(), list->userAvatarFrame.center().y());
    // The time takes what the name leaves: it starts 20 after the name and runs to the right
    // margin, so a wider name narrows it.
    EXPECT_DOUBLE_EQ(list->createTimeFrame.x(), list->userNameFrame.right() + 20);
    EXPECT_DOUBLE_EQ(list->createTimeFrame.right(), w - 12);

    const auto failed = layout(recording(true), false);
    // The failed row is inserted below the one-point middle line, at 168 + 1. Its 44 points move
    // the bottom line to 213, and with 2 for the line and 10 for the space the height is 225.
    EXPECT_EQ(failed->republishFrame, QRectF(0, 169, w, 44));
    EXPECT_EQ(failed->bottomLineFrame, QRectF(0, 213, w, 2));
    EXPECT_DOUBLE_EQ(failed->cellHeight, 225);

    const auto detail = layout(recording(false), true);
    EXPECT_EQ(detail->userAvatarFrame, QRectF(10, 10, 41, 41));
    EXPECT_EQ(detail->userNameFrame.topLeft(), QPointF(60, 15));
    EXPECT_DOUBLE_EQ(detail->createTimeFrame.y(), detail->userNameFrame.bottom() + 5);
    EXPECT_EQ(detail->entityViewFrame, QRectF(10, 65, w - 24, 60));
    // Detail has no gap between entity and action row: 65 + 60 = 125, where the list adds 15.
    EXPECT_EQ(detail->actionCellFrame, QRectF(0, 125, w, 52));
    EXPECT_EQ(detail->bottomLineFrame, QRectF(0, 177, w, 2));
    // The height is one less than the bottom of the line, 177 + 2 - 1; the topic post below keeps
    // the same relation.
    EXPECT_DOUBLE_EQ(detail->cellHeight, 178);
    EXPECT_EQ(detail->detailDescFrame, QRectF(10, 65, 0, 0)) << "absent detail text";

    ASSERT_TRUE(list->entityFrame);
    // These frames are relative to the entity view, not to the row, so the cover starts at 0, 0.
    // The texts are w - 102 wide: the view's w - 24, less 70 on the left and 8 on the right.
    EXPECT_EQ(list->entityFrame->coverFrame, QRectF(0, 0, 60, 60));
    EXPECT_EQ(list->entityFrame->entityNameFrame, QRectF(70, 12, w - 102, 17));
    EXPECT_EQ(list->entityFrame->subTitleFrame, QRectF(70, 35, w - 102, 12));
  }
}

TEST_F(PostLayout, TopicPostsTextAndPicture) {
  // Fixed metrics at 15 points: a CJK character 15 wide, a line 18 high; at 320 a line
  // holds 19 characters of the 296 available.
  width(320);
  const auto empty = layout(post(R"({"contentSource": 17, "description": ""})"), false);
  // Empty text takes neither height nor an extra gap: 55 + 15 = 70.
  EXPECT_DOUBLE_EQ(empty->actionCellFrame.y(), 70);
  EXPECT_EQ(empty->descFrame, QRectF(12, 55, 0, 0));

  QJsonObject o{{"contentSource", 17}, {"topicPic", QStringLiteral("http://h/p.jpg")}, {"description", QString(30, QChar(0x597D))}};
  const auto pictured = layout(ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, false), false);
  const double h = pictured->descFrame.height();
  EXPECT_DOUBLE_EQ(h, 36);
  // Thirty characters wrap into 19 and 11, two lines of 18. The frame is as wide as the longest
  // line, 285, rather than the 296 available.
  EXPECT_DOUBLE_EQ(pictured->descFrame.width(), 19 * 15);
  EXPECT_EQ(pictured->contentImageFrame, QRectF(12, 55 + h + 10, 60, 60));
  EXPECT_DOUBLE_EQ(pictured->actionCellFrame.y(), 55 + h + 10 + 60 + 15);

  // Ten lines are measured as at most the four that fit in 80 points.
  o["description"] = QString(19 * 10, QChar(0x597D));
  o.remove("topicPic");
  const auto tall = layout(ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, false), false);
  EXPECT_LE(tall->descFrame.height(), 80);
  // Ten lines would need 180 points. Four whole lines, 72, fit in 80, and the frame takes that
  // height rather than the limit itself.
  EXPECT_DOUBLE_EQ(tall->descFrame.height(), 72);
  EXPECT_DOUBLE_EQ(tall->actionCellFrame.y(), 55 + 72 + 15);

  // The detail text is measured in full at 17 points (17 characters a line here), however
  // long: sixty lines are more than 1,000 points.
  const auto detail = layout(ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, false), true);
  // The same 190 characters at 17 to a line make 11.2 lines, so 12, each 17 * 1.2 = 20.4 high.
  EXPECT_DOUBLE_EQ(detail->detailDescFrame.height(), 12 * 17 * 1.2);
  EXPECT_DOUBLE_EQ(detail->cellHeight, detail->bottomLineFrame.bottom() - 1);
  o["description"] = QString(17 * 60, QChar(0x597D));
  const auto whole = layout(ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, false), true);
  EXPECT_DOUBLE_EQ(whole->detailDescFrame.height(), 60 * 17 * 1.2);
  EXPECT_DOUBLE_EQ(whole->actionCellFrame.y(), whole->detailDescFrame.bottom() + 15);

  // A failed local picture post has its picture from the file.
  auto local = ZQListenerGroupDynamic::listenerGroupDynamicWithDict(QJsonObject{{"contentSource", 17}}, true);
  local->imageFilePath = QStringLiteral("/tmp/x.jpg");
  const auto localFrame = layout(local, false);
  EXPECT_EQ(localFrame->contentImageFrame, QRectF(12, 65, 60, 60));
  // `showRepublish` is not set by this test, yet the failed row is laid out under the middle line.
  EXPECT_EQ(localFrame->republishFrame.y(), localFrame->middleLineFrame.bottom());
}

TEST_F(PostLayout, TextPushesTheEntityDownAndLayoutsFollowAnewPost) {
  width(375);
  QJsonObject o{{"contentSource", 16}, {"entityType", 4}, {"entityName", QStringLiteral("书")}, {"description", QStringLiteral("好书")}};
  auto f = layout(ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, false), false);
  // One line of 18 plus a gap of 12 puts the entity at 85. Without text both go, and it returns to
  // 55 further down.
  EXPECT_DOUBLE_EQ(f->entityViewFrame.y(), 55 + 18 + 12);
  const quint64 before = f->revision.get();
  o["description"] = QString("");
  // The same layout object receives the second post, so frames left from the first would show
  // here.
  f->setDynamic(ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, false));
  EXPECT_DOUBLE_EQ(f->entityViewFrame.y(), 55);
  // Setting a post raises the revision exactly once, so an observer is told of one change, not one
  // for each frame.
  EXPECT_EQ(f->revision.get(), before + 1);
  // A layout without a post keeps zero frames.
  auto none = std::make_shared<ZQLGDynamicFrame>();
  none->setDynamic(nullptr);
  EXPECT_DOUBLE_EQ(none->cellHeight, 0);
}

}  // namespace
}  // namespace zq::test::listener_group_posts_test
