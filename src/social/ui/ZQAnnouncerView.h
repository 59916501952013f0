#pragma once
// One announcer in a horizontal strip: a round avatar (54 wide) over the name. A tap on
// the avatar hands the announcer to the block.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace zq {

class ZQAnnouncer;

class ZQAnnouncerView : public ui::View {
  Q_OBJECT
 public:
  using BackBlock = std::function<void(const std::shared_ptr<ZQAnnouncer>& announcer)>;

  // `attentionStatus`: whether the view offers a follow state (not shown in strips).
  ZQAnnouncerView(const QRectF& frame, bool attentionStatus, QObject* parent = nullptr);

  void setDatasource(const std::shared_ptr<ZQAnnouncer>& announcer, BackBlock block);
  const std::shared_ptr<ZQAnnouncer>& datasource() const { return m_announcer; }
  ui::ImageView* avatar() const { return m_avatar; }
  ui::Label* nameLabel() const { return m_name; }
  // What a tap on the avatar does.
  void avatarTapped();
  bool attentionStatus() const { return m_attentionStatus; }

 private:
  std::shared_ptr<ZQAnnouncer> m_announcer;
  BackBlock m_block;
  bool m_attentionStatus = false;
  QPointer<ui::ImageView> m_avatar;
  QPointer<ui::Label> m_name;
};

}  // namespace zq
