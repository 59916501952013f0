#pragma once
// A person's centre: type 1 is another person's page (set with the person).
#include "app/ui/ZQBaseVC.h"

#include <memory>

namespace zq {

class ZQAnnouncer;

class ZQPersonalCenterVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQPersonalCenterVC(qint64 type, QObject* parent = nullptr);

  qint64 type() const { return m_type; }
  std::shared_ptr<ZQAnnouncer> curAnnouncer() const { return m_announcer; }
  void setCurAnnouncer(std::shared_ptr<ZQAnnouncer> announcer) { m_announcer = std::move(announcer); }
  // The segment shown first: 0 home, 1 dynamics, 2 follows, 3 fans.
  qint64 selectedIndex() const { return m_selectedIndex; }
  void setSelectedIndex(qint64 index) { m_selectedIndex = index; }
  // New fans to mark on the fans segment.
  qint64 newFansCount() const { return m_newFansCount; }
  void setNewFansCount(qint64 count) { m_newFansCount = count; }
  // The follow state shown is written back to the stored announcer when the page loads.
  bool needUpdateDBFollowState() const { return m_needUpdateDBFollowState; }
  void setNeedUpdateDBFollowState(bool on) { m_needUpdateDBFollowState = on; }

 private:
  qint64 m_type = 0;
  std::shared_ptr<ZQAnnouncer> m_announcer;
  bool m_needUpdateDBFollowState = false;
  qint64 m_selectedIndex = 0;
  qint64 m_newFansCount = 0;
};

}  // namespace zq
