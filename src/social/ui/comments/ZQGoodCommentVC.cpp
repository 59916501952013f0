/*
 * Turns the conversation screen into a list of hot comments by replacing its title, adding a bar
 * item and supplying a helper set to list type 1.
 */
#include "social/ui/comments/ZQGoodCommentVC.h"

#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ui/comments/ZQCommentHelper.h"

namespace zq {

namespace {
constexpr quint64 kGoodCommentListType = 1;
}  // namespace

ZQGoodCommentVC::ZQGoodCommentVC(QObject* parent) : ZQCommentDialogueVC(parent) {}

void ZQGoodCommentVC::viewDidLoad() {
  ZQCommentDialogueVC::viewDidLoad();
  setVCTitle(this, QStringLiteral("精彩评论"));
  addRightNavigationPlayingBarItem(this);
}

void ZQGoodCommentVC::initCommentHelper() {
  auto* helper = new ZQCommentHelper(this, tableView(), entityType(), entityId(), false, this);
  // Set before the screen receives the helper, so it never holds one in another mode.
  helper->setCommentHelperType(kGoodCommentListType);
  setCommentHelper(helper);
}

}  // namespace zq
