#pragma once
// A listener-group post with its replies, opened by the post's id.
#include "app/ui/ZQBaseVC.h"

#include <memory>

namespace zq {

class ZQListenerGroupDetail;
class ZQListenerGroupDynamic;

class ZQLGDynamicDetailVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQLGDynamicDetailVC(qint64 contentId, QObject* parent = nullptr);

  // A post shown by a group screen, its title "帖子详情".
  static ZQLGDynamicDetailVC* initWithLGDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic);

  qint64 contentId() const { return m_contentId; }
  const std::shared_ptr<ZQListenerGroupDynamic>& dynamic() const { return m_dynamic; }
  const std::shared_ptr<ZQListenerGroupDetail>& curGroup() const { return m_curGroup; }
  void setCurCroup(std::shared_ptr<ZQListenerGroupDetail> group) { m_curGroup = std::move(group); }

 private:
  qint64 m_contentId = 0;
  std::shared_ptr<ZQListenerGroupDynamic> m_dynamic;
  std::shared_ptr<ZQListenerGroupDetail> m_curGroup;
};

}  // namespace zq
