#include "models/ZQListenerGroupDynamic.h"

#include "models/ReplyReading.h"

#include <algorithm>

namespace zq {

namespace {
using L = QLatin1String;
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
  d->commentCount = std::max<qint64>(0, read::int64(o, L("commentCount")));
  d->topicPic = read::text(o, L("topicPic"));
  d->groupID = read::int64(o, L("groupId"));
  d->contentType = read::uint64(o, L("contentType"));
  d->contentSource = read::uint64(o, L("contentSource"));
  d->showRepublish = showRepublish;
  return d;
}

ZQOptionalList<ZQLGDynamicFrame> ZQListenerGroupDynamic::getListenerGroupDynamicListWithData(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return std::nullopt;
  ZQList<ZQLGDynamicFrame> frames;
  const auto list = read::array(*object, L("list"));
  if (!list) return frames;
  frames.reserve(list->size());
  // Every element keeps its position; an element that is not an object gives a frame
  // without a post.
  for (const QJsonValue& element : *list) {
    auto frame = std::make_shared<ZQLGDynamicFrame>();
    frame->setDynamic(listenerGroupDynamicWithDict(element, false));
    frames.append(std::move(frame));
  }
  return frames;
}

}  // namespace zq
