/*
 * Adds an office badge to the announcer row. The constructor places one hidden picture at the
 * right edge, and setMember picks its image from the member type, then hands the member to the
 * base class for the rest of the row.
 */
#include "social/ui/groups/ZQLGMemberListCell.h"

#include "models/ZQListenerGroupMember.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "social/ui/groups/ZQGroupMembersArt.h"

namespace zq {

ZQLGMemberListCell::ZQLGMemberListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQAnnouncerListCell(style, reuseIdentifier, parent) {
  registerGroupMembersArt();
  auto* icon = new ui::ImageView;
  // On a screen 375 wide the badge covers x 345 to 375.
  icon->setFrame(QRectF(Device::profile().width - 30, 0, 30, 13));
  icon->setHidden(true);
  contentView()->addSubview(icon);
  m_roleIcon = icon;
}

void ZQLGMemberListCell::setMember(const std::shared_ptr<ZQListenerGroupMember>& member) {
  m_member = member;
  if (m_roleIcon) {
    const quint64 office = member ? member->memberType : 0;
    if (office == 1 || office == 2) {
      m_roleIcon->setImage(
          ui::ImageStore::named(office == 1 ? QStringLiteral("group_leader") : QStringLiteral("vice_group_leader")));
      m_roleIcon->setHidden(false);
    } else {
      // A reused cell may still carry the previous member's badge, so other types and a null
      // member hide it.
      m_roleIcon->setHidden(true);
    }
  }
  // The member's own flag word decides the member and verified marks.
  setupCellAnnouncerWithData(member);
}

}  // namespace zq
