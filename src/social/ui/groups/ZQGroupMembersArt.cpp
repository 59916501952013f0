#include "social/ui/groups/ZQGroupMembersArt.h"

#include <QColor>

#include "platform/ui/ImageStore.h"
#include "social/ui/comments/ZQCommentArt.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerGroupMembersArt() {
  static const bool done = [] {
    // The member menu's faces are the comment menu's; the rows' avatars, member and
    // verified marks come with the group pictures.
    registerCommonArt();
    registerCommentArt();
    registerGroupsArt();
    using ui::ImageStore;
    using namespace art;
    // The office marks in a member row's top right corner: filled for the president,
    // outlined for a vice-president.
    ImageStore::registerDrawing("lgmembers", QStringLiteral("group_leader"), QSizeF(30, 13),
                                textMark(QStringLiteral("会长"), kOrange, true));
    ImageStore::registerDrawing("lgmembers", QStringLiteral("vice_group_leader"), QSizeF(30, 13),
                                textMark(QStringLiteral("副会长"), kOrange, false));
    return true;
  }();
  (void)done;
}

}  // namespace zq
