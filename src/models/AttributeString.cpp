/*
 * Finds '#' topics in a text, builds their link addresses, settles overlaps between a link and
 * topics, and classifies tapped addresses. The nodes from checkTopciAttribute() carry the text
 * that topicLinkAddress() takes and ranges of the kind linkAgainstTopics() compares.
 * classifyPostLink() recognises the scheme topicLinkAddress() writes, so that scheme, its prefix
 * and kZQTopicSchemeLength must change together.
 */
#include "models/AttributeString.h"

#include <QRegularExpression>
#include <QUrl>

#include <QDebug>

namespace zq {

namespace {

// The characters an address may hold as they are: the unreserved ones (kept by default)
// and the reserved delimiters.
const QByteArray kAttributeStringAddressChars = QByteArrayLiteral("!$&'()*+,;=:@/?#[]");

ZQRange attributeStringIntersection(ZQRange a, ZQRange b) {
  const quint64 start = std::max(a.location, b.location);
  const quint64 end = std::min(a.end(), b.end());
  // Must come before the subtraction, which is unsigned and would wrap. Ranges that only touch,
  // such as {0, 3} and {3, 2}, share nothing.
  if (end <= start) return ZQRange{0, 0};
  return ZQRange{start, end - start};
}

}  // namespace

ZQAttributeNode ZQAttributeNode::attributeNodeWithMatchStr(const QString& matchStr, qint64 type, ZQRange matchRange) {
  ZQAttributeNode node;
  node.matchStr = matchStr;
  node.type = type;
  node.matchRange = matchRange;
  return node;
}

QList<ZQAttributeNode> attributesWithType(const QString& text, qint64 type) {
  QList<ZQAttributeNode> nodes;
  if (type & kZQAttributeURL) nodes += checkURLAttribute(text);
  if (type & kZQAttributeTopic) nodes += checkTopciAttribute(text);
  return nodes;
}

QList<ZQAttributeNode> checkURLAttribute(const QString&) { return {}; }

QList<ZQAttributeNode> checkTopciAttribute(const QString& text) {
  static const QRegularExpression topic(QStringLiteral("#([^#]*)#"));
  if (!topic.isValid()) {
    qDebug() << "error";
    return {};
  }
  QList<ZQAttributeNode> nodes;
  if (text.isEmpty()) return nodes;
  // A closing '#' is used up by its match: "#a#b#c#" gives "#a#" at 0 and "#c#" at 4, and "b" is
  // no topic.
  auto it = topic.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    if (m.capturedLength() <= 2) continue;
    const QString matched = m.captured();
    // Drops pairs such as "# #", which pass the length test but hold only blanks.
    if (!validWithString(matched)) continue;
    nodes.append(ZQAttributeNode::attributeNodeWithMatchStr(
        matched, kZQAttributeTopic, ZQRange{quint64(m.capturedStart()), quint64(m.capturedLength())}));
  }
  return nodes;
}

bool validWithString(const QString& candidate) {
  QString s = candidate;
  s.remove(QLatin1Char(' '));
  s.remove(QLatin1Char('\n'));
  return s.size() > 2;
}

QString topicLinkAddress(const QString& matchStr) {
  const QString name = matchStr.size() >= 2 ? matchStr.mid(1, matchStr.size() - 2) : QString();
  const QString address = QStringLiteral("%1://%2").arg(QStringLiteral("lgtopic"), name);
  // Escaped as text, never parsed as an address: the name is no host.
  return QString::fromLatin1(QUrl::toPercentEncoding(address, kAttributeStringAddressChars));
}

ZQLinkDecision linkAgainstTopics(ZQRange link, const QList<ZQRange>& topics) {
  ZQLinkDecision decision;
  for (int i = 0; i < topics.size(); ++i) {
    const ZQRange m = topics.at(i);
    const ZQRange in = attributeStringIntersection(link, m);
    if (in.length == 0) continue;
    if (in == link) return ZQLinkDecision{};  // the link lies wholly inside a topic
    // For a link {5, 10}, a topic {6, 3} lies inside it and {12, 6} starts inside it, so both give
    // way; a topic {2, 5} reaches into it from the left and refuses the link.
    if (in == m || link.location < m.location) {
      decision.droppedTopics.append(i);
      continue;
    }
    return ZQLinkDecision{};  // a topic starts before the link and reaches into it
  }
  decision.allowed = true;
  return decision;
}

ZQPostLinkTarget classifyPostLink(const QString& tappedAddress) {
  ZQPostLinkTarget target;
  static const QString topicPrefix = QStringLiteral("lgtopic://");
  if (tappedAddress.startsWith(QLatin1String("lgtopic"))) {
    // Anything else starting with "lgtopic" ends as None here and is never tried as a web address.
    if (!tappedAddress.startsWith(topicPrefix)) return target;
    const QString keyword = tappedAddress.mid(kZQTopicSchemeLength);
    if (keyword.isEmpty()) return target;
    target.kind = ZQPostLinkTarget::Kind::Topic;
    target.keyword = keyword;
    return target;
  }
  const QUrl url(tappedAddress.trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return target;
  const QString scheme = url.scheme().toLower();
  if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) return target;
  target.kind = ZQPostLinkTarget::Kind::Web;
  target.address = tappedAddress.trimmed();
  return target;
}

}  // namespace zq
