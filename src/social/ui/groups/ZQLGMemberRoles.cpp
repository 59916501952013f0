/*
 * Decides by plain comparisons what an officer may do to a member, what the menu says and where it
 * stands, keeping no state between calls. The menu kind yields the item list, and the item count
 * together with the tapped index leads back to an action.
 */
#include "social/ui/groups/ZQLGMemberRoles.h"

namespace zq {

ZQLGMemberMenuKind lgMemberMenuKind(quint64 viewerRole, quint64 memberType, bool ownRow) {
  if (ownRow) return ZQLGMemberMenuKind::None;
  if (viewerRole == 1) {
    if (memberType == 1) return ZQLGMemberMenuKind::None;
    return memberType == 2 ? ZQLGMemberMenuKind::Dismiss : ZQLGMemberMenuKind::Appoint;
  }
  if (viewerRole == 2) {
    return memberType == 1 || memberType == 2 ? ZQLGMemberMenuKind::None : ZQLGMemberMenuKind::RemoveOnly;
  }
  return ZQLGMemberMenuKind::None;
}

QStringList lgMemberMenuItems(ZQLGMemberMenuKind kind, const QString& viewTitle) {
  const QString remove = QStringLiteral("移出听友会");
  switch (kind) {
    case ZQLGMemberMenuKind::Appoint:
      return {remove, QStringLiteral("设为副会长"), viewTitle};
    case ZQLGMemberMenuKind::Dismiss:
      return {remove, QStringLiteral("取消副会长"), viewTitle};
    case ZQLGMemberMenuKind::RemoveOnly:
      return {remove, viewTitle};
    case ZQLGMemberMenuKind::None:
      break;
  }
  return {};
}

// Depends on the item order in `lgMemberMenuItems`, so change both together. With two items index
// 1 is View; with three it is Appoint for a plain member and Dismiss for type 2.
ZQLGMemberAction lgMemberMenuAction(int itemCount, qint64 index, quint64 memberType) {
  if (index == 0) return ZQLGMemberAction::Remove;
  if (itemCount == 3 && index == 1) {
    return memberType == 2 ? ZQLGMemberAction::Dismiss : ZQLGMemberAction::Appoint;
  }
  return ZQLGMemberAction::View;
}

ZQLGMenuPlacement lgMemberMenuPlacement(double top, double rowHeight, double pageHeight) {
  const double bottom = top + rowHeight;
  if (top > 0) {
    if (top > 26) return {1, top - 26};
    return {0, bottom >= pageHeight ? top + 30 : top + 40};
  }
  if (bottom > 0) {
    if (bottom < pageHeight - 20) return {0, bottom - 15};
    return {1, bottom - 150};
  }
  return {1, pageHeight / 2};
}

std::optional<ZQLGMenuPlacement> lgMenuBesideRow(const QRectF& row, const QRectF& area, double menuHeight) {
  if (row.bottom() <= area.top() || row.top() >= area.bottom()) return std::nullopt;
  // Above is tried first. A row from 100 to 162 in an area from 64 to 600 with a menu 45 high
  // fails above (55 < 64), so the menu goes below at 162.
  if (row.top() - menuHeight >= area.top()) return ZQLGMenuPlacement{1, row.top() - menuHeight};
  if (row.bottom() + menuHeight <= area.bottom()) return ZQLGMenuPlacement{0, row.bottom()};
  return std::nullopt;
}

}  // namespace zq
