#pragma once
// Markup of group post texts: topics written between two '#', the range record that says
// where one stands, the address a topic links to, the rule that decides between a post's
// embedded link and the topics it overlaps, and the one reading of a tapped address that
// every post screen acts on. Ranges count UTF-16 units, as QString does.
#include <QList>
#include <QString>

namespace zq {

// A range of a text: where it starts and how long it is.
struct ZQRange {
  quint64 location = 0;
  quint64 length = 0;
  quint64 end() const { return location + length; }
  bool operator==(const ZQRange&) const = default;
};

// Kinds of a range, a bit set.
inline constexpr qint64 kZQAttributeURL = 1;
inline constexpr qint64 kZQAttributeTopic = 2;

// One matched range of a text; valid only for the text it was found in.
class ZQAttributeNode {
 public:
  QString matchStr;  // the matched characters, both '#' included
  qint64 type = 0;
  ZQRange matchRange;

  static ZQAttributeNode attributeNodeWithMatchStr(const QString& matchStr, qint64 type, ZQRange matchRange);
  bool operator==(const ZQAttributeNode&) const = default;
};

// The URL nodes (bit 1: none, links come from the post markup only), then the topic nodes
// (bit 2), of `text`.
QList<ZQAttributeNode> attributesWithType(const QString& text, qint64 type);
QList<ZQAttributeNode> checkURLAttribute(const QString& text);
// The topics of `text`, left to right, not overlapping; empty when there are none.
QList<ZQAttributeNode> checkTopciAttribute(const QString& text);
// A candidate counts when, without its blanks and line feeds, it is longer than 2.
bool validWithString(const QString& candidate);

// "lgtopic://" and the topic's name (the node's text without its two '#'), escaped as
// UTF-8 where an address cannot hold a character.
QString topicLinkAddress(const QString& matchStr);
inline constexpr int kZQTopicSchemeLength = 10;  // "lgtopic://"

// Whether a post's embedded link at `link` may be shown beside the topics at `topics`
// (in their order), and which of the topics then give way to it.
struct ZQLinkDecision {
  bool allowed = false;
  QList<int> droppedTopics;  // indexes into the topics, ascending
};
ZQLinkDecision linkAgainstTopics(ZQRange link, const QList<ZQRange>& topics);

// What a tapped post address asks for. Only a topic with a keyword or an http(s) address
// does anything; script, file and app addresses, and text without a scheme, do nothing.
struct ZQPostLinkTarget {
  enum class Kind { None, Topic, Web };
  Kind kind = Kind::None;
  QString keyword;  // Topic: the decoded topic name
  QString address;  // Web: the address as given
};
ZQPostLinkTarget classifyPostLink(const QString& tappedAddress);

}  // namespace zq
