#pragma once
// The post rows of a screen that lists group posts on its own, outside the group main
// screen (the topic list, a member's posts): a row opens the post detail unless its
// attached item is gone; the attached item opens or plays; the action bar likes, opens the
// detail or shares; the picture opens full screen; only topic links open anything. The
// screen names itself and its group; the rest is here once.
#include "social/ui/groups/ZQLGDynamicCell.h"

#include <memory>

namespace zq {

namespace ui {
class ViewController;
}

class ZQLGActionCell;
class ZQListenerGroupDetail;
class ZQListenerGroupDynamic;

class ZQLGPostRows : public ZQLGDynamicCellDelegate {
 public:
  // A post row's tap.
  void didSelectPostCell(ZQLGDynamicCell* cell);
  void openPostDetail(const std::shared_ptr<ZQListenerGroupDynamic>& post);
  // The like button: on success the button follows with its pop, and
  // "LGLikeActionNotification" goes out from the screen.
  void likeActionWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& topic, ZQLGActionCell* bar);

  void LGDynamicCell_didClickEntiyView(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickEntityCover(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickActionCell(ZQLGDynamicCell*, ZQLGActionCell*, quint64 actionType) override;
  void LGDynamicCell_didClickContentImage(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void LGDynamicCell_didClickLinkWithUrl(ZQLGDynamicCell*, const QString& address) override;

 protected:
  ~ZQLGPostRows() override = default;
  virtual ui::ViewController* postRowsScreen() = 0;
  virtual std::shared_ptr<ZQListenerGroupDetail> postRowsGroup() const = 0;
};

}  // namespace zq
