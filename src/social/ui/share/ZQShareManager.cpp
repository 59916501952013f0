/*
 * Turns a page's share request into a ZQShareContent and hands it to ZQShareNewManager, which
 * builds and shows the menu. The page operations first remember the shared record in
 * m_sharedContent, then go through show(), which drops empty content. Launch registration and
 * platform answers are forwarded to the same manager.
 */
#include "social/ui/share/ZQShareManager.h"

#include "models/ZQListenCollectionDetail.h"
#include "social/ui/share/ZQShareArt.h"
#include "social/ui/share/ZQShareNewManager.h"

namespace zq {

void ZQShareManager::registerShareSDK() {
  registerShareArt();
  // These strings must match the keys of the factory table in ZQShareNewManager. A name without a
  // factory makes adapter creation fail for the whole set, not just for that entry.
  for (const char* name : {"WeixinShareAdapter", "TencentQQShareAdapter", "WeiboShareAdapter",
                           "ZQShareCopyLinkActionAdapter"}) {
    ZQShareNewManager::registerShareAdatper(QString::fromLatin1(name));
  }
}

bool ZQShareManager::handleResp(const ZQPlatformResponse& response) { return ZQShareNewManager::handleResp(response); }

ZQShareManager& ZQShareManager::defaultShareManeger() {
  static ZQShareManager manager;
  return manager;
}

void ZQShareManager::show(const ZQShareContent& content) {
  // Nothing to share: no menu.
  if (!content.object && content.list.empty()) return;
  ZQShareNewManager::showShareMenuWithShareContent(content);
}

void ZQShareManager::shareContentWithInfo(std::shared_ptr<ZQBaseModel> info) {
  // The member takes its copy first, because the pointer is moved from on the next line and is
  // empty afterwards.
  m_sharedContent = info;
  show(ZQShareContent::of(std::move(info)));
}

void ZQShareManager::shareContentWithListenerGroup(std::shared_ptr<ZQBaseModel> group) {
  m_sharedContent = group;
  show(ZQShareContent::of(std::move(group)));
}

void ZQShareManager::shareListenerGroupTopicWithListenerGroup(std::shared_ptr<ZQBaseModel> group,
                                                              std::shared_ptr<ZQBaseModel> topic) {
  // The post is remembered here, not its group, although the group comes first in the list.
  m_sharedContent = topic;
  show(ZQShareContent::ofList({group, topic, qint64(2)}));
}

void ZQShareManager::shareWithListenerCollectionDetail(const std::shared_ptr<ZQListenCollectionDetail>& detail) {
  m_sharedContent = detail;
  show(ZQShareContent::of(detail));
}

void ZQShareManager::sharePersonCenterWithUser(std::shared_ptr<ZQBaseModel> user) {
  m_sharedContent = user;
  show(ZQShareContent::of(std::move(user)));
}

void ZQShareManager::shareSoloPlayerWithInfo(std::shared_ptr<ZQBaseModel> info, std::shared_ptr<ZQBaseModel> track,
                                             qint64 type) {
  m_sharedContent = info;
  m_sharedTrack = track;
  m_sharedType = type;
  // The trailing 3 marks the kind of list, as the trailing 2 does for a group's post, so the order
  // of the elements matters.
  show(ZQShareContent::ofList({info, track, type, qint64(3)}));
}

void ZQShareManager::shareTopicDetail(std::shared_ptr<ZQBaseModel> topic) {
  m_sharedContent = topic;
  show(ZQShareContent::of(std::move(topic)));
}

}  // namespace zq
