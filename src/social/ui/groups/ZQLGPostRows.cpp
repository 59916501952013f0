/*
 * Gives a screen that lists posts its shared answers to taps on a post cell, leaving the actual
 * work to the lg... functions. The using class supplies the screen through postRowsScreen, which
 * must not be null when a tap arrives, and the group through postRowsGroup. Taps on a row or its
 * action bar first check for a removed attachment, then open the detail, like or share.
 */
#include "social/ui/groups/ZQLGPostRows.h"

#include <QPointer>

#include "models/ZQLGDynamicFrame.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGPostActions.h"
#include "widgets/ui/controls/ZQFullScreenImageView.h"

namespace zq {

void ZQLGPostRows::didSelectPostCell(ZQLGDynamicCell* cell) {
  if (!cell || !cell->dynamicFrame()) return;
  const auto post = cell->dynamicFrame()->dynamic();
  // Both conditions are needed: the name is also null for a post without an attachment, and such a
  // post should still open.
  if (lgPostEntityNameIsNull(post) && lgCellShowsNoEntity(cell)) {
    lgShowEntityGoneTip();
    return;
  }
  openPostDetail(post);
}

void ZQLGPostRows::openPostDetail(const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  ui::NavigationController* nav = postRowsScreen()->navigationController();
  // Checked before the detail screen is made, so there is nothing to clean up when it cannot be
  // pushed.
  if (!post || !nav) return;
  ZQLGDynamicDetailVC* detail = ZQLGDynamicDetailVC::initWithLGDynamic(post);
  detail->setCurCroup(postRowsGroup());
  nav->pushViewController(detail, true);
}

// Unlike the cover, this tap looks at the name first: a blank or missing one brings the tip,
// whatever the cell shows.
void ZQLGPostRows::LGDynamicCell_didClickEntiyView(ZQLGDynamicCell* cell,
                                                   const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  if (lgPostEntityNameIsEmpty(post)) {
    lgShowEntityGoneTip();
    return;
  }
  LGDynamicCell_didClickEntityCover(cell, post);
}

void ZQLGPostRows::LGDynamicCell_didClickEntityCover(ZQLGDynamicCell*,
                                                     const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  lgOpenEntityOfPost(postRowsScreen()->navigationController(), post);
}

void ZQLGPostRows::LGDynamicCell_didClickActionCell(ZQLGDynamicCell* cell, ZQLGActionCell* bar, quint64 actionType) {
  if (!cell || !cell->dynamicFrame()) return;
  const auto post = cell->dynamicFrame()->dynamic();
  // Comes before the action is told apart, so a post whose attachment is gone can be neither liked
  // nor shared from here.
  if (lgPostEntityNameIsEmpty(post) && lgCellShowsNoEntity(cell)) {
    lgShowEntityGoneTip();
    return;
  }
  if (actionType == ZQLGDynamicCell::kActionLike)
    likeActionWithTopic(post, bar);
  else if (actionType == ZQLGDynamicCell::kActionMiddle)
    openPostDetail(post);
  else if (actionType == ZQLGDynamicCell::kActionShare)
    lgSharePost(postRowsGroup(), post, bar->shareButton());
}

// The reply may come after the cell or the screen is gone, hence the weak pointers. The notice
// goes out even then, with no sender, so other listeners still learn of the change; `topic` is
// captured by shared pointer to keep the post alive until that moment.
void ZQLGPostRows::likeActionWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& topic, ZQLGActionCell* bar) {
  QPointer<ui::ViewController> screen(postRowsScreen());
  QPointer<ZQLGActionCell> barRef(bar);
  lgLikePost(screen, topic, bar, [screen, barRef, topic](bool like) {
    if (barRef) {
      barRef->likeButton()->setSelected(like);
      barRef->addAnimation();
    }
    lgPostLikeNotice(screen, topic, like);
  });
}

void ZQLGPostRows::LGDynamicCell_didClickContentImage(ZQLGDynamicCell* cell,
                                                      const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  ZQFullScreenImageView::showWithDynamic(post, cell->contentImage()->image());
}

void ZQLGPostRows::LGDynamicCell_didClickLinkWithUrl(ZQLGDynamicCell*, const QString& address) {
  // Only topics open here.
  const ZQPostLinkTarget target = classifyPostLink(address);
  // Any other kind of link is ignored. For a topic without a navigation controller,
  // lgPushTopicList drops the new list again.
  if (target.kind != ZQPostLinkTarget::Kind::Topic) return;
  lgPushTopicList(postRowsScreen()->navigationController(), postRowsGroup(), target.keyword);
}

}  // namespace zq
