#pragma once
// The share manager: registers the share adapters at launch and is offered every
// response of the WeChat, QQ and Weibo platforms first, taking those that answer a share
// it started. Until sharing exists it starts none, so it takes none.
#include "models/ZQBaseModel.h"
#include "platform/outside/QQ.h"
#include "platform/ui/View.h"
#include "platform/outside/WeChat.h"
#include "platform/outside/Weibo.h"

#include <QPointer>
#include <memory>
#include <variant>

namespace zq {

class ZQListenCollectionDetail;

using ZQPlatformResponse = std::variant<WXResponse, QQResponse, WeiboResponse>;

class ZQShareManager {
 public:
  static void registerShareSDK();
  // True when the response answers a share this manager started.
  static bool handleResp(const ZQPlatformResponse& response);

  // The facade screens share through.
  static ZQShareManager& defaultShareManeger();
  // The view the share menu springs from.
  void setPopFromView(ui::View* view) { m_popFromView = view; }
  ui::View* popFromView() const { return m_popFromView; }
  // Takes the record to share (a book detail); the menu and the platforms' calls belong
  // to sharing, which starts from here.
  void shareContentWithInfo(std::shared_ptr<ZQBaseModel> info) { m_sharedContent = std::move(info); }
  const std::shared_ptr<ZQBaseModel>& sharedContent() const { return m_sharedContent; }
  // Takes what the full-screen player shares: the book or programme, the playing chapter
  // or audio, and the entity type (4 book, 2 programme).
  void shareSoloPlayerWithInfo(std::shared_ptr<ZQBaseModel> info, std::shared_ptr<ZQBaseModel> track, qint64 type) {
    m_sharedContent = std::move(info);
    m_sharedTrack = std::move(track);
    m_sharedType = type;
  }
  const std::shared_ptr<ZQBaseModel>& sharedTrack() const { return m_sharedTrack; }
  qint64 sharedType() const { return m_sharedType; }
  // Takes a topic to share, as the menu's content (its name, description and cover).
  void shareTopicDetail(std::shared_ptr<ZQBaseModel> topic) { m_sharedContent = std::move(topic); }
  // Takes a person's page to share (a ZQAnnouncer).
  void sharePersonCenterWithUser(std::shared_ptr<ZQBaseModel> person) { m_sharedContent = std::move(person); }
  // Takes a listen collection's detail to share.
  void shareWithListenerCollectionDetail(const std::shared_ptr<ZQListenCollectionDetail>& detail);

 private:
  QPointer<ui::View> m_popFromView;
  std::shared_ptr<ZQBaseModel> m_sharedContent;
  std::shared_ptr<ZQBaseModel> m_sharedTrack;
  qint64 m_sharedType = 0;
};

}  // namespace zq
