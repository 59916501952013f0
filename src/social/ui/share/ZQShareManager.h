#pragma once
// The one entry through which pages share: each page operation opens the share menu with
// its content (a record, or a list naming its kind). It also holds the two hooks of
// sharing in the app's life: the adapters registered at launch, and the outside
// platforms' answers, offered to the adapters before anything else hears them.
#include "models/ZQBaseModel.h"
#include "platform/ui/View.h"
#include "social/ZQShareAdapter.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQListenCollectionDetail;

class ZQShareManager {
 public:
  // Registers the launch adapters (WeChat, QQ, Weibo, copy-link), in that order.
  static void registerShareSDK();
  // True when an adapter took the answer (an answer to a share of its own).
  static bool handleResp(const ZQPlatformResponse& response);

  static ZQShareManager& defaultShareManeger();
  // The view the share menu springs from; nothing in sharing reads it.
  void setPopFromView(ui::View* view) { m_popFromView = view; }
  ui::View* popFromView() const { return m_popFromView; }

  // A book or programme detail, or the reader's book.
  void shareContentWithInfo(std::shared_ptr<ZQBaseModel> info);
  void shareContentWithListenerGroup(std::shared_ptr<ZQBaseModel> group);
  // [group, post, 2].
  void shareListenerGroupTopicWithListenerGroup(std::shared_ptr<ZQBaseModel> group, std::shared_ptr<ZQBaseModel> topic);
  void shareWithListenerCollectionDetail(const std::shared_ptr<ZQListenCollectionDetail>& detail);
  void sharePersonCenterWithUser(std::shared_ptr<ZQBaseModel> user);
  // [book or programme, track, type (4 book, 2 programme), 3].
  void shareSoloPlayerWithInfo(std::shared_ptr<ZQBaseModel> info, std::shared_ptr<ZQBaseModel> track, qint64 type);
  void shareTopicDetail(std::shared_ptr<ZQBaseModel> topic);

  // What the last page operation shared.
  const std::shared_ptr<ZQBaseModel>& sharedContent() const { return m_sharedContent; }
  const std::shared_ptr<ZQBaseModel>& sharedTrack() const { return m_sharedTrack; }
  qint64 sharedType() const { return m_sharedType; }

 private:
  void show(const ZQShareContent& content);
  QPointer<ui::View> m_popFromView;
  std::shared_ptr<ZQBaseModel> m_sharedContent;
  std::shared_ptr<ZQBaseModel> m_sharedTrack;
  qint64 m_sharedType = 0;
};

}  // namespace zq
