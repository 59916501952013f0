/*
 * Parses the posts of a listener group and wraps them in frames for the list. A post and its
 * attached item are read from the same JSON object. The text then goes through two steps in a
 * fixed order: checkLink replaces link markup by its visible text and sets the detail text, and
 * prepareTexts removes empty lines from the list text and collects the topics of both.
 */
#include "models/ZQListenerGroupDynamic.h"

#include "base/ZQAddition.h"
#include "models/ReplyReading.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQLGDynamicFrame.h"

#include <algorithm>

namespace zq {

namespace {
using L = QLatin1String;
}

std::shared_ptr<ZQLGDynamicEntity> ZQLGDynamicEntity::LGDynamicEntityWithDict(const QJsonValue& dict) {
  auto e = std::make_shared<ZQLGDynamicEntity>();
  const auto object = read::object(dict);
  if (!object) return e;
  const QJsonObject& o = *object;
  e->entityId = read::int64(o, L("entityId"));
  e->entityType = read::int64(o, L("entityType"));
  e->entityName = read::text(o, L("entityName"));
  e->entityCover = read::text(o, L("entityCover"));
  e->announcer = read::text(o, L("announcer"));
  e->playCount = read::int64(o, L("playCount"));
  e->sections = read::int64(o, L("sections"));
  e->source = read::uint64(o, L("source"));
  e->entityFlag.setSilently(read::int64(o, L("entityFlag")));
  e->likeCount.setSilently(read::int64(o, L("likeCount")));
  e->playTime = read::int64(o, L("playTime"));
  e->playUrl = read::text(o, L("playUrl"));
  return e;
}

// Lends the post's flag to a temporary announcer, so posts and announcers share one test for the
// verified mark.
bool ZQListenerGroupDynamic::isVip() const {
  ZQAnnouncer author;
  author.flag = flag;
  return author.isVerifyAnnouncer();
}

bool ZQListenerGroupDynamic::hasPicture() const {
  return !topicPic.isEmpty() || (showRepublish && !imageFilePath.isEmpty());
}

// Traced on "Go <url=a>here</url> now": start is 3, innerStart 8 and end 14, so inner is "a>here".
// It splits into the address "a" and the text "here", both texts become "Go here now", and the
// link range has location 3 and length 4.
void ZQListenerGroupDynamic::checkLink() {
  static const QString open = QStringLiteral("<url=");
  static const QString close = QStringLiteral("</url>");
  haveLink = false;
  const QString text = dynamicDesc;
  const qsizetype start = text.isNull() ? -1 : text.indexOf(open, 0, Qt::CaseInsensitive);
  const qsizetype end = text.isNull() ? -1 : text.indexOf(close, 0, Qt::CaseInsensitive);
  // Without an opening tag start is -1 and this value means nothing; the tests below check start
  // first.
  const qsizetype innerStart = start + open.size();
  const QString inner = start >= 0 && end >= innerStart ? text.mid(innerStart, end - innerStart) : QString();
  const QStringList pieces = inner.split(QLatin1Char('>'));
  // Markup without its end, ending before it starts, or holding no ">" stays as typed.
  if (start < 0 || end < innerStart || pieces.size() < 2) {
    // The detail text is set on this path too, so it is filled whether or not the post has a link.
    dynamicDescForDetail = dynamicDesc;
    return;
  }
  haveLink = true;
  linkAddress = pieces.at(0);
  const QString visible = pieces.at(1);
  QString rewritten = text;
  // The replaced stretch runs from the start of the opening tag through the end of the closing
  // one, 17 characters in the example above.
  rewritten.replace(start, end + close.size() - start, visible);
  dynamicDesc = rewritten;
  dynamicDescForDetail = rewritten;
  linkStrRange = ZQRange{quint64(std::max<qsizetype>(0, rewritten.indexOf(visible))), quint64(visible.size())};
}

void ZQListenerGroupDynamic::prepareTexts() {
  // Only the list text loses its empty lines. linkStrRange counts positions in the detail text,
  // which therefore has to stay as checkLink left it. A null text stays null.
  if (!dynamicDesc.isNull()) dynamicDesc = stringByRemoveBlankLins(dynamicDesc);
  attributies = attributesWithType(dynamicDesc, kZQAttributeTopic);
  attributiesForDetail = attributesWithType(dynamicDescForDetail, kZQAttributeTopic);
}

std::shared_ptr<ZQListenerGroupDynamic> ZQListenerGroupDynamic::listenerGroupDynamicWithDict(
    const QJsonValue& dict, bool showRepublish) {
  const auto object = read::object(dict);
  if (!object) return nullptr;
  const QJsonObject& o = *object;
  auto d = std::make_shared<ZQListenerGroupDynamic>();
  d->contentId = read::int64(o, L("contentId"));
  d->userId = read::int64(o, L("userId"));
  d->userNick = read::text(o, L("userNick"));
  d->userCover = read::text(o, L("userCover"));
  d->userRoleType = read::uint64(o, L("userRole"));
  d->flag = read::int64(o, L("flag"));
  d->dynamicDesc = read::text(o, L("description"));
  d->createTime = double(read::int64(o, L("createTime")));
  // A negative count from the reply is raised to 0 to keep the field's lower bound.
  d->commentCount.setSilently(std::max<qint64>(0, read::int64(o, L("commentCount"))));
  d->topicPic = read::text(o, L("topicPic"));
  d->contentType = read::uint64(o, L("contentType"));
  d->contentSource = read::uint64(o, L("contentSource"));
  // The item's keys lie beside the post's own, so the whole object is passed on rather than a
  // nested one.
  d->entity = ZQLGDynamicEntity::LGDynamicEntityWithDict(o);
  d->groupID = read::int64(o, L("groupId"));
  d->showRepublish = showRepublish;
  // The link is found in the raw text; empty lines go after it.
  d->checkLink();
  d->prepareTexts();
  return d;
}

ZQOptionalList<ZQLGDynamicFrame> ZQListenerGroupDynamic::getListenerGroupDynamicListWithData(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return std::nullopt;
  ZQList<ZQLGDynamicFrame> frames;
  const auto list = read::array(*object, L("list"));
  // An object without a "list" array gives an empty list, distinct from the nullopt of a reply
  // that is not an object.
  if (!list) return frames;
  frames.reserve(list->size());
  for (const QJsonValue& element : *list) {
    auto frame = std::make_shared<ZQLGDynamicFrame>();
    // The post may be null here. Its frame is appended all the same, so frame i matches element i
    // of the reply.
    frame->setDynamic(listenerGroupDynamicWithDict(element, false));
    frames.append(std::move(frame));
  }
  return frames;
}

}  // namespace zq
